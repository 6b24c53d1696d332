// One per-frame step of a busy sea: 200 fish swimming their paths and 100 bullets in flight, each
// bullet tested against every fish's hit box (no bullet meets a fish, so the scene stays as it is).
#include "CTableView.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"
#include "classlib/WideText.h"
#include "tovrel/CTovrelEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Dara;

class BusySea {
public:
    static BusySea& Instance() {
        static BusySea sea;
        return sea;
    }
    CTableView& View() { return *view; }

private:
    BusySea() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        // The client's folder beside the program is Dara/, as for Dara.exe.
        const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path();
        program = Utf8ToUtf16((folder / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        view = std::make_unique<CTableView>();
        view->LayoutControls(1024, 768);
        view->SetMeChair(2);
        view->SetEngineLink(&engine);
        view->m_sceneReady = true;
        // Fish across the upper half, each on a path of a day.
        for (int i = 0; i < 200; ++i) {
            CDaraPath path;
            CPathSegment segment;
            segment.beginX = -100 + (i * 37) % 1200;
            segment.beginY = 40 + (i * 53) % 300;
            segment.endX = 1124 - (i * 37) % 1200;
            segment.endY = 40 + (i * 29) % 300;
            segment.keyOneX = 300;
            segment.keyOneY = 60 + i % 250;
            segment.keyTwoX = 700;
            segment.keyTwoY = 300 - i % 250;
            segment.time = 86400000;
            path.segments.push_back(segment);
            view->m_daraArray.Add(new CDaraSprite(static_cast<DWORD>(i), static_cast<BYTE>(i % 14), 0, 0,
                                                  timeGetTime(), 0, 0, 0, &path));
        }
        // Bullets across the lower half, creeping so slowly that they never arrive.
        for (int i = 0; i < 100; ++i) {
            const double x = 20 + (i * 97) % 980;
            const double y = 480 + (i * 13) % 180;
            auto* bullet = new CBulletMover(x, y, x + 10, y - 10, 1000000000);
            bullet->viewPosition = static_cast<WORD>(i % 4);
            view->m_bulletArray.Add(bullet);
        }
    }

    char name[16] = "Dara_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    std::u16string program;
    CTovrelEngine engine;
    std::unique_ptr<CTableView> view;
};

void StepBusySea(benchmark::State& state) {
    CTableView& view = BusySea::Instance().View();
    for (auto _ : state) {
        PlatformClock::Advance(16);
        CTickTimer::SampleTickCount();
        view.StepAnimations();
    }
    if (view.m_daraArray.GetCount() != 200 || view.m_bulletArray.GetCount() != 100) {
        state.SkipWithError("the sea changed while it was stepped");
    }
}
BENCHMARK(StepBusySea);

} // namespace
