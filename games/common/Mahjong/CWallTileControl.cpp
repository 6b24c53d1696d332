/*
 * Draws what is left of a seat's wall as stacks of two tiles, after some were taken from the head
 * and some from the tail. The direction decides the step between stacks and which end stack 0 lies
 * at. A stack that has lost one of its two tiles is drawn with the single picture.
 */
#include "Mahjong/CWallTileControl.h"

#include "Mahjong/CTileResource.h"

namespace Mahjong {

namespace {

struct WallLayout {
    int dx;
    int dy;
    // Added to y for a lone tile, which puts it lower than a full stack's picture.
    int singleDrop;
    bool startsAtHead; // which end the stacks are numbered from
};

constexpr WallLayout kWallLayouts[DIRECTION_COUNT] = {
    {3, 16, 13, true},
    {34, 0, 16, false},
    {-3, 16, 13, false},
    {31, 0, 15, true},
};

} // namespace

void CWallTileControl::SetDirection(int direction) {
    if (IsDirection(direction)) {
        m_direction = direction;
    }
}

bool CWallTileControl::SetWallTiles(WORD headTaken, WORD tailTaken, WORD length) {
    // The sum is computed as int, so two large WORD values cannot wrap round and pass.
    if (length == 0 || length > WALL_LENGTH || headTaken + tailTaken > length) {
        return false;
    }
    m_headTaken = headTaken;
    m_tailTaken = tailTaken;
    m_length = length;
    return true;
}

void CWallTileControl::DrawTileControl(CDC* dc) {
    // Needed for odd ends: with 3 and 23 of 26 taken, the code below would still draw a single
    // tile at stack 1.
    if (m_length - m_headTaken - m_tailTaken <= 0) {
        return;
    }
    const WallLayout& layout = kWallLayouts[m_direction];
    const int start = layout.startsAtHead ? m_headTaken : m_tailTaken;
    const int end = layout.startsAtHead ? m_tailTaken : m_headTaken;
    // With 3 of 26 taken at the start and 5 at the end, stack 1 is single, stacks 2 to 9 are full
    // and stack 10 is single: 1 + 16 + 1 = 18 tiles, which is 26 - 8.
    if (start % 2 == 1) {
        DrawStack(dc, start / 2, true);
    }
    for (int stack = (start + 1) / 2; stack < (m_length - end) / 2; ++stack) {
        DrawStack(dc, stack, false);
    }
    if (end % 2 == 1) {
        DrawStack(dc, (m_length - end) / 2, true);
    }
}

void CWallTileControl::DrawStack(CDC* dc, int stack, bool single) {
    const WallLayout& layout = kWallLayouts[m_direction];
    const int x = m_point.x + stack * layout.dx;
    const int y = m_point.y + stack * layout.dy;
    if (single) {
        g_TileResource.WallSingle(m_direction).DrawImage(dc, x, y + layout.singleDrop);
    } else {
        g_TileResource.WallDouble(m_direction).DrawImage(dc, x, y);
    }
}

} // namespace Mahjong
