/*
 * Checks that CImage loads picture files, draws them and copies them into bitmaps. The fixture
 * writes its files into a temporary folder before each test, and the tests load them by path, draw
 * onto a white 10 x 10 memory surface and read pixels back. Exact colours are expected where
 * pixels are copied unchanged, and near ones where JPEG compression or blending may round them.
 */
#include "QtTestEnvironment.h"
#include "classlib/CDC.h"
#include "classlib/CImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string PathOf(const QString& path) {
    return path.toStdU16String();
}

// A folder of pictures: a 6 x 4 picture with a red left half and green right half, in each format.
class PictureFiles : public ::testing::Test {
protected:
    // Runs before each test. A failed ASSERT here also skips the test body, so no test works with
    // a half-written folder.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        for (int y = 0; y < 4; ++y) {
            for (int x = 3; x < 6; ++x) {
                picture.setPixel(x, y, qRgb(0, 255, 0));
            }
        }
        ASSERT_TRUE(picture.save(File("picture.png")));
        ASSERT_TRUE(picture.save(File("picture.bmp")));
        // The highest quality keeps JPEG's losses small enough for the tolerance in Near.
        ASSERT_TRUE(picture.save(File("picture.jpg"), "JPG", 100));
        QImage translucent(2, 2, QImage::Format_ARGB32);
        // Pure red at alpha 128, about half covered, for the blending test.
        translucent.fill(qRgba(255, 0, 0, 128));
        ASSERT_TRUE(translucent.save(File("translucent.png")));
        QFile garbage(File("garbage.jpg"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // The name promises a JPEG but the content is plain text, so loading must fail in
        // decoding, not in finding the file.
        garbage.write("not a picture at all");
    }

    QString File(const QString& name) const { return folder.filePath(name); }

    // A white memory surface to draw pictures on.
    struct Surface {
        CDC dc;
        CBitmap bitmap;
        CBitmap* original = nullptr;
        Surface() {
            dc.CreateCompatibleDC(nullptr);
            bitmap.CreateCompatibleBitmap(&dc, 10, 10);
            original = dc.SelectObject(&bitmap);
            dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
        }
        // The bitmap is destroyed before the context, as members go in reverse order, so it is
        // deselected here first.
        ~Surface() { dc.SelectObject(original); }
    };

    QTemporaryDir folder;
};

// Allows 8 per channel for the rounding of lossy files and blending.
bool Near(COLORREF actual, COLORREF expected) {
    const auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
    return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
           close(GetBValue(actual), GetBValue(expected));
}

} // namespace

TEST_F(PictureFiles, EachFormatLoadsAndDraws) {
    for (const char* name : {"picture.png", "picture.bmp", "picture.jpg"}) {
        CImage image;
        ASSERT_EQ(image.Load(PathOf(File(name)).c_str()), S_OK) << name;
        EXPECT_FALSE(image.IsNull());
        EXPECT_EQ(image.GetWidth(), 6);
        EXPECT_EQ(image.GetHeight(), 4);
        Surface surface;
        // The 6 x 4 picture at (2, 3) covers columns 2 to 7 and rows 3 to 6. The probes take its
        // first and last pixel, then the first white ones to the right and below.
        ASSERT_TRUE(image.BitBlt(surface.dc, 2, 3));
        EXPECT_PRED2(Near, surface.dc.GetPixel(2, 3), RGB(255, 0, 0)) << name;
        EXPECT_PRED2(Near, surface.dc.GetPixel(7, 6), RGB(0, 255, 0)) << name;
        EXPECT_EQ(surface.dc.GetPixel(8, 3), RGB(255, 255, 255));
        EXPECT_EQ(surface.dc.GetPixel(2, 7), RGB(255, 255, 255));
    }
}

TEST_F(PictureFiles, FailuresLeaveThePictureEmpty) {
    CImage image;
    ASSERT_EQ(image.Load(PathOf(File("picture.png")).c_str()), S_OK);
    // A failed load must also discard the picture loaded before, so that old pixels are not taken
    // for the new file.
    EXPECT_TRUE(FAILED(image.Load(PathOf(File("missing.png")).c_str())));
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_TRUE(FAILED(image.Load(PathOf(File("garbage.jpg")).c_str())));
    EXPECT_TRUE(image.IsNull());
    EXPECT_TRUE(FAILED(image.Load(nullptr)));
    Surface surface;
    EXPECT_FALSE(image.BitBlt(surface.dc, 0, 0));
    CBitmap target;
    EXPECT_FALSE(image.CopyTo(target));
}

TEST_F(PictureFiles, BackslashPathsAreFound) {
    QString path = File("picture.png");
    path.replace(u'/', u'\\');
    CImage image;
    EXPECT_EQ(image.Load(PathOf(path).c_str()), S_OK);
}

TEST_F(PictureFiles, PixelsGoIntoABitmap) {
    CImage image;
    ASSERT_EQ(image.Load(PathOf(File("picture.png")).c_str()), S_OK);
    CBitmap background;
    // Deliberately the wrong size: CopyTo must replace the bitmap's contents and size, which the
    // width of 6 confirms below.
    background.CreateCompatibleBitmap(nullptr, 1, 1);
    ASSERT_TRUE(image.CopyTo(background));
    // The picture is released before the bitmap is read, which shows that the bitmap has pixels of
    // its own.
    image.Destroy();
    EXPECT_TRUE(image.IsNull());

    BITMAP info{};
    background.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 6);
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* original = source.SelectObject(&background);
    Surface surface;
    surface.dc.BitBlt(0, 0, 6, 4, &source, 0, 0, SRCCOPY);
    EXPECT_EQ(surface.dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(surface.dc.GetPixel(5, 3), RGB(0, 255, 0));
    source.SelectObject(original);
}

TEST_F(PictureFiles, DrawBlendsByThePicturesAlpha) {
    CImage image;
    ASSERT_EQ(image.Load(PathOf(File("translucent.png")).c_str()), S_OK);
    Surface surface;
    ASSERT_TRUE(image.Draw(surface.dc, 1, 1));
    // Red over white at alpha 128 keeps red at 255 and leaves 255 - 128 = 127 of the white's green
    // and blue.
    EXPECT_PRED2(Near, surface.dc.GetPixel(1, 1), RGB(255, 127, 127));
    EXPECT_EQ(surface.dc.GetPixel(3, 3), RGB(255, 255, 255));
    // Stretched to the destination size.
    ASSERT_TRUE(image.Draw(surface.dc, CRect(4, 4, 10, 10)));
    // The rectangle covers 4 to 9, so this is its last pixel, which the 2 x 2 picture reaches only
    // when stretched.
    EXPECT_PRED2(Near, surface.dc.GetPixel(9, 9), RGB(255, 127, 127));
}
