// A whole paint of the table view at 1024 x 720 with every control full: four walls, piles of 24, four
// groups a seat, the concealed tiles, the own hand with its drawn tile, laid-down hands, the four result
// cards, the kong amounts and a running clock.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using namespace Mennick;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

// The remainder keeps the index inside the 27 kinds, so callers can pass products without a range
// check: TileAt(28) gives the same tile as TileAt(1).
BYTE TileAt(int i) {
    return Mahjong::CTileLogic::IndexToTile(static_cast<BYTE>(i % 27));
}

// The Qt application and a full table; made once, on first use.
class Table {
public:
    // A function-local static is built once. If the constructor throws, nothing is kept and the
    // next call tries again. Both benchmarks get this one table, so whatever one changes in the
    // view the other sees.
    static Table& Instance() {
        static Table table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    Table() {
        // The last argument 0 keeps a value the caller has already set, so another platform can be
        // chosen from the environment. Both variables must be set before QApplication is made,
        // because Qt picks its platform plugin there.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.viewWidth = 1024;
        options.viewHeight = 720;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        harness->SetMe(0, false);
        const char16_t* names[GAME_PLAYER] = {u"小雨", u"阿兰", u"老周", u"春生"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, names[chair], 1000);
        }
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        Fill(View());
        harness->Frame().SetGameClock(0, IDI_OPERATE_CARD, OPERATE_SECONDS);
    }

    static void Fill(CTableView& view) {
        BYTE pile[Mahjong::MAX_DISCARD_COUNT];
        for (int i = 0; i < Mahjong::MAX_DISCARD_COUNT; ++i) {
            // 5 shares no factor with 27, so no tile comes back before the 28th entry: the indices
            // run 0, 5, 10, 15, 20, 25, then 30 wraps to 3.
            pile[i] = TileAt(i * 5);
        }
        BYTE hand[13];
        for (int i = 0; i < 13; ++i) {
            hand[i] = TileAt(i * 2);
        }
        // One record is reused for the four seats and is not cleared between them, so the lostTo
        // entries add up: the card of seat 0 has one, that of seat 3 has four.
        auto info = ZeroedRecord<ResultCardInfo>();
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            view.m_wallControl[seat].SetWallTiles(1, 1, Mahjong::WALL_LENGTH);
            view.m_discardControl[seat].SetDiscardTiles(pile, Mahjong::MAX_DISCARD_COUNT);
            view.m_tableControl[seat].SetTableTiles(hand, 13);
            for (int i = 0; i < MAX_WEAVE; ++i) {
                BYTE tiles[4];
                // The array starts uninitialised; count tells SetWeaveTiles how much of it was
                // filled.
                const BYTE count =
                    Mahjong::CTileLogic::GetWeaveTiles(i == 3 ? 0x10 : 0x08, TileAt(i * 7), tiles);
                view.m_weaveControl[seat][i].SetWeaveTiles(tiles, count);
            }
            // Five characters are the four of the name and its terminating zero.
            std::copy_n(u"玩家名字", 5, info.names[seat]);
            info.viewSeat = seat;
            info.winOrder = static_cast<BYTE>(seat % 4);
            info.providerSeat = static_cast<WORD>((seat + 1) % 4);
            info.score = seat % 2 == 0 ? 12 : -4;
            info.winRights = CHR_QING_YI_SE | CHR_DA_DUI_ZI | CHR_GANG_SHANG_HUA;
            info.rootCount = 1;
            info.kongMoney = 6;
            info.lostTo[(seat + 2) % 4] = 4;
            view.m_resultCard[seat].SetResult(info);
        }
        for (auto& user : view.m_userControl) {
            user.SetTileCount(13, 1);
        }
        view.m_handControl.SetHandTiles(hand, 13, TileAt(20));
        view.m_handControl.SetShowFaces(true);
        view.SetBankerUser(2);
        view.SetCurrentUser(1);
        view.SetDiscardUser(3);
        view.SetOutCardInfo(0, TileAt(4));
        view.SetStatusFlag(true, false);
        const INT64 amounts[SEAT_COUNT] = {-2, 6, -2, -2};
        view.SetKongScore(1, 1, amounts);
    }

    char name[16] = "Mennick_bench";
    // QApplication keeps references to argc and argv, so they are members declared ahead of it and
    // are destroyed after it. The harness comes last for the same reason: it goes before the app
    // it was given.
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    std::unique_ptr<TableHarness> harness;
};

void PaintNow(CWnd& window) {
    // UpdateWindow paints only what is marked invalid, so without this call the loop would time
    // nothing. FALSE asks for no background erase.
    window.Invalidate(FALSE);
    window.UpdateWindow();
}

// The view's paint: its draw into the back buffer and the copy.
void BM_WholePaint_FullTable(benchmark::State& state) {
    // Fetched ahead of the loop, so building the table is not timed.
    CTableView& view = Table::Instance().View();
    for (auto _ : state) {
        PaintNow(view);
        benchmark::ClobberMemory();
    }
}

// The same table in play: no result cards.
void BM_WholePaint_InPlay(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    // The table is shared, and the library may call this function several times while it settles
    // the iteration count. The results are therefore saved here and put back after the loop;
    // otherwise a second call would save cleared cards.
    ResultCardInfo infos[SEAT_COUNT];
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        infos[seat] = view.m_resultCard[seat].Info();
        view.m_resultCard[seat].ClearResult();
    }
    for (auto _ : state) {
        PaintNow(view);
        benchmark::ClobberMemory();
    }
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        view.m_resultCard[seat].SetResult(infos[seat]);
    }
}

BENCHMARK(BM_WholePaint_FullTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePaint_InPlay)->Unit(benchmark::kMicrosecond);

} // namespace
