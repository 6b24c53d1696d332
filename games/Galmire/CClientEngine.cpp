/*
 * Turns the server's records into table state in three steps: ReadRecord copies the bytes if the
 * size fits, a const check compares the contents with what the engine holds, and a handler runs
 * after both succeed. The && chains keep that order, so a refused record leaves the state as it
 * was. The checks read the hand counters and group lists that earlier records built, so the order
 * in which records arrive matters. Helpers at the end derive the view's tiles, offers and task
 * lines from that state.
 */
#include "CClientEngine.h"

#include "classlib/CWinApp.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Galmire {

namespace {

// Copying instead of casting means the buffer's alignment does not matter. On false the record
// stays uninitialised, so callers must not read it, which their && chains ensure.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// INVALID_CHAIR fails here too, so a chair that passes can index the per-chair arrays.
bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}

// A chair, or nobody where the record may name nobody.
bool IsChairOrNobody(WORD chair) {
    return IsTableChair(chair) || chair == INVALID_CHAIR;
}

// Zero stands for an empty tile slot throughout the records.
bool IsTileOrNone(BYTE tile) {
    return tile == 0 || CRuleLogic::IsValidTile(tile);
}

// A count of 0 passes, so an empty hand or discard row is accepted. The caller has to bound count
// by the array's size first.
bool AreTiles(const BYTE* tiles, int count) {
    return std::all_of(tiles, tiles + count, [](BYTE tile) { return CRuleLogic::IsValidTile(tile); });
}

// Unused slots must hold 0; any other value has to be a real tile.
bool AreTilesOrNone(const BYTE* tiles, int count) {
    return std::all_of(tiles, tiles + count, IsTileOrNone);
}

} // namespace

BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_START, OnStart)
ON_MESSAGE(IDM_OUT_CARD, OnOutCard)
ON_MESSAGE(IDM_TRUSTEE, OnTrustee)
ON_MESSAGE(IDM_LISTEN_CARD, OnListenCard)
ON_MESSAGE(IDM_OPERATE_CARD, OnOperateCard)
ON_MESSAGE(IDM_RESET_AVATAR, OnResetAvatarState)
ON_MESSAGE(IDM_QUIT_GAME, OnQuitGame)
ON_MESSAGE(IDM_SCORE_CONFIRM, OnScoreConfirm)
ON_MESSAGE(IDM_CONTINUE_GAME, OnContinueGame)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    // Without a table service the registration is skipped and the initialisation still succeeds.
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION,
                                           AfxGetApp()->LoadIcon(IDI_CLIENT_ICON), GAME_TITLE);
    }
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    if (units != nullptr && units->bAllowBackGroundSound != FALSE && units->bMuteSound == FALSE) {
        StartMusic();
    }
    return true;
}

// Picks 00.mp3 or 01.mp3, since rand() % 2 gives 0 or 1. The flag set here is what
// AllowBackGroundSound later reads to decide between stopping and starting.
void CClientEngine::StartMusic() {
    char path[64];
    std::snprintf(path, sizeof path, "Galmire\\music\\0%d.mp3", std::rand() % 2);
    m_cbMusicPlaying = 1;
    PlayGameMusic(path, -1);
}

// Acts as a toggle: each call with true flips between playing and stopped, while a call with false
// leaves the music as it is.
bool CClientEngine::AllowBackGroundSound(bool allow) {
    if (!allow) {
        return true;
    }
    if (m_cbMusicPlaying != 0) {
        m_cbMusicPlaying = 0;
        StopGameMusic();
    } else {
        StartMusic();
    }
    return true;
}

// Resets the play state to that of a fresh engine but leaves m_cbMusicPlaying alone, so running
// music is still known. Unlike ClearTable it also drops the banker, the automatic play, the
// timeout count and the stored tile, and it does not empty the view's tile controls.
bool CClientEngine::OnEngineReset() {
    m_cbListening = 0;
    m_cbListenRequested = 0;
    m_cbTrustee = 0;
    m_wTimeoutCount = 0;
    m_cbStoredTile = 0;
    m_cbStoredFlag = 0;
    m_wBankerChair = INVALID_CHAIR;
    m_wCurrentChair = INVALID_CHAIR;
    m_wLastDiscardChair = INVALID_CHAIR;
    m_cbLastDiscardTile = 0;
    std::memset(m_cbDiscardCount, 0, sizeof m_cbDiscardCount);
    std::memset(m_cbDiscardTiles, 0, sizeof m_cbDiscardTiles);
    std::memset(m_cbWeaveCount, 0, sizeof m_cbWeaveCount);
    std::memset(m_weaves, 0, sizeof m_weaves);
    std::memset(m_cbHandCounts, 0, sizeof m_cbHandCounts);
    m_tableView.m_cbLeftTiles = 0;
    return true;
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

// Whether the hand's faces show depends on the current permission, not on the data passed in.
bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    m_tableView.m_handTileControl.SetShowFaces(IsAllowLookon());
    m_tableView.RefreshView();
    return true;
}

void CClientEngine::OnEventUserEnter(IClientUserItem* /*user*/, bool /*lookon*/) {}

void CClientEngine::OnEventUserLeave(IClientUserItem* /*user*/, bool /*lookon*/) {}

void CClientEngine::OnEventUserStatus(IClientUserItem* /*user*/, bool /*lookon*/) {}

// Each case keeps its record in its own scope and returns false if the size, the check or the
// handler fails. An unknown sub command returns true and is thereby ignored. A new record type
// needs its check placed between ReadRecord and the handler.
bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    switch (sub) {
    case SUB_S_GAME_START: {
        GameStartRecord record;
        return ReadRecord(data, size, record) && CheckGameStart(record) && OnSubGameStart(record);
    }
    case SUB_S_OUT_CARD: {
        OutCardRecord record;
        return ReadRecord(data, size, record) && CheckOutCard(record) && OnSubOutCard(record);
    }
    case SUB_S_SEND_CARD: {
        SendCardRecord record;
        return ReadRecord(data, size, record) && CheckSendCard(record) && OnSubSendCard(record);
    }
    case SUB_S_LISTEN_CARD: {
        ListenCardRecord record;
        return ReadRecord(data, size, record) && IsTableChair(record.wListenChair) && OnSubListenCard(record);
    }
    case SUB_S_OPERATE_NOTIFY: {
        OperateNotifyRecord record;
        return ReadRecord(data, size, record) && IsTileOrNone(record.cbActionTile) &&
               OnSubOperateNotify(record);
    }
    case SUB_S_OPERATE_RESULT: {
        OperateResultRecord record;
        return ReadRecord(data, size, record) && CheckOperateResult(record) && OnSubOperateResult(record);
    }
    case SUB_S_GAME_END: {
        GameEndRecord record;
        return ReadRecord(data, size, record) && CheckGameEnd(record) && OnSubGameEnd(record);
    }
    case SUB_S_TRUSTEE: {
        TrusteeRecord record;
        return ReadRecord(data, size, record) && IsTableChair(record.wChair) && OnSubTrustee(record);
    }
    case SUB_S_TASK_CLEAR: {
        TaskClearRecord record;
        return ReadRecord(data, size, record) && OnSubTaskClear(record);
    }
    case SUB_S_TASK_INFO: {
        TaskInfoRecord record;
        return ReadRecord(data, size, record) && CheckTaskInfo(record) && OnSubTaskInfo(record);
    }
    default:
        return true;
    }
}

// The own chair must be at the table first, because the play record is compared with it and the
// helpers index arrays by it. A status other than free or playing is refused.
bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    if (gameStatus == GS_FREE) {
        StatusFreeRecord record;
        return ReadRecord(data, size, record) && IsChairOrNobody(record.wBankerChair) && OnStatusFree(record);
    }
    if (gameStatus == GS_PLAYING) {
        StatusPlayRecord record;
        return ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
    }
    return false;
}

// --- record checks ---

bool CClientEngine::CheckGameStart(const GameStartRecord& record) const {
    if (!IsTableChair(MeChair()) || !IsChairOrNobody(record.wBankerChair) ||
        !IsChairOrNobody(record.wCurrentChair)) {
        return false;
    }
    // The banker starts with a full hand and the other chair with one tile fewer. For the latter
    // the last slot of cbTiles is therefore not examined.
    const int count =
        record.wBankerChair == MeChair() ? Mahjong::MAX_HAND_COUNT : Mahjong::MAX_HAND_COUNT - 1;
    return AreTiles(record.cbTiles, count) && AreTilesOrNone(record.cbFaceTiles, FACE_TILE_COUNT);
}

bool CClientEngine::CheckOutCard(const OutCardRecord& record) const {
    if (!IsTableChair(MeChair()) || !IsTableChair(record.wOutChair) ||
        !CRuleLogic::IsValidTile(record.cbOutTile)) {
        return false;
    }
    // A looker's watched chair gives up a tile its hand must hold.
    const bool fromWatchedHand = IsLooker() && IsOwnChair(record.wOutChair);
    // A player's own discard already left the counters in OnOutCard, so demanding it here would
    // refuse the record of that very discard. A looker's counters still contain it.
    return !fromWatchedHand || m_cbHandCounts[CRuleLogic::TileToIndex(record.cbOutTile)] > 0;
}

bool CClientEngine::CheckSendCard(const SendCardRecord& record) const {
    if (!IsTableChair(MeChair()) || !IsTableChair(record.wCurrentChair) || !IsTileOrNone(record.cbTile)) {
        return false;
    }
    // A hidden tile or the other chair's draw does not enter the own counters, so the limits below
    // do not apply.
    if (record.cbTile == 0 || !IsOwnChair(record.wCurrentChair)) {
        return true;
    }
    // The hand needs room for one more tile, and a kind exists four times: with a counter of 4 a
    // fifth copy is refused.
    return HandTileCount() < Mahjong::MAX_HAND_COUNT &&
           m_cbHandCounts[CRuleLogic::TileToIndex(record.cbTile)] < 4;
}

// Accepts a result if the group can be formed, the chair has a free group slot and, for an own
// claim other than a kong, the hand holds the tiles to be laid down.
bool CClientEngine::CheckOperateResult(const OperateResultRecord& record) const {
    const WORD chair = record.wOperateChair;
    if (!IsTableChair(MeChair()) || !IsTableChair(chair) || !IsTableChair(record.wProvideChair)) {
        return false;
    }
    const BYTE code = record.cbOperateCode;
    if (!Mahjong::IsWeaveAction(code)) {
        // A pass, a ready hand or a win lays down no group.
        return code == 0 || code == Mahjong::ACTION_LISTEN || (code & ~Mahjong::ACTION_SELF_DRAWN_WIN) == 0;
    }
    BYTE tiles[MAX_WEAVE_TILES];
    // A return of 0 means that code and tile form no group; otherwise tiles receives the group for
    // the hand check below.
    if (m_ruleLogic.GetWeaveTiles(code, record.cbOperateTile, tiles) == 0) {
        return false;
    }
    // A kong that extends a pung already on the table reuses that group's slot. It therefore
    // passes even when the chair has MAX_WEAVE_COUNT groups, where a new group would be refused.
    const bool addedKong =
        code == Mahjong::ACTION_KONG &&
        std::any_of(m_weaves[chair], m_weaves[chair] + m_cbWeaveCount[chair], [&](const WeaveItem& weave) {
            return weave.weaveKind == Mahjong::ACTION_PUNG && weave.centreTile == record.cbOperateTile;
        });
    if (!addedKong && m_cbWeaveCount[chair] >= MAX_WEAVE_COUNT) {
        return false;
    }
    if (!IsOwnChair(chair) || code == Mahjong::ACTION_KONG) {
        return true;
    }
    // The own claim: the group's other two tiles come from the hand.
    BYTE counts[TILE_KIND_COUNT];
    // The removal is tried on copies, so the check leaves the real hand untouched.
    std::memcpy(counts, m_cbHandCounts, sizeof counts);
    BYTE rest[MAX_WEAVE_TILES];
    std::memcpy(rest, tiles, sizeof rest);
    // Takes the claimed tile out of the group and then the two left from the hand. For a pung this
    // leaves two tiles of one kind, so that kind's counter must be at least 2.
    return CRuleLogic::RemoveTiles(rest, 3, &record.cbOperateTile, 1) &&
           CRuleLogic::RemoveTiles(counts, rest, 2);
}

bool CClientEngine::CheckGameEnd(const GameEndRecord& record) const {
    if (!IsTableChair(MeChair()) || !IsChairOrNobody(record.wProvideChair) ||
        !IsTileOrNone(record.cbWinTile)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const BYTE count = record.cbHandCount[chair];
        // The bound on count comes first, because AreTiles reads that many entries of the chair's
        // row.
        if (count > Mahjong::MAX_HAND_COUNT || !AreTiles(record.cbHandTiles[chair], count)) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckTaskInfo(const TaskInfoRecord& record) const {
    // All face slots are examined, including those past cbFaceCount, so these must be zero or
    // valid as well.
    return record.cbFaceCount <= FACE_TILE_COUNT && AreTilesOrNone(record.cbFaceTiles, FACE_TILE_COUNT);
}

bool CClientEngine::CheckStatusPlay(const StatusPlayRecord& record) const {
    if (!IsChairOrNobody(record.wBankerChair) || !IsChairOrNobody(record.wCurrentChair) ||
        !IsChairOrNobody(record.wLastDiscardChair) || !IsTileOrNone(record.cbActionTile) ||
        !AreTilesOrNone(record.cbFaceTiles, FACE_TILE_COUNT)) {
        return false;
    }
    // The discarded tile matters only when a chair is named; with nobody named its value is not
    // examined.
    if (record.wLastDiscardChair != INVALID_CHAIR && !CRuleLogic::IsValidTile(record.cbLastDiscardTile)) {
        return false;
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const BYTE count = record.cbDiscardCount[chair];
        if (count > MAX_DISCARD_COUNT || !AreTiles(record.cbDiscardTiles[chair], count)) {
            return false;
        }
    }
    const bool ownTurn = record.wCurrentChair == MeChair();
    const BYTE count = record.cbTileCount;
    // The chair on turn may hold the extra drawn tile and must have at least one tile to discard.
    // Off turn the limit is one lower and an empty hand is allowed.
    const BYTE most = ownTurn ? Mahjong::MAX_HAND_COUNT : Mahjong::MAX_HAND_COUNT - 1;
    if (count > most || (ownTurn && count == 0) || !AreTiles(record.cbTiles, count) ||
        !IsTileOrNone(record.cbDrawnTile)) {
        return false;
    }
    // The drawn tile is counted within cbTiles, not added to it, so on the own turn it has to be
    // found there.
    if (ownTurn && record.cbDrawnTile != 0 &&
        std::find(record.cbTiles, record.cbTiles + count, record.cbDrawnTile) == record.cbTiles + count) {
        return false;
    }
    return CheckStatusWeaves(record);
}

// The group count is bounded before the groups are read. The tiles array is only scratch space, as
// the return value alone tells whether the kind and centre tile make a group.
bool CClientEngine::CheckStatusWeaves(const StatusPlayRecord& record) const {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (record.cbWeaveCount[chair] > MAX_WEAVE_COUNT) {
            return false;
        }
        for (BYTE i = 0; i < record.cbWeaveCount[chair]; ++i) {
            const WeaveItem weave = record.weaves[chair][i];
            BYTE tiles[MAX_WEAVE_TILES];
            if (!Mahjong::IsWeaveAction(weave.weaveKind) ||
                m_ruleLogic.GetWeaveTiles(weave.weaveKind, weave.centreTile, tiles) == 0 ||
                !IsTableChair(weave.provider)) {
                return false;
            }
        }
    }
    return true;
}

// --- helpers ---

BYTE CClientEngine::HandTileCount() const {
    int count = 0;
    for (BYTE value : m_cbHandCounts) {
        count += value;
    }
    return static_cast<BYTE>(count);
}

void CClientEngine::ShowOwnHand(bool lastAsDrawn) {
    BYTE tiles[Mahjong::MAX_HAND_COUNT];
    BYTE count = CRuleLogic::CountsToTiles(m_cbHandCounts, tiles);
    BYTE drawn = 0;
    // Splits the last tile off as the drawn one: with 5 tiles and lastAsDrawn set, four go into
    // the row and tiles[4] stands apart. The count > 0 test keeps --count from wrapping to 255 on
    // an empty hand.
    if ((lastAsDrawn || count > Mahjong::MAX_CONCEALED_COUNT) && count > 0) {
        drawn = tiles[--count];
    }
    m_tableView.m_handTileControl.SetHandTiles(tiles, count, drawn);
}

void CClientEngine::ShowOtherConcealed(WORD chair, bool drawn) {
    // Each group takes three tiles from the 13, a kong included: two groups leave 7, four leave 1.
    // The max() below keeps a negative result from becoming a huge WORD.
    const int count = 13 - 3 * m_cbWeaveCount[chair];
    m_tableView.m_userTileControl.SetTileCount(static_cast<WORD>(std::max(count, 0)), drawn ? 1 : 0);
}

// Without the kong bit the result is empty. A given tile is the single option; tile 0 means the
// kongs are searched for in the own hand and groups, which needs the own chair to be a table
// chair.
Mahjong::KongOptions CClientEngine::KongOptionsFor(BYTE mask, BYTE tile) const {
    auto options = ZeroedRecord<Mahjong::KongOptions>();
    if ((mask & Mahjong::ACTION_KONG) == 0) {
        return options;
    }
    if (tile != 0) {
        options.count = 1;
        options.tiles[0] = tile;
        return options;
    }
    const WORD me = MeChair();
    CRuleLogic::AnalyseKongOptions(m_cbHandCounts, m_weaves[me], m_cbWeaveCount[me], options);
    return options;
}

// Lookers and players on automatic play get no offer, since neither is to choose an action.
void CClientEngine::ShowOffer(BYTE tile, BYTE mask, const Mahjong::KongOptions& options) {
    if (!IsLooker() && m_cbTrustee == 0) {
        m_tableView.m_operateWindow.SetOperateInfo(tile, mask, options);
    }
}

void CClientEngine::OfferActions(BYTE mask, BYTE tile) {
    ShowOffer(tile, mask, KongOptionsFor(mask, tile));
}

void CClientEngine::SetTasks(const TaskLines& tasks) {
    for (BYTE task = 0; task < TASK_COUNT; ++task) {
        WCHAR* target = m_tableView.m_szTaskText[task];
        // Clearing the whole line first removes the tail of a longer old text and leaves a
        // terminator after TASK_TEXT_LENGTH characters, even if the source has none.
        std::fill_n(target, TASK_TEXT_LENGTH + 1, WCHAR{0});
        for (BYTE i = 0; i < TASK_TEXT_LENGTH && tasks.texts[task][i] != 0; ++i) {
            target[i] = tasks.texts[task][i];
        }
        m_tableView.m_lTaskValue[task] = tasks.values[task];
    }
}

void CClientEngine::PlayEffect(const char* file) {
    // snprintf cuts a path that exceeds the buffer, so file names must stay short enough to fit
    // behind the folder.
    char path[64];
    std::snprintf(path, sizeof path, "Galmire\\sound\\%s", file);
    PlayGameEffect(path, 0);
}

// An empty seat counts as not female, which sends the voice methods to the "man" folder.
bool CClientEngine::IsFemale(WORD chair) const {
    const IClientUserItem* user = GetTableUserItem(chair);
    return user != nullptr && user->GetUserGender() == 0;
}

// Code 0 is a pass. The record starts zeroed, so no leftover stack bytes are sent.
void CClientEngine::SendOperate(BYTE code, BYTE tile) {
    auto request = ZeroedRecord<OperateCardRequest>();
    request.cbOperateCode = code;
    request.cbOperateTile = tile;
    SendSocketData(SUB_C_OPERATE_CARD, &request, sizeof request);
}

} // namespace Galmire
