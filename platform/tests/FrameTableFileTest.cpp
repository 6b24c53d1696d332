/*
 * Checks that a recorded table session can be written, read and played back with the same result,
 * and that bad files and arguments are refused. The headless tests write a session as text lines,
 * run the whole frame on it through RunFrame and judge the exit status, the error output or the
 * screenshot. The harness tests go the other way: they act out a session, write it with
 * WriteTableFile, parse that text and, in one case, play it into a second harness. The fixture
 * gives them a temporary folder and one client app.
 */
#include "QtTestEnvironment.h"
#include "classlib/CWinApp.h"
#include "classlib/QtText.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"
#include "tovrel/FrameProgram.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using orvanta::frame::ParseProgramOptions;
using orvanta::frame::ProgramOptions;
using orvanta::frame::RunFrame;
using orvanta::testing::TableHarness;

namespace {

// Two lowercase digits per byte, high half first, so byte 0x5A becomes "5a".
std::string Hex(std::span<const BYTE> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Takes the record's bytes as they lie in memory, so the text carries this build's layout and byte
// order. Use it only for plain records without pointers.
template <class Record> std::string HexOf(const Record& record) {
    return Hex({reinterpret_cast<const BYTE*>(&record), sizeof record});
}

class TableFilePlayback : public ::testing::Test {
protected:
    void SetUp() override { CWinApp::SetProfileFolder(FromQString(folder.path())); }
    // The profile folder and the clock are process-wide, so both are set back here or later tests
    // would inherit them.
    void TearDown() override {
        CWinApp::SetProfileFolder(u"");
        PlatformClock::UseRealTime();
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    ProgramOptions Headless(const std::string& table, const std::string& shot, DWORD at) {
        ProgramOptions options;
        options.tableFile = table;
        options.offscreen = true;
        options.screenshot = shot;
        options.screenshotAt = at;
        return options;
    }
    // A session of three chairs watched from chair 1: a free status at 0 ms, then at 500 ms a turn
    // that gives chair 0 a clock of 10 seconds.
    std::string SessionText() {
        return "{\"type\":\"table\",\"version\":1,\"client\":\"Sample\",\"chairs\":3}\n"
               "{\"type\":\"user\",\"chair\":0,\"name\":\"东家\",\"score\":300,\"status\":5}\n"
               "{\"type\":\"user\",\"chair\":1,\"name\":\"南家\",\"score\":-20,\"status\":5}\n"
               "{\"type\":\"me\",\"chair\":1,\"lookon\":true}\n"
               "{\"type\":\"status\",\"at\":0,\"status\":0,\"data\":\"" +
               HexOf(Sample::CMD_S_StatusFree{50}) +
               "\"}\n"
               "{\"type\":\"game\",\"at\":500,\"sub\":100,\"data\":\"" +
               HexOf(Sample::CMD_S_Turn{0, 10}) + "\"}\n";
    }

    QTemporaryDir folder;
    Sample::CClientApp app;
};

TEST_F(TableFilePlayback, PlaysHeadlessToTheSameScreenshotEveryTime) {
    const std::string table = Write("session.table", SessionText());
    const std::string first = folder.filePath(QStringLiteral("first.png")).toStdString();
    const std::string second = folder.filePath(QStringLiteral("second.png")).toStdString();
    // At 2500 ms the clock started at 500 ms has run 2 of its 10 seconds, so it must still be on
    // screen. The second run in the same process would differ if playback followed real time or
    // the first run left state behind.
    ASSERT_EQ(RunFrame(Headless(table, first, 2500), TOVREL_FRAME_VERSION), 0);
    ASSERT_EQ(RunFrame(Headless(table, second, 2500), TOVREL_FRAME_VERSION), 0);
    const QImage shot(QString::fromStdString(first));
    ASSERT_FALSE(shot.isNull());
    // The shot is 260 pixels wider than the 1024 by 720 table view. The masks on the pixels below
    // drop the alpha byte, so only the colour is compared.
    EXPECT_EQ(shot.size(), QSize(1024 + 260, 720));
    EXPECT_EQ(shot.pixel(150, 120) & 0xFFFFFF, 0xC02020U) << "the client drew its table";
    EXPECT_NE(shot.pixel(256 - 12, 363) & 0xFFFFFF, 0x106030U) << "the clock of chair 0 is shown";
    EXPECT_EQ(shot, QImage(QString::fromStdString(second)));
    EXPECT_EQ(app.Frame(), nullptr) << "the frame ended after the shot";
}

TEST_F(TableFilePlayback, AMalformedFileIsRefusedWithItsLineNamed) {
    const std::string table =
        Write("bad.table", "{\"type\":\"table\",\"version\":1,\"client\":\"Sample\",\"chairs\":3}\n"
                           "{\"type\":\"me\",\"chair\":1}\n"
                           "{\"type\":\"game\",\"at\":5,\"sub\":100,\"data\":\"0g\"}\n");
    ::testing::internal::CaptureStderr();
    const int status = RunFrame(Headless(table, folder.filePath(QStringLiteral("x.png")).toStdString(), 0),
                                TOVREL_FRAME_VERSION);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(error.find("bad.table: line 3:"), std::string::npos) << error;
    EXPECT_EQ(app.Frame(), nullptr);
}

TEST_F(TableFilePlayback, AMissingFileIsRefused) {
    ::testing::internal::CaptureStderr();
    ProgramOptions options = Headless(folder.filePath(QStringLiteral("none")).toStdString(), "x.png", 0);
    EXPECT_EQ(RunFrame(options, TOVREL_FRAME_VERSION), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
}

TEST_F(TableFilePlayback, AHarnessSessionWrittenOutPlaysBackTheSame) {
    std::string written;
    {
        TableHarness harness(app);
        // Seated before Start, this user belongs to the file's opening user list. The user seated
        // after Start becomes an Enter record instead.
        harness.Seat(0, u"甲", 10, US_SIT, GENDER_MALE, 0, 7, 8);
        ASSERT_TRUE(harness.Start());
        harness.SetMe(1);
        harness.Seat(1, u"乙", 20);
        harness.DeliverStatus(Sample::GS_PLAYING, Sample::CMD_S_StatusPlay{0, {4, 5, 6}});
        harness.Advance(700);
        // The turn gives the own chair 1 a clock of 2 seconds at 700 ms. Advancing 2000 ms brings
        // it exactly to its end, and the client sends its timeout at 2700 ms.
        harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 2});
        harness.Advance(2000);
        harness.SetScore(0, -40);
        harness.SetStatus(1, US_READY);
        harness.Leave(0);
        written = harness.WriteTableFile();
        EXPECT_EQ(harness.SentWith(Sample::SUB_C_TIMEOUT).size(), 1U);
    }
    using Kind = orvanta::frame::TableRecord::Kind;
    const auto parsed = orvanta::frame::ParseTableFile(written);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.table.users.size(), 1U) << "the users as the session began";
    // The opening list keeps the score of 10; the later change to -40 is found only in the
    // UserScore record.
    EXPECT_EQ(parsed.table.users[0].score, 10);
    EXPECT_EQ(parsed.table.users[0].valueA, 7U);
    EXPECT_EQ(parsed.table.users[0].valueB, 8U);
    std::vector<Kind> kinds;
    for (const auto& record : parsed.table.records) {
        kinds.push_back(record.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Enter, Kind::Status, Kind::Game, Kind::Sent, Kind::UserScore,
                                        Kind::UserStatus, Kind::Leave}));
    EXPECT_EQ(parsed.table.records[2].at, 700U);
    EXPECT_EQ(parsed.table.records[3].at, 2700U);
    EXPECT_EQ(parsed.table.records[4].user.score, -40);

    // The first harness went out of scope above, so the app serves one harness at a time.
    TableHarness replay(app);
    ASSERT_TRUE(replay.Start());
    replay.Frame().Play(parsed.table);
    // Playback has to run past 2700 ms for the client's own clock to expire again.
    replay.Advance(3000);
    auto& engine = replay.EngineAs<Sample::CClientEngine>();
    EXPECT_EQ(engine.values[1], 5);
    // The file holds a Sent record as well, but playing it must not send anything: a second entry
    // would make the size 2.
    EXPECT_EQ(replay.SentWith(Sample::SUB_C_TIMEOUT).size(), 1U) << "the client acts again as it did";
    EXPECT_EQ(replay.Sent()[0].at, 2700U);
    ASSERT_NE(replay.Engine()->GetTableUserItem(1), nullptr);
    EXPECT_EQ(replay.Engine()->GetTableUserItem(1)->GetUserStatus(), US_READY);
    EXPECT_EQ(replay.Engine()->GetTableUserItem(0), nullptr) << "the user who left";
}

TEST_F(TableFilePlayback, TheReadyMessageIsWrittenWithItsRuleRecord) {
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    BYTE rule[3] = {9, 8, 7};
    harness.Engine()->SendUserReady(rule, sizeof rule);
    // ParseTableFile takes the text itself, not a path, so nothing needs to be saved here. The
    // three rule bytes must come back in the same order.
    const auto parsed = orvanta::frame::ParseTableFile(harness.WriteTableFile());
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.table.records.size(), 1U);
    EXPECT_EQ(parsed.table.records[0].kind, orvanta::frame::TableRecord::Kind::Ready);
    EXPECT_EQ(parsed.table.records[0].data, (std::vector<BYTE>{9, 8, 7}));
}

struct CommandLineCase {
    std::vector<std::string> arguments;
    bool sound;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, BelongsToTheFrame) {
    const auto result = ParseProgramOptions(GetParam().arguments);
    EXPECT_EQ(result.error.empty(), GetParam().sound) << result.error;
}

// An empty command line is sound. The refused ones are an option without its value, a time that is
// not a number or is negative, and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(CommandLineCase{{}, true}, CommandLineCase{{"--table", "a.table"}, true},
                      CommandLineCase{{"--offscreen", "--screenshot", "s.png", "--at", "1500"}, true},
                      CommandLineCase{{"--table"}, false}, CommandLineCase{{"--at", "soon"}, false},
                      CommandLineCase{{"--at", "-5"}, false}, CommandLineCase{{"--fullscreen"}, false}));

} // namespace
