/*
 * Measures how long the rule logic takes to sort a full hand, to pick an automatic play against a
 * throw, and to check that such a play follows the lead. Each benchmark prepares one logic and 256
 * hands outside the timed loop, then walks the hands in a ring so that no single hand decides the
 * figure. Fixed seeds repeat the same cards from run to run, which keeps figures comparable.
 */
#include "CRuleLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Fenrow {
namespace {

constexpr BYTE HAND_SIZE = MAX_CARD_COUNT;
using Hand = std::array<BYTE, HAND_SIZE>;

CRuleLogic LevelFiveHeartsTrump() {
    CRuleLogic logic;
    logic.SetLevel(5);
    logic.SetTrumpColor(0x20);
    return logic;
}

// Sorted 33-card hands (a banker's hand with the bottom cards) from two decks.
std::vector<Hand> RandomHands(const CRuleLogic& logic, int count) {
    std::vector<BYTE> deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (BYTE suit = 0; suit < 4; ++suit) {
            for (BYTE value = 1; value <= 13; ++value) {
                deck.push_back(static_cast<BYTE>(suit << 4 | value));
            }
        }
        deck.push_back(SMALL_JOKER);
        deck.push_back(BIG_JOKER);
    }
    std::mt19937 random(109);
    std::vector<Hand> hands(count);
    for (Hand& hand : hands) {
        // Each shuffle starts from the order the last one left, so one generator yields a
        // different hand per pass.
        std::ranges::shuffle(deck, random);
        std::copy_n(deck.begin(), HAND_SIZE, hand.begin());
        logic.SortCardList(hand.data(), nullptr, HAND_SIZE);
    }
    return hands;
}

void BM_SortHand(benchmark::State& state) {
    const CRuleLogic logic = LevelFiveHeartsTrump();
    const std::vector<Hand> hands = RandomHands(logic, 256);
    std::mt19937 random(7);
    std::vector<Hand> shuffled = hands;
    for (Hand& hand : shuffled) {
        std::ranges::shuffle(hand, random);
    }
    size_t next = 0;
    for (auto _ : state) {
        // The sort works in place, so each pass needs a fresh unsorted copy; without it, later
        // passes would time already sorted cards. The copy is part of the measured time.
        Hand hand = shuffled[next++ % shuffled.size()];
        logic.SortCardList(hand.data(), nullptr, HAND_SIZE);
        benchmark::DoNotOptimize(hand);
    }
}
BENCHMARK(BM_SortHand);

// The time-out play against a throw of a tractor and a pair in spades.
void BM_SearchAutoCardsAgainstThrow(benchmark::State& state) {
    const CRuleLogic logic = LevelFiveHeartsTrump();
    const std::vector<Hand> hands = RandomHands(logic, 256);
    // Aces and kings are neighbouring pairs and form the tractor; the nines are the loose pair.
    // The cards already stand in sorted order.
    const BYTE lead[] = {0x31, 0x31, 0x3D, 0x3D, 0x39, 0x39};
    size_t next = 0;
    for (auto _ : state) {
        const Hand& hand = hands[next++ % hands.size()];
        BYTE out[sizeof(lead)];
        BYTE outCount = 0;
        benchmark::DoNotOptimize(
            logic.SearchAutoCards(hand.data(), HAND_SIZE, lead, sizeof(lead), out, outCount));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SearchAutoCardsAgainstThrow);

void BM_IsFollowValidThrow(benchmark::State& state) {
    const CRuleLogic logic = LevelFiveHeartsTrump();
    const std::vector<Hand> hands = RandomHands(logic, 256);
    const BYTE lead[] = {0x31, 0x31, 0x3D, 0x3D, 0x39, 0x39};
    size_t next = 0;
    for (auto _ : state) {
        const Hand& hand = hands[next++ % hands.size()];
        BYTE play[sizeof(lead)];
        BYTE playCount = 0;
        // The search runs inside the timed loop, so this figure covers both the search and the
        // check.
        logic.SearchAutoCards(hand.data(), HAND_SIZE, lead, sizeof(lead), play, playCount);
        benchmark::DoNotOptimize(
            logic.IsFollowValid(play, playCount, lead, sizeof(lead), hand.data(), HAND_SIZE));
    }
}
BENCHMARK(BM_IsFollowValidThrow);

} // namespace
} // namespace Fenrow
