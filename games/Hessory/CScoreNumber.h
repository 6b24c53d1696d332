// A seat's result at the game end: a signed number whose digits roll up one after the other, from the
// lowest.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CDC.h"
#include "classlib/Geometry.h"
#include "vanthimage/CPngImage.h"

namespace Hessory {

class CScoreNumber {
public:
    CScoreNumber();
    virtual ~CScoreNumber();
    CScoreNumber(const CScoreNumber&) = delete;
    CScoreNumber& operator=(const CScoreNumber&) = delete;

    // Stores only.
    void SetScore(INT64 score) { m_score = score; }
    // alignment 0: left edge at x, 1: centred on x, 2: right edge at x.
    void SetPosition(int x, int y, int alignment);
    bool StartRoll();
    // One 50 ms step; false once nothing rolls.
    bool Step();
    // Shows the whole number at once.
    bool StopRoll();
    void Reset();
    void Draw(CDC* dc);

    INT64 GetScore() const { return m_score; }
    bool IsRolling() const { return m_rolling; }
    int GetDigitCount() const { return m_digits.GetCount(); }
    // The value digit index holds now (index 0 the lowest).
    BYTE GetDigit(int index) const { return m_digits[index]; }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetSubStep() const { return m_subStep; }
    // The value shown at digit index: its own below the current digit, 0 above it.
    BYTE ShownDigit(int index) const;
    // Where the number is drawn.
    CRect GetRect() const { return m_rect; }

private:
    void StoreDigits();
    void UpdateRect();

    int m_x = 0;
    int m_y = 0;
    int m_alignment = 0;
    INT64 m_score = 0;
    CDynamicArray<BYTE> m_digits;
    int m_currentIndex = 0;
    int m_subStep = 0;
    int m_incrementsLeft = 0;
    bool m_rolling = false;
    CRect m_rect;
    CPngImage m_digitPicture;
    CPngImage m_backPicture;
};

} // namespace Hessory
