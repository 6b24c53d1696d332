// The table's paint with a full table (five hands, 30 pile chips and 30 in flight) and the chip pile's
// payout: a flight started from a pile of 29 chips, with change to make, and one whole step of it.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/CDC.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using namespace Hessory;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 720;

// The Qt application and the client at a table of five in the middle of a hand; made once.
class FullTable {
public:
    // A function-local static is built on the first call and then shared. Both benchmarks call
    // this before their loops, so the set-up is not timed.
    static FullTable& Instance() {
        static FullTable table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    FullTable() {
        // Both variables must be set before QApplication exists, because Qt picks its platform
        // plugin while constructing it. The last argument 0 keeps a value that is already in the
        // environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        options.viewWidth = kViewWidth;
        options.viewHeight = kViewHeight;
        harness = std::make_unique<TableHarness>(app, options);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        harness->SetMe(0, false);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, u"玩家", 5000, US_PLAYING);
        }
        auto start = ZeroedRecord<GameStartRecord>();
        start.lMaxScore = 100;
        start.lCellScore = 10;
        start.lCurrentTimes = 1;
        start.lUserMaxScore = 10000;
        start.wBankerUser = 1;
        start.wCurrentUser = 0;
        harness->DeliverGame(SUB_S_GAME_START, start);
        harness->Advance(5000);
        // Chair 0 has looked, so its cards have faces to draw: ace, king and queen in three suits.
        auto look = ZeroedRecord<LookCardRecord>();
        look.wLookCardUser = 0;
        look.cbCardData[0] = 0x01;
        look.cbCardData[1] = 0x1D;
        look.cbCardData[2] = 0x2C;
        harness->DeliverGame(SUB_S_LOOK_CARD, look);
        CJettonControl& pile = View().m_jettonControl;
        pile.FinishAll();
        pile.Reset();
        // A landing that brings the pile to thirty chips regroups it into fewer. So 29 chips land
        // here, and the thirtieth is put straight into the pile after the last landing.
        for (int i = 0; i < 29; ++i) {
            pile.AddChips(CHIP_VALUES[i % CHIP_KINDS], 0, 0);
        }
        pile.StartFlight();
        pile.FinishAll();
        pile.AppendPileChip(3, CPoint(20, 10));
        // These bets are queued one by one and leave together as a single flight. It is never
        // stepped, so each painted frame has the same 30 chips in the air.
        for (int i = 0; i < 30; ++i) {
            pile.AddChips(CHIP_VALUES[i % 6], 100 + 20 * i, 600);
        }
        pile.StartFlight();
        if (pile.GetPileCount() != 30 || pile.GetMovingCount() != 30) {
            throw std::runtime_error("the pile is not 30 chips and 30 in flight");
        }
    }

    char name[16] = "Hessory_bench";
    // QApplication keeps using argc and argv for as long as it lives, so they are members declared
    // ahead of it. Destruction runs in reverse order: harness first, then app, then the Qt
    // application, then these.
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void BM_DrawFullTable(benchmark::State& state) {
    FullTable& table = FullTable::Instance();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, kViewWidth, kViewHeight);
    dc.SelectObject(&bitmap);
    for (auto _ : state) {
        table.View().DrawTableView(&dc, kViewWidth, kViewHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullTable)->Unit(benchmark::kMillisecond);

// A payout of 137 from 29 chips of 10: the first chips pay at once, the last 7 needs change.
void BM_PilePayoutFlightAndStep(benchmark::State& state) {
    // Called only for its side effect: the Qt application and the client exist before the local
    // pile is used.
    FullTable::Instance();
    CJettonControl pile;
    pile.SetOrigin(512, 325);
    for (auto _ : state) {
        // A payout uses up the pile, so each round needs a fresh one; rebuilding it is kept out of
        // the measured time.
        state.PauseTiming();
        pile.Reset();
        for (int i = 0; i < 29; ++i) {
            pile.AppendPileChip(2, CPoint(i, i));
        }
        // The pile holds 290. Thirteen tens cover 130, and another ten has to be broken for the
        // remaining 7.
        pile.AddChipsOut(137, 100, 600);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pile.StartFlight());
        benchmark::DoNotOptimize(pile.Step());
    }
}
BENCHMARK(BM_PilePayoutFlightAndStep)->Unit(benchmark::kMicrosecond);

} // namespace
