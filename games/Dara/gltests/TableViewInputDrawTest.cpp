// What the view's input shows on a real context: the seat tooltip with the latency over a seat's panel
// and the idle warning ten seconds before the client ends.
#include "../tests/DaraEngineTable.h"
#include "CNoticeBox.h"
#include "CTableView.h"
#include "GlSceneState.h"

#include <QImage>

#include <cstdlib>

namespace Dara {
namespace {

using namespace Dara::tabletests;

// Brings the table view up on a real GL device and checks what user input and idling put on the
// screen. Each test takes a picture, causes an event, lets the box that it opens grow, takes a
// second picture and counts the pixels that differ in the rectangle where the box belongs. The
// counts are lower bounds, so small changes in the art or the font do not break them.
constexpr int W = 1024;
constexpr int H = 768;

class TableViewInputDrawTest : public DaraEngineTable {
protected:
    void SetUp() override {
        DaraEngineTable::SetUp();
        GetGameOptions().bNoviceHint = 0;
        StartWithTheSceneUp();
    }
    QImage DrawFrame() {
        CGlDevice& device = View().GetDevice();
        device.ClearFrame();
        View().DrawTableView(&device, W, H);
        device.PresentFrame();
        // A deep copy, so that drawing the later frame leaves the earlier picture as it was.
        return View().BackingImage()->copy();
    }
    // Opening boxes grow over 16 steps of at least 10 ms, one step a frame.
    QImage DrawOpened() {
        // 16 steps of 10 ms take 160 ms, so 500 ms leaves room for slower steps.
        harness->AdvanceWithFrames(500);
        return DrawFrame();
    }
    // QRect's bottom() and right() are the last row and column inside the area, hence the <= in
    // both loops.
    static int ChangedPixels(const QImage& before, const QImage& after, const QRect& area) {
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
            }
        }
        return changed;
    }
    static void Keep(const QImage& image, const char* name) {
        if (const char* folder = std::getenv("DARA_SHOT_FOLDER")) {
            image.save(QString("%1/%2.png").arg(folder, name));
        }
    }
};

TEST_F(TableViewInputDrawTest, TheSeatTooltipShowsTheLatencyBelowAnUpperSeatsPanel) {
    // Set before the first picture, so that the tip is what differs between the two.
    View().m_latency[1] = 1200;
    const QImage before = DrawFrame();
    const CRect hover = View().m_hoverRect[1];
    ASSERT_FALSE(hover.IsRectEmpty()) << "the drawing placed the seat's panel";
    harness->MouseMove((hover.left + hover.right) / 2, (hover.top + hover.bottom) / 2);
    ASSERT_TRUE(View().m_seatTooltip[1].IsShown());
    const QImage after = DrawOpened();
    Keep(after, "seat-tooltip");
    const QRect below(hover.left, hover.bottom, hover.Width(), 40);
    EXPECT_GT(ChangedPixels(before, after, below), 200) << "the tip opens under the panel";
}

TEST_F(TableViewInputDrawTest, TheIdleWarningShowsTenSecondsBeforeTheEnd) {
    const QImage before = DrawFrame();
    // One second takes the counter from 11 to 10, the count at which the warning comes up.
    View().m_idleCounter = 11;
    harness->Advance(1000);
    ASSERT_EQ(View().m_idleCounter, 10);
    const QImage after = DrawOpened();
    Keep(after, "idle-warning");
    // Columns 362 to 661 and rows 100 to 219, centred on the 1024 wide view.
    const QRect middle(W / 2 - 150, 100, 300, 120);
    EXPECT_GT(ChangedPixels(before, after, middle), 500) << "the countdown notice near the top centre";
}

} // namespace
} // namespace Dara
