/*
 * Builds, lays out and paints the two-seat table around the board window, and passes the player's
 * actions to the engine. OnCreate loads the pictures and creates the child windows; LayoutControls
 * then turns the window size into the positions that DrawTableView and DrawSeat read. The setters
 * store a value and invalidate the info panel, so the change appears at the next paint. Button
 * commands and board clicks leave as engine messages, and no game rule is decided here.
 */
#include "CTableView.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"

#include <algorithm>

namespace Rilmont {

namespace {

// The refusing button has the id IDCANCEL, so Escape, which a dialog turns into IDCANCEL, counts
// as a refusal too. The text here names the draw; OnCreate passes each request its own text.
const DialogTemplate::Registration requestTemplate(
    IDD_REQUEST,
    {170,
     70,
     u"用户请求",
     DS_MODALFRAME | WS_POPUP | WS_CAPTION,
     u"宋体",
     9,
     {
         {WC_STATIC, u"对家请求 [ 和棋 ] 你是否同意？", BoardGame::IDC_REQUEST_TEXT, SS_CENTER, 10, 34, 150,
          12},
         {WC_BUTTON, u"同意", BoardGame::IDC_REQUEST_AGREE, BS_PUSHBUTTON | WS_TABSTOP, 25, 50, 50, 14},
         {WC_BUTTON, u"不同意", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 95, 50, 50, 14},
     }});

// A child window without caption or border, which therefore brings its own close button: at 180
// and 12 wide, it ends 6 units short of the right edge at 198.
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

constexpr COLORREF DIGIT_KEY = RGB(255, 0, 255);
constexpr COLORREF NAME_COLOUR = RGB(255, 255, 255);
constexpr int NAME_WIDTH = 102;
constexpr int NAME_HEIGHT = 12;
// DrawSeat puts a seat's remaining time this many pixels below the rule time.
constexpr int LEFT_ROW_OFFSET = 27;

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_MESSAGE(IDM_BOARD_CLICK, OnMessageBoardClick)
END_MESSAGE_MAP()

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        // Returning -1 makes Windows give up creating the window.
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_background.LoadFromResource(this, instance, IDB_VIEW_BACK);
    m_stoneIcons.LoadFromResource(this, instance, IDB_STONE_ICONS);
    m_timeDigits.LoadFromResource(this, instance, IDB_TIME_DIGITS);
    m_infoPanel.LoadFromResource(this, instance, IDB_INFO_PANEL);
    m_title.LoadFromResource(this, instance, IDB_TITLE);
    m_buttonBar.LoadFromResource(this, instance, IDB_BUTTON_BAR);
    // The sizes are kept because layout, painting and invalidation all compute from them; they can
    // be read only after the pictures are loaded.
    m_panelSize = CSize(m_infoPanel.GetWidth(), m_infoPanel.GetHeight());
    m_barSize = CSize(m_buttonBar.GetWidth(), m_buttonBar.GetHeight());
    // The nicknames' font (12 px, weight 400), made once rather than at every paint.
    m_nameFont.CreateFontW(this, nullptr, 12, 400);

    m_scoreWindow.CreateHidden(this);
    // The empty rectangle is only a start: LayoutControls sets the position later and, with
    // SWP_NOSIZE, leaves the size alone.
    m_gomokuBoard.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_GOMOKU_BOARD);
    const struct {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    } buttons[] = {
        {&m_btStart, IDC_START, IDB_BT_START},
        {&m_btRegret, IDC_REGRET, IDB_BT_REGRET},
        {&m_btPeace, IDC_PEACE, IDB_BT_PEACE},
        {&m_btGiveUp, IDC_GIVE_UP, IDB_BT_GIVE_UP},
        {&m_btShowChessID, IDC_SHOW_CHESS_ID, IDB_BT_SHOW_CHESS_ID},
        {&m_btSave, IDC_SAVE, IDB_BT_SAVE},
        {&m_btRecord, IDC_RECORD, IDB_BT_RECORD},
    };
    for (const auto& entry : buttons) {
        entry.button->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, entry.id);
        entry.button->SetButtonImage(entry.bitmap, instance, false, false);
        // Only the move-number and record buttons work without a game. The other five start
        // disabled, and ResetGameView disables the same five again.
        entry.button->EnableWindow(entry.id == IDC_SHOW_CHESS_ID || entry.id == IDC_RECORD);
    }
    // The two requests differ in their text and in the message that carries the answer, so the
    // engine can tell them apart.
    m_peaceRequest.SetRequest(IDM_PEACE_ANSWER, BoardGame::REQUEST_SECONDS,
                              u"对家请求 [ 和棋 ] 你是否同意？");
    m_regretRequest.SetRequest(IDM_REGRET_ANSWER, BoardGame::REQUEST_SECONDS,
                               u"对家请求 [ 悔棋 ] 你是否同意？");
    return 0;
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // One range test covers the whole button bar, so the ids from IDC_START to IDC_RECORD must
    // stay contiguous and free of other controls. Apart from the two exceptions below, a button's
    // engine message is WM_USER plus its id, so renumbering a button changes the message it sends.
    if (id >= IDC_START && id <= IDC_RECORD) {
        // The move-number button (104) toggles the numbers (WM_USER+105); 105 would be the swap.
        const UINT message = id == IDC_SHOW_CHESS_ID ? IDM_SHOW_CHESS_ID
                             : id == IDC_SWAP_COLOR  ? IDM_SWAP_COLOR
                                                     : WM_USER + id;
        SendEngineMessage(message, 0, 0);
        return TRUE;
    }
    return CTovrelViewGDI::OnCommand(wParam, lParam);
}

LRESULT CTableView::OnMessageBoardClick(WPARAM wParam, LPARAM lParam) {
    // Hands on the board's posted click under the same message id, with x in wParam and y in
    // lParam.
    SendEngineMessage(IDM_BOARD_CLICK, wParam, lParam);
    return 0;
}

// Returns the view to the state without a game. The handle tests let it run before OnCreate has
// made the child windows, when only the plain values are reset.
void CTableView::ResetGameView() {
    // Without a black chair DrawTableView leaves out both stone icons.
    m_blackViewChair = INVALID_CHAIR;
    m_ruleTime = 0;
    std::fill(std::begin(m_secondsLeft), std::end(m_secondsLeft), WORD{0});
    if (m_btStart.GetSafeHwnd() != nullptr) {
        for (CSkinButton* button : {&m_btStart, &m_btRegret, &m_btPeace, &m_btGiveUp, &m_btSave}) {
            button->EnableWindow(FALSE);
        }
    }
    if (m_gomokuBoard.GetSafeHwnd() != nullptr) {
        m_gomokuBoard.ClearBoard();
        // With no mask bit set IsClickable refuses every point, so the board takes no clicks until
        // a new mask is given.
        m_gomokuBoard.SetClickMask(0);
    }
    HideScores();
    CloseRequests();
}

// The panel is centred vertically and then raised by 30 pixels. LayoutControls and DrawTableView
// repeat this formula, and the three must agree, or the invalidated area and the seat positions
// would miss the painted panel.
int CTableView::InfoPanelTop() const {
    CRect client;
    GetClientRect(&client);
    return (client.Height() - m_panelSize.cy) / 2 - 30;
}

void CTableView::LayoutControls(int width, int height) {
    const int top = (height - m_panelSize.cy) / 2 - 30;
    // Index 0 is the upper seat and 1 the lower. The offsets belong to the info panel picture and
    // move with its top edge.
    m_ptClock[0] = CPoint(70, top + 99);
    m_ptClock[1] = CPoint(70, top + 271);
    m_ptReady[0] = CPoint(71, top - 23);
    m_ptReady[1] = CPoint(71, top + 375);
    m_ptAvatar[0] = CPoint(23, top + 20);
    m_ptAvatar[1] = CPoint(23, top + 190);
    m_ptNickName[0] = CPoint(23, top + 67);
    m_ptNickName[1] = CPoint(23, top + 238);
    m_ptStoneIcon[0] = CPoint(90, top + 27);
    m_ptStoneIcon[1] = CPoint(90, top + 197);

    const CSize board = m_gomokuBoard.PictureSize();
    // Centres the board in the space right of the info panel. With width 1000, a board of 480 and
    // a panel of 200 this gives 320 / 2 + 200 = 360, which leaves 160 free on either side.
    int boardX = (width - board.cx - m_panelSize.cx) / 2 + m_panelSize.cx;
    if (boardX + board.cx > width) {
        // A narrow window keeps the board's right edge visible at the cost of the panel: at width
        // 600 the same sizes give 160, and 160 + 480 passes 600, so the board moves left to 120.
        boardX = width - board.cx;
    }
    const int boardY = (height - board.cy) / 2 + 5;
    if (m_gomokuBoard.GetSafeHwnd() != nullptr) {
        m_gomokuBoard.SetWindowPos(nullptr, boardX, boardY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        const CSize score = m_scoreWindow.PictureSize();
        // The score window is centred on the board, not on the whole view.
        m_scoreWindow.SetWindowPos(nullptr, boardX + (board.cx - score.cx) / 2,
                                   boardY + (board.cy - score.cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_btStart.GetSafeHwnd() == nullptr) {
        return;
    }
    // The same origin as the button bar picture in DrawTableView; change both together, or the
    // buttons leave their places on the bar.
    const int x0 = (width - m_barSize.cx - m_panelSize.cx) / 2 + m_panelSize.cx;
    const int y0 = height - m_barSize.cy - 5;
    CRect buttonRect;
    m_btStart.GetWindowRect(&buttonRect);
    // The start button's width serves as the step for both rows, so the layout relies on the
    // buttons being equally wide.
    const int cw = buttonRect.Width();
    const struct {
        CSkinButton* button;
        int x;
        int y;
    } places[] = {
        {&m_btStart, x0 + 4, y0 + 2},
        {&m_btRegret, x0 + 4 + cw, y0 + 2},
        {&m_btPeace, x0 + 4 + 2 * cw, y0 + 2},
        {&m_btGiveUp, x0 + 4 + 3 * cw, y0 + 2},
        {&m_btShowChessID, x0 + 105, y0 + 45},
        {&m_btSave, x0 + 105 + cw, y0 + 45},
        {&m_btRecord, x0 + 105 + 2 * cw, y0 + 45},
    };
    // The moves are collected and applied together, so the buttons do not travel one by one during
    // a resize.
    HDWP positions = BeginDeferWindowPos(static_cast<int>(std::size(places)));
    for (const auto& place : places) {
        // Each call may return a different handle, which the next call has to use. SWP_NOCOPYBITS
        // discards the old pixels, so each button is painted afresh at its new place.
        positions = DeferWindowPos(positions, place.button->GetSafeHwnd(), nullptr, place.x, place.y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    EndDeferWindowPos(positions);
}

// Paints from back to front: the tiled background first, then title and panel, then what lies on
// the panel, and the button bar last.
void CTableView::DrawTableView(CDC* dc, int width, int height) {
    const int tileWidth = m_background.GetWidth();
    const int tileHeight = m_background.GetHeight();
    // The size tests keep the loops from running forever when the background has no size, since a
    // step of 0 would never reach the edge.
    for (int y = 0; tileHeight > 0 && y < height; y += tileHeight) {
        for (int x = 0; tileWidth > 0 && x < width; x += tileWidth) {
            m_background.BitBlt(dc->GetSafeHdc(), x, y);
        }
    }
    m_title.BitBlt(dc->GetSafeHdc(), 30, 20);
    const int top = (height - m_panelSize.cy) / 2 - 30;
    m_infoPanel.BitBlt(dc->GetSafeHdc(), 5, top);

    if (m_blackViewChair != INVALID_CHAIR) {
        const CSize icon = StoneIconSize();
        for (WORD viewChair = 0; viewChair < GAME_PLAYER; ++viewChair) {
            // The left icon marks the black seat and the one beside it the other seat.
            const int source = m_blackViewChair == viewChair ? 0 : icon.cx;
            m_stoneIcons.TransDrawImage(dc, m_ptStoneIcon[viewChair].x, m_ptStoneIcon[viewChair].y, icon.cx,
                                        icon.cy, source, 0, DIGIT_KEY);
        }
    }
    dc->SetTextColor(NAME_COLOUR);
    for (WORD viewChair = 0; viewChair < GAME_PLAYER; ++viewChair) {
        DrawSeat(dc, viewChair);
    }
    const int x0 = (width - m_barSize.cx - m_panelSize.cx) / 2 + m_panelSize.cx;
    m_buttonBar.BitBlt(dc->GetSafeHdc(), x0, height - m_barSize.cy - 5);
}

void CTableView::DrawSeat(CDC* dc, WORD viewChair) {
    IClientUserItem* user = GetClientUserItem(viewChair);
    // An empty seat shows nothing at all, not even its clocks.
    if (user == nullptr) {
        return;
    }
    const CPoint name = m_ptNickName[viewChair];
    CRect nameRect(name.x, name.y, name.x + NAME_WIDTH, name.y + NAME_HEIGHT);
    m_nameFont.DrawTextW(dc, user->GetNickName(), &nameRect, NAME_COLOUR,
                         DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
    const CPoint clock = m_ptClock[viewChair];
    DrawTimeDigits(dc, clock.x, clock.y, m_ruleTime);
    DrawTimeDigits(dc, clock.x, clock.y + LEFT_ROW_OFFSET, m_secondsLeft[viewChair]);
    const WORD frameClock = GetUserClock(viewChair);
    // The frame's clock appears only while it runs, unlike the two times above, which are drawn as
    // 00:00 at zero. It shares its place with the ready mark.
    if (frameClock > 0) {
        DrawTimeDigits(dc, m_ptReady[viewChair].x, m_ptReady[viewChair].y, frameClock);
    }
    if (user->GetUserStatus() == US_READY) {
        DrawUserReady(dc, m_ptReady[viewChair].x, m_ptReady[viewChair].y);
    }
    DrawUserAvatar(dc, m_ptAvatar[viewChair].x, m_ptAvatar[viewChair].y, user);
}

// Draws mm:ss from one strip of equally wide cells: 754 seconds are 12 minutes and 34 seconds, so
// the cells are 1, 2, the colon, 3 and 4, each 3 pixels apart.
void CTableView::DrawTimeDigits(CDC* dc, int x, int y, UINT seconds) {
    // The cap bounds the minutes: from 6000 seconds on, minutes / 10 would be 10 or more and point
    // past the digit 9.
    const UINT shown = std::min(seconds, TIME_DIGITS_MAX);
    const int dw = m_timeDigits.GetWidth() / TIME_DIGIT_CELLS;
    const int dh = m_timeDigits.GetHeight();
    const UINT minutes = shown / 60;
    const UINT rest = shown % 60;
    const int cells[5] = {static_cast<int>(minutes / 10), static_cast<int>(minutes % 10), TIME_COLON_CELL,
                          static_cast<int>(rest / 10), static_cast<int>(rest % 10)};
    for (int i = 0; i < 5; ++i) {
        m_timeDigits.TransDrawImage(dc, x + i * (dw + 3), y, dw, dh, cells[i] * dw, 0, DIGIT_KEY);
    }
}

void CTableView::SetUserClock(WORD viewChair, WORD seconds) {
    // Guards the array, since INVALID_CHAIR or any other chair outside the table would index past
    // its end.
    if (viewChair >= GAME_PLAYER) {
        return;
    }
    m_secondsLeft[viewChair] = seconds;
    InvalidateInfoPanel();
}

// INVALID_CHAIR is a valid argument here and removes the stone icons. An unchanged chair causes no
// repaint.
void CTableView::SetBlackChair(WORD viewChair) {
    if (viewChair != m_blackViewChair) {
        m_blackViewChair = viewChair;
        InvalidateInfoPanel();
    }
}

void CTableView::SetRuleTime(WORD seconds) {
    m_ruleTime = seconds;
    InvalidateInfoPanel();
}

void CTableView::InvalidateInfoPanel() {
    // The setters may run before the window exists; the value is then stored and there is nothing
    // to repaint.
    if (GetSafeHwnd() != nullptr) {
        InvalidGameView(5, InfoPanelTop(), m_panelSize.cx, m_panelSize.cy);
    }
}

void CTableView::ShowPeaceRequest() {
    m_peaceRequest.Open(this);
}

void CTableView::ShowRegretRequest() {
    m_regretRequest.Open(this);
}

// Closes both without asking which is open; ResetGameView relies on this so that no request
// outlasts its game.
void CTableView::CloseRequests() {
    m_peaceRequest.Close();
    m_regretRequest.Close();
}

void CTableView::ShowScores(const BoardGame::ScoreSheet& sheet) {
    m_scoreWindow.SetScores(&sheet);
    // Made before the board window, which would cover it.
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        m_scoreWindow.BringWindowToTop();
    }
}

void CTableView::HideScores() {
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        // Hidden, not destroyed: the window made in OnCreate serves the next score sheet again.
        m_scoreWindow.ShowWindow(SW_HIDE);
    }
}

} // namespace Rilmont
