/*
 * Holds an amount as decimal digits, units first, and turns clicks, setter calls and button
 * commands into changes of that array. SetMaxScore fixes the digit count and the window width, so
 * it has to run before SetMinScore and SetScore, which test their value against the maximum. Once
 * the window exists, a change of digits ends in an invalidation, and OnPaint redraws from the
 * array and updates the OK button. Painting, hit testing and invalidation share one layout of
 * equal slots counted from the right, in which commas take slots of their own. Button commands
 * leave through SendToEngine.
 */
#include "CAddScoreControl.h"

#include "classlib/CBitmap.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelView.h"

namespace Ivrenna {

namespace {

constexpr UINT IDB_WHEEL_LEFT = 161;
constexpr UINT IDB_WHEEL_MIDDLE = 162;
constexpr UINT IDB_WHEEL_RIGHT = 163;
constexpr UINT IDB_WHEEL_MAX = 164;
constexpr UINT IDB_WHEEL_MIN = 165;
constexpr UINT IDB_WHEEL_OK = 166;
constexpr UINT IDB_DIGIT_STRIP = 167;
constexpr UINT IDB_WHEEL_CLOSE = 171;
constexpr WORD IDC_WHEEL_CURSOR = 170;

// The clickable row, 6 to 64 inclusive, reaches above and below the painted digits, which cover 12
// to 50.
constexpr int ROW_TOP = 6;
constexpr int ROW_BOTTOM = 64;
constexpr int DIGIT_TOP = 12;
constexpr int DIGIT_HEIGHT = 39;
// The strip holds the ten digits in cells 0 to 9, so the comma starts at x = 10 * 23 = 230.
constexpr int COMMA_CELL = 10;
constexpr COLORREF KEY = RGB(255, 0, 255);

} // namespace

BEGIN_MESSAGE_MAP(CAddScoreControl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CAddScoreControl::CAddScoreControl() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_leftEnd.LoadFromResource(instance, IDB_WHEEL_LEFT);
    m_middle.LoadFromResource(instance, IDB_WHEEL_MIDDLE);
    m_rightEnd.LoadFromResource(instance, IDB_WHEEL_RIGHT);
    m_digitStrip.LoadFromResource(instance, IDB_DIGIT_STRIP);
}

CAddScoreControl::~CAddScoreControl() = default;

int CAddScoreControl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    struct ButtonSpec {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    };
    const ButtonSpec buttons[] = {{&m_btMax, IDC_WHEEL_MAX, IDB_WHEEL_MAX},
                                  {&m_btMin, IDC_WHEEL_MIN, IDB_WHEEL_MIN},
                                  {&m_btOk, IDC_WHEEL_OK, IDB_WHEEL_OK},
                                  {&m_btClose, IDC_WHEEL_CLOSE, IDB_WHEEL_CLOSE}};
    // The buttons start with an empty rectangle at the origin; Place gives them their positions.
    for (const ButtonSpec& spec : buttons) {
        spec.button->Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, spec.id);
        spec.button->SetButtonImage(spec.bitmap, instance, false, false);
    }
    // Has to come after the loop, because Place measures the Max button and moves all four.
    Place();
    return 0;
}

INT64 CAddScoreControl::PowerOfTen(int exponent) {
    INT64 power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// One comma slot is added for each full group of three digits below the top digit: 3 digits need 3
// slots, 4 need 5 and 7 need 9. No digits means no slots.
int CAddScoreControl::SlotCount() const {
    return m_digitCount > 0 ? m_digitCount + (m_digitCount - 1) / 3 : 0;
}

INT64 CAddScoreControl::GetScore() const {
    INT64 value = 0;
    // Starts at the highest digit so that each step shifts the earlier ones up: digits {5, 2, 1,
    // 0, ...} read as 125.
    for (int i = DIGIT_COUNT - 1; i >= 0; --i) {
        value = value * 10 + m_digits[i];
    }
    return value;
}

// Fills the whole array, so digits left from a longer number become 0. Zero and negative values
// give all zeros. Anything above seven digits would lose its upper part, which is why callers pass
// values already held to the maximum.
void CAddScoreControl::SetDigits(INT64 value) {
    for (INT64& digit : m_digits) {
        digit = value > 0 ? value % 10 : 0;
        value = value > 0 ? value / 10 : 0;
    }
}

void CAddScoreControl::SetMaxScore(INT64 maximum) {
    if (maximum == m_maximum) {
        return;
    }
    m_maximum = maximum > LARGEST_MAXIMUM ? LARGEST_MAXIMUM : maximum;
    SetDigits(0);
    m_digitCount = 1;
    // Counts one digit per division by ten: 12,345 gives 5 digits, hence 6 slots and a width of 6
    // * 23 + 2 * 65 = 268. A maximum below 10 still leaves one digit.
    for (INT64 rest = m_maximum / 10; rest > 0 && m_digitCount < DIGIT_COUNT; rest /= 10) {
        ++m_digitCount;
    }
    m_width = SlotCount() * SLOT_WIDTH + 2 * END_WIDTH;
    if (GetSafeHwnd() != nullptr) {
        MoveWindow(m_baseX - m_width, m_baseY - HEIGHT, m_width, HEIGHT);
        Invalidate();
    }
}

void CAddScoreControl::SetMinScore(INT64 minimum) {
    if (minimum > m_maximum || minimum < 0 || minimum == m_minimum) {
        return;
    }
    // The dial jumps to the new minimum as well, discarding what was dialled before.
    SetDigits(minimum);
    m_minimum = minimum;
    Place();
}

// A negative value shows as zero. A value below the minimum is accepted here; OnPaint then
// disables the OK button.
void CAddScoreControl::SetScore(INT64 value) {
    SetDigits(value > m_maximum ? m_maximum : value);
    Place();
}

void CAddScoreControl::SetBasePoint(int x, int y) {
    m_baseX = x;
    m_baseY = y;
    Place();
}

// Moves the window so that its bottom-right corner stays on the base point while the width varies,
// then puts the buttons in its corners. Without a window it does nothing, so the setters may be
// called before creation; OnCreate calls it again to apply what they stored.
void CAddScoreControl::Place() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    MoveWindow(m_baseX - m_width, m_baseY - HEIGHT, m_width, HEIGHT);
    Invalidate();
    if (m_btMax.GetSafeHwnd() == nullptr) {
        return;
    }
    CRect button;
    // The size of the Max button stands for all four when the lower and right-hand positions are
    // worked out.
    m_btMax.GetWindowRect(&button);
    const int w = button.Width();
    const int h = button.Height();
    constexpr UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The four moves are collected and carried out together. The lower buttons end at y = 66 and
    // the right-hand ones 6 pixels before the window's right edge.
    HDWP positions = BeginDeferWindowPos(4);
    positions = DeferWindowPos(positions, m_btMax, nullptr, 6, 7, 0, 0, flags);
    positions = DeferWindowPos(positions, m_btMin, nullptr, 6, 66 - h, 0, 0, flags);
    positions = DeferWindowPos(positions, m_btOk, nullptr, m_width - w - 6, 7, 0, 0, flags);
    positions = DeferWindowPos(positions, m_btClose, nullptr, m_width - w - 6, 66 - h, 0, 0, flags);
    EndDeferWindowPos(positions);
}

BOOL CAddScoreControl::OnEraseBkgnd(CDC* /*dc*/) {
    // Reports the background as erased, so Windows does not clear it before OnPaint copies a full
    // picture over the client area; clearing it would flicker.
    return TRUE;
}

void CAddScoreControl::OnPaint() {
    CPaintDC dc(this);
    // Set on every paint, so the button follows the digits whichever path changed them, provided
    // that path invalidates the window.
    m_btOk.EnableWindow(GetScore() >= m_minimum);
    CRect client;
    GetClientRect(&client);
    CDC buffer;
    buffer.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = buffer.SelectObject(&bitmap);

    m_leftEnd.BitBlt(buffer, 0, 0);
    // Stretches the middle piece over the space between the two ends, whatever the digit count.
    m_middle.TransDrawImage(&buffer, END_WIDTH, 0, m_width - 2 * END_WIDTH, HEIGHT, 0, 0, m_middle.GetWidth(),
                            m_middle.GetHeight(), KEY);
    m_rightEnd.BitBlt(buffer, m_width - END_WIDTH, 0);
    int x = m_width - END_WIDTH - SLOT_WIDTH;
    for (int digit = 0; digit < m_digitCount; ++digit) {
        // Digits are drawn from the units leftwards. A comma goes in before digits 3 and 6 and
        // uses up a slot, which matches SlotCount and DigitAt.
        if (digit > 0 && digit % 3 == 0) {
            m_digitStrip.TransDrawImage(&buffer, x, DIGIT_TOP, SLOT_WIDTH, DIGIT_HEIGHT,
                                        COMMA_CELL * SLOT_WIDTH, 0, KEY);
            x -= SLOT_WIDTH;
        }
        m_digitStrip.TransDrawImage(&buffer, x, DIGIT_TOP, SLOT_WIDTH, DIGIT_HEIGHT,
                                    static_cast<int>(m_digits[digit]) * SLOT_WIDTH, 0, KEY);
        x -= SLOT_WIDTH;
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &buffer, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it is destroyed, since GDI does not
    // delete a selected bitmap.
    buffer.SelectObject(old);
}

// Leaves *slot untouched when the point is outside the row, but does write it for a comma slot.
// Only a result of 0 or more makes the slot usable.
int CAddScoreControl::DigitAt(CPoint point, int* slot) const {
    const int slotCount = SlotCount();
    if (point.y < ROW_TOP || point.y > ROW_BOTTOM || point.x < END_WIDTH + 1 ||
        point.x >= END_WIDTH + slotCount * SLOT_WIDTH) {
        return -1;
    }
    // Turns the position from the left into a slot from the right. With 9 slots, x = 115 is 50
    // pixels in, the third slot from the left, so b = 8 - 2 = 6.
    const int b = slotCount - 1 - (point.x - END_WIDTH) / SLOT_WIDTH;
    *slot = b;
    if (b == 3 || b == 7) {
        return -1;
    }
    // Takes off the commas to the right of the slot: slot 4 is digit 3, slot 6 is digit 5 and slot
    // 8 is digit 6.
    return b <= 2 ? b : b - (b - 1) / 3;
}

void CAddScoreControl::InvalidateSlot(int slot) {
    // Covers the painted digit down to y = 50, as the bottom edge is exclusive. The paint this
    // causes also refreshes the OK button.
    const CRect rect(SlotLeft(slot), 5, SlotLeft(slot) + SLOT_WIDTH, 51);
    InvalidateRect(&rect, TRUE);
}

void CAddScoreControl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    int slot = 0;
    const int d = DigitAt(point, &slot);
    if (d < 0) {
        return;
    }
    // A step up that would pass the maximum is ignored: with a maximum of 500 and 450 dialled, the
    // hundreds stay at 4. A 9 is exempt because it wraps to 0 without a carry and so lowers the
    // amount.
    if (m_digits[d] != 9 && GetScore() + PowerOfTen(d) > m_maximum) {
        return;
    }
    m_digits[d] = (m_digits[d] + 1) % 10;
    InvalidateSlot(slot);
}

void CAddScoreControl::OnRButtonUp(UINT /*flags*/, CPoint point) {
    int slot = 0;
    const int d = DigitAt(point, &slot);
    if (d < 0) {
        return;
    }
    // Only a 0 can raise the amount here, since it wraps to 9 and adds nine times its place value.
    // Other digits go down by one and need no check.
    if (m_digits[d] == 0 && GetScore() + 9 * PowerOfTen(d) > m_maximum) {
        return;
    }
    // Adding 9 modulo 10 steps down without going negative: 5 becomes 14 % 10 = 4, and 0 becomes
    // 9.
    m_digits[d] = (m_digits[d] + 9) % 10;
    InvalidateSlot(slot);
}

BOOL CAddScoreControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    int slot = 0;
    // The special cursor appears just over digits that can be dialled; comma slots and the rest of
    // the window get the default handling.
    if (DigitAt(point, &slot) >= 0) {
        ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_WHEEL_CURSOR)));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CAddScoreControl::SendToEngine(UINT message, INT64 amount) {
    if (CTovrelView* view = CTovrelView::GetInstance()) {
        // The amount is cut to 32 bits, which loses nothing for values from 0 to LARGEST_MAXIMUM.
        // Both message parameters carry the same number.
        const auto low = static_cast<WPARAM>(static_cast<DWORD>(amount));
        view->SendEngineMessage(message, low, static_cast<LPARAM>(low));
    }
}

BOOL CAddScoreControl::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_WHEEL_MAX:
        // The dial is updated here as well as reported, so it shows the maximum without waiting
        // for an answer from the engine.
        SetDigits(m_maximum);
        Invalidate();
        SendToEngine(IDM_MAX_SCORE, m_maximum);
        return TRUE;
    case IDC_WHEEL_MIN:
        SetDigits(m_minimum);
        Invalidate();
        SendToEngine(IDM_MIN_SCORE, m_minimum);
        return TRUE;
    case IDC_WHEEL_OK:
        SendToEngine(IDM_ADD_SCORE, GetScore());
        return TRUE;
    case IDC_WHEEL_CLOSE:
        SendToEngine(IDM_HIDE_ADD_SCORE, 0);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

} // namespace Ivrenna
