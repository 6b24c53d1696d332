#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Jorvale {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

std::vector<Hand> RandomHands(int count) {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    std::mt19937 random(5);
    std::vector<Hand> hands(count);
    for (Hand& hand : hands) {
        std::ranges::shuffle(deck, random);
        std::copy_n(deck.begin(), HAND_CARD_COUNT, hand.begin());
    }
    return hands;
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
