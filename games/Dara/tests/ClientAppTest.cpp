// Dara's own start-up through the harness without OpenGL: the engine's versions, and each failing step's
// box and what it releases. The start-up that succeeds needs OpenGL (gltests/ClientStartUpTest.cpp).
#include "CClientEngine.h"
#include "CGlTextureStore.h"
#include "ClientAppTesting.h"
#include "PictureModule.h"
#include "classlib/Process.h"
#include "testing/TableHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace Dara {
namespace {

using orvanta::testing::HarnessOptions;
using orvanta::testing::RecordingAuxiliary;
using orvanta::testing::TableHarness;

// A frame window and an engine that count their destruction.
class TrackedFrameWnd : public CClientFrameWnd {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the window.
    explicit TrackedFrameWnd(int& destroyed) : m_destroyed(destroyed) {}
    ~TrackedFrameWnd() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// Counts through a reference as the frame window does, so destruction can still be read after the
// engine is gone.
class TrackedEngine : public CClientEngine {
public:
    explicit TrackedEngine(int& destroyed) : m_destroyed(destroyed) {}
    ~TrackedEngine() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// An application whose frame window or engine can be refused, as a failing step.
class RefusingApp : public CClientApp {
public:
    bool refuseFrameWindow = false;
    bool refuseEngine = false;
    int frameWindowsMade = 0;
    int frameWindowsGone = 0;
    int enginesMade = 0;
    int enginesGone = 0;
    // A refusal returns null before the counter moves, so frameWindowsMade counts real windows
    // only. The windows write to this object's frameWindowsGone, which is why the application has
    // to outlive them.
    CWnd* CreateFrameWindow() override {
        if (refuseFrameWindow) {
            return nullptr;
        }
        ++frameWindowsMade;
        return new TrackedFrameWnd(frameWindowsGone);
    }
    // Follows the same pattern as the frame window and ignores the version, so an engine fails
    // here only when a test asks for it.
    CTovrelEngine* CreateClientEngine(DWORD) override {
        if (refuseEngine) {
            return nullptr;
        }
        ++enginesMade;
        return new TrackedEngine(enginesGone);
    }
};

// Gives each test a program path in its own folder and a fixed work area, so results do not depend
// on where the test program lies or on the screen. Both overrides hold for the whole program and
// are undone in TearDown.
class ClientAppTest : public testing::Test {
protected:
    void SetUp() override {
        // The box log is shared between tests, and the failure tests count its lines, so it must
        // start empty.
        ModalScript::ClearLog();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        // The path is kept in a member so that the characters handed over stay valid until
        // TearDown removes the override.
        SetModuleFileNameOverride(program.c_str());
        SetWorkAreaOverride(RECT{0, 0, 1280, 984});
    }
    void TearDown() override {
        SetWorkAreaOverride(RECT{0, 0, 0, 0});
        SetModuleFileNameOverride(nullptr);
    }

    TestFolder folder;
    std::u16string program;
};

struct VersionCase {
    DWORD version;
    bool accepted;
};

class ClientEngineVersion : public ClientAppTest, public testing::WithParamInterface<VersionCase> {};

// Read the version as four bytes: the first two must be 6, the third at least 3 and the last 0.
// 0x06060A00 passes with a third byte of 10; 0x06060200 fails on the third byte and 0x06060301 on
// the last.
TEST_P(ClientEngineVersion, OnlyTheFrameVersionsSixSixAtLeastThreeZeroGetAnEngine) {
    CClientApp app;
    CTovrelEngine* engine = app.CreateClientEngine(GetParam().version);
    EXPECT_EQ(engine != nullptr, GetParam().accepted);
    if (engine != nullptr) {
        engine->Release();
    }
    // The texture store is shared by the program, so it is dropped before another test works with
    // a different folder.
    DeleteTextureStore();
}

INSTANTIATE_TEST_SUITE_P(Versions, ClientEngineVersion,
                         testing::Values(VersionCase{0x06060300, true}, VersionCase{0x06060A00, true},
                                         VersionCase{0x0606FF00, true}, VersionCase{0x06060200, false},
                                         VersionCase{0x06070300, false}, VersionCase{0x06060301, false},
                                         VersionCase{0x07060300, false}));

// One row for each way the start can fail: the switch that causes it, the text expected in the
// box, and which objects already existed by then.
struct FailingStep {
    const char* name;
    bool failGlobalUnits;
    bool refuseFrameWindow;
    bool refuseEngine;
    bool failService;
    LPCWSTR text;
    // Made before the step failed, and released.
    bool frameWindowMade;
    bool engineMade;
};

class StartUpFailure : public ClientAppTest, public testing::WithParamInterface<FailingStep> {};

TEST_P(StartUpFailure, ShowsOneBoxWithTheStepAndReleasesWhatWasMade) {
    const FailingStep& step = GetParam();
    HarnessOptions options;
    options.failGlobalUnits = step.failGlobalUnits;
    options.failTovrelService = step.failService;
    // Declared before the harness, as is the auxiliary, so both are still alive when the harness
    // is destroyed.
    RefusingApp app;
    app.refuseFrameWindow = step.refuseFrameWindow;
    app.refuseEngine = step.refuseEngine;
    RecordingAuxiliary auxiliary;
    {
        TableHarness harness(app, options);
        CGlobalUnits::GetInstance()->SetAuxiliaryObject(&auxiliary);
        EXPECT_FALSE(harness.Start());
        // Counts start-failure boxes whatever step they name, so a second box for another step
        // would also be caught; the exact text is checked after.
        int boxes = 0;
        for (const CString& line : ModalScript::Log()) {
            boxes += line.Find(u"游戏程序启动失败") >= 0 ? 1 : 0;
        }
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(BoxShown(StartFailure(step.text)));
        // After a failed start no pointer to a released window or engine may remain in the
        // application.
        EXPECT_EQ(app.m_pFrameWnd, nullptr);
        EXPECT_EQ(app.m_pClientEngine, nullptr);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(RegisteredModule10(), nullptr) << "the frame window left the registry with its release";
        EXPECT_EQ(harness.Engine(), nullptr);
        EXPECT_EQ(auxiliary.starts, 0);
        EXPECT_EQ(app.frameWindowsMade, step.frameWindowMade ? 1 : 0);
        // Equal counts rule out both an object left behind and one destroyed twice.
        EXPECT_EQ(app.frameWindowsGone, app.frameWindowsMade);
        EXPECT_EQ(app.enginesMade, step.engineMade ? 1 : 0);
        EXPECT_EQ(app.enginesGone, app.enginesMade);
    }
    DeleteTextureStore();
}

// The two last flags show how far the start got: an engine failure comes after the frame window is
// made, a service failure after both. The row names become test names, so they are kept to
// letters.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartUpFailure,
    testing::Values(FailingStep{"GlobalUnits", true, false, false, false, GlobalUnitsFailure, false, false},
                    FailingStep{"FrameWindow", false, true, false, false, FrameWindowFailure, false, false},
                    FailingStep{"Engine", false, false, true, false, EngineFailure, true, false},
                    FailingStep{"Service", false, false, false, true, ServiceFailure, true, true}),
    [](const testing::TestParamInfo<FailingStep>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Dara
