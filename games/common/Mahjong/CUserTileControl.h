// Another seat's concealed tiles, backs only, with the drawn tile apart.
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"

namespace Mahjong {

class CUserTileControl {
public:
    virtual ~CUserTileControl() = default;

    void SetPosition(int x, int y) { m_point = {x, y}; }
    void SetDirection(int direction);
    // False without change above 13 tiles.
    bool SetTileCount(WORD count, BYTE drawnFlag);
    bool SetDrawnTileFlag(BYTE drawnFlag);
    void DrawTileControl(CDC* dc);

    WORD GetTileCount() const { return m_count; }

private:
    CPoint m_point{0, 0};
    int m_direction = DIRECTION_TOP;
    WORD m_count = 0;
    BYTE m_drawn = 0;
};

} // namespace Mahjong
