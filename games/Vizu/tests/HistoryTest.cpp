/*
 * Checks two per-chair stores directly, with no harness or window. A play goes in as the chair's
 * current one, and both a pass and an archive move it to the previous slot. They differ in what
 * stays behind: a pass leaves the cards readable under PLAY_PASSED, while an archive empties the
 * current slot. Scores keep the last result beside a running sum.
 */
#include "CHistoryScore.h"
#include "CPlayHistory.h"

#include <gtest/gtest.h>

using namespace Vizu;

TEST(PlayHistory, RecordPassAfterAPlayKeepsItsCardsAndMovesThePlayBack) {
    CPlayHistory history;
    const BYTE play[] = {0x05, 0x15};
    history.RecordPlay(1, play, 2);
    history.RecordPass(1);
    BYTE buffer[MAX_CARD_COUNT] = {};
    EXPECT_EQ(history.GetCurrentState(1), PLAY_PASSED);
    EXPECT_EQ(history.GetCurrentCards(1, buffer, MAX_CARD_COUNT), 2);
    EXPECT_EQ(history.GetPreviousState(1), PLAY_CARDS);
    EXPECT_EQ(history.GetPreviousCards(1, buffer, MAX_CARD_COUNT), 2);
    EXPECT_EQ(buffer[1], 0x15);
}

TEST(PlayHistory, ArchiveMovesTheCurrentPlayAndClearsIt) {
    CPlayHistory history;
    const BYTE play[] = {0x4F};
    history.RecordPlay(2, play, 1);
    history.ArchiveRound(2);
    BYTE buffer[MAX_CARD_COUNT] = {};
    EXPECT_EQ(history.GetCurrentState(2), PLAY_NONE);
    EXPECT_EQ(history.GetCurrentCards(2, buffer, MAX_CARD_COUNT), 0);
    EXPECT_EQ(history.GetPreviousState(2), PLAY_CARDS);
    EXPECT_EQ(history.GetPreviousCards(2, buffer, MAX_CARD_COUNT), 1);
    EXPECT_EQ(buffer[0], 0x4F);
}

TEST(PlayHistory, BadChairsAndShortBuffersGiveNothing) {
    CPlayHistory history;
    const BYTE play[] = {0x01};
    // Chair 3 is one past the last, so this play is dropped; the same cards are then stored for
    // chair 0.
    history.RecordPlay(3, play, 1);
    history.RecordPlay(0, play, 1);
    BYTE buffer[MAX_CARD_COUNT] = {};
    EXPECT_EQ(history.GetCurrentState(3), PLAY_NONE);
    // One card would fit in 19 bytes, yet nothing is copied: room for 20 is required whatever the
    // count.
    EXPECT_EQ(history.GetCurrentCards(0, buffer, 19), 0);
    EXPECT_EQ(history.GetCurrentCards(0, buffer, 20), 1);
    EXPECT_EQ(history.GetPreviousCards(7, buffer, 20), 0);
}

TEST(HistoryScore, AddScoreKeepsTheLastAndTheRunningTotal) {
    CHistoryScore score;
    score.AddScore(0, 50);
    score.AddScore(0, -30);
    EXPECT_EQ(score.GetScoreEntry(0)->lastScore, -30);
    EXPECT_EQ(score.GetScoreEntry(0)->totalScore, 20);
    EXPECT_EQ(score.GetScoreEntry(3), nullptr);
}
