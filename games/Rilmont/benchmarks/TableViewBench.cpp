// A whole redraw at 1024 x 720 in mid-game: the view (background, panel, names, time digits, button bar)
// and the board window with 120 stones and the last-move mark, with move numbers off (the option's
// default) and on; and the board window's paint alone.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using namespace Rilmont;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

class Table {
public:
    // The table is built on the first call and shared by both benchmarks. They call this ahead of
    // their timing loops, so the set-up is not measured.
    static Table& Instance() {
        static Table table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    Table() {
        // Must precede the QApplication, which picks its platform when constructed. The final 0
        // leaves a value already in the environment alone.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        harness->SetMe(0, true);
        harness->Seat(0, u"白露", 1240);
        harness->Seat(1, u"黑松", 1310);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        auto start = ZeroedRecord<GameStartRecord>();
        start.secondsPerPlayer = 900;
        start.blackChair = 1;
        if (!harness->DeliverGame(SUB_S_GAME_START, start)) {
            throw std::runtime_error("the start was rejected");
        }
        // A fixed seed gives the same 120 stones on every run, so timings compare like with like.
        // The unsigned multiplication below wraps by definition.
        unsigned seed = 11;
        WORD chair = 1;
        CRuleLogic referee;
        for (int placed = 0; placed < 120;) {
            seed = seed * 1103515245u + 12345u;
            const BYTE x = static_cast<BYTE>((seed >> 8) % BoardSize);
            const BYTE y = static_cast<BYTE>((seed >> 16) % BoardSize);
            // An occupied point gives 0: the next draw is tried for the same chair and placed does
            // not grow, so the colours still alternate and exactly 120 stones are delivered.
            if (referee.PlaceStone(x, y, chair == 1 ? ColourBlack : ColourWhite) == 0) {
                continue;
            }
            auto stone = ZeroedRecord<PlaceStoneRecord>();
            stone.x = x;
            stone.y = y;
            stone.playedChair = chair;
            chair = static_cast<WORD>(1 - chair);
            // Set after the flip, so the first stone goes out with playedChair 1 and currentChair
            // 0.
            stone.currentChair = chair;
            stone.leftSeconds[0] = 700;
            stone.leftSeconds[1] = 640;
            if (!harness->DeliverGame(SUB_S_PLACE_STONE, stone)) {
                throw std::runtime_error("a stone was rejected");
            }
            ++placed;
        }
    }

    char name[16] = "Rilmont_bench";
    // QApplication keeps references to argc and argv, so these members are declared before it and
    // outlive it.
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void PaintNow(CWnd& window) {
    // Without an invalid area UpdateWindow would paint nothing; with it, the paint happens inside
    // this call and not at some later message.
    window.Invalidate(FALSE);
    window.UpdateWindow();
}

void BM_WholeRedraw_MidGame(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    // Both benchmarks share the one view, so each run sets the option itself and does not inherit
    // it from the run before.
    view.m_gomokuBoard.SetShowNumbers(state.range(0) != 0);
    for (auto _ : state) {
        PaintNow(view);
        PaintNow(view.m_gomokuBoard);
        // Makes the compiler treat the painted memory as read, so the writes to it cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
}

void BM_BoardPaint_MidGame(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    view.m_gomokuBoard.SetShowNumbers(state.range(0) != 0);
    for (auto _ : state) {
        PaintNow(view.m_gomokuBoard);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_WholeRedraw_MidGame)->ArgName("numbers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardPaint_MidGame)->ArgName("numbers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
