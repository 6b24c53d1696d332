// The server's records: the two status records and the game's sub-commands 100 to 109.
#include "CClientEngine.h"

#include <algorithm>
#include <cstring>

namespace Galmire {

namespace {

// Upper limit on what ShowPile hands to a discard control. Longer piles are trimmed from the
// front, and the record itself stays whole in m_cbDiscardTiles.
constexpr BYTE MAX_PILE_SHOWN = 24;

// The newest tiles of a pile that its control can hold.
void ShowPile(Mahjong::CDiscardTileControl& control, const BYTE* tiles, BYTE count) {
    // With 30 tiles, shown is 24 and the pointer moves on by 6, so tiles 6 to 29 are passed. With
    // 10 tiles the offset is 0 and the whole pile is passed.
    const BYTE shown = std::min(count, MAX_PILE_SHOWN);
    control.SetDiscardTiles(tiles + (count - shown), shown);
}

} // namespace

// --- status records ---

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    // Puts the view into the state between games. The trustee flags, the banker and the marker are
    // set for everyone, while the start button and the start clock are for players.
    m_tableView.m_cbGameRunning = 0;
    m_wBankerChair = record.wBankerChair;
    m_tableView.m_handTileControl.SetShowFaces(true);
    // Records are indexed by the server's chair number but the view's controls by seat, so a chair
    // goes through SeatOf before it reaches the view. Mixing the two would put a player's data on
    // the wrong side of the table.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.SetTrusteeFlag(SeatOf(chair), record.cbTrustee[chair]);
    }
    m_tableView.ShowTrusteePicture(false);
    if (!IsLooker()) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
        m_tableView.m_btStart.SetFocus();
        m_tableView.m_btTrustee.ShowWindow(SW_HIDE);
        SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
    }
    // INVALID_CHAIR means that no pile carries the marker. The timer is started here all the same,
    // as it is in RestoreTables.
    m_tableView.SetDiscardMarker(INVALID_CHAIR);
    m_tableView.SetTimer(IDI_DISCARD_MARKER, MARKER_INTERVAL);
    m_tableView.RefreshView();
    return true;
}

// Rebuilds a running game from one record. The order matters: m_wCurrentChair and m_cbListening
// are set first because the helpers read them, RestoreTables fills the hand counts and weaves that
// RestoreOwnHand analyses, and RestoreOwnHand may add bits to the mask that RestoreOffer then
// shows.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    const WORD me = MeChair();
    CTableView& view = m_tableView;
    m_wBankerChair = record.wBankerChair;
    m_wCurrentChair = record.wCurrentChair;
    view.m_cbLeftTiles = record.cbLeftTiles;
    // A looker's trustee stays off: the watched seat's flag only marks the view.
    m_cbTrustee = IsLooker() ? 0 : record.cbTrustee[me];
    view.m_cbGameRunning = 1;
    view.m_btStart.ShowWindow(SW_HIDE);
    // For a looker the faces follow IsAllowLookon. A player's own tiles are turned up further
    // down, once the hand has been filled.
    if (IsLooker()) {
        view.m_handTileControl.SetShowFaces(IsAllowLookon());
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.SetTrusteeFlag(SeatOf(chair), record.cbTrustee[chair]);
    }
    m_wTimeoutCount = 0;
    view.ShowTrusteePicture(m_cbTrustee == 1);
    // Normalised to 0 or 1, since later code tests it both against 0 and as a plain flag. A value
    // other than 1 in the record counts as not listening.
    m_cbListening = record.cbListening[me] == 1 ? 1 : 0;
    m_cbListenRequested = 0;

    RestoreTables(record);
    // A local copy, because the record is const and RestoreOwnHand adds listening bits through its
    // reference parameter.
    BYTE mask = record.cbActionMask;
    RestoreOwnHand(record, mask);
    if (!IsLooker()) {
        view.m_handTileControl.SetAcceptClicks(true);
        view.m_handTileControl.SetShowFaces(true);
        view.m_btTrustee.ShowWindow(SW_SHOW);
    }
    if (m_wLastDiscardChair != INVALID_CHAIR) {
        view.ShowDiscardedTile(SeatOf(m_wLastDiscardChair), m_cbLastDiscardTile);
    }
    RestoreOffer(record, mask);
    // Complements RestoreOffer, which starts the player's own clock when no chair has the turn.
    // Here a chair does have it, and the clock belongs to that chair.
    if (m_wCurrentChair != INVALID_CHAIR) {
        // m_cbListening describes the own chair, so the shorter time applies when that chair has
        // the turn. The other player gets TURN_SECONDS here even if listening.
        const bool shortTurn = IsOwnChair(m_wCurrentChair) && m_cbListening != 0;
        SetGameClock(m_wCurrentChair, IDI_OPERATE_CARD, shortTurn ? LISTEN_TURN_SECONDS : TURN_SECONDS);
    }
    SetTasks(TaskLines::Of(record));
    std::memcpy(view.m_cbFaceTiles, record.cbFaceTiles, sizeof view.m_cbFaceTiles);
    view.RefreshView();
    return true;
}

// Copies the public state of the table into the engine's chair-indexed arrays and then draws it by
// seat. It also fills m_cbHandCounts, so it has to run before RestoreOwnHand.
void CClientEngine::RestoreTables(const StatusPlayRecord& record) {
    CTableView& view = m_tableView;
    m_wLastDiscardChair = record.wLastDiscardChair;
    // The tile is forced to 0 when there is no last discard, so that the chair and the tile agree
    // about whether a discard is pending.
    m_cbLastDiscardTile = m_wLastDiscardChair == INVALID_CHAIR ? 0 : record.cbLastDiscardTile;
    std::memcpy(m_cbDiscardCount, record.cbDiscardCount, sizeof m_cbDiscardCount);
    std::memcpy(m_cbDiscardTiles, record.cbDiscardTiles, sizeof m_cbDiscardTiles);
    std::memcpy(m_cbWeaveCount, record.cbWeaveCount, sizeof m_cbWeaveCount);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        for (BYTE i = 0; i < MAX_WEAVE_COUNT; ++i) {
            m_weaves[chair][i] = record.weaves[chair][i];
        }
    }
    if (m_wLastDiscardChair != INVALID_CHAIR) {
        view.SetDiscardMarker(SeatOf(m_wLastDiscardChair));
    }
    view.SetTimer(IDI_DISCARD_MARKER, MARKER_INTERVAL);
    CRuleLogic::TilesToCounts(record.cbTiles, record.cbTileCount, m_cbHandCounts);
    view.SetCellScore(record.lCellScore);
    // INVALID_CHAIR is passed on as it is rather than through SeatOf, which is meant for real
    // chairs.
    view.SetBankerSeat(m_wBankerChair == INVALID_CHAIR ? INVALID_CHAIR : SeatOf(m_wBankerChair));
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        // Entries from m_cbWeaveCount[chair] upwards are unused slots, so the loop stops at the
        // count although whole arrays were copied.
        for (BYTE i = 0; i < m_cbWeaveCount[chair]; ++i) {
            const WeaveItem& weave = m_weaves[chair][i];
            BYTE tiles[MAX_WEAVE_TILES];
            const BYTE count = m_ruleLogic.GetWeaveTiles(weave.weaveKind, weave.centreTile, tiles);
            Mahjong::CWeaveTileControl& control = view.m_weaveTileControl[seat][i];
            control.SetWeaveTiles(tiles, count);
            if (weave.weaveKind == Mahjong::ACTION_KONG && weave.provider == chair) {
                control.m_faceUp = 0;
            }
        }
        if (record.cbListening[chair] == 1) {
            view.SetListenFlag(seat, 1, INVALID_CHAIR);
        }
    }
}

// Shows the own hand, the other player's concealed tiles and both piles. The mask is an in-out
// parameter: the server's actions come in, and the listening choices found locally are added to
// it.
void CClientEngine::RestoreOwnHand(const StatusPlayRecord& record, BYTE& mask) {
    CTableView& view = m_tableView;
    const WORD me = MeChair();
    BYTE tiles[Mahjong::MAX_HAND_COUNT];
    std::memcpy(tiles, record.cbTiles, sizeof tiles);
    BYTE count = record.cbTileCount;
    if (IsOwnChair(m_wCurrentChair)) {
        // The hand control takes the drawn tile apart from the rest, so that tile is moved to the
        // last slot. For A B D C with D drawn, removal leaves A B C and D is written back at index
        // 3. With no drawn tile, or one not found in the hand, the tile that is already last takes
        // that place. The own turn therefore needs a count of at least 1.
        if (record.cbDrawnTile != 0 && CRuleLogic::RemoveTiles(tiles, count, &record.cbDrawnTile, 1)) {
            tiles[count - 1] = record.cbDrawnTile;
        }
        view.m_handTileControl.SetHandTiles(tiles, static_cast<WORD>(count - 1), tiles[count - 1]);
        view.SetTurnTips(true, false);
        // A player who is already listening gets no new listening offer. The analysis uses the
        // counts of the whole hand, the drawn tile included, together with the declared weaves.
        if (m_cbListening == 0) {
            mask |= m_ruleLogic.AnalyseListen(m_cbHandCounts, m_weaves[me], m_cbWeaveCount[me]);
        }
    } else {
        view.m_handTileControl.SetHandTiles(tiles, count, 0);
    }
    // The other hand is known by its size alone. The flag marks an extra drawn tile while that
    // chair has the turn.
    const WORD other = OtherChair(me);
    ShowOtherConcealed(other, m_wCurrentChair == other);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowPile(view.m_discardTileControl[SeatOf(chair)], m_cbDiscardTiles[chair], m_cbDiscardCount[chair]);
    }
}

// Shows the pending actions again after a reconnect. Lookers get no offer, even if RestoreOwnHand
// added listening bits to their mask.
void CClientEngine::RestoreOffer(const StatusPlayRecord& record, BYTE mask) {
    if (IsLooker() || mask == 0) {
        return;
    }
    // No current chair means that the offer answers a tile on the table, so that tile is passed on
    // to the kong options. During a turn 0 is passed instead, as OnSubSendCard does for a tile
    // just drawn.
    const bool nobodyCurrent = m_wCurrentChair == INVALID_CHAIR;
    const Mahjong::KongOptions options =
        KongOptionsFor(mask, nobodyCurrent && record.cbActionTile != 0 ? record.cbActionTile : 0);
    if (nobodyCurrent) {
        SetGameClock(MeChair(), IDI_OPERATE_CARD, TURN_SECONDS);
    }
    ShowOffer(record.cbActionTile, mask, options);
}

// --- sub-command 100: the game starts ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    CTableView& view = m_tableView;
    // Clears what the last game left behind, stores the new banker and turn, deals, and then
    // offers actions. DealTiles reads m_wBankerChair, so the banker has to be stored before it is
    // called.
    SetGameStatus(GS_PLAYING);
    if (!IsLooker()) {
        view.m_btTrustee.ShowWindow(SW_SHOW);
    }
    // OnSubGameEnd sets this flag to 1 and fills the score window. Both are reset here so that an
    // old result does not carry over into the new game.
    view.m_cbScorePending = 0;
    view.m_scoreWindow.Reset();
    view.SetCurrentSeat(INVALID_CHAIR);
    view.SetCellScore(record.lCellScore);
    OnCleanUpEffect();
    m_cbListening = 0;
    m_cbListenRequested = 0;
    view.m_cbGameRunning = 1;
    m_wBankerChair = record.wBankerChair;
    m_wCurrentChair = record.wCurrentChair;
    // The wall count starts afresh here, and OnSubSendCard lowers it by one for each tile it
    // deals.
    view.m_cbLeftTiles = WALL_TILES;
    view.SetBonusAnimation(false);
    view.SetTaskCancelAnimation(false);
    std::memcpy(view.m_cbFaceTiles, record.cbFaceTiles, sizeof view.m_cbFaceTiles);
    view.m_cbFaceCount = 1;
    DealTiles(record);

    const WORD me = MeChair();
    BYTE mask = record.cbActionMask;
    // The first turn can already allow listening. No weaves exist yet, hence the null pointer with
    // a count of 0, and the analysis relies on the counts DealTiles has just built.
    if (!IsLooker() && IsOwnChair(m_wCurrentChair)) {
        view.SetTurnTips(true, false);
        mask |= m_ruleLogic.AnalyseListen(m_cbHandCounts, nullptr, 0);
    }
    if (!IsLooker() && mask != 0) {
        OfferActions(mask, 0);
        SetGameClock(me, IDI_OPERATE_CARD, TURN_SECONDS);
    }
    SetTasks(TaskLines::Of(record));
    if (!IsLooker()) {
        ActiveTovrel();
    }
    PlayEffect("start.ogg");
    if (m_wCurrentChair != INVALID_CHAIR) {
        view.SetCurrentSeat(SeatOf(m_wCurrentChair));
        SetGameClock(m_wCurrentChair, IDI_OPERATE_CARD, TURN_SECONDS);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        view.SetTrusteeFlag(SeatOf(chair), record.cbTrustee[chair]);
    }
    view.RefreshView();
    return true;
}

// Empties the tables of the previous game, then fills the hand counts and the controls from the
// record. The engine's arrays and the view's controls are cleared separately, because neither
// follows the other.
void CClientEngine::DealTiles(const GameStartRecord& record) {
    CTableView& view = m_tableView;
    const WORD me = MeChair();
    m_wLastDiscardChair = INVALID_CHAIR;
    m_cbLastDiscardTile = 0;
    std::memset(m_cbDiscardCount, 0, sizeof m_cbDiscardCount);
    std::memset(m_cbDiscardTiles, 0, sizeof m_cbDiscardTiles);
    std::memset(m_cbWeaveCount, 0, sizeof m_cbWeaveCount);
    std::memset(m_weaves, 0, sizeof m_weaves);
    const bool ownBanker = m_wBankerChair == me;
    // The banker starts with one tile more than the other player. Counting that extra tile for a
    // non-banker would put a tile into m_cbHandCounts that the hand does not hold.
    const BYTE dealt = ownBanker ? Mahjong::MAX_HAND_COUNT : Mahjong::MAX_HAND_COUNT - 1;
    CRuleLogic::TilesToCounts(record.cbTiles, dealt, m_cbHandCounts);

    view.SetListenFlag(INVALID_CHAIR, 0, INVALID_CHAIR);
    view.m_handTileControl.SetAcceptClicks(!IsLooker());
    view.SetBankerSeat(m_wBankerChair == INVALID_CHAIR ? INVALID_CHAIR : SeatOf(m_wBankerChair));
    view.SetDiscardMarker(INVALID_CHAIR);
    if (IsLooker()) {
        view.SetTurnTips(false, false);
        view.SetUserAction(INVALID_CHAIR, 0, INVALID_CHAIR);
        view.ShowDiscardedTile(INVALID_CHAIR, 0);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        for (Mahjong::CWeaveTileControl& weave : view.m_weaveTileControl[seat]) {
            // TakeKong turns a concealed kong's control face down, so the flag is set back before
            // the slot is used again.
            weave.m_faceUp = 1;
            weave.SetWeaveTiles(nullptr, 0);
        }
        view.m_tableTileControl[seat].SetTableTiles(nullptr, 0);
        view.m_discardTileControl[seat].SetDiscardTiles(nullptr, 0);
        // The banker's extra tile sits right after the concealed ones in the record and is shown
        // as if just drawn. For the other player the same thing is expressed by a drawn-tile flag
        // of 1, since the faces are not known.
        if (IsOwnChair(chair)) {
            view.m_handTileControl.SetHandTiles(record.cbTiles, Mahjong::MAX_CONCEALED_COUNT,
                                                ownBanker ? record.cbTiles[Mahjong::MAX_CONCEALED_COUNT] : 0);
        } else {
            view.m_userTileControl.SetTileCount(Mahjong::MAX_CONCEALED_COUNT,
                                                chair == m_wBankerChair ? 1 : 0);
        }
    }
}

// --- sub-commands 101 to 105: the play ---

bool CClientEngine::OnSubOutCard(const OutCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wOutChair;
    // After a discard nobody has the turn until the server sends a claim result or the next tile.
    // The discard is kept as pending in the two fields below: OnSubSendCard adds it to the pile if
    // it was not claimed, and OnSubOperateResult drops it if it was.
    m_wCurrentChair = INVALID_CHAIR;
    m_wLastDiscardChair = chair;
    m_cbLastDiscardTile = record.cbOutTile;
    KillGameClock(IDI_OPERATE_CARD);
    // A player's own discard skips this block, so neither the hand nor the counts change here in
    // that case. A looker does go through it, and the watched hand loses the tile.
    if (IsLooker() || !IsOwnChair(chair)) {
        PlayDiscardVoice(chair, record.cbOutTile);
        view.SetUserAction(INVALID_CHAIR, 0, INVALID_CHAIR);
        view.ShowDiscardedTile(SeatOf(chair), record.cbOutTile);
        if (IsOwnChair(chair)) {
            CRuleLogic::RemoveTiles(m_cbHandCounts, record.cbOutTile);
            ShowOwnHand(false);
        } else {
            view.m_userTileControl.SetDrawnTileFlag(0);
        }
    }
    view.RefreshView();
    return true;
}

bool CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    CTableView& view = m_tableView;
    const WORD me = MeChair();
    m_wCurrentChair = record.wCurrentChair;
    // The next tile being sent means that the pending discard went unclaimed, so it now joins its
    // owner's pile. Clearing the fields afterwards keeps a later send from adding the same tile
    // twice.
    if (m_wLastDiscardChair != INVALID_CHAIR) {
        const WORD seat = SeatOf(m_wLastDiscardChair);
        view.m_discardTileControl[seat].AddDiscardTile(m_cbLastDiscardTile);
        view.SetDiscardMarker(seat);
        m_wLastDiscardChair = INVALID_CHAIR;
        m_cbLastDiscardTile = 0;
    }
    // A tile of 0 passes the turn without a draw, so hand, flag and wall count stay as they are.
    // The check below keeps the wall count from dropping under zero.
    if (record.cbTile != 0) {
        if (IsOwnChair(m_wCurrentChair)) {
            ++m_cbHandCounts[CRuleLogic::TileToIndex(record.cbTile)];
            view.m_handTileControl.SetDrawnTile(record.cbTile);
        } else {
            view.m_userTileControl.SetDrawnTileFlag(1);
        }
        if (view.m_cbLeftTiles > 0) {
            --view.m_cbLeftTiles;
        }
    }
    const bool ownTurn = !IsLooker() && IsOwnChair(m_wCurrentChair);
    if (ownTurn) {
        ActiveTovrel();
        // The server's mask is widened by the local listening analysis, which needs the new tile
        // already in m_cbHandCounts. That is why the counts are updated before this point.
        BYTE mask = record.cbActionMask;
        if (m_cbListening == 0) {
            mask |= m_ruleLogic.AnalyseListen(m_cbHandCounts, m_weaves[me], m_cbWeaveCount[me]);
        }
        if (mask != 0) {
            ShowOffer(record.cbTile, mask, KongOptionsFor(mask, 0));
        }
    }
    view.SetTurnTips(ownTurn, false);
    view.RefreshView();
    view.SetCurrentSeat(SeatOf(m_wCurrentChair));
    SetGameClock(m_wCurrentChair, IDI_OPERATE_CARD, TURN_SECONDS);
    PlayEffect("send.ogg");
    return true;
}

bool CClientEngine::OnSubListenCard(const ListenCardRecord& record) {
    const WORD chair = record.wListenChair;
    // Marks the chair in the view. The engine's own m_cbListening is not changed here, although it
    // decides the turn time elsewhere.
    m_tableView.SetListenFlag(SeatOf(chair), 1, chair);
    PlayActionSound(chair, Mahjong::ACTION_LISTEN, false);
    // Restarts the running turn with the shorter time, whichever chair has it. Without a current
    // chair there is no turn clock to replace.
    if (m_wCurrentChair != INVALID_CHAIR) {
        SetGameClock(m_wCurrentChair, IDI_OPERATE_CARD, LISTEN_TURN_SECONDS);
    }
    return true;
}

bool CClientEngine::OnSubOperateNotify(const OperateNotifyRecord& record) {
    const BYTE mask = record.cbActionMask;
    if (mask == 0) {
        return true;
    }
    // The options stay zeroed unless a kong is on offer. They also stay zeroed if the other chair
    // has the turn and the record names a tile.
    auto options = ZeroedRecord<Mahjong::KongOptions>();
    if ((mask & Mahjong::ACTION_KONG) != 0) {
        if (IsOwnChair(m_wCurrentChair) || record.cbActionTile == 0) {
            options = KongOptionsFor(mask, 0);
        } else if (m_wCurrentChair == INVALID_CHAIR) {
            options = KongOptionsFor(mask, record.cbActionTile);
        }
    }
    if (!IsLooker()) {
        ActiveTovrel();
    }
    ShowOffer(record.cbActionTile, mask, options);
    // Takes the highlight off the seats while an answer is awaited. This touches the view alone,
    // and m_wCurrentChair keeps its value.
    m_tableView.SetCurrentSeat(INVALID_CHAIR);
    SetGameClock(MeChair(), IDI_OPERATE_CARD, TURN_SECONDS);
    return true;
}

bool CClientEngine::OnSubOperateResult(const OperateResultRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wOperateChair;
    const BYTE code = record.cbOperateCode;
    // A win is self-drawn when the winner is also the provider. This picks the sound further down.
    const bool selfDrawn = (code & Mahjong::ACTION_WIN) != 0 && chair == record.wProvideChair;
    // Code 0 means that the offer was passed, so the discard stays pending and OnSubSendCard can
    // still add it to the pile. With another code it is dropped, as the tile no longer belongs
    // there.
    if (code != 0) {
        m_wLastDiscardChair = INVALID_CHAIR;
        m_cbLastDiscardTile = 0;
    }
    // The helpers leave different turns behind. TakeKong clears the current chair, and a later
    // OnSubSendCard names it again; TakeClaim gives the turn to the claimer. The code below reads
    // m_wCurrentChair, so it must run after them.
    if (code == Mahjong::ACTION_KONG) {
        TakeKong(record);
    } else if (Mahjong::IsWeaveAction(code)) {
        TakeClaim(record);
    }
    view.ShowDiscardedTile(INVALID_CHAIR, 0);
    view.m_operateWindow.HideOperate();
    view.SetUserAction(SeatOf(chair), code, chair);
    view.SetTurnTips(!IsLooker() && IsOwnChair(m_wCurrentChair), false);
    PlayActionSound(chair, code, selfDrawn);
    if (m_wCurrentChair != INVALID_CHAIR) {
        const WORD me = MeChair();
        // A claim changes hand and weaves without a draw, so listening is checked again here. The
        // options are empty because this mask comes from the listening analysis alone.
        if (!IsLooker() && m_cbListening == 0 && IsOwnChair(m_wCurrentChair)) {
            const BYTE mask = m_ruleLogic.AnalyseListen(m_cbHandCounts, m_weaves[me], m_cbWeaveCount[me]);
            if (mask != 0) {
                ShowOffer(0, mask, ZeroedRecord<Mahjong::KongOptions>());
            }
        }
        view.SetCurrentSeat(SeatOf(m_wCurrentChair));
        const bool shortTurn = IsOwnChair(m_wCurrentChair) && m_cbListening != 0;
        SetGameClock(m_wCurrentChair, IDI_OPERATE_CARD, shortTurn ? LISTEN_TURN_SECONDS : TURN_SECONDS);
    }
    view.RefreshView();
    return true;
}

// Handles both forms of kong: a declared pung that gains its fourth tile, and a new group made
// from the hand or from a discard.
void CClientEngine::TakeKong(const OperateResultRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wOperateChair;
    const BYTE tile = record.cbOperateTile;
    const WORD seat = SeatOf(chair);
    m_wCurrentChair = INVALID_CHAIR;
    WeaveItem* begin = m_weaves[chair];
    WeaveItem* end = begin + m_cbWeaveCount[chair];
    // A pung of the same tile is turned into a kong in its own slot. Adding a new weave instead
    // would count the group twice and shift the numbering of the controls.
    WeaveItem* pung = std::find_if(begin, end, [tile](const WeaveItem& weave) {
        return weave.weaveKind == Mahjong::ACTION_PUNG && weave.centreTile == tile;
    });
    BYTE index = 0;
    if (pung != end) {
        pung->isPublic = 1;
        pung->weaveKind = record.cbOperateCode;
        pung->provider = record.wProvideChair;
        index = static_cast<BYTE>(pung - begin);
        view.m_weaveTileControl[seat][index].m_faceUp = 1;
    } else {
        index = m_cbWeaveCount[chair]++;
        WeaveItem& weave = m_weaves[chair][index];
        weave = ZeroedRecord<WeaveItem>();
        weave.weaveKind = record.cbOperateCode;
        weave.centreTile = tile;
        // A kong whose tile came from the chair itself is concealed: isPublic is 0 and its control
        // lies face down. CFanRules reads the same field when it counts concealed pungs.
        weave.isPublic = chair != record.wProvideChair ? 1 : 0;
        weave.provider = record.wProvideChair;
        view.m_weaveTileControl[seat][index].m_faceUp = weave.isPublic;
    }
    BYTE tiles[MAX_WEAVE_TILES];
    const BYTE count = m_ruleLogic.GetWeaveTiles(Mahjong::ACTION_KONG, tile, tiles);
    view.m_weaveTileControl[seat][index].SetWeaveTiles(tiles, count);
    if (IsOwnChair(chair)) {
        // Setting the count to 0 covers each case: four tiles leave for a concealed kong, three
        // for a claimed discard and one for an extended pung.
        m_cbHandCounts[CRuleLogic::TileToIndex(tile)] = 0;
        ShowOwnHand(false);
    } else {
        ShowOtherConcealed(chair, false);
    }
}

// Records a claimed discard as a new open weave and gives the turn to the claimer. The slot index
// is the old count, so weave and control share the same number.
void CClientEngine::TakeClaim(const OperateResultRecord& record) {
    CTableView& view = m_tableView;
    const WORD chair = record.wOperateChair;
    const WORD seat = SeatOf(chair);
    m_wCurrentChair = chair;
    const BYTE index = m_cbWeaveCount[chair]++;
    WeaveItem& weave = m_weaves[chair][index];
    weave = ZeroedRecord<WeaveItem>();
    weave.weaveKind = record.cbOperateCode;
    weave.centreTile = record.cbOperateTile;
    weave.isPublic = 1;
    weave.provider = record.wProvideChair;
    BYTE tiles[MAX_WEAVE_TILES];
    const BYTE count = m_ruleLogic.GetWeaveTiles(weave.weaveKind, weave.centreTile, tiles);
    view.m_weaveTileControl[seat][index].SetWeaveTiles(tiles, count);
    view.m_weaveTileControl[seat][index].m_faceUp = 1;
    if (IsOwnChair(chair)) {
        // The claimed tile came from the provider, so just the others leave the hand. A middle chi
        // on 0x15 forms 0x14, 0x15 and 0x16; taking 0x15 out of the copy leaves 0x14 and 0x16 to
        // be removed from the counts.
        BYTE rest[MAX_WEAVE_TILES];
        std::memcpy(rest, tiles, sizeof rest);
        CRuleLogic::RemoveTiles(rest, count, &record.cbOperateTile, 1);
        CRuleLogic::RemoveTiles(m_cbHandCounts, rest, static_cast<BYTE>(count - 1));
        ShowOwnHand(true);
    } else {
        ShowOtherConcealed(chair, true);
    }
}

// --- sub-command 106: the game ends ---

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    CTableView& view = m_tableView;
    const WORD me = MeChair();
    // Closes the play in a fixed order: input and offers are stopped first, then the result is
    // worked out, the score window filled and the hands laid open. Showing the window comes last,
    // as it needs the data.
    SetGameStatus(GS_FREE);
    view.SetActionAnimation(false);
    view.m_cbScorePending = 1;
    view.SetTurnTips(false, false);
    view.m_operateWindow.HideOperate();
    view.m_handTileControl.SetAcceptClicks(false);
    // Turns concealed kongs face up too, now that the hands are revealed.
    for (auto& seatWeaves : view.m_weaveTileControl) {
        for (Mahjong::CWeaveTileControl& weave : seatWeaves) {
            weave.m_faceUp = 1;
        }
    }
    // The first chair with a non-zero win kind is the winner. If there is none, INVALID_CHAIR
    // remains and stands for a drawn game, and ownWin is then false as well.
    WORD winner = INVALID_CHAIR;
    for (WORD chair = 0; chair < GAME_PLAYER && winner == INVALID_CHAIR; ++chair) {
        if (record.dwWinKind[chair] != 0) {
            winner = chair;
        }
    }
    const LONG ownScore = record.lGameScore[me];
    view.m_lOwnGameScore = ownScore;
    const bool ownWin = winner == me;
    // An own win with a task reward plays the bonus animation, and the loop below then leaves out
    // the usual win action, so the two do not run together.
    const bool bonus = ownWin && record.lTaskReward[me] > 0;
    if (bonus) {
        view.SetBonusAnimation(true);
    }
    FillScoreWindow(record, winner);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        if (chair == me && ownWin && !bonus) {
            view.SetUserAction(seat, Mahjong::ACTION_WIN, chair);
        }
        view.m_tableTileControl[seat].SetTableTiles(record.cbHandTiles[chair], record.cbHandCount[chair]);
    }
    // The hands now lie on the table controls, so the concealed rows are emptied to avoid showing
    // the same tiles twice.
    view.m_userTileControl.SetTileCount(0, 0);
    view.m_handTileControl.SetHandTiles(nullptr, 0, 0);
    PlayEffect(ownScore > 0 ? "gameover_win.ogg" : ownScore < 0 ? "gameover_lose.ogg" : "liu_ju.ogg");
    view.SetCurrentSeat(INVALID_CHAIR);
    m_wCurrentChair = INVALID_CHAIR;
    if (!IsLooker()) {
        SetGameClock(me, IDI_START_GAME, START_SECONDS);
    }
    // After an own win the window is filled but not opened here. A loss or a drawn game opens it
    // at once.
    if (!ownWin) {
        view.m_scoreWindow.Show(START_SECONDS);
    }
    if (m_cbTrustee != 0) {
        OnTrustee(0, 0);
    }
    view.RefreshView();
    return true;
}

// Gathers the result from the record and from the engine's own tables. The winner's groups come
// from m_weaves, so this has to run before the next DealTiles clears them.
void CClientEngine::FillScoreWindow(const GameEndRecord& record, WORD winner) {
    auto data = ZeroedRecord<ScoreData>();
    data.wBankerChair = m_wBankerChair;
    data.wMeChair = MeChair();
    data.wWinnerChair = winner;
    data.wProvideChair = record.wProvideChair;
    data.cbWinTile = record.cbWinTile;
    data.cbTotalFan = record.cbTotalFan;
    data.lCellScore = m_tableView.m_lCellScore;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        data.lGameScore[chair] = record.lGameScore[chair];
    }
    data.cbFlowerFan = record.cbFlowerFan;
    WinnerGroups groups;
    std::memset(&groups, 0, sizeof groups);
    // A drawn game shows no groups and no hand.
    if (winner != INVALID_CHAIR) {
        groups.cbGroupCount = m_cbWeaveCount[winner];
        for (BYTE i = 0; i < groups.cbGroupCount; ++i) {
            const WeaveItem& weave = m_weaves[winner][i];
            groups.cbTileCount[i] =
                m_ruleLogic.GetWeaveTiles(weave.weaveKind, weave.centreTile, groups.cbTiles[i]);
        }
        data.cbHandCount = record.cbHandCount[winner];
        std::memcpy(data.cbHandTiles, record.cbHandTiles[winner], data.cbHandCount);
        BYTE* end = data.cbHandTiles + data.cbHandCount;
        BYTE* win = std::find(data.cbHandTiles, end, record.cbWinTile);
        // Moves the winning tile to the end and keeps the order of the others: 11 12 13 15 with 12
        // winning becomes 11 13 15 12. If the tile is not in the hand, the order is left alone.
        if (win != end) {
            std::rotate(win, win + 1, end);
        }
    }
    DWORD rights[2];
    // Copying bytes avoids reading the values through a DWORD pointer, which would demand an
    // alignment that a record field need not have.
    std::memcpy(rights, reinterpret_cast<const BYTE*>(&record) + offsetof(GameEndRecord, dwWinRights),
                sizeof rights);
    m_tableView.m_scoreWindow.SetData(data, groups, rights);
}

// --- sub-commands 107 to 109 ---

bool CClientEngine::OnSubTrustee(const TrusteeRecord& record) {
    // Updates the view's mark for that chair. The engine's own m_cbTrustee stays as it was.
    m_tableView.SetTrusteeFlag(SeatOf(record.wChair), record.cbTrustee);
    return true;
}

bool CClientEngine::OnSubTaskClear(const TaskClearRecord& record) {
    // The index comes from the record and is used on two arrays, so a value out of range is
    // dropped before either is touched. The message still counts as handled.
    if (record.cbTaskIndex >= TASK_COUNT) {
        return true;
    }
    m_tableView.m_lTaskValue[record.cbTaskIndex] = 0;
    // Fills the terminator's place as well, so the text reads as empty and no old characters are
    // left behind.
    std::fill_n(m_tableView.m_szTaskText[record.cbTaskIndex], TASK_TEXT_LENGTH + 1, WCHAR{0});
    if (GetGameStatus() == GS_PLAYING) {
        m_tableView.SetTaskCancelAnimation(true);
    }
    m_tableView.RefreshView();
    return true;
}

bool CClientEngine::OnSubTaskInfo(const TaskInfoRecord& record) {
    std::memcpy(m_tableView.m_cbFaceTiles, record.cbFaceTiles, sizeof m_tableView.m_cbFaceTiles);
    m_tableView.m_cbFaceCount = record.cbFaceCount;
    m_tableView.RefreshView();
    return true;
}

} // namespace Galmire
