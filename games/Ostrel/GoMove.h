// The Go move item: one entry of the model's move list, of the server's move list and of a record file.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

namespace Ostrel {

inline constexpr BYTE BoardSize = 19;
inline constexpr WORD PointCount = 361;
inline constexpr BYTE ColourEmpty = 0;
inline constexpr BYTE ColourBlack = 1;
inline constexpr BYTE ColourWhite = 2;
inline constexpr BYTE NoPoint = 255;

#pragma pack(push, 1)
struct GoMove {
    BYTE x;
    BYTE y;
    BYTE colour;
    BYTE padding;
    WORD captured; // stones this move captured
};

// A stone taken off the board, kept so that a take-back can put it back with its number.
struct CapturedStone {
    BYTE x;
    BYTE y;
    WORD number;
};

// An area count: bit 0 of a map entry is reached by black, bit 1 by white.
struct CountResult {
    WORD shared;
    WORD black;
    WORD white;
    BYTE map[PointCount];
    BYTE padding;
};
#pragma pack(pop)

static_assert(sizeof(GoMove) == 6 && offsetof(GoMove, captured) == 4);
static_assert(sizeof(CapturedStone) == 4 && offsetof(CapturedStone, number) == 2);
static_assert(sizeof(CountResult) == 368 && offsetof(CountResult, map) == 6);

constexpr int PointIndex(int x, int y) {
    return x * BoardSize + y;
}

} // namespace Ostrel
