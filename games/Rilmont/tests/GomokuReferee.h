// The demo's referee, test code only: five (or more) stones of one colour in a row, along a row, a
// column or either diagonal. The client itself never decides this: the server does.
#pragma once

#include "GomokuMove.h"

namespace Rilmont::testing {

// The stone at (x, y) is part of five in a row of its colour.
inline bool FiveThrough(const BYTE board[PointCount], int x, int y) {
    if (!OnBoard(x, y) || board[PointIndex(x, y)] == ColourEmpty) {
        return false;
    }
    const BYTE colour = board[PointIndex(x, y)];
    const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : directions) {
        int run = 1;
        for (int sign : {1, -1}) {
            for (int step = 1; OnBoard(x + sign * step * d[0], y + sign * step * d[1]) &&
                               board[PointIndex(x + sign * step * d[0], y + sign * step * d[1])] == colour;
                 ++step) {
                ++run;
            }
        }
        if (run >= 5) {
            return true;
        }
    }
    return false;
}

inline bool AnyFive(const BYTE board[PointCount]) {
    for (int x = 0; x < BoardSize; ++x) {
        for (int y = 0; y < BoardSize; ++y) {
            if (FiveThrough(board, x, y)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Rilmont::testing
