// The per-frame step: its order, the fire cooldown, the splashes and the fish.
#include "CTableView.h"

#include "CChatBubble.h"
#include "CPopupBox.h"
#include "SceneFrames.h"
#include "classlib/PlatformClock.h"

namespace Dara {

namespace {

// Moves the table on by one tick. StepAnimations runs every other step in a fixed order, and three
// of those steps are here: the fire cooldown, the splashes and the fish. Positions change once per
// call, while animation frames follow elapsed time through each object's own timer. The arrays own
// their objects, so a finished one is taken out and deleted on the spot.
constexpr DWORD DaraFrameMs = 80;
constexpr int DaraFrameWrap = 240;
constexpr DWORD SplashFrameMs = 80;
constexpr BYTE SplashFrames = 8;
// A leaving fish below this alpha is gone.
constexpr BYTE LeaveMinAlpha = 11;

} // namespace

void CTableView::StepAnimations() {
    if (m_mePosition == NoPosition) {
        return;
    }
    ProcessKeyActions();
    AnimateAllPopups();
    AnimateChatBubbles();
    StepWindowShake();
    StepSceneSwitch();
    StepCoinStacks();
    StepTurtleShells();
    StepBonusWheels();
    StepClam();
    StepCannonFlashes();
    StepGiftShots();
    StepPropEffects();
    StepFireCooldown();
    StepBubbles();
    StepSplashes();
    // The fish move, and the finished ones are deleted, before StepBullets runs, so bullets meet
    // only fish that are still present, at this tick's positions.
    StepDara();
    StepBanners();
    StepExplosions();
    // Makers run before users: a riser added here is already stepped by StepCoinRisers in the same
    // call, as is a new bullet from StepShots by StepBullets.
    StepCatches();
    StepShots();
    StepBullets();
    StepNets();
    StepCoinRisers();
    StepCoinFlyers();
    StepCatchFlashes();
}

void CTableView::StepFireCooldown() {
    if (m_fireCooldown > 0 && timeGetTime() - m_lastShotTime >= m_fireCooldown) {
        m_fireCooldown = 0;
    }
}

void CTableView::StepSplashes() {
    for (int i = 0; i < m_splashArray.GetCount();) {
        CLinearMover* splash = m_splashArray[i];
        splash->frame = AdvanceFrame(splash->frame, splash->timer, SplashFrameMs);
        if (splash->frame >= SplashFrames) {
            // The next splash slides into this index, so i stays put.
            m_splashArray.RemoveAt(i);
            delete splash;
        } else {
            ++i;
        }
    }
}

namespace {

// One frame of a leaving fish's straight run; false when it is gone.
bool StepLeavingDara(CDaraSprite& dara) {
    // Tested before the move: a fading fish at alpha 11 still runs once more, drops to 10 and goes
    // on the next call.
    if (dara.alpha < LeaveMinAlpha) {
        return false;
    }
    dara.prevX = dara.x;
    dara.prevY = dara.y;
    dara.x += dara.vx;
    dara.y += dara.vy;
    if (dara.fading != 0 && dara.alpha != 0) {
        --dara.alpha;
    }
    ++dara.leaveCounter;
    if (dara.leaveCounter == dara.leaveFrames) {
        dara.visible = 0;
        return false;
    }
    return true;
}

} // namespace

void CTableView::StepDara() {
    for (int i = 0; i < m_daraArray.GetCount();) {
        CDaraSprite* dara = m_daraArray[i];
        const bool keep = dara->leaving != 0 ? StepLeavingDara(*dara) : dara->UpdateDaraPosition();
        if (!keep) {
            m_daraArray.RemoveAt(i);
            delete dara;
            continue;
        }
        const int frame = dara->frame + dara->timer.CountIntervals(DaraFrameMs);
        // Overshoot is dropped: 238 plus 3 intervals gives 241, which restarts at 0. Stored frames
        // end at 239 and so fit a BYTE.
        dara->frame = static_cast<BYTE>(frame >= DaraFrameWrap ? 0 : frame);
        ++i;
    }
}

} // namespace Dara
