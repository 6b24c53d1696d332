// The view's animations run by the device frames of virtual time: the deal, the turn-over of the
// back cards, the fly-ins, and the animations that end by themselves and release their pictures.
#include "VizuTable.h"

#include "CRuleLogic.h"

#include <algorithm>

namespace Vizu::testing {
namespace {

using Bytes = std::vector<BYTE>;

// One frame of the device in ms. Animations step at frames, so the bounds below get a frame or two
// of slack.
constexpr DWORD FRAME = CTovrelViewD3D::FrameInterval;
const Bytes kHand = {0x4F, 0x4E, 0x21, 0x31, 0x02, 0x12, 0x03, 0x13, 0x24,
                     0x05, 0x15, 0x06, 0x16, 0x07, 0x27, 0x08, 0x18};

class ViewAnimation : public VizuTable {
protected:
    // The free status comes first with the base score and the clocks, and the start message then
    // begins the deal. startChair gets the first card, while the current chair stays ME. A failed
    // ASSERT leaves only this function.
    void StartGame(WORD startChair) {
        auto free = ZeroedRecord<StatusFreeRecord>();
        free.baseScore = 10;
        free.clocks = {15, 15, 15, 20, 30, 20};
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
        auto start = ZeroedRecord<GameStartRecord>();
        start.startChair = startChair;
        start.currentChair = ME;
        start.initialMultiple = 3;
        std::copy(kHand.begin(), kHand.end(), start.cards);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    }
    // Frames until the first phase of the deal is over; the number of frames it took.
    int RunFirstPhase() {
        int frames = 0;
        // The cap of 1000 keeps a phase that never ends from hanging the test; the upper bound on
        // the returned number then fails.
        while (View().DealFirstPhase() && frames < 1000) {
            harness.AdvanceWithFrames(FRAME);
            ++frames;
        }
        return frames;
    }
    BYTE Count(WORD seat) { return View().m_handRow[seat].GetCardCount(); }
    Bytes RowCards(WORD seat) {
        BYTE cards[MAX_CARD_COUNT];
        const BYTE count = View().m_handRow[seat].GetCardData(cards, MAX_CARD_COUNT);
        // Only the cards held are returned, not the whole buffer, so the result can be compared
        // with a list of the expected length. Face-down cards come back as 0.
        return {cards, cards + count};
    }
};

TEST_F(ViewAnimation, DealFromSeatTwoGoesRoundTheTableAndEndsWithSeventeenEachBeforeTheCallPhase) {
    StartGame(RIGHT); // chair 1 sits at seat 2
    EXPECT_TRUE(View().IsPictureLoaded(u"DISPATCH_CARD"));
    EXPECT_TRUE(View().IsPictureLoaded(u"DEAL_CARD"));
    const int firstPhase = RunFirstPhase();
    // The first phase is 13 steps of 180 ms, 2340 ms together. Two extra frames are allowed
    // because the steps fall on frames.
    EXPECT_GE(firstPhase, 13 * 180 / static_cast<int>(FRAME));
    EXPECT_LE(firstPhase, 13 * 180 / static_cast<int>(FRAME) + 2);
    ASSERT_TRUE(View().DealSecondPhase());
    EXPECT_TRUE(View().IsPictureLoaded(u"DEAL_CARD_0"));

    std::vector<WORD> dealtTo;
    BYTE before[GAME_PLAYER] = {};
    int steps = 0;
    while (View().Dealing() && steps < 500) {
        EXPECT_EQ(harness.RunningClockId(), 0) << "no call clock while dealing";
        harness.AdvanceWithFrames(FRAME);
        ++steps;
        for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
            // The order of dealing is rebuilt from the growth of the hands after each frame. Cards
            // landing within the same frame are noted by seat number, so the order is exact while
            // a frame brings at most one card.
            for (BYTE n = before[seat]; n < Count(seat); ++n) {
                dealtTo.push_back(seat);
            }
            before[seat] = Count(seat);
        }
    }
    EXPECT_EQ(steps, 111) << "a 10 ms step runs once a frame; the card of step 111 is the last";
    ASSERT_EQ(dealtTo.size(), 51U);
    for (std::size_t k = 0; k < dealtTo.size(); ++k) {
        // From seat 2 the cards go 2, 0, 1, 2 and so on; the last, k = 50, goes to seat 52 % 3 =
        // 1. Each seat gets 51 / 3 = 17.
        EXPECT_EQ(dealtTo[k], (2 + k) % 3) << "card " << k;
    }
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        EXPECT_EQ(Count(seat), NORMAL_COUNT);
    }
    EXPECT_FALSE(View().IsPictureLoaded(u"DEAL_CARD")) << "the deal releases its pictures";
    // No message was delivered since the start: the end of the deal itself opens the call phase.
    EXPECT_EQ(harness.RunningClockId(), IDI_CALL_BANKER) << "the call phase began";
    EXPECT_TRUE(View().IsButtonShown(IDC_CALL_BANKER));
    EXPECT_EQ(View().DealerCounter(), 0);
}

TEST_F(ViewAnimation, TheOwnHandFillsSortedAndAShownHandFaceUpAsTheirCardsAreDealt) {
    StartGame(ME);
    const Bytes shown = {0x0D, 0x1D, 0x2D, 0x3D, 0x0C, 0x1C, 0x2C, 0x3C, 0x0B,
                         0x1B, 0x2B, 0x3B, 0x0A, 0x1A, 0x2A, 0x3A, 0x09};
    View().ShowSeatHand(0, shown.data(), NORMAL_COUNT);
    EXPECT_EQ(Count(0), 0) << "the deal fills a shown hand";
    RunFirstPhase();
    while (Count(0) < 5) {
        harness.AdvanceWithFrames(FRAME);
    }
    EXPECT_TRUE(View().m_handRow[0].m_faceUp);
    // The cards are dealt in the order given and the row sorts what it has so far. Five dealt
    // cards are therefore the first five of the list, 0x0D to 0x3D and 0x0C, sorted.
    Bytes expected(shown.begin(), shown.begin() + 5);
    CRuleLogic().SortCardList(expected.data(), 5, ST_BY_VALUE);
    EXPECT_EQ(RowCards(0), expected);
    Bytes own(kHand.begin(), kHand.begin() + Count(1));
    CRuleLogic().SortCardList(own.data(), static_cast<BYTE>(own.size()), ST_BY_VALUE);
    EXPECT_EQ(RowCards(1), own);
    // The parentheses make Count(2) zeros; braces would make a list of two values.
    EXPECT_EQ(RowCards(2), Bytes(Count(2), 0)) << "the other hand gets backs";
}

TEST_F(ViewAnimation, EndDealAnimationFillsEveryHandAtOnce) {
    StartGame(ME);
    // Three frames are far less than the 2340 ms of the first phase, so EndDealAnimation has to
    // skip both phases and fill the hands itself.
    harness.AdvanceWithFrames(FRAME * 3);
    View().EndDealAnimation();
    EXPECT_FALSE(View().Dealing());
    EXPECT_FALSE(View().IsPictureLoaded(u"DISPATCH_CARD"));
    Bytes sorted = kHand;
    CRuleLogic().SortCardList(sorted.data(), NORMAL_COUNT, ST_BY_VALUE);
    EXPECT_EQ(RowCards(1), sorted);
    EXPECT_EQ(RowCards(0), Bytes(NORMAL_COUNT, 0));
    EXPECT_EQ(RowCards(2), Bytes(NORMAL_COUNT, 0));
}

TEST_F(ViewAnimation, BackCardTurnShowsTheCardsAfterFourFramesOf180MsThenTheDoublePhase) {
    StartGame(ME);
    // Long enough for the whole deal: 2340 ms for the first phase and then about 111 frames. The
    // ASSERT confirms that the call phase is reached before the banker is announced.
    harness.AdvanceWithFrames(4500);
    ASSERT_EQ(harness.RunningClockId(), IDI_CALL_BANKER);
    auto banker = ZeroedRecord<BankerInfoRecord>();
    banker.bankerChair = RIGHT;
    banker.currentChair = RIGHT;
    banker.backCardMultiple = 1;
    banker.backCards[0] = 0x09;
    banker.backCards[1] = 0x19;
    banker.backCards[2] = 0x29;
    banker.doubleRight[0] = banker.doubleRight[1] = banker.doubleRight[2] = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, banker));
    ASSERT_TRUE(View().BackCardTurning());
    EXPECT_EQ(View().m_backCardRow.VisibleCount(), 0) << "none shows during the turn-over";
    EXPECT_TRUE(View().IsPictureLoaded(u"REVERSAL_CARD"));
    // The picture changes at 180, 360 and 540 ms, so 540 ms and one frame leave the fourth
    // showing. Another 180 ms pass the end at 720.
    harness.AdvanceWithFrames(3 * 180 + FRAME);
    EXPECT_TRUE(View().BackCardTurning()) << "the fourth frame is still showing";
    EXPECT_FALSE(View().IsButtonShown(IDC_DOUBLE));
    harness.AdvanceWithFrames(180);
    EXPECT_FALSE(View().BackCardTurning());
    // VisibleCount is a limit, not the number of cards: 0 hid the three, and MAX_CARD_COUNT lets
    // them show.
    EXPECT_EQ(View().m_backCardRow.VisibleCount(), MAX_CARD_COUNT);
    EXPECT_FALSE(View().IsPictureLoaded(u"REVERSAL_CARD"));
    EXPECT_TRUE(View().IsButtonShown(IDC_DOUBLE)) << "the double phase began";
    EXPECT_EQ(harness.RunningClockId(), IDI_DOUBLE);
}

// Steps counted through the frames: the fly-in's 20 ms steps run once a frame.
TEST_F(ViewAnimation, FlyInsOfFiveAndTwentyCardsLandAfterFourteenAndFortyFourSteps) {
    for (const BYTE count : {BYTE(5), BYTE(20)}) {
        CCardControl& row = View().m_playedRow[0];
        const Bytes cards(count, 0x05);
        ASSERT_TRUE(row.StartFlyIn(cards.data(), count));
        int steps = 0;
        WORD last = 0;
        for (int frames = 0; row.IsFlying() && frames < 400; ++frames) {
            harness.AdvanceWithFrames(FRAME);
            // A step counts when FlyStep moves or when the flight ends, because the step that
            // lands the row may not show in the counter. The result is 2n + 4: 14 for 5 cards, 44
            // for 20.
            if (row.FlyStep() != last || !row.IsFlying()) {
                ++steps;
                last = row.FlyStep();
            }
        }
        EXPECT_EQ(steps, 2 * count + 4) << count << " cards";
    }
}

TEST_F(ViewAnimation, AnimationsEndByThemselvesAndReleaseTheirPictures) {
    struct Case {
        const char* name;
        std::function<void(CTableView&)> start;
        std::function<bool(CTableView&)> running;
        const char16_t* picture;
        DWORD lasts; // at most, in ms of frames
    };
    // Mostly the number of steps times their length, plus 100 ms of slack: 9 * 200 + 100 = 1900
    // for the bomb. The plane's time follows from a width: (1024 + 200) / 30 gives 40 frames.
    const Case cases[] = {
        {"bomb", [](CTableView& v) { v.ShowBombAnimation(true); },
         [](CTableView& v) { return v.BombShown(); }, u"CARTOON_BOMB", 9 * 200 + 100},
        {"plane", [](CTableView& v) { v.ShowPlaneAnimation(true); },
         [](CTableView& v) { return v.PlaneShown(); }, u"CARTOON_PLAN", (1024 + 200) / 30 * FRAME + 100},
        {"rocket", [](CTableView& v) { v.ShowRocketAnimation(true, 2); },
         [](CTableView& v) { return v.RocketShown(); }, u"ROCKET", 6 * 180 + 100},
        {"multiple", [](CTableView& v) { v.ShowDoubleAnimation(true, 4); },
         [](CTableView& v) { return v.DoubleAnimationShown(); }, u"DOUBLE_TIME", 10 * 180 + 100},
        {"show hand", [](CTableView& v) { v.ShowCardAnimation(true, 1, 0); },
         [](CTableView& v) { return v.CardAnimationShown(1); }, u"VALID_CARD", 10 * 90 + 100},
    };
    for (const Case& c : cases) {
        c.start(View());
        EXPECT_TRUE(c.running(View())) << c.name;
        EXPECT_TRUE(View().IsPictureLoaded(c.picture)) << c.name;
        // After half the time it must still run, and the other half with one frame more must end
        // it. This catches an animation that stops at once as well as one that never stops.
        harness.AdvanceWithFrames(c.lasts / 2);
        EXPECT_TRUE(c.running(View())) << c.name << " runs on";
        harness.AdvanceWithFrames(c.lasts / 2 + FRAME);
        EXPECT_FALSE(c.running(View())) << c.name << " ended";
        EXPECT_FALSE(View().IsPictureLoaded(c.picture)) << c.name;
    }
}

TEST_F(ViewAnimation, OutOfRangeAnimationValuesAreIgnored) {
    View().ShowDoubleAnimation(true, 6);
    EXPECT_FALSE(View().DoubleAnimationShown()) << "no group of frames for 6";
    View().ShowDoubleAnimation(true, 1);
    EXPECT_FALSE(View().DoubleAnimationShown());
    View().ShowRocketAnimation(true, 3);
    EXPECT_FALSE(View().RocketShown()) << "seat 3 has no character";
    View().ShowRocketAnimation(true, ALL_SEATS);
    EXPECT_FALSE(View().RocketShown());
}

TEST_F(ViewAnimation, WarningsBlinkThroughEightFramesEvery180Ms) {
    View().SetCardCountWarning(0, true);
    EXPECT_TRUE(View().IsPictureLoaded(u"COUNT_WARN"));
    // Nine steps take 1620 ms, and the added frame lets the ninth fall due. The frame is then 9 %
    // 8 = 1.
    harness.AdvanceWithFrames(180 * 9 + FRAME);
    EXPECT_EQ(View().WarnFrame(0), 1) << "nine steps wrap past frame 7";
    EXPECT_EQ(View().WarnFrame(2), 0) << "an unmarked seat stays";
    View().SetCardCountWarning(ALL_SEATS, false);
    EXPECT_FALSE(View().IsPictureLoaded(u"COUNT_WARN"));
}

} // namespace
} // namespace Vizu::testing
