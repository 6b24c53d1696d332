/*
 * Holds the player's concealed tiles, places them from an anchor and the current style's sizes,
 * and maps view points back to slots. HitTest and DrawTileControl share the same right-aligned
 * geometry and have to change together. Mouse moves set m_hover, which drawing reads to lift a
 * tile, as it does for tiles marked raised.
 */
#include "Mahjong/CHandTileControl.h"

#include "Mahjong/CTileResource.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"

namespace Mahjong {

namespace {

// Centring 101 pixels on 400 starts at 350, as the half is rounded down.
int AlignedStart(int anchor, int size, int align) {
    switch (align) {
    case ALIGN_CENTRE:
        return anchor - size / 2;
    case ALIGN_END:
        return anchor - size;
    default:
        return anchor;
    }
}

} // namespace

void CHandTileControl::SetAnchor(int x, int y, int horizontalAlign, int verticalAlign) {
    m_anchor = {x, y};
    m_horizontalAlign = horizontalAlign;
    m_verticalAlign = verticalAlign;
    Place();
}

void CHandTileControl::Place() {
    const TileStyle& style = g_TileResource.Style();
    m_topLeft = {AlignedStart(m_anchor.x, style.handWidth, m_horizontalAlign),
                 AlignedStart(m_anchor.y, style.handHeight, m_verticalAlign)};
}

bool CHandTileControl::SetHandTiles(const BYTE* tiles, WORD count, BYTE drawnTile) {
    if (count > MAX_CONCEALED_COUNT || (tiles == nullptr && count > 0)) {
        return false;
    }
    // Runs over all 13 slots, so that places beyond the count are blanked and lose their raised
    // flags too.
    for (WORD i = 0; i < MAX_CONCEALED_COUNT; ++i) {
        m_slots[i] = {0, i < count ? tiles[i] : BYTE{0}};
    }
    m_count = count;
    m_drawnTile = drawnTile;
    m_drawnRaised = 0;
    return true;
}

bool CHandTileControl::SetDrawnTile(BYTE tile) {
    m_drawnTile = tile;
    return true;
}

bool CHandTileControl::SetTileRaised(WORD slot, bool raised) {
    if (slot < m_count) {
        m_slots[slot].raised = raised ? 1 : 0;
        return true;
    }
    if (slot == DRAWN_TILE_SLOT && m_drawnTile != 0) {
        m_drawnRaised = raised ? 1 : 0;
        return true;
    }
    return false;
}

// SetHandTiles leaves m_hover alone, so the slot is checked here against the present count.
BYTE CHandTileControl::GetHoverTile() const {
    if (m_hover < m_count) {
        return m_slots[m_hover].tile;
    }
    return m_hover == DRAWN_TILE_SLOT ? m_drawnTile : BYTE{0};
}

WORD CHandTileControl::HitTest(CPoint point) const {
    const TileStyle& style = g_TileResource.Style();
    const int dx = point.x - m_topLeft.x;
    const int dy = point.y - m_topLeft.y;
    // The top handDrop pixels are free space above resting tiles and do not count as a hit, even
    // when a lifted tile is drawn there.
    if (dx < 0 || dx > style.handWidth || dy < style.handDrop || dy > style.handHeight) {
        return NO_TILE_SLOT;
    }
    if (dx < style.handSlotArea) {
        // With 10 tiles the first three cells are empty: cell 3 is slot 0, and cells 0..2 come out
        // negative.
        const int slot = dx / style.handSlot - (MAX_CONCEALED_COUNT - m_count);
        return slot < 0 ? NO_TILE_SLOT : static_cast<WORD>(slot);
    }
    const bool onDrawn = m_drawnTile != 0 && dx >= style.handWidth - style.handSlot;
    return onDrawn ? DRAWN_TILE_SLOT : NO_TILE_SLOT;
}

// Sets repaint only when the hover changes and does not clear it, so the caller must start it at
// false. The result tells whether a tile is under the pointer even while clicks are not accepted.
bool CHandTileControl::OnHandMouseMove(CPoint point, bool& repaint) {
    const WORD slot = HitTest(point);
    if (m_acceptClicks == 0) {
        if (m_hover != NO_TILE_SLOT) {
            m_hover = NO_TILE_SLOT;
            repaint = true;
        }
    } else if (slot != m_hover) {
        m_hover = slot;
        repaint = true;
        if (slot != NO_TILE_SLOT) {
            SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(g_TileResource.Style().tileCursor)));
        }
    }
    return slot != NO_TILE_SLOT;
}

void CHandTileControl::DrawTileControl(CDC* dc, const TileMarks& marks) {
    const TileStyle& style = g_TileResource.Style();
    // The top left is worked out anew so that it follows the current style's sizes; HitTest then
    // uses the same position.
    Place();
    const int firstX = m_topLeft.x + style.handSlot * (MAX_CONCEALED_COUNT - m_count);
    for (WORD i = 0; i < m_count; ++i) {
        const bool lifted = m_hover == i || m_slots[i].raised != 0;
        DrawOne(dc, m_slots[i].tile, firstX + style.handSlot * i, lifted, marks);
    }
    if (m_drawnTile != 0) {
        const bool lifted = m_hover == DRAWN_TILE_SLOT || m_drawnRaised != 0;
        DrawOne(dc, m_drawnTile, m_topLeft.x + style.handWidth - style.handSlot, lifted, marks);
    }
}

void CHandTileControl::DrawOne(CDC* dc, BYTE tile, int x, bool lifted, const TileMarks& marks) {
    const TileStyle& style = g_TileResource.Style();
    const int y = m_topLeft.y + (lifted ? 0 : style.handDrop);
    // With faces off the tile is drawn as 0, and the check below leaves out its mark as well.
    const BYTE face = m_showFaces == 1 ? tile : BYTE{0};
    g_TileResource.HandStrip().DrawTile(dc, face, x, y);
    if (face != 0) {
        g_TileResource.DrawMark(dc, marks, face, x, y, style.handMark);
    }
}

} // namespace Mahjong
