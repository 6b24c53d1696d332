/*
 * Shows the table and turns the player's input into engine messages, deciding nothing about the
 * game itself. OnCreate loads the images and makes the child windows; LayoutControls then places
 * them and computes the points at which DrawTableView writes. SetBlackChair and SetChairClock
 * store their value and invalidate the view, so a change shows at the next paint. Clocks are kept
 * per view chair but panels are drawn per slot, and ViewChairInSlot translates between the two.
 * Button presses and board clicks leave through SendEngineMessage.
 */
#include "CTableView.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"

#include <cstring>

namespace Ostrel {

namespace {

// Shared by m_peaceRequest and m_regretRequest. The text here is the peace wording; SetRequest in
// OnCreate gives each dialog its own. The refusing button is both IDCANCEL and the default, so in
// a Windows dialog Enter and Escape both lead to it.
const DialogTemplate::Registration requestTemplate(
    IDD_REQUEST,
    {170,
     70,
     u"用户请求",
     DS_MODALFRAME | WS_POPUP | WS_CAPTION,
     u"宋体",
     9,
     {
         {WC_STATIC, u"对家请求 [ 和棋 ] 你是否同意？", BoardGame::IDC_REQUEST_TEXT, SS_CENTER, 10, 14, 150,
          12},
         {WC_BUTTON, u"同意", BoardGame::IDC_REQUEST_AGREE, BS_PUSHBUTTON | WS_TABSTOP, 25, 42, 50, 16},
         {WC_BUTTON, u"不同意", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 95, 42, 50, 16},
     }});

const DialogTemplate::Registration
    scoreTemplate(IDD_SCORE, {198,
                              103,
                              nullptr,
                              WS_CHILD,
                              u"宋体",
                              9,
                              {
                                  {WC_BUTTON, u"", BoardGame::IDC_SCORE_CLOSE, BS_PUSHBUTTON, 180, 6, 12, 12},
                              }});

// Sizes the creation table in OnCreate and the column in LayoutControls. Raising it without adding
// an entry to both would leave null pointers that the loops dereference.
constexpr int BUTTON_COUNT = 8;

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_MESSAGE(IDM_BOARD_CLICK, OnMessageBoardClick)
END_MESSAGE_MAP()

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_background.LoadFromResource(instance, IDB_VIEW_BACK);
    m_blackPanel.LoadFromResource(instance, IDB_BLACK_PANEL);
    m_whitePanel.LoadFromResource(instance, IDB_WHITE_PANEL);
    // Both panels are laid out by the black image's size, so the white image has to match it.
    m_panelSize = CSize(m_blackPanel.GetWidth(), m_blackPanel.GetHeight());

    m_scoreWindow.CreateHidden(this);
    m_goBoard.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_GO_BOARD);
    // The controls start with an empty rectangle, and LayoutControls later moves them without
    // setting a size. Only the record button starts enabled.
    const struct {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    } buttons[BUTTON_COUNT] = {
        {&m_btStart, IDC_START, IDB_BT_START}, {&m_btCount, IDC_COUNT, IDB_BT_COUNT},
        {&m_btPass, IDC_PASS, IDB_BT_PASS},    {&m_btRegret, IDC_REGRET, IDB_BT_REGRET},
        {&m_btPeace, IDC_PEACE, IDB_BT_PEACE}, {&m_btGiveUp, IDC_GIVE_UP, IDB_BT_GIVE_UP},
        {&m_btSave, IDC_SAVE, IDB_BT_SAVE},    {&m_btRecord, IDC_RECORD, IDB_BT_RECORD},
    };
    for (const auto& entry : buttons) {
        entry.button->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, entry.id);
        entry.button->SetButtonImage(entry.bitmap, instance, false, false);
        entry.button->EnableWindow(entry.id == IDC_RECORD);
    }
    // The two dialogs post different answer ids, which is how a reply to one request is told from
    // a reply to the other.
    m_peaceRequest.SetRequest(IDM_PEACE_ANSWER, BoardGame::REQUEST_SECONDS,
                              u"对家请求 [ 和棋 ] 你是否同意？");
    m_regretRequest.SetRequest(IDM_REGRET_ANSWER, BoardGame::REQUEST_SECONDS,
                               u"对家请求 [ 悔棋 ] 你是否同意？");
    return 0;
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Relies on the eight button ids being consecutive. Id 103, for example, is sent as WM_USER +
    // 103, which is IDM_REGRET; ids outside 100..107 go to the base class.
    if (id >= IDC_START && id <= IDC_RECORD) {
        SendEngineMessage(WM_USER + id, 0, 0);
        return TRUE;
    }
    return CTovrelViewGDI::OnCommand(wParam, lParam);
}

LRESULT CTableView::OnMessageBoardClick(WPARAM wParam, LPARAM lParam) {
    SendEngineMessage(IDM_BOARD_CLICK, wParam, lParam);
    return 0;
}

void CTableView::ResetGameView() {
    m_blackViewChair = INVALID_CHAIR;
    std::memset(m_seatClocks, 0, sizeof m_seatClocks);
    // The handle checks let a reset run while the child windows do not exist; the stored chair and
    // clocks are cleared either way.
    if (m_btStart.GetSafeHwnd() != nullptr) {
        for (CSkinButton* button :
             {&m_btStart, &m_btRegret, &m_btCount, &m_btPeace, &m_btGiveUp, &m_btSave}) {
            button->EnableWindow(FALSE);
        }
    }
    if (m_goBoard.GetSafeHwnd() != nullptr) {
        m_goBoard.ClearBoard();
        m_goBoard.SetClickMask(0);
    }
    HideScores();
    // Destroying the window, rather than hiding it, makes the next ShowRules go through Create
    // again.
    if (m_ruleDialog.GetSafeHwnd() != nullptr) {
        m_ruleDialog.DestroyWindow();
    }
    CloseRequests();
    CloseCountDialog();
}

// Splits the height left over by board and panel into three gaps, two above the panel and one
// below. With height 720, a board of 560 and a panel of 100, the gap is 20 and the panel starts at
// 600, ending 20 above the bottom edge.
int CTableView::PanelTop(int height) const {
    const int gap = (height - m_panelSize.cy - m_goBoard.PictureSize().cy) / 3;
    return m_goBoard.PictureSize().cy + 2 * gap;
}

void CTableView::LayoutControls(int width, int height) {
    const CSize board = m_goBoard.PictureSize();
    const int top = PanelTop(height);
    m_ptClock[0] = CPoint(width / 2 - 267, top + 32);
    m_ptClock[1] = CPoint(width / 2 + 76, top + 32);
    m_ptReady[0] = CPoint(width / 2 - 399, height - 200);
    m_ptReady[1] = CPoint(width / 2 + 385, height - 200);
    m_ptAvatar[0] = CPoint(width / 2 - 189, top + 10);
    m_ptAvatar[1] = CPoint(width / 2 + 85, top + 10);
    if (m_goBoard.GetSafeHwnd() != nullptr) {
        m_goBoard.SetWindowPos(nullptr, (width - board.cx) / 2, 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        const CSize score = m_scoreWindow.PictureSize();
        m_scoreWindow.SetWindowPos(nullptr, (width - score.cx) / 2, (height - score.cy) / 2 - 30, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_btStart.GetSafeHwnd() == nullptr) {
        return;
    }
    CRect buttonRect;
    m_btStart.GetWindowRect(&buttonRect);
    const int cw = buttonRect.Width();
    const int ch = buttonRect.Height();
    const int left = (width - board.cx) / 2;
    // Centres the column in the margin right of the board. With width 1024, a board of 560 and
    // buttons 80 wide, the margin is 232 and x is 868, leaving 76 on either side. The start
    // button's size stands for all eight.
    const int x = width - cw - (left - cw) / 2;
    const int y0 = (board.cy - BUTTON_COUNT * ch) / 2 + 25;
    CSkinButton* column[BUTTON_COUNT] = {&m_btStart, &m_btCount,  &m_btPass, &m_btRegret,
                                         &m_btPeace, &m_btGiveUp, &m_btSave, &m_btRecord};
    HDWP positions = BeginDeferWindowPos(BUTTON_COUNT);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        positions = DeferWindowPos(positions, column[i]->GetSafeHwnd(), nullptr, x, y0 + i * ch, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    EndDeferWindowPos(positions);
}

// With black in view chair 1, slot 0 gives chair 1 and slot 1 gives chair 0. INVALID_CHAIR takes
// the same branch, so both slots still map to distinct, valid chairs before black is known.
WORD CTableView::ViewChairInSlot(int slot) const {
    const bool blackAtZero = m_blackViewChair == 0;
    return static_cast<WORD>(blackAtZero ? slot : 1 - slot);
}

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    // The size tests in the conditions stop the loops when the image has no extent; a step of zero
    // would otherwise never end.
    for (int y = 0; y < height && m_background.GetHeight() > 0; y += m_background.GetHeight()) {
        for (int x = 0; x < width && m_background.GetWidth() > 0; x += m_background.GetWidth()) {
            m_background.BitBlt(dc->GetSafeHdc(), x, y);
        }
    }
    // Computed by the same function as in LayoutControls, so the panels stay aligned with the
    // stored text points as long as both get the same height.
    const int top = PanelTop(height);
    m_whitePanel.BitBlt(dc->GetSafeHdc(), width / 2 + 20, top);
    m_blackPanel.BitBlt(dc->GetSafeHdc(), width / 2 - m_panelSize.cx - 20, top);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(TEXT_COLOUR);
    for (int slot = 0; slot < GAME_PLAYER; ++slot) {
        const WORD viewChair = ViewChairInSlot(slot);
        if (IClientUserItem* user = GetClientUserItem(viewChair)) {
            dc->SetTextColor(TEXT_COLOUR);
            TextOutW(dc, m_ptAvatar[slot].x, m_ptAvatar[slot].y, user->GetNickName(), -1, nullptr);
            if (user->GetUserStatus() == US_READY) {
                DrawUserReady(dc, m_ptReady[slot].x, m_ptReady[slot].y);
            }
            const WORD frameClock = GetUserClock(viewChair);
            if (frameClock > 0) {
                DrawClockText(dc, m_ptReady[viewChair].x, m_ptReady[viewChair].y, frameClock);
            }
        }
        const ChairClock& clock = m_seatClocks[viewChair];
        const CPoint at = m_ptClock[slot];
        // Zero is excluded, so a clock that has run out or was never set keeps the normal colour:
        // 15 and 1 are highlighted, 16 and 0 are not.
        const bool hurry = clock.leftSeconds >= 1 && clock.leftSeconds <= HURRY_SECONDS;
        dc->SetTextColor(hurry ? HURRY_COLOUR : TEXT_COLOUR);
        DrawClockText(dc, at.x, at.y, clock.leftSeconds);
        dc->SetTextColor(TEXT_COLOUR);
        DrawClockText(dc, at.x + 180, at.y, clock.usedSeconds);
        DrawNumber(dc, at.x, at.y + 25, clock.captures);
        DrawNumber(dc, at.x + 97, at.y + 25, clock.stones);
    }
}

// 3725 seconds give 1 hour, 2 minutes and 5 seconds, written 1:02:05. The largest WORD, 65535,
// gives 18:12:15.
void CTableView::DrawClockText(CDC* dc, int x, int y, WORD seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds - 3600 * hours) / 60;
    CString text;
    text.Format(u"%01d:%02d:%02d", hours, minutes, seconds % 60);
    TextOutW(dc, x, y, text, text.GetLength(), nullptr);
}

void CTableView::DrawNumber(CDC* dc, int x, int y, int value) {
    CString text;
    text.Format(u"%d", value);
    TextOutW(dc, x, y, text, text.GetLength(), nullptr);
}

void CTableView::SetBlackChair(WORD viewChair) {
    if (viewChair != m_blackViewChair) {
        m_blackViewChair = viewChair;
        InvalidGameView(0, 0, 0, 0);
    }
}

void CTableView::SetChairClock(WORD viewChair, const ChairClock* clock) {
    if (viewChair >= GAME_PLAYER || clock == nullptr) {
        return;
    }
    // The record is copied, so the caller's need not outlive the call.
    m_seatClocks[viewChair] = *clock;
    InvalidGameView(0, 0, 0, 0);
}

void CTableView::ShowPeaceRequest() {
    m_peaceRequest.Open(this);
}

void CTableView::ShowRegretRequest() {
    m_regretRequest.Open(this);
}

void CTableView::CloseRequests() {
    m_peaceRequest.Close();
    m_regretRequest.Close();
}

void CTableView::ShowRules(const GoRules& rules, bool editable) {
    // The rules are handed over before the window may be created; a window that already exists is
    // refreshed through FillFromRules instead. SetEditable comes last, when there is a window in
    // both cases.
    m_ruleDialog.SetRules(rules);
    if (m_ruleDialog.GetSafeHwnd() == nullptr) {
        m_ruleDialog.Create(IDD_RULES, this);
    } else {
        m_ruleDialog.FillFromRules();
    }
    m_ruleDialog.SetEditable(editable);
    m_ruleDialog.ShowWindow(SW_SHOW);
}

void CTableView::ShowCountResult(float black, float white, float shared) {
    m_countDialog.SetCountResult(black, white, shared);
    if (m_countDialog.GetSafeHwnd() == nullptr) {
        m_countDialog.Create(IDD_COUNT, this);
    }
    m_countDialog.ShowWindow(SW_SHOW);
}

void CTableView::CloseCountDialog() {
    if (m_countDialog.GetSafeHwnd() != nullptr) {
        m_countDialog.DestroyWindow();
    }
}

void CTableView::ShowScores(const BoardGame::ScoreSheet& sheet) {
    m_scoreWindow.SetScores(&sheet);
}

void CTableView::HideScores() {
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        m_scoreWindow.ShowWindow(SW_HIDE);
    }
}

} // namespace Ostrel
