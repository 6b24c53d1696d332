// One whole frame of the table: eight seats with their avatars, names and scores, cards and chip
// stacks, the board, the pot, and cards and chips in flight, at 1024 x 720.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace Ivrenna {
namespace {

using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// QApplication keeps references to argc and argv, so they are static and outlive it. The platform
// is chosen before construction, because Qt reads the variable then, and offscreen needs no
// display.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "Ivrenna_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto bytes = orvanta::BytesWithoutPadding(record);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// The suit goes in the high four bits and the value in the low four: Card(3, 13) is 0x3D.
BYTE Card(BYTE suit, BYTE value) {
    return static_cast<BYTE>(suit << 4 | value);
}

void BM_DrawFullTable(benchmark::State& state) {
    Application();
    CClientApp app;
    HarnessOptions options;
    options.chairs = GAME_PLAYER;
    TableHarness harness(app, options);
    if (!harness.Start()) {
        state.SkipWithError("the client did not start");
        return;
    }
    constexpr WORD ME = 2;
    harness.SetMe(ME, true, true);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        harness.Seat(chair, u"玩家名字", 123456 + chair, US_PLAYING, static_cast<BYTE>(chair % 2), chair);
    }
    harness.DeliverStatus(GS_FREE, BytesOf(ZeroedRecord<StatusFreeRecord>()));
    auto start = ZeroedRecord<GameStartRecord>();
    start.currentChair = 3;
    start.bankerChair = 0;
    start.bigBlindChair = 1;
    start.cellScore = 10;
    start.maxScore = 5000;
    // The suit shifts with the chair, so no two seats share a card: chair 0 holds value 5 in suit
    // 1, while chair 4 holds value 5 in suit 0.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        start.handCards[chair][0] = Card(static_cast<BYTE>(chair % 4), static_cast<BYTE>(chair + 1));
        start.handCards[chair][1] = Card(static_cast<BYTE>((chair + 1) % 4), static_cast<BYTE>(chair + 5));
    }
    harness.DeliverGame(SUB_S_GAME_START, BytesOf(start));
    harness.Advance(4000);
    auto& engine = harness.EngineAs<CClientEngine>();
    CTableView& view = engine.TableView();
    const BYTE board[BOARD_COUNT] = {Card(0, 10), Card(1, 11), Card(2, 12), Card(3, 13), Card(0, 1)};
    // From here the view is filled directly instead of by playing the streets through server
    // records. This happens after the game start has been delivered and given time to run.
    view.m_boardControl.SetCards(board, BOARD_COUNT);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.m_cardControl[chair].SetCards(start.handCards[chair], HOLE_COUNT);
        // Street chips differ by seat, from 1234 at chair 0 up to 9011 at chair 7.
        view.SetStreetChips(chair, 1234 + 1111 * chair);
        view.SetHandTotal(chair, 500);
    }
    view.SetPotChips(98765);
    // Flights under way: chips from every seat and a card to the board.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.MoveChips(chair, CHIPS_TABLE_TO_POT, 2345);
    }
    view.DispatchCard(2, CARD_FOLD, 0);
    // A short advance after starting the flights leaves them under way. The timed loop never
    // advances the harness, so its cost is drawing alone.
    harness.Advance(120);

    CRect client;
    view.GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 1024, 720);
    dc.SelectObject(&bitmap);
    for (auto _ : state) {
        view.DrawTableView(&dc, 1024, 720);
        // Makes the compiler treat the drawn pixels as observed, so the writes can't be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ivrenna
