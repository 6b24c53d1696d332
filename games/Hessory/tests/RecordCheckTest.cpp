// Every record at its size and one byte either side, unknown sub-commands and statuses, out-of-range
// chairs and card bytes (rejected with nothing changed), and what a looker sends.
#include "HessoryTable.h"
#include "SaturatingAmount.h"

#include <tuple>

namespace Hessory::testing {
namespace {

using RecordCheck = HessoryTable;

// Feeds the client malformed, unknown and extreme records and checks that the bad ones are refused
// without a trace. Records are turned into raw bytes so that their size or a single field can be
// wrong. A snapshot of engine, view and harness state is taken before a delivery and compared
// after it. The remaining tests cover amounts at the ends of the 64-bit range and a looker, whose
// client must send nothing.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return {bytes, bytes + sizeof record};
}

// What a rejected record must leave as it was.
struct Snapshot {
    WORD current, banker, lost, winner;
    // Nine entries: bet cap, cell score, multiplier and user limit, then one table total for each
    // of the five chairs.
    std::vector<INT64> amounts;
    // Five bytes per chair: in hand, looked and the three card bytes, 25 in all.
    std::vector<BYTE> flags;
    bool comparing, dealing, opening;
    INT64 pile;
    int queued;
    size_t sent;
    WORD clock;
    BYTE status;
    // The defaulted comparison covers each member, so a field added here is compared without
    // further code, provided Take() fills it.
    bool operator==(const Snapshot&) const = default;
};

class RecordChecks : public HessoryTable {
protected:
    Snapshot Take() {
        CClientEngine& engine = Engine();
        // The initialisers are matched by position, so their order must follow the declaration of
        // Snapshot. The empty braces are the flags, filled in the loop below.
        Snapshot snapshot{engine.CurrentChair(),
                          engine.BankerChair(),
                          engine.LostChair(),
                          engine.OpenWinner(),
                          {engine.BetCap(), engine.CellScore(), engine.CurrentTimes(), engine.UserLimit()},
                          {},
                          View().IsComparing(),
                          View().IsDealing(),
                          View().IsOpening(),
                          View().m_jettonControl.GetPileAmount(),
                          View().m_jettonControl.GetQueueCount(),
                          harness.Sent().size(),
                          harness.RunningClockId(),
                          engine.GetGameStatus()};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            snapshot.amounts.push_back(engine.TableTotal(chair));
            snapshot.flags.push_back(engine.InHand(chair));
            snapshot.flags.push_back(engine.Looked(chair));
            snapshot.flags.insert(snapshot.flags.end(), engine.HandCards(chair), engine.HandCards(chair) + 3);
        }
        return snapshot;
    }
};

// With status set, code is a game status and goes through DeliverStatus; otherwise it is a
// sub-command for DeliverGame.
struct SizeCase {
    bool status;
    WORD code;
    size_t size;
};

class RecordSizes : public RecordChecks, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RecordSizes, OnlyTheExactSizeIsTaken) {
    const SizeCase c = GetParam();
    // A game under way gives the snapshot real values, such as banker 4 and current chair 3, that
    // a wrongly accepted record of zeros would overwrite.
    DealGame(4, 3);
    // Zero bytes are a sound record of every kind: chair 0, cards not shown.
    const auto deliver = [&](size_t size) {
        const std::vector<BYTE> bytes(size, 0);
        return c.status ? harness.DeliverStatus(static_cast<BYTE>(c.code), bytes)
                        : harness.DeliverGame(c.code, bytes);
    };
    const Snapshot before = Take();
    // The wrong sizes go first, because the exact one is accepted and may change the state that
    // the snapshot is compared with.
    EXPECT_FALSE(deliver(c.size + 1)) << "one byte more";
    EXPECT_FALSE(deliver(c.size - 1)) << "one byte less";
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(deliver(c.size));
}

// The sizes are those of the whole structs. A compare record, for instance, is four WORDs (current
// chair, two compared chairs, loser), hence 8 bytes. The send-card notice is absent because it has
// no fixed size.
INSTANTIATE_TEST_SUITE_P(
    EveryRecord, RecordSizes,
    ::testing::Values(SizeCase{false, SUB_S_GAME_START, 40}, SizeCase{false, SUB_S_ADD_SCORE, 24},
                      SizeCase{false, SUB_S_GIVE_UP, 2}, SizeCase{false, SUB_S_GAME_END, 112},
                      SizeCase{false, SUB_S_COMPARE_CARD, 8}, SizeCase{false, SUB_S_LOOK_CARD, 6},
                      SizeCase{false, SUB_S_PLAYER_EXIT, 2}, SizeCase{false, SUB_S_OPEN_CARD, 2},
                      SizeCase{false, SUB_S_WAIT_COMPARE, 2}, SizeCase{true, GS_FREE, 8},
                      SizeCase{true, GS_PLAYING, 96}));

// The 0xFF filling shows that the content does not matter either: no byte of it is checked as a
// chair or a card.
TEST_F(RecordCheck, TheSendCardNoticeIsTakenAtAnySize) {
    for (size_t size : {0u, 1u, 7u, 200u}) {
        EXPECT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, std::vector<BYTE>(size, 0xFF))) << size;
    }
}

TEST_F(RecordCheck, UnknownSubCommandsAndStatusesAreRejected) {
    // 99 and 110 are tried as well as small numbers, so codes of two and three digits are refused
    // too.
    for (WORD sub : {0, 1, 7, 99, 110, 200}) {
        EXPECT_FALSE(harness.DeliverGame(sub, std::vector<BYTE>(8, 0))) << "sub " << sub;
    }
    // 96 bytes is the right size for a GS_PLAYING record, so a refusal here comes from the status
    // and not from the length.
    for (BYTE status : {1, 99, 101, 255}) {
        EXPECT_FALSE(harness.DeliverStatus(status, std::vector<BYTE>(96, 0))) << "status " << int(status);
    }
}

// A bad record delivered while a compare animation runs: it is rejected before anything settles.
struct BadCase {
    // Printed when the case fails, as all cases run inside one test.
    const char* what;
    bool status;
    WORD code;
    std::vector<BYTE> bytes;
};

// Each case has the full size of its record and a single field out of range, so a refusal can be
// put down to that field. Keep this when adding cases: a second bad field would hide a missing
// check.
std::vector<BadCase> BadRecords() {
    std::vector<BadCase> cases;
    const auto game = [&](const char* what, WORD sub, std::vector<BYTE> bytes) {
        cases.push_back({what, false, sub, std::move(bytes)});
    };
    // 5 is the first number past the chairs 0 to 4, the tightest test of the range check.
    auto start = StartRecord(5, 0);
    game("start: banker 5", SUB_S_GAME_START, BytesOf(start));
    start = StartRecord(0, 5);
    game("start: current 5", SUB_S_GAME_START, BytesOf(start));
    game("bet: payer 5", SUB_S_ADD_SCORE, BytesOf(AddRecord(5, 0, 10)));
    // INVALID_CHAIR is refused where a record must name somebody, here the payer, although it is a
    // legal value for the next chair.
    game("bet: payer nobody", SUB_S_ADD_SCORE, BytesOf(AddRecord(INVALID_CHAIR, 0, 10)));
    game("bet: current 9", SUB_S_ADD_SCORE, BytesOf(AddRecord(1, 9, 10)));
    game("give up: chair 5", SUB_S_GIVE_UP, BytesOf(GiveUp(5)));
    game("give up: nobody", SUB_S_GIVE_UP, BytesOf(GiveUp(INVALID_CHAIR)));
    auto end = EndRecord();
    // The high half of a card byte is the suit and the low half the value. 0x4E is suit 4 with
    // value 14, both beyond a playable card; the case below has value 14 alone.
    end.cbCardData[2][1] = 0x4E;
    game("end: a joker", SUB_S_GAME_END, BytesOf(end));
    end = EndRecord();
    end.cbCardData[4][2] = 0x0E;
    game("end: value 14", SUB_S_GAME_END, BytesOf(end));
    end = EndRecord();
    // The other slots keep INVALID_CHAIR, which is accepted as no entry, so 5 is the one bad
    // value.
    end.wCompareUser[1][3] = 5;
    game("end: compared with chair 5", SUB_S_GAME_END, BytesOf(end));
    game("compare: loser 5", SUB_S_COMPARE_CARD, BytesOf(Compare(0, 1, 5, 2)));
    game("compare: nobody compared", SUB_S_COMPARE_CARD, BytesOf(Compare(INVALID_CHAIR, 1, 1, 2)));
    // A current chair of 6 is refused, while INVALID_CHAIR in the same field is accepted, as the
    // running compare in the next test shows.
    game("compare: current 6", SUB_S_COMPARE_CARD, BytesOf(Compare(0, 1, 1, 6)));
    game("look: chair 5", SUB_S_LOOK_CARD, BytesOf(Look(5, {})));
    // 0x3F is suit 3, which is in range, with value 15, which is not. The cards around it are
    // good, so the check has to look past the first one.
    game("look: card 0x3F", SUB_S_LOOK_CARD, BytesOf(Look(ME, {0x01, 0x3F, 0x02})));
    game("look: suit 4", SUB_S_LOOK_CARD, BytesOf(Look(ME, {0x41, 0x11, 0x02})));
    game("exit: chair 5", SUB_S_PLAYER_EXIT, BytesOf(Exit(5)));
    game("open: nobody", SUB_S_OPEN_CARD, BytesOf(Open(INVALID_CHAIR)));
    // An all-zero play record is accepted, as the size test shows, so each case below needs to
    // spoil just one field.
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.wBankerUser = 5;
    cases.push_back({"status: banker 5", true, GS_PLAYING, BytesOf(play)});
    play = ZeroedRecord<StatusPlayRecord>();
    play.wCurrentUser = 7;
    cases.push_back({"status: current 7", true, GS_PLAYING, BytesOf(play)});
    play = ZeroedRecord<StatusPlayRecord>();
    play.cbHandCardData[0] = 0x50;
    cases.push_back({"status: card 0x50", true, GS_PLAYING, BytesOf(play)});
    return cases;
}

TEST_F(RecordChecks, BadChairsAndCardBytesChangeNothingNotEvenARunningCompare) {
    DealGame(4, 3);
    // With chairs 1 and 2 out, chairs 0, 3 and 4 remain; the compare then sets 3 against 4, with 4
    // losing and no next chair.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(1)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(2)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(3, 4, 4, INVALID_CHAIR)));
    ASSERT_TRUE(View().IsComparing());
    // One snapshot serves all cases, since none may change anything. No time is advanced in the
    // loop, so a change can come from nothing but the delivery, and a compare cut short would show
    // in the comparing flag.
    const Snapshot before = Take();
    for (const BadCase& c : BadRecords()) {
        const bool taken = c.status ? harness.DeliverStatus(static_cast<BYTE>(c.code), c.bytes)
                                    : harness.DeliverGame(c.code, c.bytes);
        EXPECT_FALSE(taken) << c.what;
        EXPECT_EQ(Take(), before) << c.what;
    }
}

TEST_F(RecordChecks, ALookRecordOfAnotherChairIsNotTheOwnHand) {
    DealGame(4, ME);
    // Real card values are sent on purpose: were they taken for the own hand, its first byte would
    // turn from 0 to 1.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_LOOK_CARD, Look(3, {0x01, 0x02, 0x03})));
    EXPECT_EQ(Engine().HandCards(ME)[0], 0);
    EXPECT_FALSE(Control(ME).IsShowFace());
    EXPECT_TRUE(Control(3).IsLookMark());
    EXPECT_TRUE(ClockRuns(IDI_USER_ADD_SCORE, ME)) << "the own turn goes on";
}

TEST_F(RecordChecks, HugeAmountsSaturateAndTheMinimumScoreRolls) {
    DealGame(4, 3);
    // Chair 3 already has its cell stake on the table, so adding AMOUNT_MAX would overflow a plain
    // sum. The total has to stay at AMOUNT_MAX, also after the second bet.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 4, AMOUNT_MAX)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 4, AMOUNT_MAX, AMOUNT_MAX)));
    EXPECT_EQ(Engine().TableTotal(3), AMOUNT_MAX);
    // Passes the turn to the own chair with the multiplier at AMOUNT_MAX, so that the cost of any
    // bet above one unit is beyond 64 bits.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, ME, 1000, AMOUNT_MAX)));
    // The costs of the own turn saturate instead of wrapping to a negative payment.
    Send(IDM_CONFIRM, 1);
    const auto sends = GameSends();
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(sends.empty());
    EXPECT_EQ(TableHarness::RecordOf<AddScoreRequest>(sends.back()).lScore, AMOUNT_MAX);
    harness.RenderView();
    auto end = EndRecord();
    // AMOUNT_MIN has no positive counterpart in 64 bits: its magnitude is one more than
    // AMOUNT_MAX, so simply negating it to get the digits would overflow.
    end.lGameScore[ME] = AMOUNT_MIN;
    end.lGameScore[3] = AMOUNT_MAX;
    end.lGameTax = AMOUNT_MAX;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    // Gives the rolling digits time to come to rest before they are read.
    harness.Advance(30000);
    const CScoreNumber& number = View().m_scoreNumber[SeatOf(ME)];
    ASSERT_EQ(number.GetDigitCount(), 19);
    const char* digits = "9223372036854775808";
    for (int i = 0; i < 19; ++i) {
        // Digits are numbered from the units upwards: i = 0 compares the leading 9 with digit 18,
        // and i = 18 the final 8 with digit 0.
        EXPECT_EQ(number.ShownDigit(18 - i), digits[i] - '0') << "digit " << i;
    }
    // The integer division drops the last three digits, which leaves 9223372036854775.
    EXPECT_EQ(View().m_scoreWindow.GetTax(3), AMOUNT_MAX / 1000);
    harness.RenderView();
}

class LookingOn : public HessoryTable {
protected:
    // Replaces the inherited set-up, so the table is started once, with the own chair looking on.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookingOn, ALookerGetsNoControlsAndItsActionsSendNothing) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    EXPECT_FALSE(Shown(View().m_btStart));
    // The turn is given to the watched chair, the case in which a player would have controls and a
    // running clock.
    DealGame(4, ME);
    EXPECT_FALSE(Shown(View().m_btFollow)) << "no play controls";
    for (UINT message : {IDM_ADD_SCORE, IDM_LOOK_CARD, IDM_COMPARE_CARD, IDM_OPEN_CARD, IDM_GIVE_UP,
                         IDM_CONFIRM, IDM_COMPARE_USER, IDM_CANCEL_ADD}) {
        Send(message, 1);
    }
    // One second beyond the turn clock, so that a time-out would have happened by now.
    harness.Advance(CLOCK_SECONDS * 1000 + 1000);
    EXPECT_EQ(Control(ME).GetCardMark(), MARK_NONE) << "the time-out acts for nobody";
    // The 10 is the stake from the start of the game; a bet or a follow would have raised it.
    EXPECT_EQ(Engine().TableTotal(ME), CELL) << "nothing was paid";
    // The end of the last compare asks for the animation-done message (the frame keeps a looker's
    // records from the server).
    for (WORD chair : {WORD{1}, WORD{2}, WORD{3}}) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(chair)));
    }
    // Three chairs have given up, so this compare between the last two, with no next chair, is the
    // one that finishes the game.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(ME, 4, 4, INVALID_CHAIR)));
    harness.Advance(10000);
    EXPECT_FALSE(View().IsComparing());
    // Looks at the whole list and not just game records, so a message of another kind would fail
    // the test as well.
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Hessory::testing
