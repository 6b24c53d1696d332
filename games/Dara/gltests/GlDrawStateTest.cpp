// The texture draws place their corners themselves and skip settings the context already has: turned,
// mirrored, tinted, glowing and clipped draws still land on their pixels, and what other code or another
// context changes in between is never hidden by what the device remembers.
#include "GlScene.h"

#include <QPainter>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace Dara {
namespace {

// Draws solid and two-coloured pictures and samples a few pixels that would change if a corner,
// colour, blend mode or texture were wrong. One group checks geometry case by case. The others
// repeat equal draws around something that disturbs the context: raw OpenGL calls, other draws,
// loads and deletions, or a second device. Most pictures come from one module built by the
// fixture, and pixels are read only after a present, since they come from the window's backing
// image.
QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Column splitX is the first one in the right colour: the whole image gets that colour before the
// left part is painted over it.
QImage Split(int width, int height, int splitX, QColor left, QColor right) {
    QImage image = Solid(width, height, right);
    QPainter(&image).fillRect(0, 0, splitX, height, left);
    return image;
}

struct Expected {
    int x;
    int y;
    QRgb colour;
};

class GlDrawStateTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // Two frames of 50 x 20: frame 0 red left of x 25 and blue right of it, frame 1 green.
        QImage sheet(100, 20, QImage::Format_ARGB32);
        sheet.fill(Qt::green);
        QPainter painter(&sheet);
        painter.fillRect(0, 0, 25, 20, Qt::red);
        painter.fillRect(25, 0, 25, 20, Qt::blue);
        // The painter must let go of the sheet before it is encoded; in Split the temporary
        // painter ends with its statement.
        painter.end();
        module = std::make_unique<PictureModule>(
            folder.Path() / "Pictures.dat",
            std::vector<orvanta::resources::ModuleEntry>{
                {"T", "BAR", EncodePicture(Split(100, 10, 50, Qt::red, Qt::blue))},
                {"T", "TILED", EncodePicture(Split(300, 200, 128, Qt::red, Qt::green))},
                {"T", "WHITE", EncodePicture(Solid(64, 64, Qt::white))},
                {"T", "RED", EncodePicture(Solid(64, 64, Qt::red))},
                {"T", "GREEN", EncodePicture(Solid(64, 64, Qt::green))},
                {"T", "BLUE", EncodePicture(Solid(64, 64, Qt::blue))},
                {"T", "SHEET", EncodePicture(sheet)},
            });
        ASSERT_NE(module->Handle(), nullptr);
    }
    // A failed ASSERT leaves only this helper, so the test carries on and its own draw checks fail
    // next.
    void Load(CGlTexture& texture, LPCWSTR name, CGlDevice* on = nullptr) {
        ASSERT_TRUE(texture.LoadImageResource(on != nullptr ? on : &device, module->Handle(), name, u"T", 4));
    }
    void ExpectPixels(const std::vector<Expected>& pixels, const std::string& what) {
        for (const Expected& pixel : pixels) {
            EXPECT_TRUE(Near(Pixel(pixel.x, pixel.y), pixel.colour, 8))
                << what << " at (" << pixel.x << ", " << pixel.y << ")";
        }
    }

    // Declared before the module, so the module is destroyed first, while its folder object still
    // exists.
    TestFolder folder;
    std::unique_ptr<PictureModule> module;
};

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr float QuarterTurn = static_cast<float>(std::numbers::pi / 2);
constexpr float HalfTurn = static_cast<float>(std::numbers::pi);

// One row of the table: the text names the case in failure messages, and each draw receives all
// six textures but names only the ones it uses.
struct PlacedDraw {
    const char* what;
    // Draws with the fixture's textures: bar, tiled, white, red, green, sheet.
    std::function<void(CGlDevice*, CGlTexture&, CGlTexture&, CGlTexture&, CGlTexture&, CGlTexture&,
                       CGlTexture&)>
        draw;
    std::vector<Expected> pixels;
};

TEST_F(GlDrawStateTest, TurnedMirroredTintedGlowingAndClippedDrawsLandOnTheirPixels) {
    CGlTexture bar, tiled, white, red, green, sheet;
    Load(bar, u"BAR");
    Load(tiled, u"TILED");
    Load(white, u"WHITE");
    Load(red, u"RED");
    Load(green, u"GREEN");
    // Two columns and one row cut the 100 x 20 sheet into frames of 50 x 20.
    ASSERT_TRUE(sheet.LoadSheetResource(&device, module->Handle(), u"SHEET", u"T", 4, 2, 1));
    const std::vector<PlacedDraw> cases = {
        {"a quarter turn about the bar's centre (150, 105)",
         [](CGlDevice* d, CGlTexture& b, auto&, auto&, auto&, auto&, auto&) {
             // The pivot counts from the draw's own corner, so (50, 5) is (150, 105) on screen.
             // The 100 x 10 bar then covers x 145 to 155 and y 55 to 155 with its red left end on
             // top; (110, 105) and (190, 105), covered by an unturned bar, stay black.
             b.SetRotation(50, 5, QuarterTurn);
             b.DrawImageAt(d, 100, 100);
         },
         {{150, 70, Red}, {150, 140, Blue}, {110, 105, Black}, {190, 105, Black}}},
        {"turned and mirrored",
         [](CGlDevice* d, CGlTexture& b, auto&, auto&, auto&, auto&, auto&) {
             b.SetRotation(50, 5, QuarterTurn);
             // The mirror works on the picture before the turn, so the ends swap and blue comes
             // out on top.
             b.SetMirror(1);
             b.DrawImageAt(d, 100, 100);
         },
         {{150, 70, Blue}, {150, 140, Red}}},
        {"turned an eighth about its centre, tinted green: the square stands on a corner",
         [](CGlDevice* d, auto&, auto&, CGlTexture& w, auto&, auto&, auto&) {
             // Half the diagonal of the 64 square is about 45, so its top corner reaches y 87 and
             // (132, 90) is covered. (104, 104) and (160, 160) lie inside the unturned square, but
             // their offsets from the centre add up to 56, beyond the turned edges.
             w.SetRotation(32, 32, QuarterTurn / 2);
             w.DrawImageTintedAt(d, 100, 100, 0xFF00FF00);
         },
         {{132, 132, Green}, {132, 90, Green}, {104, 104, Black}, {160, 160, Black}}},
        {"a turned glow over red adds up to yellow at quality 2",
         [](CGlDevice* d, auto&, auto&, auto&, CGlTexture& r, CGlTexture& g, auto&) {
             r.DrawImageAt(d, 100, 100);
             // Half a turn about its centre leaves the square on 100 to 163, exactly over the red
             // one: (255, 0, 0) plus (0, 255, 0) is yellow, and (170, 132) is outside both.
             g.SetRotation(32, 32, HalfTurn);
             g.DrawImageGlowAt(d, 100, 100);
         },
         {{132, 132, Yellow}, {170, 132, Black}}},
        {"a clipped source across two tiles, mirrored and turned half a turn",
         [](CGlDevice* d, auto&, CGlTexture& t, auto&, auto&, auto&, auto&) {
             // Source x 100..199: 28 red pixels, then green; mirrored the red is on the right, turned
             // half a turn on the left again.
             t.SetMirror(1);
             // The pivot (50, 50) is the middle of the 100 x 100 target, so the turned part still
             // fills x 100 to 199 and red ends up on 100 to 127.
             t.SetRotation(50, 50, HalfTurn);
             t.DrawImage(d, 100, 100, 100, 100, 100, 100, 100, 100);
         },
         {{110, 150, Red}, {190, 150, Green}, {205, 150, Black}}},
        {"a sheet frame's source part stretched and turned a quarter",
         [](CGlDevice* d, auto&, auto&, auto&, auto&, auto&, CGlTexture& s) {
             // The frame's right half (blue) and the left (red): source 0..50 of frame 0 into 100 x 20.
             s.SetRotation(50, 10, QuarterTurn);
             // The 50 x 20 source doubles in width, then turns about (150, 110) to cover x 140 to
             // 160 and y 60 to 160, red in the upper half and blue in the lower.
             s.DrawFrameUntinted(d, 100, 100, 100, 20, 0, 0, 50, 20, 0);
         },
         {{150, 70, Red}, {150, 150, Blue}}},
    };
    for (const PlacedDraw& drawCase : cases) {
        device.ClearFrame();
        drawCase.draw(&device, bar, tiled, white, red, green, sheet);
        // Rotation and mirror are set on the textures, which the cases share, so both are put back
        // before the next case.
        for (CGlTexture* texture : {&bar, &tiled, &white, &red, &green, &sheet}) {
            texture->SetRotation(0, 0, 0);
            texture->SetMirror(0);
        }
        Present();
        ExpectPixels(drawCase.pixels, drawCase.what);
    }
    SaveFrame("/tmp/dara/draw_state_last_case.png");
}

// Something that happens between two equal rounds of draws; the text names it in failure messages.
struct OtherCode {
    const char* what;
    std::function<void(CGlDevice&)> change;
};

// Whatever other code leaves behind, the same draw as before it still shows white, glows, sits where
// it should and uses its own texture.
TEST_F(GlDrawStateTest, EqualDrawsAfterOtherCodeStillSetWhatTheyNeed) {
    CGlTexture white, red, green, blue;
    Load(white, u"WHITE");
    Load(red, u"RED");
    Load(green, u"GREEN");
    Load(blue, u"BLUE");
    const std::vector<OtherCode> others = {
        {"a bitmap text's colour, blend and identity",
         [](CGlDevice&) {
             // This case does not call InvalidateDrawState: colour, blend function and an identity
             // matrix changed by raw calls must be set again by the next draws without a report.
             glDisable(GL_TEXTURE_2D);
             glLoadIdentity();
             glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
             glColor4f(0, 0, 1, 1);
             glEnable(GL_TEXTURE_2D);
         }},
        {"a blue line", [](CGlDevice& d) { d.DrawLine(0, 230, 300, 230, 0xFF0000FF); }},
        {"another texture drawn", [&blue](CGlDevice& d) { blue.DrawImageAt(&d, 250, 180); }},
        {"no texture bound, reported",
         [](CGlDevice& d) {
             // A binding changed by a raw call is reported, so the next draw must bind its texture
             // again instead of relying on the remembered one.
             glBindTexture(GL_TEXTURE_2D, 0);
             d.InvalidateDrawState();
         }},
        {"a moved model-view matrix, reported",
         [](CGlDevice& d) {
             // If the shift stayed in force, the squares drawn at y 100 would start at y 140, and
             // (30, 130) and (130, 130) would stay black.
             glTranslatef(40, 40, 0);
             d.InvalidateDrawState();
         }},
        {"a resize", [](CGlDevice& d) { d.ResizeViewport(Width, Height); }},
    };
    for (const OtherCode& other : others) {
        device.ClearFrame();
        ASSERT_TRUE(red.DrawImageAt(&device, 0, 0));
        ASSERT_TRUE(green.DrawImageGlowAt(&device, 0, 0));
        ASSERT_TRUE(white.DrawImageAt(&device, 100, 0));
        other.change(device);
        // The same three draws as above, 100 pixels lower. Red goes down first and the glow adds
        // green to it, so yellow needs both the right textures and the right blend mode, and white
        // shows that neither a tint nor the glow lingers.
        ASSERT_TRUE(red.DrawImageAt(&device, 0, 100));
        ASSERT_TRUE(green.DrawImageGlowAt(&device, 0, 100));
        ASSERT_TRUE(white.DrawImageAt(&device, 100, 100));
        Present();
        // The squares end at 163, so (30, 170) and (180, 130) must stay black. The blue line at y
        // 230 and the blue picture at (250, 180) touch none of these points.
        ExpectPixels({{30, 30, Yellow},
                      {130, 30, qRgb(255, 255, 255)},
                      {30, 130, Yellow},
                      {130, 130, qRgb(255, 255, 255)},
                      {30, 170, Black},
                      {180, 130, Black}},
                     other.what);
    }
}

TEST_F(GlDrawStateTest, LoadingOrDeletingPicturesBetweenEqualDrawsKeepsEachPicture) {
    CGlTexture first, second;
    Load(first, u"RED");
    ASSERT_TRUE(first.DrawImageAt(&device, 0, 0));
    // Loading binds the new picture's textures.
    Load(second, u"GREEN");
    // Red was the last texture drawn, but the load has bound another since; skipping the bind here
    // would show the wrong picture.
    ASSERT_TRUE(first.DrawImageAt(&device, 100, 0));
    // The driver may hand out the freed names again for the new pictures.
    first.ReleaseTexture();
    second.ReleaseTexture();
    // Loaded in the reverse order of the first time, so a reused name may now belong to a
    // different picture than the one remembered under it.
    Load(second, u"GREEN");
    Load(first, u"BLUE");
    ASSERT_TRUE(second.DrawImageAt(&device, 200, 0));
    ASSERT_TRUE(first.DrawImageAt(&device, 0, 100));
    ASSERT_TRUE(second.DrawImageAt(&device, 100, 100));
    Present();
    // The two red squares were drawn before their texture was released and stay in the frame, as
    // nothing clears it in between.
    ExpectPixels({{30, 30, Red}, {130, 30, Red}, {230, 30, Green}, {30, 130, Blue}, {130, 130, Green}},
                 "loads and deletes between draws");
}

TEST_F(GlDrawStateTest, EachDeviceRemembersOnlyItsOwnContext) {
    CWnd otherWindow;
    ASSERT_TRUE(
        otherWindow.Create(nullptr, u"dara2", WS_POPUP | WS_VISIBLE, CRect(0, 0, Width, Height), nullptr, 0));
    CGlDevice other;
    CGlTexture red, otherGreen, otherBlue;
    Load(red, u"RED");
    // Drawn before the second context exists, so the first device already remembers red as its
    // texture when the other one starts binding.
    ASSERT_TRUE(red.DrawImageAt(&device, 0, 0));
    ASSERT_TRUE(other.CreateContext(&otherWindow));
    other.ResizeViewport(Width, Height);
    // In the second context the names may be the same numbers as in the first; blue is bound last.
    Load(otherGreen, u"GREEN", &other);
    Load(otherBlue, u"BLUE", &other);
    other.ClearFrame();
    ASSERT_TRUE(otherGreen.DrawImageAt(&other, 0, 0));
    // Present() of the fixture would show the first device's frame; the second one is presented
    // and read through its own window.
    other.PresentFrame();
    EXPECT_TRUE(Near(otherWindow.BackingImage()->pixel(30, 30), Green)) << "the second context's own picture";
    // A draw through the first device while the second context is current lands in the second context,
    // and what the second device remembers of its context stays true.
    ASSERT_TRUE(otherBlue.DrawImageAt(&device, 100, 0));
    ASSERT_TRUE(otherGreen.DrawImageAt(&other, 200, 0));
    other.PresentFrame();
    EXPECT_TRUE(Near(otherWindow.BackingImage()->pixel(130, 30), Blue));
    EXPECT_TRUE(Near(otherWindow.BackingImage()->pixel(230, 30), Green));

    // Switched by a raw call without telling the device: what it remembers of its own context must
    // still hold.
    ASSERT_TRUE(wglMakeCurrent(device.GetDeviceContext(), device.GetRenderContext()));
    ASSERT_TRUE(red.DrawImageAt(&device, 0, 100));
    Present();
    EXPECT_TRUE(Near(Pixel(30, 30), Red));
    EXPECT_TRUE(Near(Pixel(30, 130), Red)) << "the first context's picture after the second's draws";

    // The second context is made current so that its textures are released in it, followed by the
    // context and the window. The last switch back leaves the first context current when red is
    // destroyed and the fixture tears down.
    ASSERT_TRUE(wglMakeCurrent(other.GetDeviceContext(), other.GetRenderContext()));
    otherGreen.ReleaseTexture();
    otherBlue.ReleaseTexture();
    other.ReleaseContext();
    otherWindow.DestroyWindow();
    ASSERT_TRUE(wglMakeCurrent(device.GetDeviceContext(), device.GetRenderContext()));
}

} // namespace
} // namespace Dara
