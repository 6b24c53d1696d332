// A full paint of the four-seat table with every hand, value and tag, at the frame's 1024 x 720.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "CardTesting/CardBytes.h"
#include "classlib/CDC.h"
#include "testing/TableHarness.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace CardTesting;
using namespace Norwyn;

// The frame's windows need one application object for the program.
QApplication& Application() {
    // QApplication keeps references to argc and argv, so these are static like the object itself
    // and outlive every use of it.
    static int argc = 1;
    static char name[] = "Norwyn_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

void DrawFullTable(benchmark::State& state) {
    // This has to come before the harness creates windows. The benchmark library may call this
    // function several times, and later calls get the same application.
    Application();
    CClientApp app;
    orvanta::testing::HarnessOptions options;
    options.version = TOVREL3D_FRAME_VERSION;
    options.chairs = GAME_PLAYER;
    orvanta::testing::TableHarness harness(app, options);
    if (!harness.Start()) {
        state.SkipWithError("the client did not start");
        return;
    }
    harness.SetMe(0);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        harness.Seat(chair, u"玩家", 1000, US_PLAYING);
    }
    auto& engine = harness.EngineAs<CClientEngine>();
    CTableView& view = engine.TableView();
    const BYTE hand[MAX_COUNT] = {Spade(K), Heart(Q), Club(J), Diamond(4), Spade(6)};
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        // Cards are split as an opened bull is shown: K, Q and J (30 points) in one row, 4 and 6
        // in the other. The values set below are 1 to 4 by seat and do not come from these cards.
        view.m_handCardControl[seat].SetCards(hand, 3);
        view.m_handCardControl[seat].SetShowCard(true);
        view.m_secondCardControl[seat].SetCards(hand + 3, 2);
        view.SetBullValue(seat, static_cast<BYTE>(seat + 1));
        view.SetOpenTag(seat, 1);
        view.SetUserTableScore(seat, 100 * (seat + 1), false);
        view.SetUserClock(seat, 25);
    }
    view.SetBankerUser(0);
    view.SetShowAllValues(true);
    view.SetWaitOpen(true);
    view.SetAutoOpenTag(true);
    // Declared before the CDC, so the image is destroyed after the CDC that draws into it.
    QImage image(1024, 720, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    for (auto _ : state) {
        view.DrawTableView(&dc, 1024, 720);
        // Makes the compiler treat the painted pixels as read, so no paint can be dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawFullTable)->Unit(benchmark::kMicrosecond);

} // namespace
