// A whole table drawn at 1024 x 720 with both piles and all groups full, the face-tile marks and an
// action animation frame; and the ready-hand guard of a discard on a listening hand.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace Galmire {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 720;

// Builds the one QApplication on the first call and returns the same object afterwards. argc and
// argv are static because Qt keeps references to them for as long as the application lives.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "Galmire_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// The harness is held by pointer so that it is made in the constructor body, after Application()
// has run. It is declared after app and is therefore destroyed first, while the app it was given
// still exists.
struct Table {
    Table() {
        Application();
        orvanta::testing::HarnessOptions options;
        options.version = TOVREL3D_FRAME_VERSION;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<orvanta::testing::TableHarness>(app, options);
        harness->Seat(0, u"小雨", 1260, US_PLAYING, GENDER_MALE);
        harness->Seat(1, u"阿兰", 2310, US_PLAYING, GENDER_FEMALE);
        harness->SetMe(0);
        started = harness->Start();
    }
    CClientEngine& Engine() { return harness->EngineAs<CClientEngine>(); }

    CClientApp app;
    std::unique_ptr<orvanta::testing::TableHarness> harness;
    bool started = false;
};

void BM_DrawTableView(benchmark::State& state) {
    Table table;
    // SkipWithError marks the run as failed but does not leave the function, so the return keeps
    // the code below away from an engine that did not start.
    if (!table.started) {
        state.SkipWithError("the frame did not start");
        return;
    }
    CTableView& view = table.Engine().TableView();
    BYTE pile[24];
    for (BYTE i = 0; i < 24; ++i) {
        // Suit in the high half, rank 1 to 9 in the low half: i = 10 gives 1 << 4 | 2 = 0x12. As 3
        // divides 9, the pattern repeats after nine tiles, so the 24 entries hold nine different
        // tiles.
        pile[i] = static_cast<BYTE>((i % 3) << 4 | (i % 9 + 1));
    }
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        view.m_discardTileControl[seat].SetDiscardTiles(pile, 24);
        for (BYTE k = 0; k < Mahjong::MAX_WEAVE_COUNT; ++k) {
            const BYTE tile = static_cast<BYTE>(0x21 + k);
            const BYTE kong[4] = {tile, tile, tile, tile};
            // The first group of a seat is four tiles 0x21, the later ones three each of 0x22 and
            // up.
            view.m_weaveTileControl[seat][k].SetWeaveTiles(kong, k == 0 ? 4 : 3);
        }
    }
    const BYTE hand[1] = {0x37};
    view.m_handTileControl.SetShowFaces(true);
    view.m_handTileControl.SetHandTiles(hand, 1, 0x21);
    view.m_userTileControl.SetTileCount(1, 1);
    view.m_tableTileControl[TOP_SEAT].SetTableTiles(pile, 14);
    const BYTE faces[FACE_TILE_COUNT] = {0x21, 0x22, 0x37, 0x05, 0};
    std::copy(std::begin(faces), std::end(faces), view.m_cbFaceTiles);
    view.m_cbFaceCount = 3;
    view.m_cbGameRunning = 1;
    view.m_cbLeftTiles = 17;
    view.SetBankerSeat(OWN_SEAT);
    view.SetDiscardMarker(TOP_SEAT);
    view.SetListenFlag(OWN_SEAT, 1, 0);
    view.SetUserAction(TOP_SEAT, Mahjong::ACTION_PUNG, 1);
    view.m_cbActionFrame = 4;
    view.m_tickerText = u"欢迎来到二人麻将！报听之后只能打出不破坏听牌的牌。";

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    // The view is filled once above, so the loop times the drawing alone. constBits() reads the
    // pixels without detaching the image, where bits() could add a copy.
    for (auto _ : state) {
        view.DrawTableView(&dc, kWidth, kHeight);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawTableView)->Unit(benchmark::kMillisecond);

void BM_CheckDiscardKeepsReady(benchmark::State& state) {
    Table table;
    if (!table.started) {
        state.SkipWithError("the frame did not start");
        return;
    }
    CClientEngine& engine = table.Engine();
    // A listening banker: 1-9 of characters, a pair of east winds, bamboo 1 and 2, and the drawn tile.
    auto start = ZeroedRecord<GameStartRecord>();
    start.wBankerChair = 0;
    start.wCurrentChair = 0;
    const BYTE tiles[14] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                            0x08, 0x09, 0x31, 0x31, 0x11, 0x12, 0x25};
    std::copy(std::begin(tiles), std::end(tiles), start.cbTiles);
    table.harness->DeliverGame(SUB_S_GAME_START, start);
    engine.SendMessage(IDM_LISTEN_CARD, 0, 0);
    for (auto _ : state) {
        // Without 0x25 the hand is three runs, the pair 0x31 and 0x11 0x12 waiting for 0x13, so it
        // stays ready. Giving up 0x31 breaks the pair and the wait, so the two calls take both
        // outcomes.
        benchmark::DoNotOptimize(engine.CheckDiscardKeepsReady(0x25));
        benchmark::DoNotOptimize(engine.CheckDiscardKeepsReady(0x31));
    }
    // Two discards are checked in each iteration, so the item rate is per check.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CheckDiscardKeepsReady)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Galmire
