/*
 * Lets a player choose a bet by typing, by dragging a slider, or by plus and minus, all within a
 * range set by the caller. The text of the edit box is the single store of the amount: the other
 * inputs read it, change it and write it back. The slider thumb is kept as an x position in the
 * parent's client coordinates and is converted to and from the amount. CreateControl comes first,
 * then SetControlPos, which lays out the slider that dragging and drawing rely on. The cell score
 * should be set before the range, because SetScoreRange decides from it which presets are enabled.
 */
#include "CAddScoreControl.h"

#include "GroupedNumber.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <cmath>

namespace Jorvale {
namespace {

constexpr int EDIT_WIDTH = 118;
constexpr int EDIT_HEIGHT = 12;

void Place(CWnd& window, int x, int y) {
    window.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Show(CWnd& window, bool show) {
    window.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

CAddScoreControl::CAddScoreControl() = default;

void CAddScoreControl::CreateControl(CWnd* parent) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_panelImage.LoadImageW(instance, u"USER_CONTROL");
    m_thumbImage.LoadImageW(instance, u"ARROW_CONTROL");
    // A picture that failed to load counts as zero size, so the later layout arithmetic still has
    // defined values.
    m_width = m_panelImage.IsNull() ? 0 : m_panelImage.GetWidth();
    m_height = m_panelImage.IsNull() ? 0 : m_panelImage.GetHeight();
    m_thumbWidth = m_thumbImage.IsNull() ? 0 : m_thumbImage.GetWidth();
    m_thumbHeight = m_thumbImage.IsNull() ? 0 : m_thumbImage.GetHeight();
    // A negative height asks for a character height of 12, without the internal leading.
    m_font.CreateFont(-12, 0, 0, 0, FW_EXTRABOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"宋体");

    const CRect none(0, 0, 0, 0);
    struct ButtonOf {
        CSkinButton& button;
        UINT id;
        UINT bitmap;
    };
    // The entries hold references, so the loop works on the member buttons themselves.
    const ButtonOf buttons[] = {
        {m_btPreset[0], IDC_PRESET_FIRST, IDB_PRESET},
        {m_btPreset[1], IDC_PRESET_FIRST + 1, IDB_PRESET},
        {m_btPreset[2], IDC_PRESET_FIRST + 2, IDB_PRESET},
        {m_btPreset[3], IDC_PRESET_FIRST + 3, IDB_PRESET},
        {m_btAdd, IDC_ADD, IDB_ADD},
        {m_btFollow, IDC_FOLLOW, IDB_FOLLOW},
        {m_btGiveUp, IDC_GIVE_UP, IDB_GIVE_UP},
        {m_btShowHand, IDC_SHOW_HAND, IDB_SHOW_HAND},
        {m_btPlus, IDC_PLUS, IDB_PLUS},
        {m_btMinus, IDC_MINUS, IDB_MINUS},
    };
    for (const ButtonOf& item : buttons) {
        item.button.Create(nullptr, WS_CHILD, none, parent, item.id);
        item.button.SetButtonImage(item.bitmap, instance, false, false);
        // Hidden explicitly: the platform shows a child made before its parent appears along with it.
        item.button.ShowWindow(SW_HIDE);
    }
    for (CSkinButton& preset : m_btPreset) {
        preset.SetFont(&m_font);
    }
    m_edit.m_panel = this;
    m_edit.Create(WS_CHILD | ES_AUTOHSCROLL, none, parent, IDC_SCORE_EDIT);
    m_edit.SetFont(&m_font);
    m_edit.ShowWindow(SW_HIDE);
}

void CAddScoreControl::SetControlPos(int x, int y, UINT flags) {
    // Centring wins over right alignment when both flags are set, and likewise over bottom
    // alignment below. For a panel 200 wide, x = 500 gives 400 when centred and 300 when
    // right-aligned.
    m_panelX = (flags & PANEL_CENTRE_X) != 0 ? x - m_width / 2 : (flags & PANEL_RIGHT) != 0 ? x - m_width : x;
    m_panelY = (flags & PANEL_CENTRE_Y) != 0 ? y - m_height / 2
               : (flags & PANEL_BOTTOM) != 0 ? y - m_height
                                             : y;
    // Before CreateControl there are no child windows to move, so the panel origin is all that is
    // kept.
    if (m_btPreset[0].GetSafeHwnd() == nullptr) {
        return;
    }
    // The first preset's present rectangle serves twice: its left edge tells how far the controls
    // are about to move, and its height is the spacing of the preset column. It must be read
    // before Place moves the button.
    CRect first;
    m_btPreset[0].GetWindowRect(&first);
    if (CWnd* parent = m_btPreset[0].GetParent()) {
        parent->ScreenToClient(&first);
    }
    // The thumb travels with the controls and so keeps its place on the slider. If the first
    // preset was at 110 and x is now 150, the thumb moves by 160 - 110 = 50.
    m_thumbX += x + 10 - first.left;
    for (int k = 0; k < PRESET_COUNT; ++k) {
        Place(m_btPreset[k], x + 10, y + 18 + k * first.Height());
    }
    Place(m_btFollow, x + 98, y + 18);
    Place(m_btShowHand, x + 98, y + 55);
    Place(m_btGiveUp, x + 98, y + 100);
    Place(m_btAdd, x + 143, y + 142);
    Place(m_btPlus, x + 129, y + 164);
    Place(m_btMinus, x + 8, y + 164);
    m_edit.SetWindowPos(nullptr, x + 17, y + 146, EDIT_WIDTH, EDIT_HEIGHT, SWP_NOZORDER | SWP_NOACTIVATE);
    // The track is 104 px wide and 19 px high.
    m_sliderRect.SetRect(x + 23, y + 164, x + 127, y + 183);
}

void CAddScoreControl::SetCellScore(int cell) {
    m_cellScore = cell;
    RenewPresetCaptions();
}

void CAddScoreControl::RenewPresetCaptions() {
    for (int k = 0; k < PRESET_COUNT; ++k) {
        CString caption;
        // The factor is widened first, so the product is 64-bit as the format demands. A cell of
        // 500 gives 500, 1000, 1500 and 2000.
        caption.Format(u"%I64d", static_cast<INT64>(k + 1) * m_cellScore);
        m_btPreset[k].SetWindowText(caption);
    }
}

// Showing starts with an empty box and the thumb at the left, and leaves add, follow, give up and
// show hand for the caller to show. Hiding takes those four away too and ends a drag.
void CAddScoreControl::ShowControl(bool show) {
    m_edit.SetWindowText(u"");
    m_visible = show ? 1 : 0;
    for (CSkinButton& preset : m_btPreset) {
        Show(preset, show);
    }
    Show(m_edit, show);
    Show(m_btPlus, show);
    Show(m_btMinus, show);
    if (show) {
        m_edit.SetFocus();
        m_thumbX = m_sliderRect.left;
        return;
    }
    m_dragging = 0;
    Show(m_btAdd, false);
    Show(m_btFollow, false);
    Show(m_btGiveUp, false);
    Show(m_btShowHand, false);
}

// The maximum comes first in the arguments. Negative limits become 0 and the minimum is lowered to
// the maximum if it exceeds it: (100, 300) gives 100 for both.
void CAddScoreControl::SetScoreRange(INT64 maxScore, INT64 minScore) {
    INT64 top = std::max<INT64>(maxScore, 0);
    INT64 bottom = std::max<INT64>(minScore, 0);
    bottom = std::min(bottom, top);
    m_edit.m_maxScore = top;
    m_edit.m_minScore = bottom;
    RenewPresetCaptions();
    for (int k = 0; k < PRESET_COUNT; ++k) {
        // In 64 bits: k times a large cell must not wrap.
        const INT64 preset = static_cast<INT64>(k + 1) * m_cellScore;
        m_btPreset[k].EnableWindow(preset <= maxScore ? TRUE : FALSE);
    }
    // A minimum of 0 leaves the box as it is, so an empty box stays empty.
    if (bottom != 0) {
        WriteValue(bottom);
    }
}

INT64 CAddScoreControl::EditValue() const {
    CString text;
    m_edit.GetWindowText(text);
    return ParseGroupedNumber(text);
}

void CAddScoreControl::WriteValue(INT64 value) {
    m_edit.SetWindowText(FormatGroupedNumber(value));
    // The caret goes behind the last digit with nothing selected, so further typing appends.
    const int end = m_edit.GetWindowTextLength();
    m_edit.SetSel(end, end);
}

// A box showing 50 with a minimum of 200 yields 200; the text itself is not changed.
INT64 CAddScoreControl::GetScore() const {
    return std::max(EditValue(), m_edit.m_minScore);
}

void CAddScoreControl::IncreaseScore() {
    INT64 value = EditValue();
    if (value < m_edit.m_maxScore) {
        ++value;
    }
    WriteValue(value);
    UpdateSliderFromScore();
}

// The step itself stops at 0, and the slider update then restores the minimum. With a minimum of
// 200, a box at 200 is written as 199 and at once put back to 200.
void CAddScoreControl::DecreaseScore() {
    INT64 value = EditValue();
    if (value > 0) {
        --value;
    }
    WriteValue(value);
    UpdateSliderFromScore();
}

CRect CAddScoreControl::GetControlRect() const {
    return CRect(m_panelX, m_panelY, m_panelX + m_width, m_panelY + m_height);
}

// m_thumbX may be a raw mouse position or the track's left edge, so the thumb's centre is held
// half a thumb inside both ends. A track from 23 to 127 with a thumb of 10 allows 28 to 122.
int CAddScoreControl::ClampedThumb() const {
    const int half = m_thumbWidth / 2;
    const int low = m_sliderRect.left + half;
    // std::clamp needs low <= high, which a thumb wider than the track would break.
    const int high = std::max(low, m_sliderRect.right - half);
    return std::clamp(m_thumbX, low, high);
}

// Turns the thumb's share of its travel into an amount. With the track at 23 to 127 and a thumb of
// 10 the travel is 94; a thumb at 75 is (75 - 23 - 5) / 94 = 0.5, which for 200 to 1000 gives 600.
void CAddScoreControl::UpdateScoreFromSlider() {
    const INT64 low = m_edit.m_minScore;
    const INT64 high = m_edit.m_maxScore;
    const int half = m_thumbWidth / 2;
    const int usable = m_sliderRect.Width() - m_thumbWidth;
    INT64 value = low;
    // Without any travel the amount stays at the minimum, and the division by zero is avoided.
    if (usable > 0) {
        const double fraction = static_cast<double>(ClampedThumb() - m_sliderRect.left - half) / usable;
        const double span = static_cast<double>(high) - static_cast<double>(low);
        const double wanted = std::trunc(static_cast<double>(low) + fraction * span);
        // Clamped while still a double: the conversion of an out-of-range double is undefined.
        value = wanted <= static_cast<double>(low)    ? low
                : wanted >= static_cast<double>(high) ? high
                                                      : static_cast<INT64>(wanted);
    }
    WriteValue(value);
}

// The reverse of UpdateScoreFromSlider: 600 in 200 to 1000 puts the thumb back at 47 + 5 + 23 =
// 75. An amount below the minimum is also corrected in the box.
void CAddScoreControl::UpdateSliderFromScore() {
    const INT64 low = m_edit.m_minScore;
    const INT64 high = m_edit.m_maxScore;
    INT64 value = EditValue();
    if (value < low) {
        value = low;
        WriteValue(value);
    }
    const int half = m_thumbWidth / 2;
    // An empty range would divide by zero below, so the thumb rests at the left end.
    if (high <= low) {
        m_thumbX = m_sliderRect.left + half;
        return;
    }
    const int usable = std::max(m_sliderRect.Width() - m_thumbWidth, 0);
    const double fraction = std::clamp((static_cast<double>(value) - static_cast<double>(low)) /
                                           (static_cast<double>(high) - static_cast<double>(low)),
                                       0.0, 1.0);
    m_thumbX = static_cast<int>(fraction * usable) + half + m_sliderRect.left;
}

bool CAddScoreControl::OnSliderMouse(const MSG* msg) {
    if (msg == nullptr) {
        return false;
    }
    // Handled before the window is checked, so a release over any window whose messages arrive
    // here ends the drag. False lets the message go on to its receiver.
    if (msg->message == WM_LBUTTONUP || msg->message == WM_KILLFOCUS) {
        m_dragging = 0;
        return false;
    }
    CWnd* parent = m_edit.GetParent();
    // The mouse position is relative to the window that got the message, and the slider's
    // rectangle is in the parent's coordinates, so messages for other windows are turned away.
    if (m_visible == 0 || parent == nullptr || msg->hwnd != parent->GetSafeHwnd()) {
        return false;
    }
    const CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    const bool inside = m_sliderRect.PtInRect(point) != FALSE;
    // A move outside the track is ignored but does not end the drag, which goes on when the mouse
    // comes back with the button still held.
    if ((msg->message == WM_LBUTTONDOWN && inside) ||
        (msg->message == WM_MOUSEMOVE && m_dragging != 0 && inside)) {
        m_dragging = 1;
        m_thumbX = point.x;
        UpdateScoreFromSlider();
        return true;
    }
    return false;
}

void CAddScoreControl::DrawControl(CDC* dc) {
    if (m_visible == 0 || dc == nullptr) {
        return;
    }
    m_panelImage.DrawImage(dc, m_panelX, m_panelY);
    // The thumb is drawn after the panel, which would otherwise cover it.
    m_thumbImage.DrawImage(dc, ClampedThumb() - m_thumbWidth / 2, m_sliderRect.top);
}

void CAddScoreControl::SetFollowImage(UINT bitmap) {
    // A repeated call with the same picture does not reload it. The state count is tested as well
    // because m_followImage starts as IDB_FOLLOW before SetFollowImage has loaded anything.
    if (bitmap != m_followImage || m_btFollow.GetStateCount() == 0) {
        m_followImage = bitmap;
        m_btFollow.SetButtonImage(bitmap, AfxGetInstanceHandle(), false, false);
    }
}

bool CAddScoreControl::IsAddEnabled() const {
    // The handle is tested first, so the answer is false before CreateControl.
    return m_btAdd.GetSafeHwnd() != nullptr && m_btAdd.IsWindowEnabled() && m_btAdd.IsWindowVisible();
}

} // namespace Jorvale
