// One frame of a busy Dara scene at 1024 x 768: StepAnimations and DrawTableView of 200 swimming fish and
// 100 flying bullets, finished with glFinish. Needs OpenGL: run it under xvfb-run (QT_QPA_PLATFORM=xcb)
// in the release build, beside the packed art.
#include "CClientEngine.h"
#include "CGlTextureStore.h"
#include "classlib/Library.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"
#include "classlib/WideText.h"
#include "gl/Wgl.h"
#include "testing/TableHarness.h"
#include "tovrel/CTovrelApp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Dara;
namespace fs = std::filesystem;

constexpr int FishCount = 200;
constexpr int BulletCount = 100;

class BenchEngine : public CClientEngine {
public:
    bool OnEngineInit() override {
        // Has to be set before the base class runs, since its start-up refuses to go on without
        // usable OpenGL.
        TableView().m_glUsable = true;
        return CClientEngine::OnEngineInit();
    }
};

class BenchApp : public CTovrelApp {
public:
    BenchApp() : CTovrelApp(u"DaraSceneBench") {}
    CTovrelEngine* CreateClientEngine(DWORD) override { return new BenchEngine; }
};

// The program beside a copy of the packed art and the path file in a folder of its own.
class BenchFolder {
public:
    BenchFolder() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        m_path = fs::temp_directory_path() / ("dara-scene-bench-" + std::to_string(::getpid()));
        // The art is looked up beside the real executable, whatever the working directory. A
        // missing file makes copy_file throw, which ends the setup.
        const fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / "Dara";
        fs::create_directories(m_path / "Dara");
        for (const char* name : {"DaraResources.dat", "DaraPropResources.dat", "Quillmarsh.pat"}) {
            fs::copy_file(built / name, m_path / "Dara" / name, fs::copy_options::overwrite_existing);
        }
        // The name is kept in a member so that the pointer handed over stays valid until the
        // destructor clears the override.
        m_program = Utf8ToUtf16((m_path / "Dara.exe").string());
        SetModuleFileNameOverride(m_program.c_str());
    }
    ~BenchFolder() {
        SetModuleFileNameOverride(nullptr);
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

private:
    fs::path m_path;
    std::u16string m_program;
};

// Tops the view up to 100 bullets instead of adding 100. With 97 left, i runs from 97 to 99, and
// the first new bullet starts at x = 100 + 3589 % 820 = 409.
void AddBullets(CTableView& view) {
    for (int i = view.m_bulletArray.GetCount(); i < BulletCount; ++i) {
        auto* bullet = new CBulletMover;
        const double x = 100 + (i * 37) % 820;
        bullet->Start(x, 700, x + 40, -400, 100000);
        bullet->viewPosition = static_cast<WORD>(i % 4);
        bullet->propMode = i % 3 == 0 ? 4 : -1;
        view.m_bulletArray.Add(bullet);
    }
}

void AddFish(CTableView& view) {
    const auto& paths = GetTextureStore()->GetPaths(0);
    const DWORD now = timeGetTime();
    // With no paths loaded the loop adds nothing, which also keeps the two modulo operations below
    // from dividing by zero.
    for (int i = 0; i < FishCount && !paths.empty(); ++i) {
        // Spreads the fish over the first 20 seconds of their paths: fish 21 gets 20937 % 20000 =
        // 937 ms. The clock must already stand past 20 seconds, or now - along would wrap around
        // as an unsigned value.
        const DWORD along = static_cast<DWORD>((i * 997) % 20000);
        view.m_daraArray.Add(new CDaraSprite(static_cast<DWORD>(i + 1), static_cast<BYTE>(i % 14), 0, 0,
                                             now - along, static_cast<DWORD>(i) % paths.size(), 0, 0,
                                             &paths[static_cast<std::size_t>(i) % paths.size()]));
    }
}

StatusRecord Status() {
    // Fields not set below stay zero.
    auto record = ZeroedRecord<StatusRecord>();
    record.myGold = 5000;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.seatGold[chair] = 5000;
        // Each chair gets a different cannon level, equal to its number.
        record.cannonLevel[chair] = static_cast<BYTE>(chair);
        record.propMode[chair] = NO_PROP_MODE;
    }
    for (int level = 0; level < CANNON_LEVEL_COUNT; ++level) {
        record.shotCost[level] = static_cast<DWORD>(level + 1);
        record.bulletSpeed[level] = 8000;
        record.fireCooldown[level] = 200;
        record.shotRange[level] = 600;
    }
    record.energyThreshold = 100;
    return record;
}

// The table, made once for every run of the benchmark (the library calls it several times).
struct SceneTable {
    // The order matters: platform choice, application, art folder, then the harness that starts
    // the client from that folder. When the start fails the constructor returns early with no fish
    // added, and the benchmarks test the same conditions before they touch the view.
    SceneTable() {
        // A platform chosen by the caller wins; the default must be in the environment before
        // QApplication reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
        application = std::make_unique<QApplication>(argc, argv);
        folder = std::make_unique<BenchFolder>();
        orvanta::testing::HarnessOptions options;
        options.chairs = GAME_PLAYER;
        options.viewWidth = 1024;
        options.viewHeight = 768;
        harness = std::make_unique<orvanta::testing::TableHarness>(app, options);
        harness->SetMe(0);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, u"玩家", 5000, US_PLAYING);
        }
        // The status is delivered only after a successful start, and View() below is reached only
        // when both worked, because it needs a running engine.
        started = harness->Start() && harness->DeliverStatus(GS_PLAYING, Status());
        if (!started || !View().IsGlReady()) {
            return;
        }
        // Waits for the loader thread, so that no texture is still loading when the measurements
        // begin. The time then moves past the loading delay with 100 ms to spare.
        View().JoinTextureLoader();
        harness->Advance(LoadedDelayMs + 100);
        View().HideGameWindowsAtOnce();
        // The fish start up to 20 s back along their paths.
        PlatformClock::Advance(30000);
        AddFish(View());
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

    // QApplication keeps references to argc and argv, so they are members declared ahead of it and
    // outlive it. Destruction runs in reverse order: the harness goes before the app, the folder
    // and the application.
    int argc = 1;
    char name[16] = "Dara_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<BenchFolder> folder;
    BenchApp app;
    std::unique_ptr<orvanta::testing::TableHarness> harness;
    bool started = false;
};

SceneTable& Table() {
    // Built on the first call and shared by the three benchmarks, so fish and bullets left by one
    // are still there for the next.
    static SceneTable table;
    return table;
}

void SceneFrame(benchmark::State& state) {
    SceneTable& table = Table();
    if (!table.started || !table.View().IsGlReady()) {
        state.SkipWithError("no table with OpenGL (run under xvfb-run)");
        return;
    }
    CTableView& view = table.View();
    CGlDevice& device = view.GetDevice();
    for (auto _ : state) {
        // Stepping can use up bullets, so each iteration refills them with the timer stopped and
        // the load stays the same.
        state.PauseTiming();
        AddBullets(view);
        state.ResumeTiming();
        view.StepAnimations();
        device.ClearFrame();
        view.DrawTableView(&device, 1024, 768);
        // Waits until the driver has finished the drawing; otherwise the loop would time little
        // more than the queueing of commands.
        glFinish();
    }
    // Counted once after the loop, so the counters describe the scene after the last step and are
    // not averages.
    int visible = 0;
    for (int i = 0; i < view.m_daraArray.GetCount(); ++i) {
        visible += view.m_daraArray[i]->visible != 0 ? 1 : 0;
    }
    state.counters["fish"] = view.m_daraArray.GetCount();
    state.counters["visible"] = visible;
    state.counters["bullets"] = view.m_bulletArray.GetCount();
}

// The drawing alone, of the same scene.
void SceneDrawOnly(benchmark::State& state) {
    SceneTable& table = Table();
    if (!table.started || !table.View().IsGlReady()) {
        state.SkipWithError("no table with OpenGL (run under xvfb-run)");
        return;
    }
    CTableView& view = table.View();
    // Filled and stepped once outside the timing, so each iteration draws the same unchanged
    // scene.
    AddBullets(view);
    view.StepAnimations();
    CGlDevice& device = view.GetDevice();
    for (auto _ : state) {
        device.ClearFrame();
        view.DrawTableView(&device, 1024, 768);
        glFinish();
    }
}

// 800 fish pictures of one sheet across the view: all of one frame (arg 0), or switching between two
// frames on every draw (arg 1). The frames share a page texture, so switching binds nothing new and both
// show what filling 800 small quads costs the driver.
void SceneQuadRun(benchmark::State& state) {
    // Comes before the texture lookup because building the table is what loads the art.
    SceneTable& table = Table();
    CGlTexture* sheet = GetTextureStore()->GetTexture(u"DARA_1_YD");
    // The switching run alternates frames 0 and 1, so a sheet with fewer than two cannot serve.
    if (!table.started || !table.View().IsGlReady() || sheet == nullptr || sheet->GetTextureCount() < 2) {
        state.SkipWithError("no table with OpenGL (run under xvfb-run)");
        return;
    }
    CGlDevice& device = table.View().GetDevice();
    const bool switching = state.range(0) != 0;
    for (auto _ : state) {
        device.ClearFrame();
        for (int i = 0; i < 800; ++i) {
            const int frame = switching ? i % 2 : 0;
            // Positions depend only on i, so both variants cover the same spots and differ in the
            // frame alone. Quad 30 lands at 1110 % 960 = 150, 1590 % 700 = 190.
            sheet->DrawFrameAtUntinted(&device, (i * 37) % 960, (i * 53) % 700, frame);
        }
        glFinish();
    }
}

BENCHMARK(SceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneDrawOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneQuadRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
