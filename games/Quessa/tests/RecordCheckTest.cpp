// Every record at its size, one more and one less; unknown sub-commands and statuses; bad chairs,
// counts and card bytes; a looker's table. A rejected record changes nothing.
#include "QuessaTable.h"

#include "ScoreMath.h"

#include <limits>
#include <span>

namespace Quessa::testing {
namespace {

// Copies the whole object, so the length is exactly sizeof the record. The size tests cut one byte
// from that or add one to it.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* begin = reinterpret_cast<const BYTE*>(&record);
    return {begin, begin + sizeof record};
}

// Indexed by chair. The own chair 1 holds a pair of eights, and the banker's visible second card
// is an ace, the situations in which blackjack offers a split and insurance.
const std::array<std::array<BYTE, 2>, GAME_PLAYER> kHands = {
    {{Heart(5), Club(9)}, {Diamond(8), Club(8)}, {Spade(K), Heart(Q)}, {Club(2), Spade(A)}}};

// What a record could change: the engine's state, the view's and what the client did.
struct Snapshot {
    // All numbers and flags go into one list in a fixed order. The defaulted comparison therefore
    // covers any value that Take adds, with no further change.
    std::vector<long long> values;
    std::vector<std::vector<BYTE>> hands;
    std::string buttons;
    bool operator==(const Snapshot&) const = default;
};

class RecordCheck : public QuessaTable {
protected:
    // Reads the table without altering it, so two calls with nothing in between compare equal. A
    // field left out here is one that a rejected record could change unnoticed.
    Snapshot Take() {
        Snapshot snapshot;
        CClientEngine& engine = Engine();
        CTableView& view = View();
        auto& values = snapshot.values;
        // The number of sent records and the running clock are included, so a rejected record that
        // only triggers a reply or starts a clock is caught as well.
        values = {engine.GetGameStatus(),
                  engine.BankerUser(),
                  engine.PlayersDone(),
                  engine.SplitPending(),
                  engine.SplitUser(),
                  engine.MaxScore(),
                  engine.CellScore(),
                  view.m_gamePhase,
                  view.m_bankerView,
                  view.m_cellScore,
                  view.IsDispatching(),
                  harness.RunningClockId(),
                  static_cast<long long>(harness.Sent().size()),
                  Shown(view.m_scoreWindow),
                  Shown(view.m_addScoreControl),
                  Shown(view.m_btStart)};
        // The same index serves as a chair for the engine and as a seat for the view. No mapping
        // is needed, because the loop visits all four of both.
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            values.push_back(engine.Playing(chair));
            values.push_back(view.m_jettonControl[chair].GetScore());
            for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
                values.push_back(engine.StopCard(chair, hand));
                values.push_back(view.m_cardType[chair][hand]);
                values.push_back(view.m_stopFlag[chair][hand]);
                values.push_back(view.m_doubleFlag[chair][hand]);
                values.push_back(view.m_insureFlag[chair][hand]);
                values.push_back(view.Hand(chair, hand).ShowsFirst());
                snapshot.hands.push_back(HandCards(chair, hand));
            }
        }
        // The engine's copy of the own hands is compared separately from the view's, since one
        // could change without the other.
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            values.push_back(engine.OwnInsured(hand));
            values.push_back(engine.OwnDoubled(hand));
            snapshot.hands.push_back(OwnCards(hand));
        }
        snapshot.buttons = Buttons();
        return snapshot;
    }

    // Takes a fresh snapshot for each call, so the check works from whatever state earlier records
    // left. `what` names the case in the failure message.
    void ExpectRejectedGame(WORD sub, const std::vector<BYTE>& bytes, const std::string& what) {
        const Snapshot before = Take();
        EXPECT_FALSE(harness.DeliverGame(sub, bytes)) << what;
        // Gives the harness a turn so that late effects of the record show up in the second
        // snapshot. No time passes, so a card in flight is not carried on by the check itself.
        harness.Advance(0);
        EXPECT_TRUE(Take() == before) << what << " changed the table";
    }
    void ExpectRejectedStatus(BYTE status, const std::vector<BYTE>& bytes, const std::string& what) {
        const Snapshot before = Take();
        EXPECT_FALSE(harness.DeliverStatus(status, bytes)) << what;
        EXPECT_TRUE(Take() == before) << what << " changed the table";
    }

    // A playing table: two cards a chair, one of them flying still.
    void DealAndKeepOneFlying() {
        // DealHands lands everything it deals, so the hit that follows is the one card in flight.
        // It makes the snapshots sensitive: a rejected record that landed the card would change
        // both IsDispatching and chair 0's hand.
        DealHands(kHands);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(0, Spade(3))));
        ASSERT_TRUE(View().IsDispatching());
    }

    // Describes the same table as DealHands(kHands), but as the single record a client gets when
    // it joins during play. Each test spoils one field of a fresh copy.
    static StatusGetCardRecord PlayingStatus() {
        auto record = ZeroedRecord<StatusGetCardRecord>();
        record.lCellScore = CELL;
        record.wBankerUser = BANKER;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // 30 is the three cells of 10 that DealHands bets for each player; the banker has no
            // stake.
            record.lTableScore[chair] = chair == BANKER ? 0 : 30;
            // Only the first hand is filled. The second hand's count stays 0 from the zeroed
            // record, meaning that nobody has split.
            record.cbCardCount[chair][0] = 2;
            record.cbHandCardData[chair][0][0] = chair == ME ? kHands[chair][0] : 0;
            record.cbHandCardData[chair][0][1] = kHands[chair][1];
        }
        return record;
    }
};

TEST_F(RecordCheck, EveryGameRecordIsTakenAtItsSizeOnly) {
    DealAndKeepOneFlying();
    auto end = EndRecord({10, -10, 0, 0}, {});
    // The order matters, because the table is not reset between entries: each good record is
    // applied and the next entry starts from its result. The start and the end come last since
    // they replace or finish the round.
    const std::pair<WORD, std::vector<BYTE>> records[] = {
        {SUB_S_ADD_SCORE, BytesOf(BetRecord(0, 40))},
        {SUB_S_GET_CARD, BytesOf(HitRecord(0, Spade(4)))},
        {SUB_S_DOUBLE_SCORE, BytesOf(DoubleRecord(2, Spade(6), 30))},
        {SUB_S_INSURE, BytesOf(InsuranceRecord(0, 15))},
        {SUB_S_SPLIT_CARD, BytesOf(SplitRecord(2, 0, 0, 30))},
        {SUB_S_STOP_CARD, BytesOf(StopRecord(0))},
        {SUB_S_SEND_CARD, BytesOf(DealRecord(kHands))},
        {SUB_S_GAME_START, BytesOf(StartRecord())},
        {SUB_S_GAME_END, BytesOf(end)},
    };
    for (const auto& [sub, bytes] : records) {
        std::vector<BYTE> shorter(bytes.begin(), bytes.end() - 1);
        std::vector<BYTE> longer = bytes;
        longer.push_back(0);
        // Both wrong sizes are tried before the right one, so the later acceptance shows that the
        // length alone caused the rejection.
        ExpectRejectedGame(sub, shorter, "sub " + std::to_string(sub) + " one byte short");
        ExpectRejectedGame(sub, longer, "sub " + std::to_string(sub) + " one byte long");
        EXPECT_TRUE(harness.DeliverGame(sub, bytes)) << "sub " << sub;
    }
}

TEST_F(RecordCheck, UnknownSubCommandsAreRejected) {
    DealAndKeepOneFlying();
    // Each sub-command is tried empty and with ten zero bytes, so that the rejection does not hang
    // on one particular length.
    for (WORD sub : {0, 1, 6, 99, 109, 110, 0xFFFF}) {
        ExpectRejectedGame(sub, {}, "sub " + std::to_string(sub) + " empty");
        ExpectRejectedGame(sub, std::vector<BYTE>(10, 0), "sub " + std::to_string(sub));
    }
}

TEST_F(RecordCheck, StatusRecordsAtTheirSizesAndTheFreeStatusAtAny) {
    // The free status is accepted at every length tried, including 0, and with filler bytes that
    // form no meaningful record.
    for (size_t size : {0, 1, 8, 50, 4000}) {
        EXPECT_TRUE(harness.DeliverStatus(GS_FREE, std::vector<BYTE>(size, 0x5A))) << size;
    }
    auto betting = ZeroedRecord<StatusAddScoreRecord>();
    betting.lCellScore = CELL;
    betting.lMaxScore = MAX_BET;
    betting.wBankerUser = BANKER;
    const std::pair<BYTE, std::vector<BYTE>> records[] = {{GS_ADD_SCORE, BytesOf(betting)},
                                                          {GS_GET_CARD, BytesOf(PlayingStatus())}};
    // The betting status is accepted before the playing one is tried, so the second pair of
    // rejections is checked against a table already in the betting phase.
    for (const auto& [status, bytes] : records) {
        ExpectRejectedStatus(status, std::vector<BYTE>(bytes.begin(), bytes.end() - 1),
                             "status " + std::to_string(status) + " one byte short");
        std::vector<BYTE> longer = bytes;
        longer.push_back(0);
        ExpectRejectedStatus(status, longer, "status " + std::to_string(status) + " one byte long");
        EXPECT_TRUE(harness.DeliverStatus(status, bytes)) << int(status);
    }
    for (BYTE status : {1, 99, 102, 255}) {
        ExpectRejectedStatus(status, {}, "status " + std::to_string(status));
        ExpectRejectedStatus(status, std::vector<BYTE>(50, 0), "status " + std::to_string(status));
    }
}

TEST_F(RecordCheck, BadChairsAndCardBytesRejectAGameRecord) {
    DealAndKeepOneFlying();
    // Chairs run from 0 to 3, so 4 is the first invalid one.
    auto start = StartRecord(4);
    auto noCell = StartRecord(BANKER, 0);
    auto negativeCell = StartRecord(BANKER, -10);
    auto badEnd = EndRecord({0, 0, 0, 0}, {{{0, 0}, {0x0E, 0}, {0, 0}, {0, 0}}});
    auto badDeal = DealRecord(kHands);
    badDeal.cbHandCardData[2][1] = 0x41;
    // Every record here has its correct size, so a rejection must come from its contents. Bad
    // cards are placed at different chairs and positions, such as chair 1's first card in the end
    // record and chair 2's second card in the deal.
    const std::pair<WORD, std::vector<BYTE>> records[] = {
        {SUB_S_GAME_START, BytesOf(start)},
        {SUB_S_GAME_START, BytesOf(StartRecord(INVALID_CHAIR))},
        {SUB_S_GAME_START, BytesOf(noCell)},
        {SUB_S_GAME_START, BytesOf(negativeCell)},
        {SUB_S_GAME_END, BytesOf(badEnd)},
        {SUB_S_SEND_CARD, BytesOf(badDeal)},
        {SUB_S_SPLIT_CARD, BytesOf(SplitRecord(4, 0, 0, 30))},
        {SUB_S_SPLIT_CARD, BytesOf(SplitRecord(ME, Heart(3), 0x1F, 30))},
        {SUB_S_STOP_CARD, BytesOf(StopRecord(4, true))},
        {SUB_S_DOUBLE_SCORE, BytesOf(DoubleRecord(7, Spade(9), 30))},
        {SUB_S_DOUBLE_SCORE, BytesOf(DoubleRecord(ME, 0xFF, 30))},
        {SUB_S_INSURE, BytesOf(InsuranceRecord(4, 15))},
        {SUB_S_ADD_SCORE, BytesOf(BetRecord(INVALID_CHAIR, 30))},
        {SUB_S_GET_CARD, BytesOf(HitRecord(4, Spade(2)))},
        {SUB_S_GET_CARD, BytesOf(HitRecord(ME, 0x50))},
        {SUB_S_GET_CARD, BytesOf(HitRecord(ME, 0x3E))},
    };
    int index = 0;
    for (const auto& [sub, bytes] : records) {
        // The index, counted from 0, tells apart entries that share a sub-command: case 2 is the
        // start with a cell score of 0.
        ExpectRejectedGame(sub, bytes, "case " + std::to_string(index++) + ", sub " + std::to_string(sub));
    }
}

TEST_F(RecordCheck, BadChairsCountsAndCardBytesRejectAStatus) {
    auto betting = ZeroedRecord<StatusAddScoreRecord>();
    betting.lCellScore = CELL;
    betting.lMaxScore = MAX_BET;
    betting.wBankerUser = 4;
    ExpectRejectedStatus(GS_ADD_SCORE, BytesOf(betting), "betting, banker 4");
    // The banker is made valid again before the cell score is spoiled, so each rejection has a
    // single cause.
    betting.wBankerUser = BANKER;
    betting.lCellScore = 0;
    ExpectRejectedStatus(GS_ADD_SCORE, BytesOf(betting), "betting, cell score 0");

    auto banker = PlayingStatus();
    banker.wBankerUser = 5;
    ExpectRejectedStatus(GS_GET_CARD, BytesOf(banker), "playing, banker 5");
    auto count = PlayingStatus();
    // MAX_HAND_COUNT is 11, so this is 12, the first count that does not fit. It sits in chair 2's
    // second hand, which shows that split hands are checked too.
    count.cbCardCount[2][1] = MAX_HAND_COUNT + 1;
    ExpectRejectedStatus(GS_GET_CARD, BytesOf(count), "playing, 12 cards");
    auto card = PlayingStatus();
    // The bad byte lies within the hand's count of 2, so it belongs to a card that is really in
    // play.
    card.cbHandCardData[0][0][1] = 0x0E;
    ExpectRejectedStatus(GS_GET_CARD, BytesOf(card), "playing, card 0x0E");
}

TEST_F(RecordCheck, AnOwnHandNeverTakesATwelfthCard) {
    auto record = PlayingStatus();
    // The lowest eleven cards of one deck: 4 * 1 + 4 * 2 + 3 * 3 = 21. No longer hand from a
    // single deck stays within 21 points.
    const std::vector<BYTE> eleven = {Diamond(A), Club(A),  Heart(A),   Spade(A), Diamond(2), Club(2),
                                      Heart(2),   Spade(2), Diamond(3), Club(3),  Heart(3)};
    record.cbCardCount[ME][0] = MAX_HAND_COUNT;
    std::copy(eleven.begin(), eleven.end(), record.cbHandCardData[ME][0]);
    ASSERT_TRUE(harness.DeliverStatus(GS_GET_CARD, record));
    EXPECT_EQ(OwnCards(0), eleven);
    // The expected type is built from the number of cards, 11 plus the offset, and not from the 21
    // points.
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], MAX_HAND_COUNT + CT_FIVE_CARDS_OFFSET);
    // The own hand has no room left, so the whole record is refused and nothing is changed,
    // whether the card comes from a hit or from a double.
    ExpectRejectedGame(SUB_S_GET_CARD, BytesOf(HitRecord(ME, Spade(3))), "a twelfth card by a hit");
    ExpectRejectedGame(SUB_S_DOUBLE_SCORE, BytesOf(DoubleRecord(ME, Spade(3), 30)),
                       "a twelfth card by a double");
    // Another player's full hand drops the card it cannot hold.
    record.cbCardCount[0][0] = MAX_HAND_COUNT;
    // Only chair 0's count is raised. Of its eleven bytes just the second is a known card,
    // Club(9); the zeros pass as hidden cards.
    ASSERT_TRUE(harness.DeliverStatus(GS_GET_CARD, record));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(0, Spade(3))));
    LandCards();
    EXPECT_EQ(View().Hand(SeatOfChair(0), 0).GetCardCount(), MAX_HAND_COUNT);
}

TEST_F(RecordCheck, ACheckedRecordLandsTheFlyingCardsARejectedOneDoesNot) {
    DealAndKeepOneFlying();
    // The chair is checked before the cards are landed. In the other order, a bad record would
    // already have moved the flying card.
    ExpectRejectedGame(SUB_S_STOP_CARD, BytesOf(StopRecord(9)), "stand of chair 9");
    EXPECT_TRUE(View().IsDispatching());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, BytesOf(StopRecord(0))));
    EXPECT_FALSE(View().IsDispatching());
    // The two dealt cards plus the Spade(3) that was in flight: the stand put it in the hand
    // before being applied.
    EXPECT_EQ(HandCards(SeatOfChair(0), 0).size(), 3u);
    // A bet lands nothing.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(2, Spade(4))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(2, 40)));
    EXPECT_TRUE(View().IsDispatching());
}

TEST_F(RecordCheck, TheChooserRangeIsNeverInverted) {
    // The expected maximum is the smaller of score / 3 / cell and maximum / cell, but at least 1.
    // With 600, 10 and 1000 that is min(20, 100) = 20; with a maximum of 100 it is min(20, 10) =
    // 10; with a score of 25, 25 / 3 / 10 = 0 is raised to 1. A negative score and a cell above
    // the maximum end at 1 too.
    const struct {
        INT64 ownScore;
        INT64 cell;
        INT64 maximum;
        INT64 chooserMaximum;
    } cases[] = {
        {600, CELL, MAX_BET, 20},
        {600, CELL, 100, 10},
        {25, CELL, MAX_BET, 1},
        {-500, CELL, MAX_BET, 1},
        {600, 1000000, MAX_BET, 1},
        {std::numeric_limits<INT64>::max(), 1, std::numeric_limits<INT64>::max(),
         std::numeric_limits<INT64>::max() / 3},
    };
    for (const auto& test : cases) {
        // The score has to be in place before the start record arrives, because the chooser's
        // range is set when the game starts.
        harness.SetScore(ME, test.ownScore);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(BANKER, test.cell, test.maximum)));
        EXPECT_EQ(View().m_addScoreControl.GetMaximum(), test.chooserMaximum) << test.ownScore;
        EXPECT_EQ(View().m_addScoreControl.GetMinimum(), 1);
    }
}

TEST_F(RecordCheck, AmountsSaturateInsteadOfOverflowing) {
    // This is 2^62, the smallest amount whose double, 2^63, no longer fits in an INT64.
    constexpr INT64 huge = std::numeric_limits<INT64>::max() / 2 + 1;
    harness.SetScore(ME, std::numeric_limits<INT64>::min());
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_START, StartRecord(BANKER, huge, std::numeric_limits<INT64>::max())));
    // Three cells of 2^62 would overflow, so the request is expected to carry the largest INT64
    // instead of a wrapped, negative amount.
    Send(IDM_ADD_SCORE, 3);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].data, BetBytes(std::numeric_limits<INT64>::max()));
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(chair, huge)));
    }
    // Chair 0 already has 2^62 on the table, and the insurance adds as much again. Its stake and
    // the sum over the table must both stop at the largest value.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_INSURE, InsuranceRecord(0, huge)));
    EXPECT_EQ(View().m_jettonControl[SeatOfChair(0)].GetScore(), std::numeric_limits<INT64>::max());
    EXPECT_EQ(View().StakeSum(), std::numeric_limits<INT64>::max());
    harness.SetStatus(ME, US_PLAYING);
    // Drawing has no expected picture here; it only has to get through with these extreme amounts
    // and the own player in play.
    harness.RenderView();
    // Checks the lower end directly: subtracting from the smallest INT64 stays there and does not
    // wrap round to a positive number.
    EXPECT_EQ(SaturatingSub(std::numeric_limits<INT64>::min(), huge), std::numeric_limits<INT64>::min());
}

// --- a looker ---

class LookonTable : public QuessaTable {
protected:
    // Seats the same four players, but the own client watches chair 1 instead of playing it.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookonTable, ALookerSendsNothingAndRunsNoAutomaticAction) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, std::span<const BYTE>()));
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_FALSE(View().Hand(OWN_SEAT, 0).AllowsPeek());
    // The same start that gives a player the chooser and the action clock must give a looker
    // neither.
    StartGame();
    EXPECT_FALSE(Shown(View().m_addScoreControl));
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(kHands)));
    LandCards();
    EXPECT_EQ(Buttons(), "");
    // 8 is Club(8) alone. The record carries Diamond(8) as well, because DealRecord keeps both
    // cards of chair ME, so the client itself must leave the first one out.
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], 8) << "the watched chair's second card only";
    for (UINT message :
         {IDM_START, IDM_GET_CARD, IDM_STOP_CARD, IDM_DOUBLE_SCORE, IDM_SPLIT_CARD, IDM_INSURE}) {
        // The messages go straight to the engine although no button shows, so hiding the buttons
        // is not enough: each handler has to hold back for a looker.
        Send(message);
    }
    Send(IDM_ADD_SCORE, 2);
    // A clock the server runs at the watched chair does nothing when it runs out.
    Engine().SetGameClock(ME, IDI_USER_ACTION, 2);
    // Longer than the clock of 2 seconds set above, so it has run out by now. For a player this is
    // where an automatic action could follow.
    harness.Advance(3000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({10, -10, 0, 0}, {})));
    EXPECT_EQ(SoundCount("GAME_END"), 1);
    EXPECT_FALSE(Shown(View().m_btStart));
    // Leaves ample time after the round for a start clock to run out, had one been set for the
    // looker.
    harness.Advance(40000);
    // Looks at every kind of record, not just the game ones that GameSends returns, and covers the
    // whole test from the first status on.
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Quessa::testing
