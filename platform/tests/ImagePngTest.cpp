/*
 * Checks that CPngImage loads PNG resources and files and draws them by their own alpha, whole, in
 * part, stretched or faded further. The fixture registers a strip of four cells of differing
 * opacity and a cut-off copy of it, then loads the strip anew for each test next to a white 16 x 8
 * canvas. The expected colours follow from a cell, its alpha and the canvas behind it.
 */
#include "QtTestEnvironment.h"
#include "TestPictures.h"
#include "vanthimage/CPngImage.h"
#include "vanthimage/CPngImageEx.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace TestPictures;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// Four 2 x 2 cells in a row: opaque red, half-transparent green, fully transparent, opaque blue.
QImage Cells() {
    QImage image(8, 2, QImage::Format_ARGB32);
    const QRgb cells[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 0, 0),
                          qRgba(0, 0, 255, 255)};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Halving the column picks the cell: columns 0 and 1 are red, 6 and 7 blue.
            image.setPixel(x, y, cells[x / 2]);
        }
    }
    return image;
}

class PngImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Add("PNG", "GAME_CELLS", Cells());
        // The signature takes 8 bytes and the header chunk 25, so the first 40 still tell the
        // size, and the picture has to be refused for ending early.
        AddBytes("PNG", "BROKEN", Encoded(Cells(), "PNG").left(40));
    }

    void SetUp() override { ASSERT_TRUE(image.LoadImageW(nullptr, u"game_cells")); }

    CPngImage image;
    Canvas target{16, 8, White};
};

} // namespace

TEST_F(PngImageTest, LoadsByNameAndDropsMissingOrTruncatedPictures) {
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(image.GetHeight(), 2);
    CPngImageEx bound;
    EXPECT_TRUE(bound.LoadImageW(nullptr, nullptr, u"GAME_CELLS"));
    EXPECT_EQ(bound.GetWidth(), 8);
    for (const char16_t* name : {u"NO_SUCH_PICTURE", u"BROKEN"}) {
        CPngImage other;
        EXPECT_FALSE(other.LoadImageW(nullptr, name));
        EXPECT_TRUE(other.IsNull());
        EXPECT_EQ(other.GetHeight(), 0);
        // A picture that failed to load refuses to draw instead of drawing nothing and reporting
        // success.
        EXPECT_FALSE(other.DrawImage(&target.dc, 0, 0));
    }
    image.DestroyImage();
    EXPECT_TRUE(image.IsNull());
}

TEST_F(PngImageTest, DrawImageBlendsByThePicturesAlpha) {
    ASSERT_TRUE(image.DrawImage(&target.dc, 1, 1));
    EXPECT_EQ(target.dc.GetPixel(1, 1), RGB(255, 0, 0));
    // Canvas x 3 is strip column 2, green with alpha 128, so 127 of the white's red and blue shows
    // through.
    EXPECT_PRED3(Near, target.dc.GetPixel(3, 1), RGB(127, 255, 127), 3);
    // The transparent cell leaves the canvas as it was, although its own colour is black.
    EXPECT_EQ(target.dc.GetPixel(5, 2), White);
    EXPECT_EQ(target.dc.GetPixel(8, 2), RGB(0, 0, 255));
    // The strip covers canvas columns 1 to 8, so 9 is the first one outside.
    EXPECT_EQ(target.dc.GetPixel(9, 1), White);
}

TEST_F(PngImageTest, DrawsOneCellOrAStretchedPart) {
    // The blue cell alone.
    ASSERT_TRUE(image.DrawImage(&target.dc, 0, 0, 2, 2, 6, 0));
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(target.dc.GetPixel(2, 0), White);
    // The red cell stretched to 4 x 4.
    ASSERT_TRUE(image.DrawImage(&target.dc, 8, 2, 4, 4, 0, 0, 2, 2));
    EXPECT_EQ(target.dc.GetPixel(8, 2), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(11, 5), RGB(255, 0, 0));
    // The stretched cell ends at column 8 + 4 - 1 = 11.
    EXPECT_EQ(target.dc.GetPixel(12, 5), White);
}

TEST_F(PngImageTest, AlphaDrawImageScalesThePicturesAlpha) {
    // On black nothing is added from behind, so each result is the cell's colour times the
    // combined alpha.
    Canvas black{8, 2, Black};
    ASSERT_TRUE(image.AlphaDrawImage(&black.dc, 0, 0, 8, 2, 0, 0, 128));
    EXPECT_PRED3(Near, black.dc.GetPixel(0, 0), RGB(128, 0, 0), 3);
    // Both alphas multiply: 255 x 128/255 x 128/255 is about 64.
    EXPECT_PRED3(Near, black.dc.GetPixel(2, 0), RGB(0, 64, 0), 3);
    EXPECT_EQ(black.dc.GetPixel(4, 0), Black);
}

TEST(PngImageFile, LoadsAClientPathFromTheCurrentFolder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "orvanta-pngimage";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Game" / "images");
    ASSERT_TRUE(Cells().save(QString::fromStdString((root / "Game" / "images" / "Cells.png").string())));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root);

    CPngImage image;
    // The folder on disk is "images" and the file "Cells.png": separators and case both differ.
    EXPECT_TRUE(image.LoadImageW(u"Game\\Images\\cells.png"));
    EXPECT_EQ(image.GetWidth(), 8);
    // The same object is used again, so a failed load must drop the picture it held.
    EXPECT_FALSE(image.LoadImageW(u"Game\\Images\\none.png"));
    EXPECT_TRUE(image.IsNull());

    // The current folder has to be left before it is removed.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}
