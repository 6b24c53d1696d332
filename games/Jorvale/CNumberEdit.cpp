/*
 * Lets only digits and Backspace reach the edit control, then corrects the whole text once the
 * character is in. OnChar posts a message to the box itself; its handler reads the text, forces
 * the value into the range, writes it back and has the panel move its slider. An empty box is left
 * alone, so the player can clear it before typing anew.
 */
#include "CNumberEdit.h"

#include "CAddScoreControl.h"
#include "GroupedNumber.h"

namespace Jorvale {

BEGIN_MESSAGE_MAP(CNumberEdit, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_CTLCOLOR()
ON_WM_CTLCOLOR_REFLECT()
ON_MESSAGE(WM_CLAMP_VALUE, OnClampValue)
END_MESSAGE_MAP()

CNumberEdit::CNumberEdit() {
    m_blackBrush.CreateSolidBrush(RGB(0, 0, 0));
}

void CNumberEdit::OnChar(UINT key, UINT repeatCount, UINT flags) {
    if (key != VK_BACK && (key < '0' || key > '9')) {
        return;
    }
    CEdit::OnChar(key, repeatCount, flags);
    PostMessage(WM_CLAMP_VALUE);
}

LRESULT CNumberEdit::OnClampValue(WPARAM, LPARAM) {
    ClampTypedValue();
    return 0;
}

void CNumberEdit::ClampTypedValue() {
    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) {
        return;
    }
    text.TrimLeft(u'0');
    const INT64 value = ParseGroupedNumber(text);
    // With a range of 100 to 5000, typing 7 shows 100 and typing 9000 shows 5000; a negative parse
    // result shows 0, whatever the minimum.
    const INT64 shown = value < 0            ? 0
                        : value < m_minScore ? m_minScore
                        : value > m_maxScore ? m_maxScore
                                             : value;
    SetWindowText(FormatGroupedNumber(shown));
    if (m_panel != nullptr) {
        m_panel->UpdateSliderFromScore();
    }
    // Replacing the text puts the caret at the start, so it is moved behind the last digit for the
    // next key.
    SetSel(GetWindowTextLength(), GetWindowTextLength());
}

// Delete would bypass the character filter.
void CNumberEdit::OnKeyDown(UINT key, UINT repeatCount, UINT flags) {
    if (key == VK_DELETE) {
        return;
    }
    CEdit::OnKeyDown(key, repeatCount, flags);
}

// No context menu.
void CNumberEdit::OnRButtonDown(UINT, CPoint) {}

HBRUSH CNumberEdit::OnCtlColor(CDC* dc, CWnd*, UINT) {
    return CtlColor(dc, CTLCOLOR_EDIT);
}

HBRUSH CNumberEdit::CtlColor(CDC* dc, UINT) {
    if (dc != nullptr) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
    }
    return m_blackBrush;
}

} // namespace Jorvale
