#include "tests/BoardSetup.h"

#include <benchmark/benchmark.h>

namespace Lomaris {
namespace {

// A mated side tries every move before it answers, the engine's worst case on each click.
void BM_HasNoEscapeWhenMated(benchmark::State& state) {
    CRuleLogic logic;
    ArrangePosition(logic,
                    {{R_GENERAL, 3, 9}, {Black(R_GENERAL), 4, 0}, {R_CHARIOT, 0, 0}, {R_CHARIOT_2, 8, 1}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.HasNoEscape(COLOUR_BLACK));
    }
}
BENCHMARK(BM_HasNoEscapeWhenMated);

// A take-back replays the whole game from the opening.
void BM_TakeBackFromALongGame(benchmark::State& state) {
    const ChessMove shuffle[] = {{0, 9, 0, 8}, {0, 0, 0, 1}, {0, 8, 0, 9}, {0, 1, 0, 0}};
    CRuleLogic game;
    bool givesCheck = false;
    for (int i = 0; i < 200; ++i) {
        const ChessMove& move = shuffle[i % 4];
        game.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, nullptr);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.TakeBackMoves(199));
        state.PauseTiming();
        const ChessMove& move = shuffle[199 % 4];
        game.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeBackFromALongGame);

} // namespace
} // namespace Lomaris
