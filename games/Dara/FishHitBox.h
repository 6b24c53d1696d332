// The hit box of a fish: a rectangle of its kind's size turned to its heading, tested as a winding-fill
// polygon region of its four whole-pixel corners would be, without building a region.
#pragma once

#include "classlib/Geometry.h"

namespace Dara {

class CDaraSprite;

struct FishHitBox {
    POINT corners[4];

    // The half-width (across the body) and half-length (along the heading) of a fish kind; false for a
    // kind outside the table.
    static bool SizeOfKind(int kind, int& halfWidth, int& halfLength);

    // The box of a fish at its heading (from its previous point to its position), the corners
    // (x -+ W, y -+ L) turned by heading - pi/2 about its position; false for a kind outside the table.
    static bool OfDara(const CDaraSprite& dara, FishHitBox& box);

    // A point is inside when the polygon's winding number at it is not zero, a point on a left or top
    // edge counting as inside and one on a right or bottom edge as outside.
    bool Contains(int x, int y) const { return CornersContain(corners, x, y); }
    // The same test of four corners kept elsewhere.
    static bool CornersContain(const POINT* corners, int x, int y);
    // Every point inside lies in the rectangle (right and bottom edges outside).
    static RECT BoundsOf(const POINT* corners);
};

} // namespace Dara
