// The player's actions, the engine's one-second clock, the options and the record saving.
#include "CClientEngine.h"

#include "CGameOptionDialog.h"
#include "GomokuRecordFile.h"

#include "classlib/CFileDialog.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"

namespace Rilmont {

namespace {

bool Confirm(LPCWSTR question) {
    // No is the default button, so a stray Enter does not give up or offer a draw.
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

// The message handlers only unpack their parameters and pass them on; the actions below check
// whether the player may act.
LRESULT CClientEngine::OnMessageStart(WPARAM, LPARAM) {
    OnStart();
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
LRESULT CClientEngine::OnMessageSwapColor(WPARAM, LPARAM) {
    OnSwapColor();
    return 0;
}
LRESULT CClientEngine::OnMessageShowChessID(WPARAM, LPARAM) {
    OnShowChessID();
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
// The player's answer travels in wParam. The sub code tells OnAnswer which of the two requests it
// belongs to.
LRESULT CClientEngine::OnMessageRegretAnswer(WPARAM wParam, LPARAM) {
    OnAnswer(SUB_C_REGRET_ANSWER, static_cast<BYTE>(wParam));
    return 0;
}
LRESULT CClientEngine::OnMessagePeaceAnswer(WPARAM wParam, LPARAM) {
    OnAnswer(SUB_C_PEACE_ANSWER, static_cast<BYTE>(wParam));
    return 0;
}
// The column is in wParam and the row in lParam, each cut to a byte.
LRESULT CClientEngine::OnMessageBoardClick(WPARAM wParam, LPARAM lParam) {
    OnBoardClick(static_cast<BYTE>(wParam), static_cast<BYTE>(lParam));
    return 0;
}

void CClientEngine::OnStart() {
    if (IsLookonMode()) {
        return;
    }
    // The old game's chairs go before the player reports ready, so no click or tick can act on
    // them.
    m_blackChair = m_currentChair = INVALID_CHAIR;
    CTableView& view = m_tableView;
    view.m_gomokuBoard.ClearBoard();
    view.m_btStart.EnableWindow(FALSE);
    view.m_btSave.EnableWindow(FALSE);
    view.HideScores();
    // Stops the ready countdown, which would otherwise close the main window when it reaches 0.
    KillGameClock(IDI_START_GAME);
    SendUserReady(nullptr, 0);
}

void CClientEngine::OnRegretRequest() {
    if (IsLookonMode()) {
        return;
    }
    SendSocketData(SUB_C_REGRET_REQUEST);
    // Stays off until the server refuses the request or finishes it, so one request is open at a
    // time.
    m_tableView.m_btRegret.EnableWindow(FALSE);
}

void CClientEngine::OnPeaceRequest() {
    // The turn is checked after the question on purpose: messages go on arriving while the box is
    // open, and the game may have ended by then. An onlooker is turned away before the box
    // appears.
    if (IsLookonMode() || !Confirm(u"你确实要 [ 和棋 ] 吗？") || m_currentChair == INVALID_CHAIR) {
        return;
    }
    SendSocketData(SUB_C_PEACE_REQUEST);
    m_tableView.m_btPeace.EnableWindow(FALSE);
}

void CClientEngine::OnGiveUp() {
    if (IsLookonMode() || !Confirm(u"你确实要 [ 认输 ] 吗？") || m_currentChair == INVALID_CHAIR) {
        return;
    }
    SendSocketData(SUB_C_GIVE_UP);
    // Ends the own input at once, without waiting for the server's game end record.
    StopOwnPlay();
}

void CClientEngine::OnSwapColor() {
    if (IsLookonMode() || !Confirm(u"你确实要与黑棋 [ 交换 ] 吗？") || m_currentChair == INVALID_CHAIR) {
        return;
    }
    SendSocketData(SUB_C_SWAP_COLOR);
    // No stone may be placed while the swap is under way. OnSubSwapColor opens the board again for
    // the player to move.
    m_tableView.m_gomokuBoard.SetClickMask(0);
}

void CClientEngine::OnShowChessID() {
    m_showNumbers = !m_showNumbers;
    m_tableView.m_gomokuBoard.SetShowNumbers(m_showNumbers);
    WriteOption(SHOW_CHESS_ID_ENTRY, m_showNumbers);
}

void CClientEngine::OnAnswer(WORD sub, BYTE answer) {
    if (IsLookonMode()) {
        return;
    }
    // Consent to a take-back halts the play here until OnSubRegretFinish names the chair to move,
    // so no stone is placed in between. Other answers leave the turn alone.
    if (sub == SUB_C_REGRET_ANSWER && answer == 1) {
        m_currentChair = INVALID_CHAIR;
        m_tableView.m_gomokuBoard.SetClickMask(0);
    }
    auto record = ZeroedRecord<AnswerRequest>();
    record.answer = answer;
    SendSocketData(sub, &record, sizeof record);
}

void CClientEngine::OnBoardClick(BYTE x, BYTE y) {
    if (!IsOwnTurn()) {
        return;
    }
    const BYTE colour = OwnColour();
    // The stone enters the model before the server knows of it. A number of 0 means the rules
    // refused the point: nothing is sent and the turn stays with the player.
    const BYTE number = m_model.PlaceStone(x, y, colour);
    if (number == 0) {
        PlaySound(u"INVALID_PLACE");
        return;
    }
    m_ownMovePending = true;
    // Blocks a second click and halts the countdown until the server names the next chair.
    m_currentChair = INVALID_CHAIR;
    CGomokuBoard& board = m_tableView.m_gomokuBoard;
    board.SetClickMask(0);
    board.AddStone(x, y, colour, number);
    board.SetLastMove(x, y);
    // The first own stone makes a take-back possible. Later stones leave the button alone, so it
    // stays off while a request is open.
    if (m_model.GetStoneCount(colour) == 1) {
        m_tableView.m_btRegret.EnableWindow(TRUE);
    }
    PlaySound(u"PLACE_CHESS");
    auto request = ZeroedRecord<PlaceStoneRequest>();
    request.x = x;
    request.y = y;
    SendSocketData(SUB_C_PLACE_STONE, &request, sizeof request);
}

void CClientEngine::OnTimer(UINT_PTR id) {
    // Foreign timers go to the base class, as does the game timer while nobody is to move.
    if (id != IDI_GAME_TIMER || !IsChair(m_currentChair)) {
        CTovrelEngine::OnTimer(id);
        return;
    }
    const WORD chair = m_currentChair;
    // A reference, so the countdown changes the stored seconds.
    WORD& left = m_secondsLeft[chair];
    // Stops at 0; the unsigned count would otherwise wrap to 65535.
    if (left > 0) {
        --left;
        m_tableView.SetUserClock(SwitchViewChairID(chair), left);
    }
    if (IsLookonMode() || chair != GetMeChairID()) {
        return;
    }
    if (left == 0) {
        // Repeats every second while the turn stays the player's: the server ends the game.
        SendSocketData(SUB_C_GIVE_UP);
        StopOwnPlay();
    }
    // Going from 31 to 30 gives the first warning, repeated on each further tick of the player's
    // own turn.
    if (left <= TIME_WARN_SECONDS) {
        PlaySound(u"GAME_WARN");
    }
}

void CClientEngine::ShowGameOption() {
    CGameOptionDialog dialog;
    dialog.m_enableSound = m_pGlobalUnits != nullptr && m_pGlobalUnits->bAllowSoundEffect != FALSE;
    dialog.m_doubleMouse = m_doubleClick;
    dialog.m_showChessID = m_showNumbers;
    // Cancel leaves the options, the profile and the board as they were.
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_doubleClick = dialog.m_doubleMouse;
    m_showNumbers = dialog.m_showChessID;
    WriteOption(DOUBLE_MOUSE_ENTRY, m_doubleClick);
    WriteOption(SHOW_CHESS_ID_ENTRY, m_showNumbers);
    m_tableView.m_gomokuBoard.SetDoubleClick(m_doubleClick);
    m_tableView.m_gomokuBoard.SetShowNumbers(m_showNumbers);
}

bool CClientEngine::SaveRecordFile(LPCWSTR path) const {
    return SaveGomokuRecord(path, m_model);
}

void CClientEngine::OnSaveRecord() {
    CFileDialog dialog(FALSE, RECORD_EXTENSION, nullptr,
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, RECORD_FILTER, &m_tableView);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (!SaveRecordFile(dialog.GetPathName())) {
        AfxMessageBox(SAVE_FAILED_TEXT, MB_ICONSTOP);
    }
}

void CClientEngine::OnOpenRecord() {
    CRecordDialog& dialog = m_tableView.m_recordDialog;
    // The dialog gets the engine's own model, not a copy, and only while it is closed; a dialog
    // already open keeps the one it has.
    if (!dialog.IsOpen()) {
        dialog.SetGameModel(&m_model);
    }
    dialog.Open(&m_tableView);
}

} // namespace Rilmont
