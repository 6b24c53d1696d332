// Textures drawn on a real context and read back from the window: tiles, sheets, colours, blending,
// rotation, mirroring and the quality levels.
#include "GlScene.h"

#include <QPainter>

#include <cmath>

namespace Dara {
namespace {

// Checks texture loading and drawing by painting small pictures whose colours encode position,
// drawing them and reading single window pixels back. The fixture packs the pictures into a module
// file; each test loads what it needs by name, draws, calls Present and only then reads pixels.
// Quality level and global draw alpha are shared state outside the textures, so where a test sets
// them relative to loading and drawing matters. Expected colours assume a black, freshly cleared
// window, which is why tests that draw twice clear in between.
QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Left of splitX one colour, right of it another.
QImage Split(int width, int height, int splitX, QColor left, QColor right) {
    QImage image = Solid(width, height, right);
    QPainter painter(&image);
    // Source mode stores the colour with its alpha as given; the default mode would blend a
    // see-through left colour with the right one already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, splitX, height, left);
    return image;
}

class GlTextureTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // Frames of a 6 x 2 sheet, each its own colour: red rising with the index.
        QImage sheet(600, 200, QImage::Format_ARGB32);
        for (int i = 0; i < 12; ++i) {
            // Frame i sits at column i % 6, row i / 6. Frame 3 gets red 80 at (300, 0), frame 11
            // gets red 240 at (500, 100). The step of 20 keeps neighbours apart and the twelfth
            // value still fits a byte.
            QPainter(&sheet).fillRect((i % 6) * 100, (i / 6) * 100, 100, 100, QColor(20 * (i + 1), 0, 255));
        }
        // The invisible half is red with alpha 0, not black, so any colour leaking out of it under
        // filtering shows up as red.
        QImage transparentEdge = Split(128, 128, 64, QColor(255, 255, 255, 255), QColor(255, 0, 0, 0));
        module = std::make_unique<PictureModule>(
            folder.Path() / "Pictures.dat",
            std::vector<orvanta::resources::ModuleEntry>{
                {"T", "TILED", EncodePicture(Split(300, 200, 128, Qt::red, Qt::green))},
                {"T", "SHEET",
                 orvanta::resources::ScramblePicture(EncodePicture(sheet),
                                                     orvanta::resources::ScrambleVariant::Two, 7, 1)},
                {"T", "WHITE", EncodePicture(Solid(64, 64, Qt::white))},
                {"T", "RED", EncodePicture(Solid(64, 64, Qt::red))},
                {"T", "GREEN", EncodePicture(Solid(64, 64, Qt::green))},
                {"T", "HALVES", EncodePicture(Split(300, 100, 150, Qt::red, Qt::blue))},
                {"T", "EDGE", EncodePicture(transparentEdge)},
                {"T", "BAR", EncodePicture(Split(100, 10, 50, Qt::red, Qt::blue))},
                {"T", "NARROW", EncodePicture(Solid(4, 20, Qt::white))},
                {"T", "BROKEN", {0x89, 'P', 'N', 'G', 1, 2, 3}},
                {"J", "PHOTO",
                 EncodePicture(Solid(200, 100, Qt::blue).convertToFormat(QImage::Format_RGB32), "JPEG")},
            });
        // A fatal failure in SetUp keeps the test body from running, so tests can use the handle
        // unchecked.
        ASSERT_NE(module->Handle(), nullptr);
    }
    bool LoadImage(CGlTexture& texture, LPCWSTR name) {
        // Fixed to type T and format 4. The JPEG entry has type J and needs format 3, so its test
        // calls LoadImageResource itself.
        return texture.LoadImageResource(&device, module->Handle(), name, u"T", 4);
    }

    // Members are destroyed in reverse order: the module goes before the folder that holds its
    // file.
    TestFolder folder;
    std::unique_ptr<PictureModule> module;
};

TEST_F(GlTextureTest, APictureIsCutIntoTilesAndASourceRectangleSpansThem) {
    CGlTexture texture;
    ASSERT_TRUE(LoadImage(texture, u"TILED"));
    // Tiles are 128 wide and high, with the last ones partly filled: 300 needs 3 and 200 needs 2.
    EXPECT_EQ(texture.GetTextureCount(), 6U) << "3 x 2 tiles of 300 x 200";
    EXPECT_EQ(texture.GetWidth(), 300);
    // Source x 100..199 crosses the first tile's edge at 128, where red turns green.
    ASSERT_TRUE(texture.DrawImage(&device, 0, 0, 100, 100, 100, 100, 100, 100));
    Present();
    EXPECT_TRUE(Near(Pixel(10, 10), qRgb(255, 0, 0)));
    // Window (60, 90) is source (160, 190), so this pixel comes from the second column and second
    // row of tiles.
    EXPECT_TRUE(Near(Pixel(60, 90), qRgb(0, 255, 0)));
    EXPECT_TRUE(Near(Pixel(110, 50), qRgb(0, 0, 0))) << "nothing beyond the destination";
}

TEST_F(GlTextureTest, SheetFramesDrawByIndexAndEveryFrameWithAllFrames) {
    CGlTexture sheet;
    ASSERT_TRUE(sheet.LoadSheetResource(&device, module->Handle(), u"SHEET", u"T", 4, 6, 2));
    EXPECT_EQ(sheet.GetTextureCount(), 12U);
    EXPECT_FALSE(sheet.DrawFrameAtUntinted(&device, 0, 0, 12)) << "one past the last frame";
    EXPECT_FALSE(sheet.DrawFrameAtUntinted(&device, 0, 0, -1));
    EXPECT_FALSE(sheet.DrawFrameUntinted(&device, 0, 0, 10, 10, 0, 0, 10, 10, CGlTexture::AllFrames))
        << "only the forms drawn at natural size take every frame";
    EXPECT_FALSE(sheet.DrawImageAt(&device, 0, 0)) << "a sheet is not a single image";
    ASSERT_TRUE(sheet.DrawFrameAtUntinted(&device, 0, 0, 3));
    Present();
    EXPECT_TRUE(Near(Pixel(50, 50), qRgb(80, 0, 255)));
    EXPECT_TRUE(Near(Pixel(110, 50), qRgb(0, 0, 0))) << "the rest of the 128 x 128 texture is transparent";

    // Without the clear, frame 3 from the first draw would still be at (50, 50) and the next check
    // would prove nothing.
    device.ClearFrame();
    // Starting at x -300 shifts the whole sheet left: the cell at (300, 0) lands at (0, 0) and the
    // cell at (500, 100) at (200, 100).
    ASSERT_TRUE(sheet.DrawFrameAtUntinted(&device, -300, 0, CGlTexture::AllFrames));
    Present();
    EXPECT_TRUE(Near(Pixel(50, 50), qRgb(80, 0, 255))) << "frame 3 at its cell (300, 0)";
    EXPECT_TRUE(Near(Pixel(250, 150), qRgb(240, 0, 255))) << "frame 11 at its cell (500, 100)";
}

TEST_F(GlTextureTest, TintFadeAndTheGlobalDrawAlpha) {
    CGlTexture white;
    ASSERT_TRUE(LoadImage(white, u"WHITE"));
    ASSERT_TRUE(white.DrawImageTintedAt(&device, 0, 0, 0xFF00FF00));
    ASSERT_TRUE(white.DrawImageFadedAt(&device, 100, 0, 128));
    SetGlobalDrawAlpha(128);
    ASSERT_TRUE(white.DrawImageAt(&device, 200, 0));
    ASSERT_TRUE(white.DrawImageTintedAt(&device, 200, 100, 0x80FFFFFF));
    // Put back before Present: the alpha counts at the moment of the draw call, so the first two
    // squares keep their full strength and the last two stay dimmed.
    SetGlobalDrawAlpha(255);
    Present();
    EXPECT_TRUE(Near(Pixel(30, 30), qRgb(0, 255, 0)));
    EXPECT_TRUE(Near(Pixel(130, 30), qRgb(128, 128, 128)));
    EXPECT_TRUE(Near(Pixel(230, 30), qRgb(128, 128, 128))) << "alpha 255 x 128 / 255";
    // Tint alpha 0x80 is 128, and 128 x 128 / 255 gives 64 on black.
    EXPECT_TRUE(Near(Pixel(230, 130), qRgb(64, 64, 64))) << "tint alpha and global alpha multiply";
}

// One quality level and the colour expected where a green glow is drawn over red.
struct GlowCase {
    int quality;
    QRgb expected;
};

class GlowTest : public GlTextureTest, public testing::WithParamInterface<GlowCase> {};

TEST_P(GlowTest, GlowAddsOnlyAtQualityTwo) {
    CGlTexture red;
    CGlTexture green;
    ASSERT_TRUE(LoadImage(red, u"RED"));
    ASSERT_TRUE(LoadImage(green, u"GREEN"));
    // Set after loading, so both textures are loaded alike in each case and only the drawing
    // differs.
    SetQualityLevel(GetParam().quality);
    ASSERT_TRUE(red.DrawImageAt(&device, 0, 0));
    ASSERT_TRUE(green.DrawImageGlowAt(&device, 0, 0));
    Present();
    // At level 2 green is added to the red below and gives yellow; at the lower levels it simply
    // covers the red.
    EXPECT_TRUE(Near(Pixel(30, 30), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Qualities, GlowTest,
                         testing::Values(GlowCase{2, qRgb(255, 255, 0)}, GlowCase{1, qRgb(0, 255, 0)},
                                         GlowCase{0, qRgb(0, 255, 0)}));

TEST_F(GlTextureTest, QualityZeroHalvesTheTexturesButDrawsAtFullSize) {
    // Has to come before the load, since the texture size is chosen there.
    SetQualityLevel(0);
    CGlTexture photo;
    ASSERT_TRUE(photo.LoadImageResource(&device, module->Handle(), u"PHOTO", u"J", 3));
    // The 200 x 100 picture is cut at 128 before it is reduced. Halving it first to 100 x 50 would
    // leave a single tile.
    EXPECT_EQ(photo.GetTextureCount(), 2U);
    ASSERT_TRUE(photo.DrawImageAt(&device, 0, 0));
    Present();
    EXPECT_TRUE(Near(Pixel(5, 5), qRgb(0, 0, 255), 8));
    // Near the far corner: the smaller textures are stretched back to the picture's own 200 x 100,
    // and x 205 below is already outside.
    EXPECT_TRUE(Near(Pixel(195, 95), qRgb(0, 0, 255), 8));
    EXPECT_TRUE(Near(Pixel(205, 50), qRgb(0, 0, 0)));
}

TEST_F(GlTextureTest, AMirroredTiledImageIsMirroredWhole) {
    CGlTexture halves;
    ASSERT_TRUE(LoadImage(halves, u"HALVES"));
    halves.SetMirror(1);
    ASSERT_TRUE(halves.DrawImageAt(&device, 0, 0));
    Present();
    // Window x 10 shows source x 289, which is blue. Mirroring each tile in its own place would
    // leave this red, because the first tile holds source x 0 to 127 only.
    EXPECT_TRUE(Near(Pixel(10, 50), qRgb(0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(140, 50), qRgb(0, 0, 255)));
    // Source x 139, just left of the split at 150, so the colours change within the middle tile.
    EXPECT_TRUE(Near(Pixel(160, 50), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(Pixel(290, 50), qRgb(255, 0, 0)));
}

TEST_F(GlTextureTest, TransparentTexelsBleedNoColourUnderLinearFiltering) {
    CGlTexture edge;
    ASSERT_TRUE(LoadImage(edge, u"EDGE"));
    // Stretched four times: the filtered band at the edge (x 256) mixes white with zero, never red.
    ASSERT_TRUE(edge.DrawImage(&device, 0, 0, 320, 240, 0, 0, 80, 60));
    Present();
    // One texel covers 4 pixels here, so the blend between texels 63 and 64 falls well inside this
    // range.
    for (int x = 248; x < 270; ++x) {
        const QRgb pixel = Pixel(x, 100);
        // White fading to nothing over black is grey, with red equal to green; colour from the
        // hidden red texels would lift red alone.
        EXPECT_LE(std::abs(qRed(pixel) - qGreen(pixel)), 2) << x;
    }
    EXPECT_TRUE(Near(Pixel(100, 100), qRgb(255, 255, 255)));
}

TEST_F(GlTextureTest, RotationOnlyAboveATinyAngle) {
    CGlTexture bar;
    ASSERT_TRUE(LoadImage(bar, u"BAR"));
    bar.SetRotation(0, 0, 0.000005F);
    ASSERT_TRUE(bar.DrawImageAt(&device, 100, 100));
    Present();
    // An angle this small counts as none: the bar still lies flat and its blue half covers x 150
    // to 199.
    EXPECT_TRUE(Near(Pixel(190, 105), qRgb(0, 0, 255)));
    device.ClearFrame();
    bar.SetRotation(0, 0, static_cast<float>(M_PI / 2));
    ASSERT_TRUE(bar.DrawImageAt(&device, 100, 100));
    Present();
    // The turn is about the bar's top left corner at (100, 100). The offset (90, 5) becomes (-5,
    // 90), so the blue end is found at (95, 190).
    EXPECT_TRUE(Near(Pixel(95, 190), qRgb(0, 0, 255))) << "a quarter turn: the bar points down";
    EXPECT_TRUE(Near(Pixel(190, 105), qRgb(0, 0, 0)));
}

TEST_F(GlTextureTest, ASheetWhoseFramesWouldHaveNoSizeLoadsNothing) {
    CGlTexture narrow;
    // Five columns in a picture 4 wide give 4 / 5 = 0 pixels per frame in whole numbers.
    EXPECT_FALSE(narrow.LoadSheetResource(&device, module->Handle(), u"NARROW", u"T", 4, 5, 1));
    EXPECT_TRUE(narrow.IsNull());
    EXPECT_FALSE(narrow.LoadSheetResource(&device, module->Handle(), u"NARROW", u"T", 4, 0, 1));
}

TEST_F(GlTextureTest, AMissingOrUndecodablePictureDrawsNothing) {
    CGlTexture broken;
    // A true result does not mean there is something to draw; IsNull tells that.
    EXPECT_TRUE(LoadImage(broken, u"BROKEN")) << "an undecodable picture still counts as loaded";
    EXPECT_EQ(broken.GetWidth(), 0);
    EXPECT_TRUE(broken.IsNull());
    EXPECT_FALSE(broken.DrawImageAt(&device, 0, 0));
    CGlTexture missing;
    EXPECT_FALSE(LoadImage(missing, u"NOT_THERE"));
    // A reload first releases: a loaded texture loaded again over a missing picture ends empty.
    CGlTexture white;
    ASSERT_TRUE(LoadImage(white, u"WHITE"));
    // The failed reload does not bring the old white picture back, so a caller cannot count on it
    // after a false result.
    EXPECT_FALSE(LoadImage(white, u"NOT_THERE"));
    EXPECT_TRUE(white.IsNull());
}

} // namespace
} // namespace Dara
