/*
 * Checks the Go rules in CRuleLogic with hand-built positions and with random games judged by a
 * second implementation. A small wrapper plays stones into the model and keeps the points and the
 * number taken by the latest stone, so a test can check both the returned move number and the
 * capture. The ko and snapback set-ups are each shared by two tests, and each test plays them on
 * an empty model of its own. Refusals are checked by comparing snapshots of the model from before
 * and after. The last test runs the model and GoReference side by side, including take-backs and
 * the area count.
 */
#include "CRuleLogic.h"
#include "tests/GoReference.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace Ostrel;

struct Stone {
    BYTE x, y;
};

class RuleModel {
public:
    WORD Play(BYTE x, BYTE y, BYTE colour) {
        // Cleared first, so a count left by an earlier stone cannot be taken for this one's.
        lastCaptured = 0;
        return model.PlaceStone(x, y, colour, captured, lastCaptured);
    }
    // Plays one colour's stones in a row without regard to turns, which keeps set-ups short. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    void PlayAll(BYTE colour, std::initializer_list<Stone> stones) {
        for (const Stone& s : stones) {
            ASSERT_NE(Play(s.x, s.y, colour), PlaceSuicide) << int(s.x) << "," << int(s.y);
        }
    }
    // The two colours alternate as given pairs would; each list is played in order, black first.
    CRuleLogic model;
    BYTE captured[PointCount][2] = {};
    WORD lastCaptured = 0;
};

// Copies the model's state by value, so it stays as it was while the model is played on. Two
// snapshots are equal only if board, move numbers and all the counters agree.
struct Snapshot {
    std::vector<BYTE> board;
    std::vector<WORD> numbers;
    WORD stones[2], captures[2], moves;
    explicit Snapshot(const CRuleLogic& m)
        : board(m.GetBoard(), m.GetBoard() + PointCount),
          numbers(m.GetMoveNumbers(), m.GetMoveNumbers() + PointCount), stones{m.GetStoneCount(1),
                                                                               m.GetStoneCount(2)},
          captures{m.GetCaptureCount(1), m.GetCaptureCount(2)}, moves(m.GetMoveCount()) {}
    bool operator==(const Snapshot& o) const {
        return board == o.board && numbers == o.numbers && stones[0] == o.stones[0] &&
               stones[1] == o.stones[1] && captures[0] == o.captures[0] && captures[1] == o.captures[1] &&
               moves == o.moves;
    }
};

TEST(CRuleLogicTest, AStoneWithoutLibertyTakesTwoGroups) {
    RuleModel r;
    r.PlayAll(1, {{2, 0}, {1, 1}, {0, 2}});
    r.PlayAll(2, {{1, 0}, {0, 1}});
    // The corner has no empty neighbour, yet the stone is legal because captures come first: (1,
    // 0) and (0, 1) each had the corner as their last liberty. Five stones are down, so this is
    // move 6.
    EXPECT_EQ(r.Play(0, 0, 1), 6);
    EXPECT_EQ(r.lastCaptured, 2);
    EXPECT_EQ(r.model.GetColour(1, 0), 0);
    EXPECT_EQ(r.model.GetColour(0, 1), 0);
    EXPECT_EQ(r.model.GetCaptureCount(1), 2);
    EXPECT_EQ(r.model.GetLastMove()->captured, 2);
}

TEST(CRuleLogicTest, SuicideIsRefusedAndChangesNothing) {
    RuleModel single;
    single.PlayAll(1, {{1, 0}, {0, 1}});
    const Snapshot before(single.model);
    EXPECT_EQ(single.Play(0, 0, 2), PlaceSuicide);
    EXPECT_TRUE(Snapshot(single.model) == before);

    RuleModel several;
    several.PlayAll(2, {{0, 0}});
    several.PlayAll(1, {{2, 0}, {1, 1}, {0, 1}});
    const Snapshot beforeSeveral(several.model);
    // The new stone joins (0, 0), and the pair is shut in by (2, 0), (1, 1) and (0, 1). The
    // refusal must remove only the new stone and leave the older one standing.
    EXPECT_EQ(several.Play(1, 0, 2), PlaceSuicide);
    EXPECT_TRUE(Snapshot(several.model) == beforeSeveral);
    EXPECT_EQ(several.model.GetColour(0, 0), 2);
}

void SetUpKo(RuleModel& r) {
    r.PlayAll(1, {{3, 2}, {2, 3}, {3, 4}});
    r.PlayAll(2, {{4, 2}, {5, 3}, {4, 4}, {3, 3}});
    // Seven stones are down, so this is move 8. It fills the last liberty of the white stone at
    // (3, 3), and its own only liberty is then the point it has just emptied.
    ASSERT_EQ(r.Play(4, 3, 1), 8);
    ASSERT_EQ(r.lastCaptured, 1);
    ASSERT_EQ(r.captured[0][0], 3);
    ASSERT_EQ(r.captured[0][1], 3);
}

TEST(CRuleLogicTest, KoRecaptureIsRefusedUntilAnExchangeElsewhere) {
    RuleModel r;
    SetUpKo(r);
    const Snapshot before(r.model);
    // Retaking would remove (4, 3) and bring back the board as it stood after white's last stone,
    // move 7, so it is refused as a repetition and not as suicide.
    EXPECT_EQ(r.Play(3, 3, 2), PlaceRepetition);
    EXPECT_TRUE(Snapshot(r.model) == before);
    EXPECT_EQ(r.model.GetColour(4, 3), 1);

    ASSERT_EQ(r.Play(10, 10, 2), 9);
    ASSERT_EQ(r.Play(15, 15, 1), 10);
    // The exchange at (10, 10) and (15, 15) has changed the board, so the same stone no longer
    // repeats a position and becomes move 11.
    EXPECT_EQ(r.Play(3, 3, 2), 11);
    EXPECT_EQ(r.lastCaptured, 1);
    EXPECT_EQ(r.model.GetColour(4, 3), 0);
    // Now black is the one barred: taking back at once would restore the board of black's own last
    // stone, move 10.
    EXPECT_EQ(r.Play(4, 3, 1), PlaceRepetition);
}

void SetUpSnapback(RuleModel& r) {
    r.PlayAll(1, {{2, 0}, {2, 1}, {2, 2}, {0, 3}, {1, 3}, {2, 3}});
    r.PlayAll(2, {{1, 0}, {1, 1}, {0, 2}, {1, 2}});
    // A sacrifice whose only liberty is the corner. White takes it by playing there, but the five
    // white stones then share just one liberty, (0, 1), so black's next stone on that point takes
    // them all.
    ASSERT_EQ(r.Play(0, 1, 1), 11);
    ASSERT_EQ(r.Play(0, 0, 2), 12);
    ASSERT_EQ(r.lastCaptured, 1);
    ASSERT_EQ(r.Play(0, 1, 1), 13);
    ASSERT_EQ(r.lastCaptured, 5);
}

TEST(CRuleLogicTest, SnapbackTakesFive) {
    RuleModel r;
    SetUpSnapback(r);
    EXPECT_EQ(r.model.GetCaptureCount(1), 5);
    EXPECT_EQ(r.model.GetCaptureCount(2), 1);
    EXPECT_EQ(r.model.GetColour(1, 1), 0);
    EXPECT_EQ(r.model.GetColour(0, 1), 1);
}

TEST(CRuleLogicTest, TakeBackRestoresCapturedStonesWithTheirNumbers) {
    RuleModel r;
    SetUpSnapback(r);
    ASSERT_TRUE(r.model.TakeBackMoves(1));
    const struct {
        BYTE x, y;
        WORD number;
    } white[] = {{1, 0, 7}, {1, 1, 8}, {0, 2, 9}, {1, 2, 10}, {0, 0, 12}};
    for (const auto& w : white) {
        EXPECT_EQ(r.model.GetColour(w.x, w.y), 2);
        EXPECT_EQ(r.model.GetMoveNumbers()[PointIndex(w.x, w.y)], w.number);
    }
    EXPECT_EQ(r.model.GetColour(0, 1), 0);
    // The second step undoes move 12, so the corner empties and the black stone it had taken
    // returns with its number, 11.
    ASSERT_TRUE(r.model.TakeBackMoves(1));
    EXPECT_EQ(r.model.GetColour(0, 1), 1);
    EXPECT_EQ(r.model.GetMoveNumbers()[PointIndex(0, 1)], 11);
    EXPECT_EQ(r.model.GetColour(0, 0), 0);
    EXPECT_EQ(r.model.GetCaptureCount(1), 0);
    EXPECT_EQ(r.model.GetCaptureCount(2), 0);
    EXPECT_EQ(r.model.GetStoneCount(1), 7);
    EXPECT_EQ(r.model.GetStoneCount(2), 4);
    // Only 11 moves are left. Asking for more is refused as a whole, and none of them is undone.
    EXPECT_FALSE(r.model.TakeBackMoves(12));
    EXPECT_EQ(r.model.GetMoveCount(), 11);
}

TEST(CRuleLogicTest, AKoStoneTakenBackIsLegalAgain) {
    RuleModel r;
    SetUpKo(r);
    ASSERT_TRUE(r.model.TakeBackMoves(1));
    EXPECT_EQ(r.model.GetColour(3, 3), 2);
    // Playing move 8 again gives exactly the board it gave before. It is accepted only if the
    // take-back also rolled back the position that repetition is judged against.
    EXPECT_EQ(r.Play(4, 3, 1), 8);
}

// Plays 360 black stones and leaves (18, 18) as the single liberty of the whole group.
void FillAllButTheLastPoint(RuleModel& r) {
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            if (x != 18 || y != 18) {
                ASSERT_NE(r.Play(x, y, 1), PlaceSuicide);
            }
        }
    }
}

TEST(CRuleLogicTest, FullBoard) {
    RuleModel white;
    FillAllButTheLastPoint(white);
    // White's stone has no liberty of its own but fills the last one of 360 black stones, so it
    // takes them all. The same point is suicide for black, as nothing is captured.
    EXPECT_EQ(white.Play(18, 18, 2), 361);
    EXPECT_EQ(white.lastCaptured, 360);
    EXPECT_EQ(white.model.GetColour(0, 0), 0);

    RuleModel black;
    FillAllButTheLastPoint(black);
    EXPECT_EQ(black.Play(18, 18, 1), PlaceSuicide);
    EXPECT_EQ(black.model.GetMoveCount(), 360);
}

TEST(CRuleLogicTest, CountArea) {
    RuleModel r;
    auto result = ZeroedRecord<CountResult>();
    result.black = 77;
    // An empty board cannot be counted. The 77 shows that the result is then left untouched.
    EXPECT_FALSE(r.model.CountArea(&result));
    EXPECT_EQ(result.black, 77);

    r.Play(9, 9, 1);
    ASSERT_TRUE(r.model.CountArea(&result));
    EXPECT_EQ(result.black, 361);
    EXPECT_EQ(result.white, 0);
    EXPECT_EQ(result.shared, 0);

    RuleModel corners;
    corners.Play(0, 0, 1);
    corners.Play(18, 18, 2);
    ASSERT_TRUE(corners.model.CountArea(&result));
    // The 359 empty points touch both colours and count in full for each, so each side has 1 + 359
    // = 360.
    EXPECT_EQ(result.black, 360);
    EXPECT_EQ(result.white, 360);
    EXPECT_EQ(result.shared, 359);
    EXPECT_EQ(result.map[PointIndex(9, 9)], 3);

    RuleModel halves;
    for (BYTE y = 0; y < BoardSize; ++y) {
        halves.Play(8, y, 1);
        halves.Play(10, y, 2);
    }
    for (BYTE y = 0; y <= 8; ++y) {
        halves.Play(9, y, 1);
    }
    ASSERT_TRUE(halves.model.CountArea(&result));
    // Black has columns 0 to 8, 171 points, plus nine stones in column 9, and white has 171. The
    // ten empty points left in column 9 count for both, giving 190 and 181. Taking half of them
    // off each side makes 185 and 176, which add up to 361.
    EXPECT_EQ(result.black, 190);
    EXPECT_EQ(result.white, 181);
    EXPECT_EQ(result.shared, 10);
    EXPECT_FLOAT_EQ(result.black - result.shared / 2.0f, 185.0f);
    EXPECT_FLOAT_EQ(result.white - result.shared / 2.0f, 176.0f);

    // One white stone inside black's area makes the whole empty region around it shared, even at
    // its far corner (7, 18).
    halves.Play(2, 2, 2);
    ASSERT_TRUE(halves.model.CountArea(&result));
    EXPECT_EQ(result.map[PointIndex(0, 0)], 3);
    EXPECT_EQ(result.map[PointIndex(7, 18)], 3);
}

TEST(CRuleLogicTest, RandomGamesAgreeWithAFloodFillReference) {
    // The fixed seed gives the same games on every run, so a failure can be repeated.
    std::mt19937 random(33);
    for (int game = 0; game < 40; ++game) {
        RuleModel r;
        GoReference reference;
        std::vector<GoReference> history{reference};
        for (int turn = 0; turn < 250; ++turn) {
            const BYTE colour = static_cast<BYTE>(1 + turn % 2);
            const BYTE x = static_cast<BYTE>(random() % 19);
            const BYTE y = static_cast<BYTE>(random() % 19);
            if (r.model.GetColour(x, y) != 0) {
                continue;
            }
            // The stone is tried on a copy, because Play changes the board even when the result
            // turns out to be a repetition. The copy replaces the reference only once the stone is
            // accepted.
            GoReference next = reference;
            const int expected = next.Play(x, y, colour);
            const WORD result = r.Play(x, y, colour);
            if (expected < 0) {
                ASSERT_EQ(result, PlaceSuicide);
            } else if (next.RepeatsOwnLast(colour)) {
                ASSERT_EQ(result, PlaceRepetition);
            } else {
                ASSERT_EQ(result, r.model.GetMoveCount());
                ASSERT_EQ(r.lastCaptured, expected);
                next.Accept(colour);
                reference = next;
                history.push_back(reference);
            }
            ASSERT_TRUE(reference.SameBoard(r.model.GetBoard()));
            ASSERT_EQ(r.model.GetCaptureCount(colour), reference.captures[colour - 1]);
            // The history begins with the empty board, so a size above 3 means at least three
            // accepted stones. Dropping two entries restores the reference's board, captures and
            // repetition boards together.
            if (turn % 37 == 36 && history.size() > 3) {
                ASSERT_TRUE(r.model.TakeBackMoves(2));
                history.resize(history.size() - 2);
                reference = history.back();
                ASSERT_TRUE(reference.SameBoard(r.model.GetBoard()));
            }
        }
        auto result = ZeroedRecord<CountResult>();
        // The count fails when the board is empty, and then there is nothing to compare.
        if (r.model.CountArea(&result)) {
            int black = 0;
            int white = 0;
            reference.CountArea(black, white);
            EXPECT_EQ(result.black, black);
            EXPECT_EQ(result.white, white);
        }
    }
}

} // namespace
