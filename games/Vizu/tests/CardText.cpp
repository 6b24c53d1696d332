/*
 * Translates between card bytes and short text such as "Th" or "sj", and copies search results
 * into vectors that tests can compare and print. ParseCards and CardsText are the two directions,
 * and a byte that is no card travels as hex. The remaining helpers sort cards within a play but
 * keep the order of the plays.
 */
#include "CardText.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Vizu::testing {
namespace {

// The index in each string is the code: index plus 1 is the face, and the suit index is the high
// four bits. Reordering either string changes the bytes.
constexpr std::string_view FACES = "A23456789TJQK";
constexpr std::string_view SUITS = "dchs";

BYTE ParseCard(const std::string& token) {
    if (token == "sj") {
        return SMALL_JOKER;
    }
    if (token == "bj") {
        return BIG_JOKER;
    }
    // Lets tests write bytes that are no card, which the two-letter form cannot express.
    if (token.starts_with("0x")) {
        return static_cast<BYTE>(std::stoul(token, nullptr, 16));
    }
    // A question mark is in neither string, so a token of the wrong length ends in the exception
    // below.
    const auto face = FACES.find(token.size() == 2 ? token[0] : '?');
    const auto suit = SUITS.find(token.size() == 2 ? token[1] : '?');
    if (face == std::string_view::npos || suit == std::string_view::npos) {
        throw std::invalid_argument("bad card: " + token);
    }
    // For "Th" the indexes are 9 and 2, giving 2 << 4 | 10, which is 0x2A.
    return static_cast<BYTE>(suit << 4 | (face + 1));
}

} // namespace

Cards ParseCards(std::string_view text) {
    std::istringstream stream{std::string(text)};
    Cards cards;
    for (std::string token; stream >> token;) {
        cards.push_back(ParseCard(token));
    }
    return cards;
}

std::string CardsText(const Cards& cards) {
    std::string text;
    for (const BYTE card : cards) {
        const int face = card & 0x0F;
        const int suit = card >> 4;
        if (!text.empty()) {
            text += ' ';
        }
        if (card == SMALL_JOKER || card == BIG_JOKER) {
            text += card == SMALL_JOKER ? "sj" : "bj";
        } else if (face >= 1 && face <= 13 && suit < 4) {
            text += FACES[face - 1];
            text += SUITS[suit];
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", card);
            text += hex;
        }
    }
    return text;
}

// Sorts its own copy, so the caller's cards keep their order. The count is passed as one byte,
// which limits a list to 255 cards.
Cards SortedByValue(Cards cards) {
    CRuleLogic().SortCardList(cards.data(), static_cast<BYTE>(cards.size()), ST_BY_VALUE);
    return cards;
}

std::vector<Cards> PlaysOf(const CardSearchResult& result) {
    std::vector<Cards> plays;
    for (int i = 0; i < result.searchCount; ++i) {
        plays.emplace_back(result.cards[i], result.cards[i] + result.cardCount[i]);
    }
    return plays;
}

std::vector<Cards> SortedPlaysOf(const CardSearchResult& result) {
    std::vector<Cards> plays = PlaysOf(result);
    for (Cards& play : plays) {
        play = SortedByValue(play);
    }
    return plays;
}

std::vector<Cards> SortedPlays(const std::vector<std::string_view>& texts) {
    std::vector<Cards> plays;
    for (const std::string_view text : texts) {
        plays.push_back(SortedByValue(ParseCards(text)));
    }
    return plays;
}

} // namespace Vizu::testing
