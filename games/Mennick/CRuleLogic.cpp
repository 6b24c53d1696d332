/*
 * Counts and checks tiles held as per-kind counters or as a plain list, without any state of its
 * own.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <numeric>

namespace Mennick {

int CRuleLogic::CountTiles(const BYTE counts[Mahjong::TILE_KIND_COUNT]) {
    // The int start value makes the sum an int, so it does not wrap at 255.
    return std::accumulate(counts, counts + Mahjong::TILE_KIND_COUNT, 0);
}

bool CRuleLogic::AreCountsSound(const BYTE counts[Mahjong::TILE_KIND_COUNT]) {
    return std::all_of(counts, counts + Mahjong::TILE_KIND_COUNT, [](BYTE count) { return count <= 4; });
}

bool CRuleLogic::AreTiles(const BYTE* tiles, int count, bool allowZero) {
    // An empty list passes, as no byte in it fails.
    return std::all_of(tiles, tiles + count,
                       [allowZero](BYTE tile) { return IsValidTile(tile) || (allowZero && tile == 0); });
}

} // namespace Mennick
