/*
 * Connects a Chinese chess client to its table and prepares it for play. Status and game records
 * arrive as raw bytes, are copied into typed records after a size check and go to the handler for
 * their kind, which updates the chair, rule and clock fields and then passes them to m_tableView.
 * The flags m_setsRules and m_mustConfirmRules carry the rule handshake: a record or OnStart opens
 * the rule dialog, and accepting it sends the ready signal. Fields must be set before the Show and
 * Mark helpers run, because those read the fields and the move list in m_ruleLogic.
 */
#include "CClientEngine.h"

#include "CGameOptionDialog.h"
#include "classlib/CWinApp.h"

#include <cstring>

namespace Lomaris {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Demands the exact record size, so a shorter or longer block is refused and the caller returns
// false without reaching its handler. Copying the bytes also avoids reading the record through a
// pointer that may not be aligned for it.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// WORD is unsigned, so the upper bound is the whole test. Chairs taken from records must pass it
// before they index m_clocks or the per-chair arrays.
bool IsChair(WORD chair) {
    return chair < GAME_PLAYER;
}

} // namespace

BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_PEACE_REQUEST, OnPeaceRequest)
ON_MESSAGE(IDM_REGRET_REQUEST, OnRegretRequest)
ON_MESSAGE(IDM_GIVE_UP, OnGiveUp)
ON_MESSAGE(IDM_OPEN_RECORD, OnOpenRecord)
ON_MESSAGE(IDM_SAVE_RECORD, OnSaveRecord)
ON_MESSAGE(IDM_SHOW_STEP, OnShowStep)
ON_MESSAGE(IDM_RULES_ACCEPTED, OnRulesAccepted)
ON_MESSAGE(IDM_RULES_CANCELLED, OnRulesCancelled)
ON_MESSAGE(IDM_REQUEST_ANSWER, OnRegretAnswer)
ON_MESSAGE(IDM_BOARD_CLICK, OnBoardClick)
END_MESSAGE_MAP()

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    m_pGlobalUnits = CGlobalUnits::GetInstance();
    SetWindowText(u"中国象棋  --  Ver：6.0.1.0");
    const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"中国象棋");
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    m_ruleLogic.ResetPosition();
    return true;
}

// Puts the rule, turn, clock and replay fields back to their starting values. Both time sources
// are stopped first, the engine's own window timer and the frame's get-ready clock, so neither
// goes on running into the next game.
bool CClientEngine::OnEngineReset() {
    KillTimer(IDI_GAME_TIME);
    KillGameClock(IDI_START_GAME);
    m_redChair = m_currentChair = INVALID_CHAIR;
    m_selectX = m_selectY = NO_SQUARE;
    m_meColour = COLOUR_RED;
    m_gameTimePhase = m_mustConfirmRules = m_setsRules = false;
    for (std::u16string& name : m_names) {
        name.clear();
    }
    m_rules = ZeroedRecord<GameRules>();
    m_shownStep = 0;
    std::memset(m_clocks, 0, sizeof m_clocks);
    std::memset(m_replayPieces, 0, sizeof m_replayPieces);
    std::memset(m_replaySquares, 0, sizeof m_replaySquares);
    m_ruleLogic.ResetPosition();
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

bool CClientEngine::AllowBackGroundSound(bool /*allow*/) {
    return true;
}

// The sound switch takes effect at once and is kept in the profile; the look-on switch is only shown.
void CClientEngine::ShowGameOption() {
    CGameOptionDialog dialog;
    if (m_pGlobalUnits != nullptr) {
        dialog.m_bEnableSound = m_pGlobalUnits->bAllowSoundEffect != FALSE ? 1 : 0;
        dialog.m_bAllowLookon = m_pGlobalUnits->bAllowLookon != FALSE ? 1 : 0;
    }
    // Cancelling leaves both the running setting and the profile as they were.
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (m_pGlobalUnits != nullptr) {
        m_pGlobalUnits->bAllowSoundEffect = dialog.m_bEnableSound;
    }
    AfxGetApp()->WriteProfileInt(u"GameOption", u"EnableSound", dialog.m_bEnableSound);
}

// Handles the get-ready clock and reports other clock ids as not handled. When it reaches zero in
// front of the player it belongs to, the client closes; a watcher or the opponent's client just
// lets it run out. From 5 seconds down the owner also hears a warning each tick.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId != IDI_START_GAME) {
        return false;
    }
    const bool own = chair == MeChair() && !IsLookonMode();
    if (secondsLeft == 0) {
        if (own) {
            PostCloseToMainWindow();
        }
        return true;
    }
    if (secondsLeft <= 5 && own) {
        PlaySound(u"GAME_WARN");
    }
    Repaint();
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        return ReadRecord(data, size, record) && OnSubGameStart(record);
    }
    case SUB_S_MOVE_CHESS: {
        MoveChessRecord record;
        return ReadRecord(data, size, record) && OnSubMoveChess(record);
    }
    case SUB_S_REGRET_RESULT: {
        RegretResultRecord record;
        return ReadRecord(data, size, record) && OnSubRegretResult(record);
    }
    case SUB_S_REGRET_FINISH: {
        RegretFinishRecord record;
        return ReadRecord(data, size, record) && OnSubRegretFinish(record);
    }
    // The two request notices carry no record, so whatever data comes with them is ignored.
    case SUB_S_REGRET_REQUEST:
        return OnSubRequest(REQUEST_TYPE_REGRET);
    case SUB_S_PEACE_REFUSED:
        return OnSubPeaceRefused();
    case SUB_S_PEACE_REQUEST:
        return OnSubRequest(REQUEST_TYPE_PEACE);
    case SUB_S_GAME_END: {
        GameEndRecord record;
        return ReadRecord(data, size, record) && OnSubGameEnd(record);
    }
    case SUB_S_RECORD_MOVES:
        return OnSubRecordMoves(static_cast<const BYTE*>(data), size);
    case SUB_S_SET_RULES:
    case SUB_S_CONFIRM_RULES: {
        RulesRecord record;
        return ReadRecord(data, size, record) && OnSubRules(record, sub == SUB_S_SET_RULES);
    }
    default:
        // An unknown game command counts as handled, whereas OnEventStatusData refuses an unknown
        // status.
        return true;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    switch (gameStatus) {
    case GS_FREE: {
        StatusFreeRecord record;
        return ReadRecord(data, size, record) && OnStatusFree(record);
    }
    case GS_PLAYING: {
        StatusPlayRecord record;
        return ReadRecord(data, size, record) && OnStatusPlay(record);
    }
    default:
        return false;
    }
}

// --- the status records and the rule handshake ---

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    if (!IsChair(record.wRedChair)) {
        return false;
    }
    m_redChair = m_currentChair = record.wRedChair;
    m_rules = record.rules;
    // At most one of the two flags can be set: red sets the rules while none are set, and the
    // other chair confirms them once they are. In the remaining cases there is nothing to answer
    // yet, so the board shows the waiting mark instead of a dialog.
    m_mustConfirmRules = MeChair() != m_redChair && record.cbRulesSet == 1;
    m_setsRules = MeChair() == m_redChair && record.cbRulesSet == 0;
    ShowRules();
    MarkRedChair();
    if (IsLookonMode()) {
        m_tableView.m_painter.SetWaiting(true);
        SystemText(u"正等待玩家设置游戏规则");
        Repaint();
    } else if (m_mustConfirmRules || m_setsRules) {
        OpenRuleDialog();
    } else {
        m_tableView.m_painter.SetWaiting(true);
        SystemText(u"正等待“红方”玩家设置游戏规则");
        Repaint();
    }
    // A player who is already ready has pressed Start before, so the button is hidden on return to
    // the table.
    const IClientUserItem* me = GetMeUserItem();
    if (me != nullptr && me->GetUserStatus() == US_READY) {
        m_tableView.m_btStart.ShowWindow(SW_HIDE);
    }
    return true;
}

// Rebuilds the view of a running game for a player or watcher who joins it. The position and last
// move come from m_ruleLogic, not from this record, so moves sent through OnSubRecordMoves, which
// draws nothing itself, show up here if they were played first.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    if (!IsChair(record.wRedChair) || !IsChair(record.wCurrentChair)) {
        return false;
    }
    m_redChair = record.wRedChair;
    m_currentChair = record.wCurrentChair;
    m_rules = record.rules;
    m_meColour = MeChair() == m_redChair ? COLOUR_RED : COLOUR_BLACK;
    // The phase belongs to the chair to move: with game time left its tick uses up game and step
    // time, with none left it uses up byo-yomi.
    m_gameTimePhase = record.wGameTimeLeft[m_currentChair] > 0;
    SetButtonState(m_tableView.m_btSave, true);
    MarkRedChair();
    MarkCurrentChair();
    m_tableView.m_painter.SetSide(m_meColour);
    ShowLivePosition();
    ShowStepButtons(static_cast<WORD>(m_ruleLogic.GetMoves().GetCount()));
    if (const ChessMove* last = m_ruleLogic.GetLastMove()) {
        m_tableView.ShowLastMove(last->x0, last->y0, last->x1, last->y1);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_clocks[chair] = {record.wGameTimeLeft[chair], m_rules.wStepTime, m_rules.wByoYomi};
        ShowClock(chair);
    }
    CopyNames();
    ShowRules();
    if (!IsLookonMode()) {
        // The flags tell which requests were still open. An own open request keeps its button off
        // so it can't be sent twice, and an open request of the other player brings its question
        // back up.
        const BYTE own = record.cbRequestFlags[MeChair()];
        const BYTE other = record.cbRequestFlags[OtherChair()];
        SetButtonState(m_tableView.m_btGiveUp, true);
        SetButtonState(m_tableView.m_btPeace, (own & REQUEST_PEACE) == 0);
        SetButtonState(m_tableView.m_btRegret, (own & REQUEST_REGRET) == 0);
        if ((other & REQUEST_PEACE) != 0) {
            m_tableView.OpenRequestDialog(REQUEST_TYPE_PEACE);
        }
        if ((other & REQUEST_REGRET) != 0) {
            m_tableView.OpenRequestDialog(REQUEST_TYPE_REGRET);
        }
        if (m_currentChair == MeChair()) {
            m_tableView.m_painter.EnableClicks(true);
        }
    }
    m_tableView.m_btStart.ShowWindow(SW_HIDE);
    SetTimer(IDI_GAME_TIME, 1000, nullptr);
    Repaint();
    return true;
}

bool CClientEngine::OnSubRules(const RulesRecord& record, bool setsRules) {
    m_rules = record.rules;
    if (IsLookonMode()) {
        return true;
    }
    m_setsRules = setsRules;
    m_mustConfirmRules = !setsRules;
    m_redChair = setsRules ? MeChair() : OtherChair();
    // Start still enabled means the player hasn't pressed it yet. The flags set above are kept,
    // and OnStart opens the dialog from them; once Start is disabled the dialog opens right here.
    if (m_tableView.m_btStart.IsWindowEnabled()) {
        return true;
    }
    ShowRules();
    MarkRedChair();
    m_tableView.m_painter.SetWaiting(false);
    OpenRuleDialog();
    Repaint();
    return true;
}

void CClientEngine::OpenRuleDialog() {
    m_tableView.OpenRuleDialog(m_rules, m_setsRules);
}

void CClientEngine::ShowRules() {
    m_tableView.SetRuleTimes(m_rules);
}

LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_selectX = m_selectY = NO_SQUARE;
    m_meColour = COLOUR_RED;
    m_currentChair = INVALID_CHAIR;
    m_shownStep = 0;
    std::memset(m_clocks, 0, sizeof m_clocks);
    KillGameClock(IDI_START_GAME);
    // The position must be reset before ShowStepButtons(0) below, which reads the move count: with
    // old moves left in, the board would be marked as browsing and Next and Last would stay
    // enabled.
    m_ruleLogic.ResetPosition();
    CChessBoardPainter& painter = m_tableView.m_painter;
    painter.Clear();
    painter.EnableClicks(false);
    ShowStepButtons(0);
    m_tableView.m_moveList.ResetContent();
    SetButtonState(m_tableView.m_btStart, false);
    SetButtonState(m_tableView.m_btSave, false);
    m_tableView.HideScoreWindow();
    m_tableView.SetRedChair(INVALID_CHAIR);
    for (WORD viewChair = 0; viewChair < GAME_PLAYER; ++viewChair) {
        m_tableView.SetChairTime(viewChair, ChairClock{});
    }
    // A rule record that came before Start was pressed left one of these flags set, so its dialog
    // opens now. Without one, the other chair is taken to be red and this client waits for its
    // rules.
    if (m_setsRules || m_mustConfirmRules) {
        ShowRules();
        MarkRedChair();
        OpenRuleDialog();
    } else {
        m_redChair = OtherChair();
        MarkRedChair();
        painter.SetWaiting(true);
        SystemText(u"正等待“红方”玩家设置游戏规则");
    }
    Repaint();
    return 0;
}

// Both roles end the handshake by becoming ready. The player who sets the rules sends them along
// with the ready signal, while the one who confirms sends no data.
LRESULT CClientEngine::OnRulesAccepted(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_rules = m_tableView.RuleDialogRules();
    m_tableView.CloseRuleDialog();
    if (m_setsRules) {
        ShowRules();
        auto rules = ZeroedRecord<GameRules>();
        rules = m_rules;
        SendUserReady(&rules, sizeof rules);
    } else {
        SendUserReady(nullptr, 0);
    }
    return 0;
}

// Refusing the rules means leaving the table, whichever role the player had.
LRESULT CClientEngine::OnRulesCancelled(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.CloseRuleDialog();
    PostCloseToMainWindow();
    return 0;
}

// --- what the view shows ---

WORD CClientEngine::ViewChair(WORD chair) const {
    return IsChair(chair) ? SwitchViewChairID(chair) : INVALID_CHAIR;
}

void CClientEngine::ShowClock(WORD chair) {
    m_tableView.SetChairTime(ViewChair(chair), m_clocks[chair]);
}

void CClientEngine::MarkRedChair() {
    m_tableView.SetRedChair(ViewChair(m_redChair));
}

void CClientEngine::MarkCurrentChair() {
    m_tableView.SetCurrentChair(ViewChair(m_currentChair));
}

// Takes copies of at most 31 UTF-16 units, with an empty name for an empty chair. OnSaveRecord
// uses these copies, so a player who has left since still appears in the saved game.
void CClientEngine::CopyNames() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const IClientUserItem* user = GetTableUserItem(chair);
        m_names[chair] =
            user != nullptr ? std::u16string(user->GetNickName()).substr(0, 31) : std::u16string();
    }
}

// A step is the number of moves played in the position shown. With 12 moves, step 5 enables all
// four buttons, turns browsing on and selects row 4; step 12 disables Next and Last and ends
// browsing; step 0 passes -1 as the row. The move list in m_ruleLogic and the list box must be up
// to date before the call.
void CClientEngine::ShowStepButtons(WORD step) {
    const WORD count = static_cast<WORD>(m_ruleLogic.GetMoves().GetCount());
    m_shownStep = step;
    SetButtonState(m_tableView.m_btFirst, step > 0);
    SetButtonState(m_tableView.m_btPrevious, step > 0);
    SetButtonState(m_tableView.m_btNext, step < count);
    SetButtonState(m_tableView.m_btLast, step < count);
    m_tableView.m_painter.SetBrowsing(step < count);
    m_tableView.m_moveList.SetCurSel(static_cast<int>(step) - 1);
}

void CClientEngine::ShowLivePosition() {
    m_tableView.m_painter.SetSquares(m_ruleLogic.GetSquares());
}

void CClientEngine::SetButtonState(CWnd& button, bool enabled) {
    button.EnableWindow(enabled ? TRUE : FALSE);
}

// Start is shown wherever it is enabled: a player who reconnected after hiding it must be able to start.
void CClientEngine::ShowStartButton(bool enabled) {
    SetButtonState(m_tableView.m_btStart, enabled);
    if (enabled) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
    }
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

void CClientEngine::PostCloseToMainWindow() {
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        // Posting returns at once, so the handler that asked for the close finishes before the
        // main window acts on it.
        mainWindow->PostMessage(WM_CLOSE);
    }
}

void CClientEngine::SystemText(LPCWSTR text) {
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(text);
    }
}

} // namespace Lomaris
