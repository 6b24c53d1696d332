/*
 * Offers the player the possible actions on a tile: one clickable row for each chi, pung or kong,
 * and buttons for win, listen and pass. SetOperateInfo stores the tile, mask and kong tiles,
 * counts the rows, then sizes and shows the window. Moving the pointer sets m_hoverRow, a click
 * turns that row back into its action, and SendAction passes it to the view's engine. Painting and
 * clicking walk the rows in the same order, kRowActions first and the kongs after. The client
 * style is asked for again in each step, so it must be set before Create and stay the same while
 * the window exists.
 */
#include "Mahjong/COperateWindow.h"

#include "Mahjong/CTileResource.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CGdipButton.h"
#include "tovrel/CTovrelView.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Mahjong {

namespace {

// The order here is the order of the rows on screen, for drawing as well as for clicks.
constexpr BYTE kRowActions[] = {ACTION_CHI_LOW, ACTION_CHI_MIDDLE, ACTION_CHI_HIGH, ACTION_PUNG};
constexpr int kRowTop = 10;
constexpr int kLabelX = 126;
// The label picture is a strip of seven equal cells; the three indices below are the ones used
// here.
constexpr int kLabelCells = 7;
constexpr int kLabelChi = 0;
constexpr int kLabelPung = 1;
constexpr int kLabelKong = 3;
constexpr int kButtonGap = 3;
constexpr int kButtonLift = 9;
constexpr COLORREF kHoverFrame = RGB(255, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Measurements in pixels that differ between the clients. The heights are what the window needs
// besides its rows, or in total when it has none.
struct ClientLooks {
    int tileStep;
    int buttonMarginRight;
    int heightWithRows;
    int heightWithoutRows;
};
constexpr ClientLooks kMennickLooks{26, 8, 46, 41};
constexpr ClientLooks kGalmireLooks{29, 18, 46, 41};

} // namespace

// Members for both clients exist, but OnCreate loads pictures and creates buttons only for the one
// in use.
struct COperateWindow::Looks {
    // Mennick's bitmaps and skin buttons.
    CBitImage top, middle, bottom, labels;
    CSkinButton skinButtons[3];
    // Galmire's pictures and picture buttons.
    CPngImage pngTop, pngMiddle, pngBottom, pngLabels;
    CGdipButton gdipButtons[3];

    // Index 0 is win, 1 listen and 2 pass. The casts give both branches the common base type that
    // the conditional needs.
    CWnd& Button(bool galmire, int index) {
        return galmire ? static_cast<CWnd&>(gdipButtons[index]) : static_cast<CWnd&>(skinButtons[index]);
    }
};

BEGIN_MESSAGE_MAP(COperateWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

COperateWindow::COperateWindow() : m_looks(std::make_unique<Looks>()) {}

// Looks is complete only in this file, and unique_ptr needs that to delete it.
COperateWindow::~COperateWindow() = default;

bool COperateWindow::IsGalmire() const {
    return g_TileResource.Style().client == TileClient::Galmire;
}

BOOL COperateWindow::Create(CWnd* parent, UINT id) {
    // Starts hidden and without size; clipping the children keeps the final blit in OnPaint from
    // painting over the buttons.
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

int COperateWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    Looks& looks = *m_looks;
    const CRect none(0, 0, 0, 0);
    if (IsGalmire()) {
        looks.pngTop.LoadImageW(u"Galmire\\images\\base\\UserOperate_Top.png");
        looks.pngMiddle.LoadImageW(u"Galmire\\images\\base\\UserOperate_Mid.png");
        looks.pngBottom.LoadImageW(u"Galmire\\images\\base\\UserOperate_Bottom.png");
        looks.pngLabels.LoadImageW(u"Galmire\\images\\base\\Operate_Explain.png");
        const LPCWSTR pictures[3] = {u"Galmire\\images\\btn\\HuCard.png",
                                     u"Galmire\\images\\btn\\ListenCard.png",
                                     u"Galmire\\images\\btn\\GiveUp.png"};
        for (int i = 0; i < 3; ++i) {
            // Win stays disabled until SetOperateInfo gets a mask with ACTION_WIN.
            const DWORD disabled = i == 0 ? DWORD{WS_DISABLED} : DWORD{0};
            // OnCommand tells the buttons apart by id, so the listen and pass ids must directly
            // follow IDC_OPERATE_WIN.
            looks.gdipButtons[i].Create(u"", WS_CHILD | WS_VISIBLE | disabled, none, this,
                                        IDC_OPERATE_WIN + i);
            looks.gdipButtons[i].LoadStdImage(pictures[i], true);
        }
        return 0;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    looks.top.LoadFromResource(instance, 174U);
    looks.middle.LoadFromResource(instance, 176U);
    looks.bottom.LoadFromResource(instance, 175U);
    looks.labels.LoadFromResource(instance, 184U);
    looks.skinButtons[0].Create(u"", WS_CHILD | WS_VISIBLE | WS_DISABLED, none, this, IDC_OPERATE_WIN);
    looks.skinButtons[0].SetButtonImage(166, instance, false, false);
    looks.skinButtons[1].Create(u"", WS_CHILD | WS_VISIBLE, none, this, IDC_OPERATE_LISTEN);
    looks.skinButtons[2].Create(u"", WS_CHILD | WS_VISIBLE, none, this, IDC_OPERATE_PASS);
    looks.skinButtons[2].SetButtonImage(172, instance, false, false);
    return 0;
}

// May be called before the window exists: the state is stored then, and the steps that need a
// window are left out.
void COperateWindow::SetOperateInfo(BYTE tile, BYTE mask, const KongOptions& options) {
    m_tile = tile;
    m_mask = mask;
    // The old hover could point to a row that the new offer does not have.
    m_hoverRow = NO_OPERATE_ROW;
    std::fill(std::begin(m_kongTiles), std::end(m_kongTiles), BYTE{0});
    // Serves first as the index for storing kongs and then as the total. Two kong tiles and a mask
    // with pung give 3.
    m_rowCount = 0;
    // A blank candidate would end the list early, so it takes no row.
    for (BYTE i = 0; i < options.count && i < MAX_KONG_OPTIONS; ++i) {
        if (options.tiles[i] != 0) {
            m_kongTiles[m_rowCount++] = options.tiles[i];
        }
    }
    for (const BYTE action : kRowActions) {
        m_rowCount += (mask & action) != 0 ? 1 : 0;
    }
    if (GetSafeHwnd() != nullptr) {
        const bool galmire = IsGalmire();
        m_looks->Button(galmire, 0).EnableWindow((mask & ACTION_WIN) != 0);
        // Only Galmire's listen button follows the mask; Mennick's gets no picture in OnCreate and
        // is left as it was.
        if (galmire) {
            m_looks->Button(galmire, 1).EnableWindow((mask & ACTION_LISTEN) != 0);
        }
    }
    Layout();
    if (GetSafeHwnd() != nullptr) {
        ShowWindow(SW_SHOW);
        Invalidate(FALSE);
    }
}

void COperateWindow::SetBasePoint(int x, int y) {
    m_basePoint = {x, y};
    Layout();
}

void COperateWindow::HideOperate() {
    if (GetSafeHwnd() != nullptr) {
        // The base point is kept, so the next Layout brings back size and position.
        MoveWindow(0, 0, 0, 0);
        ShowWindow(SW_HIDE);
    }
}

int COperateWindow::WindowHeight() const {
    const ClientLooks& looks = IsGalmire() ? kGalmireLooks : kMennickLooks;
    return m_rowCount > 0 ? OPERATE_ROW_HEIGHT * m_rowCount + looks.heightWithRows : looks.heightWithoutRows;
}

void COperateWindow::Layout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const int height = WindowHeight();
    // The base point is the window's bottom right corner, so more rows make it grow upwards.
    MoveWindow(m_basePoint.x - OPERATE_WIDTH, m_basePoint.y - height, OPERATE_WIDTH, height, FALSE);
    const bool galmire = IsGalmire();
    int right = OPERATE_WIDTH - (galmire ? kGalmireLooks : kMennickLooks).buttonMarginRight;
    // Places the buttons from right to left, pass first. With Mennick's margin of 8 and a pass
    // button 40 wide, the next button ends 8 + 40 + 3 = 51 pixels from the window's right edge.
    for (int i = 2; i >= 0; --i) {
        CWnd& button = m_looks->Button(galmire, i);
        CRect rect;
        // These are screen coordinates, of which only the width and height are used.
        button.GetWindowRect(&rect);
        button.MoveWindow(right - rect.Width(), height - kButtonLift - rect.Height(), rect.Width(),
                          rect.Height(), FALSE);
        right -= rect.Width() + kButtonGap;
    }
}

BOOL COperateWindow::OnEraseBkgnd(CDC*) {
    // OnPaint covers the whole client area from its buffer, so erasing first would only cause
    // flicker.
    return TRUE;
}

void COperateWindow::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC buffer;
    buffer.CreateCompatibleDC(&paint);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* previous = buffer.SelectObject(&picture);
    DrawBackground(&buffer, client.Height());
    // The picture buttons get the buffer while it holds the background alone, before rows and
    // hover frame are drawn into it.
    if (IsGalmire()) {
        for (CGdipButton& button : m_looks->gdipButtons) {
            button.SetBkGnd(&buffer);
        }
    }
    DrawRows(&buffer);
    if (m_hoverRow != NO_OPERATE_ROW) {
        buffer.Draw3dRect(7, 5 + OPERATE_ROW_HEIGHT * m_hoverRow, client.Width() - 14, OPERATE_ROW_HEIGHT,
                          kHoverFrame, kHoverFrame);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &buffer, 0, 0, SRCCOPY);
    buffer.SelectObject(previous);
}

void COperateWindow::DrawBackground(CDC* dc, int height) {
    Looks& looks = *m_looks;
    if (IsGalmire()) {
        const int middleHeight = looks.pngMiddle.GetHeight();
        const int bottomTop = height - looks.pngBottom.GetHeight();
        looks.pngTop.DrawImage(dc, 0, 0);
        // A picture of height 0 would keep y from advancing, so the loop is not entered then.
        for (int y = looks.pngTop.GetHeight(); middleHeight > 0 && y < bottomTop; y += middleHeight) {
            looks.pngMiddle.DrawImage(dc, 0, y);
        }
        // Drawn last, since the final middle piece may reach below bottomTop and has to be
        // covered.
        looks.pngBottom.DrawImage(dc, 0, bottomTop);
        return;
    }
    const int middleHeight = looks.middle.GetHeight();
    const int bottomTop = height - looks.bottom.GetHeight();
    looks.top.BitBlt(dc->GetSafeHdc(), 0, 0);
    for (int y = looks.top.GetHeight(); middleHeight > 0 && y < bottomTop; y += middleHeight) {
        looks.middle.BitBlt(dc->GetSafeHdc(), 0, y);
    }
    looks.bottom.BitBlt(dc->GetSafeHdc(), 0, bottomTop);
}

void COperateWindow::DrawRows(CDC* dc) {
    int row = 0;
    for (const BYTE action : kRowActions) {
        if ((m_mask & action) == 0) {
            continue;
        }
        BYTE tiles[3];
        // The offered tile's place in its run: for tile 5, low gives 5 6 7, middle 4 5 6 and high
        // 3 4 5. The range is not checked here, so the mask must offer only runs that exist.
        const int first = action == ACTION_CHI_LOW ? 0 : action == ACTION_CHI_MIDDLE ? 1 : 2;
        for (int k = 0; k < 3; ++k) {
            tiles[k] = action == ACTION_PUNG ? m_tile : static_cast<BYTE>(m_tile - first + k);
        }
        DrawRowTiles(dc, row++, tiles, 3, action == ACTION_PUNG ? kLabelPung : kLabelChi);
    }
    // The list ends at the first 0, which is why SetOperateInfo clears the array and stores no
    // blanks; the array needs room for a 0 after the last kong.
    for (int i = 0; m_kongTiles[i] != 0; ++i) {
        const BYTE tiles[4] = {m_kongTiles[i], m_kongTiles[i], m_kongTiles[i], m_kongTiles[i]};
        DrawRowTiles(dc, row++, tiles, 4, kLabelKong);
    }
}

void COperateWindow::DrawRowTiles(CDC* dc, int row, const BYTE* tiles, int count, int labelCell) {
    const int step = (IsGalmire() ? kGalmireLooks : kMennickLooks).tileStep;
    const int y = kRowTop + OPERATE_ROW_HEIGHT * row;
    CTileStrip& strip = g_TileResource.TableStrip(DIRECTION_BOTTOM);
    for (int k = 0; k < count; ++k) {
        // Four tiles start at 12, 38, 64 and 90 for Mennick and at 12, 41, 70 and 99 for Galmire,
        // left of the label at 126.
        strip.DrawTile(dc, tiles[k], 12 + step * k, y);
    }
    Looks& looks = *m_looks;
    if (IsGalmire()) {
        // In a strip 350 wide a cell is 50, so the kong label, cell 3, is cut out from x = 150.
        const int cell = looks.pngLabels.GetWidth() / kLabelCells;
        looks.pngLabels.DrawImage(dc, kLabelX, y, cell, looks.pngLabels.GetHeight(), cell * labelCell, 0);
        return;
    }
    const int cell = looks.labels.GetWidth() / kLabelCells;
    looks.labels.TransDrawImage(dc, kLabelX, y, cell, looks.labels.GetHeight(), cell * labelCell, 0,
                                kMagenta);
}

BYTE COperateWindow::RowAt(CPoint point) const {
    const CRect rows(5, 5, OPERATE_WIDTH - 5, m_rowCount * OPERATE_ROW_HEIGHT + 5);
    if (m_rowCount == 0 || !rows.PtInRect(point)) {
        return NO_OPERATE_ROW;
    }
    // The rectangle leaves out its bottom edge, so the lowest point, rowCount * OPERATE_ROW_HEIGHT
    // + 4, still gives the last row. At y 5 or 6 the negative quotient is cut to 0.
    return static_cast<BYTE>((point.y - 7) / OPERATE_ROW_HEIGHT);
}

BOOL COperateWindow::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_rowCount > 0) {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        const BYTE row = RowAt(point);
        // Repaints only on a change, as this message comes with every pointer movement.
        if (row != m_hoverRow) {
            m_hoverRow = row;
            Invalidate(FALSE);
        }
        if (row != NO_OPERATE_ROW) {
            SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(g_TileResource.Style().tileCursor)));
            // TRUE ends the cursor handling here; the default would put the class cursor back.
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void COperateWindow::OnLButtonDown(UINT flags, CPoint point) {
    CWnd::OnLButtonDown(flags, point);
    // The click acts on the row that OnSetCursor marked last, not on the point, so it fits the
    // frame on screen.
    if (m_hoverRow == NO_OPERATE_ROW) {
        return;
    }
    int row = 0;
    for (const BYTE action : kRowActions) {
        // row advances only for offered actions, as the right side is skipped for the others. With
        // high chi and pung offered, hover row 1 passes chi at 0 and stops at pung.
        if ((m_mask & action) != 0 && row++ == m_hoverRow) {
            SendAction(IDM_OPERATE_ACTION, action, m_tile);
            return;
        }
    }
    for (int i = 0; m_kongTiles[i] != 0; ++i) {
        if (row++ == m_hoverRow) {
            // Sends the kong's own tile, since several kongs may be offered and it can differ from
            // m_tile.
            SendAction(IDM_OPERATE_ACTION, ACTION_KONG, m_kongTiles[i]);
            return;
        }
    }
}

BOOL COperateWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_OPERATE_WIN:
        SendAction(IDM_OPERATE_ACTION, ACTION_WIN, 0);
        return TRUE;
    case IDC_OPERATE_LISTEN:
        SendAction(IDM_OPERATE_LISTEN, 0, 0);
        return TRUE;
    case IDC_OPERATE_PASS:
        SendAction(IDM_OPERATE_ACTION, ACTION_NONE, 0);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

// An m_view that is set takes precedence over the global view; with neither, the action is
// dropped.
void COperateWindow::SendAction(UINT message, WPARAM wParam, LPARAM lParam) {
    CTovrelView* view = m_view != nullptr ? m_view : CTovrelView::GetInstance();
    if (view == nullptr) {
        return;
    }
    if (IsGalmire()) {
        // Galmire's message is queued and the window hides at once, before the engine handles it.
        // Mennick's call below waits for the engine and does not hide the window itself.
        view->PostEngineMessage(message, wParam, lParam);
        HideOperate();
        return;
    }
    view->SendEngineMessage(message, wParam, lParam);
}

} // namespace Mahjong
