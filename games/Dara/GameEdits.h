// The system edit controls that the bank, chat and shop windows place over the view for typing. Each
// checks its characters before and after the control takes them, keeps right presses from the control
// (no context menu) and paints its brush behind a transparent text background.
#pragma once

#include "classlib/CEdit.h"
#include "classlib/CGdiObjects.h"

#include <cstdint>

namespace Dara {

// Draws its background with its brush and swallows right presses.
class CGameEdit : public CEdit {
public:
    CGameEdit(COLORREF background, COLORREF text);

protected:
    void OnRButtonDown(UINT flags, CPoint point) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brush;
    COLORREF m_textColour;
};

// The bank's amount to withdraw: digits and backspace only, clamped as it is typed.
class CAmountEdit : public CGameEdit {
public:
    CAmountEdit();

    std::int64_t m_value = 0;
    // The bank amount.
    std::int64_t m_maximum = 0;

protected:
    void OnChar(UINT key, UINT repeatCount, UINT flags) override;
    DECLARE_MESSAGE_MAP()
};

// The bank password (the window limits it to 128 characters).
class CPasswordEdit : public CGameEdit {
public:
    CPasswordEdit();
};

// The chat line: takes a key while the text's width (6 a character below 160, else 12) is below 336;
// backspace always, and anything into an empty line.
class CChatEdit : public CGameEdit {
public:
    static constexpr int WidthLimit = 336;

    CChatEdit();
    static int TextWidth(const CString& text);

protected:
    void OnChar(UINT key, UINT repeatCount, UINT flags) override;
    DECLARE_MESSAGE_MAP()
};

// The shop's quantity: digits and backspace only; cut to what the gold pays and to 999 held in all.
class CQuantityEdit : public CGameEdit {
public:
    CQuantityEdit();

    const std::int64_t* m_gold = nullptr;
    int m_price = 0;
    int m_held = 0;
    // The quantity the text shows after the last key.
    int m_quantity = 0;

protected:
    void OnChar(UINT key, UINT repeatCount, UINT flags) override;
    DECLARE_MESSAGE_MAP()
};

// The text's leading digits as a number (0 without any), saturating.
std::int64_t ReadEditNumber(const CString& text);

} // namespace Dara
