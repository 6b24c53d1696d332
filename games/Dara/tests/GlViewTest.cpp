// The OpenGL view base without OpenGL (the offscreen platform): creation, the toolkit's first look at
// the mouse, invalidation without erasing, and a frame loop that draws nothing while OpenGL is not ready.
#include "GlSceneState.h"
#include "GlViewProbe.h"
#include "PictureModule.h"
#include "TestWidget.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"
#include "classlib/Process.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Dara {
namespace {

// Runs the view base on a platform without OpenGL and checks what still has to work: window
// creation, the frame timer, invalidation, mouse routing and the texture loader. Messages reach
// GlViewProbe directly or through PlatformInput, and its counters and the widget's list of mouse
// calls show who received them. Time is virtual, so timers fire only when a test advances the
// clock. The cursor position and the texture store are shared by the whole process, so tests set
// or delete them themselves.
constexpr int ViewWidth = 320;
constexpr int ViewHeight = 240;

// Holds a visible frame window with the probe view as its child, filling it. The widget is made
// only by tests that call AddWidget.
class GlViewTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        // The log outlives a test; cleared here, it holds only the boxes that this view's creation
        // shows.
        ModalScript::ClearLog();
        ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, ViewWidth, ViewHeight),
                                 nullptr, 0));
        view = std::make_unique<GlViewProbe>();
        ASSERT_TRUE(view->CreateIn(frame, ViewWidth, ViewHeight));
        // The cursor is global, and some tests expect it to be still at (0, 0).
        GetCustomCursor().position = POINT{};
    }
    void TearDown() override {
        // The widget was created on the view's device, so it goes before the view, and the view
        // before its parent frame.
        widget.reset();
        view.reset();
        frame.DestroyWindow();
        PlatformClock::UseRealTime();
    }

    // A top-level widget of the toolkit at (50, 60), 100 x 40.
    TestWidget& AddWidget() {
        widget = std::make_unique<TestWidget>();
        EXPECT_TRUE(widget->CreateAt(50, 60, 100, 40, 0, 7, &view->GetDevice()));
        widget->Show(true);
        widget->Enable(true);
        // The toolkit finds widgets that have faded in.
        for (int frames = 0; frames < 20; ++frames) {
            CGlWidget::DrawWidget(widget.get(), &view->GetDevice(), 0, 0, 255, false);
        }
        return *widget;
    }

    CWnd frame;
    std::unique_ptr<GlViewProbe> view;
    std::unique_ptr<TestWidget> widget;
};

TEST_F(GlViewTest, CreationWithoutOpenGlShowsTheDeviceBoxAndStillInitialisesOnce) {
    EXPECT_FALSE(view->IsGlReady());
    ASSERT_EQ(view->initDevices.size(), 1u);
    EXPECT_EQ(view->initDevices[0], &view->GetDevice());
    bool boxShown = false;
    for (const CString& line : ModalScript::Log()) {
        // Find gives -1 when the text is absent, so a match at position 0 counts too.
        boxShown = boxShown || line.Find(u"OpenGL") >= 0;
    }
    EXPECT_TRUE(boxShown);
}

TEST_F(GlViewTest, NoFrameStepsOrDrawsWhileOpenGlIsNotReady) {
    // Asks for a frame directly first; the timer is tried afterwards, over ten frame gaps.
    EXPECT_EQ(view->SendMessage(WM_RENDER_FRAME), 0);
    view->BeginRenderThread();
    PlatformClock::Advance(FrameGapMs * 10);
    EXPECT_EQ(view->steps, 0);
    EXPECT_EQ(view->draws, 0);
    // The loop itself keeps going.
    EXPECT_TRUE(PlatformClock::HasTimer(view->GetSafeHwnd(), FrameTimerId));
}

TEST_F(GlViewTest, TheFrameLoopStartsOnceAndDiesWithTheWindow) {
    EXPECT_FALSE(PlatformClock::HasTimer(view->GetSafeHwnd(), FrameTimerId));
    view->BeginRenderThread();
    view->BeginRenderThread();
    EXPECT_TRUE(view->IsRenderThreadStarted());
    PlatformClock::Advance(FrameGapMs);
    EXPECT_TRUE(PlatformClock::HasTimer(view->GetSafeHwnd(), FrameTimerId)) << "armed again after the frame";
    // Kept before the window is destroyed, because the view no longer has the handle afterwards.
    const HWND window = view->GetSafeHwnd();
    view->DestroyWindow();
    EXPECT_FALSE(PlatformClock::HasTimer(window, FrameTimerId));
    // A timer that outlived its window would fire here.
    PlatformClock::Advance(FrameGapMs * 3);
}

// The first rectangle borrows RECT for a position and a size: its right and bottom fields hold
// width and height. The second is an ordinary rectangle with edges.
struct InvalidCase {
    RECT given; // x, y, width, height
    RECT invalid;
};

class GlViewInvalidation : public GlViewTest, public testing::WithParamInterface<InvalidCase> {};

TEST_P(GlViewInvalidation, InvalidatesTheRectangleWithoutErasing) {
    // Paints what creation left invalid, so that the update rectangle below comes from
    // InvalidGameView alone. The erase count is reset after this for the same reason.
    view->UpdateWindow();
    view->erases = 0;
    const RECT& given = GetParam().given;
    view->InvalidGameView(given.left, given.top, given.right, given.bottom);
    RECT update{};
    ASSERT_TRUE(view->GetUpdateRect(&update));
    EXPECT_EQ(CRect(update), CRect(GetParam().invalid));
    // Painting is the moment an erase would be asked for, so the count is read only after it.
    view->UpdateWindow();
    EXPECT_EQ(view->erases, 0);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, GlViewInvalidation,
                         testing::Values(InvalidCase{{0, 0, 0, 0}, {0, 0, ViewWidth, ViewHeight}},
                                         InvalidCase{{10, 20, 30, 40}, {10, 20, 40, 60}}));

TEST_F(GlViewTest, AMouseMoveOverAWidgetReachesTheWidgetAndTheViewAndMovesTheCursor) {
    TestWidget& target = AddWidget();
    PlatformInput::MouseMove(*view, CPoint(60, 70));
    ASSERT_FALSE(target.mice.empty());
    EXPECT_EQ(target.mice.back().message, static_cast<UINT>(WM_MOUSEMOVE));
    // The widget gets positions relative to its own corner: 60 - 50 = 10 across and 70 - 60 = 10
    // down.
    EXPECT_EQ(target.mice.back().x, 10);
    EXPECT_EQ(target.mice.back().y, 10);
    // Unlike a button press, a move is not used up by the widget; the view counts it as well.
    EXPECT_EQ(view->mouseMoves, 1);
    EXPECT_EQ(GetCustomCursor().position.x, 60);
    EXPECT_EQ(GetCustomCursor().position.y, 70);
}

TEST_F(GlViewTest, AButtonPressOverAWidgetIsTakenAndOneBesideItReachesTheView) {
    TestWidget& target = AddWidget();
    // The pointer starts beside the widget, wherever an earlier test left it.
    PlatformInput::MouseMove(*view, CPoint(5, 5));
    PlatformInput::MouseDown(*view, CPoint(60, 70));
    // The widget took the press, so it did not reach the view's own handling.
    EXPECT_EQ(view->buttonDowns, 0);
    ASSERT_FALSE(target.mice.empty());
    EXPECT_EQ(target.mice.back().message, static_cast<UINT>(WM_LBUTTONDOWN));
    PlatformInput::MouseUp(*view, CPoint(60, 70));

    // Marks the end of the list so far, so that the loop below looks only at what the second press
    // caused.
    const std::size_t seen = target.mice.size();
    PlatformInput::MouseDown(*view, CPoint(10, 10));
    PlatformInput::MouseUp(*view, CPoint(10, 10));
    EXPECT_EQ(view->buttonDowns, 1);
    // Moving away, the widget hears the cursor message at the last known position and the leave; no
    // button message reaches it.
    std::vector<UINT> heard;
    for (std::size_t index = seen; index < target.mice.size(); ++index) {
        heard.push_back(target.mice[index].message);
    }
    EXPECT_EQ(heard, (std::vector<UINT>{WM_SETCURSOR, WM_MOUSELEAVE_MESSAGE}));
}

TEST_F(GlViewTest, TheCursorPositionTakesTheMoveAsUnsigned16BitValues) {
    // The low word of -5 is 0xFFFB, which reads as 65531 when taken without a sign.
    MSG move{view->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(-5, 3), 0, POINT{}};
    // False lets the message go on to its window; the cursor is moved in passing.
    EXPECT_FALSE(view->PreTranslateMessage(&move));
    EXPECT_EQ(GetCustomCursor().position.x, 65531);
    EXPECT_EQ(GetCustomCursor().position.y, 3);
}

TEST_F(GlViewTest, AChildWindowsMouseMoveLeavesTheCursorAlone) {
    CWnd child;
    ASSERT_TRUE(
        child.Create(nullptr, u"child", WS_CHILD | WS_VISIBLE, CRect(100, 100, 200, 140), view.get(), 5));
    // The position is relative to the child, which lies at (100, 100). Taken as the view's own, it
    // would put the cursor at (4, 4).
    MSG move{child.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4), 0, POINT{}};
    EXPECT_FALSE(view->PreTranslateMessage(&move));
    EXPECT_EQ(GetCustomCursor().position.x, 0);
    EXPECT_EQ(GetCustomCursor().position.y, 0);
}

TEST_F(GlViewTest, TheCursorMessageGoesToTheWidgetUnderTheCursorFirst) {
    TestWidget& target = AddWidget();
    // WM_SETCURSOR carries no position, so the widget is looked up at the stored cursor: 70 - 50
    // gives the 20 checked below.
    GetCustomCursor().position = POINT{70, 80};
    EXPECT_EQ(view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->GetSafeHwnd()),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0);
    ASSERT_FALSE(target.mice.empty());
    EXPECT_EQ(target.mice.back().message, static_cast<UINT>(WM_SETCURSOR));
    EXPECT_EQ(target.mice.back().x, 20);

    const std::size_t seen = target.mice.size();
    // No widget lies at (5, 5), so the list must not grow.
    GetCustomCursor().position = POINT{5, 5};
    view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), MAKELPARAM(HTCLIENT, 0));
    EXPECT_EQ(target.mice.size(), seen);
}

TEST_F(GlViewTest, TheLoaderNeedsADeviceAndRunsOneAtATime) {
    // The store finds nothing in an empty folder: every load fails at once.
    TestFolder folder;
    const std::u16string program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
    SetModuleFileNameOverride(program.c_str());
    EXPECT_EQ(view->StartTextureLoader(nullptr), nullptr);
    const HANDLE loader = view->StartTextureLoader(&view->GetDevice());
    ASSERT_NE(loader, nullptr);
    // A second request while the loader is held returns the same handle and starts no other.
    EXPECT_EQ(view->StartTextureLoader(&view->GetDevice()), loader);
    // Joining waits for the thread but keeps the handle; ReleaseTextureLoader is what clears it.
    view->JoinTextureLoader();
    EXPECT_EQ(view->GetLoaderThread(), loader) << "held until the loaded message is handled";
    view->ReleaseTextureLoader();
    EXPECT_EQ(view->GetLoaderThread(), nullptr);
    // The store is shared, so it is deleted for the next test before the program path is given
    // back.
    DeleteTextureStore();
    SetModuleFileNameOverride(nullptr);
}

TEST_F(GlViewTest, AFrameOnRequestWaitsForTheLoaderAndTheLoadedMessageFollowsASecondLater) {
    TestFolder folder;
    const std::u16string program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
    SetModuleFileNameOverride(program.c_str());
    // Progress belongs to the shared store and could already stand at the total from earlier
    // loading.
    GetTextureStore()->ResetLoadProgress();
    ASSERT_NE(view->StartTextureLoader(&view->GetDevice()), nullptr);
    EXPECT_TRUE(view->RenderFrameNow(true));
    // The folder holds no pictures, yet progress reaches the total: a failed load counts as done.
    EXPECT_EQ(GetTextureStore()->GetLoadProgress(), GetTextureStore()->GetLoadTotal());
    EXPECT_TRUE(PlatformClock::HasTimer(view->GetSafeHwnd(), LoadedDelayTimerId));
    EXPECT_EQ(view->steps, 0) << "no OpenGL, no step";
    // Stops one millisecond short of the delay, so that the next step proves the exact moment.
    PlatformClock::Advance(LoadedDelayMs - 1);
    EXPECT_TRUE(view->loaded.empty());
    PlatformClock::Advance(1);
    ASSERT_EQ(view->loaded.size(), 1u);
    EXPECT_EQ(view->loaded[0].first, reinterpret_cast<WPARAM>(&view->GetDevice()));
    EXPECT_EQ(view->loaded[0].second, static_cast<LPARAM>(view->GetLoaderParameters().workerIndex));
    // The probe releases the loader while handling the loaded message, so the handle is gone by
    // now.
    EXPECT_EQ(view->GetLoaderThread(), nullptr);
    DeleteTextureStore();
    SetModuleFileNameOverride(nullptr);
}

} // namespace
} // namespace Dara
