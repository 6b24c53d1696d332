// The Gomoku move item: one entry of the model's move list, of the server's move list and of a record
// file. Points are (x, y) with x the column, 0..14 each; colours 0 empty, 1 black, 2 white.
#pragma once

#include "classlib/WinTypes.h"

namespace Rilmont {

inline constexpr BYTE BoardSize = 15;
inline constexpr WORD PointCount = 225;
inline constexpr BYTE ColourEmpty = 0;
inline constexpr BYTE ColourBlack = 1;
inline constexpr BYTE ColourWhite = 2;
inline constexpr BYTE NoPoint = 255;

#pragma pack(push, 1)
struct GomokuMove {
    BYTE x;
    BYTE y;
    BYTE colour;
};
#pragma pack(pop)

static_assert(sizeof(GomokuMove) == 3);

constexpr int PointIndex(int x, int y) {
    return x * BoardSize + y;
}

constexpr bool OnBoard(int x, int y) {
    return x >= 0 && x < BoardSize && y >= 0 && y < BoardSize;
}

} // namespace Rilmont
