// The player's actions, the engine's one-second clock and the record saving.
#include "CClientEngine.h"

#include "GoRecordFile.h"

#include "classlib/CFile.h"
#include "classlib/CFileDialog.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"

namespace Ostrel {

namespace {

// The buffer starts zero-filled, so a call that writes nothing yields an empty string instead of
// stray characters.
CString CurrentDirectory() {
    WCHAR buffer[MAX_PATH] = {};
    GetCurrentDirectory(MAX_PATH, buffer);
    return CString(buffer);
}

// No is the default button, so a stray Enter does not confirm. The box runs its own message loop,
// so game state can change before this returns; callers have to test such state after the call.
bool Confirm(LPCWSTR question) {
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

LRESULT CClientEngine::OnMessageStart(WPARAM, LPARAM) {
    OnStart();
    return 0;
}
LRESULT CClientEngine::OnMessageCountMap(WPARAM, LPARAM) {
    OnCountMap();
    return 0;
}
LRESULT CClientEngine::OnMessagePass(WPARAM, LPARAM) {
    OnPassStone();
    return 0;
}
LRESULT CClientEngine::OnMessageRegret(WPARAM, LPARAM) {
    OnRegretRequest();
    return 0;
}
LRESULT CClientEngine::OnMessagePeace(WPARAM, LPARAM) {
    OnPeaceRequest();
    return 0;
}
LRESULT CClientEngine::OnMessageGiveUp(WPARAM, LPARAM) {
    OnGiveUp();
    return 0;
}
LRESULT CClientEngine::OnMessageSave(WPARAM, LPARAM) {
    OnSaveRecord();
    return 0;
}
LRESULT CClientEngine::OnMessageRecord(WPARAM, LPARAM) {
    OnOpenRecord();
    return 0;
}
LRESULT CClientEngine::OnMessageRegretAnswer(WPARAM wParam, LPARAM) {
    OnAnswer(SUB_C_REGRET_ANSWER, static_cast<BYTE>(wParam));
    return 0;
}
LRESULT CClientEngine::OnMessagePeaceAnswer(WPARAM wParam, LPARAM) {
    OnAnswer(SUB_C_PEACE_ANSWER, static_cast<BYTE>(wParam));
    return 0;
}
// PostClick in CGoBoard packs x into wParam and y into lParam. Both are narrowed to BYTE here, and
// OnBoardClick checks their range.
LRESULT CClientEngine::OnMessageBoardClick(WPARAM wParam, LPARAM lParam) {
    OnBoardClick(static_cast<BYTE>(wParam), static_cast<BYTE>(lParam));
    return 0;
}
LRESULT CClientEngine::OnMessageRulesAccepted(WPARAM, LPARAM) {
    OnRulesAccepted();
    return 0;
}
// Exactly 1 counts as agreement; any other value is taken as a refusal.
LRESULT CClientEngine::OnMessageCountAnswer(WPARAM wParam, LPARAM) {
    OnCountAnswer(wParam == 1);
    return 0;
}

// Clears what the last game left in the engine, model and view, then settles the rules. The player
// is not reported ready here: that happens in OnRulesAccepted, once the dialog has been accepted.
void CClientEngine::OnStart() {
    m_blackChair = m_currentChair = INVALID_CHAIR;
    ResetClocks();
    m_model.ClearGame();
    CTableView& view = m_tableView;
    view.m_goBoard.ClearBoard();
    view.m_btStart.EnableWindow(FALSE);
    view.m_btCount.EnableWindow(FALSE);
    view.m_btSave.EnableWindow(FALSE);
    view.HideScores();
    // Passes both clocks again after ResetClocks, so the view does not keep the last game's
    // figures.
    view.SetChairClock(0, &m_clocks[0]);
    view.SetChairClock(1, &m_clocks[1]);
    if (!m_setterMode && !m_confirmMode) {
        Message(u"正等待“黑方”玩家设置游戏规则");
    } else {
        OpenRuleDialog(m_setterMode);
    }
    // The player has acted, so the start countdown must not run on.
    KillGameClock(IDI_START_GAME);
}

// The dialog's rules are copied first because the setter sends m_rules itself. The record goes out
// as raw bytes, so the layout of GoRules is part of the protocol. A player who merely confirms
// reports ready without data.
void CClientEngine::OnRulesAccepted() {
    m_rules = m_tableView.m_ruleDialog.Rules();
    if (m_setterMode) {
        SendUserReady(&m_rules, sizeof m_rules);
    } else {
        SendUserReady(nullptr, 0);
    }
}

// Works as a toggle: a second press takes the map away. Onlookers, and players when no game is
// running, get the map without the dialog that could end the game.
void CClientEngine::OnCountMap() {
    CGoBoard& board = m_tableView.m_goBoard;
    if (board.CountMapShown()) {
        board.HideCountMap();
        return;
    }
    ShowCount(m_playing && !IsLookonMode());
}

// The map goes away whatever the answer, for onlookers too. Agreeing is sent once, guarded by
// m_ownCountRequest. Cancelling after looking at one's own count sends nothing, because
// m_opponentCountRequest is then false.
void CClientEngine::OnCountAnswer(bool agree) {
    m_tableView.m_goBoard.HideCountMap();
    if (IsLookonMode()) {
        return;
    }
    if (agree) {
        if (!m_ownCountRequest) {
            m_ownCountRequest = true;
            SendSocketData(SUB_C_COUNT_AGREE);
            Message(u"正在对方玩家响应“点目”请求");
        }
    } else if (m_opponentCountRequest) {
        m_opponentCountRequest = false;
        SendSocketData(SUB_C_COUNT_REFUSE);
        Message(u"你拒绝了对方的“点目”请求");
    }
}

void CClientEngine::OnPassStone() {
    if (IsLookonMode() || !IsOwnTurn()) {
        return;
    }
    SendSocketData(SUB_C_PASS_STONE);
    // Giving up the turn at once, before the server replies, stops the clock and blocks a second
    // pass or a stone in the meantime.
    m_currentChair = INVALID_CHAIR;
    m_tableView.m_btPass.EnableWindow(FALSE);
    m_tableView.m_goBoard.SetClickMask(0);
    PlaySound(u"PASS_CHESS");
}

void CClientEngine::OnRegretRequest() {
    if (IsLookonMode()) {
        return;
    }
    SendSocketData(SUB_C_REGRET_REQUEST);
    // Disabled so that the request is not repeated while the opponent has yet to answer.
    m_tableView.m_btRegret.EnableWindow(FALSE);
    Message(u"正在等待对家回应 [ 悔棋 ] 请求...");
}

void CClientEngine::OnPeaceRequest() {
    // The order matters: an onlooker is never asked, and the turn is tested after the question
    // because it may have changed while the box was open. OnGiveUp uses the same order.
    if (IsLookonMode() || !Confirm(u"你确实要 [ 和棋 ] 吗？") || m_currentChair == INVALID_CHAIR) {
        return;
    }
    SendSocketData(SUB_C_PEACE_REQUEST);
    m_tableView.m_btPeace.EnableWindow(FALSE);
    Message(u"正在等待对家回应 [ 和棋 ] 请求...");
}

void CClientEngine::OnGiveUp() {
    if (IsLookonMode() || !Confirm(u"你确实要 [ 认输 ] 吗？") || m_currentChair == INVALID_CHAIR) {
        return;
    }
    SendSocketData(SUB_C_GIVE_UP);
    StopOwnPlay();
}

void CClientEngine::OnAnswer(WORD sub, BYTE answer) {
    if (IsLookonMode()) {
        return;
    }
    // Agreeing to a regret will change the position, so the turn and the clickable points are
    // withdrawn before the answer is sent. A refused regret or a peace answer leaves play as it
    // is.
    if (sub == SUB_C_REGRET_ANSWER && answer == 1) {
        m_currentChair = INVALID_CHAIR;
        m_tableView.m_goBoard.SetClickMask(0);
    }
    auto record = ZeroedRecord<AnswerRequest>();
    record.answer = answer;
    SendSocketData(sub, &record, sizeof record);
}

// Plays the stone locally first and tells the server afterwards, so the board responds without
// waiting. The model judges the move before anything else changes; a refused stone leaves turn,
// clock and board alone and sends nothing.
void CClientEngine::OnBoardClick(BYTE x, BYTE y) {
    // The range tests stand before GetColour so that it is not asked about a point off the board,
    // and black's chair must be known before OwnColour can be trusted.
    if (!IsOwnTurn() || !IsChair(m_blackChair) || x >= BoardSize || y >= BoardSize ||
        m_model.GetColour(x, y) != ColourEmpty) {
        return;
    }
    const BYTE colour = OwnColour();
    BYTE captured[PointCount][2];
    WORD capturedCount = 0;
    // The result is either the move number, later drawn on the stone, or one of the two refusal
    // codes. Captured points are written to the array, which has room for a full board.
    const WORD number = m_model.PlaceStone(x, y, colour, captured, capturedCount);
    if (number == PlaceSuicide || number == PlaceRepetition) {
        Message(u"这点是死穴或者禁着点，不能在此点放棋");
        PlaySound(u"INVALID_PLACE");
        return;
    }
    const WORD me = GetMeChairID();
    m_ownMovePending = true;
    m_currentChair = INVALID_CHAIR;
    // Read after PlaceStone, so the counts include this stone and its captures.
    m_clocks[me].stones = m_model.GetStoneCount(colour);
    m_clocks[me].captures = m_model.GetCaptureCount(colour);
    m_tableView.SetChairClock(SwitchViewChairID(me), &m_clocks[me]);
    m_tableView.m_btPass.EnableWindow(FALSE);
    CGoBoard& board = m_tableView.m_goBoard;
    board.SetClickMask(0);
    board.AddStone(x, y, colour, number);
    if (capturedCount > 0) {
        board.RemoveStones(captured, capturedCount);
    }
    // Must follow RemoveStones, which clears the last-move mark; set earlier, the mark would
    // vanish on each capturing move.
    board.SetLastMove(x, y);
    // The player's first stone gives them something to take back, provided the rules allow it.
    if (m_model.GetStoneCount(colour) == 1 && m_rules.regretAllowed != 0) {
        m_tableView.m_btRegret.EnableWindow(TRUE);
    }
    if (m_model.GetStoneCount(ColourBlack) == 1) {
        m_tableView.m_btCount.EnableWindow(TRUE);
    }
    PlaySound(capturedCount == 0 ? u"PLACE_CHESS" : u"CHESS_EAT");
    auto request = ZeroedRecord<PlaceStoneRequest>();
    request.x = x;
    request.y = y;
    SendSocketData(SUB_C_PLACE_STONE, &request, sizeof request);
}

// One tick for the chair to move: take a second off, open the next byo-yomi period, or end on
// time. Both clients run both clocks, but a timeout is reported only by the player whose clock ran
// out.
void CClientEngine::OnTimer(UINT_PTR id) {
    if (id != IDI_GAME_TIMER) {
        CTovrelEngine::OnTimer(id);
        return;
    }
    if (!IsChair(m_currentChair)) {
        return;
    }
    const WORD chair = m_currentChair;
    ChairClock& clock = m_clocks[chair];
    const bool own = !IsLookonMode() && chair == GetMeChairID();
    // A remaining time of 0xFFFF is exempt from the countdown.
    if (Timed() && clock.leftSeconds != 0xFFFF) {
        if (clock.leftSeconds > 0) {
            --clock.leftSeconds;
        } else if (m_periods[chair] > 0) {
            --m_periods[chair];
            clock.leftSeconds = m_rules.byoYomiSeconds;
            if (own) {
                SendSocketData(SUB_C_TIME_OUT);
                // The period just begun has already been subtracted, so 1 is added back: going
                // from 3 periods to 2, the text tells the player 3 chances remain, the running one
                // included.
                CString text;
                text.Format(u"下棋超时了，还有 %ld 次 %ld 秒的超时机会",
                            static_cast<long>(m_periods[chair] + 1),
                            static_cast<long>(m_rules.byoYomiSeconds));
                Message(text);
            }
        } else {
            // No time and no periods remain, so the timer stops for either player's loss; the
            // report, message and sound are for the loser's own client.
            KillTimer(IDI_GAME_TIMER);
            clock.leftSeconds = 0;
            if (own) {
                SendSocketData(SUB_C_TIME_OUT);
                StopOwnPlay();
                Message(u"下棋超时，你被判输");
                PlaySound(u"TIME_OUT");
            }
        }
    }
    if (Timed() && own && clock.leftSeconds <= TIME_WARN_SECONDS) {
        PlaySound(u"GAME_WARN");
    }
    // Counts in untimed games as well, since it stands outside the Timed test.
    ++clock.usedSeconds;
    m_tableView.SetChairClock(SwitchViewChairID(chair), &clock);
}

bool CClientEngine::SaveRecordFile(LPCWSTR path) const {
    return SaveGoRecord(path, m_model);
}

void CClientEngine::OnSaveRecord() {
    // OFN_NOCHANGEDIR keeps browsing from moving the process's current directory, which this
    // dialog starts in and AutoSaveRecord writes to.
    CFileDialog dialog(FALSE, u"ZGR", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       RECORD_FILTER, &m_tableView);
    // lpstrInitialDir keeps just a pointer into this string, so it has to live until DoModal
    // returns.
    const CString folder = CurrentDirectory();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    Message(SaveRecordFile(dialog.GetPathName()) ? u"围棋游戏“棋谱记录”保存成功"
                                                 : u"围棋游戏“棋谱记录”保存失败");
}

// The name is built from local time down to the second with zero-padded fields, so names sort by
// time. Two saves within the same second get the same name.
void CClientEngine::AutoSaveRecord() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString path;
    path.Format(u"%s\\围棋棋谱_%04ld_%02ld_%02ld_%02ld_%02ld_%02ld.ZGR",
                static_cast<LPCWSTR>(CurrentDirectory()), static_cast<long>(now.wYear),
                static_cast<long>(now.wMonth), static_cast<long>(now.wDay), static_cast<long>(now.wHour),
                static_cast<long>(now.wMinute), static_cast<long>(now.wSecond));
    Message(SaveRecordFile(path) ? u"围棋游戏“棋谱记录”保存成功" : u"围棋游戏“棋谱记录”保存失败");
}

void CClientEngine::OnOpenRecord() {
    CRecordDialog& dialog = m_tableView.m_recordDialog;
    // A dialog that is already open is not given the model a second time; Open is called in both
    // cases.
    if (!dialog.IsOpen()) {
        dialog.SetGameModel(&m_model);
    }
    dialog.Open(&m_tableView);
}

} // namespace Ostrel
