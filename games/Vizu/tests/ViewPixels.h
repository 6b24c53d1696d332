// What the drawn view shows: the card sheets and pictures as the program holds them, and checks that
// a card or a picture's frame stands at a place of the rendered view.
#pragma once

#include "CCardControl.h"
#include "CCardTextureSet.h"
#include "resources/ResourceRegistry.h"
#include "testing/TableHarness.h"

#include <QImage>

#include <string>

namespace Vizu::testing {

// A PNG resource of the program, decoded.
inline QImage ResourcePicture(const std::string& name) {
    const auto bytes = orvanta::resources::Find("PNG", name);
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

inline const char* SheetName(int kind) {
    static const char* const names[] = {"GAME_CARD", "GAME_CARD_SMALL", "BACK_SMALL_LEFT",
                                        "BACK_SMALL_RIGHT"};
    return names[kind];
}

// The cell (column, row) of the sheet shows with its top left corner at `at`: the opaque pixels of a
// band along the cell's top and left edges, where overlapping cards leave it in view.
inline bool ShowsCell(const orvanta::testing::ViewImage& view, const QImage& sheet, int kind, int column,
                      int row, CPoint at) {
    const int width = sheet.width() / SHEET_COLUMNS;
    const int height = sheet.height() / SHEET_ROWS;
    int opaque = 0;
    for (int y = 2; y < std::min(height, 26); ++y) {
        for (int x = 2; x < std::min(width, 14); ++x) {
            const QRgb expected = sheet.pixel(column * width + x, row * height + y);
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    (void)kind;
    return opaque > 0;
}

// A face-up card's cell.
inline bool ShowsCard(const orvanta::testing::ViewImage& view, const QImage& sheet, int kind, BYTE card,
                      CPoint at) {
    if (card == 0x4E || card == 0x4F) {
        return ShowsCell(view, sheet, kind, card - 0x4E, 4, at);
    }
    return ShowsCell(view, sheet, kind, (card & 0x0F) - 1, card >> 4, at);
}

// The part `source` of the picture shows with its top left corner at `at`: every opaque pixel of a
// sparse grid over it, exactly.
inline bool ShowsPicture(const orvanta::testing::ViewImage& view, const QImage& picture, QRect source,
                         CPoint at) {
    int opaque = 0;
    for (int y = 1; y < source.height(); y += 3) {
        for (int x = 1; x < source.width(); x += 3) {
            const QRgb expected = picture.pixel(source.left() + x, source.top() + y);
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return opaque > 0;
}

// Frame `frame` of a strip of `frames` equal frames.
inline bool ShowsFrame(const orvanta::testing::ViewImage& view, const QImage& strip, int frames, int frame,
                       CPoint at) {
    const int width = strip.width() / frames;
    return ShowsPicture(view, strip, QRect(frame * width, 0, width, strip.height()), at);
}

// Pixels of one colour inside the rectangle.
inline int CountColour(const orvanta::testing::ViewImage& view, const CRect& box, COLORREF colour) {
    int found = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            found += view.Pixel(x, y) == colour ? 1 : 0;
        }
    }
    return found;
}

// Where card i of a landed horizontal row stands.
inline CPoint CardAt(const CCardControl& row, BYTE index) {
    const CPoint origin = row.GetRowOrigin();
    const CPoint place = row.CardPlace(index);
    return CPoint(origin.x + place.x, origin.y + place.y);
}

} // namespace Vizu::testing
