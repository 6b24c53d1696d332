// The hint logic: a hand described by its groups and runs, the cards of a requested kind, the hand in
// group-size order, and the play of a hand that beats the previous play. No state, no allocation.
#pragma once

#include "CRuleLogic.h"

namespace Corlith {

// One hand: its groups (disjoint, covering the hand) and its maximal runs (built from cards of every
// group). Every list and every entry runs from the highest logic value down; entry 0 is the highest run.
struct HandDistribution {
    BYTE singleCards[MAX_COUNT];
    BYTE pairCards[MAX_COUNT];
    BYTE threeCards[MAX_COUNT];
    BYTE fourCards[MAX_COUNT];
    BYTE straights[4][13];
    BYTE pairStraights[3][20];
    BYTE planes[3][18];
    BYTE singleCount;
    BYTE pairBytes;
    BYTE threeBytes;
    BYTE fourBytes;
    BYTE straightLengths[4];
    BYTE pairStraightLengths[3];
    BYTE planeLengths[3];
};

class CCardSearchLogic : public CRuleLogic {
public:
    ~CCardSearchLogic() override = default;

    // Every operation that builds a distribution sorts the hand in place. A hand of more than
    // MAX_COUNT cards is left as it is and described as empty.
    void BuildHandDistribution(BYTE hand[], BYTE count, HandDistribution& distribution) const;
    void SplitIntoGroups(BYTE hand[], BYTE count, HandDistribution& distribution) const;
    void FindStraightRuns(BYTE hand[], BYTE count, HandDistribution& distribution) const;
    void FindPairRuns(BYTE hand[], BYTE count, HandDistribution& distribution) const;
    void FindTripleRuns(BYTE hand[], BYTE count, HandDistribution& distribution) const;

    // The cards of a quick-select kind (pair, three, straight, pair straight, three with one, three
    // with a pair, bomb, plane with wings); 0 when the hand has none. out holds MAX_COUNT bytes.
    BYTE PickCardsOfKind(BYTE hand[], BYTE count, BYTE out[], BYTE kind) const;
    // Rewrites the cards as fours, threes, pairs, singles, each highest value first.
    void SortByGroupSize(BYTE cards[], BYTE count) const;

    // A play of the hand that CompareCard accepts over the previous play, or 0 when none exists.
    // Sorts the hand and the previous play in place, and rewrites a previous three with one, three
    // with a pair or plane with wings in group-size order; callers that need either array as it was
    // pass a copy. out holds MAX_COUNT bytes.
    BYTE SearchBeatingPlay(BYTE previousCards[], BYTE previousCount, BYTE hand[], BYTE handCount,
                           BYTE out[]) const;

private:
    struct PreviousPlay;
    struct ValueTable;

    BYTE PickPlaneWithWings(const HandDistribution& distribution, BYTE out[]) const;

    BYTE KeyValueOfPrevious(BYTE cards[], BYTE count, BYTE type) const;
    BYTE ProposeBeatingPlay(const HandDistribution& distribution, const PreviousPlay& previous,
                            BYTE out[]) const;
    BYTE ProposeThreeWith(const HandDistribution& distribution, const PreviousPlay& previous,
                          BYTE out[]) const;
    BYTE ProposeFourWith(const HandDistribution& distribution, const PreviousPlay& previous,
                         BYTE out[]) const;
    BYTE ProposePlaneWithSingles(const HandDistribution& distribution, const PreviousPlay& previous,
                                 BYTE out[]) const;
    BYTE ProposePlaneWithPairs(const HandDistribution& distribution, const PreviousPlay& previous,
                               BYTE out[]) const;
    bool IsAccepted(const BYTE play[], BYTE count, const PreviousPlay& previous) const;

    ValueTable TabulateCards(const BYTE hand[], BYTE count) const;
    BYTE FindAnyBeatingPlay(const ValueTable& table, const PreviousPlay& previous, BYTE out[]) const;
    BYTE FindBombOrRocket(const ValueTable& table, BYTE previousType, BYTE out[]) const;
};

} // namespace Corlith
