/*
 * Runs the client side of a game of Go: server bytes are copied into typed records, checked,
 * applied to m_model and then mirrored on the board, clocks and buttons of m_tableView.
 * OnEventGameData and OnEventStatusData dispatch to the OnSub and OnStatus handlers, which return
 * false for a record they refuse. The handlers share the rules, the black and current chairs and
 * the flag for an own move awaiting its answer. The model must be updated before ApplyClocks,
 * which reads stone and capture counts from it, and recorded moves must arrive before OnStatusPlay
 * draws them.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <cstring>

namespace Ostrel {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// Takes a record only at its exact size and leaves the target untouched otherwise. The bytes are
// copied rather than cast because the buffer need not be aligned for Record, which therefore has
// to be trivially copyable.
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
ON_MESSAGE(IDM_COUNT_MAP, OnMessageCountMap)
ON_MESSAGE(IDM_PASS, OnMessagePass)
ON_MESSAGE(IDM_REGRET, OnMessageRegret)
ON_MESSAGE(IDM_PEACE, OnMessagePeace)
ON_MESSAGE(IDM_GIVE_UP, OnMessageGiveUp)
ON_MESSAGE(IDM_SAVE, OnMessageSave)
ON_MESSAGE(IDM_RECORD, OnMessageRecord)
ON_MESSAGE(IDM_REGRET_ANSWER, OnMessageRegretAnswer)
ON_MESSAGE(IDM_PEACE_ANSWER, OnMessagePeaceAnswer)
ON_MESSAGE(IDM_BOARD_CLICK, OnMessageBoardClick)
ON_MESSAGE(IDM_RULES_ACCEPTED, OnMessageRulesAccepted)
ON_MESSAGE(IDM_COUNT_ANSWER, OnMessageCountAnswer)
END_MESSAGE_MAP()

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    CWinApp* app = AfxGetApp();
    // Each option falls back to 0, that is off, when the profile has no entry.
    m_doubleClick = app->GetProfileInt(u"GameOption", u"DoubleMouse", 0) != 0;
    m_showNumbers = app->GetProfileInt(u"GameOption", u"ShowChessID", 0) != 0;
    m_autoSave = app->GetProfileInt(u"GameOption", u"AutoSaveManual", 0) != 0;
    const HICON icon = app->LoadIcon(IDI_CLIENT_ICON);
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"围棋");
    }
    // Without a window there is nothing to carry the icon. The two calls set the large and the
    // small one.
    if (GetSafeHwnd() != nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    m_tableView.m_goBoard.SetShowNumbers(m_showNumbers);
    m_tableView.m_goBoard.SetDoubleClick(m_doubleClick);
    return true;
}

bool CClientEngine::OnEngineReset() {
    // The rules are zeroed before ResetClocks, which copies the overtime periods from them; in the
    // other order the old count would survive.
    m_rules = ZeroedRecord<GoRules>();
    m_ownMovePending = m_confirmMode = m_setterMode = m_playing = false;
    m_ownCountRequest = m_opponentCountRequest = false;
    m_blackChair = m_currentChair = INVALID_CHAIR;
    ResetClocks();
    m_model.ClearGame();
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    return true;
}

// Handles only the own start clock. While seconds remain it returns true, with a warning sound
// from READY_WARN_SECONDS downwards; at zero it closes the client.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId != IDI_START_GAME || chair != GetMeChairID() || IsLookonMode()) {
        return false;
    }
    if (secondsLeft == 0) {
        if (CWnd* main = AfxGetMainWnd()) {
            // Posted rather than sent, so the window closes after this tick has returned and not
            // in the middle of it.
            main->PostMessage(WM_CLOSE, 0, 0);
        }
        return false;
    }
    if (secondsLeft <= READY_WARN_SECONDS) {
        PlaySound(u"GAME_WARN");
    }
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_GAME_START: {
        auto record = ZeroedRecord<GameStartRecord>();
        // The handler runs only if the copy succeeded, so handlers may rely on a complete record
        // and check just the values.
        return ReadRecord(data, size, record) && OnSubGameStart(record);
    }
    case SUB_S_PLACE_STONE: {
        auto record = ZeroedRecord<PlaceStoneRecord>();
        return ReadRecord(data, size, record) && OnSubPlaceStone(record);
    }
    case SUB_S_PASS_STONE: {
        auto record = ZeroedRecord<PassStoneRecord>();
        return ReadRecord(data, size, record) && OnSubPassStone(record);
    }
    // The request sub-commands carry no fields that are used, so their size is not looked at. For
    // a spectator they count as taken but show nothing.
    case SUB_S_REGRET_REQUEST:
        if (!IsLookonMode()) {
            m_tableView.ShowRegretRequest();
        }
        return true;
    case SUB_S_REGRET_RESULT: {
        auto record = ZeroedRecord<RegretResultRecord>();
        return ReadRecord(data, size, record) && OnSubRegretResult(record);
    }
    case SUB_S_REGRET_FINISH: {
        auto record = ZeroedRecord<RegretFinishRecord>();
        return ReadRecord(data, size, record) && OnSubRegretFinish(record);
    }
    case SUB_S_PEACE_REQUEST:
        if (!IsLookonMode()) {
            m_tableView.ShowPeaceRequest();
        }
        return true;
    case SUB_S_PEACE_REFUSED:
        return OnSubPeaceRefused();
    case SUB_S_GAME_END: {
        auto record = ZeroedRecord<GameEndRecord>();
        return ReadRecord(data, size, record) && OnSubGameEnd(record);
    }
    case SUB_S_RECORD_MOVES:
        // The list has a variable length, so the raw bytes are passed on and the handler checks
        // the size.
        return OnSubRecordMoves(data, size);
    case SUB_S_SET_RULES:
    // Both carry the same rules; the sub-command alone tells whether this player sets them or
    // confirms them.
    case SUB_S_CONFIRM_RULES: {
        auto rules = ZeroedRecord<GoRules>();
        return ReadRecord(data, size, rules) && OnSubSetRules(rules, sub == SUB_S_SET_RULES);
    }
    case SUB_S_COUNT_REQUEST:
        return OnSubCountRequest();
    case SUB_S_COUNT_REFUSED:
        return OnSubCountRefused();
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (gameStatus == GS_FREE) {
        auto record = ZeroedRecord<StatusFreeRecord>();
        return ReadRecord(data, size, record) && OnStatusFree(record);
    }
    if (gameStatus == GS_PLAYING) {
        auto record = ZeroedRecord<StatusPlayRecord>();
        return ReadRecord(data, size, record) && OnStatusPlay(record);
    }
    return false;
}

// --- records ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    if (!IsChair(record.blackChair)) {
        return false;
    }
    m_blackChair = m_currentChair = record.blackChair;
    // Stored before ResetClocks, so that m_periods starts from the new game's rules and not from
    // the last one's.
    m_rules = record.rules;
    m_ownMovePending = m_setterMode = m_confirmMode = false;
    m_ownCountRequest = m_opponentCountRequest = false;
    m_playing = true;
    ResetClocks();
    m_model.ClearGame();
    for (ChairClock& clock : m_clocks) {
        clock.leftSeconds = StartSeconds();
    }
    ShowClocks();
    m_tableView.m_btSave.EnableWindow(TRUE);
    m_tableView.HideScores();
    m_tableView.SetBlackChair(SwitchViewChairID(m_blackChair));
    if (IsLookonMode()) {
        m_tableView.m_goBoard.ClearBoard();
    } else {
        m_tableView.m_btPeace.EnableWindow(TRUE);
        m_tableView.m_btGiveUp.EnableWindow(TRUE);
        m_tableView.m_btStart.EnableWindow(FALSE);
        // Whoever holds black moves first, since both chairs were set to the same one above.
        if (IsOwnTurn()) {
            TurnOnOwnMove();
        }
    }
    SetTimer(IDI_GAME_TIMER, GAME_TIMER_PERIOD, nullptr);
    PlaySound(u"GAME_START");
    return true;
}

// An own stone comes back from the server after it has been placed locally, so for it only the
// turn and the clocks are updated. Stones of others, and all stones for a spectator, are replayed
// on the model and drawn here.
bool CClientEngine::OnSubPlaceStone(const PlaceStoneRecord& record) {
    if (!IsChair(record.playedChair) || !IsChairOrNobody(record.currentChair) || !IsChair(m_blackChair)) {
        return false;
    }
    const bool ownStone = !IsLookonMode() && record.playedChair == GetMeChairID();
    // The range checks stand before GetColour, so the model is never asked about a point off the
    // board.
    if (!ownStone && (record.x >= BoardSize || record.y >= BoardSize ||
                      m_model.GetColour(record.x, record.y) != ColourEmpty)) {
        return false;
    }
    // Room for one pair of coordinates per point of the board, the most a single move could ever
    // capture.
    BYTE captured[PointCount][2];
    WORD capturedCount = 0;
    if (!ownStone) {
        const BYTE colour = ColourOf(record.playedChair);
        const WORD number = m_model.ReplayStone(record.x, record.y, colour, captured, capturedCount);
        // Refused before the board, the turn or the clocks change.
        if (number == PlaceSuicide) {
            return false;
        }
        // Counting becomes possible with black's first stone; OnSubRegretFinish turns the button
        // off again when none is left.
        if (m_model.GetStoneCount(ColourBlack) == 1 && colour == ColourBlack) {
            m_tableView.m_btCount.EnableWindow(TRUE);
        }
        CGoBoard& board = m_tableView.m_goBoard;
        board.AddStone(record.x, record.y, colour, number);
        if (capturedCount > 0) {
            board.RemoveStones(captured, capturedCount);
        }
        board.SetLastMove(record.x, record.y);
        if (capturedCount == 0) {
            PlaySound(u"PLACE_CHESS");
        } else {
            // A seated player gets here only for the opponent's stones and so hears CHESS_DEAD.
            // CHESS_EAT is for a spectator whose chair made the capture.
            PlaySound(record.playedChair == GetMeChairID() ? u"CHESS_EAT" : u"CHESS_DEAD");
        }
    }
    m_currentChair = record.currentChair;
    m_ownMovePending = false;
    // Comes after the replay, since the stone and capture counts are read from the model.
    ApplyClocks(record.usedSeconds, record.leftSeconds);
    if (IsOwnTurn()) {
        TurnOnOwnMove();
    }
    return true;
}

bool CClientEngine::OnSubPassStone(const PassStoneRecord& record) {
    if (!IsChair(record.passedChair) || !IsChairOrNobody(record.currentChair)) {
        return false;
    }
    m_currentChair = record.currentChair;
    // The player who passed hears nothing from this record; the opponent and spectators do.
    if (IsLookonMode() || record.passedChair != GetMeChairID()) {
        PlaySound(u"PASS_CHESS");
    }
    if (IsOwnTurn()) {
        TurnOnOwnMove();
    }
    ApplyClocks(record.usedSeconds, record.leftSeconds);
    return true;
}

bool CClientEngine::OnSubRegretResult(const RegretResultRecord& record) {
    // Only a refusal is acted on here. An agreed take-back arrives separately and is carried out
    // by OnSubRegretFinish.
    if (record.result == REGRET_REFUSED) {
        Message(u"对家不同意你 [ 悔棋 ]");
        if (!IsLookonMode() && m_model.GetStoneCount(OwnColour()) > 0) {
            m_tableView.m_btRegret.EnableWindow(TRUE);
        }
    }
    return true;
}

bool CClientEngine::OnSubRegretFinish(const RegretFinishRecord& record) {
    if (!IsChair(record.requestChair) || !IsChairOrNobody(record.currentChair)) {
        return false;
    }
    // An own stone still awaiting its answer is in the model but not in the server's count, so it
    // is taken back as well: moveCount 2 with a stone pending removes 3 moves.
    const WORD count = static_cast<WORD>(record.moveCount + (m_ownMovePending ? 1 : 0));
    // Both checks come before any other state changes, so a count larger than the game is refused
    // with the board as it was.
    if (count > m_model.GetMoveCount() || !m_model.TakeBackMoves(count)) {
        return false;
    }
    m_ownMovePending = false;
    CGoBoard& board = m_tableView.m_goBoard;
    // The whole board is set again because taking back a capture returns stones to other points.
    board.SetBoard(m_model.GetBoard(), m_model.GetMoveNumbers());
    const GoMove* last = m_model.GetLastMove();
    // With no move left, NoPoint stands for both coordinates and no stone is marked as last.
    board.SetLastMove(last != nullptr ? last->x : NoPoint, last != nullptr ? last->y : NoPoint);
    m_currentChair = record.currentChair;
    if (IsOwnTurn()) {
        TurnOnOwnMove();
    }
    ApplyClocks(record.usedSeconds, record.leftSeconds);
    if (m_model.GetStoneCount(ColourBlack) == 0) {
        m_tableView.m_btCount.EnableWindow(FALSE);
        m_tableView.CloseCountDialog();
    }
    if (!IsLookonMode() && m_rules.regretAllowed != 0) {
        if (m_model.GetStoneCount(OwnColour()) == 0) {
            m_tableView.m_btRegret.EnableWindow(FALSE);
        } else if (record.requestChair == GetMeChairID()) {
            // The requester gets the button back for another try. The opponent's button keeps its
            // state unless no own stone remains.
            m_tableView.m_btRegret.EnableWindow(TRUE);
        }
    }
    return true;
}

bool CClientEngine::OnSubPeaceRefused() {
    // The button returns only for a seated player in a running game, so a refusal that arrives
    // after the end does not revive it.
    m_tableView.m_btPeace.EnableWindow(!IsLookonMode() && m_playing);
    Message(u"对家不同意你 [ 和棋 ]");
    return true;
}

bool CClientEngine::OnSubCountRequest() {
    if (IsLookonMode()) {
        return true;
    }
    m_opponentCountRequest = true;
    ShowCount(true);
    ActiveTovrel();
    Message(u"对方玩家请求“点目”");
    return true;
}

bool CClientEngine::OnSubCountRefused() {
    m_ownCountRequest = false;
    Message(u"对方玩家不同意你的“点目”请求");
    return true;
}

bool CClientEngine::OnSubRecordMoves(const void* data, WORD size) {
    // The size must be a whole number of moves. An empty list passes, even with a null pointer,
    // and changes nothing.
    if (size % sizeof(GoMove) != 0 || (size > 0 && data == nullptr)) {
        return false;
    }
    const WORD count = static_cast<WORD>(size / sizeof(GoMove));
    const auto* bytes = static_cast<const BYTE*>(data);
    // Checked on a copy of the game first: a bad item rejects the whole list and changes nothing.
    CRuleLogic replay;
    BYTE captured[PointCount][2];
    WORD capturedCount = 0;
    // The copy is first brought to the current position, so that new moves are judged against the
    // stones and captures already there.
    for (WORD i = 0; i < m_model.GetMoveCount(); ++i) {
        const GoMove& move = m_model.GetMoves()[i];
        replay.ReplayStone(move.x, move.y, move.colour, captured, capturedCount);
    }
    for (WORD i = 0; i < count; ++i) {
        GoMove move;
        std::memcpy(&move, bytes + i * sizeof(GoMove), sizeof move);
        // The copy advances with each accepted move, so an item may depend on those before it,
        // such as a stone on a point just freed by a capture.
        if (!IsReplayable(replay, move) ||
            replay.ReplayStone(move.x, move.y, move.colour, captured, capturedCount) == PlaceSuicide) {
            return false;
        }
    }
    // The same moves are now played on the real model, which starts from the position the copy
    // had. The board is not drawn here; OnStatusPlay does that from the model.
    for (WORD i = 0; i < count; ++i) {
        GoMove move;
        std::memcpy(&move, bytes + i * sizeof(GoMove), sizeof move);
        m_model.ReplayStone(move.x, move.y, move.colour, captured, capturedCount);
    }
    return true;
}

bool CClientEngine::OnSubSetRules(const GoRules& rules, bool setter) {
    m_rules = rules;
    // Spectators keep the rules for display and play but take no part in setting or confirming
    // them.
    if (IsLookonMode()) {
        return true;
    }
    m_setterMode = setter;
    m_confirmMode = !setter;
    if (setter) {
        // The player who sets the rules is the one with black.
        m_blackChair = GetMeChairID();
        m_tableView.SetBlackChair(SwitchViewChairID(m_blackChair));
    }
    // While the start button is enabled this player has not started yet, so the dialog is held
    // back. The mode flags are already stored at this point.
    if (m_tableView.m_btStart.IsWindowEnabled()) {
        return true;
    }
    OpenRuleDialog(setter);
    ActiveTovrel();
    return true;
}

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    if (!IsChairOrNobody(record.blackChair)) {
        return false;
    }
    m_blackChair = m_currentChair = record.blackChair;
    m_rules = record.rules;
    const bool black = record.blackChair == GetMeChairID();
    m_setterMode = !IsLookonMode() && black;
    // Black may still be undecided, and only a real chair is converted to a view chair.
    m_tableView.SetBlackChair(IsChair(m_blackChair) ? SwitchViewChairID(m_blackChair) : INVALID_CHAIR);
    // Black gets the dialog for editing. The other player gets it read-only, once confirm is 1;
    // until then, and for spectators, a waiting message is shown.
    if (!IsLookonMode() && (black || record.confirm == 1)) {
        OpenRuleDialog(black);
    } else {
        Message(u"正等待“黑方”玩家设置游戏规则");
    }
    return true;
}

bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    if (!IsChair(record.blackChair) || !IsChairOrNobody(record.currentChair)) {
        return false;
    }
    m_playing = true;
    m_blackChair = record.blackChair;
    m_currentChair = record.currentChair;
    m_rules = record.rules;
    // Both chairs start from the full number of periods in the rules, as the record is not asked
    // for the periods left.
    for (WORD& periods : m_periods) {
        periods = m_rules.periods;
    }
    m_tableView.m_btSave.EnableWindow(TRUE);
    m_tableView.SetBlackChair(SwitchViewChairID(m_blackChair));
    CGoBoard& board = m_tableView.m_goBoard;
    // The record holds no stones: the board shows the moves the model has already received through
    // OnSubRecordMoves.
    board.SetBoard(m_model.GetBoard(), m_model.GetMoveNumbers());
    const GoMove* last = m_model.GetLastMove();
    board.SetLastMove(last != nullptr ? last->x : NoPoint, last != nullptr ? last->y : NoPoint);
    ApplyClocks(record.usedSeconds, record.leftSeconds);
    if (!IsLookonMode()) {
        const WORD me = GetMeChairID();
        const WORD other = static_cast<WORD>((me + 1) % GAME_PLAYER);
        // The flags are indexed only with a valid own chair; without one both sides count as
        // having no request open.
        const WORD ownFlags = IsChair(me) ? record.requestFlags[me] : 0;
        const WORD otherFlags = IsChair(me) ? record.requestFlags[other] : 0;
        m_tableView.m_btGiveUp.EnableWindow(TRUE);
        // A request of one's own that is still unanswered keeps its button off, so it can't be
        // sent twice.
        m_tableView.m_btPeace.EnableWindow((ownFlags & FLAG_PEACE) == 0);
        if (m_model.GetStoneCount(OwnColour()) > 0 && m_rules.regretAllowed != 0) {
            m_tableView.m_btRegret.EnableWindow((ownFlags & FLAG_REGRET) == 0);
        }
        if (m_model.GetStoneCount(ColourBlack) > 0) {
            m_tableView.m_btCount.EnableWindow(TRUE);
        }
        m_ownCountRequest = (ownFlags & FLAG_COUNT) != 0;
        m_opponentCountRequest = (otherFlags & FLAG_COUNT) != 0;
        // Requests the opponent made before this status came are shown again, so they can still be
        // answered.
        if ((otherFlags & FLAG_PEACE) != 0) {
            m_tableView.ShowPeaceRequest();
        }
        if ((otherFlags & FLAG_REGRET) != 0) {
            m_tableView.ShowRegretRequest();
        }
        if (m_opponentCountRequest) {
            ShowCount(true);
        }
        if (IsOwnTurn()) {
            board.SetClickMask(CLICK_EMPTY);
        }
    }
    SetTimer(IDI_GAME_TIMER, GAME_TIMER_PERIOD, nullptr);
    return true;
}

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    if (!IsChair(m_blackChair)) {
        return false;
    }
    m_playing = false;
    m_currentChair = INVALID_CHAIR;
    StopOwnPlay();
    m_tableView.m_btPass.EnableWindow(FALSE);
    const WORD me = GetMeChairID();
    // A score of -5 sounds as lost, while 0 or more sounds as won. A result of -1 gives GAME_WIN
    // whatever the score.
    const bool lost = record.result != -1 && IsChair(me) && record.score[me] < 0;
    PlaySound(lost ? u"GAME_LOST" : u"GAME_WIN");

    Message(u"\n本局结束,成绩统计:");
    auto sheet = ZeroedRecord<BoardGame::ScoreSheet>();
    for (WORD k = 0; k < GAME_PLAYER; ++k) {
        // The sheet lists black first: with black on chair 1, row 0 takes chair 1 and row 1 takes
        // chair 0. Scores in the record stay indexed by chair.
        const WORD chair = static_cast<WORD>((m_blackChair + k) % GAME_PLAYER);
        IClientUserItem* user = GetTableUserItem(chair);
        if (user == nullptr) {
            // An empty chair leaves its row zeroed, as the sheet was cleared beforehand.
            continue;
        }
        const INT64 score = record.score[chair];
        sheet.score[k] = score;
        BoardGame::CopyName(sheet.name[k], user->GetNickName());
        CString line;
        // The plus flag prints the sign of gains too, so 5 appears as +5.
        line.Format(u" \n%s: %+I64d分", static_cast<LPCWSTR>(sheet.name[k]), score);
        if (m_pITableMessageSink != nullptr) {
            m_pITableMessageSink->AppendNoticeText(line);
        }
    }
    m_tableView.ShowScores(sheet);
    if (!IsLookonMode()) {
        ActiveTovrel();
        m_tableView.m_btStart.EnableWindow(TRUE);
        m_tableView.m_btStart.SetFocus();
        m_tableView.CloseRequests();
        // Starts the countdown that OnEventClockTick watches; if it runs out, the client closes.
        SetGameClock(me, IDI_START_GAME, START_SECONDS);
    }
    KillTimer(IDI_GAME_TIMER);
    if (m_autoSave) {
        AutoSaveRecord();
    } else if (!m_saveHintShown) {
        // The hint appears once for the life of this flag, not after each game.
        m_saveHintShown = true;
        Message(u"游戏结束了，若需要保存棋谱，请点击 [ 保存 ] 按钮保存棋谱记录");
    }
    return true;
}

// --- helpers ---

void CClientEngine::TurnOnOwnMove() {
    ActiveTovrel();
    m_tableView.m_btPass.EnableWindow(TRUE);
    m_tableView.m_goBoard.SetClickMask(CLICK_EMPTY);
}

// The own play ends (give-up, time-out, game end): no more requests, no more stones.
void CClientEngine::StopOwnPlay() {
    m_tableView.m_btPeace.EnableWindow(FALSE);
    m_tableView.m_btRegret.EnableWindow(FALSE);
    m_tableView.m_btGiveUp.EnableWindow(FALSE);
    m_tableView.m_goBoard.HideCountMap();
    // A mask of zero leaves no kind of point clickable until TurnOnOwnMove sets it again.
    m_tableView.m_goBoard.SetClickMask(0);
    m_tableView.CloseCountDialog();
}

// Times come from the record, stones and captures from the model, so callers first bring the model
// up to date.
void CClientEngine::ApplyClocks(const WORD used[GAME_PLAYER], const WORD left[GAME_PLAYER]) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ChairClock& clock = m_clocks[chair];
        const BYTE colour = ColourOf(chair);
        clock.usedSeconds = used[chair];
        clock.leftSeconds = left[chair];
        clock.stones = m_model.GetStoneCount(colour);
        clock.captures = m_model.GetCaptureCount(colour);
    }
    ShowClocks();
}

void CClientEngine::ShowClocks() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Clocks are stored by chair but shown by view position, which depends on where this
        // player sits.
        m_tableView.SetChairClock(SwitchViewChairID(chair), &m_clocks[chair]);
    }
}

void CClientEngine::ResetClocks() {
    std::memset(m_clocks, 0, sizeof m_clocks);
    for (WORD& periods : m_periods) {
        // Reads m_rules, so callers set or clear the rules first.
        periods = m_rules.periods;
    }
}

void CClientEngine::ShowCount(bool openDialog) {
    auto result = ZeroedRecord<CountResult>();
    // If the count fails, the map on the board stays as it was and the dialog shows the zeroed
    // result.
    if (m_model.CountArea(&result)) {
        m_tableView.m_goBoard.SetCountMap(result.map);
    }
    if (openDialog) {
        // Half of the shared points is taken off each side, in floating point so that an odd
        // number keeps its half: black 180, white 176 and shared 5 show as 177.5 and 173.5.
        const float shared = result.shared / 2.0f;
        m_tableView.ShowCountResult(result.black - shared, result.white - shared, result.shared);
    }
}

void CClientEngine::OpenRuleDialog(bool editable) {
    m_tableView.ShowRules(m_rules, editable);
}

void CClientEngine::Message(LPCWSTR text) {
    // Without a sink the text is dropped, so callers need no check of their own.
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(text);
    }
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

} // namespace Ostrel
