// The score window's win rates from the seated users' games won, lost and drawn: the game just played
// counted in, or left out for a game too short to count.
#include "LomarisTable.h"

namespace Lomaris::testing {
namespace {

struct Record {
    DWORD win, lost, draw;
};

struct RateCase {
    const char* name;
    int moves;
    BYTE reason;
    Record counts[GAME_PLAYER];
    float rate[GAME_PLAYER];
};

class WinRates : public LomarisTable, public ::testing::WithParamInterface<RateCase> {
protected:
    void SetUp() override {
        const RateCase& c = GetParam();
        ASSERT_TRUE(harness.Start());
        harness.SetMe(ME);
        harness.Seat(0, u"红方甲", 100, US_PLAYING, GENDER_MALE, 0, 0, 0, c.counts[0].win, c.counts[0].lost,
                     c.counts[0].draw);
        harness.Seat(1, u"黑方乙", 200, US_PLAYING, GENDER_FEMALE, 0, 0, 0, c.counts[1].win, c.counts[1].lost,
                     c.counts[1].draw);
    }
    void PlayQuietMoves(int count) {
        const auto& moves = QuietMoves();
        for (int k = 0; k < count; ++k) {
            const Step& step = moves[static_cast<size_t>(k)];
            const WORD mover = k % 2 == 0 ? ME : OTHER;
            ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(mover, static_cast<WORD>(1 - mover), 600,
                                                                   step.x0, step.y0, step.x1, step.y1)));
        }
    }
};

TEST_P(WinRates, FromTheUsersCounts) {
    const RateCase& c = GetParam();
    harness.SetMe(ME, true); // a looker applies both sides' moves as the server sends them
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    PlayQuietMoves(c.moves);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(c.reason, 10, -10)));
    ASSERT_TRUE(View().ScoreShown());
    EXPECT_NEAR(View().Score().winRate[0], c.rate[0], 0.001) << c.name;
    EXPECT_NEAR(View().Score().winRate[1], c.rate[1], 0.001) << c.name;
}

constexpr DWORD ALL = 0xFFFFFFFF;

INSTANTIATE_TEST_SUITE_P(Lomaris, WinRates,
                         ::testing::Values(
                             // The winner's game counts as won, the loser's as played.
                             RateCase{"counted", 20, 4, {{3, 1, 0}, {2, 2, 1}}, {80.0F, 100.0F / 3}},
                             // Reason 9 and above: nobody won this game.
                             RateCase{"drawnReason", 20, 9, {{3, 1, 0}, {2, 2, 1}}, {60.0F, 100.0F / 3}},
                             // Below ten moves the game is left out.
                             RateCase{"tooShort", 9, 4, {{3, 1, 0}, {2, 2, 1}}, {75.0F, 40.0F}},
                             RateCase{"noGamesYet", 9, 4, {{0, 0, 0}, {0, 0, 0}}, {0.0F, 0.0F}},
                             RateCase{"firstGame", 20, 4, {{0, 0, 0}, {0, 0, 0}}, {100.0F, 0.0F}},
                             // The counts add up in 32 bits: a sum that wraps to no game shows no rate.
                             RateCase{"wrapsWithTheGame", 20, 4, {{ALL, 0, 0}, {0, 0, 0}}, {0.0F, 0.0F}},
                             RateCase{"wrapsWithoutTheGame", 9, 4, {{1, ALL, 0}, {0, 0, 0}}, {0.0F, 0.0F}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Lomaris::testing
