// The per-frame step's catch items: the banners, the explosions, the dying fish, the coins that rise
// from them and fly to the catcher's cannon (the seat's gold changes on arrival), and the catch flashes.
#include "CTableView.h"

#include "SaturatingMath.h"
#include "SceneFrames.h"

#include <cmath>
#include <cstdlib>

namespace Dara {

namespace {

// Carries a catch from the dying fish to the seat's gold. When a dying fish has played its frames,
// a bomb sets off explosions and any other kind adds a riser, which becomes a flyer once it has
// risen. The amount, the kind, the award mode and the view position are handed from object to
// object, and nothing is credited until the flyer arrives. Banners, explosions and catch flashes
// step on their own, outside this chain.
constexpr int BannerStep = 5;
constexpr int BannerFull = 500;
constexpr DWORD ExplosionFrameMs = 70;
constexpr BYTE ExplosionFrames = 16;
constexpr DWORD CatchFrameMs = 30;
constexpr BYTE BombDara = 12;
constexpr BYTE BombFrames = 12;
constexpr BYTE CatchFrames = 24;
constexpr double RiserHeight = 75;
constexpr unsigned RiserSteps = 25;
constexpr DWORD CoinFrameMs = 60;
// A flyer's steps per pixel of its way to the cannon.
constexpr double FlyerStepsPerPixel = 0.09375;
constexpr DWORD FlashFrameMs = 60;
constexpr BYTE FlashFrames = 10;

// The counter climbs by 5 a call while the flag is set. Reaching 500 clears the flag, and the
// counter then falls by 5 a call to 0: 100 calls up and 100 down. A flag set during the fall makes
// it climb again from where it stands.
void StepBanner(DWORD& flag, int& counter) {
    if (flag != 0) {
        counter += BannerStep;
        if (counter >= BannerFull) {
            counter = BannerFull;
            flag = 0;
        }
    } else if (counter > 0) {
        counter = counter > BannerStep ? counter - BannerStep : 0;
    }
}

// Ownership passes to the caller, who must delete the object. The object that followed it now has
// this index, so the loops do not advance after a take.
template <class T> T* TakeAt(CDynamicArray<T*>& objects, int index) {
    T* object = objects[index];
    objects.RemoveAt(index);
    return object;
}

} // namespace

void CTableView::StepBanners() {
    StepBanner(m_bombDara, m_bombDaraCounter);
    StepBanner(m_treasureCrab, m_treasureCrabCounter);
}

void CTableView::AddExplosion(double x, double y, unsigned wait) {
    auto* explosion = new CLinearMover;
    explosion->x = explosion->startX = explosion->endX = x;
    explosion->y = explosion->startY = explosion->endY = y;
    // An explosion does not travel, so the mover's count and counter are free to hold its wait in
    // calls.
    explosion->count = wait;
    explosion->timer.ResetTimer();
    m_explosionArray.Add(explosion);
}

void CTableView::StepExplosions() {
    for (int i = 0; i < m_explosionArray.GetCount();) {
        CLinearMover* explosion = m_explosionArray[i];
        // With a wait of 11 and a counter at 0, the eleventh call ends the wait and restarts the
        // timer, and the first frame is counted on the twelfth.
        if (explosion->counter != explosion->count) {
            // The animation's frames count from the end of the wait.
            if (++explosion->counter == explosion->count) {
                explosion->timer.ResetTimer();
            }
            ++i;
            continue;
        }
        explosion->frame = AdvanceFrame(explosion->frame, explosion->timer, ExplosionFrameMs);
        if (explosion->frame >= ExplosionFrames) {
            delete TakeAt(m_explosionArray, i);
        } else {
            ++i;
        }
    }
}

void CTableView::StepCatches() {
    for (int i = 0; i < m_catchArray.GetCount();) {
        CCatchSprite* dying = m_catchArray[i];
        dying->frame = AdvanceFrame(dying->frame, dying->timer, CatchFrameMs);
        const bool bomb = dying->kind == BombDara;
        // A bomb is over at frame 12, other kinds at frame 24.
        if (dying->frame < (bomb ? BombFrames : CatchFrames)) {
            ++i;
            continue;
        }
        // Only the array entry goes here; the object is still read below and is deleted at the end
        // of the loop body.
        TakeAt(m_catchArray, i);
        if (bomb) {
            // Every bomb shows its explosions, but only one caught from this player's own seat is
            // reported.
            if (IsMyPosition(dying->viewPosition)) {
                SendEngineMessage(WM_REPORT_TIME, 0, 0);
            }
            AddExplosion(512, 324, 1);
            // One explosion near the middle comes first, then five at random points, ten calls
            // apart. StepExplosions has already run in this tick, so their waits start with the
            // next one.
            for (const unsigned wait : {11u, 21u, 31u, 41u, 51u}) {
                const int x = std::rand() % 1024;
                const int y = std::rand() % 768;
                AddExplosion(x, y, wait);
            }
            if (m_sceneReady) {
                StartWindowShake();
            }
        } else {
            // Coins rise on the screen: up in table terms unless the table is shown turned.
            const double rise = m_meChair < 2 ? RiserHeight : -RiserHeight;
            // The coins cover their 75 units of height in 25 steps.
            auto* riser = new CCoinMover(dying->x, dying->y, dying->x, dying->y + rise, RiserSteps);
            riser->viewPosition = dying->viewPosition;
            riser->chair = dying->chair;
            riser->kind = dying->kind;
            riser->amount = dying->amount;
            riser->awardMode = dying->awardMode;
            m_coinRiserArray.Add(riser);
        }
        delete dying;
    }
}

void CTableView::StepCoinRisers() {
    // Gathered over the whole loop so that several of the player's own risers ending together play
    // the sound once.
    bool goldSound = false;
    for (int i = 0; i < m_coinRiserArray.GetCount();) {
        CCoinMover* riser = m_coinRiserArray[i];
        riser->frame = CycleFrame(riser->frame, riser->timer, CoinFrameMs);
        if (!riser->Step()) {
            ++i;
            continue;
        }
        goldSound = goldSound || IsMyPosition(riser->viewPosition);
        // The riser's position is in table coordinates, so the cannon's pivot is needed in the
        // same ones.
        const CPoint pivot = PivotInTable(riser->viewPosition);
        const double distance = std::hypot(pivot.x - riser->x, pivot.y - riser->y);
        // The number of steps grows with the distance, which keeps the speed about even: 320
        // pixels give 30 steps. The cap keeps the value within the range of unsigned before the
        // cast.
        const unsigned steps =
            static_cast<unsigned>(std::fmin(std::trunc(distance * FlyerStepsPerPixel), 4.0e9));
        auto* flyer = new CCoinMover(riser->x, riser->y, pivot.x, pivot.y, steps);
        flyer->viewPosition = riser->viewPosition;
        flyer->kind = riser->kind;
        flyer->amount = riser->amount;
        flyer->awardMode = riser->awardMode;
        m_coinFlyerArray.Add(flyer);
        delete TakeAt(m_coinRiserArray, i);
    }
    if (goldSound) {
        PlayEffectSound(u"/Sound/GOLD_HARVEST.mp3");
    }
}

void CTableView::StepCoinFlyers() {
    for (int i = 0; i < m_coinFlyerArray.GetCount();) {
        CCoinMover* flyer = m_coinFlyerArray[i];
        flyer->frame = CycleFrame(flyer->frame, flyer->timer, CoinFrameMs);
        if (!flyer->Step()) {
            ++i;
            continue;
        }
        // Award mode 1 adds to the award total alone; the seat's gold and the catch counts stay as
        // they are.
        if (flyer->awardMode == 1) {
            m_awardTotal = orvanta::SaturatingAdd(m_awardTotal, flyer->amount);
        } else if (flyer->viewPosition < SeatCount) {
            // The check above keeps this index inside the seat array; a flyer with a view position
            // out of range credits nobody.
            m_seatGold[flyer->viewPosition] =
                orvanta::SaturatingAdd(m_seatGold[flyer->viewPosition], flyer->amount);
            // The player's own gold is held twice, in the seat array and in m_myGold, and both
            // must change together. The kind is tested before it is used as an index.
            if (IsMyPosition(flyer->viewPosition)) {
                m_myGold = orvanta::SaturatingAdd(m_myGold, flyer->amount);
                if (flyer->kind < DARA_KIND_COUNT) {
                    ++m_caught[flyer->kind];
                }
            }
        }
        delete TakeAt(m_coinFlyerArray, i);
    }
}

// Flashes carry no amount, so ending one only frees it.
void CTableView::StepCatchFlashes() {
    for (int i = 0; i < m_catchFlashArray.GetCount();) {
        CCatchFlash* flash = m_catchFlashArray[i];
        flash->frame = AdvanceFrame(flash->frame, flash->timer, FlashFrameMs);
        if (flash->frame >= FlashFrames) {
            delete TakeAt(m_catchFlashArray, i);
        } else {
            ++i;
        }
    }
}

} // namespace Dara
