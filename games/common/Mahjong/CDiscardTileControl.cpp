/*
 * Keeps one seat's discards in an array ordered by age and draws them in rows. A tile's index
 * alone gives its place: the remainder by the style's row length is the column, the quotient the
 * row. Tables for each client and direction turn that pair into pixels and also choose the
 * painting order, which matters where neighbouring tiles overlap.
 */
#include "Mahjong/CDiscardTileControl.h"

#include "Mahjong/CTileResource.h"
#include "Mahjong/TileLayout.h"

#include <algorithm>
#include <vector>

namespace Mahjong {

namespace {

enum class DiscardOrder {
    OldestFirst,
    NewestFirst,
    FirstColumnNewestFirst, // the first column (a row's worth), newest first, then the others likewise
};

// Positions of (column k, row r).
struct DiscardLayout {
    bool draws;
    LinearPoint tile;
    LinearPoint anchor;
    DiscardOrder order;
};

constexpr DiscardLayout kMennickLayouts[DIRECTION_COUNT] = {
    {true, {{3, 50, 0}, {18, 0, 0}}, {{2, 50, 18}, {18, 0, 11}}, DiscardOrder::OldestFirst},
    {true, {{-34, 0, 0}, {0, 35, 0}}, {{-34, 0, 16}, {0, 35, 16}}, DiscardOrder::OldestFirst},
    {true, {{3, -50, 0}, {-18, 0, 0}}, {{2, -50, 37}, {-18, 0, 10}}, DiscardOrder::FirstColumnNewestFirst},
    {true, {{30, 0, 0}, {0, -35, -14}}, {{30, 0, 14}, {0, -35, 7}}, DiscardOrder::NewestFirst},
};
constexpr DiscardLayout kGalmireLayouts[DIRECTION_COUNT] = {
    {false, {}, {}, DiscardOrder::OldestFirst},
    {true, {{-29, 0, 0}, {0, 30, 0}}, {{-29, 0, -2}, {0, 42, -11}}, DiscardOrder::OldestFirst},
    {false, {}, {}, DiscardOrder::OldestFirst},
    {true, {{29, 0, 0}, {0, -30, -11}}, {{29, 0, 0}, {0, -41, -19}}, DiscardOrder::NewestFirst},
};

// The direction indexes the table unchecked, so it relies on SetDirection turning away values that
// are not directions.
const DiscardLayout& LayoutOf(int direction) {
    const bool galmire = g_TileResource.Style().client == TileClient::Galmire;
    return (galmire ? kGalmireLayouts : kMennickLayouts)[direction];
}

// Returns tile indices in painting order, where later ones cover earlier ones. With 13 tiles and
// rows of 8, FirstColumnNewestFirst gives 7..0 and then 12..8.
std::vector<int> DrawingOrder(DiscardOrder order, int count, int rowLength) {
    std::vector<int> tiles;
    const auto add = [&](int from, int to) { // newest first within [from, to)
        for (int i = to - 1; i >= from; --i) {
            tiles.push_back(i);
        }
    };
    switch (order) {
    case DiscardOrder::OldestFirst:
        for (int i = 0; i < count; ++i) {
            tiles.push_back(i);
        }
        break;
    case DiscardOrder::NewestFirst:
        add(0, count);
        break;
    case DiscardOrder::FirstColumnNewestFirst:
        add(0, std::min(count, rowLength));
        // Adds nothing when the count does not go past the first row, as the loop then starts
        // below its lower bound.
        add(rowLength, count);
        break;
    }
    return tiles;
}

} // namespace

void CDiscardTileControl::SetDirection(int direction) {
    if (IsDirection(direction)) {
        m_direction = direction;
    }
}

bool CDiscardTileControl::AddDiscardTile(BYTE tile) {
    if (m_count == MAX_DISCARD_COUNT) {
        // Moves the tiles one place towards the front, which std::copy allows for overlapping
        // ranges, so index 0 stays the oldest.
        std::copy(m_tiles + 1, m_tiles + MAX_DISCARD_COUNT, m_tiles);
        --m_count;
    }
    m_tiles[m_count++] = tile;
    return true;
}

// The arguments are checked before the first write, so a refused call keeps the old discards. The
// source must not be this control's own array, which is zeroed before the copy.
bool CDiscardTileControl::SetDiscardTiles(const BYTE* tiles, WORD count) {
    if (count > MAX_DISCARD_COUNT || (tiles == nullptr && count > 0)) {
        return false;
    }
    std::fill(std::begin(m_tiles), std::end(m_tiles), BYTE{0});
    std::copy(tiles, tiles + count, m_tiles);
    m_count = count;
    return true;
}

CPoint CDiscardTileControl::GetLastDiscardPos() const {
    const int rowLength = g_TileResource.Style().discardRowLength;
    // With 13 tiles in rows of 8 the newest is index 12, at column 4, row 1. Without tiles, index
    // 0 avoids going below zero.
    const int newest = m_count == 0 ? 0 : m_count - 1;
    return LayoutOf(m_direction).anchor.At(m_point, newest % rowLength, newest / rowLength);
}

void CDiscardTileControl::DrawTileControl(CDC* dc) {
    const DiscardLayout& layout = LayoutOf(m_direction);
    if (!layout.draws) {
        return;
    }
    const int rowLength = g_TileResource.Style().discardRowLength;
    CTileStrip& strip = g_TileResource.TableStrip(m_direction);
    for (const int i : DrawingOrder(layout.order, m_count, rowLength)) {
        const CPoint at = layout.tile.At(m_point, i % rowLength, i / rowLength);
        strip.DrawTile(dc, m_tiles[i], at.x, at.y);
    }
}

} // namespace Mahjong
