// The server's game records: each is checked whole before anything changes.
#include "CClientEngine.h"

#include "classlib/CString.h"

#include <algorithm>
#include <cstring>

namespace Mennick {

using namespace Mahjong;

namespace {

constexpr bool IsDie(BYTE value) {
    return value >= 1 && value <= 6;
}
// Two dice share one word, one in each byte, and 0 stands for no throw. 0x0306 passes as 3 and 6,
// while 0x0006 fails because its high byte is no die.
constexpr bool IsThrow(WORD dice) {
    return dice == 0 || (IsDie(HIBYTE(dice)) && IsDie(LOBYTE(dice)));
}
bool IsTileOrNone(BYTE tile) {
    return tile == 0 || CTileLogic::IsValidTile(tile);
}
bool IsWallSound(const BYTE taken[GAME_PLAYER][2]) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The bytes are added as int, so 200 + 100 gives 300 and cannot wrap to a small sum that
        // would pass.
        if (taken[chair][0] + taken[chair][1] > WALL_LENGTH) {
            return false;
        }
    }
    return true;
}
// A declared group: a group code whose tiles the centre tile forms, from a chair of the table.
bool IsWeaveSound(const WeaveItem& weave) {
    BYTE tiles[MAX_WEAVE_TILES]{};
    // GetWeaveTiles gives 0 when the kind and centre tile form no group, so the count serves as
    // the test and the tiles themselves are not used.
    return IsWeaveAction(weave.weaveKind) &&
           CTileLogic::GetWeaveTiles(weave.weaveKind, weave.centreTile, tiles) > 0 &&
           IsTableChair(weave.provider);
}

} // namespace

// --- checks ---

bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    if (!IsTableChair(record.bankerChair) || !IsChairOrNobody(record.currentChair) ||
        !IsThrow(record.firstThrow) || !IsThrow(record.secondThrow) || !IsTableChair(record.wallHeadChair) ||
        !IsTableChair(record.wallTailChair) || !IsWallSound(record.wallTaken)) {
        return false;
    }
    // The own hand is one tile longer when the own chair is the banker. OnSubGameStart must use
    // the same rule when it reads the tiles.
    const BYTE count = record.bankerChair == MeChair() ? MAX_TILE_COUNT : DEALT_COUNT;
    // Counting goes into a local array, so a record that fails leaves the real hand untouched.
    BYTE counts[TILE_KIND_COUNT]{};
    return CRuleLogic::AreTiles(record.tiles, count) &&
           CTileLogic::TilesToCounts(record.tiles, count, counts) == count &&
           CRuleLogic::AreCountsSound(counts);
}

// A looker's own discard leaves the counters: the watched hand must hold it.
bool CClientEngine::CheckOutCard(const OutCardRecord& record) const {
    if (!IsTableChair(record.outChair) || !CTileLogic::IsValidTile(record.tile)) {
        return false;
    }
    if (record.outChair == MeChair() && IsLookonMode()) {
        return m_handCounts[CTileLogic::TileToIndex(record.tile)] > 0;
    }
    // The own player's discard is not compared with the counters, because OnOutCard has already
    // taken the tile out of them.
    return true;
}

bool CClientEngine::CheckSendCard(const SendCardRecord& record) const {
    if (!IsTableChair(record.currentChair) || !IsTileOrNone(record.tile)) {
        return false;
    }
    // A draw moves the waiting discard to its pile, so that pile must have room for one more
    // before the record is accepted.
    if (IsTableChair(m_pendingChair) && m_discardCount[m_pendingChair] >= MAX_DISCARD_PILE) {
        return false;
    }
    // Tile 0 gives the turn without a draw, so neither the hand limit nor the wall matters.
    if (record.tile == 0) {
        return true;
    }
    // The hand must have room for the new tile, and a kind already held four times cannot gain a
    // fifth. The index is sound because the tile is known to be valid here.
    if (record.currentChair == MeChair() && (CRuleLogic::CountTiles(m_handCounts) >= MAX_TILE_COUNT ||
                                             m_handCounts[CTileLogic::TileToIndex(record.tile)] >= 4)) {
        return false;
    }
    // Uses the same choice of end as the later TakeWallTile call, so the end tested is the end
    // used.
    return CanTakeWallTile(record.fromTail == 0);
}

bool CClientEngine::CheckOperateNotify(const OperateNotifyRecord& record) const {
    return IsTileOrNone(record.actionTile);
}

// The own group's tiles other than the claimed one must be in the hand.
bool CClientEngine::OwnGroupTilesHeld(const OperateResultRecord& record) const {
    BYTE tiles[MAX_WEAVE_TILES]{};
    const BYTE count = CTileLogic::GetWeaveTiles(record.action, record.centreTile, tiles);
    // Takes the claimed tile out of the group, which leaves what the hand must supply. For a chi
    // of 3, 4 and 5 with 4 as centre, the hand needs 3 and 5. For a pung of 7 it needs two 7s.
    if (!CTileLogic::RemoveTiles(tiles, count, &record.centreTile, 1)) {
        return false;
    }
    // RemoveTiles writes to the counters it is given, so it gets a copy.
    BYTE counts[TILE_KIND_COUNT];
    std::memcpy(counts, m_handCounts, sizeof counts);
    return CTileLogic::RemoveTiles(counts, tiles, static_cast<BYTE>(count - 1));
}

bool CClientEngine::CheckOperateResult(const OperateResultRecord& record) const {
    if (!IsTableChair(record.operateChair) || !IsTableChair(record.provideChair)) {
        return false;
    }
    // A pass forms no group and would fail the tests below, so it is accepted first.
    if (record.action == ACTION_NONE) {
        return true;
    }
    BYTE tiles[MAX_WEAVE_TILES]{};
    if (!IsWeaveAction(record.action) ||
        CTileLogic::GetWeaveTiles(record.action, record.centreTile, tiles) == 0) {
        return false;
    }
    const WORD chair = record.operateChair;
    // A kong that extends a laid pung takes over that entry. It therefore needs no free place and
    // is allowed even when the chair already has MAX_WEAVE groups.
    const bool addsToPung =
        record.action == ACTION_KONG &&
        std::any_of(m_weaves[chair], m_weaves[chair] + m_weaveCount[chair], [&](const WeaveItem& weave) {
            return weave.weaveKind == ACTION_PUNG && weave.centreTile == record.centreTile;
        });
    if (!addsToPung && m_weaveCount[chair] >= MAX_WEAVE) {
        return false;
    }
    // The hands of the other chairs are unknown, so only the own one can be tested. A kong needs
    // no test against going below zero, since AddKong sets the counter to 0 and does not subtract.
    return record.action == ACTION_KONG || chair != MeChair() || OwnGroupTilesHeld(record);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The count is tested first, so AreTiles is not asked to read past the chair's row.
        if (record.tileCount[chair] > MAX_TILE_COUNT ||
            !CRuleLogic::AreTiles(record.tiles[chair], record.tileCount[chair]) ||
            !IsChairOrNobody(record.winOrder[chair])) {
            return false;
        }
        const WORD provider = record.provider[chair];
        // Nobody may be named as provider only for a chair without win rights.
        if (!IsTableChair(provider) && !(provider == INVALID_CHAIR && record.winRights[chair] == 0)) {
            return false;
        }
    }
    return IsChairOrNobody(record.runawayChair);
}

bool CClientEngine::CheckChiHu(const ChiHuRecord& record) const {
    // OnSubChiHu writes the winning tile at tileCount - 1, so a count of 0 would write before the
    // array and one above MAX_TILE_COUNT past its end.
    return IsTableChair(record.winChair) && IsTableChair(record.provideChair) &&
           CTileLogic::IsValidTile(record.winTile) && record.tileCount >= 1 &&
           record.tileCount <= MAX_TILE_COUNT && record.winOrder >= 1 && record.winOrder <= 3;
}

bool CClientEngine::CheckStatusFree(const StatusFreeRecord& record) const {
    return IsChairOrNobody(record.bankerChair);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    if (!IsTableChair(record.bankerChair) || !IsChairOrNobody(record.currentChair) ||
        !IsTileOrNone(record.actionTile) || !IsChairOrNobody(record.pendingChair) ||
        !IsTableChair(record.wallHeadChair) || !IsTableChair(record.wallTailChair) ||
        !IsWallSound(record.wallTaken) || !IsTileOrNone(record.drawnTile)) {
        return false;
    }
    // The waiting tile counts only when a chair is named for it. Without one its value is ignored.
    if (IsTableChair(record.pendingChair) && !CTileLogic::IsValidTile(record.pendingTile)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Each count is tested before the list it measures is read, and the short-circuit keeps
        // that order.
        if (!IsChairOrNobody(record.winOrder[chair]) || record.discardCount[chair] > MAX_DISCARD_PILE ||
            !CRuleLogic::AreTiles(record.discards[chair], record.discardCount[chair]) ||
            record.weaveCount[chair] > MAX_WEAVE ||
            !std::all_of(record.weaves[chair], record.weaves[chair] + record.weaveCount[chair],
                         IsWeaveSound)) {
            return false;
        }
    }
    // On the own turn the hand may hold the extra tile and cannot be empty, since something must
    // be thrown. At other times the limit is MAX_CONCEALED_COUNT and an empty hand is accepted.
    const bool ownTurn = record.currentChair == MeChair();
    const BYTE most = ownTurn ? MAX_TILE_COUNT : MAX_CONCEALED_COUNT;
    if (record.tileCount > most || (ownTurn && record.tileCount == 0)) {
        return false;
    }
    BYTE counts[TILE_KIND_COUNT]{};
    return CRuleLogic::AreTiles(record.tiles, record.tileCount) &&
           CTileLogic::TilesToCounts(record.tiles, record.tileCount, counts) == record.tileCount &&
           CRuleLogic::AreCountsSound(counts);
}

// --- records ---

bool CClientEngine::OnSubGameStart(const GameStartRecord& record) {
    // From here on nothing can fail, so the old game's state is replaced only for a sound record.
    if (!CheckGameStart(record)) {
        return false;
    }
    // Names are copied now because a player may leave before the end, and the results still have
    // to name that chair.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Cutting at NAME_LENGTH - 1 leaves room for the closing zero, which the fill below
        // supplies. An empty chair gets an all-zero row, and OnSubGameEnd skips it by that.
        const CString name = CString(NickName(chair)).Left(NAME_LENGTH - 1);
        std::fill_n(m_seatNames[chair], NAME_LENGTH, WCHAR{0});
        std::copy_n(name.GetString(), name.GetLength(), m_seatNames[chair]);
    }
    SetGameStatus(GS_MJ_PLAY);
    m_tableView.SetCurrentUser(NO_SEAT);

    m_bankerChair = record.bankerChair;
    m_actionMask = record.actionMask;
    // Copies the record's first bytes as they lie, so the value depends on the order of the
    // record's leading fields.
    std::memcpy(&m_dice, &record, sizeof m_dice);
    // The place of this call matters: banker, mask and dice are stored before it and must survive
    // it, while hand, turn, tiles left and walls are filled after it.
    ClearTableState();
    const BYTE count = record.bankerChair == MeChair() ? MAX_TILE_COUNT : DEALT_COUNT;
    m_gameLogic.TilesToCounts(record.tiles, count, m_handCounts);
    m_currentChair = record.currentChair;
    m_tilesLeft = record.tilesLeft;
    // A player's table was cleared in OnStart. A looker does not get that far there, so its table
    // is cleared now.
    if (IsLookonMode()) {
        ClearTable();
    }
    m_wallHeadChair = record.wallHeadChair;
    m_wallTailChair = record.wallTailChair;
    std::memcpy(m_wallTaken, record.wallTaken, sizeof m_wallTaken);
    // The hand stays locked until OnDiceFinished shows it. Only the dice are set going here.
    m_tableView.m_handControl.SetAcceptClicks(false);
    PlaySound(u"DRAW_SICE");
    m_tableView.m_diceWindow.StartDice(DICE_INTERVAL, record.firstThrow, record.secondThrow);
    m_tableView.m_diceWindow.ShowWindow(SW_SHOW);
    return true;
}

bool CClientEngine::OnSubOutCard(const OutCardRecord& record) {
    if (!CheckOutCard(record)) {
        return false;
    }
    // Nobody has the turn until a draw or a claim gives it to a chair.
    m_currentChair = INVALID_CHAIR;
    // The discard is held apart and not yet put on the pile, because another player may still
    // claim it.
    m_pendingChair = record.outChair;
    m_pendingTile = record.tile;
    // The own discard was shown, voiced and removed from the hand in OnOutCard. Going on would
    // remove a second tile of that kind. Only the waiting discard had to be recorded.
    if (IsOwnPlayer(record.outChair)) {
        return true;
    }
    KillGameClock(IDI_OPERATE_CARD);
    PlayDiscardVoice(record.outChair, record.tile);
    m_tableView.SetUserAction(NO_SEAT, 0);
    m_tableView.SetOutCardInfo(SeatOf(record.outChair), record.tile);
    // Only a looker gets here with this chair, so the watched hand loses its tile now.
    if (record.outChair == MeChair()) {
        m_gameLogic.RemoveTiles(m_handCounts, record.tile);
        RebuildHand(0);
    } else if (CUserTileControl* control = UserControl(record.outChair)) {
        // The thrown tile uses up the drawn one, and the others' hands show just a count.
        control->SetDrawnTileFlag(0);
    }
    return true;
}

// Hands the turn to a chair, usually with a new tile. The draw also settles the last discard:
// nobody claimed it, so it goes to its owner's pile.
bool CClientEngine::OnSubSendCard(const SendCardRecord& record) {
    if (!CheckSendCard(record)) {
        return false;
    }
    m_currentChair = record.currentChair;
    HideOperate();
    KillGameClock(IDI_OPERATE_CARD);
    if (IsTableChair(m_pendingChair)) {
        // CheckSendCard has made sure that the pile has room for this entry.
        m_discards[m_pendingChair][m_discardCount[m_pendingChair]++] = m_pendingTile;
        const WORD seat = SeatOf(m_pendingChair);
        m_tableView.m_discardControl[seat].AddDiscardTile(m_pendingTile);
        m_tableView.SetDiscardUser(seat);
        m_pendingChair = INVALID_CHAIR;
        m_pendingTile = 0;
    }
    const bool own = m_currentChair == MeChair();
    if (record.tile != 0) {
        // This covers the watched hand too, so a looker sees the drawn tile.
        if (own) {
            ++m_handCounts[CTileLogic::TileToIndex(record.tile)];
            m_tableView.m_handControl.SetDrawnTile(record.tile);
        } else if (CUserTileControl* control = UserControl(m_currentChair)) {
            control->SetDrawnTileFlag(1);
        }
        TakeWallTile(record.fromTail == 0);
    }
    if (own && !IsLookonMode()) {
        ActiveTovrel();
        if (record.actionMask != 0) {
            m_actionMask = record.actionMask;
            // On the own turn no discard is being claimed, so tile 0 and a false claim flag are
            // passed.
            const KongOptions options = KongOptionsFor(m_actionMask, 0, false);
            m_tableView.m_operateWindow.SetOperateInfo(record.tile, m_actionMask, options);
        }
    }
    m_tableView.SetStatusFlag(own && !IsLookonMode(), false);
    Repaint();
    m_tableView.SetCurrentUser(SeatOf(m_currentChair));
    // The clock follows the new turn whoever has it. The old one was killed above.
    SetGameClock(m_currentChair, IDI_OPERATE_CARD, OPERATE_SECONDS);
    return true;
}

bool CClientEngine::OnSubOperateNotify(const OperateNotifyRecord& record) {
    if (!CheckOperateNotify(record)) {
        return false;
    }
    // Offers are for the player alone, so a looker ignores them. An empty mask offers nothing and
    // starts no clock.
    if (IsLookonMode() || record.actionMask == 0) {
        return true;
    }
    m_actionMask = record.actionMask;
    // After a discard nobody has the turn, so an offer then concerns that discard. With a current
    // chair it belongs to that chair's own turn.
    const bool claim = !IsTableChair(m_currentChair);
    const KongOptions options = KongOptionsFor(m_actionMask, record.actionTile, claim);
    ActiveTovrel();
    m_tableView.m_operateWindow.SetOperateInfo(record.actionTile, m_actionMask, options);
    m_tableView.SetCurrentUser(NO_SEAT);
    SetGameClock(MeChair(), IDI_OPERATE_CARD, OPERATE_SECONDS);
    return true;
}

bool CClientEngine::OnSubOperateResult(const OperateResultRecord& record) {
    if (!CheckOperateResult(record)) {
        return false;
    }
    // The claimed tile now belongs to a group, so it must not reach the pile at the next draw. A
    // pass leaves it waiting.
    if (record.action != ACTION_NONE) {
        m_pendingChair = INVALID_CHAIR;
        m_pendingTile = 0;
    }
    // This has to come before AddKong, which takes the turn away again.
    m_currentChair = record.operateChair;
    if (record.action == ACTION_KONG) {
        AddKong(record);
    } else if (record.action != ACTION_NONE) {
        AddChiOrPung(record);
    }
    m_tableView.SetOutCardInfo(NO_SEAT, 0);
    HideOperate();
    m_tableView.SetUserAction(SeatOf(record.operateChair), record.action);
    if (m_currentChair == MeChair() && !IsLookonMode()) {
        m_tableView.SetStatusFlag(true, false);
    }
    Repaint();
    PlayActionVoice(record.operateChair, record.action);
    // After a kong nobody has the turn, so no clock starts until the replacement tile arrives.
    if (IsTableChair(m_currentChair)) {
        m_tableView.SetCurrentUser(SeatOf(m_currentChair));
        SetGameClock(m_currentChair, IDI_OPERATE_CARD, OPERATE_SECONDS);
    }
    return true;
}

// A pung becomes the kong, or a new group is laid; a replacement tile follows.
void CClientEngine::AddKong(const OperateResultRecord& record) {
    const WORD chair = record.operateChair;
    // The turn comes back with OnSubSendCard, which delivers the replacement tile. Until then
    // OnOutCard refuses a discard.
    m_currentChair = INVALID_CHAIR;
    WeaveItem* weaves = m_weaves[chair];
    // Gives the end of the used entries when the chair has no pung of this tile.
    WeaveItem* pung = std::find_if(weaves, weaves + m_weaveCount[chair], [&](const WeaveItem& weave) {
        return weave.weaveKind == ACTION_PUNG && weave.centreTile == record.centreTile;
    });
    if (pung == weaves + m_weaveCount[chair]) {
        // Takes the next free entry. CheckOperateResult has already refused a kong for which none
        // is left.
        pung = &weaves[m_weaveCount[chair]++];
        // A kong made from the chair's own tiles is concealed, one with a tile from another chair
        // is open.
        pung->isPublic = record.provideChair != chair ? 1 : 0;
        pung->centreTile = record.centreTile;
    } else {
        // The pung already lay open, so the kong stays open even when its fourth tile is
        // self-drawn.
        pung->isPublic = 1;
    }
    pung->weaveKind = ACTION_KONG;
    pung->provider = record.provideChair;
    const int index = static_cast<int>(pung - weaves);
    ShowWeave(chair, index);
    m_tableView.m_weaveControl[SeatOf(chair)][index].m_faceUp = pung->isPublic;
    if (chair == MeChair()) {
        // Zero is right for each kind of kong: four tiles leave the hand for a concealed one,
        // three when the fourth is claimed, and one when a pung is extended.
        m_handCounts[CTileLogic::TileToIndex(record.centreTile)] = 0;
        RebuildHand(0);
    } else if (CUserTileControl* control = UserControl(chair)) {
        // Each group counts as three tiles, since a kong's fourth is made up by the replacement.
        // With a maximum of 14 and two groups that leaves 14 - 6 - 1 = 7 tiles and no drawn one.
        control->SetTileCount(static_cast<WORD>(MAX_TILE_COUNT - 3 * m_weaveCount[chair] - 1), 0);
    }
}

void CClientEngine::AddChiOrPung(const OperateResultRecord& record) {
    const WORD chair = record.operateChair;
    // This entry is free, because CheckOperateResult refuses a group beyond MAX_WEAVE.
    WeaveItem& weave = m_weaves[chair][m_weaveCount[chair]];
    weave.isPublic = 1;
    weave.centreTile = record.centreTile;
    weave.weaveKind = record.action;
    weave.provider = record.provideChair;
    // Passes the new group's index. The count is already raised when ShowWeave runs, and the tile
    // count further down relies on the raised value.
    ShowWeave(chair, m_weaveCount[chair]++);
    if (chair == MeChair()) {
        BYTE tiles[MAX_WEAVE_TILES]{};
        const BYTE count = CTileLogic::GetWeaveTiles(record.action, record.centreTile, tiles);
        // The claimed tile came from the discard and was not in the hand, so it is taken off the
        // list before the hand is reduced. The remaining count - 1 tiles are known to be held.
        CTileLogic::RemoveTiles(tiles, count, &record.centreTile, 1);
        CTileLogic::RemoveTiles(m_handCounts, tiles, static_cast<BYTE>(count - 1));
        RebuildHandLastDrawn();
    } else if (CUserTileControl* control = UserControl(chair)) {
        // The flag marks one extra tile, because the chair must discard without drawing. With a
        // maximum of 14 and a first group this shows 14 - 3 - 1 = 10 tiles plus 1, which is 13
        // less the two laid down.
        control->SetTileCount(static_cast<WORD>(MAX_TILE_COUNT - 3 * m_weaveCount[chair] - 1), 1);
    }
}

bool CClientEngine::OnSubChiHu(const ChiHuRecord& record) {
    if (!CheckChiHu(record)) {
        return false;
    }
    HideOperate();
    KillGameClock(IDI_OPERATE_CARD);
    BYTE tiles[MAX_TILE_COUNT]{};
    // Only the winning tile is known now. It takes the last place and the others stay 0 until
    // OnSubGameEnd brings the full hands.
    tiles[record.tileCount - 1] = record.winTile;
    const WORD chair = record.winChair;
    const WORD seat = SeatOf(chair);
    if (chair == MeChair()) {
        m_tableView.m_handControl.SetAcceptClicks(false);
        // The winner's tiles move from the hand to the table, so the hand display is emptied. The
        // engine's counters are left as they are.
        m_tableView.m_handControl.SetHandTiles(nullptr, 0, 0);
    } else if (CUserTileControl* control = UserControl(chair)) {
        control->SetTileCount(0, 0);
    }
    m_tableView.m_tableControl[seat].SetTableTiles(tiles, record.tileCount);
    m_tableView.SetWinOrder(seat, record.winOrder);
    m_tableView.SetOutCardInfo(NO_SEAT, 0);
    // When winner and provider are the same chair, the win was self-drawn.
    m_tableView.SetUserAction(seat, record.provideChair == chair ? ACTION_SELF_DRAWN_WIN : ACTION_WIN);
    m_tableView.SetStatusFlag(false, false);
    Repaint();
    PlayActionVoice(chair, ACTION_WIN);
    return true;
}

bool CClientEngine::OnSubKongScore(const GangScoreRecord& record) {
    if (!IsTableChair(record.kongChair)) {
        return false;
    }
    INT64 amounts[SEAT_COUNT]{};
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The record is ordered by chair and the view by seat, so each amount is moved to its
        // chair's seat.
        amounts[SeatOf(chair)] = record.amount[chair];
    }
    m_tableView.SetKongScore(SeatOf(record.kongChair), record.concealed, amounts);
    return true;
}

bool CClientEngine::OnSubTrustee(const TrusteeRecord& record) {
    if (!IsTableChair(record.chair)) {
        return false;
    }
    const BYTE on = record.trustee != 0 ? 1 : 0;
    m_tableView.SetTrustee(SeatOf(record.chair), on);
    // The own player has already read the message from OnTrustee, and an empty chair has no name
    // to report. The seat's trustee mark is set in both cases.
    if (IsOwnPlayer(record.chair) || GetTableUserItem(record.chair) == nullptr) {
        return true;
    }
    CString line;
    if (on != 0) {
        line.Format(u"玩家[%s]选择了托管功能.", NickName(record.chair));
    } else {
        line.Format(u"玩家[%s]取消了托管功能.", NickName(record.chair));
    }
    AppendSystemText(line);
    return true;
}

bool CClientEngine::OnSubGameEnd(const GameEndRecord& record) {
    if (!CheckGameEnd(record)) {
        return false;
    }
    SetGameStatus(GS_MJ_FREE);
    m_tableView.SetStatusFlag(false, false);
    KillGameClock(IDI_OPERATE_CARD);
    HideOperate();
    m_tableView.m_handControl.SetAcceptClicks(false);
    for (auto& seatWeaves : m_tableView.m_weaveControl) {
        for (CWeaveTileControl& weave : seatWeaves) {
            weave.m_showFourth = 1;
        }
    }
    if (IsTableChair(record.runawayChair)) {
        // Uses the name stored at the start, since the player who ran away may no longer be at the
        // table.
        CString line = u"玩家[";
        line += m_seatNames[record.runawayChair];
        line += u"]逃跑，将收回刮风下雨所得，并垫付其它玩家的刮风下雨，及未胡牌者花猪。";
        AppendSystemText(line);
    }
    CString summary = u"\n本局结束,成绩统计:\r\n";
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // An empty first character marks a chair that had no player when the game began.
        if (m_seatNames[chair][0] != 0) {
            summary.AppendFormat(u"%s: %I64d\n", m_seatNames[chair], record.gameScore[chair]);
        }
    }
    AppendSystemText(summary);
    ShowEndResults(record);
    // For a looker this is the watched player's score, so the closing sound follows that player's
    // result.
    const INT64 own = record.gameScore[MeChair()];
    PlaySound(own > 0 ? u"GAME_WIN" : own < 0 ? u"GAME_LOST" : u"GAME_END");
    if (!IsLookonMode()) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
        m_tableView.SetCurrentUser(NO_SEAT);
        SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
    }
    // OnTrustee toggles, so the test makes sure it can only switch off here. Trustee thus does not
    // carry over into the next game, and the server is told.
    if (m_trustee != 0) {
        OnTrustee();
    }
    Repaint();
    return true;
}

// Fills one result card for each seat from a single reused record. Everything that differs between
// chairs must therefore be set again in each round.
void CClientEngine::ShowEndResults(const GameEndRecord& record) {
    auto info = ZeroedRecord<ResultCardInfo>();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Each card receives the whole info record with all names, so the names need a loop of
        // their own before the first SetResult.
        std::memcpy(info.names[SeatOf(chair)], m_seatNames[chair], sizeof m_seatNames[chair]);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        info.viewSeat = seat;
        // The record lists chairs by order of winning, and the card needs the reverse. If the list
        // starts with chairs 2 and 0, chair 2 gets 1, chair 0 gets 2, and a chair not listed gets
        // 0.
        const WORD* order = std::find(record.winOrder, record.winOrder + GAME_PLAYER, chair);
        info.winOrder =
            static_cast<BYTE>(order == record.winOrder + GAME_PLAYER ? 0 : order - record.winOrder + 1);
        // A chair without a provider holds INVALID_CHAIR here, which SeatOf turns into NO_SEAT.
        info.providerSeat = SeatOf(record.provider[chair]);
        info.score = record.gameScore[chair];
        info.keptValue = record.keptValue[chair];
        info.winRights = record.winRights[chair];
        info.kongMoney = record.kongMoney[chair];
        info.rootCount = record.rootCount[chair];
        for (WORD other = 0; other < GAME_PLAYER; ++other) {
            // A chair cannot lose to itself, so its own entry is forced to 0 whatever the record
            // holds.
            info.lostTo[SeatOf(other)] = other == chair ? 0 : record.lostTo[chair][other];
        }
        m_tableView.m_resultCard[seat].SetResult(info);
        m_tableView.m_tableControl[seat].SetTableTiles(record.tiles[chair], record.tileCount[chair]);
    }
    // All hands now lie open on the table, so the standing tiles are removed to avoid showing them
    // twice.
    for (CUserTileControl& user : m_tableView.m_userControl) {
        user.SetTileCount(0, 0);
    }
    m_tableView.m_handControl.SetHandTiles(nullptr, 0, 0);
}

} // namespace Mennick
