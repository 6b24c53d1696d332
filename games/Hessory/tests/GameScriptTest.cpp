// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "HessoryTable.h"

namespace Hessory::testing {
namespace {

using GameScript = HessoryTable;

// Walks one round from the ready button to a raise, with the server's records fed in by hand. The
// own total goes 10 at the deal, 30 after the follow and 170 after the raise. The sends are
// counted from marks taken on the way, so an extra Send between a mark and its check shifts the
// lists compared below.
TEST_F(GameScript, StartDealLookFollowAndAnAddFromThePanel) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    Send(IDM_START);
    ASSERT_FALSE(harness.Sent().empty());
    EXPECT_EQ(harness.Sent().back().kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent().back().data.empty());
    // The button goes with the click itself; no record has answered the ready message yet.
    EXPECT_FALSE(Shown(View().m_btStart));

    // Chair 2 is the banker, chair 3 acts first; every chair has paid one cell.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(2, 3)));
    EXPECT_TRUE(Played("GAME_START"));
    EXPECT_TRUE(View().IsDealing());
    // The pile holds the five first payments, 5 x 10 = 50, while the cards are still being dealt.
    EXPECT_EQ(View().m_jettonControl.GetPileAmount(), 5 * CELL);
    harness.Advance(5000);
    EXPECT_FALSE(View().IsDealing());
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(Control(chair).GetCardCount(), 3) << "chair " << chair;
        EXPECT_EQ(Engine().TableTotal(chair), CELL);
    }
    EXPECT_EQ(Engine().ViewChair(ME), OWN_SEAT);
    EXPECT_EQ(harness.RunningClockId(), IDI_USER_ADD_SCORE);
    EXPECT_EQ(harness.ClockChair(), 3);
    EXPECT_FALSE(Shown(View().m_btFollow)) << "not the own turn";

    // The arguments are the payer, the next chair and the amount. The second record names the own
    // chair as next, and that starts the own turn.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 4, CELL)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, ME, CELL)));
    EXPECT_EQ(Engine().TableTotal(4), 2 * CELL);
    EXPECT_TRUE(ClockRuns(IDI_USER_ADD_SCORE, ME));
    EXPECT_TRUE(Shown(View().m_btFollow));
    EXPECT_TRUE(Enabled(View().m_btFollow)) << "the chair before paid more than one cell";
    EXPECT_TRUE(Enabled(View().m_btAddScore));
    EXPECT_TRUE(Enabled(View().m_btLookCard));
    EXPECT_TRUE(Enabled(View().m_btGiveUp));
    EXPECT_FALSE(Enabled(View().m_btCompareCard)) << "one cell on the table and not the banker";

    // Looking: sub 4, the clock starts again, the own cards come face up.
    const size_t before = SendCount();
    // Let some of the turn clock run down first. Without this the full time expected after the
    // look would also be found on a clock that had never been started again.
    harness.Advance(4000);
    Send(IDM_LOOK_CARD);
    EXPECT_EQ(SendsFrom(before), (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_LOOK_CARD, {}}}));
    EXPECT_EQ(harness.ClockSecondsLeft(), CLOCK_SECONDS);
    // The look is used up by the click; the cards follow later in the server's record.
    EXPECT_FALSE(Enabled(View().m_btLookCard));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_LOOK_CARD, Look(ME, {0x01, 0x11, 0x21})));
    EXPECT_TRUE(Control(ME).IsShowFace());
    BYTE shown[3] = {};
    Control(ME).GetCards(shown, 3);
    EXPECT_EQ(std::vector<BYTE>(shown, shown + 3), Bytes({0x01, 0x11, 0x21}));

    // Following after looking pays twice the unit: {20, 0}, and the echo is not paid again.
    Send(IDM_CONFIRM, 1);
    // The confirm command with 1 is a follow, with 0 it takes the panel's amount. The list starts
    // at before + 1 to step over the look message already checked.
    EXPECT_EQ(SendsFrom(before + 1), (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                                         {SUB_C_ADD_SCORE, AddBytes(20, ADD_KIND_BET)}}));
    // The payment is booked on the click, before the server answers: 10 from the deal plus 20
    // makes 30.
    EXPECT_EQ(Engine().TableTotal(ME), 30);
    EXPECT_FALSE(Shown(View().m_btFollow));
    EXPECT_FALSE(Enabled(View().m_btGiveUp));
    EXPECT_TRUE(Played("ADD_SCORE"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, 1, 20)));
    EXPECT_EQ(Engine().TableTotal(ME), 30);
    // The echo still matters although it costs nothing: it names chair 1 as next, and the turn
    // clock moves there.
    EXPECT_TRUE(ClockRuns(IDI_USER_ADD_SCORE, 1));

    // The others raise the multiple to 2; the panel opens at times x cell and its 50 chip adds 50.
    for (WORD chair : {WORD{1}, WORD{2}, WORD{3}}) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(chair, chair + 1, 20, 2)));
    }
    // Chair 4 stands outside the loop because chair + 1 would give 5, past the last chair; the
    // turn wraps round to the own chair 0.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, ME, 20, 2)));
    Send(IDM_ADD_SCORE);
    EXPECT_TRUE(Shown(View().m_addScoreControl));
    EXPECT_TRUE(Shown(View().m_btConfirm));
    EXPECT_FALSE(Shown(View().m_btAddScore));
    // The panel works in plain units, 2 x 10 = 20, even for a chair that has looked. The doubling
    // comes when the amount is sent.
    EXPECT_EQ(View().m_addScoreControl.m_amount, 20);
    EXPECT_EQ(View().m_addScoreControl.m_lookedFlag, 1);
    CRect panel;
    View().m_addScoreControl.GetWindowRect(&panel);
    // The click is given in the view's coordinates, while GetWindowRect answers in screen
    // coordinates, so the rectangle has to be converted before the offsets are added.
    View().ScreenToClient(&panel);
    harness.Click(panel.left + 130, panel.top + 50);
    EXPECT_EQ(View().m_addScoreControl.m_amount, 70);
    const size_t beforeAdd = SendCount();
    Send(IDM_CONFIRM, 0);
    // The unit of 70 is doubled for the looked hand: 70 x 2 = 140 is sent, and 30 + 140 = 170 is
    // the own total.
    EXPECT_EQ(SendsFrom(beforeAdd), (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                                        {SUB_C_ADD_SCORE, AddBytes(140, ADD_KIND_BET)}}));
    EXPECT_FALSE(Shown(View().m_addScoreControl));
    EXPECT_EQ(Engine().TableTotal(ME), 170);
}

// Chairs 1 and 2 gave up; chairs 0, 3 and 4 are in, the multiple is 2 and the own chair has two cells.
class CompareScript : public GameScript {
protected:
    // Plays one round at a single cell and a second at multiple 2, stopping at the own turn.
    // Afterwards chairs 3 and 4 have paid 10 + 10 + 20 = 40 each, the own chair 10 + 10 = 20. The
    // cards are not looked at, so later payments are not doubled. The ASSERT macros return without
    // a value, so this helper has to stay void.
    void ThreeInAtTheOwnTurn() {
        DealGame(2, 3);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 4, CELL)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, ME, CELL)));
        Send(IDM_CONFIRM, 1);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, 1, CELL)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(1)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(2)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, 4, 20, 2)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(4, ME, 20, 2)));
        ASSERT_TRUE(ClockRuns(IDI_USER_ADD_SCORE, ME));
    }
};

TEST_F(CompareScript, WithThreeInTheOwnPlayerChoosesATargetByClickingItsSeat) {
    ThreeInAtTheOwnTurn();
    EXPECT_EQ(Control(1).GetCardMark(), MARK_GIVE_UP);
    EXPECT_TRUE(Enabled(View().m_btCompareCard));
    const size_t before = SendCount();
    Send(IDM_COMPARE_CARD);
    // The compare is paid before a target is chosen: multiple 2 x cell 10 x 2 = 40, with no
    // doubling for a look. The notice that a choice is under way follows the payment.
    EXPECT_EQ(SendsFrom(before),
              (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                  {SUB_C_ADD_SCORE, AddBytes(40, ADD_KIND_COMPARE)}, {SUB_C_WAIT_COMPARE, {}}}));
    EXPECT_TRUE(ClockRuns(IDI_USER_COMPARE_CARD, ME));
    EXPECT_EQ(View().m_compareHint, HINT_CHOOSE);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Chairs 1 and 2 gave up and chair 0 is the own one, which leaves 3 and 4 to choose from.
        EXPECT_EQ(Control(chair).IsSelectable(), chair == 3 || chair == 4) << "chair " << chair;
    }
    // A seat that cannot be chosen sends nothing; the seat of chair 3 does.
    harness.Click(ControlCentre(1).x, ControlCentre(1).y);
    // Still the two messages of the compare click, so the click on chair 1 added none.
    EXPECT_EQ(SendCount(), before + 2);
    harness.Click(ControlCentre(3).x, ControlCentre(3).y);
    EXPECT_EQ(SendsFrom(before + 2),
              (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_COMPARE_CARD, ChairBytes(3)}}));
    EXPECT_FALSE(Control(3).IsSelectable());
    // The choice has its own clock, and it must stop once a target is sent; left running, it would
    // choose a second time.
    EXPECT_NE(harness.RunningClockId(), IDI_USER_COMPARE_CARD);
}

TEST_F(CompareScript, TheChoiceClockRunningOutComparesWithThePreviousPlayingChair) {
    ThreeInAtTheOwnTurn();
    Send(IDM_COMPARE_CARD);
    // Counted after the compare click, so the list below holds just what the clock sends when it
    // runs out.
    const size_t before = SendCount();
    harness.Advance(CLOCK_SECONDS * 1000 + 1000);
    // Going back from chair 0 wraps round to chair 4, which is still in the hand and becomes the
    // target.
    EXPECT_EQ(SendsFrom(before),
              (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_COMPARE_CARD, ChairBytes(4)}}));
    EXPECT_FALSE(Control(4).IsSelectable());
}

TEST_F(CompareScript, TheCompareAnimationRunsAndTheTurnGoesOn) {
    ThreeInAtTheOwnTurn();
    Send(IDM_COMPARE_CARD);
    harness.Click(ControlCentre(3).x, ControlCentre(3).y);
    const size_t before = SendCount();
    // The arguments are the challenger, the other chair, the loser and the next chair to act.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(ME, 3, 3, 4)));
    EXPECT_TRUE(View().IsComparing());
    EXPECT_EQ(View().m_compareHint, HINT_NONE);
    // The loser is out as soon as the record arrives; the lost mark on its cards waits for the end
    // of the animation.
    EXPECT_EQ(Engine().InHand(3), 0);
    EXPECT_EQ(Control(3).GetCardCount(), 0) << "the hands fly to the middle";
    harness.Advance(10000);
    EXPECT_FALSE(View().IsComparing());
    EXPECT_EQ(Control(3).GetCardMark(), MARK_LOST);
    EXPECT_EQ(Control(3).GetCardCount(), 3);
    EXPECT_TRUE(ClockRuns(IDI_USER_ADD_SCORE, 4));
    EXPECT_EQ(SendCount(), before) << "two are still in: no animation-done message";
}

TEST_F(CompareScript, ARecordDuringACompareEndsItFirst) {
    ThreeInAtTheOwnTurn();
    // Chair 3 beats chair 4 and the own chair is next, but that turn is held back while the
    // animation runs.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(3, 4, 4, ME)));
    ASSERT_TRUE(View().IsComparing());
    // The give-up arrives mid-animation: the compare ends at once and its end starts the own turn
    // before the give-up is handled.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(3)));
    EXPECT_FALSE(View().IsComparing());
    EXPECT_EQ(Control(4).GetCardMark(), MARK_LOST);
    EXPECT_EQ(Control(3).GetCardMark(), MARK_GIVE_UP);
    EXPECT_FALSE(ClockRuns(IDI_USER_ADD_SCORE, ME)) << "the give-up of another chair killed the turn clock";
    EXPECT_TRUE(Shown(View().m_btFollow)) << "the compare's end started the own turn";
}

TEST_F(CompareScript, TheLastCompareSendsTheAnimationDoneMessage) {
    ThreeInAtTheOwnTurn();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(4)));
    const size_t before = SendCount();
    // With chair 4 gone this compare decides the hand. INVALID_CHAIR as the next chair says that
    // nobody acts any more, and that is the case in which the animation-done message is due.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(ME, 3, 3, INVALID_CHAIR)));
    EXPECT_EQ(View().m_scoreSnapshot[SeatOf(ME)], 5000) << "the hand is over: seat amounts are frozen";
    // The game end arrives before the animation is over: it ends it and sub 7 goes first.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord()));
    EXPECT_FALSE(View().IsComparing());
    EXPECT_EQ(SendsFrom(before), (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_FINISH_FLASH, {}}}));
}

TEST_F(GameScript, TheBankersFirstCompareGoesStraightToThePreviousChair) {
    DealGame(ME, ME);
    EXPECT_TRUE(Enabled(View().m_btCompareCard)) << "the banker may compare at once";
    const size_t before = SendCount();
    Send(IDM_COMPARE_CARD);
    // Five chairs are in the hand, yet no choice is offered: the payment of 1 x 10 x 2 = 20 is
    // followed directly by the target, chair 4, the previous one going round from 0.
    EXPECT_EQ(SendsFrom(before),
              (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                  {SUB_C_ADD_SCORE, AddBytes(20, ADD_KIND_COMPARE)}, {SUB_C_COMPARE_CARD, ChairBytes(4)}}));
    EXPECT_EQ(View().m_compareChoose, 0);
}

// The third argument of DealGame is the own limit. When what is left of it is too small, the open
// button takes the place of compare, and follow and add are disabled; giving up and looking stay
// possible.
TEST_F(GameScript, NoRoomUnderTheLimitForcesTheOpen) {
    // 450 - 10 is less than 5 x the cap.
    DealGame(4, ME, 450);
    EXPECT_TRUE(Shown(View().m_btOpenCard));
    EXPECT_FALSE(Shown(View().m_btCompareCard));
    EXPECT_FALSE(Enabled(View().m_btFollow));
    EXPECT_FALSE(Enabled(View().m_btAddScore));
    EXPECT_TRUE(Enabled(View().m_btGiveUp));
    EXPECT_TRUE(Enabled(View().m_btLookCard));
    const size_t before = SendCount();
    Send(IDM_OPEN_CARD);
    // An open costs the same as a compare, 1 x 10 x 2 = 20, but its message names no target
    // because it is against everyone left.
    EXPECT_EQ(SendsFrom(before), (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                                     {SUB_C_ADD_SCORE, AddBytes(20, ADD_KIND_OPEN)}, {SUB_C_OPEN_CARD, {}}}));
    EXPECT_FALSE(Shown(View().m_btOpenCard));

    // The open result: every hand flickers, then the losers' hands are marked lost and sub 7 goes.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(ME, INVALID_CHAIR, 20, 1, 1)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, Open(3)));
    EXPECT_TRUE(View().IsOpening());
    // Taken after the open record has been handled, so the message found below was sent during the
    // flicker or at its end.
    const size_t beforeOpen = SendCount();
    // The two steps check 100 ms before and 100 ms after the end of the flicker.
    harness.Advance(OPEN_DURATION - 100);
    EXPECT_TRUE(View().IsOpening());
    harness.Advance(200);
    EXPECT_FALSE(View().IsOpening());
    EXPECT_EQ(View().m_shake, 0);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Chair 3 is the winner named in the open record. The own hand is among the losers, hence
        // the losing sound further down.
        EXPECT_EQ(Control(chair).GetCardMark(), chair == 3 ? MARK_NONE : MARK_LOST) << "chair " << chair;
    }
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    EXPECT_TRUE(Played("GAME_LOST"));
    EXPECT_EQ(SendsFrom(beforeOpen),
              (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_FINISH_FLASH, {}}}));
}

TEST_F(GameScript, AnOpenWithTwoLeftIsACompare) {
    DealGame(4, ME, 450);
    // Leaves the own chair and chair 4 in the hand.
    for (WORD chair : {WORD{1}, WORD{2}, WORD{3}}) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(chair)));
    }
    const size_t before = SendCount();
    Send(IDM_OPEN_CARD);
    // The button is the open button, yet with one opponent left the messages are those of a
    // compare: the same 20, the compare kind, and chair 4 as the target.
    EXPECT_EQ(SendsFrom(before),
              (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                  {SUB_C_ADD_SCORE, AddBytes(20, ADD_KIND_COMPARE)}, {SUB_C_COMPARE_CARD, ChairBytes(4)}}));
}

TEST_F(GameScript, WithNobodyElseInTheHandThereIsNoPreviousChair) {
    DealGame(4, 3);
    for (WORD chair : {WORD{1}, WORD{2}, WORD{3}, WORD{4}}) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(chair)));
    }
    EXPECT_EQ(Engine().PreviousPlayingChair(), INVALID_CHAIR);
    // Chair 3 has already given up; its record serves here to hand the turn to the own chair.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddRecord(3, ME, CELL)));
    EXPECT_TRUE(Enabled(View().m_btFollow)) << "no chair before the own one paid a single cell";
    Send(IDM_COMPARE_CARD);
    const size_t before = SendCount();
    harness.Advance(CLOCK_SECONDS * 1000 + 1000);
    // With no target to be found, the clock still sends a compare message, carrying INVALID_CHAIR
    // as the chair.
    EXPECT_EQ(SendsFrom(before), (std::vector<std::pair<WORD, std::vector<BYTE>>>{
                                     {SUB_C_COMPARE_CARD, ChairBytes(INVALID_CHAIR)}}));
}

TEST_F(GameScript, TheTurnClockRunningOutGivesUp) {
    DealGame(4, ME);
    const size_t before = SendCount();
    harness.Advance(CLOCK_SECONDS * 1000 + 1000);
    EXPECT_EQ(SendsFrom(before), (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_GIVE_UP, {}}}));
    // The own hand is marked at once; no give-up record has come back from the server.
    EXPECT_EQ(Control(ME).GetCardMark(), MARK_GIVE_UP);
    EXPECT_TRUE(Played("GAME_WARN"));
}

TEST_F(GameScript, TheGameEndShowsRowsTaxRollsChipsAndLines) {
    DealGame(4, ME);
    Send(IDM_LOOK_CARD);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_LOOK_CARD, Look(ME, {0x0D, 0x1D, 0x2D})));
    // Chair 2 leaves before the end. Its score still gets a row, under a text saying that the
    // player has left, but it gets no line in the messages.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAYER_EXIT, Exit(2)));
    auto end = EndRecord();
    end.lGameTax = 50;
    // The three scores sum to zero: 160 - 10 - 150. Chairs 1 and 4 stay at 0, which keeps them out
    // of the score window.
    end.lGameScore[ME] = 160;
    end.lGameScore[2] = -10;
    end.lGameScore[3] = -150;
    const BYTE hands[GAME_PLAYER][3] = {
        {0x0D, 0x1D, 0x2D}, {0x02, 0x13, 0x25}, {0x04, 0x05, 0x06}, {0x31, 0x3C, 0x3D}, {0x07, 0x17, 0x09}};
    std::memcpy(end.cbCardData, hands, sizeof hands);
    // The own chair compared with chair 3. This entry is what turns chair 3's hand face up below,
    // while chair 4's stays hidden.
    end.wCompareUser[ME][0] = 3;
    // Read before the end record, which sets the chips flying.
    const INT64 pot = View().m_jettonControl.GetPileAmount();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));

    CGameScoreWindow& window = View().m_scoreWindow;
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(window.ChairOfRow(0), ME);
    EXPECT_EQ(window.ChairOfRow(1), 2);
    EXPECT_EQ(window.ChairOfRow(2), 3);
    // Rows are packed in chair order without gaps for chairs that did not score, and the first
    // unused row answers INVALID_CHAIR.
    EXPECT_EQ(window.ChairOfRow(3), INVALID_CHAIR);
    EXPECT_EQ(CString(window.GetName(2)), CString(u"已离开"));
    // The tax is a number of thousandths of the cell, cut to a whole amount: 10 x 50 / 1000 gives
    // 0 here.
    EXPECT_EQ(window.GetTax(ME), CELL * 50 / 1000);
    EXPECT_EQ(window.GetScore(3), -150);

    // The compared hand and the own looked hand face up, with their type pictures.
    EXPECT_TRUE(Control(3).IsShowFace());
    EXPECT_TRUE(Control(ME).IsShowFace());
    EXPECT_FALSE(Control(4).IsShowFace());
    EXPECT_EQ(Control(ME).GetCardType(), CT_THREE_OF_A_KIND);
    EXPECT_EQ(Control(3).GetCardType(), CT_STRAIGHT_FLUSH) << "Q-K-A given unsorted";
    // Chair 4 holds a pair of 7s, but with a score of 0 its type is not worked out.
    EXPECT_EQ(Control(4).GetCardType(), 0) << "no score, no type";

    // The winner's number rolls and the pot flies to the winner.
    EXPECT_TRUE(View().m_scoreNumber[SeatOf(ME)].IsRolling());
    // The amount in flight is negative for chips leaving the pile and covers the whole pot.
    EXPECT_EQ(View().m_jettonControl.GetAmountInFlight(), -pot);
    harness.Advance(5000);
    EXPECT_EQ(View().m_jettonControl.GetPileAmount(), 0);
    EXPECT_FALSE(View().m_scoreNumber[SeatOf(ME)].IsRolling());
    // Digits count from the units at 0, so digit 2 of 150 is the 1.
    EXPECT_EQ(View().m_scoreNumber[SeatOf(3)].ShownDigit(2), 1);

    EXPECT_TRUE(Played("GAME_WIN"));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    const auto& lines = harness.Messages();
    ASSERT_EQ(lines.size(), 5u) << "the heading and one line for each of the four named chairs";
    EXPECT_EQ(lines[0].text, u"\n本局结束,成绩统计:");
    EXPECT_EQ(lines[1].text, u"\n甲:+160 ");
    EXPECT_EQ(lines[3].text, u"\n丁:-150 ");
    // Unlike the score window, the messages also list a named chair with a score of 0.
    EXPECT_EQ(lines[4].text, u"\n戊:+0 ");
}

// Plays two games with different scorers in the same window. Starting again hides the window, and
// the second end must fill its rows from the beginning, or chair 1 would still stand in one of
// them.
TEST_F(GameScript, TheScoreWindowForgetsTheRowsOfAnEarlierGame) {
    DealGame(4, ME);
    auto first = EndRecord();
    first.lGameScore[1] = 50;
    first.lGameScore[ME] = -50;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, first));
    Send(IDM_START);
    EXPECT_FALSE(Shown(View().m_scoreWindow));
    DealGame(4, ME);
    auto second = EndRecord();
    second.lGameScore[3] = 40;
    second.lGameScore[ME] = -40;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, second));
    EXPECT_EQ(View().m_scoreWindow.ChairOfRow(0), ME);
    EXPECT_EQ(View().m_scoreWindow.ChairOfRow(1), 3);
    EXPECT_EQ(View().m_scoreWindow.ChairOfRow(2), INVALID_CHAIR) << "chair 1 scored only in the first game";
}

TEST_F(GameScript, TheReadyClockRunningOutClosesTheTable) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    // Stops two seconds short of the end, where the warning has sounded but the table is open; the
    // next step goes one second past it.
    harness.Advance(CLOCK_SECONDS * 1000 - 2000);
    EXPECT_FALSE(harness.Closed());
    EXPECT_TRUE(Played("GAME_WARN"));
    harness.Advance(3000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(GameScript, AnotherChairChoosingShowsTheWaitingHintAndItsClock) {
    DealGame(4, 3);
    // The record is built with 0, yet the mark and the clock go to chair 3, the chair whose turn
    // it is.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_WAIT_COMPARE, Waiting(0)));
    EXPECT_TRUE(Control(3).IsChooseMark());
    EXPECT_TRUE(ClockRuns(IDI_DISABLE, 3));
    EXPECT_EQ(View().m_compareHint, HINT_WAITING);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(3, 4, 4, ME)));
    EXPECT_FALSE(Control(3).IsChooseMark());
    EXPECT_EQ(View().m_compareHint, HINT_NONE);
}

// Builds the record for joining a game in progress: chair 1 is out, the own chair and chair 3 have
// looked, and the multiple is 2. The caller picks the chair to act and whether it is choosing a
// compare target.
StatusPlayRecord PlayStatus(WORD current, BYTE choosing) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.lMaxScore = CAP;
    record.lCellScore = CELL;
    record.lCurrentTimes = 2;
    record.lUserMaxScore = LIMIT;
    record.wBankerUser = 4;
    record.wCurrentUser = current;
    const BYTE inHand[GAME_PLAYER] = {1, 0, 1, 1, 1};
    std::copy(std::begin(inHand), std::end(inHand), record.cbPlayStatus);
    record.bMingZhu[ME] = 1;
    record.bMingZhu[3] = 1;
    // These sum to 50 + 10 + 30 + 40 + 20 = 150, the pile the client must rebuild. Chair 1's 10
    // stays in although the chair is out.
    const INT64 totals[GAME_PLAYER] = {50, 10, 30, 40, 20};
    std::copy(std::begin(totals), std::end(totals), record.lTableScore);
    record.cbHandCardData[0] = 0x01;
    record.cbHandCardData[1] = 0x11;
    record.cbHandCardData[2] = 0x21;
    record.bCompareState = choosing;
    return record;
}

TEST_F(GameScript, ThePlayingStatusRestoresTheTableAndTheOwnTurn) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(ME, 0)));
    EXPECT_EQ(View().m_jettonControl.GetPileAmount(), 150);
    EXPECT_EQ(View().m_tableScore[SeatOf(2)], 30);
    EXPECT_EQ(View().m_bankerSeat, SeatOf(4));
    EXPECT_TRUE(Control(ME).IsShowFace()) << "the own chair had looked";
    EXPECT_FALSE(Control(ME).IsLookMark());
    // A look is shown in two ways: the own cards lie face up without a mark, another chair's cards
    // get the mark.
    EXPECT_TRUE(Control(3).IsLookMark());
    EXPECT_EQ(Control(1).GetCardCount(), 0) << "out of the hand";
    EXPECT_EQ(Control(2).GetCardCount(), 3);
    EXPECT_TRUE(ClockRuns(IDI_USER_ADD_SCORE, ME));
    EXPECT_TRUE(Shown(View().m_btFollow));
    EXPECT_FALSE(Enabled(View().m_btLookCard));
    EXPECT_TRUE(harness.Sent().empty());
}

TEST_F(GameScript, ThePlayingStatusOfTheOwnChoiceSendsTheChoosingNoticeAgain) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(ME, 1)));
    // Counted from 0, so this is the one message sent since the table started.
    EXPECT_EQ(SendsFrom(0), (std::vector<std::pair<WORD, std::vector<BYTE>>>{{SUB_C_WAIT_COMPARE, {}}}));
    EXPECT_TRUE(ClockRuns(IDI_USER_COMPARE_CARD, ME));
    EXPECT_EQ(View().m_compareHint, HINT_CHOOSE);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Chair 0 is the own one and chair 1 is out of the hand, so the targets are 2, 3 and 4.
        EXPECT_EQ(Control(chair).IsSelectable(), chair >= 2) << "chair " << chair;
    }
}

TEST_F(GameScript, ThePlayingStatusOfAnotherChairsChoiceShowsItWaiting) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(3, 1)));
    // The choosing notice is sent for the own choice; for chair 3's the client just shows the
    // wait.
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_TRUE(Control(3).IsChooseMark());
    EXPECT_TRUE(ClockRuns(IDI_DISABLE, 3));
    EXPECT_EQ(View().m_compareHint, HINT_WAITING);
}

} // namespace
} // namespace Hessory::testing
