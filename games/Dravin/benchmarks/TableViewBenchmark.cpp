// A whole table drawn at 1024 x 720: both hands of 27 cards and both played rows, the seats, the
// score panel and the bomb scores.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "testing/TableHarness.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Dravin {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 720;

QApplication& Application() {
    // QApplication keeps references to argc and argv, so both must live as long as it does. Being
    // static, it is also built once, though the library may call the benchmark function several
    // times.
    static int argc = 1;
    static char name[] = "Dravin_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

std::vector<BYTE> Hand(BYTE firstSuit) {
    std::vector<BYTE> cards;
    for (BYTE i = 0; i < HAND_COUNT; ++i) {
        // Each suit gives 13 cards and the 27th starts a third: Hand(2) is all of suits 2 and 3,
        // then 0x01, because suit 4 wraps to 0.
        const BYTE suit = static_cast<BYTE>((firstSuit + i / 13) % 4);
        cards.push_back(static_cast<BYTE>(suit << 4 | (i % 13 + 1)));
    }
    return cards;
}

void BM_DrawTableView(benchmark::State& state) {
    // Qt needs its application object before any widget exists, so this precedes the app and the
    // harness.
    Application();
    CClientApp app;
    orvanta::testing::HarnessOptions options;
    options.version = TOVREL3D_FRAME_VERSION;
    options.chairs = GAME_PLAYER;
    orvanta::testing::TableHarness harness(app, options);
    if (!harness.Start()) {
        state.SkipWithError("the frame did not start");
        // SkipWithError only marks the run as failed; without the return the code would go on to
        // use an engine that did not start.
        return;
    }
    harness.Seat(0, u"小雨", 1260, US_PLAYING, GENDER_MALE);
    harness.Seat(1, u"阿兰", 2310, US_PLAYING, GENDER_FEMALE);
    harness.SetMe(0);
    auto& engine = harness.EngineAs<CClientEngine>();
    CTableView& view = engine.TableView();
    const std::vector<BYTE> own = Hand(0);
    const std::vector<BYTE> other = Hand(2);
    view.m_handCardControl[OWN_SEAT].SetShowFace(1);
    view.m_handCardControl[OWN_SEAT].SetCards(own.data(), HAND_COUNT);
    view.m_handCardControl[OTHER_SEAT].SetCards(other.data(), HAND_COUNT);
    // The played rows repeat cards still in the hands. Only drawing is measured, so the table need
    // not be a reachable position.
    view.m_outCardControl[OWN_SEAT].SetCards(own.data(), 12);
    view.m_outCardControl[OTHER_SEAT].SetCards(other.data(), 12);
    view.SetCardCount(OTHER_SEAT, HAND_COUNT);
    view.SetBombScores(8, 4, 16);
    view.SetBaseScore(50);
    view.m_btScorePanel.ShowWindow(SW_SHOW);
    view.SendMessage(WM_COMMAND, IDC_SCORE_PANEL, 0);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    for (auto _ : state) {
        view.DrawTableView(&dc, kWidth, kHeight);
        // constBits, unlike bits, never detaches the image, so no pixel copy enters the timing.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawTableView)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Dravin
