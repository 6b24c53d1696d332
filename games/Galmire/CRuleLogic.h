// Two-player mahjong rule logic: the shared tile routines plus the hand analysis that recognises
// winning and ready hands and names the fans of a win.
//
// Every operation takes the concealed hand as 34 counters and the seat's declared groups, and
// changes neither.
#pragma once

#include "CDynamicArray.h"
#include "FanTable.h"
#include "Mahjong/CTileLogic.h"
#include "WeaveItem.h"

namespace Galmire {

using Mahjong::CTileLogic;
using Mahjong::MAX_WEAVE_COUNT;
using Mahjong::MAX_WEAVE_TILES;
using Mahjong::TILE_KIND_COUNT;

// One decomposition of a complete hand: the declared groups in their order, then those found in hand.
struct AnalyseItem {
    BYTE eyeTile;
    BYTE weaveKinds[MAX_WEAVE_COUNT];  // 0x01 (chi) or 0x08 (pung) for a group found in hand
    BYTE centreTiles[MAX_WEAVE_COUNT]; // the lowest tile of a chi found in hand
    BYTE weaveTiles[MAX_WEAVE_COUNT][MAX_WEAVE_TILES];
};
static_assert(sizeof(AnalyseItem) == 25);

class CRuleLogic : public CTileLogic {
public:
    // Ascending by byte; false for a count of 0 or above 14.
    bool SortTiles(BYTE* tiles, BYTE count) const;

    // Appends every split of the hand into groups and one pair to out. The hand must complete the
    // declared groups to four groups and a pair; any other hand, or a malformed group, gives false
    // and appends nothing. Otherwise true when out then holds an item.
    bool AnalyseHand(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                     CDynamicArray<AnalyseItem>& out) const;

    // ACTION_WIN when the hand plus tile wins, else 0; rights receives the fans found (cleared first).
    BYTE CheckWin(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount, BYTE tile,
                  CWinRights& rights, bool selfDrawn) const;

    // ACTION_LISTEN when a 13-tile form hand is ready, or a 14-tile form hand is ready after one discard.
    BYTE AnalyseListen(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount) const;

    // The tiles that win a 13-tile form hand, in index order; a tile already held four times cannot
    // come and is left out. Returns how many.
    BYTE GetWaitingTiles(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                         BYTE waits[TILE_KIND_COUNT]) const;

private:
    bool IsWaitingTile(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount,
                       BYTE index) const;
    bool HasWaitingTile(const BYTE counts[TILE_KIND_COUNT], const WeaveItem* weaves, BYTE weaveCount) const;
};

} // namespace Galmire
