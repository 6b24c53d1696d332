// Records from the server are outside input: each is taken at its exact size only, and a record with a
// chair, a count or a card byte outside its range is rejected and changes nothing.
#include "IvrennaTable.h"

namespace Ivrenna::testing {
namespace {

// What the engine and its view hold, in one comparable row.
std::vector<INT64> Snapshot(CClientEngine& engine) {
    CTableView& view = engine.TableView();
    // The order is fixed, so the index of a mismatch names the value: 14 table values, then 11 for
    // each chair, then the board. The street score of chair 3, for example, is at 14 + 3 * 11 =
    // 47.
    std::vector<INT64> row = {engine.BankerChair(),      engine.CurrentChair(),
                              engine.CellScore(),        engine.FollowScore(),
                              engine.MaxScore(),         engine.MinAddScore(),
                              engine.PotScore(),         engine.ShowDown(),
                              engine.ShowCardsAllowed(), view.PotChips(),
                              view.BoardDealt(),         view.BankerChair(),
                              engine.GetGameStatus(),    view.m_boardControl.GetCardCount()};
    // All chairs are read, not just the five seated ones, so a rejected record that wrote to an
    // empty chair would show.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        row.insert(row.end(),
                   {engine.StreetScore(chair), engine.HandScore(chair), engine.Playing(chair),
                    engine.EndScore(chair), engine.HandCards(chair)[0], engine.HandCards(chair)[1],
                    view.StreetChips(chair), view.HandTotal(chair), view.QueuedCards(chair),
                    view.m_cardControl[chair].GetCardCount(), view.m_smallCardControl[chair].GetCardCount()});
    }
    for (BYTE i = 0; i < BOARD_COUNT; ++i) {
        row.push_back(engine.BoardCards()[i]);
    }
    return row;
}

template <class Record> std::vector<BYTE> Raw(const Record& record) {
    return BytesOf(record);
}

// A zero card byte stands for no card, so this record is valid as it is; tests spoil one byte of
// it at a time.
GameEndRecord EmptyEnd() {
    return ZeroedRecord<GameEndRecord>();
}

StatusPlayRecord PlayStatus() {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.cellScore = CELL;
    record.maxScore = 1000;
    record.followScore = 20;
    record.minAddScore = 40;
    record.bankerChair = 0;
    record.currentChair = 3;
    for (WORD chair = 0; chair < PLAYERS; ++chair) {
        record.playing[chair] = 1;
        record.handScore[chair] = 20;
    }
    // Round 1 goes with three board cards, and each further round adds one: round 3 has five, and
    // round 4 would need six.
    record.boardRound = 1;
    record.boardCards[0] = Card(1, 2);
    record.boardCards[1] = Card(2, 5);
    record.boardCards[2] = Card(0, 9);
    record.handCards[0] = Card(3, 1);
    record.handCards[1] = Card(3, 13);
    // Five players with 20 each make the 100, so the pot agrees with the hand scores above.
    record.potScore = 100;
    return record;
}

// Each test starts in the middle of a dealt hand, so a rejected record is compared against real
// values and not against an empty table, where a reset would go unnoticed.
class RecordChecks : public IvrennaTable {
protected:
    void SetUp() override {
        IvrennaTable::SetUp();
        SeatPlayers();
        DealHand();
    }
    // The record refused with nothing changed.
    void ExpectRejected(WORD sub, const std::vector<BYTE>& bytes, const std::string& what) {
        const auto before = Snapshot(Engine());
        // A rejected record must not make the client answer either, so the count of sent records
        // is held too. EXPECT is used throughout so that one bad case does not hide the next.
        const std::size_t sends = harness.Sent().size();
        EXPECT_FALSE(DeliverGame(sub, bytes)) << what;
        EXPECT_EQ(Snapshot(Engine()), before) << what;
        EXPECT_EQ(harness.Sent().size(), sends) << what;
    }
    void ExpectStatusRejected(BYTE status, const std::vector<BYTE>& bytes, const std::string& what) {
        const auto before = Snapshot(Engine());
        EXPECT_FALSE(DeliverStatus(status, bytes)) << what;
        EXPECT_EQ(Snapshot(Engine()), before) << what;
    }
};

TEST_F(RecordChecks, EveryRecordIsTakenAtItsSizeOnly) {
    struct Case {
        WORD sub;
        std::vector<BYTE> bytes;
    };
    // The cases follow the course of a hand, because each one is accepted in the end and the next
    // is delivered to the table it leaves behind.
    const Case cases[] = {
        {SUB_S_GAME_START, Raw(StartRecord(3, 0, 1, 1000, 20, 40, {Card(3, 1), Card(0, 2)}))},
        {SUB_S_ADD_SCORE, Raw(AddRecord(3, 20, 4, 20, 1000, 40))},
        {SUB_S_GIVE_UP, GiveUp(4, -20)},
        {SUB_S_SEND_CARD, BoardRecord(0, 0, {Card(1, 2), Card(2, 5), Card(0, 9)})},
        {SUB_S_GAME_END, Raw(EmptyEnd())},
        {SUB_S_SHOW_CARD, Raw(ShowCard(4))},
    };
    for (const Case& c : cases) {
        for (int delta : {-1, 1}) {
            std::vector<BYTE> bytes = c.bytes;
            // For -1 the cast gives the largest size_t, and the unsigned sum wraps round: 56 bytes
            // become 55. For +1 a zero byte is added.
            bytes.resize(bytes.size() + static_cast<std::size_t>(delta), 0);
            ExpectRejected(c.sub, bytes,
                           "sub " + std::to_string(c.sub) + " size " + std::to_string(bytes.size()));
        }
        // Taking the same bytes at their full size shows that the size alone caused the two
        // rejections.
        EXPECT_TRUE(DeliverGame(c.sub, c.bytes)) << "sub " << c.sub << " at its size";
    }
    // The cases are built from the client's own structs, so they would follow a changed layout
    // unnoticed; these literal sizes pin it. Rows are paired with the cases by index and must keep
    // their order.
    const std::pair<WORD, std::size_t> sizes[] = {{SUB_S_GAME_START, 56}, {SUB_S_ADD_SCORE, 48},
                                                  {SUB_S_GIVE_UP, 16},    {SUB_S_SEND_CARD, 10},
                                                  {SUB_S_GAME_END, 192},  {SUB_S_SHOW_CARD, 2}};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(cases[i].bytes.size(), sizes[i].second) << sizes[i].first;
    }
}

TEST_F(RecordChecks, SubCommand105AndUnknownSubCommandsAreRejected) {
    for (WORD sub : {WORD{105}, WORD{0}, WORD{1}, WORD{99}, WORD{107}, WORD{0xFFFF}}) {
        // 48 bytes is the length of an add-score record, so a plausible body is tried as well as
        // an empty one.
        ExpectRejected(sub, std::vector<BYTE>(48, 0), "sub " + std::to_string(sub));
        ExpectRejected(sub, {}, "empty sub " + std::to_string(sub));
    }
}

TEST_F(RecordChecks, StatusesAreTakenAtTheirSizesAndOthersRejected) {
    const auto free = Raw(FreeRecord());
    const auto play = Raw(PlayStatus());
    for (int delta : {-1, 1}) {
        std::vector<BYTE> shortOrLong = free;
        shortOrLong.resize(free.size() + static_cast<std::size_t>(delta), 0);
        ExpectStatusRejected(GS_FREE, shortOrLong, "free " + std::to_string(shortOrLong.size()));
        shortOrLong = play;
        shortOrLong.resize(play.size() + static_cast<std::size_t>(delta), 0);
        ExpectStatusRejected(GS_PLAYING, shortOrLong, "playing " + std::to_string(shortOrLong.size()));
    }
    // The body is the one accepted below with GS_PLAYING, so only the status byte can be the cause
    // of the rejection.
    for (BYTE status : {BYTE{1}, BYTE{99}, BYTE{101}, BYTE{255}}) {
        ExpectStatusRejected(status, play, "status " + std::to_string(status));
    }
    // The accepted statuses come last because they change the table that the rejections above are
    // compared against.
    EXPECT_TRUE(DeliverStatus(GS_PLAYING, play));
    EXPECT_EQ(Engine().PotScore(), 100);
    EXPECT_EQ(View().m_boardControl.GetCardCount(), 3);
    // The own hand lies in the large control and the other players' cards in the small one, so the
    // two are counted separately.
    EXPECT_EQ(View().m_cardControl[ME].GetCardCount(), 2);
    EXPECT_EQ(View().m_smallCardControl[4].GetCardCount(), 2);
    EXPECT_TRUE(ClockSetLast(3, IDI_USER_ACTION));
    EXPECT_TRUE(DeliverStatus(GS_FREE, free));
}

TEST_F(RecordChecks, ChairsOutsideTheTableAreRejected) {
    // Chairs run from 0 to 7, so 8 is the first one outside.
    const WORD bad[] = {8, 9, 0x7FFF, INVALID_CHAIR};
    for (WORD chair : bad) {
        const std::string at = " chair " + std::to_string(chair);
        // Each record has one wrong chair and is otherwise valid, so a rejection points to that
        // field.
        ExpectRejected(SUB_S_GAME_START, Raw(StartRecord(chair, 0, 1, 1000, 20, 40, {})), "current" + at);
        ExpectRejected(SUB_S_GAME_START, Raw(StartRecord(3, chair, 1, 1000, 20, 40, {})), "banker" + at);
        ExpectRejected(SUB_S_GAME_START, Raw(StartRecord(3, 0, chair, 1000, 20, 40, {})), "big blind" + at);
        ExpectRejected(SUB_S_ADD_SCORE, Raw(AddRecord(chair, 20, 4, 20, 1000, 40)), "actor" + at);
        ExpectRejected(SUB_S_GIVE_UP, GiveUp(chair, 0), "give-up" + at);
        ExpectRejected(SUB_S_SHOW_CARD, Raw(ShowCard(chair)), "show" + at);
        auto status = PlayStatus();
        status.bankerChair = chair;
        // INVALID_CHAIR is left out here because it has a meaning as the next chair: nobody is to
        // act, as the last delivery of this test shows.
        if (chair != INVALID_CHAIR) {
            ExpectStatusRejected(GS_PLAYING, Raw(status), "status banker" + at);
            // The banker is put right again so that the current chair is the only wrong value.
            status.bankerChair = 0;
            status.currentChair = chair;
            ExpectStatusRejected(GS_PLAYING, Raw(status), "status current" + at);
            ExpectRejected(SUB_S_ADD_SCORE, Raw(AddRecord(3, 20, chair, 20, 1000, 40)), "next" + at);
            ExpectRejected(SUB_S_SEND_CARD, BoardRecord(0, chair, {Card(1, 2), Card(2, 5), Card(0, 9)}),
                           "next" + at);
        }
    }
    // Nobody is allowed where a round may be over.
    EXPECT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 20, INVALID_CHAIR, 0, 1000, 40)));
}

TEST_F(RecordChecks, BoardCountsAboveFiveAndBytesThatAreNoCardAreRejected) {
    auto board = ZeroedRecord<SendCardRecord>();
    // The card bytes stay zero, which counts as no card, so only the count is wrong.
    board.cardCount = 6;
    ExpectRejected(SUB_S_SEND_CARD, Raw(board), "six board cards");
    // By the layout of Card, 0x0E has value 14 and 0x3F value 15, 0x10 has value 0 under a valid
    // suit, and 0x40 has suit 4. Zero is not listed because it marks an empty place.
    const BYTE notCards[] = {0x0E, 0x40, 0x4E, 0x10, 0xFF, 0x3F};
    for (BYTE wrong : notCards) {
        const std::string what = " byte " + std::to_string(wrong);
        ExpectRejected(SUB_S_SEND_CARD, BoardRecord(0, 0, {Card(1, 2), wrong, Card(0, 9)}), "board" + what);
        ExpectRejected(SUB_S_GAME_START, Raw(StartRecord(3, 0, 1, 1000, 20, 40, {wrong, Card(0, 2)})),
                       "hole" + what);
        auto end = EmptyEnd();
        // Chair 6 has no player, so the check has to cover every row and not just those in play.
        end.handCards[6][1] = wrong;
        ExpectRejected(SUB_S_GAME_END, Raw(end), "end hole" + what);
        // The record starts afresh, so the wrong hole card from above cannot cause this rejection.
        end = EmptyEnd();
        end.bestCards[7][4] = wrong;
        ExpectRejected(SUB_S_GAME_END, Raw(end), "best five" + what);
        auto status = PlayStatus();
        status.handCards[1] = wrong;
        ExpectStatusRejected(GS_PLAYING, Raw(status), "status hole" + what);
    }
    auto status = PlayStatus();
    // Round 4 would mean six board cards, one more than the board holds.
    status.boardRound = 4;
    ExpectStatusRejected(GS_PLAYING, Raw(status), "a round of six board cards");
}

TEST_F(RecordChecks, AmountsAtTheLimitsSaturateInsteadOfOverflowing) {
    ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, INT64_MAX, 4, 0, INT64_MAX, INT64_MAX)));
    // The second bet would take the street score past INT64_MAX; the sum has to stay at the limit
    // and not wrap to a negative number.
    ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, INT64_MAX, 4, 0, INT64_MAX, INT64_MAX)));
    EXPECT_EQ(Engine().StreetScore(3), INT64_MAX);
    // A second chair at the limit makes the pot overflow as well, since it would gather both
    // chairs' bets.
    ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, INT64_MAX, INVALID_CHAIR, 0, 1, 1)));
    EXPECT_EQ(Engine().PotScore(), INT64_MAX);
    harness.Advance(DEAL_TIME);
    auto end = EmptyEnd();
    end.endScore[3] = INT64_MAX;
    end.endScore[4] = INT64_MIN;
    // The player leaves before the end record arrives, so the result is reported through the
    // message for a player who has left.
    harness.Leave(4);
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, Raw(end)));
    harness.Advance(DEAL_TIME);
    // The amount shown is one above INT64_MIN, whose last digit is 8. INT64_MIN has no positive
    // counterpart in INT64, so the amount is held at -INT64_MAX.
    EXPECT_EQ(harness.Messages().back().text, u"\n用户已离开：-9223372036854775807");
}

// There is no SetUp here, since each test chooses for itself whether looking on is allowed or
// which chair is watched.
class Lookon : public IvrennaTable {
protected:
    void WatchHand(bool allow) {
        SeatPlayers(true, allow);
        // The watched chair is the first to act, the moment at which a seated player would have to
        // decide.
        DealHand({Card(3, 1), Card(0, 13)}, ME);
    }
};

TEST_F(Lookon, ALookerSendsNothingAndSeesNoButtons) {
    WatchHand(true);
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_FALSE(Shown(View().m_btGiveUp));
    // The whole turn clock runs out, so anything sent on a timeout would be caught by the counts
    // at the end.
    harness.Advance(CLOCK_SECONDS * 1000);
    ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, 20, 3, 0, 1000, 20)));
    EXPECT_EQ(Engine().StreetScore(ME), 20) << "a looker draws the watched chair's bets";
    // The buttons are hidden and cannot be clicked, so their messages go straight to the engine,
    // which has to refuse them itself.
    for (UINT message :
         {IDM_GIVE_UP, IDM_FOLLOW, IDM_PASS_SCORE, IDM_ADD_SCORE, IDM_SHOW_HAND, IDM_SHOW_CARDS}) {
        View().SendEngineMessage(message, 0, 0);
    }
    auto end = ZeroedRecord<GameEndRecord>();
    end.endScore[ME] = 40;
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
    // A further minute passes after the hand, long enough to show a late ready, show or leave that
    // a timer might send.
    harness.Advance(60000);
    EXPECT_EQ(GameSends(), 0u);
    // This is wider than the line above: no record of any kind went out, not just none of the game
    // kind.
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_FALSE(harness.Closed());
    EXPECT_EQ(LastWave(), "GAME_END");
}

TEST_F(Lookon, TheWatchedHoleCardsShowOnlyWhileLookingOnIsAllowed) {
    WatchHand(true);
    EXPECT_EQ(View().m_cardControl[ME].GetCardCount(), 2);
    EXPECT_EQ(View().m_cardControl[ME].GetItem(0).card, Card(3, 1));
    // The permission changes in mid-hand and no record follows, so the count going 2, 0, 2 shows
    // that the engine keeps the cards while they are hidden.
    harness.SetAllowLookon(false);
    EXPECT_EQ(View().m_cardControl[ME].GetCardCount(), 0);
    harness.SetAllowLookon(true);
    EXPECT_EQ(View().m_cardControl[ME].GetCardCount(), 2);
}

TEST_F(Lookon, ALookerNotAllowedToSeeIsDealtBacksOnly) {
    WatchHand(false);
    EXPECT_EQ(View().m_cardControl[ME].GetCardCount(), 0);
    // The watched chair gets its two cards in the small control like any other player, while the
    // large one stays empty.
    EXPECT_EQ(View().m_smallCardControl[ME].GetCardCount(), 2);
}

TEST_F(Lookon, WatchingAnEmptyChairStillStartsTheTurnWhenTheDealEnds) {
    // Chair 6 lies beyond the five players, so no card flies to the watched chair. SeatPlayers is
    // not used because it would set the own chair to ME.
    harness.SetMe(6, true, true);
    for (WORD chair = 0; chair < PLAYERS; ++chair) {
        ASSERT_TRUE(harness.Seat(chair, u"玩家", 1000, US_PLAYING));
    }
    ASSERT_TRUE(DeliverFree());
    // The watched chair is passed as the own one with no cards, so its hand in the record stays
    // zero.
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_START, StartRecord(3, 0, 1, 1000, 20, 40, {}, 6)));
    harness.Advance(DEAL_TIME);
    EXPECT_TRUE(ClockSetLast(3, IDI_USER_ACTION)) << "the deal's end was reported without an own card";
}

TEST_F(Lookon, ALookOnChangeBeforeAnyStatusUsesTheFramesChair) {
    harness.SetMe(ME, true, true);
    // No player is seated and no status has been delivered, so the engine can take the chair only
    // from the frame.
    harness.SetAllowLookon(false);
    EXPECT_EQ(Engine().MeChair(), ME);
}

} // namespace
} // namespace Ivrenna::testing
