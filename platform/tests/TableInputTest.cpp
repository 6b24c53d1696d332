// The person's input in table files: the harness writes its clicks, moves, drags, keys and typing among
// the records at their times, the file reads back the same, and a frame playing it clicks the view
// through the input path, so the client does what it did when it was recorded.
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include "tovrel/TableFile.h"
#include "tovrel/TableFrame.h"

#include <gtest/gtest.h>

#include <string>

using orvanta::frame::ParseTableFile;
using orvanta::frame::SentRecord;
using orvanta::frame::TableFile;
using orvanta::frame::TableInput;
using orvanta::frame::TableRecord;
using orvanta::frame::WriteTableFile;
using orvanta::testing::TableHarness;

namespace {

constexpr const char* kHead = "{\"type\":\"table\",\"version\":1,\"client\":\"Sample\",\"chairs\":3}\n";

// The key comes after the coordinates, so key and typing records pass 0, 0 first. Typed text is
// stored in the record itself and not in its input part.
TableRecord Input(DWORD at, TableInput::Action action, int x = 0, int y = 0, UINT key = 0,
                  std::u16string text = {}) {
    TableRecord record;
    record.kind = TableRecord::Kind::Input;
    record.at = at;
    record.input.action = action;
    record.input.x = x;
    record.input.y = y;
    record.input.key = key;
    record.text = std::move(text);
    return record;
}

TEST(TableInput, EveryActionIsWrittenAndReadBackTheSame) {
    using Action = TableInput::Action;
    TableFile table;
    table.client = "Sample";
    table.chairs = 3;
    // One record for each kind of action, in rising time order because the reader refuses times
    // that go back. The release at (-3, 700) has a negative coordinate, which must survive the
    // trip as well.
    table.records = {Input(10, Action::Move, 5, 6),       Input(10, Action::Down, 5, 6),
                     Input(20, Action::Up, -3, 700),      Input(30, Action::Click, 150, 120),
                     Input(40, Action::RightClick, 1, 2), Input(50, Action::DoubleClick, 3, 4),
                     Input(60, Action::Key, 0, 0, 0x1B),  Input(70, Action::Type, 0, 0, 0, u"你好 ok")};
    const std::string text = WriteTableFile(table);
    // Fixes the written form itself: fields in alphabetical order, no spaces and numbers without
    // quotes. The round trip below would pass with any form that the reader understands.
    EXPECT_NE(text.find("{\"action\":\"click\",\"at\":30,\"type\":\"input\",\"x\":150,\"y\":120}"),
              std::string::npos)
        << text;
    const auto parsed = ParseTableFile(text);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.table, table);
}

TEST(TableInput, BadInputLinesAreRefusedWithTheirLine) {
    // Each problem is only the beginning of the expected message. The cases leave out a required
    // field or put a value out of range, such as 40000 for a coordinate or 256 for a key code.
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {R"({"type":"input","at":5,"action":"wave","x":1,"y":1})", "an input needs an action"},
        {R"({"type":"input","at":5,"x":1,"y":1})", "an input needs an action"},
        {R"({"type":"input","at":5,"action":"click","x":1})", "a mouse input needs its view point"},
        {R"({"type":"input","at":5,"action":"move","x":1,"y":40000})", "a mouse input needs its view point"},
        {R"({"type":"input","at":5,"action":"key"})", "a key input needs its virtual key code"},
        {R"({"type":"input","at":5,"action":"key","key":256})", "a key input needs its virtual key code"},
        {R"({"type":"input","at":5,"action":"type"})", "a typed input needs its text"},
        {R"({"type":"input","action":"click","x":1,"y":1})", "a record needs its time"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseTableFile(std::string(kHead) + c.line + "\n");
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix: the result is 0 on a match and npos otherwise.
        EXPECT_EQ(parsed.error.rfind(std::string("line 2: ") + c.problem, 0), 0U)
            << c.line << ": " << parsed.error;
        EXPECT_TRUE(parsed.table.records.empty());
    }
}

TEST(TableInput, AFileWithoutInputReadsAsBefore) {
    const std::string text = std::string(kHead) +
                             R"({"type":"game","at":100,"sub":101,"data":"0102"})"
                             "\n" +
                             R"({"type":"chat","at":200,"chair":1,"text":"hi"})"
                             "\n";
    const auto parsed = ParseTableFile(text);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.table.records.size(), 2U);
    EXPECT_EQ(parsed.table.records[0].kind, TableRecord::Kind::Game);
    EXPECT_EQ(parsed.table.records[1].kind, TableRecord::Kind::Chat);
    // A record of another kind keeps a default input part, so comparing whole records is not upset
    // by stray values.
    EXPECT_EQ(parsed.table.records[1].input, TableInput{});
}

// The sample view sends its play record for a left click in its play area.
std::vector<SentRecord> Plays(const TableHarness& harness) {
    return harness.SentWith(Sample::SUB_C_PLAY);
}

TEST(TableInput, TheHarnessWritesItsInputInPlaceAndAFramePlayingItClicksTheView) {
    // The centre of the play area, so the click surely lands inside it.
    const CPoint inside = Sample::CGdiTableView::PlayArea.CenterPoint();
    std::string recorded;
    {
        // The inner block ends the recording application and harness before the replaying ones are
        // built. Only the written text is carried over.
        Sample::CClientApp app;
        TableHarness harness(app);
        ASSERT_TRUE(harness.Seat(0, u"me", 10));
        ASSERT_TRUE(harness.Start());
        harness.SetMe(0, false);
        harness.Advance(250);
        harness.MouseMove(inside.x, inside.y);
        harness.Click(inside.x, inside.y);
        harness.Advance(50);
        harness.Key(VK_ESCAPE);
        // Two steps from (5, 5) to (9, 9) give moves to (7, 7) and (9, 9), after a move and a
        // press at the start point and before the release.
        harness.Drag(CPoint(5, 5), CPoint(9, 9), 2);
        // Only the click falls in the play area, so the moves, the key and the drag must not send
        // a play.
        ASSERT_EQ(Plays(harness).size(), 1U);

        const TableFile session = harness.Session();
        std::vector<TableRecord> inputs;
        // Both positions start at 0, so if no play was sent the order check below compares with 0
        // and fails.
        std::size_t clickAt = 0;
        std::size_t sentAt = 0;
        for (std::size_t i = 0; i < session.records.size(); ++i) {
            const TableRecord& record = session.records[i];
            if (record.kind == TableRecord::Kind::Input) {
                inputs.push_back(record);
                // Keeps the index of the latest click. The run makes just one, so this is the
                // click that sent the play.
                clickAt = record.input.action == TableInput::Action::Click ? i : clickAt;
            }
            if (record.kind == TableRecord::Kind::Sent && record.sub == Sample::SUB_C_PLAY) {
                sentAt = i;
            }
        }
        using Action = TableInput::Action;
        // The clock gives the times: 250 for the first move and click, then 250 + 50 = 300 for the
        // key and the whole drag.
        const std::vector<TableRecord> expected = {Input(250, Action::Move, inside.x, inside.y),
                                                   Input(250, Action::Click, inside.x, inside.y),
                                                   Input(300, Action::Key, 0, 0, VK_ESCAPE),
                                                   Input(300, Action::Move, 5, 5),
                                                   Input(300, Action::Down, 5, 5),
                                                   Input(300, Action::Move, 7, 7),
                                                   Input(300, Action::Move, 9, 9),
                                                   Input(300, Action::Up, 9, 9)};
        EXPECT_EQ(inputs, expected);
        EXPECT_LT(clickAt, sentAt) << "the click comes before the record it sent";
        // The frame's own session lacks the person's input. The harness's session is the same list
        // with the eight input records put in.
        EXPECT_EQ(harness.Frame().Session().records.size() + expected.size(), session.records.size());
        recorded = harness.WriteTableFile();
    }

    const auto parsed = ParseTableFile(recorded);
    ASSERT_EQ(parsed.error, "");
    Sample::CClientApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    // Nothing is clicked by hand in this second run, so a play can only come from the table being
    // played.
    harness.Frame().Play(parsed.table);
    // One millisecond short of the recorded click, to show that input is not played early. The
    // next single step reaches 250.
    harness.Advance(249);
    EXPECT_TRUE(Plays(harness).empty());
    harness.Advance(1);
    const auto plays = Plays(harness);
    ASSERT_EQ(plays.size(), 1U) << "the recorded click, through the view";
    EXPECT_EQ(plays[0].at, 250U);
    // Goes on to 350, past the key and the drag recorded at 300, so their replay is covered as
    // well.
    harness.Advance(100);
    EXPECT_EQ(Plays(harness).size(), 1U) << "the drag is outside the play area";
}

} // namespace
