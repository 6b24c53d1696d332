// A scripted Dara table through the engine: registration and options, the status record at chair 0
// (the table turned by half a turn), the spawn queue and its release, the shot and hit roads with their
// exact bytes, the server's events, looking on, and the sound and music gates.
#include "DaraEngineTable.h"

#include "CColorPicker.h"
#include "CDialogMessage.h"
#include "CNoticeBox.h"
#include "GlSceneState.h"

#include <cstring>

namespace Dara::tabletests {
namespace {

// Chair 0 sees chair c at position 3 - c.
constexpr WORD PositionOf(WORD chair) {
    // The subtraction is its own inverse, so the same call turns a chair into a view position and
    // a position back into a chair: chair 1 gives position 2, and 2 gives 1 again. The chair must
    // be 0 to 3; chair 4 would give -1, which the cast turns into 65535.
    return static_cast<WORD>(3 - chair);
}

class EngineTableTest : public DaraEngineTable {
protected:
    // The size check is a non-fatal EXPECT, so after a mismatch the test still goes on to decode
    // the record. Record has to be named by the caller, since it cannot be deduced from the
    // argument.
    template <class Record> static Record Sent(const SentRecord& sent) {
        EXPECT_EQ(sent.data.size(), sizeof(Record));
        return TableHarness::RecordOf<Record>(sent);
    }
    std::vector<SentRecord> SentWith(WORD sub) const { return harness->SentWith(sub); }
    // The tests that check an elapsed time call this first, so that their Advance steps add up
    // from zero. The ASSERT leaves only this helper; the test that called it carries on.
    void SyncTime() { ASSERT_TRUE(harness->DeliverGame(SUB_S_SYNC_TIME)); }
    // The end point travels as the address of a local, so it is valid only until Send returns. The
    // target id goes in lParam, and 0 stands for a shot without a chosen fish id in most of these
    // tests.
    LRESULT Fire(int x, int y, LPARAM target = 0) {
        POINT end{x, y};
        return Send(WM_FIRE_SHOT, reinterpret_cast<WPARAM>(&end), target);
    }
};

// --- start-up ---

TEST_F(EngineTableTest, RegistersTheGameAndTitlesTheMainWindow) {
    StartTable();
    const auto& registration = harness->Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, 500);
    EXPECT_EQ(registration->players, 4);
    EXPECT_EQ(registration->clientVersion, 0x06060003U);
    EXPECT_EQ(registration->title, u"Marlowen");
    CString title;
    AfxGetMainWnd()->GetWindowText(title);
    EXPECT_EQ(title, CString(u"Marlowen"));
}

// Volumes are held to the range -3000 to 0. The cases go one step past or well past each end, and
// the last one, -2999 and -1, lies just inside and must come through unchanged.
TEST_F(EngineTableTest, VolumesAreClampedAtStartAndWrittenBack) {
    struct Case {
        int music, sound, musicAfter, soundAfter;
    };
    for (const Case& c : {Case{-5000, 200, -3000, 0}, Case{1, -3001, 0, -3000}, Case{-2999, -1, -2999, -1}}) {
        StoreOptions(c.music, c.sound, 3);
        // The options are stored before the ones in memory are reset, so the colour index 3
        // checked below has to come from the store.
        ResetOptions();
        StartTable();
        EXPECT_EQ(GetGameOptions().nVolumeMusic, c.musicAfter);
        EXPECT_EQ(GetGameOptions().nVolumeSound, c.soundAfter);
        EXPECT_EQ(GetGameOptions().nColoerIndex, 3) << "the stored options are loaded";
        CGameOptionRecord reread;
        // Setting the key name is enough to load the stored values, so this fresh record shows
        // what the start wrote back and not just what it holds in memory.
        reread.SetKeyName(AppName().c_str());
        EXPECT_EQ(reread.nVolumeMusic, c.musicAfter);
        EXPECT_EQ(reread.nVolumeSound, c.soundAfter);
        // The table of this case is taken down before the next one stores its options and starts,
        // so no case sees the engine of the one before.
        harness.reset();
    }
}

// Two values are compared: the engine keeps the stored number as it is, while the level used for
// textures is clamped to 0 to 2. A stored 7 therefore stays 7 in force but loads level 2, and -1
// loads level 0.
TEST_F(EngineTableTest, TheStoredQualityLevelIsPutInForceAtStart) {
    for (int stored : {0, 1, 2, 7, -1}) {
        CGameOptionRecord options;
        // The key name is set before the field, because setting it loads the stored record and
        // would overwrite a quality level assigned earlier.
        options.SetKeyName(AppName().c_str());
        options.nQualityLevel = stored;
        options.SaveOptions();
        ResetOptions();
        StartTable();
        EXPECT_EQ(Engine().GetQualityInForce(), stored);
        EXPECT_EQ(GetQualityLevel(), std::clamp(stored, 0, 2));
        harness.reset();
    }
}

TEST_F(EngineTableTest, TheCustomBulletColourComesFromTheStoredHsv) {
    CGameOptionRecord stored;
    stored.SetKeyName(AppName().c_str());
    stored.crCurrentColor.hue = 120;
    stored.crCurrentColor.saturation = 1.0;
    stored.crCurrentColor.value = 0.5;
    stored.SaveOptions();
    StartTable();
    // The expected colour comes from the same converter the colour picker offers, so this checks
    // the road from the stored hue, saturation and value to the engine, not the conversion itself.
    EXPECT_EQ(Engine().GetCustomBulletColour(), CColorPicker::HsvToArgb(120, 1.0, 0.5));
}

TEST_F(EngineTableTest, WithoutOpenGl12TheStartFailsWithItsBoxAndClosesTheWindow) {
    app.withOpenGl = false;
    // The harness is built and started by hand so that the false result of Start can be checked,
    // and the OpenGL switch is set before that because the start is what looks at it.
    harness = std::make_unique<TableHarness>(app, FourChairs());
    EXPECT_FALSE(harness->Start());
    EXPECT_TRUE(BoxShown(u"您的显卡不支持OpenGL 1.2，请升级最新显卡驱动以后再试！"));
    EXPECT_TRUE(harness->Closed());
}

// --- the status record ---

TEST_F(EngineTableTest, StatusAtChairZeroTurnsTheTable) {
    StartTable();
    // The clock is moved first so that the time base set by the status record differs from the
    // time of the start.
    harness->Advance(777);
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status(1)));
    CTableView& view = View();
    EXPECT_EQ(Engine().GetTimeBase(), timeGetTime());
    EXPECT_EQ(view.m_meChair, ME);
    EXPECT_EQ(view.m_mePosition, 3);
    EXPECT_EQ(view.m_myGold, 5000);
    // The record is indexed by chair and the view by position, so each value must land on the
    // mirrored seat: chair 1 has gold 2000 and cannon level 1, and both are read at position 2.
    // Different values per chair make a missing turn visible.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD position = PositionOf(chair);
        EXPECT_EQ(view.m_seatGold[position], 1000 * (chair + 1)) << chair;
        EXPECT_EQ(view.m_cannonLevel[position], chair) << chair;
        EXPECT_EQ(view.m_propMode[position], chair == ACROSS ? 4 : -1) << chair;
    }
    EXPECT_EQ(view.m_shownScene, 1);
    EXPECT_EQ(view.m_newScene, 1);
    EXPECT_EQ(view.m_sceneSwitch, 0U);
    EXPECT_FLOAT_EQ(view.m_turtleProgress, 0.25f);
    EXPECT_EQ(view.m_shotCost[7], 8U);
    EXPECT_EQ(view.m_bulletSpeed[0], 8000U);
    EXPECT_EQ(view.m_levelCooldown[3], 200U);
    EXPECT_EQ(view.m_shotRange[5], 600U);
    EXPECT_EQ(view.m_energyThreshold, 100U);
    EXPECT_EQ(view.m_daraValue[13], 28U);
    EXPECT_EQ(view.m_propPrice[7], 80U);
    EXPECT_EQ(view.m_propBar.GetPropPrice(2), 30);
    EXPECT_EQ(view.m_propBar.GetPropCount(6), 7);
    EXPECT_EQ(view.GetEngineLink(), &Engine());
    // Only my chair's statistics.
    EXPECT_EQ(view.m_shotSpending, 100);
    EXPECT_EQ(view.m_propSpending, 200);
    EXPECT_EQ(view.m_caught[5], 10U);
    EXPECT_EQ(view.m_shots[2], 20U);
    EXPECT_EQ(view.m_levelSpending[2], 30U);
    EXPECT_EQ(view.m_turtleRunning, 0U);
}

TEST_F(EngineTableTest, StatusAtChairTwoKeepsTheChairsInTheirPlaces) {
    harness = std::make_unique<TableHarness>(app, FourChairs());
    // My chair has to be set before the start. Seen from chair 2 the table is not turned, so
    // position equals chair in the loop below, unlike the 3 - c rule used from chair 0.
    harness->SetMe(2);
    harness->Seat(2, u"丙", 7000, US_PLAYING, GENDER_MALE);
    ASSERT_TRUE(harness->Start());
    auto record = Status();
    record.turtleRunning = 1;
    ASSERT_TRUE(harness->DeliverStatus(GS_FREE, record));
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(View().m_seatGold[chair], 1000 * (chair + 1));
    }
    EXPECT_EQ(View().m_mePosition, 2);
    // The statistics are picked by my chair: the same field read 100 for chair 0 in the test above
    // and reads 102 here, so a fixed index 0 would be caught.
    EXPECT_EQ(View().m_shotSpending, 102) << "chair 2's statistics";
    EXPECT_EQ(View().m_turtleRunning, 1U);
}

TEST_F(EngineTableTest, TheRechargeLinkIsCopiedWithATerminator) {
    StartTable();
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    // The pointer is taken once and read again after the second status record. That works because
    // the texture store rewrites its buffer in place, and whoever holds the pointer sees the new
    // link.
    const WCHAR* link = GetTextureStore()->m_rechargeLink;
    EXPECT_EQ(std::u16string(link), std::u16string(255, u'x'));
    auto record = Status();
    std::fill(std::begin(record.rechargeLink), std::end(record.rechargeLink), 0);
    // The size of the literal counts its terminating zero, so the short link brings its own end;
    // the first record instead fills the field with x and relies on the copy to add one.
    std::memcpy(record.rechargeLink, u"http://pay/充值", sizeof(u"http://pay/充值"));
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, record));
    EXPECT_EQ(std::u16string(link), u"http://pay/充值");
}

TEST_F(EngineTableTest, StatusQueuesTheLoadingMusicUnderTheMusicGate) {
    StartTable();
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    CAudioManager* audio = GetAudioManager();
    EXPECT_EQ(audio->GetTrackCount(), 1U);
    EXPECT_TRUE(audio->IsPlaylistStarted()) << "music volume -1000 and sound allowed";
    EXPECT_EQ(TimesOpened("/Sound/LOAD_BACK.mp3"), 1);
    harness.reset();

    // The volume is closed both in memory and in the store, because the start loads the stored
    // options and would otherwise bring back the open value.
    GetGameOptions().nVolumeMusic = -3000;
    StoreOptions(-3000, 0, 0);
    StartTable();
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    EXPECT_FALSE(GetAudioManager()->IsPlaylistStarted()) << "-3000 closes the music gate";
}

TEST_F(EngineTableTest, ASecondStatusRecordRestoresTheTableAgain) {
    StartPlaying();
    // The clock moves on so that the second record must set the time base anew. Each changed field
    // differs from what StartPlaying put there, which shows that a later status record replaces
    // the state and does not only fill in a fresh table.
    harness->Advance(5000);
    auto record = Status(2);
    record.myGold = 123;
    record.seatGold[RIGHT] = 77;
    record.cannonLevel[RIGHT] = 6;
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, record));
    EXPECT_EQ(Engine().GetTimeBase(), timeGetTime());
    EXPECT_EQ(View().m_myGold, 123);
    EXPECT_EQ(View().m_seatGold[PositionOf(RIGHT)], 77);
    EXPECT_EQ(View().m_cannonLevel[PositionOf(RIGHT)], 6);
    EXPECT_EQ(View().m_newScene, 2);
    EXPECT_EQ(View().m_mePosition, 3);
}

// --- fish ---

TEST_F(EngineTableTest, SpawnsWaitForTheReleaseWhichMovesTheTimeBaseBack) {
    // Spawn records only fill a queue. The release first moves the time base by the delta and then
    // turns each queued entry into a fish whose start time is its own offset plus the new base, so
    // the order of these two steps shows in the start times.
    StartPlaying();
    SyncTime();
    const DWORD base = Engine().GetTimeBase();
    ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(11, 1, 1000), Spawn(12, 5, 3000, 2, 1)})));
    ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(13, 13, 0)})));
    // After 2000 ms the offset 1000 of fish 11 has already passed, yet no fish appears: only the
    // release empties the queue, never the clock.
    harness->Advance(2000);
    EXPECT_EQ(View().m_daraArray.GetCount(), 0);
    EXPECT_EQ(Engine().GetSpawnQueue().GetCount(), 3);

    auto release = ZeroedRecord<ReleaseDaraRecord>();
    // With a delta of 250 the base becomes base - 250, so fish 11 starts at base + 750 and fish 12
    // at base + 2750.
    release.delta = 250;
    ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, release));
    EXPECT_EQ(Engine().GetTimeBase(), base - 250);
    EXPECT_EQ(Engine().GetSpawnQueue().GetCount(), 0);
    const auto& fish = View().m_daraArray;
    ASSERT_EQ(fish.GetCount(), 3);
    EXPECT_EQ(fish.ElementAt(0)->id, 11U);
    EXPECT_EQ(fish.ElementAt(0)->startTime, 1000 + base - 250);
    EXPECT_EQ(fish.ElementAt(1)->id, 12U);
    EXPECT_EQ(fish.ElementAt(1)->kind, 5);
    EXPECT_EQ(fish.ElementAt(1)->reversed, 1U);
    EXPECT_EQ(fish.ElementAt(1)->startTime, 3000 + base - 250);
    EXPECT_EQ(fish.ElementAt(2)->id, 13U);

    // The deltas add up: 250 back and 100 forward leave the base at base - 150. The fish reference
    // is to the live array, so its count is read anew here.
    release.delta = -100;
    ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, release));
    EXPECT_EQ(Engine().GetTimeBase(), base - 150) << "a negative delta moves it on";
    EXPECT_EQ(fish.GetCount(), 3) << "an empty queue makes no fish";
}

TEST_F(EngineTableTest, CatchesNameFishByIdAndTheLargestKindPicksTheDeathSound) {
    StartPlaying();
    // The flag is set by hand because effect sounds, the death sound among them, stay silent until
    // the scene is ready.
    View().m_sceneReady = true;
    ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(31, 4, 0), Spawn(32, 9, 0)})));
    ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, ZeroedRecord<ReleaseDaraRecord>()));

    // A catch of an id that is not in the array is skipped for the fish but still takes part in
    // choosing the sound, as kind 0. The file number is the kind plus one, hence DIE_1.
    ASSERT_TRUE(DeliverBytes(SUB_S_CATCH_DARA, ListOf({Catch(RIGHT, 999, 50)})));
    EXPECT_EQ(View().m_daraArray.GetCount(), 2) << "an unknown id changes nothing";
    EXPECT_EQ(View().m_catchArray.GetCount(), 0);
    EXPECT_EQ(TimesOpened("/Sound/DIE_1.mp3"), 1) << "and counts as kind 0";

    // One list plays one sound, for the largest kind in it: fish 32 has kind 9, fish 31 kind 4 and
    // the unknown id 5 counts as 0, so DIE_10 is opened once. The caught fish keep the order of
    // the list, and the unknown id adds no entry.
    ASSERT_TRUE(
        DeliverBytes(SUB_S_CATCH_DARA, ListOf({Catch(RIGHT, 32, 90), Catch(ME, 31, 40), Catch(ME, 5, 1)})));
    EXPECT_EQ(View().m_daraArray.GetCount(), 0);
    ASSERT_EQ(View().m_catchArray.GetCount(), 2);
    EXPECT_EQ(View().m_catchArray.ElementAt(0)->viewPosition, PositionOf(RIGHT));
    EXPECT_EQ(View().m_catchArray.ElementAt(1)->viewPosition, PositionOf(ME));
    EXPECT_EQ(TimesOpened("/Sound/DIE_10.mp3"), 1);
}

TEST_F(EngineTableTest, LeaveAndTreasureCrabEventsReachTheFish) {
    StartPlaying();
    ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(41, 13, 0), Spawn(42, 2, 0)})));
    // A zeroed release has delta 0, so it turns the queue into fish without shifting the time
    // base.
    ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, ZeroedRecord<ReleaseDaraRecord>()));
    auto crab = ZeroedRecord<ChairRecord>();
    crab.chair = RIGHT;
    ASSERT_TRUE(Deliver(SUB_S_TREASURE_CRAB, crab));
    EXPECT_EQ(View().m_crabPosition, PositionOf(RIGHT));
    EXPECT_EQ(View().m_treasureCrab, 1U);
    ASSERT_TRUE(harness->DeliverGame(SUB_S_REMOVE_TREASURE_CRAB));
    ASSERT_TRUE(harness->DeliverGame(SUB_S_DARA_LEAVE));
    // Fish still in the array after the leave event must have lost their ids 41 and 42, so that a
    // later record naming those ids cannot find them.
    for (int i = 0; i < View().m_daraArray.GetCount(); ++i) {
        EXPECT_EQ(View().m_daraArray.ElementAt(i)->id, NO_TARGET_DARA);
    }
    ASSERT_TRUE(harness->DeliverGame(SUB_S_BOMB_DARA));
    EXPECT_EQ(View().m_bombDara, 1U);
}

// --- the shot road ---

TEST_F(EngineTableTest, AShotMakesMyBulletAndSendsUp102) {
    StartPlaying();
    // Two shots show the numbering: the sequence starts at 0 and goes up by one with each shot,
    // and the counter afterwards holds 2, the number the next shot will take. The second shot also
    // carries a target other than 0.
    Fire(300, 200);
    Fire(310, 210, 0x7FFFFFFF);
    const auto sends = SentWith(SUB_C_FIRE);
    ASSERT_EQ(sends.size(), 2U);
    // The whole record is compared as bytes, which pins the field order and packing as well as the
    // values: colour, prop mode, target, sequence and end point. The prop mode is -1 when no
    // cannon prop is selected.
    EXPECT_EQ(sends[0].data, BytesOf(FireRequest{0xFFFF0000, -1, 0, 0, PackedPoint{300, 200}}));
    EXPECT_EQ(sends[1].data, BytesOf(FireRequest{0xFFFF0000, -1, 0x7FFFFFFF, 1, PackedPoint{310, 210}}));
    ASSERT_EQ(View().m_shotArray.GetCount(), 2);
    const CBulletMover& shot = *View().m_shotArray.ElementAt(0);
    EXPECT_EQ(shot.chair, ME);
    EXPECT_EQ(shot.viewPosition, 3);
    EXPECT_EQ(shot.sequence, 0U);
    EXPECT_EQ(shot.cannonLevel, 0) << "my chair's level from the status";
    EXPECT_EQ(Engine().GetLastFireTime(), timeGetTime());
    EXPECT_EQ(Engine().GetFireSequence(), 2);
}

TEST_F(EngineTableTest, TheEndPointIsCutTo16Bits) {
    StartPlaying();
    // Only the low 16 bits of each coordinate are kept: 0x12345 becomes 0x2345 and -1 becomes
    // 0xFFFF. The values are cut, not clamped.
    Fire(0x12345, -1);
    const auto request = Sent<FireRequest>(SentWith(SUB_C_FIRE).at(0));
    EXPECT_EQ(request.end.x, 0x2345);
    EXPECT_EQ(request.end.y, 0xFFFF);
}

// The sequence runs from 0 to 0x7FFFFFFE and then starts over, so 0x7FFFFFFF is never given to a
// shot. The step is a static function, which lets the wrap be tested without a table or two
// billion shots.
TEST_F(EngineTableTest, TheFireSequenceWrapsBefore0x7FFFFFFF) {
    EXPECT_EQ(CClientEngine::FollowingSequence(0), 1);
    EXPECT_EQ(CClientEngine::FollowingSequence(0x7FFFFFFD), 0x7FFFFFFE);
    EXPECT_EQ(CClientEngine::FollowingSequence(0x7FFFFFFE), 0);
}

TEST_F(EngineTableTest, ShotColoursFollowTheColourIndex) {
    StartPlaying();
    GetGameOptions().crCurrentColor = CustomColour{240, 0, 1.0, 1.0};
    // The engine keeps the custom colour already converted, so a change of the stored hue needs
    // this message before a shot shows it. The colour index needs none: the loop below changes it
    // directly and the next shot follows.
    Send(WM_OPTION_CHANGE, 0, 0);
    const DWORD custom = CColorPicker::HsvToArgb(240, 1.0, 1.0);
    struct Case {
        int index;
        DWORD colour;
    };
    // Indexes 0 to 4 have fixed colours and 5 is the random one tested separately. Any other index
    // tried, below or above the range, falls back to the custom colour.
    for (const Case& c : {Case{0, 0xFFFF0000}, Case{1, 0xFFFFFF00}, Case{2, 0xFF0000FF}, Case{3, 0xFF00FF00},
                          Case{4, 0xFFFF00FF}, Case{6, custom}, Case{-1, custom}, Case{99, custom}}) {
        GetGameOptions().nColoerIndex = c.index;
        Fire(100, 100);
        EXPECT_EQ(Sent<FireRequest>(SentWith(SUB_C_FIRE).back()).colour, c.colour) << c.index;
    }
}

TEST_F(EngineTableTest, RandomShotColoursNeverReach255) {
    StartPlaying();
    GetGameOptions().nColoerIndex = 5;
    // The 300 shots give 900 channel values. If 255 came up as often as any other of 256 values, a
    // run of this length would show it about 97 times in 100.
    for (int i = 0; i < 300; ++i) {
        Fire(100, 100);
    }
    for (const SentRecord& sent : SentWith(SUB_C_FIRE)) {
        const DWORD colour = Sent<FireRequest>(sent).colour;
        // The alpha byte must be full in each colour; only the three colour channels are random,
        // each from 0 to 254.
        EXPECT_EQ(colour >> 24, 0xFFU);
        EXPECT_LT((colour >> 16) & 0xFF, 255U);
        EXPECT_LT((colour >> 8) & 0xFF, 255U);
        EXPECT_LT(colour & 0xFF, 255U);
    }
}

TEST_F(EngineTableTest, MyOwnShotSoundFollowsMyCannonAndPropMode) {
    StartPlaying();
    View().m_sceneReady = true;
    Fire(100, 100);
    EXPECT_EQ(TimesOpened("/Sound/SHELL_1.mp3"), 1) << "level 0";
    // View arrays are indexed by position, so 3 is my seat. A prop mode on the seat replaces the
    // sound of the cannon level, whose file number is the level plus one.
    View().m_propMode[3] = 5;
    Fire(100, 100);
    EXPECT_EQ(TimesOpened("/Sound/PROP_GUN.mp3"), 1);
    View().m_sceneReady = false;
    Fire(100, 100);
    EXPECT_EQ(TimesOpened("/Sound/PROP_GUN.mp3"), 1) << "no effects before the scene is ready";
}

TEST_F(EngineTableTest, TheHitReportCarriesTheTimeSinceTheBase) {
    StartPlaying();
    SyncTime();
    harness->Advance(1234);
    auto hit = ZeroedRecord<HitDaraRequest>();
    hit.bulletSequence = 7;
    hit.net = PackedPoint{100, 200};
    // A wrong time is planted on purpose: the engine must overwrite it with the time since the
    // base, 1234 here, and leave the sequence and the net point as the view gave them.
    hit.time = 999;
    Send(WM_HIT_DARA, reinterpret_cast<WPARAM>(&hit));
    const auto sends = SentWith(SUB_C_HIT_DARA);
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(sends[0].data, BytesOf(HitDaraRequest{7, PackedPoint{100, 200}, 1234}));
}

TEST_F(EngineTableTest, MyOwnShotComingBackOnlyMeasuresMyLatency) {
    StartPlaying();
    Fire(200, 200);
    harness->Advance(85);
    ASSERT_TRUE(Deliver(SUB_S_USER_FIRE, UserFire(ME, 0)));
    EXPECT_EQ(View().m_shotArray.GetCount(), 1) << "no second bullet";
    EXPECT_EQ(View().m_latency[3], 85U);
}

TEST_F(EngineTableTest, AnotherPlayersShotFliesWithItsSound) {
    StartPlaying();
    View().m_sceneReady = true;
    ASSERT_TRUE(Deliver(SUB_S_USER_FIRE, UserFire(RIGHT, 4)));
    ASSERT_EQ(View().m_shotArray.GetCount(), 1);
    const CBulletMover& shot = *View().m_shotArray.ElementAt(0);
    EXPECT_EQ(shot.chair, RIGHT);
    EXPECT_EQ(shot.viewPosition, PositionOf(RIGHT));
    EXPECT_EQ(shot.sequence, 41U);
    EXPECT_EQ(shot.colour, 0xFF123456U);
    EXPECT_EQ(TimesOpened("/Sound/SHELL_5.mp3"), 1);
    // Cannon level 7 alone would ask for SHELL_8, but the prop mode in the record decides first
    // and gives the prop sound.
    ASSERT_TRUE(Deliver(SUB_S_USER_FIRE, UserFire(ACROSS, 7, 4)));
    EXPECT_EQ(TimesOpened("/Sound/PROP_GUN.mp3"), 1) << "the across seat is in rebound mode";
}

// --- seat events ---

TEST_F(EngineTableTest, MyOwnSeatEventsAreSkipped) {
    StartPlaying();
    auto cannon = ZeroedRecord<ChangeCannonRecord>();
    cannon.chair = ME;
    cannon.cannonLevel = 6;
    auto mode = ZeroedRecord<SeatPropModeRecord>();
    mode.chair = ME;
    mode.propMode = 6;
    auto gift = ZeroedRecord<ChairPointRecord>();
    gift.chair = ME;
    gift.point = PackedPoint{400, 300};
    ASSERT_TRUE(Deliver(SUB_S_CHANGE_CANNON, cannon));
    ASSERT_TRUE(Deliver(SUB_S_SEAT_PROP_MODE, mode));
    ASSERT_TRUE(Deliver(SUB_S_GIFT_SHOT, gift));
    ASSERT_TRUE(Deliver(SUB_S_PIERCE_SHOT, gift));
    EXPECT_EQ(View().m_cannonLevel[3], 0);
    EXPECT_EQ(View().m_propMode[3], -1);
    EXPECT_EQ(View().m_giftArmed[3], 0U);
    EXPECT_EQ(View().m_giftFiring[3], 0U);

    // The same records are now aimed at another chair, which proves that the chair, and not the
    // contents, made the engine skip them above.
    cannon.chair = mode.chair = gift.chair = RIGHT;
    ASSERT_TRUE(Deliver(SUB_S_CHANGE_CANNON, cannon));
    ASSERT_TRUE(Deliver(SUB_S_SEAT_PROP_MODE, mode));
    ASSERT_TRUE(Deliver(SUB_S_GIFT_SHOT, gift));
    const WORD right = PositionOf(RIGHT);
    EXPECT_EQ(View().m_cannonLevel[right], 6);
    EXPECT_EQ(View().m_propMode[right], 6);
    EXPECT_EQ(View().m_giftArmed[right], 1U);
    // The pierce shot is sent apart from the others because it clears the armed flag, which
    // therefore has to be checked before it.
    ASSERT_TRUE(Deliver(SUB_S_PIERCE_SHOT, gift));
    EXPECT_EQ(View().m_giftFiring[right], 1U);
    EXPECT_EQ(View().m_giftArmed[right], 0U) << "the pierce shot clears the armed gift shot";
}

TEST_F(EngineTableTest, RefreshTakesTheUsersScoreOrZeroForAnEmptyChair) {
    StartPlaying();
    auto refresh = ZeroedRecord<ChairRecord>();
    refresh.chair = RIGHT;
    ASSERT_TRUE(Deliver(SUB_S_USER_REFRESH, refresh));
    // The status gave this chair 2000; 6000 is the score of the user sitting there, so the refresh
    // reads the user and not the last record. For the empty chair the 4000 from the status falls
    // to 0.
    EXPECT_EQ(View().m_seatGold[PositionOf(RIGHT)], 6000);
    refresh.chair = EMPTY;
    ASSERT_TRUE(Deliver(SUB_S_USER_REFRESH, refresh));
    EXPECT_EQ(View().m_seatGold[PositionOf(EMPTY)], 0);
}

// Unlike the cannon, prop mode and gift records, a latency record for my own chair is taken too.
// Each chair gets its own number, so a value on the wrong position would be noticed.
TEST_F(EngineTableTest, LatencyReachesEverySeatMineIncluded) {
    StartPlaying();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        auto latency = ZeroedRecord<UserLatencyRecord>();
        latency.chair = chair;
        latency.latency = 10 + chair;
        ASSERT_TRUE(Deliver(SUB_S_USER_LATENCY, latency));
        EXPECT_EQ(View().m_latency[PositionOf(chair)], 10U + chair);
    }
}

// An award only puts up a coin stack and leaves the seat's gold alone. The gold record changes my
// own gold by a signed amount: 5000 - 700 = 4300.
TEST_F(EngineTableTest, AwardsAndGoldReachTheSeats) {
    StartPlaying();
    auto award = ZeroedRecord<ScoreAwardRecord>();
    award.chair = RIGHT;
    award.amount = 300;
    award.style = 1;
    ASSERT_TRUE(Deliver(SUB_S_SCORE_AWARD, award));
    EXPECT_NE(View().m_coinStack[PositionOf(RIGHT)], nullptr);
    EXPECT_EQ(View().m_seatGold[PositionOf(RIGHT)], 2000) << "not added";
    auto gold = ZeroedRecord<AddGoldRecord>();
    gold.amount = -700;
    ASSERT_TRUE(Deliver(SUB_S_ADD_GOLD, gold));
    EXPECT_EQ(View().m_myGold, 4300);
}

// The net has to come first, since the breaker can only be seen to work on a seat that is frozen.
// The target chair decides the seat, not the chair of the user who used the prop.
TEST_F(EngineTableTest, AnIceNetThenABreakerOnMe) {
    StartPlaying();
    auto effect = ZeroedRecord<PropEffectRecord>();
    effect.userChair = RIGHT;
    effect.targetChair = ME;
    effect.effect = EFFECT_ICE_NET;
    ASSERT_TRUE(Deliver(SUB_S_PROP_EFFECT, effect));
    EXPECT_TRUE(View().IsFrozen(3));
    EXPECT_EQ(View().m_effectState[3], 0);
    effect.effect = EFFECT_ICE_BREAKER;
    ASSERT_TRUE(Deliver(SUB_S_PROP_EFFECT, effect));
    EXPECT_FALSE(View().IsFrozen(3));
    EXPECT_EQ(View().m_effectState[3], 1);
}

TEST_F(EngineTableTest, BonusWheelValuesPickTheirSegment) {
    StartPlaying();
    View().m_sceneReady = true;
    auto wheel = ZeroedRecord<BonusWheelRecord>();
    wheel.chair = RIGHT;
    wheel.value = 500;
    ASSERT_TRUE(Deliver(SUB_S_BONUS_WHEEL, wheel));
    ASSERT_NE(View().m_bonusWheel[PositionOf(RIGHT)], nullptr);
    EXPECT_EQ(View().m_bonusWheel[PositionOf(RIGHT)]->segment, 6);
    EXPECT_EQ(TimesOpened("/Sound/SMALL_BEGIN.mp3"), 1);
    // The value 3 belongs to no segment. It also removes the wheel left by the value 500, so a
    // seat never goes on showing an old result.
    wheel.value = 3;
    ASSERT_TRUE(Deliver(SUB_S_BONUS_WHEEL, wheel));
    EXPECT_EQ(View().m_bonusWheel[PositionOf(RIGHT)], nullptr);
}

// --- the golden turtle ---

TEST_F(EngineTableTest, TheGoldenTurtleGameFromStartToResult) {
    StartPlaying();
    auto progress = ZeroedRecord<TurtleProgressRecord>();
    progress.progress = 1.0f;
    ASSERT_TRUE(Deliver(SUB_S_TURTLE_PROGRESS, progress));
    EXPECT_FLOAT_EQ(View().m_turtleProgress, 1.0f);

    auto start = ZeroedRecord<TurtleStartRecord>();
    start.turtleShell = 3;
    // The two shells of a pair differ by 2 modulo 5, so no pair swaps a shell with itself. Entry
    // 29 gives 29 % 5 = 4 and 31 % 5 = 1, the second of which is checked below.
    for (int i = 0; i < SWAP_PAIR_COUNT; ++i) {
        start.pairs[i] = ShellPair{static_cast<BYTE>(i % 5), static_cast<BYTE>((i + 2) % 5)};
    }
    ASSERT_TRUE(Deliver(SUB_S_TURTLE_START, start));
    EXPECT_EQ(View().m_turtleStarted, 1U);
    EXPECT_EQ(View().m_turtleShell, 3U);
    EXPECT_EQ(View().m_swapPairs[29].second, 1);
    for (CBezierMover* shell : View().m_shells) {
        EXPECT_NE(shell, nullptr);
    }

    auto countdown = ZeroedRecord<TurtleCountdownRecord>();
    // Without a valid chair and shell the record only starts the countdown. The next record, with
    // a chair and a shell, reports another player's choice.
    countdown.chair = INVALID_CHAIR;
    countdown.shell = NO_SHELL;
    countdown.seconds = 10;
    View().m_choiceOpen = 1; // the swaps (per-frame step) are done
    ASSERT_TRUE(Deliver(SUB_S_TURTLE_COUNTDOWN, countdown));
    countdown.chair = RIGHT;
    countdown.shell = 2;
    ASSERT_TRUE(Deliver(SUB_S_TURTLE_COUNTDOWN, countdown));
    EXPECT_EQ(View().m_shellChoice[PositionOf(RIGHT)], 2U);
    EXPECT_EQ(View().m_highlightedShell, 2U);

    // Ten seconds become a timer of 10000 ms: at 9999 the choice is still open, and the next
    // millisecond closes it.
    harness->Advance(9999);
    EXPECT_EQ(View().m_choiceOpen, 1U);
    harness->Advance(1);
    EXPECT_EQ(View().m_choiceOpen, 0U) << "timer 107 closes the choice after the countdown";

    Send(WM_TURTLE_CHOICE, 4);
    EXPECT_EQ(View().m_shellChoice[3], 4U);
    const auto choices = SentWith(SUB_C_TURTLE_CHOICE);
    ASSERT_EQ(choices.size(), 1U);
    EXPECT_EQ(choices[0].data, BytesOf(ValueRequest{4}));

    auto result = ZeroedRecord<TurtleResultRecord>();
    for (int i = 0; i < SHELL_COUNT; ++i) {
        // Prizes belong to shells and awards to chairs. Shell 4 gets 100 * 5 = 500. My award of
        // 900 goes to both my gold, 5000 to 5900, and my seat, 1000 to 1900, while a chair with
        // award 0 keeps what it had.
        result.prize[i] = 100 * (i + 1);
    }
    result.award[ME] = 900;
    result.award[RIGHT] = 50;
    ASSERT_TRUE(Deliver(SUB_S_TURTLE_RESULT, result));
    EXPECT_EQ(View().m_myGold, 5900);
    EXPECT_EQ(View().m_seatGold[PositionOf(ME)], 1900);
    EXPECT_EQ(View().m_seatGold[PositionOf(RIGHT)], 2050);
    EXPECT_EQ(View().m_seatGold[PositionOf(EMPTY)], 4000);
    EXPECT_EQ(View().m_shells[4]->prize, 500);
    EXPECT_EQ(View().m_turtleRunning, 0U);
    // The result stays up for 3000 ms. The turtle stops running at once, but the game counts as
    // started until the timer fires, which also clears the choices.
    harness->Advance(2999);
    EXPECT_EQ(View().m_turtleStarted, 1U);
    harness->Advance(1);
    EXPECT_EQ(View().m_turtleStarted, 0U) << "timer 106 ends the game";
    EXPECT_EQ(View().m_shellChoice[3], NO_SHELL);
}

TEST_F(EngineTableTest, AHugeCountdownDoesNotOverflowItsMilliseconds) {
    StartPlaying();
    auto countdown = ZeroedRecord<TurtleCountdownRecord>();
    countdown.chair = INVALID_CHAIR;
    countdown.shell = NO_SHELL;
    // Multiplied by 1000 in 32 bits, this number would wrap to -1000. The seconds are instead cut
    // to 2147483, the whole part of 2147483647 / 1000, and the notice shows the number after the
    // cut.
    countdown.seconds = 0x7FFFFFFF;
    View().m_choiceOpen = 1;
    EXPECT_TRUE(Deliver(SUB_S_TURTLE_COUNTDOWN, countdown));
    const auto& notices = NoticeList();
    ASSERT_EQ(notices.GetCount(), 1);
    EXPECT_EQ(notices.ElementAt(0)->m_text, CString(u"2147483秒以后结束选择。"))
        << "the longest countdown a timer holds";
    harness->Advance(60000);
    EXPECT_EQ(View().m_choiceOpen, 1U) << "the choice stays open";
}

// --- scene and music ---

TEST_F(EngineTableTest, ASceneChangeAnimatesAndSwitchesTheMusic) {
    StartPlaying();
    auto scene = ZeroedRecord<ChangeSceneRecord>();
    // The old scene 1 stays on show while the new one is noted and the switch runs. The music does
    // not wait for it: scene 2 plays file 03, and the loading track is replaced, so the playlist
    // still has one entry.
    scene.scene = 2;
    ASSERT_TRUE(Deliver(SUB_S_CHANGE_SCENE, scene));
    EXPECT_EQ(View().m_shownScene, 1);
    EXPECT_EQ(View().m_newScene, 2);
    EXPECT_EQ(View().m_sceneSwitch, 1U);
    EXPECT_EQ(TimesOpened("/Sound/CHANGE_SCENE.wav"), 1) << "the scene change sound needs no ready scene";
    EXPECT_EQ(TimesOpened("/Sound/MUSIC_BACK_03.mp3"), 1);
    EXPECT_EQ(GetAudioManager()->GetTrackCount(), 1U);

    Send(WM_CHANGE_MUSIC, 0);
    EXPECT_EQ(TimesOpened("/Sound/MUSIC_BACK_01.mp3"), 1);
    Send(WM_CHANGE_MUSIC, 3);
    EXPECT_EQ(TimesOpened("/Sound/MUSIC_BACK_04.mp3"), 0) << "there is no fourth scene";
}

TEST_F(EngineTableTest, QuickVoicesPlayTheirFileUnderTheGate) {
    StartPlaying();
    View().m_sceneReady = true;
    auto voice = ZeroedRecord<QuickVoiceRecord>();
    // The file name is 00 followed by the phrase plus one, not padded to a fixed width, so 9 gives
    // 0010. Phrases 0 to 9 exist; 10 is refused, and so is 0xFFFFFFFF, which would wrap to 0 when
    // one is added.
    for (DWORD phrase : {0U, 9U, 10U, 0xFFFFFFFFU}) {
        voice.phrase = phrase;
        ASSERT_TRUE(Deliver(SUB_S_QUICK_VOICE, voice));
    }
    EXPECT_EQ(TimesOpened("/Sound/001.mp3"), 1);
    EXPECT_EQ(TimesOpened("/Sound/0010.mp3"), 1);
    EXPECT_EQ(TimesOpened("/Sound/0011.mp3"), 0);
    GetGameOptions().nVolumeSound = -3000;
    voice.phrase = 1;
    ASSERT_TRUE(Deliver(SUB_S_QUICK_VOICE, voice));
    EXPECT_EQ(TimesOpened("/Sound/002.mp3"), 0) << "-3000 closes the effect gate";
}

TEST_F(EngineTableTest, SoundGates) {
    StartPlaying();
    CGameOptionRecord& options = GetGameOptions();
    struct Case {
        int allow, sound, music;
        bool ready, effects, effectsWithoutScene, musicOn;
    };
    // Effects need sound allowed, a volume above -3000 and, unless the caller passes false, a
    // ready scene. Music needs permission and its own volume above -3000, but no scene. The last
    // case separates the two volumes and the scene condition.
    for (const Case& c :
         {Case{1, 0, 0, true, true, true, true}, Case{1, -2999, -2999, true, true, true, true},
          Case{1, -3000, -3000, true, false, false, false}, Case{0, 0, 0, true, false, false, false},
          Case{1, 0, -3000, false, false, true, false}}) {
        // The options are changed in place without a message, so the gates must read them at each
        // call and not keep a result.
        options.bDaraAllowSound = c.allow;
        options.nVolumeSound = c.sound;
        options.nVolumeMusic = c.music;
        View().m_sceneReady = c.ready;
        EXPECT_EQ(Engine().IsEffectSoundOn(), c.effects);
        EXPECT_EQ(Engine().IsEffectSoundOn(false), c.effectsWithoutScene);
        EXPECT_EQ(Engine().IsMusicOn(), c.musicOn);
    }
}

// --- my other actions ---

TEST_F(EngineTableTest, CannonChangesPropsAndGiftShotsSendTheirRecords) {
    StartPlaying();
    SyncTime();
    Send(WM_CHANGE_CANNON, 5);
    // Level 8 is refused before anything is sent, so the one record seen is that of level 5.
    Send(WM_CHANGE_CANNON, 8);
    ASSERT_EQ(SentWith(SUB_C_CHANGE_CANNON).size(), 1U);
    EXPECT_EQ(SentWith(SUB_C_CHANGE_CANNON)[0].data, std::vector<BYTE>{5});

    // The view names the target by position and the server wants a chair, so the engine turns 2
    // back into 1. The two bytes between the fields must be sent as zero.
    Send(WM_USE_PROP_ON_USER, 1, PositionOf(RIGHT));
    ASSERT_EQ(SentWith(SUB_C_USE_PROP_ON_USER).size(), 1U);
    EXPECT_EQ(SentWith(SUB_C_USE_PROP_ON_USER)[0].data, BytesOf(UsePropOnUserRequest{RIGHT, {0, 0}, 1}));

    POINT aim{600, 100};
    Send(WM_GIFT_SHOT, reinterpret_cast<WPARAM>(&aim));
    EXPECT_EQ(View().m_giftArmed[3], 1U);
    ASSERT_EQ(SentWith(SUB_C_GIFT_SHOT).size(), 1U);
    EXPECT_EQ(SentWith(SUB_C_GIFT_SHOT)[0].data, BytesOf(GiftShotRequest{PackedPoint{600, 100}}));

    // No time has passed since the sync, so this step alone makes up the 400 in the pierce record,
    // and the 100 added later brings the time report to 500.
    harness->Advance(400);
    POINT pivot{700, 740};
    Send(WM_PIERCE_SHOT, reinterpret_cast<WPARAM>(&pivot), reinterpret_cast<LPARAM>(&aim));
    EXPECT_EQ(View().m_giftArmed[3], 0U);
    EXPECT_EQ(View().m_giftFiring[3], 1U);
    ASSERT_EQ(SentWith(SUB_C_PIERCE_SHOT).size(), 1U);
    EXPECT_EQ(SentWith(SUB_C_PIERCE_SHOT)[0].data,
              BytesOf(PierceShotRequest{PackedPoint{700, 740}, PackedPoint{600, 100}, 400}));

    harness->Advance(100);
    Send(WM_REPORT_TIME);
    EXPECT_EQ(SentWith(SUB_C_REPORT_TIME).at(0).data, BytesOf(ValueRequest{500}));
    Send(WM_QUICK_VOICE, 6);
    EXPECT_EQ(SentWith(SUB_C_QUICK_VOICE).at(0).data, BytesOf(ValueRequest{6}));
}

TEST_F(EngineTableTest, BuyingAPropSpendsGoldOrShowsTheFailureBox) {
    StartPlaying();
    View().m_propBar.CreatePropBar(nullptr);
    // The status record is delivered again once the bar exists, so that the purchases below work
    // with its prices and counts.
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    Send(WM_BUY_PROP, 2, 0);
    EXPECT_TRUE(SentWith(SUB_C_BUY_PROP).empty()) << "count 0 buys nothing";

    // Ten pieces at 30 cost 300, taken from my gold at once without waiting for the server, and
    // the count goes from 3 to 13.
    Send(WM_BUY_PROP, 2, 10);
    ASSERT_EQ(SentWith(SUB_C_BUY_PROP).size(), 1U);
    EXPECT_EQ(SentWith(SUB_C_BUY_PROP)[0].data, BytesOf(BuyPropRequest{10, 2}));
    EXPECT_EQ(View().m_myGold, 5000 - 300);
    EXPECT_EQ(View().m_propBar.GetPropCount(2), 3 + 10);

    CString tip;
    // The failure box is modal and Send returns only after it closes, so the script that reads its
    // text has to be queued beforehand.
    ModalScript::Queue([&tip](ModalLoop& loop) {
        ASSERT_NE(loop.dialog, nullptr);
        tip = static_cast<CDialogMessage*>(loop.dialog)->GetText();
    });
    // A thousand pieces at 80 cost 80000, far more than the 4700 left, so nothing is sent and the
    // gold stays.
    Send(WM_BUY_PROP, 7, 1000);
    EXPECT_EQ(SentWith(SUB_C_BUY_PROP).size(), 1U);
    EXPECT_EQ(tip, CString(u"购买失败！"));
    EXPECT_EQ(View().m_myGold, 4700);
}

TEST_F(EngineTableTest, ChoosingAPropSendsTheModeInForce) {
    StartPlaying();
    View().m_propBar.CreatePropBar(nullptr);
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    Send(WM_USE_PROP, 4);
    Send(WM_USE_PROP, 4);
    // Choosing -1 when nothing is selected still sends a record, so there are three sends for
    // three messages.
    Send(WM_USE_PROP, static_cast<WPARAM>(-1));
    const auto sends = SentWith(SUB_C_USE_PROP);
    ASSERT_EQ(sends.size(), 3U);
    EXPECT_EQ(sends[0].data, BytesOf(UsePropRequest{4}));
    EXPECT_EQ(sends[1].data, BytesOf(UsePropRequest{-1})) << "the selected prop again deselects it";
    EXPECT_EQ(sends[2].data, BytesOf(UsePropRequest{-1}));
}

TEST_F(EngineTableTest, ASelectedCannonPropModesMyShot) {
    StartPlaying();
    View().m_propBar.CreatePropBar(nullptr);
    ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, Status()));
    // The prop is selected on the bar directly, so the shot must ask the bar for the mode when it
    // is fired. A cannon prop also replaces the level of my bullet with PROP_SHOT_LEVEL.
    View().m_propBar.SelectProp(5);
    Fire(100, 100, 0x7FFFFFFF);
    const auto request = Sent<FireRequest>(SentWith(SUB_C_FIRE).at(0));
    EXPECT_EQ(request.propMode, 5);
    EXPECT_EQ(View().m_shotArray.ElementAt(0)->cannonLevel, PROP_SHOT_LEVEL);
    View().m_propBar.SelectProp(1);
    Fire(100, 100);
    EXPECT_EQ(Sent<FireRequest>(SentWith(SUB_C_FIRE).at(1)).propMode, -1) << "an ice net is no cannon mode";
}

// --- looking on ---

TEST_F(EngineTableTest, ALookerSendsNothingButTheTurtleChoiceTimeAndVoice) {
    StartPlaying(true);
    SyncTime();
    POINT point{100, 100};
    Fire(100, 100);
    auto hit = ZeroedRecord<HitDaraRequest>();
    Send(WM_HIT_DARA, reinterpret_cast<WPARAM>(&hit));
    Send(WM_CHANGE_CANNON, 3);
    Send(WM_USE_PROP_ON_USER, 1, 2);
    Send(WM_BUY_PROP, 1, 1);
    Send(WM_USE_PROP, 3);
    Send(WM_GIFT_SHOT, reinterpret_cast<WPARAM>(&point));
    Send(WM_PIERCE_SHOT, reinterpret_cast<WPARAM>(&point), reinterpret_cast<LPARAM>(&point));
    // An empty send list alone would not show where a message was stopped, because the frame holds
    // back a looker's records anyway. The unchanged bullets, gold, gift flag and sequence show
    // that the engine itself turned these actions away.
    EXPECT_EQ(View().m_shotArray.GetCount(), 0);
    EXPECT_EQ(View().m_myGold, 5000);
    EXPECT_EQ(View().m_giftArmed[3], 0U);
    EXPECT_EQ(Engine().GetFireSequence(), 0);

    Send(WM_TURTLE_CHOICE, 2);
    Send(WM_REPORT_TIME);
    Send(WM_QUICK_VOICE, 1);
    EXPECT_EQ(View().m_shellChoice[3], 2U) << "the choice is still taken";
    EXPECT_TRUE(GameSends().empty()) << "and the frame keeps a looker's records";
}

// --- options ---

TEST_F(EngineTableTest, OptionsFromTheSettingsWindowApplyAndSave) {
    StartPlaying();
    CSettingsWindow& settings = View().m_settingsWindow;
    // The second argument picks the volume: 0 for music, 1 for sound.
    settings.SetVolume(-1500, 0);
    settings.SetVolume(-200, 1);
    settings.SetColorIndex(4);
    settings.SetMute(1);
    settings.SetQualityLevel(2);
    // With wParam 1 the values are taken from the settings window; only lParam 1 also saves them.
    // Muting clears the allow flag, which closes the music gate although the volume is open.
    Send(WM_OPTION_CHANGE, 1, 0);
    CGameOptionRecord& options = GetGameOptions();
    EXPECT_EQ(options.nVolumeMusic, -1500);
    EXPECT_EQ(options.nVolumeSound, -200);
    EXPECT_EQ(options.nColoerIndex, 4);
    EXPECT_EQ(options.bDaraAllowSound, 0);
    EXPECT_FALSE(Engine().IsMusicOn());
    CGameOptionRecord stored;
    stored.SetKeyName(AppName().c_str());
    EXPECT_EQ(stored.nColoerIndex, 0) << "not saved without lParam 1";

    settings.SetMute(0);
    Send(WM_OPTION_CHANGE, 1, 1);
    stored.LoadOptions();
    EXPECT_EQ(stored.nColoerIndex, 4);
    EXPECT_EQ(stored.nVolumeMusic, -1500);
    EXPECT_EQ(stored.bDaraAllowSound, 1);
    EXPECT_EQ(Engine().GetQualityInForce(), 2) << "the same quality reloads nothing";
}

// Applying and saving are separate steps: a new quality is held back until the save, which reloads
// the textures and clears the ready flag.
TEST_F(EngineTableTest, ANewQualityLevelReloadsTheTexturesOnce) {
    StartPlaying();
    View().m_sceneReady = true;
    View().m_settingsWindow.SetQualityLevel(0);
    Send(WM_OPTION_CHANGE, 1, 0);
    EXPECT_EQ(Engine().GetQualityInForce(), 2) << "the quality takes effect when saved";
    EXPECT_TRUE(View().m_sceneReady);
    Send(WM_OPTION_CHANGE, 1, 1);
    EXPECT_EQ(Engine().GetQualityInForce(), 0);
    EXPECT_EQ(GetQualityLevel(), 0) << "the textures load at the new level";
    EXPECT_EQ(GetGameOptions().nQualityLevel, 0);
    EXPECT_FALSE(View().m_sceneReady) << "the textures reload";
    // The flag is raised by hand so that a second reload would be seen to clear it.
    View().m_sceneReady = true;
    Send(WM_OPTION_CHANGE, 1, 1);
    EXPECT_TRUE(View().m_sceneReady) << "the same level again reloads nothing";
}

} // namespace
} // namespace Dara::tabletests
