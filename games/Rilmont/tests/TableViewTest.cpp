// The view's pixels: stones and their numbers, the last-move cell, the hover marker, the stone icons by
// black's view chair, and the time digits.
#include "RilmontTable.h"

#include "classlib/CBitmap.h"
#include "classlib/CWinApp.h"

#include <cstdlib>

namespace Rilmont::testing {
namespace {

using TableViewTest = RilmontTable;

// Writes a picture only when the environment variable names a folder; otherwise it does nothing
// and no check depends on it.
void SaveIfAsked(const ViewImage& image, const char* name) {
    if (const char* folder = std::getenv("RILMONT_SCREENSHOTS")) {
        image.Save(std::string(folder) + "/" + name + ".png");
    }
}

// Counts pixels with all three channels at 200 or more, which picks out white digits without
// asking for an exact colour.
int CountLight(const ViewImage& image, int x, int y, int width, int height) {
    const auto pixels = Region(image, x, y, width, height);
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](COLORREF pixel) {
        return GetRValue(pixel) >= 200 && GetGValue(pixel) >= 200 && GetBValue(pixel) >= 200;
    }));
}

TEST_F(TableViewTest, AStoneAndItsNumberShowInItsCell) {
    StartGame(OTHER);
    // Numbers stay off for the first two pictures, so that the difference between them comes from
    // the stones.
    Board().SetShowNumbers(false);
    const CPoint origin = BoardOrigin();
    const CPoint cell = CGomokuBoard::CellOrigin(3, 3);
    const ViewImage empty = harness.RenderView();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, OTHER, ME)));
    // It is now the own turn. The click alone must draw the stone, with no server record for it,
    // and it also takes the last-move mark away from (3, 3).
    ClickPoint(14, 14);
    const ViewImage plain = harness.RenderView();
    EXPECT_NE(plain.Pixel(origin.x + cell.x + 15, origin.y + cell.y + 15),
              empty.Pixel(origin.x + cell.x + 15, origin.y + cell.y + 15));
    EXPECT_NE(Region(plain, origin.x + 444, origin.y + 444, 30, 30),
              Region(empty, origin.x + 444, origin.y + 444, 30, 30))
        << "the last point's stone at (444, 444)";
    Board().SetShowNumbers(true);
    const ViewImage numbered = harness.RenderView();
    SaveIfAsked(numbered, "numbers");
    // Both counts cover the same cell, so light pixels of the stone itself cancel out and the rise
    // comes from the number.
    const int whiteBefore = CountLight(plain, origin.x + cell.x, origin.y + cell.y, 30, 30);
    const int whiteAfter = CountLight(numbered, origin.x + cell.x, origin.y + cell.y, 30, 30);
    EXPECT_GT(whiteAfter, whiteBefore + 5) << "a white number on the black stone";
    // Cells are 31 pixels apart and 30 wide, so this offset gives the cell of (4, 3), which has no
    // stone.
    EXPECT_EQ(Region(numbered, origin.x + cell.x + 31, origin.y + cell.y, 30, 30),
              Region(plain, origin.x + cell.x + 31, origin.y + cell.y, 30, 30))
        << "the empty neighbour is untouched";
}

TEST_F(TableViewTest, TheLastMoveCellIsDrawnFromTheLastMoveColumn) {
    StartGame(OTHER);
    const CPoint origin = BoardOrigin();
    const CPoint cell = CGomokuBoard::CellOrigin(5, 5);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(5, 5, OTHER, ME)));
    const ViewImage last = harness.RenderView();
    // Removes the mark but leaves the stone, so any difference between the two pictures is due to
    // the mark.
    Board().SetLastMove(NoPoint, NoPoint);
    const ViewImage plain = harness.RenderView();
    EXPECT_NE(Region(last, origin.x + cell.x, origin.y + cell.y, 30, 30),
              Region(plain, origin.x + cell.x, origin.y + cell.y, 30, 30));
}

TEST_F(TableViewTest, TheHoverMarkerFollowsTheCursorOverClickablePointsOnly) {
    StartGame(ME);
    const CPoint origin = BoardOrigin();
    const ViewImage before = harness.RenderView();
    const CPoint at = PointCentre(6, 9);
    harness.MouseMove(at.x, at.y);
    EXPECT_EQ(Board().HoverPoint(), CPoint(6, 9));
    const ViewImage hovered = harness.RenderView();
    SaveIfAsked(hovered, "hover");
    // The area starts one pixel before the stone's cell: 9 + 31 * 6 = 195 and 9 + 31 * 9 = 288
    // from the board's origin. Its 33 pixels take in the 30 of the cell and a rim around it.
    const int left = origin.x + 9 + 31 * 6;
    const int top = origin.y + 9 + 31 * 9;
    EXPECT_NE(Region(hovered, left, top, 33, 33), Region(before, left, top, 33, 33));
    ClickPoint(6, 9);
    EXPECT_EQ(Board().HoverPoint(), CPoint(NoPoint, NoPoint)) << "the mask 0 drops the hover";
    // Moves to the neighbour (7, 9). That point is empty, but the board takes no clicks after the
    // own stone, so no marker may appear.
    harness.MouseMove(at.x + 31, at.y);
    EXPECT_EQ(Board().HoverPoint(), CPoint(NoPoint, NoPoint));
}

TEST_F(TableViewTest, SetBoardKeepsTheHoverAndShowsNoNumberOnATakenBackPoint) {
    StartGame(ME);
    Board().SetShowNumbers(true);
    ClickPoint(7, 7);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, OTHER, ME)));
    const CPoint at = PointCentre(2, 2);
    harness.MouseMove(at.x, at.y);
    // An assert, because the check after the take-back means nothing unless the hover was there
    // before it.
    ASSERT_EQ(Board().HoverPoint(), CPoint(2, 2));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(OTHER, OTHER, 1)));
    EXPECT_EQ(Board().HoverPoint(), CPoint(2, 2));
    EXPECT_EQ(Board().Cell(8, 8).colour, ColourEmpty);
    EXPECT_EQ(Board().Cell(8, 8).number, 0);
    // The model still holds number 2 for the point whose stone was taken back, while the board
    // must show 0. A board number therefore may not be copied from this table without looking at
    // the colour.
    EXPECT_EQ(Engine().Model().GetMoveNumbers()[PointIndex(8, 8)], 2);
}

TEST_F(TableViewTest, TheStoneIconsFollowBlacksViewChairThroughASwap) {
    StartGame(ME);
    // The icons are placed by view chair, so both server chairs are converted before any picture
    // is compared.
    const WORD mine = Engine().SwitchViewChairID(ME);
    const WORD theirs = Engine().SwitchViewChairID(OTHER);
    const CSize icon = View().StoneIconSize();
    auto iconAt = [&](const ViewImage& image, WORD viewChair) {
        const CPoint p = View().StoneIconPoint(viewChair);
        return Region(image, p.x, p.y, icon.cx, icon.cy);
    };
    const ViewImage before = harness.RenderView();
    SaveIfAsked(before, "table");
    // If the two icons looked alike, the crossed comparisons after the swap would hold even with
    // nothing exchanged.
    ASSERT_NE(iconAt(before, mine), iconAt(before, theirs));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SWAP_COLOR));
    const ViewImage after = harness.RenderView();
    SaveIfAsked(after, "swapped");
    EXPECT_EQ(iconAt(after, mine), iconAt(before, theirs));
    EXPECT_EQ(iconAt(after, theirs), iconAt(before, mine));
}

// Reads the drawn time back as cell numbers by comparing pixels, so the tests can state digits
// instead of colours.
class TimeDigits : public RilmontTable {
protected:
    // The five cells that DrawTimeDigits draws for these seconds, compared with the picture's cells.
    std::vector<int> CellsShown(UINT seconds) {
        const CSize digit = View().DigitSize();
        // Five slots, each one digit wide plus a gap of 3 pixels, the spacing the comparison below
        // relies on.
        const int width = 5 * (digit.cx + 3);
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        // Runs a painter on a fresh black bitmap and returns its pixels row by row. All pictures
        // have the same size and ground, so they can be compared index by index.
        auto draw = [&](const std::function<void(CDC&)>& paint) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bitmap;
            bitmap.CreateCompatibleBitmap(&screen, width, digit.cy);
            CBitmap* old = dc.SelectObject(&bitmap);
            dc.FillSolidRect(0, 0, width, digit.cy, RGB(0, 0, 0));
            paint(dc);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < digit.cy; ++y) {
                for (int x = 0; x < width; ++x) {
                    pixels.push_back(dc.GetPixel(x, y));
                }
            }
            // The bitmap is destroyed before the device context, so it must not be selected any
            // more when the function ends.
            dc.SelectObject(old);
            return pixels;
        };
        const auto shown = draw([&](CDC& dc) { View().DrawTimeDigits(&dc, 0, 0, seconds); });
        CBitImage strip;
        strip.LoadFromResource(AfxGetInstanceHandle(), IDB_TIME_DIGITS);
        std::vector<int> cells;
        for (int slot = 0; slot < 5; ++slot) {
            // -1 stays when no cell of the strip matches, and since no expected list contains it,
            // the test then fails.
            int match = -1;
            for (int cell = 0; cell < TIME_DIGIT_CELLS && match < 0; ++cell) {
                const auto reference = draw([&](CDC& dc) {
                    // Draws the candidate at the slot's own place, with magenta as the transparent
                    // colour, so that the black ground shows through.
                    strip.TransDrawImage(&dc, slot * (digit.cx + 3), 0, digit.cx, digit.cy, cell * digit.cx,
                                         0, RGB(255, 0, 255));
                });
                bool same = true;
                for (int y = 0; y < digit.cy && same; ++y) {
                    // Compares only the digit's own columns; the 3 pixel gap after it is left out.
                    for (int x = slot * (digit.cx + 3); x < slot * (digit.cx + 3) + digit.cx; ++x) {
                        same = same && shown[y * width + x] == reference[y * width + x];
                    }
                }
                match = same ? cell : -1;
            }
            cells.push_back(match);
        }
        return cells;
    }
};

// 125 s is 2 min 5 s: cells 0, 2, then 10 as the separator, then 0, 5. 5999 s is 99:59, the
// longest time five cells can hold, and 6000 s and above show the same.
TEST_F(TimeDigits, MinutesAndSecondsComeFromTheirCellsAndLongTimesAreClamped) {
    const struct {
        UINT seconds;
        std::vector<int> cells;
    } cases[] = {
        {0, {0, 0, 10, 0, 0}},    {125, {0, 2, 10, 0, 5}},  {5999, {9, 9, 10, 5, 9}},
        {6000, {9, 9, 10, 5, 9}}, {7200, {9, 9, 10, 5, 9}}, {65535, {9, 9, 10, 5, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellsShown(c.seconds), c.cells) << c.seconds << " s";
    }
}

TEST_F(TimeDigits, TheInfoPanelShowsTheRuleTimeAndTheSecondsLeft) {
    StartGame(ME, 125);
    const WORD mine = Engine().SwitchViewChairID(ME);
    EXPECT_EQ(View().RuleTime(), 125);
    // Three seconds pass on the own clock, which runs because the own chair is black and moves
    // first: 125 - 3 = 122. The rule time stays at 125.
    harness.Advance(3000);
    EXPECT_EQ(View().SecondsLeft(mine), 122);
    const ViewImage image = harness.RenderView();
    const CPoint clock = View().m_ptClock[mine];
    const CSize digit = View().DigitSize();
    // The second time is drawn 27 pixels below the first, so two areas of equal size are compared,
    // and they must differ in the last digit.
    EXPECT_NE(Region(image, clock.x, clock.y, 5 * (digit.cx + 3), digit.cy),
              Region(image, clock.x, clock.y + 27, 5 * (digit.cx + 3), digit.cy))
        << "02:05 above 02:02";
}

} // namespace
} // namespace Rilmont::testing
