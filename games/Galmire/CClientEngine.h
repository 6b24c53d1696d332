// Galmire's game engine: decodes the server's records, keeps the own hand as 34 counters and both
// seats' groups and discards, offers the actions the server announces, guards a declared ready hand,
// runs the three game clocks with the automatic play behind them, and sends the player's actions.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "GalmireProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Galmire {

// Owns the view and the rules by value, so both live exactly as long as the engine. The counters
// and lists here are the state the rules work on; the view's controls are filled from them.
class CClientEngine : public CTovrelEngine {
public:
    CClientEngine();
    ~CClientEngine() override;

    bool OnEngineInit() override;
    bool OnEngineReset() override;
    bool OnEventClockStop(WORD clockId) override;
    // Runs the automatic play as well as the countdown. It returns false when the start clock
    // reaches zero, or when a ready hand has no discard that keeps its wait.
    bool OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) override;
    bool OnEventLookonChange(void* data, WORD size) override;
    bool OnEventGameData(WORD sub, void* data, WORD size) override;
    bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size) override;
    void OnEventUserEnter(IClientUserItem* user, bool lookon) override;
    void OnEventUserLeave(IClientUserItem* user, bool lookon) override;
    void OnEventUserStatus(IClientUserItem* user, bool lookon) override;
    bool AllowBackGroundSound(bool allow) override;

    // The chair's voice of an action (0 plays the discard effect).
    void PlayActionSound(WORD chair, BYTE action, bool selfDrawn);
    // Stays silent for an invalid tile, a chair outside the table or an empty seat.
    void PlayDiscardVoice(WORD chair, BYTE tile);
    // With tile 0 a kong offer lists the kongs found in the own hand; otherwise the given tile is
    // the one option.
    void OfferActions(BYTE mask, BYTE tile);
    // True unless a declared or requested ready hand would lose its last winning tile.
    bool CheckDiscardKeepsReady(BYTE tile) const;

    CTableView& TableView() { return m_tableView; }
    const CRuleLogic& RuleLogic() const { return m_ruleLogic; }

    // --- state ---
    WORD BankerChair() const { return m_wBankerChair; }
    // INVALID_CHAIR while nobody is known to be on turn, for instance right after the own discard.
    WORD CurrentChair() const { return m_wCurrentChair; }
    bool Listening() const { return m_cbListening != 0; }
    bool ListenRequested() const { return m_cbListenRequested != 0; }
    bool MusicPlaying() const { return m_cbMusicPlaying != 0; }
    bool Trustee() const { return m_cbTrustee != 0; }
    WORD TimeoutCount() const { return m_wTimeoutCount; }
    // Points at the engine's own TILE_KIND_COUNT counters, so the contents change as the hand
    // does.
    const BYTE* HandCounts() const { return m_cbHandCounts; }
    // The chair is not range-checked here or in Weave and DiscardCount, so it must be below
    // GAME_PLAYER.
    BYTE WeaveCount(WORD chair) const { return m_cbWeaveCount[chair]; }
    const WeaveItem& Weave(WORD chair, BYTE index) const { return m_weaves[chair][index]; }
    WORD LastDiscardChair() const { return m_wLastDiscardChair; }
    BYTE LastDiscardTile() const { return m_cbLastDiscardTile; }
    BYTE DiscardCount(WORD chair) const { return m_cbDiscardCount[chair]; }
    // 0 unless an automatic discard is waiting for its clock.
    BYTE StoredTile() const { return m_cbStoredTile; }
    bool StoredFlag() const { return m_cbStoredFlag != 0; }
    BYTE HandTileCount() const;

protected:
    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    // wParam carries the tile. It is also called directly by the clock code, so its guards serve
    // both paths.
    LRESULT OnOutCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrustee(WPARAM wParam, LPARAM lParam);
    LRESULT OnListenCard(WPARAM wParam, LPARAM lParam);
    // wParam carries the action code, 0 for a pass, and lParam the tile.
    LRESULT OnOperateCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetAvatarState(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuitGame(WPARAM wParam, LPARAM lParam);
    LRESULT OnScoreConfirm(WPARAM wParam, LPARAM lParam);
    LRESULT OnContinueGame(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckOutCard(const OutCardRecord& record) const;
    bool CheckSendCard(const SendCardRecord& record) const;
    bool CheckOperateResult(const OperateResultRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckTaskInfo(const TaskInfoRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;
    bool CheckStatusWeaves(const StatusPlayRecord& record) const;

    // --- the server's records ---
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    void RestoreTables(const StatusPlayRecord& record);
    // The mask is passed by reference so that this step can alter it before it is used for the
    // offer.
    void RestoreOwnHand(const StatusPlayRecord& record, BYTE& mask);
    void RestoreOffer(const StatusPlayRecord& record, BYTE mask);
    bool OnSubGameStart(const GameStartRecord& record);
    void DealTiles(const GameStartRecord& record);
    bool OnSubOutCard(const OutCardRecord& record);
    bool OnSubSendCard(const SendCardRecord& record);
    bool OnSubListenCard(const ListenCardRecord& record);
    bool OnSubOperateNotify(const OperateNotifyRecord& record);
    bool OnSubOperateResult(const OperateResultRecord& record);
    void TakeKong(const OperateResultRecord& record);
    void TakeClaim(const OperateResultRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    void FillScoreWindow(const GameEndRecord& record, WORD winner);
    bool OnSubTrustee(const TrusteeRecord& record);
    bool OnSubTaskClear(const TaskClearRecord& record);
    bool OnSubTaskInfo(const TaskInfoRecord& record);

    // --- clocks ---
    bool OnStartClockTick(WORD chair, UINT secondsLeft);
    bool OnOperateClockTick(WORD chair, UINT secondsLeft);
    // timeUp tells a player's expired clock from automatic play: the former discards at once, the
    // latter after a short delay.
    bool AutoDiscard(bool timeUp);
    void StartOperateClock(WORD chair);

    // --- helpers ---
    WORD MeChair() const { return GetMeChairID(); }
    // Steps to the next chair and wraps: with two chairs, 0 gives 1 and 1 gives 0.
    WORD OtherChair(WORD chair) const { return static_cast<WORD>((chair + 1) % GAME_PLAYER); }
    // The view is addressed by seat and the records by chair, so convert before handing a chair to
    // the view.
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    bool IsOwnChair(WORD chair) const { return chair == MeChair(); }
    bool IsLooker() const { return IsLookonMode(); }
    // The hand control from the counters: all tiles, or all but the last as the drawn tile.
    void ShowOwnHand(bool lastAsDrawn);
    void ShowOtherConcealed(WORD chair, bool drawn);
    Mahjong::KongOptions KongOptionsFor(BYTE mask, BYTE tile) const;
    void ShowOffer(BYTE tile, BYTE mask, const Mahjong::KongOptions& options);
    void SetTasks(const TaskLines& tasks);
    // Empties both the view and the round's state, but keeps the banker chair, the automatic play
    // and the timeout count.
    void ClearTable();
    void PlayEffect(const char* file);
    void StartMusic();
    bool IsFemale(WORD chair) const;
    void SendOperate(BYTE code, BYTE tile);

    CRuleLogic m_ruleLogic;
    CTableView m_tableView;
    WORD m_wBankerChair = INVALID_CHAIR;
    // OnOutCard accepts a tile only while this is the own chair and clears it at once, which
    // blocks a second discard in the same turn.
    WORD m_wCurrentChair = INVALID_CHAIR;
    // Set once the ready hand is declared; from then on a discard must leave at least one winning
    // tile.
    BYTE m_cbListening = 0;
    // Set when the player asks for a ready hand; the next accepted discard turns it into
    // m_cbListening.
    BYTE m_cbListenRequested = 0;
    BYTE m_cbMusicPlaying = 0;
    // Non-zero while the client plays by itself; hand clicks and offers are then off.
    BYTE m_cbTrustee = 0;
    // Counts own turns or claims that ran out with neither automatic play nor a ready hand.
    // Reaching TRUSTEE_TIMEOUTS switches automatic play on, and OnTrustee sets it back to 0.
    WORD m_wTimeoutCount = 0;
    // Concealed tiles per kind, indexed by CRuleLogic::TileToIndex. Tiles in groups are not
    // included.
    BYTE m_cbHandCounts[TILE_KIND_COUNT] = {};
    BYTE m_cbWeaveCount[GAME_PLAYER] = {};
    // Only the first m_cbWeaveCount[chair] entries of a row are in use.
    WeaveItem m_weaves[GAME_PLAYER][MAX_WEAVE_COUNT] = {};
    WORD m_wLastDiscardChair = INVALID_CHAIR;
    BYTE m_cbLastDiscardTile = 0;
    BYTE m_cbDiscardCount[GAME_PLAYER] = {};
    // Only the first m_cbDiscardCount[chair] entries of a row are in use.
    BYTE m_cbDiscardTiles[GAME_PLAYER][MAX_DISCARD_COUNT] = {};
    // The tile AutoDiscard has chosen, held until the IDI_AUTO_OUT_CARD clock discards it.
    BYTE m_cbStoredTile = 0;
    // Set and cleared together with m_cbStoredTile.
    BYTE m_cbStoredFlag = 0;
};

} // namespace Galmire
