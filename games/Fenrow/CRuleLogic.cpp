/*
 * Works out what cards are worth once a level and a trump colour have changed their rank: order,
 * colour, card type, valid follows and suggested cards. SetLevel and SetTrumpColor must be called
 * before the rest, as keys, colours and ranks depend on both. Card lists are expected in the order
 * SortCardList makes, because the colour, group and run searches rely on related cards being
 * neighbours. The follow check and the card search both use AnalyseCards to split a lead into
 * runs, groups and singles.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <array>

namespace Fenrow {
namespace {

// Ranks within a suit end at 14, so steps of 100 keep the suits apart. Trumps run from the ace at
// 514 through other level cards from 515 and the trump suit's level card at 519 to the jokers at
// 520 and 521.
constexpr DWORD SUIT_KEY_BASE[] = {0, 100, 200, 300};
constexpr DWORD TRUMP_KEY_BASE = 500;
constexpr DWORD SMALL_JOKER_KEY = 20;
constexpr DWORD BIG_JOKER_KEY = 21;
constexpr DWORD TRUMP_LEVEL_KEY = 19;
constexpr DWORD OTHER_LEVEL_KEY = 15; // plus the suit index
constexpr BYTE ACE_RANK = 14;
constexpr BYTE OTHER_LEVEL_RANK = 15;
constexpr BYTE TRUMP_LEVEL_RANK = 16;
constexpr BYTE JOKER_RANK_OFFSET = 0x30;

using Marks = std::array<bool, 256>;

// Moves the unmarked cards to the front, in order, and clears the places behind them.
void CloseGaps(BYTE* cards, int count, const Marks& taken) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (!taken[i]) {
            cards[kept++] = cards[i];
        }
    }
    std::fill(cards + kept, cards + count, BYTE{0});
}

bool IsJoker(BYTE card) {
    return card == SMALL_JOKER || card == BIG_JOKER;
}

// The ace has the value 1. Zeros left by CloseGaps fail this test, and SortKey then puts them
// last.
bool IsSuitCard(BYTE card) {
    const BYTE value = card & CARD_MASK_VALUE;
    return (card & CARD_MASK_COLOR) <= 0x30 && value >= 1 && value <= 13;
}

// One tier of the throw rule: the lead's runs must be met by runs, or else by groups; the play uses
// every group the hand holds when it falls short. Counts are cards.
struct ThrowTier {
    int runs;
    int groups;
};

// A play short of run cards fails if the hand has a longer run than it shows; otherwise the
// shortfall is asked for in groups. Say the lead has 4 run cards, and play and hand have no run
// but 2 group cards: the demand becomes 4, yet the hand holds no more than the 2 played, so the
// tier is met.
bool MeetsThrowTier(ThrowTier lead, ThrowTier play, ThrowTier hand, int longestHandRun, int longestPlayRun) {
    if (play.runs < lead.runs) {
        if (longestHandRun > longestPlayRun) {
            return false;
        }
        lead.groups += lead.runs - play.runs;
    } else {
        // Runs beyond the lead's count as groups.
        hand.groups += hand.runs - lead.runs;
        play.groups += play.runs - lead.runs;
    }
    return play.groups >= lead.groups || hand.groups <= play.groups;
}

} // namespace

void CRuleLogic::SetLevel(BYTE level) {
    // IsLevelCard compares m_level directly with a card's value bits, so a stored ace level is
    // turned into LEVEL_ACE.
    m_level = level == LEVEL_ACE_STORED ? LEVEL_ACE : level;
}

void CRuleLogic::SetTrumpColor(BYTE color) {
    m_trumpColor = color & CARD_MASK_COLOR;
}

bool CRuleLogic::IsLevelCard(BYTE card) const {
    return !IsJoker(card) && (card & CARD_MASK_VALUE) == m_level;
}

// Gives the colour a card is played in, or its own suit with raw. With level 5 and trump colour
// 0x20, the card 0x15 counts as COLOR_TRUMP and no longer as 0x10.
BYTE CRuleLogic::GetCardColor(BYTE card, bool raw) const {
    const BYTE suit = card & CARD_MASK_COLOR;
    if (raw) {
        return suit;
    }
    return suit == m_trumpColor || IsLevelCard(card) ? COLOR_TRUMP : suit;
}

// With level 5 and trump colour 0x20, 0x25 gives 519, 0x15 gives 500 + 15 + 1 = 516, 0x21 gives
// 514 and 0x3D gives 313. The suit index separates level cards of different suits, so equal cards
// end up side by side.
DWORD CRuleLogic::SortKey(BYTE card) const {
    if (card == SMALL_JOKER) {
        return TRUMP_KEY_BASE + SMALL_JOKER_KEY;
    }
    if (card == BIG_JOKER) {
        return TRUMP_KEY_BASE + BIG_JOKER_KEY;
    }
    if (!IsSuitCard(card)) {
        return 0;
    }
    const BYTE suit = card & CARD_MASK_COLOR;
    const int suitIndex = suit >> 4;
    if (IsLevelCard(card)) {
        return TRUMP_KEY_BASE + (suit == m_trumpColor ? TRUMP_LEVEL_KEY : OTHER_LEVEL_KEY + suitIndex);
    }
    const BYTE value = card & CARD_MASK_VALUE;
    const DWORD base = suit == m_trumpColor ? TRUMP_KEY_BASE : SUIT_KEY_BASE[suitIndex];
    return base + (value == 1 ? ACE_RANK : value);
}

// Ranks for runs ignore the suit, unlike sort keys. Other suits' level cards share 15 and the
// trump suit's has 16, so pairs of trump aces at 14, of one such card at 15 and of the one at 16
// form a run.
BYTE CRuleLogic::AdjacencyRank(BYTE card) const {
    if (IsJoker(card)) {
        return static_cast<BYTE>(card - JOKER_RANK_OFFSET);
    }
    if (IsLevelCard(card)) {
        return (card & CARD_MASK_COLOR) == m_trumpColor ? TRUMP_LEVEL_RANK : OTHER_LEVEL_RANK;
    }
    const BYTE value = card & CARD_MASK_VALUE;
    return value == 1 ? ACE_RANK : value;
}

// Sorts from high to low. Keys are computed once and swapped with the cards, and flags, if given,
// move along so that each stays with its card. A pass without a swap ends the work.
void CRuleLogic::SortCardList(BYTE* cards, BYTE* flags, BYTE count) const {
    std::array<DWORD, 256> keys{};
    for (int i = 0; i < count; ++i) {
        keys[i] = SortKey(cards[i]);
    }
    for (int end = count - 1; end > 0; --end) {
        bool swapped = false;
        for (int i = 0; i < end; ++i) {
            if (keys[i] < keys[i + 1]) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(cards[i], cards[i + 1]);
                if (flags != nullptr) {
                    std::swap(flags[i], flags[i + 1]);
                }
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

// The higher card comes first. With level 5, a 6 and a 4 are neighbours, being 5 + 1 and 5 - 1.
// With an ace level the gap is at 14, so a king at 13 joins a level card at 15.
bool CRuleLogic::IsConsecutive(BYTE higher, BYTE lower) const {
    const int higherRank = AdjacencyRank(higher);
    const int lowerRank = AdjacencyRank(lower);
    if (m_level != 0) {
        // The level cards have left their rank, so its neighbours join. An ace level leaves the
        // ace's rank.
        const int levelRank = m_level == LEVEL_ACE ? ACE_RANK : m_level;
        if (higherRank == levelRank + 1 && lowerRank == levelRank - 1) {
            return true;
        }
    }
    return lowerRank == higherRank - 1;
}

// Reads pairs at fixed places, so the cards must be sorted: 9 9 8 8 passes, 9 9 8 7 fails on the
// second pair. Colour is not tested here; GetCardType does that first.
bool CRuleLogic::IsTractor(const BYTE* cards, BYTE count) const {
    if (count < 4 || count % 2 != 0 || cards[0] != cards[1]) {
        return false;
    }
    for (int i = 2; i < count; i += 2) {
        if (cards[i] != cards[i + 1] || !IsConsecutive(cards[i - 2], cards[i])) {
            return false;
        }
    }
    return true;
}

// Accepts a pair and a single card one rank apart: 9 9 8 or 9 8 8. Three equal cards fail, as
// their first and last ranks are the same.
bool CRuleLogic::IsSanLun(const BYTE* cards, BYTE count) const {
    return count == 3 && IsSingleColour(cards, count) && (cards[0] == cards[1] || cards[1] == cards[2]) &&
           AdjacencyRank(cards[0]) == AdjacencyRank(cards[2]) + 1;
}

// Comparing both ends is enough in a sorted list: trumps stand in front and the suits follow in
// blocks, so equal ends leave no other colour between them.
BYTE CRuleLogic::GetGroupColor(const BYTE* cards, BYTE count) const {
    if (count == 0) {
        return COLOR_NONE;
    }
    const BYTE first = GetCardColor(cards[0], false);
    return first == GetCardColor(cards[count - 1], false) ? first : COLOR_NONE;
}

bool CRuleLogic::IsSingleColour(const BYTE* cards, BYTE count) const {
    return GetGroupColor(cards, count) != COLOR_NONE;
}

BYTE CRuleLogic::GetCardType(const BYTE* cards, BYTE count) const {
    if (count == 0 || !IsSingleColour(cards, count)) {
        return CT_ERROR;
    }
    if (count == 1) {
        return CT_SINGLE;
    }
    if (count == 2 && cards[0] == cards[1]) {
        return CT_PAIR;
    }
    if (IsTractor(cards, count)) {
        return CT_TRACTOR;
    }
    // A san lun and every other one-colour set are led as a throw.
    return CT_THROW;
}

// Returns the number of cards found. A hand shorter than the list is left untouched; otherwise
// found cards go even if others are missing, so a caller that needs them all must compare the
// result with removeCount. Removing 9 9 from 9 9 8 leaves 8 0 0 and returns 2.
BYTE CRuleLogic::RemoveCards(const BYTE* remove, BYTE removeCount, BYTE* hand, BYTE handCount) const {
    if (handCount < removeCount) {
        return 0;
    }
    // Places are marked rather than cleared, so that no card of the list can match a place twice.
    Marks taken{};
    int removed = 0;
    for (int i = 0; i < removeCount; ++i) {
        for (int position = 0; position < handCount; ++position) {
            if (!taken[position] && hand[position] == remove[i]) {
                taken[position] = true;
                ++removed;
                break;
            }
        }
    }
    CloseGaps(hand, handCount, taken);
    return static_cast<BYTE>(removed);
}

bool CRuleLogic::IsGroupAt(const BYTE* cards, int position, int groupSize) const {
    return std::all_of(cards + position + 1, cards + position + groupSize,
                       [&](BYTE card) { return card == cards[position]; });
}

// Groups do not overlap, as a hit skips all its cards: five equal cards give two pairs and one
// card left over.
template <typename Visit>
void CRuleLogic::ForEachGroup(const BYTE* cards, int count, int groupSize, Visit visit) const {
    int position = 0;
    while (position + groupSize <= count) {
        if (IsGroupAt(cards, position, groupSize)) {
            visit(position);
            position += groupSize;
        } else {
            ++position;
        }
    }
}

// Visits stretches of at least two consecutive groups. In 9 9 8 8 7 7 5 with pairs, lastStart is 7
// - 4 = 3; the run grows from place 0 to 2 and 4, and its length is 4 + 2 - 0 = 6. With too few
// cards lastStart is negative and nothing is visited.
template <typename Visit>
void CRuleLogic::ForEachRun(const BYTE* cards, int count, int groupSize, Visit visit) const {
    // The last place where a run of two groups can start.
    const int lastStart = count - 2 * groupSize;
    int position = 0;
    while (position <= lastStart) {
        if (!IsGroupAt(cards, position, groupSize)) {
            ++position;
            continue;
        }
        const int start = position;
        // At or before lastStart the next group still ends inside the list, so this test has to
        // come before IsGroupAt looks ahead.
        while (position <= lastStart && IsGroupAt(cards, position + groupSize, groupSize) &&
               IsConsecutive(cards[position], cards[position + groupSize])) {
            position += groupSize;
        }
        const int length = position + groupSize - start;
        if (length >= 2 * groupSize) {
            visit(start, length);
        }
        position += groupSize;
    }
}

// Places are marked during the walk and closed afterwards, because moving cards while ForEachGroup
// runs would shift the places it has yet to visit.
BYTE CRuleLogic::ExtractGroups(BYTE* cards, BYTE count, int groupSize, BYTE* out, bool remove) const {
    Marks taken{};
    int found = 0;
    ForEachGroup(cards, count, groupSize, [&](int start) {
        for (int i = start; i < start + groupSize; ++i) {
            out[found++] = cards[i];
            taken[i] = true;
        }
    });
    if (remove && found > 0) {
        CloseGaps(cards, count, taken);
    }
    return static_cast<BYTE>(found);
}

// Writes a zero, the length and the cards for each run: 9 9 8 8 and 5 5 4 4 become 0 4 9 9 8 8 0 4
// 5 5 4 4. The result counts cards, here 8 and not 12 bytes, so out needs two extra places per
// run.
BYTE CRuleLogic::ExtractRuns(BYTE* cards, BYTE count, int groupSize, BYTE* out, bool remove) const {
    Marks taken{};
    int found = 0;
    int written = 0;
    ForEachRun(cards, count, groupSize, [&](int start, int length) {
        out[written++] = 0;
        out[written++] = static_cast<BYTE>(length);
        for (int i = start; i < start + length; ++i) {
            out[written++] = cards[i];
            taken[i] = true;
        }
        found += length;
    });
    if (remove && found > 0) {
        CloseGaps(cards, count, taken);
    }
    return static_cast<BYTE>(found);
}

BYTE CRuleLogic::ExtractPairs(BYTE* cards, BYTE count, BYTE* out, bool remove) const {
    return ExtractGroups(cards, count, 2, out, remove);
}

BYTE CRuleLogic::ExtractTriples(BYTE* cards, BYTE count, BYTE* out, bool remove) const {
    return ExtractGroups(cards, count, 3, out, remove);
}

BYTE CRuleLogic::ExtractTractors(BYTE* cards, BYTE count, BYTE* out, bool remove) const {
    return ExtractRuns(cards, count, 2, out, remove);
}

BYTE CRuleLogic::ExtractTripleRuns(BYTE* cards, BYTE count, BYTE* out, bool remove) const {
    return ExtractRuns(cards, count, 3, out, remove);
}

// Copies everything from the first to the last card of the colour without testing what lies
// between, so the cards must be sorted into colour blocks.
BYTE CRuleLogic::ExtractColour(const BYTE* cards, BYTE count, BYTE color, BYTE* out) const {
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (GetCardColor(cards[i], false) == color) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first < 0) {
        return 0;
    }
    std::copy(cards + first, cards + last + 1, out);
    return static_cast<BYTE>(last - first + 1);
}

// Of runs with equal length the first, and so the highest, is kept. out has the layout of
// ExtractRuns and stays untouched when there is no run.
BYTE CRuleLogic::LongestRun(const BYTE* cards, BYTE count, int groupSize, BYTE* out) const {
    int bestStart = 0;
    int bestLength = 0;
    ForEachRun(cards, count, groupSize, [&](int start, int length) {
        if (length > bestLength) {
            bestStart = start;
            bestLength = length;
        }
    });
    if (out != nullptr && bestLength > 0) {
        out[0] = 0;
        out[1] = static_cast<BYTE>(bestLength);
        std::copy_n(cards + bestStart, bestLength, out + 2);
    }
    return static_cast<BYTE>(bestLength);
}

BYTE CRuleLogic::LongestTractor(const BYTE* cards, BYTE count, BYTE* out) const {
    return LongestRun(cards, count, 2, out);
}

BYTE CRuleLogic::LongestTripleRun(const BYTE* cards, BYTE count, BYTE* out) const {
    return LongestRun(cards, count, 3, out);
}

BYTE CRuleLogic::CountGroupCards(const BYTE* cards, BYTE count, int groupSize) const {
    int found = 0;
    ForEachGroup(cards, count, groupSize, [&](int) { found += groupSize; });
    return static_cast<BYTE>(found);
}

// Triples are taken first, or 9 9 9 would become a pair and a single. 9 9 9 8 8 7 7 5 gives 3
// triple cards, 4 tractor cards, no pair cards and 1 single. An empty list returns true without
// touching the record, so the caller passes a zeroed one.
bool CRuleLogic::AnalyseCards(const BYTE* cards, BYTE count, AnalysisRecord& record) const {
    if (count == 0) {
        return true;
    }
    record = {};
    record.color = GetGroupColor(cards, count);
    if (record.color == COLOR_NONE || count > MAX_CARD_COUNT) {
        return false;
    }
    if (count == 1) {
        record.singleCards = 1;
        record.lowestSingle = cards[0];
        return true;
    }
    BYTE rest[MAX_CARD_COUNT];
    std::copy_n(cards, count, rest);
    int restCount = count;

    const BYTE triples = ExtractTriples(rest, static_cast<BYTE>(restCount), record.triples, true);
    restCount -= triples;
    // Runs are taken out of record.triples itself, which then holds the lone triples. Pairs and
    // tractors are split in the same way below.
    record.tripleRunCards = ExtractTripleRuns(record.triples, triples, record.tripleRuns, true);
    record.tripleCards = triples - record.tripleRunCards;

    const BYTE pairs = ExtractPairs(rest, static_cast<BYTE>(restCount), record.pairs, true);
    restCount -= pairs;
    record.tractorCards = ExtractTractors(record.pairs, pairs, record.tractors, true);
    record.pairCards = pairs - record.tractorCards;

    record.singleCards = restCount;
    if (restCount > 0) {
        record.highestSingle = rest[0];
        record.lowestSingle = rest[restCount - 1];
    }
    return true;
}

// The hand must still contain the played cards, because its counts are compared with those of the
// play. With no lead, a play of one colour is accepted.
bool CRuleLogic::IsFollowValid(const BYTE* play, BYTE playCount, const BYTE* lead, BYTE leadCount,
                               const BYTE* hand, BYTE handCount) const {
    if (leadCount == 0) {
        return GetCardType(play, playCount) != CT_ERROR;
    }
    if (playCount != leadCount || leadCount > MAX_CARD_COUNT || handCount > MAX_CARD_COUNT) {
        return false;
    }
    const BYTE leadColor = GetGroupColor(lead, leadCount);
    const BYTE playColor = GetGroupColor(play, playCount);
    const BYTE leadType = GetCardType(lead, leadCount);
    // The same type in the same colour is a full answer, except for throws: two of equal size can
    // be built from different groups.
    if (leadType == GetCardType(play, playCount) && leadColor == playColor && leadType != CT_THROW) {
        return true;
    }
    BYTE suited[MAX_CARD_COUNT];
    const BYTE suitedCount = ExtractColour(hand, handCount, leadColor, suited);
    if (playColor != leadColor) {
        // Another colour may only join once every card of the lead's colour is played.
        BYTE playSuited[MAX_CARD_COUNT];
        // With two cards of the lead's colour in hand and a lead of three, both must be in the
        // play. With none in hand, 0 equals 0 and the play is free.
        return ExtractColour(play, playCount, leadColor, playSuited) == suitedCount;
    }
    switch (leadType) {
    case CT_PAIR:
        // A pair in the lead's colour was accepted above, so a play that gets here is right only
        // if the hand has no pair there.
        return CountGroupCards(suited, suitedCount, 2) == 0;
    case CT_TRACTOR:
        return IsTractorFollowValid(play, playCount, suited, suitedCount);
    case CT_THROW:
        return IsThrowFollowValid(play, playCount, lead, leadCount, suited, suitedCount);
    default:
        return true;
    }
}

// Whole tractors were accepted earlier, so this judges broken answers. For a lead of 4 with 9 9 7
// 5 3 in hand, the play must include the pair, as the hand counts 2 pair cards. A longer run in
// hand than in the play fails at once.
bool CRuleLogic::IsTractorFollowValid(const BYTE* play, BYTE playCount, const BYTE* suited,
                                      BYTE suitedCount) const {
    if (LongestTractor(suited, suitedCount, nullptr) > LongestTractor(play, playCount, nullptr)) {
        return false;
    }
    // Without a tractor, pairs must answer the lead as far as the hand holds them.
    const BYTE playPairCards = CountGroupCards(play, playCount, 2);
    return playPairCards >= playCount || CountGroupCards(suited, suitedCount, 2) <= playPairCards;
}

bool CRuleLogic::IsThrowFollowValid(const BYTE* play, BYTE playCount, const BYTE* lead, BYTE leadCount,
                                    const BYTE* suited, BYTE suitedCount) const {
    AnalysisRecord leadRecord{};
    AnalysisRecord playRecord{};
    AnalysisRecord handRecord{};
    AnalyseCards(lead, leadCount, leadRecord);
    AnalyseCards(play, playCount, playRecord);
    AnalyseCards(suited, suitedCount, handRecord);
    const auto tripleTier = [](const AnalysisRecord& record) {
        return ThrowTier{static_cast<int>(record.tripleRunCards), static_cast<int>(record.tripleCards)};
    };
    const auto pairTier = [](const AnalysisRecord& record) {
        return ThrowTier{static_cast<int>(record.tractorCards), static_cast<int>(record.pairCards)};
    };
    // Triples and pairs are separate tiers and both must be met. The longest runs are measured
    // apart from the records, whose tractorCards is a total: two tractors of 4 cards count as 8.
    return MeetsThrowTier(tripleTier(leadRecord), tripleTier(playRecord), tripleTier(handRecord),
                          LongestTripleRun(suited, suitedCount, nullptr),
                          LongestTripleRun(play, playCount, nullptr)) &&
           MeetsThrowTier(pairTier(leadRecord), pairTier(playRecord), pairTier(handRecord),
                          LongestTractor(suited, suitedCount, nullptr),
                          LongestTractor(play, playCount, nullptr));
}

bool CRuleLogic::SearchAutoCards(const BYTE* hand, BYTE handCount, const BYTE* lead, BYTE leadCount,
                                 BYTE* out, BYTE& outCount) const {
    return SearchCards(hand, handCount, lead, leadCount, true, out, outCount);
}

bool CRuleLogic::SearchFollowCards(const BYTE* hand, BYTE handCount, const BYTE* lead, BYTE leadCount,
                                   BYTE* out, BYTE& outCount) const {
    return SearchCards(hand, handCount, lead, leadCount, false, out, outCount);
}

// fillUp makes the automatic play: other colours or the lowest cards complete it, and triples are
// looked for as well. Without it the suggestion holds only the lead colour's cards.
bool CRuleLogic::SearchCards(const BYTE* hand, BYTE handCount, const BYTE* lead, BYTE leadCount, bool fillUp,
                             BYTE* out, BYTE& outCount) const {
    outCount = 0;
    if (handCount > MAX_CARD_COUNT || leadCount > MAX_CARD_COUNT) {
        return false;
    }
    if (leadCount == 0) {
        if (handCount > 0) {
            out[outCount++] = hand[handCount - 1];
        }
        return true;
    }
    const BYTE leadColor = GetCardColor(lead[0], false);
    BYTE suited[MAX_CARD_COUNT];
    const BYTE suitedCount = ExtractColour(hand, handCount, leadColor, suited);
    // The colour is played whole here. The rest is filled from the end of the sorted hand, so
    // trumps in front are spent last.
    if (suitedCount <= leadCount) {
        std::copy_n(suited, suitedCount, out);
        outCount = suitedCount;
        for (int i = handCount - 1; fillUp && i >= 0 && outCount < leadCount; --i) {
            if (GetCardColor(hand[i], false) != leadColor) {
                out[outCount++] = hand[i];
            }
        }
        return true;
    }

    return PickFromColour(suited, suitedCount, lead, leadCount, fillUp, out, outCount);
}

// The lead colour holds more cards than the lead: its runs and groups answer the lead's, and with
// fillUp its lowest cards complete the play.
bool CRuleLogic::PickFromColour(BYTE* suited, BYTE suitedCount, const BYTE* lead, BYTE leadCount, bool fillUp,
                                BYTE* out, BYTE& outCount) const {
    AnalysisRecord demand{};
    AnalyseCards(lead, leadCount, demand);
    const int tripleRunDemand = static_cast<int>(demand.tripleRunCards);
    int tripleDemand = fillUp ? static_cast<int>(demand.tripleCards) : 0;
    const int tractorDemand = static_cast<int>(demand.tractorCards);
    int pairDemand = static_cast<int>(demand.pairCards);

    // Cards taken from the lead colour, highest first; only the first leadCount are played.
    BYTE picked[MAX_CARD_COUNT];
    int pickedCount = 0;
    // Takes all groups of the size, not just the number demanded: a demand above zero merely
    // switches a step on, and finish cuts the picks to leadCount. Taken cards leave suited, so no
    // later step can pick them again.
    const auto takeGroups = [&](int groupSize) {
        const BYTE found = ExtractGroups(suited, suitedCount, groupSize, picked + pickedCount, true);
        pickedCount += found;
        suitedCount = static_cast<BYTE>(suitedCount - found);
        return static_cast<int>(found);
    };
    const auto takeRuns = [&](int groupSize) {
        BYTE records[RunRecordRoom(MAX_CARD_COUNT, 4)];
        const BYTE found = ExtractRuns(suited, suitedCount, groupSize, records, true);
        int position = 0;
        // found counts cards without the two leading bytes of each record, so copied cards end the
        // loop while position steps over those bytes too.
        for (int copied = 0; copied < found;) {
            const BYTE length = records[position + 1];
            std::copy_n(records + position + 2, length, picked + pickedCount);
            pickedCount += length;
            copied += length;
            position += 2 + length;
        }
        suitedCount = static_cast<BYTE>(suitedCount - found);
        return static_cast<int>(found);
    };
    const auto finish = [&] {
        outCount = static_cast<BYTE>(std::min<int>(pickedCount, leadCount));
        std::copy_n(picked, outCount, out);
        return true;
    };

    if (tripleRunDemand > 0) {
        const int found = takeRuns(3);
        if (pickedCount >= leadCount) {
            return finish();
        }
        if (fillUp && found < tripleRunDemand) {
            tripleDemand += tripleRunDemand - found;
        }
    }
    if (tripleDemand > 0) {
        const int found = takeGroups(3);
        if (pickedCount >= leadCount) {
            return finish();
        }
        if (found < tripleDemand) {
            // Each missing triple is replaced by a pair: 6 cards asked and 3 found add 3 / 3 * 2 =
            // 2.
            pairDemand += (tripleDemand - found) / 3 * 2;
        }
    }
    if (tractorDemand > 0) {
        const int found = takeRuns(2);
        if (pickedCount >= leadCount) {
            return finish();
        }
        if (found < tractorDemand) {
            pairDemand += tractorDemand - found;
        }
    }
    if (pairDemand > 0) {
        takeGroups(2);
        if (pickedCount >= leadCount) {
            return finish();
        }
    }
    if (fillUp) {
        // The colour held more cards than the lead, so what is left of it covers the shortfall.
        const int missing = leadCount - pickedCount;
        // What is left is still sorted, so the lowest cards are at its end. For a lead of 9 9 7
        // and K Q Q 8 5 in that colour, Q Q is picked and the last of K 8 5 completes Q Q 5.
        std::copy_n(suited + suitedCount - missing, missing, picked + pickedCount);
        pickedCount += missing;
    }
    return finish();
}

} // namespace Fenrow
