/*
 * Checks that CBitImage loads bitmaps from resources and files and draws them plain, colour-keyed,
 * blended or as a region. The fixture registers one small sprite and one corrupt entry for the
 * whole suite, then gives each test a freshly loaded image and a 12 x 8 blue canvas, so a pixel
 * that is still blue is one the draw left alone. The file test at the end does without the fixture
 * and changes the current folder, because the paths it loads are relative.
 */
#include "QtTestEnvironment.h"
#include "TestPictures.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CBitImageEx.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

using namespace TestPictures;

namespace {

constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
// Registered as the decimal text "7101" and looked up as a number, so the loader has to treat both
// as one entry.
constexpr UINT SpriteId = 7101;

// 8 x 4: a magenta frame of one pixel around red (x 1..3) and green (x 4..6) halves.
QImage Sprite() {
    QImage image = Filled(8, 4, qRgb(255, 0, 255));
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 7; ++x) {
            image.setPixel(x, y, x < 4 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
        }
    }
    return image;
}

class BitImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Add("BITMAP", std::to_string(SpriteId), Sprite(), "BMP");
        Add("BITMAP", "SPRITE_BY_NAME", Sprite(), "BMP");
        // The array's size less one drops only the closing zero and keeps the three inside, where
        // strlen would stop: 2 + 1 + 3 + 7 = 13 bytes.
        const char corrupt[] = "BM\x10\0\0\0garbage";
        AddBytes("BITMAP", "7102", QByteArray(corrupt, sizeof corrupt - 1));
    }

    // A fatal failure here skips the test body, so the tests can rely on a loaded image.
    void SetUp() override { ASSERT_TRUE(image.LoadFromResource(nullptr, SpriteId)); }

    CBitImage image;
    Canvas target{12, 8, Blue};
};

} // namespace

TEST_F(BitImageTest, LoadsByIdAndByNameWithItsSize) {
    CBitImage byName;
    // Registered in upper case and asked for in lower case: the lookup must ignore case.
    ASSERT_TRUE(byName.LoadFromResource(nullptr, u"sprite_by_name"));
    CBitImageEx bound;
    ASSERT_TRUE(bound.LoadFromResource(nullptr, nullptr, SpriteId));
    for (const CBitImage* loaded : std::initializer_list<const CBitImage*>{&image, &byName, &bound}) {
        EXPECT_FALSE(loaded->IsNull());
        EXPECT_EQ(loaded->GetWidth(), 8);
        EXPECT_EQ(loaded->GetHeight(), 4);
    }
}

TEST_F(BitImageTest, MissingOrCorruptResourceLeavesTheImageNull) {
    struct Case {
        const char* what;
        UINT id;
    };
    for (const Case c : {Case{"missing", 7199}, Case{"corrupt", 7102}}) {
        // Loaded again in each round, so the failing load has to clear a picture that was there,
        // not merely leave an empty image empty.
        ASSERT_TRUE(image.LoadFromResource(nullptr, SpriteId));
        EXPECT_FALSE(image.LoadFromResource(nullptr, c.id)) << c.what;
        EXPECT_TRUE(image.IsNull()) << c.what;
        EXPECT_EQ(image.GetWidth(), 0) << c.what;
        EXPECT_FALSE(image.TransDrawImage(&target.dc, 0, 0, Magenta)) << c.what;
        EXPECT_FALSE(image.BitBlt(target.dc, 0, 0)) << c.what;
    }
    // None of the refused draws touched the canvas.
    EXPECT_EQ(target.dc.GetPixel(0, 0), Blue);
}

TEST_F(BitImageTest, TransDrawImageKeepsTheKeyColourOut) {
    ASSERT_TRUE(image.TransDrawImage(&target.dc, 2, 2, Magenta));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Back from canvas to sprite coordinates: canvas x 5 is sprite column 3, the last red
            // one, and x 6 is column 4, the first green one.
            const int sx = x - 2;
            const int sy = y - 2;
            const bool inside = sx >= 1 && sx < 7 && sy >= 1 && sy < 3;
            const COLORREF expected = !inside ? Blue : sx < 4 ? Red : Green;
            EXPECT_EQ(target.dc.GetPixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(BitImageTest, TransDrawImageOfAPartAndStretched) {
    // The green half with the frame's right column: green at 0..2, magenta at 3.
    ASSERT_TRUE(image.TransDrawImage(&target.dc, 0, 0, 4, 4, 4, 0, Magenta));
    // The part starts at source column 4, so canvas (0, 1) reads green (4, 1), while (3, 1) reads
    // frame column 7 and (0, 0) frame row 0, which both stay blue.
    EXPECT_EQ(target.dc.GetPixel(0, 1), Green);
    EXPECT_EQ(target.dc.GetPixel(3, 1), Blue);
    EXPECT_EQ(target.dc.GetPixel(0, 0), Blue);
    // The red part (1..3, 1..2) doubled: red at 4..9 x 2..5, the key still left out around it.
    ASSERT_TRUE(image.TransDrawImage(&target.dc, 2, 0, 8, 8, 0, 0, 4, 4, Magenta));
    // Source (1, 1) covers canvas 4..5 x 2..3 and source (3, 2) covers 8..9 x 4..5. The canvas is
    // not cleared between the draws, so the pixels checked lie clear of the green left at x 0..2.
    EXPECT_EQ(target.dc.GetPixel(4, 2), Red);
    EXPECT_EQ(target.dc.GetPixel(9, 5), Red);
    EXPECT_EQ(target.dc.GetPixel(3, 2), Blue);
    EXPECT_EQ(target.dc.GetPixel(4, 1), Blue);
}

TEST_F(BitImageTest, BitBltCopiesWholeOrPartWithTheRasterOperation) {
    ASSERT_TRUE(image.BitBlt(target.dc, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(0, 0), Magenta);
    EXPECT_EQ(target.dc.GetPixel(2, 1), Red);
    // Column 8 is the first one past the 8 pixels of the picture.
    EXPECT_EQ(target.dc.GetPixel(8, 0), Blue);
    // Green and the frame's magenta, inverted.
    ASSERT_TRUE(image.BitBlt(target.dc, 0, 4, 2, 2, 6, 1, NOTSRCCOPY));
    // Inverting each channel makes the two colours trade places: source (6, 1) is green and lands
    // as magenta, (7, 1) is magenta and lands as green.
    EXPECT_EQ(target.dc.GetPixel(0, 4), Magenta);
    EXPECT_EQ(target.dc.GetPixel(1, 4), Green);
}

TEST_F(BitImageTest, SourceRectanglesOutsideThePictureAreCut) {
    struct Case {
        int width, height, srcX, srcY;
    };
    // In turn: past the right and bottom edges, before the top left corner, wholly outside, and
    // sides of 1 << 30, whose product overflows an int.
    const Case cases[] = {{20, 20, 6, 2}, {4, 4, -3, -3}, {4, 4, 100, 100}, {1 << 30, 1 << 30, 0, 0}};
    for (const Case& c : cases) {
        target.dc.FillSolidRect(0, 0, 12, 8, Blue);
        // The results are ignored on purpose: this loop only asks that each call returns, and the
        // pixels are checked after it.
        image.BitBlt(target.dc, 0, 0, c.width, c.height, c.srcX, c.srcY, SRCCOPY);
        image.TransDrawImage(&target.dc, 0, 0, c.width, c.height, c.srcX, c.srcY, Magenta);
        image.BlendDrawImage(&target.dc, 0, 0, c.width, c.height, c.srcX, c.srcY, Magenta, 128);
    }
    target.dc.FillSolidRect(0, 0, 12, 8, Blue);
    image.BitBlt(target.dc, 0, 0, 20, 20, 6, 2, SRCCOPY);
    // From (6, 2) only 2 x 2 source pixels are left of the 20 x 20 asked for: column 6 is green,
    // column 7 magenta, and canvas column 2 and row 2 keep their blue.
    EXPECT_EQ(target.dc.GetPixel(0, 0), Green);
    EXPECT_EQ(target.dc.GetPixel(1, 0), Magenta);
    EXPECT_EQ(target.dc.GetPixel(2, 0), Blue);
    EXPECT_EQ(target.dc.GetPixel(0, 2), Blue);
}

TEST_F(BitImageTest, BlendDrawImageMixesAllButTheKeyColour) {
    ASSERT_TRUE(image.BlendDrawImage(&target.dc, 0, 0, 8, 4, 0, 0, Magenta, 128));
    EXPECT_EQ(target.dc.GetPixel(0, 0), Blue);
    // An alpha of 128 out of 255 gives 128 of the red and leaves 127 of the canvas blue; the 3
    // allows for rounding.
    EXPECT_PRED3(Near, target.dc.GetPixel(2, 1), RGB(128, 0, 127), 3);
    EXPECT_PRED3(Near, target.dc.GetPixel(5, 2), RGB(0, 128, 127), 3);
}

TEST_F(BitImageTest, CreateImageRegionFollowsTheKey) {
    CRgn region;
    // The region starts out as a large square, so points such as (0, 0) are outside afterwards
    // only if the call replaces the old shape instead of adding to it.
    region.CreateRectRgn(0, 0, 100, 100);
    ASSERT_TRUE(image.CreateImageRegion(region, Magenta));
    // Starts and ends one pixel beyond the picture, to catch a region that spills over its edges.
    for (int y = -1; y < 5; ++y) {
        for (int x = -1; x < 9; ++x) {
            const bool opaque = x >= 1 && x < 7 && y >= 1 && y < 3;
            EXPECT_EQ(region.PtInRegion(x, y) != FALSE, opaque) << x << "," << y;
        }
    }
    // Keyed on red, only the red half goes.
    ASSERT_TRUE(image.CreateImageRegion(region, Red));
    EXPECT_FALSE(region.PtInRegion(2, 1));
    EXPECT_TRUE(region.PtInRegion(5, 1));
    EXPECT_TRUE(region.PtInRegion(0, 0));
    image.DestroyImage();
    EXPECT_FALSE(image.CreateImageRegion(region, Magenta));
}

TEST(BitImageFile, LoadsAClientPathOfOtherCaseAndFailsOnBadFiles) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "orvanta-bitimage";
    // The folder name is fixed, so leftovers of a run that broke off are removed first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Game" / "Images");
    // PNG data under a .jpg name: the load has to go by the content, not by the extension.
    ASSERT_TRUE(
        Sprite().save(QString::fromStdString((root / "Game" / "Images" / "Back.jpg").string()), "PNG"));
    QFile bad(QString::fromStdString((root / "Game" / "Images" / "Bad.jpg").string()));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Begins like a JPEG, so the first bytes alone do not decide that it is a picture.
    bad.write("\xFF\xD8\xFF\xE0 not a picture");
    // Closed before the load, or the bytes could still sit in the buffer of QFile.
    bad.close();
    const std::filesystem::path previous = std::filesystem::current_path();
    // The checks after this are all EXPECT, which carry on after a failure, so the previous folder
    // is restored whatever they find.
    std::filesystem::current_path(root);

    CBitImage image;
    // Backslashes and the wrong case in both folders and the file name must still find
    // Game/Images/Back.jpg.
    EXPECT_EQ(image.Load(u"game\\images\\back.JPG"), S_OK);
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(image.Load(u"Game\\Images\\Bad.jpg"), E_FAIL);
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.Load(u"Game\\Images\\Missing.jpg"), E_FAIL);
    EXPECT_EQ(image.Load(nullptr), E_FAIL);

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}
