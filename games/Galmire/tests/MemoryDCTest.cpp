// The double-buffer context: drawing stays in memory until the object goes, then lands on the target's
// area; with copyBackground the target's pixels are there to draw over.
#include "CMemoryDC.h"
#include "tests/QtTestEnvironment.h"

#include <QImage>
#include <gtest/gtest.h>

namespace Galmire {
namespace {

constexpr QRgb kTarget = 0xFF204060;
constexpr COLORREF kDrawn = RGB(250, 10, 10);

class MemoryDC : public ::testing::Test {
protected:
    void SetUp() override {
        image.fill(kTarget);
        target.AttachImage(&image);
    }
    void TearDown() override { target.AttachImage(nullptr); }
    // Alpha is forced to opaque so the comparisons see colour alone, whatever alpha the drawing
    // left in the image.
    QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000; }

    QImage image{100, 80, QImage::Format_ARGB32};
    CDC target;
};

TEST_F(MemoryDC, DrawsInMemoryAndCopiesTheAreaBackWhenItGoes) {
    {
        CMemoryDC memory(&target, CRect(20, 10, 60, 50), false);
        EXPECT_TRUE(memory.DrawsIntoMemory());
        // Drawing uses the target's coordinates, not ones relative to the area: this fill covers
        // it from (20, 10) up to (60, 50).
        memory.FillSolidRect(20, 10, 40, 40, kDrawn);
        EXPECT_EQ(At(30, 20), kTarget) << "nothing reaches the target before the copy back";
    }
    EXPECT_EQ(At(30, 20), qRgb(250, 10, 10));
    // The right and bottom edges of a CRect are exclusive, so (59, 49) is the last pixel copied
    // and (60, 50) is already outside.
    EXPECT_EQ(At(59, 49), qRgb(250, 10, 10));
    EXPECT_EQ(At(60, 50), kTarget) << "outside the area";
    EXPECT_EQ(At(10, 5), kTarget);
}

TEST_F(MemoryDC, WithoutCopyingTheBackgroundTheUntouchedPartIsNotTheTargets) {
    {
        CMemoryDC memory(&target, CRect(0, 0, 40, 40), false);
        memory.FillSolidRect(0, 0, 10, 10, kDrawn);
    }
    EXPECT_NE(At(20, 20), kTarget);
}

TEST_F(MemoryDC, CopyingTheBackgroundKeepsWhatIsNotDrawnOver) {
    {
        CMemoryDC memory(&target, CRect(0, 0, 40, 40), true);
        memory.FillSolidRect(0, 0, 10, 10, kDrawn);
    }
    // (20, 20) is inside the copied 40 by 40 area but outside the 10 by 10 fill, so its colour has
    // to survive the copy back.
    EXPECT_EQ(At(20, 20), kTarget);
    EXPECT_EQ(At(5, 5), qRgb(250, 10, 10));
}

TEST_F(MemoryDC, AnEmptyAreaTakesTheTargetsClipBox) {
    CMemoryDC memory(&target, CRect(), false);
    // With no clip region set, the clip box is the whole 100 by 80 image.
    EXPECT_EQ(memory.Area(), CRect(0, 0, 100, 80));
}

} // namespace
} // namespace Galmire
