// The table at its busiest: a whole draw with five hands, stacks, the pot and 100 chips in flight at
// 1024 x 720, and one tick of the chip timer over 200 chips.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/CDC.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using namespace Jorvale;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 720;

// The Qt application and a client at a table of five, made once on first use.
class BusyTable {
public:
    static BusyTable& Instance() {
        static BusyTable table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

    // Five full hands face up, a stack at every seat, a pot of chips and `flying` chips on their way to the
    // seats; the chips are slow enough never to land while measured.
    void Fill(int potChips, int flying) {
        CTableView& view = View();
        view.FreeAllChips();
        const BYTE hands[GAME_PLAYER][HAND_CARD_COUNT] = {{0x01, 0x12, 0x23, 0x34, 0x05},
                                                          {0x16, 0x27, 0x38, 0x09, 0x1A},
                                                          {0x2B, 0x3C, 0x0D, 0x11, 0x22},
                                                          {0x33, 0x04, 0x15, 0x26, 0x37},
                                                          {0x08, 0x19, 0x2A, 0x3B, 0x0C}};
        for (WORD seat = 0; seat < VIEW_CHAIRS; ++seat) {
            view.m_cardControl[seat].SetCards(hands[seat], HAND_CARD_COUNT);
            view.m_cardControl[seat].m_holeShown = 1;
            view.m_stackAmount[seat] = 56789;
            view.m_tableScore[seat] = 123456;
            view.m_endScoreShown[seat] = view.m_endScoreTarget[seat] = seat % 2 == 0 ? 4321 : -1234;
        }
        for (int i = 0; i < potChips; ++i) {
            view.m_chipsInPot.Add().SetMotion(static_cast<WORD>(i % CHIP_KINDS), 5, 1'000'000, 400 + i % 150,
                                              220 + i % 140, 600, 300, true);
        }
        for (int i = 0; i < flying; ++i) {
            const WORD seat = static_cast<WORD>(i % VIEW_CHAIRS);
            ChipMotion& chip = view.m_chipsToSeat.Add();
            chip.SetMotion(static_cast<WORD>(i % CHIP_KINDS), seat, 1'000'000'000, 100 + 8 * i, 600, 512, 300,
                           false);
            chip.m_value = CHIP_VALUES[chip.m_kind];
        }
        view.m_potAmount = 987654;
    }

private:
    BusyTable() {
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
        const char16_t* names[GAME_PLAYER] = {u"阿兰", u"小雨", u"老周", u"大黄", u"石头"};
        harness->SetMe(1);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, names[chair], 123456789, US_PLAYING);
        }
    }

    char name[16] = "Jorvale_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void BM_DrawBusyTable(benchmark::State& state) {
    BusyTable& table = BusyTable::Instance();
    table.Fill(40, 100);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, kViewWidth, kViewHeight);
    dc.SelectObject(&bitmap);
    for (auto _ : state) {
        table.View().DrawTableView(&dc, kViewWidth, kViewHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBusyTable)->Unit(benchmark::kMillisecond);

void BM_ChipTimerStep(benchmark::State& state) {
    BusyTable& table = BusyTable::Instance();
    table.Fill(100, 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.View().StepChips());
    }
}
BENCHMARK(BM_ChipTimerStep)->Unit(benchmark::kMicrosecond);

} // namespace
