/*
 * Draws skin buttons from strips made in memory and reads single pixels of their backing image to
 * tell which cell was shown. Each test starts with a parent window of a known colour and a button
 * whose five-cell strip was set before its creation. Mouse input mostly goes to the parent, in the
 * parent's coordinates, and reaches the button lying there; the parent notes the commands that
 * come back, the button the states it was asked to draw.
 */
#include "QtTestEnvironment.h"
#include "TestPictures.h"
#include "pellum/CSkinButton.h"

#include "classlib/PlatformInput.h"
#include "classlib/WindowDC.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TestPictures;

namespace {

constexpr UINT FiveStateStrip = 7201;
constexpr UINT SingleCellStrip = 7202;
constexpr UINT RoundStrip = 7203;
constexpr UINT ButtonId = 1234;
constexpr int CellWidth = 20;
constexpr int CellHeight = 10;

// Normal red, hover green, pressed blue, disabled grey, focus yellow.
QImage FiveStates() {
    QImage image(5 * CellWidth, CellHeight, QImage::Format_RGB32);
    const QRgb cells[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFF00};
    for (int cell = 0; cell < 5; ++cell) {
        for (int y = 0; y < CellHeight; ++y) {
            for (int x = 0; x < CellWidth; ++x) {
                // The colours in `cells` have no alpha, so it is added here. Cell 2, the pressed
                // one, covers x = 40 to 59.
                image.setPixel(cell * CellWidth + x, y, 0xFF000000 | cells[cell]);
            }
        }
    }
    return image;
}

// Single cells are of a prime width: no two to five equal cells make them up.
constexpr int SingleCellWidth = 23;

// One red cell whose five left columns are magenta.
QImage RoundCell() {
    QImage image = Filled(SingleCellWidth, CellHeight, qRgb(255, 0, 0));
    for (int y = 0; y < CellHeight; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Magenta is the key colour: where it stands, the button is not drawn. It fills
            // columns 0 to 4.
            image.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    return image;
}

class CParentWindow : public CWnd {
public:
    std::vector<std::pair<WORD, WORD>> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // Keeps the id and the notification code, so that a test can check both and also how many
        // commands came.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        // Larger than the 200 x 100 window, so this colour lies under the button wherever it is
        // placed.
        dc.FillSolidRect(0, 0, 400, 300, RGB(0xC8, 0x64, 0x0A));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWindow, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// Keeps the state each draw was asked for, as a client's derived button does.
class CProbeButton : public CSkinButton {
public:
    std::vector<UINT> drawnStates;
    int subclassCalls = 0;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override {
        // Noted before the skin draws, so `back()` is the state of the latest drawing.
        drawnStates.push_back(drawItem->itemState);
        CSkinButton::DrawItem(drawItem);
    }

protected:
    void PreSubclassWindow() override {
        // Counts how often the window is attached to this object; creation must do it once.
        ++subclassCalls;
        CSkinButton::PreSubclassWindow();
    }
};

class SkinButtonTest : public ::testing::Test {
protected:
    // The strips are added once for the suite, under their ids written as decimal text.
    static void SetUpTestSuite() {
        Add("BITMAP", std::to_string(FiveStateStrip), FiveStates(), "BMP");
        Add("BITMAP", std::to_string(SingleCellStrip), Filled(SingleCellWidth, CellHeight, qRgb(200, 40, 40)),
            "BMP");
        Add("BITMAP", std::to_string(RoundStrip), RoundCell(), "BMP");
    }

    void SetUp() override {
        ASSERT_TRUE(
            parent.Create(nullptr, u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        // Set before Create, so that the button takes its size from the cell as it is created and
        // not from the rectangle given.
        ASSERT_TRUE(button.SetButtonImage(FiveStateStrip, nullptr, false, false));
        // Asks for 60 x 60 but ends up as 20 x 10, so it covers x = 40 to 59 and y = 30 to 39 of
        // the parent.
        ASSERT_TRUE(button.Create(nullptr, WS_VISIBLE, CRect(40, 30, 100, 90), &parent, ButtonId));
        parent.UpdateWindow();
    }

    // The colour of the button's middle pixel as shown now.
    QRgb Shown() {
        // Paints what is pending first; without it the image could still show the state before the
        // last input.
        button.UpdateWindow();
        return button.BackingImage()->pixel(CellWidth / 2, CellHeight / 2) & 0xFFFFFF;
    }

    // In the parent's coordinates; the button starts at 40, 30, so this is its point 5, 5.
    CPoint Inside() const { return CPoint(45, 35); }
    CPoint Outside() const { return CPoint(150, 80); }

    CParentWindow parent;
    CProbeButton button;
};

} // namespace

TEST_F(SkinButtonTest, TakesTheSizeOfACellBeforeItsCreationIsHandled) {
    CRect rect;
    button.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), CellWidth);
    EXPECT_EQ(rect.Height(), CellHeight);
    EXPECT_EQ(button.subclassCalls, 1);
    EXPECT_EQ(button.GetStateCount(), 5);
}

TEST_F(SkinButtonTest, AnExpandedStripKeepsTheButtonsSize) {
    CSkinButton wide;
    // The third argument stretches the cell over the button, so the size stays 60 x 30, as given
    // to Create.
    ASSERT_TRUE(wide.SetButtonImage(FiveStateStrip, nullptr, true, false));
    ASSERT_TRUE(wide.Create(nullptr, WS_VISIBLE, CRect(100, 10, 160, 40), &parent, ButtonId + 2));
    CRect rect;
    wide.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), 60);
    EXPECT_EQ(rect.Height(), 30);
    wide.UpdateWindow();
    EXPECT_EQ(wide.BackingImage()->pixel(2, 2) & 0xFFFFFF, 0xFF0000U);
    // A cell drawn in its own size of 20 x 10 would not reach this far corner.
    EXPECT_EQ(wide.BackingImage()->pixel(57, 27) & 0xFFFFFF, 0xFF0000U);
}

TEST_F(SkinButtonTest, CountsTheStatesFromTheStripsWidth) {
    struct Case {
        int width;
        int states;
    };
    // The count is the largest from five down that divides the width. 100 gives 5; 96 is not
    // divisible by 5 but by 4; 63 by neither but by 3; 14 by 2; 7 by none of them, so it is one
    // cell.
    const Case cases[] = {{100, 5}, {96, 4}, {63, 3}, {14, 2}, {7, 1}};
    for (const Case& c : cases) {
        // The width makes each id its own, so that one case does not find the strip of another.
        const UINT id = 7300 + static_cast<UINT>(c.width);
        Add("BITMAP", std::to_string(id), Filled(c.width, 8, qRgb(1, 2, 3)), "BMP");
        CSkinButton strip;
        ASSERT_TRUE(strip.SetButtonImage(id, nullptr, false, false));
        EXPECT_EQ(strip.GetStateCount(), c.states) << c.width;
    }
}

TEST_F(SkinButtonTest, ShowsTheCellOfEachState) {
    EXPECT_EQ(Shown(), 0xFF0000U);
    PlatformInput::MouseMove(parent, Inside());
    EXPECT_EQ(Shown(), 0x00FF00U);
    PlatformInput::MouseDown(parent, Inside());
    EXPECT_EQ(Shown(), 0x0000FFU);
    EXPECT_TRUE(button.drawnStates.back() & ODS_SELECTED);
    // Held and dragged off: no longer pressed, but the button has the focus.
    PlatformInput::MouseMove(parent, Outside());
    EXPECT_EQ(Shown(), 0xFFFF00U);
    EXPECT_FALSE(button.drawnStates.back() & ODS_SELECTED);
    PlatformInput::MouseUp(parent, Outside());
    button.EnableWindow(FALSE);
    // The disabled cell wins although the button had the focus just before.
    EXPECT_EQ(Shown(), 0x808080U);
    EXPECT_TRUE(button.drawnStates.back() & ODS_DISABLED);
    // Moving over a disabled button must not bring up the hover cell.
    PlatformInput::MouseMove(parent, Inside());
    EXPECT_EQ(Shown(), 0x808080U);
}

TEST_F(SkinButtonTest, AClickReachesTheParentWithTheButtonsId) {
    struct Case {
        const char* what;
        bool enabled;
        // Where the mouse is let go. 50, 35 is still inside the button but not the point of the
        // press, so a small move on the way must not lose the click.
        CPoint release;
        bool clicked;
    };
    const Case cases[] = {
        {"click", true, CPoint(50, 35), true},
        {"released outside", true, CPoint(150, 80), false},
        {"disabled", false, CPoint(50, 35), false},
    };
    for (const Case& c : cases) {
        // Each case must see its own commands alone.
        parent.commands.clear();
        button.EnableWindow(c.enabled);
        PlatformInput::MouseDown(parent, Inside());
        PlatformInput::MouseMove(parent, c.release);
        PlatformInput::MouseUp(parent, c.release);
        if (c.clicked) {
            EXPECT_EQ(parent.commands, (std::vector<std::pair<WORD, WORD>>{{ButtonId, BN_CLICKED}}))
                << c.what;
        } else {
            EXPECT_TRUE(parent.commands.empty()) << c.what;
        }
    }
}

TEST_F(SkinButtonTest, MissingStatesFallBackToTheNormalCell) {
    // The strip is replaced on a live button. Its width of 23 is prime, so it counts as one cell.
    ASSERT_TRUE(button.SetButtonImage(SingleCellStrip, nullptr, false, false));
    EXPECT_EQ(Shown(), 0xC82828U);
    PlatformInput::MouseMove(parent, Inside());
    EXPECT_EQ(Shown(), 0xC82828U);
    // Pressed: shifted right and down by a pixel.
    PlatformInput::MouseDown(parent, Inside());
    // `Shown()` reads the middle, which has the same colour with or without the shift. Pixel 0, 0
    // is uncovered by it, and the cell's first pixel now lies at 1, 1.
    button.UpdateWindow();
    EXPECT_NE(button.BackingImage()->pixel(0, 0) & 0xFFFFFF, 0xC82828U);
    EXPECT_EQ(button.BackingImage()->pixel(1, 1) & 0xFFFFFF, 0xC82828U);
    PlatformInput::MouseUp(parent, Inside());
    button.EnableWindow(FALSE);
    // Without a disabled cell the normal one is greyed; equal channels prove that without fixing a
    // shade.
    const QRgb greyed = Shown();
    EXPECT_EQ(qRed(greyed), qGreen(greyed));
    EXPECT_EQ(qGreen(greyed), qBlue(greyed));
}

TEST_F(SkinButtonTest, TheKeyColourShowsTheParentBeneath) {
    ASSERT_TRUE(button.SetButtonImage(RoundStrip, nullptr, false, false));
    button.UpdateWindow();
    // x = 1 lies in the magenta columns, so the parent's 200, 100, 10 shows through; x = 15 lies
    // in the red part.
    EXPECT_EQ(button.BackingImage()->pixel(1, 5) & 0xFFFFFF, 0xC8640AU);
    EXPECT_EQ(button.BackingImage()->pixel(15, 5) & 0xFFFFFF, 0xFF0000U);
}

TEST_F(SkinButtonTest, ATransparentStripShapesTheButton) {
    ASSERT_TRUE(button.SetButtonImage(RoundStrip, nullptr, false, true));
    // The fourth argument cuts the key colour out of the window's shape. 41 - 40 = 1 is a magenta
    // column, so this click misses the button, while 55 - 40 = 15 is red and hits it.
    PlatformInput::Click(parent, CPoint(41, 35));
    EXPECT_TRUE(parent.commands.empty());
    PlatformInput::Click(parent, CPoint(55, 35));
    EXPECT_EQ(parent.commands.size(), 1U);
}

TEST_F(SkinButtonTest, WithoutAStripTheSkinsFaceAndTheCaptionAreDrawn) {
    CSkinButton plain;
    // No strip is registered under this id, so the call fails; the button can still be created and
    // keeps its size of 80 x 26.
    ASSERT_FALSE(plain.SetButtonImage(7299, nullptr, false, false));
    ASSERT_TRUE(plain.Create(u"开始", WS_VISIBLE, CRect(0, 40, 80, 66), &parent, ButtonId + 1));
    plain.SetButtonColor(RGB(200, 0, 0));
    plain.UpdateWindow();
    CRect rect;
    plain.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), 80);
    int captionPixels = 0;
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QRgb pixel = plain.BackingImage()->pixel(x, y);
            // Smoothed glyph edges blend the caption's 200, 0, 0 with the face, so pixels that are
            // clearly red are counted instead of exact matches. More than 10 of them show that
            // text was drawn.
            captionPixels += qRed(pixel) > 120 && qGreen(pixel) < 90 && qBlue(pixel) < 90 ? 1 : 0;
        }
    }
    EXPECT_GT(captionPixels, 10);
}
