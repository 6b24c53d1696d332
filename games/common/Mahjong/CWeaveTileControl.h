// One exposed group of a seat: three tiles, or four for a kong, as GetWeaveTiles numbers them.
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"

namespace Mahjong {

class CWeaveTileControl {
public:
    virtual ~CWeaveTileControl() = default;

    void SetPosition(int x, int y) { m_point = {x, y}; }
    void SetDirection(int direction);
    // False without change above 4 tiles (or without tiles to copy).
    bool SetWeaveTiles(const BYTE* tiles, WORD count);
    WORD GetTileCount() const { return m_count; }

    void DrawTileControl(CDC* dc, const TileMarks& marks = {});
    // Galmire's score window: moves the control to (x, y), then draws; the top seat in its own order.
    void DrawTileControl(CDC* dc, int x, int y, const TileMarks& marks = {});

    // Set by the engine: the faces show; (Mennick) the fourth tile's face shows anyway.
    BYTE m_faceUp = 0;
    BYTE m_showFourth = 0;

private:
    void DrawLayout(CDC* dc, const CPoint (&points)[MAX_WEAVE_TILES], const int (&order)[MAX_WEAVE_TILES],
                    const TileMarks& marks);
    BYTE Face(int tile) const;

    CPoint m_point{0, 0};
    int m_direction = DIRECTION_BOTTOM;
    WORD m_count = 0;
    BYTE m_tiles[MAX_WEAVE_TILES] = {};
};

} // namespace Mahjong
