/*
 * Sorts a hand into groups and runs, picks a play of a wished kind from them, and finds a play
 * that beats the previous one. BuildHandDistribution feeds both tasks; its lists run from the
 * highest value down, so the lowest cards stand at the end. SearchBeatingPlay first tries a quick
 * proposal from these lists and has CompareCard confirm it, then searches a table of valid cards
 * by value, and at last looks for a bomb or the rocket. Hands and previous plays are sorted in
 * place, and a result of 0 means no play, whatever has been written to out by then.
 */
#include "CCardSearchLogic.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace Corlith {

namespace {

constexpr int LOWEST_LOGIC_VALUE = 3; // the three

// Equal-sized groups laid out one after another, highest value first.
struct GroupList {
    // Points into the HandDistribution the list was made from, which must outlive it.
    const BYTE* cards;
    int groupSize;
    int groupCount;

    const BYTE* Group(int index) const { return cards + index * groupSize; }
    // Needs at least one group; callers check IsEmpty or the group count first.
    const BYTE* Lowest() const { return Group(groupCount - 1); }
    bool IsEmpty() const { return groupCount == 0; }
};

GroupList Singles(const HandDistribution& d) {
    return {d.singleCards, 1, d.singleCount};
}
GroupList Pairs(const HandDistribution& d) {
    // The distribution counts cards, not groups: 6 pair bytes are 3 pairs.
    return {d.pairCards, 2, d.pairBytes / 2};
}
GroupList Threes(const HandDistribution& d) {
    return {d.threeCards, 3, d.threeBytes / 3};
}
GroupList Fours(const HandDistribution& d) {
    return {d.fourCards, 4, d.fourBytes / 4};
}

// Appends cards to an out buffer of MAX_COUNT bytes.
class PlayWriter {
public:
    explicit PlayWriter(BYTE out[]) : m_out(out) {}

    // The end of the buffer is not checked here, so each caller has to keep its play within the
    // room of out.
    void Put(const BYTE cards[], int count) {
        std::copy_n(cards, count, m_out + m_count);
        m_count += count;
    }
    void Put(BYTE card) { m_out[m_count++] = card; }
    // The last count cards of a list, from the last one back.
    void PutFromEnd(const BYTE cards[], int available, int count) {
        // With 5 cards available and a count of 2 this writes cards[4], then cards[3], the lowest
        // first. The count must not exceed the cards available.
        for (int i = 1; i <= count; ++i) {
            Put(cards[available - i]);
        }
    }
    BYTE Count() const { return static_cast<BYTE>(m_count); }

private:
    BYTE* m_out;
    int m_count = 0;
};

// A point in a sorted hand where a group of equal values starts, as one link of a run.
struct RunLink {
    // Position in the sorted hand of the first card of the group.
    BYTE index;
    BYTE value;
};

// The links of a sorted hand for runs of groupSize cards: every value below two that occurs at
// least groupSize times, with its first cards. Aces are linked at every position where groupSize
// of them stand together, so that a run reaching the ace can use the last of them.
int CollectRunLinks(const CRuleLogic& rules, const BYTE hand[], int count, int groupSize, RunLink links[]) {
    int linkCount = 0;
    int lastLinkedValue = -1;
    for (int i = 0; i + groupSize <= count; ++i) {
        const BYTE value = rules.GetCardLogicValue(hand[i]);
        // In a sorted hand equal first and last cards of the window mean that all cards between
        // them are equal too.
        if (value >= LOGIC_TWO || rules.GetCardLogicValue(hand[i + groupSize - 1]) != value) {
            continue;
        }
        // With three aces and groupSize 2, positions 0 and 1 are both linked. StoreRuns cuts
        // between the two equal values, and the second link goes on into the king.
        if (value == LOGIC_ACE) {
            links[linkCount++] = {static_cast<BYTE>(i), value};
        } else if (value != lastLinkedValue) {
            // Linking a value once keeps three kings from giving two pair links, which would cut a
            // run in the middle.
            links[linkCount++] = {static_cast<BYTE>(i), value};
            lastLinkedValue = value;
        }
    }
    return linkCount;
}

// Cuts the links into runs of values falling by one and stores every run of at least minLinks links,
// groupSize cards a link, as the next entry.
template <std::size_t Entries, std::size_t EntrySize>
void StoreRuns(const BYTE hand[], const RunLink links[], int linkCount, int groupSize, int minLinks,
               BYTE (&runs)[Entries][EntrySize], BYTE (&lengths)[Entries]) {
    std::size_t stored = 0;
    int start = 0;
    // Goes one step past the last link, so that the run still open at the end is closed and stored
    // too.
    for (int i = 1; i <= linkCount; ++i) {
        // For straights, the values 9 8 7 6 5 3 close a run at the 3: five links are stored, and
        // the 3 alone is then too short.
        if (i < linkCount && links[i].value + 1 == links[i - 1].value) {
            continue;
        }
        const int length = (i - start) * groupSize;
        // The runs of a hand of at most MAX_COUNT cards always fit; the check keeps it so for any bytes.
        if (i - start >= minLinks && stored < Entries && static_cast<std::size_t>(length) <= EntrySize) {
            for (int link = start; link < i; ++link) {
                std::copy_n(hand + links[link].index, groupSize, runs[stored] + (link - start) * groupSize);
            }
            // The callers zero all lengths beforehand, so an entry of length 0 is an unused one.
            lengths[stored++] = static_cast<BYTE>(length);
        }
        start = i;
    }
}

// Index of the lowest group whose value is above key, or -1.
int LowestAbove(const CRuleLogic& rules, const GroupList& list, BYTE key) {
    // Walks from the lowest group up, so the first value above key is the smallest one that beats
    // it.
    for (int g = list.groupCount - 1; g >= 0; --g) {
        if (rules.GetCardLogicValue(list.Group(g)[0]) > key) {
            return g;
        }
    }
    return -1;
}

// Takes cards of the lowest group above key, from the first list that has one.
BYTE TakeLowestAbove(const CRuleLogic& rules, std::initializer_list<GroupList> lists, BYTE key, int take,
                     BYTE out[]) {
    // The order of the lists outranks the value: for a single above 5, a lone 9 is taken before a
    // 6 that would break up a pair.
    for (const GroupList& list : lists) {
        if (const int g = LowestAbove(rules, list, key); g >= 0) {
            // take may be smaller than the group, which then is broken up.
            std::copy_n(list.Group(g), take, out);
            return static_cast<BYTE>(take);
        }
    }
    return 0;
}

// The first count cards of the first run entry that is long enough and starts above key.
template <std::size_t Entries, std::size_t EntrySize>
BYTE TakeRun(const CRuleLogic& rules, const BYTE (&runs)[Entries][EntrySize], const BYTE (&lengths)[Entries],
             BYTE key, BYTE count, BYTE out[]) {
    // Entries are stored from the highest run down, so the first match is the highest one, and its
    // top cards are taken: from 10 down to 4, five cards against key 8 give 10 9 8 7 6.
    for (std::size_t i = 0; i < Entries; ++i) {
        if (lengths[i] >= count && rules.GetCardLogicValue(runs[i][0]) > key) {
            std::copy_n(runs[i], count, out);
            return count;
        }
    }
    return 0;
}

// The shape of a play for the complete search: runLength consecutive values of groupSize cards each,
// the highest at most highestTop, and wingUnits further groups of wingSize cards, at most
// wingUnitsPerValue of them from one value, none from the values of the run.
struct PlayShape {
    int groupSize;
    int runLength;
    int highestTop;
    // Zero wings by default, so plain shapes name only the first three fields.
    int wingSize = 0;
    int wingUnits = 0;
    int wingUnitsPerValue = 0;
};

PlayShape ShapeOf(BYTE type, int count) {
    switch (type) {
    case CT_SINGLE:
        return {1, 1, LOGIC_BIG_JOKER};
    case CT_PAIR:
        return {2, 1, LOGIC_BIG_JOKER};
    case CT_THREE:
        return {3, 1, LOGIC_BIG_JOKER};
    case CT_BOMB:
        return {4, 1, LOGIC_BIG_JOKER};
    case CT_STRAIGHT:
        // Straights, pair straights and planes end at the ace, as twos and jokers form no links.
        return {1, count, LOGIC_ACE};
    case CT_PAIR_STRAIGHT:
        return {2, count / 2, LOGIC_ACE};
    case CT_PLANE:
        return {3, count / 3, LOGIC_ACE};
    case CT_THREE_WITH_ONE:
        return {3, 1, LOGIC_BIG_JOKER, 1, 1, 1};
    case CT_THREE_WITH_PAIR:
        return {3, 1, LOGIC_BIG_JOKER, 2, 1, 1};
    case CT_FOUR_WITH_PAIR:
        return {4, 1, LOGIC_BIG_JOKER, 2, 1, 1};
    case CT_FOUR_WITH_TWO:
        // Six cards are a four with two single cards, the other size is a four with two pairs;
        // each wing must come from a different value.
        return count == 6 ? PlayShape{4, 1, LOGIC_BIG_JOKER, 1, 2, 1}
                          : PlayShape{4, 1, LOGIC_BIG_JOKER, 2, 2, 1};
    case CT_PLANE_WITH_SINGLES:
        // Every link brings four cards, three of the run and one wing: 8 cards are 2 threes and 2
        // singles, and both singles may share a value.
        return {3, count / 4, LOGIC_ACE, 1, count / 4, 2};
    case CT_PLANE_WITH_PAIRS:
        // Every link brings five cards: 10 cards are 2 threes and 2 pairs of different values.
        return {3, count / 5, LOGIC_ACE, 2, count / 5, 1};
    default:
        // A group size of 0 tells FindAnyBeatingPlay that this type has no shape to search for.
        return {0, 0, 0};
    }
}

} // namespace

struct CCardSearchLogic::PreviousPlay {
    // The sorted order CompareCard is given, kept apart because finding the key can regroup the
    // caller's array.
    BYTE sortedCards[MAX_COUNT];
    BYTE count;
    BYTE type;
    // Logic value that the leading group of an answer must exceed.
    BYTE key;
};

// The valid cards of a hand by logic value.
struct CCardSearchLogic::ValueTable {
    BYTE count[LOGIC_BIG_JOKER + 1];
    // At most four cards per value, filled from slot 0; count tells how many slots are in use.
    BYTE cards[LOGIC_BIG_JOKER + 1][4];

    bool HasRun(int top, int length, int groupSize) const {
        // The caller must choose top so that the bottom value does not fall below the table.
        for (int value = top - length + 1; value <= top; ++value) {
            if (count[value] < groupSize) {
                return false;
            }
        }
        return true;
    }
    // Wing groups of groupSize cards that one value can give, at most perValue of them.
    int WingUnitsAt(int value, int groupSize, int perValue) const {
        // Four cards give one pair wing when perValue is 1, and three cards give two single wings
        // when it is 2.
        return std::min(perValue, count[value] / groupSize);
    }
};

// The groups and the runs are found separately over the same cards, so one card can stand in a
// pair and in a straight at once. The hand is left sorted.
void CCardSearchLogic::BuildHandDistribution(BYTE hand[], BYTE count, HandDistribution& distribution) const {
    distribution = {};
    SplitIntoGroups(hand, count, distribution);
    FindStraightRuns(hand, count, distribution);
    FindPairRuns(hand, count, distribution);
    FindTripleRuns(hand, count, distribution);
}

void CCardSearchLogic::SplitIntoGroups(BYTE hand[], BYTE count, HandDistribution& distribution) const {
    HandDistribution& d = distribution;
    std::fill_n(d.singleCards, MAX_COUNT, BYTE{0});
    std::fill_n(d.pairCards, MAX_COUNT, BYTE{0});
    std::fill_n(d.threeCards, MAX_COUNT, BYTE{0});
    std::fill_n(d.fourCards, MAX_COUNT, BYTE{0});
    d.singleCount = d.pairBytes = d.threeBytes = d.fourBytes = 0;
    // A count that is too large leaves all lists empty, which later steps read as a hand without
    // groups.
    if (count > MAX_COUNT) {
        return;
    }
    if (count == 1) {
        d.singleCards[d.singleCount++] = hand[0];
        return;
    }
    SortCardList(hand, count);
    for (int start = 0; start < count;) {
        const BYTE value = GetCardLogicValue(hand[start]);
        int end = start + 1;
        // Runs stop at four cards, so that repeated bytes still land in some group.
        while (end < count && end - start < 4 && GetCardLogicValue(hand[end]) == value) {
            ++end;
        }
        const int length = end - start;
        // Indexed by group length - 1. Each byte counter is also the write position in its list,
        // so groups land one after another in the falling order of the hand.
        const struct {
            BYTE* cards;
            BYTE* bytes;
        } lists[] = {{d.singleCards, &d.singleCount},
                     {d.pairCards, &d.pairBytes},
                     {d.threeCards, &d.threeBytes},
                     {d.fourCards, &d.fourBytes}};
        const auto& list = lists[length - 1];
        // For 9 9 9 5 the first round puts three cards into threeCards and sets threeBytes to 3;
        // the second adds the 5 to singleCards.
        std::copy_n(hand + start, length, list.cards + *list.bytes);
        *list.bytes = static_cast<BYTE>(*list.bytes + length);
        start = end;
    }
}

void CCardSearchLogic::FindStraightRuns(BYTE hand[], BYTE count, HandDistribution& distribution) const {
    std::fill_n(&distribution.straights[0][0], sizeof(distribution.straights), BYTE{0});
    std::fill_n(distribution.straightLengths, std::size(distribution.straightLengths), BYTE{0});
    if (count > MAX_COUNT) {
        return;
    }
    SortCardList(hand, count);
    RunLink links[MAX_COUNT];
    int linkCount = 0;
    for (int i = 0; i < count; ++i) {
        const BYTE value = GetCardLogicValue(hand[i]);
        // Takes the first card of each value below two; further cards of that value would cut the
        // run.
        if (value < LOGIC_TWO && (linkCount == 0 || links[linkCount - 1].value != value)) {
            links[linkCount++] = {static_cast<BYTE>(i), value};
        }
    }
    // One card a link and at least five links, so the shortest straight has five cards.
    StoreRuns(hand, links, linkCount, 1, 5, distribution.straights, distribution.straightLengths);
}

void CCardSearchLogic::FindPairRuns(BYTE hand[], BYTE count, HandDistribution& distribution) const {
    std::fill_n(&distribution.pairStraights[0][0], sizeof(distribution.pairStraights), BYTE{0});
    std::fill_n(distribution.pairStraightLengths, std::size(distribution.pairStraightLengths), BYTE{0});
    if (count > MAX_COUNT) {
        return;
    }
    SortCardList(hand, count);
    RunLink links[MAX_COUNT];
    const int linkCount = CollectRunLinks(*this, hand, count, 2, links);
    // At least three links of two cards, so the shortest pair run has six cards.
    StoreRuns(hand, links, linkCount, 2, 3, distribution.pairStraights, distribution.pairStraightLengths);
}

void CCardSearchLogic::FindTripleRuns(BYTE hand[], BYTE count, HandDistribution& distribution) const {
    std::fill_n(&distribution.planes[0][0], sizeof(distribution.planes), BYTE{0});
    std::fill_n(distribution.planeLengths, std::size(distribution.planeLengths), BYTE{0});
    if (count > MAX_COUNT) {
        return;
    }
    SortCardList(hand, count);
    RunLink links[MAX_COUNT];
    const int linkCount = CollectRunLinks(*this, hand, count, 3, links);
    // Two links of three cards are enough here, again six cards.
    StoreRuns(hand, links, linkCount, 3, 2, distribution.planes, distribution.planeLengths);
}

// Returns the number of cards written to out, or 0 when the groups do not yield the kind. The
// caller's hand comes back sorted.
BYTE CCardSearchLogic::PickCardsOfKind(BYTE hand[], BYTE count, BYTE out[], BYTE kind) const {
    HandDistribution d;
    BuildHandDistribution(hand, count, d);
    const GroupList singles = Singles(d);
    const GroupList pairs = Pairs(d);
    const GroupList threes = Threes(d);
    const GroupList fours = Fours(d);
    PlayWriter play(out);
    switch (kind) {
    case CT_PAIR:
    case CT_THREE: {
        const int take = kind == CT_PAIR ? 2 : 3;
        // Prefers a group of the exact size and breaks up a larger one only when there is none.
        // For a three, the size check passes over the pairs.
        for (const GroupList& list : {pairs, threes, fours}) {
            if (list.groupSize >= take && !list.IsEmpty()) {
                play.Put(list.Lowest(), take);
                break;
            }
        }
        break;
    }
    case CT_STRAIGHT:
        // Entry 0 is the highest run and is given at full length; with no run its length is 0 and
        // nothing is written.
        play.Put(d.straights[0], d.straightLengths[0]);
        break;
    case CT_PAIR_STRAIGHT:
        play.Put(d.pairStraights[0], d.pairStraightLengths[0]);
        break;
    case CT_THREE_WITH_ONE:
        // Only a lone card serves as the wing here; no pair is broken up for it.
        if (!threes.IsEmpty() && !singles.IsEmpty()) {
            play.Put(threes.Lowest(), 3);
            play.Put(singles.Lowest(), 1);
        }
        break;
    case CT_THREE_WITH_PAIR:
        if (!threes.IsEmpty() && !pairs.IsEmpty()) {
            play.Put(threes.Lowest(), 3);
            play.Put(pairs.Lowest(), 2);
        }
        break;
    case CT_BOMB:
        if (!fours.IsEmpty()) {
            play.Put(fours.Lowest(), 4);
        }
        break;
    case CT_PLANE_WITH_WINGS:
        // Writes straight to out, which is fine because the play writer of this method has put
        // nothing there yet.
        return PickPlaneWithWings(d, out);
    default:
        break;
    }
    return play.Count();
}

BYTE CCardSearchLogic::PickPlaneWithWings(const HandDistribution& d, BYTE out[]) const {
    // Number of threes in the highest plane. Without a plane it is 0, so the first branch is
    // taken, copies nothing and returns 0.
    const int threes = d.planeLengths[0] / 3;
    const int pairs = d.pairBytes / 2;
    const int singles = d.singleCount;
    PlayWriter play(out);
    if (pairs >= threes) {
        play.Put(d.planes[0], 3 * threes);
        play.Put(d.pairCards, 2 * threes);
    } else if (singles >= threes) {
        play.Put(d.planes[0], 3 * threes);
        play.Put(d.singleCards, threes);
    } else if (pairs >= 2) {
        // Too few pairs for the whole plane, so it is shortened from its low end: 4 threes with 2
        // pairs become 2 threes and 2 pairs, 10 cards.
        play.Put(d.planes[0], 3 * pairs);
        play.Put(d.pairCards, 2 * pairs);
    } else if (singles >= 2) {
        play.Put(d.planes[0], 3 * singles);
        play.Put(d.singleCards, singles);
    } else if (singles + d.pairBytes >= threes) {
        // Reached with at most one single and one pair. Two threes, one single and one pair give
        // the single and one card of the pair as wings, 8 cards in all.
        play.Put(d.planes[0], 3 * threes);
        play.Put(d.singleCards, singles);
        play.Put(d.pairCards, threes - singles);
    }
    return play.Count();
}

void CCardSearchLogic::SortByGroupSize(BYTE cards[], BYTE count) const {
    HandDistribution d;
    // The groups are copied into d, so the writer may then overwrite cards itself. 5 3 3 3 becomes
    // 3 3 3 5.
    SplitIntoGroups(cards, count, d);
    PlayWriter ordered(cards);
    ordered.Put(d.fourCards, d.fourBytes);
    ordered.Put(d.threeCards, d.threeBytes);
    ordered.Put(d.pairCards, d.pairBytes);
    ordered.Put(d.singleCards, d.singleCount);
}

BYTE CCardSearchLogic::SearchBeatingPlay(BYTE previousCards[], BYTE previousCount, BYTE hand[],
                                         BYTE handCount, BYTE out[]) const {
    if (handCount == 0 || handCount > MAX_COUNT) {
        return 0;
    }
    HandDistribution distribution;
    // Sorts the caller's hand as well as filling the distribution.
    BuildHandDistribution(hand, handCount, distribution);
    SortCardList(previousCards, previousCount);
    PreviousPlay previous{};
    previous.type = GetCardType(previousCards, previousCount);
    if (previous.type == CT_INVALID) {
        return 0;
    }
    previous.count = previousCount;
    // Must come before the key is worked out, since KeyValueOfPrevious can put previousCards in
    // another order.
    std::copy_n(previousCards, previousCount, previous.sortedCards);
    previous.key = KeyValueOfPrevious(previousCards, previousCount, previous.type);

    const BYTE proposed = ProposeBeatingPlay(distribution, previous, out);
    // A refused proposal stays in out until a later search overwrites it; only the returned count
    // says whether out holds a play.
    if (proposed > 0 && IsAccepted(out, proposed, previous)) {
        return proposed;
    }
    // The proposals draw from fixed groups and can miss a play the hand holds; look through the
    // whole hand before falling back to a bomb or the rocket.
    const ValueTable table = TabulateCards(hand, handCount);
    if (const BYTE found = FindAnyBeatingPlay(table, previous, out); found > 0) {
        return found;
    }
    return FindBombOrRocket(table, previous.type, out);
}

BYTE CCardSearchLogic::KeyValueOfPrevious(BYTE cards[], BYTE count, BYTE type) const {
    switch (type) {
    case CT_THREE_WITH_ONE:
    case CT_THREE_WITH_PAIR:
    case CT_PLANE_WITH_SINGLES:
    case CT_PLANE_WITH_PAIRS:
        // Brings the threes to the front, so the first card gives the key even when a wing is
        // higher: 5 4 4 4 has key 4, not 5.
        SortByGroupSize(cards, count);
        return GetCardLogicValue(cards[0]);
    case CT_FOUR_WITH_PAIR:
    case CT_FOUR_WITH_TWO: {
        CardGroupResult groups;
        AnalyseCardGroups(cards, count, groups);
        return groups.fourValues[0];
    }
    default:
        // Expects sorted cards, the highest first: the straight 8 7 6 5 4 has key 8.
        return GetCardLogicValue(cards[0]);
    }
}

BYTE CCardSearchLogic::ProposeBeatingPlay(const HandDistribution& d, const PreviousPlay& previous,
                                          BYTE out[]) const {
    const BYTE key = previous.key;
    switch (previous.type) {
    case CT_SINGLE:
        // Lone cards go first; pairs, threes and fours are broken up only when no earlier list has
        // a value above the key.
        return TakeLowestAbove(*this, {Singles(d), Pairs(d), Threes(d), Fours(d)}, key, 1, out);
    case CT_PAIR:
        return TakeLowestAbove(*this, {Pairs(d), Threes(d), Fours(d)}, key, 2, out);
    case CT_THREE:
        return TakeLowestAbove(*this, {Threes(d), Fours(d)}, key, 3, out);
    case CT_BOMB:
        return TakeLowestAbove(*this, {Fours(d)}, key, 4, out);
    case CT_STRAIGHT:
        return TakeRun(*this, d.straights, d.straightLengths, key, previous.count, out);
    case CT_PAIR_STRAIGHT:
        return TakeRun(*this, d.pairStraights, d.pairStraightLengths, key, previous.count, out);
    case CT_PLANE:
        return TakeRun(*this, d.planes, d.planeLengths, key, previous.count, out);
    case CT_THREE_WITH_ONE:
    case CT_THREE_WITH_PAIR:
        return ProposeThreeWith(d, previous, out);
    case CT_FOUR_WITH_PAIR:
    case CT_FOUR_WITH_TWO:
        return ProposeFourWith(d, previous, out);
    case CT_PLANE_WITH_SINGLES:
        return ProposePlaneWithSingles(d, previous, out);
    case CT_PLANE_WITH_PAIRS:
        return ProposePlaneWithPairs(d, previous, out);
    default:
        // Types without a proposal, such as the rocket, leave the decision to the later searches.
        return 0;
    }
}

BYTE CCardSearchLogic::ProposeThreeWith(const HandDistribution& d, const PreviousPlay& previous,
                                        BYTE out[]) const {
    const GroupList threes = Threes(d);
    const GroupList singles = Singles(d);
    const GroupList pairs = Pairs(d);
    // The highest three of the hand, not the lowest one above the key.
    if (threes.IsEmpty() || GetCardLogicValue(threes.Group(0)[0]) <= previous.key) {
        // When the highest three does not beat the key, no lower one can.
        return 0;
    }
    PlayWriter play(out);
    play.Put(threes.Group(0), 3);
    if (previous.type == CT_THREE_WITH_ONE) {
        if (!singles.IsEmpty()) {
            play.Put(singles.Lowest(), 1);
        } else if (!pairs.IsEmpty()) {
            // Without a lone card one card of the lowest pair is used.
            play.Put(pairs.Lowest(), 1);
        } else {
            // The three is already in out, but the 0 makes the caller ignore it and go on to the
            // full search.
            return 0;
        }
    } else if (!pairs.IsEmpty()) {
        play.Put(pairs.Lowest(), 2);
    } else {
        return 0;
    }
    return play.Count();
}

BYTE CCardSearchLogic::ProposeFourWith(const HandDistribution& d, const PreviousPlay& previous,
                                       BYTE out[]) const {
    const GroupList fours = Fours(d);
    const GroupList threes = Threes(d);
    const GroupList pairs = Pairs(d);
    const int four = LowestAbove(*this, fours, previous.key);
    if (four < 0) {
        return 0;
    }
    PlayWriter play(out);
    play.Put(fours.Group(four), 4);
    if (previous.type == CT_FOUR_WITH_PAIR) {
        if (!pairs.IsEmpty()) {
            play.Put(pairs.Lowest(), 2);
        } else if (!threes.IsEmpty()) {
            // Without a pair, two cards of the lowest three serve as one.
            play.Put(threes.Lowest(), 2);
        } else {
            return 0;
        }
    } else if (previous.count == 6) {
        // Two single cards of different values, as the previous play has them.
        if (d.singleCount < 2) {
            return 0;
        }
        // The last two entries are the two lowest lone cards.
        play.Put(d.singleCards + d.singleCount - 2, 2);
    } else if (pairs.groupCount >= 2) {
        // Groups lie side by side, so four cards from the second-lowest pair on are the two lowest
        // pairs.
        play.Put(pairs.Group(pairs.groupCount - 2), 4);
    } else if (threes.groupCount >= 2) {
        // Only two cards of each three are wanted, and the unused third lies between them, so two
        // copies are needed.
        play.Put(threes.Group(threes.groupCount - 2), 2);
        play.Put(threes.Lowest(), 2);
    } else {
        return 0;
    }
    return play.Count();
}

BYTE CCardSearchLogic::ProposePlaneWithSingles(const HandDistribution& d, const PreviousPlay& previous,
                                               BYTE out[]) const {
    // Four cards a link: a previous play of 8 gives 2 wings and 6 cards of plane.
    const int wings = previous.count / 4;
    const int planeBytes = 3 * wings;
    int plane = -1;
    for (int i = 0; i < static_cast<int>(std::size(d.planes)); ++i) {
        if (d.planeLengths[i] >= planeBytes && GetCardLogicValue(d.planes[i][0]) > previous.key) {
            // The loop goes on after a match, so the last one stays: the lowest stored plane that
            // is long enough and beats the key.
            plane = i;
        }
    }
    if (plane < 0) {
        return 0;
    }
    PlayWriter play(out);
    play.Put(d.planes[plane], planeBytes);
    if (d.singleCount >= wings) {
        play.PutFromEnd(d.singleCards, d.singleCount, wings);
    } else if (d.pairBytes >= wings) {
        // Counts cards rather than pairs, so two wings may be both cards of the lowest pair.
        play.PutFromEnd(d.pairCards, d.pairBytes, wings);
    } else if (d.singleCount + d.pairBytes >= wings) {
        play.PutFromEnd(d.singleCards, d.singleCount, d.singleCount);
        // Uses up the lone cards first and fills the rest from the pairs: 1 single and 3 wings
        // leave 2 cards to take.
        play.PutFromEnd(d.pairCards, d.pairBytes, wings - d.singleCount);
    } else {
        return 0;
    }
    return play.Count();
}

BYTE CCardSearchLogic::ProposePlaneWithPairs(const HandDistribution& d, const PreviousPlay& previous,
                                             BYTE out[]) const {
    const int wings = previous.count / 5;
    const int planeBytes = 3 * wings;
    for (int i = 0; i < static_cast<int>(std::size(d.planes)); ++i) {
        if (d.planeLengths[i] >= planeBytes && GetCardLogicValue(d.planes[i][0]) > previous.key) {
            if (d.pairBytes < 2 * wings) {
                // Gives up at once, since the pairs are the same for every other plane as well.
                return 0;
            }
            PlayWriter play(out);
            play.Put(d.planes[i], planeBytes);
            // The lowest pairs stand at the end of the list, so this takes just as many as there
            // are threes.
            play.Put(d.pairCards + d.pairBytes - 2 * wings, 2 * wings);
            return play.Count();
        }
    }
    return 0;
}

// The proposals read the hand as it came, so a byte that is not a card can slip into one.
bool CCardSearchLogic::IsAccepted(const BYTE play[], BYTE count, const PreviousPlay& previous) const {
    // Sorts a copy, so that an accepted play keeps its order in out, with the main group before
    // the wings.
    BYTE sorted[MAX_COUNT];
    std::copy_n(play, count, sorted);
    SortCardList(sorted, count);
    return CompareCard(sorted, previous.sortedCards, count, previous.count);
}

CCardSearchLogic::ValueTable CCardSearchLogic::TabulateCards(const BYTE hand[], BYTE count) const {
    ValueTable table{};
    for (int i = 0; i < count; ++i) {
        // Bytes that are no cards are left out, so the searches over the table build plays from
        // valid cards only.
        if (!IsValidCard(hand[i])) {
            continue;
        }
        const BYTE value = GetCardLogicValue(hand[i]);
        // Stops at four cards of a value, which keeps repeated bytes from running over the four
        // slots.
        if (table.count[value] < 4) {
            table.cards[value][table.count[value]++] = hand[i];
        }
    }
    return table;
}

// Tries every key value above the previous play's, lowest first, with the lowest wings that fit:
// a play of the same type and count beats exactly when some key value has both.
BYTE CCardSearchLogic::FindAnyBeatingPlay(const ValueTable& table, const PreviousPlay& previous,
                                          BYTE out[]) const {
    const PlayShape shape = ShapeOf(previous.type, previous.count);
    if (shape.groupSize == 0) {
        return 0;
    }
    // The top must beat the key and leave room for the run above the lowest value: five links need
    // a top of at least 3 + 5 - 1 = 7, while a key of 8 raises the start to 9.
    const int lowestTop = std::max(previous.key + 1, LOWEST_LOGIC_VALUE + shape.runLength - 1);
    for (int top = lowestTop; top <= shape.highestTop; ++top) {
        const int bottom = top - shape.runLength + 1;
        if (!table.HasRun(top, shape.runLength, shape.groupSize)) {
            continue;
        }
        const auto isWingValue = [&](int value) { return value < bottom || value > top; };
        int wingUnits = 0;
        // The wings are counted before anything is written, so a top value without enough of them
        // is skipped with out untouched. Shapes without wings do not enter the loop.
        for (int value = LOWEST_LOGIC_VALUE; value <= LOGIC_BIG_JOKER && shape.wingUnits > 0; ++value) {
            if (isWingValue(value)) {
                wingUnits += table.WingUnitsAt(value, shape.wingSize, shape.wingUnitsPerValue);
            }
        }
        if (wingUnits < shape.wingUnits) {
            continue;
        }
        PlayWriter play(out);
        // The main group goes out from the highest value down, the wings after it from the lowest
        // up.
        for (int value = top; value >= bottom; --value) {
            play.Put(table.cards[value], shape.groupSize);
        }
        int unitsLeft = shape.wingUnits;
        for (int value = LOWEST_LOGIC_VALUE; value <= LOGIC_BIG_JOKER && unitsLeft > 0; ++value) {
            if (isWingValue(value)) {
                // Takes no more than is still missing: with one unit left, a value that could give
                // two gives one.
                const int units =
                    std::min(unitsLeft, table.WingUnitsAt(value, shape.wingSize, shape.wingUnitsPerValue));
                play.Put(table.cards[value], units * shape.wingSize);
                unitsLeft -= units;
            }
        }
        return play.Count();
    }
    return 0;
}

BYTE CCardSearchLogic::FindBombOrRocket(const ValueTable& table, BYTE previousType, BYTE out[]) const {
    // Nothing beats the rocket; a bomb is answered by a higher bomb, found above, or the rocket.
    if (previousType == CT_ROCKET) {
        return 0;
    }
    // Against a bomb the fours are passed over, because the search before this one has already
    // tried each higher four.
    if (previousType != CT_BOMB) {
        for (int value = LOWEST_LOGIC_VALUE; value <= LOGIC_TWO; ++value) {
            // Against any other type a four of any value will do, so the lowest is taken. The loop
            // ends at the two, as the jokers are handled below.
            if (table.count[value] == 4) {
                std::copy_n(table.cards[value], 4, out);
                return 4;
            }
        }
    }
    // The rocket needs both jokers and is the last resort, after every bomb.
    if (table.count[LOGIC_SMALL_JOKER] > 0 && table.count[LOGIC_BIG_JOKER] > 0) {
        out[0] = SMALL_JOKER;
        out[1] = BIG_JOKER;
        return 2;
    }
    return 0;
}

} // namespace Corlith
