/*
 * Times what the rule class costs per hand, once for the value alone and once for arranging plus
 * value. Both benchmarks build their hands before the timed loop with the same arguments, then
 * walk them as a ring, so one pass handles one hand. Items processed equals iterations, which
 * makes the reported rate hands per second.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Norwyn {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

std::vector<Hand> RandomHands(int count) {
    return CardTesting::RandomHands<HAND_CARD_COUNT>(count, 11);
}

void BM_HandValue(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Hand> hands = RandomHands(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.GetCardType(hands[next].data(), HAND_CARD_COUNT));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandValue);

// What the engine does to open a hand: arrange a copy and take its value.
void BM_ArrangeAndValue(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Hand> hands = RandomHands(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        // ArrangeBullCards reorders the array it gets, so each pass needs a fresh copy; the copy
        // is part of the measured time.
        Hand arranged = hands[next];
        benchmark::DoNotOptimize(logic.ArrangeBullCards(arranged.data(), HAND_CARD_COUNT));
        benchmark::DoNotOptimize(logic.GetCardType(arranged.data(), HAND_CARD_COUNT));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArrangeAndValue);

} // namespace
} // namespace Norwyn
