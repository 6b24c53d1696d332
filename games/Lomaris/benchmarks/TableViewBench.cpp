// A whole paint of the table view at 1024 x 720 in the middle of a game: both players with their
// clocks and marks, the rule times, the large board with 30 pieces and the last-move marks, the button
// bar.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>

namespace {

using namespace Lomaris;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr WORD ME = 0;
constexpr WORD OTHER = 1;

template <class Record> std::span<const BYTE> BytesOf(const Record& record) {
    return {reinterpret_cast<const BYTE*>(&record), sizeof record};
}

class Table {
public:
    static Table& Instance() {
        static Table table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    Table() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        // The large board, the most to draw.
        SetScreenSizeOverride(1024, 768);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        harness->SetMe(ME, false);
        harness->Seat(ME, u"江南棋客", 1420, US_PLAYING);
        harness->Seat(OTHER, u"小楼听雨", 2380, US_PLAYING);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        auto start = ZeroedRecord<GameStartRecord>();
        start.wRedChair = OTHER;
        start.rules.cbTimeMode = MODE_FAST;
        start.rules.wStepTime = 60;
        start.rules.wGameTime = 600;
        start.rules.wByoYomi = 30;
        // The red cannon takes a horse, the black cannon answers by taking one back.
        const BYTE moves[][4] = {{1, 7, 1, 0}, {7, 2, 7, 9}};
        bool accepted = harness->DeliverGame(SUB_S_GAME_START, BytesOf(start));
        WORD mover = OTHER;
        for (const auto& move : moves) {
            auto record = ZeroedRecord<MoveChessRecord>();
            record.wMoveChair = mover;
            record.wNextChair = static_cast<WORD>(1 - mover);
            record.wGameTimeLeft = 590;
            record.x0 = move[0];
            record.y0 = move[1];
            record.x1 = move[2];
            record.y1 = move[3];
            accepted = accepted && harness->DeliverGame(SUB_S_MOVE_CHESS, BytesOf(record));
            mover = static_cast<WORD>(1 - mover);
        }
        if (!accepted) {
            throw std::runtime_error("the game was rejected");
        }
        harness->Advance(5000);
    }

    char name[16] = "Lomaris_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void BM_ViewPaint_MidGame(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    for (auto _ : state) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ViewPaint_MidGame)->Unit(benchmark::kMicrosecond);

} // namespace
