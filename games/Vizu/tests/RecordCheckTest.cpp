// Every server record is outside input: sizes, chairs, counts and card bytes are checked first, and a
// rejected record changes nothing.
#include "VizuTable.h"

#include <cstring>

namespace Vizu::testing {
namespace {

// Starts each test from an accepted play status, so that a rejected record has a live game it
// could disturb.
class RecordChecks : public VizuTable {
protected:
    void SetUp() override {
        VizuTable::SetUp();
        ASSERT_TRUE(
            harness.DeliverStatus(GS_PLAY, PlayStatus({0x4F, 0x4E, 0x01, 0x11, 0x05}, LEFT, RIGHT, {0x03})));
    }
    // A snapshot of what a record may change.
    std::vector<BYTE> Snapshot() {
        // Comparing the raw bytes catches a change in any field without naming it. This relies on
        // the state holding its data inline, because data behind a pointer would not be compared.
        std::vector<BYTE> bytes(sizeof(CClientEngine::State));
        std::memcpy(bytes.data(), &State(), sizeof(CClientEngine::State));
        bytes.push_back(View().m_handRow[1].GetCardCount());
        bytes.push_back(View().m_playedRow[0].GetCardCount());
        // A rejected record must not make the client send anything either.
        bytes.push_back(static_cast<BYTE>(harness.Sent().size()));
        return bytes;
    }
};

// A record's id with the one size it is accepted at.
struct SizeCase {
    WORD sub;
    WORD size;
};

TEST_F(RecordChecks, EveryGameRecordOfAWrongSizeIsRejected) {
    const SizeCase cases[] = {{100, 26}, {101, 5}, {102, 13}, {103, 9},  {104, 3},
                              {105, 27}, {107, 5}, {108, 24}, {109, 91}, {110, 4}};
    const auto before = Snapshot();
    for (const SizeCase& c : cases) {
        // One byte either side of the right size: record 100 is tried at 25 and 27 bytes, so
        // neither a short nor an overlong record gets through.
        for (int size : {c.size - 1, c.size + 1}) {
            const std::vector<BYTE> bytes(static_cast<std::size_t>(size), 0);
            EXPECT_FALSE(harness.DeliverGame(c.sub, bytes)) << c.sub << " at " << size;
        }
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RecordChecks, APlayMustBeFivePlusItsCount) {
    // The count comes first, then the next chair and the playing chair as two bytes each, low byte
    // first, then the cards: 5 + 2 = 7 bytes.
    std::vector<BYTE> play = {2, LEFT, 0, RIGHT, 0, 0x06, 0x16};
    const auto before = Snapshot();
    for (std::size_t size : {std::size_t(4), std::size_t(6), std::size_t(8)}) {
        // Size 4 cuts into the header, 6 loses a card and 8 has one too many. The min keeps the
        // copy inside the 7 bytes, and the resize below pads the last case with a valid card byte,
        // so only the length is wrong.
        std::vector<BYTE> cut(play.begin(), play.begin() + std::min(size, play.size()));
        cut.resize(size, 0x06);
        EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, cut)) << size;
    }
    std::vector<BYTE> none = {0, LEFT, 0, RIGHT, 0};
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, none)) << "a play of no cards";
    // The length matches the count of 21, which leaves the limit on cards as the reason to reject.
    std::vector<BYTE> many(5 + 21, 0x05);
    many[0] = 21;
    many[1] = LEFT;
    many[2] = 0;
    many[3] = RIGHT;
    many[4] = 0;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, many)) << "more than 20 cards";
    EXPECT_EQ(Snapshot(), before);
    // The untouched play is accepted last, which shows that the table was ready for it and that
    // the alterations caused the rejections above. RIGHT played it, so its hand count is the one
    // to drop.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, play));
    EXPECT_EQ(State().turnCount, 2);
    EXPECT_EQ(State().handCount[RIGHT], 15);
}

TEST_F(RecordChecks, BadChairsCountsAndBytesChangeNothing) {
    const auto before = Snapshot();
    auto play = ZeroedRecord<PassCardRecord>();
    play.passChair = 3;
    play.nextChair = LEFT;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PASS_CARD, play));
    // The passing chair is valid now, so the next chair is tested by itself.
    play.passChair = RIGHT;
    play.nextChair = 5;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PASS_CARD, play));
    // Six bytes fit a count of one, so the length check passes and the card byte decides.
    std::vector<BYTE> badCard = {1, LEFT, 0, RIGHT, 0, 0x0E};
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, badCard)) << "0x0E is no card";
    std::vector<BYTE> noChair = {1, 0xFF, 0xFF, RIGHT, 0, 0x05};
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, noChair)) << "a play names its next chair";
    auto call = ZeroedRecord<CallResultRecord>();
    call.answerChair = 3;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_CALL_RESULT, call));
    auto rob = ZeroedRecord<RobResultRecord>();
    rob.answerChair = 4;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_ROB_RESULT, rob));
    auto doubled = ZeroedRecord<DoubleResultRecord>();
    doubled.chair = 3;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_DOUBLE_RESULT, doubled));
    auto begin = ZeroedRecord<PlayBeginRecord>();
    // The banker's cards stay zero, which is allowed only while they belong to somebody else.
    begin.bankerChair = ME;
    begin.currentChair = ME;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLAY_BEGIN, begin)) << "the banker's own client needs 20 cards";
    auto start = ZeroedRecord<GameStartRecord>();
    start.currentChair = NO_CHAIR;
    // Valid card bytes throughout leave the missing caller as the fault.
    std::fill(std::begin(start.cards), std::end(start.cards), BYTE(0x05));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_START, start)) << "a deal names its first caller";
    auto show = ZeroedRecord<ShowCardRecord>();
    show.showChair = RIGHT;
    show.cardCount = 21;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_SHOW_CARD, show));
    auto end = ZeroedRecord<GameEndRecord>();
    // No count exceeds 20 by itself, but 20 + 20 + 15 = 55 is one more than a deck of 54 with its
    // two jokers.
    end.cardCount[0] = 20;
    end.cardCount[1] = 20;
    end.cardCount[2] = 15;
    std::fill(std::begin(end.cards), std::end(end.cards), BYTE(0x05));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_END, end)) << "55 cards left";
    auto status = PlayStatus({0x05}, ME, NO_CHAIR, {});
    // The own hand is in order; another chair's count alone must sink the whole status.
    status.handCount[RIGHT] = 21;
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAY, status));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RecordChecks, ZerosStandForUnseenCardsOnlyWhereAHandMayBeUnknown) {
    auto begin = ZeroedRecord<PlayBeginRecord>();
    begin.bankerChair = RIGHT;
    begin.currentChair = RIGHT;
    EXPECT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, begin)) << "another banker's cards are unknown here";
    // Zero is the only exception: one other byte that is no card gets the record rejected, even
    // with the rest still zero.
    begin.bankerCards[0] = 0x5A;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLAY_BEGIN, begin));
    // The four bytes are the number 1, low byte first. The rejection just before does not stop the
    // next valid record from taking effect.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_BASE_SCORE, std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(View().BaseScore(), 1U);
}

TEST_F(RecordChecks, UnknownSubsAreAcceptedAndUnknownStatusesRejected) {
    const auto before = Snapshot();
    // 99 and 111 lie just outside the ids tried above. Accepted here means ignored without
    // complaint, as the snapshot at the end confirms.
    EXPECT_TRUE(harness.DeliverGame(99, std::vector<BYTE>(3, 0)));
    EXPECT_TRUE(harness.DeliverGame(111));
    EXPECT_FALSE(harness.DeliverStatus(104, std::vector<BYTE>(58, 0)));
    // Knowing the status is not enough: these zero-filled bodies are refused under GS_FREE and
    // GS_PLAY too.
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, std::vector<BYTE>(57, 0)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAY, std::vector<BYTE>(177, 0)));
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
} // namespace Vizu::testing
