/*
 * Lets a player set a bet multiple digit by digit and hands the choice to the engine through the
 * view. SetScoreRange stores the bounds and derives the digit count from the maximum; that count
 * and the picture sizes fix the window's size, the columns, the hit test and the button places.
 * Clicks and the bound buttons meet in ChangeCurrent, which with SetScoreRange is the only writer
 * of the current multiple, so the value stays clamped. Range and anchor may be set before the
 * window exists; OnCreate then applies them.
 */
#include "CAddScoreControl.h"

#include "CCardControl.h"
#include "ScoreMath.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelEngine.h"
#include "tovrel/CTovrelView.h"

#include <algorithm>

namespace Quessa {

namespace {

constexpr UINT IDB_LEFT_END = 195;
constexpr UINT IDB_DIGIT_COLUMN = 196;
constexpr UINT IDB_RIGHT_END = 197;
constexpr UINT IDB_MIN_SCORE = 198;
constexpr UINT IDB_MAX_SCORE = 199;
constexpr UINT IDB_OK_SCORE = 200;
constexpr UINT IDB_HOVER_MARK = 201;
constexpr UINT IDB_DIGITS = 202;

constexpr COLORREF KEY = RGB(255, 0, 255);
constexpr int DIGIT_TOP = 12;
// Clicks within this many pixels of the top or bottom edge hit no digit.
constexpr int HIT_MARGIN = 5;
constexpr CPoint HOVER_OFFSET{6, 4};

// Zero counts as one digit, so there is always a column to draw. For 1000 the loop sees 100, 10
// and 1, which makes 4.
WORD DigitsOf(INT64 value) {
    WORD digits = 1;
    for (INT64 rest = value / 10; rest != 0; rest /= 10) {
        ++digits;
    }
    return digits;
}

// Digit index 2 gives 100. The largest INT64 has 19 digits, so its top index, 18, still yields a
// power that fits.
INT64 PowerOfTen(WORD exponent) {
    INT64 power = 1;
    for (WORD k = 0; k < exponent; ++k) {
        power = SaturatingMul(power, 10);
    }
    return power;
}

} // namespace

BEGIN_MESSAGE_MAP(CAddScoreControl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

int CAddScoreControl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // Must come before PlaceWindow, which takes the window's size from the pictures.
    LoadPictures();
    const HINSTANCE instance = AfxGetInstanceHandle();
    const struct {
        CSkinButton& button;
        UINT id;
        UINT bitmap;
    } buttons[] = {{m_btMaxScore, IDC_MAX_SCORE, IDB_MAX_SCORE},
                   {m_btMinScore, IDC_MIN_SCORE, IDB_MIN_SCORE},
                   {m_btOkScore, IDC_OK_SCORE, IDB_OK_SCORE}};
    for (const auto& entry : buttons) {
        // The empty rectangle is only a start: PlaceButtons sets the position later and leaves the
        // size alone.
        entry.button.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, entry.id);
        entry.button.SetButtonImage(entry.bitmap, instance, false, false);
    }
    // SetScoreRange and SetAnchor skip placing while there is no window, so values given earlier
    // take effect here.
    PlaceWindow();
    return 0;
}

void CAddScoreControl::LoadPictures() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_leftEnd.LoadFromResource(instance, IDB_LEFT_END);
    m_digitColumn.LoadFromResource(instance, IDB_DIGIT_COLUMN);
    m_rightEnd.LoadFromResource(instance, IDB_RIGHT_END);
    m_hoverMark.LoadFromResource(instance, IDB_HOVER_MARK);
    m_digits.LoadFromResource(instance, IDB_DIGITS);
}

// --- the range ---

void CAddScoreControl::SetScoreRange(INT64 maximum, INT64 minimum, INT64 current) {
    m_maximum = maximum;
    m_minimum = minimum;
    // The lower bound is capped at the maximum because std::clamp needs low <= high. With maximum
    // 5 and minimum 10 the result is 5.
    m_current = std::clamp(current, std::min(minimum, maximum), maximum);
    // The number of columns may change, so an old hover index could point at a different or absent
    // digit.
    m_hoverDigit = NO_DIGIT;
    // The current multiple never exceeds the maximum, so its digits always fit: a maximum of 2500
    // gives four columns, enough for any value below it.
    m_digitCount = DigitsOf(maximum);
    if (GetSafeHwnd() != nullptr) {
        PlaceWindow();
        ShowWindow(SW_SHOW);
        Invalidate(FALSE);
    }
}

void CAddScoreControl::SetAnchor(int x, int y) {
    m_anchor = CPoint(x, y);
    if (GetSafeHwnd() != nullptr) {
        PlaceWindow();
    }
}

CSize CAddScoreControl::ControlSize() const {
    return {m_digitCount * m_digitColumn.GetWidth() + m_leftEnd.GetWidth() + m_rightEnd.GetWidth(),
            m_digitColumn.GetHeight()};
}

void CAddScoreControl::PlaceWindow() {
    const CSize size = ControlSize();
    // The anchor is the bottom-right corner, so extra digits make the window grow to the left.
    SetWindowPos(nullptr, m_anchor.x - size.cx, m_anchor.y - size.cy, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceButtons();
}

void CAddScoreControl::PlaceButtons() {
    // Button places are measured from the right edge, so they have to be set again whenever the
    // digit count changes the width.
    const int width = ControlSize().cx;
    const UINT flags = SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE;
    m_btMaxScore.SetWindowPos(nullptr, width - 71, 4, 0, 0, flags);
    m_btMinScore.SetWindowPos(nullptr, width - 71, 26, 0, 0, flags);
    m_btOkScore.SetWindowPos(nullptr, width - 43, 10, 0, 0, flags);
}

// --- digits ---

CRect CAddScoreControl::DigitColumn(WORD digit) const {
    const int columnWidth = m_digitColumn.GetWidth();
    // Counts from the right, units first. With ends of 10 and 80, columns of 20 and three digits,
    // the width is 150: digit 0 spans 50 to 70 and digit 2 spans 10 to 30.
    const int right = ControlSize().cx - m_rightEnd.GetWidth() - digit * columnWidth;
    return {right - columnWidth, 0, right, m_digitColumn.GetHeight()};
}

WORD CAddScoreControl::HitTestDigit(CPoint point) const {
    const CSize size = ControlSize();
    const int leftWidth = m_leftEnd.GetWidth();
    const int columnWidth = m_digitColumn.GetWidth();
    // The width check also prevents a division by zero below when the column picture has no size.
    if (columnWidth <= 0 || point.x <= leftWidth || point.x >= size.cx - m_rightEnd.GetWidth() ||
        point.y <= HIT_MARGIN || point.y >= size.cy - HIT_MARGIN) {
        return NO_DIGIT;
    }
    // The reverse of DigitColumn: columns are counted from the left, digits from the right. With
    // three digits, a left end of 10 and columns of 20, x = 15 gives 3 - 0 - 1 = 2, the hundreds.
    const int digit = m_digitCount - (point.x - leftWidth) / columnWidth - 1;
    return digit >= 0 && digit < m_digitCount ? static_cast<WORD>(digit) : NO_DIGIT;
}

void CAddScoreControl::ChangeCurrent(INT64 multiple) {
    const INT64 clamped = std::clamp(multiple, std::min(m_minimum, m_maximum), m_maximum);
    // A click at a bound changes nothing, so it makes no sound and no repaint.
    if (clamped == m_current) {
        return;
    }
    m_current = clamped;
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PlayGameSound(AfxGetInstanceHandle(), u"CHOOSE_SCORE");
    }
    Invalidate(FALSE);
}

// Adds or takes away a whole power of ten, so a step carries into other digits: 95 plus one ten is
// 105. ChangeCurrent then cuts the result to the bounds, giving 100 if that is the maximum.
void CAddScoreControl::StepDigit(CPoint point, bool up) {
    const WORD digit = HitTestDigit(point);
    if (digit == NO_DIGIT) {
        return;
    }
    const INT64 step = PowerOfTen(digit);
    ChangeCurrent(up ? SaturatingAdd(m_current, step) : SaturatingSub(m_current, step));
}

void CAddScoreControl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    StepDigit(point, true);
}

void CAddScoreControl::OnRButtonUp(UINT /*flags*/, CPoint point) {
    StepDigit(point, false);
}

BOOL CAddScoreControl::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_MAX_SCORE:
        ChangeCurrent(m_maximum);
        return TRUE;
    case IDC_MIN_SCORE:
        ChangeCurrent(m_minimum);
        return TRUE;
    case IDC_OK_SCORE:
        // Without a view the press has no effect but still counts as handled.
        if (m_view != nullptr) {
            m_view->PostEngineMessage(IDM_ADD_SCORE, 0, static_cast<LPARAM>(m_current));
        }
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

// The hovered column follows the pointer.
BOOL CAddScoreControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The message also arrives from child windows, so over a button no digit is hovered.
    const WORD digit = window == this ? HitTestDigit(point) : NO_DIGIT;
    if (digit != m_hoverDigit) {
        m_hoverDigit = digit;
        Invalidate(FALSE);
    }
    if (digit != NO_DIGIT) {
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_CARD_CURSOR));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CAddScoreControl::OnMouseLeave() {
    if (m_hoverDigit != NO_DIGIT) {
        m_hoverDigit = NO_DIGIT;
        Invalidate(FALSE);
    }
}

// --- drawing ---

BOOL CAddScoreControl::OnEraseBkgnd(CDC* /*dc*/) {
    // Reports the background as done, so nothing is cleared before OnPaint draws.
    return TRUE;
}

void CAddScoreControl::OnPaint() {
    CPaintDC dc(this);
    const CSize size = ControlSize();
    m_leftEnd.TransDrawImage(&dc, 0, 0, KEY);
    m_rightEnd.TransDrawImage(&dc, size.cx - m_rightEnd.GetWidth(), 0, KEY);
    const int cellWidth = m_digits.GetWidth() / 10;
    // A negative multiple is drawn as zeros, which keeps the remainder below usable as a digit
    // index.
    INT64 rest = m_current < 0 ? 0 : m_current;
    for (WORD digit = 0; digit < m_digitCount; ++digit) {
        const CRect column = DigitColumn(digit);
        m_digitColumn.TransDrawImage(&dc, column.left, 0, KEY);
        // The mark goes under the digit, which stays readable.
        if (digit == m_hoverDigit) {
            m_hoverMark.TransDrawImage(&dc, column.left + HOVER_OFFSET.x, HOVER_OFFSET.y, KEY);
        }
        // Peels off the units first, matching the column order. Leading zeros are drawn: 25 with a
        // maximum of 1000 shows as 0025.
        const int value = static_cast<int>(rest % 10);
        rest /= 10;
        // The sheet holds ten equal cells in digit order, so the value picks the source offset;
        // the cell is centred in its column.
        m_digits.TransDrawImage(&dc, column.left + (column.Width() - cellWidth) / 2, DIGIT_TOP, cellWidth,
                                m_digits.GetHeight(), value * cellWidth, 0, KEY);
    }
}

} // namespace Quessa
