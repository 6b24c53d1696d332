// Image buttons without pictures: pressing, clicks reported to the parent, the hover fade, the pulse.
#include "CGlImageButton.h"
#include "TestWidget.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace Dara {
namespace {

// Drives an image button with raw mouse messages and ticks, and reads the result from its state
// and from the commands its parent records. A press only marks the button; the command goes out on
// release, unless a leave or a capture change came between. The hover fade depends on the sampled
// tick count, so each step advances the virtual clock, samples it and only then ticks the button.
constexpr DWORD Visible = 0x10000000;

class ImageButtonTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        ASSERT_TRUE(window.CreateAt(0, 0, 200, 200, Visible, 1, &device));
        // Made once the virtual clock runs: its timer starts from the sample.
        buttonObject = std::make_unique<CGlImageButton>();
        button = buttonObject.get();
        RECT rect{10, 10, 60, 40};
        ASSERT_TRUE(button->Create(&rect, Visible, 7, &device, &window));
    }
    void TearDown() override {
        // The button goes before the window that is its parent.
        buttonObject.reset();
        window.Destroy();
        PlatformClock::UseRealTime();
    }

    CGlDevice device;
    TestWidget window;
    std::unique_ptr<CGlImageButton> buttonObject;
    CGlImageButton* button = nullptr;
};

TEST_F(ImageButtonTest, AClickIsReportedToTheParentOnRelease) {
    // The messages are plain Windows numbers: 512 is a move, 513 left down, 514 left up, 515 a
    // double click and 533 a change of capture.
    button->OnMouse(513, 0, 5, 5);
    EXPECT_TRUE(button->IsPressed());
    button->OnMouse(514, 0, 5, 5);
    EXPECT_FALSE(button->IsPressed());
    ASSERT_EQ(window.commands.size(), 1U);
    EXPECT_EQ(window.commands[0].x, 7) << "the button's id";
    EXPECT_EQ(window.commands[0].message, 514U);
}

TEST_F(ImageButtonTest, PressingMovingOffAndReleasingElsewhereReportsNothing) {
    button->OnMouse(513, 0, 5, 5);
    button->OnMouse(WM_MOUSELEAVE_MESSAGE, 0, 0, 0);
    // The button is 50 by 30, so (100, 100) lies outside it.
    button->OnMouse(514, 0, 100, 100);
    EXPECT_TRUE(window.commands.empty());
    button->OnMouse(513, 0, 5, 5);
    button->OnMouse(533, 0, 0, 0);
    button->OnMouse(514, 0, 5, 5);
    EXPECT_TRUE(window.commands.empty()) << "a capture change cancels the press";
}

TEST_F(ImageButtonTest, ADisabledButtonDoesNotPressAndAHitRectangleLimitsThePress) {
    button->Enable(false);
    button->OnMouse(513, 0, 5, 5);
    EXPECT_FALSE(button->IsPressed());
    button->Enable(true);
    button->m_hitRect = RECT{10, 10, 20, 20};
    // (5, 5) is on the button but outside the hit rectangle, which starts at (10, 10).
    button->OnMouse(513, 0, 5, 5);
    EXPECT_FALSE(button->IsPressed());
    // The right and bottom edge count as inside here, unlike in the usual Windows rectangle test.
    button->OnMouse(512, 0, 20, 20);
    EXPECT_TRUE(button->IsHovered()) << "edges included";
    button->OnMouse(515, 0, 15, 15);
    EXPECT_TRUE(button->IsPressed()) << "a double click presses too";
}

TEST_F(ImageButtonTest, TheHoverFadeMovesOneStepPerWhole30Ms) {
    button->OnMouse(512, 0, 5, 5);
    for (int step = 1; step <= 10; ++step) {
        PlatformClock::Advance(30);
        CTickTimer::SampleTickCount();
        button->OnTick();
        // The level stops at 8, so steps 9 and 10 change nothing.
        EXPECT_EQ(button->GetHoverLevel(), std::min(step, 8));
    }
    // Three whole steps of 30 ms fit into 95, but one tick takes the level only from 8 to 7.
    PlatformClock::Advance(95);
    CTickTimer::SampleTickCount();
    button->OnMouse(WM_MOUSELEAVE_MESSAGE, 0, 0, 0);
    button->OnTick();
    EXPECT_EQ(button->GetHoverLevel(), 7) << "at most one step a frame";
}

TEST(ButtonPulseTest, TriangleWaveOfHalfTheTime) {
    // Rises to 200 at time 400, then falls: 402 gives (800 - 402) / 2 = 199. At 800 it is back at
    // 0.
    for (auto [time, alpha] : {std::pair{0U, 0}, {2U, 1}, {400U, 200}, {402U, 199}, {798U, 1}, {800U, 0}}) {
        EXPECT_EQ(CGlButton::PulseAlpha(time), alpha) << time;
    }
}

} // namespace
} // namespace Dara
