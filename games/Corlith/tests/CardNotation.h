// Cards written as text in the tests: "10h Kd As 2c sj bj", suits d c h s, sj and bj the jokers.
#pragma once

#include "CRuleLogic.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corlith::testing {

// Puts the suit's place in "dchs" into the high four bits and the rank, ace as 1, into the low
// four: "10h" gives 0x2A and "As" 0x31. Case matters, and any other word throws. The token must
// not be empty.
inline BYTE ParseCard(const std::string& token) {
    if (token == "sj") {
        return SMALL_JOKER;
    }
    if (token == "bj") {
        return BIG_JOKER;
    }
    const std::string rank = token.substr(0, token.size() - 1);
    const std::string suits = "dchs";
    const std::string ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const auto suit = suits.find(token.back());
    for (int value = 1; value <= 13; ++value) {
        if (rank == ranks[value - 1] && suit != std::string::npos) {
            return static_cast<BYTE>((suit << 4) | value);
        }
    }
    throw std::invalid_argument("not a card: " + token);
}

// Keeps the order of the text. Empty text gives no cards, and one bad word throws for the whole
// list.
inline std::vector<BYTE> Cards(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::vector<BYTE> cards;
    for (std::string token; words >> token;) {
        cards.push_back(ParseCard(token));
    }
    return cards;
}

// Accepts any byte, since failure messages also describe bytes that are no cards: a rank of 0, 14
// or 15 or a suit above 3 becomes '?'.
inline std::string CardName(BYTE card) {
    if (card == SMALL_JOKER) {
        return "sj";
    }
    if (card == BIG_JOKER) {
        return "bj";
    }
    const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "?", "?"};
    const int suit = card >> 4;
    return std::string(ranks[card & 0x0F]) + (suit < 4 ? "dchs"[suit] : '?');
}

inline std::string Describe(const BYTE cards[], int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += CardName(cards[i]);
    }
    return text;
}

inline std::string Describe(const std::vector<BYTE>& cards) {
    return Describe(cards.data(), static_cast<int>(cards.size()));
}

// The logic takes counts as a BYTE, so a list must stay below 256 cards.
inline BYTE CountOf(const std::vector<BYTE>& cards) {
    return static_cast<BYTE>(cards.size());
}

} // namespace Corlith::testing
