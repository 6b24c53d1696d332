// The tile controls drawn into a memory context from strips whose every column has its own colour: which
// face lands where, in which order where tiles overlap, and the hand's hit testing and hover.
#include "TileTestPictures.h"

#include "Mahjong/CDiscardTileControl.h"
#include "Mahjong/CHandTileControl.h"
#include "Mahjong/CTableTileControl.h"
#include "Mahjong/CUserTileControl.h"
#include "Mahjong/CWallTileControl.h"
#include "Mahjong/CWeaveTileControl.h"
#include "classlib/Cursor.h"

#include <string>
#include <vector>

namespace Mahjong::testing {
namespace {

// A 2 by 2 tile covers little more than its corner pixel, so a probe at an expected offset fails
// once the tile is two pixels off in either axis.
constexpr PictureSizes kDots{2, 2};    // no two tiles of a layout touch
// These tiles are larger than the steps between them, such as 34 across in a bottom discard row,
// so a pixel shared by two tiles tells which was drawn last.
constexpr PictureSizes kLarge{60, 40}; // neighbours overlap
constexpr int X = 500;
constexpr int Y = 400;

// Directions 0 to 3 give 30, 50, 70 and 90, so a face taken from another direction's strip reads
// as -1 in ColumnAt instead of passing.
int TableGreen(int direction) {
    return GREEN_TABLE + 20 * direction;
}

// x and y are offsets from (X, Y), the position given to the control; column is the strip column
// expected there, 0 being the blank face.
struct Face {
    int x;
    int y;
    int column;
};

// g_TileResource is global and outlives a test, so SetUp loads the pictures anew each time. The
// canvas is a member, so each test starts on plain background.
class MennickTiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadMennickPictures(kDots)); }
    void ExpectFaces(const std::vector<Face>& faces, int green) {
        for (const Face& face : faces) {
            EXPECT_EQ(canvas.ColumnAt(X + face.x, Y + face.y, green), face.column)
                << "at (" << face.x << ", " << face.y << ")";
        }
    }
    Canvas canvas;
};

class MennickOverlaps : public MennickTiles {
protected:
    void SetUp() override { ASSERT_TRUE(LoadMennickPictures(kLarge)); }
};

class GalmireTiles : public MennickTiles {
protected:
    void SetUp() override { ASSERT_TRUE(LoadGalmirePictures(kDots)); }
    // Puts Mennick's pictures back, because the global set would otherwise still hold Galmire's
    // when the test is over.
    void TearDown() override { ASSERT_TRUE(LoadMennickPictures(kDots)); }
};

// --- strip ---

TEST_F(MennickTiles, AStripDrawsTheColumnOfTheTileAndNothingForAByteThatIsNoTileOrBeyondIt) {
    struct Case {
        BYTE tile;
        int column;
    };
    // Mennick's strips hold the blank face and the three suits: no honours.
    const Case cases[] = {{0x00, 0},  {0x01, 1},  {0x09, 9},  {0x11, 10}, {0x29, 27},
                          {0x31, -1}, {0x37, -1}, {0x38, -1}, {0x0A, -1}, {0xFF, -1}};
    CTileStrip& strip = g_TileResource.TableStrip(DIRECTION_BOTTOM);
    EXPECT_EQ(strip.GetTileWidth(), 2);
    EXPECT_EQ(strip.GetSpacing1(), 34);
    for (const Case& c : cases) {
        // Wipes the previous case's tile; without this a byte that draws nothing would show the
        // old column instead of -1.
        canvas.dc.FillSolidRect(X, Y, 2, 2, kBackground);
        // DrawTile is expected to return true even for a byte that has no column, so its result
        // does not tell whether anything was drawn.
        EXPECT_TRUE(strip.DrawTile(&canvas.dc, c.tile, X, Y));
        // Probes the far pixel of the 2 by 2 tile, so a picture cut short by a pixel is noticed
        // too.
        EXPECT_EQ(canvas.ColumnAt(X + 1, Y + 1, TableGreen(DIRECTION_BOTTOM)), c.column) << int(c.tile);
    }
}

TEST_F(GalmireTiles, GalmireStripsHoldTheHonours) {
    CTileStrip& strip = g_TileResource.TableStrip(DIRECTION_TOP);
    EXPECT_EQ(strip.GetSpacing2(), 41);
    strip.DrawTile(&canvas.dc, 0x37, X, Y);
    // Ten pixels to the right is clear of the two-pixel tile before it, so the -1 expected there
    // can only mean that 0x38 drew nothing.
    strip.DrawTile(&canvas.dc, 0x38, X + 10, Y);
    EXPECT_EQ(canvas.ColumnAt(X, Y, TableGreen(DIRECTION_TOP)), 34);
    EXPECT_EQ(canvas.ColumnAt(X + 10, Y, TableGreen(DIRECTION_TOP)), -1);
}

// --- wall ---

TEST_F(MennickTiles, TheWallDrawsSinglesAndStacksFromTheDirectionsStartEnd) {
    struct Case {
        int direction;
        WORD head;
        WORD tail;
        const char* stacks; // per stack from the start end: D double, S single, . nothing
    };
    // The head lies at the start end for directions 0 and 3 and at the far end for 1 and 2, so
    // head 3 reads ".SDDD..." for direction 3 but "...DDDS." for direction 1. The tail takes from
    // the opposite end.
    const Case cases[] = {
        {3, 0, 0, "DDDDDDDDDDDDD"},   {3, 1, 1, "SDDDDDDDDDDDS"}, {3, 26, 0, "............."},
        {3, 13, 13, "............."}, {3, 3, 0, ".SDDDDDDDDDDD"}, {1, 3, 0, "DDDDDDDDDDDS."},
        {0, 2, 1, ".DDDDDDDDDDDS"},   {2, 2, 1, "SDDDDDDDDDDD."},
    };
    // Per direction: the x step and y step from one stack to the next, then how much lower a
    // single tile is drawn than a double at the same stack. Stack 2 of direction 0 thus has its
    // double at (6, 32) and its single at (6, 45).
    const int steps[4][3] = {{3, 16, 13}, {34, 0, 16}, {-3, 16, 13}, {31, 0, 15}};
    for (const Case& c : cases) {
        Canvas fresh;
        CWallTileControl wall;
        wall.SetDirection(c.direction);
        wall.SetPosition(X, Y);
        ASSERT_TRUE(wall.SetWallTiles(c.head, c.tail, WALL_LENGTH));
        wall.DrawTileControl(&fresh.dc);
        std::string shown;
        for (int k = 0; k < 13; ++k) {
            const int x = X + k * steps[c.direction][0];
            const int y = Y + k * steps[c.direction][1];
            // The two pictures differ in green as well as in height: direction 3 has 180 for a
            // double and 230 for a single.
            const bool isDouble = fresh.GreenAt(x, y) == GREEN_WALL_DOUBLE + 10 * c.direction;
            const bool isSingle =
                fresh.GreenAt(x, y + steps[c.direction][2]) == GREEN_WALL_SINGLE + 10 * c.direction;
            shown += isDouble ? 'D' : isSingle ? 'S' : '.';
        }
        EXPECT_EQ(shown, c.stacks) << "direction " << c.direction << " head " << c.head << " tail " << c.tail;
    }
}

TEST_F(MennickTiles, TheWallRefusesWhatItCannotHold) {
    CWallTileControl wall;
    wall.SetPosition(X, Y);
    ASSERT_TRUE(wall.SetWallTiles(4, 0, WALL_LENGTH));
    // 20 and 7 make 27 taken tiles, one more than the 26 that 13 full stacks hold. The next two
    // calls try a wall of 27 and a wall of none. A refused call must leave the earlier state as it
    // was.
    EXPECT_FALSE(wall.SetWallTiles(20, 7, WALL_LENGTH));
    EXPECT_FALSE(wall.SetWallTiles(0, 0, 27));
    EXPECT_FALSE(wall.SetWallTiles(0, 0, 0));
    wall.DrawTileControl(&canvas.dc);
    // Still 4 taken from the head, which is the bottom seat's far end: stacks 0..10 stand.
    EXPECT_EQ(canvas.GreenAt(X + 34 * 10, Y), GREEN_WALL_DOUBLE + 10);
    EXPECT_EQ(canvas.GreenAt(X + 34 * 11, Y), -1);
}

// --- concealed tiles ---

TEST_F(MennickTiles, ConcealedTilesStandWhereTheirDirectionPutsThem) {
    struct Case {
        int direction;
        std::vector<CPoint> points; // tiles 0..2, then the drawn tile
    };
    // Direction 1 is absent because the test set has no concealed picture for it. The drawn tile
    // stands apart from the row: in direction 3 the row starts at 40 and steps by 31, while the
    // drawn tile is at 0.
    const Case cases[] = {
        {0, {{0, 40}, {3, 56}, {6, 72}, {-5, 15}}},
        {2, {{6, -124}, {3, -108}, {0, -92}, {-5, -67}}},
        {3, {{40, 0}, {71, 0}, {102, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Canvas fresh;
        CUserTileControl user;
        user.SetDirection(c.direction);
        user.SetPosition(X, Y);
        ASSERT_TRUE(user.SetTileCount(3, 1));
        user.DrawTileControl(&fresh.dc);
        for (const CPoint point : c.points) {
            EXPECT_EQ(fresh.GreenAt(X + point.x, Y + point.y), GREEN_CONCEALED + 10 * c.direction)
                << c.direction << ": " << point.x << ", " << point.y;
        }
        user.SetDrawnTileFlag(0);
        // Needs a canvas of its own, as the first one still shows the drawn tile from the pass
        // before.
        Canvas withoutDrawn;
        user.DrawTileControl(&withoutDrawn.dc);
        EXPECT_EQ(withoutDrawn.GreenAt(X + c.points[3].x, Y + c.points[3].y), -1);
    }
    CUserTileControl bottom;
    bottom.SetDirection(DIRECTION_BOTTOM);
    // The drawn tile has its own argument, and 14 in the first one is refused.
    EXPECT_FALSE(bottom.SetTileCount(14, 0));
}

TEST_F(GalmireTiles, GalmiresOpponentStandsInARowWithTheDrawnTileOnTheLeft) {
    CUserTileControl user;
    user.SetDirection(DIRECTION_TOP);
    user.SetPosition(X, Y);
    user.SetTileCount(2, 1);
    user.DrawTileControl(&canvas.dc);
    // The drawn tile is at -40 and the two standing tiles are at 0 and 29. The probe at 58, where
    // a third would stand, must find nothing.
    for (const int x : {-40, 0, 29}) {
        EXPECT_EQ(canvas.GreenAt(X + x, Y), GREEN_CONCEALED + 30) << x;
    }
    EXPECT_EQ(canvas.GreenAt(X + 58, Y), -1);
}

// --- discards ---

const BYTE kTen[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11};

// Every tile in kTen has a different column, its index plus one, so a column found on the canvas
// names the tile. With eight to a row, tile 7 ends row 0 and tile 9 is slot 1 of row 1.
TEST_F(MennickTiles, DiscardsFillRowsOfEightAndTheArrowMarksTheNewest) {
    struct Case {
        int direction;
        std::vector<Face> faces; // tiles 0, 7, 9 (columns 1, 8, 10)
        CPoint arrow;            // of tile 9: k 1, r 1
    };
    // In direction 0 a slot adds (3, 18) and a row adds 50 to x: tile 7 is at (21, 126) and tile 9
    // at (53, 18). Direction 3 starts 14 above the position and its rows go up by 35, so tile 9 is
    // at (30, -49). The arrow's point is absolute, not an offset.
    const Case cases[] = {
        {0, {{0, 0, 1}, {21, 126, 8}, {53, 18, 10}}, {X + 2 + 50 + 18, Y + 18 + 11}},
        {1, {{0, 0, 1}, {-238, 0, 8}, {-34, 35, 10}}, {X - 34 + 16, Y + 35 + 16}},
        {2, {{0, 0, 1}, {21, -126, 8}, {-47, -18, 10}}, {X + 2 - 50 + 37, Y - 18 + 10}},
        {3, {{0, -14, 1}, {210, -14, 8}, {30, -49, 10}}, {X + 30 + 14, Y - 35 + 7}},
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 1024, 720, kBackground);
        CDiscardTileControl pile;
        pile.SetDirection(c.direction);
        pile.SetPosition(X, Y);
        ASSERT_TRUE(pile.SetDiscardTiles(kTen, 10));
        pile.DrawTileControl(&canvas.dc);
        ExpectFaces(c.faces, TableGreen(c.direction));
        EXPECT_EQ(pile.GetLastDiscardPos(), c.arrow) << c.direction;
    }
}

TEST_F(MennickTiles, TheTwentyFifthDiscardDropsTheOldestAndTwentyFiveAreRefused) {
    CDiscardTileControl pile;
    for (BYTE i = 0; i < 24; ++i) {
        // The remainder keeps the bytes within 0x01 to 0x09, so the first two differ and the shift
        // by one can be seen at index 0.
        pile.AddDiscardTile(static_cast<BYTE>(0x01 + i % 9));
    }
    ASSERT_TRUE(pile.AddDiscardTile(0x29));
    EXPECT_EQ(pile.GetTileCount(), 24);
    EXPECT_EQ(pile.GetTiles()[0], 0x02);
    EXPECT_EQ(pile.GetTiles()[23], 0x29);
    // A copy is needed: comparing the pile's own tiles with themselves after the refused call
    // would prove nothing.
    const std::vector<BYTE> kept(pile.GetTiles(), pile.GetTiles() + 24);
    const BYTE many[25] = {};
    EXPECT_FALSE(pile.SetDiscardTiles(many, 25));
    EXPECT_EQ(std::vector<BYTE>(pile.GetTiles(), pile.GetTiles() + 24), kept);
}

TEST_F(MennickOverlaps, DiscardsOverlapInTheirDirectionsOrder) {
    struct Case {
        int direction;
        CPoint point;
        int column; // the tile on top there
    };
    // Each point lies inside both tiles named beside it. For direction 0, tile 0 covers y 0 to 39
    // and tile 1, at (3, 18), covers y 18 to 57, so (10, 30) is in both, while tile 2 starts at y
    // 36 and stays out of it.
    const Case cases[] = {
        {0, {10, 30}, 2}, // oldest first: tile 1 over tile 0
        {1, {3, 10}, 2},  // oldest first: tile 1 (at -34) over tile 0
        {2, {20, 10}, 1}, // newest first: tile 0 over tile 1
        {2, {5, 5}, 9},   // the first column before the rest: tile 8 over tile 0
        {3, {35, 0}, 1},  // newest first: tile 0 over tile 1
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 1024, 720, kBackground);
        CDiscardTileControl pile;
        pile.SetDirection(c.direction);
        pile.SetPosition(X, Y);
        pile.SetDiscardTiles(kTen, 10);
        pile.DrawTileControl(&canvas.dc);
        EXPECT_EQ(canvas.ColumnAt(X + c.point.x, Y + c.point.y, TableGreen(c.direction)), c.column)
            << c.direction << ": " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(GalmireTiles, GalmiresDiscardsKeepRowsOfTwelve) {
    CDiscardTileControl bottom;
    bottom.SetDirection(DIRECTION_BOTTOM);
    bottom.SetPosition(X, Y);
    // Twelve tiles fill the first row and the thirteenth opens the second. 0x31 has column 28,
    // which Mennick's strips lack.
    const BYTE thirteen[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x31};
    bottom.SetDiscardTiles(thirteen, 13);
    bottom.DrawTileControl(&canvas.dc);
    // Tile 11 is 11 steps of 29 to the left; tile 12 is back at x 0, one row of 30 lower. The top
    // seat mirrors this, running right and going up from -11 to -41.
    ExpectFaces({{0, 0, 1}, {-29 * 11, 0, 12}, {0, 30, 28}}, TableGreen(DIRECTION_BOTTOM));
    EXPECT_EQ(bottom.GetLastDiscardPos(), CPoint(X - 2, Y + 42 - 11));

    // Both piles share the canvas without a clear: the bottom one lies at Y and below, the top one
    // above Y, and their strips differ in green.
    CDiscardTileControl top;
    top.SetDirection(DIRECTION_TOP);
    top.SetPosition(X, Y);
    top.SetDiscardTiles(thirteen, 13);
    top.DrawTileControl(&canvas.dc);
    ExpectFaces({{0, -11, 1}, {29 * 11, -11, 12}, {0, -41, 28}}, TableGreen(DIRECTION_TOP));
    EXPECT_EQ(top.GetLastDiscardPos(), CPoint(X, Y - 41 - 19));
}

// --- laid-down hand ---

TEST_F(MennickTiles, ALaidDownHandRunsInItsDirection) {
    const BYTE three[] = {0x01, 0x02, 0x03};
    struct Case {
        int direction;
        std::vector<Face> faces;
    };
    // Direction 1 reads left to right and ends at the position: three tiles of 34 start at -102.
    // Direction 3 starts at the position with the last tile, so tile 0 is farthest right at 62.
    // Directions 0 and 2 run up and down in steps of 17, shifting x by 3.
    const Case cases[] = {
        {0, {{-33, 0, 3}, {-30, 17, 2}, {-27, 34, 1}}},
        {1, {{-102, -36, 1}, {-68, -36, 2}, {-34, -36, 3}}},
        {2, {{9, -51, 1}, {6, -34, 2}, {3, -17, 3}}},
        {3, {{0, 0, 3}, {31, 0, 2}, {62, 0, 1}}},
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 1024, 720, kBackground);
        CTableTileControl table;
        table.SetDirection(c.direction);
        table.SetPosition(X, Y);
        ASSERT_TRUE(table.SetTableTiles(three, 3));
        table.DrawTileControl(&canvas.dc);
        ExpectFaces(c.faces, TableGreen(c.direction));
    }
    CTableTileControl table;
    const BYTE fifteen[15] = {};
    // Fifteen is over the limit, and the refused call must not leave a partly filled hand behind.
    EXPECT_FALSE(table.SetTableTiles(fifteen, 15));
    EXPECT_EQ(table.GetTileCount(), 0);
}

// --- exposed groups ---

const BYTE kKong[] = {0x01, 0x02, 0x03, 0x04};

TEST_F(MennickTiles, AGroupsTilesStandAtTheirDirectionsPointsFaceUpOrDown) {
    struct Case {
        int direction;
        CPoint points[4];
    };
    // The points are those of tiles 0 to 3. The fourth stands straight above the middle tile, 18
    // higher in direction 1 and 17 in the others: (12, 17) and (12, 0) in direction 0.
    const Case cases[] = {
        {0, {{15, 34}, {12, 17}, {9, 0}, {12, 0}}},
        {1, {{-102, 0}, {-68, 0}, {-34, 0}, {-68, -18}}},
        {2, {{-68, -94}, {-71, -77}, {-74, -60}, {-71, -94}}},
        {3, {{62, -64}, {31, -64}, {0, -64}, {31, -81}}},
    };
    for (const Case& c : cases) {
        CWeaveTileControl group;
        group.SetDirection(c.direction);
        group.SetPosition(X, Y);
        ASSERT_TRUE(group.SetWeaveTiles(kKong, 4));
        // Three states are drawn: all faces up, all down, and down with only the fourth shown. The
        // first has m_showFourth at 0, so it proves that m_faceUp alone turns up the fourth as
        // well.
        for (const auto& [faceUp, showFourth] : {std::pair{1, 0}, {0, 0}, {0, 1}}) {
            canvas.dc.FillSolidRect(0, 0, 1024, 720, kBackground);
            group.m_faceUp = static_cast<BYTE>(faceUp);
            group.m_showFourth = static_cast<BYTE>(showFourth);
            group.DrawTileControl(&canvas.dc);
            for (int tile = 0; tile < 4; ++tile) {
                // A hidden tile is expected as column 0, the blank face, not as -1: it must still
                // be drawn.
                const bool shown = faceUp == 1 || (tile == 3 && showFourth == 1);
                EXPECT_EQ(
                    canvas.ColumnAt(X + c.points[tile].x, Y + c.points[tile].y, TableGreen(c.direction)),
                    shown ? tile + 1 : 0)
                    << c.direction << " tile " << tile << " face up " << faceUp;
            }
        }
    }
    CWeaveTileControl group;
    EXPECT_FALSE(group.SetWeaveTiles(kKong, 5));
    EXPECT_EQ(group.GetTileCount(), 0);
}

TEST_F(MennickOverlaps, AGroupsTilesOverlapInTheirDrawingOrder) {
    struct Case {
        int direction;
        CPoint point;
        int column;
    };
    // The last point, (-60, -60), lies in all four tiles at once: tile 2 starts at (-74, -60) and
    // just reaches it, and the others cover it from above. Only the tile drawn last can show
    // there.
    const Case cases[] = {
        {1, {-40, 5}, 4},   // 2, 1, 3, 0: the fourth over the middle tile
        {1, {-66, 30}, 1},  // ... and tile 0 last
        {2, {-60, -60}, 3}, // 0, 1, 3, 2: tile 2 last
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 1024, 720, kBackground);
        CWeaveTileControl group;
        group.SetDirection(c.direction);
        group.SetPosition(X, Y);
        group.SetWeaveTiles(kKong, 4);
        group.m_faceUp = 1;
        group.DrawTileControl(&canvas.dc);
        EXPECT_EQ(canvas.ColumnAt(X + c.point.x, Y + c.point.y, TableGreen(c.direction)), c.column)
            << c.direction << ": " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(GalmireTiles, GalmiresGroupsAndTheScoreWindowForm) {
    CWeaveTileControl bottom;
    bottom.SetDirection(DIRECTION_BOTTOM);
    bottom.SetPosition(X, Y);
    bottom.SetWeaveTiles(kKong, 4);
    bottom.m_faceUp = 1;
    bottom.m_showFourth = 1;
    bottom.DrawTileControl(&canvas.dc);
    ExpectFaces({{0, -47, 1}, {29, -47, 2}, {58, -47, 3}, {29, -57, 4}}, TableGreen(DIRECTION_BOTTOM));

    CWeaveTileControl top;
    top.SetDirection(DIRECTION_TOP);
    top.SetPosition(X, Y);
    top.SetWeaveTiles(kKong, 3);
    // Neither flag is set on this group, so three blank faces are expected, running left from the
    // position in steps of 29.
    top.DrawTileControl(&canvas.dc);
    ExpectFaces({{0, 0, 0}, {-29, 0, 0}, {-58, 0, 0}}, TableGreen(DIRECTION_TOP));

    top.SetWeaveTiles(kKong, 4);
    top.m_faceUp = 1;
    // Drawing at a given point has a layout of its own: the group ends at that point instead of
    // starting there, so three tiles of 29 begin at -87 with tile 0. Going 100 lower keeps it
    // clear of the group already drawn.
    top.DrawTileControl(&canvas.dc, X, Y + 100);
    ExpectFaces({{-29, 100, 3}, {-58, 100, 2}, {-87, 100, 1}, {-58, 90, 4}}, TableGreen(DIRECTION_TOP));
}

// --- own hand ---

const BYTE kHand[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11};

// The hand is 638 wide: 13 slots of 45 make 585, then a gap of 8 and the drawn tile's 45. Its
// height of 77 is the 72 of a tile plus 5 for lifting. Ten tiles fill the slots from the right, so
// the first starts at 3 * 45 = 135.
class MennickHand : public MennickTiles {
protected:
    void SetUp() override {
        MennickTiles::SetUp();
        hand.SetAnchor(X, 600, ALIGN_CENTRE, ALIGN_END);
        hand.SetShowFaces(true);
        ASSERT_TRUE(hand.SetHandTiles(kHand, 10, 0x21));
    }
    // Asked for anew on each use, since the corner moves with the anchor.
    CPoint Corner() const { return hand.GetTopLeft(); }
    CHandTileControl hand;
};

TEST_F(MennickHand, TheCornerFollowsTheAlignment) {
    EXPECT_EQ(Corner(), CPoint(X - 319, 600 - 77));
    hand.SetAnchor(100, 200, ALIGN_START, ALIGN_CENTRE);
    // Half of 77 is cut to 38, as in integer division.
    EXPECT_EQ(Corner(), CPoint(100, 200 - 38));
    hand.SetAnchor(100, 200, ALIGN_END, ALIGN_START);
    EXPECT_EQ(Corner(), CPoint(100 - 638, 200));
}

TEST_F(MennickHand, TilesStandRightAlignedLoweredUnlessHoveredOrRaisedWithTheDrawnTileApart) {
    hand.SetTileRaised(2, true);
    // Must come before the mouse move, because the hand takes no hover while clicks are not
    // accepted.
    hand.SetAcceptClicks(true);
    bool repaint = false;
    hand.OnHandMouseMove({Corner().x + 45 * 3 + 45 * 4 + 10, Corner().y + 30}, repaint); // slot 4
    hand.DrawTileControl(&canvas.dc);
    const CPoint corner = Corner();
    for (int i = 0; i < 10; ++i) {
        const int x = corner.x + 45 * 3 + 45 * i;
        const bool lifted = i == 2 || i == 4;
        const int column = CTileStrip::TileColumn(kHand[i]);
        EXPECT_EQ(canvas.ColumnAt(x, corner.y + (lifted ? 0 : 5), GREEN_HAND), column) << i;
        // The row just above a lowered tile tells the two states apart: a lifted tile starts at 0
        // and shows its face here, a lowered one starts at 5 and leaves background.
        EXPECT_EQ(canvas.ColumnAt(x, corner.y + 4, GREEN_HAND), lifted ? column : -1) << i;
    }
    // The drawn tile 0x21 has column 19 and begins at 585 + 8 = 593; the pixel to its left is
    // still gap.
    EXPECT_EQ(canvas.ColumnAt(corner.x + 593, corner.y + 5, GREEN_HAND), 19);
    EXPECT_EQ(canvas.ColumnAt(corner.x + 592, corner.y + 5, GREEN_HAND), -1);
    EXPECT_EQ(canvas.ColumnAt(corner.x + 45 * 3 - 1, corner.y + 5, GREEN_HAND), -1);
}

TEST_F(MennickHand, HiddenFacesShowTheBlankFace) {
    hand.SetShowFaces(false);
    hand.DrawTileControl(&canvas.dc);
    EXPECT_EQ(canvas.ColumnAt(Corner().x + 45 * 3, Corner().y + 5, GREEN_HAND), 0);
    EXPECT_EQ(canvas.ColumnAt(Corner().x + 593, Corner().y + 5, GREEN_HAND), 0);
}

// The slot a point hits is the slot whose tile is drawn under it, at every dx.
TEST_F(MennickHand, TheHitTestMatchesTheDrawnSlotsAtEveryDx) {
    hand.DrawTileControl(&canvas.dc);
    const CPoint corner = Corner();
    // Starts two pixels left of the hand and goes to its last column, 637, so both edges of every
    // slot and of the gap are crossed.
    for (int dx = -2; dx < 638; ++dx) {
        const WORD slot = hand.HitTest({corner.x + dx, corner.y + 40});
        const int column = canvas.ColumnAt(corner.x + dx, corner.y + 40, GREEN_HAND);
        const int expected = slot == NO_TILE_SLOT      ? -1
                             : slot == DRAWN_TILE_SLOT ? 19
                                                       : CTileStrip::TileColumn(kHand[slot]);
        ASSERT_EQ(column, expected) << "dx " << dx;
    }
    EXPECT_EQ(hand.HitTest({corner.x + 100, corner.y + 40}), NO_TILE_SLOT);
    EXPECT_EQ(hand.HitTest({corner.x + 140, corner.y + 40}), 0);
    // Slot 0 covers dx 135 to 179, but its tile is lowered by 5, so a point at y 4 is above it and
    // misses. The next one, at y 78, is below the hand's 77 rows.
    EXPECT_EQ(hand.HitTest({corner.x + 140, corner.y + 4}), NO_TILE_SLOT);
    EXPECT_EQ(hand.HitTest({corner.x + 140, corner.y + 78}), NO_TILE_SLOT);
    EXPECT_EQ(hand.HitTest({corner.x + 639, corner.y + 40}), NO_TILE_SLOT);
}

TEST_F(MennickHand, WithoutADrawnTileTheRightPartHitsNothing) {
    hand.SetDrawnTile(0);
    for (const int dx : {585, 600, 637}) {
        EXPECT_EQ(hand.HitTest({Corner().x + dx, Corner().y + 40}), NO_TILE_SLOT) << dx;
    }
    hand.SetHandTiles(nullptr, 15, 0x21);
    EXPECT_FALSE(hand.SetHandTiles(kHand, 14, 0));
}

TEST_F(MennickHand, HoverFollowsThePointerOnlyWhileClicksAreTaken) {
    const CPoint slot0{Corner().x + 140, Corner().y + 40};
    bool repaint = false;
    // The result says whether the pointer is over a tile, even while clicks are off; hover and
    // repaint stay untouched then.
    EXPECT_TRUE(hand.OnHandMouseMove(slot0, repaint));
    EXPECT_FALSE(repaint);
    EXPECT_EQ(hand.GetHoverTile(), 0);

    hand.SetAcceptClicks(true);
    // Starts from the arrow, so that the cursor checked below must have been set by the move.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(hand.OnHandMouseMove(slot0, repaint));
    EXPECT_TRUE(repaint);
    EXPECT_EQ(hand.GetHoverTile(), kHand[0]);
    EXPECT_EQ(PlatformCursor::ResourceIdOf(GetCursor()), 147);

    // Cleared by hand, so that the true left by the last move is not taken for a new request when
    // the pointer stays on the same tile.
    repaint = false;
    EXPECT_TRUE(hand.OnHandMouseMove(slot0, repaint));
    EXPECT_FALSE(repaint);
    // dx 588 is in the gap between 585 and 593: no tile is hit, and losing the hover asks for a
    // repaint.
    EXPECT_FALSE(hand.OnHandMouseMove({Corner().x + 588, Corner().y + 40}, repaint));
    EXPECT_TRUE(repaint);
    EXPECT_EQ(hand.GetHoverTile(), 0);

    hand.OnHandMouseMove({Corner().x + 600 + 10, Corner().y + 40}, repaint);
    EXPECT_EQ(hand.GetHoverTile(), 0x21);
    hand.SetAcceptClicks(false);
    repaint = false;
    // With clicks off again, the first move must drop the old hover and ask for a repaint, though
    // the pointer is over a tile.
    hand.OnHandMouseMove(slot0, repaint);
    EXPECT_TRUE(repaint);
    EXPECT_EQ(hand.GetHoverSlot(), NO_TILE_SLOT);
}

TEST_F(MennickHand, AHoverLeftOverAChangedHandNamesNoTile) {
    hand.SetAcceptClicks(true);
    bool repaint = false;
    hand.OnHandMouseMove({Corner().x + 45 * 12 + 10, Corner().y + 40}, repaint); // slot 9
    ASSERT_EQ(hand.GetHoverTile(), kHand[9]);
    // Slot 9 no longer exists in a hand of eight, so the hover left there must give 0 and not a
    // byte of the old hand. The same holds below for a drawn tile that is taken away.
    hand.SetHandTiles(kHand, 8, 0);
    EXPECT_EQ(hand.GetHoverTile(), 0);
    hand.SetHandTiles(kHand, 8, 0x21);
    hand.OnHandMouseMove({Corner().x + 620, Corner().y + 40}, repaint);
    ASSERT_EQ(hand.GetHoverTile(), 0x21);
    hand.SetDrawnTile(0);
    EXPECT_EQ(hand.GetHoverTile(), 0);
}

TEST_F(GalmireTiles, GalmiresHandHitsItsFortyFourPixelSlotsAtEveryDx) {
    CHandTileControl hand;
    hand.SetAnchor(X, 600, ALIGN_CENTRE, ALIGN_END);
    hand.SetShowFaces(true);
    hand.SetHandTiles(kHand, 10, 0x37);
    hand.DrawTileControl(&canvas.dc);
    const CPoint corner = hand.GetTopLeft();
    // 13 slots of 44 are 572, plus the gap of 8 and another 44 makes 624, half of which is 312.
    // The height is 69 + 5 = 74.
    ASSERT_EQ(corner, CPoint(X - 312, 600 - 74));
    for (int dx = -2; dx < 624; ++dx) {
        const WORD slot = hand.HitTest({corner.x + dx, corner.y + 40});
        const int column = canvas.ColumnAt(corner.x + dx, corner.y + 40, GREEN_HAND);
        const int expected = slot == NO_TILE_SLOT      ? -1
                             : slot == DRAWN_TILE_SLOT ? CTileStrip::TileColumn(0x37)
                                                       : CTileStrip::TileColumn(kHand[slot]);
        ASSERT_EQ(column, expected) << "dx " << dx;
    }
    EXPECT_EQ(hand.HitTest({corner.x + 44 * 3, corner.y + 40}), 0);
    EXPECT_EQ(hand.HitTest({corner.x + 575, corner.y + 40}), NO_TILE_SLOT);
}

// --- Galmire's marks ---

TEST_F(GalmireTiles, MarksSitOnMarkedTilesOnly) {
    CHandTileControl hand;
    hand.SetAnchor(0, 0, ALIGN_START, ALIGN_START);
    hand.SetShowFaces(true);
    hand.SetHandTiles(kHand, 10, 0x21);
    const BYTE marked[] = {0x02, 0x21, 0x09};
    // The second value is how many bytes of the list count, so 0x02 and 0x21 are marked and 0x09
    // is not.
    hand.DrawTileControl(&canvas.dc, {marked, 2});
    const int first = 44 * 3;
    // Tile 0x02 is in slot 1, at 132 + 44. The mark is probed 32 across and 18 down from the
    // corner of the lowered tile, hence the 5. A bare face gives -1 here, since GreenAt accepts
    // only single pictures.
    EXPECT_EQ(canvas.GreenAt(first + 44 + 32, 5 + 18), GREEN_MARK); // 0x02
    EXPECT_EQ(canvas.GreenAt(624 - 44 + 32, 5 + 18), GREEN_MARK);   // the drawn 0x21
    EXPECT_EQ(canvas.GreenAt(first + 32, 5 + 18), -1);              // 0x01
    EXPECT_EQ(canvas.GreenAt(first + 44 * 8 + 32, 5 + 18), -1);     // 0x09: past the count

    Canvas unmarked;
    hand.DrawTileControl(&unmarked.dc, {marked, 0});
    EXPECT_EQ(unmarked.GreenAt(first + 44 + 32, 5 + 18), -1);

    CTableTileControl table;
    table.SetDirection(DIRECTION_TOP);
    table.SetPosition(X, Y);
    table.SetTableTiles(kHand, 3); // drawn as 0x03, 0x02, 0x01
    table.DrawTileControl(&canvas.dc, {marked, 1});
    // 0x02 is the middle tile, 29 from the left in either order; 0x03 at the position itself stays
    // bare.
    EXPECT_EQ(canvas.GreenAt(X + 29 + 17, Y + 6), GREEN_MARK);
    EXPECT_EQ(canvas.GreenAt(X + 17, Y + 6), -1);
}

} // namespace
} // namespace Mahjong::testing
