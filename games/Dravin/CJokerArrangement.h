// The jokers of a card set as wild cards: finds the bomb, run of bombs, straight or run of pairs or
// threes that the set stands for and turns each joker into a card of the value it takes.
#pragma once

#include "CRuleLogic.h"

#include <array>
#include <span>

namespace Dravin {

class CJokerArrangement {
public:
    // cards: count valid cards (at most MAX_CARD_COUNT), sorted by logic value, highest first.
    CJokerArrangement(const CRuleLogic& logic, const BYTE* cards, BYTE count);

    // Writes the arranged set (count cards, sorted by value) and returns true, or returns false and
    // leaves arranged untouched.
    bool Arrange(BYTE hintType, BYTE* arranged) const;

private:
    // Indexed by logic value.
    using ValueCounts = std::array<BYTE, LOGIC_BIG_JOKER + 1>;

    // Where the jokers went in one walk over the value positions.
    struct Placement {
        ValueCounts jokers{};
        std::array<bool, LOGIC_BIG_JOKER + 1> entered{};
        BYTE jokersLeft = 0;
        BYTE cardsLeft = 0;

        bool IsComplete() const { return jokersLeft == 0 && cardsLeft == 0; }
    };

    bool ArrangeSingleValue(BYTE* arranged) const;
    bool ArrangeEqualBombs(BYTE* arranged) const;
    bool ArrangeUnequalBombs(BYTE* arranged) const;
    bool ArrangeRuns(BYTE groupSize, BYTE* arranged) const;

    Placement Walk(std::span<const BYTE> order, BYTE threshold, BYTE fillTo) const;
    void SpreadOverBombs(std::span<const BYTE> order, Placement& placement) const;
    void FillShortGroups(std::span<const BYTE> order, BYTE groupSize, Placement& placement) const;
    BYTE GroupSize(const Placement& placement, BYTE value) const;
    void Write(const Placement& placement, BYTE* arranged) const;

    const CRuleLogic& m_logic;
    BYTE m_count;
    BYTE m_jokerCount = 0;
    BYTE m_otherCount = 0;
    std::array<BYTE, MAX_CARD_COUNT> m_others{};
    ValueCounts m_valueCounts{};
    BYTE m_valueKinds = 0;
    BYTE m_longestGroup = 0;
};

} // namespace Dravin
