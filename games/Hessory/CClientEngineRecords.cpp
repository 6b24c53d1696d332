// The server's game records: the start and the deal, bets, looks, give-ups, compares, opens, leaving and
// the game end.
#include "CClientEngine.h"

#include "SaturatingAmount.h"

#include <algorithm>

namespace Hessory {

namespace {

// Counts the terminator, so a line keeps at most 63 characters.
constexpr int END_LINE_LENGTH = 64;

} // namespace

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    if (IsLookonMode()) {
        // A watcher has not pressed start, so the last game is cleared here. It must come before
        // the fields are copied, because OnStart resets the stakes, the banker and the current
        // player.
        OnStart(0, 0);
    }
    CTableView& view = m_GameClientView;
    m_lMaxScore = record.lMaxScore;
    m_lCellScore = record.lCellScore;
    m_lCurrentTimes = record.lCurrentTimes;
    m_lUserMaxScore = record.lUserMaxScore;
    m_wBankerUser = record.wBankerUser;
    m_wCurrentUser = record.wCurrentUser;
    view.m_addScoreControl.SetCellScore(m_lCellScore);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        // The seat is stored even for an empty chair, before the continue below, so the table of
        // seats is complete when the banker mark and the deal use it.
        m_wViewChairID[chair] = seat;
        view.SetInPlay(seat, false);
        m_cbPlayStatus[chair] = 0;
        if (GetTableUserItem(chair) == nullptr) {
            continue;
        }
        m_cbPlayStatus[chair] = 1;
        view.SetInPlay(seat, true);
        // Each seated player begins with one cell on the table. UpdateControls and OnCompareCard
        // later compare totals with this value to see whether a player has paid anything more.
        m_lTableScore[chair] = m_lCellScore;
        view.SetUserTableScore(seat, m_lCellScore, m_lCellScore);
        CopyName(chair);
    }
    view.FinishChipMove();
    view.SetBankerUser(m_wViewChairID[m_wBankerUser]);
    view.SetBetLimits(m_lMaxScore, m_lCellScore);
    // Deals as at a real table: one card to each player per round, from the banker on, wrapping at
    // the last chair. With five chairs and banker 3 the order would be 3, 4, 0, 1, 2; chairs not
    // playing are passed over.
    for (int round = 0; round < HAND_CARD_COUNT; ++round) {
        for (WORD k = 0; k < GAME_PLAYER; ++k) {
            const WORD chair = static_cast<WORD>((m_wBankerUser + k) % GAME_PLAYER);
            if (m_cbPlayStatus[chair] != 0) {
                // The card value is 0 here, as no hand is known yet. Real cards come with
                // OnSubLookCard or OnSubGameEnd.
                view.DispatchCard(m_wViewChairID[chair], 0);
            }
        }
    }
    PlaySound(u"GAME_START");
    return true;
}

bool CClientEngine::OnSubAddScore(const AddScoreRecord& record) {
    const WORD me = MeChair();
    const bool lookon = IsLookonMode();
    const WORD payer = record.wAddScoreUser;
    // The own player's clock was already stopped by the button handler that paid. A watcher
    // pressed nothing, so for him the clock is stopped whoever paid.
    if (payer != me || lookon) {
        KillGameClock(IDI_USER_ADD_SCORE);
    }
    // Taken over for every payer, the own chair included, because FollowCost and ComparePayment
    // are worked out from it.
    m_lCurrentTimes = record.lCurrentTimes;
    // The own payment was booked by Pay when the button was pressed. Booking it again would double
    // it, so only other players' payments, or all of them for a watcher, are added here.
    if (lookon || payer != me) {
        m_lTableScore[payer] = SaturatingAdd(m_lTableScore[payer], record.lAddScoreCount);
        m_GameClientView.SetUserTableScore(SeatOf(payer), m_lTableScore[payer], record.lAddScoreCount);
        m_GameClientView.StartChipMove();
        if (m_cbPlayStatus[payer] != 0) {
            PlaySound(u"ADD_SCORE");
        }
    }
    m_wCurrentUser = record.wCurrentUser;
    // A payment for a compare does not pass the turn on yet. OnSubCompareCard brings the next
    // player, and OnAnimationFinish starts that turn.
    if (record.wCompareState == 0) {
        if (IsOwnTurn()) {
            UpdateControls();
        }
        SetTurnClock(m_wCurrentUser, IDI_USER_ADD_SCORE);
    }
    return true;
}

bool CClientEngine::OnSubGiveUp(const GiveUpRecord& record) {
    const WORD me = MeChair();
    const bool lookon = IsLookonMode();
    const WORD chair = record.wGiveUpUser;
    if (chair != me || lookon) {
        KillGameClock(IDI_USER_ADD_SCORE);
    }
    // Must come before BuildCompareFlags, which reads the play status to find the possible
    // opponents.
    LeaveHand(chair);
    ControlOf(chair).SetCardMark(MARK_GIVE_UP);
    // If the own player is just choosing an opponent, the choice is rebuilt so that the chair that
    // gave up can no longer be picked.
    if (m_wCurrentUser == me && m_GameClientView.m_compareChoose != 0) {
        int flags[SEAT_COUNT];
        BuildCompareFlags(flags);
        m_GameClientView.SetCompareChoose(true, flags);
    }
    if (!lookon && chair == me) {
        SetGameStatus(GS_FREE);
    }
    if (lookon || chair != me) {
        PlaySound(u"GIVE_UP");
    }
    return true;
}

bool CClientEngine::OnSubLookCard(const LookCardRecord& record) {
    const WORD me = MeChair();
    const bool lookon = IsLookonMode();
    const WORD looker = record.wLookCardUser;
    // On the own turn the clock is left alone, since OnLookCard has already started it again. In
    // the other cases it is restarted here for the current player.
    if (!lookon && m_wCurrentUser == me) {
        // The bytes are the looker's own cards: they mean something here only when the looker is us.
        if (looker == me) {
            std::copy(std::begin(record.cbCardData), std::end(record.cbCardData), m_cbHandCardData[me]);
            CCardControl& control = ControlOf(me);
            control.SetCards(m_cbHandCardData[me], HAND_CARD_COUNT);
            control.SetShowFace(true);
        }
    } else {
        KillGameClock(IDI_USER_ADD_SCORE);
        SetTurnClock(m_wCurrentUser, IDI_USER_ADD_SCORE);
    }
    // Set for each looker. For the own chair OnLookCard has done it already; for a watcher this is
    // where the flag comes from, and ShowEndCards reads it at the end.
    m_bMingZhu[looker] = 1;
    if (looker != me || lookon) {
        ControlOf(looker).SetLookMark(true);
    }
    // The mark is set just above, so this also works on the record in which the watched player
    // looks. Without the permission the watcher sees the mark but not the faces.
    if (lookon && IsAllowLookon() && ControlOf(me).IsLookMark()) {
        ControlOf(me).SetShowFace(true);
    }
    if (lookon || looker != me) {
        PlaySound(u"CENTER_SEND_CARD");
    }
    return true;
}

bool CClientEngine::OnSubWaitCompare() {
    const WORD me = MeChair();
    // The chooser runs the compare clock from StartCompareChoice. The others show the same time
    // under IDI_DISABLE, which OnSubCompareCard stops.
    if (me != m_wCurrentUser && IsTableChair(m_wCurrentUser)) {
        ControlOf(m_wCurrentUser).SetChooseMark(true);
        SetGameClock(m_wCurrentUser, IDI_DISABLE, CLOCK_SECONDS);
    }
    if (!IsOwnTurn()) {
        m_GameClientView.SetCompareHint(HINT_WAITING);
    }
    return true;
}

bool CClientEngine::OnSubCompareCard(const CompareCardRecord& record) {
    CTableView& view = m_GameClientView;
    KillGameClock(IDI_DISABLE);
    view.SetCompareHint(HINT_NONE);
    m_wLostUser = record.wLostUser;
    // The loser leaves the hand before the animation starts, so that ChairsInHand gives the number
    // still playing when OnAnimationFinish asks for it.
    LeaveHand(m_wLostUser);
    if (!IsLookonMode() && m_wLostUser == MeChair()) {
        SetGameStatus(GS_FREE);
    }
    m_wCurrentUser = record.wCurrentUser;
    ControlOf(record.wCompareUser[0]).SetChooseMark(false);
    ControlOf(record.wCompareUser[1]).SetChooseMark(false);
    // No next player means this compare decides the game. The score snapshot is switched on and
    // stays until OnSubGameEnd switches it off.
    if (m_wCurrentUser == INVALID_CHAIR) {
        view.SetScoreSnapshot(true);
    }
    ShowOperationButtons(false);
    // The record names chairs, the animation works with seats.
    const WORD seats[2] = {SeatOf(record.wCompareUser[0]), SeatOf(record.wCompareUser[1])};
    view.StartCompareAnimation(seats, SeatOf(m_wLostUser));
    return true;
}

bool CClientEngine::OnSubOpenCard(const OpenCardRecord& record) {
    CTableView& view = m_GameClientView;
    view.SetCompareHint(HINT_NONE);
    // Has to be set before the animation starts: OnAnimationFinish recognises an open by it and
    // marks the other players as lost.
    m_wWinnerUser = record.wWinner;
    ShowOperationButtons(false);
    view.m_btOpenCard.ShowWindow(SW_HIDE);
    view.SetScoreSnapshot(true);
    WORD seats[SEAT_COUNT];
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The array is indexed by chair and holds seats; INVALID_CHAIR stands for a chair that is
        // out of the hand.
        seats[chair] = m_cbPlayStatus[chair] != 0 ? SeatOf(chair) : INVALID_CHAIR;
    }
    view.StartOpenAnimation(seats);
    return true;
}

bool CClientEngine::OnSubPlayerExit(const PlayerExitRecord& record) {
    LeaveHand(record.wPlayerID);
    // With the name gone, the score window shows a substitute text for this chair and
    // WriteEndLines leaves it out.
    std::fill(std::begin(m_szNickName[record.wPlayerID]), std::end(m_szNickName[record.wPlayerID]), u'\0');
    return true;
}

// --- the game end ---

void CClientEngine::FillScoreWindow(const GameEndRecord& record, INT64 tax, WORD& winner) {
    CGameScoreWindow& window = m_GameClientView.m_scoreWindow;
    // Rows of an earlier game must not stay beside this one's.
    window.ClearScores();
    // A score of 0 gives no row. The winner is the last chair with a positive score; if there is
    // none, the caller's value stays, which is INVALID_CHAIR. The same tax is shown in each row.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const INT64 score = record.lGameScore[chair];
        if (score == 0) {
            continue;
        }
        if (score > 0) {
            winner = chair;
        }
        window.SetGameTax(tax, chair);
        // The substitute must not be empty, because the score window takes an empty name for an
        // unused row.
        window.SetGameScore(chair, m_szNickName[chair][0] != u'\0' ? m_szNickName[chair] : u"已离开", score);
    }
    window.ShowWindow(SW_SHOW);
}

void CClientEngine::ShowEndCards(const GameEndRecord& record) {
    // Decides which hands the own seat may see: those it was compared with, its own if it looked
    // or was compared, and all hands still in play when the end kind asks for it and the own
    // player is still in.
    const WORD me = MeChair();
    bool compared = false;
    for (WORD other : record.wCompareUser[me]) {
        if (other == INVALID_CHAIR) {
            continue;
        }
        compared = true;
        CCardControl& control = ControlOf(other);
        control.SetShowFace(true);
        control.SetLookMark(false);
        control.SetCardMark(MARK_NONE);
        control.SetCards(record.cbCardData[other], HAND_CARD_COUNT);
    }
    // A hand that was neither looked at nor compared stays face down, unless the block below opens
    // the table.
    if (compared || m_bMingZhu[me] != 0) {
        CCardControl& control = ControlOf(me);
        control.SetCards(record.cbCardData[me], HAND_CARD_COUNT);
        control.SetCardMark(MARK_NONE);
        control.SetShowFace(true);
    }
    if (record.wEndState == END_KIND_SHOW_ALL && m_cbPlayStatus[me] != 0) {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (m_cbPlayStatus[chair] == 0) {
                continue;
            }
            CCardControl& control = ControlOf(chair);
            control.SetCards(record.cbCardData[chair], HAND_CARD_COUNT);
            control.SetShowFace(true);
            control.SetLookMark(false);
            control.SetCardMark(MARK_NONE);
        }
    }
}

void CClientEngine::WriteEndLines(const GameEndRecord& record) {
    if (m_pITableMessageSink == nullptr) {
        return;
    }
    m_pITableMessageSink->AppendSystemText(u"\n本局结束,成绩统计:");
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (m_szNickName[chair][0] == u'\0') {
            continue;
        }
        CString line;
        // The plus flag writes the sign for gains too: 250 appears as +250 and a loss of 250 as
        // -250.
        line.Format(u"\n%s:%+I64d ", static_cast<LPCWSTR>(m_szNickName[chair]), record.lGameScore[chair]);
        if (line.GetLength() > END_LINE_LENGTH - 1) {
            line = line.Left(END_LINE_LENGTH - 1);
        }
        m_pITableMessageSink->AppendNoticeText(line);
    }
}

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    CTableView& view = m_GameClientView;
    const WORD me = MeChair();
    const bool lookon = IsLookonMode();
    KillGameClock(IDI_USER_ADD_SCORE);
    ShowAddScorePanel(false);
    ShowOperationButtons(false);
    view.m_btOpenCard.ShowWindow(SW_HIDE);
    for (CSkinButton* button : {&view.m_btAddScore, &view.m_btCompareCard, &view.m_btGiveUp,
                                &view.m_btLookCard, &view.m_btFollow}) {
        button->EnableWindow(FALSE);
    }
    view.m_addScoreControl.SetCellScore(0);

    // The rate is in thousandths. Multiplying first keeps small rates from vanishing: a cell of
    // 100 at 25 gives 2500 / 1000 = 2, the rest being dropped, while 25 / 1000 alone would be 0.
    const INT64 tax = SaturatingMul(m_lCellScore, record.lGameTax) / 1000;
    WORD winner = INVALID_CHAIR;
    FillScoreWindow(record, tax, winner);
    view.SetScoreSnapshot(false);
    ShowEndCards(record);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const INT64 score = record.lGameScore[chair];
        if (score == 0) {
            continue;
        }
        const WORD seat = SeatOf(chair);
        view.m_scoreNumber[seat].SetScore(score);
        // A hand the record does not show has no type.
        const BYTE* cards = record.cbCardData[chair];
        if (std::find(cards, cards + HAND_CARD_COUNT, BYTE{0}) != cards + HAND_CARD_COUNT) {
            continue;
        }
        // Sorting works on a copy, as the record is const and keeps the server's order for
        // display.
        BYTE sorted[HAND_CARD_COUNT];
        std::copy(cards, cards + HAND_CARD_COUNT, sorted);
        m_GameLogic.SortCardList(sorted, HAND_CARD_COUNT);
        view.m_cardControl[seat].SetCardType(m_GameLogic.GetCardType(sorted, HAND_CARD_COUNT));
    }
    // Started after the loop, when all the numbers have their values.
    view.StartScoreRoll();
    // Without a positive score there is no seat to move the chips to.
    if (IsTableChair(winner)) {
        view.MoveChipsToWinner(SeatOf(winner));
    }
    if (lookon) {
        PlaySound(u"GAME_END");
    } else {
        PlaySound(record.lGameScore[me] > 0 ? u"GAME_WIN" : u"GAME_LOST");
    }
    if (!lookon) {
        view.m_btStart.ShowWindow(SW_SHOW);
        SetGameClock(me, IDI_START_GAME, CLOCK_SECONDS);
    }
    WriteEndLines(record);
    view.SetCompareHint(HINT_NONE);
    SetGameStatus(GS_FREE);
    return true;
}

} // namespace Hessory
