/*
 * Measures the throughput of CRuleLogic::GetCardType on 4096 prepared hands, built before the
 * timed loop so that shuffling stays out of the figure.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Quessa {
namespace {

struct Hand {
    BYTE cards[MAX_HAND_COUNT];
    BYTE count;
};

// Hands of two to five cards from a shuffled deck.
std::vector<Hand> RandomHands(int count) {
    std::vector<BYTE> deck = CardTesting::StandardDeck();
    // The constant seed repeats the same hands from run to run with the same standard library.
    std::mt19937 random(13);
    std::uniform_int_distribution<int> size(2, 5);
    std::vector<Hand> hands(count);
    for (Hand& hand : hands) {
        std::ranges::shuffle(deck, random);
        hand.count = static_cast<BYTE>(size(random));
        // Five cards at most, well within the eleven places of cards; the places behind count stay
        // zero.
        std::copy_n(deck.begin(), hand.count, hand.cards);
    }
    return hands;
}

void BM_HandValue(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Hand> hands = RandomHands(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.GetCardType(hands[next].cards, hands[next].count, false));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandValue);

} // namespace
} // namespace Quessa
