// A client that builds its own main window: its InitInstance runs with the frame in place, the frame
// service attaches the frame to its window and engine (the view inside module 11's panel, which fills the
// window), each failing step releases what was made, the auxiliary object is started and stopped, and the
// engine is released once whoever holds it last.
#include "QtTestEnvironment.h"
#include "classlib/Library.h"
#include "testing/TableHarness.h"
#include "testing/sample/OwnWindowClient.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelFrameWnd.h"
#include "tovrel/CTovrelView.h"

#include <gtest/gtest.h>

using orvanta::testing::HarnessOptions;
using orvanta::testing::RecordingAuxiliary;
using orvanta::testing::TableHarness;

namespace {

// GetClientRect measures from the window's own client corner, so left and top are 0 and the
// comparisons below check sizes only, not where a window lies in its parent.
CRect ClientRectOf(const CWnd& window) {
    CRect rect;
    window.GetClientRect(&rect);
    return rect;
}

// The tests share one pattern: a harness local to the test body wraps app, and its destructor
// takes the table down. The harness is therefore gone before TearDown runs, and app, a member of
// the fixture, outlives it. GoogleTest builds a new fixture for each test, so app starts fresh
// each time.
class OwnWindowStart : public ::testing::Test {
protected:
    // The work area is fixed before the client makes its window, with room for the 1024 by 768
    // window expected below, so the sizes do not rest on the machine's screen.
    void SetUp() override { SetWorkAreaOverride(RECT{0, 0, 1280, 984}); }
    void TearDown() override {
        SetWorkAreaOverride(RECT{0, 0, 0, 0});
        // This count can be checked here because the harness in the test body has already been
        // destroyed.
        EXPECT_EQ(Sample::COwnFrameWnd::alive, 0) << "the client's window went with the table";
    }
    Sample::COwnWindowApp app;
};

TEST_F(OwnWindowStart, TheViewFillsThePanelDockedInTheClientsWindow) {
    TableHarness harness(app);
    harness.Seat(0, u"甲");
    ASSERT_TRUE(harness.Start());
    Sample::COwnFrameWnd* window = app.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), window);
    EXPECT_TRUE(app.failures.empty());

    // As in MFC, this lookup returns only an object already attached to the handle, so a non-null
    // result means the panel is a real CWnd of this program and not a temporary wrapper.
    CWnd* panel = CWnd::FromHandlePermanent(window->panel->GetPanelWnd());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), window);
    EXPECT_EQ(panel->GetDlgCtrlID(), static_cast<int>(Sample::kPanelId));
    CTovrelView* view = harness.View();
    ASSERT_NE(view, nullptr);
    // The view hangs two levels down, window to panel to view, while the engine is a direct child
    // of the window and stays hidden.
    EXPECT_EQ(view->GetParent(), panel);
    EXPECT_EQ(harness.Engine()->GetParent(), window);
    EXPECT_FALSE(harness.Engine()->IsWindowVisible());
    EXPECT_EQ(ClientRectOf(*window), CRect(0, 0, 1024, 768));
    EXPECT_EQ(ClientRectOf(*view), CRect(0, 0, 1024, 768));
    EXPECT_TRUE(harness.Frame().Registration().has_value()) << "OnEngineInit ran";
    EXPECT_FALSE(harness.Frame().MainWindow()->IsWindowVisible()) << "the frame's own window stays hidden";

    // SWP_NOMOVE and SWP_NOZORDER make the call ignore the null handle and the two zeros, so only
    // the size changes. The panel's client area must become the full 800 by 570, which leaves no
    // room for a border or caption.
    window->SetWindowPos(nullptr, 0, 0, 800, 570, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ClientRectOf(*panel), CRect(0, 0, 800, 570));
    EXPECT_EQ(ClientRectOf(*view), CRect(0, 0, 800, 570)) << "the view keeps filling the panel";
}

TEST_F(OwnWindowStart, TheControlWindowIsMadeWithTheFramesResourceHandle) {
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    // The lookup by name ignores case but needs the whole name: "TOVREL.DLL" gives the same handle
    // and "Tovrel.dl" gives null. The handle must also differ from the program's own, or the
    // comparison with the control's recorded handle further down would prove nothing.
    const HMODULE frameModule = GetModuleHandle(u"Tovrel.dll");
    ASSERT_NE(frameModule, nullptr);
    EXPECT_NE(frameModule, GetModuleHandle(nullptr));
    EXPECT_EQ(GetModuleHandle(u"TOVREL.DLL"), frameModule);
    EXPECT_EQ(GetModuleHandle(u"Tovrel.dl"), nullptr);
    EXPECT_EQ(GetProcAddress(frameModule, "CreateClientEngine"), nullptr);
    EXPECT_FALSE(FreeLibrary(frameModule));

    const CTovrelControl& control = app.Window()->control;
    ASSERT_NE(control.GetSafeHwnd(), nullptr);
    EXPECT_EQ(control.GetParent(), app.Window());
    EXPECT_EQ(control.GetDlgCtrlID(), static_cast<int>(Sample::kControlId));
    EXPECT_FALSE(control.IsWindowVisible());
    // The control remembers which resource handle was in force when it was created. Together with
    // the next check this shows the client switched to the frame's handle for the creation and
    // switched back afterwards.
    EXPECT_EQ(control.CreatedWithResourceHandle(), frameModule);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle()) << "the program's handle again";
}

TEST_F(OwnWindowStart, TheSinksReachTheFrameAndTheModulesAreKept) {
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    const Sample::COwnFrameWnd& window = *app.Window();
    ASSERT_NE(window.channel, nullptr);
    ASSERT_NE(window.panel, nullptr);
    ASSERT_NE(window.module13, nullptr);
    EXPECT_EQ(harness.Frame().ControlSink(), &window.sink);
    // The cast turns the window's address into that of its IFrameWndSink base, which can differ
    // from the window's own address when a class has several bases.
    EXPECT_EQ(harness.Frame().FrameWndSink(), static_cast<const IFrameWndSink*>(&window));
    EXPECT_EQ(harness.Frame().FrameWndSink()->GetGlobalUnits(0, 0), CGlobalUnits::GetInstance());

    // The information window handed out by module13 is the frame's own main window, which starts
    // hidden, so both calls to ShowTableInfo are checked through that window's visibility.
    const HWND tableInfo = window.module13->GetTableInfoWnd();
    ASSERT_EQ(tableInfo, harness.Frame().MainWindow()->GetSafeHwnd()) << "the users and the message area";
    EXPECT_TRUE(window.module13->ShowTableInfo(true));
    EXPECT_TRUE(harness.Frame().MainWindow()->IsWindowVisible());
    EXPECT_TRUE(window.module13->ShowTableInfo(false));
    EXPECT_FALSE(harness.Frame().MainWindow()->IsWindowVisible());
}

// One row of the failure table. The flags run in opposite directions: a fail flag set to true
// breaks its step, while a make flag set to false leaves its object unmade. Two of them go to the
// harness options and three to the client.
struct FailingStep {
    const char* name;
    bool failGlobalUnits;
    bool failService;
    bool makeWindow;
    bool makeEngine;
    bool failEngineInit;
    const char16_t* text;
};

TEST_F(OwnWindowStart, EachFailingStepShowsItsTextAndReleasesWhatWasMade) {
    // Each row breaks a single step. The row "engine", for example, has makeEngine false and the
    // rest at their working values. The last two rows expect the same text, because an engine that
    // fails its start-up inside the service looks to the client like a failed service.
    const FailingStep steps[] = {
        {"global units", true, false, true, true, false, u"游戏环境初始化失败"},
        {"frame window", false, false, false, true, false, u"游戏框架窗口创建失败"},
        {"engine", false, false, true, false, false, u"游戏引擎对象创建失败"},
        {"frame service", false, true, true, true, false, u"内核引擎创建失败"},
        {"engine start-up in the service", false, false, true, true, true, u"内核引擎创建失败"},
    };
    for (const FailingStep& step : steps) {
        // A new client and harness for each row keep objects and recorded texts of one failure out
        // of the next.
        Sample::COwnWindowApp failing;
        failing.makeWindow = step.makeWindow;
        failing.makeEngine = step.makeEngine;
        failing.failEngineInit = step.failEngineInit;
        HarnessOptions options;
        options.failGlobalUnits = step.failGlobalUnits;
        options.failTovrelService = step.failService;
        TableHarness harness(failing, options);
        EXPECT_FALSE(harness.Start()) << step.name;
        // Comparing with a list of one text also proves that no later step reported a second
        // failure.
        EXPECT_EQ(failing.failures, std::vector<std::u16string>{step.text}) << step.name;
        // These checks run while the harness is still alive, so the release must come from the
        // failed start itself and not from the harness's destructor.
        EXPECT_EQ(failing.m_pFrameWnd, nullptr) << step.name;
        EXPECT_EQ(failing.m_pClientEngine, nullptr) << step.name;
        EXPECT_EQ(Sample::COwnFrameWnd::alive, 0) << step.name;
        EXPECT_EQ(CTovrelEngine::GetInstance(), nullptr) << step.name << ": the engine was released";
        EXPECT_EQ(harness.Engine(), nullptr) << step.name << ": the frame keeps none";
        EXPECT_FALSE(harness.DeliverGame(Sample::SUB_S_TURN)) << step.name;
    }
}

TEST_F(OwnWindowStart, TheAuxiliaryObjectStartsAndStopsOnlyWhileItsStateIsFalse) {
    for (const bool state : {false, true}) {
        // The recorder stands outside the inner block because the stop is counted while the
        // harness is being destroyed, so it must live longer than the harness.
        RecordingAuxiliary auxiliary;
        auxiliary.state = state;
        {
            TableHarness harness(app);
            // The object has to be registered before Start, which is when its state is first asked
            // and the start is counted.
            CGlobalUnits::GetInstance()->SetAuxiliaryObject(&auxiliary);
            ASSERT_TRUE(harness.Start());
            EXPECT_EQ(auxiliary.starts, state ? 0 : 1);
            EXPECT_EQ(auxiliary.stops, 0);
        }
        // The state is asked twice in both rounds, but it is acted on only when false: false gives
        // one start and one stop, true gives neither.
        EXPECT_EQ(auxiliary.stateQueries, 2);
        EXPECT_EQ(auxiliary.starts, state ? 0 : 1);
        EXPECT_EQ(auxiliary.stops, state ? 0 : 1);
        // The global units outlive this loop round, so the pointer is cleared before the local
        // recorder goes out of scope.
        CGlobalUnits::GetInstance()->SetAuxiliaryObject(nullptr);
    }
}

TEST_F(OwnWindowStart, TheEngineIsReleasedOnceByWhoeverHoldsItLast) {
    for (const bool releasedByTheClient : {true, false}) {
        // One round lets the client release the engine and the other leaves it to the remaining
        // holder. The same app is started twice, so the second round also needs the first to have
        // cleared its pointers.
        app.releaseEngineAtExit = releasedByTheClient;
        {
            TableHarness harness(app);
            ASSERT_TRUE(harness.Start());
            ASSERT_NE(app.m_pClientEngine, nullptr);
        }
        EXPECT_EQ(app.m_pClientEngine, nullptr);
        EXPECT_EQ(app.m_pFrameWnd, nullptr);
        EXPECT_EQ(CTovrelEngine::GetInstance(), nullptr);
    }
}

TEST_F(OwnWindowStart, TheClientClosingItsWindowClosesTheTable) {
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    EXPECT_FALSE(harness.Closed());
    // PostMessage only queues the close. Advance(0) lets the queue run without moving time on, so
    // the table is still open until then.
    AfxGetMainWnd()->PostMessage(WM_CLOSE, 0, 0);
    harness.Advance(0);
    EXPECT_TRUE(harness.Closed());
    EXPECT_EQ(Sample::COwnFrameWnd::alive, 0) << "the window object went with its window";
}

TEST_F(OwnWindowStart, TheProgramsFrameExistsBeforeInitInstanceAndPlaysTheTable) {
    auto status = ZeroedRecord<Sample::CMD_S_StatusFree>();
    // This number travels as the bytes of a status record through the table file to the engine,
    // where it is read back as baseScore 250.
    status.lBaseScore = 250;
    orvanta::frame::TableFile table;
    table.client = "Sample";
    table.chairs = 3;
    table.users = {{0, u"甲", 5, US_SIT}};
    const auto bytes = orvanta::BytesWithoutPadding(status);
    orvanta::frame::TableRecord record;
    record.kind = orvanta::frame::TableRecord::Kind::Status;
    record.data.assign(bytes.begin(), bytes.end());
    table.records = {record};
    orvanta::frame::FrameOptions options;
    options.table = table;
    options.endProgramOnClose = false;
    options.showWindow = false;
    // The options are handed over through a static call, so it has to come before MakeFrame, which
    // takes no arguments.
    CTovrelApp::SetFrameOptions(options);
    // This test makes the calls by hand, without the harness: MakeFrame, then InitInstance, then
    // ExitInstance. The frame must already be current before InitInstance.
    orvanta::frame::TableFrame& frame = app.MakeFrame();
    EXPECT_EQ(orvanta::frame::TableFrame::Current(), &frame);
    EXPECT_EQ(&app.MakeFrame(), &frame) << "made once";
    ASSERT_TRUE(app.InitInstance());
    // A cast to a reference throws when the engine is of another class, so this line checks the
    // type as well as the score.
    EXPECT_EQ(dynamic_cast<Sample::CClientEngine&>(*frame.Engine()).baseScore, 250);
    ASSERT_NE(frame.TableUserItem(0), nullptr);
    app.ExitInstance();
    // ExitInstance ends the frame's time as the current one, so the reference above should not be
    // used past this point.
    EXPECT_EQ(orvanta::frame::TableFrame::Current(), nullptr);
    // The options are static and would otherwise carry this table over into later tests.
    CTovrelApp::SetFrameOptions(orvanta::frame::FrameOptions());
}

} // namespace
