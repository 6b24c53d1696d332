// The engine window messages of the view, the per-frame step and the game windows, and the records they
// send. A looker sends no shots, cannon changes, purchases or prop choices.
#include "CClientEngine.h"

#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "classlib/PlatformClock.h"

#include <cstdlib>

namespace Dara {
namespace {

// ARGB colours for option indexes 0 to 4. Index 5 means a random colour, so adding a colour here
// also means moving RandomColourIndex.
constexpr DWORD ShotColours[] = {0xFFFF0000, 0xFFFFFF00, 0xFF0000FF, 0xFF00FF00, 0xFFFF00FF};
constexpr int RandomColourIndex = 5;
constexpr int CannonModeKind = 3;

// Each coordinate is cut to 16 bits, so only values from 0 to 65535 arrive unchanged.
PackedPoint Packed(const POINT& point) {
    return PackedPoint{static_cast<WORD>(point.x), static_cast<WORD>(point.y)};
}

// wParam or lParam as the int it carries (-1 travels as all bits set).
int AsInt(WPARAM value) {
    // Going through 32 bits drops the upper half of a 64-bit WPARAM, so -1 reads as -1 whether it
    // was zero-extended or sign-extended on the way.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

bool IsPropId(int prop) {
    return prop >= 0 && prop < PROP_KIND_COUNT;
}

} // namespace

// Routes the engine's window messages to their handlers. Each handler returns 0 whether or not it
// acted, so a sender cannot tell a refused request from a sent one.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(WM_HIT_DARA, OnMsgHitDara)
ON_MESSAGE(WM_FIRE_SHOT, OnMsgFire)
ON_MESSAGE(WM_CHANGE_CANNON, OnMsgChangeCannon)
ON_MESSAGE(WM_CHANGE_MUSIC, OnMsgChangeMusic)
ON_MESSAGE(WM_OPTION_CHANGE, OnMsgOptionChange)
ON_MESSAGE(WM_USE_PROP_ON_USER, OnMsgUsePropOnUser)
ON_MESSAGE(WM_BUY_PROP, OnMsgBuyProp)
ON_MESSAGE(WM_USE_PROP, OnMsgUseProp)
ON_MESSAGE(WM_GIFT_SHOT, OnMsgGiftShot)
ON_MESSAGE(WM_PIERCE_SHOT, OnMsgPierceShot)
ON_MESSAGE(WM_TURTLE_CHOICE, OnMsgTurtleChoice)
ON_MESSAGE(WM_REPORT_TIME, OnMsgReportTime)
ON_MESSAGE(WM_QUICK_VOICE, OnMsgQuickVoice)
END_MESSAGE_MAP()

LRESULT CClientEngine::OnMsgHitDara(WPARAM wParam, LPARAM) {
    // wParam is a pointer to the sender's own record, which must stay alive until this handler
    // returns. Only the bullet and net are copied from it; the time is taken here, counted from
    // the shared time base.
    const auto* hit = reinterpret_cast<const HitDaraRequest*>(wParam);
    if (IsLookonMode() || hit == nullptr) {
        return 0;
    }
    auto request = ZeroedRecord<HitDaraRequest>();
    request.bulletSequence = hit->bulletSequence;
    request.net = hit->net;
    request.time = SinceTimeBase();
    Send(SUB_C_HIT_DARA, request);
    return 0;
}

// Returns the current number and moves on, so the first shot after construction carries 0.
LONG CClientEngine::NextFireSequence() {
    const LONG sequence = m_fireSequence;
    m_fireSequence = FollowingSequence(m_fireSequence);
    return sequence;
}

// Only a selected prop of the cannon mode kind changes the shot. With another kind selected, or
// none, the shot is an ordinary one.
LONG CClientEngine::SelectedCannonProp() {
    const CPropBar& propBar = m_tableView.m_propBar;
    return propBar.GetSelectedProp() != nullptr && propBar.GetSelectedPropKind() == CannonModeKind
               ? propBar.GetSelectedPropId()
               : NO_PROP_MODE;
}

// Indexes 0 to 4 come from the table, 5 is drawn anew at each call, and others give the custom
// colour that UpdateCustomBulletColour prepared.
DWORD CClientEngine::ShotColour() const {
    const int index = GetGameOptions().nColoerIndex;
    if (index >= 0 && index < RandomColourIndex) {
        return ShotColours[index];
    }
    if (index == RandomColourIndex) {
        const DWORD r = static_cast<DWORD>(std::rand() % 255);
        const DWORD g = static_cast<DWORD>(std::rand() % 255);
        const DWORD b = static_cast<DWORD>(std::rand() % 255);
        // Alpha is full and each channel lies between 0 and 254: r 1, g 2, b 3 give 0xFF010203.
        return 0xFF000000 + r * 0x10000 + g * 0x100 + b;
    }
    return m_customBulletColour;
}

// Shows my shot at once and then reports it, without waiting for the server. When the server sends
// the same shot back, OnSubUserFire draws no second bullet and uses it to measure latency.
LRESULT CClientEngine::OnMsgFire(WPARAM wParam, LPARAM lParam) {
    const auto* end = reinterpret_cast<const POINT*>(wParam);
    if (IsLookonMode() || end == nullptr) {
        return 0;
    }
    const WORD position = MyPosition();
    if (!IsTableChair(position)) {
        return 0;
    }
    // Taken after the checks, so a refused shot uses up no number. Sequence, prop mode and colour
    // are each fetched once and shared by the bullet and the record; a second ShotColour call
    // could return another random colour.
    const LONG sequence = NextFireSequence();
    const LONG propMode = SelectedCannonProp();
    const DWORD colour = ShotColour();
    const DWORD target = static_cast<DWORD>(lParam);
    // A prop shot has a fixed level of its own instead of the seat's cannon level.
    const BYTE level = propMode != NO_PROP_MODE ? PROP_SHOT_LEVEL : m_tableView.m_cannonLevel[position];
    m_tableView.CreateBullet(CPoint(*end), static_cast<DWORD>(sequence), level, propMode, target, colour,
                             MyChair(), position);

    auto request = ZeroedRecord<FireRequest>();
    request.colour = colour;
    request.propMode = propMode;
    request.targetDaraId = target;
    request.sequence = static_cast<DWORD>(sequence);
    request.end = Packed(*end);
    Send(SUB_C_FIRE, request);
    // OnSubUserFire subtracts this moment from the arrival time of the server's copy.
    m_lastFireTime = timeGetTime();

    PlayShotSound(m_tableView.m_propMode[position], m_tableView.m_cannonLevel[position]);
    return 0;
}

LRESULT CClientEngine::OnMsgChangeCannon(WPARAM wParam, LPARAM) {
    // The unsigned comparison also refuses a negative level. The handler plays the sound and tells
    // the server; it does not set the view's level.
    if (IsLookonMode() || wParam > MAX_CANNON_LEVEL) {
        return 0;
    }
    PlayEffect(u"/Sound/SWITCHING_RUN.mp3");
    auto request = ZeroedRecord<ChangeCannonRequest>();
    request.cannonLevel = static_cast<BYTE>(wParam);
    Send(SUB_C_CHANGE_CANNON, request);
    return 0;
}

LRESULT CClientEngine::OnMsgUsePropOnUser(WPARAM wParam, LPARAM lParam) {
    const WORD targetPosition = static_cast<WORD>(lParam);
    // Comparing lParam with its 16-bit copy refuses values that would only fit after being cut,
    // such as 0x10001, which would otherwise pass as position 1.
    if (IsLookonMode() || !IsTableChair(targetPosition) || lParam != targetPosition) {
        return 0;
    }
    auto request = ZeroedRecord<UsePropOnUserRequest>();
    // Turning by half a turn is its own inverse: the position of a position is its chair.
    request.targetChair = PositionOf(targetPosition);
    request.propId = static_cast<DWORD>(wParam);
    Send(SUB_C_USE_PROP_ON_USER, request);
    return 0;
}

LRESULT CClientEngine::OnMsgBuyProp(WPARAM wParam, LPARAM lParam) {
    const int prop = AsInt(wParam);
    const int count = AsInt(static_cast<WPARAM>(lParam));
    if (IsLookonMode() || count <= 0 || !IsPropId(prop)) {
        return 0;
    }
    // The view has to accept the purchase first. If it refuses, a tip is shown and neither the
    // prop bar nor the server hears of it; if it agrees, the count rises at once, before the
    // server has answered.
    if (!m_tableView.BuyProp(prop, count)) {
        GetTextureStore()->ShowTipBox(u"购买失败！");
        return 0;
    }
    m_tableView.m_propBar.AddPropCount(count, prop);
    auto request = ZeroedRecord<BuyPropRequest>();
    request.count = static_cast<DWORD>(count);
    request.propId = static_cast<DWORD>(prop);
    Send(SUB_C_BUY_PROP, request);
    return 0;
}

LRESULT CClientEngine::OnMsgUseProp(WPARAM wParam, LPARAM) {
    const int prop = AsInt(wParam);
    // NO_PROP_MODE is let through next to the real prop ids, so a choice can also be taken back.
    if (IsLookonMode() || (prop != NO_PROP_MODE && !IsPropId(prop))) {
        return 0;
    }
    auto request = ZeroedRecord<UsePropRequest>();
    // The record carries the mode SelectPropMode returns, which need not be the number that was
    // asked for.
    request.propMode = m_tableView.SelectPropMode(prop);
    Send(SUB_C_USE_PROP, request);
    return 0;
}

LRESULT CClientEngine::OnMsgGiftShot(WPARAM wParam, LPARAM) {
    const auto* aim = reinterpret_cast<const POINT*>(wParam);
    if (IsLookonMode() || aim == nullptr || !IsTableChair(MyPosition())) {
        return 0;
    }
    // Armed in the view straight away, since OnSubGiftShot ignores a record for my own chair.
    m_tableView.ArmGiftShot(CPoint(*aim), MyPosition());
    auto request = ZeroedRecord<GiftShotRequest>();
    request.aim = Packed(*aim);
    Send(SUB_C_GIFT_SHOT, request);
    return 0;
}

// wParam and lParam both point to the sender's points, which must outlive the call. The pivot goes
// only to the server, while the aim also drives the shot in the view. As in OnSubPierceShot, the
// seat's gift shot is cleared once the shot is fired.
LRESULT CClientEngine::OnMsgPierceShot(WPARAM wParam, LPARAM lParam) {
    const auto* pivot = reinterpret_cast<const POINT*>(wParam);
    const auto* aim = reinterpret_cast<const POINT*>(lParam);
    if (IsLookonMode() || pivot == nullptr || aim == nullptr || !IsTableChair(MyPosition())) {
        return 0;
    }
    m_tableView.FirePierceShot(CPoint(*aim), MyChair(), MyPosition());
    m_tableView.ClearGiftShot(MyPosition());
    auto request = ZeroedRecord<PierceShotRequest>();
    request.pivot = Packed(*pivot);
    request.aim = Packed(*aim);
    request.time = SinceTimeBase();
    Send(SUB_C_PIERCE_SHOT, request);
    return 0;
}

// The next three are not held back for a looker (the frame drops a looker's records).
LRESULT CClientEngine::OnMsgTurtleChoice(WPARAM wParam, LPARAM) {
    if (wParam >= static_cast<WPARAM>(SHELL_COUNT) || !IsTableChair(MyPosition())) {
        return 0;
    }
    // Shown at once with zero seconds; a countdown record from the server reaches the same view
    // method through OnSubTurtleCountdown.
    m_tableView.SetShellChoice(MyPosition(), static_cast<DWORD>(wParam), 0);
    auto request = ZeroedRecord<ValueRequest>();
    request.value = static_cast<DWORD>(wParam);
    Send(SUB_C_TURTLE_CHOICE, request);
    return 0;
}

LRESULT CClientEngine::OnMsgReportTime(WPARAM, LPARAM) {
    auto request = ZeroedRecord<ValueRequest>();
    request.value = SinceTimeBase();
    Send(SUB_C_REPORT_TIME, request);
    return 0;
}

// The phrase number is passed on without a range check; OnSubQuickVoice does that check on numbers
// coming in.
LRESULT CClientEngine::OnMsgQuickVoice(WPARAM wParam, LPARAM) {
    auto request = ZeroedRecord<ValueRequest>();
    request.value = static_cast<DWORD>(wParam);
    Send(SUB_C_QUICK_VOICE, request);
    return 0;
}

} // namespace Dara
