// The per-frame step's catch half: dying fish, the bomb fish's explosions, the coins that carry a
// catch's gold to the catcher's cannon, the banners and the catch flashes.
#include "StepTable.h"

#include <cmath>

namespace Dara::tabletests {
namespace {

using StepCatchesTest = StepTable;

// A catch of this kind ends in six explosions; the other kinds caught below release a coin riser.
constexpr BYTE BombKind = 12;
constexpr BYTE CrabKind = 13;

// --- dying fish and the bomb ---

TEST_F(StepCatchesTest, ACaughtBombExplodesAtFrame12AndOnlyMineReportsTheTime) {
    struct Case {
        WORD chair, position;
        int timeReports;
    };
    for (const Case& c : {Case{MyChair, MyPosition, 1}, Case{3, 3, 0}}) {
        SCOPED_TRACE(c.position);
        AddDara(5, BombKind, 400, 300);
        ASSERT_EQ(view->CatchDara(5, 80, 0, c.chair, c.position), BombKind);
        // The times fit 30 ms a catch frame: 352 ms is still frame 11, and 368 ms is past the 360
        // ms at which frame 12 begins.
        Frames(22); // 352 ms: frame 11
        EXPECT_EQ(view->m_catchArray.GetCount(), 1);
        EXPECT_EQ(view->m_explosionArray.GetCount(), 0);
        Frames(1); // 368 ms
        EXPECT_EQ(view->m_catchArray.GetCount(), 0);
        EXPECT_EQ(engine.timeReports, c.timeReports);
        ASSERT_EQ(view->m_explosionArray.GetCount(), 6);
        const CLinearMover& centre = *view->m_explosionArray[0];
        EXPECT_EQ(centre.x, 512);
        EXPECT_EQ(centre.y, 324);
        // The count holds the frames an explosion waits before it plays, so the six go off 10
        // frames apart. The first has a fixed place; the others are only held to the 1024 by 768
        // scene.
        const unsigned waits[6] = {1, 11, 21, 31, 41, 51};
        for (int i = 0; i < 6; ++i) {
            const CLinearMover& explosion = *view->m_explosionArray[i];
            EXPECT_EQ(explosion.count, waits[i]);
            EXPECT_GE(explosion.x, 0);
            EXPECT_LT(explosion.x, 1024);
            EXPECT_GE(explosion.y, 0);
            EXPECT_LT(explosion.y, 768);
        }
        EXPECT_EQ(view->m_coinRiserArray.GetCount(), 0);
        // The last explosion needs 51 + 70 = 121 frames. 200 frames empty the array for the next
        // case, which expects exactly six again, and show that the time is not reported twice.
        Frames(200);
        EXPECT_EQ(engine.timeReports, c.timeReports);
        engine.timeReports = 0;
    }
}

TEST_F(StepCatchesTest, AnExplosionWaitsItsFramesThenPlaysSixteenFramesOf70Ms) {
    AddDara(5, BombKind, 400, 300);
    view->CatchDara(5, 80, 0, 3, 3);
    ASSERT_TRUE(FramesUntil([&] { return view->m_explosionArray.GetCount() == 6; }));
    // Kept as a pointer because its index changes: when the centre explosion goes, this one moves
    // from 5 to 4.
    const CLinearMover* last = view->m_explosionArray[5];
    // The centre: 1 frame of wait, then 1120 ms (70 frames).
    Frames(70);
    ASSERT_EQ(view->m_explosionArray.GetCount(), 6);
    EXPECT_EQ(view->m_explosionArray[0]->frame, 15);
    Frames(1);
    ASSERT_EQ(view->m_explosionArray.GetCount(), 5);
    EXPECT_EQ(view->m_explosionArray[4], last);
    // The last one: 51 frames of wait, then 70; 20 frames (320 ms) of them have run.
    EXPECT_EQ(last->frame, 4);
    // Brings the total to 120, one frame short of the last explosion's end.
    Frames(120 - 71);
    EXPECT_EQ(view->m_explosionArray.GetCount(), 1);
    Frames(1);
    EXPECT_EQ(view->m_explosionArray.GetCount(), 0);
}

// Chairs 0 and 1 see the table turned round, so a coin that rises on the screen must move toward
// larger table y for them: 300 + 75 = 375 instead of 225. The MapSceneY check states the rule that
// holds for all four chairs: the end lies above the start on the screen.
TEST_F(StepCatchesTest, AnotherCatchReleasesACoinRiserAtFrame24ThatRisesOnTheScreen) {
    struct Case {
        WORD chair;
        double riseInTable;
    };
    for (const Case& c : {Case{MyChair, -75}, Case{3, -75}, Case{0, 75}, Case{1, 75}}) {
        SCOPED_TRACE(c.chair);
        view->ResetGameView();
        view->SetMeChair(c.chair);
        view->SetEngineLink(&engine);
        AddDara(5, 4, 400, 300);
        // Chair 3's view position depends on which chair is mine, so it is looked up after
        // SetMeChair.
        view->CatchDara(5, 80, 0, 3, view->GetViewPosition(3));
        Frames(44); // 704 ms: frame 23
        EXPECT_EQ(view->m_coinRiserArray.GetCount(), 0);
        Frames(1);
        EXPECT_EQ(view->m_catchArray.GetCount(), 0);
        ASSERT_EQ(view->m_coinRiserArray.GetCount(), 1);
        const CCoinMover& riser = *view->m_coinRiserArray[0];
        EXPECT_EQ(riser.startX, 400);
        EXPECT_EQ(riser.startY, 300);
        EXPECT_EQ(riser.endX, 400);
        EXPECT_EQ(riser.endY, 300 + c.riseInTable);
        EXPECT_EQ(riser.count, 25u);
        EXPECT_LT(view->MapSceneY(riser.endY), view->MapSceneY(riser.startY));
        EXPECT_EQ(riser.viewPosition, view->GetViewPosition(3));
        EXPECT_EQ(riser.chair, 3);
        EXPECT_EQ(riser.kind, 4);
        EXPECT_EQ(riser.amount, 80);
    }
}

// --- coins ---

TEST_F(StepCatchesTest, ACatchsGoldReachesTheSeatOnlyWhenItsFlyerArrives) {
    // A catch's gold passes through a riser and then a flyer, and is paid in when the flyer
    // arrives. The seat's gold and my gold are separate fields; both start at 1000 and must both
    // gain the 120.
    view->SetSeatGold(1000, MyPosition);
    view->m_myGold = 1000;
    AddDara(5, 4, 400, 300);
    view->CatchDara(5, 120, 0, MyChair, MyPosition);
    ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 1; }));
    EXPECT_EQ(view->m_seatGold[MyPosition], 1000);
    EXPECT_EQ(view->m_myGold, 1000);
    // The sound belongs to the flyer's start, not to the payment.
    EXPECT_EQ(TimesOpened("/Sound/GOLD_HARVEST.mp3"), 1);
    const CCoinMover& flyer = *view->m_coinFlyerArray[0];
    // From the riser's top to my cannon pivot in table terms, 3 steps for every 32 px.
    const CPoint pivot = view->PivotInTable(MyPosition);
    EXPECT_EQ(flyer.endX, pivot.x);
    EXPECT_EQ(flyer.endY, pivot.y);
    // The riser's top is y 300 - 75 = 225. With the pivot at (238, 682) that is 162 px across and
    // 457 px down, about 485 px, which gives 45 steps.
    EXPECT_EQ(flyer.count, static_cast<unsigned>(std::hypot(pivot.x - 400.0, pivot.y - 225.0) * 0.09375));
    // It took its first step in the frame it started.
    const unsigned steps = flyer.count;
    // With the first step already taken, this leaves one to go. Neither the gold nor the catch
    // count may change before it.
    Frames(static_cast<int>(steps) - 2);
    EXPECT_EQ(view->m_seatGold[MyPosition], 1000);
    EXPECT_EQ(view->m_caught[4], 0u);
    Frames(1);
    EXPECT_EQ(view->m_coinFlyerArray.GetCount(), 0);
    EXPECT_EQ(view->m_seatGold[MyPosition], 1120);
    EXPECT_EQ(view->m_myGold, 1120);
    EXPECT_EQ(view->m_caught[4], 1u);
    EXPECT_EQ(view->m_awardTotal, 0);
}

// Same kind, same place and same moment, so both flyers start in one frame and land in one frame.
// The sound is limited to one per frame, but the payments are not merged: 30 + 45 = 75 gold and
// two catches.
TEST_F(StepCatchesTest, TwoCatchesArrivingTogetherPlayTheGoldSoundOnceAndAddBothAmounts) {
    AddDara(5, 2, 400, 300);
    AddDara(6, 2, 400, 300);
    view->CatchDara(5, 30, 0, MyChair, MyPosition);
    view->CatchDara(6, 45, 0, MyChair, MyPosition);
    ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 2; }));
    EXPECT_EQ(TimesOpened("/Sound/GOLD_HARVEST.mp3"), 1);
    ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 0; }));
    EXPECT_EQ(view->m_seatGold[MyPosition], 75);
    EXPECT_EQ(view->m_myGold, 75);
    EXPECT_EQ(view->m_caught[2], 2u);
    EXPECT_EQ(TimesOpened("/Sound/GOLD_HARVEST.mp3"), 1);
}

// Mode 0 pays the catcher's seat, and my gold too if the seat is mine. Mode 1 adds to m_awardTotal
// whoever made the catch and leaves both gold fields alone. The sound depends on the seat, not on
// the mode. The catch count stays 0 in all three rows; it needs a mode-0 catch of mine.
TEST_F(StepCatchesTest, OtherSeatsCoinsAndModeOneCoinsChangeOnlyWhatTheyOwn) {
    struct Case {
        WORD position;
        BYTE mode;
        std::int64_t seatGold, myGold, awardTotal;
        int goldSounds;
    };
    const Case cases[] = {
        {3, 0, 50, 0, 0, 0},
        {MyPosition, 1, 0, 0, 50, 1},
        {3, 1, 0, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position * 10 + c.mode);
        view->ResetGameView();
        view->SetMeChair(MyChair);
        ClearSounds();
        AddDara(5, 2, 400, 300);
        view->CatchDara(5, 50, c.mode, c.position, c.position);
        // Two waits are needed: the flyer array is also empty before the flyer starts, so waiting
        // for 0 alone would end at once.
        ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 1; }));
        ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 0; }));
        EXPECT_EQ(view->m_seatGold[c.position], c.seatGold);
        EXPECT_EQ(view->m_myGold, c.myGold);
        EXPECT_EQ(view->m_awardTotal, c.awardTotal);
        EXPECT_EQ(view->m_caught[2], 0u);
        EXPECT_EQ(TimesOpened("/Sound/GOLD_HARVEST.mp3"), c.goldSounds);
    }
}

// The payment of 50 is 45 more than the room left. Signed overflow is undefined in C++, so the sum
// has to be limited before the addition; both gold fields stop at INT64_MAX.
TEST_F(StepCatchesTest, AFlyerAtTheEndOfTheAmountRangeSaturates) {
    view->SetSeatGold(INT64_MAX - 5, MyPosition);
    view->m_myGold = INT64_MAX - 5;
    AddDara(5, 2, 400, 300);
    view->CatchDara(5, 50, 0, MyChair, MyPosition);
    ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return view->m_coinFlyerArray.GetCount() == 0; }));
    EXPECT_EQ(view->m_seatGold[MyPosition], INT64_MAX);
    EXPECT_EQ(view->m_myGold, INT64_MAX);
}

// --- banners and flashes ---

TEST_F(StepCatchesTest, BannersRiseByFiveToFiveHundredThenFallBack) {
    // Both banners run side by side on counters of their own. The flag means rising: 99 frames
    // give 495, the 100th gives 500 and clears it, and from then on the counter falls by 5 a
    // frame.
    view->AnnounceBombDara();
    view->ShowTreasureCrab(MyPosition);
    Frames(99);
    EXPECT_EQ(view->m_bombDaraCounter, 495);
    EXPECT_EQ(view->m_bombDara, 1u);
    Frames(1);
    EXPECT_EQ(view->m_bombDaraCounter, 500);
    EXPECT_EQ(view->m_bombDara, 0u);
    EXPECT_EQ(view->m_treasureCrabCounter, 500);
    EXPECT_EQ(view->m_treasureCrab, 0u);
    Frames(99);
    EXPECT_EQ(view->m_bombDaraCounter, 5);
    // One frame is enough to get from 5 to 0; the other four show that the counter stops there and
    // does not go negative.
    Frames(5);
    EXPECT_EQ(view->m_bombDaraCounter, 0);
    EXPECT_EQ(view->m_treasureCrabCounter, 0);
}

// Ten frames of 60 ms are 600 ms, which falls between 37 steps (592 ms) and 38 (608 ms). The flash
// is added by CatchDara itself, before a step has run.
TEST_F(StepCatchesTest, ACaughtTreasureCrabsFlashLivesTenFramesOf60Ms) {
    AddDara(5, CrabKind, 400, 300);
    view->CatchDara(5, 500, 0, MyChair, MyPosition);
    ASSERT_EQ(view->m_catchFlashArray.GetCount(), 1);
    Frames(37); // 592 ms
    EXPECT_EQ(view->m_catchFlashArray.GetCount(), 1);
    EXPECT_EQ(view->m_catchFlashArray[0]->frame, 9);
    Frames(1); // 608 ms
    EXPECT_EQ(view->m_catchFlashArray.GetCount(), 0);
}

} // namespace
} // namespace Dara::tabletests
