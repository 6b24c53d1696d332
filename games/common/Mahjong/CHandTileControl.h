// The own concealed hand: up to 13 tiles right-aligned in their slots, the drawn tile apart on the
// right, hover and hit testing.
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"

namespace Mahjong {

inline constexpr WORD MAX_CONCEALED_COUNT = 13;
inline constexpr WORD DRAWN_TILE_SLOT = 13;
inline constexpr WORD NO_TILE_SLOT = 0xFFFF;

enum TileAlign { ALIGN_START = 0, ALIGN_CENTRE = 1, ALIGN_END = 2 };

class CHandTileControl {
public:
    virtual ~CHandTileControl() = default;

    void SetAcceptClicks(bool accept) { m_acceptClicks = accept ? 1 : 0; }
    void SetShowFaces(bool show) { m_showFaces = show ? 1 : 0; }
    bool IsAcceptingClicks() const { return m_acceptClicks != 0; }

    void SetAnchor(int x, int y, int horizontalAlign, int verticalAlign);
    // False without change above 13 tiles; otherwise every raised flag is cleared.
    bool SetHandTiles(const BYTE* tiles, WORD count, BYTE drawnTile);
    bool SetDrawnTile(BYTE tile);
    // A hand slot 0..12 or the drawn tile (13); false for a slot that holds no tile.
    bool SetTileRaised(WORD slot, bool raised);

    // The hovered slot's tile; 0 when nothing is hovered or the slot no longer holds a tile.
    BYTE GetHoverTile() const;
    WORD GetHoverSlot() const { return m_hover; }
    // The slot under a view point: 0..12, 13 the drawn tile, NO_TILE_SLOT none.
    WORD HitTest(CPoint point) const;
    // Follows the pointer (from the view's set-cursor handler); true over a tile.
    bool OnHandMouseMove(CPoint point, bool& repaint);

    CPoint GetTopLeft() const { return m_topLeft; }
    BYTE GetDrawnTile() const { return m_drawnTile; }
    WORD GetTileCount() const { return m_count; }
    // The tile of a hand slot 0..12; 0 beyond the count.
    BYTE GetTile(WORD slot) const { return slot < m_count ? m_slots[slot].tile : 0; }
    bool IsShowingFaces() const { return m_showFaces != 0; }
    void DrawTileControl(CDC* dc, const TileMarks& marks = {});

private:
    struct Slot {
        BYTE raised;
        BYTE tile;
    };
    void Place();
    void DrawOne(CDC* dc, BYTE tile, int x, bool lifted, const TileMarks& marks);

    BYTE m_acceptClicks = 0;
    BYTE m_showFaces = 0;
    CPoint m_anchor{0, 0};
    int m_horizontalAlign = ALIGN_CENTRE;
    int m_verticalAlign = ALIGN_CENTRE;
    WORD m_count = 0;
    WORD m_hover = NO_TILE_SLOT;
    BYTE m_drawnTile = 0;
    BYTE m_drawnRaised = 0;
    Slot m_slots[MAX_CONCEALED_COUNT] = {};
    CPoint m_topLeft{0, 0};
};

} // namespace Mahjong
