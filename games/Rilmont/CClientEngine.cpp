/*
 * Turns the server's records into changes of the rule model, the board window and the buttons. A
 * record is first checked for its exact size, then for its chairs or moves, and a bad one returns
 * false before the game changes. The model holds the stones, m_blackChair decides which chair has
 * which colour, and m_currentChair decides who may click and whose seconds run; INVALID_CHAIR
 * there halts both. The player's own stone is already in the model when the server confirms it,
 * and m_ownMovePending marks the time between. A game under way is restored in two steps: the move
 * list fills the model, then the play status draws it.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"

#include <cstring>

namespace Rilmont {

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// The size must match exactly; a shorter or longer block leaves the record untouched. Copying the
// bytes also spares the caller any concern about how the data is aligned.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

} // namespace

// An action message needs its entry here to reach a handler; without one it goes on to the base
// class.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_WM_TIMER()
ON_MESSAGE(IDM_START, OnMessageStart)
ON_MESSAGE(IDM_REGRET, OnMessageRegret)
ON_MESSAGE(IDM_PEACE, OnMessagePeace)
ON_MESSAGE(IDM_GIVE_UP, OnMessageGiveUp)
ON_MESSAGE(IDM_SWAP_COLOR, OnMessageSwapColor)
ON_MESSAGE(IDM_SHOW_CHESS_ID, OnMessageShowChessID)
ON_MESSAGE(IDM_SAVE, OnMessageSave)
ON_MESSAGE(IDM_RECORD, OnMessageRecord)
ON_MESSAGE(IDM_REGRET_ANSWER, OnMessageRegretAnswer)
ON_MESSAGE(IDM_PEACE_ANSWER, OnMessagePeaceAnswer)
ON_MESSAGE(IDM_BOARD_CLICK, OnMessageBoardClick)
END_MESSAGE_MAP()

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    m_pGlobalUnits = CGlobalUnits::GetInstance();
    CWinApp* app = AfxGetApp();
    // Both options default to 0, off, when the profile has no entry. They go to the board at the
    // end, so it starts in the same state as the engine.
    m_doubleClick = app->GetProfileInt(OPTION_SECTION, DOUBLE_MOUSE_ENTRY, 0) != 0;
    m_showNumbers = app->GetProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 0) != 0;
    const HICON icon = app->LoadIcon(IDI_CLIENT_ICON);
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, u"五子棋");
    }
    if (GetSafeHwnd() != nullptr) {
        // TRUE sets the window's large icon, FALSE the small one.
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    m_tableView.m_gomokuBoard.SetShowNumbers(m_showNumbers);
    m_tableView.m_gomokuBoard.SetDoubleClick(m_doubleClick);
    return true;
}

// Resets the engine's own state and the model only. The view keeps what it shows until a start or
// a status record changes it.
bool CClientEngine::OnEngineReset() {
    m_ownMovePending = false;
    m_blackChair = m_currentChair = INVALID_CHAIR;
    std::memset(m_secondsLeft, 0, sizeof m_secondsLeft);
    m_model.ClearGame();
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

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    // Handles just the player's own ready countdown. Other clocks, other chairs and onlookers get
    // false.
    if (clockId != IDI_START_GAME || chair != GetMeChairID() || IsLookonMode()) {
        return false;
    }
    if (secondsLeft == 0) {
        if (CWnd* main = AfxGetMainWnd()) {
            // Posted, not sent, so this handler returns before the main window begins to close.
            main->PostMessage(WM_CLOSE, 0, 0);
        }
        return false;
    }
    // Sounds on each tick from 10 seconds down to 1.
    if (secondsLeft <= READY_WARN_SECONDS) {
        PlaySound(u"GAME_WARN");
    }
    return true;
}

// Dispatches by sub code. A record of the wrong size or with content its handler rejects gives
// false, as does an unknown code. The two request codes carry no data that is read; for an
// onlooker they count as handled but show nothing.
bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_GAME_START: {
        auto record = ZeroedRecord<GameStartRecord>();
        return ReadRecord(data, size, record) && OnSubGameStart(record);
    }
    case SUB_S_PLACE_STONE: {
        auto record = ZeroedRecord<PlaceStoneRecord>();
        return ReadRecord(data, size, record) && OnSubPlaceStone(record);
    }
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
    case SUB_S_SWAP_COLOR:
        return OnSubSwapColor();
    case SUB_S_GAME_END: {
        auto record = ZeroedRecord<GameEndRecord>();
        return ReadRecord(data, size, record) && OnSubGameEnd(record);
    }
    case SUB_S_RECORD_MOVES:
        return OnSubRecordMoves(data, size);
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (gameStatus == GS_FREE) {
        auto record = ZeroedRecord<StatusFreeRecord>();
        return ReadRecord(data, size, record) && OnStatusFree(record);
    }
    // The record's layout depends on the game status, so the status selects the type before the
    // size is checked.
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
    m_ownMovePending = false;
    // Black moves first, so both chairs start out the same. They must be set before IsOwnTurn is
    // asked below.
    m_blackChair = m_currentChair = record.blackChair;
    for (WORD& seconds : m_secondsLeft) {
        seconds = record.secondsPerPlayer;
    }
    m_tableView.SetRuleTime(record.secondsPerPlayer);
    ShowSecondsLeft();
    m_model.ClearGame();
    m_tableView.m_btSave.EnableWindow(TRUE);
    m_tableView.HideScores();
    m_tableView.SetBlackChair(ViewChairOf(m_blackChair));
    // A player's board was emptied when he pressed start, in OnStart. An onlooker has no such
    // step, so his is cleared here.
    if (IsLookonMode()) {
        m_tableView.m_gomokuBoard.ClearBoard();
    } else {
        m_tableView.m_btStart.EnableWindow(FALSE);
        m_tableView.m_btPeace.EnableWindow(TRUE);
        m_tableView.m_btGiveUp.EnableWindow(TRUE);
        if (IsOwnTurn()) {
            TurnOnOwnMove();
        }
    }
    // The timer drives the countdown in OnTimer and runs for onlookers too.
    SetTimer(IDI_GAME_TIMER, GAME_TIMER_PERIOD, nullptr);
    PlaySound(u"GAME_START");
    return true;
}

bool CClientEngine::OnSubPlaceStone(const PlaceStoneRecord& record) {
    if (!IsChair(record.playedChair) || !IsChairOrNobody(record.currentChair)) {
        return false;
    }
    const bool ownStone = !IsLookonMode() && record.playedChair == GetMeChairID();
    const BYTE colour = ColourOf(record.playedChair);
    // The own stone was put into the model by OnBoardClick, so its point is already taken and the
    // check would refuse it. Stones of others, and those an onlooker sees, are checked.
    if (!ownStone && !IsPlaceable(m_model, GomokuMove{record.x, record.y, colour})) {
        return false;
    }
    m_currentChair = record.currentChair;
    std::memcpy(m_secondsLeft, record.leftSeconds, sizeof m_secondsLeft);
    // The server has answered, so no own stone is waiting any more. For the own stone this and the
    // new turn are all that is left to do.
    m_ownMovePending = false;
    if (!ownStone) {
        const BYTE number = m_model.PlaceStone(record.x, record.y, colour);
        CGomokuBoard& board = m_tableView.m_gomokuBoard;
        board.AddStone(record.x, record.y, colour, number);
        board.SetLastMove(record.x, record.y);
        PlaySound(u"PLACE_CHESS");
    }
    if (IsOwnTurn()) {
        TurnOnOwnMove();
    }
    return true;
}

bool CClientEngine::OnSubRegretResult(const RegretResultRecord& record) {
    // OnRegretRequest switched the button off. A refusal switches it on again if there is still an
    // own stone to take back; after a consent OnSubRegretFinish sees to the button.
    if (record.result == REGRET_REFUSED && !IsLookonMode() && m_model.GetStoneCount(OwnColour()) > 0) {
        m_tableView.m_btRegret.EnableWindow(TRUE);
    }
    return true;
}

bool CClientEngine::OnSubRegretFinish(const RegretFinishRecord& record) {
    if (!IsChair(record.requestChair) || !IsChairOrNobody(record.currentChair)) {
        return false;
    }
    // An own stone the server has not confirmed is not in its count, so it is taken back as well:
    // with a moveCount of 2 and a stone waiting, three moves go.
    const int count = record.moveCount + (m_ownMovePending ? 1 : 0);
    // More moves than the model holds would leave nothing sensible to show, so the record is
    // refused before any state changes.
    if (count > m_model.GetMoveCount()) {
        return false;
    }
    std::memcpy(m_secondsLeft, record.leftSeconds, sizeof m_secondsLeft);
    m_ownMovePending = false;
    m_model.TakeBackMoves(static_cast<WORD>(count));
    // The board is redrawn whole from the model, since several stones may have gone at once.
    m_tableView.m_gomokuBoard.SetBoard(m_model.GetBoard(), m_model.GetMoveNumbers());
    ShowLastMove();
    m_currentChair = record.currentChair;
    if (IsOwnTurn()) {
        TurnOnOwnMove();
    }
    if (!IsLookonMode()) {
        // Without an own stone there is nothing to take back. Otherwise the button returns to the
        // player who asked, and the other player's stays as it was.
        if (m_model.GetStoneCount(OwnColour()) == 0) {
            m_tableView.m_btRegret.EnableWindow(FALSE);
        } else if (record.requestChair == GetMeChairID()) {
            m_tableView.m_btRegret.EnableWindow(TRUE);
        }
    }
    return true;
}

bool CClientEngine::OnSubPeaceRefused() {
    if (!IsLookonMode()) {
        m_tableView.m_btPeace.EnableWindow(TRUE);
    }
    return true;
}

bool CClientEngine::OnSubSwapColor() {
    if (!IsChair(m_blackChair)) {
        return false;
    }
    // The order matters: the former black chair gets the turn, then the colours change. With black
    // at chair 0, chair 0 is to move as white and chair 1 becomes black.
    m_currentChair = m_blackChair;
    m_blackChair = static_cast<WORD>((m_blackChair + 1) % GAME_PLAYER);
    m_tableView.SetBlackChair(ViewChairOf(m_blackChair));
    // The chair that is no longer black is the one to move.
    if (!IsLookonMode() && GetMeChairID() != m_blackChair) {
        TurnOnOwnMove();
    }
    return true;
}

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    // Nobody is to move from here on, so clicks are ignored and OnTimer counts nothing down.
    m_currentChair = INVALID_CHAIR;
    StopOwnPlay();
    const WORD me = GetMeChairID();
    if (IsLookonMode()) {
        PlaySound(u"GAME_END");
    } else {
        PlaySound(me == record.winnerChair ? u"GAME_WIN" : u"GAME_LOST");
    }
    auto sheet = ZeroedRecord<BoardGame::ScoreSheet>();
    for (WORD k = 0; k < GAME_PLAYER; ++k) {
        // The sheet lists black first: with black at chair 1, row 0 is chair 1 and row 1 is chair
        // 0. A chair without a user leaves its row zeroed.
        const WORD chair = static_cast<WORD>((m_blackChair + k) % GAME_PLAYER);
        if (IClientUserItem* user = GetTableUserItem(chair)) {
            sheet.score[k] = record.score[chair];
            BoardGame::CopyName(sheet.name[k], user->GetNickName());
        }
    }
    m_tableView.ShowScores(sheet);
    if (!IsLookonMode()) {
        ActiveTovrel();
        m_tableView.m_btStart.EnableWindow(TRUE);
        m_tableView.m_btStart.SetFocus();
        m_tableView.CloseRequests();
    }
    KillTimer(IDI_GAME_TIMER);
    if (!IsLookonMode()) {
        // Starts the 30 seconds for the next ready. OnEventClockTick recognises this clock by its
        // id and closes the main window at 0.
        SetGameClock(me, IDI_START_GAME, START_SECONDS);
    }
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(u"本局结束,成绩统计:");
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            IClientUserItem* user = GetTableUserItem(chair);
            if (user == nullptr) {
                continue;
            }
            WCHAR name[32];
            BoardGame::CopyName(name, user->GetNickName());
            CString line;
            const INT64 score = record.score[chair];
            // The plus flag prints the sign of a win too: 40 appears as +40, a loss as -40.
            line.Format(u"%s:%+I64d", static_cast<LPCWSTR>(name), score);
            m_pITableMessageSink->AppendColouredText(line, RGB(0, 0, 0), RGB(255, 255, 255));
        }
    }
    return true;
}

// Appends a list of moves to the model without drawing them. An empty list is accepted, while a
// size that is no multiple of one move is refused.
bool CClientEngine::OnSubRecordMoves(const void* data, WORD size) {
    if (size % sizeof(GomokuMove) != 0 || (size > 0 && data == nullptr)) {
        return false;
    }
    const WORD count = static_cast<WORD>(size / sizeof(GomokuMove));
    const auto* bytes = static_cast<const BYTE*>(data);
    // Checked on a copy of the game first: a bad item rejects the whole list and changes nothing.
    CRuleLogic replay;
    replay.CopyFrom(m_model);
    for (WORD i = 0; i < count; ++i) {
        GomokuMove move;
        std::memcpy(&move, bytes + i * sizeof(GomokuMove), sizeof move);
        // Each move is tested against the game with the earlier ones of the list already played.
        if (!IsPlaceable(replay, move)) {
            return false;
        }
        replay.PlaceStone(move.x, move.y, move.colour);
    }
    m_model.CopyFrom(replay);
    return true;
}

// Between games the black chair may still be INVALID_CHAIR, so nobody is accepted here, unlike in
// OnStatusPlay.
bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    if (!IsChairOrNobody(record.blackChair)) {
        return false;
    }
    m_blackChair = m_currentChair = record.blackChair;
    m_tableView.SetBlackChair(ViewChairOf(m_blackChair));
    IClientUserItem* me = GetMeUserItem();
    // A player who is ready already needs neither the start button nor the countdown. A missing
    // user item counts as not ready.
    if (!IsLookonMode() && (me == nullptr || me->GetUserStatus() != US_READY)) {
        m_tableView.m_btStart.EnableWindow(TRUE);
        m_tableView.m_btStart.SetFocus();
        SetGameClock(GetMeChairID(), IDI_START_GAME, START_SECONDS);
    }
    return true;
}

bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    if (!IsChair(record.blackChair) || !IsChairOrNobody(record.currentChair)) {
        return false;
    }
    m_tableView.SetRuleTime(record.secondsPerPlayer);
    m_blackChair = record.blackChair;
    m_currentChair = record.currentChair;
    std::memcpy(m_secondsLeft, record.leftSeconds, sizeof m_secondsLeft);
    ShowSecondsLeft();
    m_tableView.m_btSave.EnableWindow(TRUE);
    m_tableView.SetBlackChair(ViewChairOf(m_blackChair));
    // The record has no moves; the board shows the model as it stands. The list handled by
    // OnSubRecordMoves must therefore come first.
    m_tableView.m_gomokuBoard.SetBoard(m_model.GetBoard(), m_model.GetMoveNumbers());
    ShowLastMove();
    const WORD me = GetMeChairID();
    // The chair indexes requestFlags, so it is checked before use.
    if (!IsLookonMode() && IsChair(me)) {
        const WORD ownFlags = record.requestFlags[me];
        const WORD otherFlags = record.requestFlags[(me + 1) % GAME_PLAYER];
        m_tableView.m_btGiveUp.EnableWindow(TRUE);
        // An own request that is still open keeps its button off, so it can't be sent twice. An
        // open request of the other player brings its question up again.
        m_tableView.m_btPeace.EnableWindow((ownFlags & FLAG_PEACE) == 0);
        if (m_model.GetStoneCount(OwnColour()) > 0) {
            m_tableView.m_btRegret.EnableWindow((ownFlags & FLAG_REGRET) == 0);
        }
        if ((otherFlags & FLAG_PEACE) != 0) {
            m_tableView.ShowPeaceRequest();
        }
        if ((otherFlags & FLAG_REGRET) != 0) {
            m_tableView.ShowRegretRequest();
        }
        if (IsOwnTurn()) {
            // Sets the mask directly instead of through TurnOnOwnMove, so restoring a game doesn't
            // call ActiveTovrel.
            m_tableView.m_gomokuBoard.SetClickMask(CLICK_EMPTY);
        }
        m_tableView.m_btStart.EnableWindow(FALSE);
    }
    SetTimer(IDI_GAME_TIMER, GAME_TIMER_PERIOD, nullptr);
    return true;
}

// --- helpers ---

void CClientEngine::TurnOnOwnMove() {
    ActiveTovrel();
    m_tableView.m_gomokuBoard.SetClickMask(CLICK_EMPTY);
}

// The own play ends (give-up, time-out, game end): no more requests, no more stones.
void CClientEngine::StopOwnPlay() {
    m_tableView.m_btPeace.EnableWindow(FALSE);
    m_tableView.m_btRegret.EnableWindow(FALSE);
    m_tableView.m_btGiveUp.EnableWindow(FALSE);
    m_tableView.m_gomokuBoard.SetClickMask(0);
}

void CClientEngine::ShowSecondsLeft() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The seconds are kept by table chair, the clocks by view chair, so the chair is
        // converted.
        m_tableView.SetUserClock(SwitchViewChairID(chair), m_secondsLeft[chair]);
    }
}

// With no move left, after everything was taken back, NoPoint goes to the board in place of a
// position.
void CClientEngine::ShowLastMove() {
    const GomokuMove* last = m_model.GetLastMove();
    m_tableView.m_gomokuBoard.SetLastMove(last != nullptr ? last->x : NoPoint,
                                          last != nullptr ? last->y : NoPoint);
}

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

// Stored as 1 or 0, which OnEngineInit reads back as a comparison with 0.
void CClientEngine::WriteOption(LPCWSTR entry, bool value) {
    AfxGetApp()->WriteProfileInt(OPTION_SECTION, entry, value ? 1 : 0);
}

} // namespace Rilmont
