// A whole redraw at 1024 x 720 in mid-game: the view (background, panels, clocks) and the board window
// with 120 stones and the last-move mark, with move numbers off (the option's default) and on; and the
// board's paint right after its cells changed (the stone cells are drawn once and kept until they do):
// the last-move mark moved (two cells drawn again), move numbers switched (every stone drawn again).
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using namespace Ostrel;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

class Table {
public:
    // The function-local static is built on first use and then shared, so the game is set up once
    // and every benchmark sees the same position.
    static Table& Instance() {
        static Table table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    Table() {
        // Set before QApplication is constructed, which reads the platform choice. The final 0
        // keeps a value already present in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        harness->SetMe(0, true);
        harness->Seat(0, u"白石", 1520);
        harness->Seat(1, u"黑川", 1380);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        auto start = ZeroedRecord<GameStartRecord>();
        // Black sits in chair 1, which is why the loop below starts with that chair and maps it to
        // ColourBlack.
        start.blackChair = 1;
        start.rules.mainTime = 600;
        if (!harness->DeliverGame(SUB_S_GAME_START, start)) {
            throw std::runtime_error("the start was rejected");
        }
        unsigned seed = 11;
        WORD chair = 1;
        // A private rule model that screens the random points, so occupied points and suicides are
        // skipped and never sent to the client.
        CRuleLogic referee;
        BYTE captured[PointCount][2];
        WORD count = 0;
        for (int placed = 0; placed < 120;) {
            // The fixed seed gives the same sequence, and so the same position, on every run. The
            // shifts skip the lowest bits, which repeat quickly in a generator of this kind.
            seed = seed * 1103515245u + 12345u;
            const BYTE x = static_cast<BYTE>((seed >> 8) % 19);
            const BYTE y = static_cast<BYTE>((seed >> 16) % 19);
            if (referee.GetColour(x, y) != ColourEmpty ||
                referee.PlaceStone(x, y, chair == 1 ? ColourBlack : ColourWhite, captured, count) ==
                    PlaceSuicide) {
                continue;
            }
            auto stone = ZeroedRecord<PlaceStoneRecord>();
            stone.x = x;
            stone.y = y;
            stone.playedChair = chair;
            // The turn passes only after an accepted stone; a skipped point is retried for the
            // same chair.
            chair = static_cast<WORD>(1 - chair);
            stone.currentChair = chair;
            harness->DeliverGame(SUB_S_PLACE_STONE, stone);
            ++placed;
        }
    }

    // QApplication keeps referring to argc and argv, so they are members declared ahead of it and
    // are destroyed after it. The harness, declared last, goes first, while the app it was given
    // still exists.
    char name[16] = "Ostrel_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

// UpdateWindow paints at once instead of leaving it to the message loop, so the work falls inside
// the timed iteration.
void PaintNow(CWnd& window) {
    window.Invalidate(FALSE);
    window.UpdateWindow();
}

void BM_WholeRedraw_MidGame(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    view.m_goBoard.SetShowNumbers(state.range(0) != 0);
    for (auto _ : state) {
        PaintNow(view);
        PaintNow(view.m_goBoard);
        benchmark::ClobberMemory();
    }
}

// The cells do not change between iterations, so this is the baseline for
// BM_BoardPaint_AfterChange.
void BM_BoardPaint_MidGame(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    view.m_goBoard.SetShowNumbers(state.range(0) != 0);
    for (auto _ : state) {
        PaintNow(view.m_goBoard);
        benchmark::ClobberMemory();
    }
}

void BM_BoardPaint_AfterChange(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    CGoBoard& board = view.m_goBoard;
    board.SetShowNumbers(true);
    // Takes the first two occupied points, scanning by column x and then y; the mark jumps between
    // them so that it really moves from one iteration to the next.
    CPoint stones[2];
    int found = 0;
    for (BYTE x = 0; x < BoardSize && found < 2; ++x) {
        for (BYTE y = 0; y < BoardSize && found < 2; ++y) {
            if (board.Cell(x, y).colour != ColourEmpty) {
                stones[found++] = CPoint(x, y);
            }
        }
    }
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (state.range(0) == 0) {
            board.SetLastMove(static_cast<BYTE>(stones[flip].x), static_cast<BYTE>(stones[flip].y));
        } else {
            board.SetShowNumbers(flip);
        }
        PaintNow(board);
        benchmark::ClobberMemory();
    }
    // The board is shared with the other benchmarks, so numbers are switched off again.
    board.SetShowNumbers(false);
}

BENCHMARK(BM_WholeRedraw_MidGame)->ArgName("numbers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardPaint_MidGame)->ArgName("numbers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Argument 0 moves the last-move mark, 1 switches the move numbers.
BENCHMARK(BM_BoardPaint_AfterChange)
    ->ArgName("numbersSwitched")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
