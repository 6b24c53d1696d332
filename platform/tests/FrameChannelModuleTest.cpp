// The frame's own modules 1, 11 and 13, registered by InitGlobalUnits: their identifiers and version
// rule; the channel's records for the frame's server; chat lines of the own user and of the table's
// chairs reaching the message area and the client's control sink, and the table file's chat lines.
#include "QtTestEnvironment.h"
#include "testing/TableHarness.h"
#include "testing/sample/OwnWindowClient.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/FrameModules.h"
#include "tovrel/TableFile.h"

#include <gtest/gtest.h>

using orvanta::frame::ChannelRecord;
using orvanta::frame::ChatLine;
using orvanta::frame::MessageLine;
using orvanta::frame::ParseTableFile;
using orvanta::testing::TableHarness;

namespace {

using ChatLines = std::vector<std::pair<std::u16string, std::u16string>>;

// Seats a user at chairs 0 and 2 and leaves chair 1 empty, which the chat tests use for a refused
// line. The channel pointer is the one the client's own window obtained, so calls take the same
// way as the client's.
class FrameChannelModule : public ::testing::Test {
protected:
    void SetUp() override {
        // The work area is set through a free function and not through the harness, so it would
        // outlast the fixture; TearDown sets it back to an empty rectangle.
        SetWorkAreaOverride(RECT{0, 0, 1024, 768});
        harness.Seat(0, u"东家");
        harness.Seat(2, u"西家");
        ASSERT_TRUE(harness.Start());
        channel = app.Window()->channel;
        // The tests call through this pointer without checking it. A fatal failure in SetUp makes
        // gtest skip the test body, so a null is not dereferenced.
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override { SetWorkAreaOverride(RECT{0, 0, 0, 0}); }

    const ChatLines& SinkLines() const { return app.Window()->sink.lines; }
    // The message area also takes lines of other kinds, so counting them all would tie the chat
    // tests to unrelated messages. The result is a fresh copy; call again after new lines arrive.
    std::vector<MessageLine> ChatMessages() const {
        std::vector<MessageLine> chat;
        for (const MessageLine& line : harness.Messages()) {
            if (line.kind == MessageLine::Kind::Chat) {
                chat.push_back(line);
            }
        }
        return chat;
    }

    // The harness is built from a reference to the app, so the app must be declared first; it is
    // then also destroyed last.
    Sample::COwnWindowApp app;
    TableHarness harness{app};
    IFrameChannel* channel = nullptr;
};

// The accepted versions are two separate values, not a range: 0x06010001 lies between 0x06010000
// and 0x06010100 and is still refused. This test uses no fixture because it needs to look at the
// units before they are initialised.
TEST(FrameModulesVersion, EachModuleAnswersItsIdentifierAtVersions610And611Only) {
    Sample::COwnWindowApp app;
    TableHarness harness(app);
    CGlobalUnits& units = *CGlobalUnits::GetInstance();
    EXPECT_EQ(units.QueryGlobalModule(FrameChannelModuleId, IID_IFrameChannel, FrameModuleVersion), nullptr)
        << "nothing before InitGlobalUnits";
    ASSERT_TRUE(units.InitGlobalUnits());
    struct Module {
        WORD id;
        GUID iid;
    };
    const Module modules[] = {{FrameChannelModuleId, IID_IFrameChannel},
                              {FramePanelModuleId, IID_IFramePanel},
                              {FrameModule13Id, IID_IFrameModule13}};
    const struct {
        DWORD version;
        bool answered;
    } versions[] = {{0x06010000, true},  {0x06010100, true},  {0x06010200, false},
                    {0x06020100, false}, {0x06010001, false}, {0x07010000, false}};
    for (const Module& module : modules) {
        for (const auto& version : versions) {
            EXPECT_EQ(units.QueryGlobalModule(module.id, module.iid, version.version) != nullptr,
                      version.answered)
                << "module " << module.id << " at " << std::hex << version.version;
        }
        // Asks each module for a neighbour's interface at a good version: the channel module for
        // the panel, the other two for the channel. A module must not answer merely because its
        // number and version fit.
        EXPECT_EQ(units.QueryGlobalModule(
                      module.id, IID_IFrameChannel == module.iid ? IID_IFramePanel : IID_IFrameChannel,
                      FrameModuleVersion),
                  nullptr)
            << "another interface of module " << module.id;
    }
    // The units are a single shared instance, so the modules are taken out again here; the query
    // after it shows that none stays reachable.
    units.UnInitGlobalUnits();
    EXPECT_EQ(units.QueryGlobalModule(FrameChannelModuleId, IID_IFrameChannel, FrameModuleVersion), nullptr);
}

TEST_F(FrameChannelModule, ChannelDataIsRecordedAsSentAndNothingElseHappens) {
    // The last of the 75 bytes is marked, so a copy that stops short would differ from the
    // expected record.
    BYTE request[75] = {1, 0x10, 0x27};
    request[74] = 0xEE;
    // Moves the harness time off zero, so the 40 in the records below shows that they carry the
    // time of sending.
    harness.Advance(40);
    EXPECT_TRUE(channel->SendChannelData(5, 3, request, sizeof request));
    EXPECT_FALSE(channel->SendChannelData(5, 3, nullptr, 4)) << "no bytes for a size";
    // Null data is accepted as long as the size is 0. The refused call before it leaves no record,
    // which is why two are expected and not three.
    EXPECT_TRUE(channel->SendChannelData(7, 1, nullptr, 0));
    ASSERT_EQ(harness.ChannelSent().size(), 2U);
    EXPECT_EQ(harness.ChannelSent()[0],
              (ChannelRecord{40, 5, 3, std::vector<BYTE>(std::begin(request), std::end(request))}));
    EXPECT_EQ(harness.ChannelSent()[1], (ChannelRecord{40, 7, 1, {}}));
    EXPECT_TRUE(harness.Sent().empty()) << "the game's socket saw nothing";
    EXPECT_TRUE(SinkLines().empty());
}

// The echo bears the name seated at chair 0, the own chair in this fixture. Empty and null phrases
// are refused before anything is recorded, so sent list, sink and message area hold one line each.
TEST_F(FrameChannelModule, TheOwnChatLineIsWrittenAndEchoedToTheSinkAsTheOwnUsers) {
    EXPECT_TRUE(channel->SendChatPhrase(0, u"Hi！", 0));
    EXPECT_FALSE(channel->SendChatPhrase(0, u"", 0));
    EXPECT_FALSE(channel->SendChatPhrase(0, nullptr, 0));
    EXPECT_EQ(harness.ChatSent(), (std::vector<ChatLine>{{0, 0, u"Hi！", 0}}));
    EXPECT_EQ(SinkLines(), (ChatLines{{u"东家", u"Hi！"}}));
    const std::vector<MessageLine> chat = ChatMessages();
    ASSERT_EQ(chat.size(), 1U);
    EXPECT_EQ(chat[0].sender, u"东家");
    // The message area shows the sender and a full-width colon in front of the text, while the
    // sink receives name and text separately.
    EXPECT_EQ(chat[0].text, u"东家：Hi！");
}

TEST_F(FrameChannelModule, AChairsChatLineReachesTheSinkAndTheTableFilePlaysItBack) {
    // A line is accepted just from an occupied chair: 1 exists but is empty, and 7 is not at the
    // table. Both are refused without reaching the sink or the written file.
    EXPECT_TRUE(harness.DeliverChat(2, u"怎么会这样？"));
    EXPECT_FALSE(harness.DeliverChat(1, u"nobody sits here"));
    EXPECT_FALSE(harness.DeliverChat(7, u"no such chair"));
    EXPECT_EQ(SinkLines(), (ChatLines{{u"西家", u"怎么会这样？"}}));
    ASSERT_EQ(ChatMessages().size(), 1U);
    EXPECT_EQ(ChatMessages()[0].text, u"西家：怎么会这样？");

    const std::string written = harness.WriteTableFile();
    EXPECT_NE(written.find(R"("type":"chat")"), std::string::npos) << written;
    const auto parsed = ParseTableFile(written);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.table.records.size(), 1U);
    EXPECT_EQ(parsed.table.records[0].kind, orvanta::frame::TableRecord::Kind::Chat);
    EXPECT_EQ(parsed.table.records[0].user.chair, 2);
    EXPECT_EQ(parsed.table.records[0].text, u"怎么会这样？");

    // The sink still holds the delivered line. Emptying it first means that the line found after
    // playback can only have come from the table file.
    app.Window()->sink.lines.clear();
    harness.Frame().Play(parsed.table);
    harness.Advance(10);
    EXPECT_EQ(SinkLines(), (ChatLines{{u"西家", u"怎么会这样？"}}));
}

// Removing the sink does not make either call fail: a delivered line and an own one both return
// true and still reach the message area.
TEST_F(FrameChannelModule, ARemovedSinkHearsNothingMore) {
    EXPECT_TRUE(channel->SetFrameControlSink(nullptr));
    EXPECT_TRUE(harness.DeliverChat(0, u"喂"));
    EXPECT_TRUE(channel->SendChatPhrase(0, u"喂", 0));
    EXPECT_TRUE(SinkLines().empty());
    EXPECT_EQ(ChatMessages().size(), 2U) << "the message area still shows both";
}

TEST(FrameChatLines, BadChatLinesOfATableFileAreNamed) {
    const std::string header = "{\"type\":\"table\",\"version\":1,\"client\":\"Dara\",\"chairs\":4}\n";
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"{\"type\":\"chat\",\"chair\":1,\"text\":\"x\"}",
         "line 2: a record needs its time \"at\" in milliseconds"},
        {"{\"type\":\"chat\",\"at\":3,\"chair\":4,\"text\":\"x\"}",
         "line 2: a chat line needs a chair of the table and a text"},
        {"{\"type\":\"chat\",\"at\":3,\"chair\":1}",
         "line 2: a chat line needs a chair of the table and a text"},
        {"{\"type\":\"chat\",\"at\":3,\"chair\":1,\"text\":7}",
         "line 2: a chat line needs a chair of the table and a text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTableFile(header + c.line + "\n").error, c.error) << c.line;
    }
    // The accepted edges: the highest chair, and a text that is empty but present.
    const auto sound = ParseTableFile(header + "{\"type\":\"chat\",\"at\":3,\"chair\":3,\"text\":\"\"}\n");
    ASSERT_EQ(sound.error, "");
    EXPECT_EQ(sound.table.records.at(0).user.chair, 3);
}

} // namespace
