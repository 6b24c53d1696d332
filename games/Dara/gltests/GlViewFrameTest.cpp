// The OpenGL view base on a real context: the frame loop on virtual time, the outlined text, and the
// texture loader thread (one at a time, the loading-finished message a second after it ends).
#include "../tests/GlViewProbe.h"
#include "../tests/PictureModule.h"
#include "CTickTimer.h"
#include "GlScene.h"
#include "classlib/MessageQueue.h"
#include "classlib/Process.h"

#include <memory>

namespace Dara {
namespace {

// Runs a view inside a hidden-from-nobody popup frame and checks what its frame loop, text drawing
// and loader do. Pixels are read from the view's backing image. Time is virtual, so timers move
// only when a test advances the clock, while the texture loader is a real thread that has to be
// joined. Its end reaches the view through the message queue, which is why tests join, dispatch
// and then advance, in that order. The texture store is shared and is deleted after each test.
constexpr int ViewWidth = 320;
constexpr int ViewHeight = 240;

class GlViewFrameTest : public testing::Test {
protected:
    void SetUp() override {
        // Switched before the frame and view exist, so that no timer of theirs starts on real
        // time.
        PlatformClock::UseVirtualTime();
        SetQualityLevel(2);
        SetGlobalDrawAlpha(255);
        // The store finds no modules in an empty folder: every load fails at once.
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        // The string is a member, so the pointer handed over here stays valid until TearDown
        // clears the override.
        SetModuleFileNameOverride(program.c_str());
        ASSERT_TRUE(frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, ViewWidth, ViewHeight),
                                 nullptr, 0));
        view = std::make_unique<GlViewProbe>();
        ASSERT_TRUE(view->CreateIn(frame, ViewWidth, ViewHeight));
        ASSERT_TRUE(view->IsGlReady());
    }
    void TearDown() override {
        // The view goes first: closing it waits for a running loader, which still uses the store,
        // and it is a child of the frame destroyed next.
        view.reset();
        frame.DestroyWindow();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }

    QRgb Pixel(int x, int y) const { return view->BackingImage()->pixel(x, y); }

    // The loader has ended and its end has been seen by the window thread.
    void WaitForLoader() {
        view->JoinTextureLoader();
        // The clock has not moved while the thread ran, so the delay that follows counts from the
        // same virtual moment.
        MessageQueue::DispatchAll();
    }

    TestFolder folder;
    std::u16string program;
    CWnd frame;
    std::unique_ptr<GlViewProbe> view;
};

TEST_F(GlViewFrameTest, CreationOpensTheDeviceAndInitialisesWithItsSize) {
    ASSERT_EQ(view->initDevices.size(), 1u);
    EXPECT_EQ(view->initDevices[0], &view->GetDevice());
    EXPECT_EQ(view->initSizes[0].cx, ViewWidth);
    EXPECT_EQ(view->initSizes[0].cy, ViewHeight);
}

TEST_F(GlViewFrameTest, AFrameStepsClearsDrawsPresentsAndSamplesTheTicks) {
    // Moves the clock past set-up, so a tick sample left from there would not equal the current
    // count.
    PlatformClock::Advance(5);
    // The loop is not started here; sending the message runs exactly one frame.
    view->SendMessage(WM_RENDER_FRAME);
    EXPECT_EQ(view->steps, 1);
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(CTickTimer::GetTickSample(), GetTickCount());
    EXPECT_EQ(qGreen(Pixel(3, 100)), 255) << "drawn and presented";
    // The mask drops the alpha byte, leaving only the colour to compare with black.
    EXPECT_EQ(Pixel(200, 100) & 0xFFFFFF, 0u) << "cleared";

    view->lineColour = 0xFFFF0000;
    view->SendMessage(WM_RENDER_FRAME);
    EXPECT_EQ(qRed(Pixel(3, 100)), 255);
    // No green is left from the frame before, so the new line replaced the old one.
    EXPECT_EQ(qGreen(Pixel(3, 100)), 0);
}

TEST_F(GlViewFrameTest, TheLoopRunsAFrameEvery16MsOfVirtualTime) {
    view->BeginRenderThread();
    PlatformClock::Advance(FrameGapMs - 1);
    EXPECT_EQ(view->steps, 0);
    PlatformClock::Advance(1);
    EXPECT_EQ(view->steps, 1);
    // A second start must not add a second loop: 9 more gaps bring the count to 10, where two
    // loops would bring it to 19.
    view->BeginRenderThread();
    PlatformClock::Advance(FrameGapMs * 9);
    EXPECT_EQ(view->steps, 10);
    EXPECT_EQ(view->draws, 10);
}

TEST_F(GlViewFrameTest, TheOutlinedTextHasTheOutlineAroundTheTextColour) {
    view->GetDevice().ClearFrame();
    const RECT rect{20, 20, 200, 60};
    view->DrawOutlinedString(&view->GetDevice(), u"田田", rect, DT_LEFT | DT_TOP | DT_SINGLELINE, 0xFFFFFFFF,
                             0xFFFF0000);
    view->GetDevice().PresentFrame();
    int white = 0;
    int red = 0;
    int outside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 220; ++x) {
            const QRgb pixel = Pixel(x, y) & 0xFFFFFF;
            // The box allows one pixel left of and above the text's corner, the width of the
            // outline.
            const bool inText = x >= rect.left - 1 && x <= 60 && y >= rect.top - 1 && y <= rect.top + 14;
            // Only pure white and pure red are counted as text and outline, but a pixel of any
            // other colour beyond the box still counts as outside.
            if (pixel == 0xFFFFFF) {
                ++white;
            } else if (pixel == 0xFF0000) {
                ++red;
            }
            if (pixel != 0 && !inText) {
                ++outside;
            }
        }
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(red, white) << "the outline surrounds every stroke";
    EXPECT_EQ(outside, 0);
}

TEST_F(GlViewFrameTest, OneLoaderAtATimeAndTheLoadedMessageASecondAfterItEnds) {
    CGlTextureStore* store = GetTextureStore();
    // The progress adds up in the shared store, so it starts from zero before each load.
    store->ResetLoadProgress();
    const HANDLE loader = view->StartTextureLoader(&view->GetDevice());
    ASSERT_NE(loader, nullptr);
    // A start while one is running creates nothing and returns the running thread's handle.
    EXPECT_EQ(view->StartTextureLoader(&view->GetDevice()), loader);
    EXPECT_EQ(view->GetLoadingTotal(), store->GetLoadTotal());
    // Copied now, because the second loader below overwrites the parameters with its own index.
    const int worker = view->GetLoaderParameters().workerIndex;

    WaitForLoader();
    // The folder holds no modules, yet the progress still reaches the total: failed loads count
    // too.
    EXPECT_EQ(store->GetLoadProgress(), store->GetLoadTotal());
    PlatformClock::Advance(LoadedDelayMs - 1);
    EXPECT_TRUE(view->loaded.empty());
    PlatformClock::Advance(1);
    ASSERT_EQ(view->loaded.size(), 1u);
    EXPECT_EQ(view->loaded[0].first, reinterpret_cast<WPARAM>(&view->GetDevice()));
    EXPECT_EQ(view->loaded[0].second, static_cast<LPARAM>(worker));
    // The handle is cleared once the message has arrived, which makes room for the next loader.
    EXPECT_EQ(view->GetLoaderThread(), nullptr);
    // The worker's context outlives its thread, and the receiver of the message has to delete it
    // by the index passed along. True shows it was still there.
    EXPECT_TRUE(view->GetDevice().DeleteWorkerContext(static_cast<unsigned>(worker)));

    store->ResetLoadProgress();
    const HANDLE second = view->StartTextureLoader(&view->GetDevice());
    ASSERT_NE(second, nullptr);
    // The index is not reused, even though the first context has been deleted.
    EXPECT_NE(view->GetLoaderParameters().workerIndex, worker);
    WaitForLoader();
    PlatformClock::Advance(LoadedDelayMs);
    EXPECT_EQ(view->loaded.size(), 2u);
    EXPECT_TRUE(view->GetDevice().DeleteWorkerContext(static_cast<unsigned>(view->loaded[1].second)));
}

TEST_F(GlViewFrameTest, AViewClosedWhileLoadingWaitsForTheLoader) {
    GetTextureStore()->ResetLoadProgress();
    ASSERT_NE(view->StartTextureLoader(&view->GetDevice()), nullptr);
    view.reset();
    // Reached as soon as the view is gone, with no join in the test: its destruction did the
    // waiting.
    EXPECT_EQ(GetTextureStore()->GetLoadProgress(), GetTextureStore()->GetLoadTotal());
    MessageQueue::DispatchAll();
    // Lets a message or timer left by the closed view come due, twice the delay later, with no
    // view to receive it.
    PlatformClock::Advance(LoadedDelayMs * 2);
}

} // namespace
} // namespace Dara
