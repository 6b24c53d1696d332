// The tile vocabulary of the mahjong clients: tile bytes, action codes, declared groups.
//
// A tile byte holds the suit in its high nibble (0 characters, 1 bamboo, 2 dots, 3 honours) and the
// value in its low nibble (1..9, honours 1..7); 0 is no tile or a hidden one.
#pragma once

#include "classlib/WinTypes.h"

#include <concepts>
#include <cstddef>

namespace Mahjong {

inline constexpr BYTE TILE_MASK_SUIT = 0xF0;
inline constexpr BYTE TILE_MASK_VALUE = 0x0F;

inline constexpr BYTE SUIT_CHARACTERS = 0;
inline constexpr BYTE SUIT_BAMBOO = 1;
inline constexpr BYTE SUIT_DOTS = 2;
inline constexpr BYTE SUIT_HONOURS = 3;

inline constexpr BYTE TILE_KIND_COUNT = 34; // one counter per tile kind
inline constexpr BYTE MAX_HAND_COUNT = 14;  // 13 concealed tiles and one drawn
inline constexpr BYTE MAX_WEAVE_COUNT = 4;  // declared groups of a seat
inline constexpr BYTE MAX_WEAVE_TILES = 4;  // a kong
inline constexpr BYTE MAX_KONG_OPTIONS = 4;
inline constexpr BYTE INVALID_TILE_INDEX = 0xFF; // the index of a byte that is no tile

// Action codes; an offered-action mask ORs them, 0 is a pass.
inline constexpr BYTE ACTION_NONE = 0x00;
inline constexpr BYTE ACTION_CHI_LOW = 0x01;    // the claimed tile is the lowest
inline constexpr BYTE ACTION_CHI_MIDDLE = 0x02; // the claimed tile is in the middle
inline constexpr BYTE ACTION_CHI_HIGH = 0x04;   // the claimed tile is the highest
inline constexpr BYTE ACTION_PUNG = 0x08;
inline constexpr BYTE ACTION_KONG = 0x10;
inline constexpr BYTE ACTION_LISTEN = 0x20; // ready-hand declaration (two-player game)
inline constexpr BYTE ACTION_WIN = 0x40;
inline constexpr BYTE ACTION_SELF_DRAWN_WIN = 0xC0; // as the server reports a win on an own draw
inline constexpr BYTE ACTION_CHI_ANY = ACTION_CHI_LOW | ACTION_CHI_MIDDLE | ACTION_CHI_HIGH;

constexpr BYTE TileSuit(BYTE tile) {
    return static_cast<BYTE>((tile & TILE_MASK_SUIT) >> 4);
}
constexpr BYTE TileValue(BYTE tile) {
    return static_cast<BYTE>(tile & TILE_MASK_VALUE);
}
constexpr BYTE MakeTile(BYTE suit, BYTE value) {
    return static_cast<BYTE>(suit << 4 | value);
}

constexpr bool IsChiAction(BYTE action) {
    return action == ACTION_CHI_LOW || action == ACTION_CHI_MIDDLE || action == ACTION_CHI_HIGH;
}
constexpr bool IsPungOrKongAction(BYTE action) {
    return action == ACTION_PUNG || action == ACTION_KONG;
}
// The codes a declared group may carry.
constexpr bool IsWeaveAction(BYTE action) {
    return IsChiAction(action) || IsPungOrKongAction(action);
}

// One declared group of a seat as the four-player game sends it (6 bytes).
struct WeaveItem {
    BYTE weaveKind;  // the group's action code
    BYTE centreTile; // the claimed tile, or the named tile of a concealed or added kong
    BYTE isPublic;   // 0 for a concealed kong, which lies face down
    BYTE reserved;
    WORD provider; // the chair that gave the tile; the seat itself for a concealed kong
};
static_assert(sizeof(WeaveItem) == 6);
static_assert(offsetof(WeaveItem, provider) == 4);

// The clients' declared groups differ in size but begin with the same fields.
template <typename Weave>
concept WeaveRecord = requires(const Weave& weave) {
    { weave.weaveKind } -> std::convertible_to<BYTE>;
    { weave.centreTile } -> std::convertible_to<BYTE>;
};

// The kongs a hand may declare now, one tile each.
struct KongOptions {
    BYTE count;
    BYTE tiles[MAX_KONG_OPTIONS];
};
static_assert(sizeof(KongOptions) == 5);

} // namespace Mahjong
