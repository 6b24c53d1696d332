// The road of my shot through the engine and the per-frame step: the shot goes up, its bullet meets a
// fish, the net reports once with the time since the time base, and the server's catch pays when the
// coins reach my cannon; a bomb fish of mine reports the time once.
#include "DaraEngineTable.h"

#include <string>

namespace Dara::tabletests {
namespace {

class ShotRoadTest : public DaraEngineTable {
protected:
    void SetUp() override {
        DaraEngineTable::SetUp();
        WriteHeldFishPath();
    }
    void StartWithFish(BYTE kind) {
        StartPlaying();
        View().m_sceneReady = true;
        ASSERT_TRUE(harness->DeliverGame(SUB_S_SYNC_TIME));
        timeBase = timeGetTime();
        ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(31, kind, 0)})));
        ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, ZeroedRecord<ReleaseDaraRecord>()));
        ASSERT_EQ(View().m_daraArray.GetCount(), 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            harness->Advance(16);
            CTickTimer::SampleTickCount();
            View().StepAnimations();
        }
    }
    template <class Condition> bool FramesUntil(Condition done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    DWORD timeBase = 0;
};

TEST_F(ShotRoadTest, MyBulletStopsOnAFishItsNetReportsOnceAndTheCatchPaysOnTheCoinsArrival) {
    StartWithFish(4);
    // My cannon pivot is (237, 86) in table terms (chair 0 sees the table turned); the aim lies beyond
    // the fish on the same line.
    POINT end{631, 557};
    Send(WM_FIRE_SHOT, reinterpret_cast<WPARAM>(&end), 0);
    const auto fires = harness->SentWith(SUB_C_FIRE);
    ASSERT_EQ(fires.size(), 1U);
    const DWORD sequence = TableHarness::RecordOf<FireRequest>(fires[0]).sequence;

    ASSERT_TRUE(FramesUntil([&] { return !harness->SentWith(SUB_C_HIT_DARA).empty(); }));
    ASSERT_EQ(View().m_netArray.GetCount(), 1);
    const CNetSprite& net = *View().m_netArray[0];
    EXPECT_NEAR(net.x, 500, 45);
    EXPECT_NEAR(net.y, 400, 45);
    auto expected = ZeroedRecord<HitDaraRequest>();
    expected.bulletSequence = sequence;
    expected.net.x = static_cast<WORD>(static_cast<int>(net.x));
    expected.net.y = static_cast<WORD>(static_cast<int>(net.y));
    expected.time = timeGetTime() - timeBase;
    EXPECT_EQ(harness->SentWith(SUB_C_HIT_DARA)[0].data, BytesOf(expected));
    Frames(60);
    EXPECT_EQ(harness->SentWith(SUB_C_HIT_DARA).size(), 1U);
    EXPECT_EQ(View().m_netArray.GetCount(), 0);

    const WORD me = View().m_mePosition;
    const std::int64_t gold = View().m_myGold;
    const std::int64_t seatGold = View().m_seatGold[me];
    ASSERT_TRUE(DeliverBytes(SUB_S_CATCH_DARA, ListOf({Catch(ME, 31, 120)})));
    ASSERT_TRUE(FramesUntil([&] { return View().m_coinFlyerArray.GetCount() == 1; }));
    EXPECT_EQ(View().m_myGold, gold);
    EXPECT_EQ(View().m_seatGold[me], seatGold);
    ASSERT_TRUE(FramesUntil([&] { return View().m_coinFlyerArray.GetCount() == 0; }));
    EXPECT_EQ(View().m_myGold, gold + 120);
    EXPECT_EQ(View().m_seatGold[me], seatGold + 120);
    EXPECT_EQ(View().m_caught[4], 1U);
    EXPECT_EQ(TimesOpened("/Sound/GOLD_HARVEST.mp3"), 1);
}

TEST_F(ShotRoadTest, MyCaughtBombReportsTheTimeOnceAndAnotherPlayersReportsNothing) {
    struct Case {
        WORD chair;
        std::size_t reports;
    };
    for (const Case& c : {Case{RIGHT, 0}, Case{ME, 1}}) {
        SCOPED_TRACE(c.chair);
        StartWithFish(12);
        ASSERT_TRUE(DeliverBytes(SUB_S_CATCH_DARA, ListOf({Catch(c.chair, 31, 300)})));
        ASSERT_TRUE(FramesUntil([&] { return View().m_explosionArray.GetCount() == 6; }));
        const DWORD at = timeGetTime() - timeBase;
        Frames(200);
        const auto reports = harness->SentWith(SUB_C_REPORT_TIME);
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports == 1) {
            auto expected = ZeroedRecord<ValueRequest>();
            expected.value = at;
            EXPECT_EQ(reports[0].data, BytesOf(expected));
        }
        harness.reset();
    }
}

} // namespace
} // namespace Dara::tabletests
