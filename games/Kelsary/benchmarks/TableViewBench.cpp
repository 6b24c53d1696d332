// A whole redraw of the table at 1024 x 720 in its busiest moment: the thirteen chip stacks full (nine
// in flight, four on the doors), every seat's bets on the doors, the bet panel, the wall, the tiles,
// the score panel and the history shown.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/CBitmap.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using namespace Kelsary;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// Every denomination eight times over, in four columns.
constexpr INT64 kFullStack = 44480000;

// The one table both benchmarks run on. Its constructor starts a client and drives the view into
// its fullest state, and throws if that state isn't reached, so no timing is taken from a lighter
// table.
class Table {
public:
    static Table& Instance() {
        // Built on the first call, so the client starts only when a benchmark asks for it, and
        // later calls reuse the same table.
        static Table table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    Table() {
        // Both variables must be set before QApplication is constructed, which is when the
        // platform is chosen. The 0 keeps a value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        harness->SetMe(0, false);
        const char16_t* names[] = {u"小雨", u"阿兰", u"老周", u"大海"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, names[chair], 1000000 + chair);
        }
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        CTableView& view = View();
        view.SetBankerSeat(0);
        view.SetDoorCap(50000);
        view.SetGameStep(STEP_BETTING);
        view.SetWallRemaining(27);
        view.SetStartTile(0x25);
        BYTE history[HISTORY_SLOTS];
        for (int slot = 0; slot < HISTORY_SLOTS; ++slot) {
            // Slot 0 becomes suit 0, face 2 and slot 35 becomes suit 3, face 10, so each slot gets
            // a different tile.
            history[slot] = MakeTile(static_cast<BYTE>(slot / 9), static_cast<BYTE>(slot % 9 + 2));
        }
        view.SetHistoryTiles(history, HISTORY_SLOTS);
        for (WORD seat = 1; seat < SEATS; ++seat) {
            for (WORD door = 1; door < SEATS; ++door) {
                // Gives different digits to each pair, such as 3 * 1234567 + 2 = 3703703 for seat
                // 3 on door 2.
                view.SetDoorBet(seat, door, 1234567 * seat + door);
            }
        }
        for (WORD door = 0; door < SEATS; ++door) {
            view.SetDoorBet(0, door, kFullStack);
        }
        for (int mover = 0; mover < CHIP_MOVERS; ++mover) {
            // Seats cycle by three and doors by four, so the movers don't repeat a route until the
            // thirteenth.
            view.MoveChips(static_cast<WORD>(1 + mover % 3), static_cast<WORD>(mover % 4), MOVE_BET,
                           kFullStack);
        }
        const BYTE tiles[2] = {0x09, 0x1A};
        for (CCardControl& window : view.m_tileWindows) {
            window.SetCards(tiles, 2);
            window.SetShowFace(true);
        }
        view.SetActiveDoor(2);
        view.AddPendingBet(2, 15000);
        view.ShowBetControls(true);
        // These commands toggle, so they open the panels only if both start closed; the check
        // below catches the other case.
        view.SendMessage(WM_COMMAND, IDC_SCORE_TOGGLE);
        view.SendMessage(WM_COMMAND, IDC_HISTORY_TOGGLE);
        if (!view.ScorePanelShown() || !view.HistoryShown() || view.BusyMovers() != CHIP_MOVERS) {
            throw std::runtime_error("the table is not as measured");
        }
    }

    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // members declared before it and outlive it.
    char name[16] = "Kelsary_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    // Declared after app, which it was given, so it is destroyed first.
    std::unique_ptr<TableHarness> harness;
};

void PaintNow(CWnd& window) {
    window.Invalidate(FALSE);
    // Sends the paint at once instead of leaving it to the message loop, so the drawing falls
    // inside the timed loop.
    window.UpdateWindow();
}

// The view's paint (its draw into the back buffer and the copy) and each tile window's.
void BM_WholeRedraw_FullTable(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    for (auto _ : state) {
        PaintNow(view);
        for (CCardControl& window : view.m_tileWindows) {
            PaintNow(window);
        }
        benchmark::ClobberMemory();
    }
}

// The thirteen chip stacks alone.
void BM_ChipStacks(benchmark::State& state) {
    // Called only for its effect: the application must be up before a device context is made.
    Table::Instance();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 1024, 720);
    CBitmap* old = dc.SelectObject(&bitmap);
    CJettonControl stack;
    stack.SetAmount(kFullStack);
    for (auto _ : state) {
        for (int i = 0; i < 13; ++i) {
            // The last stack is drawn at x = 100 + 60 * 12 = 820, still on the 1024-pixel bitmap.
            stack.Draw(&dc, 100 + 60 * i, 300, true);
        }
        benchmark::ClobberMemory();
    }
    // The bitmap is destroyed before the device context, so it must no longer be selected by then.
    dc.SelectObject(old);
}

BENCHMARK(BM_WholeRedraw_FullTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChipStacks)->Unit(benchmark::kMicrosecond);

} // namespace
