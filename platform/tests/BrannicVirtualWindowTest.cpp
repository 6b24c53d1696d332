/*
 * Drives virtual windows, which an engine hit-tests and draws itself, through that engine's
 * message entry and its drawing call. The fixture puts one logging panel on the engine and one
 * picture button inside the panel. Mouse messages go in with view co-ordinates, and the results
 * come back as lines in a shared log, as button ids the panel received, or as pixels of the back
 * buffer. Creation, movement and drawing write to the same log, so it is cleared before a sequence
 * that is compared as a whole.
 */
#include "BrannicTestPictures.h"
#include "QtTestEnvironment.h"

#include "brannic/CD3DDevice.h"
#include "brannic/CVirtualButton.h"
#include "brannic/CVirtualEngine.h"
#include "brannic/CVirtualWindow.h"
#include "classlib/CWnd.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

using namespace brannic_test;

namespace {

// The WS_VISIBLE style bit.
constexpr DWORD Visible = 0x10000000;
// WS_VISIBLE plus WS_DISABLED (0x08000000): the window is shown but takes no input.
constexpr DWORD VisibleDisabled = 0x18000000;
// With these flags SetWindowPos has no position, size or order left to change, so its four numbers
// do not matter.
constexpr UINT NoChange = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

// A window that writes what reaches it into a shared log.
class CLoggedWindow : public CVirtualWindow {
public:
    // The log is held by reference and must outlive the window, because destruction still writes
    // to it.
    CLoggedWindow(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // Deleting here, while the object is still a CLoggedWindow, lets the "destroy" line reach the
    // override below. In the base destructor the virtual call would no longer get here.
    ~CLoggedWindow() override { DeleteWindow(); }

    std::vector<UINT> pressedButtons;
    // Makes the panel delete itself, and with it the button that is calling, from inside the
    // button's own notification.
    bool deleteOnPress = false;

    void OnWindowMovie() override { Write("movie"); }
    void OnWindowCreate(CD3DDevice* device) override {
        Write(device != nullptr ? "create" : "create, no device");
    }
    void OnWindowDestroy(CD3DDevice*) override { Write("destroy"); }
    void OnWindowPosition(CD3DDevice*) override { Write("position"); }
    void OnEventMouse(UINT message, UINT, int x, int y) override {
        // Messages without a position, such as leave and capture lost, show up in the tests as
        // "0,0".
        Write("mouse " + MessageName(message) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnEventButton(UINT buttonId, UINT, int, int) override {
        pressedButtons.push_back(buttonId);
        if (deleteOnPress) {
            DeleteWindow();
        }
    }
    void OnWindowRender(CD3DDevice*, int x, int y) override {
        Write("render " + std::to_string(x) + "," + std::to_string(y));
    }

private:
    static std::string MessageName(UINT message) {
        switch (message) {
        case WM_MOUSEMOVE:
            return "move";
        case WM_LBUTTONDOWN:
            return "down";
        case WM_LBUTTONUP:
            return "up";
        case WM_MOUSELEAVE:
            return "leave";
        case WM_CAPTURECHANGED:
            return "capture lost";
        default:
            return std::to_string(message);
        }
    }
    void Write(const std::string& what) { m_log.push_back(m_name + " " + what); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

class CCommandWindow : public CWnd {
public:
    std::vector<WPARAM> commands;

protected:
    // Returning TRUE marks the command as handled without going through the message map of CWnd.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }
};

class VirtualWindows : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestPictures();
        // The device is 200 x 150, so the panel at (50, 40) .. (150, 120) leaves free view on all
        // sides for clicks that should hit nothing.
        device.ResetDevice(200, 150);
        engine.SetD3DDevice(&device);
        ASSERT_TRUE(panel.ActiveWindow(CRect(50, 40, 150, 120), Visible, 600, &engine, nullptr));
        // The rectangle is empty on purpose: SetButtonImage below gives the button its size. The
        // engine is null because a child takes it from its parent.
        ASSERT_TRUE(button.ActiveWindow(CRect(10, 10, 10, 10), Visible, 100, nullptr, &panel));
        ASSERT_TRUE(button.SetButtonImage(&device, u"BRANNIC_STRIP", u"PNG", nullptr));
        // Drops the panel's creation lines, so that a test starts with an empty log.
        log.clear();
    }

    // Sends one message to the engine and returns whether a virtual window took it; false leaves
    // it to the view. Moves carry no MK_LBUTTON even while the button is held, so a drag depends
    // on what the engine remembers from the press.
    bool Mouse(UINT message, int x, int y) {
        const WPARAM keys = message == WM_LBUTTONDOWN ? WPARAM{MK_LBUTTON} : WPARAM{0};
        return engine.DefWindowProc(message, keys, MAKELPARAM(x, y));
    }
    bool Click(int x, int y) {
        // Two statements, so that the release is sent even when the press was refused; joining the
        // calls with && would skip it.
        const bool down = Mouse(WM_LBUTTONDOWN, x, y);
        const bool up = Mouse(WM_LBUTTONUP, x, y);
        return down && up;
    }
    // Draws a whole frame and reads one pixel. The panel's render override only logs, so a spot
    // where no button draws keeps the Background colour.
    QRgb Drawn(int x, int y) {
        device.BeginScene();
        device.Clear(Background);
        engine.DrawWindows(&device);
        device.EndScene();
        return device.BackBuffer().pixel(x, y);
    }

    // Declared before the panel so that it is destroyed after it: the panel's destructor still
    // writes its "destroy" line here.
    std::vector<std::string> log;
    CD3DDevice device;
    CVirtualEngine engine;
    CLoggedWindow panel{"panel", log};
    CVirtualButton button;
};

// The button sits at (60, 50) .. (64, 60) in the view.
constexpr int ButtonX = 61;
// The button's origin is the panel's (50, 40) plus its own (10, 10), so this point is (1, 5)
// within the button.
constexpr int ButtonY = 55;

} // namespace

TEST_F(VirtualWindows, AButtonPressReachesItsParentsOnEventButton) {
    EXPECT_TRUE(Click(ButtonX, ButtonY));
    EXPECT_EQ(panel.pressedButtons, std::vector<UINT>{100});
    // The button takes the mouse for itself; the panel learns of the press through OnEventButton
    // alone.
    EXPECT_TRUE(
        std::ranges::none_of(log, [](const std::string& line) { return line.starts_with("panel mouse"); }));
}

TEST_F(VirtualWindows, DisabledOrHiddenButtonsDoNotPress) {
    struct Case {
        const char* what;
        void (*prepare)(CVirtualButton&, CLoggedWindow&);
    };
    const Case cases[] = {
        {"disabled", [](CVirtualButton& b, CLoggedWindow&) { b.EnableWindow(false); }},
        {"hidden", [](CVirtualButton& b, CLoggedWindow&) { b.ShowWindow(false); }},
        {"hidden parent", [](CVirtualButton&, CLoggedWindow& p) { p.ShowWindow(false); }},
        {"disabled parent", [](CVirtualButton&, CLoggedWindow& p) { p.EnableWindow(false); }},
    };
    // The cases share one fixture, so each puts the states back and then proves with a working
    // click that nothing of the block remains.
    for (const Case& c : cases) {
        c.prepare(button, panel);
        // The result is not checked, as it tells whether any window took the mouse, not whether
        // the button was pressed. With just the button disabled, the panel below takes the click.
        Click(ButtonX, ButtonY);
        EXPECT_TRUE(panel.pressedButtons.empty()) << c.what;
        button.EnableWindow(true);
        button.ShowWindow(true);
        panel.EnableWindow(true);
        panel.ShowWindow(true);
        EXPECT_TRUE(Click(ButtonX, ButtonY)) << c.what;
        EXPECT_EQ(panel.pressedButtons, std::vector<UINT>{100}) << c.what;
        // Emptied so that the next case can again expect no press at all.
        panel.pressedButtons.clear();
    }
}

TEST_F(VirtualWindows, ButtonsMadeWithTheDisabledStyleDoNotPress) {
    CVirtualButton disabled;
    // In the view this covers (80, 70) .. (90, 80), so the click at (85, 75) is (35, 35) for the
    // panel.
    ASSERT_TRUE(disabled.ActiveWindow(CRect(30, 30, 40, 40), VisibleDisabled, 400, &engine, &panel));
    EXPECT_TRUE(disabled.IsWindowVisible());
    EXPECT_FALSE(disabled.IsWindowEnable());
    // The click falls through to the window below the disabled button.
    EXPECT_TRUE(Click(85, 75));
    EXPECT_TRUE(panel.pressedButtons.empty());
    // The panel captures the mouse on the press and gives it up on the release, hence the third
    // line after "up".
    EXPECT_EQ(log, (std::vector<std::string>{"panel mouse down 35,35", "panel mouse up 35,35",
                                             "panel mouse capture lost 0,0"}));
}

TEST_F(VirtualWindows, APressNeedsTheReleaseOnTheButton) {
    // The first half presses on the button and lets go at (100, 100), which is over the panel but
    // off the button.
    Mouse(WM_LBUTTONDOWN, ButtonX, ButtonY);
    Mouse(WM_MOUSEMOVE, 100, 100);
    Mouse(WM_LBUTTONUP, 100, 100);
    EXPECT_TRUE(panel.pressedButtons.empty());

    // Pressed beside the button, released on it: the panel holds the mouse, the button hears nothing.
    log.clear();
    Mouse(WM_LBUTTONDOWN, 90, 90);
    Mouse(WM_MOUSEMOVE, ButtonX, ButtonY);
    Mouse(WM_LBUTTONUP, ButtonX, ButtonY);
    EXPECT_TRUE(panel.pressedButtons.empty());
    // Positions stay relative to the panel while it holds the mouse: (61, 55) less (50, 40) is
    // (11, 15). Only after the capture ends does the pointer count as being over the button, and
    // then the panel gets its leave.
    EXPECT_EQ(log, (std::vector<std::string>{"panel mouse down 40,50", "panel mouse move 11,15",
                                             "panel mouse up 11,15", "panel mouse capture lost 0,0",
                                             "panel mouse leave 0,0"}));
}

TEST_F(VirtualWindows, DisablingAPressedButtonCancelsThePress) {
    Mouse(WM_LBUTTONDOWN, ButtonX, ButtonY);
    // Disabling drops the press that is under way. Enabling again does not bring it back, so the
    // release finds nothing to complete.
    button.EnableWindow(false);
    button.EnableWindow(true);
    Mouse(WM_LBUTTONUP, ButtonX, ButtonY);
    EXPECT_TRUE(panel.pressedButtons.empty());
}

TEST_F(VirtualWindows, ButtonsShowHoverPressedAndDisabledStates) {
    struct Step {
        UINT message;
        int x, y;
        // Index into the strip of pictures: 0 normal, 1 hover, 2 pressed, 3 disabled.
        int cell;
    };
    // The steps build on one another and their order matters. Coming back while still held shows
    // pressed again, not hover, and a release on the button leaves hover because the pointer is
    // still there.
    const Step steps[] = {
        {WM_NULL, 0, 0, 0},
        {WM_MOUSEMOVE, ButtonX, ButtonY, 1},
        {WM_LBUTTONDOWN, ButtonX, ButtonY, 2},
        {WM_MOUSEMOVE, 100, 100, 0}, // held, but outside
        {WM_MOUSEMOVE, ButtonX, ButtonY, 2},
        {WM_LBUTTONUP, ButtonX, ButtonY, 1},
        {WM_MOUSEMOVE, 100, 100, 0},
        {WM_MOUSEMOVE, ButtonX, ButtonY, 1},
        {WM_MOUSELEAVE, 0, 0, 0}, // the pointer left the view
    };
    for (const Step& step : steps) {
        Mouse(step.message, step.x, step.y);
        EXPECT_EQ(Drawn(ButtonX, ButtonY), StripColours[static_cast<std::size_t>(step.cell)])
            << "after " << step.message << " at " << step.x << "," << step.y;
    }
    button.EnableWindow(false);
    EXPECT_EQ(Drawn(ButtonX, ButtonY), StripColours[3]);
}

TEST_F(VirtualWindows, SetButtonImageSizesTheButtonToOneState) {
    CRect rect;
    button.GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(60, 50, 60 + CellWidth, 50 + CellHeight));
    // A failed load also takes away the picture the button had, as the pixel check after it shows.
    EXPECT_FALSE(button.SetButtonImage(&device, u"NO_SUCH_BUTTON", u"PNG", nullptr));
    EXPECT_EQ(Drawn(ButtonX, ButtonY), Background); // no picture: the button draws nothing
}

TEST_F(VirtualWindows, AButtonWithoutAParentSendsACommandToTheNotifyWindow) {
    CCommandWindow view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
    engine.SetNotifyWindow(view.GetSafeHwnd());
    CVirtualButton start;
    // An empty rectangle at the origin; the picture then gives the button its size, so (1, 1) lies
    // on it.
    ASSERT_TRUE(start.ActiveWindow(CRect(), Visible, 300, &engine, nullptr));
    ASSERT_TRUE(start.SetButtonImage(&device, u"BRANNIC_STRIP", u"PNG", nullptr));
    CVirtualButton trustee;
    ASSERT_TRUE(trustee.ActiveWindow(CRect(10, 0, 20, 10), VisibleDisabled, 400, &engine, nullptr));
    ASSERT_TRUE(trustee.SetButtonImage(&device, u"BRANNIC_STRIP", u"PNG", nullptr));

    EXPECT_TRUE(Click(1, 1));
    // The low word holds the id and the high word the code. BN_CLICKED is 0, so the value is
    // simply 300.
    EXPECT_EQ(view.commands, std::vector<WPARAM>{MAKEWPARAM(300, BN_CLICKED)});
    // There is no window under this button to take the click, unlike a disabled child on a panel.
    EXPECT_FALSE(Click(11, 1)) << "a disabled button leaves the click to the view";
    EXPECT_FALSE(Click(190, 140)) << "no window there";
    EXPECT_EQ(view.commands.size(), 1U);
    view.DestroyWindow();
}

TEST_F(VirtualWindows, LaterSiblingsLieOnTopUntilAnotherIsRaised) {
    CLoggedWindow first("first", log), second("second", log);
    ASSERT_TRUE(first.ActiveWindow(CRect(0, 0, 40, 40), Visible, 1, &engine, nullptr));
    ASSERT_TRUE(second.ActiveWindow(CRect(20, 20, 60, 60), Visible, 2, &engine, nullptr));
    log.clear();
    // The two overlap in (20, 20) .. (40, 40). At (30, 30) the later one wins and sees (10, 10).
    Mouse(WM_MOUSEMOVE, 30, 30);
    EXPECT_EQ(log, std::vector<std::string>{"second mouse move 10,10"});

    first.SetWindowPos(0, 0, 0, 0, NoChange);
    log.clear();
    Mouse(WM_MOUSEMOVE, 31, 31);
    EXPECT_EQ(log, std::vector<std::string>{"second mouse move 11,11"}) << "SWP_NOZORDER keeps the order";

    // Without SWP_NOZORDER the same call raises the window to the top.
    first.SetWindowPos(0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    log.clear();
    Mouse(WM_MOUSEMOVE, 30, 30);
    // The pointer has not left the spot, but the window under it has changed: the old one gets its
    // leave before the new one gets the move.
    EXPECT_EQ(log, (std::vector<std::string>{"second mouse leave 0,0", "first mouse move 30,30"}));

    log.clear();
    engine.DrawWindows(&device);
    // Drops the movie lines and the panel's render line, and keeps just the renders of the
    // overlapping pair.
    std::erase_if(log, [](const std::string& line) {
        return !line.ends_with(" render 0,0") && !line.ends_with(" render 20,20");
    });
    // Drawing goes from bottom to top, so the raised window comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"second render 20,20", "first render 0,0"}));
}

TEST_F(VirtualWindows, ChildrenArePlacedAndAddressedInTheirParent) {
    CLoggedWindow child("child", log);
    ASSERT_TRUE(child.ActiveWindow(CRect(30, 20, 60, 50), Visible, 7, nullptr, &panel));
    EXPECT_EQ(child.GetVirtualEngine(), &engine);
    CRect rect;
    child.GetWindowRect(rect);
    // The child's (30, 20) .. (60, 50) moved by the panel's origin (50, 40).
    EXPECT_EQ(rect, CRect(80, 60, 110, 90));
    child.GetClientRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 30, 30));

    log.clear();
    Mouse(WM_MOUSEMOVE, 82, 63);
    engine.DrawWindows(&device);
    // A parent finishes its movie and render calls before its child starts, so that the child is
    // painted over it. Render gets view co-ordinates, the mouse gets local ones.
    EXPECT_EQ(log, (std::vector<std::string>{"child mouse move 2,3", "panel movie", "panel render 50,40",
                                             "child movie", "child render 80,60"}));

    // Moves the panel to (0, 0). The child keeps its place within the panel, so its view position
    // becomes just (30, 20).
    panel.SetWindowPos(0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    child.GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(30, 20));
    panel.ShowWindow(false);
    EXPECT_FALSE(child.IsWindowVisible());
    log.clear();
    engine.DrawWindows(&device);
    // A hidden parent silences its whole branch: neither movie nor render is called, even for a
    // child that was not itself hidden.
    EXPECT_TRUE(log.empty());
}

TEST_F(VirtualWindows, DeletingAWindowDeletesItsChildrenFirst) {
    CLoggedWindow child("child", log);
    ASSERT_TRUE(child.ActiveWindow(CRect(30, 20, 60, 50), Visible, 7, nullptr, &panel));
    // Puts the pointer on the child, so that deleting it has to send a leave first.
    Mouse(WM_MOUSEMOVE, 85, 65);
    log.clear();
    panel.DeleteWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"child mouse leave 0,0", "child destroy", "panel destroy"}));
    EXPECT_FALSE(panel.IsWindowActive());
    EXPECT_FALSE(child.IsWindowActive());
    EXPECT_FALSE(button.IsWindowActive());
    EXPECT_EQ(child.GetVirtualEngine(), nullptr);
    EXPECT_FALSE(Click(85, 65));
    EXPECT_FALSE(Click(ButtonX, ButtonY));
}

TEST_F(VirtualWindows, AParentMayDeleteItselfWhenItsButtonIsPressed) {
    panel.deleteOnPress = true;
    // The release still counts as taken although both windows went inactive during the
    // notification. The engine and the button must cope with that once the handler returns.
    EXPECT_TRUE(Click(ButtonX, ButtonY));
    EXPECT_EQ(panel.pressedButtons, std::vector<UINT>{100});
    EXPECT_FALSE(panel.IsWindowActive());
    EXPECT_FALSE(button.IsWindowActive());
    EXPECT_FALSE(Mouse(WM_MOUSEMOVE, ButtonX, ButtonY));
    // Opened again, it works as before.
    panel.deleteOnPress = false;
    ASSERT_TRUE(panel.ActiveWindow(CRect(50, 40, 150, 120), Visible, 600, &engine, nullptr));
    // The rectangle is given in full this time, as no SetButtonImage call follows to size it.
    ASSERT_TRUE(button.ActiveWindow(CRect(10, 10, 14, 20), Visible, 100, nullptr, &panel));
    EXPECT_TRUE(Click(ButtonX, ButtonY));
    // The list was not emptied, so it holds the press from before the deletion and the one after.
    EXPECT_EQ(panel.pressedButtons, (std::vector<UINT>{100, 100}));
}

TEST_F(VirtualWindows, DestroyedWindowsLeaveTheEngine) {
    auto popup = std::make_unique<CVirtualButton>();
    ASSERT_TRUE(popup->ActiveWindow(CRect(0, 0, 20, 20), Visible, 9, &engine, nullptr));
    Mouse(WM_LBUTTONDOWN, 5, 5); // the popup holds the mouse and the pointer
    popup.reset();
    // The engine must have dropped the freed popup as holder of the mouse; the release would
    // otherwise go to a dead object.
    EXPECT_FALSE(Mouse(WM_LBUTTONUP, 5, 5));
    engine.DrawWindows(&device);

    auto early = std::make_unique<CVirtualEngine>();
    CVirtualButton orphan;
    ASSERT_TRUE(orphan.ActiveWindow(CRect(0, 0, 20, 20), Visible, 9, early.get(), nullptr));
    // The other way round: an engine that dies first deactivates its windows and clears their
    // pointer to it, so a window may outlive its engine.
    early.reset();
    EXPECT_FALSE(orphan.IsWindowActive());
    EXPECT_EQ(orphan.GetVirtualEngine(), nullptr);
}

TEST_F(VirtualWindows, ActiveWindowNeedsAnEngineAndAnActiveParentOfIt) {
    CVirtualEngine other;
    CLoggedWindow window("window", log), stranger("stranger", log), inactive("inactive", log);
    EXPECT_FALSE(window.ActiveWindow(CRect(), Visible, 1, nullptr, nullptr));
    // A parent supplies the engine only while it is active itself.
    EXPECT_FALSE(window.ActiveWindow(CRect(), Visible, 1, nullptr, &inactive));
    ASSERT_TRUE(stranger.ActiveWindow(CRect(), Visible, 1, &other, nullptr));
    // Parent and child must belong to the same engine, even when both are active.
    EXPECT_FALSE(window.ActiveWindow(CRect(), Visible, 1, &engine, &stranger));
    log.clear();

    // A right edge left of the left edge is cut to width 0, while the height of 10 is kept.
    ASSERT_TRUE(window.ActiveWindow(CRect(0, 0, -5, 10), 0, 1, &engine, nullptr));
    EXPECT_EQ(log, std::vector<std::string>{"window create"});
    EXPECT_FALSE(window.ActiveWindow(CRect(), Visible, 1, &engine, nullptr)) << "active already";
    EXPECT_FALSE(window.IsWindowVisible()) << "style 0 is hidden";
    CRect rect;
    window.GetClientRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 0, 10));

    // The last two numbers are width and height, not corners: 5 + 70 = 75 and 6 + 80 = 86.
    window.SetWindowPos(5, 6, 70, 80, SWP_NOZORDER);
    window.GetWindowRect(rect);
    EXPECT_EQ(rect, CRect(5, 6, 75, 86));
    EXPECT_EQ(log.back(), "window position");
}
