// Card bytes for the card clients' tests and benchmarks: the suit in the high nibble (0 diamonds,
// 1 clubs, 2 hearts, 3 spades), the value 1..13 (ace to king) in the low nibble.
#pragma once

#include "classlib/WinTypes.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace CardTesting {

constexpr BYTE Diamond(BYTE value) {
    return value;
}
constexpr BYTE Club(BYTE value) {
    return static_cast<BYTE>(0x10 | value);
}
constexpr BYTE Heart(BYTE value) {
    return static_cast<BYTE>(0x20 | value);
}
constexpr BYTE Spade(BYTE value) {
    return static_cast<BYTE>(0x30 | value);
}

constexpr BYTE A = 1, J = 11, Q = 12, K = 13;

// The 52 cards without jokers, suit by suit from the ace up.
inline std::vector<BYTE> StandardDeck() {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    return deck;
}

// Hands of N cards, each from a freshly shuffled deck; the same seed deals the same hands.
template <std::size_t N> std::vector<std::array<BYTE, N>> RandomHands(int count, unsigned seed) {
    std::vector<BYTE> deck = StandardDeck();
    std::mt19937 random(seed);
    std::vector<std::array<BYTE, N>> hands(static_cast<std::size_t>(count));
    for (auto& hand : hands) {
        std::ranges::shuffle(deck, random);
        std::copy_n(deck.begin(), N, hand.begin());
    }
    return hands;
}

} // namespace CardTesting
