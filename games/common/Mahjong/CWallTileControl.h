// The wall in front of a seat: 13 stacks of two, taken from both ends.
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"

namespace Mahjong {

inline constexpr WORD WALL_LENGTH = 26;

class CWallTileControl {
public:
    virtual ~CWallTileControl() = default;

    void SetPosition(int x, int y) { m_point = {x, y}; }
    void SetDirection(int direction);
    // False without change when the length is 0 or above 26, or more is taken than the wall holds.
    bool SetWallTiles(WORD headTaken, WORD tailTaken, WORD length);
    void DrawTileControl(CDC* dc);

private:
    void DrawStack(CDC* dc, int stack, bool single);

    CPoint m_point{0, 0};
    int m_direction = DIRECTION_BOTTOM;
    WORD m_length = WALL_LENGTH;
    WORD m_headTaken = 0;
    WORD m_tailTaken = 0;
};

} // namespace Mahjong
