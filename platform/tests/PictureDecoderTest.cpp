// The fishing client's JPEG and PNG decoder: pixels from the top, alpha validity, and refusal of
// damaged or oversized files without reading past them.
#include "gl/PictureDecoder.h"
#include "QtTestEnvironment.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

using orvanta::gl::DecodedPicture;
using orvanta::gl::DecodePicture;

// Encodes in memory: QBuffer writes straight into data, so no file is needed. Quality 100 keeps
// JPEG losses small, while PNG is lossless at any quality.
std::vector<std::uint8_t> Encode(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return {data.begin(), data.end()};
}

// A red upper row and a blue lower row tell the row order apart. The lower row has alpha 0 only in
// ARGB32; with another format both rows stay opaque.
QImage TwoRowPicture(QImage::Format format) {
    QImage image(4, 2, format);
    image.fill(QColor(255, 0, 0, 255));
    for (int x = 0; x < 4; ++x) {
        image.setPixelColor(x, 1, QColor(0, 0, 255, format == QImage::Format_ARGB32 ? 0 : 255));
    }
    return image;
}

// The bytes copied into a buffer of exactly their size, so the sanitizer sees a read past them.
bool DecodeExact(const std::vector<std::uint8_t>& bytes, std::size_t length, int format,
                 DecodedPicture& out) {
    // Length 0 still gets a buffer of one byte, so the decoder receives a real pointer together
    // with the length 0.
    auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(length, 1));
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(length), copy.get());
    return DecodePicture(copy.get(), length, format, out);
}

TEST(PictureDecoderTest, PngRowsFromTheTopWithAlpha) {
    DecodedPicture picture;
    const auto png = Encode(TwoRowPicture(QImage::Format_ARGB32), "PNG");
    ASSERT_TRUE(DecodePicture(png.data(), png.size(), orvanta::gl::PicturePng, picture));
    EXPECT_EQ(picture.width, 4);
    EXPECT_EQ(picture.height, 2);
    EXPECT_TRUE(picture.alphaValid);
    // 4 pixels by 2 rows by 4 bytes is 32. A row takes 16 bytes, so index 16 + 3 below is the
    // alpha of the first pixel in the lower row.
    ASSERT_EQ(picture.rgba.size(), 32U);
    EXPECT_EQ(picture.rgba[0], 255);
    EXPECT_EQ(picture.rgba[3], 255);
    EXPECT_EQ(picture.rgba[16 + 3], 0) << "the lower row is transparent";
}

TEST(PictureDecoderTest, OpaquePngAndJpegHaveNoValidAlpha) {
    DecodedPicture picture;
    const auto png = Encode(TwoRowPicture(QImage::Format_RGB32), "PNG");
    ASSERT_TRUE(DecodePicture(png.data(), png.size(), orvanta::gl::PicturePng, picture));
    EXPECT_FALSE(picture.alphaValid);
    // The alpha bytes are filled with 255 even when alphaValid is false, so the pixels can be used
    // as opaque.
    EXPECT_EQ(picture.rgba[3], 255);

    // JPEG is lossy, so this picture has two large halves and the checks ask for more than 200,
    // not for exact colours. The border at row 16 falls on a block edge, so no block mixes red and
    // blue.
    QImage big(64, 32, QImage::Format_RGB32);
    big.fill(QColor(0, 0, 255));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            big.setPixelColor(x, y, QColor(255, 0, 0));
        }
    }
    const auto jpeg = Encode(big, "JPEG");
    ASSERT_TRUE(DecodePicture(jpeg.data(), jpeg.size(), orvanta::gl::PictureJpeg, picture));
    EXPECT_EQ(picture.width, 64);
    EXPECT_FALSE(picture.alphaValid);
    EXPECT_GT(picture.rgba[0], 200) << "red on top";
    // Row 31 starts at pixel 31 * 64 = 1984, which is byte 7936, and 2 more reaches its blue byte.
    EXPECT_GT(picture.rgba[(31 * 64) * 4 + 2], 200) << "blue below";
    EXPECT_EQ(picture.rgba[3], 255);
}

TEST(PictureDecoderTest, RefusesEveryTruncationAndTheWrongFormat) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    // The int casts give both pairs the same type, without which the braced list could not be
    // deduced.
    for (const auto& [bytes, format] : {std::pair{Encode(image, "PNG"), int(orvanta::gl::PicturePng)},
                                        std::pair{Encode(image.convertToFormat(QImage::Format_RGB32), "JPEG"),
                                                  int(orvanta::gl::PictureJpeg)}}) {
        DecodedPicture picture;
        // Cuts are tried at every seventh length from 0 on. The longest possible one still lacks
        // two bytes, so a file short of just its last byte is not tried.
        for (std::size_t length = 0; length + 1 < bytes.size(); length += 7) {
            EXPECT_FALSE(DecodeExact(bytes, length, format, picture)) << format << " cut at " << length;
            EXPECT_TRUE(picture.IsNull());
        }
        EXPECT_TRUE(DecodeExact(bytes, bytes.size(), format, picture));
        // The bytes are whole but passed under a different format number, so the decoder must go
        // by the format it is told and not accept whatever the bytes contain.
        EXPECT_FALSE(DecodeExact(bytes, bytes.size(), format == 3 ? 4 : 3, picture));
        EXPECT_FALSE(DecodeExact(bytes, bytes.size(), 1, picture));
    }
}

TEST(PictureDecoderTest, RefusesCorruptDataAndOversizedSides) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    auto png = Encode(image, "PNG");
    auto corrupt = png;
    corrupt[corrupt.size() / 2] ^= 0xFF; // the image data's checksum no longer matches
    DecodedPicture picture;
    EXPECT_FALSE(DecodeExact(corrupt, corrupt.size(), orvanta::gl::PicturePng, picture));

    // The header says 16385 pixels wide: refused before any pixel is decoded.
    auto wide = png;
    // A PNG's width is a big-endian number at byte 16, after the 8-byte signature and the header
    // chunk's length and type. The bytes 0, 0, 0x40, 0x01 give 16384 + 1 = 16385.
    wide[16] = 0;
    wide[17] = 0;
    wide[18] = 0x40;
    wide[19] = 0x01;
    EXPECT_FALSE(DecodeExact(wide, wide.size(), orvanta::gl::PicturePng, picture));

    // This file is really encoded at that height, so it is a valid JPEG and only its size stands
    // against it. The pixels are left unset because their colours do not matter.
    const QImage tall(1, 16385, QImage::Format_RGB32);
    const auto jpeg = Encode(tall, "JPEG");
    EXPECT_FALSE(DecodeExact(jpeg, jpeg.size(), orvanta::gl::PictureJpeg, picture));
}

} // namespace
