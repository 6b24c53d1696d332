/*
 * Feeds server records to a sample client through TableHarness and checks what comes out: engine
 * state, sent records, messages, sounds and log lines. A delivery returns false when the client
 * rejects the record, when it throws, or when the frame refuses the size, and the log names the
 * cause. The fixture seats the own user at chair 1 as a player; one test turns that user into a
 * looker to show that sending stops.
 */
#include "QtTestEnvironment.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"
#include "tovrel/CGlobalUnits.h"

#include <gtest/gtest.h>

using orvanta::frame::FrameSound;
using orvanta::frame::SentRecord;
using orvanta::testing::TableHarness;

namespace {

class FrameRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(1);
        harness.Seat(1, u"乙");
    }
    Sample::CClientEngine& Engine() { return harness.EngineAs<Sample::CClientEngine>(); }
    // Compares whole lines, so a changed wording, number or size in the log counts as missing.
    bool Logged(const std::string& line) const {
        const auto& log = harness.FrameLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    Sample::CClientApp app;
    TableHarness harness{app};
};

TEST_F(FrameRecords, AStatusRecordRestoresTheTable) {
    const Sample::CMD_S_StatusPlay status{2, {7, 8, 9}};
    EXPECT_TRUE(harness.DeliverStatus(Sample::GS_PLAYING, status));
    EXPECT_EQ(harness.Engine()->GetGameStatus(), Sample::GS_PLAYING);
    EXPECT_EQ(Engine().values[2], 9);
}

// The size is wider than the 16 bits a record can state, so that a record of 70000 bytes can be
// described at all.
struct BadRecord {
    WORD sub;
    std::size_t size;
    std::string logLine;
};

// FrameRecords already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RejectedRecords : public FrameRecords, public ::testing::WithParamInterface<BadRecord> {};

// Sizes 3 and 5 show that a turn record may be neither short nor long. 65535 bytes still reach the
// client, which rejects them. 70000 is refused by the frame itself, with another log line; cut to
// 16 bits it would pass for 4464.
TEST_P(RejectedRecords, AreLoggedWithTheirSubCommandAndSizeAndTheFrameGoesOn) {
    const BadRecord& bad = GetParam();
    const std::vector<BYTE> bytes(bad.size, 0x5A);
    EXPECT_FALSE(harness.DeliverGame(bad.sub, bytes));
    EXPECT_TRUE(Logged(bad.logLine)) << bad.logLine;
    EXPECT_TRUE(harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 5})) << "still running";
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndSubCommands, RejectedRecords,
    ::testing::Values(BadRecord{Sample::SUB_S_TURN, 3, "rejected game record: sub-command 100, size 3"},
                      BadRecord{Sample::SUB_S_TURN, 5, "rejected game record: sub-command 100, size 5"},
                      BadRecord{Sample::SUB_S_TURN, 0, "rejected game record: sub-command 100, size 0"},
                      BadRecord{Sample::SUB_S_NOTICE, 65535,
                                "rejected game record: sub-command 101, size 65535"},
                      BadRecord{999, 4, "rejected game record: sub-command 999, size 4"},
                      BadRecord{Sample::SUB_S_TURN, 70000,
                                "refused game record 100 of 70000 bytes: a record holds 65535 at most"}));

TEST_F(FrameRecords, AnUnknownStatusIsRejectedAndLeavesTheStatus) {
    // Saved first, because the rejected value must not be stored before the client has accepted
    // the record.
    const BYTE before = Engine().GetGameStatus();
    EXPECT_FALSE(harness.DeliverStatus(42, std::vector<BYTE>(8)));
    EXPECT_TRUE(Logged("rejected status record: game status 42, size 8"));
    EXPECT_EQ(Engine().GetGameStatus(), before);
}

// The flag is not cleared here, so the second record getting through shows both that it covers one
// throw and that the frame survived it.
TEST_F(FrameRecords, AClientThatThrowsLosesTheRecordNotTheFrame) {
    Engine().throwNext = true;
    EXPECT_FALSE(harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 5}));
    EXPECT_TRUE(Logged("OnEventGameData threw: a fault in the client"));
    EXPECT_TRUE(harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 5}));
}

// The first click lands where the client plays value 7. The second is outside and must add
// nothing, so the count stays at one.
TEST_F(FrameRecords, AClickOnThePlayAreaBecomesASentRecord) {
    harness.Click(150, 120);
    const auto sent = harness.SentWith(Sample::SUB_C_PLAY);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(TableHarness::RecordOf<Sample::CMD_C_Play>(sent[0]).cbValue, 7);
    harness.Click(10, 10);
    EXPECT_EQ(harness.SentWith(Sample::SUB_C_PLAY).size(), 1U);
}

// Tries each way of sending: a click, a game record, ready, and the own clock running out after
// 1000 ms, which makes a player's client send a timeout by itself.
TEST_F(FrameRecords, ALookerSendsNothing) {
    harness.SetMe(1, true);
    harness.Click(150, 120);
    EXPECT_FALSE(harness.Engine()->SendSocketData(5));
    EXPECT_FALSE(harness.Engine()->SendUserReady(nullptr, 0));
    harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 1});
    harness.Advance(1000);
    EXPECT_TRUE(harness.Sent().empty());
}

TEST_F(FrameRecords, ReadyAndGameSendsKeepTheirKindAndBytes) {
    BYTE rule[2] = {1, 2};
    EXPECT_TRUE(harness.Engine()->SendUserReady(rule, sizeof rule));
    EXPECT_TRUE(harness.Engine()->SendSocketData(9));
    // Refused before recording, so the list below has two entries. No data with size 0, as in the
    // call before it, is a valid empty record.
    EXPECT_FALSE(harness.Engine()->SendSocketData(9, nullptr, 4)) << "a size without data is refused";
    ASSERT_EQ(harness.Sent().size(), 2U);
    EXPECT_EQ(harness.Sent()[0], (SentRecord{SentRecord::Kind::Ready, 0, 0, {1, 2}}));
    EXPECT_EQ(harness.Sent()[1], (SentRecord{SentRecord::Kind::Game, 0, 9, {}}));
}

TEST_F(FrameRecords, MessagesGoToTheMessageArea) {
    // The braces zero the whole record, so the four copied characters are followed by a
    // terminator.
    Sample::CMD_S_Notice notice{};
    std::copy_n(u"欢迎光临", 4, notice.szText);
    ASSERT_TRUE(harness.DeliverGame(Sample::SUB_S_NOTICE, notice));
    ASSERT_EQ(harness.Messages().size(), 1U);
    EXPECT_EQ(harness.Messages()[0].text, u"欢迎光临");
    EXPECT_EQ(harness.Messages()[0].kind, orvanta::frame::MessageLine::Kind::System);
}

TEST_F(FrameRecords, SoundsFollowTheSwitches) {
    harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 5});
    ASSERT_EQ(harness.Sounds().size(), 1U);
    EXPECT_EQ(harness.Sounds()[0], (FrameSound{FrameSound::Kind::Wave, "GAME_START", 0}));

    // Mute silences both the turn's wave sound and the music, so the count stays at the one sound
    // from before.
    CGlobalUnits::GetInstance()->bMuteSound = TRUE;
    harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{1, 5});
    harness.Engine()->PlayGameMusic("Sample\\music\\back.mp3", -1);
    EXPECT_EQ(harness.Sounds().size(), 1U);

    CGlobalUnits::GetInstance()->bMuteSound = FALSE;
    // Switching effects off leaves music alone: the music call is recorded as the second sound and
    // the effect is dropped.
    CGlobalUnits::GetInstance()->bAllowSoundEffect = FALSE;
    harness.Engine()->PlayGameMusic("Sample\\music\\back.mp3", -1);
    harness.Engine()->PlayGameEffect("Sample\\sound\\out.ogg", 0);
    ASSERT_EQ(harness.Sounds().size(), 2U);
    EXPECT_EQ(harness.Sounds()[1], (FrameSound{FrameSound::Kind::Music, "Sample\\music\\back.mp3", -1}));
}

// Clearing the switch alone would let a playing tune go on, so turning it off also has to issue a
// stop.
TEST_F(FrameRecords, TurningTheBackgroundSoundOffStopsTheMusic) {
    harness.Engine()->PlayGameMusic("Sample\\music\\back.mp3", -1);
    harness.Engine()->AllowBackGroundSound(false);
    EXPECT_FALSE(CGlobalUnits::GetInstance()->BackgroundAllowed());
    EXPECT_EQ(harness.Sounds().back().kind, FrameSound::Kind::StopMusic);
}

TEST_F(FrameRecords, AClientClosesItsTableThroughTheMainWindow) {
    // A posted message waits in the queue until the harness advances, so the table is still open
    // on the next line.
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_FALSE(harness.Closed()) << "posted, not yet delivered";
    harness.Advance(10);
    EXPECT_TRUE(harness.Closed());
    // A second close, this time sent directly to the engine after the table has closed, must leave
    // it closed.
    harness.Engine()->SendMessage(WM_CLOSE);
    harness.Advance(10);
    EXPECT_TRUE(harness.Closed());
}

} // namespace
