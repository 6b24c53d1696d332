// The view's pixels: stones, the last-move cell, count marks, hover; black on the left; the hurry colour.
#include "OstrelTable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Ostrel::testing {
namespace {

using TableViewTest = OstrelTable;

// Writes a picture only when the environment names a folder; the checks never depend on it.
void SaveIfAsked(const ViewImage& image, const char* name) {
    if (const char* folder = std::getenv("OSTREL_SCREENSHOTS")) {
        image.Save(std::string(folder) + "/" + name + ".png");
    }
}

TEST_F(TableViewTest, StonesLastMoveAndHoverChangeTheirCells) {
    StartGame(ME, Rules(0, 0, 0));
    const CPoint origin = BoardOrigin();
    // The sample point lies 12 pixels right of and below the cell's corner, in view coordinates,
    // so the board's origin is added.
    auto at = [&](BYTE x, BYTE y) {
        const CPoint cell = CGoBoard::CellOrigin(x, y);
        return CPoint(origin.x + cell.x + 12, origin.y + cell.y + 12);
    };
    // Both baselines are read before any stone lies on the board, at the very pixels compared
    // again after the moves.
    const COLORREF empty = harness.RenderView().Pixel(at(3, 3).x, at(3, 3).y);
    const COLORREF emptyEdge = harness.RenderView().Pixel(at(4, 4).x, at(4, 4).y - 8);
    ClickPoint(3, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, OTHER, ME)));
    // The pointer rests on an empty point, so the hover mark can't be confused with a stone.
    harness.MouseMove(at(10, 10).x, at(10, 10).y);
    const ViewImage image = harness.RenderView();
    SaveIfAsked(image, "stones");
    EXPECT_NE(image.Pixel(at(3, 3).x, at(3, 3).y), empty);
    EXPECT_NE(image.Pixel(at(4, 4).x, at(4, 4).y - 8), emptyEdge) << "the white stone's ring";
    EXPECT_EQ(Board().LastMove(), CPoint(4, 4));
    EXPECT_EQ(Board().HoverPoint(), CPoint(10, 10));
    // The point (12, 12) is empty too but away from the pointer, which makes it the reference for
    // an unmarked crossing.
    EXPECT_NE(image.Pixel(at(10, 10).x, at(10, 10).y), image.Pixel(at(12, 12).x, at(12, 12).y));
}

// The pixels of a point's cell in the view.
std::vector<COLORREF> CellPixels(const ViewImage& image, CPoint boardOrigin, BYTE x, BYTE y) {
    // Pixels are gathered column by column, always in the same order, so two cells can be compared
    // as whole vectors whatever their places on the board.
    const CPoint cell = CGoBoard::CellOrigin(x, y);
    std::vector<COLORREF> pixels;
    for (int dx = 0; dx < CELL_SIZE; ++dx) {
        for (int dy = 0; dy < CELL_SIZE; ++dy) {
            pixels.push_back(image.Pixel(boardOrigin.x + cell.x + dx, boardOrigin.y + cell.y + dy));
        }
    }
    return pixels;
}

// Counts exact matches only; blended edge pixels of a nearly equal colour are left out.
int CountOf(const std::vector<COLORREF>& pixels, COLORREF colour) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// Pixels near white: a white number's strokes, smoothed at their edges.
int LightCount(const std::vector<COLORREF>& pixels) {
    // All three channels must exceed 200, so a strong single colour, such as a pure red mark, is
    // not taken for white.
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) {
        return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200;
    }));
}

TEST_F(TableViewTest, MoveNumbersAreWhiteOnBlackAndBlackOnWhiteAndFollowTheCells) {
    StartGame(ME, Rules(0, 0, 0));
    const CPoint origin = BoardOrigin();
    ClickPoint(3, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, OTHER, ME)));
    const ViewImage plain = harness.RenderView();
    const auto plainBlack = CellPixels(plain, origin, 3, 3);
    // These two zeros give the later checks their meaning: light pixels on the black stone, or
    // pure black ones on the white stone, can then only come from a number.
    EXPECT_EQ(LightCount(plainBlack), 0);
    EXPECT_EQ(CountOf(CellPixels(plain, origin, 4, 4), RGB(0, 0, 0)), 0);

    Board().SetShowNumbers(true);
    const ViewImage numbered = harness.RenderView();
    SaveIfAsked(numbered, "numbers");
    const auto one = CellPixels(numbered, origin, 3, 3);
    EXPECT_GT(LightCount(one), 3) << "1 in white on the black stone";
    EXPECT_GT(CountOf(CellPixels(numbered, origin, 4, 4), RGB(0, 0, 0)), 0)
        << "2 in black on the white stone";

    // Both taken back; the point's next stone carries its own number.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 2)));
    // After the take-back the cell must equal an empty neighbour from the earlier picture, with
    // neither stone nor number left behind.
    EXPECT_EQ(CellPixels(harness.RenderView(), origin, 3, 3), CellPixels(plain, origin, 3, 2));
    ClickPoint(5, 5);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(5, 5, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(6, 6, OTHER, ME)));
    ClickPoint(3, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME)));
    // With both first moves gone the count starts again: (5, 5) is 1, (6, 6) is 2 and this stone
    // is 3. A number left over from the point's first stone would be 1.
    EXPECT_EQ(Board().Cell(3, 3).number, 3);
    const auto three = CellPixels(harness.RenderView(), origin, 3, 3);
    EXPECT_GT(LightCount(three), 3);
    // Guards against a stale picture, since the same point showed a 1 before.
    EXPECT_NE(three, one);

    // An exact match is possible because the last move lies elsewhere in both pictures, at (4, 4)
    // then and at (7, 7) now.
    Board().SetShowNumbers(false);
    EXPECT_EQ(CellPixels(harness.RenderView(), origin, 3, 3), plainBlack);
}

// Slot 0 is the left one. Black sits in view chair 1 when ME starts and in view chair 0 when OTHER
// starts, and the slot has to follow.
TEST_F(TableViewTest, BlackIsAlwaysOnTheLeft) {
    StartGame(ME, Rules(0, 0, 0));
    EXPECT_EQ(View().BlackViewChair(), 1);
    EXPECT_EQ(View().ViewChairInSlot(0), 1);
    StartGame(OTHER, Rules(0, 0, 0));
    EXPECT_EQ(View().ViewChairInSlot(0), 0);
}

TEST_F(TableViewTest, SecondsLeftTurnLightFromFifteenToOne) {
    // With no main time and one period of 30 seconds, the clock counts down from 30 at once. OTHER
    // starts and so has black, whose clock is in slot 0.
    StartGame(OTHER, Rules(0, 30, 1));
    const CPoint clock = View().ClockPoint(0);
    // Counts exact matches of the hurry colour in a 60 by 14 pixel box from the clock's corner,
    // rendering afresh on each call so that it sees the present time.
    auto lightPixels = [&]() {
        const ViewImage image = harness.RenderView();
        int light = 0;
        for (int x = clock.x; x < clock.x + 60; ++x) {
            for (int y = clock.y; y < clock.y + 14; ++y) {
                light += image.Pixel(x, y) == HURRY_COLOUR ? 1 : 0;
            }
        }
        return light;
    };
    // The three samples sit on the edges of the range: 30 - 14 = 16 is still plain, 15 is the
    // first coloured second, and 0 is plain again.
    harness.Advance(14 * 1000); // 16 left
    EXPECT_EQ(lightPixels(), 0);
    harness.Advance(1000); // 15 left
    EXPECT_GT(lightPixels(), 0);
    SaveIfAsked(harness.RenderView(), "hurry");
    harness.Advance(15 * 1000); // 0 left
    EXPECT_EQ(lightPixels(), 0);
}

TEST_F(TableViewTest, TheCountMapMarksEmptyPoints) {
    StartGame(ME, Rules(0, 0, 0));
    ClickPoint(0, 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(0, 0, ME, OTHER)));
    const CPoint origin = BoardOrigin();
    const CPoint cell = CGoBoard::CellOrigin(9, 9);
    // Sampled 2 pixels inside the cell's corner, away from the crossing in its middle, before the
    // map is switched on.
    const COLORREF before = harness.RenderView().Pixel(origin.x + cell.x + 2, origin.y + cell.y + 2);
    Send(IDM_COUNT_MAP);
    EXPECT_TRUE(Board().CountMapShown());
    const ViewImage image = harness.RenderView();
    SaveIfAsked(image, "count");
    EXPECT_NE(image.Pixel(origin.x + cell.x + 2, origin.y + cell.y + 2), before);
    // The same command switches the map off again.
    Send(IDM_COUNT_MAP);
    EXPECT_FALSE(Board().CountMapShown());
}

TEST_F(TableViewTest, TheScoreWindowShowsOverTheBoard) {
    StartGame(OTHER, Rules(0, 0, 0));
    // Black is OTHER here and takes the first line, so its 3 is expected at index 0 of the scores
    // below.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(-3, 3)));
    CRect rect;
    View().m_scoreWindow.GetWindowRect(&rect);
    View().ScreenToClient(&rect);
    EXPECT_GT(rect.Width(), 100);
    EXPECT_GT(rect.Height(), 50);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    // Rendered on its own, so the pixel positions below count from the score window's corner and
    // not from the view's.
    const ViewImage window = harness.RenderWindow(View().m_scoreWindow);
    SaveIfAsked(window, "score-window");
    // Black's chair (the opponent) on the first line, in the light name colour.
    int light = 0;
    // The box covers the first line's name only: it stops short of the window's middle and spans
    // rows 79 to 90.
    for (int x = 40; x < window.Width() / 2 - 5; ++x) {
        for (int y = 79; y < 91; ++y) {
            const COLORREF pixel = window.Pixel(x, y);
            light += GetRValue(pixel) >= 180 && GetGValue(pixel) >= 180 && GetBValue(pixel) >= 180 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 0);
    const INT64 first = View().m_scoreWindow.Scores().score[0];
    EXPECT_EQ(first, 3);
}

} // namespace
} // namespace Ostrel::testing
