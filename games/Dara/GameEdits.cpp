/*
 * Filters typing in the edit controls and keeps a number beside the text. The amount and quantity
 * edits drop unwanted keys, let the control take the rest, then read the whole text back, correct
 * it and store the value; the chat edit decides before the key goes in. The stored numbers follow
 * key presses, so text set by other code does not change them.
 */
#include "GameEdits.h"

#include "BankRequest.h"
#include "classlib/CDC.h"

#include <algorithm>

namespace Dara {
namespace {

constexpr COLORREF LightBackground = 0xE3E3E3;
constexpr COLORREF ChatBackground = 0x20201F;

bool IsDigitOrBackspace(UINT key) {
    return key == VK_BACK || (key >= '0' && key <= '9');
}

void SetTextKeepingCaretAtEnd(CEdit& edit, const CString& text) {
    edit.SetWindowText(text);
    edit.SetSel(text.GetLength(), text.GetLength());
}

} // namespace

BEGIN_MESSAGE_MAP(CGameEdit, CEdit)
ON_WM_RBUTTONDOWN()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CGameEdit::CGameEdit(COLORREF background, COLORREF text) : m_brush(background), m_textColour(text) {}

void CGameEdit::OnRButtonDown(UINT, CPoint) {}

// The control paints its background with the returned brush after this call ends, so the brush is
// a member and not a local.
HBRUSH CGameEdit::CtlColor(CDC* dc, UINT) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_textColour);
    return m_brush;
}

std::int64_t ReadEditNumber(const CString& text) {
    std::int64_t value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // The limit leaves room for ten times the value plus a digit of 9, so the next step cannot
        // overflow.
        if (value > (INT64_MAX - 9) / 10) {
            return INT64_MAX;
        }
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

BEGIN_MESSAGE_MAP(CAmountEdit, CGameEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CAmountEdit::CAmountEdit() : CGameEdit(LightBackground, RGB(0, 0, 0)) {}

void CAmountEdit::OnChar(UINT key, UINT repeatCount, UINT flags) {
    if (!IsAmountKey(static_cast<WCHAR>(key))) {
        return;
    }
    CGameEdit::OnChar(key, repeatCount, flags);
    CString text;
    GetWindowText(text);
    const TypedAmount typed = CheckTypedAmount(text, m_maximum);
    m_value = typed.value;
    if (typed.text != text) {
        SetTextKeepingCaretAtEnd(*this, typed.text);
    }
}

CPasswordEdit::CPasswordEdit() : CGameEdit(LightBackground, RGB(0, 0, 0)) {}

BEGIN_MESSAGE_MAP(CChatEdit, CGameEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CChatEdit::CChatEdit() : CGameEdit(ChatBackground, RGB(255, 255, 255)) {}

int CChatEdit::TextWidth(const CString& text) {
    int width = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        width += text[i] < 160 ? 6 : 12;
    }
    return width;
}

void CChatEdit::OnChar(UINT key, UINT repeatCount, UINT flags) {
    CString text;
    GetWindowText(text);
    // The width is taken before the key is added, so the last character may pass the limit: 55
    // narrow characters measure 330, and a wide one still goes in, making 342.
    if (text.IsEmpty() || key == VK_BACK || TextWidth(text) < WidthLimit) {
        CGameEdit::OnChar(key, repeatCount, flags);
    }
}

BEGIN_MESSAGE_MAP(CQuantityEdit, CGameEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CQuantityEdit::CQuantityEdit() : CGameEdit(LightBackground, RGB(0, 0, 0)) {}

void CQuantityEdit::OnChar(UINT key, UINT repeatCount, UINT flags) {
    if (!IsDigitOrBackspace(key)) {
        return;
    }
    CGameEdit::OnChar(key, repeatCount, flags);
    CString text;
    GetWindowText(text);
    // The cap keeps the number within an int before the cast. A null m_gold counts as no gold, and
    // the text is rewritten only when the check changes the number, as rewriting moves the caret
    // to the end.
    const int typed = static_cast<int>(std::min<std::int64_t>(ReadEditNumber(text), 100000));
    const int checked = CheckTypedQuantity(typed, m_held, m_gold != nullptr ? *m_gold : 0, m_price);
    if (checked != typed) {
        CString cut;
        cut.Format(u"%d", checked);
        SetTextKeepingCaretAtEnd(*this, cut);
    }
    GetWindowText(text);
    m_quantity = static_cast<int>(ReadEditNumber(text));
}

} // namespace Dara
