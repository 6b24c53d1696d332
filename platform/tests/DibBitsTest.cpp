// A 1-bit bitmap in a memory context, drawn on and read back with GetDIBits.
#include "classlib/DibBits.h"
#include "QtTestEnvironment.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"

#include <gtest/gtest.h>

namespace {

// Two white pixels in opposite corners settle row order, bit order and row padding together, since
// each one lands in a different byte of the output.
TEST(DibBitsTest, MonochromeRowsAreBottomUpAndPaddedTo32Bits) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(40, 3, 1, 1, nullptr));
    CBitmap* previous = dc.SelectObject(&bitmap);
    // White on the top row's first pixel and the bottom row's last.
    dc.SetPixel(0, 0, RGB(255, 255, 255));
    dc.SetPixel(39, 2, RGB(255, 255, 255));

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biBitCount = 1;
    // With a null bits pointer the call answers through the header: it fills in the width and the
    // image size. A row of 40 pixels needs 5 bytes and is rounded up to 8, so 3 rows take 24.
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 3);
    EXPECT_EQ(info.bmiHeader.biWidth, 40);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 3U * 8U) << "40 bits padded to 64";

    // The 0xAA filler proves that the zeros checked below were written by the call and not left by
    // the vector.
    std::vector<BYTE> bits(info.bmiHeader.biSizeImage, 0xAA);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
    // Row 0 of the DIB is the bitmap's bottom row.
    EXPECT_EQ(bits[0], 0x00);
    // Pixel x = 39 falls in byte 39 / 8 = 4 at position 39 % 8 = 7, counted from the high bit,
    // which makes the mask 0x01.
    EXPECT_EQ(bits[4], 0x01) << "pixel 39 is bit 7 of byte 4";
    EXPECT_EQ(bits[5], 0x00) << "padding is zero";
    EXPECT_EQ(bits[8], 0x00);
    // With 8 bytes to a row, the third stored row starts at 2 * 8 = 16, and its leftmost pixel is
    // the high bit.
    EXPECT_EQ(bits[16], 0x80) << "the top row comes last";
    EXPECT_EQ(info.bmiColors[1].rgbRed, 255);
    // Locals are destroyed in reverse order, so the bitmap goes before the context and has to be
    // out of it by then.
    dc.SelectObject(previous);
}

TEST(DibBitsTest, WhiteTextOnBlackSetsBits) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(64, 20, 1, 1, nullptr));
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(0, 0, u"Wg中");
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 64;
    info.bmiHeader.biHeight = 20;
    info.bmiHeader.biBitCount = 1;
    // A 64-pixel row fills exactly 8 bytes, so there is no padding and the set bits counted below
    // are pixels.
    std::vector<BYTE> bits(8 * 20);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 20, bits.data(), &info, DIB_RGB_COLORS), 20);
    int set = 0;
    for (BYTE byte : bits) {
        set += __builtin_popcount(byte);
    }
    // Glyph shapes depend on the font found, so only a lower bound can be checked.
    EXPECT_GT(set, 20);
    dc.SelectObject(previous);
}

// As on a monochrome device context: no grey edges, so no thin stroke falls under the threshold.
TEST(DibBitsTest, TextInAMonochromeBitmapIsNotAntialiased) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(96, 20, 1, 1, nullptr));
    CBitmap* previous = dc.SelectObject(&bitmap);
    CFont font;
    ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN,
                                u"宋体"));
    CFont* previousFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(0, 0, u"0条 x108");
    int white = 0;
    int grey = 0;
    // The image is read directly because a 1-bit copy from GetDIBits could not show a grey level.
    const QImage& pixels = *bitmap.Image();
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const int level = qGray(pixels.pixel(x, y));
            white += level == 255 ? 1 : 0;
            grey += level != 0 && level != 255 ? 1 : 0;
        }
    }
    // Without this check, text that was not drawn at all would also pass as free of grey.
    EXPECT_GT(white, 20);
    EXPECT_EQ(grey, 0);
    dc.SelectObject(previousFont);
    dc.SelectObject(previous);
}

TEST(DibBitsTest, RefusesAnUnknownDepthOrWidth) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, nullptr));
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biBitCount = 8;
    std::vector<BYTE> bits(256);
    // Here the width fits and the depth of 8 is refused; the next call turns that round, with a
    // good depth and a width of 9 for an 8-pixel bitmap.
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, 8, bits.data(), &info, DIB_RGB_COLORS), 0);
    info.bmiHeader.biBitCount = 1;
    info.bmiHeader.biWidth = 9;
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, 8, bits.data(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(nullptr, nullptr, 0, 8, bits.data(), &info, DIB_RGB_COLORS), 0);
}

} // namespace
