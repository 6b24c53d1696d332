/*
 * Paints a row of identical tile backs for one seat and, when the flag is set, one more back for
 * the drawn tile. The client style and the direction pick a layout, which gives the place of each
 * back and says whether the drawn one is painted before or after the row. The count and the flag
 * are stored separately, so the flag can change without touching the count.
 */
#include "Mahjong/CUserTileControl.h"

#include "Mahjong/CTileResource.h"
#include "Mahjong/TileLayout.h"

namespace Mahjong {

namespace {

// The drawn tile is not counted; it makes the fourteenth.
inline constexpr WORD MAX_CONCEALED = 13;

struct ConcealedLayout {
    bool draws;
    LinearPoint tile; // of (tile i, count n)
    // Offset from the base point, whatever the number of tiles.
    CPoint drawn;
    // Where backs overlap, the one painted later covers the earlier one.
    bool drawnFirst;
};

constexpr ConcealedLayout kMennickLayouts[DIRECTION_COUNT] = {
    {true, {{3, 0, 0}, {16, 0, 40}}, {-5, 15}, true},
    {false, {}, {}, false},
    {true, {{-3, 3, -3}, {16, -16, -76}}, {-5, -67}, false},
    {true, {{31, 0, 40}, {0, 0, 0}}, {0, 0}, true},
};
// Only the top seat shows backs under this style, matching the one concealed picture LoadGalmire
// loads.
constexpr ConcealedLayout kGalmireLayouts[DIRECTION_COUNT] = {
    {false, {}, {}, false},
    {false, {}, {}, false},
    {false, {}, {}, false},
    {true, {{29, 0, 0}, {0, 0, 0}}, {-40, 0}, true},
};

} // namespace

void CUserTileControl::SetDirection(int direction) {
    if (IsDirection(direction)) {
        m_direction = direction;
    }
}

bool CUserTileControl::SetTileCount(WORD count, BYTE drawnFlag) {
    if (count > MAX_CONCEALED) {
        return false;
    }
    m_count = count;
    m_drawn = drawnFlag;
    return true;
}

bool CUserTileControl::SetDrawnTileFlag(BYTE drawnFlag) {
    m_drawn = drawnFlag;
    return true;
}

void CUserTileControl::DrawTileControl(CDC* dc) {
    const bool galmire = g_TileResource.Style().client == TileClient::Galmire;
    const ConcealedLayout& layout = (galmire ? kGalmireLayouts : kMennickLayouts)[m_direction];
    if (!layout.draws) {
        return;
    }
    CPngImage& picture = g_TileResource.ConcealedTile(m_direction);
    // Shared by both painting orders, so that exactly one of the two tests below draws it.
    const auto drawDrawn = [&] {
        if (m_drawn != 0) {
            picture.DrawImage(dc, m_point.x + layout.drawn.x, m_point.y + layout.drawn.y);
        }
    };
    if (layout.drawnFirst) {
        drawDrawn();
    }
    for (int i = 0; i < m_count; ++i) {
        const CPoint at = layout.tile.At(m_point, i, m_count);
        picture.DrawImage(dc, at.x, at.y);
    }
    if (!layout.drawnFirst) {
        drawDrawn();
    }
}

} // namespace Mahjong
