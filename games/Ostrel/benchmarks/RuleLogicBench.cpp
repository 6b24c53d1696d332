// The rule model's hot paths: a stone that takes a 100-stone group, and an area count in mid-game.
#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace Ostrel;

// A 10 x 10 white block in the corner, closed by black on the column x = 10 and the row y = 10 but for
// (9, 10): the black stone there takes 100 stones.
struct HundredStones {
    CRuleLogic model;
    BYTE x = 0;
    BYTE y = 0;
    HundredStones() {
        BYTE captured[PointCount][2];
        WORD count = 0;
        for (BYTE bx = 0; bx < 10; ++bx) {
            for (BYTE by = 0; by < 10; ++by) {
                model.ReplayStone(bx, by, ColourWhite, captured, count);
            }
        }
        for (BYTE i = 0; i < 10; ++i) {
            model.ReplayStone(10, i, ColourBlack, captured, count);
            if (i < 9) {
                model.ReplayStone(i, 10, ColourBlack, captured, count);
            }
        }
        x = 9;
        y = 10;
    }
};

void BM_PlaceStoneTaking100(benchmark::State& state) {
    HundredStones position;
    BYTE captured[PointCount][2];
    WORD count = 0;
    for (auto _ : state) {
        const WORD number = position.model.PlaceStone(position.x, position.y, ColourBlack, captured, count);
        if (count != 100) {
            throw std::runtime_error("the position does not take 100 stones");
        }
        benchmark::DoNotOptimize(number);
        state.PauseTiming();
        position.model.TakeBackMoves(1);
        state.ResumeTiming();
    }
}

void BM_CountAreaMidGame(benchmark::State& state) {
    CRuleLogic model;
    BYTE captured[PointCount][2];
    WORD count = 0;
    unsigned seed = 7;
    for (int i = 0; i < 140; ++i) {
        seed = seed * 1103515245u + 12345u;
        const BYTE x = static_cast<BYTE>((seed >> 8) % 19);
        const BYTE y = static_cast<BYTE>((seed >> 16) % 19);
        if (model.GetColour(x, y) == ColourEmpty) {
            model.ReplayStone(x, y, static_cast<BYTE>(1 + i % 2), captured, count);
        }
    }
    auto result = ZeroedRecord<CountResult>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.CountArea(&result));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PlaceStoneTaking100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountAreaMidGame)->Unit(benchmark::kMicrosecond);

} // namespace
