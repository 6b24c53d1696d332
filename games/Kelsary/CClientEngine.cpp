/*
 * Receives the frame's events, the server's records and the window messages of the table, and
 * turns them into state changes and calls on the table view. A record passes a size check here and
 * then a handler that returns whether it was accepted; a mid-game join goes the same way through
 * ReadStatus. Window messages carry the player's choices and the ends of animations, and the
 * latter move the round on: shuffle to betting, deal to opening, settlement to the next start.
 * Sending to the server is skipped for a user who is looking on.
 */
#include "CClientEngine.h"

#include "CGameOptionDialog.h"
#include "SaturatingMath.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cstring>

namespace Kelsary {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Accepts exactly sizeof(Record) bytes and leaves record untouched otherwise. Copying avoids
// reading the frame's buffer through a pointer that may not be aligned for Record.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnMessageStart)
ON_MESSAGE(IDM_SELECT_DOOR, OnMessageSelectDoor)
ON_MESSAGE(IDM_SUBMIT_BETS, OnMessageSubmitBets)
ON_MESSAGE(IDM_OPEN_CARD, OnMessageOpenCard)
ON_MESSAGE(IDM_ADD_JETTON, OnMessageAddJetton)
ON_MESSAGE(IDM_ALL_IN, OnMessageAllIn)
ON_MESSAGE(IDM_CLEAR_BETS, OnMessageClearBets)
ON_MESSAGE(IDM_CAP_CHOSEN, OnMessageCapChosen)
ON_MESSAGE(IDM_CAP_ANSWER, OnMessageCapAnswer)
ON_MESSAGE(IDM_UNUSED, OnMessageIgnored)
ON_MESSAGE(IDM_SHUFFLE_DONE, OnMessageShuffleDone)
ON_MESSAGE(IDM_DEAL_DONE, OnMessageDealDone)
ON_MESSAGE(IDM_SETTLEMENT_DONE, OnMessageSettlementDone)
END_MESSAGE_MAP()

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
    // Without the table service the registration is skipped, but the icons are still set and the
    // start still succeeds.
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"二八杠");
    }
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        mainWindow->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        mainWindow->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    return true;
}

bool CClientEngine::OnEngineReset() {
    m_bankerChair = INVALID_CHAIR;
    m_actingChair = INVALID_CHAIR;
    m_betLimit = 0;
    m_cap = 0;
    std::fill(std::begin(m_playing), std::end(m_playing), 0);
    std::memset(m_dealtTiles, 0, sizeof m_dealtTiles);
    for (CString& name : m_names) {
        name.Empty();
    }
    m_pendingReason = 0;
    m_changePending = false;
    std::fill(std::begin(m_gameScores), std::end(m_gameScores), 0);
    std::fill(std::begin(m_keptValues), std::end(m_keptValues), 0);
    // Empties the cache of ViewSeat, so that seats are worked out again from the user's chair
    // after the reset.
    std::fill(std::begin(m_viewSeats), std::end(m_viewSeats), INVALID_CHAIR);
    // A round start still waiting would otherwise run against the chairs just cleared.
    KillTimer(IDI_ROUND_START);
    m_historyScore.Reset();
    return true;
}

bool CClientEngine::OnEventClockStop(WORD) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void*, WORD) {
    return true;
}

bool CClientEngine::AllowBackGroundSound(bool allow) {
    // The base class's result is dropped; the caller always gets true.
    CTovrelEngine::AllowBackGroundSound(allow);
    return true;
}

void CClientEngine::ShowGameOption() {
    CGameOptionDialog dialog;
}

void CClientEngine::OnUserEnterChair(IClientUserItem*, WORD chair, bool lookon) {
    if (!lookon) {
        m_historyScore.Clear(chair);
    }
    Repaint();
}

void CClientEngine::OnUserLeaveChair(IClientUserItem*, WORD chair, bool lookon) {
    if (!lookon) {
        m_historyScore.Clear(chair);
    }
    Repaint();
}

void CClientEngine::OnUserScoreChair(IClientUserItem*, WORD, bool) {}

void CClientEngine::OnUserStatusChair(IClientUserItem*, WORD, bool) {}

// A user entering or leaving a chair reaches the first two; score and status changes the other two.
void CClientEngine::OnEventUserEnter(IClientUserItem* user, bool lookon) {
    if (user != nullptr) {
        OnUserEnterChair(user, user->GetChairID(), lookon);
    }
}

void CClientEngine::OnEventUserLeave(IClientUserItem* user, bool lookon) {
    if (user != nullptr) {
        OnUserLeaveChair(user, user->GetChairID(), lookon);
    }
}

void CClientEngine::OnEventUserScore(IClientUserItem* user, bool lookon) {
    if (user != nullptr) {
        OnUserScoreChair(user, user->GetChairID(), lookon);
    }
    Repaint();
}

void CClientEngine::OnEventUserStatus(IClientUserItem* user, bool lookon) {
    if (user != nullptr) {
        OnUserStatusChair(user, user->GetChairID(), lookon);
    }
    Repaint();
}

// Converts a server chair to the seat where it is drawn, asking the frame once per chair and then
// answering from m_viewSeats. A chair out of range comes back unchanged, so callers that index
// with the result must check IsChair first.
WORD CClientEngine::ViewSeat(WORD chair) {
    if (!IsChair(chair)) {
        return chair;
    }
    if (m_viewSeats[chair] == INVALID_CHAIR) {
        const WORD seat = SwitchViewChairID(chair);
        // An answer over 3 cannot index the four seats, so the chair number stands in.
        m_viewSeats[chair] = seat > 3 ? chair : seat;
    }
    return m_viewSeats[chair];
}

// --- clocks ---

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    // Other clocks are acknowledged without a sound or an action.
    if (clockId != IDI_START_GAME && clockId != IDI_ADD_SCORE && clockId != IDI_DECIDE) {
        return true;
    }
    const bool ownActing = m_actingChair == MeChair() && !IsLookonMode();
    // The warning sounds at 5, 4, 3, 2 and 1 seconds. At 0 it sounds only for a betting turn that
    // is not the user's own, since the own turn submits at that moment.
    if ((secondsLeft >= 1 && secondsLeft <= WARN_SECONDS) ||
        (secondsLeft == 0 && clockId == IDI_ADD_SCORE && !ownActing)) {
        PlaySound(u"GAME_WARN");
    }
    if (secondsLeft != 0) {
        return true;
    }
    if (clockId == IDI_START_GAME) {
        // A player who lets the start clock run out leaves the table: the main window is asked to
        // close.
        if (IsOwnPlayer(chair)) {
            PostCloseToMainWindow();
        }
    } else if (clockId == IDI_ADD_SCORE) {
        if (ownActing) {
            // False marks a forced submit, which goes out even with no bet placed.
            SubmitBets(false);
        }
    } else {
        // Nothing is decided here: the cap dialog has its own countdown, and the own hand opens
        // through IDI_AUTO_OPEN.
        KillGameClock(IDI_DECIDE);
    }
    return true;
}

// Posted rather than sent, so the window closes after the clock callback has returned, not inside
// it.
void CClientEngine::PostCloseToMainWindow() {
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        mainWindow->PostMessage(WM_CLOSE);
    }
}

// --- records ---

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_BET_TURN: {
        auto record = ZeroedRecord<BetTurnRecord>();
        return ReadRecord(data, size, record) && OnSubBetTurn(record);
    }
    case SUB_S_ADD_SCORE: {
        auto record = ZeroedRecord<AddScoreRecord>();
        return ReadRecord(data, size, record) && OnSubAddScore(record);
    }
    case SUB_S_PLAYER_EXIT: {
        auto record = ZeroedRecord<ChairRecord>();
        return ReadRecord(data, size, record) && OnSubPlayerExit(record);
    }
    case SUB_S_SEND_CARD: {
        auto record = ZeroedRecord<SendCardRecord>();
        return ReadRecord(data, size, record) && OnSubSendCard(record);
    }
    case SUB_S_GAME_END: {
        auto record = ZeroedRecord<GameEndRecord>();
        if (!ReadRecord(data, size, record) || !IsEndKind(record.endKind)) {
            return false;
        }
        // Comes after the checks, so a refused record does not disturb a deal in progress, and
        // before the handler, so the end is shown on a table whose deal has been flushed.
        m_tableView.FlushDeal();
        return OnSubGameEnd(record);
    }
    case SUB_S_OPEN_CARD: {
        auto record = ZeroedRecord<ChairRecord>();
        return ReadRecord(data, size, record) && OnSubOpenCard(record);
    }
    case SUB_S_BANKER_CHANGE: {
        auto record = ZeroedRecord<BankerChangeRecord>();
        return ReadRecord(data, size, record) && OnSubBankerChange(record);
    }
    case SUB_S_ROUND_START: {
        auto record = ZeroedRecord<RoundStartRecord>();
        return ReadRecord(data, size, record) && OnSubRoundStart(record);
    }
    case SUB_S_CAP_SET: {
        auto record = ZeroedRecord<CapSetRecord>();
        return ReadRecord(data, size, record) && OnSubCapSet(record);
    }
    case SUB_S_CAP_ANSWER: {
        auto record = ZeroedRecord<CapAnswerRecord>();
        return ReadRecord(data, size, record) && OnSubCapAnswer(record);
    }
    default:
        return true;
    }
}

// Reads a status whose tail is cut short: the sender leaves out one history byte for each tile
// still in the wall. With 9 remaining, the size must be sizeof(Record) - 9 and the first
// WALL_TILES - 9 history tiles are checked. This needs history to be the last member of Record;
// the bytes left out keep the zeros the caller put there.
template <class Record> bool CClientEngine::ReadStatus(const void* data, WORD size, Record& record) const {
    constexpr std::size_t wallAt = offsetof(Record, wallRemaining);
    // The wall count is read from the raw bytes before the full size is known, so the data must at
    // least reach it.
    if (data == nullptr || size <= wallAt) {
        return false;
    }
    const BYTE remaining = static_cast<const BYTE*>(data)[wallAt];
    if (remaining > WALL_TILES || size != sizeof(Record) - remaining) {
        return false;
    }
    std::memcpy(&record, data, size);
    return AreWallTiles(record.history, WALL_TILES - remaining);
}

// Restores the table for a user who arrives in any phase. Free and cap picking share one record
// layout and differ only in their handler; an unknown status is accepted and ignored.
bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool, void* data, WORD size) {
    switch (gameStatus) {
    case GS_FREE: {
        auto record = ZeroedRecord<StatusFreeRecord>();
        return ReadStatus(data, size, record) && OnStatusFree(record);
    }
    case GS_PICK_CAP: {
        auto record = ZeroedRecord<StatusFreeRecord>();
        return ReadStatus(data, size, record) && OnStatusPickCap(record);
    }
    case GS_CONFIRM_CAP: {
        auto record = ZeroedRecord<StatusConfirmRecord>();
        return ReadStatus(data, size, record) && OnStatusConfirm(record);
    }
    case GS_BETTING: {
        auto record = ZeroedRecord<StatusBettingRecord>();
        return ReadStatus(data, size, record) && OnStatusBetting(record);
    }
    case GS_OPENING: {
        auto record = ZeroedRecord<StatusOpeningRecord>();
        return ReadStatus(data, size, record) && OnStatusOpening(record);
    }
    default:
        return true;
    }
}

// Both own timers repeat until killed, and the functions called here kill them. Other ids go on to
// the base class.
void CClientEngine::OnTimer(UINT_PTR id) {
    if (id == IDI_ROUND_START) {
        OnRoundStartTimer();
    } else if (id == IDI_AUTO_OPEN) {
        OpenOwnHand();
    } else {
        CTovrelEngine::OnTimer(id);
    }
}

// --- engine messages ---

LRESULT CClientEngine::OnMessageStart(WPARAM, LPARAM) {
    OnStart();
    return 0;
}

LRESULT CClientEngine::OnMessageSelectDoor(WPARAM wParam, LPARAM) {
    // wParam counts the seats after the banker, 0 to 2, so the banker's own door cannot be chosen.
    if (!IsChair(m_bankerChair) || wParam > 2) {
        return 0;
    }
    // Counts chairs, then converts to a seat. With four chairs and banker 2, a wParam of 1 gives
    // (2 + 1 + 1) % 4 = chair 0.
    const WORD door = ViewSeat(static_cast<WORD>((m_bankerChair + wParam + 1) % GAME_PLAYER));
    if (door != m_tableView.ActiveDoor()) {
        m_tableView.SetActiveDoor(door);
        // The room left under the cap depends on the active door, so the chips are judged again.
        UpdateChipButtons();
    }
    return 0;
}

LRESULT CClientEngine::OnMessageSubmitBets(WPARAM wParam, LPARAM) {
    // Zero means the player pressed the button, which needs at least one bet; other values force
    // the submit.
    SubmitBets(wParam == 0);
    return 0;
}

LRESULT CClientEngine::OnMessageOpenCard(WPARAM, LPARAM) {
    OpenOwnHand();
    return 0;
}

LRESULT CClientEngine::OnMessageAddJetton(WPARAM wParam, LPARAM) {
    const WORD door = m_tableView.ActiveDoor();
    // Guards both indexes: the chip table, and the door, which is NO_SEAT outside the own betting
    // turn.
    if (wParam >= CHIP_KINDS || door >= SEATS) {
        return 0;
    }
    m_tableView.AddPendingBet(door, CHIP_VALUES[wParam]);
    // Each added chip lowers what is left, and chips now over AllowedAmount are disabled.
    UpdateChipButtons();
    PlaySound(u"HIT_JETTON");
    return 0;
}

LRESULT CClientEngine::OnMessageAllIn(WPARAM, LPARAM) {
    const WORD door = m_tableView.ActiveDoor();
    if (door >= SEATS) {
        return 0;
    }
    const INT64 pending = PendingTotal();
    // Rounds down to whole hundreds, 1050 to 1000. Only the score and the limit are rounded, not
    // the room under the cap.
    const auto hundreds = [](INT64 amount) { return amount / 100 * 100; };
    // Score 1250, limit 1000, cap 500 and 200 already on this door give 1000, 800 and 300, so 300
    // is added.
    const INT64 amount = std::min({hundreds(orvanta::SaturatingSub(OwnScore(), pending)),
                                   hundreds(orvanta::SaturatingSub(m_betLimit, pending)),
                                   orvanta::SaturatingSub(m_cap, m_tableView.PendingBet(door))});
    // The clearing loops pass 0 to AddPendingBet, so a zero amount must not reach it from here.
    if (amount > 0) {
        m_tableView.AddPendingBet(door, amount);
        UpdateChipButtons();
        PlaySound(u"SHOW_HAND");
    }
    return 0;
}

LRESULT CClientEngine::OnMessageClearBets(WPARAM, LPARAM) {
    for (WORD door = 0; door < SEATS; ++door) {
        m_tableView.AddPendingBet(door, 0);
    }
    if (m_tableView.IsWindowVisible()) {
        UpdateChipButtons();
    }
    PlaySound(u"CLEAR");
    return 0;
}

LRESULT CClientEngine::OnMessageCapChosen(WPARAM wParam, LPARAM) {
    // The choice ends the decision clock whether or not a record is sent.
    KillGameClock(IDI_DECIDE);
    auto record = ZeroedRecord<CapChosenRecord>();
    record.cap = static_cast<INT64>(wParam);
    if (!IsLookonMode()) {
        SendSocketData(SUB_C_CAP, &record, sizeof record);
    }
    PlaySound(u"INVEST");
    return 0;
}

LRESULT CClientEngine::OnMessageCapAnswer(WPARAM wParam, LPARAM) {
    m_tableView.m_confirmDialog.ShowWindow(SW_HIDE);
    // Stops the countdown as well as hiding the dialog; its end would call OnCancel and answer a
    // second time.
    m_tableView.m_confirmDialog.StartCountdown(false, 0);
    m_tableView.SetWaitMark(ViewSeat(MeChair()), false);
    auto record = ZeroedRecord<CapReplyRecord>();
    // Only 1 agrees; any other value is sent as a refusal.
    record.agree = wParam == 1 ? 1 : 0;
    if (!IsLookonMode()) {
        SendSocketData(SUB_C_CAP_ANSWER, &record, sizeof record);
    }
    PlaySound(u"INVEST");
    return 0;
}

LRESULT CClientEngine::OnMessageIgnored(WPARAM, LPARAM) {
    return 0;
}

LRESULT CClientEngine::OnMessageShuffleDone(WPARAM, LPARAM) {
    // The count is full before betting begins; OpenPhase later takes the dealt tiles off it.
    m_tableView.SetWallRemaining(WALL_TILES);
    BetTurn();
    return 0;
}

LRESULT CClientEngine::OnMessageDealDone(WPARAM, LPARAM) {
    OpenPhase();
    return 0;
}

LRESULT CClientEngine::OnMessageSettlementDone(WPARAM, LPARAM) {
    // The new banker appears only once the settlement has finished, so the old one stays marked
    // while it runs.
    ApplyBankerChange();
    const bool lookon = IsLookonMode();
    const INT64 own = IsChair(MeChair()) ? m_gameScores[MeChair()] : 0;
    // Looking on, or a score of 0, gives the neutral end sound; otherwise the sign of the own
    // score decides between win and loss.
    PlaySound(lookon || own == 0 ? u"GAME_END" : own > 0 ? u"GAME_WIN" : u"GAME_LOST");
    if (!lookon) {
        ShowStartButton();
    }
    return 0;
}

} // namespace Kelsary
