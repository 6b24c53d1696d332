// The operations through which the engine applies the server's events to the table view.
#include "CTableView.h"

#include "CNoticeBox.h"
#include "SaturatingMath.h"
#include "classlib/PlatformClock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Dara {

namespace {

// Applies game events to the table view's state: seat balances and levels, prop effects, the
// golden turtle round, fish, shots, awards and prop purchases. Most methods store values or create
// sprite objects in the view's arrays and per-seat slots; they do no drawing here. Per-seat state
// is indexed by view position, which is distinct from the chair number; ApplyPropEffect converts
// one to the other with GetViewPosition, while other methods receive the position directly. The
// paths cross in a few places: CatchDara hands its payout to AddScoreAward, and CreateBullet fills
// the seat energy that ArmGiftShot empties. SetLevelTables and SetMyGoldAndCosts supply the speeds
// and costs CreateBullet reads, so they belong before the first shot.
constexpr int EffectSeconds = 15;
constexpr std::int64_t ShellValue = 10000;
constexpr int ShellEntryMs = 5000;
constexpr int TurtleCrab = 13;
constexpr int SpeedProp = 7;

// One shell's flight: start, end and two key points, passed in that order to the CBezierMover
// constructor.
struct ShellEntry {
    double beginX, beginY, endX, endY, keyOneX, keyOneY, keyTwoX, keyTwoY;
};

// The end points lie on y = 400, 150 apart from x = 212 to 812, and the outer paths mirror each
// other about x = 512, for example -164 and 1188. Index order is not left-to-right order: shell 3
// ends at 812 and shell 4 at 662.
constexpr ShellEntry ShellEntries[SHELL_COUNT] = {
    {-164, 720, 212, 400, 194, 702, 212, 556}, {158, 930, 362, 400, 326, 802, 370, 620},
    {512, 934, 512, 400, 512, 740, 512, 534},  {1188, 720, 812, 400, 830, 702, 812, 556},
    {866, 930, 662, 400, 698, 802, 654, 620},
};

// The order matters, because CreateBonusWheel turns an entry's index into the wheel segment.
// Reordering the values would make the wheel stop on the wrong one.
constexpr DWORD WheelValues[8] = {20, 1, 500, 5, 10, 2, 1000, 100};

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined. Low
// 5 with high 1 gives 4294967301, and both halves at 0xFFFFFFFF give -1.
std::int64_t Join64(DWORD low, DWORD high) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// Steps of a shot over distance d at the level's speed in thousandths of a pixel a frame: at least one,
// never beyond the int range.
unsigned ShotSteps(double distance, double speed) {
    // Written as a negated comparison so that NaN takes this exit along with zero and negative
    // speeds, which keeps the division below meaningful.
    if (!(speed > 0)) {
        return 1;
    }
    // A distance of 500 at speed 2000 moves 2 pixels a frame and so takes 250 steps. Fractions are
    // dropped.
    const double steps = std::trunc(std::fabs(distance) / (speed * 0.001));
    if (!(steps >= 1)) {
        return 1;
    }
    // The bound is tested while the value is still a double, because converting an out-of-range
    // double to an integer is undefined.
    return steps >= static_cast<double>(INT_MAX) ? static_cast<unsigned>(INT_MAX)
                                                 : static_cast<unsigned>(steps);
}

} // namespace

// A repeated chair changes nothing. A new one refreshes the cached position and user item before
// the controls are laid out again.
void CTableView::SetMeChair(WORD chair) {
    if (chair == m_meChair) {
        return;
    }
    m_meChair = chair;
    m_mePosition = GetViewPosition(chair);
    m_meUserItem = GetClientUserItem(2);
    LayoutControls(m_clientWidth, m_clientHeight);
}

void CTableView::SetScene(BYTE scene, bool animated) {
    m_sceneSwitchCounter = 0;
    if (animated) {
        // The scene set by the previous call becomes the shown one, so this must read m_newScene
        // before it is overwritten below. Going from scene 2 to 3 with animation leaves 2 shown
        // and 3 as new.
        m_shownScene = m_newScene;
        m_sceneSwitch = 1;
    } else {
        m_shownScene = scene;
        m_sceneSwitch = 0;
    }
    m_newScene = scene;
}

// The array parameter is really a pointer, so the caller must supply CANNON_LEVEL_COUNT readable
// entries. The costs also decide how much energy CreateBullet adds for a shot.
void CTableView::SetMyGoldAndCosts(std::int64_t gold, const DWORD costs[CANNON_LEVEL_COUNT]) {
    m_myGold = gold;
    std::copy(costs, costs + CANNON_LEVEL_COUNT, m_shotCost.begin());
}

void CTableView::SetPropPriceTable(const DWORD prices[PROP_KIND_COUNT]) {
    std::copy(prices, prices + PROP_KIND_COUNT, m_propPrice.begin());
}

void CTableView::SetSeatGold(std::int64_t gold, WORD position) {
    if (position < SeatCount) {
        m_seatGold[position] = gold;
    }
}

void CTableView::SetSeatCannonLevel(BYTE level, WORD position) {
    // An unchanged level returns early, so repeating the same event does not restart the cannon
    // flash.
    if (position >= SeatCount || level == m_cannonLevel[position]) {
        return;
    }
    m_cannonFlash[position] = 1;
    m_cannonFlashFrame[position] = 0;
    m_cannonLevel[position] = level;
}

void CTableView::SetSeatLatency(DWORD milliseconds, WORD position) {
    if (position < SeatCount) {
        m_latency[position] = milliseconds;
    }
}

void CTableView::SetSeatPropMode(int mode, WORD position) {
    if (position < SeatCount) {
        m_propMode[position] = mode;
    }
}

void CTableView::SetTurtleProgress(float progress) {
    m_turtleProgress = progress;
}

void CTableView::SetLevelTables(const DWORD bulletSpeed[CANNON_LEVEL_COUNT],
                                const DWORD fireCooldown[CANNON_LEVEL_COUNT],
                                const DWORD shotRange[CANNON_LEVEL_COUNT]) {
    std::copy(bulletSpeed, bulletSpeed + CANNON_LEVEL_COUNT, m_bulletSpeed.begin());
    std::copy(fireCooldown, fireCooldown + CANNON_LEVEL_COUNT, m_levelCooldown.begin());
    std::copy(shotRange, shotRange + CANNON_LEVEL_COUNT, m_shotRange.begin());
}

void CTableView::SetEnergyThreshold(DWORD threshold) {
    m_energyThreshold = threshold;
}

void CTableView::SetDaraValues(const DWORD values[DARA_KIND_COUNT]) {
    std::copy(values, values + DARA_KIND_COUNT, m_daraValue.begin());
}

// Replaces the running totals with the given ones rather than adding to them. RefreshSeat sets the
// same totals back to zero.
void CTableView::SetMyStatistics(std::int64_t shotSpending, std::int64_t propSpending,
                                 const DWORD caught[DARA_KIND_COUNT], const DWORD shots[CANNON_LEVEL_COUNT],
                                 const DWORD levelSpending[CANNON_LEVEL_COUNT]) {
    m_shotSpending = shotSpending;
    m_propSpending = propSpending;
    std::copy(caught, caught + DARA_KIND_COUNT, m_caught.begin());
    std::copy(shots, shots + CANNON_LEVEL_COUNT, m_shots.begin());
    std::copy(levelSpending, levelSpending + CANNON_LEVEL_COUNT, m_levelSpending.begin());
}

void CTableView::SetTurtleRunning(bool running) {
    m_turtleRunning = running ? 1 : 0;
}

void CTableView::AddMyGold(std::int64_t amount) {
    m_myGold = orvanta::SaturatingAdd(m_myGold, amount);
    UpdateBankAmounts();
}

// The score is written after ResetSeat so that the reset cannot overwrite it. For my own seat the
// gold and the spending, catch and shot statistics restart as well; other seats have no such
// totals here.
void CTableView::RefreshSeat(WORD position, std::int64_t score) {
    if (position >= SeatCount) {
        return;
    }
    ResetSeat(position);
    m_seatGold[position] = score;
    if (!IsMyPosition(position)) {
        return;
    }
    m_myGold = score;
    m_shotSpending = 0;
    m_propSpending = 0;
    m_caught = {};
    m_shots = {};
    m_levelSpending = {};
}

// --- prop effects ---

void CTableView::ApplyPropEffect(DWORD effect, WORD userChair, WORD targetChair) {
    const WORD position = GetViewPosition(targetChair);
    if (position >= SeatCount || effect > EFFECT_CLOUDY_AGENT) {
        return;
    }
    // The range test on m_meChair keeps an unassigned chair value from matching a target.
    const bool onMe = m_meChair < SeatCount && targetChair == m_meChair;
    // Reads the frozen state before it is cleared below. The notice is for a thaw done by another
    // player, so using the ice breaker on myself takes the normal path without it.
    if (onMe && IsFrozen(position) && effect == EFFECT_ICE_BREAKER &&
        GetViewPosition(userChair) != m_mePosition) {
        if (IClientUserItem* user = GetChairUser(userChair)) {
            CString text;
            text.Format(u"玩家[%s]已对您使用破冰器，破除冰网冻结！", user->GetNickName());
            ShowViewNotice(text, 0, 5, false);
        }
        CloseNotices(1);
        PlayEffectSound(u"/Sound/PROP_BROKEN_ICE.wav");
    }
    m_effectState[position] = static_cast<int>(effect);
    // An ice breaker ends an effect instead of starting one, so it has no duration.
    m_effectSeconds[position] = effect == EFFECT_ICE_BREAKER ? 0 : EffectSeconds;
    // Freezing and clouding keep separate flags and countdowns, so a cloudy agent leaves an
    // existing freeze running. The last branch takes the remaining accepted effects and lifts the
    // freeze, but does not touch the cloudy state.
    if (effect == EFFECT_ICE_NET) {
        m_frozen[position] = 1;
        m_frozenSeconds[position] = EffectSeconds;
        m_effectFrame[position] = 0;
        m_effectTimer[position].ResetTimer();
    } else if (effect == EFFECT_CLOUDY_AGENT) {
        m_cloudy[position] = 1;
        m_cloudySeconds[position] = EffectSeconds;
    } else {
        m_frozen[position] = 0;
        m_frozenSeconds[position] = 0;
        m_effectFrame[position] = 0;
        m_effectTimer[position].ResetTimer();
    }
    if (!onMe) {
        return;
    }
    m_lastPropUser = userChair;
    IClientUserItem* user = GetChairUser(userChair);
    // The state above is already applied at this point. Without a user item there is no nickname
    // to show, so the sound and notice are skipped.
    if (user == nullptr) {
        return;
    }
    CString text;
    if (effect == EFFECT_CLOUDY_AGENT) {
        PlayEffectSound(u"/Sound/PROP_CLOUDY_AGENT.wav");
        // Closes the notice of the same kind first, so that a renewed effect does not stack a
        // second countdown on the old one. Kind 2 is the cloudy agent and kind 1 the ice net,
        // which is why the ice breaker above also closes kind 1.
        CloseNotices(2);
        text.Format(u"玩家[%s]对您使用浑浊剂，持续%d秒。", user->GetNickName(), EffectSeconds);
        ShowViewNotice(text, 2, EffectSeconds, true);
    } else if (effect == EFFECT_ICE_NET) {
        PlayEffectSound(u"/Sound/PROP_ICE_NET.wav");
        CloseNotices(1);
        text.Format(u"玩家[%s]对您使用冰网，持续%d秒。", user->GetNickName(), EffectSeconds);
        ShowViewNotice(text, 1, EffectSeconds, true);
    }
}

// --- gift shot ---

void CTableView::ArmGiftShot(CPoint point, WORD position) {
    if (position >= SeatCount) {
        return;
    }
    m_giftGlow[position] = 0;
    m_giftArmed[position] = 1;
    m_aimPoint[position] = CPoint(MapSceneX(point.x), MapSceneY(point.y));
    m_energy[position] = 0;
}

void CTableView::ClearGiftShot(WORD position) {
    if (position < SeatCount) {
        m_giftArmed[position] = 0;
    }
}

void CTableView::FirePierceShot(CPoint point, WORD chair, WORD position) {
    if (position >= SeatCount) {
        return;
    }
    const CPoint target(MapSceneX(point.x), MapSceneY(point.y));
    // The beam is driven by these per-seat fields, which restart together so that a second beam
    // does not continue from the previous one's alpha, scroll or frame.
    m_beamTarget[position] = target;
    m_beamTimer[position].ResetTimer();
    m_giftFiring[position] = 1;
    m_giftRising[position] = 1;
    m_beamAlpha[position] = 0;
    m_beamScroll[position] = 0;
    m_beamFrame[position] = 0;
    m_aimPoint[position] = target;
    auto* shot = new CBulletMover;
    shot->chair = chair;
    shot->viewPosition = position;
    shot->propMode = 0;
    shot->targetId = 0;
    // The shot joins the array already marked done and without a call to Start. It carries the
    // chair and position, not a flight path.
    shot->done = 1;
    m_shotArray.Add(shot);
    PlayEffectSound(u"/Sound/PROP_ARMOUR_PIERCING.mp3");
}

// --- golden turtle ---

void CTableView::SetShellChoice(WORD position, DWORD shell, int seconds) {
    // NoPosition marks a countdown announcement rather than a seat's choice. It must be handled
    // before the range check below.
    if (position == NoPosition) {
        if (seconds > 0) {
            CString text;
            text.Format(u"%d秒以后结束选择。", seconds);
            ShowViewNotice(text, 0, 5, true);
            // The product is computed in 64 bits and capped: 3000000 seconds would be 3000000000
            // ms, beyond the int range. Five seconds gives 5000.
            const std::int64_t ms =
                std::min<std::int64_t>(static_cast<std::int64_t>(seconds) * 1000, INT_MAX);
            if (GetSafeHwnd() != nullptr) {
                SetTimer(ShellChoiceTimerId, static_cast<UINT>(ms));
            }
        }
        return;
    }
    if (position >= SeatCount) {
        return;
    }
    m_shellChoice[position] = shell;
    // There is one highlight for the table, so it follows the latest choice from whichever seat.
    // The choice stays open until my own seat has picked a real shell.
    m_highlightedShell = shell;
    if (IsMyPosition(position) && shell != NO_SHELL) {
        m_choiceOpen = 0;
    }
}

void CTableView::ShowTurtleResult(const TurtleResultRecord& record) {
    for (int i = 0; i < SHELL_COUNT; ++i) {
        // Slots may be empty when no turtle game has filled them, so the prize is stored only
        // where a shell exists.
        if (CBezierMover* shell = m_shells[static_cast<std::size_t>(i)]) {
            shell->resting = 1;
            shell->alpha = 0;
            shell->prize = record.prize[i];
        }
    }
    m_choiceOpen = 0;
    m_turtleRunning = 0;
    if (GetSafeHwnd() != nullptr) {
        SetTimer(TurtleEndTimerId, TurtleEndDelayMs);
    }
}

// Puts the round back to its starting state before the shells fly in, clearing choices, highlight
// and swap progress left by an earlier round. The swap pairs are copied, so the caller's array
// need not outlive the call.
void CTableView::StartTurtleGame(DWORD turtleShell, const ShellPair pairs[SWAP_PAIR_COUNT]) {
    ShowViewNotice(u"黄金海龟开始，无法开炮攻击！", 0, 5, false);
    m_turtleStarted = 1;
    m_shellMove = 1;
    m_swapping = 0;
    m_turtlePhase = 4;
    m_choiceOpen = 0;
    m_highlightedShell = NO_SHELL;
    m_shellChoice.fill(NO_SHELL);
    m_swapPairs = {};
    for (int i = 0; i < SHELL_COUNT; ++i) {
        const ShellEntry& entry = ShellEntries[i];
        // A reference to the slot, so that deleting and reassigning below replaces the stored
        // pointer and the previous round's shell is released.
        CBezierMover*& slot = m_shells[static_cast<std::size_t>(i)];
        delete slot;
        slot = new CBezierMover(i, ShellValue, entry.beginX, entry.beginY, entry.endX, entry.endY,
                                entry.keyOneX, entry.keyOneY, entry.keyTwoX, entry.keyTwoY, ShellEntryMs);
        // Starting alpha falls by 50 per shell, from 0 for the first to -200 for the fifth.
        slot->alpha = -50 * i;
    }
    m_swapCount = 0;
    std::copy(pairs, pairs + SWAP_PAIR_COUNT, m_swapPairs.begin());
    m_turtleShell = turtleShell;
}

// --- banners ---

void CTableView::AnnounceBombDara() {
    ShowViewNotice(u"一条携带C4炸药鱼游入海区，赶快击杀它！", 0, 5, false);
    m_bombDaraCounter = 0;
    m_bombDara = 1;
}

void CTableView::ShowTreasureCrab(WORD position) {
    // Only the notice is limited to my seat; the position, counter and flag are set for other
    // seats too.
    if (IsMyPosition(position)) {
        ShowViewNotice(u"您周围出现了宝藏螃蟹，击打会有大量奖励哟！", 0, 5, false);
    }
    m_crabPosition = position;
    m_treasureCrabCounter = 0;
    m_treasureCrab = 1;
}

// --- fish ---

void CTableView::StartDaraLeave() {
    for (int i = 0; i < m_daraArray.GetCount();) {
        CDaraSprite* dara = m_daraArray[i];
        // Dropping the id first means a late catch for the old id no longer finds this fish in
        // CatchDara.
        dara->id = NO_TARGET_DARA;
        if (dara->StartLeave()) {
            ++i;
            continue;
        }
        // When StartLeave returns false the fish is deleted at once. The index stays put because
        // RemoveAt moves the next fish into this place.
        delete dara;
        m_daraArray.RemoveAt(i);
    }
}

void CTableView::RemoveTreasureCrab() {
    for (int i = 0; i < m_daraArray.GetCount();) {
        CDaraSprite* dara = m_daraArray[i];
        if (dara->kind != TurtleCrab) {
            // Other kinds are left alone. A visible crab is marked as fading and stays in the
            // array, while one that is not visible is removed immediately.
            ++i;
        } else if (dara->visible != 0) {
            dara->fading = 1;
            ++i;
        } else {
            delete dara;
            m_daraArray.RemoveAt(i);
        }
    }
}

void CTableView::CreateDara(const DaraSpawnRecord& record, DWORD startTime) {
    const std::vector<CDaraPath>& paths = GetTextureStore()->GetPaths(record.direction == 0 ? 0 : 1);
    // An index past the end of the path list yields a null path instead of an out-of-range read.
    // Otherwise the pointer refers into the texture store's own list, not to a copy.
    const CDaraPath* path = record.pathIndex < paths.size() ? &paths[record.pathIndex] : nullptr;
    m_daraArray.Add(new CDaraSprite(record.daraId, record.kind, record.direction, record.delay, startTime,
                                    record.pathIndex, record.offsetX, record.offsetY, path));
}

// Replaces the living fish with a catch sprite and returns its kind, or returns 0 without changes
// when the id is not found or the position is out of range. The awards here pass add as false, so
// gold balances are not changed by this method.
BYTE CTableView::CatchDara(DWORD daraId, std::int64_t score, BYTE awardMode, WORD chair, WORD position) {
    int index = 0;
    while (index < m_daraArray.GetCount() && m_daraArray[index]->id != daraId) {
        ++index;
    }
    if (index == m_daraArray.GetCount() || position >= SeatCount) {
        return 0;
    }
    CDaraSprite* dara = m_daraArray[index];
    if (awardMode == 1) {
        AddScoreAward(score, 1, position, false, nullptr);
    }
    if (dara->kind == TurtleCrab) {
        // The flash sits 100 scene units above the crab, and its coin stack 20 pixels above the
        // flash instead of at the cannon.
        auto* flash = new CCatchFlash(MapSceneX(dara->x), MapSceneY(dara->y - 100));
        flash->viewPosition = position;
        flash->chair = chair;
        flash->amount = score;
        m_catchFlashArray.Add(flash);
        const CPoint at(static_cast<int>(flash->x), static_cast<int>(flash->y) - 20);
        AddScoreAward(score, 0, position, false, &at);
    }
    auto* caught = new CCatchSprite(dara->x, dara->y, dara->prevX, dara->prevY);
    caught->kind = dara->kind;
    caught->viewPosition = position;
    caught->chair = chair;
    caught->amount = score;
    caught->awardMode = awardMode;
    m_catchArray.Add(caught);
    // Copied out because the fish is deleted before the return.
    const BYTE kind = dara->kind;
    delete dara;
    m_daraArray.RemoveAt(index);
    return kind;
}

// --- shots ---

void CTableView::CreateBullet(CPoint end, DWORD sequence, BYTE level, int propMode, DWORD targetId,
                              DWORD colour, WORD chair, WORD position) {
    if (position >= SeatCount || level > MAX_CANNON_LEVEL) {
        return;
    }
    const CPoint pivot = PivotInTable(position);
    // Widened before subtracting so that far-apart coordinates cannot overflow the 32-bit
    // difference.
    const double dx = static_cast<double>(static_cast<std::int64_t>(pivot.x) - end.x);
    const double dy = static_cast<double>(static_cast<std::int64_t>(pivot.y) - end.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    double speed = m_bulletSpeed[level];
    if (propMode == SpeedProp) {
        // Base speed 2000 becomes 2600, so a 500 pixel flight takes 192 steps instead of 250.
        speed *= 1.3;
    }
    auto* shot = new CBulletMover;
    shot->Start(pivot.x, pivot.y, end.x, end.y, ShotSteps(distance, speed));
    shot->chair = chair;
    shot->viewPosition = position;
    shot->sequence = sequence;
    shot->cannonLevel = level;
    shot->colour = colour;
    shot->propMode = m_propMode[position];
    shot->targetId = targetId;
    m_shotArray.Add(shot);
    m_aimPoint[position] = CPoint(MapSceneX(end.x), MapSceneY(end.y));
    // The earlier value is kept so that the full-energy sound can detect the crossing. With a
    // threshold of 1000, going from 950 to 1050 plays it, and the next shot from 1050 does not.
    const DWORD before = m_energy[position];
    if (propMode == NO_PROP_MODE) {
        const DWORD cost = m_shotCost[level];
        // Tests for overflow before adding, so the energy stops at the maximum instead of wrapping
        // to a small number.
        m_energy[position] = before > UINT32_MAX - cost ? UINT32_MAX : before + cost;
    }
    if (IsMyPosition(position) && before < m_energyThreshold && m_energy[position] >= m_energyThreshold) {
        PlayEffectSound(u"/Sound/ENERGY_FULL.wav");
    }
}

// --- awards ---

void CTableView::AddScoreAward(std::int64_t amount, BYTE style, WORD position, bool add, const CPoint* at) {
    if (position >= SeatCount) {
        return;
    }
    // Crediting comes before the amount check, so a negative amount still lowers the balance
    // although no coins are shown for it. Other styles are display only.
    if (add && style == 0) {
        m_seatGold[position] = orvanta::SaturatingAdd(m_seatGold[position], amount);
        if (IsMyPosition(position)) {
            m_myGold = orvanta::SaturatingAdd(m_myGold, amount);
            UpdateBankAmounts();
        }
    }
    if (amount <= 0) {
        return;
    }
    CPoint anchor;
    if (at != nullptr) {
        anchor = *at;
    } else {
        // 90 px toward the middle of the table.
        anchor = m_cannonPivot[position];
        anchor.y += position < 2 ? 90 : -90;
    }
    // A seat holds one coin stack, so a new award replaces the one on show. Deleting a null
    // pointer is harmless.
    delete m_coinStack[position];
    m_coinStack[position] = new CCoinStack(amount, style, position, anchor.x, anchor.y);
}

void CTableView::CreateBonusWheel(WORD position, DWORD value, DWORD a, DWORD b, DWORD c, DWORD d) {
    if (position >= SeatCount) {
        return;
    }
    delete m_bonusWheel[position];
    // The old wheel goes before the value is looked up, so an unknown value leaves the seat
    // without a wheel. Clearing the pointer keeps that early return from leaving it dangling.
    m_bonusWheel[position] = nullptr;
    const DWORD* found = std::find(std::begin(WheelValues), std::end(WheelValues), value);
    if (found == std::end(WheelValues)) {
        return;
    }
    // Segments count down as the index rises: value 20 at index 0 gives segment 8, and 100 at
    // index 7 gives segment 1.
    const int segment = 8 - static_cast<int>(found - std::begin(WheelValues));
    m_bonusWheel[position] = new CBonusWheel(position, Join64(a, b), Join64(c, d), segment,
                                             m_cannonPivot[position].x, m_cannonPivot[position].y);
}

// --- props ---

bool CTableView::BuyProp(int prop, int count) {
    if (prop < 0 || prop >= PROP_KIND_COUNT || count <= 0) {
        return false;
    }
    // Widening the count first keeps the product exact; even the largest int times the largest
    // DWORD fits in 64 bits.
    const std::int64_t cost = static_cast<std::int64_t>(count) * m_propPrice[static_cast<std::size_t>(prop)];
    if (m_myGold < cost) {
        return false;
    }
    m_myGold -= cost;
    m_idleCounter = IdleSeconds;
    CloseNotices(3);
    CString text;
    text.Format(u"恭喜您，您已成功购买 %d 个%s。", count, PropName(prop));
    ShowViewNotice(text, 0, 5, false);
    return true;
}

int CTableView::SelectPropMode(int prop) {
    int mode = NO_PROP_MODE;
    // Choosing the selected prop again switches it off, since it falls to the deselect branch
    // below.
    bool select = prop != NO_PROP_MODE && prop != m_propBar.GetSelectedPropId();
    if (select && m_mePosition < SeatCount && m_giftArmed[m_mePosition] != 0 &&
        m_propBar.GetPropKind(prop) == 3) {
        ShowViewNotice(u"激光炮弹预备中，无法使用道具子弹！", 0, 5, false);
        // The refused choice also takes the deselect branch, so an earlier selection is cleared
        // too.
        select = false;
    }
    if (select) {
        m_propBar.SelectProp(prop);
        // A prop with none in stock is still selected in the bar, but the seat's firing mode stays
        // at NO_PROP_MODE.
        mode = m_propBar.GetPropCount(prop) >= 1 ? prop : NO_PROP_MODE;
    } else {
        m_propBar.SelectProp(NO_PROP_MODE);
    }
    if (m_mePosition < SeatCount) {
        m_propMode[m_mePosition] = mode;
    }
    // The cursor rule runs again.
    if (GetSafeHwnd() != nullptr) {
        // Sent synchronously after the mode is stored, so the cursor handling already sees the new
        // mode.
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    return mode;
}

} // namespace Dara
