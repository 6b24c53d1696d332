/*
 * Draws the game table and turns the player's clicks into engine messages; it decides nothing
 * about the game itself. The engine pushes state in through the setters, which store it and
 * invalidate the area that shows it, and DrawTableView later paints from those fields.
 * LayoutControls works out the positions shared by drawing, invalidation and the child windows, so
 * it has to run after OnCreate has loaded the pictures whose sizes it reads. Buttons and the move
 * list report through OnCommand, where browsing is expressed as a step number.
 */
#include "CTableView.h"

#include "classlib/CWinApp.h"
#include "pellum/CSkinResourceManager.h"
#include "vanthimage/CDFontEx.h"

#include <algorithm>
#include <iterator>

namespace Lomaris {

namespace {

constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
constexpr COLORREF TEXT_COLOUR = RGB(20, 20, 20);
// The digit picture is a strip of eleven equal glyphs: 0 to 9 at their own index, then the colon
// at index 10.
constexpr int TIME_GLYPHS = 11;
constexpr int COLON_GLYPH = 10;
constexpr int SMALL_SCREEN_WIDTH = 800;
// A first size below these limits is taken as provisional, and LayoutControls replaces it at its
// next call.
constexpr int MIN_FIRST_WIDTH = 400;
constexpr int MIN_FIRST_HEIGHT = 200;
constexpr int NAME_WIDTH = 100;
constexpr int NAME_HEIGHT = 13;
constexpr UINT LBN_SELECTION_CHANGE = 1;

constexpr UINT IDB_BACK_TILE = 131;
constexpr UINT IDB_TIME_DIGITS = 1046;
constexpr UINT IDB_BUTTON_BAR = 1016;
constexpr UINT IDB_CHAIR_MARKS = 1038;
constexpr UINT IDB_SIDE_PANEL = 1007;
constexpr UINT IDB_LIST_TOP = 1017;
constexpr UINT IDB_LIST_MIDDLE = 1018;
constexpr UINT IDB_LIST_BOTTOM = 1019;

struct GradeStep {
    INT64 from;
    LPCWSTR title;
};
// Must stay sorted from the highest threshold down, because GetGradeTitle takes the first entry
// the score reaches.
constexpr GradeStep GRADES[] = {
    {15800, u"特级大师"}, {13680, u"国家大师"}, {11760, u"一级大师"}, {10030, u"二级大师"},
    {8480, u"三级大师"},  {7100, u"一级棋手"},  {5880, u"二级棋手"},  {4810, u"三级棋手"},
    {3880, u"一级棋士"},  {2400, u"二级棋士"},  {1830, u"三级棋士"},  {1360, u"四级棋士"},
    {980, u"五级棋士"},   {680, u"六级棋士"},   {450, u"七级棋士"},   {280, u"八级棋士"},
    {160, u"九级棋士"},   {80, u"一级棋童"},    {30, u"二级棋童"},
};

} // namespace

// A score of 5000 fails 5880 and meets 4810, which gives 三级棋手. Scores under 30, negative ones
// included, reach no entry and get the title after the loop.
LPCWSTR GetGradeTitle(INT64 score) {
    for (const GradeStep& grade : GRADES) {
        if (score >= grade.from) {
            return grade.title;
        }
    }
    return u"三级棋童";
}

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // Returning -1 from WM_CREATE makes Windows abandon the window, so a failure of the base class
    // is passed on unchanged.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_backTile.LoadFromResource(instance, IDB_BACK_TILE);
    m_timeDigits.LoadFromResource(instance, IDB_TIME_DIGITS);
    m_buttonBar.LoadFromResource(instance, IDB_BUTTON_BAR);
    m_chairMarks.LoadFromResource(instance, IDB_CHAIR_MARKS);
    m_sidePanelImage.LoadFromResource(instance, IDB_SIDE_PANEL);
    m_listTop.LoadFromResource(instance, IDB_LIST_TOP);
    m_listMiddle.LoadFromResource(instance, IDB_LIST_MIDDLE);
    m_listBottom.LoadFromResource(instance, IDB_LIST_BOTTOM);
    m_painter.SetBoardSize(GetSystemMetrics(SM_CXSCREEN) <= SMALL_SCREEN_WIDTH);
    // The children start with empty rectangles; LayoutControls gives them their places, and
    // ScoreWindowPosition does so for the score window.
    m_scoreWindow.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                         this, IDC_SCORE_WINDOW);
    m_scoreWindow.ShowWindow(SW_HIDE);
    m_moveList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                      CRect(0, 0, 0, 0), this, IDC_MOVE_LIST);
    if (CFont& font = CSkinResourceManager::GetInstance()->GetDefaultFont();
        font.GetSafeHandle() != nullptr) {
        m_moveList.SetFont(&font);
    }
    CreateButtons();
    m_peaceRequest.SetType(REQUEST_TYPE_PEACE);
    m_regretRequest.SetType(REQUEST_TYPE_REGRET);
    // Comes after CreateButtons because a tool is registered by its button's window, which has to
    // exist by then.
    CreateToolTips();
    return 0;
}

void CTableView::CreateToolTips() {
    struct ButtonTip {
        CSkinButton* button;
        LPCWSTR tip;
    };
    const ButtonTip tips[] = {
        {&m_btStart, u"开始"},  {&m_btRegret, u"悔棋"},     {&m_btPeace, u"求和"},
        {&m_btGiveUp, u"认输"}, {&m_btSave, u"保存"},       {&m_btRecord, u"棋谱"},
        {&m_btFirst, u"最前"},  {&m_btPrevious, u"前一步"}, {&m_btOpenRecord, u"打开棋谱"},
        {&m_btNext, u"下一步"}, {&m_btLast, u"最后"},
    };
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    for (const ButtonTip& entry : tips) {
        m_toolTip.AddTool(entry.button, entry.tip);
    }
}

BOOL CTableView::PreTranslateMessage(MSG* msg) {
    // A tooltip control sees mouse messages meant for other windows only when they are relayed to
    // it. The test covers messages that arrive before CreateToolTips has run.
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        m_toolTip.RelayEvent(msg);
    }
    return CTovrelViewGDI::PreTranslateMessage(msg);
}

void CTableView::CreateButtons() {
    struct ButtonPicture {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
        bool enabled;
    };
    // The two record buttons are usable from the start; the other nine begin disabled, and
    // ResetGameView returns the same nine to that state. A button added here that depends on the
    // game belongs in that list too.
    const ButtonPicture buttons[] = {
        {&m_btStart, IDC_START, 132, false},
        {&m_btRegret, IDC_REGRET, 1005, false},
        {&m_btPeace, IDC_PEACE, 1003, false},
        {&m_btGiveUp, IDC_GIVE_UP, 1002, false},
        {&m_btSave, IDC_SAVE, 1004, false},
        {&m_btRecord, IDC_RECORD, 1020, true},
        {&m_btFirst, IDC_FIRST, 1034, false},
        {&m_btPrevious, IDC_PREVIOUS, 1033, false},
        {&m_btOpenRecord, IDC_OPEN_RECORD, 1036, true},
        {&m_btNext, IDC_NEXT, 1035, false},
        {&m_btLast, IDC_LAST, 1037, false},
    };
    for (const ButtonPicture& entry : buttons) {
        // The rectangle is empty and LayoutControls moves the buttons without resizing them; it
        // reads their width from the window instead.
        entry.button->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, entry.id);
        entry.button->SetButtonImage(entry.bitmap, AfxGetInstanceHandle(), false, false);
        entry.button->EnableWindow(entry.enabled ? TRUE : FALSE);
    }
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Commands can arrive before the list exists; it then counts as empty with nothing selected,
    // which is also what -1 means for an existing list.
    const int lines = m_moveList.GetSafeHwnd() != nullptr ? m_moveList.GetCount() : 0;
    const int selected = m_moveList.GetSafeHwnd() != nullptr ? m_moveList.GetCurSel() : -1;
    // Row r of the list stands for step r + 1, and step 0 lies before the first row. With row 4
    // selected (step 5), previous sends 4 and next sends 6.
    switch (id) {
    case IDC_START:
        SendEngineMessage(IDM_START, 0, 0);
        return TRUE;
    case IDC_REGRET:
        SendEngineMessage(IDM_REGRET_REQUEST, 0, 0);
        return TRUE;
    case IDC_PEACE:
        SendEngineMessage(IDM_PEACE_REQUEST, 0, 0);
        return TRUE;
    case IDC_GIVE_UP:
        SendEngineMessage(IDM_GIVE_UP, 0, 0);
        return TRUE;
    case IDC_SAVE:
        SendEngineMessage(IDM_SAVE_RECORD, 0, 0);
        return TRUE;
    case IDC_RECORD:
        SendEngineMessage(IDM_OPEN_RECORD, 0, 0);
        return TRUE;
    case IDC_FIRST:
        SendEngineMessage(IDM_SHOW_STEP, 0, 0);
        return TRUE;
    case IDC_PREVIOUS:
        // With no selection there is nothing to step back from, so no message goes out. From row 0
        // it sends step 0.
        if (selected >= 0) {
            SendEngineMessage(IDM_SHOW_STEP, static_cast<WPARAM>(selected), 0);
        }
        return TRUE;
    case IDC_NEXT:
        // With no selection this gives -1 + 2 = 1, the first move. The step is not capped here, so
        // on the last of 10 rows it sends 11.
        SendEngineMessage(IDM_SHOW_STEP, static_cast<WPARAM>(selected + 2), 0);
        return TRUE;
    case IDC_LAST:
        SendEngineMessage(IDM_SHOW_STEP, static_cast<WPARAM>(lines), 0);
        return TRUE;
    case IDC_MOVE_LIST:
        // A list box sends this notification when the user changes the selection, not when code
        // sets it, so selecting a row from the program does not come back as a step request.
        if (HIWORD(wParam) == LBN_SELECTION_CHANGE && selected >= 0) {
            SendEngineMessage(IDM_SHOW_STEP, static_cast<WPARAM>(selected + 1), 0);
        }
        return TRUE;
    default:
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    m_painter.OnClick(point.x, point.y);
}

// Jumps to the last step, as the last button does. Windows sends this in place of the second
// button-down of a double click, so that second press never reaches the painter's OnClick.
void CTableView::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/) {
    SendEngineMessage(IDM_SHOW_STEP, static_cast<WPARAM>(m_moveList.GetCount()), 0);
}

// --- the engine's setters ---

void CTableView::ResetGameView() {
    m_redChair = m_currentChair = INVALID_CHAIR;
    m_ruleGameTime = m_ruleStepTime = m_ruleByoYomi = 0;
    std::fill(std::begin(m_chairTime), std::end(m_chairTime), ChairClock{});
    for (CSkinButton* button : {&m_btStart, &m_btRegret, &m_btPeace, &m_btGiveUp, &m_btSave, &m_btFirst,
                                &m_btPrevious, &m_btNext, &m_btLast}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->EnableWindow(FALSE);
        }
    }
    if (m_moveList.GetSafeHwnd() != nullptr) {
        m_moveList.ResetContent();
    }
    HideScoreWindow();
    m_ruleDialog.Close();
    m_peaceRequest.Close();
    m_regretRequest.Close();
    m_noticeDialog.Close();
    m_painter.EnableClicks(false);
    m_painter.SetBrowsing(false);
    m_painter.SetWaiting(false);
    m_painter.SetSelection(NO_SQUARE, NO_SQUARE);
    m_painter.SetLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
}

// The chair is a view index: 0 is drawn at the top of the side panel and 1 at the bottom. An
// unchanged value causes no repaint; a changed one refreshes the whole view.
void CTableView::SetRedChair(WORD viewChair) {
    if (m_redChair != viewChair) {
        m_redChair = viewChair;
        RefreshView();
    }
}

void CTableView::SetCurrentChair(WORD viewChair) {
    if (m_currentChair != viewChair) {
        m_currentChair = viewChair;
        RefreshView();
    }
}

void CTableView::SetRuleTimes(const GameRules& rules) {
    m_ruleGameTime = rules.wGameTime;
    m_ruleStepTime = rules.wStepTime;
    m_ruleByoYomi = rules.wByoYomi;
    InvalidateSidePanel();
}

void CTableView::SetChairTime(WORD viewChair, const ChairClock& clock) {
    // The index goes straight into an array, so a value outside the players, such as
    // INVALID_CHAIR, is dropped here.
    if (viewChair < GAME_PLAYER) {
        m_chairTime[viewChair] = clock;
        InvalidateSidePanel();
    }
}

// NO_SQUARE for both coordinates clears the selection. The whole board is invalidated, so the old
// mark disappears in the same repaint that shows the new one.
void CTableView::ShowSelection(BYTE x, BYTE y) {
    m_painter.SetSelection(x, y);
    const CRect board = m_painter.BoardRect();
    InvalidGameView(board.left, board.top, board.Width(), board.Height());
}

void CTableView::ShowLastMove(BYTE x0, BYTE y0, BYTE x1, BYTE y1) {
    m_painter.SetLastMove(x0, y0, x1, y1);
    const CRect board = m_painter.BoardRect();
    InvalidGameView(board.left, board.top, board.Width(), board.Height());
}

// Uses the position from the latest LayoutControls call. The clocks change often, and limiting the
// repaint to this panel spares the board.
void CTableView::InvalidateSidePanel() {
    InvalidGameView(m_sideX, m_sideY, m_sidePanelImage.GetWidth(), m_sidePanelImage.GetHeight());
}

void CTableView::OpenRuleDialog(const GameRules& rules, bool mayEdit) {
    m_ruleDialog.SetRules(rules, mayEdit, true);
    m_ruleDialog.Open(this);
}

// Peace and regret requests have separate dialogs, so one can be open while the other is. An
// unknown type gives null, which makes opening and closing it do nothing.
CRequestDialog* CTableView::RequestDialog(BYTE type) {
    switch (type) {
    case REQUEST_TYPE_PEACE:
        return &m_peaceRequest;
    case REQUEST_TYPE_REGRET:
        return &m_regretRequest;
    default:
        return nullptr;
    }
}

void CTableView::OpenRequestDialog(BYTE type) {
    if (CRequestDialog* dialog = RequestDialog(type)) {
        dialog->Open(this);
    }
}

void CTableView::CloseRequestDialog(BYTE type) {
    if (CRequestDialog* dialog = RequestDialog(type)) {
        dialog->Close();
    }
}

bool CTableView::RequestOpen(BYTE type) const {
    // Tests the members directly because RequestDialog is not const and can't be called from here.
    return (type == REQUEST_TYPE_PEACE && m_peaceRequest.IsOpen()) ||
           (type == REQUEST_TYPE_REGRET && m_regretRequest.IsOpen());
}

// Centres the score window on the board, shifted 26 to the right, with two fifths of the free
// height above it. For a board at x 200 and 540 wide and a window of 300 x 200 in a view 700 high:
// x = 200 + 26 + 120 = 346, y = 2 * 500 / 5 = 200.
CPoint CTableView::ScoreWindowPosition() const {
    CRect scoreRect;
    m_scoreWindow.GetWindowRect(&scoreRect);
    const CRect board = m_painter.BoardRect();
    return {board.left + 26 + (board.Width() - scoreRect.Width()) / 2,
            2 * (m_viewHeight - scoreRect.Height()) / 5};
}

void CTableView::ShowScoreWindow(const ScoreInfo& info) {
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        const CPoint at = ScoreWindowPosition();
        // Placed before it is shown, so it does not appear at an old position and then jump. The
        // zero sizes are ignored because of SWP_NOSIZE.
        m_scoreWindow.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_scoreWindow.ShowScoreInfo(info);
    }
}

void CTableView::HideScoreWindow() {
    if (m_scoreWindow.GetSafeHwnd() != nullptr) {
        m_scoreWindow.HideScoreInfo();
    }
}

// --- layout ---

void CTableView::LayoutControls(int width, int height) {
    // Remembers the first usable width as the reference for later layouts: once it has reached the
    // minimum it no longer changes, and a view wider than it counts as enlarged.
    if (m_firstWidth < MIN_FIRST_WIDTH) {
        m_firstWidth = width;
    }
    if (m_firstHeight < MIN_FIRST_HEIGHT) {
        m_firstHeight = height;
    }
    m_viewHeight = height;
    const CRect board = m_painter.BoardRect();
    const int boardWidth = board.Width();
    const int boardHeight = board.Height();
    // In an enlarged view the board stays tied to the first width, leaving the added space on the
    // right for the move list. With a first width of 1000 and a board of 540, a view of 1200 gives
    // 1000 - 540 - 25 = 435, while a view of 1000 gives 250.
    const int boardX = width > m_firstWidth ? m_firstWidth - boardWidth - 25 : width / 4;
    const int boardY = height / 2 - 332;
    m_painter.SetBoardPosition(boardX, boardY);
    m_barX = boardX;
    m_barY = height - 13 - m_buttonBar.GetHeight();
    m_sideX = 10;
    m_sideY = (boardHeight - m_sidePanelImage.GetHeight()) / 2 + 14 + boardY;
    const int listWidth = m_listMiddle.GetWidth();
    // The list needs an enlarged view with room beside the board. Otherwise its rectangle is
    // empty, and that empty width is what DrawListPanel and the code below test to leave it out.
    if (width - 222 > listWidth + boardWidth && width > m_firstWidth) {
        // Works out to the middle of the added strip less 11: for a first width of 1000 and a view
        // of 1200, 1200 + 35 + 454 - 600 = 1089, where the middle is 1100.
        const int centre = width + 35 + (m_firstWidth / 2 - 46) - width / 2;
        m_listPanel = CRect(centre - listWidth / 2, 24, centre - listWidth / 2 + listWidth, height - 3);
    } else {
        m_listPanel = CRect(0, 0, 0, 0);
    }
    m_ptAvatar[0] = CPoint(m_sideX + 24, m_sideY + 22);
    m_ptAvatar[1] = CPoint(m_sideX + 24, m_sideY + 312);
    m_ptNickName[0] = CPoint(m_sideX + 70, m_sideY + 86);
    m_ptNickName[1] = CPoint(m_sideX + 70, m_sideY + 377);
    m_ptClock[0] = CPoint(220, height / 2 - 50);
    m_ptClock[1] = CPoint(width / 2, height - 220);

    // The painted parts have their positions by now; what follows needs the child windows.
    if (m_btStart.GetSafeHwnd() == nullptr) {
        return;
    }
    CRect startRect;
    m_btStart.GetWindowRect(&startRect);
    const int buttonWidth = startRect.Width();
    // Spreads six buttons over seven gaps, allowing 10 extra per button. A bar of 540 with buttons
    // of 60 gives (540 - 420) / 7 = 17, so the buttons start 77 apart.
    const int gap = (m_buttonBar.GetWidth() - 6 * (buttonWidth + 10)) / 7;
    // Moves the twelve child windows in one batch, so they change place together. The number is
    // just the initial capacity. DeferWindowPos may return a different handle, which is why batch
    // is reassigned after every call.
    HDWP batch = BeginDeferWindowPos(13);
    const UINT flags = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE;
    CSkinButton* bar[] = {&m_btStart, &m_btRegret, &m_btPeace, &m_btGiveUp, &m_btSave, &m_btRecord};
    for (int k = 0; k < 6; ++k) {
        batch = DeferWindowPos(batch, bar[k]->GetSafeHwnd(), nullptr,
                               m_barX + 30 + (k + 1) * gap + k * buttonWidth, m_barY + 12, 0, 0, flags);
    }
    CRect navRect;
    m_btFirst.GetWindowRect(&navRect);
    CRect middleRect;
    m_btOpenRecord.GetWindowRect(&middleRect);
    const int nw = navRect.Width();
    const int mw = middleRect.Width();
    const bool listShown = m_listPanel.Width() > 0;
    // Centres the row of four narrow buttons around the wider middle one. With the centre at 1089,
    // nw 30 and mw 60, x0 is 999 and the row ends at 1179, 90 on either side.
    const int x0 = m_listPanel.left + m_listPanel.Width() / 2 - 2 * nw - mw / 2;
    const int navY = m_listPanel.bottom - 65 - navRect.Height() / 2;
    const int navX[] = {x0, x0 + nw, x0 + 2 * nw, x0 + 2 * nw + mw, x0 + 3 * nw + mw};
    CSkinButton* nav[] = {&m_btFirst, &m_btPrevious, &m_btOpenRecord, &m_btNext, &m_btLast};
    for (int k = 0; k < 5; ++k) {
        batch = DeferWindowPos(batch, nav[k]->GetSafeHwnd(), nullptr, navX[k], navY, 0, 0,
                               flags | (listShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    // Unlike the buttons, the list is resized too, to the inside of the panel's frame: 24 left, 21
    // right, 93 above and 95 below. An empty panel would give negative sizes, so they are raised
    // to 0 while the list is hidden.
    batch =
        DeferWindowPos(batch, m_moveList.GetSafeHwnd(), nullptr, m_listPanel.left + 24, m_listPanel.top + 93,
                       std::max(0, m_listPanel.Width() - 45), std::max(0, m_listPanel.Height() - 188),
                       SWP_NOZORDER | SWP_NOACTIVATE | (listShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    EndDeferWindowPos(batch);
}

// --- drawing ---

void CTableView::DrawTime(CDC* dc, int x, int y, WORD seconds) {
    const int glyphWidth = m_timeDigits.GetWidth() / TIME_GLYPHS;
    const int hours = seconds / 3600;
    const int minutes = (seconds - 3600 * hours) / 60;
    // The last digit can be taken from the full count, because whole minutes are multiples of 10
    // seconds.
    const int glyphs[] = {hours / 10 % 10, hours % 10,  COLON_GLYPH,       minutes / 10,
                          minutes % 10,    COLON_GLYPH, seconds % 60 / 10, seconds % 10};
    for (int k = 0; k < 8; ++k) {
        m_timeDigits.TransDrawImage(dc, x + k * glyphWidth, y, glyphWidth, m_timeDigits.GetHeight(),
                                    glyphs[k] * glyphWidth, 0, KEY_COLOUR);
    }
}

void CTableView::DrawChair(CDC* dc, WORD viewChair) {
    IClientUserItem* user = GetClientUserItem(viewChair);
    // An empty chair shows nothing at all, not even the times stored for it.
    if (user == nullptr) {
        return;
    }
    dc->SetTextColor(TEXT_COLOUR);
    const CPoint avatar = m_ptAvatar[viewChair];
    const CPoint name = m_ptNickName[viewChair];
    DrawUserAvatar(dc, avatar.x, avatar.y, user);
    if (const WORD clock = GetUserClock(viewChair); clock > 0) {
        DrawTime(dc, avatar.x + 50, avatar.y + 28, clock);
    }
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT;
    CRect nameRect(name.x, name.y, name.x + NAME_WIDTH, name.y + NAME_HEIGHT);
    CDFontEx::DrawTextW(this, dc, 12, 400, user->GetNickName(), &nameRect, TEXT_COLOUR, format);
    CRect titleRect(name.x, name.y + 20, name.x + NAME_WIDTH, name.y + 20 + NAME_HEIGHT);
    CDFontEx::DrawTextW(this, dc, 12, 400, GetGradeTitle(user->GetUserScore()), &titleRect, TEXT_COLOUR,
                        format);
    // Marks wait until the red side is known and are left out for a user who is merely seated.
    if (m_redChair != INVALID_CHAIR && user->GetUserStatus() != US_SIT) {
        // Picks one of four pictures in a strip: 0 for red and 1 for the other side, plus 2 for
        // the chair whose turn it is. Red to move shows picture 2 while the opponent shows 1.
        const int quarter = (viewChair == m_redChair ? 0 : 1) + (viewChair == m_currentChair ? 2 : 0);
        const int markWidth = m_chairMarks.GetWidth() / 4;
        m_chairMarks.TransDrawImage(dc, m_sideX + 77, m_sideY + 8 + 291 * viewChair, markWidth,
                                    m_chairMarks.GetHeight(), quarter * markWidth, 0, KEY_COLOUR);
    }
    const ChairClock& time = m_chairTime[viewChair];
    DrawTime(dc, name.x, name.y + 42, time.wGameTime);
    DrawTime(dc, name.x, name.y + 62, time.wStepTime);
    DrawTime(dc, name.x, name.y + 82, time.wByoYomi);
}

void CTableView::DrawListPanel(CDC* dc) {
    if (m_listPanel.Width() < 1) {
        return;
    }
    const HDC hdc = dc->GetSafeHdc();
    m_listTop.BitBlt(hdc, m_listPanel.left, m_listPanel.top);
    const int bottomY = m_listPanel.bottom - m_listBottom.GetHeight();
    const int pieceHeight = m_listMiddle.GetHeight();
    // Repeats the middle picture down to the bottom one and crops the last copy. From y 114 to 500
    // with a height of 100 it draws at 114, 214, 314 and 414, the last 86 high. The test for a
    // positive height keeps a picture that failed to load from looping forever.
    for (int y = m_listPanel.top + m_listTop.GetHeight(); pieceHeight > 0 && y < bottomY; y += pieceHeight) {
        m_listMiddle.BitBlt(hdc, m_listPanel.left, y, m_listMiddle.GetWidth(),
                            std::min(pieceHeight, bottomY - y), 0, 0);
    }
    m_listBottom.BitBlt(hdc, m_listPanel.left, bottomY);
}

void CTableView::DrawTableView(CDC* dc, int /*width*/, int /*height*/) {
    // Painted from back to front: the tile covers the old frame, so it must come first, and the
    // side panel has to precede the players and times drawn over it.
    DrawViewImage(dc, m_backTile, 0);
    m_sidePanelImage.BitBlt(dc->GetSafeHdc(), m_sideX, m_sideY);
    for (WORD viewChair = 0; viewChair < GAME_PLAYER; ++viewChair) {
        DrawChair(dc, viewChair);
    }
    DrawTime(dc, m_sideX + 70, m_sideY + 218, m_ruleGameTime);
    DrawTime(dc, m_sideX + 70, m_sideY + 238, m_ruleStepTime);
    DrawTime(dc, m_sideX + 70, m_sideY + 258, m_ruleByoYomi);
    m_painter.DrawBoard(dc);
    m_buttonBar.BitBlt(dc->GetSafeHdc(), m_barX, m_barY);
    DrawListPanel(dc);
}

} // namespace Lomaris
