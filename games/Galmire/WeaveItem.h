// One declared group of a seat as the two-player game sends it (10 bytes).
#pragma once

#include "Mahjong/TileDefinitions.h"

#include <cstddef>

namespace Galmire {

struct WeaveItem {
    BYTE weaveKind;  // the group's action code
    BYTE centreTile; // the claimed tile, or the named tile of a concealed or added kong
    BYTE isPublic;   // 0 for a concealed kong, which lies face down
    BYTE reserved;
    WORD provider; // the chair that gave the tile; the seat itself for a concealed kong
    BYTE weaveTiles[Mahjong::MAX_WEAVE_TILES];
};
static_assert(sizeof(WeaveItem) == 10);
static_assert(offsetof(WeaveItem, provider) == 4);
static_assert(offsetof(WeaveItem, weaveTiles) == 6);

} // namespace Galmire
