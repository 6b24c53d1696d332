// What the two mahjong tables draw differently: the pictures' source, the strips' columns, the hand's
// size and slots, the discard rows and the pointer over a tile. One record per client, chosen when the
// tile resource loads.
#pragma once

#include "Mahjong/TileDefinitions.h"
#include "classlib/Geometry.h"
#include "classlib/WinTypes.h"

namespace Mahjong {

enum class TileClient { Mennick, Galmire };

struct TileStyle {
    TileClient client;
    int stripColumns; // columns of a tile strip: the blank face, then the faces by tile index
    int handWidth;    // the own hand's size
    int handHeight;
    int handSlot;     // the step between hand tiles
    int handSlotArea; // the hand tiles stand right-aligned in this much of the width
    int handDrop;     // a tile neither hovered nor raised stands this much lower
    int discardRowLength;
    WORD tileCursor; // cursor resource over a tile or an action row
    POINT handMark;  // the mark over a marked hand tile, from the tile's corner
    POINT tableMark; // the same over a table or group tile
};

inline constexpr TileStyle kMennickStyle{
    TileClient::Mennick, 28, 638, 77, 45, 585, 5, 8, 147, {0, 0}, {0, 0}};
inline constexpr TileStyle kGalmireStyle{
    TileClient::Galmire, 43, 624, 74, 44, 572, 5, 12, 130, {32, 18}, {17, 6}};

// Seat directions of the controls.
inline constexpr int DIRECTION_RIGHT = 0;
inline constexpr int DIRECTION_BOTTOM = 1;
inline constexpr int DIRECTION_LEFT = 2;
inline constexpr int DIRECTION_TOP = 3;
inline constexpr int DIRECTION_COUNT = 4;

constexpr bool IsDirection(int direction) {
    return direction >= 0 && direction < DIRECTION_COUNT;
}

// The bytes a Galmire draw marks: a tile equal to one of the first count bytes gets the mark picture.
struct TileMarks {
    const BYTE* tiles = nullptr;
    BYTE count = 0;
    bool Holds(BYTE tile) const;
};

} // namespace Mahjong
