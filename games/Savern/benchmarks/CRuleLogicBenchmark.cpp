#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <vector>

namespace Savern {
namespace {

constexpr BYTE HAND_SIZE = 16;
using Hand = std::array<BYTE, HAND_SIZE>;

std::vector<Hand> RandomHands(const CRuleLogic& logic, int count) {
    std::vector<BYTE> deck(std::begin(CRuleLogic::CARD_DATA), std::end(CRuleLogic::CARD_DATA));
    std::mt19937 random(101);
    std::vector<Hand> hands(count);
    for (Hand& hand : hands) {
        std::ranges::shuffle(deck, random);
        std::copy_n(deck.begin(), HAND_SIZE, hand.begin());
        logic.SortCardList(hand.data(), HAND_SIZE);
    }
    return hands;
}

// The hint against a standing pair of tens: singles, lines and the bomb fallback all take part.
void BM_SearchBeatingPair(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Hand> hands = RandomHands(logic, 256);
    const BYTE turn[] = {0x3A, 0x2A};
    size_t next = 0;
    for (auto _ : state) {
        SearchResult result;
        const Hand& hand = hands[next++ % hands.size()];
        benchmark::DoNotOptimize(
            logic.SearchBeatingPlay(hand.data(), HAND_SIZE, turn, 2, CT_DOUBLE_LINE, result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SearchBeatingPair);

// The hint against 444333 with two pairs (sorted: the pairs first), the search that analyses the rest of the
// hand.
void BM_SearchBeatingThreesWithPairs(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<Hand> hands = RandomHands(logic, 256);
    const BYTE turn[] = {0x3D, 0x2D, 0x3C, 0x2C, 0x34, 0x24, 0x14, 0x33, 0x23, 0x13};
    size_t next = 0;
    for (auto _ : state) {
        SearchResult result;
        const Hand& hand = hands[next++ % hands.size()];
        benchmark::DoNotOptimize(logic.SearchBeatingPlay(hand.data(), HAND_SIZE, turn, std::size(turn),
                                                         CT_THREE_LINE_TAKE_DOUBLE, result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SearchBeatingThreesWithPairs);

} // namespace
} // namespace Savern
