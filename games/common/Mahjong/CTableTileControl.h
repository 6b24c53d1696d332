// A hand laid down on the table at the end, faces up.
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"

namespace Mahjong {

class CTableTileControl {
public:
    virtual ~CTableTileControl() = default;

    void SetPosition(int x, int y) { m_point = {x, y}; }
    void SetDirection(int direction);
    // False without change above 14 tiles (or without tiles to copy).
    bool SetTableTiles(const BYTE* tiles, WORD count);
    void DrawTileControl(CDC* dc, const TileMarks& marks = {});

    WORD GetTileCount() const { return m_count; }

private:
    CPoint m_point{0, 0};
    int m_direction = DIRECTION_BOTTOM;
    WORD m_count = 0;
    BYTE m_tiles[MAX_HAND_COUNT] = {};
};

} // namespace Mahjong
