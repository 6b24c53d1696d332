#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Jorvale {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

std::vector<Hand> RandomHands(int count) {
    return CardTesting::RandomHands<HAND_CARD_COUNT>(count, 5);
}

// What the view does for an opened hand: sort a copy and classify it.
void BM_OpenedHandType(benchmark::State& state) {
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
BENCHMARK(BM_OpenedHandType);

} // namespace
} // namespace Jorvale
