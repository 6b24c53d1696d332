/*
 * Holds a copy of one finished hand and paints it face up, tile by tile, in the layout picked by
 * the current client style and the seat direction. Position, direction and tiles are set first, in
 * any order, and drawing only reads them. Faces and marks come from the shared g_TileResource, so
 * its pictures must be loaded before anything shows.
 */
#include "Mahjong/CTableTileControl.h"

#include "Mahjong/CTileResource.h"
#include "Mahjong/TileLayout.h"

#include <algorithm>

namespace Mahjong {

namespace {

// Place i of n draws tile i, or tile n - i - 1 when reversed.
struct TableLayout {
    bool draws;
    LinearPoint place;
    bool reversed;
};

constexpr TableLayout kMennickLayouts[DIRECTION_COUNT] = {
    {true, {{3, 0, -33}, {17, 0, 0}}, true},
    {true, {{34, -34, 0}, {0, 0, -36}}, false},
    {true, {{-3, 3, 0}, {17, -17, 0}}, false},
    {true, {{31, 0, 0}, {0, 0, 0}}, true},
};
// The side seats draw nothing here, and LoadGalmire loads table strips for the top and bottom
// only.
constexpr TableLayout kGalmireLayouts[DIRECTION_COUNT] = {
    {false, {}, false},
    {true, {{29, -29, 0}, {0, 0, -36}}, false},
    {false, {}, false},
    {true, {{29, 0, 0}, {0, 0, 0}}, true},
};

} // namespace

void CTableTileControl::SetDirection(int direction) {
    if (IsDirection(direction)) {
        m_direction = direction;
    }
}

bool CTableTileControl::SetTableTiles(const BYTE* tiles, WORD count) {
    if (count > MAX_HAND_COUNT || (tiles == nullptr && count > 0)) {
        return false;
    }
    // Clears what a longer earlier hand left behind the new tiles.
    std::fill(std::begin(m_tiles), std::end(m_tiles), BYTE{0});
    std::copy(tiles, tiles + count, m_tiles);
    m_count = count;
    return true;
}

void CTableTileControl::DrawTileControl(CDC* dc, const TileMarks& marks) {
    const bool galmire = g_TileResource.Style().client == TileClient::Galmire;
    const TableLayout& layout = (galmire ? kGalmireLayouts : kMennickLayouts)[m_direction];
    if (!layout.draws) {
        return;
    }
    CTileStrip& strip = g_TileResource.TableStrip(m_direction);
    for (int i = 0; i < m_count; ++i) {
        // With 14 tiles reversed, place 0 draws tile 13 and place 13 draws tile 0. The place
        // itself still counts up, so only the painting order of the faces turns round.
        const BYTE tile = m_tiles[layout.reversed ? m_count - i - 1 : i];
        const CPoint at = layout.place.At(m_point, i, m_count);
        strip.DrawTile(dc, tile, at.x, at.y);
        g_TileResource.DrawMark(dc, marks, tile, at.x, at.y, g_TileResource.Style().tableMark);
    }
}

} // namespace Mahjong
