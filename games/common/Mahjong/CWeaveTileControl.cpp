/*
 * Draws one group of a seat, up to four tiles. DrawTileControl picks a fixed layout by client and
 * direction, and DrawLayout walks it, adding each tile's offset to m_point and asking Face which
 * byte to draw, 0 standing for a hidden face. The direction, tiles and position set beforehand are
 * the state a draw reads.
 */
#include "Mahjong/CWeaveTileControl.h"

#include "Mahjong/CTileResource.h"

#include <algorithm>

namespace Mahjong {

namespace {

// points is indexed by tile number, order lists tile numbers in painting sequence: {2, 1, 3, 0}
// paints tile 0 last, over whatever it overlaps.
struct WeaveLayout {
    CPoint points[MAX_WEAVE_TILES];
    int order[MAX_WEAVE_TILES];
};

// Indexed by direction: right, bottom, left, top. Tile 3 stands 17 or 18 pixels above tile 1, the
// middle of the row.
constexpr WeaveLayout kMennickLayouts[DIRECTION_COUNT] = {
    {{{15, 34}, {12, 17}, {9, 0}, {12, 0}}, {2, 1, 3, 0}},
    {{{-102, 0}, {-68, 0}, {-34, 0}, {-68, -18}}, {2, 1, 3, 0}},
    {{{-68, -94}, {-71, -77}, {-74, -60}, {-71, -94}}, {0, 1, 3, 2}},
    {{{62, -64}, {31, -64}, {0, -64}, {31, -81}}, {2, 1, 3, 0}},
};
constexpr WeaveLayout kGalmireBottom = {{{0, -47}, {29, -47}, {58, -47}, {29, -57}}, {0, 1, 2, 3}};
constexpr WeaveLayout kGalmireTop = {{{0, 0}, {-29, 0}, {-58, 0}, {-29, -10}}, {0, 1, 2, 3}};
// The score window's top seat: tile 2 - i at -29 (i + 1).
constexpr WeaveLayout kGalmireScoreTop = {{{-87, 0}, {-58, 0}, {-29, 0}, {-58, -10}}, {2, 1, 0, 3}};

} // namespace

void CWeaveTileControl::SetDirection(int direction) {
    if (IsDirection(direction)) {
        m_direction = direction;
    }
}

bool CWeaveTileControl::SetWeaveTiles(const BYTE* tiles, WORD count) {
    if (count > MAX_WEAVE_TILES || (tiles == nullptr && count > 0)) {
        return false;
    }
    // Cleared first, so that a group of three after a kong leaves no old fourth byte behind.
    std::fill(std::begin(m_tiles), std::end(m_tiles), BYTE{0});
    std::copy(tiles, tiles + count, m_tiles);
    m_count = count;
    return true;
}

BYTE CWeaveTileControl::Face(int tile) const {
    const bool fourthShown =
        tile == 3 && m_showFourth != 0 && g_TileResource.Style().client == TileClient::Mennick;
    return m_faceUp != 0 || fourthShown ? m_tiles[tile] : BYTE{0};
}

void CWeaveTileControl::DrawTileControl(CDC* dc, const TileMarks& marks) {
    if (g_TileResource.Style().client == TileClient::Mennick) {
        const WeaveLayout& layout = kMennickLayouts[m_direction];
        DrawLayout(dc, layout.points, layout.order, marks);
        return;
    }
    // Galmire has layouts for the bottom and top seats alone; for a left or right direction
    // nothing is drawn.
    if (m_direction == DIRECTION_BOTTOM || m_direction == DIRECTION_TOP) {
        const WeaveLayout& layout = m_direction == DIRECTION_BOTTOM ? kGalmireBottom : kGalmireTop;
        DrawLayout(dc, layout.points, layout.order, marks);
    }
}

void CWeaveTileControl::DrawTileControl(CDC* dc, int x, int y, const TileMarks& marks) {
    SetPosition(x, y);
    if (g_TileResource.Style().client == TileClient::Galmire && m_direction == DIRECTION_TOP) {
        DrawLayout(dc, kGalmireScoreTop.points, kGalmireScoreTop.order, marks);
        return;
    }
    DrawTileControl(dc, marks);
}

void CWeaveTileControl::DrawLayout(CDC* dc, const CPoint (&points)[MAX_WEAVE_TILES],
                                   const int (&order)[MAX_WEAVE_TILES], const TileMarks& marks) {
    CTileStrip& strip = g_TileResource.TableStrip(m_direction);
    for (const int tile : order) {
        // A layout names four tiles whatever the group holds; with a count of 3 this passes over
        // tile 3.
        if (tile >= m_count) {
            continue;
        }
        const int x = m_point.x + points[tile].x;
        const int y = m_point.y + points[tile].y;
        const BYTE face = Face(tile);
        strip.DrawTile(dc, face, x, y);
        // A face-down tile gets no mark, which would otherwise reveal what it is.
        if (face != 0) {
            g_TileResource.DrawMark(dc, marks, face, x, y, g_TileResource.Style().tableMark);
        }
    }
}

} // namespace Mahjong
