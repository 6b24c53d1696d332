// Blits take direct paths for the common raster operations and for sources other than the target; each
// must give what the operation's truth table gives, on both kinds of surface, and a blit within one
// surface reads the source as it was. Drawing wholly outside the clip is skipped, and changes nothing.
#include "Canvas.h"
#include "QtTestEnvironment.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"
#include "classlib/CRgn.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>

namespace {

constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF White = RGB(255, 255, 255);

// Bit (P << 2 | S << 1 | D) of the code, taken bit by bit of the colours.
COLORREF TruthTable(BYTE code, COLORREF pattern, COLORREF source, COLORREF dest) {
    COLORREF result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int index = ((pattern >> bit) & 1) << 2 | ((source >> bit) & 1) << 1 | ((dest >> bit) & 1);
        result |= static_cast<COLORREF>((code >> index) & 1) << bit;
    }
    return result;
}

// Pixel pairs that between them hold every combination of a source and a destination bit.
constexpr std::array<COLORREF, 3> Sources = {RGB(0xF0, 0x0F, 0x55), RGB(0x00, 0xFF, 0xA5),
                                             RGB(0x99, 0x66, 0x3C)};
constexpr std::array<COLORREF, 3> Dests = {RGB(0x3C, 0xAA, 0x0F), RGB(0xFF, 0x00, 0x5A),
                                           RGB(0x66, 0xC3, 0x81)};
constexpr COLORREF Pattern = RGB(0x12, 0x34, 0xC9);

// A window's backing image: 32 bits without alpha, attached rather than selected.
struct WindowImage {
    explicit WindowImage(int width, int height) : image(width, height, QImage::Format_RGB32) {
        dc.AttachImage(&image);
    }
    ~WindowImage() { dc.AttachImage(nullptr); }
    QImage image;
    CDC dc;
};

void FillRow(CDC& dc, const std::array<COLORREF, 3>& colours) {
    for (int x = 0; x < static_cast<int>(colours.size()); ++x) {
        dc.SetPixel(x, 0, colours[static_cast<std::size_t>(x)]);
    }
}

// Every one of the 256 operations, on a bitmap and on a window image.
TEST(BlitRasterOperations, EveryCodeFollowsItsTruthTableOnBothSurfaces) {
    Canvas source(3, 1, White);
    FillRow(source.dc, Sources);
    CBrush brush(Pattern);
    for (int code = 0; code < 256; ++code) {
        const DWORD rop = static_cast<DWORD>(code) << 16;
        Canvas bitmap(5, 1, White);
        WindowImage window(5, 1);
        for (CDC* target : {&bitmap.dc, &window.dc}) {
            target->FillSolidRect(0, 0, 5, 1, White);
            for (int x = 0; x < 3; ++x) {
                target->SetPixel(x + 1, 0, Dests[static_cast<std::size_t>(x)]);
            }
            CBrush* previous = target->SelectObject(&brush);
            ASSERT_TRUE(target->BitBlt(1, 0, 3, 1, &source.dc, 0, 0, rop)) << code;
            target->SelectObject(previous);
            for (int x = 0; x < 3; ++x) {
                const auto i = static_cast<std::size_t>(x);
                EXPECT_EQ(target->GetPixel(x + 1, 0),
                          TruthTable(static_cast<BYTE>(code), Pattern, Sources[i], Dests[i]))
                    << "code 0x" << std::hex << code << " at " << x;
            }
            EXPECT_EQ(target->GetPixel(0, 0), White) << "outside the blit, code " << code;
            EXPECT_EQ(target->GetPixel(4, 0), White) << "outside the blit, code " << code;
        }
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(qAlpha(window.image.pixel(x, 0)), 255) << "a window pixel stays opaque, code " << code;
        }
    }
}

TEST(BlitRasterOperations, ASourceCopyOntoABitmapKeepsTheSourcesAlpha) {
    const DWORD words[2] = {0x80402010, 0xFF00FF00};
    CBitmap translucent;
    ASSERT_TRUE(translucent.CreateBitmap(2, 1, 1, 32, words));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* previous = source.SelectObject(&translucent);
    Canvas target(2, 1, Blue);
    ASSERT_TRUE(target.dc.BitBlt(0, 0, 2, 1, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(target.dc.Surface()->pixel(0, 0), source.Surface()->pixel(0, 0));
    EXPECT_EQ(target.dc.Surface()->pixel(1, 0), source.Surface()->pixel(1, 0));
    ASSERT_TRUE(target.dc.BitBlt(0, 0, 2, 1, &source, 0, 0, SRCPAINT));
    EXPECT_EQ(qAlpha(target.dc.Surface()->pixel(0, 0)), 255) << "other operations give opaque pixels";
    source.SelectObject(previous);
}

// The source is the target: each operation reads the pixels as they were before the blit, whichever
// way source and destination overlap.
struct SelfBlitCase {
    const char* name;
    DWORD rop;
    int shift; // destination minus source, in pixels along the row
};

class SelfBlit : public ::testing::TestWithParam<SelfBlitCase> {};

TEST_P(SelfBlit, ReadsTheSourceAsItWasBeforeTheBlit) {
    const SelfBlitCase& c = GetParam();
    constexpr std::array<COLORREF, 8> Row = {Red,          Green,           Blue, RGB(1, 2, 3),
                                             RGB(9, 8, 7), RGB(40, 50, 60), Blue, Red};
    Canvas canvas(8, 1, White);
    for (int x = 0; x < 8; ++x) {
        canvas.dc.SetPixel(x, 0, Row[static_cast<std::size_t>(x)]);
    }
    const int from = c.shift > 0 ? 0 : -c.shift;
    const int width = 8 - (c.shift > 0 ? c.shift : -c.shift);
    ASSERT_TRUE(canvas.dc.BitBlt(from + c.shift, 0, width, 1, &canvas.dc, from, 0, c.rop));
    const BYTE code = static_cast<BYTE>(c.rop >> 16);
    for (int x = 0; x < 8; ++x) {
        const int read = x - c.shift;
        const COLORREF expected =
            read >= from && read < from + width
                ? TruthTable(code, RGB(255, 255, 255), Row[static_cast<std::size_t>(read)],
                             Row[static_cast<std::size_t>(x)])
                : Row[static_cast<std::size_t>(x)];
        EXPECT_EQ(canvas.dc.GetPixel(x, 0), expected) << "at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfBlit,
                         ::testing::Values(SelfBlitCase{"CopyRight", SRCCOPY, 2},
                                           SelfBlitCase{"CopyLeft", SRCCOPY, -3},
                                           SelfBlitCase{"InvertRight", SRCINVERT, 1},
                                           SelfBlitCase{"AndLeft", SRCAND, -1},
                                           SelfBlitCase{"GeneralCodeRight", 0x00B8074A, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelfBlit, AStretchWithinOneSurfaceReadsTheOriginal) {
    Canvas canvas(6, 1, Blue);
    canvas.dc.SetPixel(0, 0, Red);
    canvas.dc.SetPixel(1, 0, Green);
    ASSERT_TRUE(canvas.dc.StretchBlt(0, 0, 4, 1, &canvas.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), Red);
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), Red);
    EXPECT_EQ(canvas.dc.GetPixel(2, 0), Green);
    EXPECT_EQ(canvas.dc.GetPixel(3, 0), Green);
}

// Text, pictures and blits clipped away leave every pixel; those the clip keeps draw as without a clip.
TEST(ClippedDrawing, DrawingOutsideTheClipChangesNothingAndInsideItDrawsAsUnclipped) {
    Canvas picture(4, 4, Red);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, u"宋体"));
    const auto draw = [&](CDC& dc) {
        CFont* previous = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(Green);
        dc.TextOut(2, 2, u"上家出牌");
        CRect box(2, 40, 60, 56);
        dc.DrawText(u"底分", &box, DT_LEFT | DT_SINGLELINE);
        dc.AlphaBlend(30, 2, 4, 4, &picture.dc, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
        dc.TransparentBlt(40, 2, 4, 4, &picture.dc, 0, 0, 4, 4, Blue);
        dc.BitBlt(50, 40, 4, 4, &picture.dc, 0, 0, SRCCOPY);
        dc.SelectObject(previous);
    };
    Canvas whole(64, 64, White);
    draw(whole.dc);
    Canvas band(64, 64, White);
    ASSERT_EQ(band.dc.IntersectClipRect(0, 38, 64, 58), SIMPLEREGION);
    draw(band.dc);
    int drawnInBand = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inBand = y >= 38 && y < 58;
            const COLORREF shown = band.dc.Surface()->pixel(x, y) & 0xFFFFFF;
            const COLORREF expected = inBand ? whole.dc.Surface()->pixel(x, y) & 0xFFFFFF : 0xFFFFFF;
            EXPECT_EQ(shown, expected) << x << ", " << y;
            drawnInBand += inBand && shown != 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(drawnInBand, 16) << "the caption and the blit lie in the band";
}

} // namespace

// A picture with its own alpha laid at its own size takes a direct path: it must give what the painter's
// source-over gives, at any constant alpha, on a bitmap and on a window image, and keep to the clip.
TEST(AlphaBlendPath, GivesThePaintersSourceOverAndKeepsToTheClip) {
    QImage picture(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgba(x * 16, 255 - y * 30, (x * y * 7) % 256, (x * 17 + y * 3) % 256));
        }
    }
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.AttachImage(picture));
    Canvas source(1, 1, White);
    source.dc.SelectObject(&bitmap);
    for (const BYTE constantAlpha : {BYTE{255}, BYTE{128}, BYTE{7}}) {
        Canvas onBitmap(20, 10, RGB(0x3C, 0xAA, 0x0F));
        WindowImage onWindow(20, 10);
        onWindow.image.fill(qRgb(0x66, 0xC3, 0x81));
        for (CDC* target : {&onBitmap.dc, &onWindow.dc}) {
            const QImage before = target->Surface()->copy();
            CRgn clip;
            clip.CreateRectRgn(0, 0, 12, 10);
            target->SelectClipRgn(&clip);
            ASSERT_TRUE(target->AlphaBlend(2, 1, 16, 8, &source.dc, 0, 0, 16, 8,
                                           BLENDFUNCTION{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA}));
            QImage expected = before.copy();
            {
                QPainter painter(&expected);
                painter.setClipRect(0, 0, 12, 10);
                painter.setOpacity(constantAlpha / 255.0);
                painter.drawImage(2, 1, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 20; ++x) {
                    const QRgb got = target->Surface()->pixel(x, y);
                    const QRgb want = expected.pixel(x, y);
                    EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                                  std::abs(qBlue(got) - qBlue(want)),
                              3)
                        << "at " << x << "," << y << " with constant alpha " << int{constantAlpha};
                }
            }
            EXPECT_EQ(target->Surface()->pixel(15, 4), before.pixel(15, 4)) << "outside the clip";
        }
    }
}
