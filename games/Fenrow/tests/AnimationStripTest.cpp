// The longest animation strip: 25 frames of 673 px, 16,825 px wide.
#include "FenrowTable.h"
#include "ViewPixels.h"

#include "vanthimage/CPngImage.h"

#include <QColor>

#include <string>

namespace Fenrow::testing {
namespace {

constexpr int kTractorFrame = 673;
constexpr int kTractorFrames = 25;

using AnimationStrip = FenrowTable;

TEST_F(AnimationStrip, TheTractorStripLoadsAndItsLastFrameDraws) {
    CPngImage strip;
    ASSERT_TRUE(strip.LoadImageW(u"Fenrow\\image\\ani\\tractor.png"));
    EXPECT_EQ(strip.GetWidth(), kTractorFrame * kTractorFrames);
    EXPECT_EQ(strip.GetHeight(), 225);

    const QImage picture = Picture("Fenrow/image/ani/tractor.png");
    View().m_gameRunning = 1;
    View().m_tractorShown = 1;
    // The last frame starts at 24 * 673 = 16,152, close to the strip's right end, so a loader or
    // blit that cuts off wide pictures would show here.
    View().m_aniSrcX = (kTractorFrames - 1) * kTractorFrame;
    View().m_aniX = 172;
    View().m_aniY = 242;
    const auto shot = harness.RenderView();
    // Patches across the frame, each drawn from the last frame's cell.
    for (int dx : {0, 300, 640}) {
        for (int dy : {0, 100, 190}) {
            EXPECT_TRUE(
                ShowsPatch(shot, picture, View().m_aniSrcX + dx, dy, CPoint(172 + dx, 242 + dy), 30, 30))
                << dx << "," << dy;
        }
    }
}

TEST(PictureSide, APictureOverTheLargestSideIsNull) {
    // The two widths sit on either side of the limit: 32,768 still loads and 32,769 does not. A
    // height of 2 keeps the pictures small in memory, so it is the side length that is tested and
    // not the area.
    const struct {
        int width;
        bool loads;
    } cases[] = {{32768, true}, {32769, false}};
    for (const auto& c : cases) {
        QImage wide(c.width, 2, QImage::Format_ARGB32);
        wide.fill(QColor(10, 20, 30));
        const std::string file = ::testing::TempDir() + "fenrow-wide-" + std::to_string(c.width) + ".png";
        ASSERT_TRUE(wide.save(QString::fromStdString(file)));
        CPngImage picture;
        const CString path(QString::fromStdString(file).toStdU16String().c_str());
        EXPECT_EQ(picture.LoadImageW(path), c.loads) << c.width;
        // A refused load must also leave the picture null, so a caller may test either the result
        // or IsNull.
        EXPECT_EQ(picture.IsNull(), !c.loads) << c.width;
    }
}

} // namespace
} // namespace Fenrow::testing
