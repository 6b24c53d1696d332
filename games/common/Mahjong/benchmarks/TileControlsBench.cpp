// A whole four-seat table of tile controls drawn into a 1024 x 720 memory context: walls, three
// concealed rows, 16 groups, four piles of 24, four laid-down hands and the own hand.
#include "Mahjong/CDiscardTileControl.h"
#include "Mahjong/CHandTileControl.h"
#include "Mahjong/CTableTileControl.h"
#include "Mahjong/CTileResource.h"
#include "Mahjong/CUserTileControl.h"
#include "Mahjong/CWallTileControl.h"
#include "Mahjong/CWeaveTileControl.h"
#include "resources/ResourceRegistry.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace Mahjong;

struct Size {
    int width;
    int height;
};

// Builds a strip of equal cells side by side, each with a dark one-pixel border. Blue falls by 5
// per column, from 200 in column 0 to 65 in column 27, so the faces can be told apart in a saved
// picture. The result is encoded in memory, in the form a PNG resource has.
QByteArray Png(Size size, int columns) {
    QImage image(size.width * columns, size.height, QImage::Format_ARGB32);
    for (int column = 0; column < columns; ++column) {
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1;
                image.setPixel(column * size.width + x, y,
                               edge ? qRgb(40, 40, 40) : qRgba(240, 230, 200 - 5 * column, 255));
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Pictures of the sizes the table's steps imply.
void LoadPictures() {
    // The table holds raw pointers into these byte arrays. A deque does not move its elements when
    // it grows at the end, and static storage keeps both containers alive after the function
    // returns.
    static std::deque<QByteArray> kept;
    static std::vector<orvanta::resources::EmbeddedResource> table;
    // Each entry gives a resource name, the size of one cell and the number of cells. The strips
    // with faces have 28 columns, as kMennickStyle expects: the blank face and 27 suit tiles.
    // Backs and wall pieces are single pictures.
    const std::pair<const char*, std::pair<Size, int>> pictures[] = {
        {"CARD_USER_BOTTOM", {{45, 72}, 28}},   {"CARD_TABLE_BOTTOM", {{34, 48}, 28}},
        {"CARD_TABLE_TOP", {{31, 45}, 28}},     {"CARD_TABLE_LEFT", {{53, 35}, 28}},
        {"CARD_TABLE_RIGHT", {{53, 35}, 28}},   {"CARD_USER_TOP", {{31, 45}, 1}},
        {"CARD_USER_LEFT", {{21, 50}, 1}},      {"CARD_USER_RIGHT", {{21, 50}, 1}},
        {"CARD_HEAP_DOUBLE_LV", {{21, 40}, 1}}, {"CARD_HEAP_SINGLE_LV", {{21, 27}, 1}},
        {"CARD_HEAP_DOUBLE_RV", {{21, 40}, 1}}, {"CARD_HEAP_SINGLE_RV", {{21, 27}, 1}},
        {"CARD_HEAP_DOUBLE_TV", {{31, 46}, 1}}, {"CARD_HEAP_SINGLE_TV", {{31, 31}, 1}},
        {"CARD_HEAP_DOUBLE_BV", {{34, 50}, 1}}, {"CARD_HEAP_SINGLE_BV", {{34, 34}, 1}},
    };
    for (const auto& [name, shape] : pictures) {
        const QByteArray& bytes = kept.emplace_back(Png(shape.first, shape.second));
        const auto* begin = reinterpret_cast<const unsigned char*>(bytes.constData());
        table.push_back({"PNG", name, begin, begin + bytes.size()});
    }
    // Registration receives a pointer without a count, so the end has to be marked in the data
    // itself.
    table.push_back({nullptr, nullptr, nullptr, nullptr});
    // The names must be registered before the load that looks them up.
    orvanta::resources::Registration registration(table.data());
    g_TileResource.LoadTileResources(kMennickStyle);
}

struct Table {
    CWallTileControl walls[4];
    CUserTileControl concealed[4];
    CWeaveTileControl groups[4][4];
    CDiscardTileControl piles[4];
    CTableTileControl laidDown[4];
    CHandTileControl hand;

    Table() {
        // The three position tables are indexed by seat, and the seat number serves as the
        // direction too: 0 right, 1 bottom, 2 left, 3 top.
        const CPoint wallAt[4] = {{800, 150}, {250, 560}, {200, 150}, {280, 90}};
        const CPoint seatAt[4] = {{900, 120}, {0, 0}, {100, 600}, {300, 20}};
        const CPoint pileAt[4] = {{650, 250}, {640, 470}, {330, 450}, {370, 250}};
        // Twenty-four different suit tiles ordered in runs of three, so that tiles + 3 * group
        // starts a new run: group 1 gets 0x11, 0x12, 0x13. No honours appear, because the
        // 28-column strips have no faces for them.
        const BYTE tiles[24] = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x04, 0x05, 0x06,
                                0x14, 0x15, 0x16, 0x24, 0x25, 0x26, 0x07, 0x08, 0x09, 0x17, 0x18, 0x19};
        for (int seat = 0; seat < 4; ++seat) {
            walls[seat].SetDirection(seat);
            walls[seat].SetPosition(wallAt[seat].x, wallAt[seat].y);
            walls[seat].SetWallTiles(1, 1, WALL_LENGTH);
            concealed[seat].SetDirection(seat);
            concealed[seat].SetPosition(seatAt[seat].x, seatAt[seat].y);
            concealed[seat].SetTileCount(13, 1);
            for (int group = 0; group < 4; ++group) {
                groups[seat][group].SetDirection(seat);
                groups[seat][group].SetPosition(seatAt[seat].x + 100 * group, seatAt[seat].y + 60);
                // The last group takes four bytes from index 9, 0x04, 0x05, 0x06 and 0x14. That is
                // no real kong, but it makes the control draw its fourth tile.
                groups[seat][group].SetWeaveTiles(tiles + 3 * group, group == 3 ? 4 : 3);
                groups[seat][group].m_faceUp = 1;
            }
            piles[seat].SetDirection(seat);
            piles[seat].SetPosition(pileAt[seat].x, pileAt[seat].y);
            piles[seat].SetDiscardTiles(tiles, 24);
            laidDown[seat].SetDirection(seat);
            laidDown[seat].SetPosition(pileAt[seat].x, pileAt[seat].y + 80);
            laidDown[seat].SetTableTiles(tiles, 14);
        }
        hand.SetAnchor(512, 710, ALIGN_CENTRE, ALIGN_END);
        hand.SetShowFaces(true);
        // 0x29 is the nine of dots, a tile that the 24 above do not contain.
        hand.SetHandTiles(tiles, 13, 0x29);
    }

    // Later controls paint over earlier ones where they overlap, so the own hand, drawn last, ends
    // up on top.
    void Draw(CDC* dc) {
        for (int seat = 0; seat < 4; ++seat) {
            walls[seat].DrawTileControl(dc);
            piles[seat].DrawTileControl(dc);
            concealed[seat].DrawTileControl(dc);
            laidDown[seat].DrawTileControl(dc);
            for (CWeaveTileControl& group : groups[seat]) {
                group.DrawTileControl(dc);
            }
        }
        hand.DrawTileControl(dc);
    }
};

// Loading the pictures, building the table and filling the background happen before the loop and
// are not timed. The background is not refilled between iterations, so each pass draws over the
// previous one and the time is that of the controls alone.
void FullTable(benchmark::State& state) {
    LoadPictures();
    Table table;
    QImage image(1024, 720, QImage::Format_ARGB32_Premultiplied);
    CDC dc;
    // The context draws into the image it is attached to; image is declared first and is therefore
    // destroyed after dc.
    dc.AttachImage(&image);
    dc.FillSolidRect(0, 0, 1024, 720, RGB(0, 80, 40));
    for (auto _ : state) {
        table.Draw(&dc);
        // Keeps the compiler from treating the drawn pixels as unused. constBits reads them
        // without the deep copy that a detaching access could make.
        benchmark::DoNotOptimize(image.constBits());
    }
    // With the variable set to a file path, the finished table is saved for looking at, after the
    // timing has ended.
    if (const char* path = std::getenv("MAHJONG_BENCH_PICTURE")) {
        image.save(path);
    }
}
BENCHMARK(FullTable)->Unit(benchmark::kMicrosecond);

} // namespace
