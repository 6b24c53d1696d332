// The per-frame step's order and its combat half: fish, the fire cooldown, splashes, shots that launch
// bullets, bullets with the cannon props and the hit test, and the nets that report once.
#include "StepTable.h"

#include <cmath>

namespace Dara::tabletests {
namespace {

using StepAnimationsTest = StepTable;

// The cast cuts the fraction off, so a start of 237.9 compares as 237. The expected CPoints below
// are written with that in mind.
CPoint StartOf(const CBulletMover& bullet) {
    return CPoint(static_cast<int>(bullet.startX), static_cast<int>(bullet.startY));
}
CPoint EndOf(const CBulletMover& bullet) {
    return CPoint(static_cast<int>(bullet.endX), static_cast<int>(bullet.endY));
}

// --- order ---

TEST_F(StepAnimationsTest, WithoutASeatNothingMovesAndNoNetOpens) {
    // Each item here would change within 20 frames (320 ms) if the step ran: the fish has a path
    // to swim, the bullet needs only 2 steps to its net, and the 10 ms cooldown would be over.
    // With no seat, not even the cooldown is looked at.
    view->m_mePosition = NoPosition;
    CDaraSprite* dara = AddDara(1, 0, 100, 100, 900, 100, 2000);
    CBulletMover* bullet = AddBullet(MyPosition, 500, 500, 500, 400, 2);
    view->m_fireCooldown = 10;
    Frames(20);
    EXPECT_EQ(dara->x, 100);
    EXPECT_EQ(bullet->counter, 0u);
    EXPECT_EQ(view->m_bulletArray.GetCount(), 1);
    EXPECT_EQ(view->m_netArray.GetCount(), 0);
    EXPECT_EQ(view->m_fireCooldown, 10u);
}

// --- fish ---

TEST_F(StepAnimationsTest, RemovedFishDoNotMakeTheStepSkipTheNext) {
    // Three leaving fish: the first two are faded out, the third runs on.
    CDaraSprite* fish[3];
    // Velocity and leave state are set by hand, so one frame has an exact result: x goes from 500
    // to 502 and prevX keeps the 500.
    for (int i = 0; i < 3; ++i) {
        fish[i] = AddDara(10 + i, 0, 500, 300);
        fish[i]->visible = 1;
        fish[i]->leaving = 1;
        fish[i]->leaveFrames = CDaraSprite::LeaveFrames;
        fish[i]->vx = 2;
        fish[i]->vy = -1;
    }
    // Both alphas are low enough to run out in a single frame, so two neighbours leave the array
    // during one pass. A loop that goes on to the next index after a removal would miss the fish
    // that slid into the gap, and its leaveCounter would stay 0. Only fish[2] may be read after
    // the frame.
    fish[0]->alpha = 10;
    fish[1]->alpha = 5;
    Frames(1);
    ASSERT_EQ(view->m_daraArray.GetCount(), 1);
    EXPECT_EQ(view->m_daraArray[0], fish[2]);
    EXPECT_EQ(fish[2]->leaveCounter, 1u);
    EXPECT_EQ(fish[2]->x, 502);
    EXPECT_EQ(fish[2]->prevX, 500);
}

// The leave run is checked one frame before its end and at its end. After LeaveFrames - 1 frames
// the fish is one vx short of x 1792 and has lost one alpha for each frame; the next frame removes
// it.
TEST_F(StepAnimationsTest, ALeaveRunEndsAfterItsFramesAndAFadingFishLosesAlphaOnTheWay) {
    CDaraSprite* dara = AddDara(1, 3, 500, 300, 600, 250, 1000);
    Frames(2);
    ASSERT_TRUE(dara->StartLeave());
    dara->fading = 1;
    Frames(CDaraSprite::LeaveFrames - 1);
    ASSERT_EQ(view->m_daraArray.GetCount(), 1);
    EXPECT_EQ(dara->alpha, 255 - (CDaraSprite::LeaveFrames - 1));
    EXPECT_NEAR(dara->x, 1792 - dara->vx, 1e-6);
    Frames(1);
    EXPECT_EQ(view->m_daraArray.GetCount(), 0);
}

// The fish frame follows elapsed time, not the number of steps: at 16 ms a step, 5 steps make 80
// ms and 10 make 160 ms. From 238 it goes to 239, and the next advance would give 240, which
// becomes 0.
TEST_F(StepAnimationsTest, AFishFrameAdvancesEvery80MsAndWrapsAt240) {
    CDaraSprite* dara = AddDara(1, 0, 500, 300);
    dara->frame = 238;
    // Restarting the timer here makes the first 80 ms count from this point.
    dara->timer.ResetTimer();
    Frames(5); // 80 ms
    EXPECT_EQ(dara->frame, 239);
    Frames(4); // 144 ms
    EXPECT_EQ(dara->frame, 239);
    Frames(1); // 160 ms
    EXPECT_EQ(dara->frame, 0);
}

// Ten steps are 160 ms: longer than the first fish's 100 ms path, shorter than the second's 1000
// ms. The surviving id shows that the right one was removed.
TEST_F(StepAnimationsTest, AFishWhosePathIsOverIsRemoved) {
    AddDara(1, 0, 500, 300, 600, 300, 100);
    AddDara(2, 0, 500, 300, 600, 300, 1000);
    Frames(10);
    ASSERT_EQ(view->m_daraArray.GetCount(), 1);
    EXPECT_EQ(view->m_daraArray[0]->id, 2u);
}

// --- fire cooldown and splashes ---

TEST_F(StepAnimationsTest, TheFireCooldownEndsWhenItsTimeSinceTheLastShotHasPassed) {
    // The value is not counted down. It stays 300 until the time since m_lastShotTime has reached
    // it and then drops to 0 at once: 18 steps give 288 ms, 19 give 304 ms.
    view->m_fireCooldown = 300;
    view->m_lastShotTime = timeGetTime();
    Frames(18); // 288 ms
    EXPECT_EQ(view->m_fireCooldown, 300u);
    Frames(1); // 304 ms
    EXPECT_EQ(view->m_fireCooldown, 0u);
}

// Eight frames of 80 ms are 640 ms, or 40 steps. The splash starts where it ends and has a count
// of 1, so its age alone decides when it goes, not its arrival.
TEST_F(StepAnimationsTest, ASplashLivesEightFramesOf80Ms) {
    auto* splash = new CLinearMover;
    splash->Start(100, 100, 100, 100, 1);
    view->m_splashArray.Add(splash);
    Frames(39); // 624 ms
    ASSERT_EQ(view->m_splashArray.GetCount(), 1);
    EXPECT_EQ(splash->frame, 7);
    Frames(1); // 640 ms
    EXPECT_EQ(view->m_splashArray.GetCount(), 0);
}

// --- shots ---

TEST_F(StepAnimationsTest, AShotLaunchesOneBulletAtItsFirstFrameAndGoesAtItsFourth) {
    // My pivot is (238, 682); the aim straight up 400 px at 10 px a frame: 40 steps.
    view->CreateBullet(CPoint(238, 282), 41, 2, NO_PROP_MODE, NO_TARGET_DARA, 0xFF123456, MyChair,
                       MyPosition);
    // CreateBullet only queues a shot; the step launches the bullet when the shot reaches its
    // first frame. The times fit 40 ms a frame: nothing at 32 ms, the bullet at 48 ms, the shot
    // still there at 144 ms and gone at 160 ms. The bullet lives on without its shot.
    ASSERT_EQ(view->m_shotArray.GetCount(), 1);
    Frames(2); // 32 ms
    EXPECT_EQ(view->m_bulletArray.GetCount(), 0);
    Frames(1); // 48 ms
    ASSERT_EQ(view->m_bulletArray.GetCount(), 1);
    const CBulletMover& bullet = *view->m_bulletArray[0];
    // The bullet starts 70 px up from the pivot, at 682 - 70 = 612.
    EXPECT_EQ(StartOf(bullet), CPoint(237, 612));
    EXPECT_EQ(EndOf(bullet), CPoint(238, 282));
    // The count comes from the whole 400 px between pivot and aim, not from the 330 px between the
    // bullet's start and end, which would give 33.
    EXPECT_EQ(bullet.count, 40u);
    EXPECT_EQ(bullet.sequence, 41u);
    EXPECT_EQ(bullet.cannonLevel, 2);
    EXPECT_EQ(bullet.colour, 0xFF123456u);
    EXPECT_EQ(bullet.viewPosition, MyPosition);
    EXPECT_EQ(bullet.done, 0u);
    Frames(6); // 144 ms
    EXPECT_EQ(view->m_shotArray.GetCount(), 1);
    Frames(1); // 160 ms
    EXPECT_EQ(view->m_shotArray.GetCount(), 0);
    EXPECT_EQ(view->m_bulletArray.GetCount(), 1);
}

// Scatter bullets ignore the aim's distance: the aim is 400 px away, yet each path ends 340 px
// from the pivot. They share one start, 60 px up (682 - 60 = 622), and differ only in direction.
// The tolerances leave room for rounded coordinates.
TEST_F(StepAnimationsTest, AScatterShotStraightUpFiresThreeBulletsTwentyTwoAndAHalfDegreesApart) {
    view->SetSeatPropMode(6, MyPosition);
    view->CreateBullet(CPoint(238, 282), 5, 0, 6, NO_TARGET_DARA, 0, MyChair, MyPosition);
    Frames(3);
    ASSERT_EQ(view->m_bulletArray.GetCount(), 3);
    double angles[3];
    for (int i = 0; i < 3; ++i) {
        const CBulletMover& bullet = *view->m_bulletArray[i];
        EXPECT_EQ(StartOf(bullet), CPoint(237, 622));
        EXPECT_NEAR(std::hypot(bullet.startX - 238, bullet.startY - 682), 60, 1);
        EXPECT_NEAR(std::hypot(bullet.endX - 238, bullet.endY - 682), 340, 1.5);
        EXPECT_EQ(bullet.propMode, 6);
        angles[i] = std::atan2(bullet.endY - 682, bullet.endX - 238);
    }
    // Scene y grows downward, so straight up is -pi/2. The array runs from the left bullet (-112.5
    // degrees) over the middle (-90) to the right one (-67.5), and 22.5 degrees are 0.3926991
    // radians.
    EXPECT_NEAR(angles[1], -1.5707963, 0.005);
    EXPECT_NEAR(angles[1] - angles[0], 0.3926991, 0.005);
    EXPECT_NEAR(angles[2] - angles[1], 0.3926991, 0.005);
}

// The aim only gives the direction here. Both bullets end 600 px from the pivot's row (682 - 600 =
// 82) although the aim is 400 px away, and they fly 16 px apart, at x 229 and 245.
TEST_F(StepAnimationsTest, LevelSevenWithoutAPropFiresTwoParallelBulletsOfTheLevelSevenRange) {
    view->CreateBullet(CPoint(238, 282), 5, 7, NO_PROP_MODE, NO_TARGET_DARA, 0, MyChair, MyPosition);
    Frames(3);
    ASSERT_EQ(view->m_bulletArray.GetCount(), 2);
    const CBulletMover& left = *view->m_bulletArray[0];
    const CBulletMover& right = *view->m_bulletArray[1];
    EXPECT_EQ(StartOf(left), CPoint(229, 612));
    EXPECT_EQ(EndOf(left), CPoint(229, 82));
    EXPECT_EQ(StartOf(right), CPoint(245, 612));
    EXPECT_EQ(EndOf(right), CPoint(245, 82));
}

// Both shots run in the same three frames, so a single bullet in the array settles two rules: a
// prop turns the level-7 double shot back into one bullet that ends at the aim, and the pierce
// shot adds none.
TEST_F(StepAnimationsTest, LevelSevenWithAPropOrAGiftBeamLaunchesOneBulletOrNone) {
    view->SetSeatPropMode(7, MyPosition);
    view->CreateBullet(CPoint(238, 282), 5, 7, 7, NO_TARGET_DARA, 0, MyChair, MyPosition);
    view->FirePierceShot(CPoint(600, 200), MyChair, MyPosition);
    Frames(3);
    ASSERT_EQ(view->m_bulletArray.GetCount(), 1);
    EXPECT_EQ(EndOf(*view->m_bulletArray[0]), CPoint(238, 282));
    EXPECT_EQ(view->m_bulletArray[0]->propMode, 7);
}

TEST_F(StepAnimationsTest, AShotRangeFarBeyondTheSceneLaunchesBulletsThatLeaveTheArea) {
    // The double shot's range is the level-7 entry of the status record, here the largest there is.
    for (const WORD chair : {MyChair, WORD{0}}) {
        SCOPED_TRACE(chair);
        view->ResetGameView();
        view->SetMeChair(chair);
        view->m_bulletSpeed.fill(BulletSpeed);
        // 0xFFFFFFFF is 4294967295, about twice the largest int. An end point computed in int
        // would overflow, so the far end has to stay in a wider type until the bullet leaves the
        // area.
        view->m_shotRange.fill(0xFFFFFFFF);
        const WORD position = view->m_mePosition;
        // Aimed along the cannon's row, away from the near wall: the far end lies past the int range.
        const CPoint aim = view->MapScreenToTable(
            CPoint(view->m_cannonPivot[position].x - 600, view->m_cannonPivot[position].y));
        view->CreateBullet(aim, 5, 7, NO_PROP_MODE, NO_TARGET_DARA, 0, chair, position);
        ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 2; }));
        for (int i = 0; i < 2; ++i) {
            const CNetSprite& net = *view->m_netArray[i];
            EXPECT_TRUE(net.x < -200 || net.y < -200 || net.x > 1224 || net.y > 1224)
                << net.x << ", " << net.y;
        }
        // 480 ms is twice the 240 ms after which a net reports, so a report would have been made
        // by now. Nets outside the window send none.
        Frames(30);
        EXPECT_TRUE(engine.reports.empty());
    }
}

// --- bullets ---

TEST_F(StepAnimationsTest, ABulletBetweenFishOpensItsNetAtItsTargetAndTheReportCarriesIt) {
    // The fish is far from the bullet's column at x 238, so the path runs to its end and the net
    // opens exactly at the aim.
    AddDara(1, 5, 700, 400);
    view->CreateBullet(CPoint(238, 282), 41, 0, NO_PROP_MODE, NO_TARGET_DARA, 0xFF123456, MyChair,
                       MyPosition);
    ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 1; }));
    const CNetSprite& net = *view->m_netArray[0];
    EXPECT_EQ(net.x, 238);
    EXPECT_EQ(net.y, 282);
    EXPECT_EQ(net.sequence, 41u);
    EXPECT_EQ(net.colour, 0xFF123456u);
    EXPECT_EQ(view->m_bulletArray.GetCount(), 0);
    // The net opens first and reports later, hence the second wait.
    ASSERT_TRUE(FramesUntil([&] { return !engine.reports.empty(); }));
    ASSERT_EQ(engine.reports.size(), 1u);
    EXPECT_TRUE(SameReport(engine.reports[0], 41, 238, 282));
}

// Both fish cover the bullet's column at nearly the same height, so either could stop it. The
// bullet has to end at the first hit; going on through the fish list would open a second net.
TEST_F(StepAnimationsTest, TwoFishUnderOneBulletGiveOneNetAndOneReport) {
    AddDara(1, 0, 238, 400);
    AddDara(2, 3, 240, 405);
    view->CreateBullet(CPoint(238, 282), 41, 0, NO_PROP_MODE, NO_TARGET_DARA, 0, MyChair, MyPosition);
    ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() > 0; }));
    EXPECT_EQ(view->m_netArray.GetCount(), 1);
    const double netY = view->m_netArray[0]->y;
    // A y between 380 and 430 means that the bullet stopped at the fish and not at its aim, y 282.
    EXPECT_GT(netY, 380);
    EXPECT_LT(netY, 430);
    // 960 ms cover the net's whole life of 720 ms, so a second report would show.
    Frames(60);
    ASSERT_EQ(engine.reports.size(), 1u);
    EXPECT_EQ(engine.reports[0].net.y, static_cast<WORD>(netY));
}

// A hit needs a ready scene, an engine link and a prop mode other than 3; the last three rows each
// break one of these. Every bullet climbs from y 600 to 100 in 50 steps of 10 px past a fish at
// 300, so the net's y tells the outcome: near 300 for a hit, exactly 100 for none.
TEST_F(StepAnimationsTest, AFishStopsABulletOnlyWhereTheHitTestMayRun) {
    struct Case {
        const char* what;
        int propMode;
        bool sceneReady;
        bool engineLink;
        bool stopsOnTheFish;
    };
    const Case cases[] = {
        {"plain", NO_PROP_MODE, true, true, true},
        {"rebound", 4, true, true, true},
        {"armour-piercing", 3, true, true, false},
        {"scene not ready", NO_PROP_MODE, false, true, false},
        {"no engine link", NO_PROP_MODE, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->m_sceneReady = c.sceneReady;
        view->SetEngineLink(c.engineLink ? &engine : nullptr);
        AddDara(1, 0, 500, 300);
        AddBullet(MyPosition, 500, 600, 500, 100, 50, c.propMode);
        ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 1; }));
        const CNetSprite& net = *view->m_netArray[0];
        EXPECT_EQ(net.y < 320 && net.y > 280, c.stopsOnTheFish) << net.y;
        EXPECT_EQ(net.y == 100, !c.stopsOnTheFish) << net.y;
        // Nets left from this case would satisfy the next wait at once, so the table is cleared
        // and the seat taken again.
        view->ResetGameView();
        view->SetMeChair(MyChair);
    }
}

TEST_F(StepAnimationsTest, ABulletWithin70PxOfItsSeatPassesThroughFish) {
    // My seat point is (230, 745); a kind-0 fish at y 690 covers y 675..704.
    struct Case {
        double x, startY, endY;
        bool hits;
    };
    const Case cases[] = {
        {230, 720, 300, false}, // leaves the box before it is 70 px from the seat
        {230, 500, 900, true},  // reaches the box from above, farther away
        {600, 720, 300, true},  // far from the seat sideways
    };
    for (const Case& c : cases) {
        // The sum only labels a failure: 950, 730 and 1320 are distinct.
        SCOPED_TRACE(c.x + c.startY);
        AddDara(1, 0, c.x, 690);
        // One step for every 10 px: 420 px give 42 steps, 400 px give 40.
        AddBullet(MyPosition, c.x, c.startY, c.x, c.endY,
                  static_cast<unsigned>(std::fabs(c.endY - c.startY) / 10));
        ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 1; }));
        const double y = view->m_netArray[0]->y;
        EXPECT_EQ(y >= 675 && y < 705, c.hits) << y;
        view->ResetGameView();
        view->SetMeChair(MyChair);
        // The hit test needs the link, so each case must start with one.
        view->SetEngineLink(&engine);
    }
}

TEST_F(StepAnimationsTest, AFishKindOutsideTheHitBoxTableIsNeverHit) {
    CDaraSprite* dara = AddDara(1, 0, 500, 300);
    // Set after AddDara, so the fish is built as an ordinary kind 0, which would stop this bullet
    // at y 300. With kind 14 the bullet runs on to its end at y 100; the kind must be checked
    // before it is used as an index.
    dara->kind = 14;
    AddBullet(MyPosition, 500, 600, 500, 100, 50);
    ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 1; }));
    EXPECT_EQ(view->m_netArray[0]->y, 100);
}

// The bounds are -200 and 1224 on both axes, and a bullet stops at its first position beyond them,
// so it overshoots by at most one 30 px step. Going left, 24 steps reach 500 - 720 = -220. Going
// up, 20 steps reach -200, which is still inside, and the 21st gives -230.
TEST_F(StepAnimationsTest, ABulletLeavingTheAreaStopsJustPastItsBounds) {
    struct Case {
        double endX, endY;
    };
    // From (500, 400), 30 px a frame.
    for (const Case& c : {Case{-2500, 400}, Case{3500, 400}, Case{500, -2600}, Case{500, 3400}}) {
        AddBullet(3, 500, 400, c.endX, c.endY, 100);
        ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 1; }));
        const CNetSprite& net = *view->m_netArray[0];
        const bool outside = net.x < -200 || net.y < -200 || net.x > 1224 || net.y > 1224;
        EXPECT_TRUE(outside) << net.x << ", " << net.y;
        const bool justPast = net.x >= -230 && net.y >= -230 && net.x <= 1254 && net.y <= 1254;
        EXPECT_TRUE(justPast) << net.x << ", " << net.y;
        // The next case waits for a count of 1 again, so this net must go.
        DeleteAll(view->m_netArray);
    }
}

TEST_F(StepAnimationsTest, AReboundBulletMirrorsItsAimOnceAndLeavesASplash) {
    // The right wall at x 1030 with the aim at 1100: it turns back toward 948 and does not bounce again.
    CBulletMover* bullet = AddBullet(3, 1030, 400, 1100, 400, 10, 4);
    Frames(1);
    // Mirrored at x 1024: 2048 - 1100 = 948.
    EXPECT_EQ(bullet->endX, 948);
    EXPECT_EQ(bullet->startX, 1030);
    EXPECT_EQ(bullet->done, 1u);
    EXPECT_EQ(view->m_splashArray.GetCount(), 1);
    // The step keeps its size and only turns round: (1100 - 1030) / 10 = 7 px, so 1030 becomes
    // 1023. Ten such steps would end at 960, yet the net opens at the mirrored end, 948.
    EXPECT_EQ(bullet->x, 1023);
    ASSERT_TRUE(FramesUntil([&] { return view->m_netArray.GetCount() == 1; }));
    EXPECT_EQ(view->m_netArray[0]->x, 948);
    EXPECT_EQ(view->m_splashArray.GetCount(), 1);

    // Once rebounded, the other wall is passed: the bullet runs on to the area's bounds.
    CBulletMover* far = AddBullet(3, 1030, 300, 3000, 300, 100, 4);
    Frames(1);
    EXPECT_EQ(far->endX, 2048 - 3000);
    ASSERT_TRUE(FramesUntil([&] { return view->m_bulletArray.GetCount() == 0; }));
    // The newest net is the last entry.
    const CNetSprite& farNet = *view->m_netArray[view->m_netArray.GetCount() - 1];
    EXPECT_LT(farNet.x, -200);
    EXPECT_GT(farNet.x, -230);
    EXPECT_EQ(farNet.y, 300);

    // A corner bounces both ways in one frame.
    CBulletMover* corner = AddBullet(3, -4, 770, -40, 800, 10, 4);
    Frames(1);
    // The low walls mirror at 0, so -40 becomes 40; the bottom one mirrors at 768, so 800 becomes
    // 736. One done flag covers both axes, which is why they must be handled in the same frame.
    EXPECT_EQ(corner->endX, 40);
    EXPECT_EQ(corner->endY, 1536 - 800);
    EXPECT_EQ(corner->done, 1u);
}

TEST_F(StepAnimationsTest, ATrackingBulletFollowsItsFishAndStopsWhereItIsWhenTheFishIsGone) {
    CDaraSprite* dara = AddDara(77, 6, 300, 200, 900, 200, 6000);
    CBulletMover* bullet = AddBullet(MyPosition, 600, 700, 600, 650, 5, 5, 77);
    Frames(3);
    // Re-aimed at the fish every frame, 10 px a frame.
    EXPECT_NEAR(bullet->endX, dara->x, 1e-9);
    EXPECT_NEAR(bullet->endY, dara->y, 1e-9);
    EXPECT_NEAR(std::hypot(bullet->dx, bullet->dy), 10, 0.5);
    EXPECT_EQ(view->m_netArray.GetCount(), 0);
    // Someone else caught it.
    view->CatchDara(77, 10, 0, 3, 3);
    // Its last step still runs; then it stops.
    const double x = bullet->x + bullet->dx;
    const double y = bullet->y + bullet->dy;
    Frames(1);
    ASSERT_EQ(view->m_netArray.GetCount(), 1);
    EXPECT_EQ(view->m_netArray[0]->x, x);
    EXPECT_EQ(view->m_netArray[0]->y, y);
}

TEST_F(StepAnimationsTest,
       ATrackingBulletWithoutATargetStopsAtOnceAndOneWithSpeedZeroReachesTheFishInOneStep) {
    // 600 px in 60 steps are 10 px a step, so the one step that still runs takes y from 700 to
    // 690.
    AddBullet(MyPosition, 600, 700, 600, 100, 60, 5, NO_TARGET_DARA);
    Frames(1);
    ASSERT_EQ(view->m_netArray.GetCount(), 1);
    EXPECT_EQ(view->m_netArray[0]->y, 690);

    // The tracking speed is read from this entry. A speed of 0 has to mean arrival in one step,
    // not a bullet that stands still.
    view->m_bulletSpeed[MAX_CANNON_LEVEL] = 0;
    CDaraSprite* dara = AddDara(78, 2, 400, 300);
    AddBullet(MyPosition, 600, 700, 600, 100, 60, 5, 78);
    Frames(1);
    ASSERT_EQ(view->m_netArray.GetCount(), 2);
    EXPECT_EQ(view->m_netArray[1]->x, dara->x);
    EXPECT_EQ(view->m_netArray[1]->y, dara->y);
}

// Two one-step bullets from different seats arrive together. The sound belongs to the frame, not
// to the net, and does not repeat while the nets stay open.
TEST_F(StepAnimationsTest, NetsOpenedInOneFramePlayTheNetSoundOnce) {
    AddBullet(MyPosition, 500, 500, 500, 490, 1);
    AddBullet(3, 600, 500, 600, 490, 1);
    Frames(1);
    EXPECT_EQ(view->m_netArray.GetCount(), 2);
    EXPECT_EQ(TimesOpened("/Sound/NET_OPEN.mp3"), 1);
    Frames(3);
    EXPECT_EQ(TimesOpened("/Sound/NET_OPEN.mp3"), 1);
}

// --- nets ---

TEST_F(StepAnimationsTest, OnlyMyNetsInsideTheReportWindowAreReportedOnce240MsAfterTheyOpened) {
    // The rows sit on the window's edges: x from 20 up to but not including 1005, y from 20 up to
    // but not including 749. The limits apply to the exact value, so 19.9 is out and 1004.9 is in.
    // The last two rows lie well inside but belong to other seats.
    struct Case {
        WORD position;
        double x, y;
        bool reported;
    };
    const Case cases[] = {
        {MyPosition, 10, 300, false},   {MyPosition, 20, 300, true},    {MyPosition, 1004.9, 300, true},
        {MyPosition, 1005, 300, false}, {MyPosition, 300, 19.9, false}, {MyPosition, 300, 20, true},
        {MyPosition, 300, 748, true},   {MyPosition, 300, 749, false},  {MyPosition, -0.5, 300, false},
        {3, 300, 300, false},           {0, 300, 300, false},
    };
    DWORD sequence = 100;
    for (const Case& c : cases) {
        // Each net takes a number, reported or not, so the reports must carry 101, 102, 105 and
        // 106.
        AddNet(c.position, c.x, c.y, sequence++);
    }
    Frames(14); // 224 ms
    EXPECT_TRUE(engine.reports.empty());
    Frames(1); // 240 ms
    std::vector<HitDaraRequest> expected;
    sequence = 100;
    for (const Case& c : cases) {
        if (c.reported) {
            auto report = ZeroedRecord<HitDaraRequest>();
            report.bulletSequence = sequence;
            // Coordinates are cut to whole pixels: 1004.9 is reported as 1004.
            report.net.x = static_cast<WORD>(static_cast<int>(c.x));
            report.net.y = static_cast<WORD>(static_cast<int>(c.y));
            expected.push_back(report);
        }
        ++sequence;
    }
    ASSERT_EQ(engine.reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(
            SameReport(engine.reports[i], expected[i].bulletSequence, expected[i].net.x, expected[i].net.y))
            << i;
    }
    // 44 steps since the nets opened. All of them are still there, and none has reported twice.
    Frames(29); // 704 ms
    EXPECT_EQ(engine.reports.size(), expected.size());
    EXPECT_EQ(view->m_netArray.GetCount(), static_cast<int>(std::size(cases)));
    Frames(1); // 720 ms
    EXPECT_EQ(view->m_netArray.GetCount(), 0);
}

// The clock jumps over the moment of the report but not over the net's life: the step runs at 516
// ms, between 240 and 720. A report tied to one exact frame number would be lost, and one tied
// only to "past 240 ms" would repeat in the five frames that follow.
TEST_F(StepAnimationsTest, AFrameDroppedPastTheReportFrameStillReportsOnce) {
    AddNet(MyPosition, 300, 300, 7);
    PlatformClock::Advance(500);
    Frames(1);
    ASSERT_EQ(engine.reports.size(), 1u);
    EXPECT_TRUE(SameReport(engine.reports[0], 7, 300, 300));
    Frames(5);
    EXPECT_EQ(engine.reports.size(), 1u);
}

} // namespace
} // namespace Dara::tabletests
