// Dara's game engine: registers the game, restores the table from the status record, decodes the
// server's sub-commands 101..132 into the view, keeps the time base that every time on the wire counts
// from, holds fish spawns until the server releases them, applies the options, and turns the engine
// window messages of the view, the per-frame step and the game windows into records to the server.
#pragma once

#include "CDynamicArray.h"
#include "CTableView.h"
#include "DaraRecords.h"
#include "tovrel/CTovrelEngine.h"

namespace Dara {

inline constexpr UINT IDI_CLIENT_ICON = 128;
inline constexpr int MIN_VOLUME = -3000;
inline constexpr int MAX_VOLUME = 0;
// The turtle countdown in ms must fit a timer's 32-bit elapse.
inline constexpr LONG MAX_COUNTDOWN_SECONDS = 0x7FFFFFFF / 1000;

class CClientEngine : public CTovrelEngine {
public:
    CClientEngine();
    // Joins a running texture loader before the texture store it fills goes, then frees the store, the
    // notice boxes and the audio manager; the view and the spawn queue go with the members.
    ~CClientEngine() override;
    CClientEngine(const CClientEngine&) = delete;
    CClientEngine& operator=(const CClientEngine&) = delete;

    bool OnEngineInit() override;
    bool OnEngineReset() override { return true; }
    bool OnEventClockStop(WORD) override { return true; }
    bool OnEventClockTick(WORD, UINT, WORD) override { return true; }
    bool OnEventLookonChange(void*, WORD) override { return true; }
    bool OnEventGameData(WORD sub, void* data, WORD size) override;
    bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size) override;

    CTableView& TableView() { return m_tableView; }
    const CTableView& TableView() const { return m_tableView; }

    DWORD GetTimeBase() const { return m_timeBase; }
    DWORD GetLastFireTime() const { return m_lastFireTime; }
    LONG GetFireSequence() const { return m_fireSequence; }
    const CDynamicArray<DaraSpawnRecord>& GetSpawnQueue() const { return m_spawnQueue; }
    DWORD GetCustomBulletColour() const { return m_customBulletColour; }
    int GetQualityInForce() const { return m_qualityInForce; }
    // The fire sequence after this one: 0 .. 0x7FFFFFFE, then 0 again.
    static LONG FollowingSequence(LONG sequence) {
        return sequence + 1 == FIRE_SEQUENCE_END ? 0 : sequence + 1;
    }

    // The gates over the options: effects (with or without the scene being ready) and music.
    bool IsEffectSoundOn(bool needScene = true) const;
    bool IsMusicOn() const;

protected:
    LRESULT OnMsgHitDara(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgFire(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgChangeCannon(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgChangeMusic(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgOptionChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgUsePropOnUser(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgBuyProp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgUseProp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgGiftShot(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgPierceShot(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgTurtleChoice(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgReportTime(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgQuickVoice(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    bool CheckSpawns(const DaraSpawnRecord* records, int count) const;
    static bool CheckCatches(const CatchDaraRecord* records, int count);
    static bool CheckUserFire(const UserFireRecord& record);
    static bool CheckTurtleStart(const TurtleStartRecord& record);
    static bool CheckTurtleCountdown(const TurtleCountdownRecord& record);
    bool CheckStatus(const StatusRecord& record) const;

    // --- server records ---
    bool DispatchGameData(WORD sub, const void* data, WORD size);
    void OnSubSyncTime();
    void OnSubDaraSpawn(const DaraSpawnRecord* records, int count);
    void OnSubDaraLeave();
    void OnSubCatchDara(const CatchDaraRecord* records, int count);
    void OnSubUserFire(const UserFireRecord& record);
    void OnSubChangeCannon(const ChangeCannonRecord& record);
    void OnSubChangeScene(const ChangeSceneRecord& record);
    void OnSubUserRefresh(const ChairRecord& record);
    void OnSubReleaseDara(const ReleaseDaraRecord& record);
    bool OnSubKeepAlive();
    void OnSubUserLatency(const UserLatencyRecord& record);
    void OnSubPropEffect(const PropEffectRecord& record);
    void OnSubSeatPropMode(const SeatPropModeRecord& record);
    void OnSubGiftShot(const ChairPointRecord& record);
    void OnSubPierceShot(const ChairPointRecord& record);
    void OnSubScoreAward(const ScoreAwardRecord& record);
    void OnSubAddGold(const AddGoldRecord& record);
    void OnSubBonusWheel(const BonusWheelRecord& record);
    void OnSubTurtleProgress(const TurtleProgressRecord& record);
    void OnSubTurtleStart(const TurtleStartRecord& record);
    void OnSubTurtleCountdown(const TurtleCountdownRecord& record);
    void OnSubTurtleResult(const TurtleResultRecord& record);
    void OnSubBombDara();
    void OnSubTreasureCrab(const ChairRecord& record);
    void OnSubRemoveTreasureCrab();
    void OnSubQuickVoice(const QuickVoiceRecord& record);
    void ApplyStatus(const StatusRecord& record);
    void ApplyMyStatistics(const StatusRecord& record, WORD chair);

    // --- options, music and sounds ---
    void ApplyVolumes();
    void TakeSettingsWindow();
    void UpdateCustomBulletColour();
    void PutQualityInForce(int level);
    void StartSceneMusic(int scene);
    // Under the effect-sound gate (or, needScene false, without its scene condition).
    void PlayEffect(LPCWSTR name, bool needScene = true);
    void PlayShotSound(LONG propMode, BYTE cannonLevel);
    DWORD ShotColour() const;
    LONG SelectedCannonProp();

    WORD MyChair() const { return GetMeChairID(); }
    WORD PositionOf(WORD chair) const { return m_tableView.GetViewPosition(chair); }
    WORD MyPosition() const { return PositionOf(MyChair()); }
    DWORD SinceTimeBase() const;
    LONG NextFireSequence();
    bool Send(WORD sub, auto& record) { return SendSocketData(sub, &record, sizeof record); }

    DWORD m_timeBase = 0;
    DWORD m_lastFireTime = 0;
    LONG m_fireSequence = 0;
    DWORD m_customBulletColour = 0;
    int m_qualityInForce = 2;
    CDynamicArray<DaraSpawnRecord> m_spawnQueue;
    CTableView m_tableView;
};

} // namespace Dara
