// The chip pile in the middle of the table. Every bet flies in from the paying seat as a handful of chip
// pictures and settles around the pile centre; a payout flies out of it, with exact change made from
// the pile's chips. The pile amount is kept exactly; the chips only show it, and one amount never makes
// more than MAX_SPLIT_CHIPS of them.
#pragma once

#include "CDynamicArray.h"
#include "classlib/CDC.h"
#include "classlib/Geometry.h"
#include "vanthimage/CPngImage.h"

namespace Hessory {

inline constexpr int CHIP_KINDS = 14;
inline constexpr INT64 CHIP_VALUES[CHIP_KINDS] = {1,    5,     10,    50,     100,    500,     1000,
                                                  5000, 10000, 50000, 100000, 500000, 1000000, 5000000};
// Of an amount's split, a payout's chips, a change-making and a regroup: what lies beyond flies without
// pictures (the pile amount stays exact).
inline constexpr int MAX_SPLIT_CHIPS = 100;
// Chips of the pile past this count are regrouped after a flight; only this many are drawn.
inline constexpr int REGROUP_COUNT = 30;
inline constexpr int DRAWN_CHIPS = 30;

struct ChipMove {
    INT64 amount; // > 0 into the pile from (x, y), < 0 out of it to (x, y), 0 between two flights
    int x;
    int y;
};
static_assert(sizeof(ChipMove) == 16);

class CJettonControl {
public:
    CJettonControl();
    virtual ~CJettonControl();
    CJettonControl(const CJettonControl&) = delete;
    CJettonControl& operator=(const CJettonControl&) = delete;

    void Reset();
    void SetOrigin(int x, int y);
    void AddChips(INT64 amount, int x, int y);
    void AddChipsOut(INT64 amount, int x, int y);
    void MoveAllTo(int x, int y);
    bool StartFlight();
    // One 20 ms step; false once nothing flies any more.
    bool Step();
    bool FinishAll();
    void GetDirtyRect(RECT* rect) const;
    void Draw(CDC* dc);

    INT64 GetPileAmount() const { return m_pileAmount; }
    INT64 GetAmountInFlight() const { return m_amountInFlight; }
    int GetPileCount() const { return m_pileKinds.GetCount(); }
    WORD GetPileKind(int index) const { return m_pileKinds[index]; }
    CPoint GetPileSpot(int index) const { return m_pileSpots[index]; }
    int GetMovingCount() const { return m_moveKinds.GetCount(); }
    WORD GetMovingKind(int index) const { return m_moveKinds[index]; }
    CPoint GetMovingPosition(int index) const { return m_movePositions[index]; }
    int GetQueueCount() const { return m_queue.GetCount(); }
    const ChipMove& GetQueueItem(int index) const { return m_queue[index]; }
    CPoint GetOrigin() const { return m_origin; }
    // The sum of the pile chips' values.
    INT64 GetPileValue() const;
    int ChipWidth() const { return m_chipWidth; }
    int ChipHeight() const { return m_chipHeight; }

    // The pile's chips in pile order (used by a test to lay out a pile).
    void AppendPileChip(WORD kind, CPoint spot);

    // The pile chip that pays (part of) amount, making change from the pile when no chip is small
    // enough; false when the pile is empty.
    bool TakeChips(INT64 amount, int& index);

private:
    bool StartNextFlight();
    void SplitIncoming(const ChipMove& item);
    void PayOutgoing(const ChipMove& item);
    void LaunchChip(WORD kind, CPoint from, CPoint to);
    bool BreakChip(int index);
    void Arrive();
    void Regroup();
    void ComputeCurrentRect();
    void ClearMoving();
    static CPoint RandomSpot();

    INT64 m_pileAmount = 0;
    CPoint m_origin;
    CPngImage m_chipPicture;
    int m_chipWidth = 48;
    int m_chipHeight = 43;
    CDynamicArray<WORD> m_pileKinds;
    CDynamicArray<CPoint> m_pileSpots;
    CDynamicArray<ChipMove> m_queue;
    CDynamicArray<WORD> m_moveKinds;
    CDynamicArray<CPoint> m_movePositions;
    CDynamicArray<int> m_moveSteps;
    CDynamicArray<int> m_moveStepX;
    CDynamicArray<int> m_moveStepY;
    INT64 m_amountInFlight = 0;
    bool m_outgoing = false;
    bool m_flightActive = false;
    CRect m_currentRect;
    CRect m_lastRect;
};

} // namespace Hessory
