// The table in play: the view's whole draw at 1024 x 720 with four table rows, card backs, point cards
// and an animation frame; and the own hand control's paint of 33 cards.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "testing/TableHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using namespace Fenrow;
using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 720;

// The Qt application and the client at a table of four; made once, on first use.
class Table {
public:
    // The static is built on the first call, from inside a benchmark body, so merely registering
    // the benchmarks starts no client. If the constructor throws, the next call tries again.
    static Table& Instance() {
        static Table table;
        return table;
    }
    CTableView& View() { return harness->EngineAs<CClientEngine>().TableView(); }

private:
    Table() {
        // Relative paths are resolved from the executable's directory after this, wherever the
        // benchmark was started from.
        std::filesystem::current_path(std::filesystem::canonical("/proc/self/exe").parent_path());
        // The last argument 0 keeps a value already set in the environment. Qt reads its platform
        // when QApplication is constructed, so this has to come first.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = std::make_unique<QApplication>(argc, argv);
        HarnessOptions options;
        options.version = TOVREL3D_FRAME_VERSION;
        options.viewWidth = kViewWidth;
        options.viewHeight = kViewHeight;
        options.chairs = GAME_PLAYER;
        harness = std::make_unique<TableHarness>(app, options);
        if (!harness->Start()) {
            throw std::runtime_error("the client does not start");
        }
        const char16_t* names[GAME_PLAYER] = {u"小雨", u"阿兰", u"老周", u"晓梅"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness->Seat(chair, names[chair], 1000);
        }
        harness->SetMe(0);
    }

    char name[16] = "Fenrow_bench";
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // members declared ahead of it and outlive it.
    char* argv[2] = {name, nullptr};
    int argc = 1;
    std::unique_ptr<QApplication> application;
    CClientApp app;
    // Members are destroyed in reverse order: the harness goes before the app it was given, and
    // QApplication goes last.
    std::unique_ptr<TableHarness> harness;
};

// A trick in play: five cards a seat, the other seats' backs, 14 point cards, the tractor's 13th frame.
void SetUpTrick(CTableView& view) {
    view.m_gameRunning = 1;
    view.m_backsShown = 1;
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        for (BYTE i = 0; i < 5; ++i) {
            // The seat is the high nibble and the value the low one: seat 2 gets 0x23 to 0x27.
            view.m_tableCards[seat][i] = static_cast<BYTE>(seat << 4 | (i + 3));
        }
        view.m_tableCount[seat] = 5;
        view.m_backCount[seat] = 20;
    }
    for (BYTE i = 0; i < 14; ++i) {
        // The three cards alternate: over 14 entries 0x05 and 0x1A come five times each and 0x2D
        // four times.
        view.m_pointCards[i] = static_cast<BYTE>(i % 3 == 0 ? 0x05 : i % 3 == 1 ? 0x1A : 0x2D);
    }
    view.m_pointCardCount = 14;
    view.m_bankerChair = 0;
    view.m_bankerViewChair = OWN_SEAT;
    view.m_trumpColor = 0x20;
    view.m_callCardCount = 2;
    view.m_points = 45;
    view.m_tractorShown = 1;
    // Twelve frames of 673 px lie to the left, so the source starts at x = 8076.
    view.m_aniSrcX = 12 * 673;
    view.m_aniX = 172;
    view.m_aniY = 242;
}

void BM_DrawTableView_Trick(benchmark::State& state) {
    CTableView& view = Table::Instance().View();
    SetUpTrick(view);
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

void BM_HandControlPaint_33Cards(benchmark::State& state) {
    CCardControl& hand = Table::Instance().View().m_handCardControl;
    BYTE cards[MAX_HAND_CARDS];
    BYTE raised[MAX_HAND_CARDS];
    for (BYTE i = 0; i < MAX_HAND_CARDS; ++i) {
        // Since 4 and 13 share no factor, the first 31 entries are all different suited cards.
        // Entries 31 and 32 become 0x41 and 0x42.
        cards[i] = i < 31 ? static_cast<BYTE>((i % 4) << 4 | (i % 13 + 1)) : static_cast<BYTE>(0x41 + i - 31);
        raised[i] = i % 5 == 0 ? 1 : 0;
    }
    hand.SetCards(cards, raised, MAX_HAND_CARDS);
    for (auto _ : state) {
        // UpdateWindow paints only what is marked invalid, so without this call later passes would
        // have nothing to paint.
        hand.Invalidate(FALSE);
        hand.UpdateWindow();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DrawTableView_Trick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandControlPaint_33Cards)->Unit(benchmark::kMillisecond);

} // namespace
