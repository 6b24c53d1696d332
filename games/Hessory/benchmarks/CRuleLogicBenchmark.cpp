#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Hessory {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

std::vector<Hand> RandomHands(int count) {
    return CardTesting::RandomHands<HAND_CARD_COUNT>(count, 3);
}

// What the game end does for each seat: classify a sorted copy of its cards.
void BM_SortedHandType(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Hand> hands = RandomHands(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        Hand sorted = hands[next];
        logic.SortCardList(sorted.data(), HAND_CARD_COUNT);
        benchmark::DoNotOptimize(logic.GetCardType(sorted.data(), HAND_CARD_COUNT));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SortedHandType);

} // namespace
} // namespace Hessory
