/*
 * Paints the card counter window and lets the player drag it and switch its table. SetCounts
 * copies both tables; OnPaint draws the background, the tab and then the fifteen numbers of
 * whichever table m_showRemaining selects. Mouse handlers only change the two flags and ask for a
 * repaint.
 */
#include "CCardCounterDialog.h"

#include "classlib/WindowDC.h"

#include <algorithm>

namespace Corlith {

namespace {

constexpr int BACKGROUND_WIDTH = 455;
constexpr int BACKGROUND_HEIGHT = 102;
constexpr CPoint TAB_ORIGIN{15, 65};
constexpr CSize TAB_FRAME{72, 25};
constexpr COLORREF COUNT_COLOUR = RGB(255, 255, 255);

// Registers the template during static initialisation, before a dialog built at run time asks for
// its id.
const DialogTemplate::Registration counterTemplate(IDD_CARD_COUNTER,
                                                   {295, 70, nullptr, WS_POPUP, u"宋体", 9, {}});

} // namespace

BEGIN_MESSAGE_MAP(CCardCounterDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCardCounterDialog::CCardCounterDialog() : CDialog(IDD_CARD_COUNTER) {
    m_background.LoadImageW(u"Corlith\\Images\\base\\jpq.png");
    m_playedTab.LoadImageW(u"Corlith\\Images\\base\\outcardnum.png");
    m_remainingTab.LoadImageW(u"Corlith\\Images\\base\\lastcardnum.png");
}

void CCardCounterDialog::SetCounts(const BYTE tables[2 * COUNTER_VALUES]) {
    std::copy_n(tables, COUNTER_VALUES, m_played);
    std::copy_n(tables + COUNTER_VALUES, COUNTER_VALUES, m_remaining);
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

BOOL CCardCounterDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without a background picture the window keeps the size from its template.
    if (!m_background.IsNull()) {
        SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CCardCounterDialog::OnPaint() {
    CPaintDC dc(this);
    m_background.DrawImage(&dc, 0, 0, BACKGROUND_WIDTH, BACKGROUND_HEIGHT, 0, 0);
    CPngImage& tab = m_showRemaining ? m_remainingTab : m_playedTab;
    // The tab picture holds two frames side by side; hovering draws the second, which starts at x
    // = 72.
    tab.DrawImage(&dc, TAB_ORIGIN.x, TAB_ORIGIN.y, TAB_FRAME.cx, TAB_FRAME.cy, m_tabHover ? TAB_FRAME.cx : 0,
                  0);
    DrawCounts(dc);
}

void CCardCounterDialog::DrawCounts(CDC& dc) {
    CFont* original = GetFont() != nullptr ? dc.SelectObject(GetFont()) : nullptr;
    dc.SetTextColor(COUNT_COLOUR);
    dc.SetBkMode(TRANSPARENT);
    const BYTE* counts = m_showRemaining ? m_remaining : m_played;
    for (int i = 0; i < COUNTER_VALUES; ++i) {
        CString text;
        text.Format(u"%d", static_cast<int>(counts[i]));
        // The rectangles step by 23 pixels but are 25 wide, so neighbours overlap by 2: index 2
        // spans 143 to 168.
        CRect rect = CountRect(i);
        dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (original != nullptr) {
        dc.SelectObject(original);
    }
}

// The whole window is painted over at once, without an erase first.
BOOL CCardCounterDialog::OnEraseBkgnd(CDC* /*dc*/) {
    // UpdateWindow paints within this call, and TRUE tells Windows that the background is done.
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

// The window is dragged by any point; a press on the tab also switches the table.
void CCardCounterDialog::OnLButtonDown(UINT /*flags*/, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // Posing as a caption press makes Windows move the window. The message wants screen
    // coordinates, and the WORD casts keep the low 16 bits of negative ones.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION,
                MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    if (InTab(point)) {
        m_showRemaining = !m_showRemaining;
    }
    m_tabHover = false;
    Invalidate();
}

void CCardCounterDialog::OnMouseMove(UINT /*flags*/, CPoint point) {
    m_tabHover = InTab(point);
    Invalidate();
}

} // namespace Corlith
