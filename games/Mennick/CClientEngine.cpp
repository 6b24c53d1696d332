/*
 * Runs the client side of a mahjong table, turning server records and clock ticks into table state
 * and showing that state through m_tableView. A record must have the exact size of its type and is
 * copied before use; game records go through Dispatch to their handler, status records pass a
 * check first. OnStatusFree prepares the wait for a game, and OnStatusPlay rebuilds a round
 * already running. The state is kept by chair and the view's controls by seat, so SeatOf stands
 * between them. The own hand is kept as counts, from which the tile lists for display are made.
 */
#include "CClientEngine.h"

#include "Mahjong/CTileResource.h"
#include "classlib/CWinApp.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Mennick {

using namespace Mahjong;

namespace {

constexpr UINT IDI_CLIENT_ICON = 128;

// The size must match exactly, so neither a short nor a long record gets through, and on a refusal
// the record is left untouched. Copying also frees the handlers from the alignment and lifetime of
// the received buffer.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (data == nullptr || size != sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

template <class Record, class Handler>
bool Dispatch(const void* data, WORD size, CClientEngine& engine, Handler handler) {
    auto record = ZeroedRecord<Record>();
    // The handler runs only after a complete read; a record of the wrong size returns false
    // without reaching it.
    return ReadRecord(data, size, record) && (engine.*handler)(record);
}

bool EffectsAllowed() {
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    // Without the global settings object effects count as allowed, unlike the background music in
    // OnEngineInit, which then stays off.
    return units == nullptr || units->EffectsAllowed();
}

} // namespace

// A message not listed here goes on to the map of CTovrelEngine.
BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_START, OnMessageStart)
ON_MESSAGE(IDM_OUT_CARD, OnMessageOutCard)
ON_MESSAGE(IDM_TRUSTEE_CONTROL, OnMessageTrustee)
ON_MESSAGE(IDM_OPERATE_ACTION, OnMessageOperateCard)
ON_MESSAGE(IDM_DICE_FINISHED, OnMessageDiceFinished)
ON_MESSAGE(IDM_DICE_HALF_WAY, OnMessageDiceHalfway)
END_MESSAGE_MAP()

CClientEngine::CClientEngine() = default;

CClientEngine::~CClientEngine() = default;

// --- the engine interface ---

bool CClientEngine::OnEngineInit() {
    const HICON icon = AfxGetApp()->LoadIcon(IDI_CLIENT_ICON);
    // The engine may run without a table service; the registration is then left out and the rest
    // of the set-up goes on.
    if (m_pITableService != nullptr) {
        m_pITableService->RegisterGameKind(KIND_ID, GAME_PLAYER, CLIENT_VERSION, icon, GAME_TITLE);
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    if (units != nullptr && units->BackgroundAllowed()) {
        PlayBackGroundSound(AfxGetInstanceHandle(), u"BACK_MUSIC");
        // Records that the music is running, so that a later AllowBackGroundSound(true) does not
        // start it again.
        m_musicOn = 1;
    }
    g_TileResource.LoadTileResources(kMennickStyle);
    m_wavePlayer.LoadWave(u"OUT_CARD", nullptr);
    return true;
}

bool CClientEngine::OnEngineReset() {
    m_actionMask = 0;
    m_dice = 0;
    m_trustee = 0;
    m_timeoutCount = 0;
    // Clears the tiles of the round only; the banker, dice, trustee flag, timeout count and action
    // mask are not part of it and are reset around this call.
    ClearTableState();
    m_bankerChair = INVALID_CHAIR;
    return true;
}

// The round's tiles: piles, groups, the wall and the own hand.
void CClientEngine::ClearTableState() {
    // Chair 0 is a real player, so no chair needs its own value and cannot be cleared to zero like
    // the counts.
    m_currentChair = INVALID_CHAIR;
    m_pendingChair = INVALID_CHAIR;
    m_pendingTile = 0;
    std::memset(m_discardCount, 0, sizeof m_discardCount);
    std::memset(m_discards, 0, sizeof m_discards);
    std::memset(m_weaveCount, 0, sizeof m_weaveCount);
    std::memset(m_weaves, 0, sizeof m_weaves);
    // While these are invalid CanTakeWallTile answers false, so they must be set before tiles are
    // drawn from the wall.
    m_wallHeadChair = INVALID_CHAIR;
    m_wallTailChair = INVALID_CHAIR;
    std::memset(m_wallTaken, 0, sizeof m_wallTaken);
    m_tilesLeft = 0;
    std::memset(m_handCounts, 0, sizeof m_handCounts);
}

bool CClientEngine::OnEventClockStop(WORD /*clockId*/) {
    return true;
}

bool CClientEngine::OnEventLookonChange(void* /*data*/, WORD /*size*/) {
    // The faces of the watched hand follow the permission at once, not at the next deal.
    m_tableView.m_handControl.SetShowFaces(IsAllowLookon());
    Repaint();
    return true;
}

bool CClientEngine::AllowBackGroundSound(bool allow) {
    if (!allow) {
        StopSound();
        // The flag changes together with the sound. Allowing music that already plays does
        // nothing, so the piece does not begin again from the start.
        m_musicOn = 0;
    } else if (m_musicOn == 0) {
        PlayBackGroundSound(AfxGetInstanceHandle(), u"BACK_MUSIC");
        m_musicOn = 1;
    }
    return true;
}

// Two clocks are handled, the one before a game and the one for a player's action; ticks of other
// clocks are accepted and ignored.
bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    if (clockId == IDI_START_GAME) {
        // With trustee on the game is started for the player, but not on a tick that still shows
        // the full time.
        if (m_trustee != 0 && secondsLeft < START_SECONDS) {
            OnStart();
        } else if (secondsLeft == 0) {
            if (CWnd* mainWindow = AfxGetMainWnd()) {
                // Posted and not sent, so this tick is finished before the window begins to close.
                mainWindow->PostMessage(WM_CLOSE);
            }
        } else if (secondsLeft <= START_WARN_SECONDS) {
            PlaySound(u"GAME_WARN");
        }
        return true;
    }
    if (clockId != IDI_OPERATE_CARD) {
        return true;
    }
    // A win on offer is not left to the last second near the end of the wall: all three conditions
    // must hold, little time, a win in the mask and few tiles left.
    const bool earlyWin =
        secondsLeft < EARLY_WIN_SECONDS && (m_actionMask & ACTION_WIN) != 0 && m_tilesLeft < EARLY_WIN_TILES;
    // A looker never acts. For a player the timeout comes at zero, on an early win, or at the
    // first tick when trustee is on.
    if (!IsLookonMode() && (secondsLeft == 0 || m_trustee != 0 || earlyWin)) {
        // The clock may belong to another player, so the chair is passed on with the timeout.
        OnOperateTimeout(chair);
    } else if (secondsLeft <= OPERATE_WARN_SECONDS && IsOwnPlayer(chair)) {
        PlaySound(u"GAME_WARN");
    }
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    // Must be kept in step with the switch below: a command missing here is accepted without
    // reaching its case, and one listed only here falls through to the default.
    static constexpr WORD kKnownSubs[] = {SUB_S_GAME_START,     SUB_S_OUT_CARD,       SUB_S_SEND_CARD,
                                          SUB_S_OPERATE_NOTIFY, SUB_S_OPERATE_RESULT, SUB_S_GAME_END,
                                          SUB_S_TRUSTEE,        SUB_S_CHI_HU,         SUB_S_GANG_SCORE};
    // Unknown commands are accepted before the chair and the size are looked at, so a command this
    // client does not handle is no error.
    if (std::find(std::begin(kKnownSubs), std::end(kKnownSubs), sub) == std::end(kKnownSubs)) {
        return true;
    }
    // The handlers index arrays such as m_weaves by the own chair, so it must be a table chair
    // before any of them runs.
    if (!IsTableChair(MeChair())) {
        return false;
    }
    switch (sub) {
    case SUB_S_GAME_START:
        return Dispatch<GameStartRecord>(data, size, *this, &CClientEngine::OnSubGameStart);
    case SUB_S_OUT_CARD:
        return Dispatch<OutCardRecord>(data, size, *this, &CClientEngine::OnSubOutCard);
    case SUB_S_SEND_CARD:
        return Dispatch<SendCardRecord>(data, size, *this, &CClientEngine::OnSubSendCard);
    case SUB_S_OPERATE_NOTIFY:
        return Dispatch<OperateNotifyRecord>(data, size, *this, &CClientEngine::OnSubOperateNotify);
    case SUB_S_OPERATE_RESULT:
        return Dispatch<OperateResultRecord>(data, size, *this, &CClientEngine::OnSubOperateResult);
    case SUB_S_GAME_END:
        return Dispatch<GameEndRecord>(data, size, *this, &CClientEngine::OnSubGameEnd);
    case SUB_S_TRUSTEE:
        return Dispatch<TrusteeRecord>(data, size, *this, &CClientEngine::OnSubTrustee);
    case SUB_S_CHI_HU:
        return Dispatch<ChiHuRecord>(data, size, *this, &CClientEngine::OnSubChiHu);
    case SUB_S_GANG_SCORE:
        return Dispatch<GangScoreRecord>(data, size, *this, &CClientEngine::OnSubKongScore);
    default:
        return true;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool /*lookon*/, void* data, WORD size) {
    if (!IsTableChair(MeChair())) {
        return false;
    }
    // Stays false for a status other than free or play, which is thereby refused.
    bool accepted = false;
    if (gameStatus == GS_MJ_FREE) {
        auto record = ZeroedRecord<StatusFreeRecord>();
        accepted = ReadRecord(data, size, record) && CheckStatusFree(record) && OnStatusFree(record);
    } else if (gameStatus == GS_MJ_PLAY) {
        auto record = ZeroedRecord<StatusPlayRecord>();
        // The order matters: the size is tested first, then the contents, and only then is the
        // table changed. A record that fails either test leaves the state as it was.
        accepted = ReadRecord(data, size, record) && CheckStatusPlay(record) && OnStatusPlay(record);
    }
    // The switch is applied after the status has been accepted; a refused one leaves the sound
    // alone.
    if (accepted && !EffectsAllowed()) {
        m_wavePlayer.SetEnabled(0);
        m_wavePlayer.StopWave();
    }
    return accepted;
}

// --- statuses ---

bool CClientEngine::OnStatusFree(const StatusFreeRecord& record) {
    m_bankerChair = record.bankerChair;
    m_tableView.SetCellScore(record.cellScore);
    m_tableView.m_handControl.SetShowFaces(true);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.SetTrustee(SeatOf(chair), record.trustee[chair] != 0 ? 1 : 0);
    }
    // Nothing is taken yet, so the counts are cleared and all walls are drawn at full length to
    // match them.
    std::memset(m_wallTaken, 0, sizeof m_wallTaken);
    for (CWallTileControl& wall : m_tableView.m_wallControl) {
        wall.SetWallTiles(0, 0, WALL_LENGTH);
    }
    // A looker gets no start button and no start clock, and so is not closed out when the time
    // runs down.
    if (!IsLookonMode()) {
        m_tableView.m_btStart.ShowWindow(SW_SHOW);
        m_tableView.m_btStart.SetFocus();
        m_tableView.m_btTrustee.EnableWindow(TRUE);
        SetGameClock(MeChair(), IDI_START_GAME, START_SECONDS);
    }
    m_tableView.SetDiscardUser(NO_SEAT);
    m_tableView.SetTimer(IDI_DISC_EFFECT, DISC_INTERVAL, nullptr);
    Repaint();
    return true;
}

// The steps depend on each other: the current chair, groups and hand counts must be in place
// before RestoreHands and KongOptionsFor read them, and RestorePiles sets the pending discard that
// is shown further down.
bool CClientEngine::OnStatusPlay(const StatusPlayRecord& record) {
    SetGameStatus(GS_MJ_PLAY);
    m_bankerChair = record.bankerChair;
    m_currentChair = record.currentChair;
    m_tilesLeft = record.tilesLeft;
    if (IsLookonMode()) {
        m_tableView.m_handControl.SetShowFaces(IsAllowLookon());
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.SetTrustee(SeatOf(chair), record.trustee[chair] != 0 ? 1 : 0);
    }
    RestoreOwnTrustee(record);
    m_timeoutCount = 0;
    RestorePiles(record);
    m_tableView.SetTimer(IDI_DISC_EFFECT, DISC_INTERVAL, nullptr);
    RestoreWeaves(record);
    // The hand is kept as counts per tile; the kong search and later rebuilds of the hand work
    // from these.
    m_gameLogic.TilesToCounts(record.tiles, record.tileCount, m_handCounts);
    m_tableView.SetCellScore(record.cellScore);
    m_tableView.SetBankerUser(SeatOf(m_bankerChair));
    RestoreHands(record);
    if (!IsLookonMode()) {
        m_tableView.m_handControl.SetAcceptClicks(true);
        m_tableView.m_handControl.SetShowFaces(true);
        m_tableView.m_btTrustee.EnableWindow(TRUE);
    }
    m_wallHeadChair = record.wallHeadChair;
    m_wallTailChair = record.wallTailChair;
    std::memcpy(m_wallTaken, record.wallTaken, sizeof m_wallTaken);
    // Drawn after the counts have been copied, as ShowWall reads m_wallTaken.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        ShowWall(chair);
    }
    if (IsTableChair(m_pendingChair)) {
        m_tableView.SetOutCardInfo(SeatOf(m_pendingChair), m_pendingTile);
    }
    // Old places are cleared first, because the loop sets only the chairs that have already won.
    m_tableView.SetWinOrder(NO_SEAT, 0);
    for (BYTE i = 0; i < GAME_PLAYER; ++i) {
        if (IsTableChair(record.winOrder[i])) {
            // The array is ordered by place and holds chairs: the chair in element 0 won first and
            // gets order 1.
            m_tableView.SetWinOrder(SeatOf(record.winOrder[i]), static_cast<BYTE>(i + 1));
        }
    }
    if (!IsLookonMode() && record.actionMask != 0) {
        m_actionMask = record.actionMask;
        // No current chair means that a discard is waiting for claims. Otherwise the options
        // belong to the own draw, and kongs are searched in the hand.
        const bool claim = !IsTableChair(m_currentChair);
        const KongOptions options = KongOptionsFor(m_actionMask, record.actionTile, claim);
        if (claim) {
            // A claim has no current chair, so the block further down starts no clock and the own
            // chair gets one here.
            SetGameClock(MeChair(), IDI_OPERATE_CARD, OPERATE_SECONDS);
        }
        m_tableView.m_operateWindow.SetOperateInfo(record.actionTile, m_actionMask, options);
    }
    if (IsTableChair(m_currentChair)) {
        m_tableView.SetCurrentUser(SeatOf(m_currentChair));
        SetGameClock(m_currentChair, IDI_OPERATE_CARD, OPERATE_SECONDS);
    }
    m_tableView.SetDiscardUser(IsTableChair(m_pendingChair) ? SeatOf(m_pendingChair) : NO_SEAT);
    m_tableView.SetTimer(IDI_DISC_EFFECT, DISC_INTERVAL, nullptr);
    Repaint();
    return true;
}

// The server's flag stands: trustee stays on (or off) as it was, the button shows it, nothing is sent.
void CClientEngine::RestoreOwnTrustee(const StatusPlayRecord& record) {
    if (IsLookonMode()) {
        return;
    }
    // OnEventStatusData has already checked the own chair, so it can be used as an index here.
    m_trustee = record.trustee[MeChair()] != 0 ? 1 : 0;
    m_tableView.m_btTrustee.SetButtonImage(m_trustee != 0 ? IDB_TRUSTEE_ON : IDB_TRUSTEE_OFF,
                                           AfxGetInstanceHandle(), false, false);
}

// The record's piles hold the discards already laid; the pending one, which may still be claimed, is
// shown enlarged and joins its pile at the next draw, as in play.
void CClientEngine::RestorePiles(const StatusPlayRecord& record) {
    m_pendingChair = record.pendingChair;
    // The tile is kept only together with a valid chair, so a leftover value in the record cannot
    // show as a discard.
    m_pendingTile = IsTableChair(record.pendingChair) ? record.pendingTile : 0;
    std::memcpy(m_discardCount, record.discardCount, sizeof m_discardCount);
    std::memcpy(m_discards, record.discards, sizeof m_discards);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD count = m_discardCount[chair];
        // The control shows a limited number of tiles, so a longer pile shows its newest: with two
        // tiles over the limit the pointer starts at index 2 and the oldest two are left out.
        const WORD shown = std::min<WORD>(count, MAX_DISCARD_COUNT);
        m_tableView.m_discardControl[SeatOf(chair)].SetDiscardTiles(m_discards[chair] + (count - shown),
                                                                    shown);
    }
}

void CClientEngine::RestoreWeaves(const StatusPlayRecord& record) {
    std::memcpy(m_weaveCount, record.weaveCount, sizeof m_weaveCount);
    std::memcpy(m_weaves, record.weaves, sizeof m_weaves);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = SeatOf(chair);
        for (int i = 0; i < MAX_WEAVE; ++i) {
            CWeaveTileControl& control = m_tableView.m_weaveControl[seat][i];
            control.m_showFourth = 0;
            // Places beyond the chair's groups are emptied too, so nothing from an earlier round
            // stays, and they are set face up for the next group.
            if (i >= m_weaveCount[chair]) {
                control.SetWeaveTiles(nullptr, 0);
                control.m_faceUp = 1;
                continue;
            }
            ShowWeave(chair, i);
            const WeaveItem& weave = m_weaves[chair][i];
            // A kong provided by its own chair was made without another player's discard and is
            // shown face down.
            const bool concealed = weave.weaveKind == ACTION_KONG && weave.provider == chair;
            control.m_faceUp = concealed ? 0 : 1;
        }
    }
}

void CClientEngine::RestoreHands(const StatusPlayRecord& record) {
    const WORD me = MeChair();
    if (m_currentChair == me) {
        BYTE tiles[MAX_TILE_COUNT]{};
        // A copy is made because the record is const and the tiles are reordered below. The count
        // must lie between 1 and MAX_TILE_COUNT here, as the last tile is read by count - 1.
        std::copy_n(record.tiles, record.tileCount, tiles);
        const BYTE count = record.tileCount;
        // The drawn tile is taken out of its place and put at the end, so it stands apart: tiles 1
        // 2 3 with 2 drawn become 1 3 and the single 2. If it is 0 or not in the hand, the last
        // tile stands apart instead.
        if (record.drawnTile != 0 && m_gameLogic.RemoveTiles(tiles, count, &record.drawnTile, 1)) {
            tiles[count - 1] = record.drawnTile;
        }
        m_tableView.m_handControl.SetHandTiles(tiles, count - 1, tiles[count - 1]);
    } else {
        // Out of turn there is no extra tile, so nothing stands apart.
        m_tableView.m_handControl.SetHandTiles(record.tiles, record.tileCount, 0);
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (CUserTileControl* control = chair == me ? nullptr : UserControl(chair)) {
            // Each group takes three tiles off the hidden hand. A kong counts as three as well,
            // since its fourth tile is made up by an extra draw. Two groups leave six fewer than
            // were dealt.
            const int count = DEALT_COUNT - 3 * m_weaveCount[chair];
            // Held at zero before the cast, as a negative count would turn into a huge WORD. The
            // player in turn gets one more tile beside the hand.
            control->SetTileCount(static_cast<WORD>(std::max(count, 0)), chair == m_currentChair ? 1 : 0);
        }
    }
}

// --- common steps ---

CUserTileControl* CClientEngine::UserControl(WORD chair) {
    // A negative index means that the seat has no such control; callers must test the pointer for
    // null.
    const int control = UserControlOf(SeatOf(chair));
    return control < 0 ? nullptr : &m_tableView.m_userControl[control];
}

void CClientEngine::ShowWall(WORD chair) {
    // Element 0 counts the tiles taken from the head of this side, element 1 those taken from its
    // tail.
    m_tableView.m_wallControl[SeatOf(chair)].SetWallTiles(m_wallTaken[chair][0], m_wallTaken[chair][1],
                                                          WALL_LENGTH);
}

void CClientEngine::ShowWeave(WORD chair, int index) {
    const WeaveItem& weave = m_weaves[chair][index];
    BYTE tiles[MAX_WEAVE_TILES]{};
    // A group is stored as its kind and centre tile, and the tiles are worked out from these. The
    // face-up and fourth-tile flags are not touched here, so callers set them.
    const BYTE count = m_gameLogic.GetWeaveTiles(weave.weaveKind, weave.centreTile, tiles);
    m_tableView.m_weaveControl[SeatOf(chair)][index].SetWeaveTiles(tiles, count);
}

KongOptions CClientEngine::KongOptionsFor(BYTE mask, BYTE tile, bool claim) const {
    KongOptions options{};
    if ((mask & ACTION_KONG) == 0) {
        return options;
    }
    // A claim can make a kong of the claimed tile alone, so no search is needed. With tile 0 there
    // is nothing to claim, and the search through hand and groups runs even when claim is set.
    if (claim && tile != 0) {
        options.count = 1;
        options.tiles[0] = tile;
        return options;
    }
    const WORD me = MeChair();
    m_gameLogic.AnalyseKongOptions(m_handCounts, m_weaves[me], m_weaveCount[me], options);
    return options;
}

void CClientEngine::ShowOperateOptions(BYTE mask, BYTE tile) {
    const KongOptions options = KongOptionsFor(mask, tile, true);
    if (!IsLookonMode()) {
        // Lookers get no buttons, as they have nothing to decide.
        m_tableView.m_operateWindow.SetOperateInfo(tile, mask, options);
    }
}

// The own hand from the counters; the drawn tile, when given, stands apart.
void CClientEngine::RebuildHand(BYTE drawnTile) {
    BYTE tiles[MAX_TILE_COUNT]{};
    BYTE count = m_gameLogic.CountsToTiles(m_handCounts, tiles);
    // The drawn tile is part of the counts, so it must leave the list before it is shown apart, or
    // it would appear twice. If the hand does not hold it, it is set to 0 and the whole hand is
    // shown together.
    if (drawnTile != 0 && m_gameLogic.RemoveTiles(tiles, count, &drawnTile, 1)) {
        --count;
    } else {
        drawnTile = 0;
    }
    m_tableView.m_handControl.SetHandTiles(tiles, std::min<BYTE>(count, MAX_CONCEALED_COUNT), drawnTile);
}

// After a claim the hand's last tile stands apart as the one to discard.
void CClientEngine::RebuildHandLastDrawn() {
    BYTE tiles[MAX_TILE_COUNT]{};
    const BYTE count = m_gameLogic.CountsToTiles(m_handCounts, tiles);
    // An empty hand gives tile 0 and a length of 0, so the index never goes below zero.
    const BYTE last = count > 0 ? tiles[count - 1] : 0;
    m_tableView.m_handControl.SetHandTiles(tiles, count > 0 ? count - 1 : 0, last);
}

bool CClientEngine::CanTakeWallTile(bool fromHead) const {
    WORD chair = fromHead ? m_wallHeadChair : m_wallTailChair;
    // Checked before the chair is used as an index below.
    if (!IsTableChair(chair)) {
        return false;
    }
    if (m_wallTaken[chair][0] + m_wallTaken[chair][1] >= WALL_LENGTH) {
        // Works on a copy, so asking does not move the wall. The head goes on to the next chair
        // and the tail back by one: adding 3 among four chairs takes chair 0 to chair 3.
        chair = static_cast<WORD>((chair + (fromHead ? 1 : 3)) % GAME_PLAYER);
    }
    // One step to the neighbouring side is tried; if that is used up as well, no tile can be taken
    // from this end.
    return m_wallTaken[chair][0] + m_wallTaken[chair][1] < WALL_LENGTH;
}

void CClientEngine::TakeWallTile(bool fromHead) {
    // A reference, so moving to the next side is remembered for later draws. The chair must be
    // valid, which CanTakeWallTile tells beforehand.
    WORD& chair = fromHead ? m_wallHeadChair : m_wallTailChair;
    // Both ends draw from the same side, so it is used up when the two counts together reach its
    // length, for example 5 from the head and WALL_LENGTH - 5 from the tail.
    if (m_wallTaken[chair][0] + m_wallTaken[chair][1] >= WALL_LENGTH) {
        chair = static_cast<WORD>((chair + (fromHead ? 1 : 3)) % GAME_PLAYER);
    }
    ++m_wallTaken[chair][fromHead ? 0 : 1];
    // Held at zero, so a further draw cannot push the count below it.
    if (m_tilesLeft > 0) {
        --m_tilesLeft;
    }
    // The reference may have moved on above, so this redraws the side the tile really came from.
    ShowWall(chair);
}

// The table as a new game finds it.
void CClientEngine::ClearTable() {
    // Empties the view only; the piles, groups and counts behind it are cleared by
    // ClearTableState.
    m_tableView.SetDiscardUser(NO_SEAT);
    m_tableView.SetStatusFlag(false, false);
    m_tableView.SetBankerUser(NO_SEAT);
    m_tableView.SetUserAction(NO_SEAT, 0);
    m_tableView.SetOutCardInfo(NO_SEAT, 0);
    m_tableView.SetWinOrder(NO_SEAT, 0);
    for (CUserTileControl& user : m_tableView.m_userControl) {
        user.SetTileCount(0, 0);
    }
    m_tableView.m_handControl.SetHandTiles(nullptr, 0, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_tableView.m_resultCard[seat].ClearResult();
        m_tableView.m_tableControl[seat].SetTableTiles(nullptr, 0);
        m_tableView.m_discardControl[seat].SetDiscardTiles(nullptr, 0);
        for (CWeaveTileControl& weave : m_tableView.m_weaveControl[seat]) {
            // The flags go back to their defaults before the redraw, so a face-down kong of the
            // last round does not hide the next group laid in this place.
            weave.m_faceUp = 1;
            weave.m_showFourth = 0;
            weave.SetWeaveTiles(nullptr, 0);
        }
        // With nothing taken from either end each side is drawn as a full wall.
        m_tableView.m_wallControl[seat].SetWallTiles(0, 0, WALL_LENGTH);
    }
}

} // namespace Mennick
