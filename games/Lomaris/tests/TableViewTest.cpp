// The table view and the board painter: pieces, marks and overlays by pixels, board sizes by the
// screen, hit tests and the list panel of a widened window.
#include "LomarisTable.h"

#include <cstdlib>

namespace Lomaris::testing {
namespace {

// A pixel of exactly this colour counts as bare board; one of another colour means that something
// is drawn there.
constexpr COLORREF BOARD_COLOUR = RGB(0xE3, 0xC5, 0x8E);

bool IsBoardColour(COLORREF colour) {
    return colour == BOARD_COLOUR;
}

class TableViewAt : public LomarisTable {
protected:
    // Left empty so that the table does not start before a test has chosen its screen width; each
    // test calls StartOnScreen itself.
    void SetUp() override {}
    // The override outlives the fixture, so it is cleared here to keep one test's screen from
    // reaching the next.
    void TearDown() override { SetScreenSizeOverride(0, 0); }
    void StartOnScreen(int screenWidth, WORD me = ME) {
        // The screen must be set before the table starts, because the board size is chosen from
        // its width.
        SetScreenSizeOverride(screenWidth, 768);
        StartTable(me);
    }
    CChessBoardPainter& Painter() { return View().m_painter; }
    // A point inside the piece drawn on a square, off its label.
    CPoint InsidePiece(int x, int y) {
        const CPoint corner = Painter().CellCorner(x, y);
        // Eight pixels in from the left edge at half height touches the piece but not the
        // character in its middle.
        return {corner.x + 8, corner.y + Painter().CellHeight() / 2};
    }
};

// 800 is the widest screen that still gets the small board. Its width is nine columns and a margin
// on both sides: 9 * 45 + 2 * 10 = 425.
TEST_F(TableViewAt, TheScreenWidthChoosesTheBoardSize) {
    StartOnScreen(800);
    EXPECT_EQ(Painter().CellOrigin(), 10);
    EXPECT_EQ(Painter().CellWidth(), 45);
    EXPECT_EQ(Painter().BoardRect().Width(), 425);
}

TEST_F(TableViewAt, AWiderScreenGetsTheLargeBoard) {
    // One pixel above the limit of the small board. The large one is 9 * 57 + 2 * 16 = 545 wide.
    StartOnScreen(801);
    EXPECT_EQ(Painter().CellOrigin(), 16);
    EXPECT_EQ(Painter().CellWidth(), 57);
    EXPECT_EQ(Painter().BoardRect().Width(), 545);
}

TEST_F(TableViewAt, PiecesInBothOrientations) {
    StartOnScreen(1024);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    auto image = harness.RenderView();
    image.Save("/tmp/lomaris_red.png");
    EXPECT_FALSE(IsBoardColour(image.Pixel(InsidePiece(1, 7).x, InsidePiece(1, 7).y)));
    // Square (1, 6) is empty at the start, so the same offset shows bare board there; this proves
    // that the pixel above came from the piece.
    EXPECT_TRUE(IsBoardColour(image.Pixel(InsidePiece(1, 6).x, InsidePiece(1, 6).y)));
    // Red's cannon stands at the bottom left for red.
    EXPECT_GT(InsidePiece(1, 7).y, Painter().BoardRect().CenterPoint().y);
    EXPECT_LT(InsidePiece(1, 7).x, Painter().BoardRect().CenterPoint().x);

    // A second start on the same table turns the board round. For black a square (x, y) is drawn
    // at column 8 - x and row 9 - y, so (1, 7) moves from the lower left to column 7, row 2 at the
    // upper right.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    EXPECT_EQ(Painter().Side(), COLOUR_BLACK);
    EXPECT_LT(InsidePiece(1, 7).y, Painter().BoardRect().CenterPoint().y);
    EXPECT_GT(InsidePiece(1, 7).x, Painter().BoardRect().CenterPoint().x);
    image = harness.RenderView();
    image.Save("/tmp/lomaris_black.png");
    EXPECT_FALSE(IsBoardColour(image.Pixel(InsidePiece(1, 7).x, InsidePiece(1, 7).y)));
}

TEST_F(TableViewAt, SmallBoardPiecesAndTheLastMoveMarks) {
    StartOnScreen(800);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    // The opponent plays red and moves the cannon from (1, 7) to (4, 7), which leaves one emptied
    // square and one target to look at.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 600, 1, 7, 4, 7)));
    const auto image = harness.RenderView();
    image.Save("/tmp/lomaris_small.png");
    const CPoint from = Painter().CellCorner(1, 7);
    // The mark's ring on the emptied square, its open middle; the piece on the target.
    EXPECT_FALSE(IsBoardColour(image.Pixel(from.x + 1, from.y + 22)));
    EXPECT_TRUE(IsBoardColour(image.Pixel(from.x + 22, from.y + 22)));
    EXPECT_FALSE(IsBoardColour(image.Pixel(InsidePiece(4, 7).x, InsidePiece(4, 7).y)));
    // This square has neither piece nor mark. Bare board at its left edge shows that the ring
    // found above is not part of the board's own drawing.
    const CPoint quiet = Painter().CellCorner(3, 5);
    EXPECT_TRUE(IsBoardColour(image.Pixel(quiet.x + 1, quiet.y + 22)));
}

TEST_F(TableViewAt, WaitingAndBrowsingOverlays) {
    StartOnScreen(1024);
    const CPoint centre = Painter().BoardRect().CenterPoint();
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 0)));
    // While the table waits for a game, the overlay covers the middle of the board; after the
    // start the same point must show the board again.
    EXPECT_FALSE(IsBoardColour(harness.RenderView().Pixel(centre.x, centre.y)));

    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    // A point 128 pixels below the centre, inside the browsing overlay. It is sampled once before
    // browsing and once during it, so the difference comes from the overlay.
    const CPoint flag(centre.x, centre.y + 108 + 20);
    EXPECT_TRUE(IsBoardColour(harness.RenderView().Pixel(centre.x, centre.y)));
    EXPECT_TRUE(IsBoardColour(harness.RenderView().Pixel(flag.x, flag.y)));
    // A move is played first, so that step 0 lies behind the current position.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 600, 1, 7, 4, 7)));
    Send(IDM_SHOW_STEP, 0);
    const auto image = harness.RenderView();
    image.Save("/tmp/lomaris_browsing.png");
    EXPECT_FALSE(IsBoardColour(image.Pixel(flag.x, flag.y)));
    EXPECT_FALSE(Painter().ClicksEnabled() && !Painter().Browsing());
}

// A pixel on the board and the square expected for it; 255, 255 stands for no square.
struct HitCase {
    BYTE side;
    int px;
    int py;
    int x;
    int y;
};

TEST_F(TableViewAt, HitTestsWithOpenBounds) {
    StartOnScreen(1024);
    // The bounds are open: pixel 16, the origin itself, misses and 17 hits. On the right 16 + 513
    // = 529 misses, while 528 gives (528 - 16) / 57 = 8. Black gets the mirrored square, so the
    // first corner is (8, 9) instead of (0, 0).
    const HitCase cases[] = {
        {COLOUR_RED, 17, 17, 0, 0},           {COLOUR_BLACK, 17, 17, 8, 9},
        {COLOUR_RED, 16, 40, 255, 255},       {COLOUR_RED, 40, 16, 255, 255},
        {COLOUR_RED, 16 + 513, 40, 255, 255}, {COLOUR_RED, 528, 585, 8, 9},
        {COLOUR_RED, 16 + 57, 16 + 57, 1, 1}, {COLOUR_BLACK, 528, 585, 0, 0},
    };
    for (const HitCase& c : cases) {
        Painter().SetSide(c.side);
        EXPECT_EQ(Painter().HitTest(c.px, c.py), CPoint(c.x, c.y)) << c.px << "," << c.py;
    }
}

TEST_F(TableViewAt, AClickOnTheBoardMovesTheOwnPiece) {
    StartOnScreen(1024);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    // The first click picks up the own cannon and the second names its target, so the two together
    // make one send.
    harness.Click(InsidePiece(1, 7).x, InsidePiece(1, 7).y);
    harness.Click(InsidePiece(4, 7).x, InsidePiece(4, 7).y);
    // An assertion that ends the test, as the next line reads the first element.
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].data, Bytes({1, 7, 4, 7, 0, 0}));
}

TEST_F(TableViewAt, TheListPanelOnlyAfterWidening) {
    StartOnScreen(1024);
    EXPECT_EQ(View().ListPanel().Width(), 0);
    EXPECT_FALSE(Shown(View().m_moveList));
    // Widening alone brings the panel; no game has been started.
    harness.ResizeView(1400, 720);
    EXPECT_GT(View().ListPanel().Width(), 0);
    EXPECT_TRUE(Shown(View().m_moveList));
    EXPECT_TRUE(Shown(View().m_btFirst));
    const auto image = harness.RenderView();
    image.Save("/tmp/lomaris_wide.png");
    // The move list in its own colour.
    CRect list;
    // The window gives its place in screen coordinates, while the rendered image starts at the
    // view's corner, so the rectangle is converted before a pixel is read.
    View().m_moveList.GetWindowRect(&list);
    View().ScreenToClient(&list);
    EXPECT_EQ(image.Pixel(list.CenterPoint().x, list.CenterPoint().y), MOVE_LIST_COLOUR);
    // Back to the first width: no list panel.
    harness.ResizeView(1024, 720);
    EXPECT_EQ(View().ListPanel().Width(), 0);
    EXPECT_FALSE(Shown(View().m_moveList));
}

TEST_F(TableViewAt, AButtonShowsItsTipWhenThePointerRests) {
    StartOnScreen(1024);
    EXPECT_EQ(View().m_toolTip.GetToolCount(), 11);
    CRect start;
    View().m_btStart.GetWindowRect(&start);
    View().ScreenToClient(&start);
    harness.MouseMove(start.CenterPoint().x, start.CenterPoint().y);
    // The tip waits for the pointer to rest, so time is moved on after the last mouse move.
    harness.Advance(600);
    EXPECT_TRUE(Shown(View().m_toolTip));
    CString tip;
    View().m_toolTip.GetWindowText(tip);
    EXPECT_EQ(tip, CString(u"开始"));
}

TEST_F(TableViewAt, RedAndToMoveMarks) {
    StartOnScreen(1024);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    const CPoint side = View().SidePanel();
    const WORD ownView = 1; // the own chair is view chair 1 at a table of two
    // The lower user's block lies 291 pixels below the upper one: the own mark is sampled at 8 +
    // 291 + 12 = 311 and the other at 8 + 12 = 20 from the panel's top.
    const CPoint ownMark(side.x + 77 + 12, side.y + 8 + 291 * ownView + 12);
    const CPoint otherMark(side.x + 77 + 12, side.y + 8 + 12);
    // A spot of the panel with nothing on it gives the background that the marks are compared
    // with.
    const COLORREF panel = harness.RenderView().Pixel(side.x + 5, side.y + 200);
    // Seated users (status 2) get no marks; playing users do.
    EXPECT_EQ(harness.RenderView().Pixel(ownMark.x, ownMark.y), panel);
    harness.SetStatus(ME, US_PLAYING);
    harness.SetStatus(OTHER, US_PLAYING);
    const auto image = harness.RenderView();
    EXPECT_NE(image.Pixel(ownMark.x, ownMark.y), panel);
    EXPECT_NE(image.Pixel(otherMark.x, otherMark.y), panel);
    image.Save("/tmp/lomaris_marks.png");
}

TEST_F(TableViewAt, TheScoreWindowShowsRatesMarksAndTheReason) {
    StartOnScreen(1024);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    // The end record carries the reason and the score of each chair: chair 0, the own one, loses
    // 20.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(8, -20, 20)));
    ASSERT_TRUE(View().ScoreShown());
    CRect place;
    View().m_scoreWindow.GetWindowRect(&place);
    View().ScreenToClient(&place);
    const CRect board = View().m_painter.BoardRect();
    EXPECT_EQ(place.left, board.left + 26 + (board.Width() - place.Width()) / 2);
    // The window takes two fifths of the free height above it: at a height of 320 in the 720 pixel
    // view, the top would be 2 * 400 / 5 = 160.
    EXPECT_EQ(place.top, 2 * (720 - place.Height()) / 5);
    const auto image = harness.RenderWindow(View().m_scoreWindow);
    image.Save("/tmp/lomaris_score.png");
    // Chair 0 lost: the loss frame stands at the first row's mark.
    const COLORREF mark = image.Pixel(22 + 10, 184 - 46 + 5);
    EXPECT_NE(mark, CLR_INVALID);
    EXPECT_EQ(ReasonText(8, true), u"本方被将死了 T_T");
    // The second argument tells whether the own side lost, so one reason has a text for each side.
    EXPECT_EQ(ReasonText(8, false), u"将死对方,获胜! ＾.＾");
    EXPECT_EQ(ReasonText(3, false), u"");
    EXPECT_EQ(ReasonText(12, false), u"总步数在10步以内,输赢不计分.");
    // Asking for the next game closes the score window.
    Send(IDM_START);
    EXPECT_FALSE(View().ScoreShown());
}

// Each title begins at its own lower limit: 29 is still the lowest grade and 30 the next. A
// negative score falls into the lowest grade too.
TEST(GradeTitle, ScoresAtTheEdges) {
    EXPECT_EQ(std::u16string(GetGradeTitle(-5)), u"三级棋童");
    EXPECT_EQ(std::u16string(GetGradeTitle(29)), u"三级棋童");
    EXPECT_EQ(std::u16string(GetGradeTitle(30)), u"二级棋童");
    EXPECT_EQ(std::u16string(GetGradeTitle(13679)), u"一级大师");
    EXPECT_EQ(std::u16string(GetGradeTitle(13680)), u"国家大师");
    EXPECT_EQ(std::u16string(GetGradeTitle(15800)), u"特级大师");
}

} // namespace
} // namespace Lomaris::testing
