/*
 * Runs a game from its start record to its end and lets the player browse and save it. A board
 * click selects a piece or plays a move through m_ruleLogic and reports it, while the server's
 * moves pass through the same ApplyMove, so both sides update the list, board and sounds alike.
 * m_currentChair steers the rest: the one-second tick charges that chair's clock, and
 * INVALID_CHAIR pauses both the clock and the clicks. Handlers check a record before they change
 * the game, and m_gameTimePhase has to be worked out again whenever the turn passes to another
 * chair.
 */
#include "CClientEngine.h"

#include "CRecordHeader.h"
#include "classlib/CFileDialog.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "classlib/PlatformClock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Lomaris {

namespace {

constexpr UINT GAME_TIME_INTERVAL = 1000;
constexpr WORD WARN_SECONDS = 10;
// Limits on the number of moves by both sides together: 9 moves show as too short, 10 to 19 as a
// short game, and from 20 on the server's own reason is shown.
constexpr int TOO_SHORT_MOVES = 10;
constexpr int SHORT_MOVES = 20;
constexpr BYTE COUNTED_REASON_LIMIT = 9;

bool IsChair(WORD chair) {
    return chair < GAME_PLAYER;
}

} // namespace

// --- the game start ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    if (!IsChair(record.wRedChair)) {
        return false;
    }
    CChessBoardPainter& painter = m_tableView.m_painter;
    if (IsLookonMode()) {
        painter.SetWaiting(false);
    }
    // Red moves first, so the red chair is also the chair to move.
    m_redChair = m_currentChair = record.wRedChair;
    m_rules = record.rules;
    m_meColour = MeChair() == m_redChair ? COLOUR_RED : COLOUR_BLACK;
    // Without game time in the rules, the game runs on byo-yomi from the first move.
    m_gameTimePhase = m_rules.wGameTime > 0;
    m_selectX = m_selectY = NO_SQUARE;
    m_mustConfirmRules = m_setsRules = false;
    CopyNames();
    m_shownStep = 0;
    m_ruleLogic.ResetPosition();
    painter.SetWaiting(false);
    painter.SetSide(m_meColour);
    ShowLivePosition();
    m_tableView.ShowLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
    m_tableView.ShowSelection(NO_SQUARE, NO_SQUARE);
    m_tableView.m_moveList.ResetContent();
    // Runs after the position is reset, so the move count is 0 and the board is not in browsing
    // mode.
    ShowStepButtons(0);
    SetButtonState(m_tableView.m_btSave, true);
    m_tableView.HideScoreWindow();
    ShowRules();
    MarkRedChair();
    MarkCurrentChair();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_clocks[chair] = {m_rules.wGameTime, m_rules.wStepTime, m_rules.wByoYomi};
        ShowClock(chair);
    }
    if (!IsLookonMode()) {
        SetButtonState(m_tableView.m_btStart, false);
        SetButtonState(m_tableView.m_btPeace, true);
        SetButtonState(m_tableView.m_btGiveUp, true);
        // There is no own move to take back yet; OnBoardClick turns the button on after the first
        // one.
        SetButtonState(m_tableView.m_btRegret, false);
        if (m_currentChair == MeChair()) {
            ActiveTovrel();
            painter.EnableClicks(true);
        }
    }
    SetTimer(IDI_GAME_TIME, GAME_TIME_INTERVAL, nullptr);
    Repaint();
    PlaySound(u"GAME_START");
    return true;
}

// --- the own move ---

void CClientEngine::DropSelection() {
    m_selectX = m_selectY = NO_SQUARE;
    m_tableView.ShowSelection(NO_SQUARE, NO_SQUARE);
}

// The first click picks an own piece and a second click names its destination. Clicking the
// selected square again drops the selection, clicking another own piece moves the selection there,
// and an impossible destination drops it.
LRESULT CClientEngine::OnBoardClick(WPARAM wParam, LPARAM lParam) {
    const int x = static_cast<int>(wParam);
    const int y = static_cast<int>(lParam);
    if (!IsOwnTurn() || !IsOnBoard(x, y)) {
        return 0;
    }
    if (x == m_selectX && y == m_selectY) {
        DropSelection();
        return 0;
    }
    const ChessPiece* target = m_ruleLogic.GetPieceAt(x, y);
    if (target != nullptr && target->colour == m_meColour) {
        m_selectX = static_cast<BYTE>(x);
        m_selectY = static_cast<BYTE>(y);
        m_tableView.ShowSelection(m_selectX, m_selectY);
        PlaySound(u"SELECT_CHESS");
        return 0;
    }
    const ChessPiece* piece = m_ruleLogic.GetPieceAt(m_selectX, m_selectY);
    if (piece == nullptr || !m_ruleLogic.IsMoveValid(piece, x, y)) {
        DropSelection();
        return 0;
    }
    // A move that exposes the own general is refused only while some move would not.
    if (!m_ruleLogic.HasNoEscape(m_meColour) && m_ruleLogic.IsGeneralExposed(m_selectX, m_selectY, x, y)) {
        m_tableView.OpenNoticeDialog();
        DropSelection();
        return 0;
    }
    // Copied because DropSelection below clears m_selectX and m_selectY before the move is played
    // and sent.
    const int x0 = m_selectX;
    const int y0 = m_selectY;
    ChairClock& own = m_clocks[MeChair()];
    // Ends the turn locally before the server answers: further clicks are ignored and the tick
    // charges nobody until OnSubMoveChess names the next chair.
    m_currentChair = INVALID_CHAIR;
    // The step time starts afresh but can't exceed the game time left: with 60 seconds a step and
    // 45 left, it becomes 45.
    own.wStepTime = std::min(m_rules.wStepTime, own.wGameTime);
    own.wByoYomi = m_rules.wByoYomi;
    ShowClock(MeChair());
    m_tableView.m_painter.EnableClicks(false);
    DropSelection();
    ApplyMove(x0, y0, x, y);
    // Tests for exactly 1 so that the button comes on with the first own move. Later moves leave
    // it alone, and a take-back request still waiting for its answer isn't offered again.
    if (m_ruleLogic.MoveCount(m_meColour) == 1) {
        SetButtonState(m_tableView.m_btRegret, true);
    }
    auto request = ZeroedRecord<MoveChessRequest>();
    request.x0 = static_cast<BYTE>(x0);
    request.y0 = static_cast<BYTE>(y0);
    request.x1 = static_cast<BYTE>(x);
    request.y1 = static_cast<BYTE>(y);
    // The game time used since the start, not just for this move: with 600 seconds in the rules
    // and 540 left, it sends 60.
    request.wTimeUsed = static_cast<WORD>(m_rules.wGameTime - own.wGameTime);
    SendSocketData(SUB_C_MOVE_CHESS, &request, sizeof request);
    return 0;
}

// Plays a move and brings the list, board, marks and step buttons up to date. If m_ruleLogic
// refuses the move, nothing on screen changes. A player who was browsing returns to the live
// position, because the step shown becomes the newest one.
void CClientEngine::ApplyMove(int x0, int y0, int x1, int y1) {
    // Has to be read before PlayMove, which puts the moving piece on this square.
    const bool captures = m_ruleLogic.GetPieceAt(x1, y1) != nullptr;
    bool givesCheck = false;
    std::u16string text;
    if (!m_ruleLogic.PlayMove(x0, y0, x1, y1, givesCheck, &text)) {
        return;
    }
    m_tableView.m_moveList.AddString(text.c_str());
    ShowLivePosition();
    m_tableView.ShowLastMove(static_cast<BYTE>(x0), static_cast<BYTE>(y0), static_cast<BYTE>(x1),
                             static_cast<BYTE>(y1));
    ShowStepButtons(static_cast<WORD>(m_ruleLogic.GetMoves().GetCount()));
    // Check takes precedence over capture, so a capturing move that gives check plays the check
    // sound.
    PlaySound(givesCheck ? u"GENERAL" : captures ? u"EAT_CHESS" : u"MOVE_CHESS");
    Repaint();
}

// --- the server's moves ---

bool CClientEngine::OnSubMoveChess(const MoveChessRecord& record) {
    // The next chair may be INVALID_CHAIR, which means that nobody is to move; the moving chair
    // has to be a real one.
    if (!IsChair(record.wMoveChair) || (!IsChair(record.wNextChair) && record.wNextChair != INVALID_CHAIR)) {
        return false;
    }
    // A player's own move was already played in OnBoardClick, but a watcher has played none, not
    // even those of the chair being watched.
    const bool apply = IsLookonMode() || record.wMoveChair != MeChair();
    if (apply) {
        // Checked before the turn changes, so a bad record leaves the game as it was.
        const ChessPiece* piece = m_ruleLogic.GetPieceAt(record.x0, record.y0);
        if (piece == nullptr || !IsOnBoard(record.x1, record.y1) ||
            (record.x0 == record.x1 && record.y0 == record.y1)) {
            return false;
        }
    }
    m_tableView.CloseNoticeDialog();
    m_currentChair = record.wNextChair;
    MarkCurrentChair();
    if (m_currentChair != INVALID_CHAIR) {
        // Each chair has its own clock, so one may be in byo-yomi while the other still has game
        // time. The phase is therefore taken from the chair that is now to move.
        m_gameTimePhase = m_clocks[m_currentChair].wGameTime > 0;
    }
    if (apply) {
        ApplyMove(record.x0, record.y0, record.x1, record.y1);
        // The server's time replaces the local count for the opponent. With 40 seconds left and 60
        // a step, the step time becomes 40.
        m_clocks[record.wMoveChair] = {record.wGameTimeLeft,
                                       std::min(m_rules.wStepTime, record.wGameTimeLeft), m_rules.wByoYomi};
        ShowClock(record.wMoveChair);
    }
    if (IsOwnTurn()) {
        EnableOwnTurn();
    }
    Repaint();
    return true;
}

// Opens the board for the player's turn, after a move by the opponent or after a take-back. An old
// selection is cleared because its piece may have moved or been captured.
void CClientEngine::EnableOwnTurn() {
    m_selectX = m_selectY = NO_SQUARE;
    ActiveTovrel();
    m_tableView.m_painter.EnableClicks(true);
    m_tableView.ShowSelection(NO_SQUARE, NO_SQUARE);
}

// Adds a list of earlier moves to the game, four bytes read from each entry as from-x, from-y,
// to-x and to-y. It fills the list box but doesn't redraw the board; OnStatusPlay does that from
// the same rule logic.
bool CClientEngine::OnSubRecordMoves(const BYTE* data, WORD size) {
    if (size % sizeof(ChessMove) != 0 || (size > 0 && data == nullptr)) {
        return false;
    }
    const int count = size / static_cast<int>(sizeof(ChessMove));
    const int before = m_ruleLogic.GetMoves().GetCount();
    // Texts are held back until the whole list has been played, so a refused list leaves no rows
    // in the list box.
    std::vector<std::u16string> texts;
    for (int k = 0; k < count; ++k) {
        const BYTE* move = data + k * sizeof(ChessMove);
        bool givesCheck = false;
        std::u16string text;
        if (!m_ruleLogic.PlayMove(move[0], move[1], move[2], move[3], givesCheck, &text)) {
            // A bad list changes nothing: the moves played from it are taken back.
            m_ruleLogic.TakeBackMoves(before);
            return false;
        }
        texts.push_back(std::move(text));
    }
    for (const std::u16string& text : texts) {
        m_tableView.m_moveList.AddString(text.c_str());
    }
    return true;
}

// --- the local game clocks ---

void CClientEngine::OnTimer(UINT_PTR id) {
    if (id != IDI_GAME_TIME) {
        CTovrelEngine::OnTimer(id);
        return;
    }
    OnGameTimeTick();
}

// Charges one second to the chair to move. Each move gets a step time, paid out of the game time;
// once the game time is gone, byo-yomi counts down instead. With 100 seconds of game time, 60 a
// step and no move, the step time is used up after 60 ticks and the next tick reports a time-out,
// although 40 seconds of game time remain.
void CClientEngine::OnGameTimeTick() {
    // Nobody is to move between sending the own move and the server's reply, or after the game has
    // ended.
    if (!IsChair(m_currentChair)) {
        return;
    }
    ChairClock& clock = m_clocks[m_currentChair];
    bool ticked = false;
    bool warn = false;
    if (m_gameTimePhase && clock.wStepTime > 0) {
        --clock.wGameTime;
        --clock.wStepTime;
        ticked = true;
        warn = clock.wStepTime <= WARN_SECONDS;
        // The last second of game time hands over to a full byo-yomi period instead of ending the
        // game. With 40 seconds of game and step time and 30 of byo-yomi, the time-out comes on
        // tick 71.
        if (clock.wGameTime == 0) {
            m_gameTimePhase = false;
            clock.wByoYomi = m_rules.wByoYomi;
        }
    } else if (!m_gameTimePhase && clock.wByoYomi > 0) {
        warn = clock.wByoYomi <= WARN_SECONDS;
        --clock.wByoYomi;
        ticked = true;
    }
    ShowClock(m_currentChair);
    // Each client warns about and reports its own time-out; the opponent's clock simply stops at
    // zero here.
    if (!IsOwnTurn()) {
        return;
    }
    if (warn) {
        PlaySound(u"GAME_WARN");
    }
    // Nothing was left to count down. The report comes one tick after the clock reached zero, so
    // the final second is granted in full.
    if (!ticked) {
        SetButtonState(m_tableView.m_btPeace, false);
        SetButtonState(m_tableView.m_btRegret, false);
        SetButtonState(m_tableView.m_btGiveUp, false);
        m_tableView.m_painter.EnableClicks(false);
        auto request = ZeroedRecord<GameOverRequest>();
        request.cbReason = TIME_OUT;
        SendSocketData(SUB_C_GAME_OVER, &request, sizeof request);
    }
}

// --- take-back, draw and give up ---

LRESULT CClientEngine::OnRegretRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    SendSocketData(SUB_C_REGRET_REQUEST);
    // Stays off while the request is open; a refusal or the finished take-back can turn it on
    // again.
    SetButtonState(m_tableView.m_btRegret, false);
    SystemText(u"正在等待对家回应 [ 悔棋 ] 请求..");
    return 0;
}

LRESULT CClientEngine::OnPeaceRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    SendSocketData(SUB_C_PEACE_REQUEST);
    SetButtonState(m_tableView.m_btPeace, false);
    SystemText(u"正在等待对家回应 [ 和棋 ] 请求...");
    return 0;
}

LRESULT CClientEngine::OnGiveUp(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLookonMode()) {
        return 0;
    }
    // Stops the local count so that no time-out report follows the resignation. The game itself
    // ends when the server's end record arrives.
    KillTimer(IDI_GAME_TIME);
    SetButtonState(m_tableView.m_btPeace, false);
    SetButtonState(m_tableView.m_btRegret, false);
    SetButtonState(m_tableView.m_btGiveUp, false);
    m_tableView.m_painter.EnableClicks(false);
    auto request = ZeroedRecord<GameOverRequest>();
    request.cbReason = GIVE_UP;
    SendSocketData(SUB_C_GAME_OVER, &request, sizeof request);
    return 0;
}

// Answers both kinds of request, despite its name: wParam holds the type, and a nonzero lParam
// means yes and is sent as 1.
LRESULT CClientEngine::OnRegretAnswer(WPARAM wParam, LPARAM lParam) {
    const BYTE type = static_cast<BYTE>(wParam);
    m_tableView.CloseRequestDialog(type);
    if (IsLookonMode() || (type != REQUEST_TYPE_PEACE && type != REQUEST_TYPE_REGRET)) {
        return 0;
    }
    auto answer = ZeroedRecord<AnswerRequest>();
    answer.cbAnswer = lParam != 0 ? 1 : 0;
    SendSocketData(type == REQUEST_TYPE_PEACE ? SUB_C_PEACE_ANSWER : SUB_C_REGRET_ANSWER, &answer,
                   sizeof answer);
    return 0;
}

bool CClientEngine::OnSubRequest(BYTE type) {
    if (!IsLookonMode()) {
        m_tableView.OpenRequestDialog(type);
    }
    return true;
}

// Handles the refusal alone. A take-back that is granted takes effect through OnSubRegretFinish,
// which carries the new move count and times.
bool CClientEngine::OnSubRegretResult(const RegretResultRecord& record) {
    if (record.cbAnswer == REGRET_REFUSED) {
        SetButtonState(m_tableView.m_btRegret, true);
        SystemText(u"对家拒绝了您的“悔棋”请求");
    }
    return true;
}

bool CClientEngine::OnSubPeaceRefused() {
    SetButtonState(m_tableView.m_btPeace, true);
    SystemText(u"对家拒绝了您的“和棋”请求");
    return true;
}

// wMoveCount is the number of moves that remain, not the number taken back. With 12 moves played
// and a count of 10, the last two moves go from the rule logic and rows 11 and 10 from the list,
// and the step shown becomes 10.
bool CClientEngine::OnSubRegretFinish(const RegretFinishRecord& record) {
    if (!IsChair(record.wCurrentChair) || !IsChair(record.wRequestChair) ||
        record.wMoveCount > m_ruleLogic.GetMoves().GetCount()) {
        return false;
    }
    if (!m_ruleLogic.TakeBackMoves(record.wMoveCount)) {
        return false;
    }
    m_currentChair = record.wCurrentChair;
    MarkCurrentChair();
    ShowLivePosition();
    m_tableView.ShowSelection(NO_SQUARE, NO_SQUARE);
    if (const ChessMove* last = m_ruleLogic.GetLastMove()) {
        m_tableView.ShowLastMove(last->x0, last->y0, last->x1, last->y1);
    } else {
        m_tableView.ShowLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
    }
    while (m_tableView.m_moveList.GetCount() > record.wMoveCount) {
        m_tableView.m_moveList.DeleteString(static_cast<UINT>(m_tableView.m_moveList.GetCount() - 1));
    }
    ShowStepButtons(record.wMoveCount);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD left = record.wGameTimeLeft[chair];
        m_clocks[chair] = {left, std::min(m_rules.wStepTime, left), m_rules.wByoYomi};
        ShowClock(chair);
    }
    // Taken after the record's times are stored: the restored clock decides the phase.
    m_gameTimePhase = m_clocks[m_currentChair].wGameTime > 0;
    if (!IsLookonMode()) {
        if (m_currentChair == MeChair()) {
            EnableOwnTurn();
        }
        // With no own move left there is nothing to take back, whoever asked. Otherwise the
        // requester gets back the button that the request turned off, and the other player's
        // button stays as it is.
        if (m_ruleLogic.MoveCount(m_meColour) == 0) {
            SetButtonState(m_tableView.m_btRegret, false);
        } else if (record.wRequestChair == MeChair()) {
            SetButtonState(m_tableView.m_btRegret, true);
        }
    }
    Repaint();
    return true;
}

// --- the game end ---

float CClientEngine::WinRate(WORD chair, BYTE reason, BYTE shownReason, INT64 score) const {
    const IClientUserItem* user = GetTableUserItem(chair);
    const DWORD won = user->GetUserWinCount();
    const DWORD played = won + user->GetUserLostCount() + user->GetUserDrawCount();
    if (shownReason >= REASON_TOO_SHORT) {
        return played == 0 ? 0.0F : 100.0F * static_cast<float>(won) / static_cast<float>(played);
    }
    // Uses the server's reason, not the one shown, to decide whether the game may add a win.
    const DWORD thisWin = score >= 0 && reason < COUNTED_REASON_LIMIT ? 1 : 0;
    // The counts add up as 32-bit values; a sum that wraps to no game at all shows no rate.
    const DWORD games = played + 1;
    return games == 0 ? 0.0F : 100.0F * static_cast<float>(won + thisWin) / static_cast<float>(games);
}

void CClientEngine::PlayEndSound(INT64 ownScore) {
    PlaySound(ownScore > 0 ? u"GAME_WIN" : ownScore < 0 ? u"GAME_LOSE" : u"GAME_END");
}

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    m_tableView.CloseNoticeDialog();
    m_selectX = m_selectY = NO_SQUARE;
    m_mustConfirmRules = m_setsRules = false;
    m_currentChair = INVALID_CHAIR;
    const int moves = m_ruleLogic.GetMoves().GetCount();
    // The move count can replace the reason in the score window, while record.cbReason stays
    // available for the win rate.
    BYTE shownReason = record.cbReason;
    if (moves < TOO_SHORT_MOVES) {
        shownReason = REASON_TOO_SHORT;
    } else if (moves < SHORT_MOVES) {
        shownReason = REASON_SHORT_GAME;
    }
    ScoreInfo info{};
    info.reason = shownReason;
    info.meChair = MeChair();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const IClientUserItem* user = GetTableUserItem(chair);
        if (user == nullptr) {
            continue;
        }
        info.score[chair] = record.lScore[chair];
        info.name[chair] = std::u16string(user->GetNickName()).substr(0, 31);
        info.winRate[chair] = WinRate(chair, record.cbReason, shownReason, record.lScore[chair]);
    }
    m_tableView.ShowScoreWindow(info);
    const WORD me = MeChair();
    // Without a seat there is no own score, and 0 selects the neutral end sound.
    PlayEndSound(IsChair(me) ? record.lScore[me] : 0);
    if (!IsLookonMode()) {
        ActiveTovrel();
        ShowStartButton(true);
        SetButtonState(m_tableView.m_btPeace, false);
        SetButtonState(m_tableView.m_btRegret, false);
        SetButtonState(m_tableView.m_btGiveUp, false);
        // Gives the player START_GAME_SECONDS to get ready again; OnEventClockTick closes the
        // client if this clock runs out.
        SetGameClock(me, IDI_START_GAME, START_GAME_SECONDS);
        m_tableView.m_painter.EnableClicks(false);
        m_tableView.ShowLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
        m_tableView.CloseRequestDialog(REQUEST_TYPE_PEACE);
        m_tableView.CloseRequestDialog(REQUEST_TYPE_REGRET);
    }
    m_tableView.SetCurrentChair(INVALID_CHAIR);
    KillTimer(IDI_GAME_TIME);
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(u"\n本局结束,成绩统计:");
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            if (GetTableUserItem(chair) == nullptr) {
                continue;
            }
            CString line;
            // The plus flag writes a sign before gains as well, so 120 appears as +120.
            line.Format(u"%s:%+I64d", info.name[chair].c_str(), record.lScore[chair]);
            m_pITableMessageSink->AppendColouredText(line, 0, 0xFFFFFF);
        }
    }
    Repaint();
    return true;
}

// --- browsing and the record files ---

LRESULT CClientEngine::OnShowStep(WPARAM wParam, LPARAM /*lParam*/) {
    const int count = m_ruleLogic.GetMoves().GetCount();
    const int step = static_cast<int>(wParam);
    if (step < 0 || step > count || step == m_shownStep) {
        return 0;
    }
    DropSelection();
    // Replays into tables of its own, so m_ruleLogic keeps the current position. They are members
    // because the painter keeps pointers to pieces, which must still exist when the board is drawn
    // later.
    m_ruleLogic.ReplayToStep(m_replayPieces, m_replaySquares, step);
    ShowStepButtons(static_cast<WORD>(step));
    CChessBoardPainter& painter = m_tableView.m_painter;
    painter.SetSquares(m_replaySquares);
    if (step > 0) {
        // A step counts the moves played, so step 5 was reached by the move at index 4.
        const ChessMove& move = m_ruleLogic.GetMoves()[step - 1];
        m_tableView.ShowLastMove(move.x0, move.y0, move.x1, move.y1);
    } else {
        m_tableView.ShowLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
    }
    Repaint();
    return 0;
}

LRESULT CClientEngine::OnOpenRecord(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.OpenRecordDialog();
    return 0;
}

std::u16string ProposedRecordName(const std::u16string& name0, const std::u16string& name1, WORD month,
                                  WORD day) {
    // Nicknames may hold characters a file name cannot.
    auto safe = [](std::u16string name) {
        std::erase_if(name, [](char16_t c) { return c == u'\\' || c == u'/' || c < u' ' || c == 0x7F; });
        return name;
    };
    CString text;
    // The cleaned names are temporaries that live until the end of this statement, long enough for
    // Format to read them. For names A and B on 7 March the result is A_B_03_07.ZKH.
    text.Format(u"%s_%s_%02d_%02d.ZKH", safe(name0).c_str(), safe(name1).c_str(), static_cast<int>(month),
                static_cast<int>(day));
    return std::u16string(text.GetString());
}

LRESULT CClientEngine::OnSaveRecord(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::u16string proposed = ProposedRecordName(m_names[0], m_names[1], now.wMonth, now.wDay);
    // The dialog asks before it replaces a file and leaves the program's current directory
    // unchanged.
    CFileDialog dialog(FALSE, RECORD_EXTENSION, proposed.c_str(),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, RECORD_FILTER);
    if (dialog.DoModal() != IDOK) {
        return 0;
    }
    CRecordHeader header;
    header.SetRedChair(m_redChair);
    header.SetPlayerName(0, m_names[0].c_str());
    header.SetPlayerName(1, m_names[1].c_str());
    // Saves the full move list of the live game, even while an earlier step is being shown.
    if (!header.SaveRecordFile(dialog.GetPathName(), m_ruleLogic.GetMoves())) {
        AfxMessageBox(header.FailureText(), MB_OK | MB_ICONSTOP);
    }
    return 0;
}

} // namespace Lomaris
