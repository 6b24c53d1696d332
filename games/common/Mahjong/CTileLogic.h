// Tile routines that both mahjong clients' rule logic is built on: the tile index, the two forms of a
// hand (tile list and 34 counters), the tiles of a group, removals and the kong candidates.
//
// Tiles from records and from the player pass through here, so every routine checks the bytes it is
// given: a byte that is no tile never indexes the counters.
#pragma once

#include "Mahjong/TileDefinitions.h"

namespace Mahjong {

class CTileLogic {
public:
    virtual ~CTileLogic() = default;

    static bool IsValidTile(BYTE tile);
    // suit * 9 + value - 1 (0..33); INVALID_TILE_INDEX for a byte that is no tile.
    static BYTE TileToIndex(BYTE tile);
    // The tile of an index 0..33; 0 for any other index.
    static BYTE IndexToTile(BYTE index);

    // Zeroes the counters and counts the list into them; returns count. A list holding a byte that is
    // no tile is refused: 0 is returned and the counters are left as they were.
    static BYTE TilesToCounts(const BYTE* tiles, BYTE count, BYTE counts[TILE_KIND_COUNT]);
    // Writes the tiles sorted by suit, then value, and returns how many; a hand's most, 14, at the
    // outside, however large the counters.
    static BYTE CountsToTiles(const BYTE counts[TILE_KIND_COUNT], BYTE tiles[MAX_HAND_COUNT]);

    // The group's tiles for its centre tile: 3 for a chi or pung, 4 for a kong. Any other code, or a
    // group that no tiles can form (a bad centre, a chi of honours or beyond a suit's ends), gives 0
    // and leaves tiles untouched.
    static BYTE GetWeaveTiles(BYTE action, BYTE centre, BYTE tiles[MAX_WEAVE_TILES]);

    // All or nothing: on success the list's first count - removeCount entries are the kept tiles in
    // their order; on failure the list is unchanged. A list above 14 tiles is refused.
    static bool RemoveTiles(BYTE* list, BYTE count, const BYTE* remove, BYTE removeCount);
    static bool RemoveTiles(BYTE counts[TILE_KIND_COUNT], const BYTE* remove, BYTE removeCount);
    static bool RemoveTiles(BYTE counts[TILE_KIND_COUNT], BYTE tile);

    // Concealed kongs (four in hand) in index order, then added kongs (a declared pung whose fourth tile
    // is in hand) in group order; at most four. Returns ACTION_KONG when there is any. More than four
    // groups is a malformed seat and gives none.
    template <WeaveRecord Weave>
    static BYTE AnalyseKongOptions(const BYTE counts[TILE_KIND_COUNT], const Weave* weaves, BYTE weaveCount,
                                   KongOptions& out);

private:
    static void AddKongOption(KongOptions& out, BYTE tile);
    static bool IsAddedKong(const BYTE counts[TILE_KIND_COUNT], BYTE weaveKind, BYTE centreTile);
};

template <WeaveRecord Weave>
BYTE CTileLogic::AnalyseKongOptions(const BYTE counts[TILE_KIND_COUNT], const Weave* weaves, BYTE weaveCount,
                                    KongOptions& out) {
    out = KongOptions{};
    if (weaveCount > MAX_WEAVE_COUNT) {
        return ACTION_NONE;
    }
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        if (counts[index] == 4) {
            AddKongOption(out, IndexToTile(index));
        }
    }
    for (BYTE i = 0; i < weaveCount; ++i) {
        if (IsAddedKong(counts, weaves[i].weaveKind, weaves[i].centreTile)) {
            AddKongOption(out, weaves[i].centreTile);
        }
    }
    return out.count > 0 ? ACTION_KONG : ACTION_NONE;
}

} // namespace Mahjong
