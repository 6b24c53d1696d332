/*
 * Measures picking the strongest five out of seven cards by trying every choice. RandomSevens
 * prepares the hands before the timed loop, and BestFive hands each five to
 * CRuleLogic::CompareCard, keeping the current winner. The benchmark cycles through the prepared
 * hands, so one iteration is one complete seven-card decision.
 */
#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Ivrenna {
namespace {

constexpr int SEVEN = 7;
using SevenCards = std::array<BYTE, SEVEN>;
using Five = std::array<BYTE, HAND_CARD_COUNT>;

// Seven-card hands ordered by logic value, highest first, so that every five taken in order is too.
std::vector<SevenCards> RandomSevens(int count) {
    const CRuleLogic logic;
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    // The fixed seed gives repeated runs of the same build the same hands, which keeps their
    // timings comparable.
    std::mt19937 random(7);
    std::vector<SevenCards> hands(count);
    for (SevenCards& hand : hands) {
        std::ranges::shuffle(deck, random);
        std::copy_n(deck.begin(), SEVEN, hand.begin());
        std::ranges::sort(
            hand, [&](BYTE a, BYTE b) { return logic.GetCardLogicValue(a) > logic.GetCardLogicValue(b); });
    }
    return hands;
}

// The strongest of the 21 fives that leave out two of the seven cards.
Five BestFive(const CRuleLogic& logic, const SevenCards& seven) {
    Five best{};
    bool found = false;
    for (int skipFirst = 0; skipFirst < SEVEN; ++skipFirst) {
        // Starting past skipFirst visits each pair of left-out cards once: 6 + 5 + 4 + 3 + 2 + 1 =
        // 21.
        for (int skipSecond = skipFirst + 1; skipSecond < SEVEN; ++skipSecond) {
            Five five;
            std::size_t used = 0;
            for (int i = 0; i < SEVEN; ++i) {
                if (i != skipFirst && i != skipSecond) {
                    five[used++] = seven[i];
                }
            }
            // The first five is taken without comparing it to the zeroed best. Later ones must win
            // outright, so among equals the earliest stays.
            if (!found ||
                logic.CompareCard(five.data(), best.data(), HAND_CARD_COUNT) == COMPARE_FIRST_WINS) {
                best = five;
                found = true;
            }
        }
    }
    return best;
}

void BM_SevenCardBestHand(benchmark::State& state) {
    const CRuleLogic logic;
    const std::vector<SevenCards> hands = RandomSevens(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BestFive(logic, hands[next]));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SevenCardBestHand);

} // namespace
} // namespace Ivrenna
