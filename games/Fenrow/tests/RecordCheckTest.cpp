// Every server record at its size, one more and one less, and the records whose fields fail a check:
// each is rejected and leaves the engine's and the view's state as it was.
#include "FenrowTable.h"

#include <cstring>

namespace Fenrow::testing {
namespace {

// Eight cards, the most a banker record may carry in these tests: a count of 9 is rejected. Taking
// them up grows a dealt hand from 25 to 33.
const std::vector<BYTE> kBottom = Bytes({0x09, 0x19, 0x29, 0x39, 0x0A, 0x1A, 0x2A, 0x42});

// Copies the record's raw memory, padding included, so `Record` must be trivially copyable. The
// result is a vector because tests shorten or lengthen it to reach a wrong size.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    std::vector<BYTE> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// Drives a table already in play with bad records. Each helper takes a snapshot, delivers the
// bytes, expects a refusal and takes a second snapshot that must equal the first. Because a
// refused record changes nothing, one test can send many in a row to the same table. A record that
// is accepted in between does change the state that later cases start from.
class RecordCheck : public FenrowTable {
protected:
    // A table in play, chair 1 to lead.
    void SetUp() override {
        // The base set-up comes first, since the deal and the bury are delivered to the table it
        // prepares.
        FenrowTable::SetUp();
        Deal(DealtHand());
        // Chair 1 leads, which is why the plays built below name chair 1 as the player and chair 2
        // as the next.
        BuryAndPlay(kBottom, 1);
    }

    // Flattens the state into one byte string that a single comparison can check. Nothing
    // separates the parts, so the result has meaning only against another snapshot taken in the
    // same order. A field left out here can change on a rejected record without a test failing:
    // add new engine or view state to this list.
    std::vector<BYTE> Snapshot() {
        std::vector<BYTE> state(Hand());
        // Copies the bytes at once, so passing the address of a local or of a temporary array is
        // fine.
        const auto add = [&state](const void* data, size_t size) {
            const auto* bytes = static_cast<const BYTE*>(data);
            state.insert(state.end(), bytes, bytes + size);
        };
        CClientEngine& engine = Engine();
        CTableView& view = View();
        const WORD current = engine.CurrentChair();
        const BYTE status = engine.GetGameStatus();
        const WORD clock = harness.RunningClockId();
        // Counts what has gone out to the server, so a refused record that still triggered a reply
        // would show up.
        const size_t sends = harness.Sent().size();
        add(&current, sizeof current);
        add(&status, sizeof status);
        add(&clock, sizeof clock);
        add(&sends, sizeof sends);
        // Takes the whole array, not just the first `LeadCount()` cards, so a write behind the
        // current count is noticed too.
        add(engine.LeadCards(), PLAY_COUNT);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            add(engine.TrickCards(chair), PLAY_COUNT);
            const BYTE counts[] = {engine.TrickCount(chair), engine.PrevTrickCount(chair),
                                   engine.ChairFlag(chair), engine.Gender(chair)};
            add(counts, sizeof counts);
        }
        const BYTE flags[] = {engine.LeadCount(), engine.CallCount(), engine.TrickOver(), engine.MatchOver(),
                              engine.ReadyMode(), view.m_noticeKind,  view.m_trumpColor,  view.m_aniKind};
        add(flags, sizeof flags);
        // `sizeof` covers the full contents only while these members are plain arrays. If one
        // became a pointer or a vector, only its handle would be compared.
        add(view.m_tableCount, sizeof view.m_tableCount);
        add(view.m_tableCards, sizeof view.m_tableCards);
        add(view.m_backCount, sizeof view.m_backCount);
        add(view.m_teamLevels, sizeof view.m_teamLevels);
        add(view.m_pointCards, sizeof view.m_pointCards);
        add(view.m_bottomCards, sizeof view.m_bottomCards);
        const DWORD values[] = {view.m_points, view.m_pointCardCount, view.m_callCardCount,
                                view.m_bankerChair, view.m_callerChair};
        add(values, sizeof values);
        // The hand the view shows is added apart from the engine's copy at the start, so a change
        // to just one of them is caught.
        std::vector<BYTE> shown = ShownHand();
        state.insert(state.end(), shown.begin(), shown.end());
        return state;
    }

    // Both checks are non-fatal: a record wrongly accepted still has its state compared, and the
    // caller's loop goes on to the next case. `what` tells the cases apart in the output.
    void ExpectRejectedGame(WORD sub, const std::vector<BYTE>& bytes, const std::string& what) {
        const std::vector<BYTE> before = Snapshot();
        EXPECT_FALSE(harness.DeliverGame(sub, std::span<const BYTE>(bytes))) << what;
        EXPECT_EQ(Snapshot(), before) << what;
    }
    // The same check for a status record, which goes in through `DeliverStatus` with a status byte
    // in place of a sub-command.
    void ExpectRejectedStatus(BYTE status, const std::vector<BYTE>& bytes, const std::string& what) {
        const std::vector<BYTE> before = Snapshot();
        EXPECT_FALSE(harness.DeliverStatus(status, std::span<const BYTE>(bytes))) << what;
        EXPECT_EQ(Snapshot(), before) << what;
    }
};

// A sub-command with the exact length in bytes its record must have.
struct SizedRecord {
    WORD sub;
    size_t size;
};

TEST_F(RecordCheck, GameRecordsOfAnotherSizeAreRejected) {
    // The lengths are written out, not taken from `sizeof`, so a change in a struct's layout does
    // not silently move the expected values.
    const SizedRecord records[] = {{SUB_S_GAME_START, 200}, {SUB_S_CALL_TRUMP, 8}, {SUB_S_BANKER_INFO, 16},
                                   {SUB_S_PLAY_BEGIN, 6},   {SUB_S_BURY_DONE, 9},  {SUB_S_SHOW_ALL, 104},
                                   {SUB_S_SCORE_CARDS, 27}, {SUB_S_GAME_END, 60}};
    for (const SizedRecord& record : records) {
        // For a 6-byte record this tries 5 and 7.
        for (size_t size : {record.size - 1, record.size + 1}) {
            ExpectRejectedGame(record.sub, std::vector<BYTE>(size, 0),
                               "sub " + std::to_string(record.sub) + " of " + std::to_string(size));
        }
    }
    // 60 is read as its 38 bytes and 67 as its header and lists; shorter ones are rejected.
    std::vector<BYTE> play = BytesOf(Play(1, 2, Bytes({0x36})));
    // Drops the last byte, leaving 37 of 38.
    play.pop_back();
    ExpectRejectedGame(SUB_S_OUT_CARD, play, "60 of 37");
    // Four bytes cannot hold the five-byte header that comes before the card lists.
    ExpectRejectedGame(SUB_S_THROW_FAIL, Bytes({2, 0, 1, 1}), "67 of 4");
    // Both counts are 1, so 5 + 1 + 1 = 7 bytes are needed and six are given.
    ExpectRejectedGame(SUB_S_THROW_FAIL, Bytes({2, 0, 1, 1, 1, 0x36}), "67 without its lead card");
}

// The accepting side of the size checks: without it, an engine that refused everything would pass
// the tests above.
TEST_F(RecordCheck, ARecordOfItsSizeIsTaken) {
    std::vector<BYTE> play = BytesOf(Play(1, 2, Bytes({0x36})));
    // One byte too many is allowed here: a play needs at least its 38 bytes, and the 39th is not
    // held against it.
    play.push_back(0);
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, std::span<const BYTE>(play))) << "60 of 39";
    // Shows that the play was applied, not merely answered with true.
    EXPECT_EQ(Engine().TrickCount(1), 1);
    // Counts of 1 and 1 give 5 + 1 + 1 = 7 bytes. The span points into a temporary vector, which
    // lives until the end of this full expression.
    EXPECT_TRUE(
        harness.DeliverGame(SUB_S_THROW_FAIL, std::span<const BYTE>(Bytes({3, 0, 1, 2, 1, 0x37, 0x37}))))
        << "67 of exactly 5 + a + b";
    // The call window is also accepted with no data at all in the looker test, so its length is
    // not checked.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_CALL_WINDOW, std::span<const BYTE>(Bytes({1, 2, 3}))));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_IGNORED, std::span<const BYTE>(Bytes({1}))));
}

TEST_F(RecordCheck, UnknownSubCommandsAndStatusesAreRejected) {
    // The payload is empty because a number without a handler has no right length to offer.
    for (WORD sub : {0, 50, 52, 56, 58, 64, 66, 68, 72, 74, 1000}) {
        ExpectRejectedGame(sub, {}, "sub " + std::to_string(sub));
    }
    // These values lie between and beyond the known statuses 0, 10, 11, 13 and 14. The 80 zero
    // bytes are the length a `GS_DEAL` record must have.
    for (BYTE status : {1, 9, 12, 15, 100}) {
        ExpectRejectedStatus(status, std::vector<BYTE>(80, 0), "status " + std::to_string(status));
    }
}

// Status records normally set up a table on entry. Here they arrive during play, so a refused one
// must not have begun to overwrite the running game.
TEST_F(RecordCheck, StatusRecordsOfAnotherSizeAreRejected) {
    const std::pair<BYTE, size_t> statuses[] = {
        {GS_FREE, 16}, {GS_DEAL, 80}, {GS_CALLED, 88}, {GS_BURY, 64}, {GS_PLAY, 344}};
    for (const auto& [status, size] : statuses) {
        for (size_t wrong : {size - 1, size + 1}) {
            ExpectRejectedStatus(status, std::vector<BYTE>(wrong, 0),
                                 "status " + std::to_string(status) + " of " + std::to_string(wrong));
        }
    }
}

// Each record has one field out of range while the rest is kept plausible, so the refusal can be
// put down to that field. When a zeroed record would fail for another reason, as with levels of 0,
// those fields are filled in first.
TEST_F(RecordCheck, BadFieldsAreRejected) {
    // Chairs run from 0 to 3, so 4 is the first one out of range.
    auto badChair = Play(4, 2, Bytes({0x36}));
    auto badNext = Play(1, 5, Bytes({0x36}));
    auto badCount = Play(1, 2, Bytes({0x36}));
    // Changing the count after the record is built keeps its length right, so the size check
    // cannot be what refuses it.
    badCount.cbCount = 26;
    // The low four bits hold the rank, which goes up to 13 (0x0D), so 0x0E is one too high. 0x43
    // is one past the last joker, 0x42.
    auto badCard = Play(1, 2, Bytes({0x0E}));
    auto badJoker = Play(1, 2, Bytes({0x43}));
    ExpectRejectedGame(SUB_S_OUT_CARD, BytesOf(badChair), "60 by chair 4");
    ExpectRejectedGame(SUB_S_OUT_CARD, BytesOf(badNext), "60 with next chair 5");
    ExpectRejectedGame(SUB_S_OUT_CARD, BytesOf(badCount), "60 of 26 cards");
    ExpectRejectedGame(SUB_S_OUT_CARD, BytesOf(badCard), "60 with 0x0E");
    ExpectRejectedGame(SUB_S_OUT_CARD, BytesOf(badJoker), "60 with 0x43");

    // The third byte is the number of cards thrown, the fourth the thrower and the fifth the
    // number of lead cards. Both lists follow.
    ExpectRejectedGame(SUB_S_THROW_FAIL, Bytes({2, 0, 26, 1, 0}), "67 throwing 26");
    // The length is right, 5 + 1 + 1 = 7, so only the thrower is wrong. The next case keeps that
    // length and spoils the last card byte.
    ExpectRejectedGame(SUB_S_THROW_FAIL, Bytes({2, 0, 1, 4, 1, 0x36, 0x36}), "67 by thrower 4");
    ExpectRejectedGame(SUB_S_THROW_FAIL, Bytes({2, 0, 1, 1, 1, 0x36, 0x50}), "67 with a lead byte 0x50");

    auto call = CallRecord(1, 0x20, Bytes({0x22, 0x22, 0x22}));
    call.cbCount = 4;
    ExpectRejectedGame(SUB_S_CALL_TRUMP, BytesOf(call), "53 of 4 cards");
    ExpectRejectedGame(SUB_S_CALL_TRUMP, BytesOf(CallRecord(4, 0x20, Bytes({0x22}))), "53 by chair 4");

    auto banker = BankerInfo(1, kBottom);
    banker.cbBottomCount = 9;
    ExpectRejectedGame(SUB_S_BANKER_INFO, BytesOf(banker), "55 of 9 bottom cards");
    ExpectRejectedGame(SUB_S_BANKER_INFO, BytesOf(BankerInfo(4, kBottom)), "55 with banker 4");

    auto bury = ZeroedRecord<BuryDoneRecord>();
    bury.cbCount = 9;
    ExpectRejectedGame(SUB_S_BURY_DONE, BytesOf(bury), "61 of 9");

    auto all = ZeroedRecord<ShowAllRecord>();
    // One bad count among the four chairs is enough to refuse the whole record.
    all.cbCount[2] = 26;
    ExpectRejectedGame(SUB_S_SHOW_ALL, BytesOf(all), "62 with 26 cards");

    auto score = ZeroedRecord<ScoreCardsRecord>();
    score.cbPoints = 10;
    score.cbCount = 20;
    std::fill_n(score.cbCards, 20, BYTE{0x05});
    // This one must be accepted, because the next case depends on the total it leaves behind.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SCORE_CARDS, score));
    // Eight cards are fine by themselves, but 20 + 8 = 28 exceeds the 27 the view can hold. The
    // limit applies to the running total.
    score.cbCount = 8;
    ExpectRejectedGame(SUB_S_SCORE_CARDS, BytesOf(score), "63 past 27 point cards");

    auto start = StartRecord(DealtHand(), 15, 2);
    ExpectRejectedGame(SUB_S_GAME_START, BytesOf(start), "51 with level 15");
    start = StartRecord(DealtHand(), 2, 2, 4);
    ExpectRejectedGame(SUB_S_GAME_START, BytesOf(start), "51 with banker 4");

    auto end = ZeroedRecord<GameEndRecord>();
    end.wDecidingChair = 4;
    // Level 0 is itself refused, so both levels are made valid before the chair is tested.
    end.cbLevel[0] = 2;
    end.cbLevel[1] = 2;
    ExpectRejectedGame(SUB_S_GAME_END, BytesOf(end), "65 decided by chair 4");
    // The chair is put right before a level is spoiled, so that again one field is wrong.
    end.wDecidingChair = 0;
    end.cbLevel[1] = 0;
    ExpectRejectedGame(SUB_S_GAME_END, BytesOf(end), "65 with level 0");

    auto free = ZeroedRecord<StatusFreeRecord>();
    free.cbLevel[0] = 2;
    free.cbLevel[1] = 15;
    ExpectRejectedStatus(GS_FREE, BytesOf(free), "status 0 with level 15");
    auto deal = ZeroedRecord<StatusDealRecord>();
    deal.cbLevel[0] = deal.cbLevel[1] = 2;
    // `INVALID_CHAIR` is a permitted value, meaning no banker or caller yet, and differs from an
    // out-of-range chair such as 7 below.
    deal.wBankerChair = INVALID_CHAIR;
    deal.wCallerChair = INVALID_CHAIR;
    deal.cbDealtCount = 26;
    ExpectRejectedStatus(GS_DEAL, BytesOf(deal), "status 10 with 26 dealt");
    auto called = ZeroedRecord<StatusCalledRecord>();
    called.cbLevel[0] = called.cbLevel[1] = 2;
    // A banker who has taken up the bottom holds 25 + 8 = 33 cards, so 34 is one too many.
    called.cbHandCount = 34;
    ExpectRejectedStatus(GS_CALLED, BytesOf(called), "status 11 with 34 cards");
    auto buryStatus = ZeroedRecord<StatusBuryRecord>();
    buryStatus.cbLevel[0] = buryStatus.cbLevel[1] = 2;
    buryStatus.wCallerChair = 7;
    ExpectRejectedStatus(GS_BURY, BytesOf(buryStatus), "status 13 with caller 7");
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.cbLevel[0] = play.cbLevel[1] = 2;
    play.cbTrickCount[3] = 26;
    ExpectRejectedStatus(GS_PLAY, BytesOf(play), "status 14 with a trick of 26");
}

// Level 1 is accepted on the wire and stored as 14, both from a game end and from a status record.
TEST_F(RecordCheck, ALevelOfOneIsAnAceInEveryRecord) {
    auto end = ZeroedRecord<GameEndRecord>();
    end.wDecidingChair = 1;
    end.cbLevel[0] = 1;
    end.cbLevel[1] = 2;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(View().m_teamLevels[0], 14);
    auto play = ZeroedRecord<StatusPlayRecord>();
    // Chair 1 belongs to team 1, whose level is the 1 under test. Team 0 gets 3, so using the
    // wrong team's level would not pass for an ace.
    play.wBankerChair = 1;
    play.wCallerChair = INVALID_CHAIR;
    play.wCurrentChair = 1;
    play.wThrowChair = INVALID_CHAIR;
    play.cbTrumpColor = 0x20;
    play.cbLevel[0] = 3;
    play.cbLevel[1] = 1;
    play.dwAllowLookon = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, play));
    EXPECT_EQ(View().m_teamLevels[1], 14);
    EXPECT_EQ(Engine().RuleLogic().GetLevel(), LEVEL_ACE);
}

TEST_F(RecordCheck, AFallingLevelShowsTheNewLevelOnly) {
    auto end = ZeroedRecord<GameEndRecord>();
    end.wDecidingChair = 1;
    end.cbLevel[0] = 2;
    end.cbLevel[1] = 2;
    // Sets the old level directly in the view, so the record takes team 1 from 9 down to 2. The
    // animation must then start from 2 and not count from 9.
    View().m_teamLevels[1] = 9;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(Engine().LevelFrames(), 3u);
    EXPECT_EQ(Engine().LevelFrom(), 2);
}

class LookerTable : public FenrowTable {
protected:
    // Replaces the base set-up instead of extending it: `true` seats a looker, and nothing is
    // dealt yet.
    void SetUp() override { StartTable(true); }
};

// Follows a whole game from the looker's side. The hand goes from 25 to 25 + 8 = 33 and, after one
// play, to 32. Each clock is run to its end to give a timed action the chance to send something.
TEST_F(LookerTable, ALookerSendsNothing) {
    Deal(DealtHand());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_WINDOW));
    EXPECT_EQ(Engine().HandCount(), 25);
    harness.Advance(CALL_SECONDS * 1000);
    EXPECT_FALSE(Shown(View().m_btCallDiamond));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, kBottom)));
    EXPECT_EQ(Engine().HandCount(), 33);
    harness.Advance(BURY_SECONDS * 1000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, PlayBegin(ME)));
    harness.Advance(PLAY_SECONDS * 1000);
    // The player's play leaves the looker's copy of the hand; a play of none of its cards is refused.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, 1, Bytes({0x03}))));
    EXPECT_EQ(Engine().HandCount(), 32);
    const std::vector<BYTE> hand = Hand();
    // The refusal must come before any change: the hand stays the same and the turn stays with
    // chair 1, where the accepted play put it.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, 1, Bytes({0x3D}))));
    EXPECT_EQ(Hand(), hand);
    EXPECT_EQ(Engine().CurrentChair(), 1);
    auto end = ZeroedRecord<GameEndRecord>();
    end.wDecidingChair = 1;
    end.cbLevel[0] = 2;
    end.cbLevel[1] = 2;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(RESULT_DELAY + 40000);
    EXPECT_FALSE(Shown(View().m_btContinue));
    EXPECT_TRUE(GameSends().empty());
    // The engine sends 70 for a looker too, but the frame lets no looker's record leave.
    harness.Leave(3);
    EXPECT_TRUE(GameSends().empty());
}

// Chairs and levels are all valid, so the refusal comes from `dwAllowLookon` being 0.
TEST_F(LookerTable, TheRefusalBoxClosesTheTable) {
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.wBankerChair = 1;
    play.wCallerChair = INVALID_CHAIR;
    play.wCurrentChair = 1;
    play.wThrowChair = INVALID_CHAIR;
    play.cbLevel[0] = 2;
    play.cbLevel[1] = 2;
    play.dwAllowLookon = 0;
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAY, play));
    // Lets pending work run without moving the clock. The close is checked only after that.
    harness.Advance(0);
    EXPECT_TRUE(harness.Closed());
}

} // namespace
} // namespace Fenrow::testing
