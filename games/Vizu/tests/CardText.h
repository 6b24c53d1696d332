// Cards written as text for the tests: "3s Th Ad 2c sj bj" (face A 2-9 T J Q K, suit d c h s; sj and bj
// the jokers), or "0x5F" for any byte.
#pragma once

#include "CRuleLogic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vizu::testing {

using Cards = std::vector<BYTE>;

Cards ParseCards(std::string_view text);
std::string CardsText(const Cards& cards);
Cards SortedByValue(Cards cards);
std::vector<Cards> PlaysOf(const CardSearchResult& result);
// The plays each sorted by value, so that they compare independent of the order a search lists cards in.
std::vector<Cards> SortedPlaysOf(const CardSearchResult& result);
std::vector<Cards> SortedPlays(const std::vector<std::string_view>& texts);

} // namespace Vizu::testing
