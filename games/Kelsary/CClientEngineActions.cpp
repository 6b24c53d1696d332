// The player's actions and the steps the engine takes between the server's records: the round start
// timer, the betting turn, the submit, the opening, the banker change and the start button.
#include "CClientEngine.h"

#include "SaturatingMath.h"

#include <algorithm>
#include <cstring>

namespace Kelsary {

// --- amounts ---

INT64 CClientEngine::OwnScore() const {
    // With no user at the own chair the score is 0, which leaves no chip allowed.
    IClientUserItem* me = GetTableUserItem(MeChair());
    return me != nullptr ? me->GetUserScore() : 0;
}

// Adds up what is placed but not yet submitted. The sum stops at the type's limit instead of
// wrapping round to a negative total.
INT64 CClientEngine::PendingTotal() const {
    INT64 total = 0;
    for (WORD door = 0; door < SEATS; ++door) {
        total = orvanta::SaturatingAdd(total, m_tableView.PendingBet(door));
    }
    return total;
}

// The smallest of three remainders: the score and the limit less the bets on all doors, and the
// cap less the bets on the active door. With no active door the cap counts in full.
INT64 CClientEngine::AllowedAmount() const {
    const WORD door = m_tableView.ActiveDoor();
    const INT64 onDoor = door < SEATS ? m_tableView.PendingBet(door) : 0;
    const INT64 pending = PendingTotal();
    // Score 5000, limit 2000, cap 800, with 300 on this door and 200 on another: 4500, 1500 and
    // 500, so 500 may be added.
    return std::min({orvanta::SaturatingSub(OwnScore(), pending), orvanta::SaturatingSub(m_betLimit, pending),
                     orvanta::SaturatingSub(m_cap, onDoor)});
}

// Must run after any change to the active door or the pending bets. A chip worth exactly the
// allowed amount stays enabled.
void CClientEngine::UpdateChipButtons() {
    const INT64 allowed = AllowedAmount();
    for (int kind = 0; kind < CHIP_KINDS; ++kind) {
        m_tableView.EnableChipButton(kind, CHIP_VALUES[kind] <= allowed);
    }
}

// --- the round start ---

void CClientEngine::FillPlayers(const BYTE* flags) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        IClientUserItem* user = GetTableUserItem(chair);
        // Given flags decide alone, so a chair may be playing after its user has gone; its stored
        // name is then left as it was.
        const bool playing = flags != nullptr ? flags[chair] != 0 : user != nullptr;
        m_playing[chair] = playing ? 1 : 0;
        if (playing && user != nullptr) {
            CString name = user->GetNickName();
            m_names[chair] = name.GetLength() > NAME_LENGTH ? name.Left(NAME_LENGTH) : name;
        }
    }
}

void CClientEngine::OnRoundStartTimer() {
    // A window timer repeats, so it is stopped first to make this run once a round.
    KillTimer(IDI_ROUND_START);
    // The round opens with the banker's turn, so the acting chair names the banker.
    m_bankerChair = m_actingChair;
    if (IsChair(m_bankerChair)) {
        m_tableView.SetBankerSeat(ViewSeat(m_bankerChair));
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Only the playing chairs' windows are emptied and turned face down.
        if (m_playing[chair] != 0) {
            CCardControl& window = m_tableView.m_tileWindows[ViewSeat(chair)];
            window.SetCards(nullptr, 0);
            window.SetShowFace(false);
        }
    }
    // The banker decides in the dialog, which has its own countdown; everyone else sees the
    // waiting step and a clock on the banker's chair.
    if (IsOwnPlayer(m_bankerChair)) {
        ShowCapDialog();
    } else {
        m_tableView.SetGameStep(STEP_PICK_CAP);
        if (IsChair(m_bankerChair)) {
            SetGameClock(m_bankerChair, IDI_DECIDE, PICK_CAP_SECONDS);
        }
    }
}

void CClientEngine::ShowCapDialog() {
    CDoorCapDialog& dialog = m_tableView.m_capDialog;
    dialog.StartCountdown(true, CAP_COUNTDOWN_MS);
    dialog.ShowWindow(SW_SHOW);
}

void CClientEngine::ShowConfirmDialog(INT64 cap) {
    CCapConfirmDialog& dialog = m_tableView.m_confirmDialog;
    // Set before the dialog is shown, so that the question is drawn with the new amount.
    dialog.SetCap(cap);
    dialog.ShowWindow(SW_SHOW);
    dialog.StartCountdown(true, CONFIRM_COUNTDOWN_MS);
}

// --- betting ---

void CClientEngine::ShowOwnBetControls() {
    // The own door is chosen first because the chip buttons are judged by the active door's bets.
    m_tableView.SetActiveDoor(ViewSeat(MeChair()));
    m_tableView.ShowBetControls(true);
    UpdateChipButtons();
}

// Every client shows the betting step and the acting chair's clock; only the acting player also
// gets the controls.
void CClientEngine::BetTurn() {
    if (IsOwnPlayer(m_actingChair)) {
        ShowOwnBetControls();
    }
    m_tableView.SetGameStep(STEP_BETTING);
    if (IsChair(m_actingChair)) {
        SetGameClock(m_actingChair, IDI_ADD_SCORE, BET_SECONDS);
    }
}

// Sends the pending bets and empties them. It serves both the button and the end of the betting
// clock, so the player's turn always ends here.
void CClientEngine::SubmitBets(bool fromButton) {
    if (!IsChair(m_bankerChair) || !IsChair(MeChair())) {
        return;
    }
    const WORD bankerSeat = ViewSeat(m_bankerChair);
    if (fromButton) {
        bool anyBet = false;
        for (WORD door = 0; door < SEATS; ++door) {
            // Bets on the banker's own door do not count, as they are not sent either.
            anyBet = anyBet || (door != bankerSeat && m_tableView.PendingBet(door) > 0);
        }
        if (!anyBet) {
            return;
        }
    }
    // Stopped before sending, so that the clock cannot reach zero and submit again.
    KillGameClock(IDI_ADD_SCORE);
    m_tableView.ShowBetControls(false);
    // Starts from zeros, so the banker's entry, skipped below, goes out as 0.
    auto record = ZeroedRecord<BetsRecord>();
    const WORD ownSeat = ViewSeat(MeChair());
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair == m_bankerChair) {
            continue;
        }
        // The view keeps bets by seat and the record wants them by chair: what lies on seat
        // ViewSeat(2) goes out as bets[2].
        const WORD door = ViewSeat(chair);
        const INT64 amount = std::max<INT64>(0, m_tableView.PendingBet(door));
        record.bets[chair] = amount;
        if (amount > 0) {
            m_tableView.MoveChips(ownSeat, door, MOVE_BET, amount);
        }
    }
    // Emptied only after the loop above has copied the amounts into the record.
    for (WORD door = 0; door < SEATS; ++door) {
        m_tableView.AddPendingBet(door, 0);
    }
    // With no active door, further chip and all-in messages are ignored.
    m_tableView.SetActiveDoor(NO_SEAT);
    if (!IsLookonMode()) {
        SendSocketData(SUB_C_BETS, &record, sizeof record);
    }
}

// --- the opening ---

void CClientEngine::OfferOwnOpening() {
    ActiveTovrel();
    m_tableView.m_tileWindows[OWN_SEAT].SetPeekEnabled(true);
    m_tableView.m_btOpen.ShowWindow(SW_SHOW);
    // Opens the hand if the player does not; OpenOwnHand stops this timer when the button comes
    // first.
    SetTimer(IDI_AUTO_OPEN, AUTO_OPEN_DELAY, nullptr);
}

void CClientEngine::MarkUnopenedHands() {
    for (WORD seat = 0; seat < SEATS; ++seat) {
        const CCardControl& window = m_tableView.m_tileWindows[seat];
        // A seat is still waited for when it has tiles and they are face down, so empty seats get
        // no mark.
        m_tableView.SetOpenWaitMark(seat, window.GetCardCount() > 0 && !window.IsShowFace());
    }
}

// Takes the deal off the wall count and starts the opening for everyone; only a player whose hand
// is still face down is offered the button.
void CClientEngine::OpenPhase() {
    const BYTE wall = m_tableView.WallRemaining();
    // Zero, as left by a banker change, stands for a fresh wall. Otherwise 9 are taken off, 31
    // becoming 22, and a count of 1 to 8 stays as it is, since 5 - 9 would wrap to 252 in a BYTE.
    if (wall == 0) {
        m_tableView.SetWallRemaining(WALL_TILES - 9);
    } else if (wall >= 9) {
        m_tableView.SetWallRemaining(static_cast<BYTE>(wall - 9));
    }
    if (!m_tableView.m_tileWindows[OWN_SEAT].IsShowFace() && !IsLookonMode() && IsChair(MeChair())) {
        OfferOwnOpening();
    }
    m_tableView.SetGameStep(STEP_OPENING);
    if (IsChair(MeChair())) {
        SetGameClock(MeChair(), IDI_DECIDE, OPEN_SECONDS);
    }
    // Last, because it reads the tile windows as the deal left them.
    MarkUnopenedHands();
}

// Reached from the button and from the automatic timer. It withdraws both, so the path not taken
// does not send a second opening.
void CClientEngine::OpenOwnHand() {
    m_tableView.SetOpenWaitMark(OWN_SEAT, false);
    m_tableView.m_tileWindows[OWN_SEAT].SetShowFace(true);
    m_tableView.m_tileWindows[OWN_SEAT].SetPeekEnabled(false);
    KillTimer(IDI_AUTO_OPEN);
    m_tableView.m_btOpen.ShowWindow(SW_HIDE);
    if (!IsLookonMode()) {
        SendSocketData(SUB_C_OPEN_CARD);
    }
    PlaySound(u"OPEN_CARD");
}

// --- the banker change and the start ---

void CClientEngine::ApplyBankerChange() {
    if (!m_changePending) {
        return;
    }
    m_changePending = false;
    // The reason is taken and both fields are cleared before the later returns, so a change is
    // applied and announced at most once.
    const BYTE reason = std::exchange(m_pendingReason, BYTE{0});
    if (!IsChair(m_bankerChair)) {
        return;
    }
    // m_bankerChair already holds the new banker here; this step only brings the table in line
    // with it.
    m_tableView.SetBankerSeat(ViewSeat(m_bankerChair));
    // A new banker starts with a fresh wall: no count, no history and no cap shown.
    m_tableView.SetWallRemaining(0);
    m_tableView.SetHistoryTiles(nullptr, 0);
    m_tableView.SetDoorCap(0);
    IClientUserItem* banker = GetTableUserItem(m_bankerChair);
    // The table is already updated at this point; only the chat line is dropped when the sink or
    // the banker is absent, or the reason is neither of the two with a text.
    if (m_pITableMessageSink == nullptr || banker == nullptr ||
        (reason != CHANGE_LOWEST_HAND && reason != CHANGE_BANKER_LEFT)) {
        return;
    }
    CString text;
    if (reason == CHANGE_LOWEST_HAND) {
        text.Format(u"\n庄家牌最小,下局由[%s]做庄!", banker->GetNickName());
    } else {
        text.Format(u"\n庄家离开,下局由[%s]做庄", banker->GetNickName());
    }
    m_pITableMessageSink->AppendSystemText(text);
}

void CClientEngine::ShowStartButton() {
    ActiveTovrel();
    m_tableView.m_btStart.ShowWindow(SW_SHOW);
    m_tableView.m_btStart.SetFocus();
    if (IsChair(MeChair())) {
        // When this clock runs out on a player's own chair, OnEventClockTick closes the main
        // window.
        SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
    }
}

// Clears one round's state and its traces on the table. The banker, the cap and the cached view
// seats are left as they are.
void CClientEngine::ClearTable() {
    std::fill(std::begin(m_playing), std::end(m_playing), 0);
    std::memset(m_dealtTiles, 0, sizeof m_dealtTiles);
    for (CString& name : m_names) {
        name.Empty();
    }
    m_pendingReason = 0;
    m_changePending = false;
    m_betLimit = 0;
    m_actingChair = INVALID_CHAIR;
    std::fill(std::begin(m_gameScores), std::end(m_gameScores), 0);
    std::fill(std::begin(m_keptValues), std::end(m_keptValues), 0);
    for (WORD seat = 0; seat < SEATS; ++seat) {
        m_tableView.AddPendingBet(seat, 0);
        // Bets are kept for each pair of betting seat and door, so every combination is cleared.
        for (WORD door = 0; door < SEATS; ++door) {
            m_tableView.SetDoorBet(seat, door, 0);
        }
        m_tableView.SetWaitMark(seat, false);
        m_tableView.SetOpenWaitMark(seat, false);
        // Emptying the tiles also shrinks the window to no width through UpdateLayout.
        m_tableView.m_tileWindows[seat].SetCards(nullptr, 0);
        m_tableView.m_tileWindows[seat].SetShowFace(false);
    }
    m_tableView.SetStartTile(0);
}

// A user looking on only gets a cleared table; a player also reports ready to the server.
void CClientEngine::OnStart() {
    ClearTable();
    if (!IsLookonMode()) {
        // Left running, the start clock would close the window of a player who has already
        // started.
        KillGameClock(IDI_START_GAME);
        m_tableView.m_btStart.ShowWindow(SW_HIDE);
        SendUserReady(nullptr, 0);
    }
}

} // namespace Kelsary
