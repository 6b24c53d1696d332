// The fan tests of a winning two-player hand: per decomposition, and over the whole hand.
#pragma once

#include "CRuleLogic.h"

namespace Galmire {

// The win that is being scored.
struct WinningHand {
    const BYTE* counts; // the concealed hand before the winning tile
    const WeaveItem* weaves;
    BYTE weaveCount;
    BYTE winningTile;
    bool selfDrawn;
};

class CFanRules {
public:
    explicit CFanRules(const WinningHand& hand) : m_hand(hand) {}

    // The 13-fan hands that one decomposition makes.
    void AddLimitFans(const AnalyseItem& item, CWinRights& rights) const;
    // The fans of 1 to 6 that one decomposition makes.
    void AddCommonFans(const AnalyseItem& item, CWinRights& rights) const;
    // The 13-fan hands decided by the tiles and declared groups alone: four kongs, all green, red
    // peacock and nine gates.
    void AddWholeHandFans(CWinRights& rights) const;

private:
    struct ItemShape;

    ItemShape DescribeItem(const AnalyseItem& item) const;
    BYTE CountConcealedPungs(const AnalyseItem& item) const;

    bool IsFourKongs() const;
    bool IsAllGreen() const;
    bool IsRedPeacock() const;
    bool IsNineGates() const;
    template <typename TilePredicate> bool EveryConcealedTileIs(TilePredicate predicate) const;

    WinningHand m_hand;
};

} // namespace Galmire
