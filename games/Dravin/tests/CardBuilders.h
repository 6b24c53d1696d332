// Card sets for the rule tests, written by face value: Of(7, 3) is three sevens in the suits
// diamonds, clubs, hearts (a second deck repeats the suits).
#pragma once

#include "CRuleLogic.h"

#include <initializer_list>
#include <vector>

namespace Dravin::testing {

using Cards = std::vector<BYTE>;

inline constexpr BYTE A = 1;
inline constexpr BYTE J = 11;
inline constexpr BYTE Q = 12;
inline constexpr BYTE K = 13;
inline constexpr BYTE SJ = SMALL_JOKER;
inline constexpr BYTE BJ = BIG_JOKER;

constexpr BYTE Diamond(BYTE face) {
    return face;
}
constexpr BYTE Club(BYTE face) {
    return static_cast<BYTE>(0x10 | face);
}
constexpr BYTE Heart(BYTE face) {
    return static_cast<BYTE>(0x20 | face);
}
constexpr BYTE Spade(BYTE face) {
    return static_cast<BYTE>(0x30 | face);
}

inline Cards Of(BYTE face, int count) {
    Cards cards;
    for (int i = 0; i < count; ++i) {
        cards.push_back(static_cast<BYTE>((i % 4) << 4 | face));
    }
    return cards;
}

// One card of each face, in diamonds.
inline Cards Faces(std::initializer_list<BYTE> faces) {
    return Cards(faces);
}

inline Cards Join(std::initializer_list<Cards> parts) {
    Cards cards;
    for (const Cards& part : parts) {
        cards.insert(cards.end(), part.begin(), part.end());
    }
    return cards;
}

inline Cards Sorted(Cards cards, BYTE mode = SORT_BY_VALUE) {
    CRuleLogic().SortCardList(cards.data(), static_cast<BYTE>(cards.size()), mode);
    return cards;
}

inline Cards FromSet(const CardSet& set) {
    return Cards(set.cards, set.cards + set.count);
}

} // namespace Dravin::testing
