// The view's pixels: stones, the last-move cell, count marks, hover; black on the left; the hurry colour.
#include "OstrelTable.h"

#include <cstdlib>

namespace Ostrel::testing {
namespace {

using TableViewTest = OstrelTable;

void SaveIfAsked(const ViewImage& image, const char* name) {
    if (const char* folder = std::getenv("OSTREL_SCREENSHOTS")) {
        image.Save(std::string(folder) + "/" + name + ".png");
    }
}

TEST_F(TableViewTest, StonesLastMoveAndHoverChangeTheirCells) {
    StartGame(ME, Rules(0, 0, 0));
    const CPoint origin = BoardOrigin();
    auto at = [&](BYTE x, BYTE y) {
        const CPoint cell = CGoBoard::CellOrigin(x, y);
        return CPoint(origin.x + cell.x + 12, origin.y + cell.y + 12);
    };
    const COLORREF empty = harness.RenderView().Pixel(at(3, 3).x, at(3, 3).y);
    const COLORREF emptyEdge = harness.RenderView().Pixel(at(4, 4).x, at(4, 4).y - 8);
    ClickPoint(3, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, OTHER, ME)));
    harness.MouseMove(at(10, 10).x, at(10, 10).y);
    const ViewImage image = harness.RenderView();
    SaveIfAsked(image, "stones");
    EXPECT_NE(image.Pixel(at(3, 3).x, at(3, 3).y), empty);
    EXPECT_NE(image.Pixel(at(4, 4).x, at(4, 4).y - 8), emptyEdge) << "the white stone's ring";
    EXPECT_EQ(Board().LastMove(), CPoint(4, 4));
    EXPECT_EQ(Board().HoverPoint(), CPoint(10, 10));
    EXPECT_NE(image.Pixel(at(10, 10).x, at(10, 10).y), image.Pixel(at(12, 12).x, at(12, 12).y));
}

TEST_F(TableViewTest, BlackIsAlwaysOnTheLeft) {
    StartGame(ME, Rules(0, 0, 0));
    EXPECT_EQ(View().BlackViewChair(), 1);
    EXPECT_EQ(View().ViewChairInSlot(0), 1);
    StartGame(OTHER, Rules(0, 0, 0));
    EXPECT_EQ(View().ViewChairInSlot(0), 0);
}

TEST_F(TableViewTest, SecondsLeftTurnLightFromFifteenToOne) {
    StartGame(OTHER, Rules(0, 30, 1));
    const CPoint clock = View().ClockPoint(0);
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
    const COLORREF before = harness.RenderView().Pixel(origin.x + cell.x + 2, origin.y + cell.y + 2);
    Send(IDM_COUNT_MAP);
    EXPECT_TRUE(Board().CountMapShown());
    const ViewImage image = harness.RenderView();
    SaveIfAsked(image, "count");
    EXPECT_NE(image.Pixel(origin.x + cell.x + 2, origin.y + cell.y + 2), before);
    Send(IDM_COUNT_MAP);
    EXPECT_FALSE(Board().CountMapShown());
}

TEST_F(TableViewTest, TheScoreWindowShowsOverTheBoard) {
    StartGame(OTHER, Rules(0, 0, 0));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(-3, 3)));
    CRect rect;
    View().m_scoreWindow.GetWindowRect(&rect);
    View().ScreenToClient(&rect);
    EXPECT_GT(rect.Width(), 100);
    EXPECT_GT(rect.Height(), 50);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    const ViewImage window = harness.RenderWindow(View().m_scoreWindow);
    SaveIfAsked(window, "score-window");
    // Black's chair (the opponent) on the first line, in the light name colour.
    int light = 0;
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
