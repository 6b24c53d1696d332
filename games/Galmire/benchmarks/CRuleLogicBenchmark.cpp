// The win test and the ready-hand search, which run on the window thread after every draw.
#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

using Galmire::CRuleLogic;
using Galmire::CWinRights;
using Mahjong::TILE_KIND_COUNT;

using Counts = std::array<BYTE, TILE_KIND_COUNT>;

// Concealed hands of the given size drawn from a full set of 136 tiles.
std::vector<Counts> RandomHands(int count, int size) {
    std::vector<BYTE> wall;
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        wall.insert(wall.end(), 4, index);
    }
    std::mt19937 random(11);
    std::vector<Counts> hands(static_cast<std::size_t>(count));
    for (Counts& hand : hands) {
        std::shuffle(wall.begin(), wall.end(), random);
        hand.fill(0);
        for (int i = 0; i < size; ++i) {
            ++hand[wall[static_cast<std::size_t>(i)]];
        }
    }
    return hands;
}

// One-suit hands: the richest in decompositions and in waits.
std::vector<Counts> OneSuitHands() {
    return {
        {3, 1, 1, 1, 1, 1, 1, 1, 3}, // nine gates, waiting on all nine
        {2, 3, 3, 3, 2},             // many overlapping runs
        {0, 0, 0, 0, 1, 3, 3, 3, 3}, // the most candidate groups
        {1, 1, 2, 2, 3, 3, 1},
    };
}

void BM_CheckWinRandomHands(benchmark::State& state) {
    const CRuleLogic logic;
    const auto hands = RandomHands(256, 13);
    CWinRights rights;
    std::size_t i = 0;
    for (auto _ : state) {
        const Counts& hand = hands[i++ % hands.size()];
        for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
            benchmark::DoNotOptimize(
                logic.CheckWin(hand.data(), nullptr, 0, CRuleLogic::IndexToTile(index), rights, false));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * TILE_KIND_COUNT);
}
BENCHMARK(BM_CheckWinRandomHands);

void BM_CheckWinOneSuitHands(benchmark::State& state) {
    const CRuleLogic logic;
    const auto hands = OneSuitHands();
    CWinRights rights;
    for (auto _ : state) {
        for (const Counts& hand : hands) {
            for (BYTE index = 0; index < 9; ++index) {
                benchmark::DoNotOptimize(
                    logic.CheckWin(hand.data(), nullptr, 0, CRuleLogic::IndexToTile(index), rights, false));
            }
        }
    }
}
BENCHMARK(BM_CheckWinOneSuitHands);

void BM_AnalyseListenAfterADraw(benchmark::State& state) {
    const CRuleLogic logic;
    const auto hands = RandomHands(256, 14);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.AnalyseListen(hands[i++ % hands.size()].data(), nullptr, 0));
    }
}
BENCHMARK(BM_AnalyseListenAfterADraw);

void BM_AnalyseListenOneSuitHands(benchmark::State& state) {
    const CRuleLogic logic;
    auto hands = OneSuitHands();
    for (Counts& hand : hands) {
        ++hand[27]; // a fourteenth tile to discard
    }
    for (auto _ : state) {
        for (const Counts& hand : hands) {
            benchmark::DoNotOptimize(logic.AnalyseListen(hand.data(), nullptr, 0));
        }
    }
}
BENCHMARK(BM_AnalyseListenOneSuitHands);

} // namespace
