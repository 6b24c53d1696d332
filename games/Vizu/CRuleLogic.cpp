/*
 * Holds the card rules: it classifies plays, compares them and searches a hand for plays that can
 * lead or beat another. Cards are bytes with the suit in the high half and the face in the low
 * half, and ranking goes through LogicValue. Searches sort a copy of the hand, group it into
 * blocks of equal value or count it by face, and hand each play to a PlayCollector.
 * FindBeatingPlays ties the searches together: lead suggestions for an empty table, else plays of
 * the same type, then bombs and the rocket. The methods keep no state between calls.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <array>

namespace Vizu {
namespace {

constexpr BYTE FACE_MASK = 0x0F;
constexpr BYTE JOKER_SUIT = 4;
constexpr int LOWEST_LINE_VALUE = 3;
constexpr int ACE_VALUE = 14; // the highest value a line may reach
constexpr int TWO_VALUE = 15;
constexpr int LOGIC_VALUE_COUNT = 18; // logic values of any byte lie in 0..17

// Turns a card into its rank: 3 to king keep their face, the ace (0x01) becomes 14 and the two
// (0x02) becomes 15. In the joker suit, faces 14 and 15 give 16 and 17, above everything else.
BYTE LogicValue(BYTE card) {
    const BYTE face = card & FACE_MASK;
    if ((card >> 4) == JOKER_SUIT) {
        return face + 2;
    }
    return (face == 1 || face == 2) ? face + 13 : face;
}

// A zero byte is no card, because face 0 is refused; in suit 4 nothing but the two jokers passes.
bool IsCard(BYTE card) {
    const BYTE suit = card >> 4;
    const BYTE face = card & FACE_MASK;
    if (suit == JOKER_SUIT) {
        return card == SMALL_JOKER || card == BIG_JOKER;
    }
    return suit < JOKER_SUIT && face >= 1 && face <= 13;
}

bool IsCardList(const BYTE cards[], BYTE count) {
    return count <= MAX_CARD_COUNT && std::all_of(cards, cards + count, IsCard);
}

// Higher values come first, and cards of equal value are ordered by their suit bits. Equal bytes
// compare false both ways, as std::sort requires.
bool SortsBefore(BYTE first, BYTE second) {
    const BYTE firstValue = LogicValue(first);
    const BYTE secondValue = LogicValue(second);
    return firstValue != secondValue ? firstValue > secondValue : first > second;
}

// A list of at most a hand's cards.
struct CardList {
    std::array<BYTE, MAX_CARD_COUNT> cards{};
    BYTE count = 0;

    void Add(BYTE card) {
        // Cards beyond the capacity are dropped without notice.
        if (count < MAX_CARD_COUNT) {
            cards[count++] = card;
        }
    }
    void Append(const BYTE source[], int sourceCount) {
        for (int i = 0; i < sourceCount; ++i) {
            Add(source[i]);
        }
    }
    void Append(const CardList& other) { Append(other.cards.data(), other.count); }
    // Gives 0 for an empty list, since the array starts zeroed.
    BYTE First() const { return cards[0]; }
};

CardList PlayAt(const CardSearchResult& result, int index) {
    CardList play;
    play.Append(result.cards[index], result.cardCount[index]);
    return play;
}

// Where a search puts its plays: the caller's result, or without one only whether a play exists.
class PlayCollector {
public:
    explicit PlayCollector(CardSearchResult* result) : m_result(result) {
        // Empties the caller's result, so one result object can serve several searches in turn.
        if (m_result != nullptr) {
            *m_result = {};
        }
    }

    // False once the search may stop: the answer is known or the result is full.
    bool Add(const BYTE cards[], int count) {
        // Without a result the first play found settles the question, so the search is told to
        // stop.
        if (m_result == nullptr) {
            m_found = 1;
            return false;
        }
        if (m_result->searchCount == MAX_SEARCH_COUNT) {
            return false;
        }
        const BYTE index = m_result->searchCount++;
        std::copy_n(cards, count, m_result->cards[index]);
        m_result->cardCount[index] = static_cast<BYTE>(count);
        // The play that fills the last slot is stored, yet false comes back, because no further
        // one would fit.
        return m_result->searchCount < MAX_SEARCH_COUNT;
    }
    bool Add(const CardList& play) { return Add(play.cards.data(), play.count); }

    void AddAll(const CardSearchResult& plays) {
        for (int i = 0; i < plays.searchCount; ++i) {
            if (!Add(plays.cards[i], plays.cardCount[i])) {
                return;
            }
        }
    }
    void AddFirst(const CardSearchResult& plays) {
        if (plays.searchCount > 0) {
            Add(plays.cards[0], plays.cardCount[0]);
        }
    }

    // The number of stored plays, or just 0 or 1 when there is no result.
    BYTE Found() const { return m_result != nullptr ? m_result->searchCount : m_found; }

private:
    CardSearchResult* m_result;
    BYTE m_found = 0;
};

// Blocks of one size are listed highest first; the searches walk them lowest first.
int BlockCount(const CardBlockResult& blocks, int size) {
    return blocks.blockCount[size - 1];
}
const BYTE* LowestBlock(const CardBlockResult& blocks, int size, int rank) {
    // Rank 0 is the last block stored. With the pairs K, 9 and 4, rank 0 starts at (3 - 1 - 0) * 2
    // = 4, the pair of fours. The rank must be below BlockCount.
    return &blocks.blockCards[size - 1][(BlockCount(blocks, size) - 1 - rank) * size];
}

// Sorts a copy, so the caller's hand keeps its order. If any byte is no card or the hand is too
// long, it returns false and the list stays empty.
bool SortedHand(const CRuleLogic& logic, const BYTE hand[], BYTE count, CardList& sorted) {
    if (!IsCardList(hand, count)) {
        return false;
    }
    sorted.Append(hand, count);
    logic.SortCardList(sorted.cards.data(), sorted.count, ST_BY_VALUE);
    return true;
}

bool HasRocket(const CardList& sorted) {
    // Looking at the first two cards is enough, because sorting by value puts the jokers in front.
    return sorted.count >= 2 && sorted.cards[0] == BIG_JOKER && sorted.cards[1] == SMALL_JOKER;
}

bool ValuesFallByOne(const BYTE cards[], int blockCount, int blockSize) {
    for (int i = 1; i < blockCount; ++i) {
        // Comparing the first card of each block suffices, since the cards within a block share
        // one value.
        if (LogicValue(cards[i * blockSize]) + 1 != LogicValue(cards[(i - 1) * blockSize])) {
            return false;
        }
    }
    return true;
}

// A line of blocks: its first value below the two and its values falling by one.
bool IsLine(const BYTE cards[], int blockCount, int blockSize) {
    // Only the first value needs the check against the two: the rest must be lower, and the ace at
    // 14 may still lead a line.
    return LogicValue(cards[0]) < TWO_VALUE && ValuesFallByOne(cards, blockCount, blockSize);
}

BYTE TypeWithFour(const CardBlockResult& blocks, BYTE count) {
    // Two fours do not make a play here, not even as a four with two pairs.
    if (BlockCount(blocks, 4) > 1) {
        return CT_INVALID;
    }
    switch (count) {
    case 4:
        return CT_BOMB;
    // The two extra cards may be two singles or a pair; in the case of eight they must form two
    // separate pairs.
    case 6:
        return CT_FOUR_WITH_TWO;
    case 8:
        return BlockCount(blocks, 2) == 2 ? CT_FOUR_WITH_TWO_PAIRS : CT_INVALID;
    default:
        return CT_INVALID;
    }
}

BYTE TypeWithThrees(const CardBlockResult& blocks, BYTE count) {
    const int threes = BlockCount(blocks, 3);
    // Several threes must be consecutive, and this covers a three meant as a wing too: 333 444
    // with 777 among the wings is refused.
    if (threes >= 2 && !IsLine(blocks.blockCards[2], threes, 3)) {
        return CT_INVALID;
    }
    if (count == 3) {
        return CT_THREE;
    }
    if (count == 3 * threes) {
        return CT_PLANE;
    }
    // One extra card for each three, of any grouping: 333 444 77 has 8 = 4 * 2 cards and passes
    // with its pair serving as two singles.
    if (count == 4 * threes) {
        return CT_THREE_WITH_ONE;
    }
    // Here the wings must be real pairs, as many as there are threes.
    if (count == 5 * threes && BlockCount(blocks, 2) == threes) {
        return CT_THREE_WITH_PAIR;
    }
    return CT_INVALID;
}

// The value a play of the given type is ranked by.
BYTE KeyValue(const CRuleLogic& logic, const BYTE cards[], BYTE count, BYTE type) {
    // Kickers may stand before the main block, so the first card cannot be trusted for these
    // types: K 4 4 4 ranks as 4, not as king.
    if (type == CT_THREE_WITH_ONE || type == CT_THREE_WITH_PAIR || type == CT_FOUR_WITH_TWO ||
        type == CT_FOUR_WITH_TWO_PAIRS) {
        CardBlockResult blocks;
        logic.AnalyseCardGroups(cards, count, blocks);
        // Relies on both types with threes being numbered no higher than CT_THREE_WITH_PAIR and
        // both types with a four being numbered above it.
        const int keySize = type <= CT_THREE_WITH_PAIR ? 3 : 4;
        return LogicValue(blocks.blockCards[keySize - 1][0]);
    }
    return LogicValue(cards[0]);
}

// The cards of a line, lowest value first, each value's cards in suit order spades to diamonds.
CardList BuildLine(const CardDistribution& distribution, int lowValue, int highValue, int blockSize) {
    CardList line;
    for (int value = lowValue; value <= highValue; ++value) {
        // The ace ranks as 14 but is counted under face 1, so the value is mapped back.
        const int face = value == ACE_VALUE ? 1 : value;
        int taken = 0;
        for (int suit = 3; suit >= 0; --suit) {
            // Takes as many copies of the suit as are still needed; taken runs across the suits
            // and stops at blockSize. Each value must have passed QualifiesForLine, or its block
            // would come out short.
            for (int n = 0; n < distribution.faceCounts[face - 1][suit] && taken < blockSize; ++n, ++taken) {
                line.Add(static_cast<BYTE>(suit << 4 | face));
            }
        }
    }
    return line;
}

bool QualifiesForLine(const CardDistribution& distribution, int value, int blockSize) {
    const int face = value == ACE_VALUE ? 1 : value;
    return distribution.faceCounts[face - 1][CardDistribution::FACE_TOTAL] >= blockSize;
}

using ValueMask = std::array<bool, LOGIC_VALUE_COUNT>;

ValueMask ValuesOf(const CardList& cards) {
    ValueMask values{};
    for (int i = 0; i < cards.count; ++i) {
        values[LogicValue(cards.cards[i])] = true;
    }
    return values;
}

// The cards of the hand whose value the plane does not hold: a fourth card left beside a three of the
// plane would turn the play into a four.
CardList CardsBesidePlane(const CardList& sorted, const CardList& plane) {
    const ValueMask planeValues = ValuesOf(plane);
    CardList beside;
    for (int i = 0; i < sorted.count; ++i) {
        if (!planeValues[LogicValue(sorted.cards[i])]) {
            beside.Add(sorted.cards[i]);
        }
    }
    return beside;
}

// wingCount wings of wingSize cards, one a block: the lowest blocks of exactly wingSize cards when there
// are enough, else wingSize cards of every larger block as well, lowest first. Single wings may then
// take a second card of a block, never a third: three equal wings would make another three.
bool CollectWings(const CRuleLogic& logic, const CardList& candidates, int wingSize, int wingCount,
                  CardList& wings) {
    // Blocks need equal values side by side, which holds because the candidates keep the order of
    // the sorted hand.
    CardBlockResult blocks;
    logic.AnalyseCardGroups(candidates.cards.data(), candidates.count, blocks);
    int collected = 0;
    // An offset of 1 takes the second card of a block. The running total is shared by all calls,
    // so later calls add just what is still wanting.
    const auto takeFromBlocks = [&](int size, int offset) {
        for (int rank = 0; rank < BlockCount(blocks, size) && collected < wingCount; ++rank, ++collected) {
            wings.Append(LowestBlock(blocks, size, rank) + offset, wingSize);
        }
    };
    // With enough blocks of the exact size, no larger block has to be broken.
    if (BlockCount(blocks, wingSize) >= wingCount) {
        takeFromBlocks(wingSize, 0);
        return true;
    }
    for (int size = wingSize; size <= 4; ++size) {
        takeFromBlocks(size, 0);
    }
    // For three single wings beside 9 and 7 7, the first pass takes 9 and 7 and this one the other
    // 7. Pairs get no second pass, as two pairs of one value would be a four.
    if (wingSize == 1) {
        for (int size = 2; size <= 4; ++size) {
            takeFromBlocks(size, 1);
        }
    }
    // On false the wings may be partly filled, and the callers then discard the play.
    return collected == wingCount;
}

// The highest threeCount threes of a plane listed lowest value first.
CardList TopThrees(const CardList& plane, int threeCount) {
    CardList top;
    // The plane runs upward, so its highest threes are at the end: with threes of 3, 4 and 5 and
    // threeCount 2, the copy starts at index 3 and holds 444 555.
    top.Append(plane.cards.data() + plane.count - 3 * threeCount, 3 * threeCount);
    return top;
}

// The last single wings of the hand in the caller's order, beside the plane's values and at most two
// of one value, so that the wings form neither a four nor another three.
CardList TrailingSingles(const BYTE hand[], BYTE count, const CardList& plane, int wanted) {
    std::array<int, LOGIC_VALUE_COUNT> taken{};
    for (int i = 0; i < plane.count; ++i) {
        // Starting the plane's values at the limit of 2 bars them from serving as wings.
        taken[LogicValue(plane.cards[i])] = 2;
    }
    CardList wings;
    for (int i = count - 1; i >= 0 && wings.count < wanted; --i) {
        int& takenOfValue = taken[LogicValue(hand[i])];
        if (takenOfValue < 2) {
            ++takenOfValue;
            wings.Add(hand[i]);
        }
    }
    return wings;
}

// The plane, shrunk by its lowest threes while too few single wings are beside it, with its singles.
bool PlaneWithSingles(const BYTE hand[], BYTE count, const CardList& plane, CardList& play) {
    // With 333 444 555 7, three threes find a single wing. Shrunk to 444 555, the plane can take
    // the 7 and one card of the dropped 333. Below two threes it would be no plane.
    for (int threes = plane.count / 3; threes >= 2; --threes) {
        const CardList top = TopThrees(plane, threes);
        const CardList wings = TrailingSingles(hand, count, top, threes);
        if (wings.count == threes) {
            play = top;
            play.Append(wings);
            return true;
        }
    }
    return false;
}

// The plane, shrunk by its lowest threes while fewer than two cards a three lie outside it, with pairs.
bool PlaneWithPairs(const CRuleLogic& logic, const CardList& sorted, const CardList& plane, CardList& play) {
    for (int threes = plane.count / 3; threes >= 2; --threes) {
        // With 333 444 555 77, two cards lie outside three threes where six are needed. Two threes
        // leave five cards for the four needed, so 444 555 gets 77 and a pair from the threes.
        if (sorted.count - 3 * threes < 2 * threes) {
            continue;
        }
        const CardList top = TopThrees(plane, threes);
        CardList wings;
        // Once there are cards enough but not enough pairs, the plane is given up and not shrunk
        // further.
        if (!CollectWings(logic, CardsBesidePlane(sorted, top), 2, threes, wings)) {
            return false;
        }
        play = top;
        play.Append(wings);
        return true;
    }
    return false;
}

// Counts how many cards share the lowest value, from the end of the sorted hand: 0 for an empty
// list, at most 4.
BYTE LowestBlockSize(const CardList& sorted) {
    BYTE size = 0;
    const BYTE lowestValue = sorted.count > 0 ? LogicValue(sorted.cards[sorted.count - 1]) : 0;
    while (size < sorted.count && size < 4 &&
           LogicValue(sorted.cards[sorted.count - 1 - size]) == lowestValue) {
        ++size;
    }
    return size;
}

constexpr BYTE ROCKET[] = {BIG_JOKER, SMALL_JOKER};

// Offers a few suggestions for an open table: the whole hand if it is one play, then the lowest
// block, then the first find of each kind. Bombs and the rocket come last, unless the lowest block
// is itself a four. Each search empties found before filling it.
void AddLeadPlays(const CRuleLogic& logic, const BYTE hand[], BYTE count, const CardList& sorted,
                  PlayCollector& plays) {
    if (logic.GetCardType(sorted.cards.data(), sorted.count) != CT_INVALID) {
        plays.Add(sorted);
    }
    const BYTE lowestSize = LowestBlockSize(sorted);
    if (lowestSize >= 2) {
        plays.Add(sorted.cards.data() + sorted.count - lowestSize, lowestSize);
    }
    CardSearchResult found;
    logic.FindSameValueSets(hand, count, 0, 1, &found);
    plays.AddFirst(found);
    for (BYTE setSize = 2; setSize <= 3; ++setSize) {
        // A lowest block of this size was suggested above, and the search would return the same
        // set again.
        if (lowestSize != setSize) {
            logic.FindSameValueSets(hand, count, 0, setSize, &found);
            plays.AddFirst(found);
        }
    }
    for (BYTE kickerSize = 1; kickerSize <= 2; ++kickerSize) {
        if (count >= 3 + kickerSize) {
            logic.FindSetsWithKickers(hand, count, 0, 3, kickerSize, &found);
            plays.AddFirst(found);
        }
    }
    for (BYTE blockSize = 1; blockSize <= 3; ++blockSize) {
        // A length of 0 asks for the longest lines of each block size, and the first one found is
        // the lowest.
        logic.FindConsecutiveSets(hand, count, 0, blockSize, 0, &found);
        plays.AddFirst(found);
    }
    if (lowestSize != 4) {
        logic.FindSameValueSets(hand, count, 0, 4, &found);
        plays.AddFirst(found);
    }
    if (HasRocket(sorted)) {
        plays.Add(ROCKET, 2);
    }
}

void AddPlaneWindowsWithWings(const CRuleLogic& logic, const BYTE hand[], BYTE count, const CardList& sorted,
                              BYTE highestThree, int threeCount, int wingSize, PlayCollector& plays) {
    CardSearchResult windows;
    // Gets each plane of exactly threeCount threes that ranks above highestThree; a window without
    // enough wings is dropped.
    logic.FindConsecutiveSets(hand, count, highestThree, 3, static_cast<BYTE>(threeCount), &windows);
    for (int i = 0; i < windows.searchCount; ++i) {
        CardList play = PlayAt(windows, i);
        CardList wings;
        if (CollectWings(logic, CardsBesidePlane(sorted, play), wingSize, threeCount, wings)) {
            play.Append(wings);
            plays.Add(play);
        }
    }
}

// Plays of the previous play's own type that rank above it.
void AddSameTypePlays(const CRuleLogic& logic, const BYTE hand[], BYTE count, const CardList& sorted,
                      const CardList& previous, BYTE previousType, PlayCollector& plays) {
    // Starts empty because some branches below run no search, and AddAll reads it in either case.
    CardSearchResult found{};
    CardList ordered = previous;
    // Works on a copy that brings the main block to the front, so ordered.First() is a card of the
    // three or four and not a kicker.
    logic.OrderPlayForShow(ordered.cards.data(), ordered.count);
    switch (previousType) {
    case CT_SINGLE:
    case CT_PAIR:
    case CT_THREE:
        // The type doubles as the set size, so the constants for single, pair and three must equal
        // 1, 2 and 3.
        logic.FindSameValueSets(hand, count, previous.First(), previousType, &found);
        break;
    case CT_STRAIGHT:
    case CT_PAIR_STRAIGHT:
    case CT_PLANE: {
        // Needs the three line types numbered in a row by block size: straight gives 1, pair
        // straight 2, plane 3. The first card is passed as the line's highest, so the previous
        // play must be listed from the top.
        const BYTE blockSize = previousType - CT_STRAIGHT + 1;
        logic.FindConsecutiveSets(hand, count, previous.First(), blockSize, previous.count / blockSize,
                                  &found);
        break;
    }
    case CT_THREE_WITH_ONE:
    case CT_THREE_WITH_PAIR: {
        const BYTE wingSize = previousType == CT_THREE_WITH_ONE ? 1 : 2;
        if (count < previous.count) {
            break;
        }
        if (previous.count == 3 + wingSize) {
            // The third card of four or five belongs to the three whether the kicker stands before
            // or after it: K 4 4 4, 4 4 4 K and K K 4 4 4 have a 4 there.
            logic.FindSetsWithKickers(hand, count, previous.cards[2], 3, wingSize, &found);
        } else {
            // A plane with wings adds its plays straight to the collector and leaves found empty.
            AddPlaneWindowsWithWings(logic, hand, count, sorted, ordered.First(),
                                     previous.count / (3 + wingSize), wingSize, plays);
        }
        break;
    }
    case CT_FOUR_WITH_TWO:
    case CT_FOUR_WITH_TWO_PAIRS:
        logic.FindSetsWithKickers(hand, count, ordered.First(), 4, previousType == CT_FOUR_WITH_TWO ? 1 : 2,
                                  &found);
        break;
    default:
        break;
    }
    plays.AddAll(found);
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    return LogicValue(card);
}

// Sorts from high to low, and in block-size mode then moves the larger groups forward: K 9 9 4 4 4
// becomes 4 4 4 9 9 K.
void CRuleLogic::SortCardList(BYTE cards[], BYTE count, BYTE mode) const {
    if (count == 0 || mode == ST_KEEP_ORDER) {
        return;
    }
    std::sort(cards, cards + count, SortsBefore);
    if (mode != ST_BY_BLOCK_SIZE) {
        return;
    }
    std::array<int, LOGIC_VALUE_COUNT> cardsOfValue{};
    for (int i = 0; i < count; ++i) {
        ++cardsOfValue[LogicValue(cards[i])];
    }
    // The sort must be stable: groups of equal size keep their falling order, and cards of one
    // value stay together.
    std::stable_sort(cards, cards + count, [&cardsOfValue](BYTE first, BYTE second) {
        return cardsOfValue[LogicValue(first)] > cardsOfValue[LogicValue(second)];
    });
}

// Removes the cards all together or not at all. On success the kept cards close up in their old
// order, and the caller has to reduce its own count by removeCount.
bool CRuleLogic::RemoveCards(const BYTE removeCards[], BYTE removeCount, BYTE handCards[],
                             BYTE handCount) const {
    if (handCount > MAX_CARD_COUNT || removeCount > handCount) {
        return false;
    }
    std::array<bool, MAX_CARD_COUNT> taken{};
    for (int i = 0; i < removeCount; ++i) {
        int match = 0;
        // Each position can be claimed once, so removing the same card twice needs two copies in
        // the hand. The hand is unchanged until all cards are matched.
        while (match < handCount && (taken[match] || handCards[match] != removeCards[i])) {
            ++match;
        }
        if (match == handCount) {
            return false;
        }
        taken[match] = true;
    }
    int kept = 0;
    for (int i = 0; i < handCount; ++i) {
        if (!taken[i]) {
            handCards[kept++] = handCards[i];
        }
    }
    return true;
}

// Cuts the list into runs of neighbouring cards of equal value and files them by size, so equal
// values must already stand together. Blocks keep the order of the list; more than MAX_CARD_COUNT
// cards give an empty result.
void CRuleLogic::AnalyseCardGroups(const BYTE cards[], BYTE count, CardBlockResult& result) const {
    result = {};
    if (count > MAX_CARD_COUNT) {
        return;
    }
    // A deck holds at most four cards of a value; a longer run of repeated bytes is cut into fours.
    for (int start = 0; start < count;) {
        int size = 1;
        while (start + size < count && size < 4 &&
               LogicValue(cards[start + size]) == LogicValue(cards[start])) {
            ++size;
        }
        BYTE& blocks = result.blockCount[size - 1];
        // Blocks of one size lie packed one after another, so block n starts at n * size.
        std::copy_n(cards + start, size, &result.blockCards[size - 1][blocks * size]);
        ++blocks;
        start += size;
    }
}

void CRuleLogic::CountValueDistribution(const BYTE cards[], BYTE count, CardDistribution& result) const {
    result = {};
    for (int i = 0; i < count; ++i) {
        // Face 0 would index before the table, so bytes that are no cards are skipped and not
        // counted.
        if (!IsCard(cards[i])) {
            continue;
        }
        BYTE* face = result.faceCounts[(cards[i] & FACE_MASK) - 1];
        ++face[cards[i] >> 4];
        ++face[CardDistribution::FACE_TOTAL];
        ++result.cardCount;
    }
}

// Classifies a play whose equal cards stand together. Lines must run from high to low, so callers
// should pass sorted cards or cards ordered for show.
BYTE CRuleLogic::GetCardType(const BYTE cards[], BYTE count) const {
    if (count == 0 || !IsCardList(cards, count)) {
        return CT_INVALID;
    }
    if (count == 1) {
        return CT_SINGLE;
    }
    if (count == 2) {
        // The rocket is recognised with the big joker first, which is the order sorting gives.
        if (cards[0] == BIG_JOKER && cards[1] == SMALL_JOKER) {
            return CT_ROCKET;
        }
        return LogicValue(cards[0]) == LogicValue(cards[1]) ? CT_PAIR : CT_INVALID;
    }
    CardBlockResult blocks;
    AnalyseCardGroups(cards, count, blocks);
    // The largest group decides, so fours are tested before threes and threes before pairs.
    if (BlockCount(blocks, 4) > 0) {
        return TypeWithFour(blocks, count);
    }
    if (BlockCount(blocks, 3) > 0) {
        return TypeWithThrees(blocks, count);
    }
    const int pairs = BlockCount(blocks, 2);
    if (pairs >= 3) {
        // Any stray single makes the count differ from 2 * pairs and spoils the pair straight.
        return count == 2 * pairs && IsLine(blocks.blockCards[1], pairs, 2) ? CT_PAIR_STRAIGHT : CT_INVALID;
    }
    const int singles = BlockCount(blocks, 1);
    return singles >= 5 && singles == count && IsLine(cards, count, 1) ? CT_STRAIGHT : CT_INVALID;
}

// True when the next play beats the first one; an equal rank does not.
bool CRuleLogic::CompareCard(const BYTE firstCards[], const BYTE nextCards[], BYTE firstCount,
                             BYTE nextCount) const {
    const BYTE nextType = GetCardType(nextCards, nextCount);
    if (nextType == CT_INVALID) {
        return false;
    }
    if (nextType == CT_ROCKET) {
        return true;
    }
    const BYTE firstType = GetCardType(firstCards, firstCount);
    if (firstType == CT_ROCKET) {
        return false;
    }
    if (firstType == CT_BOMB && nextType != CT_BOMB) {
        return false;
    }
    if (firstType != CT_BOMB && nextType == CT_BOMB) {
        return true;
    }
    // At this point both plays are bombs or neither is. Other plays must agree in type and length:
    // a straight of six does not beat one of five.
    if (firstType != nextType || firstCount != nextCount) {
        return false;
    }
    return KeyValue(*this, nextCards, nextCount, nextType) >
           KeyValue(*this, firstCards, firstCount, firstType);
}

void CRuleLogic::OrderPlayForShow(BYTE cards[], BYTE count) const {
    const BYTE type = GetCardType(cards, count);
    const bool threesFirst = type == CT_THREE_WITH_ONE || type == CT_THREE_WITH_PAIR;
    const bool fourFirst = type == CT_FOUR_WITH_TWO || type == CT_FOUR_WITH_TWO_PAIRS;
    if (!threesFirst && !fourFirst) {
        return;
    }
    const std::array<int, 4> order = threesFirst ? std::array{3, 4, 2, 1} : std::array{4, 3, 2, 1};
    // The blocks are a copy, so the cards can be overwritten in place. Each card is in exactly one
    // block, hence the same number is written back: K 4 4 4 becomes 4 4 4 K.
    CardBlockResult blocks;
    AnalyseCardGroups(cards, count, blocks);
    int written = 0;
    for (const int size : order) {
        const int blockCards = BlockCount(blocks, size) * size;
        std::copy_n(blocks.blockCards[size - 1], blockCards, cards + written);
        written += blockCards;
    }
}

// Finds one set for each value above the reference, from blocks of the exact size first and then
// by splitting larger ones. For pairs from 9 9 7 7 7 4 4 the order is 44, 99, 77. A reference of 0
// sets no lower bound.
BYTE CRuleLogic::FindSameValueSets(const BYTE hand[], BYTE count, BYTE referenceCard, BYTE setSize,
                                   CardSearchResult* result) const {
    PlayCollector plays(result);
    CardList sorted;
    if (setSize < 1 || setSize > 4 || !SortedHand(*this, hand, count, sorted)) {
        return plays.Found();
    }
    CardBlockResult blocks;
    AnalyseCardGroups(sorted.cards.data(), sorted.count, blocks);
    const BYTE floorValue = referenceCard == 0 ? 0 : LogicValue(referenceCard);
    for (int size = setSize; size <= 4; ++size) {
        for (int rank = 0; rank < BlockCount(blocks, size); ++rank) {
            const BYTE* block = LowestBlock(blocks, size, rank);
            if (LogicValue(block[0]) > floorValue && !plays.Add(block, setSize)) {
                return plays.Found();
            }
        }
    }
    return plays.Found();
}

BYTE CRuleLogic::FindSetsWithKickers(const BYTE hand[], BYTE count, BYTE referenceCard, BYTE setSize,
                                     BYTE kickerSize, CardSearchResult* result) const {
    PlayCollector plays(result);
    const bool knownShape = (setSize == 3 || setSize == 4) && (kickerSize == 1 || kickerSize == 2);
    if (!knownShape) {
        return plays.Found();
    }
    // A four takes two kickers and a three takes one, so the plays have 4, 5, 6 or 8 cards.
    const int playSize = setSize + (setSize == 4 ? 2 : 1) * kickerSize;
    CardList sorted;
    if (count < playSize || !SortedHand(*this, hand, count, sorted)) {
        return plays.Found();
    }
    CardSearchResult sets;
    FindSameValueSets(hand, count, referenceCard, setSize, &sets);
    CardBlockResult blocks;
    AnalyseCardGroups(sorted.cards.data(), sorted.count, blocks);
    for (int i = 0; i < sets.searchCount; ++i) {
        CardList play = PlayAt(sets, i);
        const BYTE setValue = LogicValue(play.First());
        // Kickers come from the lowest blocks of the fitting size before larger ones are split.
        // Each block gives one kicker, so two single kickers differ in value.
        for (int size = kickerSize; size <= 4 && play.count < playSize; ++size) {
            for (int rank = 0; rank < BlockCount(blocks, size) && play.count < playSize; ++rank) {
                const BYTE* block = LowestBlock(blocks, size, rank);
                // When the three was split from a four, the fourth card must not become its
                // kicker.
                if (LogicValue(block[0]) != setValue) {
                    play.Append(block, kickerSize);
                }
            }
        }
        // A set that finds too few kickers is dropped.
        if (play.count == playSize && !plays.Add(play)) {
            break;
        }
    }
    return plays.Found();
}

// Finds lines of blockSize equal cards for each value. With lineLength 0 it reports each unbroken
// run whole, else each window of exactly that length. The reference is the highest card of the
// line to beat, or 0 for none.
BYTE CRuleLogic::FindConsecutiveSets(const BYTE hand[], BYTE count, BYTE referenceCard, BYTE blockSize,
                                     BYTE lineLength, CardSearchResult* result) const {
    PlayCollector plays(result);
    if (blockSize < 1 || blockSize > 3) {
        return plays.Found();
    }
    // The shortest lines allowed: five singles, three pairs or two threes.
    static constexpr int SHORTEST_LINE[] = {5, 3, 2};
    const int shortest = SHORTEST_LINE[blockSize - 1];
    // A shorter line would not be a play at all.
    if (lineLength != 0 && lineLength < shortest) {
        return plays.Found();
    }
    const bool fixedLength = lineLength != 0;
    const int length = fixedLength ? lineLength : shortest;
    // This is the lowest value of the line to beat: a straight up to 7 gives 7 - 5 + 1 = 3, so the
    // search begins one higher, with 4 to 8. Without a reference, 2 makes it begin at 3.
    const int start = referenceCard == 0 ? 2 : LogicValue(referenceCard) - length + 1;
    CardList sorted;
    // The first candidate would end at start + length. A straight up to the ace gives 10 + 5 = 15,
    // beyond the ace, so nothing can beat it.
    if (start + length > ACE_VALUE || count < blockSize * length || !SortedHand(*this, hand, count, sorted)) {
        return plays.Found();
    }
    CardDistribution distribution;
    CountValueDistribution(sorted.cards.data(), sorted.count, distribution);
    int run = 0;
    for (int value = std::max(start + 1, LOWEST_LINE_VALUE); value <= ACE_VALUE; ++value) {
        if (QualifiesForLine(distribution, value, blockSize)) {
            ++run;
            // For a fixed length each further value closes another window: a run from 4 to 9 gives
            // 4 to 8 and then 5 to 9.
            if (fixedLength && run >= length &&
                !plays.Add(BuildLine(distribution, value - length + 1, value, blockSize))) {
                return plays.Found();
            }
            continue;
        }
        // For a free length the run is reported when a gap ends it, so its last value is the one
        // before.
        if (!fixedLength && run >= length &&
            !plays.Add(BuildLine(distribution, value - run, value - 1, blockSize))) {
            return plays.Found();
        }
        run = 0;
    }
    // A run that reaches the ace meets no gap inside the loop and is reported here.
    if (!fixedLength && run >= length) {
        plays.Add(BuildLine(distribution, ACE_VALUE - run + 1, ACE_VALUE, blockSize));
    }
    return plays.Found();
}

BYTE CRuleLogic::FindPlanesWithWings(const BYTE hand[], BYTE count, CardSearchResult* result) const {
    PlayCollector plays(result);
    CardList sorted;
    if (!SortedHand(*this, hand, count, sorted)) {
        return plays.Found();
    }
    CardSearchResult planes;
    FindConsecutiveSets(hand, count, 0, 3, 0, &planes);
    CardSearchResult withPairs{};
    CardSearchResult withSingles{};
    // Two separate collectors are needed because singles are found first for each plane, while all
    // plays with pairs are to be listed before them.
    PlayCollector pairPlays(&withPairs);
    PlayCollector singlePlays(&withSingles);
    for (int i = 0; i < planes.searchCount; ++i) {
        const CardList plane = PlayAt(planes, i);
        CardList play;
        if (!PlaneWithSingles(hand, count, plane, play)) {
            continue;
        }
        // Without a result one play answers the question, so the pairs are not tried.
        if (result == nullptr) {
            return 1;
        }
        singlePlays.Add(play);
        if (PlaneWithPairs(*this, sorted, plane, play)) {
            pairPlays.Add(play);
        }
    }
    plays.AddAll(withPairs);
    plays.AddAll(withSingles);
    return plays.Found();
}

BYTE CRuleLogic::FindBeatingPlays(const BYTE hand[], BYTE count, const BYTE previousCards[],
                                  BYTE previousCount, CardSearchResult* result) const {
    // Unlike the other searches, this one gives 0 without a result and does not report whether a
    // play exists.
    if (result == nullptr) {
        return 0;
    }
    PlayCollector plays(result);
    CardList sorted;
    if (!SortedHand(*this, hand, count, sorted)) {
        return plays.Found();
    }
    if (previousCount == 0) {
        AddLeadPlays(*this, hand, count, sorted, plays);
        return plays.Found();
    }
    // A previous play that is no valid play falls only to bombs and the rocket, as CompareCard rules.
    const BYTE previousType = GetCardType(previousCards, previousCount);
    // Nothing beats the rocket.
    if (previousType == CT_ROCKET) {
        return plays.Found();
    }
    if (previousType != CT_INVALID) {
        CardList previous;
        previous.Append(previousCards, previousCount);
        AddSameTypePlays(*this, hand, count, sorted, previous, previousType, plays);
    }
    if (count >= 4) {
        CardSearchResult bombs;
        // A previous bomb sets the floor, so only higher bombs follow; against any other play each
        // bomb counts. AddSameTypePlays adds nothing for a bomb, so none is listed twice.
        const BYTE floorCard = previousType == CT_BOMB ? previousCards[0] : 0;
        FindSameValueSets(hand, count, floorCard, 4, &bombs);
        plays.AddAll(bombs);
    }
    if (HasRocket(sorted)) {
        plays.Add(ROCKET, 2);
    }
    return plays.Found();
}

} // namespace Vizu
