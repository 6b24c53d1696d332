/*
 * Classifies, sorts, compares and edits card sets held as byte arrays, without keeping any state
 * between calls. Classification relies on cards of equal value lying side by side with the highest
 * first, so a set must be in SORT_BY_VALUE order before it reaches GetCardType. CompareCard
 * classifies both plays itself, settles bombs by xiang first and compares the other types by
 * value. The wild jokers and the search for a beating play are handed to helper objects that live
 * for one call and refer back to this object.
 */
#include "CRuleLogic.h"

#include "CBeatingPlaySearch.h"
#include "CJokerArrangement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Dravin {

namespace {

constexpr BYTE FACE_ACE = 1;
constexpr BYTE FACE_TWO = 2;
constexpr BYTE FACE_KING = 13;
constexpr BYTE FACE_SMALL_JOKER = 14;
constexpr BYTE FACE_BIG_JOKER = 15;
constexpr BYTE JOKER_SUIT = 4;
constexpr BYTE MIN_BOMB_SIZE = 4;
constexpr BYTE MIN_STRAIGHT_LENGTH = 5;
constexpr BYTE MIN_RUN_GROUPS = 3;
// The joker bombs have a fixed xiang above their card count: three jokers rank with six-card bombs
// and four with seven-card ones, and CompareBombs breaks the ties.
constexpr BYTE THREE_JOKERS_XIANG = 6;
constexpr BYTE FOUR_JOKERS_XIANG = 7;

BYTE SuitOf(BYTE card) {
    return static_cast<BYTE>((card & CARD_MASK_COLOR) >> 4);
}

bool IsBombType(BYTE type) {
    return type >= CT_BOMB && type <= CT_CONSECUTIVE_BOMBS;
}

// Length of the run of equal logic values that starts at cards[first], first < count.
BYTE RunLength(const CRuleLogic& logic, const BYTE* cards, BYTE count, BYTE first) {
    const BYTE value = logic.GetCardLogicValue(cards[first]);
    BYTE end = static_cast<BYTE>(first + 1);
    while (end < count && logic.GetCardLogicValue(cards[end]) == value) {
        ++end;
    }
    return static_cast<BYTE>(end - first);
}

void CountCard(CardValueTable& table, BYTE position, BYTE suit) {
    ++table.entry[position].suitCount[suit];
    ++table.entry[position].count;
    ++table.total;
}

} // namespace

bool CRuleLogic::IsValidCard(BYTE card) const {
    if (card == SMALL_JOKER || card == BIG_JOKER) {
        return true;
    }
    const BYTE face = GetCardValue(card);
    return SuitOf(card) < JOKER_SUIT && face >= FACE_ACE && face <= FACE_KING;
}

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    const BYTE face = GetCardValue(card);
    if (face == FACE_ACE || face == FACE_TWO) {
        return static_cast<BYTE>(face + 13);
    }
    if (face == FACE_SMALL_JOKER || face == FACE_BIG_JOKER) {
        return static_cast<BYTE>(face + 2);
    }
    return face;
}

BYTE CRuleLogic::MakeCardData(BYTE index, BYTE suit) const {
    // The jokers are settled before the suit is checked, so their suit argument is ignored. For
    // the other cards, index 4 with suit 2 gives face 7 and the byte 0x27.
    if (index == INDEX_SMALL_JOKER) {
        return SMALL_JOKER;
    }
    if (index == INDEX_BIG_JOKER) {
        return BIG_JOKER;
    }
    if (index > INDEX_TWO || suit >= JOKER_SUIT) {
        return 0;
    }
    const BYTE face = index == INDEX_ACE ? FACE_ACE : index == INDEX_TWO ? FACE_TWO : index + LOGIC_THREE;
    return static_cast<BYTE>(suit << 4 | face);
}

void CRuleLogic::AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupTable& groups) const {
    groups = {};
    if (count > MAX_CARD_COUNT) {
        return;
    }
    for (BYTE first = 0; first < count;) {
        const BYTE size = RunLength(*this, cards, count, first);
        if (size <= MAX_GROUP_SIZE) {
            BYTE* block = groups.cards[size - 1];
            // Groups of one size lie end to end: with two pairs already stored, the third starts
            // at offset 2 * 2 = 4 of the pair block.
            std::copy(cards + first, cards + first + size, block + groups.count[size - 1] * size);
            ++groups.count[size - 1];
        }
        first = static_cast<BYTE>(first + size);
    }
}

void CRuleLogic::AnalyseLogicValues(const BYTE* cards, BYTE count, CardValueTable& table) const {
    table = {};
    if (count > MAX_CARD_COUNT) {
        return;
    }
    for (BYTE i = 0; i < count; ++i) {
        if (IsValidCard(cards[i])) {
            CountCard(table, static_cast<BYTE>(GetCardLogicValue(cards[i]) - LOGIC_THREE), SuitOf(cards[i]));
        }
    }
}

void CRuleLogic::AnalyseFaceValues(const BYTE* cards, BYTE count, CardValueTable& table) const {
    table = {};
    if (count > MAX_CARD_COUNT) {
        return;
    }
    for (BYTE i = 0; i < count; ++i) {
        if (IsValidCard(cards[i])) {
            CountCard(table, static_cast<BYTE>(GetCardValue(cards[i]) - FACE_ACE), SuitOf(cards[i]));
        }
    }
}

// Looks only at the first card of each group, so the caller must already know that the groups are
// equal in size and each of one value. A single group from three to ace passes too, which is why
// the callers ask for at least three groups.
bool CRuleLogic::IsConsecutive(const BYTE* cards, BYTE count, BYTE groupSize, bool allowWrap) const {
    if (count == 0 || count > MAX_CARD_COUNT || groupSize == 0 || count % groupSize != 0) {
        return false;
    }
    const int groups = count / groupSize;
    const int top = GetCardLogicValue(cards[0]);
    if (allowWrap && top == LOGIC_TWO) {
        // Each group either runs down from the two (ace, king, ...) or belongs to the low end that
        // finishes at the three, where the two counts as the card below the three.
        for (int i = 1; i < groups; ++i) {
            // With three groups, 2 A 3 passes: the ace gives 14 + 1 = 15 and the three gives 3 + 2
            // - 3 + 13 = 15. In 2 K 3 the king fails both tests, with 13 + 1 = 14 and 14 - 3 + 13
            // = 24.
            const int value = GetCardLogicValue(cards[i * groupSize]);
            if (value + i != LOGIC_TWO && value + i - groups + 13 != LOGIC_TWO) {
                return false;
            }
        }
        return true;
    }
    if (top > LOGIC_ACE) {
        return false;
    }
    for (int i = 1; i < groups; ++i) {
        if (GetCardLogicValue(cards[i * groupSize]) + i != top) {
            return false;
        }
    }
    return true;
}

BYTE CRuleLogic::GetCardType(const BYTE* cards, BYTE count, BYTE& xiang) const {
    xiang = 0;
    if (count == 0 || count > MAX_CARD_COUNT || !HasOnlyCards(cards, count)) {
        return CT_INVALID;
    }
    if (count == 1) {
        return CT_SINGLE;
    }
    if (count > 9) {
        const BYTE type = GetConsecutiveBombsType(cards, count, xiang);
        if (type != CT_INVALID) {
            return type;
        }
    }
    return GetGroupedType(cards, count, xiang);
}

BYTE CRuleLogic::GetConsecutiveBombsType(const BYTE* cards, BYTE count, BYTE& xiang) const {
    std::array<BYTE, MAX_CARD_COUNT> firstCards{};
    BYTE groups = 0;
    BYTE smallest = MAX_CARD_COUNT;
    BYTE largest = 0;
    BYTE covered = 0;
    while (covered + 1 < count) {
        const BYTE size = RunLength(*this, cards, count, covered);
        if (size < MIN_BOMB_SIZE) {
            break;
        }
        firstCards[groups++] = cards[covered];
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
        covered = static_cast<BYTE>(covered + size);
    }
    if (groups < MIN_RUN_GROUPS || covered != count) {
        return CT_INVALID;
    }
    if (count % groups == 0 && smallest == largest && IsConsecutive(cards, count, count / groups, true)) {
        xiang = static_cast<BYTE>(count / groups + groups);
        return CT_CONSECUTIVE_BOMBS;
    }
    // Bombs of unequal size are checked by one card each and rated by the smallest: bombs of 5, 4
    // and 4 cards with neighbouring values give xiang 4 + 3 = 7, the same as three bombs of four.
    if (IsConsecutive(firstCards.data(), groups, 1, true)) {
        xiang = static_cast<BYTE>(smallest + groups);
        return CT_CONSECUTIVE_BOMBS;
    }
    return CT_INVALID;
}

BYTE CRuleLogic::GetGroupedType(const BYTE* cards, BYTE count, BYTE& xiang) const {
    CardGroupTable groups;
    AnalyseCardGroups(cards, count, groups);
    const bool startsWithBigJoker = cards[0] == BIG_JOKER;
    if (count == 2) {
        return groups.count[1] == 1 ? CT_PAIR : CT_INVALID;
    }
    if (count == 3) {
        if (startsWithBigJoker && cards[2] == SMALL_JOKER) {
            xiang = THREE_JOKERS_XIANG;
            return CT_THREE_JOKERS;
        }
        return groups.count[2] == 1 ? CT_THREE : CT_INVALID;
    }
    if (count == 4 && startsWithBigJoker && cards[3] == SMALL_JOKER) {
        xiang = FOUR_JOKERS_XIANG;
        return CT_FOUR_JOKERS;
    }
    // Sets of two and three cards have returned by now, so one group holding all the cards has 4
    // to 10 of them. The size check also keeps the index inside the group table.
    if (count <= MAX_GROUP_SIZE && groups.count[count - 1] == 1) {
        xiang = count;
        return CT_BOMB;
    }
    // Comparing the number of pairs with count / 2 rules out groups of another size, which
    // IsConsecutive would not notice. Three pairs, six cards, make the shortest run.
    if (count > 5 && count % 2 == 0 && groups.count[1] == count / 2 &&
        IsConsecutive(cards, count, 2, false)) {
        return CT_CONSECUTIVE_PAIRS;
    }
    if (count > 8 && count % 3 == 0 && groups.count[2] == count / 3 &&
        IsConsecutive(cards, count, 3, false)) {
        return CT_CONSECUTIVE_THREES;
    }
    if (count >= MIN_STRAIGHT_LENGTH && groups.count[0] == count && IsConsecutive(cards, count, 1, false)) {
        return CT_STRAIGHT;
    }
    return CT_INVALID;
}

void CRuleLogic::SortCardList(BYTE* cards, BYTE count, BYTE mode) const {
    if (count > MAX_CARD_COUNT || mode > SORT_BY_FACE) {
        return;
    }
    // A stable bubble sort: only out-of-order neighbours are swapped.
    for (BYTE end = count; end > 1; --end) {
        bool swapped = false;
        for (BYTE i = 0; i + 1 < end; ++i) {
            if (Precedes(cards[i + 1], cards[i], mode)) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
    // Regrouping needs equal values side by side, so it runs after the value sort.
    if (mode == SORT_BY_GROUP) {
        RegroupBySize(cards, count);
    }
}

bool CRuleLogic::Precedes(BYTE left, BYTE right, BYTE mode) const {
    const BYTE leftKey = mode == SORT_BY_FACE ? GetCardValue(left) : GetCardLogicValue(left);
    const BYTE rightKey = mode == SORT_BY_FACE ? GetCardValue(right) : GetCardLogicValue(right);
    // Equal keys fall back to the larger byte, which puts the higher suit first: 0x37 comes before
    // 0x17. In a sort by face the ace, at 1, goes last.
    return leftKey > rightKey || (leftKey == rightKey && left > right);
}

// Largest groups first (bombs before threes before pairs before singles), each size by value.
void CRuleLogic::RegroupBySize(BYTE* cards, BYTE count) const {
    CardGroupTable groups;
    AnalyseCardGroups(cards, count, groups);
    int grouped = 0;
    for (int size = 1; size <= MAX_GROUP_SIZE; ++size) {
        grouped += groups.count[size - 1] * size;
    }
    if (grouped != count) {
        return; // a run longer than any group size: keep the value order rather than lose cards
    }
    // The table holds copies of all the cards, so the input can be overwritten from the front: K 9
    // 9 5 5 5 5 becomes 5 5 5 5 9 9 K.
    BYTE* next = cards;
    for (int size = MAX_GROUP_SIZE; size >= 1; --size) {
        next = std::copy_n(groups.cards[size - 1], groups.count[size - 1] * size, next);
    }
}

bool CRuleLogic::CompareCard(const BYTE* turnCards, const BYTE* nextCards, BYTE turnCount, BYTE nextCount,
                             BYTE turnExtra) const {
    if (turnCount > MAX_CARD_COUNT || nextCount > MAX_CARD_COUNT) {
        return false;
    }
    const TypedPlay turn = Classify(turnCards, turnCount);
    const TypedPlay next = Classify(nextCards, nextCount);
    if (IsBombType(turn.type)) {
        return IsBombType(next.type) && CompareBombs(turn, next);
    }
    if (IsBombType(next.type)) {
        return true;
    }
    return ComparePlain(turn, next, turnExtra);
}

CRuleLogic::TypedPlay CRuleLogic::Classify(const BYTE* cards, BYTE count) const {
    TypedPlay play{cards, count, CT_INVALID, 0};
    play.type = GetCardType(cards, count, play.xiang);
    return play;
}

bool CRuleLogic::ComparePlain(const TypedPlay& turn, const TypedPlay& next, BYTE turnExtra) const {
    // A run of pairs may answer a straight of the same card count. turnExtra is then the value to
    // beat, not a card of the straight: with turnExtra 9, the pairs 10 10 9 9 8 8 win because
    // their top is 10. The other comparisons ignore turnExtra.
    if (turn.type == CT_STRAIGHT && next.type == CT_CONSECUTIVE_PAIRS) {
        return turn.count == next.count && turnExtra < GetRunTop(next);
    }
    if (turn.type != next.type || turn.count != next.count) {
        return false;
    }
    switch (turn.type) {
    case CT_SINGLE:
    case CT_PAIR:
    case CT_THREE:
    case CT_STRAIGHT:
        return IsLeadCardHigher(turn, next);
    case CT_CONSECUTIVE_PAIRS:
    case CT_CONSECUTIVE_THREES:
        return GetRunTop(turn) < GetRunTop(next);
    default:
        return false;
    }
}

bool CRuleLogic::CompareBombs(const TypedPlay& turn, const TypedPlay& next) const {
    if (turn.xiang != next.xiang) {
        return turn.xiang < next.xiang;
    }
    if (turn.xiang < THREE_JOKERS_XIANG) {
        return IsLeadCardHigher(turn, next);
    }
    // Three jokers and six-card bombs share xiang 6, and a count of 3 tells the jokers apart. They
    // lose to the six-card bomb and cannot beat it.
    if (turn.xiang == THREE_JOKERS_XIANG) {
        if (turn.count == 3) {
            return true;
        }
        return next.count != 3 && IsLeadCardHigher(turn, next);
    }
    // At xiang 7 the four jokers beat seven-card bombs and runs of bombs, and neither of these
    // beats them.
    if (turn.xiang == FOUR_JOKERS_XIANG) {
        if (turn.count == 4) {
            return false;
        }
        if (next.count == 4) {
            return true;
        }
    }
    return CompareLargeBombs(turn, next);
}

// Equal xiang of 7 or more, joker bombs aside.
bool CRuleLogic::CompareLargeBombs(const TypedPlay& turn, const TypedPlay& next) const {
    if (turn.type == CT_BOMB) {
        return next.type == CT_BOMB && IsLeadCardHigher(turn, next);
    }
    if (turn.type != CT_CONSECUTIVE_BOMBS) {
        return false;
    }
    if (next.type == CT_BOMB) {
        return true; // a plain bomb beats a run of bombs of the same xiang
    }
    if (next.type != CT_CONSECUTIVE_BOMBS) {
        return false;
    }
    if (turn.xiang == FOUR_JOKERS_XIANG) {
        return GetLowestLogicValue(turn) < GetLowestLogicValue(next);
    }
    return GetLowestFaceValue(turn) < GetLowestFaceValue(next);
}

bool CRuleLogic::IsLeadCardHigher(const TypedPlay& turn, const TypedPlay& next) const {
    return GetCardLogicValue(turn.cards[0]) < GetCardLogicValue(next.cards[0]);
}

// The highest logic value of a run, or 2 when the run starts with a two.
BYTE CRuleLogic::GetRunTop(const TypedPlay& play) const {
    if (GetCardValue(play.cards[0]) == FACE_TWO) {
        return FACE_TWO;
    }
    BYTE top = 0;
    for (BYTE i = 0; i < play.count; ++i) {
        top = std::max(top, GetCardLogicValue(play.cards[i]));
    }
    return top;
}

BYTE CRuleLogic::GetLowestLogicValue(const TypedPlay& play) const {
    BYTE lowest = LOGIC_BIG_JOKER;
    for (BYTE i = 0; i < play.count; ++i) {
        lowest = std::min(lowest, GetCardLogicValue(play.cards[i]));
    }
    return lowest;
}

// The order by logic value does not put the lowest face at the end: in 2 2 2 2 A A A A 3 3 3 3 it
// is the ace in the middle, so every card is looked at.
BYTE CRuleLogic::GetLowestFaceValue(const TypedPlay& play) const {
    BYTE lowest = FACE_BIG_JOKER;
    for (BYTE i = 0; i < play.count; ++i) {
        lowest = std::min(lowest, GetCardValue(play.cards[i]));
    }
    return lowest;
}

bool CRuleLogic::ArrangeCards(const BYTE* cards, BYTE count, BYTE* arranged, BYTE hintType) const {
    if (count > MAX_CARD_COUNT) {
        return false;
    }
    if (HasOnlyCards(cards, count)) {
        const CJokerArrangement arrangement(*this, cards, count);
        if (arrangement.Arrange(hintType, arranged)) {
            return true;
        }
    }
    // Arrange writes nothing when it fails, so this copy is the whole result. A set with invalid
    // bytes skips the arrangement, which expects valid cards, and is copied as it is.
    std::copy_n(cards, count, arranged);
    return false;
}

bool CRuleLogic::RemoveCards(const BYTE* removeCards, BYTE removeCount, BYTE* handCards,
                             BYTE handCount) const {
    if (handCount > MAX_CARD_COUNT || removeCount > handCount) {
        return false;
    }
    std::array<bool, MAX_CARD_COUNT> removed{};
    for (BYTE r = 0; r < removeCount; ++r) {
        BYTE i = 0;
        // With two decks the same byte can occur twice, so a matched position is marked and not
        // used again: removing 0x15 twice needs two copies in the hand.
        while (i < handCount && (removed[i] || handCards[i] != removeCards[r])) {
            ++i;
        }
        if (i == handCount) {
            return false;
        }
        removed[i] = true;
    }
    // The hand is not written to until every card has been found. The kept cards close up in their
    // old order and the freed places at the end become 0; the caller still has to reduce its own
    // count by removeCount.
    BYTE kept = 0;
    for (BYTE i = 0; i < handCount; ++i) {
        if (!removed[i]) {
            handCards[kept++] = handCards[i];
        }
    }
    std::fill(handCards + kept, handCards + handCount, BYTE{0});
    return true;
}

bool CRuleLogic::CompleteStraight(const BYTE* handCards, BYTE handCount, BYTE firstCard, BYTE secondCard,
                                  CardSet& straight) const {
    straight = {};
    if (handCount > MAX_CARD_COUNT || !IsValidCard(firstCard) || !IsValidCard(secondCard)) {
        return false;
    }
    if (GetCardLogicValue(firstCard) > GetCardLogicValue(secondCard)) {
        std::swap(firstCard, secondCard);
    }
    const BYTE low = GetCardLogicValue(firstCard);
    const BYTE high = GetCardLogicValue(secondCard);
    // A straight needs five values, so the difference must be at least 4, as from 3 to 7. Twos and
    // jokers lie above the ace and cannot end one.
    if (high > LOGIC_ACE || high - low <= 3) {
        return false;
    }
    // Only big jokers fill gaps. With 5 and 9 raised and 6, 8 and one big joker in the hand, the
    // joker takes the place of the 7; a second gap would make the call fail.
    BYTE bigJokers = static_cast<BYTE>(std::count(handCards, handCards + handCount, BIG_JOKER));
    CardSet built{2, {firstCard, secondCard}};
    for (BYTE value = low + 1; value < high; ++value) {
        BYTE best = 0;
        for (BYTE i = 0; i < handCount; ++i) {
            // The validity check is needed beside the value check: a byte such as 0x47 is no card
            // but would still give the value 7.
            if (IsValidCard(handCards[i]) && GetCardLogicValue(handCards[i]) == value) {
                best = std::max(best, handCards[i]); // same value: the larger byte has the higher suit
            }
        }
        if (best == 0 && bigJokers == 0) {
            return false;
        }
        if (best == 0) {
            best = BIG_JOKER;
            --bigJokers;
        }
        built.cards[built.count++] = best;
    }
    // A joker keeps its own byte and logic value 17, so the sort puts it in front of the
    // straight's other cards, not into the gap it fills. The result is handed over only after
    // this, so a failed call leaves it empty.
    SortCardList(built.cards, built.count, SORT_BY_VALUE);
    straight = built;
    return true;
}

bool CRuleLogic::SearchBeatingPlay(const BYTE* handCards, BYTE handCount, const BYTE* turnCards,
                                   BYTE turnCount, CardSet& play) const {
    play = {};
    if (handCount > MAX_CARD_COUNT || turnCount > MAX_CARD_COUNT || !HasOnlyCards(handCards, handCount)) {
        return false;
    }
    const CBeatingPlaySearch search(*this, handCards, handCount, turnCards, turnCount);
    return search.Search(play);
}

// True for an empty set, so a caller that needs at least one card checks the count itself, as
// GetCardType does.
bool CRuleLogic::HasOnlyCards(const BYTE* cards, BYTE count) const {
    return std::all_of(cards, cards + count, [this](BYTE card) { return IsValidCard(card); });
}

} // namespace Dravin
