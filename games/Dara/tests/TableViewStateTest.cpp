// The table view's state and the engine's operations on it, at a table where I sit at chair 0 (the
// table turned by half a turn): coordinates, shots and energy, prop effects and their notices, awards,
// bonus wheels, purchases, prop selection, fish, the golden-turtle game, resets and the layout.
#include "DaraEngineTable.h"

#include "CDialogMessage.h"
#include "CNoticeBox.h"

#include <climits>
#include <cmath>

namespace Dara::tabletests {
namespace {

// View position of chair 0: with the table turned, a chair goes to 3 minus its number, so 3 - 0 =
// 3. The view's per-seat arrays are indexed by view position, while most calls that name a player
// take the chair.
constexpr WORD MY_POSITION = 3;

class TableViewStateTest : public DaraEngineTable {
protected:
    // The notices standing, by text.
    static const CNoticeBox* Notice(LPCWSTR text) {
        // Returns the first notice whose text is equal, whether it is still shown or already
        // closed, and nullptr when no such notice was made. A test that needs a notice to be on
        // display must use NoticeShown.
        for (int i = 0; i < NoticeList().GetCount(); ++i) {
            if (NoticeList()[i]->m_text == CString(text)) {
                return NoticeList()[i];
            }
        }
        return nullptr;
    }
    // False both for a notice that was never made and for one that is still in the list but
    // closed. Tests that must tell these two apart compare Notice with nullptr.
    static bool NoticeShown(LPCWSTR text) {
        const CNoticeBox* notice = Notice(text);
        return notice != nullptr && notice->IsShown();
    }
    // The notices go first, while the base fixture's table still stands.
    void TearDown() override {
        ClearNotices();
        DaraEngineTable::TearDown();
    }
    // A fish on path 0 of the test's path file, 2 s along it.
    // The prop bar's slots, which the device resources make, with the status record's counts.
    void MakePropBar() { View().m_propBar.CreatePropBar(nullptr); }
    // Makes a fish that starts now, moves the test clock on by 2000 ms and has the fish work out
    // its position there. The reference points into m_daraArray, so it is good only while the fish
    // stays in that array; catching the fish takes it out.
    CDaraSprite& SwimmingDara(DWORD id, BYTE kind) {
        View().CreateDara(Spawn(id, kind, 0), timeGetTime());
        PlatformClock::Advance(2000);
        // A new fish is appended, so the last element is the one just created.
        CDaraSprite& dara = *View().m_daraArray[View().m_daraArray.GetCount() - 1];
        EXPECT_TRUE(dara.UpdateDaraPosition());
        return dara;
    }
};

// --- coordinates ---

TEST_F(TableViewStateTest, ChairsMapToViewPositionsByMyChair) {
    StartTable();
    struct Case {
        WORD me;
        WORD positions[4];
    };
    for (const Case& c : {Case{0, {3, 2, 1, 0}}, Case{1, {3, 2, 1, 0}}, Case{2, {0, 1, 2, 3}},
                          Case{3, {0, 1, 2, 3}}, Case{0xFFFF, {0, 1, 2, 3}}}) {
        View().SetMeChair(c.me);
        for (WORD chair = 0; chair < 4; ++chair) {
            EXPECT_EQ(View().GetViewPosition(chair), c.positions[chair])
                << "me " << c.me << " chair " << chair;
        }
        // Numbers outside 0 to 3 come back unchanged in both orientations. With the turned table a
        // plain 3 - chair would make 4 into 0xFFFF as a WORD, so the range has to be checked
        // before the subtraction.
        EXPECT_EQ(View().GetViewPosition(4), 4);
        EXPECT_EQ(View().GetViewPosition(0xFFFF), 0xFFFF);
    }
}

TEST_F(TableViewStateTest, TheTableIsTurnedForChairsZeroAndOne) {
    StartTable();
    struct Case {
        WORD me;
        int x, y;
    };
    // The turned table subtracts from the 1024 x 768 scene: 1024 - 100 = 924 and 768 - 50 = 718.
    // The same subtraction undoes itself, which is why mapping the screen point back must give 100
    // and 50 again.
    for (const Case& c : {Case{0, 924, 718}, Case{1, 924, 718}, Case{2, 100, 50}, Case{3, 100, 50}}) {
        View().SetMeChair(c.me);
        EXPECT_EQ(View().MapSceneX(100), c.x) << "me " << c.me;
        EXPECT_EQ(View().MapSceneY(50), c.y) << "me " << c.me;
        const CPoint back = View().MapScreenToTable(CPoint(c.x, c.y));
        EXPECT_EQ(back.x, 100);
        EXPECT_EQ(back.y, 50);
    }
    View().SetMeChair(2);
    EXPECT_EQ(View().MapSceneX(10.9), 10) << "truncated";
    // Converting a double that does not fit into an int is undefined in C++, so the mapping must
    // clamp before it converts. Chair 2 is used here because its mapping subtracts nothing.
    EXPECT_EQ(View().MapSceneX(1e300), INT_MAX);
    EXPECT_EQ(View().MapSceneY(-1e300), INT_MIN);
}

TEST_F(TableViewStateTest, AScreenPointNearTheIntRangeMapsToTheTableWithSaturation) {
    StartTable();
    struct Case {
        WORD me;
        CPoint screen;
        CPoint table;
    };
    // In the first case 1024 + 2147482860 is 2147483884, which is 237 above INT_MAX, so x stops at
    // INT_MAX while 768 - INT_MAX still fits. In the third case both differences fit and nothing
    // is clamped. For chair 2 the point passes through untouched, extremes included.
    for (const Case& c : {Case{0, CPoint(-2147482860, INT_MAX), CPoint(INT_MAX, 768 - INT_MAX)},
                          Case{1, CPoint(INT_MIN, INT_MIN), CPoint(INT_MAX, INT_MAX)},
                          Case{0, CPoint(INT_MAX, 5), CPoint(1024 - INT_MAX, 763)},
                          Case{2, CPoint(INT_MAX, INT_MIN), CPoint(INT_MAX, INT_MIN)}}) {
        View().SetMeChair(c.me);
        const CPoint table = View().MapScreenToTable(c.screen);
        EXPECT_EQ(table.x, c.table.x) << "me " << c.me << " x " << c.screen.x;
        EXPECT_EQ(table.y, c.table.y) << "me " << c.me << " y " << c.screen.y;
    }
}

TEST_F(TableViewStateTest, RotatePointTurnsAndTruncatesWithSaturation) {
    struct Case {
        double cx, cy, angle, px, py;
        int x, y;
    };
    // The arc cosine of 0 is half of pi, a quarter turn in radians.
    const double quarter = std::acos(0.0);
    // The quarter turn takes (200, 100) about (100, 100) to (100, 200): the offset (100, 0)
    // becomes (0, 100). Fractions are cut toward zero, so -10.7 gives -10 and not -11. Each
    // coordinate is clamped by itself, as the last case shows with INT_MIN beside 3, and an angle
    // that is not a number gives (0, 0).
    for (const Case& c : {Case{100, 100, quarter, 200, 100, 100, 200}, Case{0, 0, 0, 10.7, -10.7, 10, -10},
                          Case{0, 0, 0, 1e12, -1e12, INT_MAX, INT_MIN}, Case{0, 0, NAN, 5, 5, 0, 0},
                          Case{0, 0, 0, -1e20, 3, INT_MIN, 3}}) {
        const CPoint point = CTableView::RotatePoint(c.cx, c.cy, c.angle, c.px, c.py);
        EXPECT_EQ(point.x, c.x) << c.px;
        EXPECT_EQ(point.y, c.y) << c.py;
    }
}

// --- the layout ---

TEST_F(TableViewStateTest, TheLayoutPlacesTheSeatsForTheClientSize) {
    StartTable();
    struct Case {
        int w, h;
    };
    // Two client sizes show which edge each item hangs on: an expected value with c.w or c.h in it
    // moves with the right or bottom edge, and a plain number stays at the left or top. At 1024 x
    // 768 the pivot of position 3 is (787, 682), which later tests rely on.
    for (const Case& c : {Case{1024, 768}, Case{800, 570}}) {
        View().LayoutControls(c.w, c.h);
        const CTableView& view = View();
        EXPECT_EQ(view.m_clientRect, CRect(0, 0, c.w, c.h));
        EXPECT_EQ(view.m_seatPoint[1], CPoint(c.w - 230, 8));
        EXPECT_EQ(view.m_seatPoint[2], CPoint(230, c.h - 23));
        EXPECT_EQ(view.m_cannonPivot[0], CPoint(238, 68));
        EXPECT_EQ(view.m_cannonPivot[3], CPoint(c.w - 237, c.h - 86));
        EXPECT_EQ(view.m_aimPoint[2], CPoint(238, c.h - 106));
        EXPECT_EQ(view.m_scoreAnchor[1], CPoint(c.w - 173, 25));
        EXPECT_EQ(view.m_scoreAnchor[2], CPoint(10, c.h - 123));
        EXPECT_EQ(view.m_energyMark[3], CPoint(c.w - 198, c.h - 49));
        // An 80 x 80 square centred on the cannon pivot of position 3: c.w - 277 + 40 is c.w -
        // 237, and c.h - 126 + 40 is c.h - 86.
        EXPECT_EQ(view.m_targetRect[3], CRect(c.w - 277, c.h - 126, c.w - 197, c.h - 46));
        EXPECT_EQ(view.SeaRect(), CRect(0, 25, c.w, c.h - 90));
        struct Bubble {
            int x, y, flags;
        };
        // The flags add up by side: 2 for the right-hand positions 1 and 3, and 8 for the bottom
        // positions 2 and 3, so position 3 has 10. The anchors lie inward of the pivots, as at
        // position 0, where (238, 68) plus (50, 40) gives (288, 108).
        const Bubble bubbles[4] = {
            {288, 108, 0}, {c.w - 287, 108, 2}, {288, c.h - 126, 8}, {c.w - 287, c.h - 126, 10}};
        for (int position = 0; position < 4; ++position) {
            EXPECT_EQ(view.m_chatBubble[position].m_anchorX, bubbles[position].x) << position;
            EXPECT_EQ(view.m_chatBubble[position].m_anchorY, bubbles[position].y) << position;
            EXPECT_EQ(view.m_chatBubble[position].m_flags, bubbles[position].flags) << position;
        }
    }
}

TEST_F(TableViewStateTest, TheStatusSeatsMeAtTheBottomRight) {
    StartPlaying();
    EXPECT_EQ(View().m_meChair, ME);
    EXPECT_EQ(View().m_mePosition, MY_POSITION);
    EXPECT_NE(View().m_meUserItem, nullptr);
    // The pivot on the screen is (787, 682); turned into table terms it is (1024 - 787, 768 - 682)
    // = (237, 86). Shots start from this point.
    EXPECT_EQ(View().PivotInTable(MY_POSITION), CPoint(237, 86));
}

// --- shots ---

TEST_F(TableViewStateTest, TheEnergyFullSoundPlaysOnceWhenAShotReachesTheThreshold) {
    StartPlaying();
    // OnLoadFinished is what normally sets this flag. The test sets it directly, since no loading
    // has finished here.
    View().m_sceneReady = true;
    View().SetEnergyThreshold(8);
    View().m_energy[MY_POSITION] = 0;
    // The energy goes 4, 8, 12 against a threshold of 8. The second shot reaches it and the third
    // is already above it, so a single opening of the sound shows that the crossing counts and not
    // the level.
    for (int shot = 0; shot < 3; ++shot) {
        View().CreateBullet(CPoint(512, 300), shot, 3, NO_PROP_MODE, 0, 0xFFFF0000, ME, MY_POSITION);
    }
    EXPECT_EQ(View().m_energy[MY_POSITION], 12u) << "three shots at a cost of 4";
    EXPECT_EQ(TimesOpened("/Sound/ENERGY_FULL.wav"), 1);
    // Mode 4 in place of NO_PROP_MODE makes this a prop shot, so the cost of 4 is not added and
    // the energy stays at 12.
    View().CreateBullet(CPoint(512, 300), 9, 3, 4, 0, 0xFFFF0000, ME, MY_POSITION);
    EXPECT_EQ(View().m_energy[MY_POSITION], 12u) << "a prop shot gives no energy";
}

TEST_F(TableViewStateTest, AnotherSeatReachingTheThresholdPlaysNothing) {
    StartPlaying();
    View().m_sceneReady = true;
    // The threshold equals the energy of one shot, so seat 2 does reach it with its first. The
    // silence then comes from the seat not being mine and not from too little energy.
    View().SetEnergyThreshold(4);
    View().CreateBullet(CPoint(512, 300), 1, 3, NO_PROP_MODE, 0, 0xFFFF0000, RIGHT, 2);
    EXPECT_EQ(View().m_energy[2], 4u);
    EXPECT_EQ(TimesOpened("/Sound/ENERGY_FULL.wav"), 0);
    // Adding 4 to 0xFFFFFFFE would wrap round to 2 in 32 bits and empty an almost full seat; the
    // sum has to stop at 0xFFFFFFFF.
    View().m_energy[2] = 0xFFFFFFFE;
    View().CreateBullet(CPoint(512, 300), 2, 3, NO_PROP_MODE, 0, 0xFFFF0000, RIGHT, 2);
    EXPECT_EQ(View().m_energy[2], 0xFFFFFFFFu) << "the energy saturates";
}

TEST_F(TableViewStateTest, AShotTakesItsStepsFromTheDistanceAndTheLevelsSpeed) {
    StartPlaying();
    // My pivot is (237, 86) in table terms; the end lies 400 px straight below it.
    struct Case {
        DWORD speed;
        int propMode;
        CPoint end;
        unsigned steps;
    };
    // At speed 8000 the 400 px take 50 steps, 8 px each, and the same shot in prop mode 7 needs
    // only 38. A speed of 0 and a distance of 0 both give 1 step, so the count is never zero in
    // these cases. In the last case the distance alone is about 3.04e9, beyond INT_MAX, so the
    // count is clamped.
    for (const Case& c :
         {Case{8000, NO_PROP_MODE, CPoint(237, 486), 50}, Case{8000, 7, CPoint(237, 486), 38},
          Case{0, NO_PROP_MODE, CPoint(237, 486), 1}, Case{8000, NO_PROP_MODE, CPoint(237, 86), 1},
          Case{1, NO_PROP_MODE, CPoint(INT_MAX, INT_MAX), INT_MAX}}) {
        DWORD speeds[8] = {};
        const DWORD cooldowns[8] = {};
        const DWORD ranges[8] = {};
        // Only the entry of the level that is fired has a speed. Reading another level's entry
        // would find 0 and give 1 step instead of 50.
        speeds[2] = c.speed;
        View().SetLevelTables(speeds, cooldowns, ranges);
        View().CreateBullet(c.end, 77, 2, c.propMode, 5, 0xFF00FF00, ME, MY_POSITION);
        const CBulletMover& shot = *View().m_shotArray[View().m_shotArray.GetCount() - 1];
        EXPECT_EQ(shot.count, c.steps) << "speed " << c.speed << " prop " << c.propMode;
        EXPECT_EQ(shot.endX, c.end.x);
        EXPECT_EQ(shot.startX, 237);
        EXPECT_EQ(shot.sequence, 77u);
        EXPECT_EQ(shot.cannonLevel, 2);
        EXPECT_EQ(shot.targetId, 5u);
        EXPECT_EQ(shot.done, 0u);
        // The mode passed to CreateBullet decides the number of steps, but the field in the shot
        // is filled from the seat. In the case with mode 7 the two have different sources.
        EXPECT_EQ(shot.propMode, View().m_propMode[MY_POSITION]) << "the seat's prop mode";
        // The aim point is kept in screen terms: table (237, 486) becomes (1024 - 237, 768 - 486)
        // = (787, 282). The shot's own end, checked above, stays in table terms.
        if (c.end == CPoint(237, 486)) {
            EXPECT_EQ(View().m_aimPoint[MY_POSITION], CPoint(787, 282)) << "the end on the screen";
        }
    }
}

TEST_F(TableViewStateTest, ThePierceShotStartsTheBeamAndAShotThatNeverLaunches) {
    StartPlaying();
    // The point is given in table terms and turned for the screen: (500, 300) becomes (524, 468),
    // and both the beam target and the aim point take it.
    View().FirePierceShot(CPoint(500, 300), RIGHT, 2);
    const CTableView& view = View();
    EXPECT_EQ(view.m_beamTarget[2], CPoint(524, 468));
    EXPECT_EQ(view.m_aimPoint[2], CPoint(524, 468));
    EXPECT_EQ(view.m_giftFiring[2], 1u);
    EXPECT_EQ(view.m_giftRising[2], 1u);
    ASSERT_EQ(view.m_shotArray.GetCount(), 1);
    // The shot is put into the array already marked done, so it records the chair that fired
    // without ever flying; the beam stands in for its flight.
    EXPECT_EQ(view.m_shotArray[0]->done, 1u);
    EXPECT_EQ(view.m_shotArray[0]->chair, RIGHT);
    // Arming takes a view position and no chair. It leaves the seat's energy at 0 and turns the
    // aim with the table: (100, 100) becomes (924, 668).
    View().ArmGiftShot(CPoint(100, 100), 1);
    EXPECT_EQ(view.m_giftArmed[1], 1u);
    EXPECT_EQ(view.m_energy[1], 0u);
    EXPECT_EQ(view.m_aimPoint[1], CPoint(924, 668));
    View().ClearGiftShot(1);
    EXPECT_EQ(view.m_giftArmed[1], 0u);
}

// --- prop effects ---

TEST_F(TableViewStateTest, AnIceNetOnMeFreezesMeWithACountdownNotice) {
    StartPlaying();
    View().m_sceneReady = true;
    // The user's chair comes before the target's chair. The results are then read by view
    // position, so ME here is index 3 in the arrays below.
    View().ApplyPropEffect(EFFECT_ICE_NET, RIGHT, ME);
    EXPECT_TRUE(View().IsFrozen(MY_POSITION));
    EXPECT_EQ(View().m_frozenSeconds[MY_POSITION], 15u);
    // The effect state is 0 for an ice net, 1 for a breaker and -1 for none, so 0 here means an
    // active effect and must not be read as empty.
    EXPECT_EQ(View().m_effectState[MY_POSITION], 0);
    EXPECT_EQ(View().m_effectSeconds[MY_POSITION], 15u);
    EXPECT_EQ(View().m_lastPropUser, RIGHT);
    const CNoticeBox* notice = Notice(u"玩家[乙]对您使用冰网，持续15秒。");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_kind, 1);
    EXPECT_EQ(notice->m_countdown, 1);
    EXPECT_EQ(notice->m_seconds, 15);
    EXPECT_EQ(TimesOpened("/Sound/PROP_ICE_NET.wav"), 1);
}

TEST_F(TableViewStateTest, ABreakerOnMeWhileFrozenUnfreezesAtOnceAndNamesTheUser) {
    StartPlaying();
    View().m_sceneReady = true;
    View().ApplyPropEffect(EFFECT_ICE_NET, RIGHT, ME);
    // The breaker comes from a third player, so the notice has to name the one who used the
    // breaker and not the one who threw the net.
    View().ApplyPropEffect(EFFECT_ICE_BREAKER, ACROSS, ME);
    EXPECT_FALSE(View().IsFrozen(MY_POSITION));
    EXPECT_EQ(View().m_effectState[MY_POSITION], 1);
    // A breaker acts at once, so it leaves no seconds to count, where the net before it had set
    // 15.
    EXPECT_EQ(View().m_effectSeconds[MY_POSITION], 0u);
    EXPECT_TRUE(NoticeShown(u"玩家[丙]已对您使用破冰器，破除冰网冻结！"));
    EXPECT_FALSE(NoticeShown(u"玩家[乙]对您使用冰网，持续15秒。")) << "the ice-net notice is closed";
    EXPECT_EQ(TimesOpened("/Sound/PROP_BROKEN_ICE.wav"), 1);
}

TEST_F(TableViewStateTest, ABreakerNamesNobodyWhenIAmNotFrozenOrUsedItMyself) {
    StartPlaying();
    View().m_sceneReady = true;
    // This breaker comes before any net, so there is nothing to break. The net that follows must
    // still freeze me, and my own breaker then frees me without a name or a sound.
    View().ApplyPropEffect(EFFECT_ICE_BREAKER, ACROSS, ME);
    View().ApplyPropEffect(EFFECT_ICE_NET, RIGHT, ME);
    View().ApplyPropEffect(EFFECT_ICE_BREAKER, ME, ME);
    EXPECT_FALSE(View().IsFrozen(MY_POSITION));
    // Comparing with nullptr is stricter than asking whether the notice is shown: the notice must
    // not have been made at all, not even closed again.
    EXPECT_EQ(Notice(u"玩家[丙]已对您使用破冰器，破除冰网冻结！"), nullptr);
    EXPECT_EQ(Notice(u"玩家[甲]已对您使用破冰器，破除冰网冻结！"), nullptr);
    EXPECT_EQ(TimesOpened("/Sound/PROP_BROKEN_ICE.wav"), 0);
}

TEST_F(TableViewStateTest, CloudyAgentOnMeAndEffectsOnOthers) {
    StartPlaying();
    View().ApplyPropEffect(EFFECT_CLOUDY_AGENT, ACROSS, ME);
    // The cloudy agent has its own flag and its own seconds, apart from the frozen ones, so the
    // two effects can run on one seat at the same time.
    EXPECT_EQ(View().m_cloudy[MY_POSITION], 1u);
    EXPECT_EQ(View().m_cloudySeconds[MY_POSITION], 15u);
    const CNoticeBox* notice = Notice(u"玩家[丙]对您使用浑浊剂，持续15秒。");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_kind, 2);
    EXPECT_EQ(notice->m_countdown, 1);
    // On another seat, or from an empty chair: the effect without a notice.
    const int notices = NoticeList().GetCount();
    View().ApplyPropEffect(EFFECT_ICE_NET, ME, RIGHT);
    EXPECT_TRUE(View().IsFrozen(2));
    // An empty chair has no player to name, so the notice is left out. The freeze and the record
    // of the last user still happen.
    View().ApplyPropEffect(EFFECT_ICE_NET, EMPTY, ME);
    EXPECT_TRUE(View().IsFrozen(MY_POSITION));
    EXPECT_EQ(View().m_lastPropUser, EMPTY);
    EXPECT_EQ(NoticeList().GetCount(), notices);
}

// --- awards and wheels ---

TEST_F(TableViewStateTest, ScoreAwardsMakeCoinStacksAndAddGoldOnlyForStyleZero) {
    StartPlaying();
    struct Case {
        std::int64_t amount;
        BYTE style;
        bool add;
        bool stack;
        std::int64_t seatGold, myGold;
    };
    // Seat gold of chair 0 starts at 1000, my gold at 5000.
    const Case cases[] = {{0, 0, true, false, 1000, 5000},  {-50, 0, false, false, 1000, 5000},
                          {300, 1, true, true, 1000, 5000}, {300, 0, false, true, 1000, 5000},
                          {300, 0, true, true, 1300, 5300}, {-300, 0, true, false, 1000, 5000}};
    for (const Case& c : cases) {
        // The stack is deleted and its pointer cleared before each award, so a stack found
        // afterwards was made by this call and the view never holds a freed pointer.
        delete View().m_coinStack[MY_POSITION];
        View().m_coinStack[MY_POSITION] = nullptr;
        View().AddScoreAward(c.amount, c.style, MY_POSITION, c.add, nullptr);
        EXPECT_EQ(View().m_coinStack[MY_POSITION] != nullptr, c.stack) << c.amount;
        EXPECT_EQ(View().m_seatGold[MY_POSITION], c.seatGold) << c.amount;
        EXPECT_EQ(View().m_myGold, c.myGold) << c.amount;
    }
}

TEST_F(TableViewStateTest, ACoinStackSitsTowardTheTableOrAtThePointGiven) {
    StartPlaying();
    // With no point given, the stack goes 90 px from the seat's cannon pivot toward the middle: up
    // for the bottom seat, 682 - 90 = 592, and down for the top seat, 68 + 90 = 158.
    View().AddScoreAward(10, 0, MY_POSITION, false, nullptr);
    EXPECT_EQ(View().m_coinStack[MY_POSITION]->anchorY, 682 - 90);
    EXPECT_EQ(View().m_coinStack[MY_POSITION]->anchorX, 787);
    View().AddScoreAward(10, 1, 0, false, nullptr);
    EXPECT_EQ(View().m_coinStack[0]->anchorY, 68 + 90);
    EXPECT_EQ(View().m_coinStack[0]->style, 1);
    const CPoint at(400, 300);
    // A given point is used as it is, in screen terms and without turning or the 90 px. The new
    // stack takes the place of the one already standing at position 0.
    View().AddScoreAward(25, 0, 0, false, &at);
    EXPECT_EQ(View().m_coinStack[0]->anchorX, 400);
    EXPECT_EQ(View().m_coinStack[0]->anchorY, 300);
    EXPECT_EQ(View().m_coinStack[0]->amount, 25);
}

TEST_F(TableViewStateTest, WheelValuesPickTheirSegmentsAndOthersLeaveNoWheel) {
    StartPlaying();
    struct Case {
        DWORD value;
        int segment;
    };
    // Eight values have a segment from 1 to 8. In this table a segment of 0 marks a value that is
    // not on the wheel and must leave the seat without one.
    for (const Case& c : {Case{20, 8}, Case{1, 7}, Case{500, 6}, Case{5, 5}, Case{10, 4}, Case{2, 3},
                          Case{1000, 2}, Case{100, 1}, Case{3, 0}, Case{0, 0}}) {
        // A wheel is put up first, so that a value without a segment has something to remove.
        // Without it a null pointer could just mean that nothing was ever created.
        View().CreateBonusWheel(2, 500, 1, 0, 1, 0);
        ASSERT_NE(View().m_bonusWheel[2], nullptr);
        View().CreateBonusWheel(2, c.value, 7, 0, 9, 0);
        const CBonusWheel* wheel = View().m_bonusWheel[2];
        if (c.segment == 0) {
            EXPECT_EQ(wheel, nullptr) << c.value;
            continue;
        }
        ASSERT_NE(wheel, nullptr) << c.value;
        EXPECT_EQ(wheel->segment, c.segment) << c.value;
        EXPECT_EQ(wheel->home.x, View().m_cannonPivot[2].x);
        EXPECT_EQ(wheel->home.y, View().m_cannonPivot[2].y);
    }
    // Each pair of DWORDs makes one 64-bit number with the low half first: 1 and 2 give
    // 0x0000000200000001. The wheel's value field comes from the first pair; the argument 500 only
    // picks the segment.
    View().CreateBonusWheel(1, 500, 0x00000001, 0x00000002, 0xFFFFFFFF, 0x7FFFFFFF);
    EXPECT_EQ(View().m_bonusWheel[1]->value, 0x0000000200000001LL) << "a and b: the banner's 64-bit value";
    EXPECT_EQ(View().m_bonusWheel[1]->amount, 0x7FFFFFFFFFFFFFFFLL) << "c and d: the 64-bit award";
    // Neither position is one of the four seats. Nothing is compared afterwards: the calls must
    // simply return without writing past the wheel array.
    View().CreateBonusWheel(4, 500, 0, 0, 0, 0);
    View().CreateBonusWheel(0xFFFF, 500, 0, 0, 0, 0);
}

TEST_F(TableViewStateTest, SubCommand124GivesSegmentSixFor500AndNoWheelFor3) {
    StartPlaying();
    auto record = ZeroedRecord<BonusWheelRecord>();
    // The record carries a chair, which the engine turns into a view position: RIGHT is found at
    // index 2.
    record.chair = RIGHT;
    record.value = 500;
    // Only the low half of the award is set and the high half stays zero, so the amount is 40.
    record.c = 40;
    ASSERT_TRUE(Deliver(SUB_S_BONUS_WHEEL, record));
    ASSERT_NE(View().m_bonusWheel[2], nullptr);
    EXPECT_EQ(View().m_bonusWheel[2]->segment, 6);
    EXPECT_EQ(View().m_bonusWheel[2]->amount, 40);
    // The second message arrives while the first wheel is up. It must take that wheel away and not
    // leave the old one turning.
    record.value = 3;
    ASSERT_TRUE(Deliver(SUB_S_BONUS_WHEEL, record));
    EXPECT_EQ(View().m_bonusWheel[2], nullptr);
}

// --- purchases and prop selection ---

TEST_F(TableViewStateTest, APurchaseComparesTheGoldWithTheWholeCost) {
    StartPlaying();
    DWORD prices[8] = {10, 20, 30, 40, 50, 60, 70, 65536};
    View().SetPropPriceTable(prices);
    struct Case {
        int prop, count;
        bool bought;
        std::int64_t goldAfter;
    };
    // 65536 x 65536 is 0 in 32 bits.
    for (const Case& c : {Case{7, 65536, false, 5000}, Case{0, 0, false, 5000}, Case{0, -3, false, 5000},
                          Case{8, 1, false, 5000}, Case{-1, 1, false, 5000}, Case{3, 2, true, 4920},
                          Case{1, 246, true, 0}, Case{0, 1, false, 0}}) {
        // Put back before each case, so that 60 afterwards shows a restart by this purchase; a
        // refused one must leave the counter at 7.
        View().m_idleCounter = 7;
        EXPECT_EQ(View().BuyProp(c.prop, c.count), c.bought) << c.prop << " x " << c.count;
        EXPECT_EQ(View().m_myGold, c.goldAfter) << c.prop << " x " << c.count;
        EXPECT_EQ(View().m_idleCounter, c.bought ? 60 : 7);
    }
    EXPECT_TRUE(NoticeShown(u"恭喜您，您已成功购买 2 个穿甲炮。"));
    EXPECT_TRUE(NoticeShown(u"恭喜您，您已成功购买 246 个破冰器。"));
}

TEST_F(TableViewStateTest, SelectingTheSelectedPropAgainDeselectsItAndSendsMinusOne) {
    StartPlaying();
    // The prop bar has no slots until this is called. They have to exist before a prop can be
    // selected in it.
    MakePropBar();
    Send(WM_USE_PROP, 3);
    EXPECT_EQ(View().m_propMode[MY_POSITION], 3);
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), 3);
    // Choosing 3 while 3 is active switches it off. The view and the prop bar must both fall back
    // to -1, or the bar would show a prop that the cannon no longer uses.
    Send(WM_USE_PROP, 3);
    EXPECT_EQ(View().m_propMode[MY_POSITION], -1);
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), -1);
    // Each of the two messages leads to one request, and switching off is sent as well, with -1,
    // so that the other side learns of it.
    const auto sent = harness->SentWith(SUB_C_USE_PROP);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(TableHarness::RecordOf<UsePropRequest>(sent[0]).propMode, 3);
    EXPECT_EQ(TableHarness::RecordOf<UsePropRequest>(sent[1]).propMode, -1);
}

TEST_F(TableViewStateTest, ACannonPropIsRefusedWhileTheGiftShotIsArmed) {
    StartPlaying();
    MakePropBar();
    // SelectPropMode returns the mode in force after the call, not the one asked for, so a refusal
    // is seen as -1.
    EXPECT_EQ(View().SelectPropMode(4), 4);
    EXPECT_EQ(View().SelectPropMode(6), 6) << "another prop replaces the selection";
    View().m_giftArmed[MY_POSITION] = 1;
    // The refusal also drops prop 6, which was selected before: the bar is at -1 afterwards. The
    // older choice does not survive a refused one.
    EXPECT_EQ(View().SelectPropMode(5), -1);
    EXPECT_TRUE(NoticeShown(u"激光炮弹预备中，无法使用道具子弹！"));
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), -1);
    EXPECT_EQ(View().SelectPropMode(0), 0) << "a prop used on a player still selects";
    EXPECT_EQ(View().SelectPropMode(-1), -1);
}

TEST_F(TableViewStateTest, APropNotHeldLeavesTheCannonPlain) {
    StartPlaying();
    MakePropBar();
    // The count comes first and the prop second: none of prop 4. The other props keep their
    // counts.
    View().m_propBar.SetPropCount(0, 4);
    EXPECT_EQ(View().SelectPropMode(4), -1);
    EXPECT_EQ(View().m_propMode[MY_POSITION], -1);
}

// --- fish ---

TEST_F(TableViewStateTest, AFishTakesItsPathFromTheSetItsDirectionChooses) {
    StartPlaying();
    auto record = Spawn(5, 4, 0, 2, 1);
    record.delay = 300;
    record.offsetX = -7;
    record.offsetY = 9;
    View().CreateDara(record, 123456);
    // A path number without a path still makes a fish. Its path stays empty, so code that walks
    // the segments has to cope with none.
    View().CreateDara(Spawn(6, 1, 0, 9, 0), 1);
    ASSERT_EQ(View().m_daraArray.GetCount(), 2);
    const CDaraSprite& dara = *View().m_daraArray[0];
    EXPECT_EQ(dara.id, 5u);
    EXPECT_EQ(dara.kind, 4);
    EXPECT_EQ(dara.reversed, 1u);
    EXPECT_EQ(dara.delay, 300u);
    EXPECT_EQ(dara.startTime, 123456u);
    EXPECT_EQ(dara.offsetX, -7);
    EXPECT_EQ(dara.offsetY, 9);
    ASSERT_EQ(dara.path.segments.size(), 1u);
    EXPECT_EQ(dara.path.segments[0].beginY, 700) << "path 2 reversed";
    // The fish stands at the beginning of its path as soon as it is made. The offset of 9 is kept
    // in its own field and is not part of y yet.
    EXPECT_EQ(dara.y, 700);
    EXPECT_TRUE(View().m_daraArray[1]->path.segments.empty()) << "no path 9";
}

TEST_F(TableViewStateTest, ACatchTurnsTheFishIntoADyingSprite) {
    StartPlaying();
    SwimmingDara(11, 2);
    CDaraSprite& dara = SwimmingDara(12, 6);
    // Copied before the catch, because the catch removes the fish from the array and the reference
    // must not be read after that.
    const double x = dara.x;
    const double y = dara.y;
    const double prevX = dara.prevX;
    // 0 means that no fish with this id was found, and both arrays keep their size. A successful
    // catch returns the fish's kind, here 6.
    EXPECT_EQ(View().CatchDara(99, 500, 0, RIGHT, 2), 0) << "an unknown id";
    EXPECT_EQ(View().m_daraArray.GetCount(), 2);
    EXPECT_EQ(View().m_catchArray.GetCount(), 0);
    EXPECT_EQ(View().CatchDara(12, 500, 0, RIGHT, 2), 6);
    ASSERT_EQ(View().m_daraArray.GetCount(), 1);
    EXPECT_EQ(View().m_daraArray[0]->id, 11u);
    ASSERT_EQ(View().m_catchArray.GetCount(), 1);
    const CCatchSprite& caught = *View().m_catchArray[0];
    EXPECT_EQ(caught.kind, 6);
    EXPECT_EQ(caught.viewPosition, 2);
    EXPECT_EQ(caught.chair, RIGHT);
    EXPECT_EQ(caught.amount, 500);
    EXPECT_EQ(caught.awardMode, 0);
    EXPECT_EQ(caught.x, x);
    EXPECT_EQ(caught.y, y);
    // The dying sprite takes over the position one step back as its start, so start and current
    // point still give the direction in which the fish was swimming.
    EXPECT_EQ(caught.startX, prevX) << "the heading is kept";
    EXPECT_EQ(caught.count, 0u);
    EXPECT_EQ(View().m_coinStack[2], nullptr) << "mode 0 pays through its coins";
}

TEST_F(TableViewStateTest, ATreasureCrabFlashesAndAModeOneCatchShowsItsAwardAtOnce) {
    StartPlaying();
    CDaraSprite& crab = SwimmingDara(20, 13);
    // Worked out before the catch, while the crab still exists. The 100 px are taken off in table
    // terms, so on the turned screen the flash lies 100 px below the crab.
    const int flashX = View().MapSceneX(crab.x);
    const int flashY = View().MapSceneY(crab.y - 100);
    EXPECT_EQ(View().CatchDara(20, 800, 0, ME, MY_POSITION), 13);
    ASSERT_EQ(View().m_catchFlashArray.GetCount(), 1);
    const CCatchFlash& flash = *View().m_catchFlashArray[0];
    EXPECT_EQ(flash.x, flashX);
    EXPECT_EQ(flash.y, flashY);
    EXPECT_EQ(flash.amount, 800);
    EXPECT_EQ(flash.viewPosition, MY_POSITION);
    // This is a mode 0 catch, which for an ordinary fish makes no stack. The crab gets one anyway,
    // 20 px above its flash and not at the seat.
    ASSERT_NE(View().m_coinStack[MY_POSITION], nullptr);
    EXPECT_EQ(View().m_coinStack[MY_POSITION]->anchorX, flashX);
    EXPECT_EQ(View().m_coinStack[MY_POSITION]->anchorY, flashY - 20);

    SwimmingDara(21, 3);
    EXPECT_EQ(View().CatchDara(21, 90, 1, RIGHT, 2), 3);
    ASSERT_NE(View().m_coinStack[2], nullptr);
    EXPECT_EQ(View().m_coinStack[2]->style, 1);
    // An ordinary fish in mode 1 puts the stack at the catcher's seat, 90 px above the cannon
    // pivot, and not where the fish was.
    EXPECT_EQ(View().m_coinStack[2]->anchorY, View().m_cannonPivot[2].y - 90);
    EXPECT_EQ(View().m_catchArray[1]->awardMode, 1);
}

TEST_F(TableViewStateTest, FishLeaveAndTreasureCrabsFadeOrGo) {
    StartPlaying();
    SwimmingDara(1, 2);
    SwimmingDara(2, 13);
    // These two start 100 seconds from now, so they are in the array but not in the water yet.
    // They show how each operation treats a fish that has not appeared.
    View().CreateDara(Spawn(3, 13, 0), timeGetTime() + 100000);
    View().CreateDara(Spawn(4, 5, 0), timeGetTime() + 100000);
    View().RemoveTreasureCrab();
    // Four fish less the unborn crab. The crab that is already swimming stays in the array and
    // only starts to fade, so its index is still 1.
    ASSERT_EQ(View().m_daraArray.GetCount(), 3);
    EXPECT_EQ(View().m_daraArray[1]->fading, 1u);
    EXPECT_EQ(View().m_daraArray[0]->fading, 0u);
    EXPECT_EQ(View().m_daraArray[2]->id, 4u) << "the unborn crab is gone, the unborn fish stays";

    View().StartDaraLeave();
    ASSERT_EQ(View().m_daraArray.GetCount(), 2) << "the unborn fish cannot leave";
    for (int i = 0; i < 2; ++i) {
        // A leaving fish gives up its id, which is why the catch of id 1 below finds nothing and
        // returns 0.
        EXPECT_EQ(View().m_daraArray[i]->id, NO_TARGET_DARA);
        EXPECT_EQ(View().m_daraArray[i]->leaving, 1u);
    }
    EXPECT_EQ(View().CatchDara(1, 10, 0, ME, MY_POSITION), 0) << "a leaving fish cannot be caught";
}

// --- the golden turtle ---

TEST_F(TableViewStateTest, TheTurtleGameBringsFiveShellsInOneAfterAnother) {
    StartPlaying();
    ShellPair pairs[SWAP_PAIR_COUNT] = {};
    // The first and the last used pair are set apart from the zeros, so a copy that stops early or
    // is shifted shows up.
    pairs[0] = {1, 3};
    pairs[29] = {4, 0};
    // A choice left over from an earlier game, which the start has to wipe.
    View().m_shellChoice[1] = 2;
    View().StartTurtleGame(2, pairs);
    const CTableView& view = View();
    EXPECT_EQ(view.m_turtleStarted, 1u);
    EXPECT_EQ(view.m_shellMove, 1u);
    EXPECT_EQ(view.m_turtlePhase, 4);
    EXPECT_EQ(view.m_turtleShell, 2u);
    EXPECT_EQ(view.m_highlightedShell, NO_SHELL);
    EXPECT_EQ(view.m_shellChoice[1], NO_SHELL);
    EXPECT_EQ(view.m_swapPairs[0].second, 3);
    EXPECT_EQ(view.m_swapPairs[29].first, 4);
    const int begins[5][2] = {{-164, 720}, {158, 930}, {512, 934}, {1188, 720}, {866, 930}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(view.m_shells[i], nullptr);
        EXPECT_EQ(view.m_shells[i]->index, i);
        EXPECT_EQ(view.m_shells[i]->value, 10000);
        // The alpha starts lower for each shell, 0 for the first and -200 for the fifth. All rise
        // from below the visible range, so the later ones appear later, one after another.
        EXPECT_EQ(view.m_shells[i]->alpha, -50 * i);
        EXPECT_EQ(view.m_shells[i]->x, begins[i][0]);
        EXPECT_EQ(view.m_shells[i]->y, begins[i][1]);
        EXPECT_EQ(view.m_shells[i]->segment.endY, 400);
        EXPECT_EQ(view.m_shells[i]->segment.time, 5000);
    }
    EXPECT_EQ(view.m_shells[3]->segment.keyTwoX, 812);
    EXPECT_TRUE(NoticeShown(u"黄金海龟开始，无法开炮攻击！"));
}

TEST_F(TableViewStateTest, TheShellChoiceCountdownAndMyChoice) {
    StartPlaying();
    const HWND view = View().GetSafeHwnd();
    // NoPosition with NO_SHELL is nobody's choice, so such a call only serves to start the
    // countdown, and 0 seconds start none.
    View().SetShellChoice(NoPosition, NO_SHELL, 0);
    EXPECT_FALSE(PlatformClock::HasTimer(view, ShellChoiceTimerId)) << "no countdown of 0 seconds";
    View().SetShellChoice(NoPosition, NO_SHELL, 8);
    EXPECT_TRUE(PlatformClock::HasTimer(view, ShellChoiceTimerId));
    const CNoticeBox* notice = Notice(u"8秒以后结束选择。");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_countdown, 1);

    View().m_choiceOpen = 1;
    View().SetShellChoice(2, 3, 0);
    EXPECT_EQ(View().m_shellChoice[2], 3u);
    EXPECT_EQ(View().m_highlightedShell, 3u);
    EXPECT_EQ(View().m_choiceOpen, 1u) << "another seat's choice keeps mine open";
    // My own position with NO_SHELL is not a choice and must not close the choosing. Only a real
    // shell from my position does.
    View().SetShellChoice(MY_POSITION, NO_SHELL, 0);
    EXPECT_EQ(View().m_choiceOpen, 1u);
    View().SetShellChoice(MY_POSITION, 4, 0);
    EXPECT_EQ(View().m_choiceOpen, 0u);
    EXPECT_EQ(View().m_shellChoice[MY_POSITION], 4u);
}

TEST_F(TableViewStateTest, TheCountdownOfAHugeNumberOfSecondsDoesNotOverflow) {
    StartPlaying();
    // INT_MAX seconds times 1000 does not fit in 32 bits; wrapped, it would be -1000 ms and the
    // timer could be due at once.
    View().SetShellChoice(NoPosition, NO_SHELL, INT_MAX);
    EXPECT_TRUE(PlatformClock::HasTimer(View().GetSafeHwnd(), ShellChoiceTimerId));
    // 100 seconds pass, far fewer than were asked for, so the timer must still be there.
    PlatformClock::Advance(100000);
    EXPECT_TRUE(PlatformClock::HasTimer(View().GetSafeHwnd(), ShellChoiceTimerId)) << "not due at once";
}

TEST_F(TableViewStateTest, TheTurtleResultGivesEachShellItsPrizeAndEndsTheGameLater) {
    StartPlaying();
    ShellPair pairs[SWAP_PAIR_COUNT] = {};
    View().StartTurtleGame(1, pairs);
    View().m_turtleRunning = 1;
    View().m_choiceOpen = 1;
    // One shell is put into the state of a shell on the move, so the check below shows that the
    // result brings it to rest and restarts its alpha.
    View().m_shells[2]->resting = 0;
    View().m_shells[2]->alpha = 255;
    auto record = ZeroedRecord<TurtleResultRecord>();
    for (int i = 0; i < 5; ++i) {
        // Each prize is different and lies above 32 bits, so a swapped shell or a cut-off upper
        // half would be noticed.
        record.prize[i] = 1000LL * (i + 1) + (1LL << 40);
    }
    View().ShowTurtleResult(record);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(View().m_shells[i]->prize, record.prize[i]);
        EXPECT_EQ(View().m_shells[i]->resting, 1u);
        EXPECT_EQ(View().m_shells[i]->alpha, 0);
    }
    // The running flag and the choice end with the result, but the game itself is closed later by
    // a timer, which leaves time to see the prizes.
    EXPECT_EQ(View().m_turtleRunning, 0u);
    EXPECT_EQ(View().m_choiceOpen, 0u);
    EXPECT_TRUE(PlatformClock::HasTimer(View().GetSafeHwnd(), TurtleEndTimerId));
}

TEST_F(TableViewStateTest, BannersOfTheBombFishAndTheTreasureCrab) {
    StartPlaying();
    // A value left from an earlier banner; the new announcement must start counting from 0 again.
    View().m_bombDaraCounter = 40;
    View().AnnounceBombDara();
    EXPECT_EQ(View().m_bombDara, 1u);
    EXPECT_EQ(View().m_bombDaraCounter, 0);
    EXPECT_TRUE(NoticeShown(u"一条携带C4炸药鱼游入海区，赶快击杀它！"));
    // The crab's banner is recorded for any seat, but the notice speaks to the player beside it,
    // so it appears only when the position is mine.
    View().ShowTreasureCrab(2);
    EXPECT_EQ(View().m_crabPosition, 2);
    EXPECT_EQ(View().m_treasureCrab, 1u);
    EXPECT_EQ(Notice(u"您周围出现了宝藏螃蟹，击打会有大量奖励哟！"), nullptr) << "not my seat";
    View().ShowTreasureCrab(MY_POSITION);
    EXPECT_TRUE(NoticeShown(u"您周围出现了宝藏螃蟹，击打会有大量奖励哟！"));
}

// --- seats, scenes and resets ---

TEST_F(TableViewStateTest, SeatSettersAndTheCannonSwitchFlash) {
    StartPlaying();
    View().m_cannonFlash[2] = 0;
    // Setting the level the seat already has must not start the flash, or a repeated message would
    // make the cannon blink.
    View().SetSeatCannonLevel(View().m_cannonLevel[2], 2);
    EXPECT_EQ(View().m_cannonFlash[2], 0u) << "the same level: no flash";
    // A frame left over from an earlier flash; the switch has to restart the animation at 0.
    View().m_cannonFlashFrame[2] = 5;
    View().SetSeatCannonLevel(6, 2);
    EXPECT_EQ(View().m_cannonFlash[2], 1u);
    EXPECT_EQ(View().m_cannonFlashFrame[2], 0);
    EXPECT_EQ(View().m_cannonLevel[2], 6);
    View().SetSeatLatency(250, 1);
    View().SetSeatPropMode(5, 1);
    // Larger than 32 bits can hold, so gold that was narrowed on the way would come out as 0.
    View().SetSeatGold(1LL << 40, 1);
    EXPECT_EQ(View().m_latency[1], 250u);
    EXPECT_EQ(View().m_propMode[1], 5);
    EXPECT_EQ(View().m_seatGold[1], 1LL << 40);
    // The gold is not stopped at zero: 5000 - 6000 gives -1000.
    View().AddMyGold(-6000);
    EXPECT_EQ(View().m_myGold, -1000);
}

TEST_F(TableViewStateTest, AnAnimatedSceneSwitchShowsTheOldSceneUntilTheSwitchEnds) {
    StartPlaying();
    EXPECT_EQ(View().m_shownScene, 1);
    // Left over from an earlier switch; a new animated switch must begin its count at 0.
    View().m_sceneSwitchCounter = 70;
    View().SetScene(2, true);
    EXPECT_EQ(View().m_shownScene, 1);
    EXPECT_EQ(View().m_newScene, 2);
    EXPECT_EQ(View().m_sceneSwitch, 1u);
    EXPECT_EQ(View().m_sceneSwitchCounter, 0u);
    // A change without animation also ends a switch in progress, so both scene fields agree and
    // nothing later brings scene 2 back.
    View().SetScene(0, false);
    EXPECT_EQ(View().m_shownScene, 0);
    EXPECT_EQ(View().m_newScene, 0);
    EXPECT_EQ(View().m_sceneSwitch, 0u);
}

TEST_F(TableViewStateTest, ARefreshClearsTheSeatAndForMyPositionMyStatistics) {
    StartPlaying();
    View().m_sceneReady = true;
    // Seat 2 gets a frozen state, a coin stack, a wheel, energy, an armed gift shot and a prop, so
    // each later check has something to clear.
    View().ApplyPropEffect(EFFECT_ICE_NET, ME, RIGHT);
    View().AddScoreAward(10, 0, 2, false, nullptr);
    View().CreateBonusWheel(2, 500, 0, 0, 0, 0);
    View().m_energy[2] = 77;
    View().m_giftArmed[2] = 1;
    View().SetSeatPropMode(3, 2);
    View().RefreshSeat(2, 4321);
    EXPECT_EQ(View().m_seatGold[2], 4321);
    EXPECT_EQ(View().m_energy[2], 0u);
    EXPECT_EQ(View().m_giftArmed[2], 0u);
    EXPECT_EQ(View().m_propMode[2], -1);
    EXPECT_EQ(View().m_effectState[2], -1);
    EXPECT_FALSE(View().IsFrozen(2));
    EXPECT_EQ(View().m_coinStack[2], nullptr);
    EXPECT_EQ(View().m_bonusWheel[2], nullptr);
    // Refreshing another seat leaves my gold and my spending as the status set them.
    EXPECT_EQ(View().m_myGold, 5000) << "not my seat";
    EXPECT_EQ(View().m_shotSpending, 100);

    // For my own position the refresh also sets my gold to the seat's new gold and returns the
    // statistics to zero, which it must not do for others.
    View().RefreshSeat(MY_POSITION, 99);
    EXPECT_EQ(View().m_myGold, 99);
    EXPECT_EQ(View().m_seatGold[MY_POSITION], 99);
    EXPECT_EQ(View().m_shotSpending, 0);
    EXPECT_EQ(View().m_propSpending, 0);
    EXPECT_EQ(View().m_caught[5], 0u);
    EXPECT_EQ(View().m_shots[2], 0u);
    EXPECT_EQ(View().m_levelSpending[2], 0u);
}

TEST_F(TableViewStateTest, ResetGameViewReturnsEverythingToTheUnseatedState) {
    StartPlaying();
    SwimmingDara(1, 2);
    SwimmingDara(2, 13);
    // Catching the crab fills the catch array and the flash array with one call, so both have
    // something to lose in the reset.
    View().CatchDara(2, 5, 0, ME, MY_POSITION);
    View().CreateBullet(CPoint(500, 500), 1, 1, NO_PROP_MODE, 0, 0, ME, MY_POSITION);
    View().CreateBonusWheel(0, 20, 0, 0, 0, 0);
    ShellPair pairs[SWAP_PAIR_COUNT] = {};
    View().StartTurtleGame(0, pairs);
    View().AnnounceBombDara();
    MakePropBar();
    View().SelectPropMode(3);
    ASSERT_EQ(View().m_propBar.GetSelectedPropId(), 3);
    // These four are set to values other than their resting ones, since fields that were zero all
    // along would prove nothing.
    View().m_fireCooldown = 300;
    View().m_keyStates[KeyF4] = 1;
    View().m_cannonIntro = 150;
    View().m_drawnLevel = {1, 2, 3, 4};
    // Everything above is filled on purpose before this one call, which has to free the objects
    // and put each field below back to its start value.
    View().ResetGameView();
    const CTableView& view = View();
    EXPECT_EQ(view.m_meChair, NoPosition);
    EXPECT_EQ(view.m_mePosition, NoPosition);
    EXPECT_EQ(view.GetEngineLink(), nullptr);
    EXPECT_EQ(view.m_daraArray.GetCount(), 0);
    EXPECT_EQ(view.m_catchArray.GetCount(), 0);
    EXPECT_EQ(view.m_shotArray.GetCount(), 0);
    EXPECT_EQ(view.m_catchFlashArray.GetCount(), 0);
    EXPECT_EQ(view.m_fireCooldown, 0u);
    EXPECT_EQ(view.m_keyStates[KeyF4], 0);
    EXPECT_EQ(view.m_myGold, 0);
    EXPECT_EQ(view.m_shotCost[3], 0u);
    EXPECT_EQ(view.m_bombDara, 0u);
    EXPECT_EQ(view.m_turtleStarted, 0u);
    // The phase rests at 4 and not at 0, the same value with which a new game starts.
    EXPECT_EQ(view.m_turtlePhase, 4);
    EXPECT_EQ(view.m_highlightedShell, NO_SHELL);
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(view.m_propMode[position], -1);
        EXPECT_EQ(view.m_effectState[position], -1);
        EXPECT_EQ(view.m_shellChoice[position], NO_SHELL);
        EXPECT_EQ(view.m_seatGold[position], 0);
        EXPECT_EQ(view.m_coinStack[position], nullptr);
        EXPECT_EQ(view.m_bonusWheel[position], nullptr);
    }
    // The shells are owned through raw pointers, so the reset must clear each one as well as
    // delete it.
    for (const CBezierMover* shell : view.m_shells) {
        EXPECT_EQ(shell, nullptr);
    }
    EXPECT_EQ(View().m_propBar.GetSelectedPropId(), -1);
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        EXPECT_EQ(View().m_propBar.GetPropCount(prop), 0);
    }
    EXPECT_EQ(view.m_cannonIntro, 0) << "the control bar's shine plays again";
    for (const BYTE level : view.m_drawnLevel) {
        EXPECT_EQ(level, 0);
    }
}

// --- device resources ---

TEST_F(TableViewStateTest, TheOpenGlVersionMustBeAtLeastOnePointTwo) {
    struct Case {
        const char* version;
        bool usable;
    };
    // Major and minor numbers are read from the start of the text and the rest is ignored: "1.1.9"
    // is still 1.1, and "4.6 (Compatibility Profile)" counts as 4.6. A text with no minor number,
    // an empty one, a null pointer and a negative number are refused.
    for (const Case& c :
         {Case{nullptr, false}, Case{"", false}, Case{"1", false}, Case{"1.1", false}, Case{"1.1.9", false},
          Case{"0.9", false}, Case{"1.2", true}, Case{"1.5.0 Mesa", true}, Case{"2.0", true},
          Case{"4.6 (Compatibility Profile) Mesa 23.2.1", true}, Case{"-3.5", false}}) {
        // A null version must not be streamed as a C string, so a word is printed in its place.
        EXPECT_EQ(CTableView::IsGlVersionUsable(c.version), c.usable) << (c.version ? c.version : "null");
    }
}

TEST_F(TableViewStateTest, WithoutAContextTheViewFindsNoOpenGl) {
    StartTable();
    EXPECT_FALSE(View().IsGlReady());
    // Set to true first, so that false afterwards can only come from the check in
    // InitDeviceResources.
    View().m_glUsable = true;
    View().InitDeviceResources(&View().GetDevice(), 1024, 768);
    EXPECT_FALSE(View().m_glUsable);
    EXPECT_EQ(View().GetLoaderThread(), nullptr) << "no loader without OpenGL 1.2";
    EXPECT_FALSE(View().IsRenderThreadStarted());
}

TEST_F(TableViewStateTest, AMissingResourceModuleIsReportedAtConstruction) {
    {
        // The first view is built with the module in place, as a control: no box may appear, so
        // the box below is due to the removed file alone.
        CTableView view;
        EXPECT_FALSE(BoxShown(u"组件缺失, 初始化失败."));
    }
    // The store is dropped along with the first view, so that the second view has to make it again
    // from a folder without the module.
    DeleteTextureStore();
    std::filesystem::remove(folder.Path() / "Dara" / "DaraPropResources.dat");
    {
        CTableView view;
        // The failure is reported in a box, yet the constructor finishes, and the fields below
        // have their normal start values.
        EXPECT_TRUE(BoxShown(u"组件缺失, 初始化失败."));
        EXPECT_EQ(view.m_idleCounter, 60);
        EXPECT_TRUE(view.m_glUsable);
        EXPECT_TRUE(view.m_firstLoad);
        EXPECT_EQ(view.m_mePosition, NoPosition);
    }
    // The store of this test's folder goes with it (an engine would delete it).
    DeleteTextureStore();
}

// --- loading finished (the windows and buttons need a context: see the OpenGL tests) ---

TEST_F(TableViewStateTest, LoadingFinishedWithoutAStatusClosesTheClient) {
    StartTable();
    std::u16string tip;
    // The answer is queued before the call, because the box runs its own modal loop and
    // OnLoadFinished does not return until that loop ends. The text is read inside the loop, while
    // the dialog exists.
    ModalScript::Queue([&tip](ModalLoop& loop) {
        if (loop.dialog != nullptr && loop.dialog->IsKindOf(RUNTIME_CLASS(CDialogMessage))) {
            tip = static_cast<CDialogMessage*>(loop.dialog)->GetText();
        }
        loop.End(IDOK);
    });
    View().OnLoadFinished(0, 0);
    EXPECT_EQ(tip, u"连接服务器失败！");
    // Without a status the scene is not opened and the load does not count as the first one.
    EXPECT_FALSE(View().m_sceneReady);
    EXPECT_TRUE(View().m_firstLoad);
}

TEST_F(TableViewStateTest, LoadingFinishedMakesTheSceneReadyAndTheWindowsOnce) {
    StartPlaying();
    View().OnLoadFinished(0, 0);
    EXPECT_TRUE(View().m_sceneReady);
    EXPECT_FALSE(View().m_firstLoad);
    EXPECT_TRUE(PlatformClock::HasTimer(View().GetSafeHwnd(), SecondTimerId));
    std::vector<int> ids;
    for (CGlWidget* widget : GetTopLevelWidgets()) {
        // Only the table's own windows have ids from 998 up; other top-level widgets are left out
        // of the list.
        if (widget->GetID() >= 998) {
            ids.push_back(widget->GetID());
        }
    }
    // The order is compared as well as the ids: 998 and 999 come last, in reverse, and 1005 is not
    // among the windows.
    EXPECT_EQ(ids, (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1006, 1007, 999, 998}));
    EXPECT_TRUE(View().m_popupLayer.IsShown());
    EXPECT_TRUE(View().m_tipsWindow.IsShown()) << "the novice hint";
    EXPECT_EQ(TimesOpened("/Sound/MUSIC_BACK_02.mp3"), 1) << "the scene music of scene 1";

    // Reloading takes the scene back and suspends the popup layer without destroying it, so the
    // next finished load only has to resume it.
    View().ReloadTextures();
    EXPECT_FALSE(View().m_sceneReady);
    EXPECT_TRUE(View().m_popupLayer.IsSuspended());
    View().OnLoadFinished(0, 0);
    EXPECT_TRUE(View().m_sceneReady);
    EXPECT_FALSE(View().m_popupLayer.IsSuspended());
    int created = 0;
    for (CGlWidget* widget : GetTopLevelWidgets()) {
        created += widget->GetID() >= 998 ? 1 : 0;
    }
    EXPECT_EQ(created, 9) << "the windows are made once";
    // By the second load m_firstLoad is false, and this is what keeps the hint from opening again
    // after every texture reload.
    EXPECT_FALSE(View().m_tipsWindow.IsShown()) << "the novice hint only on the first load";
}

TEST_F(TableViewStateTest, TheNoviceHintOffLeavesTheTipsWindowClosed) {
    StartPlaying();
    // The option is read when loading finishes, so it has to be switched off before that call.
    GetGameOptions().bNoviceHint = 0;
    View().OnLoadFinished(0, 0);
    EXPECT_FALSE(View().m_tipsWindow.IsShown());
}

} // namespace
} // namespace Dara::tabletests
