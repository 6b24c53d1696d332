// The per-frame step's event and ambient items: the window shake, the scene switch, coin stacks, the
// golden-turtle shells, bonus wheels, the scene-2 clam, cannon-switch flashes, gift-shot beams, prop
// effect counters and bubbles.
#include "StepTable.h"
#include "classlib/CWinApp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Dara::tabletests {
namespace {

using StepEventsTest = StepTable;

// --- window shake ---

class ShakeTest : public StepTable {
protected:
    // The shake moves the application's main window, so a real one is created at a known corner,
    // (100, 80), and registered with the app. ASSERT_TRUE returns before the registration if the
    // window could not be made.
    void SetUp() override {
        StepTable::SetUp();
        ASSERT_TRUE(main.Create(nullptr, u"main", WS_POPUP, CRect(100, 80, 500, 380), nullptr, 0));
        app.m_pMainWnd = &main;
    }
    // The reverse of SetUp: the app lets go of the window before it is destroyed, and the base
    // fixture goes last.
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        StepTable::TearDown();
    }
    CPoint MainCorner() const {
        CRect place;
        main.GetWindowRect(&place);
        return place.TopLeft();
    }
    // The catch is made by seat 3, so these tests also show that another seat's bomb shakes my
    // window.
    void CatchBomb(DWORD id) {
        AddDara(id, 12, 400, 300);
        view->CatchDara(id, 10, 0, 3, 3);
    }

    CWinApp app;
    CWnd main;
};

// Each shaken position is the original corner plus an offset of -5 to 4 on each axis: x 95 to 104,
// y 75 to 84. Offsets added to the last shaken position would drift out of that range.
TEST_F(ShakeTest, ABombShakesTheMainWindowFortyCountsAndPutsItBackWhereItWas) {
    CatchBomb(5);
    ASSERT_TRUE(FramesUntil([&] { return view->m_shakeActive != 0; }));
    bool moved = false;
    int frames = 0;
    // The limit of 200 frames ends the loop if the shake never stops.
    while (view->m_shakeActive != 0 && frames < 200) {
        Frames(1);
        ++frames;
        const CPoint corner = MainCorner();
        EXPECT_GE(corner.x, 95);
        EXPECT_LE(corner.x, 104);
        EXPECT_GE(corner.y, 75);
        EXPECT_LE(corner.y, 84);
        // A window that never moved would pass the range checks too, so at least one change of
        // place is required.
        moved = moved || corner != CPoint(100, 80);
    }
    EXPECT_TRUE(moved);
    // 40 counts of 40 ms.
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(MainCorner(), CPoint(100, 80));
}

// When the second bomb goes off, the window stands at a shaken position. Taking that as the place
// to return to would leave the window displaced for good, so the place saved by the first shake
// has to be kept.
TEST_F(ShakeTest, ASecondBombDuringAShakeStillEndsAtTheFirstPlace) {
    CatchBomb(5);
    ASSERT_TRUE(FramesUntil([&] { return view->m_shakeActive != 0; }));
    // 112 ms are two counts of 40 ms, so the counter is no longer 0. The next wait for 0 therefore
    // sees the restart by the second bomb, which explodes 23 frames after its catch, well within
    // the first shake's 100.
    Frames(7);
    CatchBomb(6);
    ASSERT_TRUE(FramesUntil([&] { return view->m_shakeCounter == 0; }));
    ASSERT_TRUE(FramesUntil([&] { return view->m_shakeActive == 0; }));
    EXPECT_EQ(MainCorner(), CPoint(100, 80));
}

TEST_F(ShakeTest, WithoutTheSceneABombExplodesButDoesNotShake) {
    view->m_sceneReady = false;
    CatchBomb(5);
    ASSERT_TRUE(FramesUntil([&] { return view->m_explosionArray.GetCount() == 6; }));
    // 320 ms would be eight shake counts, enough for a shake to show.
    Frames(20);
    EXPECT_EQ(view->m_shakeActive, 0u);
    EXPECT_EQ(MainCorner(), CPoint(100, 80));
}

// --- scene switch and bubbles ---

TEST_F(StepEventsTest, ASceneSwitchShowsTheNewSceneAfter200FramesWhileBubblesFollowAtOnce) {
    view->SetScene(1, true);
    EXPECT_EQ(view->m_shownScene, 0);
    // The first bubble is due 2000 ms after this reset, which is 125 steps of 16 ms.
    view->m_bubbleTimer.ResetTimer();
    Frames(125); // 2000 ms: the first bubble
    ASSERT_EQ(view->m_bubbleArray.GetCount(), 1);
    const CLinearMover& bubble = *view->m_bubbleArray[0];
    // These are scene 1's sources. The bubble comes from one of them while m_shownScene is still
    // 0, so bubbles go by the scene that was set, not by the one on display.
    const std::array<CPoint, 8> sources = {CPoint(149, 150), CPoint(235, 177), CPoint(230, 213),
                                           CPoint(291, 416), CPoint(171, 382), CPoint(92, 456),
                                           CPoint(221, 331), CPoint(458, 234)};
    const CPoint start(static_cast<int>(bubble.startX), static_cast<int>(bubble.startY));
    EXPECT_NE(std::find(sources.begin(), sources.end(), start), sources.end()) << start.x << ", " << start.y;
    EXPECT_EQ(view->m_shownScene, 0);
    // 125 + 75 = 200 frames only fill the counter; the switch itself happens in the 201st, which
    // also clears the flag and the counter.
    Frames(75); // the 200th frame
    EXPECT_EQ(view->m_shownScene, 0);
    EXPECT_EQ(view->m_sceneSwitch, 1u);
    Frames(1);
    EXPECT_EQ(view->m_shownScene, 1);
    EXPECT_EQ(view->m_sceneSwitch, 0u);
    EXPECT_EQ(view->m_sceneSwitchCounter, 0u);
}

TEST_F(StepEventsTest, ABubbleRisesStraightUpFromItsSceneSourceAndGoesOnArrival) {
    struct Case {
        BYTE scene;
        double minRise, maxRise;
    };
    for (const Case& c : {Case{0, 100, 867}, Case{2, 100, 299}}) {
        SCOPED_TRACE(c.scene);
        view->SetScene(c.scene, false);
        // Bubbles from the case before would upset the count of 1 below.
        DeleteAll(view->m_bubbleArray);
        view->m_bubbleTimer.ResetTimer();
        Frames(125);
        ASSERT_EQ(view->m_bubbleArray.GetCount(), 1);
        CLinearMover* bubble = view->m_bubbleArray[0];
        EXPECT_EQ(bubble->endX, bubble->startX);
        const double rise = bubble->startY - bubble->endY;
        EXPECT_GE(rise, c.minRise);
        EXPECT_LE(rise, c.maxRise);
        // The number of steps is a fifth of the rise plus 30 to 79. A rise of 200 px allows 70 to
        // 119 steps.
        EXPECT_GE(bubble->count, 30u + static_cast<unsigned>(rise) / 5);
        EXPECT_LT(bubble->count, 80u + static_cast<unsigned>(rise) / 5);
        if (c.scene == 2) {
            const std::array<CPoint, 5> sources = {CPoint(35, 188), CPoint(78, 488), CPoint(494, 216),
                                                   CPoint(1014, 277), CPoint(459, 280)};
            const CPoint start(static_cast<int>(bubble->startX), static_cast<int>(bubble->startY));
            EXPECT_NE(std::find(sources.begin(), sources.end(), start), sources.end());
        }
        // Looks for the bubble by address alone, without reading through the pointer, since the
        // bubble may be gone. The array's count would not do, because newer bubbles can join
        // during a long rise.
        const auto present = [&] {
            for (int i = 0; i < view->m_bubbleArray.GetCount(); ++i) {
                if (view->m_bubbleArray[i] == bubble) {
                    return true;
                }
            }
            return false;
        };
        // The bubble may already have taken steps when it is found, so the wait is worked out from
        // what is left of its count.
        const unsigned left = bubble->count - bubble->counter;
        Frames(static_cast<int>(left) - 1);
        ASSERT_TRUE(present());
        EXPECT_EQ(bubble->x, bubble->startX);
        Frames(1);
        EXPECT_FALSE(present());
    }
}

// --- coin stacks ---

TEST_F(StepEventsTest, EveryPositionsCoinStackFliesToItsOwnScoreAnchorAndIsThenDeleted) {
    // One award for each position, all in the same frame, so their first coins set off together
    // and the wait on position 0 holds for the others.
    for (WORD position = 0; position < SeatCount; ++position) {
        view->AddScoreAward(100 + position, 0, position, false, nullptr);
        ASSERT_NE(view->m_coinStack[position], nullptr);
    }
    ASSERT_TRUE(FramesUntil([&] { return view->m_coinStack[0]->coins[0].moving != 0; }));
    for (WORD position = 0; position < SeatCount; ++position) {
        const CLinearMover& coin = view->m_coinStack[position]->coins[0];
        EXPECT_EQ(coin.endX, view->m_scoreAnchor[position].x + 35);
        EXPECT_EQ(coin.endY, view->m_scoreAnchor[position].y + 15);
    }
    // The step sets a slot to nullptr once its coins have arrived, so the slots are read afresh
    // each time instead of keeping a pointer to a stack.
    ASSERT_TRUE(FramesUntil([&] {
        return view->m_coinStack[0] == nullptr && view->m_coinStack[1] == nullptr &&
               view->m_coinStack[2] == nullptr && view->m_coinStack[3] == nullptr;
    }));
}

// --- golden turtle ---

class TurtleTest : public StepTable {
protected:
    // The shells have entered and, as the view's one-second timer does, stopped resting: they fade in.
    void EnterShells(const std::array<ShellPair, SWAP_PAIR_COUNT>& pairs) {
        // The entry has to finish before the shells are touched: m_shellMove drops to 0 in phase
        // 4, and only then is resting cleared. The swaps begin once the fade-in is over.
        view->StartTurtleGame(2, pairs.data());
        ASSERT_TRUE(FramesUntil([&] { return view->m_shellMove == 0; }));
        EXPECT_EQ(view->m_turtlePhase, 4);
        for (CBezierMover* shell : view->m_shells) {
            shell->resting = 0;
        }
    }
    // The ten entries are all the pairs five shells can form. Stepping by 7 visits each once in
    // every ten, because 7 and 10 share no factor, so the order is mixed but the same on each run:
    // (0, 1), (2, 4), (4, 0) and so on.
    static std::array<ShellPair, SWAP_PAIR_COUNT> Pairs() {
        const ShellPair ten[10] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0},
                                   {0, 2}, {1, 3}, {2, 4}, {3, 0}, {4, 1}};
        std::array<ShellPair, SWAP_PAIR_COUNT> pairs{};
        for (int k = 0; k < SWAP_PAIR_COUNT; ++k) {
            pairs[k] = ten[(k * 7) % 10];
        }
        return pairs;
    }
};

TEST_F(TurtleTest, ThirtySwapsLeaveTheShellsInThePairsPermutationAndOpenTheChoice) {
    const auto pairs = Pairs();
    EnterShells(pairs);
    std::array<std::pair<double, double>, SHELL_COUNT> expected;
    // Taken after the entry, when each segment's end is the shell's own place.
    for (int i = 0; i < SHELL_COUNT; ++i) {
        expected[i] = {view->m_shells[i]->segment.endX, view->m_shells[i]->segment.endY};
    }
    // expected is indexed by shell, so a pair names two shells and not two places. If shell 0 has
    // moved to shell 1's place, a later (0, 2) starts from there.
    for (const ShellPair& pair : pairs) {
        std::swap(expected[pair.first], expected[pair.second]);
    }
    ASSERT_TRUE(FramesUntil([&] { return view->m_swapping != 0; }));
    EXPECT_EQ(view->m_shells[4]->alpha, 255);
    // Thirty swaps of 300 ms are 9000 ms, more than 560 frames, hence the higher limit.
    ASSERT_TRUE(FramesUntil([&] { return view->m_choiceOpen != 0; }, 4000));
    EXPECT_EQ(view->m_swapCount, SWAP_PAIR_COUNT);
    const CDynamicArray<CNoticeBox*>& notices = NoticeList();
    bool asked = false;
    for (int i = 0; i < notices.GetCount(); ++i) {
        const CNoticeBox& notice = *notices[i];
        // The count is checked first, since a notice without lines has no entry 0 to compare.
        asked = asked || (notice.m_lines.GetCount() > 0 &&
                          notice.m_lines[0] == CString(u"请选择金龟所在龟壳。") && notice.m_kind == 0);
    }
    EXPECT_TRUE(asked);
    // 640 ms are more than twice the length of a swap, so every shell is at rest when its place is
    // read.
    Frames(40);
    for (int i = 0; i < SHELL_COUNT; ++i) {
        EXPECT_NEAR(view->m_shells[i]->x, expected[i].first, 1e-6) << i;
        EXPECT_NEAR(view->m_shells[i]->y, expected[i].second, 1e-6) << i;
    }
    // No further swap when the choice closes again.
    view->m_choiceOpen = 0;
    Frames(40);
    EXPECT_EQ(view->m_swapCount, SWAP_PAIR_COUNT);
}

TEST_F(TurtleTest, TwoSwappedShellsPassEachOtherOnArcsBelowAndAboveTheirLine) {
    EnterShells(Pairs());
    ASSERT_TRUE(FramesUntil([&] { return view->m_swapCount == 1; }));
    // Pair 0 is (0, 1): shell 0 from x 212 to 362 below the line (h = 50 + 25), shell 1 back above it.
    const CBezierMover& a = *view->m_shells[0];
    const CBezierMover& b = *view->m_shells[1];
    // The shells stand at y 400, so the control points lie at 400 + 75 and 400 - 75. Their x
    // values are a third of the 150 px way from each end: 212 + 50 = 262 and 362 - 50 = 312.
    EXPECT_EQ(a.segment.keyOneY, 475);
    EXPECT_EQ(b.segment.keyOneY, 325);
    EXPECT_EQ(a.segment.keyOneX, 262);
    EXPECT_EQ(a.segment.keyTwoX, 312);
    EXPECT_EQ(a.segment.time, 300);
    Frames(9); // about halfway
    EXPECT_GT(a.y, 400);
    EXPECT_LT(b.y, 400);
    EXPECT_GT(a.x, 212);
    EXPECT_LT(b.x, 362);
    EXPECT_EQ(view->m_swapCount, 1);
    // The next swap starts only when this one has landed. It is pair (2, 4), so shells 0 and 1
    // stay where they are and can be read.
    ASSERT_TRUE(FramesUntil([&] { return view->m_swapCount == 2; }));
    EXPECT_NEAR(a.x, 362, 1e-6);
    EXPECT_NEAR(b.x, 212, 1e-6);
}

TEST_F(TurtleTest, SwapsWaitForAMissingShellAndAPairNamingNoShellMovesNothing) {
    auto pairs = Pairs();
    // Shells are numbered 0 to 4, so 7 names none. Its partner 1 is valid and must still not move.
    pairs[0] = {7, 1};
    EnterShells(pairs);
    CBezierMover* third = view->m_shells[3];
    // 100 frames are 1600 ms, time for several swaps, yet the count stays 0 while a slot is empty.
    // The pointer is put back afterwards, so the swaps can go on with all five shells.
    view->m_shells[3] = nullptr;
    Frames(100);
    EXPECT_EQ(view->m_swapCount, 0);
    view->m_shells[3] = third;
    // The bad pair counts as done, so the sequence does not hang on it. Shell 1 keeps its end at x
    // 362, and its t of at least 1 shows that no new move was begun.
    ASSERT_TRUE(FramesUntil([&] { return view->m_swapCount == 1; }));
    EXPECT_NEAR(view->m_shells[1]->segment.endX, 362, 1e-9);
    EXPECT_GE(view->m_shells[1]->t, 1);
}

// --- bonus wheels ---

TEST_F(StepEventsTest, ABonusWheelPaysItsAwardOnceWithTheSoundAndIsThenDeleted) {
    struct Case {
        std::int64_t amount;
        int sounds;
    };
    for (const Case& c : {Case{700, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.amount);
        ClearSounds();
        view->SetSeatGold(1000, MyPosition);
        view->m_myGold = 1000;
        view->CreateBonusWheel(MyPosition, 500, 0, 0, 0, 0);
        ASSERT_NE(view->m_bonusWheel[MyPosition], nullptr);
        // Overwrites the award the wheel was created with, which makes the payment known: 1000 +
        // 700 = 1700. With an amount of 0 the wheel still runs and is deleted, but without the
        // sound.
        view->m_bonusWheel[MyPosition]->amount = c.amount;
        ASSERT_TRUE(FramesUntil([&] { return view->m_bonusWheel[MyPosition] == nullptr; }, 4000));
        EXPECT_EQ(view->m_seatGold[MyPosition], 1000 + c.amount);
        EXPECT_EQ(view->m_myGold, 1000 + c.amount);
        EXPECT_EQ(TimesOpened("/Sound/SMALL_END.mp3"), c.sounds);
    }
}

// --- the scene-2 clam ---

TEST_F(StepEventsTest, TheClamOpensAt800FramesInSceneTwoOnly) {
    view->SetScene(2, false);
    // The counter must reach 800 first; the clam opens in the frame after that.
    Frames(800);
    EXPECT_EQ(view->m_clam.moving, 0);
    Frames(1);
    ASSERT_EQ(view->m_clam.moving, 1);
    EXPECT_EQ(view->m_clam.x, 210);
    EXPECT_EQ(view->m_clam.y, 230);
    EXPECT_EQ(view->m_clam.count, 75u);
    // Its bubbles rise once its frame is past 7 (8 frames of 188 ms).
    Frames(93); // 1504 ms
    EXPECT_EQ(view->m_clam.y, 230);
    // The move takes y from 230 up to 88 in 75 steps. When it ends, the frame and the counter go
    // back to 0, so the wait for the next opening starts over.
    ASSERT_TRUE(FramesUntil([&] { return view->m_clam.moving == 0; }));
    EXPECT_EQ(view->m_clam.y, 88);
    EXPECT_EQ(view->m_clam.frame, 0);
    EXPECT_EQ(view->m_clamCounter, 0u);
}

// The counter also runs outside scene 2, and SetScene does not restart it: if it did, the clam
// would open within the 1000 frames that follow. The clam opens on reaching 800, not on being past
// it.
TEST_F(StepEventsTest, TheClamStaysShutWhenSceneTwoComesAfterTheCounterPassed800) {
    Frames(850);
    view->SetScene(2, false);
    Frames(1000);
    EXPECT_EQ(view->m_clam.moving, 0);
}

// --- cannon flashes, gift beams, prop effects ---

TEST_F(StepEventsTest, ACannonSwitchFlashRunsEightFramesOf50Ms) {
    // Time passes before the switch, so a flash timed from the start of the test instead of from
    // the switch would be over at once.
    Frames(100);
    view->SetSeatCannonLevel(3, 1);
    // Eight frames of 50 ms are 400 ms: 24 steps (384 ms) show the last frame, 7, and the 25th
    // ends the flash.
    Frames(24); // 384 ms
    EXPECT_EQ(view->m_cannonFlash[1], 1u);
    EXPECT_EQ(view->m_cannonFlashFrame[1], 7);
    Frames(1); // 400 ms
    EXPECT_EQ(view->m_cannonFlash[1], 0u);
}

TEST_F(StepEventsTest, AGiftBeamRisesToFullThenFadesOutAndTheReadyGlowFollowsTheArming) {
    view->ArmGiftShot(CPoint(500, 300), MyPosition);
    // The glow gains 5 a step and stops at 255. While the beam fires it loses 5 a step, so ten
    // steps later it is 205.
    Frames(50);
    EXPECT_EQ(view->m_giftGlow[MyPosition], 250);
    Frames(5);
    EXPECT_EQ(view->m_giftGlow[MyPosition], 255);
    view->FirePierceShot(CPoint(500, 300), MyChair, MyPosition);
    Frames(10); // 160 ms: 8 intervals of 18 ms
    // The beam gains 30 per interval: 8 x 30 = 240. The ninth would give 270 and is held at 256,
    // where the beam turns from rising to fading.
    EXPECT_EQ(view->m_beamAlpha[MyPosition], 240);
    EXPECT_EQ(view->m_giftRising[MyPosition], 1u);
    EXPECT_EQ(view->m_giftGlow[MyPosition], 205);
    Frames(1); // 176 ms: 9 intervals, past 256
    EXPECT_EQ(view->m_beamAlpha[MyPosition], 256);
    EXPECT_EQ(view->m_giftRising[MyPosition], 0u);
    EXPECT_EQ(view->m_beamScroll[MyPosition], 90);
    EXPECT_EQ(view->m_beamFrame[MyPosition], 9);
    // 86 more intervals fall below 0: 95 in all, 1710 ms.
    Frames(95); // 1696 ms: 94 intervals
    EXPECT_EQ(view->m_giftFiring[MyPosition], 1u);
    // Fading takes 3 per interval. The 85 intervals since the peak take 255 of 256 and leave 1;
    // the next would give -2, which ends the beam with alpha 0.
    EXPECT_EQ(view->m_beamAlpha[MyPosition], 1);
    Frames(1); // 1712 ms
    EXPECT_EQ(view->m_giftFiring[MyPosition], 0u);
    EXPECT_EQ(view->m_beamAlpha[MyPosition], 0);
    // Still armed: the glow comes back from this frame on; disarmed and idle it stays.
    EXPECT_EQ(view->m_giftGlow[MyPosition], 5);
    Frames(2);
    EXPECT_EQ(view->m_giftGlow[MyPosition], 15);
    view->ClearGiftShot(MyPosition);
    Frames(2);
    EXPECT_EQ(view->m_giftGlow[MyPosition], 15);
}

TEST_F(StepEventsTest, PropEffectFramesCountEvery120MsForTheIceEffectsOrAFrozenSeat) {
    struct Case {
        int state;
        DWORD frozen;
        DWORD frames;
    };
    // One case for each position, so the four seats must also keep apart. State 1 counts without a
    // frozen seat, -1 counts because its seat is frozen, and 2 without freezing stays at 0.
    const Case cases[] = {{0, 1, 5}, {1, 0, 5}, {-1, 1, 5}, {2, 0, 0}};
    for (WORD position = 0; position < 4; ++position) {
        view->m_effectState[position] = cases[position].state;
        view->m_frozen[position] = cases[position].frozen;
        view->m_effectFrame[position] = 0;
        view->m_effectTimer[position].ResetTimer();
    }
    // 608 ms hold five intervals of 120 ms; the fifth ends at 600 ms.
    Frames(38); // 608 ms
    for (WORD position = 0; position < 4; ++position) {
        EXPECT_EQ(view->m_effectFrame[position], cases[position].frames) << position;
    }
}

} // namespace
} // namespace Dara::tabletests
