/*
 * Checks the drawn shapes by reading pixels back: where the ink lies, how opaque it is and whether
 * two pictures differ. The first test calls PaintShapeItem for each known name; the others send a
 * manifest line through ShapeItem and PaintItem, so they depend on the parser as well. The last
 * test is about the order of looks in a button strip rather than about a shape.
 */
#include "ArtShapes.h"
#include "ArtManifest.h"
#include "ArtPainter.h"

#include <gtest/gtest.h>

using namespace artgen;

namespace {

// A parse error fails the test without stopping it, so a default item stands in when there is none
// to return.
ArtItem ShapeItem(const std::string& line) {
    const Manifest manifest = ParseManifest(line);
    EXPECT_EQ(manifest.error, "") << line;
    return manifest.items.empty() ? ArtItem() : manifest.items.front();
}

// The alpha-weighted centre of a cell's drawing.
QPointF InkCentre(const QImage& image, const QRect& box) {
    double sum = 0;
    double sx = 0;
    double sy = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const double a = qAlpha(image.pixel(x, y));
            sum += a;
            sx += a * x;
            sy += a * y;
        }
    }
    // A box without ink gives (0, 0) instead of dividing by zero, and the first test below relies
    // on that to spot an empty drawing. Alpha 255 at x=10 and 85 at x=20 give (2550 + 1700) / 340
    // = 12.5.
    return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF();
}

} // namespace

TEST(ArtShapes, EveryShapeDrawsInsideItsCellOnATransparentGround) {
    for (const std::string& name : ShapeNames()) {
        const QImage image = PaintShapeItem("picture", name, QColor(200, 120, 40), {64, 64}, 1, 1, 0, 1);
        ASSERT_EQ(image.size(), QSize(64, 64)) << name;
        EXPECT_GT(InkCentre(image, image.rect()).x(), 0.0) << name << " draws nothing";
        // These four shapes are exempt from the clear corner; the others must leave pixel (0, 0)
        // fully transparent.
        if (name != "mist" && name != "beam" && name != "water" && name != "snow") {
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name << " corner";
        }
    }
}

TEST(ArtShapes, AnUnknownShapeOrSizeMakesNoPicture) {
    EXPECT_TRUE(PaintItem(ShapeItem("picture resource:X A size=20x20 shape=dragon")).isNull());
    // Both sheets pass the parser, as ShapeItem expects no error, and are refused only when
    // painted: one has no columns, the other would be 40000 pixels wide.
    EXPECT_TRUE(PaintItem(ShapeItem("frames resource:X A cell=20x20 cols=0 rows=1 shape=fish")).isNull());
    EXPECT_TRUE(PaintItem(ShapeItem("frames resource:X A cell=20000x20 cols=2 rows=1 shape=fish")).isNull());
}

TEST(ArtShapes, ASheetHoldsItsCellsAndItsFramesDiffer) {
    const QImage sheet = PaintItem(ShapeItem("frames resource:DARA F cell=40x70 cols=6 rows=2 shape=fish"));
    ASSERT_EQ(sheet.size(), QSize(240, 140));
    // x=120 is the fourth cell of the first row, so step 0 is compared with step 3 of 12.
    EXPECT_NE(sheet.copy(0, 0, 40, 70), sheet.copy(120, 0, 40, 70)) << "the tail beats";
}

TEST(ArtShapes, AFishHasItsHeadUpAndAShotPointsUp) {
    // The head (wide body) lies in the upper half, the narrow tail below: more ink above the middle.
    const QImage fish = PaintItem(ShapeItem("picture resource:DARA F size=40x80 shape=fish colour=#3080D0"));
    // y grows downwards, so a centre below 40 in an 80-pixel picture means more ink in the upper
    // half.
    EXPECT_LT(InkCentre(fish, fish.rect()).y(), 40.0);
    // A bullet's tip is narrower than its tail end.
    const QImage bullet = PaintItem(ShapeItem("picture resource:BULLET B size=20x40 shape=bullet"));
    // Counts only pixels more than half opaque, so soft edges do not widen a row.
    auto width = [&](int y) {
        int count = 0;
        for (int x = 0; x < bullet.width(); ++x) {
            count += qAlpha(bullet.pixel(x, y)) > 128 ? 1 : 0;
        }
        return count;
    };
    EXPECT_LT(width(4), width(30));
    // A barrel turns about the cell's centre and its muzzle is at the top.
    const QImage barrel = PaintItem(ShapeItem("picture resource:CANNON C size=60x120 shape=barrel"));
    EXPECT_GT(qAlpha(barrel.pixel(30, 10)), 128);
    EXPECT_EQ(qAlpha(barrel.pixel(30, 115)), 0);
}

TEST(ArtShapes, ATranslucentColourMakesAShadowOfTheSameShape) {
    const QImage body = PaintItem(ShapeItem("picture resource:DARA B size=40x80 shape=fish colour=#3080D0"));
    const QImage shadow =
        PaintItem(ShapeItem("picture resource:DARA S size=40x80 shape=fish colour=#80000000"));
    // Both points lie on the centre line, one in each half of the fish. #80 is alpha 128, and the
    // margin of 2 leaves room for rounding.
    for (const QPoint point : {QPoint(20, 30), QPoint(20, 60)}) {
        EXPECT_GT(qAlpha(body.pixel(point)), 200);
        EXPECT_EQ(qRed(shadow.pixel(point)), 0);
        EXPECT_NEAR(qAlpha(shadow.pixel(point)), 128, 2);
    }
    EXPECT_EQ(qAlpha(shadow.pixel(0, 0)), 0);
}

TEST(ArtShapes, APictureTakesItsAnimationStep) {
    const QImage first = PaintItem(ShapeItem("picture resource:S A size=48x48 shape=weed frame=0 frames=12"));
    const QImage later = PaintItem(ShapeItem("picture resource:S A size=48x48 shape=weed frame=3 frames=12"));
    EXPECT_NE(first, later);
}

TEST(ArtShapes, AButtonStripTakesTheLooksInItsOwnOrder) {
    const QImage usual = PaintItem(ShapeItem("button resource:PROP P cell=29x29 states=5 colour=#3060C0"));
    const QImage own = PaintItem(ShapeItem("button resource:PROP P cell=29x29 states=5 colour=#3060C0 "
                                           "looks=normal,pressed,hover,focus,disabled"));
    for (const auto& [ownState, usualState] :
         {std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 4}, std::pair{4, 3}}) {
        // State 1 of the own order is "pressed", which the usual strip holds at 2; "focus" is 3
        // here and 4 there. The usual order is thus normal, hover, pressed, disabled, focus.
        EXPECT_EQ(own.copy(ownState * 29, 0, 29, 29), usual.copy(usualState * 29, 0, 29, 29)) << ownState;
    }
    EXPECT_EQ(own.copy(0, 0, 29, 29), usual.copy(0, 0, 29, 29));
}
