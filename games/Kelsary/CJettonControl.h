// A chip stack: an amount shown as columns of chips, highest denomination first, with the amount
// written below it.
#pragma once

#include "COutlinedTextCache.h"
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CString.h"
#include "classlib/Geometry.h"

namespace Kelsary {

inline constexpr UINT IDB_CHIPS = 232;
inline constexpr int CHIP_KINDS = 8;
inline constexpr int CHIPS_PER_COLUMN = 8;
inline constexpr int MAX_CHIP_COLUMNS = 4;
inline constexpr int CHIP_RISE = 3;
// Highest first; the chip image holds them lowest first (the highest in its last column).
inline constexpr INT64 CHIP_DENOMINATIONS[CHIP_KINDS] = {5000000, 500000, 50000, 10000, 5000, 1000, 500, 100};

// "1,234,567"; a negative amount keeps its sign in front.
CString GroupedDigits(INT64 amount);

class CJettonControl {
public:
    // The first stack loads the chip image that every stack shares.
    CJettonControl();
    virtual ~CJettonControl();
    CJettonControl(const CJettonControl&) = delete;
    CJettonControl& operator=(const CJettonControl&) = delete;

    void SetAmount(INT64 amount);
    INT64 GetAmount() const { return m_amount; }
    void Draw(CDC* dc, int x, int y, bool showText) const;

    INT64 GetChipCount(int kind) const { return m_chipCounts[kind]; }
    int GetColumnCount() const { return m_columns; }
    CPoint GetColumnOffset(int column) const { return m_columnOffsets[column]; }
    CPoint GetTextOffset() const { return m_textOffset; }
    static int ChipWidth();
    static int ChipHeight();

private:
    void Split();
    void PlaceColumns();
    // The chips drawn once into a keyed picture of their own, redrawn when the amount changes.
    void RenderChips(CDC* like) const;
    CRect ChipsBox() const;

    INT64 m_amount = 0;
    INT64 m_chipCounts[CHIP_KINDS]{};
    int m_columns = 1;
    CPoint m_columnOffsets[MAX_CHIP_COLUMNS]{};
    CPoint m_textOffset{};
    mutable CDC m_chipsDC;
    mutable CBitmap m_chipsBitmap;
    mutable CBitmap* m_chipsOriginal = nullptr;
    mutable CSize m_chipsSize{0, 0};
    mutable bool m_chipsValid = false;
    mutable COutlinedTextCache m_text;
};

} // namespace Kelsary
