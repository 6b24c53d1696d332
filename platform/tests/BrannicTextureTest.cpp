/*
 * Tests loading and drawing of textures and sprites by reading single pixels of a 64 x 48 back
 * buffer. The fixture registers the test pictures, loads the strip and leaves a scene open, so a
 * test can draw at once. Each cell of the strip has its own colour, so a pixel tells which part of
 * the source landed there. The draw calls take the target position and size first, then the source
 * position, and then a source size or an alpha.
 */
#include "BrannicTestPictures.h"
#include "QtTestEnvironment.h"
#include "TestFolder.h"

#include "brannic/CD3DDevice.h"
#include "brannic/CD3DSprite.h"
#include "brannic/CD3DTexture.h"

#include <QImage>

#include <climits>
#include <filesystem>
#include <string>

using namespace brannic_test;

namespace {

class TextureDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the load below, which finds the strip by its registered name.
        RegisterTestPictures();
        device.ResetDevice(64, 48);
        ASSERT_TRUE(strip.LoadImageW(&device, nullptr, u"BRANNIC_STRIP", u"PNG"));
        device.BeginScene();
    }

    QRgb Pixel(int x, int y) {
        // The scene is closed for the read and opened again for further draws. What was drawn
        // stays, so a test can read several pixels after one draw.
        device.EndScene();
        const QRgb pixel = device.BackBuffer().pixel(x, y);
        device.BeginScene();
        return pixel;
    }

    CD3DDevice device;
    CD3DTexture strip;
};

} // namespace

TEST_F(TextureDraw, LoadsAResourceByNameAndTypeWithItsSize) {
    EXPECT_FALSE(strip.IsNull());
    EXPECT_EQ(strip.GetWidth(), 20);
    EXPECT_EQ(strip.GetHeight(), 10);

    CD3DSprite sprite;
    // The name and type are registered in capitals, so this load also shows that the lookup
    // ignores case.
    ASSERT_TRUE(sprite.LoadImageW(&device, nullptr, u"brannic_strip", u"png"));
    EXPECT_EQ(sprite.GetWidth(), 20);
    ASSERT_TRUE(sprite.DrawImage(&device, 30, 30));
    EXPECT_EQ(Pixel(30, 30), StripColours[0]);
    // The last pixel of the 20 x 10 picture drawn at (30, 30): 30 + 19 and 30 + 9.
    EXPECT_EQ(Pixel(49, 39), StripColours[4]);

    sprite.Destory();
    EXPECT_TRUE(sprite.IsNull());
    EXPECT_EQ(sprite.GetWidth(), 0);
    EXPECT_FALSE(sprite.DrawImage(&device, 0, 0));
}

TEST_F(TextureDraw, WhatGivesNoPictureLeavesTheTextureNull) {
    struct Case {
        const char* what;
        CD3DDevice* device;
        LPCWSTR name;
        LPCWSTR type;
    };
    // Each row spoils one thing and leaves the rest valid. The numbered type is an integer carried
    // in a pointer, so it must not be read as text.
    const Case cases[] = {
        {"missing resource", &device, u"NO_SUCH_PICTURE", u"PNG"},
        {"other type", &device, u"BRANNIC_STRIP", u"BITMAP"},
        {"truncated", &device, u"BRANNIC_TRUNCATED", u"PNG"},
        {"not a picture", &device, u"BRANNIC_GARBAGE", u"PNG"},
        {"no name", &device, nullptr, u"PNG"},
        {"no type", &device, u"BRANNIC_STRIP", nullptr},
        {"numbered type", &device, u"BRANNIC_STRIP", MAKEINTRESOURCEW(10)},
        {"no device", nullptr, u"BRANNIC_STRIP", u"PNG"},
    };
    for (const Case& c : cases) {
        CD3DTexture texture;
        // A good picture is loaded first, so a null texture afterwards can only come from the
        // failed load.
        ASSERT_TRUE(texture.LoadImageW(&device, nullptr, u"BRANNIC_HALF", u"PNG"));
        EXPECT_FALSE(texture.LoadImageW(c.device, nullptr, c.name, c.type)) << c.what;
        EXPECT_TRUE(texture.IsNull()) << c.what; // the picture loaded before is gone too
        EXPECT_EQ(texture.GetHeight(), 0) << c.what;
        EXPECT_FALSE(texture.DrawImage(&device, 0, 0)) << c.what;
    }
}

TEST_F(TextureDraw, LoadsAFileByAClientPath) {
    const TestFolder folder;
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "Tamberly" / "Rocket");
    ASSERT_TRUE(
        StripPicture().save(QString::fromStdString((root / "Tamberly" / "Rocket" / "1.png").string())));
    // The path differs from the files made above in its backslashes and its letter case, and must
    // still find 1.png.
    const std::u16string clientPath = root.u16string() + u"\\tamberly\\rocket\\1.PNG";

    CD3DTexture texture;
    ASSERT_TRUE(texture.LoadImageW(&device, clientPath.c_str(), 0));
    EXPECT_EQ(texture.GetWidth(), 20);
    // A missing file also clears the picture loaded just before.
    EXPECT_FALSE(texture.LoadImageW(&device, (root.u16string() + u"\\tamberly\\rocket\\2.png").c_str(), 0));
    EXPECT_TRUE(texture.IsNull());
    std::filesystem::remove_all(root);
}

TEST_F(TextureDraw, DrawsASubRectangleUnscaled) {
    // With no source size given, the target size is used for both: source columns 8 to 11, the
    // third cell, land on columns 10 to 13.
    ASSERT_TRUE(strip.DrawImage(&device, 10, 5, CellWidth, CellHeight, 2 * CellWidth, 0));
    EXPECT_EQ(Pixel(10, 5), StripColours[2]);
    EXPECT_EQ(Pixel(13, 14), StripColours[2]);
    EXPECT_EQ(Pixel(14, 5), Background);
    EXPECT_EQ(Pixel(9, 5), Background);
    EXPECT_EQ(Pixel(10, 15), Background);
}

TEST_F(TextureDraw, StretchesTheSourceRectangleOverTheTarget) {
    // One 4 x 10 cell is stretched to 16 x 20, covering columns 2 to 17 and rows 3 to 22; the
    // pixels just past these must stay background.
    ASSERT_TRUE(strip.DrawImage(&device, 2, 3, 16, 20, CellWidth, 0, CellWidth, CellHeight));
    EXPECT_EQ(Pixel(2, 3), StripColours[1]);
    EXPECT_EQ(Pixel(17, 22), StripColours[1]);
    EXPECT_EQ(Pixel(18, 3), Background);
    EXPECT_EQ(Pixel(2, 23), Background);
}

TEST_F(TextureDraw, SourceRectanglesReachingOutsideThePictureAreCut) {
    // Two cells wanted from the last cell on: only the last exists, and it keeps its place.
    ASSERT_TRUE(strip.DrawImage(&device, 0, 0, 2 * CellWidth, CellHeight, 4 * CellWidth, 0));
    // Source columns 16 to 23 were asked for but the picture ends at 19, so only target columns 0
    // to 3 are filled.
    EXPECT_EQ(Pixel(3, 0), StripColours[4]);
    EXPECT_EQ(Pixel(4, 0), Background);
    // From before the picture's left edge: the picture starts one cell in.
    ASSERT_TRUE(strip.DrawImage(&device, 20, 20, 2 * CellWidth, CellHeight, -CellWidth, 0));
    // Source columns -4 to -1 would fall on 20 to 23, which stay empty; picture column 0 lands on
    // 24.
    EXPECT_EQ(Pixel(23, 20), Background);
    EXPECT_EQ(Pixel(24, 20), StripColours[0]);
    // Stretched and cut: the half of the source inside the picture fills half of the target.
    ASSERT_TRUE(strip.DrawImage(&device, 40, 0, 16, 10, 16, 0, 8, 10));
    // The scale is 16 / 8 = 2, so the four source columns that exist cover target columns 40 to
    // 47.
    EXPECT_EQ(Pixel(47, 5), StripColours[4]);
    EXPECT_EQ(Pixel(48, 5), Background);
}

TEST_F(TextureDraw, RectanglesThatHoldNothingDrawNothing) {
    struct Case {
        int x, y, width, height, srcX, srcY, srcWidth, srcHeight;
    };
    // The rows give an empty target, a negative height, an empty source, and sources that only
    // touch the picture's right or top edge. In the INT_MAX row, position plus size does not fit
    // in an int, so edges must not be added up in that type.
    const Case cases[] = {
        {0, 0, 0, 10, 0, 0, 4, 10},
        {0, 0, 4, -10, 0, 0, 4, 10},
        {0, 0, 4, 10, 0, 0, 0, 10},
        {0, 0, 4, 10, 20, 0, 4, 10},
        {0, 0, 4, 10, 0, -10, 4, 10},
        {0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(
            strip.DrawImage(&device, c.x, c.y, c.width, c.height, c.srcX, c.srcY, c.srcWidth, c.srcHeight))
            << c.x << "," << c.width << "," << c.srcX << "," << c.srcWidth;
    }
    // The refused draws must also leave the buffer untouched.
    EXPECT_EQ(Pixel(0, 0), Background);
}

TEST_F(TextureDraw, BlendsByThePicturesAlphaAndTheCallersAlpha) {
    CD3DTexture half;
    ASSERT_TRUE(half.LoadImageW(&device, nullptr, u"BRANNIC_HALF", u"PNG"));
    ASSERT_TRUE(half.DrawImage(&device, 0, 0));
    // White at alpha 128 over black gives 255 * 128 / 255 = 128; the tolerance allows for rounding
    // in the blend.
    EXPECT_NEAR(qRed(Pixel(0, 0)), 128, 2);

    ASSERT_TRUE(strip.DrawImage(&device, 10, 0, CellWidth, CellHeight, 4 * CellWidth, 0, 0x40));
    // The last cell is opaque yellow, so the caller's alpha alone scales it: red and green drop
    // from 255 to 64, and blue stays 0.
    EXPECT_NEAR(qRed(Pixel(10, 0)), 0x40, 2);
    EXPECT_NEAR(qGreen(Pixel(10, 0)), 0x40, 2);
    EXPECT_EQ(qBlue(Pixel(10, 0)), 0);
}

TEST_F(TextureDraw, DrawsOnlyInsideAScene) {
    // Closes the scene that SetUp opened. The buffer is then read directly, because Pixel would
    // open a new scene.
    device.EndScene();
    EXPECT_FALSE(strip.DrawImage(&device, 0, 0));
    EXPECT_FALSE(strip.DrawImage(nullptr, 0, 0));
    EXPECT_EQ(device.BackBuffer().pixel(0, 0), Background);
}
