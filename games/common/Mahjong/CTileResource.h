// The one set of tile pictures every tile control draws from; it lives for the whole program.
#pragma once

#include "Mahjong/CTileStrip.h"
#include "Mahjong/TileStyle.h"

namespace Mahjong {

class CTileResource {
public:
    virtual ~CTileResource() = default;

    // Loads every picture of the client's set and makes its style the current one; false when any
    // picture is missing (the others still load).
    bool LoadTileResources(const TileStyle& style);

    const TileStyle& Style() const { return *m_style; }

    // Strips and pictures by seat direction (0 right, 1 bottom, 2 left, 3 top).
    CTileStrip& TableStrip(int direction) { return m_tableStrip[direction]; }
    CPngImage& ConcealedTile(int direction) { return m_concealedTile[direction]; }
    CPngImage& WallDouble(int direction) { return m_wallDouble[direction]; }
    CPngImage& WallSingle(int direction) { return m_wallSingle[direction]; }
    CTileStrip& HandStrip() { return m_handStrip; }
    CPngImage& Mark() { return m_mark; }

    // Draws the mark over a tile at (x, y) when the marks hold it.
    void DrawMark(CDC* dc, const TileMarks& marks, BYTE tile, int x, int y, POINT offset);

private:
    bool LoadMennick();
    bool LoadGalmire();

    const TileStyle* m_style = &kMennickStyle;
    CTileStrip m_handStrip;
    CTileStrip m_tableStrip[DIRECTION_COUNT];
    CPngImage m_concealedTile[DIRECTION_COUNT];
    CPngImage m_wallDouble[DIRECTION_COUNT];
    CPngImage m_wallSingle[DIRECTION_COUNT];
    CPngImage m_mark;
};

extern CTileResource g_TileResource;

} // namespace Mahjong
