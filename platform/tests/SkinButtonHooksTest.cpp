// A button derived from the skinned button takes its creation, timer, press, release and focus loss in
// its own handlers, keeps the skinned button's behaviour by calling them on, and can read whether the
// button is held.
#include "QtTestEnvironment.h"
#include "pellum/CSkinButton.h"

#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT ButtonId = 4321;
constexpr UINT_PTR ProbeTimer = 21;

class CCommandParent : public CWnd {
public:
    int clicks = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The low word carries the control's id and the high word the notification. `other` has
        // the id ButtonId + 1, so its clicks are not counted.
        if (LOWORD(wParam) == ButtonId && HIWORD(wParam) == BN_CLICKED) {
            ++clicks;
        }
        return TRUE;
    }
};

// Notes each handler and what it could read of the held state, then calls the skinned button's own.
class CHookedButton : public CSkinButton {
public:
    std::vector<std::string> calls;
    // Gets one entry for each tick of ProbeTimer: whether the button was held at that moment.
    std::vector<bool> heldAtTimer;
    bool Held() const { return m_bTracking; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override {
        calls.push_back("create");
        // The skinned button must be created first; its -1 is passed on, which makes the creation
        // fail, and no timer is started then.
        if (CSkinButton::OnCreate(createStruct) == -1) {
            return -1;
        }
        SetTimer(ProbeTimer, 30);
        return 0;
    }
    void OnTimer(UINT_PTR id) override {
        if (id == ProbeTimer) {
            heldAtTimer.push_back(m_bTracking);
        }
        // Passed on for each id, so that timers of the skinned button itself still reach it.
        CSkinButton::OnTimer(id);
    }
    void OnLButtonDown(UINT flags, CPoint point) override {
        calls.push_back("down");
        CSkinButton::OnLButtonDown(flags, point);
    }
    void OnLButtonUp(UINT flags, CPoint point) override {
        calls.push_back("up");
        CSkinButton::OnLButtonUp(flags, point);
    }
    void OnKillFocus(CWnd* newWindow) override {
        calls.push_back("kill focus");
        CSkinButton::OnKillFocus(newWindow);
    }
    DECLARE_MESSAGE_MAP()
};

// Naming CSkinButton as the base sends messages without an entry here on to its map.
BEGIN_MESSAGE_MAP(CHookedButton, CSkinButton)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

class SkinButtonHooks : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the windows are created: OnCreate starts ProbeTimer, which has to run
        // on the virtual clock for the tick counts to be exact.
        PlatformClock::UseVirtualTime();
        ASSERT_TRUE(
            parent.Create(nullptr, u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(button.Create(u"加", WS_VISIBLE, CRect(20, 20, 80, 50), &parent, ButtonId));
        ASSERT_TRUE(other.Create(u"别处", WS_VISIBLE, CRect(100, 20, 160, 50), &parent, ButtonId + 1));
    }
    void TearDown() override {
        // The children go before their parent, and real time returns last, for the tests that
        // follow.
        button.DestroyWindow();
        other.DestroyWindow();
        parent.DestroyWindow();
        PlatformClock::UseRealTime();
    }

    CCommandParent parent;
    CHookedButton button;
    CSkinButton other;
};

TEST_F(SkinButtonHooks, HandlersReachTheDerivedButtonAndTheClickStillComes) {
    // The handler has already run once, during Create in SetUp.
    EXPECT_EQ(button.calls, (std::vector<std::string>{"create"}));
    PlatformInput::MouseDown(button, CPoint(10, 10));
    EXPECT_TRUE(button.Held());
    PlatformInput::MouseUp(button, CPoint(10, 10));
    EXPECT_FALSE(button.Held());
    EXPECT_EQ(button.calls, (std::vector<std::string>{"create", "down", "up"}));
    EXPECT_EQ(parent.clicks, 1) << "the skinned button's click on release is kept";
}

TEST_F(SkinButtonHooks, TheTimerSeesTheButtonHeldWhileTheButtonIsDown) {
    // The timer ticks every 30 ms. The tick at 30 comes before the press at 35, those at 60 and 90
    // fall within the hold, which ends at 95, and the one at 120 comes after it. That gives false,
    // true, true, false.
    PlatformClock::Advance(35);
    PlatformInput::MouseDown(button, CPoint(10, 10));
    PlatformClock::Advance(60);
    PlatformInput::MouseUp(button, CPoint(10, 10));
    PlatformClock::Advance(30);
    EXPECT_EQ(button.heldAtTimer, (std::vector<bool>{false, true, true, false}));
}

TEST_F(SkinButtonHooks, ReleasingOutsideOrLosingTheFocusEndsTheHold) {
    PlatformInput::MouseDown(button, CPoint(10, 10));
    // The button is 60 wide, from 20 to 80 in its parent, so x = 150 in its own coordinates lies
    // outside. It still gets the release and ends the hold without a click.
    PlatformInput::MouseUp(button, CPoint(150, 10));
    EXPECT_FALSE(button.Held());
    EXPECT_EQ(parent.clicks, 0) << "no click when released outside";

    PlatformInput::MouseDown(button, CPoint(10, 10));
    ASSERT_TRUE(button.Held());
    other.SetFocus();
    EXPECT_NE(std::find(button.calls.begin(), button.calls.end(), "kill focus"), button.calls.end());
    // The focus change is checked by the handler's note alone; the hold is read after the capture
    // has been given up, which is what ends it here.
    ReleaseCapture();
    EXPECT_FALSE(button.Held()) << "the press is lost with the capture";
}

TEST_F(SkinButtonHooks, ADisabledButtonIsNeverHeld) {
    button.EnableWindow(FALSE);
    // A disabled button must neither enter the held state on the press nor send a click on the
    // release.
    PlatformInput::MouseDown(button, CPoint(10, 10));
    EXPECT_FALSE(button.Held());
    PlatformInput::MouseUp(button, CPoint(10, 10));
    EXPECT_EQ(parent.clicks, 0);
}

} // namespace
