// A table file played into the harness while a device view's frames run, as at a real table.
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include "tovrel/CTovrelViewD3D.h"
#include "tovrel/TableFrame.h"

#include <gtest/gtest.h>

using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::TableHarness;

// Two users enter at 100 and 300 ms of playback while frames run. The checks fall between the two
// times and after both, so they show that playback and frames share one virtual clock.
TEST(HarnessPlaybackFrames, RecordsArriveAtTheirTimesBetweenTheFrames) {
    Sample::CClientApp app(8, true);
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    TableFile table;
    table.client = "Sample";
    table.chairs = harness.Frame().Chairs();
    for (const DWORD at : {100U, 300U}) {
        TableRecord enter;
        enter.kind = TableRecord::Kind::Enter;
        enter.at = at;
        // Whole-number division: 100 / 150 is 0 and 300 / 150 is 2.
        enter.user.chair = static_cast<WORD>(at / 150); // chairs 0 and 2
        enter.user.name = u"player";
        table.records.push_back(enter);
    }
    harness.Frame().Play(table);
    auto& view = static_cast<Sample::CDeviceTableView&>(*harness.View());
    // Frames may have run already, so the steps are counted from here.
    const int before = view.steps;

    // Ten intervals must reach 100 ms but not 300, and twenty must reach 300. This holds for an
    // interval of 15 to 29 ms, so the record times depend on that constant.
    harness.AdvanceWithFrames(CTovrelViewD3D::FrameInterval * 10);
    EXPECT_EQ(view.steps - before, 10);
    // The session holds the records delivered so far, not those still waiting.
    EXPECT_EQ(harness.Frame().Session().records.size(), 1U)
        << "the user of 100 ms, not yet the one of 300 ms";
    harness.AdvanceWithFrames(CTovrelViewD3D::FrameInterval * 10);
    EXPECT_EQ(view.steps - before, 20);
    EXPECT_EQ(harness.Frame().Session().records.size(), 2U);
}
