// Chip stacks: the chips of an amount split into seven denominations, drawn as one seat stack or as the
// pot's several stacks, with the amount written under them. The chip sheet is shared by all controls.
#pragma once

#include "classlib/CDC.h"
#include "classlib/CWnd.h"
#include "classlib/WinTypes.h"
#include "vanthimage/CDFontEx.h"

namespace Ivrenna {

// Room for the longest amount, "-9,223,372,036,854,775,808", and its terminating zero.
inline constexpr int SCORE_TEXT_LENGTH = 32;

// The amount with a comma after every three digits from the right, a minus sign before a negative one.
void FormatScore(INT64 score, WCHAR buffer[SCORE_TEXT_LENGTH]);

class CJettonControl {
public:
    static constexpr int DENOMINATION_COUNT = 7;
    static constexpr INT64 DENOMINATIONS[DENOMINATION_COUNT] = {1000, 500, 100, 50, 10, 5, 1};
    static constexpr int CHIP_WIDTH = 20;
    static constexpr int CHIP_HEIGHT = 19;
    static constexpr int CHIP_STEP = 3;
    static constexpr int STACK_HEIGHT = 6;

    virtual ~CJettonControl() = default;

    // The chips are worked out again only when the amount changes; 0 or less shows none.
    void SetAmount(INT64 amount);
    INT64 GetAmount() const { return m_amount; }
    // The chips of DENOMINATIONS[index].
    INT64 ChipCount(int index) const { return m_chipCounts[index]; }
    void LoadImages(CWnd* owner);
    // (x, y): the stack's foot. labelMode 4 writes the label left-aligned from x + 12.
    void Draw(CDC* dc, int x, int y, bool showLabel, bool potMode, WORD labelMode);

private:
    void DrawChip(CDC* dc, int denomination, int x, int y);
    void DrawLabel(CDC* dc, int x, int y, bool potMode, WORD labelMode);

    INT64 m_amount = 0;
    INT64 m_limit = STACK_HEIGHT;
    INT64 m_chipCounts[DENOMINATION_COUNT]{};
    CWnd* m_owner = nullptr;
    CDFontEx m_seatFont;
    CDFontEx m_potFont;
};

} // namespace Ivrenna
