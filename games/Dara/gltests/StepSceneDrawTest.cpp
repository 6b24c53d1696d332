// The per-frame step drawn on a real context: my shot fired through the engine flies, opens its net on
// a fish and, once the server's catch arrives, the coins rise and fly to my cannon. Each moment is saved
// under /tmp (dara-step-*.png) for a person to look at.
#include "../tests/DaraEngineTable.h"
#include "CTableView.h"
#include "GlSceneState.h"

#include <QImage>

#include <string>

namespace Dara {
namespace {

using namespace Dara::tabletests;

constexpr int W = 1024;
constexpr int H = 768;

class StepSceneDrawTest : public DaraEngineTable {
protected:
    void SetUp() override {
        DaraEngineTable::SetUp();
        WriteHeldFishPath();
        StartWithTheSceneUp();
        View().m_cannonIntro = 150;
    }

    // One frame as the frame loop runs it (step, draw, present), drawn twice so the window shows it.
    void Frame() {
        harness->Advance(16);
        CTickTimer::SampleTickCount();
        View().StepAnimations();
        CGlDevice& device = View().GetDevice();
        for (int pass = 0; pass < 2; ++pass) {
            device.ClearFrame();
            View().DrawTableView(&device, W, H);
            device.PresentFrame();
        }
    }
    template <class Condition> bool FramesUntil(Condition done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
        }
        return done();
    }
    QImage Picture() { return View().BackingImage()->copy(); }

    // The pixels of a square around a screen point that differ between two pictures.
    static int Changed(const QImage& a, const QImage& b, int x, int y, int half) {
        int changed = 0;
        for (int py = y - half; py <= y + half; ++py) {
            for (int px = x - half; px <= x + half; ++px) {
                changed += a.pixel(px, py) != b.pixel(px, py) ? 1 : 0;
            }
        }
        return changed;
    }
};

TEST_F(StepSceneDrawTest, MyShotFliesOpensItsNetOnTheFishAndItsCoinsFlyHome) {
    ASSERT_TRUE(harness->DeliverGame(SUB_S_SYNC_TIME));
    ASSERT_TRUE(DeliverBytes(SUB_S_DARA_SPAWN, ListOf({Spawn(31, 8, 0)})));
    ASSERT_TRUE(Deliver(SUB_S_RELEASE_DARA, ZeroedRecord<ReleaseDaraRecord>()));
    Frame();
    const QImage before = Picture();
    before.save("/tmp/dara-step-fish.png");

    POINT end{631, 557};
    Send(WM_FIRE_SHOT, reinterpret_cast<WPARAM>(&end), 0);
    ASSERT_TRUE(FramesUntil([&] { return View().m_bulletArray.GetCount() == 1; }));
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    ASSERT_EQ(View().m_bulletArray.GetCount(), 1);
    const CBulletMover& bullet = *View().m_bulletArray[0];
    const int bulletX = View().MapSceneX(bullet.x);
    const int bulletY = View().MapSceneY(bullet.y);
    const QImage flight = Picture();
    flight.save("/tmp/dara-step-flight.png");
    EXPECT_GT(Changed(before, flight, bulletX, bulletY, 6), 20) << "the bullet is drawn where it flies";

    ASSERT_TRUE(FramesUntil([&] { return View().m_netArray.GetCount() == 1; }));
    Frame();
    const CNetSprite& net = *View().m_netArray[0];
    const int netX = View().MapSceneX(net.x);
    const int netY = View().MapSceneY(net.y);
    const QImage opened = Picture();
    opened.save("/tmp/dara-step-net.png");
    EXPECT_GT(Changed(before, opened, netX + 40, netY, 10), 100) << "the net opens over the fish";

    ASSERT_TRUE(DeliverBytes(SUB_S_CATCH_DARA, ListOf({Catch(ME, 31, 120)})));
    ASSERT_TRUE(FramesUntil([&] { return View().m_coinRiserArray.GetCount() == 1; }));
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    const CCoinMover& riser = *View().m_coinRiserArray[0];
    const int coinX = View().MapSceneX(riser.x);
    const int coinY = View().MapSceneY(riser.y);
    const QImage rising = Picture();
    rising.save("/tmp/dara-step-coins.png");
    EXPECT_LT(coinY, View().MapSceneY(400)) << "coins rise on the screen";
    EXPECT_GT(Changed(before, rising, coinX, coinY, 8), 30);
    const std::int64_t gold = View().m_myGold;
    ASSERT_TRUE(FramesUntil([&] { return View().m_coinFlyerArray.GetCount() == 1; }));
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    Picture().save("/tmp/dara-step-flyer.png");
    ASSERT_TRUE(FramesUntil([&] { return View().m_coinFlyerArray.GetCount() == 0; }));
    EXPECT_EQ(View().m_myGold, gold + 120);
}

} // namespace
} // namespace Dara
