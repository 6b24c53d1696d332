// The player's actions, the dice, the automatic actions of the turn clock, and the sounds.
#include "CClientEngine.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"

#include <cstring>

namespace Mennick {

using namespace Mahjong;

// --- engine messages ---

LRESULT CClientEngine::OnMessageStart(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnStart();
    return 0;
}

LRESULT CClientEngine::OnMessageOutCard(WPARAM wParam, LPARAM /*lParam*/) {
    OnOutCard(static_cast<BYTE>(wParam));
    return 0;
}

LRESULT CClientEngine::OnMessageTrustee(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnTrustee();
    return 0;
}

LRESULT CClientEngine::OnMessageOperateCard(WPARAM wParam, LPARAM lParam) {
    OnOperateCard(static_cast<BYTE>(wParam), static_cast<BYTE>(lParam));
    return 0;
}

LRESULT CClientEngine::OnMessageDiceFinished(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnDiceFinished();
    return 0;
}

LRESULT CClientEngine::OnMessageDiceHalfway(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OnDiceHalfway();
    return 0;
}

// --- the dice and the deal ---

void CClientEngine::OnDiceHalfway() {
    PlaySound(u"DRAW_SICE");
    m_tableView.SetBankerUser(SeatOf(m_bankerChair));
}

// Puts on the table what OnSubGameStart only stored: walls, hands, offered actions and the first
// turn clock. It must run after that record, because it takes all of this from the engine's
// fields.
void CClientEngine::OnDiceFinished() {
    m_tableView.m_diceWindow.ShowWindow(SW_HIDE);
    const bool lookon = IsLookonMode();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        for (CWeaveTileControl& weave : m_tableView.m_weaveControl[seat]) {
            // A concealed kong sets this to 0 in AddKong, so it has to be reset before the new
            // game lays groups.
            weave.m_faceUp = 1;
            // A looker does not pass through OnStart, so tiles left on its table are also removed
            // here.
            if (lookon) {
                weave.SetWeaveTiles(nullptr, 0);
            }
        }
        ShowWall(chair);
        if (lookon) {
            m_tableView.m_tableControl[seat].SetTableTiles(nullptr, 0);
            m_tableView.m_discardControl[seat].SetDiscardTiles(nullptr, 0);
        }
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (GetTableUserItem(chair) == nullptr) {
            // An empty chair has a wall but no hand.
            continue;
        }
        const bool banker = chair == m_bankerChair;
        if (chair == MeChair()) {
            BYTE tiles[MAX_TILE_COUNT]{};
            const BYTE count = m_gameLogic.CountsToTiles(m_handCounts, tiles);
            // The banker starts with one tile more than the others. The last tile in counter order
            // stands apart as the drawn one, although the deal does not say which came last.
            const BYTE drawn = banker && count == MAX_TILE_COUNT ? tiles[count - 1] : 0;
            // The cap keeps the banker's extra tile out of the row, where it would otherwise show
            // a second time.
            m_tableView.m_handControl.SetHandTiles(tiles, std::min<BYTE>(count, DEALT_COUNT), drawn);
        } else if (CUserTileControl* control = UserControl(chair)) {
            // Only the number of tiles is known for the other players, so they get a count and a
            // drawn mark.
            control->SetTileCount(DEALT_COUNT, banker ? 1 : 0);
        }
    }
    // Clicks were switched off when the dice started, so nothing could be thrown during the roll.
    m_tableView.m_handControl.SetAcceptClicks(!lookon);
    if (!lookon) {
        if (m_currentChair == MeChair()) {
            m_tableView.SetStatusFlag(true, false);
        }
        // The start record can already offer actions on the dealt hand. The mask has waited in
        // m_actionMask since then.
        if (m_actionMask != 0) {
            ShowOperateOptions(m_actionMask, 0);
            SetGameClock(MeChair(), IDI_OPERATE_CARD, OPERATE_SECONDS);
        }
    }
    Repaint();
    if (!lookon) {
        ActiveTovrel();
    }
    // The record may name nobody as the current chair. In that case no turn clock starts here.
    if (IsTableChair(m_currentChair)) {
        m_tableView.SetCurrentUser(SeatOf(m_currentChair));
        SetGameClock(m_currentChair, IDI_OPERATE_CARD, OPERATE_SECONDS);
    }
    PlaySound(u"GAME_START");
}

// --- own actions ---

// A looker has no start: its table clears with the next game.
void CClientEngine::OnStart() {
    if (IsLookonMode()) {
        return;
    }
    KillGameClock(IDI_START_GAME);
    m_tableView.m_btStart.ShowWindow(SW_HIDE);
    HideOperate();
    ClearTable();
    ClearTableState();
    SendUserReady(nullptr, 0);
}

// Applies the discard at once and then tells the server. OnSubOutCard skips the display work when
// the record of this discard comes back, so everything the player sees or hears must happen here.
void CClientEngine::OnOutCard(BYTE tile) {
    // The order of the tests matters: the tile must be known as valid before TileToIndex may index
    // the counters with it.
    if (IsLookonMode() || m_currentChair != MeChair() || !CTileLogic::IsValidTile(tile) ||
        m_handCounts[CTileLogic::TileToIndex(tile)] == 0) {
        return;
    }
    m_actionMask = 0;
    // Giving up the turn before sending makes a second click fail the test above, so one turn
    // sends one tile.
    m_currentChair = INVALID_CHAIR;
    m_gameLogic.RemoveTiles(m_handCounts, tile);
    RebuildHand(0);
    KillGameClock(IDI_OPERATE_CARD);
    Repaint();
    m_tableView.SetStatusFlag(false, false);
    m_tableView.SetUserAction(NO_SEAT, 0);
    m_tableView.SetOutCardInfo(OWN_SEAT, tile);
    HideOperate();
    auto request = ZeroedRecord<OutCardRequest>();
    request.tile = tile;
    SendSocketData(SUB_C_OUT_CARD, &request, sizeof request);
    PlayDiscardVoice(MeChair(), tile);
}

void CClientEngine::OnOperateCard(BYTE action, BYTE tile) {
    if (IsLookonMode()) {
        return;
    }
    // On the own turn a pass only closes the window. Nothing is sent and the clock runs on,
    // because the player still owes a discard.
    if (m_currentChair == MeChair() && action == ACTION_NONE) {
        HideOperate();
        return;
    }
    KillGameClock(IDI_OPERATE_CARD);
    m_actionMask = 0;
    m_tableView.SetStatusFlag(false, true);
    HideOperate();
    SendOperate(action, tile);
}

// Also carries a pass, as ACTION_NONE with tile 0.
void CClientEngine::SendOperate(BYTE action, BYTE tile) {
    auto request = ZeroedRecord<OperateRequest>();
    request.action = action;
    request.tile = tile;
    SendSocketData(SUB_C_OPERATE_CARD, &request, sizeof request);
}

// This is a toggle and not a setter. A caller that wants a definite state must test m_trustee
// first, as OnOperateTimeout and OnSubGameEnd do.
void CClientEngine::OnTrustee() {
    if (IsLookonMode()) {
        return;
    }
    m_timeoutCount = 0;
    m_trustee = m_trustee != 0 ? 0 : 1;
    const bool on = m_trustee != 0;
    m_tableView.m_btTrustee.SetButtonImage(on ? IDB_TRUSTEE_ON : IDB_TRUSTEE_OFF, AfxGetInstanceHandle(),
                                           false, false);
    AppendSystemText(on ? u"您选择了托管功能." : u"您取消了托管功能.");
    SendTrustee(m_trustee);
}

void CClientEngine::SendTrustee(BYTE on) {
    auto request = ZeroedRecord<TrusteeRequest>();
    request.trustee = on;
    SendSocketData(SUB_C_TRUSTEE, &request, sizeof request);
}

// The turn clock ran out, trustee plays, or a late win is there to take.
void CClientEngine::OnOperateTimeout(WORD chair) {
    if (chair != MeChair()) {
        return;
    }
    // The count rises only while trustee is off, since the left test stops the right one. The
    // third timeout makes it 3, switches trustee on, and then still falls through to play the
    // current turn.
    if (m_trustee == 0 && ++m_timeoutCount >= TIMEOUTS_TO_TRUSTEE) {
        m_timeoutCount = 0;
        OnTrustee();
        AppendSystemText(u"由于您多次超时，切换为“系统托管”模式.");
    }
    // The win comes before the discard and the pass, which would both clear the mask and lose it.
    if ((m_actionMask & ACTION_WIN) != 0 && m_tilesLeft < EARLY_WIN_TILES) {
        OnOperateCard(ACTION_WIN, 0);
    } else if (m_currentChair == MeChair()) {
        OnOutCard(TimeoutDiscard());
    } else {
        PassClaim();
    }
}

// The drawn tile, or the hand's last one when none was drawn.
BYTE CClientEngine::TimeoutDiscard() const {
    const CHandTileControl& hand = m_tableView.m_handControl;
    // The engine's counters do not record which tile was drawn last, so the hand control is asked.
    if (hand.GetDrawnTile() != 0) {
        return hand.GetDrawnTile();
    }
    BYTE tiles[MAX_TILE_COUNT]{};
    const BYTE count = m_gameLogic.CountsToTiles(m_handCounts, tiles);
    // An empty hand gives 0, and OnOutCard then returns without sending, because it throws only
    // tiles the counters hold.
    return count > 0 ? tiles[count - 1] : 0;
}

// Declines an offer on another player's tile when the time runs out. It is reached only when the
// turn is not the own one.
void CClientEngine::PassClaim() {
    KillGameClock(IDI_OPERATE_CARD);
    m_actionMask = 0;
    m_tableView.SetStatusFlag(false, true);
    HideOperate();
    SendOperate(ACTION_NONE, 0);
}

// --- sounds and texts ---

void CClientEngine::PlaySound(LPCWSTR name) {
    PlayGameSound(AfxGetInstanceHandle(), name);
}

void CClientEngine::PlayOutCardSound() {
    m_wavePlayer.PlayWave(0, false);
}

// The sound name is a gender prefix plus the given name, so W_5 becomes BOY_W_5 or GIRL_W_5. An
// empty chair has no gender and stays silent.
void CClientEngine::PlayVoice(WORD chair, const CString& name) {
    IClientUserItem* user = GetTableUserItem(chair);
    if (user == nullptr) {
        return;
    }
    CString sound = user->GetUserGender() != 0 ? u"BOY_" : u"GIRL_";
    sound += name;
    PlaySound(sound);
}

void CClientEngine::PlayDiscardVoice(WORD chair, BYTE tile) {
    PlayOutCardSound();
    const BYTE suit = TileSuit(tile);
    // Tiles of suit 4 and above have no spoken name. The plain discard sound has already been
    // played for them.
    if (suit >= 4) {
        return;
    }
    CString name;
    // The letter stands for the suit and the number for the value: a 5 of SUIT_DOTS gives T_5. The
    // default takes the one suit below 4 that has no case of its own.
    switch (suit) {
    case SUIT_CHARACTERS:
        name.Format(u"W_%d", static_cast<int>(TileValue(tile)));
        break;
    case SUIT_BAMBOO:
        name.Format(u"S_%d", static_cast<int>(TileValue(tile)));
        break;
    case SUIT_DOTS:
        name.Format(u"T_%d", static_cast<int>(TileValue(tile)));
        break;
    default:
        name.Format(u"F_%d", static_cast<int>(TileValue(tile)));
        break;
    }
    PlayVoice(chair, name);
}

void CClientEngine::PlayActionVoice(WORD chair, BYTE action) {
    LPCWSTR name = u"OUT_CARD"; // a pass: no such voice exists, so nothing is heard
    if (IsChiAction(action)) {
        name = u"CHI";
    } else if (action == ACTION_PUNG) {
        name = u"PENG";
    } else if (action == ACTION_KONG) {
        // The win is tested as a bit and the others by equality, so a mask that holds the win bit
        // beside others still sounds as a win.
        name = u"GANG";
    } else if ((action & ACTION_WIN) != 0) {
        name = u"CHI_HU";
    }
    PlayVoice(chair, name);
}

void CClientEngine::AppendSystemText(LPCWSTR text) {
    // Without a message sink the text is dropped.
    if (m_pITableMessageSink != nullptr) {
        m_pITableMessageSink->AppendSystemText(text);
    }
}

// Gives an empty string for a bad chair, an empty chair or a missing name, so callers can format
// the result without a null test.
LPCWSTR CClientEngine::NickName(WORD chair) const {
    const IClientUserItem* user = IsTableChair(chair) ? GetTableUserItem(chair) : nullptr;
    return user != nullptr && user->GetNickName() != nullptr ? user->GetNickName() : u"";
}

} // namespace Mennick
