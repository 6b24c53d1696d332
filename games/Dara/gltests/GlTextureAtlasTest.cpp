// Pictures sharing page textures: consecutive draws of different pictures bind nothing new, neighbours
// on a page never bleed into each other, large pictures and second contexts still draw, and a page goes
// with its last picture.
#include "GlScene.h"

#include <QPainter>

namespace Dara {
namespace {

// Checks that pictures loaded through one device share a texture and still behave as if each had
// its own. Sharing is proved by asking OpenGL which texture is bound after each draw, and
// separation by reading presented pixels at the borders. Further tests follow the life of a page:
// it outlasts one of its pictures, ends with the last, survives reloads next to a neighbour, and
// stays with the device whose context made it. A context must be current whenever its pictures are
// loaded, drawn or destroyed.
QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Asks OpenGL itself, not the device, so the answer is the real binding whatever the device
// remembers.
GLuint BoundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return static_cast<GLuint>(name);
}

class GlTextureAtlasTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // Frames of 64 x 64 fill their power-of-two textures to the edge, so a neighbour on the page lies
        // right beyond the border.
        QImage sheet(128, 64, QImage::Format_ARGB32);
        QPainter(&sheet).fillRect(0, 0, 64, 64, Qt::red);
        QPainter(&sheet).fillRect(64, 0, 64, 64, Qt::blue);
        module = std::make_unique<PictureModule>(
            folder.Path() / "Pictures.dat", std::vector<orvanta::resources::ModuleEntry>{
                                                {"T", "RED", EncodePicture(Solid(128, 128, Qt::red))},
                                                {"T", "GREEN", EncodePicture(Solid(128, 128, Qt::green))},
                                                {"T", "PAIR", EncodePicture(sheet)},
                                                {"T", "WIDE", EncodePicture(Solid(2100, 8, Qt::white))},
                                            });
        ASSERT_NE(module->Handle(), nullptr);
    }
    // Returns the result instead of asserting, so a failed load stops the calling test itself.
    bool LoadImage(CGlTexture& texture, LPCWSTR name, CGlDevice& on) {
        return texture.LoadImageResource(&on, module->Handle(), name, u"T", 4);
    }

    TestFolder folder;
    std::unique_ptr<PictureModule> module;
};

TEST_F(GlTextureAtlasTest, DifferentPicturesDrawFromOneTexture) {
    CGlTexture red;
    CGlTexture green;
    CGlTexture pair;
    ASSERT_TRUE(LoadImage(red, u"RED", device));
    ASSERT_TRUE(LoadImage(green, u"GREEN", device));
    ASSERT_TRUE(pair.LoadSheetResource(&device, module->Handle(), u"PAIR", u"T", 4, 2, 1));
    ASSERT_TRUE(red.DrawImageAt(&device, 0, 0));
    const GLuint first = BoundTexture();
    ASSERT_TRUE(green.DrawImageAt(&device, 128, 0));
    // The same name after a different picture means both lie on one texture; the pixels below show
    // that each draw still took its own region.
    EXPECT_EQ(BoundTexture(), first);
    ASSERT_TRUE(pair.DrawFrameAtUntinted(&device, 0, 128, 1));
    EXPECT_EQ(BoundTexture(), first);
    Present();
    EXPECT_TRUE(Near(Pixel(64, 64), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(Pixel(190, 64), qRgb(0, 255, 0)));
    EXPECT_TRUE(Near(Pixel(30, 160), qRgb(0, 0, 255)));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct StretchCase {
    const char* name;
    int frame;
    int mirror;
    QRgb colour;
};

class StretchedFrameTest : public GlTextureAtlasTest, public testing::WithParamInterface<StretchCase> {};

// A frame stretched four times under linear filtering: its edge texels stay its own right to the border
// of the draw, as clamping to a texture of its own would keep them.
TEST_P(StretchedFrameTest, EdgesShowNoNeighbour) {
    CGlTexture pair;
    ASSERT_TRUE(pair.LoadSheetResource(&device, module->Handle(), u"PAIR", u"T", 4, 2, 1));
    pair.SetMirror(GetParam().mirror);
    // The 60 x 60 source from (4, 4) ends exactly at the frame's border of 64 and is stretched
    // four times. Target pixel 239 samples at 4 + 239.5 / 4 = 63.875, past the last texel centre
    // at 63.5, so plain linear filtering would mix in about three eighths of whatever lies next to
    // it.
    ASSERT_TRUE(pair.DrawFrameUntinted(&device, 0, 0, 240, 240, 4, 4, 60, 60, GetParam().frame));
    // The whole frame at its own size, on x 250 to 313, so its outermost texels are checked
    // without stretching too.
    ASSERT_TRUE(pair.DrawFrameUntinted(&device, 250, 0, 64, 64, 0, 0, 64, 64, GetParam().frame));
    Present();
    for (const QPoint point : {QPoint(0, 0), QPoint(239, 0), QPoint(0, 239), QPoint(239, 239),
                               QPoint(120, 120), QPoint(250, 0), QPoint(313, 63)}) {
        EXPECT_TRUE(Near(Pixel(point.x(), point.y()), GetParam().colour)) << point.x() << "," << point.y();
    }
}

// Red has blue on its right in the sheet and blue has red on its left; mirroring brings each inner
// edge to the other side of the draw.
INSTANTIATE_TEST_SUITE_P(Frames, StretchedFrameTest,
                         testing::Values(StretchCase{"red", 0, 0, qRgb(255, 0, 0)},
                                         StretchCase{"blue", 1, 0, qRgb(0, 0, 255)},
                                         StretchCase{"mirroredRed", 0, 1, qRgb(255, 0, 0)},
                                         StretchCase{"mirroredBlue", 1, 1, qRgb(0, 0, 255)}),
                         [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST_F(GlTextureAtlasTest, APictureLargerThanAPageDraws) {
    CGlTexture wide;
    ASSERT_TRUE(wide.LoadSheetResource(&device, module->Handle(), u"WIDE", u"T", 4, 1, 1));
    ASSERT_EQ(wide.GetTextureCount(), 1U);
    // The source runs from 1800 to the picture's right end at 2100, so (290, 4) shows column 2090:
    // the far end must be there, not only the start.
    ASSERT_TRUE(wide.DrawFrameUntinted(&device, 0, 0, 300, 8, 1800, 0, 300, 8, 0));
    Present();
    EXPECT_TRUE(Near(Pixel(10, 4), qRgb(255, 255, 255)));
    EXPECT_TRUE(Near(Pixel(290, 4), qRgb(255, 255, 255)));
}

TEST_F(GlTextureAtlasTest, APageGoesWithItsLastPicture) {
    // Held by pointer, so the test decides when each picture is destroyed.
    auto red = std::make_unique<CGlTexture>();
    auto green = std::make_unique<CGlTexture>();
    ASSERT_TRUE(LoadImage(*red, u"RED", device));
    ASSERT_TRUE(LoadImage(*green, u"GREEN", device));
    ASSERT_TRUE(red->DrawImageAt(&device, 0, 0));
    const GLuint page = BoundTexture();
    // Makes sure the name is a live texture first; otherwise the last check could pass without a
    // page ever having existed.
    ASSERT_TRUE(glIsTexture(page));
    red.reset();
    EXPECT_TRUE(glIsTexture(page)) << "the green picture still lives there";
    green.reset();
    EXPECT_FALSE(glIsTexture(page));
}

TEST_F(GlTextureAtlasTest, AReloadedPictureStillDrawsAndItsNeighbourToo) {
    CGlTexture red;
    CGlTexture green;
    ASSERT_TRUE(LoadImage(red, u"RED", device));
    ASSERT_TRUE(LoadImage(green, u"GREEN", device));
    for (int reload = 0; reload < 3; ++reload) {
        // Loads over a picture that is already loaded, so each round gives its place up and takes
        // one again beside the green neighbour. The round ends on red, which is what the draw must
        // show.
        ASSERT_TRUE(LoadImage(red, u"GREEN", device));
        ASSERT_TRUE(LoadImage(red, u"RED", device));
    }
    ASSERT_TRUE(red.DrawImageAt(&device, 0, 0));
    ASSERT_TRUE(green.DrawImageAt(&device, 128, 0));
    Present();
    EXPECT_TRUE(Near(Pixel(64, 64), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(Pixel(190, 64), qRgb(0, 255, 0)));
}

// Each device in turn on a window of its own; a later device may get the handle of one gone before.
bool DrawsGreenOnAnotherDevice(PictureModule& module, int width, int height) {
    CWnd window;
    CGlDevice other;
    if (!window.Create(nullptr, u"dara2", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0) ||
        !other.CreateContext(&window)) {
        return false;
    }
    other.ResizeViewport(width, height);
    other.ClearFrame();
    bool drawn = false;
    {
        // The inner scope destroys the picture while its own context is still current, before that
        // context is released.
        CGlTexture green;
        drawn = green.LoadImageResource(&other, module.Handle(), u"GREEN", u"T", 4) &&
                green.DrawImageAt(&other, 0, 0);
        other.PresentFrame();
    }
    // Read after the picture is gone: the window's backing image keeps the presented frame.
    const bool green = Near(window.BackingImage()->pixel(64, 64), qRgb(0, 255, 0));
    other.ReleaseContext();
    window.DestroyWindow();
    return drawn && green;
}

TEST_F(GlTextureAtlasTest, EveryDeviceDrawsFromItsOwnPages) {
    CGlTexture red;
    ASSERT_TRUE(LoadImage(red, u"RED", device));
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(DrawsGreenOnAnotherDevice(*module, Width, Height)) << round;
    }
    // The helper leaves the first context not current, so it is selected again, and the device is
    // told to forget what it remembered.
    ASSERT_TRUE(wglMakeCurrent(device.GetDeviceContext(), device.GetRenderContext()));
    device.InvalidateDrawState();
    // Made current again, the context may come back with the viewport of its off-screen surface.
    device.ResizeViewport(Width, Height);
    // Loaded after three other devices have come and gone: it must land on a page of this device,
    // and red, loaded before them, must still be intact.
    CGlTexture again;
    ASSERT_TRUE(LoadImage(again, u"GREEN", device));
    ASSERT_TRUE(red.DrawImageAt(&device, 0, 0));
    ASSERT_TRUE(again.DrawImageAt(&device, 128, 0));
    Present();
    EXPECT_TRUE(Near(Pixel(64, 64), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(Pixel(190, 64), qRgb(0, 255, 0)));
}

} // namespace
} // namespace Dara
