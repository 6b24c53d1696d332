#include "FishHitBox.h"

#include "CTableView.h"

#include "SaturatingMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Dara {

namespace {

constexpr int kHalfWidth[14] = {15, 15, 20, 20, 20, 20, 40, 40, 25, 35, 35, 40, 33, 35};
constexpr int kHalfLength[14] = {25, 26, 30, 26, 40, 50, 50, 60, 60, 50, 110, 160, 70, 35};

// Corners are whole pixels anywhere in the int range: the cross products need more than 64 bits.
__extension__ using Wide = __int128;

// +1 or -1 when the edge from a to b crosses the row y at or left of x (rows from the upper end
// inclusive to the lower end exclusive), else 0.
int WindingOfEdge(const POINT& a, const POINT& b, int x, int y) {
    if (a.y == b.y) {
        return 0;
    }
    const bool down = b.y > a.y;
    const POINT& top = down ? a : b;
    const POINT& bottom = down ? b : a;
    if (y < top.y || y >= bottom.y) {
        return 0;
    }
    // The edge's x on the row is at or left of x.
    const Wide rise = Wide(bottom.y) - top.y;
    const Wide side = (Wide(top.x) - x) * rise + (Wide(y) - top.y) * (Wide(bottom.x) - top.x);
    if (side > 0) {
        return 0;
    }
    return down ? 1 : -1;
}

} // namespace

bool FishHitBox::SizeOfKind(int kind, int& halfWidth, int& halfLength) {
    if (kind < 0 || kind >= 14) {
        return false;
    }
    halfWidth = kHalfWidth[kind];
    halfLength = kHalfLength[kind];
    return true;
}

bool FishHitBox::OfDara(const CDaraSprite& dara, FishHitBox& box) {
    int halfWidth = 0;
    int halfLength = 0;
    if (!SizeOfKind(dara.kind, halfWidth, halfLength)) {
        return false;
    }
    const double turn = std::atan2(dara.y - dara.prevY, dara.x - dara.prevX) - 1.5707963267948966;
    const double left = dara.x - halfWidth;
    const double right = dara.x + halfWidth;
    const double top = dara.y - halfLength;
    const double bottom = dara.y + halfLength;
    const double corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        const CPoint turned = CTableView::RotatePoint(dara.x, dara.y, turn, corners[i][0], corners[i][1]);
        box.corners[i] = turned;
    }
    return true;
}

RECT FishHitBox::BoundsOf(const POINT* corners) {
    RECT bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i) {
        bounds.left = std::min(bounds.left, corners[i].x);
        bounds.top = std::min(bounds.top, corners[i].y);
        bounds.right = std::max(bounds.right, corners[i].x);
        bounds.bottom = std::max(bounds.bottom, corners[i].y);
    }
    return bounds;
}

bool FishHitBox::CornersContain(const POINT* corners, int x, int y) {
    int winding = 0;
    for (int i = 0; i < 4; ++i) {
        winding += WindingOfEdge(corners[i], corners[(i + 1) % 4], x, y);
    }
    return winding != 0;
}

} // namespace Dara
