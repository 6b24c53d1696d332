/*
 * Starts a harness on a sample client and checks how virtual time drives the view's frames, once
 * with a device view and once without.
 */
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include "tovrel/CTovrelViewD3D.h"

#include <gtest/gtest.h>

using orvanta::testing::TableHarness;

TEST(HarnessFrames, AdvanceWithFramesRunsOneFramePerIntervalOfVirtualTime) {
    Sample::CClientApp app(8, true);
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    auto& view = static_cast<Sample::CDeviceTableView&>(*harness.View());
    // Forgets whatever ran during the start, so only the calls of the advance are compared.
    view.calls.clear();
    // The 5 ms left over must not start a fourth frame.
    harness.AdvanceWithFrames(CTovrelViewD3D::FrameInterval * 3 + 5);
    EXPECT_EQ(view.steps, 3) << "a part of an interval runs no frame";
    EXPECT_EQ(view.calls, (std::vector<char>{'s', 'd', 's', 'd', 's', 'd'}));
    harness.Advance(1000);
    EXPECT_EQ(view.steps, 3) << "plain Advance still runs no frame";
}

TEST(HarnessFrames, AGdiViewJustAdvances) {
    Sample::CClientApp app(8, false);
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    // Without a device view there are no frames to count, so it is enough that the harness keeps
    // running.
    harness.AdvanceWithFrames(100);
    EXPECT_TRUE(harness.Started());
}
