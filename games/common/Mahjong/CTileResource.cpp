/*
 * Loads one client's picture set into the shared g_TileResource and draws the mark over tiles that
 * a TileMarks list holds. LoadTileResources records the style and then runs the loader for that
 * client; the tile controls later read both the style and the pictures from here. Loading has to
 * come before drawing, since a picture that was not loaded is empty.
 */
#include "Mahjong/CTileResource.h"

#include "classlib/CWinApp.h"

namespace Mahjong {

CTileResource g_TileResource;

namespace {

// A resource name and the two spacings that LoadStrip stores with the strip.
struct MennickStrip {
    LPCWSTR name;
    int spacing1;
    int spacing2;
};

// By direction: right, bottom, left, top.
constexpr MennickStrip kTableStrips[DIRECTION_COUNT] = {
    {u"CARD_TABLE_RIGHT", 53, 35},
    {u"CARD_TABLE_BOTTOM", 34, 70},
    {u"CARD_TABLE_LEFT", 53, 35},
    {u"CARD_TABLE_TOP", 31, 64},
};
// The bottom entry is null because that direction has no concealed picture; LoadMennick skips it.
constexpr LPCWSTR kConcealed[DIRECTION_COUNT] = {u"CARD_USER_RIGHT", nullptr, u"CARD_USER_LEFT",
                                                 u"CARD_USER_TOP"};
constexpr LPCWSTR kWallDouble[DIRECTION_COUNT] = {u"CARD_HEAP_DOUBLE_RV", u"CARD_HEAP_DOUBLE_BV",
                                                  u"CARD_HEAP_DOUBLE_LV", u"CARD_HEAP_DOUBLE_TV"};
constexpr LPCWSTR kWallSingle[DIRECTION_COUNT] = {u"CARD_HEAP_SINGLE_RV", u"CARD_HEAP_SINGLE_BV",
                                                  u"CARD_HEAP_SINGLE_LV", u"CARD_HEAP_SINGLE_TV"};

} // namespace

bool TileMarks::Holds(BYTE tile) const {
    // A null list holds nothing, whatever its count says.
    for (BYTE i = 0; tiles != nullptr && i < count; ++i) {
        if (tiles[i] == tile) {
            return true;
        }
    }
    return false;
}

bool CTileResource::LoadTileResources(const TileStyle& style) {
    // Only the address is kept, so the style object must outlive this one. It becomes current even
    // when some pictures then fail to load.
    m_style = &style;
    return style.client == TileClient::Mennick ? LoadMennick() : LoadGalmire();
}

bool CTileResource::LoadMennick() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    const int columns = kMennickStyle.stripColumns;
    bool loaded = m_handStrip.LoadStrip(u"CARD_USER_BOTTOM", 45, 72, columns);
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
        const MennickStrip& strip = kTableStrips[direction];
        // The &= operator does not short-circuit as && would, so one missing picture does not stop
        // the later ones from loading.
        loaded &= m_tableStrip[direction].LoadStrip(strip.name, strip.spacing1, strip.spacing2, columns);
        if (kConcealed[direction] != nullptr) {
            loaded &= m_concealedTile[direction].LoadImageW(instance, kConcealed[direction]);
        }
        loaded &= m_wallDouble[direction].LoadImageW(instance, kWallDouble[direction]);
        loaded &= m_wallSingle[direction].LoadImageW(instance, kWallSingle[direction]);
    }
    return loaded;
}

bool CTileResource::LoadGalmire() {
    // This set has a concealed picture for the top seat only and no wall pictures; the mark, in
    // turn, is loaded only here.
    bool loaded = m_concealedTile[DIRECTION_TOP].LoadImageW(u"Galmire\\images\\base\\UserCardTop.png");
    loaded &= m_handStrip.LoadStrip(STRIP_HAND_BOTTOM, 44, 69);
    loaded &= m_tableStrip[DIRECTION_TOP].LoadStrip(STRIP_OUT_TOP, 29, 41);
    loaded &= m_tableStrip[DIRECTION_BOTTOM].LoadStrip(STRIP_OUT_BOTTOM, 29, 42);
    loaded &= m_mark.LoadImageW(u"Galmire\\images\\base\\FaceCardFlag.png");
    return loaded;
}

void CTileResource::DrawMark(CDC* dc, const TileMarks& marks, BYTE tile, int x, int y, POINT offset) {
    // The Mennick loader loads no mark picture, so marks given under that style alone draw
    // nothing.
    if (marks.Holds(tile) && !m_mark.IsNull()) {
        m_mark.DrawImage(dc, x + offset.x, y + offset.y);
    }
}

} // namespace Mahjong
