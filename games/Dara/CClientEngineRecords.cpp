// The server's sub-commands: exact sizes, range checks before anything applies, and each handler.
#include "CClientEngine.h"

#include "CAudioManager.h"
#include "CGlTextureStore.h"
#include "classlib/CString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Dara {
namespace {

// Only the exact size is accepted, and a null pointer is refused before the copy. Copying with
// memcpy makes no demand on the alignment of the received buffer.
template <class Record> bool ReadRecord(const void* data, WORD size, Record& record) {
    if (size != sizeof(Record) || (size != 0 && data == nullptr)) {
        return false;
    }
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

// A list: a non-zero multiple of the item size.
template <class Record> bool ReadList(const void* data, WORD size, std::vector<Record>& records) {
    // With an item of 12 bytes, 24 bytes give two records and 30 bytes give none. An empty list is
    // refused, so the handlers behind this get at least one record.
    if (size == 0 || size % sizeof(Record) != 0 || data == nullptr) {
        return false;
    }
    records.resize(size / sizeof(Record));
    std::memcpy(records.data(), data, size);
    return true;
}

// The counterpart of Packed: the 16-bit coordinates widen without a sign, so they come out between
// 0 and 65535.
CPoint PointOf(const PackedPoint& point) {
    return CPoint(point.x, point.y);
}

// One record of a fixed size: read, checked, applied.
template <class Record, class Check, class Apply>
bool Take(const void* data, WORD size, Check check, Apply apply) {
    // The check runs only after a full read, and apply only after the check, so a refused record
    // never reaches a handler. The record lives on this stack frame; a handler that needs it later
    // has to copy it.
    auto record = ZeroedRecord<Record>();
    if (!ReadRecord(data, size, record) || !check(record)) {
        return false;
    }
    apply(record);
    return true;
}

template <class Record, class Apply> bool TakeChairRecord(const void* data, WORD size, Apply apply) {
    // For records whose only condition is a valid chair. Their handlers turn the chair into a view
    // position without testing it again.
    return Take<Record>(
        data, size, [](const Record& record) { return IsTableChair(record.chair); }, apply);
}

// For commands without a body: the size must be zero, and the data pointer is not looked at.
bool TakeEmpty(WORD size, auto apply) {
    if (size != 0) {
        return false;
    }
    apply();
    return true;
}

} // namespace

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    return DispatchGameData(sub, data, size);
}

// Maps each sub-command to its size test, its check and its handler. False means the record was
// refused or, for the keep-alive, that the reply could not be sent. A new command belongs here
// with its checks, because most handlers trust the values they are given.
bool CClientEngine::DispatchGameData(WORD sub, const void* data, WORD size) {
    switch (sub) {
    case SUB_S_SYNC_TIME:
        return TakeEmpty(size, [this] { OnSubSyncTime(); });
    case SUB_S_DARA_SPAWN: {
        std::vector<DaraSpawnRecord> records;
        // The list is checked as a whole before the first item is queued, so one bad spawn drops
        // them all and no partial list remains.
        if (!ReadList(data, size, records) ||
            !CheckSpawns(records.data(), static_cast<int>(records.size()))) {
            return false;
        }
        OnSubDaraSpawn(records.data(), static_cast<int>(records.size()));
        return true;
    }
    case SUB_S_DARA_LEAVE:
        return TakeEmpty(size, [this] { OnSubDaraLeave(); });
    case SUB_S_CATCH_DARA: {
        std::vector<CatchDaraRecord> records;
        if (!ReadList(data, size, records) ||
            !CheckCatches(records.data(), static_cast<int>(records.size()))) {
            return false;
        }
        OnSubCatchDara(records.data(), static_cast<int>(records.size()));
        return true;
    }
    case SUB_S_USER_FIRE:
        return Take<UserFireRecord>(data, size, CheckUserFire, [this](const auto& r) { OnSubUserFire(r); });
    case SUB_S_CHANGE_CANNON:
        return Take<ChangeCannonRecord>(
            data, size, [](const auto& r) { return IsTableChair(r.chair) && IsCannonLevel(r.cannonLevel); },
            [this](const auto& r) { OnSubChangeCannon(r); });
    case SUB_S_CHANGE_SCENE:
        return Take<ChangeSceneRecord>(
            data, size, [](const auto& r) { return r.scene < SCENE_COUNT; },
            [this](const auto& r) { OnSubChangeScene(r); });
    case SUB_S_USER_REFRESH:
        return TakeChairRecord<ChairRecord>(data, size, [this](const auto& r) { OnSubUserRefresh(r); });
    case SUB_S_RELEASE_DARA:
        return Take<ReleaseDaraRecord>(
            data, size, [](const auto&) { return true; }, [this](const auto& r) { OnSubReleaseDara(r); });
    case SUB_S_KEEP_ALIVE:
        // Answered whatever its size; the result is that of the send.
        return OnSubKeepAlive();
    case SUB_S_USER_LATENCY:
        return TakeChairRecord<UserLatencyRecord>(data, size, [this](const auto& r) { OnSubUserLatency(r); });
    case SUB_S_PROP_EFFECT:
        return Take<PropEffectRecord>(
            data, size,
            [](const auto& r) {
                return IsTableChair(r.userChair) && IsTableChair(r.targetChair) &&
                       r.effect <= EFFECT_CLOUDY_AGENT;
            },
            [this](const auto& r) { OnSubPropEffect(r); });
    case SUB_S_UNREAD_113:
        // Only the size is checked; the content is accepted without being read or applied.
        return size == sizeof(UnreadRecord113);
    case SUB_S_SEAT_PROP_MODE:
        return Take<SeatPropModeRecord>(
            data, size, [](const auto& r) { return IsTableChair(r.chair) && IsPropMode(r.propMode); },
            [this](const auto& r) { OnSubSeatPropMode(r); });
    case SUB_S_GIFT_SHOT:
        return TakeChairRecord<ChairPointRecord>(data, size, [this](const auto& r) { OnSubGiftShot(r); });
    case SUB_S_PIERCE_SHOT:
        return TakeChairRecord<ChairPointRecord>(data, size, [this](const auto& r) { OnSubPierceShot(r); });
    case SUB_S_SCORE_AWARD:
        return TakeChairRecord<ScoreAwardRecord>(data, size, [this](const auto& r) { OnSubScoreAward(r); });
    case SUB_S_ADD_GOLD:
        return Take<AddGoldRecord>(
            data, size, [](const auto&) { return true; }, [this](const auto& r) { OnSubAddGold(r); });
    case SUB_S_BONUS_WHEEL:
        return TakeChairRecord<BonusWheelRecord>(data, size, [this](const auto& r) { OnSubBonusWheel(r); });
    case SUB_S_TURTLE_PROGRESS:
        return Take<TurtleProgressRecord>(
            data, size, [](const auto& r) { return std::isfinite(r.progress); },
            [this](const auto& r) { OnSubTurtleProgress(r); });
    case SUB_S_TURTLE_START:
        return Take<TurtleStartRecord>(data, size, CheckTurtleStart,
                                       [this](const auto& r) { OnSubTurtleStart(r); });
    case SUB_S_TURTLE_COUNTDOWN:
        return Take<TurtleCountdownRecord>(data, size, CheckTurtleCountdown,
                                           [this](const auto& r) { OnSubTurtleCountdown(r); });
    case SUB_S_TURTLE_RESULT:
        // No check is needed for a chair, because the handler walks all the seats itself.
        return Take<TurtleResultRecord>(
            data, size, [](const auto&) { return true; }, [this](const auto& r) { OnSubTurtleResult(r); });
    case SUB_S_BOMB_DARA:
        return TakeEmpty(size, [this] { OnSubBombDara(); });
    case SUB_S_TREASURE_CRAB:
        return TakeChairRecord<ChairRecord>(data, size, [this](const auto& r) { OnSubTreasureCrab(r); });
    case SUB_S_REMOVE_TREASURE_CRAB:
        return TakeEmpty(size, [this] { OnSubRemoveTreasureCrab(); });
    case SUB_S_QUICK_VOICE:
        // The phrase is tested in the handler instead, so an unknown one counts as accepted and
        // stays silent.
        return Take<QuickVoiceRecord>(
            data, size, [](const auto&) { return true; }, [this](const auto& r) { OnSubQuickVoice(r); });
    default:
        // A sub-command not listed above is ignored and still reported as handled.
        return true;
    }
}

// --- checks ---

bool CClientEngine::CheckSpawns(const DaraSpawnRecord* records, int count) const {
    const CGlTextureStore* store = GetTextureStore();
    for (int i = 0; i < count; ++i) {
        const DaraSpawnRecord& record = records[i];
        if (record.kind >= DARA_KIND_COUNT) {
            return false;
        }
        // Any direction other than 0 selects the second set of paths.
        const auto& paths = store->GetPaths(record.direction == 0 ? 0 : 1);
        // The index is tested before the path is read, and a path without segments is refused too.
        if (record.pathIndex >= paths.size() || paths[record.pathIndex].segments.empty()) {
            return false;
        }
    }
    return true;
}

// Only the chair is tested; the fish id goes to CatchDara as it came.
bool CClientEngine::CheckCatches(const CatchDaraRecord* records, int count) {
    for (int i = 0; i < count; ++i) {
        if (!IsTableChair(records[i].chair)) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckUserFire(const UserFireRecord& record) {
    return IsTableChair(record.chair) && IsCannonLevel(record.cannonLevel) && IsPropMode(record.propMode);
}

bool CClientEngine::CheckTurtleStart(const TurtleStartRecord& record) {
    if (!IsShell(record.turtleShell)) {
        return false;
    }
    // Both shells of each pair must be valid, as well as the turtle's own, because the game is
    // started with the whole set at once.
    for (const ShellPair& pair : record.pairs) {
        if (!IsShell(pair.first) || !IsShell(pair.second)) {
            return false;
        }
    }
    return true;
}

bool CClientEngine::CheckTurtleCountdown(const TurtleCountdownRecord& record) {
    // INVALID_CHAIR and NO_SHELL are legal here: a countdown can come without a player or without
    // a shell chosen.
    return (IsTableChair(record.chair) || record.chair == INVALID_CHAIR) &&
           (IsShell(record.shell) || record.shell == NO_SHELL);
}

// --- handlers ---

void CClientEngine::OnSubSyncTime() {
    // From here on, times sent to the server count from the arrival of this command, until a
    // release record or a new status moves the base.
    m_timeBase = timeGetTime();
}

// Only queues the fish. Their start times depend on the time base, which OnSubReleaseDara corrects
// before it creates them.
void CClientEngine::OnSubDaraSpawn(const DaraSpawnRecord* records, int count) {
    for (int i = 0; i < count; ++i) {
        m_spawnQueue.Add(records[i]);
    }
}

void CClientEngine::OnSubDaraLeave() {
    m_tableView.StartDaraLeave();
}

// Applies every catch but plays a single sound, that of the largest kind CatchDara returned. Kinds
// 2 and 7 in one list play DIE_8.mp3; the start value 0 makes DIE_1.mp3 the lowest.
void CClientEngine::OnSubCatchDara(const CatchDaraRecord* records, int count) {
    int largestKind = 0;
    for (int i = 0; i < count; ++i) {
        const CatchDaraRecord& record = records[i];
        const int kind = m_tableView.CatchDara(record.daraId, record.score, record.awardMode, record.chair,
                                               PositionOf(record.chair));
        largestKind = std::max(largestKind, kind);
    }
    CString sound;
    sound.Format(u"/Sound/DIE_%d.mp3", largestKind + 1);
    PlayEffect(sound);
}

void CClientEngine::OnSubUserFire(const UserFireRecord& record) {
    const WORD position = PositionOf(record.chair);
    // My own bullet was already created in OnMsgFire, so creating it here would double it. The
    // record serves as an echo instead: a shot fired at 5000 and returned at 5080 sets a latency
    // of 80 ms. The time is measured from my latest shot.
    if (record.chair == MyChair()) {
        m_tableView.SetSeatLatency(timeGetTime() - m_lastFireTime, position);
        return;
    }
    m_tableView.CreateBullet(PointOf(record.end), record.sequence, record.cannonLevel, record.propMode,
                             record.targetDaraId, record.colour, record.chair, position);
    PlayShotSound(m_tableView.m_propMode[position], record.cannonLevel);
}

void CClientEngine::OnSubChangeCannon(const ChangeCannonRecord& record) {
    // My own level is not taken from the server, so a late echo cannot put an older level over a
    // newer choice.
    if (record.chair != MyChair()) {
        m_tableView.SetSeatCannonLevel(record.cannonLevel, PositionOf(record.chair));
    }
}

void CClientEngine::OnSubChangeScene(const ChangeSceneRecord& record) {
    m_tableView.SetScene(record.scene, true);
    // Played without the scene condition, so it is heard even while the scene is not ready; the
    // option and volume still apply.
    PlayEffect(u"/Sound/CHANGE_SCENE.wav", false);
    StartSceneMusic(record.scene);
    if (!IsMusicOn()) {
        GetAudioManager()->PauseMusic();
    }
}

void CClientEngine::OnSubUserRefresh(const ChairRecord& record) {
    const IClientUserItem* user = GetTableUserItem(record.chair);
    // An empty chair has no user item and is refreshed with a score of 0.
    m_tableView.RefreshSeat(PositionOf(record.chair), user != nullptr ? user->GetUserScore() : 0);
}

void CClientEngine::OnSubReleaseDara(const ReleaseDaraRecord& record) {
    // Corrects the base before it is used below. With base 10000 and delta 200 it becomes 9800,
    // and a spawn with start offset 500 is created for time 10300. The cast lets a negative delta
    // wrap, which moves the base forward.
    m_timeBase -= static_cast<DWORD>(record.delta);
    for (int i = 0; i < m_spawnQueue.GetCount(); ++i) {
        const DaraSpawnRecord& spawn = m_spawnQueue.ElementAt(i);
        m_tableView.CreateDara(spawn, spawn.startOffset + m_timeBase);
    }
    // Emptied after the loop, so the next release does not create the same fish again.
    m_spawnQueue.RemoveAll();
}

bool CClientEngine::OnSubKeepAlive() {
    // The reply is the bare sub-command without a record.
    return SendSocketData(SUB_C_KEEP_ALIVE);
}

void CClientEngine::OnSubUserLatency(const UserLatencyRecord& record) {
    // The server's own figure for a seat; OnSubUserFire writes to the same place with the value
    // measured here.
    m_tableView.SetSeatLatency(record.latency, PositionOf(record.chair));
}

void CClientEngine::OnSubPropEffect(const PropEffectRecord& record) {
    // Passes chairs, not view positions, unlike most of the handlers around it.
    m_tableView.ApplyPropEffect(record.effect, record.userChair, record.targetChair);
}

void CClientEngine::OnSubSeatPropMode(const SeatPropModeRecord& record) {
    // My own mode was already chosen in OnMsgUseProp through SelectPropMode, so only the other
    // seats follow the server.
    if (record.chair != MyChair()) {
        m_tableView.SetSeatPropMode(record.propMode, PositionOf(record.chair));
    }
}

void CClientEngine::OnSubGiftShot(const ChairPointRecord& record) {
    if (record.chair != MyChair()) {
        m_tableView.ArmGiftShot(PointOf(record.point), PositionOf(record.chair));
    }
}

void CClientEngine::OnSubPierceShot(const ChairPointRecord& record) {
    // My own shot has already been fired in OnMsgPierceShot; repeating it here would show it
    // twice. For the others, the shot is fired and then the seat's armed gift shot is cleared.
    if (record.chair != MyChair()) {
        const WORD position = PositionOf(record.chair);
        m_tableView.FirePierceShot(PointOf(record.point), record.chair, position);
        m_tableView.ClearGiftShot(position);
    }
}

void CClientEngine::OnSubScoreAward(const ScoreAwardRecord& record) {
    m_tableView.AddScoreAward(record.amount, record.style, PositionOf(record.chair), false, nullptr);
}

void CClientEngine::OnSubAddGold(const AddGoldRecord& record) {
    // The record names no chair: the amount goes to my own gold.
    m_tableView.AddMyGold(record.amount);
}

void CClientEngine::OnSubBonusWheel(const BonusWheelRecord& record) {
    m_tableView.CreateBonusWheel(PositionOf(record.chair), record.value, record.a, record.b, record.c,
                                 record.d);
    PlayEffect(u"/Sound/SMALL_BEGIN.mp3");
}

void CClientEngine::OnSubTurtleProgress(const TurtleProgressRecord& record) {
    m_tableView.SetTurtleProgress(record.progress);
}

void CClientEngine::OnSubTurtleStart(const TurtleStartRecord& record) {
    // CheckTurtleStart has already tested the turtle's shell and every pair, so they go to the
    // view as they are.
    m_tableView.StartTurtleGame(record.turtleShell, record.pairs);
    PlayEffect(u"/Sound/SMALL_BEGIN.mp3");
}

void CClientEngine::OnSubTurtleCountdown(const TurtleCountdownRecord& record) {
    // INVALID_CHAIR is passed through unchanged, since it is not a chair that can be turned into a
    // position.
    const WORD position = record.chair == INVALID_CHAIR ? INVALID_CHAIR : PositionOf(record.chair);
    // The cap is 2147483 seconds, which is 2147483000 ms and still fits a signed 32-bit number.
    m_tableView.SetShellChoice(position, record.shell, std::min(record.seconds, MAX_COUNTDOWN_SECONDS));
}

void CClientEngine::OnSubTurtleResult(const TurtleResultRecord& record) {
    // Every seat gets an award call, including seats whose award is zero. The awards are added
    // before the result itself is shown.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_tableView.AddScoreAward(record.award[chair], 0, PositionOf(chair), true, nullptr);
    }
    PlayEffect(u"/Sound/SMALL_END.mp3");
    m_tableView.ShowTurtleResult(record);
}

void CClientEngine::OnSubBombDara() {
    m_tableView.AnnounceBombDara();
    PlayEffect(u"/Sound/SMALL_BEGIN.mp3");
}

void CClientEngine::OnSubTreasureCrab(const ChairRecord& record) {
    m_tableView.ShowTreasureCrab(PositionOf(record.chair));
    PlayEffect(u"/Sound/SMALL_BEGIN.mp3");
}

void CClientEngine::OnSubRemoveTreasureCrab() {
    m_tableView.RemoveTreasureCrab();
}

void CClientEngine::OnSubQuickVoice(const QuickVoiceRecord& record) {
    // Phrase 0 plays 001.mp3. The number is unsigned, so one test covers the whole range, and a
    // phrase outside it plays nothing.
    if (record.phrase < static_cast<DWORD>(QUICK_VOICE_COUNT)) {
        CString sound;
        sound.Format(u"/Sound/00%d.mp3", static_cast<int>(record.phrase) + 1);
        PlayEffect(sound);
    }
}

} // namespace Dara
