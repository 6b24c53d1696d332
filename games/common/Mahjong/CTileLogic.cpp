/*
 * Converts between tile bytes, tile indexes and per-kind counters, and builds groups, removals and
 * kong candidates on top of that. TileToIndex is the gate: it yields a counter index only for
 * bytes that IsValidTile accepts, and the counter routines go through it before they touch an
 * entry. The routines keep no state; they work on the caller's arrays, whose sizes the caller must
 * guarantee.
 */
#include "Mahjong/CTileLogic.h"

#include <algorithm>

namespace Mahjong {

bool CTileLogic::IsValidTile(BYTE tile) {
    const BYTE suit = TileSuit(tile);
    const BYTE value = TileValue(tile);
    if (value == 0) {
        return false;
    }
    // Suits up to SUIT_DOTS run from 1 to 9, the honours only from 1 to 7, which gives 3 * 9 + 7 =
    // 34 kinds.
    return (suit <= SUIT_DOTS && value <= 9) || (suit == SUIT_HONOURS && value <= 7);
}

BYTE CTileLogic::TileToIndex(BYTE tile) {
    if (!IsValidTile(tile)) {
        return INVALID_TILE_INDEX;
    }
    // Suit 1, value 5 gives 1 * 9 + 5 - 1 = 13; IndexToTile turns 13 back into suit 13 / 9 = 1 and
    // value 13 % 9 + 1 = 5.
    return static_cast<BYTE>(TileSuit(tile) * 9 + TileValue(tile) - 1);
}

BYTE CTileLogic::IndexToTile(BYTE index) {
    if (index >= TILE_KIND_COUNT) {
        return 0;
    }
    return MakeTile(static_cast<BYTE>(index / 9), static_cast<BYTE>(index % 9 + 1));
}

BYTE CTileLogic::TilesToCounts(const BYTE* tiles, BYTE count, BYTE counts[TILE_KIND_COUNT]) {
    // The whole list is checked before the counters are cleared, so a refusal leaves them intact.
    // An empty list also returns 0, but does clear them.
    if (!std::all_of(tiles, tiles + count, IsValidTile)) {
        return 0;
    }
    std::fill_n(counts, TILE_KIND_COUNT, BYTE{0});
    for (BYTE i = 0; i < count; ++i) {
        ++counts[TileToIndex(tiles[i])];
    }
    return count;
}

BYTE CTileLogic::CountsToTiles(const BYTE counts[TILE_KIND_COUNT], BYTE tiles[MAX_HAND_COUNT]) {
    BYTE written = 0;
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        // The cap is tested for each tile, because the counters may add up to more than the output
        // array holds.
        for (BYTE n = 0; n < counts[index] && written < MAX_HAND_COUNT; ++n) {
            tiles[written++] = IndexToTile(index);
        }
    }
    return written;
}

BYTE CTileLogic::GetWeaveTiles(BYTE action, BYTE centre, BYTE tiles[MAX_WEAVE_TILES]) {
    if (!IsValidTile(centre)) {
        return 0;
    }
    const BYTE value = TileValue(centre);
    const bool suited = TileSuit(centre) != SUIT_HONOURS;
    switch (action) {
    case ACTION_CHI_LOW:
        // The centre is the lowest tile here, so 7 is the last that fits: 7, 8, 9. The limits also
        // keep the byte arithmetic below inside the suit.
        if (!suited || value > 7) {
            return 0;
        }
        tiles[0] = centre;
        tiles[1] = static_cast<BYTE>(centre + 1);
        tiles[2] = static_cast<BYTE>(centre + 2);
        return 3;
    case ACTION_CHI_MIDDLE:
        if (!suited || value < 2 || value > 8) {
            return 0;
        }
        // The centre goes first, not in sorted order: a centre of 5 gives 5, 4, 6.
        tiles[0] = centre;
        tiles[1] = static_cast<BYTE>(centre - 1);
        tiles[2] = static_cast<BYTE>(centre + 1);
        return 3;
    case ACTION_CHI_HIGH:
        if (!suited || value < 3) {
            return 0;
        }
        tiles[0] = centre;
        tiles[1] = static_cast<BYTE>(centre - 1);
        tiles[2] = static_cast<BYTE>(centre - 2);
        return 3;
    case ACTION_PUNG:
        std::fill_n(tiles, 3, centre);
        return 3;
    case ACTION_KONG:
        std::fill_n(tiles, 4, centre);
        return 4;
    default:
        return 0;
    }
}

bool CTileLogic::RemoveTiles(BYTE* list, BYTE count, const BYTE* remove, BYTE removeCount) {
    if (count > MAX_HAND_COUNT || removeCount > count) {
        return false;
    }
    // Taken entries are flagged rather than zeroed, so a removal never matches one already taken.
    bool taken[MAX_HAND_COUNT] = {};
    for (BYTE r = 0; r < removeCount; ++r) {
        BYTE i = 0;
        // Each removal takes the first equal entry not yet taken. Removing 5, 7 from 5, 5, 7 flags
        // entries 0 and 2 and keeps the second 5.
        while (i < count && (taken[i] || list[i] != remove[r])) {
            ++i;
        }
        if (i == count) {
            return false;
        }
        taken[i] = true;
    }
    // The list is changed only now that every removal has found its tile. Entries past the kept
    // ones hold leftovers, so the caller must shorten its own count.
    BYTE kept = 0;
    for (BYTE i = 0; i < count; ++i) {
        if (!taken[i]) {
            list[kept++] = list[i];
        }
    }
    return true;
}

bool CTileLogic::RemoveTiles(BYTE counts[TILE_KIND_COUNT], const BYTE* remove, BYTE removeCount) {
    for (BYTE r = 0; r < removeCount; ++r) {
        if (!RemoveTiles(counts, remove[r])) {
            // Gives back the r tiles already taken, which puts the counters back as they were
            // before the call.
            for (BYTE undo = 0; undo < r; ++undo) {
                ++counts[TileToIndex(remove[undo])];
            }
            return false;
        }
    }
    return true;
}

bool CTileLogic::RemoveTiles(BYTE counts[TILE_KIND_COUNT], BYTE tile) {
    const BYTE index = TileToIndex(tile);
    if (index == INVALID_TILE_INDEX || counts[index] == 0) {
        return false;
    }
    --counts[index];
    return true;
}

void CTileLogic::AddKongOption(KongOptions& out, BYTE tile) {
    if (out.count < MAX_KONG_OPTIONS) {
        out.tiles[out.count++] = tile;
    }
}

bool CTileLogic::IsAddedKong(const BYTE counts[TILE_KIND_COUNT], BYTE weaveKind, BYTE centreTile) {
    const BYTE index = TileToIndex(centreTile);
    // The declared pung holds three of the four tiles, so exactly one can be left in hand. The
    // index is tested before it is used on the counters.
    return weaveKind == ACTION_PUNG && index != INVALID_TILE_INDEX && counts[index] == 1;
}

} // namespace Mahjong
