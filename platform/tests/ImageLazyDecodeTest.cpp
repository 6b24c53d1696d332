// Pictures keep their encoded bytes until first drawn: their size is known from the header, the pixels
// they draw are those of the picture decoded at once, and a picture released gives up its pixels.
#include "QtTestEnvironment.h"
#include "TestPictures.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"
#include "vanthimage/PictureSource.h"

#include <gtest/gtest.h>

using namespace TestPictures;
using VanthImage::EncodedPicture;
using VanthImage::Picture;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// A gradient with an alpha ramp, so every pixel differs.
QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The alpha is cut to a byte by the remainder. In a 40 x 24 picture (10, 5) gets red
            // 63, green 53, blue 15 and alpha 75, while at (39, 23) the alpha of 296 wraps to 40.
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x + y) % 256, (x * 7 + y) % 256));
        }
    }
    return image;
}

// The image drawn as a bitmap decoded at once, blended by its alpha as a PNG picture draws.
QImage DrawnAtOnce(const QImage& decoded, int width, int height) {
    CBitmap bitmap;
    // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
    // that returns an image.
    EXPECT_TRUE(bitmap.AttachImage(decoded));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* previous = source.SelectObject(&bitmap);
    Canvas target(width, height, White);
    // The offset 3, 2 must stay the same as the one the test passes to DrawImage, or the two
    // canvases cannot match.
    target.dc.AlphaBlend(3, 2, decoded.width(), decoded.height(), &source, 0, 0, decoded.width(),
                         decoded.height(), BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    // The earlier bitmap goes back in before the context and the bitmap are destroyed, as GDI
    // expects.
    source.SelectObject(previous);
    // A deep copy, because the surface goes away with the local canvas.
    return target.dc.Surface()->copy();
}

// The PNG with one byte of its compressed data changed: its chunks still run to the end.
QByteArray CorruptData(QByteArray png) {
    // The position found is that of the chunk's type, so its data starts 4 bytes on and offset 12
    // is the ninth data byte, beyond the two-byte zlib header. The length fields stay intact, so a
    // walk over the chunks succeeds and the damage shows only when the data is unpacked.
    const qsizetype data = png.indexOf("IDAT");
    png[data + 12] = static_cast<char>(png[data + 12] ^ 0x5A);
    png[data + 13] = static_cast<char>(png[data + 13] ^ 0xFF);
    return png;
}

// 55 bytes of a bitmap whose header declares 12032 x 2049 pixels (98 MB decoded): found by the fuzzer.
QByteArray DeclaredGiantBitmap() {
    static const unsigned char bytes[] = {0x42, 0x4d, 0x56, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00,
                                          0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x2f, 0x00, 0x00,
                                          0x01, 0x08, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00,
                                          0xff, 0x7b, 0x7b, 0x7b, 0x7b, 0x7b, 0x7b, 0x7b, 0x7b, 0x7b, 0x00};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class LazyPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AddBytes("BITMAP", "LAZY_GIANT", DeclaredGiantBitmap());
        Add("PNG", "LAZY_GRADIENT", Gradient(40, 24));
        AddBytes("PNG", "LAZY_CORRUPT", CorruptData(Encoded(Gradient(40, 24), "PNG")));
        // JPEG holds no alpha, so it is dropped before encoding; the reference picture in the
        // copying test has to be made by the same steps. The entry sits under BITMAP although it
        // is no bitmap, so the loader must go by the content.
        Add("BITMAP", "LAZY_JPEG", Gradient(40, 24).convertToFormat(QImage::Format_RGB32), "JPEG");
    }
};

} // namespace

TEST_F(LazyPictures, ASizeComesFromTheHeaderAndPixelsFromTheFirstUse) {
    Picture picture;
    ASSERT_TRUE(picture.Load(VanthImage::ReadResourcePicture("PNG", u"LAZY_GRADIENT")));
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 24);
    // Checked after the size was read and before Bitmap is called: asking for the size must not
    // decode, and the call to Bitmap is what does.
    EXPECT_FALSE(picture.IsDecoded());
    ASSERT_NE(picture.Bitmap().Image(), nullptr);
    EXPECT_TRUE(picture.IsDecoded());
    EXPECT_EQ(picture.Bitmap().Image()->size(), QSize(40, 24));
    picture.Release();
    EXPECT_TRUE(picture.IsNull());
    EXPECT_FALSE(picture.IsDecoded()) << "a released picture keeps no pixels";
}

TEST_F(LazyPictures, APngDecodedOnFirstUseDrawsThePixelsOfOneDecodedAtOnce) {
    CPngImage lazy;
    ASSERT_TRUE(lazy.LoadImageW(nullptr, u"LAZY_GRADIENT"));
    Canvas target(48, 30, White);
    ASSERT_TRUE(lazy.DrawImage(&target.dc, 3, 2));
    // PNG loses nothing and Gradient gives the same pixels on each call, so encoding it again
    // yields the picture the resource holds.
    const QImage atOnce = DrawnAtOnce(QImage::fromData(Encoded(Gradient(40, 24), "PNG")), 48, 30);
    EXPECT_EQ(target.dc.Surface()->copy(), atOnce);
}

TEST_F(LazyPictures, AJpegDecodedOnFirstUseCopiesThePixelsOfOneDecodedAtOnce) {
    CBitImage lazy;
    ASSERT_TRUE(lazy.LoadFromResource(nullptr, u"LAZY_JPEG"));
    EXPECT_EQ(lazy.GetWidth(), 40);
    Canvas target(40, 24, White);
    ASSERT_TRUE(lazy.BitBlt(target.dc, 0, 0));
    // JPEG changes pixels, so the reference passes through the same encoding instead of being
    // compared with the plain gradient. The last conversion matches the format of the canvas
    // surface, as QImage counts images of different formats as unequal.
    const QImage atOnce =
        QImage::fromData(Encoded(Gradient(40, 24).convertToFormat(QImage::Format_RGB32), "JPEG"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(target.dc.Surface()->copy(), atOnce);
}

TEST_F(LazyPictures, DataThatFailsToDecodeLeavesTheHeadersPictureNullAtFirstUse) {
    CPngImage image;
    // Loading succeeds because the damaged data is not unpacked yet, so a successful load does not
    // promise a picture that can be drawn.
    ASSERT_TRUE(image.LoadImageW(nullptr, u"LAZY_CORRUPT")) << "its chunks are whole";
    EXPECT_EQ(image.GetWidth(), 40);
    Canvas target(48, 30, White);
    ::testing::internal::CaptureStderr();
    // The first draw triggers the decoding, which fails, reports to stderr and turns the picture
    // null.
    EXPECT_FALSE(image.DrawImage(&target.dc, 0, 0));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a picture"), std::string::npos);
    EXPECT_TRUE(image.IsNull());
    // The width was 40 before the draw, so a size read earlier does not hold once decoding has
    // failed.
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(target.dc.GetPixel(5, 5), White);
}

namespace {

TEST_F(LazyPictures, AHeaderDeclaringMorePixelsThanAnyPictureIsRefusedUndecoded) {
    CBitImage image;
    ::testing::internal::CaptureStderr();
    // Refused at the load already, unlike the corrupt PNG, which passes the load and fails at the
    // first draw.
    EXPECT_FALSE(image.LoadFromResource(nullptr, u"LAZY_GIANT"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.IsNull());
}

} // namespace

TEST_F(LazyPictures, KeptPicturesShareTheirPixelsUntilOneIsDrawnInto) {
    // While this is on, two loads of one resource end up with the same pixels in memory.
    VanthImage::KeepDecodedPictures(true);
    Picture first;
    Picture second;
    ASSERT_TRUE(first.Load(VanthImage::ReadResourcePicture("PNG", u"LAZY_GRADIENT")));
    ASSERT_TRUE(second.Load(VanthImage::ReadResourcePicture("PNG", u"LAZY_GRADIENT")));
    const QImage* shared = first.Bitmap().Image();
    ASSERT_NE(shared, nullptr);
    // Compares addresses, not contents: equal pixels in two buffers would fail here.
    EXPECT_EQ(shared->constBits(), std::as_const(*second.Bitmap().Image()).constBits());

    const QRgb before = second.Bitmap().Image()->pixel(5, 5);
    // QImage copies on write, so setPixel first gives this image a buffer of its own and the
    // second picture keeps the old one.
    first.Bitmap().Image()->setPixel(5, 5, qRgba(1, 2, 3, 255));
    EXPECT_EQ(second.Bitmap().Image()->pixel(5, 5), before) << "a write gives the writer its own pixels";
    // The limit on declared sizes holds while decoded pictures are kept, too.
    EXPECT_TRUE(VanthImage::DecodePicture(VanthImage::ReadResourcePicture("BITMAP", u"LAZY_GIANT")).isNull());

    VanthImage::KeepDecodedPictures(false);
    Picture third;
    ASSERT_TRUE(third.Load(VanthImage::ReadResourcePicture("PNG", u"LAZY_GRADIENT")));
    // The second picture still holds its buffer here, so the new pixels cannot land at the same
    // address by chance.
    EXPECT_NE(std::as_const(*third.Bitmap().Image()).constBits(),
              std::as_const(*second.Bitmap().Image()).constBits());
}
