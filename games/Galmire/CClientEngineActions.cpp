// The player's actions, the three game clocks with their automatic play, and the voices.
#include "CClientEngine.h"

#include "classlib/CWinApp.h"
#include "classlib/PlatformClock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Galmire {

namespace {

// Tells the player that this discard does not fit the rules of the game.
constexpr LPCWSTR REFUSED_DISCARD = u"出此牌不符合游戏规则!";
// Seconds left from which the start clock sounds its warning on each tick.
constexpr UINT WARN_FROM = 5;
// The same for the player's own turn, where the warning sounds at 3, 2 and 1.
constexpr UINT TURN_WARN_FROM = 3;

// Posting queues the message, so the calling handler finishes before the window starts to close.
// Without a main window nothing happens.
void CloseTable() {
    if (CWnd* mainWindow = AfxGetMainWnd()) {
        mainWindow->PostMessage(WM_CLOSE);
    }
}

} // namespace

// --- engine messages ---

LRESULT CClientEngine::OnStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (!IsLooker()) {
        PlayEffect("btn.ogg");
        KillGameClock(IDI_START_GAME);
    }
    // The table is emptied before the ready message goes out, so the clearing cannot wipe a game
    // that starts in response. A looker only gets the clearing.
    ClearTable();
    if (!IsLooker()) {
        SendUserReady(nullptr, 0);
    }
    return 0;
}

// Passes null lists and INVALID_CHAIR to the view to remove what is drawn, then resets the
// matching engine state. The refresh comes last so that it shows both. m_wBankerChair, m_cbTrustee
// and m_wTimeoutCount survive from one game to the next.
void CClientEngine::ClearTable() {
    CTableView& view = m_tableView;
    view.m_operateWindow.HideOperate();
    view.m_scoreWindow.Reset();
    view.SetDiscardMarker(INVALID_CHAIR);
    view.SetTurnTips(false, false);
    view.SetBankerSeat(INVALID_CHAIR);
    view.SetUserAction(INVALID_CHAIR, 0, INVALID_CHAIR);
    view.ShowDiscardedTile(INVALID_CHAIR, 0);
    view.SetListenFlag(INVALID_CHAIR, 0, INVALID_CHAIR);
    view.m_userTileControl.SetTileCount(0, 0);
    view.m_handTileControl.SetHandTiles(nullptr, 0, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        view.m_tableTileControl[seat].SetTableTiles(nullptr, 0);
        view.m_discardTileControl[seat].SetDiscardTiles(nullptr, 0);
        for (Mahjong::CWeaveTileControl& weave : view.m_weaveTileControl[seat]) {
            weave.SetWeaveTiles(nullptr, 0);
        }
    }
    m_cbListening = 0;
    m_cbListenRequested = 0;
    m_wLastDiscardChair = INVALID_CHAIR;
    m_cbLastDiscardTile = 0;
    m_wCurrentChair = INVALID_CHAIR;
    std::memset(m_cbDiscardCount, 0, sizeof m_cbDiscardCount);
    std::memset(m_cbDiscardTiles, 0, sizeof m_cbDiscardTiles);
    std::memset(m_cbWeaveCount, 0, sizeof m_cbWeaveCount);
    std::memset(m_weaves, 0, sizeof m_weaves);
    std::memset(m_cbHandCounts, 0, sizeof m_cbHandCounts);
    view.m_cbLeftTiles = 0;
    view.RefreshView();
}

LRESULT CClientEngine::OnOutCard(WPARAM wParam, LPARAM /*lParam*/) {
    const BYTE tile = static_cast<BYTE>(wParam);
    // wParam is tested as a whole because the cast drops its high bits: 0x101 would otherwise pass
    // as tile 0x01. The hand must also hold the tile, as it is taken from the counters below.
    if (IsLooker() || !IsOwnChair(m_wCurrentChair) || wParam > 0xFF || !CRuleLogic::IsValidTile(tile) ||
        m_cbHandCounts[CRuleLogic::TileToIndex(tile)] == 0) {
        return 0;
    }
    // A refused discard returns before the clock is stopped or the turn given up, so the player
    // can pick another tile.
    if ((m_cbListening != 0 || m_cbListenRequested != 0) && !CheckDiscardKeepsReady(tile)) {
        if (m_pITableMessageSink != nullptr) {
            m_pITableMessageSink->AppendSystemText(REFUSED_DISCARD);
        }
        return 0;
    }
    // The request becomes a declared ready hand only here, with the first discard that keeps a
    // winning tile.
    if (m_cbListenRequested != 0) {
        m_cbListening = 1;
        m_cbListenRequested = 0;
    }
    CTableView& view = m_tableView;
    KillGameClock(IDI_OPERATE_CARD);
    // Giving up the turn locally makes a second click fail the guard above, without waiting for
    // the server.
    m_wCurrentChair = INVALID_CHAIR;
    // The counters change before ShowOwnHand, which rebuilds the row from them.
    CRuleLogic::RemoveTiles(m_cbHandCounts, tile);
    ShowOwnHand(false);
    view.SetTurnTips(false, true);
    view.SetUserAction(INVALID_CHAIR, 0, INVALID_CHAIR);
    view.ShowDiscardedTile(OWN_SEAT, tile);
    view.m_operateWindow.HideOperate();
    PlayDiscardVoice(MeChair(), tile);
    auto request = ZeroedRecord<OutCardRequest>();
    request.cbOutTile = tile;
    SendSocketData(SUB_C_OUT_CARD, &request, sizeof request);
    return 0;
}

// Removes the tile from a copy of the counters and tries every tile kind as the winning one; a
// single non-zero CheckWin is enough. A hand of 14 thus becomes 13 and is tested against up to 34
// kinds. A tile the hand lacks gives false.
bool CClientEngine::CheckDiscardKeepsReady(BYTE tile) const {
    if (m_cbListening == 0 && m_cbListenRequested == 0) {
        return true;
    }
    BYTE counts[TILE_KIND_COUNT];
    std::memcpy(counts, m_cbHandCounts, sizeof counts);
    if (!CRuleLogic::IsValidTile(tile) || !CRuleLogic::RemoveTiles(counts, tile)) {
        return false;
    }
    const WORD me = MeChair();
    CWinRights rights;
    for (BYTE index = 0; index < TILE_KIND_COUNT; ++index) {
        if (m_ruleLogic.CheckWin(counts, m_weaves[me], m_cbWeaveCount[me], CRuleLogic::IndexToTile(index),
                                 rights, true) != 0) {
            return true;
        }
    }
    return false;
}

LRESULT CClientEngine::OnTrustee(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLooker()) {
        return 0;
    }
    // Any switch, by the player or by the timeout rule, starts the timeout count afresh.
    m_wTimeoutCount = 0;
    m_cbTrustee = m_cbTrustee != 0 ? 0 : 1;
    // Hand clicks are accepted only while automatic play is off, so the player cannot interfere
    // with its discards.
    m_tableView.m_handTileControl.SetAcceptClicks(m_cbTrustee == 0);
    m_tableView.ShowTrusteePicture(m_cbTrustee != 0);
    auto request = ZeroedRecord<TrusteeRequest>();
    request.cbTrustee = m_cbTrustee;
    SendSocketData(SUB_C_TRUSTEE, &request, sizeof request);
    return 0;
}

LRESULT CClientEngine::OnListenCard(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (IsLooker()) {
        return 0;
    }
    // Only notes the wish. From here OnOutCard accepts just the discards that keep the hand ready,
    // and the first of them declares it.
    m_cbListenRequested = 1;
    KillGameClock(IDI_OPERATE_CARD);
    SendSocketData(SUB_C_LISTEN_CARD);
    return 0;
}

LRESULT CClientEngine::OnOperateCard(WPARAM wParam, LPARAM lParam) {
    if (IsLooker()) {
        return 0;
    }
    const BYTE code = static_cast<BYTE>(wParam);
    // On the own turn a pass just closes the offer: the clock keeps running and nothing is sent,
    // because a discard is still due. Off turn the pass must reach the server, so it goes on
    // below.
    if (IsOwnChair(m_wCurrentChair) && code == 0) {
        m_tableView.m_operateWindow.HideOperate();
        return 0;
    }
    KillGameClock(IDI_OPERATE_CARD);
    m_tableView.SetTurnTips(false, true);
    SendOperate(code, static_cast<BYTE>(lParam));
    return 0;
}

LRESULT CClientEngine::OnResetAvatarState(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.ClearAvatarStates();
    return 0;
}

LRESULT CClientEngine::OnQuitGame(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_cbGameRunning = 0;
    m_tableView.ClearAvatarStates();
    CloseTable();
    return 0;
}

LRESULT CClientEngine::OnScoreConfirm(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_cbGameRunning = 0;
    m_tableView.ClearAvatarStates();
    // A looker closes the scores locally but has nothing to confirm to the server.
    if (!IsLooker()) {
        SendSocketData(SUB_C_SCORE_CONFIRM);
    }
    return 0;
}

LRESULT CClientEngine::OnContinueGame(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_tableView.m_cbGameRunning = 0;
    m_tableView.ClearAvatarStates();
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_tableView.SetUserDynamicAvatarBegin(seat);
    }
    // From here a continued game follows the same path as the start button, including the looker's
    // exceptions.
    return OnStart(0, 0);
}

// --- clocks ---

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    switch (clockId) {
    case IDI_START_GAME:
        return OnStartClockTick(chair, secondsLeft);
    case IDI_AUTO_OUT_CARD:
        // The delay is over when the countdown equals AUTO_OUT_AT. The stored tile is moved to a
        // local and cleared before OnOutCard runs, so no stale tile remains even if the discard is
        // refused.
        if (secondsLeft == AUTO_OUT_AT) {
            const BYTE tile = m_cbStoredTile;
            m_cbStoredTile = 0;
            m_cbStoredFlag = 0;
            KillGameClock(IDI_AUTO_OUT_CARD);
            OnOutCard(tile, 0);
        }
        return true;
    case IDI_OPERATE_CARD:
        // The other chair's clock is only displayed here: it is stopped at zero, and no action is
        // taken on that chair's behalf.
        if (!IsOwnChair(chair)) {
            if (secondsLeft == 0) {
                KillGameClock(IDI_OPERATE_CARD);
            }
            return true;
        }
        return OnOperateClockTick(chair, secondsLeft);
    default:
        return true;
    }
}

bool CClientEngine::OnStartClockTick(WORD chair, UINT secondsLeft) {
    // While the scores are pending, their window shows the countdown too.
    if (m_tableView.m_cbScorePending != 0) {
        m_tableView.m_scoreWindow.SetCountdown(chair, secondsLeft);
    }
    // When time runs out a player's table closes, while a looker's stays open. Both get false.
    if (secondsLeft == 0) {
        if (!IsLooker()) {
            CloseTable();
        }
        return false;
    }
    if (secondsLeft <= WARN_FROM) {
        PlayEffect("warn.ogg");
    }
    return true;
}

bool CClientEngine::OnOperateClockTick(WORD /*chair*/, UINT secondsLeft) {
    if (IsLooker()) {
        return true;
    }
    // OnTrustee sets the count back to 0, so the switch happens once and not again on the next
    // tick.
    if (m_wTimeoutCount >= TRUSTEE_TIMEOUTS && (m_cbTrustee == 0 || m_cbListening != 0)) {
        OnTrustee(0, 0);
    }
    // A ready hand plays by itself unless an offer is open, which the player may still answer.
    // This is read before the window is hidden below, so at one second left an open offer still
    // counts as waiting.
    const bool automatic =
        m_cbListening != 0 ? m_tableView.m_operateWindow.IsWindowVisible() == FALSE : m_cbTrustee != 0;
    if (secondsLeft == 1) {
        m_tableView.SetTurnTips(false, false);
        m_tableView.SetUserAction(INVALID_CHAIR, 0, INVALID_CHAIR);
        m_tableView.m_operateWindow.HideOperate();
    }
    // Without automatic play nothing happens until zero. With it, the code goes on at the first
    // tick.
    if (!automatic && secondsLeft > 0) {
        if (secondsLeft <= TURN_WARN_FROM) {
            PlayEffect("warn.ogg");
        }
        return true;
    }
    KillGameClock(IDI_OPERATE_CARD);
    // Only a player who let the time run out reaches this with both flags off, so automatic turns
    // do not add to the count.
    if (m_cbTrustee == 0 && m_cbListening == 0) {
        ++m_wTimeoutCount;
    }
    // An own turn has to end in a discard, whereas an unanswered claim is passed with code 0.
    if (IsOwnChair(m_wCurrentChair)) {
        return AutoDiscard(secondsLeft == 0);
    }
    m_tableView.SetTurnTips(false, true);
    SendOperate(0, 0);
    return true;
}

// The drawn tile, or the hand's last; a ready hand keeps its wait with the first tile that allows it.
bool CClientEngine::AutoDiscard(bool timeUp) {
    Mahjong::CHandTileControl& hand = m_tableView.m_handTileControl;
    BYTE tile = hand.GetDrawnTile();
    // Without a drawn tile, as after a claim, the last tile of the row is taken.
    if (tile == 0 && hand.GetTileCount() > 0) {
        tile = hand.GetTile(static_cast<WORD>(hand.GetTileCount() - 1));
    }
    if ((m_cbListening != 0 || m_cbListenRequested != 0) && !CheckDiscardKeepsReady(tile)) {
        tile = 0;
        // Walks the kinds in index order and stops at the first tile that is in the hand and keeps
        // a winning tile.
        for (BYTE index = 0; index < TILE_KIND_COUNT && tile == 0; ++index) {
            const BYTE candidate = CRuleLogic::IndexToTile(index);
            if (m_cbHandCounts[index] > 0 && CheckDiscardKeepsReady(candidate)) {
                tile = candidate;
            }
        }
        // No discard keeps the wait, so nothing is stored or sent.
        if (tile == 0) {
            return false;
        }
    }
    // A timeout without automatic play discards immediately, as there is no time left to show a
    // delay.
    if (m_cbTrustee == 0 && m_cbListening == 0 && timeUp) {
        OnOutCard(tile, 0);
        return true;
    }
    // Clicks are blocked while the tile waits, so the player cannot discard another one first. The
    // short clock then counts from AUTO_OUT_SECONDS to AUTO_OUT_AT, where OnEventClockTick plays
    // the stored tile.
    hand.SetAcceptClicks(false);
    m_cbStoredTile = tile;
    m_cbStoredFlag = 1;
    SetGameClock(MeChair(), IDI_AUTO_OUT_CARD, AUTO_OUT_SECONDS);
    return true;
}

// --- voices ---

void CClientEngine::PlayActionSound(WORD chair, BYTE action, bool selfDrawn) {
    if (chair >= GAME_PLAYER || GetTableUserItem(chair) == nullptr) {
        return;
    }
    std::srand(GetTickCount());
    const char* folder = IsFemale(chair) ? "woman" : "man";
    char name[16] = {};
    if (action == 0) {
        PlayEffect("send.ogg");
        return;
    }
    if (Mahjong::IsChiAction(action)) {
        // Chi and pung have two recordings each, so a chi plays 41_0 or 41_1.
        std::snprintf(name, sizeof name, "41_%d", std::rand() % 2);
    } else if (action == Mahjong::ACTION_PUNG) {
        std::snprintf(name, sizeof name, "42_%d", std::rand() % 2);
    } else if (action == Mahjong::ACTION_KONG) {
        std::snprintf(name, sizeof name, "43");
    } else if (action == Mahjong::ACTION_LISTEN) {
        // The ready call is one common effect, not a voice from the man or woman folder.
        PlayEffect("ting.ogg");
        return;
    } else if ((action & Mahjong::ACTION_WIN) != 0) {
        std::snprintf(name, sizeof name, "%s", selfDrawn ? "44_1" : "44_0");
    } else {
        return;
    }
    char path[64];
    std::snprintf(path, sizeof path, "Galmire\\sound\\%s\\%s.ogg", folder, name);
    PlayUserEffect(path, 0);
}

void CClientEngine::PlayDiscardVoice(WORD chair, BYTE tile) {
    if (!CRuleLogic::IsValidTile(tile) || chair >= GAME_PLAYER || GetTableUserItem(chair) == nullptr) {
        return;
    }
    const int suit = Mahjong::TileSuit(tile);
    const int value = Mahjong::TileValue(tile);
    char path[64];
    const char* folder = IsFemale(chair) ? "woman" : "man";
    // Suit 0 is named by its value alone and other suits put their number in front: value 5 gives
    // 5.ogg in suit 0 and 25.ogg in suit 2.
    if (suit == 0) {
        std::snprintf(path, sizeof path, "Galmire\\sound\\%s\\%d.ogg", folder, value);
    } else {
        std::snprintf(path, sizeof path, "Galmire\\sound\\%s\\%d%d.ogg", folder, suit, value);
    }
    PlayUserEffect(path, 0);
}

} // namespace Galmire
