// The controls' coordinate tables: a co-ordinate as a sum of terms, one per counter of the layout.
#pragma once

#include "classlib/Geometry.h"

namespace Mahjong {

// a * first + b * second + c, for two counters such as (tile, count) or (column, row).
struct LinearTerm {
    int a;
    int b;
    int c;
    constexpr int At(int first, int second) const { return a * first + b * second + c; }
};

struct LinearPoint {
    LinearTerm x;
    LinearTerm y;
    constexpr CPoint At(CPoint origin, int first, int second) const {
        return {origin.x + x.At(first, second), origin.y + y.At(first, second)};
    }
};

} // namespace Mahjong
