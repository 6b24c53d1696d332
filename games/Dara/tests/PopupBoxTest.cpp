// Pop-up boxes: placing by the anchor flags, the lines of a tip, the 16 opening steps, the time-out and
// the box list.
#include "CPopupBox.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

namespace Dara {
namespace {

// Runs one pop-up box under a virtual clock and checks its lines, its rectangle and its opening
// and closing steps. ShowTextTip sets the text and the full rectangle, AnimateAllPopups moves the
// step, and Draw applies the time-out. The fixture's box is in the global box list during each
// test, so tests that count boxes must compare with an earlier count.
class PopupBoxTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        box.SetFrameTexture(&emptyFrame);
        // Reset only after the switch to virtual time and a fresh sample, so that the first
        // interval is measured from the virtual clock.
        box.m_timer.ResetTimer();
    }
    void TearDown() override { PlatformClock::UseRealTime(); }
    // One frame 10 ms later.
    void NextFrame() {
        PlatformClock::Advance(10);
        CTickTimer::SampleTickCount();
        AnimateAllPopups();
    }

    CGlTexture emptyFrame;
    CPopupBox box;
};

TEST_F(PopupBoxTest, ATipTextIsCutIntoLinesAtEachLineFeed) {
    box.ShowTextTip(u"A\nB", 100, 100, 0xFFFFFFFF, 0);
    ASSERT_EQ(box.m_lines.GetCount(), 2);
    EXPECT_EQ(CString(box.m_lines[0]), CString(u"A"));
    EXPECT_EQ(CString(box.m_lines[1]), CString(u"B"));
    // Each line takes 15 and the box adds 5, so two lines make 35.
    EXPECT_EQ(box.m_height, 15 * 2 + 5);
    EXPECT_TRUE(box.IsShown());

    // Showing again replaces the old lines: three are left, not five.
    box.ShowTextTip(u"\nend\n", 0, 0, 0, 0);
    ASSERT_EQ(box.m_lines.GetCount(), 3) << "an empty line before and after";
    EXPECT_EQ(box.m_lines[0].GetLength(), 0);
    EXPECT_EQ(CString(box.m_lines[1]), CString(u"end"));
}

TEST_F(PopupBoxTest, TheAnchorFlagsPlaceTheBoxAroundTheAnchorLine) {
    struct Case {
        int flags;
        CRect expected; // for a box 20 x 20 at (100, 100): width 0 + 20, height 15 + 5
    };
    // Without flags the top is 15 above the anchor, at 85. Centring moves the box by half its
    // size, 10, and right or bottom alignment by all of it, 20. Where two flags for one axis meet,
    // TipCentreX beats TipRightAtX and TipBottomAtY beats TipCentreY.
    const Case cases[] = {
        {0, CRect(100, 85, 120, 105)},
        {TipCentreX, CRect(90, 85, 110, 105)},
        {TipRightAtX, CRect(80, 85, 100, 105)},
        {TipCentreX | TipRightAtX, CRect(90, 85, 110, 105)},
        {TipBottomAtY, CRect(100, 65, 120, 85)},
        {TipCentreY, CRect(100, 75, 120, 95)},
        {TipCentreX | TipBottomAtY, CRect(90, 65, 110, 85)},
        {TipBottomAtY | TipCentreY, CRect(100, 65, 120, 85)},
    };
    for (const Case& c : cases) {
        box.ShowTextTip(u"", 100, 100, 0, c.flags);
        EXPECT_EQ(CRect(box.m_full), c.expected) << "flags " << c.flags;
    }
}

TEST_F(PopupBoxTest, OpensInSixteenStepsGrowingFirstInHeightThenInWidth) {
    box.ShowTextTip(u"", 0, 15, 0, 0);
    // Overwrites the computed rectangle with one whose steps are easy to follow.
    box.m_full = CRect(100, 100, 300, 180); // 200 x 80, centre (200, 140)
    NextFrame();
    EXPECT_EQ(box.m_step, 1u);
    // In the first eight steps the half width stays 8 and the half height grows by an eighth of 40
    // each time: 140 - 5 and 140 + 5 give 135 and 145.
    EXPECT_EQ(CRect(box.m_current), CRect(192, 135, 208, 145));
    for (int i = 2; i <= 8; ++i) {
        NextFrame();
    }
    EXPECT_EQ(CRect(box.m_current), CRect(192, 100, 208, 180));
    NextFrame();
    EXPECT_EQ(box.m_step, 9u);
    // From step 9 the half width is 100 x (step - 8) / 8, which reaches the full 100 at step 16.
    EXPECT_EQ(CRect(box.m_current), CRect(188, 100, 212, 180)) << "hw 12.5 truncated, top and bottom kept";
    for (int i = 10; i <= 16; ++i) {
        NextFrame();
    }
    EXPECT_EQ(box.m_step, 16u);
    EXPECT_EQ(CRect(box.m_current), CRect(box.m_full));
    NextFrame();
    EXPECT_EQ(box.m_step, 16u) << "stays open";
}

TEST_F(PopupBoxTest, NoStepWithoutATenMillisecondInterval) {
    box.ShowTextTip(u"x", 0, 0, 0, 0);
    PlatformClock::Advance(9);
    CTickTimer::SampleTickCount();
    AnimateAllPopups();
    EXPECT_EQ(box.m_step, 0u);
    // The 9 ms already waited are not lost: one more completes the interval.
    PlatformClock::Advance(1);
    CTickTimer::SampleTickCount();
    AnimateAllPopups();
    EXPECT_EQ(box.m_step, 1u);
}

TEST_F(PopupBoxTest, HidingClosesStepByStepAndLeavesTheBoxInactive) {
    box.ShowTextTip(u"x", 0, 0, 0, 0);
    for (int i = 0; i < 16; ++i) {
        NextFrame();
    }
    // IsShown turns false at once, but the box stays active and runs its steps back from 16 to 0.
    box.Hide();
    EXPECT_FALSE(box.IsShown());
    for (int i = 0; i < 15; ++i) {
        NextFrame();
    }
    EXPECT_EQ(box.m_step, 1u);
    EXPECT_EQ(box.m_active, 1);
    NextFrame();
    EXPECT_EQ(box.m_step, 0u);
    EXPECT_EQ(box.m_active, 0);
}

TEST_F(PopupBoxTest, ATimedBoxStartsClosingThreeHundredMillisecondsEarly) {
    box.ShowTextTip(u"x", 0, 0, 0, 0);
    box.m_seconds = 3;
    box.m_startTime = 50'000;
    // Takes the box off step 0, where Draw would not look at the time-out.
    NextFrame();
    // The time is passed in, independent of the virtual clock. Three seconds less 300 ms are 2700
    // ms, so 2699 is the last moment before closing.
    box.Draw(nullptr, 0, 0, 50'000 + 2699);
    EXPECT_TRUE(box.IsShown());
    box.Draw(nullptr, 0, 0, 50'000 + 2700);
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(box.m_seconds, -1);
    EXPECT_EQ(box.m_startTime, 0u);
}

TEST_F(PopupBoxTest, AClosedBoxDoesNotTimeOut) {
    box.ShowTextTip(u"x", 0, 0, 0, 0);
    box.m_seconds = 1;
    box.m_startTime = 10;
    box.Draw(nullptr, 0, 0, 100'000);
    EXPECT_TRUE(box.IsShown()) << "step 0 draws nothing, so nothing times out";
}

TEST_F(PopupBoxTest, BoxesJoinAndLeaveTheListWithTheirLives) {
    const int before = PopupBoxList().GetCount();
    {
        CNumberTip tip;
        EXPECT_EQ(PopupBoxList().GetCount(), before + 1);
        EXPECT_EQ(PopupBoxList()[before], &tip);
    }
    EXPECT_EQ(PopupBoxList().GetCount(), before);
}

TEST_F(PopupBoxTest, AGlyphTipIsSizedByTheStripAndTheNumber) {
    CNumberTip tip;
    // A null strip counts as size 0, which leaves the margins of 20 and 5. The left is 200 - 10 =
    // 190, and the top is 100 - 15 - 5 = 80.
    tip.ShowGlyphTip(nullptr, u"0123456789", u"12345", 200, 100, TipCentreX | TipBottomAtY);
    EXPECT_EQ(tip.m_width, 20);
    EXPECT_EQ(tip.m_height, 5);
    EXPECT_EQ(CRect(tip.m_full), CRect(190, 80, 210, 85));
    EXPECT_EQ(CString(tip.GetNumber()), CString(u"12345"));
    EXPECT_TRUE(tip.IsShown());
}

} // namespace
} // namespace Dara
