#include "CJokerArrangement.h"

#include <algorithm>
#include <functional>

namespace Dravin {

namespace {

constexpr BYTE MIN_BOMB_SIZE = 4;
constexpr BYTE MIN_BOMB_RUN_CARDS = 12;
constexpr BYTE MIN_BOMB_RUN_GROUPS = 3;
constexpr BYTE MAX_RUN_GROUPS = 13;

// The value positions as the walks visit them, by logic value (3 .. K, A, 2) and by face value (A, 2,
// 3 .. K); the second pass of each starts at the low end and goes on downward from the top.
constexpr std::array<BYTE, 13> LOGIC_UPWARD{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<BYTE, 13> LOGIC_DOWNWARD{3, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4};
constexpr std::array<BYTE, 13> FACE_UPWARD{14, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr std::array<BYTE, 13> FACE_DOWNWARD{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 15};
// Straights and runs of pairs or threes stop at the ace.
constexpr std::array<BYTE, 12> RUN_UPWARD{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr std::array<BYTE, 12> RUN_DOWNWARD{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};

constexpr std::array<std::span<const BYTE>, 4> BOMB_RUN_PASSES{LOGIC_UPWARD, LOGIC_DOWNWARD, FACE_UPWARD,
                                                               FACE_DOWNWARD};
constexpr std::array<std::span<const BYTE>, 2> RUN_PASSES{RUN_UPWARD, RUN_DOWNWARD};

bool IsJoker(BYTE card) {
    return card == SMALL_JOKER || card == BIG_JOKER;
}

BYTE RunGroupSize(BYTE groupSize, BYTE hintType) {
    if (hintType == CT_CONSECUTIVE_PAIRS) {
        return 2;
    }
    if (hintType == CT_CONSECUTIVE_THREES) {
        return 3;
    }
    return groupSize;
}

} // namespace

CJokerArrangement::CJokerArrangement(const CRuleLogic& logic, const BYTE* cards, BYTE count)
    : m_logic(logic), m_count(count) {
    for (BYTE i = 0; i < count; ++i) {
        if (IsJoker(cards[i])) {
            ++m_jokerCount;
            continue;
        }
        m_others[m_otherCount++] = cards[i];
        ++m_valueCounts[logic.GetCardLogicValue(cards[i])];
    }
    for (BYTE valueCount : m_valueCounts) {
        if (valueCount > 0) {
            ++m_valueKinds;
            m_longestGroup = std::max(m_longestGroup, valueCount);
        }
    }
}

bool CJokerArrangement::Arrange(BYTE hintType, BYTE* arranged) const {
    if (m_jokerCount == 0 || m_otherCount == 0) {
        return false;
    }
    if (m_valueKinds == 1) {
        return ArrangeSingleValue(arranged);
    }
    if (ArrangeEqualBombs(arranged) || ArrangeUnequalBombs(arranged)) {
        return true;
    }
    if (m_longestGroup <= 3 && m_count % m_longestGroup == 0 && m_count / m_longestGroup <= MAX_RUN_GROUPS &&
        ArrangeRuns(RunGroupSize(m_longestGroup, hintType), arranged)) {
        return true;
    }
    return m_longestGroup == 2 && ArrangeRuns(RunGroupSize(3, hintType), arranged);
}

// Every joker copies the first other card.
bool CJokerArrangement::ArrangeSingleValue(BYTE* arranged) const {
    BYTE* next = std::fill_n(arranged, m_jokerCount, m_others[0]);
    std::copy_n(m_others.begin(), m_otherCount, next);
    return true;
}

bool CJokerArrangement::ArrangeEqualBombs(BYTE* arranged) const {
    if (m_count < MIN_BOMB_RUN_CARDS || m_valueKinds < MIN_BOMB_RUN_GROUPS || m_count % m_valueKinds != 0) {
        return false;
    }
    const BYTE bombSize = static_cast<BYTE>(m_count / m_valueKinds);
    if (bombSize < MIN_BOMB_SIZE) {
        return false;
    }
    Placement placement = Walk(LOGIC_UPWARD, bombSize, bombSize);
    if (!placement.IsComplete()) {
        placement = Walk(FACE_UPWARD, m_longestGroup, bombSize);
    }
    if (!placement.IsComplete()) {
        return false;
    }
    Write(placement, arranged);
    return true;
}

bool CJokerArrangement::ArrangeUnequalBombs(BYTE* arranged) const {
    if (m_longestGroup < MIN_BOMB_SIZE || m_valueKinds < MIN_BOMB_RUN_GROUPS ||
        m_count < MIN_BOMB_RUN_CARDS) {
        return false;
    }
    for (std::span<const BYTE> order : BOMB_RUN_PASSES) {
        Placement placement = Walk(order, MIN_BOMB_SIZE, MIN_BOMB_SIZE);
        if (placement.cardsLeft == 0 && placement.jokersLeft > 0) {
            SpreadOverBombs(order, placement);
        }
        if (placement.IsComplete()) {
            Write(placement, arranged);
            return true;
        }
    }
    return false;
}

bool CJokerArrangement::ArrangeRuns(BYTE groupSize, BYTE* arranged) const {
    for (std::span<const BYTE> order : RUN_PASSES) {
        Placement placement = Walk(order, groupSize, groupSize);
        if (placement.cardsLeft == 0 && placement.jokersLeft > 0) {
            FillShortGroups(order, groupSize, placement);
        }
        if (placement.IsComplete()) {
            Write(placement, arranged);
            return true;
        }
    }
    return false;
}

// From the first position that holds a card, each position is entered while its cards and the jokers
// left reach the threshold: its cards are placed, and jokers fill it up to fillTo.
CJokerArrangement::Placement CJokerArrangement::Walk(std::span<const BYTE> order, BYTE threshold,
                                                     BYTE fillTo) const {
    Placement placement;
    placement.jokersLeft = m_jokerCount;
    placement.cardsLeft = m_otherCount;
    auto position =
        std::find_if(order.begin(), order.end(), [this](BYTE value) { return m_valueCounts[value] > 0; });
    for (; position != order.end(); ++position) {
        const BYTE value = *position;
        const BYTE held = m_valueCounts[value];
        if (held + placement.jokersLeft < threshold) {
            break;
        }
        placement.entered[value] = true;
        placement.cardsLeft = static_cast<BYTE>(placement.cardsLeft - held);
        if (held < fillTo) {
            const BYTE fill = std::min<BYTE>(static_cast<BYTE>(fillTo - held), placement.jokersLeft);
            placement.jokers[value] = fill;
            placement.jokersLeft = static_cast<BYTE>(placement.jokersLeft - fill);
        }
    }
    return placement;
}

// Jokers left over after the bombs: first the groups smaller than the largest grow to its size,
// from the smallest group on in the walk's order; the rest go one to each group, highest first.
void CJokerArrangement::SpreadOverBombs(std::span<const BYTE> order, Placement& placement) const {
    std::array<BYTE, LOGIC_BIG_JOKER + 1> groups{};
    BYTE groupCount = 0;
    for (BYTE value : order) {
        if (placement.entered[value]) {
            groups[groupCount++] = value;
        }
    }
    BYTE largest = 0;
    BYTE smallestAt = 0;
    for (BYTE i = 0; i < groupCount; ++i) {
        largest = std::max(largest, GroupSize(placement, groups[i]));
        if (GroupSize(placement, groups[i]) < GroupSize(placement, groups[smallestAt])) {
            smallestAt = i;
        }
    }
    for (BYTE step = 0; step < groupCount; ++step) {
        const BYTE value = groups[(smallestAt + step) % groupCount];
        const BYTE fill =
            std::min<BYTE>(static_cast<BYTE>(largest - GroupSize(placement, value)), placement.jokersLeft);
        placement.jokers[value] = static_cast<BYTE>(placement.jokers[value] + fill);
        placement.jokersLeft = static_cast<BYTE>(placement.jokersLeft - fill);
    }
    std::sort(groups.begin(), groups.begin() + groupCount, std::greater<>());
    for (BYTE step = 0; placement.jokersLeft > 0; ++step) {
        ++placement.jokers[groups[step % groupCount]];
        --placement.jokersLeft;
    }
}

// Jokers left over after a run go to the positions short of the group size, from the far end of the
// walk back towards its start and beyond it.
void CJokerArrangement::FillShortGroups(std::span<const BYTE> order, BYTE groupSize,
                                        Placement& placement) const {
    for (auto position = order.rbegin(); position != order.rend(); ++position) {
        const BYTE value = *position;
        const BYTE size = GroupSize(placement, value);
        if (size < groupSize) {
            const BYTE fill = std::min<BYTE>(static_cast<BYTE>(groupSize - size), placement.jokersLeft);
            placement.jokers[value] = static_cast<BYTE>(placement.jokers[value] + fill);
            placement.jokersLeft = static_cast<BYTE>(placement.jokersLeft - fill);
        }
    }
}

BYTE CJokerArrangement::GroupSize(const Placement& placement, BYTE value) const {
    const BYTE held = placement.entered[value] ? m_valueCounts[value] : 0;
    return static_cast<BYTE>(held + placement.jokers[value]);
}

// The other cards where they are, each joker as a card of its value in the lowest suit.
void CJokerArrangement::Write(const Placement& placement, BYTE* arranged) const {
    BYTE* next = std::copy_n(m_others.begin(), m_otherCount, arranged);
    for (BYTE value = LOGIC_THREE; value <= LOGIC_TWO; ++value) {
        next = std::fill_n(next, placement.jokers[value], m_logic.MakeCardData(value - LOGIC_THREE, 0));
    }
    m_logic.SortCardList(arranged, m_count, SORT_BY_VALUE);
}

} // namespace Dravin
