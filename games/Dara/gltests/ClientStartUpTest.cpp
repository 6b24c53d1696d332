// Dara's own start-up through the harness on a display with OpenGL (the engine needs OpenGL 1.2): the
// steps, the frame window's place in the work area, its interfaces, and its messages.
#include "../tests/ClientAppTesting.h"
#include "CClientEngine.h"
#include "CGlTextureStore.h"
#include "CGlView.h"
#include "CTickTimer.h"
#include "GlScene.h"
#include "classlib/CWinApp.h"
#include "classlib/DisplaySettings.h"
#include "classlib/Library.h"
#include "classlib/MessageQueue.h"
#include "testing/TableHarness.h"
#include "tovrel/CGlobalUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Dara {
namespace {

using orvanta::testing::RecordingAuxiliary;
using orvanta::testing::TableHarness;

// Fixes the work area, so that window places do not depend on the machine's screen, and empties
// the log of message boxes, so that a box from an earlier test cannot be mistaken for one of this
// test.
class ClientAppTest : public testing::Test {
protected:
    void SetUp() override {
        ModalScript::ClearLog();
        SetWorkAreaOverride(RECT{0, 0, 1280, 984});
    }
    void TearDown() override { SetWorkAreaOverride(RECT{0, 0, 0, 0}); }
};

TEST_F(ClientAppTest, StartsThroughItsOwnStepsAndStopsAgain) {
    // Declared outside the scope because the client still calls it while shutting down.
    RecordingAuxiliary auxiliary;
    {
        CClientApp app;
        TableHarness harness(app);
        // Must be set before Start, which is when the client starts the auxiliary object.
        CGlobalUnits::GetInstance()->SetAuxiliaryObject(&auxiliary);
        ASSERT_TRUE(harness.Start()) << (harness.FrameLog().empty() ? "" : harness.FrameLog().back());
        CClientFrameWnd* frame = FrameWindowOf(app);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(app.m_pMainWnd, frame);
        EXPECT_NE(frame->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_EQ(frame->GetStyle() & MainWindowStyle, MainWindowStyle);
        EXPECT_EQ(frame->GetParent(), nullptr);
        EXPECT_EQ(app.m_pClientEngine, harness.Engine());
        EXPECT_NE(dynamic_cast<CClientEngine*>(harness.Engine()), nullptr);
        // The frame has several base classes, each possibly at its own address, so the cast picks
        // the interface pointer that was registered.
        EXPECT_EQ(RegisteredModule10(), static_cast<IClientFrameModule*>(frame));
        EXPECT_EQ(auxiliary.starts, 1);
        EXPECT_EQ(auxiliary.stops, 0);
        EXPECT_FALSE(BoxShown(u"游戏程序启动失败"));

        // Called by hand while the harness still lives, so that the cleared pointers and the
        // single stop can be checked before the destructors run.
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(app.m_pClientEngine, nullptr);
        EXPECT_EQ(app.m_pFrameWnd, nullptr);
        EXPECT_EQ(auxiliary.stops, 1);
        EXPECT_EQ(RegisteredModule10(), nullptr) << "the units forget the modules";
    }
    // The store is shared by the whole process. It is deleted after the client is gone, so the
    // next test starts without leftover textures or flags.
    DeleteTextureStore();
}

TEST_F(ClientAppTest, ATableChatLineReachesTheSpeakersBubbleThroughTheFrameSink) {
    {
        CClientApp app;
        TableHarness harness(app);
        harness.Seat(0, u"我");
        harness.Seat(1, u"渔夫");
        // The local player sits in chair 0, so the line from chair 1 is another player's.
        harness.SetMe(0);
        ASSERT_TRUE(harness.Start());
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusRecord>()));
        ASSERT_TRUE(harness.DeliverChat(1, u"你好"));
        const auto& bubbles = harness.EngineAs<CClientEngine>().TableView().m_chatBubble;
        // Counts over all lines of all bubbles, so a line shown twice fails the test just as a
        // lost one does.
        int said = 0;
        for (const CChatBubble& bubble : bubbles) {
            for (int line = 0; line < bubble.m_lines.GetCount(); ++line) {
                said += bubble.m_lines[line] == CString(u"你好") ? 1 : 0;
            }
        }
        EXPECT_EQ(said, 1);
    }
    DeleteTextureStore();
}

TEST_F(ClientAppTest, ARunningAuxiliaryObjectIsNeitherStartedNorStopped) {
    RecordingAuxiliary auxiliary;
    // Makes the object report that it is already running before the client first asks.
    auxiliary.state = true;
    {
        CClientApp app;
        TableHarness harness(app);
        CGlobalUnits::GetInstance()->SetAuxiliaryObject(&auxiliary);
        ASSERT_TRUE(harness.Start());
    }
    // Checked after the scope closes, so that the shutdown is included: two state queries over the
    // client's whole life, and neither a start nor a stop.
    EXPECT_EQ(auxiliary.starts, 0);
    EXPECT_EQ(auxiliary.stops, 0);
    EXPECT_EQ(auxiliary.stateQueries, 2);
    DeleteTextureStore();
}

// A work area and the window rectangle expected in it, both in screen coordinates.
struct WorkAreaCase {
    RECT workArea;
    RECT window;
};

class FrameWindowPlace : public ClientAppTest, public testing::WithParamInterface<WorkAreaCase> {};

TEST_P(FrameWindowPlace, TakesAtMost1024By768CentredInTheWorkArea) {
    SetWorkAreaOverride(GetParam().workArea);
    // The app outlives the inner scope: the harness goes first, then the store, and the app last.
    CClientApp app;
    {
        TableHarness harness(app);
        ASSERT_TRUE(harness.Start());
        CClientFrameWnd* frame = FrameWindowOf(app);
        ASSERT_NE(frame, nullptr);
        RECT placed{};
        frame->GetWindowRect(&placed);
        // Both sides are wrapped in CRect because a plain RECT has no comparison operator.
        EXPECT_EQ(CRect(placed), CRect(GetParam().window));
        const RECT& expected = GetParam().window;
        const SIZE size{expected.right - expected.left, expected.bottom - expected.top};
        ASSERT_NE(frame->GetFramePanel(), nullptr);
        CWnd* panel = CWnd::FromHandle(frame->GetFramePanel()->GetPanelWnd());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetParent(), frame);
        EXPECT_EQ(panel->GetDlgCtrlID(), static_cast<int>(FramePanelId));
        RECT panelRect{};
        panel->GetClientRect(&panelRect);
        // A client rectangle starts at 0,0, so right and bottom are the panel's width and height,
        // which must fill the window.
        EXPECT_EQ(panelRect.right, size.cx);
        EXPECT_EQ(panelRect.bottom, size.cy);
        RECT controlRect{};
        frame->GetTovrelControl().GetClientRect(&controlRect);
        // The control exists but takes up no room in the frame.
        EXPECT_EQ(CRect(controlRect), CRect(0, 0, 0, 0));
    }
    DeleteTextureStore();
}

// Each side is capped on its own and the rest is split evenly. For 1280 x 984 the margins are
// (1280 - 1024) / 2 = 128 and (984 - 768) / 2 = 108. The second area is below the cap and is
// filled whole, the third adds its top of 40 to the margin for 148, and the fourth fits exactly,
// so only its left offset remains.
INSTANTIATE_TEST_SUITE_P(WorkAreas, FrameWindowPlace,
                         testing::Values(WorkAreaCase{{0, 0, 1280, 984}, {128, 108, 1152, 876}},
                                         WorkAreaCase{{0, 0, 800, 570}, {0, 0, 800, 570}},
                                         WorkAreaCase{{0, 40, 1280, 1024}, {128, 148, 1152, 916}},
                                         WorkAreaCase{{100, 0, 1124, 768}, {100, 0, 1124, 768}}));

// Starts a client for each test and keeps its frame window at hand. A failed assertion in SetUp
// skips the test body, but TearDown still runs.
class FrameWindowTest : public ClientAppTest {
protected:
    void SetUp() override {
        ClientAppTest::SetUp();
        harness = std::make_unique<TableHarness>(app);
        ASSERT_TRUE(harness->Start());
        frame = FrameWindowOf(app);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        // The harness must go before the store, because the running client uses the store's
        // textures.
        harness.reset();
        DeleteTextureStore();
        ClientAppTest::TearDown();
    }

    CClientApp app;
    std::unique_ptr<TableHarness> harness;
    CClientFrameWnd* frame = nullptr;
};

TEST_F(FrameWindowTest, CreationDropsTheCaptionAndHandsTheSinksToTheChannel) {
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(frame->GetExStyle() & 0x00800300u, 0u);
    EXPECT_NE(frame->GetFrameChannel(), nullptr);
    EXPECT_NE(frame->GetFramePanel(), nullptr);
    EXPECT_NE(frame->GetFrameModule13(), nullptr);
    // Compared as untyped addresses, so the frame must have handed over exactly this base class
    // pointer and not just the same object.
    EXPECT_EQ(static_cast<void*>(harness->Frame().FrameWndSink()), static_cast<IFrameWndSink*>(frame));
    EXPECT_EQ(static_cast<void*>(harness->Frame().ControlSink()), static_cast<void*>(&frame->GetFrameSink()));

    CTovrelControl& control = frame->GetTovrelControl();
    ASSERT_NE(control.GetSafeHwnd(), nullptr);
    EXPECT_EQ(control.GetParent(), frame);
    EXPECT_EQ(control.GetDlgCtrlID(), static_cast<int>(TovrelControlId));
    EXPECT_FALSE(control.IsWindowVisible());
    // The control is created while Tovrel.dll supplies the resources; the next check makes sure
    // the program's own resource handle is back in place afterwards.
    EXPECT_EQ(control.CreatedWithResourceHandle(),
              reinterpret_cast<HINSTANCE>(GetModuleHandle(u"Tovrel.dll")));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());

    // The view fills the panel.
    CTovrelView* view = harness->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent()->GetSafeHwnd(), frame->GetFramePanel()->GetPanelWnd());
    EXPECT_EQ(static_cast<CGlobalUnits*>(frame->GetGlobalUnits(0, 0)), CGlobalUnits::GetInstance());
}

TEST_F(FrameWindowTest, AnswersTheTableIdsAtVersionsSixOneZeroOrOne) {
    const GUID unknown = {0x6CFEDEE7, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}};
    // The expected answers are two different interface pointers into the same frame object.
    void* const sink = static_cast<IFrameWndSink*>(frame);
    void* const module = static_cast<IClientFrameModule*>(frame);
    struct Case {
        const GUID* guid;
        DWORD version;
        void* answer;
    };
    // Versions 0x06010000 and 0x06010100 are accepted. The refused ones differ in one byte each:
    // 0x06010200 in the third, 0x06020100 in the second, 0x06010101 in the last. IID_FrameSink is
    // answered with the module pointer, and an unknown id or the channel's id gives null even at a
    // good version.
    const Case cases[] = {
        {&IID_ClientFrameWndSink, 0x06010000, sink},    {&IID_ClientFrameWndSink, 0x06010100, sink},
        {&IID_ClientFrameModule, 0x06010100, module},   {&IID_FrameSink, 0x06010000, module},
        {&IID_ClientFrameWndSink, 0x06010200, nullptr}, {&IID_ClientFrameModule, 0x06020100, nullptr},
        {&IID_FrameSink, 0x06010101, nullptr},          {&unknown, 0x06010100, nullptr},
        {&IID_IFrameChannel, 0x06010100, nullptr},
    };
    for (const Case& c : cases) {
        // Prints the id and version in hex, since all cases share this one line.
        EXPECT_EQ(frame->QueryInterface(*c.guid, c.version), c.answer)
            << std::hex << c.guid->Data1 << " " << c.version;
    }
    auto* asModule = static_cast<IClientFrameModule*>(frame);
    EXPECT_TRUE(asModule->OnModuleNotify1(0, 0));
    EXPECT_TRUE(asModule->OnModuleNotify6(0, 0));
}

TEST_F(FrameWindowTest, ErasesNothingAndRepaintsOnANewTitle) {
    // A result of 1 tells Windows that the background is dealt with, so it is not erased.
    EXPECT_EQ(frame->SendMessage(WM_ERASEBKGND, 0, 0), 1);
    // Flushes any pending paint first, so the update rectangle found below can only come from the
    // new title.
    frame->UpdateWindow();
    frame->SetWindowText(u"捕鱼达人");
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, CString(u"捕鱼达人"));
    RECT update{};
    ASSERT_TRUE(frame->GetUpdateRect(&update));
    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_EQ(CRect(update), CRect(client));
}

TEST_F(FrameWindowTest, CommandHundredMinimisesAndHundredThreeCloses) {
    frame->SendMessage(WM_COMMAND, IDM_MINIMIZE_FRAME, 0);
    EXPECT_TRUE(frame->IsIconic());
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
    frame->SendMessage(WM_COMMAND, IDM_CLOSE_FRAME, 0);
    // The command only posts the close, so the window lives on until the queue is dispatched.
    EXPECT_NE(frame->GetSafeHwnd(), nullptr) << "posted, not sent";
    MessageQueue::DispatchAll();
    EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
}

TEST_F(FrameWindowTest, ClosingInFullScreenRestoresTheDisplayModeFirst) {
    CGlTextureStore* store = GetTextureStore();
    // Pretends that the client switched to full screen from a 1440 x 900 desktop, without a real
    // mode change.
    store->m_fullScreen = 1;
    store->m_savedDisplayMode.dmPelsWidth = 1440;
    store->m_savedDisplayMode.dmPelsHeight = 900;
    // Drops changes recorded during start-up, so that the one entry expected below belongs to the
    // close.
    ClearDisplayChanges();
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(DisplayChanges().size(), 1u);
    EXPECT_EQ(DisplayChanges()[0].width, 1440u);
    EXPECT_EQ(DisplayChanges()[0].height, 900u);
    EXPECT_EQ(DisplayChanges()[0].flags, static_cast<DWORD>(CDS_UPDATEREGISTRY));
    // With the flag cleared, a later look at the store no longer finds a mode to restore.
    EXPECT_EQ(store->m_fullScreen, 0);
    EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
}

TEST_F(FrameWindowTest, ClosingInAWindowLeavesTheDisplayModeAlone) {
    GetTextureStore()->m_fullScreen = 0;
    ClearDisplayChanges();
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(DisplayChanges().empty());
    EXPECT_EQ(frame->GetSafeHwnd(), nullptr);
}

TEST_F(FrameWindowTest, ClosingAfterTheStoreWentMakesNoNewStore) {
    // The loader thread works on the store, so it has to finish before the store is deleted.
    harness->EngineAs<CClientEngine>().TableView().JoinTextureLoader();
    DeleteTextureStore();
    frame->SendMessage(WM_CLOSE);
    // Looks the store up with FindTextureStore, which yields null for a missing one. TearDown
    // deletes the store again, so DeleteTextureStore must also accept one that is already gone.
    EXPECT_EQ(FindTextureStore(), nullptr);
}

TEST_F(FrameWindowTest, AZeroSizeMovesNothing) {
    CWnd* panel = CWnd::FromHandle(frame->GetFramePanel()->GetPanelWnd());
    ASSERT_NE(panel, nullptr);
    // An odd place that no layout would produce, so any move by the frame shows up.
    panel->MoveWindow(5, 5, 50, 50);
    // Width 0 with height 300: one zero side is enough for the size to be ignored.
    frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 300));
    RECT rect{};
    panel->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while the panel was placed in the frame's client
    // coordinates.
    frame->ScreenToClient(&rect);
    EXPECT_EQ(rect.left, 5);
    frame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 300));
    panel->GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
    EXPECT_EQ(CRect(rect), CRect(0, 0, 1024, 768)) << "the capped work area, whatever the new size";
}

TEST_F(FrameWindowTest, UnderTheHarnessTheViewRunsFramesOnlyWhenAsked) {
    auto* view = dynamic_cast<CGlView*>(harness->View());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsGlReady());
    EXPECT_TRUE(view->IsRenderThreadStarted());
    EXPECT_FALSE(PlatformClock::HasTimer(view->GetSafeHwnd(), FrameTimerId));
    // The tick sample is renewed by a running frame, so it serves as a trace of whether one ran.
    const DWORD sampled = CTickTimer::GetTickSample();
    // Four frame gaps pass, enough for several frames if a timer were driving them, yet the sample
    // must stay as it was.
    harness->Advance(FrameGapMs * 4);
    EXPECT_EQ(CTickTimer::GetTickSample(), sampled);
    harness->AdvanceWithFrames(FrameGapMs);
    EXPECT_EQ(CTickTimer::GetTickSample(), GetTickCount());
}

} // namespace
} // namespace Dara
