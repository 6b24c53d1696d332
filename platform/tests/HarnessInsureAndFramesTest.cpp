// A seated user's bank amount (GetUserInsure) from the harness and the table file's user line (an
// optional field; older files read as before), and a view with frames of its own: RenderView runs one
// of its frames after its loading, AdvanceWithFrames one per frame interval, and a view without such
// frames is painted as before.
#include "QtTestEnvironment.h"
#include "classlib/WindowDC.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"
#include "tovrel/TableFile.h"

#include <gtest/gtest.h>

using orvanta::frame::ParseTableFile;
using orvanta::testing::TableHarness;

namespace {

// Gives -1 for an empty chair, so the negative amount in the test is -3 to keep the two apart.
INT64 InsureOf(const TableHarness& harness, WORD chair) {
    const IClientUserItem* user = harness.Engine()->GetTableUserItem(chair);
    return user != nullptr ? user->GetUserInsure() : -1;
}

TEST(HarnessInsure, ASeatedUsersBankAmountTravelsThroughTheTableFile) {
    Sample::CClientApp app;
    std::string written;
    {
        TableHarness harness(app);
        // The amount does not fit in 32 bits, so a cut anywhere on the way would show.
        harness.Seat(0, u"甲", 10, US_SIT, GENDER_MALE, 0, 0, 0, 0, 0, 0, 123456789012LL);
        ASSERT_TRUE(harness.Start());
        // Users seated after the start are written as timed records, not as users of the opening
        // table, so they are looked up in records below.
        harness.Seat(1, u"乙", 20, US_SIT, GENDER_FEMALE, 0, 0, 0, 0, 0, 0, -3);
        harness.Seat(2, u"丙");
        EXPECT_EQ(InsureOf(harness, 0), 123456789012LL);
        EXPECT_EQ(InsureOf(harness, 1), -3);
        EXPECT_EQ(InsureOf(harness, 2), 0);
        written = harness.WriteTableFile();
    }
    EXPECT_NE(written.find(R"("insure":123456789012)"), std::string::npos) << written;
    const auto parsed = ParseTableFile(written);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.table.users.at(0).insure, 123456789012LL);
    EXPECT_EQ(parsed.table.records.at(0).user.insure, -3) << "a user entering later";
    EXPECT_EQ(parsed.table.records.at(1).user.insure, 0);

    // The first harness ended with its block, so this one can take over the same app. It seats
    // nobody itself: the users can only come from the file.
    TableHarness replay(app);
    ASSERT_TRUE(replay.Start());
    replay.Frame().Play(parsed.table);
    // Virtual time has to pass for the later records to arrive.
    replay.Advance(100);
    EXPECT_EQ(InsureOf(replay, 0), 123456789012LL);
    EXPECT_EQ(InsureOf(replay, 1), -3);
}

TEST(HarnessInsure, ABankAmountOutsideWholeNumbersIsNamed) {
    const std::string header = "{\"type\":\"table\",\"version\":1,\"client\":\"x\",\"chairs\":2}\n";
    // A fraction, a string and a number far beyond the limit. Up to 2^53 a double holds every
    // whole number exactly.
    for (const char* value : {"1.5", "\"7\"", "1e300"}) {
        const std::string line = "{\"type\":\"user\",\"chair\":0,\"name\":\"x\",\"score\":0,\"status\":0,"
                                 "\"insure\":" +
                                 std::string(value) + "}\n";
        EXPECT_EQ(ParseTableFile(header + line).error,
                  "line 2: a user's bank amount must be a whole number within 2^53")
            << value;
    }
}

// A view drawing frames of its own: a frame fills the window with the colour of its count.
class CFrameView : public CTovrelView {
public:
    // Notes every request, even one it then refuses, so the tests can count the calls and see
    // which of them asked to wait for loading.
    bool RenderFrameNow(bool waitForLoading) override {
        requests.push_back(waitForLoading);
        if (!rendering) {
            return false;
        }
        CClientDC dc(this);
        // The first frame is blue 40, the second 80. Six frames stay within a colour byte, since 6
        // * 40 is 240.
        dc.FillSolidRect(0, 0, 2000, 2000, RGB(0, 0, 40 * static_cast<int>(requests.size())));
        return true;
    }
    bool rendering = true;
    std::vector<bool> requests;

protected:
    // Red marks an ordinary paint, so one pixel tells whether a frame or a paint made the picture.
    void OnPaint() override {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 2000, 2000, RGB(200, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFrameView, CTovrelView)
ON_WM_PAINT()
END_MESSAGE_MAP()

class CFrameEngine : public CTovrelEngine {
public:
    CFrameView view;
};

class CFrameApp : public CTovrelApp {
public:
    CTovrelEngine* CreateClientEngine(DWORD) override { return new CFrameEngine(); }
};

TEST(HarnessFrames, AViewWithFramesOfItsOwnRendersOneFrameAfterItsLoading) {
    CFrameApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    auto& view = static_cast<CFrameView&>(*harness.View());
    EXPECT_TRUE(CTovrelView::FramesOnRequest());
    EXPECT_EQ(harness.RenderView().Pixel(5, 5), RGB(0, 0, 40));
    // Only the request made for rendering waits for loading; those made by the passing intervals
    // below do not.
    EXPECT_EQ(view.requests, std::vector<bool>{true});

    harness.AdvanceWithFrames(3 * CTovrelViewD3D::FrameInterval + 5);
    EXPECT_EQ(view.requests, (std::vector<bool>{true, false, false, false})) << "one per interval";

    // The view now returns false for a frame, and rendering falls back to OnPaint.
    view.rendering = false;
    EXPECT_EQ(harness.RenderView().Pixel(5, 5), RGB(200, 0, 0)) << "painted when it has no frame to run";
}

// No harness is alive in this test, so the setting must be off again after the tests that had one.
TEST(HarnessFrames, FramesRunOnRequestOnlyUnderAHarness) {
    EXPECT_FALSE(CTovrelView::FramesOnRequest());
}

} // namespace
