// A full paint of the table at its busiest: four seats, every one with a split pair of hands of
// several cards, stakes, values, arrows and the doubled and insured marks, at 1024 x 720.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "CardTesting/CardBytes.h"
#include "classlib/CDC.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using namespace Quessa;
using namespace CardTesting;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 720;

// The state that puts the most marks on the table: in each seat hand 0 has stood and doubled while
// hand 1 is insured. The stakes run from 1234567 to 4938268, so seven digits are drawn for each.
StatusGetCardRecord BusyTable() {
    auto record = ZeroedRecord<StatusGetCardRecord>();
    record.lCellScore = 10;
    record.wBankerUser = 3;
    const BYTE hands[GAME_PLAYER][HAND_COUNT][4] = {
        {{Heart(3), Club(8), Spade(2), Diamond(4)}, {Heart(9), Diamond(8), Club(2), 0}},
        {{Diamond(A), Club(A), Heart(5), 0}, {Spade(6), Heart(A), Club(9), Diamond(2)}},
        {{Club(K), Spade(K), Heart(2), 0}, {Diamond(3), Heart(K), Spade(5), Club(3)}},
        {{Club(4), Spade(7), Heart(4), Diamond(5)}, {Spade(3), Heart(6), Diamond(6), 0}},
    };
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.lTableScore[chair] = 1234567 * (chair + 1);
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            BYTE count = 0;
            for (BYTE card : hands[chair][hand]) {
                // A zero only fills up the shorter hands. Heart(9), Diamond(8), Club(2), 0 is
                // stored as three cards with a count of 3, so the cards lie without gaps and the
                // count matches them.
                if (card != 0) {
                    record.cbHandCardData[chair][hand][count++] = card;
                }
            }
            record.cbCardCount[chair][hand] = count;
        }
        record.cbStopCard[chair][0] = 1;
        record.cbDoubleCard[chair][0] = 1;
        record.cbInsureCard[chair][1] = 1;
    }
    return record;
}

// The Qt application and the client at the busy table; made once, on first use.
class BusyView {
public:
    // Both benchmarks share this one object, since Qt allows a single application object at a
    // time. A constructor that throws leaves the static unset, and the next call tries again.
    static BusyView& Instance() {
        static BusyView view;
        return view;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    BusyView() {
        // Qt chooses its platform plugin while QApplication is constructed, so this has to come
        // first. The final 0 keeps a value that the environment already has.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.chairs = GAME_PLAYER;
        options.viewWidth = kViewWidth;
        options.viewHeight = kViewHeight;
        harness = std::make_unique<TableHarness>(app, options);
        // A failed start or a rejected table throws, so no figure is ever taken from an empty
        // table.
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        const char16_t* names[GAME_PLAYER] = {u"小雨", u"阿兰", u"老周", u"大庄"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, names[chair], 100000, US_PLAYING);
        }
        harness->SetMe(1);
        if (!harness->DeliverStatus(GS_GET_CARD, BusyTable())) {
            throw std::runtime_error("the table was rejected");
        }
        harness->RenderView();
    }

    // QApplication keeps using argc and argv for its whole life, so they are members declared
    // ahead of it. Members are destroyed in reverse order: the harness goes first, then the
    // client, then the application, then these.
    char name[16] = "Quessa_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

// Calls the drawing routine directly on a bitmap made before the loop, so neither the invalidation
// nor the copy to the window counts.
void BM_DrawTableView_SplitHandsAtFourSeats(benchmark::State& state) {
    CTableView& view = BusyView::Instance().View();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, kViewWidth, kViewHeight);
    dc.SelectObject(&bitmap);
    for (auto _ : state) {
        view.DrawTableView(&dc, kViewWidth, kViewHeight);
        benchmark::ClobberMemory();
    }
}

// The view's own paint: the draw into its back buffer and the copy to the window's image.
void BM_WholePaint_SplitHandsAtFourSeats(benchmark::State& state) {
    CTableView& view = BusyView::Instance().View();
    for (auto _ : state) {
        // UpdateWindow paints only what is marked invalid; without this call in each pass the
        // later passes would have nothing to paint.
        view.Invalidate(FALSE);
        view.UpdateWindow();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DrawTableView_SplitHandsAtFourSeats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePaint_SplitHandsAtFourSeats)->Unit(benchmark::kMicrosecond);

} // namespace
