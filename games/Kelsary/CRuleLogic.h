// The Er Ba Gang rules: the value of a two-tile hand, the comparison of two hands, and the history of
// the tiles dealt from one wall.
//
// A tile byte holds the suit (0..3) in the high nibble and the face (2..10) in the low nibble; 0 is no
// tile or a face-down one. A wall holds every face of every suit once: 36 tiles.
#pragma once

#include "classlib/WinTypes.h"

namespace Kelsary {

inline constexpr BYTE TILE_MASK_SUIT = 0xF0;
inline constexpr BYTE TILE_MASK_FACE = 0x0F;
inline constexpr BYTE LOWEST_FACE = 2;
inline constexpr BYTE HIGHEST_FACE = 10;
inline constexpr BYTE SUIT_COUNT = 4;
inline constexpr int FACES_PER_SUIT = HIGHEST_FACE - LOWEST_FACE + 1;
inline constexpr int HISTORY_SLOTS = SUIT_COUNT * FACES_PER_SUIT;

// Hand types: 0..9 are points.
inline constexpr BYTE HAND_PAIR = 13;
inline constexpr BYTE HAND_TWO_EIGHT = 12;

constexpr BYTE TileFace(BYTE tile) {
    return tile & TILE_MASK_FACE;
}
constexpr BYTE TileSuit(BYTE tile) {
    return static_cast<BYTE>(tile >> 4);
}
constexpr BYTE MakeTile(BYTE suit, BYTE face) {
    return static_cast<BYTE>(suit << 4 | face);
}
// A tile of the wall (never 0).
constexpr bool IsWallTile(BYTE tile) {
    return TileSuit(tile) < SUIT_COUNT && TileFace(tile) >= LOWEST_FACE && TileFace(tile) <= HIGHEST_FACE;
}
// The history slot of a wall tile.
constexpr int HistorySlot(BYTE tile) {
    return TileSuit(tile) * FACES_PER_SUIT + TileFace(tile) - LOWEST_FACE;
}

class CRuleLogic {
public:
    CRuleLogic() = default;
    virtual ~CRuleLogic() = default;

    // The type of the hand of the first two tiles.
    BYTE GetHandType(const BYTE tiles[], BYTE count) const;
    // True when first wins against second or ties.
    bool CompareHands(const BYTE first[], const BYTE second[], BYTE count) const;
    // Ascending, by a bubble sort that ends after a pass without a swap.
    void SortHistoryTiles(BYTE tiles[], int count) const;
    // Up to 36 sorted tiles become the 36 history slots, in place (the array holds 36 bytes).
    void PlaceHistoryTiles(BYTE tiles[HISTORY_SLOTS]) const;

    static int EvenSuitCount(const BYTE tiles[], BYTE count);
};

} // namespace Kelsary
