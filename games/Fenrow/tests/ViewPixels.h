// Pixel checks of the drawn table against the stand-in pictures beside the test program.
#pragma once

#include "testing/TableHarness.h"

#include <QImage>
#include <QString>

namespace Fenrow::testing {

inline QImage Picture(const char* path) {
    return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32);
}

// The patch of the picture from (srcX, srcY), width x height, shows at `at` pixel for pixel wherever the
// picture is opaque (and at least one such pixel is compared).
inline bool ShowsPatch(const orvanta::testing::ViewImage& view, const QImage& picture, int srcX, int srcY,
                       CPoint at, int width = 16, int height = 30) {
    int opaque = 0;
    for (int y = 2; y < height; ++y) {
        for (int x = 2; x < width; ++x) {
            const QRgb expected = picture.pixel(srcX + x, srcY + y);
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

// The small-card cell of a card byte in smallcard.png (13 x 5 cells).
inline bool ShowsSmallCard(const orvanta::testing::ViewImage& view, const QImage& sheet, BYTE card,
                           CPoint at) {
    const int width = sheet.width() / 13;
    const int height = sheet.height() / 5;
    return ShowsPatch(view, sheet, ((card & 0x0F) - 1) * width, (card >> 4) * height, at, 14, 30);
}

inline int CountColour(const orvanta::testing::ViewImage& view, const RECT& area, COLORREF colour) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            count += view.Pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace Fenrow::testing
