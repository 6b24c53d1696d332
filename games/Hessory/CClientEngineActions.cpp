// The own player's actions: the buttons, the add-score panel, the compare choice, and the costs paid
// locally before they are sent.
#include "CClientEngine.h"

#include "SaturatingAmount.h"
#include "classlib/CWinApp.h"

#include <algorithm>

namespace Hessory {

// --- the buttons ---

void CClientEngine::ShowOperationButtons(bool show) {
    CTableView& view = m_GameClientView;
    const int command = show ? SW_SHOW : SW_HIDE;
    for (CSkinButton* button : {&view.m_btAddScore, &view.m_btCompareCard, &view.m_btGiveUp,
                                &view.m_btLookCard, &view.m_btFollow}) {
        button->ShowWindow(command);
    }
}

// The panel is switched separately from the operation row: OnShowAddScore shows one and hides the
// other, and OnCancelAddScore does the reverse. The own look flag is copied to the panel on each
// call, so a look between two openings reaches it.
void CClientEngine::ShowAddScorePanel(bool show) {
    CTableView& view = m_GameClientView;
    const int command = show ? SW_SHOW : SW_HIDE;
    for (CSkinButton* button :
         {&view.m_btMaxScore, &view.m_btMinScore, &view.m_btCancel, &view.m_btConfirm}) {
        button->ShowWindow(command);
    }
    view.m_addScoreControl.ShowWindow(command);
    view.m_addScoreControl.m_lookedFlag = m_bMingZhu[MeChair()];
    view.RefreshView();
}

// Sets up the own player's turn from the stakes: the whole row is shown first, then single buttons
// are disabled or swapped. It reads m_bMingZhu, m_lTableScore, m_lCurrentTimes and the banker, so
// a caller has to update these before the call.
void CClientEngine::UpdateControls() {
    CTableView& view = m_GameClientView;
    const WORD me = MeChair();
    const bool looked = m_bMingZhu[me] != 0;
    ShowOperationButtons(true);
    ActiveTovrel();
    view.m_btGiveUp.EnableWindow(TRUE);
    view.m_btLookCard.EnableWindow(looked ? FALSE : TRUE);
    // What the own player may still put on the table: the personal limit less what is already
    // paid.
    const INT64 room = SaturatingSub(m_lUserMaxScore, m_lTableScore[me]);
    // A looked hand needs more room because its costs are higher. With m_lMaxScore at 100 the
    // bounds are 600 looked and 500 not looked, so a room of 550 lets an unlooked hand go on and
    // stops a looked one.
    if (room < SaturatingMul(looked ? 6 : 5, m_lMaxScore)) {
        view.m_btFollow.EnableWindow(FALSE);
        view.m_btAddScore.EnableWindow(FALSE);
        view.m_btCompareCard.EnableWindow(FALSE);
        // With too little room, opening takes the place of comparing. The return keeps the rules
        // below from enabling the bet buttons again; giving up and looking stay as set above.
        view.m_btOpenCard.ShowWindow(SW_SHOW);
        view.m_btCompareCard.ShowWindow(SW_HIDE);
        return;
    }
    const WORD previous = PreviousPlayingChair();
    // OnSubGameStart puts one m_lCellScore on the table for each player, so a total of exactly
    // that means the previous player has paid nothing beyond the start stake. There is then no bet
    // to follow.
    const bool previousPaidCell = IsTableChair(previous) && m_lTableScore[previous] == m_lCellScore;
    view.m_btFollow.EnableWindow(previousPaidCell ? FALSE : TRUE);
    // Raising ends once the current bet reaches the maximum: with a cell of 10 and a maximum of
    // 50, times 4 gives 40 and still allows it, times 5 gives 50 and does not.
    view.m_btAddScore.EnableWindow(SaturatingMul(m_lCurrentTimes, m_lCellScore) < m_lMaxScore ? TRUE : FALSE);
    // The banker may compare from the start. Another player must have the start stake and at least
    // as much again on the table, for example 20 with a cell of 10.
    const bool mayCompare = me == m_wBankerUser || m_lTableScore[me] >= SaturatingMul(2, m_lCellScore);
    view.m_btCompareCard.EnableWindow(mayCompare ? TRUE : FALSE);
}

// --- costs ---

INT64 CClientEngine::FollowCost() const {
    // A looked hand pays double: times 3 and a cell of 10 cost 30 unlooked and 60 looked.
    return SaturatingMul(SaturatingMul(m_lCurrentTimes, m_lCellScore), m_bMingZhu[MeChair()] != 0 ? 2 : 1);
}

// Twice the FollowCost in both cases: times 3 and a cell of 10 cost 60 unlooked and 120 looked.
// OnCompareCard and OnOpenCard both charge it.
INT64 CClientEngine::ComparePayment() const {
    return SaturatingMul(SaturatingMul(m_lCurrentTimes, m_lCellScore), m_bMingZhu[MeChair()] != 0 ? 4 : 2);
}

// Books the own payment at once, without waiting for the server. OnSubAddScore therefore skips the
// own chair unless looking on; booking there too would count the amount twice.
void CClientEngine::Pay(INT64 amount) {
    const WORD me = MeChair();
    m_lTableScore[me] = SaturatingAdd(m_lTableScore[me], amount);
    m_GameClientView.SetUserTableScore(SeatOf(me), m_lTableScore[me], amount);
    m_GameClientView.StartChipMove();
}

// The amount must be the one given to Pay, since the own total is not corrected from the server's
// answer. The kind tells a plain bet from the payment for a compare or an open.
void CClientEngine::SendAddScore(INT64 amount, WORD kind) {
    auto request = ZeroedRecord<AddScoreRequest>();
    request.lScore = amount;
    request.wState = kind;
    SendSocketData(SUB_C_ADD_SCORE, &request, sizeof request);
}

// Takes a table chair, not a view seat; OnCompareTarget converts before calling.
void CClientEngine::SendCompareWith(WORD chair) {
    auto request = ZeroedRecord<CompareCardRequest>();
    request.wCompareUser = chair;
    SendSocketData(SUB_C_COMPARE_CARD, &request, sizeof request);
}

// --- engine messages ---

LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // Serves the start button and also OnSubGameStart, which calls it for a watcher, who gets no
    // start button. The table is cleared in both cases, but the start clock and the ready message
    // belong to a real player.
    CTableView& view = m_GameClientView;
    const bool lookon = IsLookonMode();
    if (!lookon) {
        KillGameClock(IDI_START_GAME);
    }
    view.FinishChipMove();
    view.StopScoreRoll();
    view.SetBankerUser(INVALID_CHAIR);
    view.SetBetLimits(0, 0);
    view.m_btStart.ShowWindow(SW_HIDE);
    view.m_scoreWindow.ShowWindow(SW_HIDE);
    view.SetUserTableScore(INVALID_CHAIR, 0, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_bMingZhu[seat] = 0;
        view.m_scoreNumber[seat].Reset();
        CCardControl& control = view.m_cardControl[seat];
        control.SetCards(nullptr, 0);
        control.SetShowFace(false);
        control.SetCardMark(MARK_NONE);
        control.SetLookMark(false);
        control.SetSelectable(false);
        control.SetCardType(0);
    }
    view.m_jettonControl.Reset();
    m_wCurrentUser = INVALID_CHAIR;
    m_wBankerUser = INVALID_CHAIR;
    // The names are filled as one flat block. The byte size is divided by sizeof(WCHAR) because
    // the pointer steps in characters. An empty name later marks a chair that WriteEndLines leaves
    // out.
    std::fill(&m_szNickName[0][0], &m_szNickName[0][0] + sizeof m_szNickName / sizeof(WCHAR), u'\0');
    std::fill(std::begin(m_cbPlayStatus), std::end(m_cbPlayStatus), 0);
    std::fill(std::begin(m_lTableScore), std::end(m_lTableScore), 0);
    // A new hand is not known yet: the last game's cards must not come back on the own seat.
    std::fill(&m_cbHandCardData[0][0], &m_cbHandCardData[0][0] + sizeof m_cbHandCardData, BYTE{0});
    m_lMaxScore = 0;
    m_lCellScore = 0;
    if (!lookon) {
        SendUserReady(nullptr, 0);
    }
    return 0;
}

LRESULT CClientEngine::OnShowAddScore(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CAddScoreControl& panel = m_GameClientView.m_addScoreControl;
    panel.SetMaxScore(m_lMaxScore);
    // The panel opens at the current bet, before any doubling: OnAddScore doubles the chosen
    // amount for a looked hand.
    panel.SetScore(SaturatingMul(m_lCurrentTimes, m_lCellScore));
    ShowAddScorePanel(true);
    ShowOperationButtons(false);
    return 0;
}

LRESULT CClientEngine::OnClearScore(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // Goes back to the value OnShowAddScore opened the panel with, not to zero.
    m_GameClientView.m_addScoreControl.SetScore(SaturatingMul(m_lCurrentTimes, m_lCellScore));
    return 0;
}

LRESULT CClientEngine::OnMaxScore(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // OnStart sets the maximum to 0 until the start record arrives; the panel keeps its amount in
    // that time.
    if (m_lMaxScore > 0) {
        m_GameClientView.m_addScoreControl.SetScore(m_lMaxScore);
    }
    return 0;
}

LRESULT CClientEngine::OnCancelAddScore(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    ShowAddScorePanel(false);
    ShowOperationButtons(true);
    return 0;
}

LRESULT CClientEngine::OnAddScore(WPARAM wParam, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CTableView& view = m_GameClientView;
    KillGameClock(IDI_USER_ADD_SCORE);
    // A wParam of 0 takes the panel's amount, any other value follows the current bet. Following
    // at times 3 and a cell of 10 gives 30, and 60 after the doubling below, the same as
    // FollowCost.
    INT64 amount =
        wParam == 0 ? view.m_addScoreControl.m_amount : SaturatingMul(m_lCurrentTimes, m_lCellScore);
    if (m_bMingZhu[MeChair()] != 0) {
        amount = SaturatingMul(amount, 2);
    }
    Pay(amount);
    ShowAddScorePanel(false);
    view.m_btOpenCard.ShowWindow(SW_HIDE);
    view.m_btAddScore.SetButtonImage(IDB_ADD_SCORE_BUTTON, AfxGetInstanceHandle(), false, false);
    ShowOperationButtons(false);
    // Hiding alone would not last, because ShowOperationButtons(true) brings the row back without
    // touching its enabled state. Disabled buttons stay so until UpdateControls decides again.
    for (CSkinButton* button : {&view.m_btAddScore, &view.m_btCompareCard, &view.m_btGiveUp,
                                &view.m_btLookCard, &view.m_btFollow}) {
        button->EnableWindow(FALSE);
    }
    Repaint();
    PlaySound(u"ADD_SCORE");
    SendAddScore(amount, ADD_KIND_BET);
    return 0;
}

LRESULT CClientEngine::OnLookCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    KillGameClock(IDI_USER_ADD_SCORE);
    // Looking does not end the turn, so the own clock starts again with the full time.
    SetGameClock(MeChair(), IDI_USER_ADD_SCORE, CLOCK_SECONDS);
    // The flag must be set before UpdateControls, which then disables the look button and applies
    // the looked bound to the room. The cards themselves come later, in OnSubLookCard.
    m_bMingZhu[MeChair()] = 1;
    SendSocketData(SUB_C_LOOK_CARD);
    UpdateControls();
    PlaySound(u"CENTER_SEND_CARD");
    return 0;
}

LRESULT CClientEngine::OnGiveUp(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CTableView& view = m_GameClientView;
    // Only the display and the clock change here. The chair leaves the hand when the server's
    // record reaches OnSubGiveUp.
    KillGameClock(IDI_USER_ADD_SCORE);
    PlaySound(u"GIVE_UP");
    ShowAddScorePanel(false);
    view.m_btOpenCard.ShowWindow(SW_HIDE);
    for (CSkinButton* button : {&view.m_btAddScore, &view.m_btCompareCard, &view.m_btGiveUp,
                                &view.m_btLookCard, &view.m_btFollow}) {
        button->EnableWindow(FALSE);
    }
    ControlOf(MeChair()).SetCardMark(MARK_GIVE_UP);
    SendSocketData(SUB_C_GIVE_UP);
    return 0;
}

// The result is indexed by view seat, while m_cbPlayStatus is indexed by chair. The own seat and
// the seats out of the hand stay 0. The range test keeps a chair without a valid seat from writing
// past the array.
void CClientEngine::BuildCompareFlags(int flags[SEAT_COUNT]) const {
    std::fill(flags, flags + SEAT_COUNT, 0);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != MeChair() && m_cbPlayStatus[chair] != 0) {
            const WORD seat = SeatOf(chair);
            if (seat < SEAT_COUNT) {
                flags[seat] = 1;
            }
        }
    }
}

// Opens the choice of an opponent when more than one is possible. It ends in OnCompareTarget when
// a seat is picked, or in OnCompareClockExpired when the time runs out; both close the choice and
// send the compare.
void CClientEngine::StartCompareChoice() {
    int flags[SEAT_COUNT];
    BuildCompareFlags(flags);
    m_GameClientView.SetCompareChoose(true, flags);
    SendSocketData(SUB_C_WAIT_COMPARE);
    SetGameClock(MeChair(), IDI_USER_COMPARE_CARD, CLOCK_SECONDS);
    m_GameClientView.SetCompareHint(HINT_CHOOSE);
}

LRESULT CClientEngine::OnCompareCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CTableView& view = m_GameClientView;
    const WORD me = MeChair();
    KillGameClock(IDI_USER_ADD_SCORE);
    ShowAddScorePanel(false);
    for (CSkinButton* button : {&view.m_btAddScore, &view.m_btCompareCard, &view.m_btGiveUp,
                                &view.m_btLookCard, &view.m_btFollow}) {
        button->EnableWindow(FALSE);
    }
    // Must be read before Pay raises the total. With a cell of 10 a banker's first compare starts
    // from 10; after paying 20 the total is 30 and the test below would fail.
    const INT64 totalBefore = m_lTableScore[me];
    const INT64 payment = ComparePayment();
    Pay(payment);
    SendAddScore(payment, ADD_KIND_COMPARE);
    const bool bankerFirstCompare = me == m_wBankerUser && totalBefore == m_lCellScore;
    // Nothing to choose here: with two in the hand there is one opponent, and a banker who has
    // paid just the start stake is matched with the previous playing chair.
    if (bankerFirstCompare || ChairsInHand() == 2) {
        SendCompareWith(PreviousPlayingChair());
        return 0;
    }
    StartCompareChoice();
    return 0;
}

LRESULT CClientEngine::OnCompareTarget(WPARAM wParam, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    WORD target = INVALID_CHAIR;
    // The view reports a seat in wParam, and the server wants a chair, so the chair whose seat
    // matches is looked up.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (SeatOf(chair) == wParam) {
            target = chair;
            break;
        }
    }
    KillGameClock(IDI_USER_COMPARE_CARD);
    m_GameClientView.SetCompareChoose(false, nullptr);
    SendCompareWith(target);
    return 0;
}

void CClientEngine::OnCompareClockExpired() {
    KillGameClock(IDI_USER_COMPARE_CARD);
    if (IsLookonMode()) {
        return;
    }
    m_GameClientView.SetCompareChoose(false, nullptr);
    // A player who does not choose in time gets the same opponent as in the automatic case of
    // OnCompareCard. The payment was already made there, so none follows here.
    SendCompareWith(PreviousPlayingChair());
}

LRESULT CClientEngine::OnOpenCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    CTableView& view = m_GameClientView;
    KillGameClock(IDI_USER_ADD_SCORE);
    view.m_btGiveUp.EnableWindow(FALSE);
    view.m_btLookCard.EnableWindow(FALSE);
    view.m_btOpenCard.ShowWindow(SW_HIDE);
    if (ChairsInHand() == 2) {
        // With two players an open is an ordinary compare. OnCompareCard pays for itself, so the
        // return has to come before the payment below or the cost would be charged twice.
        return OnCompareCard(0, 0);
    }
    // With more players the compare price is paid and the whole table is asked to open; the answer
    // comes to OnSubOpenCard.
    const INT64 payment = ComparePayment();
    Pay(payment);
    SendAddScore(payment, ADD_KIND_OPEN);
    SendSocketData(SUB_C_OPEN_CARD);
    return 0;
}

LRESULT CClientEngine::OnSendCardFinish(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsTableChair(m_wCurrentUser)) {
        return 0;
    }
    // OnSubGameStart sets the current player but starts no clock, so the time for the first turn
    // does not run during the deal.
    SetGameClock(m_wCurrentUser, IDI_USER_ADD_SCORE, CLOCK_SECONDS);
    if (IsOwnTurn()) {
        ActiveTovrel();
        UpdateControls();
    }
    return 0;
}

LRESULT CClientEngine::OnAnimationFinish(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const WORD me = MeChair();
    const bool lookon = IsLookonMode();
    // Both animations end here. A valid m_wWinnerUser, set by OnSubOpenCard, means the open;
    // otherwise a valid m_wLostUser, set by OnSubCompareCard, means a compare.
    if (IsTableChair(m_wWinnerUser)) {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (m_cbPlayStatus[chair] == 0 || chair == m_wWinnerUser) {
                continue;
            }
            ControlOf(chair).SetCardMark(MARK_LOST);
            if (chair == me && !lookon) {
                SetGameStatus(GS_FREE);
                PlaySound(u"GAME_LOST");
            }
        }
        // Cleared so that a later compare animation is not taken for an open.
        m_wWinnerUser = INVALID_CHAIR;
        SendSocketData(SUB_C_FINISH_FLASH);
    } else if (IsTableChair(m_wLostUser)) {
        ControlOf(me).SetCards(m_cbHandCardData[me], HAND_CARD_COUNT);
        if (!lookon && m_wLostUser == me) {
            PlaySound(u"GAME_LOST");
        }
        // OnSubCompareCard has already taken the loser out of the hand, so more than one left
        // means play goes on with the turn from that record.
        if (ChairsInHand() > 1) {
            if (IsOwnTurn()) {
                UpdateControls();
            }
            SetTurnClock(m_wCurrentUser, IDI_USER_ADD_SCORE);
        } else {
            // One player at most is left, and the first set status is that survivor: statuses 0,
            // 0, 1 give chair 2. The survivor and the loser report the end of the animation, the
            // other chairs stay silent.
            const auto* first = std::find_if(std::begin(m_cbPlayStatus), std::end(m_cbPlayStatus),
                                             [](BYTE flag) { return flag != 0; });
            const bool ownFirst =
                first != std::end(m_cbPlayStatus) && first - std::begin(m_cbPlayStatus) == me;
            if (ownFirst || m_wLostUser == me) {
                SendSocketData(SUB_C_FINISH_FLASH);
            }
        }
    }
    IClientUserItem* own = GetMeUserItem();
    if (own == nullptr || own->GetUserStatus() == 6 || own->GetUserStatus() == 100) {
        ControlOf(me).SetCards(nullptr, 0);
    }
    return 0;
}

} // namespace Hessory
