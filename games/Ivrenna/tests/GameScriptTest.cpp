// Scripted hands through the table harness: what the client sends, byte for byte, and what it keeps.
#include "IvrennaTable.h"

namespace Ivrenna::testing {
namespace {

// The show-down hand: board 2c 7d 9h Jc 3s; chair 4 wins with a pair of aces.
const std::vector<BYTE> kBoard = {Card(1, 2), Card(0, 7), Card(2, 9), Card(1, 11), Card(3, 3)};
const std::array<BYTE, 2> kOwnCards = {Card(3, 1), Card(0, 13)}; // As Kd

// Scores are what each chair wins or loses over the whole hand: 60 + 60 + 60 + 20 lost is the 200
// won, chair 4 having also got back its own 60 out of a pot of 260. They must fit the stakes
// PlayPreflop builds up.
GameEndRecord ShowDownEnd() {
    auto record = ZeroedRecord<GameEndRecord>();
    record.endKind = END_SHOW_DOWN;
    const INT64 scores[PLAYERS] = {-60, -60, -60, -20, 200};
    std::copy_n(scores, PLAYERS, record.endScore);
    const BYTE hands[PLAYERS][2] = {{Card(1, 5), Card(1, 6)},
                                    {Card(0, 8), Card(3, 8)},
                                    {kOwnCards[0], kOwnCards[1]},
                                    {Card(0, 12), Card(2, 4)},
                                    {Card(2, 1), Card(0, 1)}};
    std::memcpy(record.handCards, hands, sizeof hands);
    // Chair 3 gave up and has an empty five. The others leave out the 2c and 3s, so the board's 7,
    // 9 and J count for each of them, the pair standing first where there is one.
    const BYTE best[PLAYERS][5] = {{Card(1, 11), Card(2, 9), Card(0, 7), Card(1, 6), Card(1, 5)},
                                   {Card(0, 8), Card(3, 8), Card(1, 11), Card(2, 9), Card(0, 7)},
                                   {Card(3, 1), Card(0, 13), Card(1, 11), Card(2, 9), Card(0, 7)},
                                   {0, 0, 0, 0, 0},
                                   {Card(2, 1), Card(0, 1), Card(1, 11), Card(2, 9), Card(0, 7)}};
    std::memcpy(record.bestCards, best, sizeof best);
    return record;
}

class ScriptedHand : public IvrennaTable {
protected:
    void SetUp() override {
        IvrennaTable::SetUp();
        SeatPlayers();
    }

    // Preflop: 3 follows, 4 raises to 60, the own chair follows, 0 and 1 follow, 3 gives up; the round
    // ends.
    void PlayPreflop() {
        DealHand(kOwnCards);
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 20, 4, 20, 1000, 40)));
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, 60, ME, 60, 1000, 100)));
        // The click comes before the echo on the next line, as in play: the client sends and books
        // its 60 first, then the record reports the same bet and hands the turn on.
        ClickWindow(View().m_btFollow);
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, 60, 0, 50, 1000, 100)));
        // The blinds count towards the 60: chair 0 posted 10 and adds 50, chair 1 posted 20 and
        // adds 40.
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(0, 50, 1, 40, 1000, 100)));
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(1, 40, 3, 40, 1000, 100)));
        ASSERT_TRUE(DeliverGame(SUB_S_GIVE_UP, GiveUp(3, -20)));
        // The give-up record is built from its chair and loss and names no next chair, so an empty
        // bet with INVALID_CHAIR as next is what ends the round. The 940 is the 1000 less the 60
        // already staked.
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(1, 0, INVALID_CHAIR, 0, 940, 20)));
        harness.Advance(DEAL_TIME);
    }

    // Every later round: the board, then each chair in turn passes (the own chair by its button).
    void PlayRound(BYTE mode, std::size_t boardCount) {
        // The record carries the whole board so far, not just the new card: 3, then 4, then 5
        // cards.
        const std::vector<BYTE> board(kBoard.begin(), kBoard.begin() + static_cast<long>(boardCount));
        ASSERT_TRUE(DeliverGame(SUB_S_SEND_CARD, BoardRecord(mode, 0, board)));
        harness.Advance(FLOP_TIME);
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(0, 0, 1, 0, 940, 20)));
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(1, 0, ME, 0, 940, 20)));
        ASSERT_TRUE(Shown(View().m_btPass));
        // With nothing to follow the pass button shows, and passing sends an amount of 0, so each
        // call of this helper adds one add-score send to the count.
        ClickWindow(View().m_btPass);
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, 0, 4, 0, 940, 20)));
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, 0, INVALID_CHAIR, 0, 940, 20)));
    }
};

TEST_F(ScriptedHand, FreeStatusOffersTheStartAndTheReadyClock) {
    ASSERT_TRUE(DeliverFree());
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(Shown(View().m_btLeave));
    EXPECT_TRUE(Shown(View().m_btAutoStart));
    EXPECT_TRUE(ClockSetLast(ME, IDI_START_GAME));
    EXPECT_EQ(View().KeptFirst(), CELL);
    EXPECT_EQ(View().KeptSecond(), 1000);

    ClickWindow(View().m_btStart);
    ASSERT_EQ(harness.Sent().size(), 1u);
    EXPECT_EQ(harness.Sent()[0].kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent()[0].data.empty());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), 0) << "the ready clock stops";
}

TEST_F(ScriptedHand, GameStartPostsTheBlindsAndDealsTwoPassesBeforeTheTurnClock) {
    ASSERT_TRUE(DeliverFree());
    SetAllStatus(US_PLAYING);
    ClearSounds();
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_START, StartRecord(3, 0, 1, 1000, 20, 40, kOwnCards)));
    EXPECT_EQ(Waves().front(), "GAME_START");
    EXPECT_EQ(Engine().StreetScore(0), CELL);
    EXPECT_EQ(Engine().StreetScore(1), 2 * CELL);
    EXPECT_EQ(Engine().HandScore(0), CELL);
    EXPECT_EQ(Engine().HandScore(1), 2 * CELL);
    EXPECT_EQ(View().BankerChair(), 0);
    EXPECT_EQ(View().HandTotal(1), 2 * CELL);
    EXPECT_FALSE(Shown(View().m_btStart));
    // Checked before any time passes: the cards are still queued for their flight, and the turn
    // clock may not run yet. The chairs show their cards after the advance below.
    EXPECT_EQ(View().QueuedCards(ME), 2);
    EXPECT_EQ(View().QueuedCards(5), 0) << "an empty chair is dealt nothing";
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION) << "the turn waits for the deal";

    harness.Advance(DEAL_TIME);
    // Each chair gets two backs in the small control, but faces go to the own chair alone, since
    // the start record was given no other cards.
    for (WORD chair = 0; chair < PLAYERS; ++chair) {
        EXPECT_EQ(View().m_smallCardControl[chair].GetCardCount(), 2) << chair;
    }
    const CCardControl& own = View().m_cardControl[ME];
    ASSERT_EQ(own.GetCardCount(), 2);
    EXPECT_EQ(own.GetItem(0).card, kOwnCards[0]);
    EXPECT_EQ(own.GetItem(1).card, kOwnCards[1]);
    EXPECT_EQ(View().m_cardControl[3].GetCardCount(), 0) << "others show only backs";
    EXPECT_EQ(View().StreetChips(0), CELL) << "the blinds' chips landed";
    EXPECT_EQ(View().StreetChips(1), 2 * CELL);
    EXPECT_TRUE(ClockSetLast(3, IDI_USER_ACTION));
    EXPECT_EQ(GameSends(), 0u);
}

TEST_F(ScriptedHand, OthersBetsAreMirroredWithTheSoundOfTheAmountsBefore) {
    DealHand(kOwnCards);
    struct Case {
        WORD actor;
        INT64 amount;
        const char* sound;
    };
    // follow 20, max 1000 before each record
    const Case cases[] = {{3, 20, "FOLLOW"}, {4, 0, "NO_ADD"}, {0, 1000, "SHOW_HAND"}, {1, 70, "ADD_SCORE"}};
    // The sound is picked by comparing the bet with the amounts in force before it: 20 equals the
    // follow, 0 is a pass, 1000 equals the maximum and 70 is none of these. Each record renews the
    // same 20 and 1000, so the next case is judged alike.
    for (const Case& c : cases) {
        const INT64 street = Engine().StreetScore(c.actor);
        const INT64 hand = Engine().HandScore(c.actor);
        ClearSounds();
        ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(c.actor, c.amount, 3, 20, 1000, 40)));
        EXPECT_EQ(LastWave(), c.sound) << c.actor;
        EXPECT_EQ(Engine().StreetScore(c.actor), street + c.amount);
        EXPECT_EQ(Engine().HandScore(c.actor), hand + c.amount);
        EXPECT_EQ(View().HandTotal(c.actor), hand + c.amount);
        EXPECT_TRUE(ClockSetLast(3, IDI_USER_ACTION));
    }
    EXPECT_EQ(GameSends(), 0u);
}

TEST_F(ScriptedHand, TheOwnFollowIsSentAndDrawnAtOnceAndItsEchoChangesNothing) {
    DealHand(kOwnCards);
    ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, 60, ME, 60, 1000, 100)));
    ASSERT_TRUE(Shown(View().m_btFollow));
    EXPECT_FALSE(Shown(View().m_btPass));
    EXPECT_TRUE(Shown(View().m_btAddScore));
    EXPECT_TRUE(Shown(View().m_btGiveUp));
    EXPECT_TRUE(Shown(View().m_btShowHand));
    ClearSounds();
    ClickWindow(View().m_btFollow);
    // The client does not wait for the server: amount, totals and chips change at the click, and
    // the buttons go so that the turn cannot be played twice.
    EXPECT_EQ(SentGame(SUB_C_ADD_SCORE), std::vector<std::vector<BYTE>>{ScoreBytes(60)});
    EXPECT_EQ(LastWave(), "ADD_SCORE");
    EXPECT_EQ(Engine().StreetScore(ME), 60);
    EXPECT_EQ(Engine().HandScore(ME), 60);
    EXPECT_EQ(View().HandTotal(ME), 60);
    EXPECT_EQ(View().ChipSlot(ME).amount, 60) << "the chips fly at once";
    EXPECT_FALSE(Shown(View().m_btFollow));
    EXPECT_FALSE(Shown(View().m_btGiveUp));

    ClearSounds();
    // The echo must not be booked a second time, or the street would read 120. Its amounts are
    // still news: the follow changes from 60 to 40.
    ASSERT_TRUE(DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, 60, 0, 40, 1000, 100)));
    EXPECT_EQ(Engine().StreetScore(ME), 60);
    EXPECT_EQ(Engine().HandScore(ME), 60);
    EXPECT_TRUE(Waves().empty()) << "the echo is not played again";
    EXPECT_EQ(Engine().FollowScore(), 40) << "the amounts are still taken";
    EXPECT_EQ(GameSends(), 1u);
}

TEST_F(ScriptedHand, TheRoundEndRaisesThePotWhileAGiveUpOnlySendsItsChips) {
    PlayPreflop();
    // Two pots are kept. The engine's sums 4 * 60 = 240 at the round end, while the view's counts
    // chips as they land, so it also has the 20 of chair 3 and stands at 260.
    EXPECT_EQ(Engine().PotScore(), 240) << "four chairs of 60; the give-up's 20 is not counted again";
    for (WORD chair = 0; chair < PLAYERS; ++chair) {
        EXPECT_EQ(Engine().StreetScore(chair), 0);
        EXPECT_EQ(View().StreetChips(chair), 0);
    }
    EXPECT_EQ(View().PotChips(), 260) << "the pot as drawn holds every chip that arrived";
    EXPECT_EQ(Engine().HandScore(3), 20);
    EXPECT_FALSE(Engine().Playing(3));
    EXPECT_EQ(View().m_smallCardControl[3].GetCardCount(), 0);
}

TEST_F(ScriptedHand, ShowDownMarksTheWinnersBlinksAndWritesTheEndLines) {
    PlayPreflop();
    PlayRound(0, 3);
    EXPECT_EQ(View().m_boardControl.GetCardCount(), 3);
    PlayRound(0, 4);
    EXPECT_EQ(View().m_boardControl.GetCardCount(), 4);
    PlayRound(0, 5);
    harness.Advance(FLOP_TIME);
    ASSERT_EQ(View().m_boardControl.GetCardCount(), 5);
    EXPECT_EQ(SentGame(SUB_C_ADD_SCORE),
              (std::vector<std::vector<BYTE>>{ScoreBytes(60), ScoreBytes(0), ScoreBytes(0), ScoreBytes(0)}));

    ClearSounds();
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, ShowDownEnd()));
    harness.Advance(DEAL_TIME);
    EXPECT_TRUE(Engine().ShowDown());
    EXPECT_FALSE(Engine().ShowCardsAllowed());
    EXPECT_EQ(LastWave(), "GAME_LOST");
    const CCardControl& winner = View().m_cardControl[4];
    ASSERT_EQ(winner.GetCardCount(), 2);
    EXPECT_EQ(winner.GetItem(0).winning, 1);
    EXPECT_EQ(winner.GetItem(1).winning, 1);
    EXPECT_EQ(View().m_cardControl[3].GetCardCount(), 0) << "a chair that gave up shows nothing";
    // The marks fall on 7d, 9h and Jc, at places 1 to 3. The winner's five and the own ace-high
    // five use the same three, so one table serves both marks; the 2c and 3s belong to neither.
    const BYTE boardWinning[5] = {0, 1, 1, 1, 0};
    for (BYTE i = 0; i < 5; ++i) {
        EXPECT_EQ(View().m_boardControl.GetItem(i).winning, boardWinning[i]) << int(i);
        EXPECT_EQ(View().m_boardControl.GetItem(i).best, boardWinning[i]) << "the own best five, " << int(i);
    }
    const CCardControl& own = View().m_cardControl[ME];
    EXPECT_EQ(own.GetItem(0).best, 1);
    EXPECT_EQ(own.GetItem(1).best, 1);
    // The own cards are in the own best five but not in the winning one, which keeps the two marks
    // apart.
    EXPECT_EQ(own.GetItem(0).winning, 0);

    const bool blink = View().BlinkOn();
    harness.Advance(BLINK_INTERVAL);
    EXPECT_NE(View().BlinkOn(), blink);

    const auto& lines = harness.Messages();
    ASSERT_GE(lines.size(), 6u);
    // Counted from the end, since earlier lines may stand above: one heading and five chairs in
    // chair order.
    const std::size_t first = lines.size() - 6;
    EXPECT_EQ(lines[first].kind, orvanta::frame::MessageLine::Kind::System);
    EXPECT_EQ(lines[first].text, u"本局结束,成绩统计:");
    const std::u16string expected[] = {u"\n小林：-60", u"\n阿梅：-60", u"\n老陈：-60", u"\n晓峰：-20",
                                       u"\n丽娜：200"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[first + 1 + i].kind, orvanta::frame::MessageLine::Kind::Notice);
        EXPECT_EQ(lines[first + 1 + i].text, expected[i]);
    }
    EXPECT_EQ(Engine().PotScore(), 0);
    EXPECT_EQ(Engine().HandScore(4), 0);
}

TEST_F(ScriptedHand, TheResultPopUpCountsDownThenTheReadyClockClosesTheTable) {
    PlayPreflop();
    PlayRound(0, 3);
    PlayRound(0, 4);
    PlayRound(0, 5);
    harness.Advance(FLOP_TIME);
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, ShowDownEnd()));
    harness.Advance(DEAL_TIME);
    CGameScoreWindow& result = View().m_gameScoreWindow;
    // The end display ran once the flights landed; the pop-up's second count started with it.
    ASSERT_TRUE(Shown(result));
    EXPECT_EQ(result.GetGameScore(), -60);
    EXPECT_TRUE(result.GetCloseNotify());
    EXPECT_TRUE(Shown(View().m_btStart));
    // The count is read and not assumed, because part of it may have run off during the advance
    // above. It is followed down to 1; the second after that closes the pop-up.
    const int shownAt = result.GetCountdown();
    for (int seconds = shownAt - 1; seconds >= 1; --seconds) {
        harness.Advance(1000);
        EXPECT_EQ(result.GetCountdown(), seconds);
        EXPECT_TRUE(Shown(result));
    }
    harness.Advance(1000);
    EXPECT_FALSE(Shown(result));
    EXPECT_TRUE(ClockSetLast(ME, IDI_START_GAME)) << "WM_USER+107 started the ready clock";
    EXPECT_FALSE(harness.Closed());
    // Nobody presses start, so the ready clock runs out and the client closes. That adds no game
    // send: the 4 are the follow and the three passes.
    harness.Advance(CLOCK_SECONDS * 1000);
    EXPECT_TRUE(harness.Closed());
    EXPECT_EQ(GameSends(), 4u);
}

TEST_F(ScriptedHand, BoardRunOutsDealFromTheirStartIndex) {
    ASSERT_TRUE(DeliverFree());
    struct Case {
        BYTE mode;
        std::size_t count;
        BYTE alreadyShown;
        int flying;
    };
    const Case cases[] = {{0, 3, 0, 3}, {0, 4, 3, 1}, {0, 5, 4, 1}, {1, 5, 0, 5},
                          {2, 5, 3, 2}, {3, 5, 4, 1}, {4, 5, 4, 1}, {5, 5, 4, 0}};
    for (const Case& c : cases) {
        // The board is laid as it stood before the record, and the dealt counter is cleared so
        // that a case does not inherit it. Mode 0 deals the flop from 0 and then just the last
        // card; modes 1, 2 and 3 start at card 0, 3 and 4 and run to the fifth, so mode 2 sends
        // two. Mode 4 sends the last card as mode 3 does, and mode 5 none.
        View().m_boardControl.SetCards(kBoard.data(), c.alreadyShown);
        View().ClearDealtCounter();
        const std::vector<BYTE> board(kBoard.begin(), kBoard.begin() + static_cast<long>(c.count));
        ASSERT_TRUE(DeliverGame(SUB_S_SEND_CARD, BoardRecord(c.mode, 0, board)));
        EXPECT_EQ(View().QueuedCards(BOARD_CHAIR), c.flying) << "mode " << int(c.mode) << ", " << c.count;
        harness.Advance(FLOP_TIME);
        EXPECT_EQ(View().m_boardControl.GetCardCount(), c.alreadyShown + c.flying);
    }
}

TEST_F(ScriptedHand, AWinWithoutShowDownOffersTheShowCardsButton) {
    DealHand(kOwnCards);
    auto end = ZeroedRecord<GameEndRecord>();
    end.endKind = 0;
    // The button needs two things, a win and no show-down: ME takes the blinds of 10 and 20 here,
    // with an end kind of 0.
    end.endScore[ME] = 30;
    end.endScore[0] = -10;
    end.endScore[1] = -20;
    end.handCards[ME][0] = kOwnCards[0];
    end.handCards[ME][1] = kOwnCards[1];
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(DEAL_TIME);
    EXPECT_FALSE(Engine().ShowDown());
    EXPECT_TRUE(Engine().ShowCardsAllowed());
    ASSERT_TRUE(Shown(View().m_btShowCards));
    EXPECT_EQ(LastWave(), "GAME_WIN");
    ClickWindow(View().m_btShowCards);
    ASSERT_EQ(SentGame(SUB_C_SHOW_CARD).size(), 1u);
    EXPECT_TRUE(SentGame(SUB_C_SHOW_CARD)[0].empty());
    EXPECT_FALSE(Shown(View().m_btShowCards));
}

TEST_F(ScriptedHand, AChairShowingItsCardsTurnsThemUpUnlessTheOwnUserIsReady) {
    DealHand(kOwnCards);
    auto end = ZeroedRecord<GameEndRecord>();
    end.endScore[4] = 30;
    end.endScore[ME] = -20;
    end.handCards[4][0] = Card(2, 1);
    end.handCards[4][1] = Card(0, 1);
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(DEAL_TIME);
    // The end record holds chair 4's cards, yet without a show-down they stay down. The later show
    // record is built from the chair number alone, so the faces that appear are those kept from
    // the end.
    ASSERT_EQ(View().m_cardControl[4].GetCardCount(), 0);
    harness.SetStatus(ME, US_SIT);
    ASSERT_TRUE(DeliverGame(SUB_S_SHOW_CARD, ShowCard(4)));
    ASSERT_EQ(View().m_cardControl[4].GetCardCount(), 2);
    EXPECT_EQ(View().m_cardControl[4].GetItem(0).card, Card(2, 1));
    // Emptied by hand, or the two cards of the first showing would make the last check fail.
    View().m_cardControl[4].SetCards(nullptr, 0);
    harness.SetStatus(ME, US_READY);
    ASSERT_TRUE(DeliverGame(SUB_S_SHOW_CARD, ShowCard(4)));
    EXPECT_EQ(View().m_cardControl[4].GetCardCount(), 0) << "a ready user has the next hand in view";
}

TEST_F(ScriptedHand, ALoserAndAShowDownNeverOfferTheShowCardsButton) {
    for (BYTE kind : {BYTE{0}, END_SHOW_DOWN}) {
        DealHand(kOwnCards);
        auto end = ZeroedRecord<GameEndRecord>();
        end.endKind = kind;
        // Each pass breaks one condition: first a loss of 20 without a show-down, then a win of 50
        // at one.
        end.endScore[ME] = kind == 0 ? -20 : 50;
        ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
        harness.Advance(DEAL_TIME);
        EXPECT_FALSE(Engine().ShowCardsAllowed()) << int(kind);
        EXPECT_FALSE(Shown(View().m_btShowCards)) << int(kind);
        ClickWindow(View().m_btStart);
    }
}

TEST_F(ScriptedHand, GivingUpByClickAndByClockSendsSubCommandTwo) {
    for (bool byClock : {false, true}) {
        DealHand(kOwnCards, ME);
        ASSERT_TRUE(Shown(View().m_btGiveUp));
        ASSERT_TRUE(ClockSetLast(ME, IDI_USER_ACTION));
        const std::size_t before = SentGame(SUB_C_GIVE_UP).size();
        ClearSounds();
        if (byClock) {
            // The clock gives three warnings as it runs out and then gives up for the user,
            // through the same sub-command and with the same effect on the buttons as a click.
            harness.Advance(CLOCK_SECONDS * 1000);
            EXPECT_EQ(Waves(), (std::vector<std::string>{"GAME_WARN", "GAME_WARN", "GAME_WARN", "GIVE_UP"}));
        } else {
            ClickWindow(View().m_btGiveUp);
            EXPECT_EQ(LastWave(), "GIVE_UP");
        }
        ASSERT_EQ(SentGame(SUB_C_GIVE_UP).size(), before + 1) << byClock;
        EXPECT_TRUE(SentGame(SUB_C_GIVE_UP).back().empty());
        EXPECT_FALSE(Shown(View().m_btGiveUp));
        EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);

        // The server's answer: the own chair is out, its pop-up shows the loss at the lower left.
        ASSERT_TRUE(DeliverGame(SUB_S_GIVE_UP, GiveUp(ME, -20)));
        // For the own chair the hand is over at once: the game status goes free although the end
        // record comes later.
        EXPECT_EQ(harness.Frame().GameStatus(), GS_FREE);
        CGameScoreWindow& result = View().m_gameScoreWindow;
        ASSERT_TRUE(Shown(result));
        EXPECT_EQ(result.GetGameScore(), -20);
        CRect view;
        CRect popup;
        View().GetWindowRect(&view);
        result.GetWindowRect(&popup);
        EXPECT_EQ(popup.left, view.left + 5);
        // Both rectangles are in screen co-ordinates. One and a half heights up from the bottom,
        // and 15 pixels more, leaves half a height and 15 pixels free below the pop-up.
        EXPECT_EQ(popup.top, view.bottom - 15 - popup.Height() * 3 / 2);
        harness.Advance(DEAL_TIME);
        auto end = ZeroedRecord<GameEndRecord>();
        end.endScore[ME] = -20;
        ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
        harness.Advance(DEAL_TIME);
        ClickWindow(View().m_btStart);
    }
}

TEST_F(ScriptedHand, AddScoreWheelSendsTheDialledAmount) {
    DealHand(kOwnCards, ME);
    ClickWindow(View().m_btAddScore);
    CAddScoreControl& wheel = View().m_addScoreControl;
    ASSERT_TRUE(Shown(wheel));
    EXPECT_EQ(wheel.GetMaxScore(), 1000);
    EXPECT_EQ(wheel.GetMinScore(), 40);
    EXPECT_EQ(wheel.GetScore(), 40);
    // 75 lies between the minimum of 40 and the maximum of 1000; it has to come from the wheel
    // when the message arrives, for the message itself carries no amount.
    wheel.SetScore(75);
    View().SendEngineMessage(IDM_ADD_SCORE, 0, 0);
    EXPECT_EQ(SentGame(SUB_C_ADD_SCORE), std::vector<std::vector<BYTE>>{ScoreBytes(75)});
    EXPECT_EQ(Engine().StreetScore(ME), 75);
    EXPECT_FALSE(Shown(wheel));
}

class AllIn : public ScriptedHand {
protected:
    void SetUp() override {
        ScriptedHand::SetUp();
        DealHand(kOwnCards, ME);
        ASSERT_TRUE(Shown(View().m_btShowHand));
    }
};

TEST_F(AllIn, ConfirmedSendsTheMaximumAndShowsTheOwnStakeAtOnce) {
    // Scripted before the click, because the click does not return until the confirmation has
    // ended.
    harness.DuringNextModal([](ModalLoop& loop) { loop.End(IDOK); });
    ClearSounds();
    ClickWindow(View().m_btShowHand);
    EXPECT_EQ(SentGame(SUB_C_ADD_SCORE), std::vector<std::vector<BYTE>>{ScoreBytes(1000)});
    EXPECT_EQ(Engine().StreetScore(ME), 1000);
    // The stake is put down directly: the chip slot stays at 0, whereas a follow leaves its amount
    // flying there.
    EXPECT_EQ(View().StreetChips(ME), 1000) << "no chip flight";
    EXPECT_EQ(View().ChipSlot(ME).amount, 0);
    EXPECT_EQ(LastWave(), "SHOW_HAND");
    EXPECT_FALSE(Shown(View().m_btShowHand));
}

TEST_F(AllIn, LeftAloneForFiveSecondsSendsNothingAndTheTurnClockRuns) {
    UINT secondsInside = 0;
    // Sampled outside and inside the modal loop: five seconds less shows that the dialog does not
    // hold the clock. The cancelled all-in leaves the turn and its buttons as they were.
    const UINT secondsBefore = harness.ClockSecondsLeft();
    harness.DuringNextModal([&](ModalLoop& loop) {
        harness.Advance(4999);
        EXPECT_FALSE(loop.Ended());
        harness.Advance(1);
        EXPECT_TRUE(loop.Ended());
        secondsInside = harness.ClockSecondsLeft();
    });
    ClickWindow(View().m_btShowHand);
    EXPECT_EQ(secondsInside, secondsBefore - 5) << "the turn clock kept running";
    EXPECT_EQ(GameSends(), 0u);
    EXPECT_TRUE(Shown(View().m_btShowHand));
    EXPECT_EQ(harness.RunningClockId(), IDI_USER_ACTION);
}

TEST_F(AllIn, OvertakenByARecordSendsNothingAfterConfirming) {
    // The record is handled while the click is still waiting in the dialog, so an OK alone must
    // not be enough to send: the turn may have gone meanwhile. Otherwise 1000 would be staked for
    // a chair that is out.
    harness.DuringNextModal([&](ModalLoop& loop) {
        // The turn passes on (the server timed the chair out): the buttons go, the confirmation stays.
        ASSERT_TRUE(DeliverGame(SUB_S_GIVE_UP, GiveUp(ME, -20)));
        loop.End(IDOK);
    });
    ClickWindow(View().m_btShowHand);
    EXPECT_EQ(GameSends(), 0u);
    EXPECT_EQ(Engine().StreetScore(ME), 0);
}

TEST_F(ScriptedHand, AutoStartGetsReadyAndAfterTheHandGetsReadyByItself) {
    ASSERT_TRUE(DeliverFree());
    ASSERT_TRUE(Shown(View().m_btStart));
    ClickWindow(View().m_btAutoStart);
    EXPECT_TRUE(Engine().AutoStart());
    ASSERT_EQ(harness.Sent().size(), 1u) << "the start button was showing: ready at once";
    EXPECT_EQ(harness.Sent()[0].kind, SentRecord::Kind::Ready);
    EXPECT_FALSE(Shown(View().m_btStart));

    SetAllStatus(US_PLAYING);
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_START, StartRecord(3, 0, 1, 1000, 20, 40, kOwnCards)));
    harness.Advance(DEAL_TIME);
    auto end = ZeroedRecord<GameEndRecord>();
    end.endScore[ME] = -20;
    ASSERT_TRUE(DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(DEAL_TIME);
    EXPECT_FALSE(Shown(View().m_btStart)) << "auto start shows no start button";
    // The users are put back to sitting once the hand is over; the client then gets ready by
    // itself within five seconds, giving the second send.
    SetAllStatus(US_SIT);
    harness.Advance(5000);
    ASSERT_EQ(harness.Sent().size(), 2u);
    EXPECT_EQ(harness.Sent()[1].kind, SentRecord::Kind::Ready);

    // A second click switches the mode off and brings the start button back, as nothing presses it
    // for the user now.
    ClickWindow(View().m_btAutoStart);
    EXPECT_FALSE(Engine().AutoStart());
    EXPECT_TRUE(Shown(View().m_btStart)) << "turned off while neither ready nor playing";
}

} // namespace
} // namespace Ivrenna::testing
