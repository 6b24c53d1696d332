// The table as the demo game shows it: the view's draw and a whole paint at moments of the game, the
// result screen, and one record delivered and handled. The demo table plays through the harness in the
// programs' folder (its assets and the table file lie there); the benchmarks run in time order.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/CDC.h"
#include "testing/TableHarness.h"
#include "tovrel/TableFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <stdexcept>

namespace {

using namespace Corlith;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 738;
constexpr DWORD kEndAnimation = ANIMATION_INTERVAL * 15;

TableFile ReadDemoTable() {
    std::ifstream file("Corlith.table", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    auto parsed = orvanta::frame::ParseTableFile(text.str());
    if (!parsed.error.empty() || parsed.table.records.empty()) {
        throw std::runtime_error("Corlith.table beside the program cannot be read: " + parsed.error);
    }
    return parsed.table;
}

HarnessOptions TableOptions() {
    HarnessOptions options;
    options.version = TOVREL3D_FRAME_VERSION;
    options.viewWidth = kViewWidth;
    options.viewHeight = kViewHeight;
    return options;
}

// The Qt application, the client and the demo table playing; made once, on first use.
class DemoTable {
public:
    static DemoTable& Instance() {
        static DemoTable table;
        return table;
    }

    CClientEngine& Engine() { return harness->EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    TableHarness& Harness() { return *harness; }

    // The clock only runs forward: a moment already passed stays as it is.
    void AdvanceTo(DWORD at) {
        const DWORD now = harness->Frame().Elapsed();
        if (at > now) {
            harness->Advance(at - now);
        }
    }
    // Half a second after the n-th game record of the table.
    DWORD AfterRecord(std::size_t n) const { return table.records.at(n).at + 500; }
    DWORD RecordCount() const { return static_cast<DWORD>(table.records.size()); }
    DWORD ResultScreen() const { return table.records.back().at + kEndAnimation + 1000; }

private:
    DemoTable() {
        std::filesystem::current_path(std::filesystem::canonical("/proc/self/exe").parent_path());
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        table = ReadDemoTable();
        harness = std::make_unique<TableHarness>(app, TableOptions());
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        harness->Frame().Play(table);
    }

    char name[16] = "Corlith_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    TableFile table;
    std::unique_ptr<TableHarness> harness;
};

// A 1024 x 738 buffer as the view's paint draws into.
struct DrawBuffer {
    DrawBuffer() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kViewWidth, kViewHeight);
        dc.SelectObject(&bitmap);
    }
    CDC dc;
    CBitmap bitmap;
};

void DrawAt(benchmark::State& state, DWORD at) {
    DemoTable& table = DemoTable::Instance();
    table.AdvanceTo(at);
    DrawBuffer buffer;
    for (auto _ : state) {
        table.View().DrawTableView(&buffer.dc, kViewWidth, kViewHeight);
        benchmark::ClobberMemory();
    }
}

// The view's own paint: the draw into its back buffer and the copy to the window's image.
void PaintAt(benchmark::State& state, DWORD at) {
    DemoTable& table = DemoTable::Instance();
    table.AdvanceTo(at);
    CTableView& view = table.View();
    for (auto _ : state) {
        view.Invalidate(FALSE);
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
}

void BM_DrawTableView_MidGame(benchmark::State& state) {
    const DemoTable& table = DemoTable::Instance();
    DrawAt(state, table.AfterRecord(table.RecordCount() / 2));
}

void BM_WholePaint_MidGame(benchmark::State& state) {
    const DemoTable& table = DemoTable::Instance();
    PaintAt(state, table.AfterRecord(table.RecordCount() / 2));
}

// Whole paints through the game: the range is the record the moment follows.
void BM_WholePaint_AfterRecord(benchmark::State& state) {
    const DemoTable& table = DemoTable::Instance();
    PaintAt(state, table.AfterRecord(static_cast<std::size_t>(state.range(0))));
}

void BM_DrawTableView_ResultScreen(benchmark::State& state) {
    DrawAt(state, DemoTable::Instance().ResultScreen());
}

void BM_WholePaint_ResultScreen(benchmark::State& state) {
    PaintAt(state, DemoTable::Instance().ResultScreen());
}

// A tick of the tips ticker on the result screen: its band drawn and shown.
void BM_TipsTickPaint_ResultScreen(benchmark::State& state) {
    DemoTable& table = DemoTable::Instance();
    table.AdvanceTo(table.ResultScreen());
    CTableView& view = table.View();
    for (auto _ : state) {
        view.InvalidateTips();
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
}

// A pass delivered and handled, chair after chair (a pass is taken at any moment of the game). The
// records are made once and delivered as their bytes.
void BM_DeliverPassRecord(benchmark::State& state) {
    TableHarness& harness = DemoTable::Instance().Harness();
    std::array<PassCardRecord, GAME_PLAYER> passes;
    std::memset(passes.data(), 0, sizeof passes);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        passes[chair].wPassChair = chair;
        passes[chair].wNextChair = static_cast<WORD>((chair + 1) % GAME_PLAYER);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&passes[next]);
        next = (next + 1) % passes.size();
        if (!harness.DeliverGame(SUB_S_PASS_CARD, std::span(bytes, sizeof(PassCardRecord)))) {
            state.SkipWithError("the pass was rejected");
            break;
        }
    }
}

// Registered in the table's time order: each moves the one clock forward.
BENCHMARK(BM_WholePaint_AfterRecord)->Arg(0)->Arg(1)->Arg(5)->Arg(8)->Arg(12);
BENCHMARK(BM_DrawTableView_MidGame);
BENCHMARK(BM_WholePaint_MidGame);
BENCHMARK(BM_WholePaint_AfterRecord)->Arg(22)->Arg(26)->Arg(29);
BENCHMARK(BM_DrawTableView_ResultScreen);
BENCHMARK(BM_WholePaint_ResultScreen);
BENCHMARK(BM_TipsTickPaint_ResultScreen);
BENCHMARK(BM_DeliverPassRecord);

} // namespace
