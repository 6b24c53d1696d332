// The outline is the text drawn at the eight neighbouring offsets, the text itself on top.
#include "OutlinedText/DrawOutlinedText.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kText = RGB(250, 250, 0);
constexpr COLORREF kOutline = RGB(0, 0, 200);
// Has no red and no blue, so bare background counts neither as text nor as outline.
constexpr COLORREF kBack = RGB(0, 90, 0);

// Glyph edges are smoothed: a pixel counts as the colour whose channel dominates it.
bool IsText(COLORREF pixel) {
    return GetRValue(pixel) > 160 && GetGValue(pixel) > 160 && GetBValue(pixel) < 100;
}
bool IsOutline(COLORREF pixel) {
    return GetBValue(pixel) > 120 && GetRValue(pixel) < 100;
}

class OutlinedText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (QGuiApplication::instance() == nullptr) {
            // Static like the application itself, because Qt keeps using argc and argv for as long
            // as the application object lives.
            static int argc = 1;
            static char name[] = "outlined_text_tests";
            static char* argv[] = {name, nullptr};
            static QGuiApplication application(argc, argv);
        }
    }
    struct Canvas {
        QImage image{120, 40, QImage::Format_ARGB32_Premultiplied};
        CDC dc;
        Canvas() {
            dc.AttachImage(&image);
            dc.FillSolidRect(0, 0, 120, 40, kBack);
            // With an opaque background each TextOut would fill its cell and wipe out the passes
            // drawn before it.
            dc.SetBkMode(TRANSPARENT);
        }
    };
};

// What nine plain TextOuts in the given order draw.
void DrawByHand(CDC& dc, LPCWSTR text) {
    // The order is the same as in DrawOutlinedText: smoothed edges blend with what lies beneath,
    // so another order could change pixels and break the exact comparison.
    const int offsets[8][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    dc.SetTextColor(kOutline);
    for (const auto& offset : offsets) {
        dc.TextOut(20 + offset[0], 10 + offset[1], text);
    }
    dc.SetTextColor(kText);
    dc.TextOut(20, 10, text);
}

TEST_F(OutlinedText, DrawsTheEightOutlinesThenTheTextAndLeavesTheTextColour) {
    Canvas outlined;
    DrawOutlinedText(&outlined.dc, u"庄家 88", kText, kOutline, 20, 10);
    EXPECT_EQ(outlined.dc.GetTextColor(), kText);
    Canvas expected;
    DrawByHand(expected.dc, u"庄家 88");
    EXPECT_EQ(outlined.image, expected.image);

    int text = 0;
    int outline = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const COLORREF pixel = outlined.dc.GetPixel(x, y);
            text += IsText(pixel) ? 1 : 0;
            outline += IsOutline(pixel) ? 1 : 0;
        }
    }
    // Two empty pictures would also be equal, so this makes sure that both colours really show.
    EXPECT_GT(text, 20);
    EXPECT_GT(outline, 20);
}

// Only the outline colour shows one pixel outside the text's own left edge.
TEST_F(OutlinedText, TheOutlineLiesOnePixelAroundTheText) {
    Canvas plain;
    plain.dc.SetTextColor(kText);
    plain.dc.TextOut(20, 10, u"I");
    Canvas outlined;
    DrawOutlinedText(&outlined.dc, u"I", kText, kOutline, 20, 10);
    int leftmost = 120;
    int row = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The strict comparison keeps the first row that reaches the leftmost column; 120
            // stays when no text pixel is found.
            if (IsText(plain.dc.GetPixel(x, y)) && x < leftmost) {
                leftmost = x;
                row = y;
            }
        }
    }
    ASSERT_LT(leftmost, 120);
    EXPECT_TRUE(IsText(outlined.dc.GetPixel(leftmost, row)));
    // Moving the text one pixel left puts outline colour here. A faint edge pixel, too weak for
    // IsText, may carry it one further, so background is only asked for three pixels out.
    EXPECT_TRUE(IsOutline(outlined.dc.GetPixel(leftmost - 1, row)));
    EXPECT_EQ(outlined.dc.GetPixel(leftmost - 3, row), kBack);
}

} // namespace
