/*
 * Draws text into a small white bitmap and checks what was drawn by scanning pixels, and checks
 * fonts by reading their requests and metrics. A shared fixture selects a bitmap and a font into
 * one memory context, and its helpers turn the non-white pixels into a bounding box or a count.
 * The tests compare these with the rectangle or reference point given to the draw call, leaving a
 * few pixels of slack because glyphs do not fill their cells. The font tests at the end do without
 * the fixture and build what they need.
 */
#include "QtTestEnvironment.h"
#include "classlib/CDC.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr LPCWSTR Sample = u"中文ABC";

// Builds the request by creating a font and reading it back, so the face name and height pass
// through the font class itself. The sign of the height matters: -16 asks for 16-pixel characters,
// while 16 asks for a 16-pixel cell.
LOGFONTW FontRequest(int height, LPCWSTR face) {
    CFont font;
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    return font.LogFont();
}

// A white memory surface with black transparent text in a 16-pixel "宋体".
class TextCanvas : public ::testing::Test {
protected:
    static constexpr int Width = 240;
    static constexpr int Height = 80;

    void SetUp() override {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, Width, Height);
        // The objects that were selected before are kept so that TearDown can put them back.
        originalBitmap = dc.SelectObject(&bitmap);
        const LOGFONTW request = FontRequest(-16, u"宋体");
        font.CreateFontIndirect(&request);
        originalFont = dc.SelectObject(&font);
        // The fill has to come before any drawing, because every pixel that is not white is later
        // taken for ink.
        dc.FillSolidRect(0, 0, Width, Height, White);
        dc.SetTextColor(Black);
        dc.SetBkMode(TRANSPARENT);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, font and bitmap before dc, so both must be out
        // of the context by then.
        dc.SelectObject(originalFont);
        dc.SelectObject(originalBitmap);
    }

    // Any shade short of pure white counts, so the grey edge pixels of smoothed glyphs are ink
    // too.
    bool IsInk(int x, int y) const { return dc.GetPixel(x, y) != White; }

    // The bounding box of every pixel that is no longer white; null when there is none.
    QRect InkBox() const {
        // Uniting a null QRect with another gives the other, so the first ink pixel sets the box.
        // The edges of a QRect are inclusive: ink in columns 20 to 59 gives left 20 and right 59,
        // whereas the right of a CRect is one past its last column.
        QRect box;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (IsInk(x, y)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // The loops include right and bottom to match QRect. A null area counts 0, since its bottom is
    // -1 and its top 0.
    int InkCount(const QRect& area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += IsInk(x, y) ? 1 : 0;
            }
        }
        return count;
    }

    // Measured with the font selected at the time of the call, so it changes if a test selects
    // another one.
    int LineHeight() const { return dc.GetTextExtent(u"中").cy; }

    CDC dc;
    CBitmap bitmap;
    CFont font;
    CBitmap* originalBitmap = nullptr;
    CFont* originalFont = nullptr;
};

} // namespace

// Used for both axes: Start is left or top and End is right or bottom. In the TextOut cases a
// vertical Middle means the baseline.
enum class Place { Start, Middle, End };

struct AlignCase {
    const char* name;
    UINT format;
    Place horizontal;
    Place vertical;
};

class DrawTextAlignment : public TextCanvas, public ::testing::WithParamInterface<AlignCase> {};

// Where the ink lands in the rect, with the side bearings and the line's leading as slack.
TEST_P(DrawTextAlignment, InkLandsWhereTheFlagsSay) {
    const AlignCase& c = GetParam();
    // The rect is 200 by 60 with its centre at (120, 40). It leaves a margin on every side of the
    // 240 by 80 canvas, so ink that strays outside it can still be seen.
    CRect rect(20, 10, 220, 70);
    // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE, so it is added to
    // every case.
    dc.DrawText(Sample, &rect, c.format | DT_SINGLELINE);
    const QRect ink = InkBox();
    ASSERT_FALSE(ink.isNull());
    // Half a line is the vertical slack: enough for the blank space above or below the glyphs, too
    // little for the text to be a whole line off.
    const int half = LineHeight() / 2;
    switch (c.horizontal) {
    case Place::Start:
        EXPECT_GE(ink.left(), rect.left);
        EXPECT_LE(ink.left(), rect.left + 3);
        break;
    case Place::Middle:
        // The 1 turns the inclusive right edge into an exclusive one. Ink from 90 to 149 gives (90
        // + 149 + 1) / 2 = 120, exactly the centre.
        EXPECT_LE(std::abs((ink.left() + ink.right() + 1) / 2 - rect.CenterPoint().x), 2);
        break;
    case Place::End:
        EXPECT_LE(ink.right(), rect.right - 1);
        // With the rect's right at 220, the last ink column must be one of 216 to 219.
        EXPECT_GE(ink.right(), rect.right - 4);
        break;
    }
    switch (c.vertical) {
    case Place::Start:
        EXPECT_GE(ink.top(), rect.top);
        EXPECT_LT(ink.top(), rect.top + half);
        break;
    case Place::Middle:
        EXPECT_LE(std::abs((ink.top() + ink.bottom() + 1) / 2 - rect.CenterPoint().y), 3);
        break;
    case Place::End:
        EXPECT_LE(ink.bottom(), rect.bottom - 1);
        EXPECT_GT(ink.bottom(), rect.bottom - half);
        break;
    }
}

// The lambda names each instance after its case, so a failure shows "LeftTop" instead of an index.
// The names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextAlignment,
    ::testing::Values(AlignCase{"LeftTop", DT_LEFT | DT_TOP, Place::Start, Place::Start},
                      AlignCase{"CentreMiddle", DT_CENTER | DT_VCENTER, Place::Middle, Place::Middle},
                      AlignCase{"RightMiddle", DT_RIGHT | DT_VCENTER, Place::End, Place::Middle},
                      AlignCase{"LeftBottom", DT_LEFT | DT_BOTTOM, Place::Start, Place::End},
                      AlignCase{"CentreBottom", DT_CENTER | DT_BOTTOM, Place::Middle, Place::End}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextCanvas, VerticalCentringNeedsSingleLine) {
    CRect rect(20, 10, 220, 70);
    // DT_SINGLELINE is left out on purpose: the centring flag is then ignored and the text starts
    // at the top.
    dc.DrawText(Sample, &rect, DT_VCENTER);
    EXPECT_LT(InkBox().top(), rect.top + LineHeight() / 2);
}

TEST_F(TextCanvas, CalcRectMeasuresOneLineAndDrawsNothing) {
    // The rect starts only one pixel wide and high, so the size checked below can only come from
    // measuring the text.
    CRect rect(10, 10, 11, 11);
    const int height = dc.DrawText(Sample, &rect, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    const CSize extent = dc.GetTextExtent(Sample);
    EXPECT_EQ(height, extent.cy);
    EXPECT_EQ(rect, CRect(10, 10, 10 + extent.cx, 10 + extent.cy));
    EXPECT_TRUE(InkBox().isNull());
}

// Chinese text may break between any two of these characters, the English text at its spaces. At
// about 16 pixels each, five Chinese characters fit the 80-pixel width, so the twenty need about
// four lines.
TEST_F(TextCanvas, WordBreakWrapsWithinTheWidth) {
    constexpr LPCWSTR chinese = u"一二三四五六七八九十一二三四五六七八九十";
    constexpr LPCWSTR words = u"alpha beta gamma delta epsilon";
    for (LPCWSTR text : {chinese, words}) {
        // The width of 80 sets where lines wrap; the height of 1 is to be replaced by the measured
        // one.
        CRect rect(10, 10, 90, 11);
        const int height = dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_GE(height, 2 * LineHeight());
        EXPECT_EQ(height % LineHeight(), 0);
        EXPECT_EQ(rect.Height(), height);
        EXPECT_LE(rect.right, 90);
    }

    // DT_NOCLIP makes the horizontal check meaningful: ink stays within 10 to 89 because the lines
    // wrap, not because the excess is cut off.
    CRect rect(10, 5, 90, 75);
    dc.DrawText(chinese, &rect, DT_WORDBREAK | DT_NOCLIP);
    const QRect ink = InkBox();
    EXPECT_GT(ink.height(), LineHeight());
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 89);
}

TEST_F(TextCanvas, LineBreaksStartNewLines) {
    CRect rect(10, 10, 200, 11);
    // A carriage return with its line feed is one break and a lone line feed is another, which
    // makes three lines.
    EXPECT_EQ(dc.DrawText(u"上\r\n下\n末", &rect, DT_CALCRECT), 3 * LineHeight());
    CRect single(10, 10, 200, 11);
    // With DT_SINGLELINE the same kind of break no longer adds to the height.
    EXPECT_EQ(dc.DrawText(u"上\r\n下", &single, DT_CALCRECT | DT_SINGLELINE), LineHeight());
}

TEST_F(TextCanvas, EndEllipsisKeepsTextInside) {
    constexpr LPCWSTR text = u"这是一段放不下的很长的文字";
    CRect overflow(10, 10, 90, 40);
    // Shows first that the text really is too long: 13 characters of about 16 pixels take some 208
    // pixels where only 80 are available.
    dc.DrawText(text, &overflow, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GE(InkBox().right(), 90);

    // The overflowing ink must be wiped, or the next bounding box would still include it.
    dc.FillSolidRect(0, 0, Width, Height, White);
    CRect rect(10, 10, 90, 40);
    // Clipping stays off, so only the shortening by the ellipsis can keep the ink left of 90.
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    const QRect ink = InkBox();
    ASSERT_FALSE(ink.isNull());
    EXPECT_LE(ink.right(), 89);
    // The dots are drawn: there is ink near the right end.
    EXPECT_GT(ink.right(), 70);
}

TEST_F(TextCanvas, WithoutNoClipTextStaysInTheRect) {
    CRect rect(10, 10, 60, 40);
    dc.DrawText(u"这是一段放不下的很长的文字", &rect, DT_SINGLELINE);
    // Column 59 is the last one inside, as the rect's right edge of 60 is exclusive. Nothing but
    // the default clipping holds the text back here.
    EXPECT_LE(InkBox().right(), 59);
}

TEST_F(TextCanvas, EditControlDropsAPartlyVisibleLastLine) {
    constexpr LPCWSTR text = u"一\n二\n三";
    // Two and a half lines high: with a line height of 20 the bottom is at 50, and the third line,
    // from 40 to 60, would be half visible.
    CRect rect(10, 0, 100, 2 * LineHeight() + LineHeight() / 2);
    dc.DrawText(text, &rect, DT_EDITCONTROL);
    // The area from the top of the third line to the canvas's end must be blank. The next check
    // finds ink in the second line, so only the partly visible line was dropped.
    EXPECT_EQ(InkCount(QRect(10, 2 * LineHeight(), 90, Height - 2 * LineHeight())), 0);
    EXPECT_GT(InkCount(QRect(10, LineHeight(), 90, LineHeight())), 0);
}

TEST_F(TextCanvas, ChineseTextWithMissingFacesDrawsGlyphs) {
    for (LPCWSTR face : {u"宋体", u"黑体", u"微软雅黑", u"新宋体", u"楷体"}) {
        // The family expected is the same for all five faces, so the mapping must replace the
        // requested name with this one.
        EXPECT_EQ(QFontFromLogFont(FontRequest(-16, face)).family(), QStringLiteral("WenQuanYi Micro Hei"));
        CFont chinese;
        const LOGFONTW request = FontRequest(-16, face);
        chinese.CreateFontIndirect(&request);
        // The fixture's font is put back at the end of each pass, before the local font goes out
        // of scope.
        CFont* previous = dc.SelectObject(&chinese);
        dc.FillSolidRect(0, 0, Width, Height, White);
        constexpr LPCWSTR text = u"游戏开始";
        dc.TextOut(10, 10, text);
        const CSize extent = dc.GetTextExtent(text);
        // Four full-width characters of 16 pixels each make 64, give or take 2.
        EXPECT_NEAR(extent.cx, 4 * 16, 2);
        const QRect box(10, 10, extent.cx, extent.cy);
        const int inside = InkCount(box);
        // Asks for ink in over a tenth of the cell, so blank glyphs fail. A 64 by 20 cell needs
        // more than 128 ink pixels.
        EXPECT_GT(inside, box.width() * box.height() / 10);
        // The whole canvas holds no more ink than the measured box, so the glyphs stay within
        // their extent.
        EXPECT_EQ(InkCount(QRect(0, 0, Width, Height)), inside);
        dc.SelectObject(previous);
    }
}

struct TextOutCase {
    const char* name;
    UINT align;
    Place horizontal;
    Place vertical;
};

class TextOutAlignment : public TextCanvas, public ::testing::WithParamInterface<TextOutCase> {};

// The reference point (120, 40) is at the start, middle or end of the ink.
TEST_P(TextOutAlignment, ReferencePointIsWhereTheFlagsSay) {
    const TextOutCase& c = GetParam();
    // The alignment need not be reset, because each test gets a fixture and a context of its own.
    dc.SetTextAlign(c.align);
    dc.TextOut(120, 40, Sample);
    const QRect ink = InkBox();
    ASSERT_FALSE(ink.isNull());
    const int height = LineHeight();
    switch (c.horizontal) {
    case Place::Start:
        EXPECT_NEAR(ink.left(), 120, 3);
        break;
    case Place::Middle:
        EXPECT_NEAR((ink.left() + ink.right() + 1) / 2, 120, 2);
        break;
    case Place::End:
        // The exclusive right edge of the ink is what should meet the reference point.
        EXPECT_NEAR(ink.right() + 1, 120, 3);
        break;
    }
    switch (c.vertical) {
    case Place::Start:
        EXPECT_GE(ink.top(), 40);
        EXPECT_LT(ink.top(), 40 + height / 2);
        break;
    case Place::Middle: // the baseline: most of the ink is above it
        // With a line height of 20, the ink must start above row 30 and end no lower than row 45,
        // which leaves room for a small part below the baseline.
        EXPECT_LT(ink.top(), 40 - height / 2);
        EXPECT_LE(ink.bottom(), 40 + height / 4);
        break;
    case Place::End:
        EXPECT_LT(ink.bottom(), 40);
        EXPECT_GT(ink.bottom(), 40 - height / 2);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextOutAlignment,
    ::testing::Values(TextOutCase{"LeftTop", TA_LEFT | TA_TOP, Place::Start, Place::Start},
                      TextOutCase{"RightTop", TA_RIGHT | TA_TOP, Place::End, Place::Start},
                      TextOutCase{"CentreBottom", TA_CENTER | TA_BOTTOM, Place::Middle, Place::End},
                      TextOutCase{"LeftBaseline", TA_LEFT | TA_BASELINE, Place::Start, Place::Middle}),
    [](const auto& info) { return std::string(info.param.name); });

// The glyph is one horizontal stroke, so the corners of its cell show the background alone. The
// column just past the extent must stay white, which fixes the filled width exactly.
TEST_F(TextCanvas, OpaqueModeFillsTheTextCell) {
    const COLORREF green = RGB(0, 255, 0);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(green);
    dc.TextOut(10, 10, u"一");
    const CSize extent = dc.GetTextExtent(u"一");
    EXPECT_EQ(dc.GetPixel(10, 10), green);
    EXPECT_EQ(dc.GetPixel(10 + extent.cx - 1, 10 + extent.cy - 1), green);
    EXPECT_EQ(dc.GetPixel(10 + extent.cx, 10), White);

    dc.SetBkMode(TRANSPARENT);
    // Drawn away from the green cell, so a white corner here means that no background was filled.
    dc.TextOut(100, 10, u"一");
    EXPECT_EQ(dc.GetPixel(100, 10), White);
}

TEST_F(TextCanvas, HandleFormMeasuresLikeTheContext) {
    SIZE size{};
    // The count is in UTF-16 units, and the sample has five of them.
    ASSERT_TRUE(GetTextExtentPoint32(dc.GetSafeHdc(), Sample, 5, &size));
    EXPECT_EQ(CSize(size), dc.GetTextExtent(Sample, 5));
    EXPECT_LT(dc.GetTextExtent(Sample, 2).cx, size.cx);
}

// A negative height fixes the character size, which is the cell height less the internal leading:
// a request of -16 must give a difference of 16. Each font is deselected before its pass ends and
// destroys it.
TEST(Fonts, HeightsFollowThePlatformsConvention) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (int pixels : {12, 13, 16, 24, 32}) {
        CFont font;
        const LOGFONTW request = FontRequest(-pixels, u"宋体");
        font.CreateFontIndirect(&request);
        CFont* previous = dc.SelectObject(&font);
        TEXTMETRIC metrics{};
        ASSERT_TRUE(dc.GetTextMetrics(&metrics));
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, pixels);
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
        dc.SelectObject(previous);

        // A positive height is the cell height.
        CFont cell;
        const LOGFONTW cellRequest = FontRequest(pixels, u"宋体");
        cell.CreateFontIndirect(&cellRequest);
        dc.SelectObject(&cell);
        dc.GetTextMetrics(&metrics);
        EXPECT_NEAR(metrics.tmHeight, pixels, 1);
        dc.SelectObject(previous);
    }
}

// Sizes are in tenths of a point, 720 to the inch, so the pixels are tenths * 96 / 720 rounded to
// the nearest. 133 gives 17.73, hence 18, and 200 gives 26.67, hence 27. The result is negative
// because it is a character height.
TEST(Fonts, PointSizesBecomePixelHeightsAt96Dpi) {
    const std::pair<int, LONG> cases[] = {{90, -12}, {120, -16}, {133, -18}, {200, -27}};
    for (const auto& [tenths, height] : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(tenths, u"黑体"));
        LOGFONTW logFont{};
        ASSERT_NE(font.GetLogFont(&logFont), 0);
        EXPECT_EQ(logFont.lfHeight, height) << tenths;
        EXPECT_EQ(std::u16string(logFont.lfFaceName), u"黑体");
    }
}

TEST(Fonts, RequestRoundTripsAndMapsToQtFont) {
    CFont font;
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, VARIABLE_PITCH, u"Arial"));
    // A font that already holds a request refuses a second one, and the checks below still find
    // the values of the first.
    EXPECT_FALSE(font.CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"x"));
    LOGFONTW logFont{};
    font.GetLogFont(&logFont);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, TRUE);
    const QFont qt = QFontFromLogFont(logFont);
    // The pixel size is the height without its sign.
    EXPECT_EQ(qt.pixelSize(), 20);
    EXPECT_EQ(qt.weight(), QFont::Bold);
    EXPECT_TRUE(qt.italic());
    EXPECT_EQ(qt.styleStrategy(), QFont::NoAntialias);

    ASSERT_TRUE(font.DeleteObject());
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    // After deletion there is no request to read, which is reported as 0 bytes.
    EXPECT_EQ(font.GetLogFont(&logFont), 0);
}

// LF_FACESIZE is 32 and includes the terminating zero, so 31 of the 40 characters remain.
TEST(Fonts, LongFaceNamesAreCut) {
    const std::u16string longFace(40, u'x');
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, longFace.c_str()));
    EXPECT_EQ(std::u16string(font.LogFont().lfFaceName).size(), static_cast<std::size_t>(LF_FACESIZE - 1));
}
