// The own turn's search work on a 20-card hand: the hint list and the quick-select buttons, through the
// engine in a headless frame; and one frame of that table drawn at 1024 x 720.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace Vizu {
namespace {

using orvanta::testing::TableHarness;

// A table in play whose own chair holds twenty cards and must beat a pair of fours.
class TwentyCardTable {
public:
    static TwentyCardTable& Instance() {
        static TwentyCardTable table;
        return table;
    }
    CClientEngine& Engine() { return harness->EngineAs<CClientEngine>(); }

private:
    TwentyCardTable() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        harness = std::make_unique<TableHarness>(app, TOVREL3D_FRAME_VERSION);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        harness->SetMe(0);
        harness->Seat(0, u"A");
        harness->Seat(1, u"B");
        harness->Seat(2, u"C");
        auto status = ZeroedRecord<StatusPlayRecord>();
        status.clocks = {15, 15, 15, 20, 30, 20};
        status.bankerChair = 0;
        status.currentChair = 0;
        status.turnChair = 1;
        status.turnCount = 2;
        status.turnCards[0] = 0x14;
        status.turnCards[1] = 0x04;
        status.backCards[0] = 0x07;
        status.backCards[1] = 0x27;
        status.backCards[2] = 0x37;
        const BYTE hand[MAX_CARD_COUNT] = {0x4F, 0x4E, 0x01, 0x11, 0x21, 0x31, 0x0D, 0x1D, 0x2D, 0x0C,
                                           0x1C, 0x0B, 0x1B, 0x0A, 0x09, 0x08, 0x17, 0x06, 0x05, 0x03};
        std::copy(hand, hand + MAX_CARD_COUNT, status.handCards[0]);
        status.handCount[0] = MAX_CARD_COUNT;
        status.handCount[1] = status.handCount[2] = 17;
        if (!harness->DeliverStatus(GS_PLAY, status)) {
            throw std::runtime_error("the status record is refused");
        }
    }

    char name[16] = "Vizu_bench";
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void BM_HintListAndQuickSelectButtons(benchmark::State& state) {
    CClientEngine& engine = TwentyCardTable::Instance().Engine();
    const CRuleLogic logic;
    const auto& table = engine.GetState();
    for (auto _ : state) {
        CardSearchResult hints = {};
        benchmark::DoNotOptimize(logic.FindBeatingPlays(table.handCards[0], table.handCount[0],
                                                        table.turnCards, table.turnCount, &hints));
        engine.UpdateQuickSelectButtons();
        benchmark::DoNotOptimize(hints);
    }
}
BENCHMARK(BM_HintListAndQuickSelectButtons);

// Full rows, marks, warnings, the multiple animation and the buttons and the multiplier panel on the
// table in play.
CTableView& BusyView() {
    CTableView& view = TwentyCardTable::Instance().Engine().TableView();
    static const bool dressed = [&view] {
        const BYTE pile[] = {0x0A, 0x1A, 0x2A, 0x3A, 0x08, 0x18, 0x28, 0x38, 0x09, 0x19};
        view.m_playedRow[0].SetCardData(pile, 10);
        view.m_playedRow[2].SetCardData(pile, 10);
        view.SetPassMark(2, 1);
        view.SetCallMark(0, 1);
        view.SetCardCountWarning(ALL_SEATS, true);
        view.ShowMultiplierPanel(true);
        return true;
    }();
    (void)dressed;
    return view;
}

void RunFrames(benchmark::State& state, CTableView& view) {
    CD3DDevice* device = view.Device();
    for (auto _ : state) {
        if (!view.DoubleAnimationShown()) {
            view.ShowDoubleAnimation(true, 3);
        }
        view.StepAnimations();
        device->BeginScene();
        view.DrawTableView(device, device->GetWidth(), device->GetHeight());
        device->EndScene();
    }
}
void BM_TableFrame(benchmark::State& state) {
    CTableView& view = BusyView();
    view.m_scoreWindow.CloseScoreWindow();
    RunFrames(state, view);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

// The same with the game's score window open over it as well (the end of a game).
void BM_TableFrameWithScoreWindow(benchmark::State& state) {
    CTableView& view = BusyView();
    auto score = ZeroedRecord<GameScoreData>();
    score.meChair = 0;
    score.gameScore[0] = 480;
    view.ShowGameScore(score);
    RunFrames(state, view);
    view.m_scoreWindow.CloseScoreWindow();
}
BENCHMARK(BM_TableFrameWithScoreWindow)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Vizu
