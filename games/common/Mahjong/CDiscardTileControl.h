// One seat's discards in rows, oldest first; the newest 24 are kept.
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"

namespace Mahjong {

inline constexpr WORD MAX_DISCARD_COUNT = 24;

class CDiscardTileControl {
public:
    virtual ~CDiscardTileControl() = default;

    void SetPosition(int x, int y) { m_point = {x, y}; }
    void SetDirection(int direction);
    // With 24 held, the oldest is dropped first.
    bool AddDiscardTile(BYTE tile);
    // False without change above 24 tiles (or without tiles to copy).
    bool SetDiscardTiles(const BYTE* tiles, WORD count);
    // Where the view draws its arrow above the newest discard (the first place while there is none).
    CPoint GetLastDiscardPos() const;
    void DrawTileControl(CDC* dc);

    WORD GetTileCount() const { return m_count; }
    const BYTE* GetTiles() const { return m_tiles; }

private:
    CPoint m_point{0, 0};
    int m_direction = DIRECTION_BOTTOM;
    WORD m_count = 0;
    BYTE m_tiles[MAX_DISCARD_COUNT] = {};
};

} // namespace Mahjong
