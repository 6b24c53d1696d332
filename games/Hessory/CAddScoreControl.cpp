/*
 * Draws a panel of three chips with the raise built so far, and turns clicks on the chips into
 * additions to it. ChipAt maps a point to a chip for both the cursor and the click, and a click
 * counts only while the sum stays within the maximum. That maximum starts at 0, so clicks add
 * nothing until SetMaxScore or SetScore raises it. The amount is stored undoubled; only the
 * painting doubles it when the looked flag is set.
 */
#include "CAddScoreControl.h"

#include "CCardControl.h"
#include "SaturatingAmount.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"

#include <algorithm>

namespace Hessory {

namespace {

constexpr UINT IDB_PANEL_BACK = 191;
constexpr UINT IDB_PANEL_CHIPS = 194;
constexpr UINT IDB_DIGITS = 192;
constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
// The strip holds six runs of three frames, one frame for each chip of the panel.
constexpr int STRIP_CHIPS = 18;
constexpr int DIGIT_WIDTH = 14;
constexpr int CHIP_LEFT = 17;
constexpr int CHIP_PITCH = 53;
constexpr int ZONE_PITCH = 48;
constexpr INT64 DEFAULT_VALUES[PANEL_CHIPS] = {10, 20, 50};

// The first chip value that selects a run of the strip, and the run's first frame.
struct FrameRun {
    INT64 firstValue;
    int frame;
};
constexpr FrameRun FRAME_RUNS[] = {{100, 3}, {1000, 6}, {10000, 9}, {100000, 12}, {1000000, 15}};

} // namespace

BEGIN_MESSAGE_MAP(CAddScoreControl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CAddScoreControl::CAddScoreControl() {
    m_background.LoadFromResource(AfxGetInstanceHandle(), IDB_PANEL_BACK);
    m_chips.LoadFromResource(AfxGetInstanceHandle(), IDB_PANEL_CHIPS);
    m_digits.LoadFromResource(AfxGetInstanceHandle(), IDB_DIGITS);
}

CAddScoreControl::~CAddScoreControl() = default;

void CAddScoreControl::SetCellScore(INT64 cell) {
    for (int i = 0; i < PANEL_CHIPS; ++i) {
        // A cell of 1000 gives the factor 100 and chips of 1000, 2000 and 5000, which
        // FirstChipFrame maps to frame 6.
        m_chipValues[i] = cell <= 0 ? DEFAULT_VALUES[i] : SaturatingMul(DEFAULT_VALUES[i], cell / 10);
    }
}

void CAddScoreControl::SetMaxScore(INT64 maxScore) {
    if (maxScore != m_maxScore) {
        m_maxScore = std::min(maxScore, ADD_SCORE_LIMIT);
    }
}

void CAddScoreControl::SetScore(INT64 amount) {
    if (amount > m_maxScore) {
        m_maxScore = amount;
    }
    m_amount = amount;
    // The amount may be set before the window exists; it is then kept for the first paint.
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CAddScoreControl::MoveTo(int x, int y) {
    SetWindowPos(nullptr, x, y, m_background.GetWidth(), m_background.GetHeight(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int CAddScoreControl::FirstChipFrame() const {
    for (const FrameRun& run : FRAME_RUNS) {
        // Only an exact match selects a run, so any other first value, such as the default 10,
        // falls back to frame 0.
        if (m_chipValues[0] == run.firstValue) {
            return run.frame;
        }
    }
    return 0;
}

int CAddScoreControl::ChipAt(CPoint point) const {
    const int chipHeight = m_chips.GetHeight();
    const bool inZone =
        point.x > 15 && point.x < m_chips.GetWidth() / 3 + 27 && point.y > chipHeight / 2 + 9 && point.y < 77;
    if (!inZone) {
        return -1;
    }
    // x 70 gives 50 / 48 + 1 = 2 and so chip 1. The minimum keeps points near the right edge on
    // the last chip.
    return std::min((point.x - 20) / ZONE_PITCH + 1, PANEL_CHIPS) - 1;
}

BOOL CAddScoreControl::OnEraseBkgnd(CDC* /*dc*/) {
    // Reporting the background as erased avoids flicker, since OnPaint copies a finished picture
    // over the client area.
    return TRUE;
}

void CAddScoreControl::OnPaint() {
    // Created before the early returns, because it also validates the update region; otherwise
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) {
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* original = memory.SelectObject(&bitmap);
    m_background.BitBlt(memory, 0, 0);
    const int chipWidth = m_chips.GetWidth() / STRIP_CHIPS;
    const int chipHeight = m_chips.GetHeight();
    const int firstFrame = FirstChipFrame();
    for (int i = 0; i < PANEL_CHIPS; ++i) {
        m_chips.TransDrawImage(&memory, CHIP_LEFT + i * CHIP_PITCH, chipHeight / 2 + 12, chipWidth,
                               chipHeight, (firstFrame + i) * chipWidth, 0, KEY_COLOUR);
    }
    const INT64 shown = m_lookedFlag != 0 ? SaturatingMul(m_amount, 2) : m_amount;
    if (shown > 0) {
        const int digitHeight = m_digits.GetHeight();
        int x = client.Width() / 2 + 20;
        // Digits are drawn from the units leftwards, so 120 paints 0, 2, 1. An amount of 0 draws
        // no digit.
        for (INT64 rest = shown; rest > 0; rest /= 10, x -= DIGIT_WIDTH) {
            m_digits.TransDrawImage(&memory, x, 5, DIGIT_WIDTH, digitHeight,
                                    static_cast<int>(rest % 10) * DIGIT_WIDTH, 0, KEY_COLOUR);
        }
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be deselected before its destructor deletes it.
    memory.SelectObject(original);
}

BOOL CAddScoreControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (ChipAt(point) >= 0) {
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_CARD_CURSOR));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CAddScoreControl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    const int chip = ChipAt(point);
    if (chip < 0) {
        return;
    }
    const INT64 sum = SaturatingAdd(m_amount, m_chipValues[chip]);
    // A chip that would pass the maximum is refused whole: with 40 of 60 built, 50 changes nothing
    // and 20 is accepted.
    if (sum <= m_maxScore) {
        m_amount = sum;
        Invalidate(FALSE);
    }
}

} // namespace Hessory
