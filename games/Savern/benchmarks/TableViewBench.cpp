// A whole paint of the table view and its card controls at 1024 x 720 in the middle of a hand: the
// own 16 cards with one raised, three played areas, the names with their counts, pass marks, bomb
// counters and a running clock.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using namespace Savern;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr WORD ME = 0;
constexpr WORD RIGHT = 1;
constexpr WORD LEFT = 2;

const BYTE kHand[HAND_COUNT] = {0x33, 0x04, 0x25, 0x16, 0x07, 0x38, 0x29, 0x1A,
                                0x0B, 0x3C, 0x2D, 0x14, 0x05, 0x26, 0x37, 0x08};

std::vector<BYTE> PlayBytes(WORD chair, WORD next, std::vector<BYTE> cards) {
    auto record = ZeroedRecord<OutCardRecord>();
    record.cardCount = static_cast<BYTE>(cards.size());
    record.nextChair = next;
    record.outChair = chair;
    std::copy(cards.begin(), cards.end(), record.cards);
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return {bytes, bytes + OUT_CARD_HEADER + cards.size()};
}

// The Qt application and a table in the middle of a hand; made once, on first use.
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
        HarnessOptions options;
        options.viewWidth = 1024;
        options.viewHeight = 720;
        harness = std::make_unique<TableHarness>(app, options);
        harness->SetMe(ME, false);
        harness->Seat(ME, u"小雨", 1260);
        harness->Seat(RIGHT, u"阿兰", 2310);
        harness->Seat(LEFT, u"老周", 880);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        auto deal = ZeroedRecord<GameStartRecord>();
        deal.startChair = LEFT;
        deal.currentChair = LEFT;
        std::copy(std::begin(kHand), std::end(kHand), deal.handCards);
        const auto* dealBytes = reinterpret_cast<const BYTE*>(&deal);
        const bool dealt =
            harness->DeliverGame(SUB_S_GAME_START, std::span(dealBytes, sizeof deal)) &&
            harness->DeliverGame(SUB_S_OUT_CARD, PlayBytes(LEFT, ME, {0x3D, 0x2D, 0x1D, 0x0D}));
        if (!dealt) {
            throw std::runtime_error("the hand was rejected");
        }
        CTableView& view = View();
        const BYTE right[] = {0x39, 0x28, 0x17, 0x06, 0x35};
        const BYTE own[] = {0x3A, 0x2A};
        view.m_playedCardControl[2].SetCards(right, 5);
        view.m_playedCardControl[1].SetCards(own, 2);
        view.SetPassMark(2, 1);
        view.SetBombCount(0, 1);
        view.SetBombCount(1, 2);
        view.SetCellScore(5);
        view.m_handCardControl.RaiseCards(&kHand[6], 1);
    }

    char name[16] = "Savern_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void PaintNow(CWnd& window) {
    window.Invalidate(FALSE);
    window.UpdateWindow();
}

// The view's paint (its draw into the back buffer and the copy) and each card control's paint.
void BM_WholePaint_MidHand(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    for (auto _ : state) {
        PaintNow(view);
        PaintNow(view.m_handCardControl);
        for (CCardControl& played : view.m_playedCardControl) {
            PaintNow(played);
        }
        benchmark::ClobberMemory();
    }
}

// The view's paint alone.
void BM_ViewPaint_MidHand(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    for (auto _ : state) {
        PaintNow(view);
        benchmark::ClobberMemory();
    }
}

// The own hand's paint alone: 16 cards through the double buffer.
void BM_HandPaint_MidHand(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    for (auto _ : state) {
        PaintNow(view.m_handCardControl);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_WholePaint_MidHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewPaint_MidHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandPaint_MidHand)->Unit(benchmark::kMicrosecond);

} // namespace
