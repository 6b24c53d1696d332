/*
 * Sets up, resets and tears down the state of the table view, and converts between chairs, scene
 * and screen. The view is turned by half a circle when the player's own chair is 0 or 1, and the
 * seat and coordinate mappings all follow that one rule through m_meChair. ResetGameView brings
 * everything back to the state before a seat is taken; it also runs in the constructor. The scene
 * objects are owned through raw pointers, which are deleted and then cleared so that the cleanup
 * paths can overlap.
 */
#include "CTableView.h"

#include "CAudioManager.h"
#include "CGameOptionRecord.h"
#include "CNoticeBox.h"
#include "GlSceneState.h"
#include "SaturatingMath.h"
#include "classlib/CWinApp.h"
#include "classlib/Library.h"
#include "classlib/MessageBox.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Dara {

namespace {

// Deletes the objects as well as the entries, so the array must be their sole owner. Emptying it
// afterwards allows a second call.
template <class T> void DeleteAll(CDynamicArray<T*>& objects) {
    for (int i = 0; i < objects.GetCount(); ++i) {
        delete objects[i];
    }
    objects.RemoveAll();
}

} // namespace

LPCWSTR PropName(int propId) {
    static const LPCWSTR names[PROP_KIND_COUNT] = {u"冰网",   u"破冰器", u"混浊剂", u"穿甲炮",
                                                   u"弹射炮", u"追踪炮", u"散弹炮", u"加速炮"};
    // An id out of range gives an empty string, not null, so the result can be used as text
    // directly.
    return propId >= 0 && propId < PROP_KIND_COUNT ? names[propId] : u"";
}

CTableView::CTableView() {
    CGlTextureStore* store = GetTextureStore();
    m_mainModule = LoadLibrary(store->GetMainModulePath());
    m_propModule = LoadLibrary(store->GetPropModulePath());
    if (m_mainModule == nullptr || m_propModule == nullptr) {
        ::MessageBox(nullptr, u"组件缺失, 初始化失败.", u"错误", MB_OK | MB_ICONEXCLAMATION);
        // A missing module asks the main window, if there is one, to close, but the constructor
        // still goes on to set up a consistent state.
        if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->GetSafeHwnd() != nullptr) {
            main->SendMessage(WM_CLOSE, 0, 0);
        }
    }
    ResetGameView();
    m_idleCounter = IdleSeconds;
    m_glUsable = true;
    m_firstLoad = true;
}

CTableView::~CTableView() {
    // The cursor picture belongs to the texture store, which may go before the view.
    GetCustomCursor().texture = nullptr;
    // Done before the modules are released below.
    DeleteSceneObjects();
    if (m_mainModule != nullptr) {
        FreeLibrary(m_mainModule);
    }
    if (m_propModule != nullptr) {
        FreeLibrary(m_propModule);
    }
}

// --- coordinates ---

WORD CTableView::GetViewPosition(WORD chair) const {
    // Until the own chair is known, or for an invalid chair, the number passes through unchanged.
    if (chair >= SeatCount || m_meChair >= SeatCount) {
        return chair;
    }
    // Keeps the own seat at position 2 or 3. With own chair 1, chair 1 maps to 2 and chair 3 maps
    // to 0; with own chair 2 or 3 nothing changes.
    return m_meChair >= 2 ? chair : static_cast<WORD>(3 - chair);
}

int CTableView::MapSceneX(double x) const {
    const double screen = x + m_clientRect.left;
    // Mirrored for own chairs 0 and 1: with a width of 1000 and a left edge of 0, scene x 100
    // becomes 900. MapSceneY does the same with the height, which together makes the half turn.
    return orvanta::SaturatingTruncate(m_meChair < 2 ? m_clientWidth - screen : screen);
}

int CTableView::MapSceneY(double y) const {
    const double screen = y + m_clientRect.top;
    return orvanta::SaturatingTruncate(m_meChair < 2 ? m_clientHeight - screen : screen);
}

CPoint CTableView::MapScreenToTable(CPoint screen) const {
    // Wide arithmetic held at the int range: the muzzle points of a long shot lie near its ends.
    std::int64_t x = static_cast<std::int64_t>(screen.x) + m_clientRect.left;
    std::int64_t y = static_cast<std::int64_t>(screen.y) + m_clientRect.top;
    if (m_meChair < 2) {
        x = m_clientWidth - x;
        y = m_clientHeight - y;
    }
    const auto hold = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    };
    return CPoint(hold(x), hold(y));
}

// Moves the centre to the origin, turns by the angle in radians and moves back. Around 0, 0 a
// quarter turn takes 10, 0 to 0, 10, which is clockwise where y points down.
CPoint CTableView::RotatePoint(double cx, double cy, double angle, double px, double py) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return CPoint(orvanta::SaturatingTruncate(c * (px - cx) - s * (py - cy) + cx),
                  orvanta::SaturatingTruncate(s * (px - cx) + c * (py - cy) + cy));
}

CPoint CTableView::PivotInTable(WORD position) const {
    return position < SeatCount ? MapScreenToTable(m_cannonPivot[position]) : CPoint();
}

// --- reset ---

void CTableView::ResetSeat(WORD position) {
    // The position is not checked and must be below SeatCount. The shell choice is not part of
    // this; ResetGameView clears it.
    m_seatGold[position] = 0;
    m_cannonLevel[position] = 0;
    m_cannonFlash[position] = 0;
    m_cannonFlashFrame[position] = 0;
    m_energy[position] = 0;
    m_latency[position] = 0;
    m_propMode[position] = NO_PROP_MODE;
    m_effectState[position] = -1;
    m_effectSeconds[position] = 0;
    m_effectFrame[position] = 0;
    m_frozen[position] = 0;
    m_frozenSeconds[position] = 0;
    m_cloudy[position] = 0;
    m_cloudySeconds[position] = 0;
    m_giftArmed[position] = 0;
    m_giftGlow[position] = 0;
    m_giftFiring[position] = 0;
    m_giftRising[position] = 0;
    m_beamAlpha[position] = 0;
    m_beamScroll[position] = 0;
    m_beamFrame[position] = 0;
    m_beamTarget[position] = CPoint();
    delete m_coinStack[position];
    // Cleared because DeleteSceneObjects deletes the same pointers; without this a later call
    // would free them twice.
    m_coinStack[position] = nullptr;
    delete m_bonusWheel[position];
    m_bonusWheel[position] = nullptr;
}

void CTableView::ResetTurtleGame() {
    m_turtleStarted = 0;
    m_turtleRunning = 0;
    m_shellMove = 0;
    m_swapping = 0;
    m_choiceOpen = 0;
    m_turtlePhase = 4;
    m_turtleShell = 0;
    m_highlightedShell = NO_SHELL;
    m_swapCount = 0;
    m_swapPairs = {};
    // Taken by reference so that the null is written into the array and not into a copy.
    for (CBezierMover*& shell : m_shells) {
        delete shell;
        shell = nullptr;
    }
}

void CTableView::DeleteSceneObjects() {
    DeleteAll(m_daraArray);
    DeleteAll(m_catchArray);
    DeleteAll(m_shotArray);
    DeleteAll(m_bulletArray);
    DeleteAll(m_coinRiserArray);
    DeleteAll(m_coinFlyerArray);
    DeleteAll(m_netArray);
    DeleteAll(m_bubbleArray);
    DeleteAll(m_splashArray);
    DeleteAll(m_explosionArray);
    DeleteAll(m_catchFlashArray);
    for (WORD position = 0; position < SeatCount; ++position) {
        delete m_coinStack[position];
        m_coinStack[position] = nullptr;
        delete m_bonusWheel[position];
        m_bonusWheel[position] = nullptr;
    }
    for (CBezierMover*& shell : m_shells) {
        delete shell;
        shell = nullptr;
    }
}

void CTableView::ResetGameView() {
    m_meChair = NoPosition;
    m_mePosition = NoPosition;
    m_meUserItem = nullptr;
    m_keyStates = {};
    m_fireCooldown = 0;
    m_lastShotTime = 0;
    // Runs before the seats are reset, so the deletes in ResetSeat then meet null pointers and do
    // nothing.
    DeleteSceneObjects();
    for (WORD position = 0; position < SeatCount; ++position) {
        ResetSeat(position);
        m_shellChoice[position] = NO_SHELL;
    }
    m_myGold = 0;
    m_shotSpending = 0;
    m_propSpending = 0;
    m_awardTotal = 0;
    m_caught = {};
    m_shots = {};
    m_levelSpending = {};
    m_trackedDara = NO_TARGET_DARA;
    m_lastPropUser = NoPosition;
    m_shotCost = {};
    m_bulletSpeed = {};
    m_levelCooldown = {};
    m_shotRange = {};
    m_energyThreshold = 0;
    m_daraValue = {};
    m_propPrice = {};
    m_turtleProgress = 0.0f;
    m_bombDara = 0;
    m_bombDaraCounter = 0;
    m_crabPosition = NoPosition;
    m_treasureCrab = 0;
    m_treasureCrabCounter = 0;
    ResetTurtleGame();
    // From here until a link is set again, GetChairUser returns null.
    m_engineLink = nullptr;
    m_propBar.SelectProp(-1);
    for (int prop = 0; prop < PROP_KIND_COUNT; ++prop) {
        m_propBar.SetPropCount(0, prop);
    }
    // The control bar's shine plays again for the next seat.
    m_cannonIntro = 0;
    m_drawnLevel = {};
}

// --- helpers ---

bool CTableView::IsEffectSoundOn() const {
    const CGameOptionRecord& options = GetGameOptions();
    // A volume of -3000 counts as silent, so effects need at least -2999 as well as the option
    // switched on and the scene ready.
    return options.bDaraAllowSound != 0 && options.nVolumeSound >= -2999 && m_sceneReady;
}

void CTableView::PlayEffectSound(LPCWSTR name) const {
    if (IsEffectSoundOn()) {
        GetAudioManager()->PlayEffect(name);
    }
}

IClientUserItem* CTableView::GetChairUser(WORD chair) const {
    if (m_engineLink == nullptr) {
        return nullptr;
    }
    // The chair is translated by the engine link first, and the user is looked up under the
    // result.
    return GetClientUserItem(m_engineLink->SwitchViewChairID(chair));
}

bool CTableView::IsFrozen(WORD position) const {
    // Both the flag and the remaining seconds must be nonzero, so a freeze whose time has run out
    // no longer counts even if its flag is still set.
    return position < SeatCount && m_frozen[position] != 0 && m_frozenSeconds[position] != 0;
}

void CTableView::ShowViewNotice(LPCWSTR text, int kind, int seconds, bool countdown) {
    ShowNotice(text, kind, 0xFFFFFF00, seconds, countdown);
}

void CTableView::UpdateBankAmounts() {
    // Without a user item there is no insured amount to pass, so the bank window keeps its
    // previous figures.
    if (m_meUserItem != nullptr) {
        m_bankWindow.SetAmounts(m_myGold, m_meUserItem->GetUserInsure());
    }
}

} // namespace Dara
