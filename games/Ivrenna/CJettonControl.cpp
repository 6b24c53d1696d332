/*
 * Splits an amount into chips from the largest denomination down and paints them from one picture
 * shared by every control, with the amount as text below. SetAmount fills the chip counts that
 * Draw later walks in the same order, so the drawing code does no arithmetic on money. LoadImages
 * has to come before the first Draw, since it supplies the chip picture and both label fonts.
 */
#include "CJettonControl.h"

#include "classlib/CWinApp.h"
#include "vanthimage/CPngImage.h"

#include <algorithm>

namespace Ivrenna {

namespace {

constexpr COLORREF LABEL_COLOUR = RGB(255, 255, 0);
constexpr WORD LEFT_LABEL_MODE = 4;
constexpr int POT_STACK_OFFSETS[] = {0, 20, -20, 40, -40};

CPngImage& ChipSheet() {
    static CPngImage sheet;
    return sheet;
}

} // namespace

void FormatScore(INT64 score, WCHAR buffer[SCORE_TEXT_LENGTH]) {
    // Digits of the magnitude, built from the right; the int64 minimum has no positive twin.
    UINT64 magnitude = score < 0 ? 0 - static_cast<UINT64>(score) : static_cast<UINT64>(score);
    WCHAR reversed[SCORE_TEXT_LENGTH];
    int length = 0;
    int digits = 0;
    do {
        // The comma goes in before every fourth, seventh, ... digit: 1234 is built as "432,1" and
        // turned round to "1,234". Testing before the digit is written avoids a leading comma for
        // 123.
        if (digits > 0 && digits % 3 == 0) {
            reversed[length++] = u',';
        }
        reversed[length++] = static_cast<WCHAR>(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (score < 0) {
        reversed[length++] = u'-';
    }
    for (int i = 0; i < length; ++i) {
        buffer[i] = reversed[length - 1 - i];
    }
    buffer[length] = 0;
}

void CJettonControl::SetAmount(INT64 amount) {
    if (amount == m_amount) {
        return;
    }
    m_amount = amount;
    std::fill(std::begin(m_chipCounts), std::end(m_chipCounts), 0);
    INT64 rest = std::max<INT64>(amount, 0);
    for (int i = 0; i + 1 < DENOMINATION_COUNT; ++i) {
        // The count is capped at m_limit, but the remainder below is taken as if nothing were
        // capped: 7,500 gives six chips of 1000 and one of 500. The label still shows the full
        // amount.
        m_chipCounts[i] = std::min(rest / DENOMINATIONS[i], m_limit);
        rest %= DENOMINATIONS[i];
    }
    // The last denomination is 1, so what is left, 0 to 4, is itself the chip count.
    m_chipCounts[DENOMINATION_COUNT - 1] = rest;
}

void CJettonControl::LoadImages(CWnd* owner) {
    m_owner = owner;
    m_seatFont.CreateFontW(owner, u"Arial", 15, FW_NORMAL);
    m_potFont.CreateFontW(owner, u"Arial", 17, FW_NORMAL);
    if (ChipSheet().IsNull()) {
        ChipSheet().LoadImageW(AfxGetInstanceHandle(), u"PNG_SCORE");
    }
}

void CJettonControl::DrawChip(CDC* dc, int denomination, int x, int y) {
    // The sheet runs opposite to DENOMINATIONS: index 0 (1000) is cut at x = 120, index 6 (1) at x
    // = 0.
    const int sourceX = 120 - CHIP_WIDTH * denomination;
    ChipSheet().DrawImage(dc, x, y, CHIP_WIDTH, CHIP_HEIGHT, sourceX, 0);
}

void CJettonControl::Draw(CDC* dc, int x, int y, bool showLabel, bool potMode, WORD labelMode) {
    if (dc == nullptr) {
        return;
    }
    int drawn = 0;
    for (int denomination = 0; denomination < DENOMINATION_COUNT; ++denomination) {
        for (INT64 chip = 0; chip < m_chipCounts[denomination]; ++chip) {
            if (!potMode) {
                // The break leaves just the inner loop, but drawn stays at six, so the later
                // denominations stop at once too. The chips shown are the most valuable ones.
                if (drawn == STACK_HEIGHT) {
                    break;
                }
                DrawChip(dc, denomination, x - 10, y - 9 - CHIP_STEP * drawn);
            } else {
                // Chip 14, counted from 0, falls in stack 2 at offset -20, as the third chip from
                // the foot. The clamp to 4 keeps the index inside the offset table.
                const int stack = drawn / STACK_HEIGHT;
                const int offset = POT_STACK_OFFSETS[std::min(stack, 4)];
                DrawChip(dc, denomination, x - 9 + offset, y + 2 - CHIP_STEP * (drawn % STACK_HEIGHT));
            }
            ++drawn;
        }
    }
    if (showLabel && m_amount >= 1) {
        DrawLabel(dc, x, y, potMode, labelMode);
    }
}

void CJettonControl::DrawLabel(CDC* dc, int x, int y, bool potMode, WORD labelMode) {
    WCHAR text[SCORE_TEXT_LENGTH];
    FormatScore(m_amount, text);
    const int top = potMode ? y + 20 : y + 10;
    CRect rect(x - 50, top, x + 46, top + 12);
    UINT format = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
    if (labelMode == LEFT_LABEL_MODE) {
        rect.left = x + 12;
        format = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
    }
    (potMode ? m_potFont : m_seatFont).DrawTextW(dc, text, &rect, LABEL_COLOUR, format);
}

} // namespace Ivrenna
