// The per-frame step's combat items: shots that launch bullets, bullets in flight with the cannon props
// and the hit test, and the nets that report their hit once.
#include "CTableView.h"

#include "FishHitBox.h"
#include "SceneFrames.h"

#include "SaturatingMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Dara {

namespace {

// Turns a fired shot into bullets, flies them and opens a net where each one ends. LaunchShot
// chooses the pattern from the prop and the cannon level, and AddBullet copies the shot's data, so
// the sequence number passes from shot to bullet to net and into the report. Stored positions are
// in table coordinates; aiming is done in screen coordinates and mapped back. A local hit only
// ends the bullet: what the engine is told is the net's position.
constexpr DWORD ShotFrameMs = 40;
constexpr BYTE ShotLaunchFrame = 1;
constexpr BYTE ShotFrames = 4;
constexpr DWORD BulletFrameMs = 80;
constexpr DWORD NetFrameMs = 30;
constexpr BYTE NetReportFrame = 8;
constexpr BYTE NetFrames = 24;

constexpr int PropArmourPiercing = 3;
constexpr int PropRebound = 4;
constexpr int PropTracking = 5;
constexpr int PropScatter = 6;

// An eighth of pi, so the outer scatter bullets leave 22.5 degrees to either side of the aim.
constexpr float ScatterSpread = 0.3926991f;
constexpr float QuarterTurn = 1.5707964f;
constexpr int ScatterMuzzle = 60;
constexpr int Muzzle = 70;
constexpr int DoubleShotSpacing = 8;
// Near its own seat a bullet passes through fish.
constexpr double HitTestFromSeat = 70;

constexpr double BulletMinX = -200;
constexpr double BulletMinY = -200;
constexpr double BulletMaxX = 1224;
constexpr double BulletMaxY = 1224;
constexpr double SceneWidth = 1024;
constexpr double SceneHeight = 768;

constexpr int ReportMin = 20;
constexpr int ReportMaxX = 1004;
constexpr int ReportMaxY = 748;

// A step count from a distance and a speed in thousandths of a pixel a frame: at least 1, and 1 for a
// speed of 0.
unsigned StepsFor(double distance, DWORD speed) {
    if (speed == 0) {
        return 1;
    }
    // A speed of 15000 is 15 pixels a frame, so a distance of 300 gives 20 steps.
    const double steps = std::trunc(distance / (speed * 0.001));
    // Written as a negation so that a NaN also ends up as 1.
    if (!(steps >= 1)) {
        return 1;
    }
    // Caps the value first, because casting a double beyond the range of unsigned is undefined.
    return steps >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<unsigned>(steps);
}

template <class T> void RemoveAndDelete(CDynamicArray<T*>& objects, int index) {
    T* object = objects[index];
    objects.RemoveAt(index);
    delete object;
}

} // namespace

void CTableView::StepShots() {
    for (int i = 0; i < m_shotArray.GetCount();) {
        CBulletMover* shot = m_shotArray[i];
        shot->frame = AdvanceFrame(shot->frame, shot->timer, ShotFrameMs);
        // A slow frame can jump past frame 1, so the test is "at least", and done keeps the launch
        // to one. The shot itself stays until frame 4; even a jump straight there launches before
        // the removal.
        if (shot->frame >= ShotLaunchFrame && shot->done == 0) {
            shot->done = 1;
            LaunchShot(*shot);
        }
        if (shot->frame >= ShotFrames) {
            RemoveAndDelete(m_shotArray, i);
        } else {
            ++i;
        }
    }
}

void CTableView::LaunchShot(const CBulletMover& shot) {
    if (shot.viewPosition >= SeatCount) {
        return;
    }
    const CPoint pivot = m_cannonPivot[shot.viewPosition];
    const double mx = pivot.x;
    const double my = pivot.y;
    // The target is mapped to the screen because the pivot is a screen point; an angle between
    // mixed coordinates would be wrong on a turned table.
    const float targetX = static_cast<float>(MapSceneX(shot.endX));
    const float targetY = static_cast<float>(MapSceneY(shot.endY));
    const float a = std::atan2(targetY - static_cast<float>(my), targetX - static_cast<float>(mx));
    // Takes the point reach pixels to the right of the centre, turns it about the centre by the
    // angle and maps the result to the table.
    const auto muzzle = [this](double cx, double cy, float angle, int reach) {
        return MapScreenToTable(RotatePoint(cx, cy, angle, cx + reach, cy));
    };
    if (shot.propMode == PropScatter) {
        const CPoint start = muzzle(mx, my, a, ScatterMuzzle);
        // One distance serves all three bullets, so their ends lie on an arc around the cannon.
        const int reach = orvanta::SaturatingTruncate(std::hypot(shot.endX - start.x, shot.endY - start.y));
        for (const float b : {a - ScatterSpread, a, a + ScatterSpread}) {
            const CPoint end = muzzle(mx, my, b, reach);
            AddBullet(shot, start.x, start.y, end.x, end.y);
        }
        return;
    }
    const bool withProp = shot.propMode >= 0 && shot.propMode <= MAX_PROP_MODE;
    // The top cannon without a prop fires two bullets. Their origins lie 8 pixels to either side
    // of the pivot and both use angle a, so they fly parallel, 16 pixels apart, to the cannon's
    // full range and not to the aimed point.
    if (shot.cannonLevel == MAX_CANNON_LEVEL && !withProp) {
        const int range = orvanta::SaturatingTruncate(m_shotRange[MAX_CANNON_LEVEL]);
        for (const float side : {a - QuarterTurn, a + QuarterTurn}) {
            const CPoint p = RotatePoint(mx, my, side, mx + DoubleShotSpacing, my);
            const CPoint start = muzzle(p.x, p.y, a, Muzzle);
            const CPoint end = muzzle(p.x, p.y, a, range);
            AddBullet(shot, start.x, start.y, end.x, end.y);
        }
        return;
    }
    const CPoint start = muzzle(mx, my, a, Muzzle);
    AddBullet(shot, start.x, start.y, shot.endX, shot.endY);
}

void CTableView::AddBullet(const CBulletMover& shot, double startX, double startY, double endX, double endY) {
    // The step count comes from the shot, so bullets of one shot take equally many steps whatever
    // their own length.
    auto* bullet = new CBulletMover(startX, startY, endX, endY, shot.count);
    bullet->viewPosition = shot.viewPosition;
    bullet->sequence = shot.sequence;
    bullet->cannonLevel = shot.cannonLevel;
    bullet->colour = shot.colour;
    bullet->propMode = shot.propMode;
    bullet->targetId = shot.targetId;
    bullet->frame = 0;
    bullet->done = 0;
    m_bulletArray.Add(bullet);
}

void CTableView::StepBullets() {
    // The fish stand still while the bullets move: their boxes serve every bullet of this step.
    m_daraBoxesBuilt = false;
    bool netOpened = false;
    for (int i = 0; i < m_bulletArray.GetCount();) {
        CBulletMover* bullet = m_bulletArray[i];
        if (!StepBullet(*bullet)) {
            ++i;
            continue;
        }
        // The net takes over the bullet's place and data before the bullet is deleted below.
        auto* net = new CNetSprite;
        net->viewPosition = bullet->viewPosition;
        net->colour = bullet->colour;
        net->sequence = bullet->sequence;
        net->cannonLevel = bullet->cannonLevel;
        net->x = bullet->x;
        net->y = bullet->y;
        net->timer.ResetTimer();
        m_netArray.Add(net);
        netOpened = true;
        RemoveAndDelete(m_bulletArray, i);
    }
    // Nets that open in the same step share one sound.
    if (netOpened) {
        PlayEffectSound(u"/Sound/NET_OPEN.mp3");
    }
}

bool CTableView::StepBullet(CBulletMover& bullet) {
    // Stays 0 for a view position out of range, which fails the distance test below, so such a
    // bullet is not tested against fish.
    double fromSeat = 0;
    if (bullet.viewPosition < SeatCount) {
        const CPoint seat = m_seatPoint[bullet.viewPosition];
        fromSeat = std::hypot(MapSceneX(bullet.x) - static_cast<double>(seat.x),
                              MapSceneY(bullet.y) - static_cast<double>(seat.y));
    }
    bullet.frame = CycleFrame(bullet.frame, bullet.timer, BulletFrameMs);
    if (bullet.propMode == PropRebound && bullet.done == 0) {
        ReboundBullet(bullet);
    }
    // Tracking must come before Step, as it sets the path that Step then follows.
    const bool lost = bullet.propMode == PropTracking && !TrackDara(bullet);
    const bool arrived = bullet.Step();
    if (lost || arrived) {
        return true;
    }
    // Armour-piercing bullets pass through fish to the end of their path, and tracking bullets
    // open their net only on arrival, on losing the target or outside the bounds.
    const bool testsHits = fromSeat > HitTestFromSeat && m_sceneReady && m_engineLink != nullptr &&
                           bullet.propMode != PropArmourPiercing && bullet.propMode != PropTracking;
    if (testsHits && HitsAnyDara(bullet)) {
        return true;
    }
    return bullet.x < BulletMinX || bullet.y < BulletMinY || bullet.x > BulletMaxX || bullet.y > BulletMaxY;
}

void CTableView::ReboundBullet(CBulletMover& bullet) {
    bool bounced = false;
    const auto splash = [this, &bullet, &bounced] {
        auto* mover = new CLinearMover;
        mover->Start(bullet.x, bullet.y, bullet.x, bullet.y, 1);
        m_splashArray.Add(mover);
        bullet.startX = bullet.x;
        bullet.startY = bullet.y;
        bounced = true;
    };
    if (bullet.x <= 0 || bullet.x >= SceneWidth) {
        bullet.dx = -bullet.dx;
        // The end is mirrored at the wall that was reached: -200 becomes 200 at the left, and 1200
        // becomes 2048 - 1200 = 848 at the right. In a corner both axes turn and two splashes
        // appear.
        bullet.endX = bullet.x <= 0 ? -bullet.endX : 2 * SceneWidth - bullet.endX;
        splash();
    }
    if (bullet.y <= 0 || bullet.y >= SceneHeight) {
        bullet.dy = -bullet.dy;
        bullet.endY = bullet.y <= 0 ? -bullet.endY : 2 * SceneHeight - bullet.endY;
        splash();
    }
    if (bounced) {
        // Set after the first bounce, and StepBullet then skips this method: a bullet rebounds
        // once.
        bullet.done = 1;
    }
}

bool CTableView::TrackDara(CBulletMover& bullet) {
    if (bullet.targetId == NO_TARGET_DARA) {
        return false;
    }
    // The fish is looked up by id on every step, as StepDara may have deleted it since; no pointer
    // is kept. A missing fish returns false, which opens the net where the bullet is.
    for (int i = 0; i < m_daraArray.GetCount(); ++i) {
        const CDaraSprite& dara = *m_daraArray[i];
        if (dara.id != bullet.targetId) {
            continue;
        }
        // The path is laid anew each tick from here to the fish's present place, at the top
        // cannon's speed. StepsFor gives at least 1, so the divisions below are defined, and a
        // fish within one step's length is reached at once.
        const unsigned steps =
            StepsFor(std::hypot(dara.x - bullet.x, dara.y - bullet.y), m_bulletSpeed[MAX_CANNON_LEVEL]);
        bullet.counter = 0;
        bullet.count = steps;
        bullet.startX = bullet.x;
        bullet.startY = bullet.y;
        bullet.endX = dara.x;
        bullet.endY = dara.y;
        bullet.dx = (dara.x - bullet.x) / steps;
        bullet.dy = (dara.y - bullet.y) / steps;
        bullet.moving = 1;
        return true;
    }
    return false;
}

bool CTableView::HitsAnyDara(const CBulletMover& bullet) {
    const int count = m_daraArray.GetCount();
    // Built by the first bullet that needs it, so a step without hit tests costs nothing. Fish i
    // owns corners i * 4 to i * 4 + 3 and bounds i, so the fish array must not change while the
    // boxes are in use.
    if (!m_daraBoxesBuilt) {
        // A kind outside the table gets a box of one point, which contains nothing.
        m_daraBoxCorners.assign(static_cast<std::size_t>(count) * 4, POINT{0, 0});
        m_daraBoxBounds.assign(static_cast<std::size_t>(count), RECT{0, 0, 0, 0});
        FishHitBox box;
        for (int i = 0; i < count; ++i) {
            if (FishHitBox::OfDara(*m_daraArray[i], box)) {
                std::copy(std::begin(box.corners), std::end(box.corners), m_daraBoxCorners.begin() + i * 4);
                m_daraBoxBounds[static_cast<std::size_t>(i)] = FishHitBox::BoundsOf(box.corners);
            }
        }
        m_daraBoxesBuilt = true;
    }
    const int x = orvanta::SaturatingTruncate(bullet.x);
    const int y = orvanta::SaturatingTruncate(bullet.y);
    for (int i = 0; i < count; ++i) {
        const RECT& bounds = m_daraBoxBounds[static_cast<std::size_t>(i)];
        // The bounding rectangle rejects most fish cheaply before the exact corner test. Right and
        // bottom edges are outside.
        if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) {
            continue;
        }
        if (FishHitBox::CornersContain(&m_daraBoxCorners[static_cast<std::size_t>(i) * 4], x, y)) {
            return true;
        }
    }
    return false;
}

void CTableView::StepNets() {
    for (int i = 0; i < m_netArray.GetCount();) {
        CNetSprite* net = m_netArray[i];
        net->frame = AdvanceFrame(net->frame, net->timer, NetFrameMs);
        if (net->frame >= NetReportFrame && net->reported == 0 && IsMyPosition(net->viewPosition)) {
            // Set before the range check, so a net outside the reported area is not tried again.
            net->reported = 1;
            const int x = orvanta::SaturatingTruncate(net->x);
            const int y = orvanta::SaturatingTruncate(net->y);
            // Accepted values run from 20 to 1004 and from 20 to 748, so the casts to WORD below
            // lose nothing.
            if (x >= ReportMin && x <= ReportMaxX && y >= ReportMin && y <= ReportMaxY) {
                auto report = ZeroedRecord<HitDaraRequest>();
                report.bulletSequence = net->sequence;
                report.net.x = static_cast<WORD>(x);
                report.net.y = static_cast<WORD>(y);
                // The record is a local variable and only its address is passed, so it must be
                // used before this call returns.
                SendEngineMessage(WM_HIT_DARA, reinterpret_cast<WPARAM>(&report), 0);
            }
        }
        if (net->frame >= NetFrames) {
            RemoveAndDelete(m_netArray, i);
        } else {
            ++i;
        }
    }
}

} // namespace Dara
