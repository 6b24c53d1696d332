/*
 * Loads a picture holding a row of equally wide tile faces and draws single faces out of it. Both
 * LoadStrip forms end in TakeSize, which derives the tile size from the picture, and DrawTile then
 * turns a tile byte into a column and copies that part. The spacings are only stored for callers
 * and play no part in drawing.
 */
#include "Mahjong/CTileStrip.h"

#include "Mahjong/CTileLogic.h"
#include "classlib/CWinApp.h"

namespace Mahjong {

namespace {

LPCWSTR StripFile(int kind) {
    switch (kind) {
    case STRIP_HAND_BOTTOM:
        return u"Galmire\\images\\base\\HandCardBottom.png";
    case STRIP_OUT_BOTTOM:
        return u"Galmire\\images\\base\\OutCardBottom.png";
    case STRIP_ACTION_BOTTOM:
        return u"Galmire\\images\\base\\ActionCardBottom.png";
    case STRIP_OUT_TOP:
        return u"Galmire\\images\\base\\OutCardTop.png";
    default:
        return nullptr;
    }
}

} // namespace

bool CTileStrip::LoadStrip(LPCWSTR resourceName, int spacing1, int spacing2, int columns) {
    const bool loaded = m_picture.LoadImageW(AfxGetInstanceHandle(), resourceName);
    TakeSize(spacing1, spacing2, columns);
    return loaded;
}

bool CTileStrip::LoadStrip(int kind, int spacing1, int spacing2) {
    const LPCWSTR file = StripFile(kind);
    const bool loaded = file != nullptr && m_picture.LoadImageW(file);
    if (file == nullptr) {
        // An unknown kind drops the earlier picture, so that its faces are not drawn under the new
        // spacings.
        m_picture.DestroyImage();
    }
    TakeSize(spacing1, spacing2, kGalmireStyle.stripColumns);
    return loaded;
}

void CTileStrip::TakeSize(int spacing1, int spacing2, int columns) {
    m_spacing1 = spacing1;
    m_spacing2 = spacing2;
    // Must run after loading, as it measures the picture. Without one, zero columns avoid the
    // division below and make DrawTile skip every tile.
    m_columns = m_picture.IsNull() ? 0 : columns;
    m_tileWidth = m_columns > 0 ? m_picture.GetWidth() / m_columns : 0;
    m_tileHeight = m_picture.IsNull() ? 0 : m_picture.GetHeight();
}

int CTileStrip::TileColumn(BYTE tile) {
    if (tile == 0) {
        return 0;
    }
    // Index 13 is column 14, since column 0 is the blank face.
    const BYTE index = CTileLogic::TileToIndex(tile);
    return index == INVALID_TILE_INDEX ? -1 : index + 1;
}

bool CTileStrip::DrawTile(CDC* dc, BYTE tile, int x, int y) {
    const int column = TileColumn(tile);
    if (column >= 0 && column < m_columns) {
        // For a tile width of 44, column 14 starts at 14 * 44 = 616 in the picture.
        m_picture.DrawImage(dc, x, y, m_tileWidth, m_tileHeight, column * m_tileWidth, 0);
    }
    return true;
}

} // namespace Mahjong
