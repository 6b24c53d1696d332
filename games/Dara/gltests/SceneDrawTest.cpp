// The table view's scene drawing on a real context: a table of four chairs (me at chair 0, so the
// picture is turned by half a turn), the packed stand-in art loaded, and pictures of plain colours put
// in place of the few textures a test looks at.
#include "../tests/DaraEngineTable.h"
#include "CTableView.h"
#include "GlSceneState.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace Dara {
namespace {

using namespace Dara::tabletests;

// Runs the view's complete table drawing and judges it by pixels of the window's picture or by
// state that drawing leaves behind. A test swaps store textures for plain colours, puts movers
// into the view's arrays or sets its per-seat values, draws, and then looks where the scene
// mapping or a cannon pivot says the thing must be. Movers hold table coordinates and pixels are
// screen coordinates: seen from chair 0, table (100, 50) appears at (924, 718). Arrays indexed by
// view position need a chair number converted with GetViewPosition first.
constexpr int W = 1024;
constexpr int H = 768;
constexpr int Png = 4;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF00FF00;

// The three colour tests exclude one another: each wants its own channel above 180 and the other
// two below 150, so white, black and half-bright colours fail them all.
bool IsReddish(QRgb pixel) {
    return qRed(pixel) > 180 && qGreen(pixel) < 150 && qBlue(pixel) < 150;
}
bool IsBluish(QRgb pixel) {
    return qBlue(pixel) > 180 && qRed(pixel) < 150 && qGreen(pixel) < 150;
}
bool IsGreenish(QRgb pixel) {
    return qGreen(pixel) > 180 && qRed(pixel) < 150 && qBlue(pixel) < 150;
}

// Frames whose upper half is red and lower half blue: "up" shows where a picture's top went.
QImage UpDownSheet(int frameWidth, int frameHeight, int columns, int rows) {
    QImage image(frameWidth * columns, frameHeight * rows, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            painter.fillRect(column * frameWidth, row * frameHeight, frameWidth, frameHeight / 2,
                             QColor(Red));
            // Takes the rest of the height, so an odd frame gives its spare row to blue and the
            // two fills leave no pixel of the uninitialised image unset.
            painter.fillRect(column * frameWidth, row * frameHeight + frameHeight / 2, frameWidth,
                             frameHeight - frameHeight / 2, QColor(Blue));
        }
    }
    return image;
}

QImage Solid(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    // fromRgba keeps the alpha, which QColor's plain QRgb constructor drops. With it 0x00000000
    // makes a transparent picture, used below to keep a texture from covering what a test looks
    // at.
    image.fill(QColor::fromRgba(colour));
    return image;
}

class SceneDrawTest : public DaraEngineTable {
protected:
    void SetUp() override {
        DaraEngineTable::SetUp();
        StartWithTheSceneUp();
        View().m_cannonIntro = 150;
    }
    void TearDown() override {
        // The store's textures go with the table: no cursor may point at one of them.
        GetCustomCursor().texture = nullptr;
        modules.clear();
        DaraEngineTable::TearDown();
    }

    // A texture of the store drawn from a picture of the test's own (columns 0: a single image).
    void Replace(LPCWSTR name, const QImage& image, int columns = 0, int rows = 0, bool prop = false) {
        // Must match the type given to both load calls below, since the picture is looked up by
        // type and name.
        const std::string type = "TEST";
        // The number of modules made so far names the file, test0.dat, then test1.dat, so a later
        // replacement never overwrites an earlier module.
        const auto path = folder.Path() / ("test" + std::to_string(modules.size()) + ".dat");
        const std::string utf8 = QString::fromStdU16String(name).toStdString();
        modules.push_back(std::make_unique<PictureModule>(
            path, std::vector<orvanta::resources::ModuleEntry>{{type, utf8, EncodePicture(image)}}));
        CGlTexture* texture =
            prop ? GetTextureStore()->GetPropTexture(name) : GetTextureStore()->GetTexture(name);
        ASSERT_NE(texture, nullptr);
        // The store's own texture object is emptied and refilled, so drawing code that looks the
        // name up gets the test's picture.
        texture->ReleaseTexture();
        const bool loaded = columns == 0
                                ? texture->LoadImageResource(&View().GetDevice(), modules.back()->Handle(),
                                                             name, u"TEST", Png)
                                : texture->LoadSheetResource(&View().GetDevice(), modules.back()->Handle(),
                                                             name, u"TEST", Png, columns, rows);
        ASSERT_TRUE(loaded);
    }

    // Two frames of the same state: the window's picture shows a frame once the next one is presented.
    void DrawFrame() {
        CGlDevice& device = View().GetDevice();
        for (int pass = 0; pass < 2; ++pass) {
            device.ClearFrame();
            View().DrawTableView(&device, W, H);
            device.PresentFrame();
        }
    }
    void SaveFrame(const char* path) { View().BackingImage()->save(path); }
    QRgb Pixel(int x, int y) { return View().BackingImage()->pixel(x, y); }

    // Owns the modules opened by Replace; entries are only added until TearDown clears them.
    std::vector<std::unique_ptr<PictureModule>> modules;
};

TEST_F(SceneDrawTest, AFishIsDrawnAtItsMappedPointHeadFirstAlongItsPath) {
    // Six by two frames of 40 x 60, the grid the fish is drawn from. Every frame is the same, so
    // the animation frame does not matter.
    Replace(u"DARA_1_YD", UpDownSheet(40, 60, 6, 2), 6, 2);
    auto* dara = new CDaraSprite;
    dara->kind = 0;
    dara->visible = 1;
    // The array takes the pointer, and the test moves this one fish from case to case through it.
    View().m_daraArray.Add(dara);
    struct Case {
        WORD chair;
        int x;
        int y;
        int cx;
        int cy;
        int headSide; // -1: the head (red) left of the centre
    };
    // The fish swims toward larger table x: to the left on the turned picture of chair 0.
    for (const Case& c : {Case{0, 100, 50, W - 100, H - 50, -1}, Case{2, 500, 300, 500, 300, 1}}) {
        dara->x = c.x;
        dara->y = c.y;
        // The heading comes from the previous point: 10 px less in x and the same y means swimming
        // toward larger x.
        dara->prevX = c.x - 10;
        dara->prevY = c.y;
        // From chair 2 the picture is not turned, so table (500, 300) is also the screen point.
        View().m_meChair = c.chair;
        DrawFrame();
        // The 60 px length of the frame lies along the path, so 20 px either side of the centre is
        // still inside the fish, once in the red half and once in the blue.
        EXPECT_TRUE(IsReddish(Pixel(c.cx + 20 * c.headSide, c.cy))) << "head, chair " << c.chair;
        EXPECT_TRUE(IsBluish(Pixel(c.cx - 20 * c.headSide, c.cy))) << "tail, chair " << c.chair;
    }
    View().m_meChair = ME;
}

// The red top of the picture has to lie on the side the barrel points to, and the blue half on the
// other side of the pivot.
TEST_F(SceneDrawTest, TheUpperSeatsBarrelsPointDownAndMineUp) {
    // All eight levels get the sheet, so the result does not depend on the cannon level a seat
    // has.
    for (int level = 1; level <= 8; ++level) {
        CString name(u"CANNON_PLATFORM_");
        name.AppendFormat(u"%d", level);
        Replace(name, UpDownSheet(40, 126, 5, 1), 5, 1);
    }
    View().m_propMode[1] = -1;
    DrawFrame();
    // Chair 2 sits at view position 1 (upper right), its pivot at (W - 237, 68), aiming at its start point
    // straight below.
    EXPECT_TRUE(IsReddish(Pixel(W - 237, 68 + 30)));
    EXPECT_TRUE(IsBluish(Pixel(W - 237, 68 - 30)));
    // Mine (position 3) points up.
    EXPECT_TRUE(IsReddish(Pixel(W - 237, H - 86 - 30)));
    EXPECT_TRUE(IsBluish(Pixel(W - 237, H - 86 + 30)));
}

TEST_F(SceneDrawTest, ANetOfLevelSevenIs205PixelsAtRestAnd229AtItsWobblesTop) {
    Replace(u"NET", Solid(64, 64, Green), 1, 1);
    // Made transparent, so that green can come from the net alone.
    Replace(u"BUOY", Solid(8, 8, 0x00000000), 1, 1);
    auto* net = new CNetSprite;
    net->cannonLevel = 7;
    net->x = 512;
    net->y = 384;
    View().m_netArray.Add(net);
    struct Case {
        BYTE frame;
        int half;
    };
    // Half of 205 px is 102 and half of 229 is 114. Each edge is probed 2 px inside and 4 px
    // outside: for frame 3, 112 px from the centre is green and 118 px is not. Frames 0 and 8 are
    // at rest, 3 and 4 at the top of the wobble.
    for (const Case& c : {Case{0, 102}, Case{3, 114}, Case{4, 114}, Case{8, 102}}) {
        net->frame = c.frame;
        DrawFrame();
        const int cx = View().MapSceneX(512);
        const int cy = View().MapSceneY(384);
        EXPECT_TRUE(IsGreenish(Pixel(cx - c.half + 2, cy))) << int(c.frame);
        EXPECT_TRUE(IsGreenish(Pixel(cx + c.half - 2, cy))) << int(c.frame);
        EXPECT_FALSE(IsGreenish(Pixel(cx - c.half - 4, cy))) << int(c.frame);
        EXPECT_FALSE(IsGreenish(Pixel(cx + c.half + 4, cy))) << int(c.frame);
    }
}

TEST_F(SceneDrawTest, ABulletEndingWithin90PixelsOfItsCannonHasNoFlame) {
    // The bullet itself is transparent, so green behind it can only be the flame.
    Replace(u"BULLET_1", Solid(20, 40, 0x00000000));
    Replace(u"BULLET_FLAME_1", Solid(100, 96, Green), 5, 2);
    auto* bullet = new CBulletMover;
    bullet->viewPosition = 3;
    // Straight up the screen from below (table y grows toward my seat on the turned picture).
    bullet->startX = bullet->x = 512;
    bullet->startY = 300;
    bullet->y = 400;
    View().m_bulletArray.Add(bullet);
    const CPoint pivot = View().m_cannonPivot[3];
    // The bullet's end is in table coordinates, so the screen pivot is mapped back before the
    // distance is laid off from it.
    const CPoint pivotInTable = View().MapScreenToTable(pivot);
    struct Case {
        int reach;
        bool flame;
    };
    for (const Case& c : {Case{89, false}, Case{95, true}, Case{400, true}}) {
        bullet->endX = pivotInTable.x;
        // The end shares the pivot's x, so the distance between them is exactly the reach: 89
        // falls under the limit of 90 and 95 is over it.
        bullet->endY = pivotInTable.y - c.reach;
        DrawFrame();
        const int x = View().MapSceneX(bullet->x);
        const int y = View().MapSceneY(bullet->y);
        // The bullet flies up the screen, so 20 px below it is behind it, where the flame belongs.
        EXPECT_EQ(IsGreenish(Pixel(x, y + 20)), c.flame) << c.reach;
    }
}

TEST_F(SceneDrawTest, TheLoadingBarShowsAtLeastATenthAndAtMostTheWhole) {
    // While the scene is not ready, the same draw call paints the loading screen instead of the
    // table.
    View().m_sceneReady = false;
    const auto module = std::make_unique<PictureModule>(
        folder.Path() / "loading.dat",
        std::vector<orvanta::resources::ModuleEntry>{
            {"LOADING", "LOADING_PROGRESS", EncodePicture(Solid(552, 26, Red))},
            {"LOADING", "LOADING_BACK", EncodePicture(Solid(1024, 768, 0xFF000000))}});
    // The loading pictures are members of the view and not store textures, so Replace cannot reach
    // them and they are loaded here directly.
    View().m_loadingProgress.LoadImageResource(&View().GetDevice(), module->Handle(), u"LOADING_PROGRESS",
                                               u"LOADING", Png);
    View().m_loadingBack.LoadImageResource(&View().GetDevice(), module->Handle(), u"LOADING_BACK", u"LOADING",
                                           Png);
    // With this picture gone, columns beyond the filled part show the black background.
    View().m_loadingProgressBack.ReleaseTexture();
    struct Case {
        int loaded;
        int lastRed; // the bar's last column from x 236
    };
    const int total = GetTextureStore()->GetLoadTotal();
    // The whole bar is 552 px, so a tenth is 55 and a half 276. A twentieth would be 27 px and is
    // raised to 55. A count outside the range, -5 or one above the total, also gives the tenth and
    // not a full bar.
    for (const Case& c : {Case{0, 55}, Case{total / 20, 55}, Case{-5, 55}, Case{total + 1, 55},
                          Case{total / 2, 276}, Case{total, 552}}) {
        GetTextureStore()->SetLoadProgress(c.loaded);
        DrawFrame();
        EXPECT_TRUE(IsReddish(Pixel(236 + c.lastRed - 3, 553))) << c.loaded;
        // A full bar has no unfilled column to look at.
        if (c.lastRed < 552) {
            EXPECT_FALSE(IsReddish(Pixel(236 + c.lastRed + 3, 553))) << c.loaded;
        }
    }
    // Set back so that the table is taken down in the state SetUp left it.
    View().m_sceneReady = true;
}

TEST_F(SceneDrawTest, TheMistCoversTheViewOnlyWhileMySeatIsCloudy) {
    // All twelve mist pictures turn green, so it does not matter which of them is drawn.
    for (int n = 1; n <= 12; ++n) {
        CString name(u"T_PROP_MIST_");
        name.AppendFormat(u"%d", n);
        Replace(name, Solid(32, 32, Green), 1, 1, true);
    }
    struct Case {
        WORD position;
        DWORD seconds;
        bool mist;
    };
    // Position 3 is my own seat. Mist needs both the flag and seconds left there: the second case
    // has the flag with 0 seconds, the third has both but at another seat.
    for (const Case& c : {Case{3, 5, true}, Case{3, 0, false}, Case{2, 5, false}}) {
        // Both arrays are cleared first, or the first case's seconds would carry over into the
        // next ones.
        View().m_cloudy = {};
        View().m_cloudySeconds = {};
        View().m_cloudy[c.position] = 1;
        View().m_cloudySeconds[c.position] = c.seconds;
        DrawFrame();
        // Two points far apart stand for the whole view.
        for (const CPoint point : {CPoint(300, 300), CPoint(900, 120)}) {
            EXPECT_EQ(IsGreenish(Pixel(point.x, point.y)), c.mist) << c.position << " " << c.seconds;
        }
    }
}

TEST_F(SceneDrawTest, AnOfflinePlayerShowsDuanXianOnHisCannon) {
    Replace(u"DUAN_XIAN", Solid(80, 32, Green));
    const CPoint pivot = View().m_cannonPivot[View().GetViewPosition(RIGHT)];
    DrawFrame();
    // Checked while the player is still online, so that the green found afterwards is due to the
    // change of status.
    EXPECT_FALSE(IsGreenish(Pixel(pivot.x, pivot.y)));
    harness->SetStatus(RIGHT, US_OFFLINE);
    DrawFrame();
    EXPECT_TRUE(IsGreenish(Pixel(pivot.x, pivot.y)));
}

TEST_F(SceneDrawTest, ASeatsGoldOfMoreThanSevenGlyphsIsCutWithItsWholeValueAsATip) {
    const WORD position = View().GetViewPosition(RIGHT);
    struct Case {
        std::int64_t gold;
        const char16_t* text;
        bool cut;
    };
    // The sign counts as a glyph: "+123456" has seven and stays whole, "+1234567" has eight and is
    // cut. The last value does not fit in 32 bits and must still appear in full.
    for (const Case& c :
         {Case{123456, u"+123456", false}, Case{1234567, u"+1234567", true}, Case{-123456, u"-123456", false},
          Case{-1234567, u"-1234567", true}, Case{5000000000LL, u"+5000000000", true}}) {
        View().m_seatGold[position] = c.gold;
        DrawFrame();
        DrawFrame();
        bool found = false;
        // A tip exists only for a cut text, so the test searches the store's tips and not the
        // pixels. The texts of the cases all differ, so a tip left from an earlier case cannot
        // match.
        for (const auto& [key, entry] : GetTextureStore()->GetTextTips()) {
            found = found || entry.fullText == CString(c.text);
        }
        EXPECT_EQ(found, c.cut) << c.gold;
    }
}

TEST_F(SceneDrawTest, TheWheelForFiveHundredStopsWithItsPictureUnderThePointer) {
    // Only the third picture has the bright green that IsGreenish accepts; the darker greens stop
    // at 128. Finding green therefore means that number 3 stands under the pointer.
    const QRgb colours[8] = {0xFF800000, 0xFF008000, Green,      0xFF000080,
                             0xFF808000, 0xFF800080, 0xFF008080, Red};
    for (int k = 1; k <= 8; ++k) {
        CString name(u"TRUN_TABLE_NUMBER_");
        name.AppendFormat(u"%d", k);
        Replace(name, Solid(30, 30, colours[k - 1]));
    }
    Replace(u"TRUN_TABLE_WIN", Solid(4, 4, 0x00000000));
    View().CreateBonusWheel(3, 500, 0, 0, 0, 0);
    CBonusWheel* wheel = View().m_bonusWheel[3];
    ASSERT_NE(wheel, nullptr);
    // Puts the wheel straight at its final angle, without the spin.
    wheel->angle = wheel->TargetAngle();
    wheel->c = POINT{512, 420};
    wheel->alphaA = wheel->alphaB = 0;
    DrawFrame();
    // The number under the pointer is drawn whole, 100 px above the wheel's centre.
    EXPECT_TRUE(IsGreenish(Pixel(512, 320)));
    // The picture is 30 px wide, so 13 px from its middle is just inside the edge and would miss
    // if the number were shrunk or cut.
    EXPECT_TRUE(IsGreenish(Pixel(512 - 13, 320)));
}

TEST_F(SceneDrawTest, TheIceBreakerEndsInNoEffectWhenItsFramesRunOut) {
    const WORD position = 3;
    Replace(u"T_PROP_ICE_9", Solid(150, 150, Red), 0, 0, true);
    View().m_effectState[position] = 1;
    // Frame 4 is the last one with a picture, T_PROP_ICE_9, and leaves the state at 1. At frame 5
    // the drawing itself sets the state to -1, so the effect ends without any timer call here.
    View().m_effectFrame[position] = 4;
    DrawFrame();
    EXPECT_EQ(View().m_effectState[position], 1);
    const CPoint pivot = View().m_cannonPivot[position];
    // The picture is 150 px across, 75 px each way from its middle, so 60 px up and left of the
    // pivot is inside it.
    EXPECT_GT(qRed(Pixel(pivot.x - 60, pivot.y - 60)), 200) << "the last ice frame, 9";
    View().m_effectFrame[position] = 5;
    DrawFrame();
    EXPECT_EQ(View().m_effectState[position], -1);
}

TEST_F(SceneDrawTest, AnEnergyThresholdOfZeroDrawsTheBarFull) {
    Replace(u"ENERGY_FULL_BAR", Solid(12, 50, Green));
    Replace(u"ENERGY_BAR", Solid(12, 50, Red));
    for (const char16_t* name :
         {u"ENERGY_FULL_ALARM", u"ENERGY_FULL_EFFECT", u"ENERGY_FULL_SUN", u"ENERGY_FULL"}) {
        // The alarm, effect and sun pictures are emptied, so that only the two bars colour the
        // probed points.
        GetTextureStore()->GetTexture(name)->ReleaseTexture();
    }
    const WORD position = View().GetViewPosition(RIGHT);
    const CPoint mark = View().m_energyMark[position];
    struct Case {
        DWORD threshold;
        DWORD energy;
        bool topRed;
        bool topGreen;
        bool bottomRed;
    };
    // Energy 50 of 100 fills 25 of the bar's 50 px from the bottom: red at 10 px, none at 40 px.
    // At the threshold the green full bar replaces the red one, and a threshold of 0 counts as
    // reached even with no energy, where a plain share would divide by zero.
    for (const Case& c : {Case{0, 0, false, true, false}, Case{100, 50, false, false, true},
                          Case{100, 100, false, true, false}}) {
        View().m_energyThreshold = c.threshold;
        View().m_energy[position] = c.energy;
        DrawFrame();
        // The bar stands on the mark at this lower seat: 50 px up from it.
        EXPECT_EQ(IsReddish(Pixel(mark.x, mark.y - 40)), c.topRed) << c.threshold << " " << c.energy;
        EXPECT_EQ(IsGreenish(Pixel(mark.x, mark.y - 40)), c.topGreen) << c.threshold << " " << c.energy;
        EXPECT_EQ(IsReddish(Pixel(mark.x, mark.y - 10)), c.bottomRed) << c.threshold << " " << c.energy;
    }
}

TEST_F(SceneDrawTest, ACoinsAmountIsPrintedWhole) {
    // 12 glyphs of 10 px, "+x0123456789": the glyph's index in its red channel.
    QImage strip(120, 10, QImage::Format_ARGB32);
    // Neighbouring glyphs differ by 20 in red, so the tolerance of 6 used below cannot confuse two
    // of them.
    for (int j = 0; j < 12; ++j) {
        QPainter(&strip).fillRect(j * 10, 0, 10, 10, QColor(20 * j + 10, 250, 0));
    }
    Replace(u"GOLD_ADD_NUMBER", strip);
    // The coin and its flame are transparent, or they could cover the digits.
    Replace(u"GOLD", Solid(200, 80, 0x00000000), 5, 2);
    Replace(u"GOLD_FLAME", Solid(200, 80, 0x00000000), 5, 2);
    auto* coin = new CCoinMover;
    coin->x = 600;
    coin->y = 400;
    coin->amount = 5000000000LL;
    View().m_coinRiserArray.Add(coin);
    DrawFrame();
    const int x = View().MapSceneX(600) + 20 - 20;
    const int y = View().MapSceneY(400) - 14;
    // "+5000000000": eleven glyphs; the last is a '0' (index 2), where "%d" would have stopped at ten.
    EXPECT_NEAR(qRed(Pixel(x + 5, y + 5)), 10, 6) << "+";
    // Glyph j is probed at its middle, x + 10 * j + 5. The '5' is at index 7 of the strip, so its
    // red is 150; a '0' at index 2 has 50.
    EXPECT_NEAR(qRed(Pixel(x + 15, y + 5)), 20 * 7 + 10, 6) << "5";
    EXPECT_NEAR(qRed(Pixel(x + 105, y + 5)), 20 * 2 + 10, 6) << "the eleventh glyph";
}

TEST_F(SceneDrawTest, AShellsClickRectangleIsItsTurtlesFrame) {
    auto* shell = new CBezierMover;
    shell->x = shell->prevX = 300;
    shell->y = 300;
    shell->prevY = 310;
    View().m_shells[1] = shell;
    // Drawing fills in the click rectangle, so it can only be compared after a frame.
    DrawFrame();
    const CGlTexture* body = GetTextureStore()->GetTexture(u"DARA_10_YD");
    // The turtle's sheet has six columns and two rows, so one frame is a sixth of its width and
    // half its height.
    const int fw = body->GetWidth() / 6;
    const int fh = body->GetHeight() / 2;
    // The rectangle stays in table coordinates around (300, 300); turned to the screen, its centre
    // would be (724, 468).
    EXPECT_EQ(shell->clickRect, CRect(300 - fw / 2, 300 - fh / 2, 300 + fw / 2, 300 + fh / 2));
}

// A full scene in the stand-in art, saved for a look: fish of every kind, shots, nets, coins, a wheel.
TEST_F(SceneDrawTest, AWholeSceneWithTheStandInArt) {
    for (BYTE kind = 0; kind < 14; ++kind) {
        auto* dara = new CDaraSprite;
        dara->kind = kind;
        dara->visible = 1;
        dara->frame = static_cast<BYTE>(kind * 3);
        // Two rows of seven, 140 px apart: x runs from 80 to 920, kinds 0 to 6 at y 230 and 7 to
        // 13 at y 470.
        dara->x = 80 + (kind % 7) * 140;
        dara->y = kind < 7 ? 230 : 470;
        // Even kinds head toward larger x and odd ones toward smaller x, so both directions appear
        // in the picture.
        dara->prevX = dara->x - (kind % 2 == 0 ? 5 : -5);
        dara->prevY = dara->y - 2;
        View().m_daraArray.Add(dara);
    }
    for (int i = 0; i < 3; ++i) {
        auto* bullet = new CBulletMover;
        bullet->viewPosition = 3;
        bullet->startX = 237;
        bullet->startY = 86;
        bullet->x = 300 + 80 * i;
        bullet->y = 300 + 20 * i;
        bullet->endX = 600;
        bullet->endY = 600;
        View().m_bulletArray.Add(bullet);
    }
    auto* net = new CNetSprite;
    net->cannonLevel = 3;
    net->x = 700;
    net->y = 380;
    net->colour = 0xFFFF8040;
    View().m_netArray.Add(net);
    auto* coin = new CCoinMover;
    coin->x = 420;
    coin->y = 520;
    coin->amount = 120;
    View().m_coinRiserArray.Add(coin);
    View().CreateBonusWheel(View().GetViewPosition(RIGHT), 500, 0, 0, 0, 0);
    CBonusWheel* wheel = View().m_bonusWheel[View().GetViewPosition(RIGHT)];
    ASSERT_NE(wheel, nullptr);
    wheel->c = POINT{240, 440};
    // Shown already stopped at its result.
    wheel->angle = wheel->TargetAngle();
    DrawFrame();
    SaveFrame("/tmp/dara-scene.png");
    // The control bar along the bottom and the border head along the top.
    EXPECT_NE(Pixel(600, H - 20), Pixel(600, H - 60));
    EXPECT_NE(Pixel(600, 10), Pixel(600, 40));
}

} // namespace
} // namespace Dara
