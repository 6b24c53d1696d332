// A picture strip of tile faces: column 0 the blank face of a hidden tile, then one column per tile
// index (column = index + 1).
#pragma once

#include "Mahjong/TileStyle.h"
#include "classlib/CDC.h"
#include "vanthimage/CPngImage.h"

namespace Mahjong {

// Galmire's strip files by kind.
inline constexpr int STRIP_HAND_BOTTOM = 300;
inline constexpr int STRIP_OUT_BOTTOM = 301;
inline constexpr int STRIP_ACTION_BOTTOM = 302;
inline constexpr int STRIP_OUT_TOP = 303;

class CTileStrip {
public:
    virtual ~CTileStrip() = default;

    // Mennick: a PNG resource of the program, cut into columns.
    bool LoadStrip(LPCWSTR resourceName, int spacing1, int spacing2, int columns);
    // Galmire: the kind's file under "Galmire\images\base\".
    bool LoadStrip(int kind, int spacing1, int spacing2);

    // A byte that is no tile, or whose column the strip lacks, draws nothing. Always true.
    bool DrawTile(CDC* dc, BYTE tile, int x, int y);

    // The column of a tile byte; -1 for a byte that is no tile.
    static int TileColumn(BYTE tile);

    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }
    int GetSpacing1() const { return m_spacing1; }
    int GetSpacing2() const { return m_spacing2; }
    bool IsLoaded() const { return !m_picture.IsNull(); }

private:
    void TakeSize(int spacing1, int spacing2, int columns);

    int m_tileWidth = 0;
    int m_tileHeight = 0;
    int m_columns = 0;
    int m_spacing1 = 0;
    int m_spacing2 = 0;
    CPngImage m_picture;
};

} // namespace Mahjong
