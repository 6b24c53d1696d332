// Mennick's game engine: decodes the server's records, keeps the table's tiles (the own hand as
// counters, every seat's groups, piles and wall), runs the dice, the turn and get-ready clocks and the
// trustee switch, and sends the player's discards, action choices and trustee requests.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "Mahjong/CWaveSoundPlayer.h"
#include "MennickProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Mennick {

// Frame clocks.
inline constexpr WORD IDI_START_GAME = 200;
// One id serves both the own turn and the wait for a claim, so killing this clock ends whichever
// of the two is running.
inline constexpr WORD IDI_OPERATE_CARD = 201;
inline constexpr UINT START_SECONDS = 30;
inline constexpr UINT OPERATE_SECONDS = 15;
inline constexpr UINT START_WARN_SECONDS = 5;
inline constexpr UINT OPERATE_WARN_SECONDS = 3;
inline constexpr UINT EARLY_WIN_SECONDS = 14; // a win is taken by itself below this with few tiles left
// The test is strict: with 3 tiles left a win is taken automatically, with 4 it is not.
inline constexpr BYTE EARLY_WIN_TILES = 4;
// OnOperateTimeout counts up to this only while trustee is off. Switching trustee either way
// starts the count again at 0.
inline constexpr WORD TIMEOUTS_TO_TRUSTEE = 3;
inline constexpr BYTE DICE_INTERVAL = 200;

class CClientEngine : public CTovrelEngine {
public:
    CClientEngine();
    ~CClientEngine() override;

    bool OnEngineInit() override;
    bool OnEngineReset() override;
    bool OnEventClockStop(WORD clockId) override;
    bool OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) override;
    bool OnEventLookonChange(void* data, WORD size) override;
    bool OnEventGameData(WORD sub, void* data, WORD size) override;
    bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size) override;
    bool AllowBackGroundSound(bool allow) override;

    CTableView& TableView() { return m_tableView; }
    Mahjong::CWaveSoundPlayer& WavePlayer() { return m_wavePlayer; }

    // --- state ---
    WORD BankerChair() const { return m_bankerChair; }
    WORD CurrentChair() const { return m_currentChair; }
    BYTE ActionMask() const { return m_actionMask; }
    // The first four bytes of the last start record, kept as one raw value.
    DWORD Dice() const { return m_dice; }
    bool MusicOn() const { return m_musicOn != 0; }
    // The name as it stood when the game started, so it still reads after the player has left. The
    // chair is used as an index unchecked and must be below GAME_PLAYER.
    LPCWSTR SeatName(WORD chair) const { return m_seatNames[chair]; }
    bool Trustee() const { return m_trustee != 0; }
    WORD TimeoutCount() const { return m_timeoutCount; }
    WORD WallHeadChair() const { return m_wallHeadChair; }
    WORD WallTailChair() const { return m_wallTailChair; }
    BYTE WallTaken(WORD chair, int end) const { return m_wallTaken[chair][end]; }
    BYTE TilesLeft() const { return m_tilesLeft; }
    const BYTE* HandCounts() const { return m_handCounts; }
    BYTE WeaveCount(WORD chair) const { return m_weaveCount[chair]; }
    // Neither index is checked. Only entries below WeaveCount(chair) belong to the current game's
    // laid groups.
    const WeaveItem& Weave(WORD chair, int i) const { return m_weaves[chair][i]; }
    WORD PendingChair() const { return m_pendingChair; }
    BYTE PendingTile() const { return m_pendingTile; }
    BYTE DiscardCount(WORD chair) const { return m_discardCount[chair]; }
    const BYTE* Discards(WORD chair) const { return m_discards[chair]; }

protected:
    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageOutCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageTrustee(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageOperateCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageDiceFinished(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageDiceHalfway(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckOutCard(const OutCardRecord& record) const;
    bool CheckSendCard(const SendCardRecord& record) const;
    bool CheckOperateNotify(const OperateNotifyRecord& record) const;
    bool CheckOperateResult(const OperateResultRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckChiHu(const ChiHuRecord& record) const;
    bool CheckStatusFree(const StatusFreeRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;
    bool CanTakeWallTile(bool fromHead) const;
    // Works on a copy of the counters, so asking changes nothing. CheckOperateResult needs it for
    // the own chair's chi and pung only.
    bool OwnGroupTilesHeld(const OperateResultRecord& record) const;

    // --- records ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubOutCard(const OutCardRecord& record);
    bool OnSubSendCard(const SendCardRecord& record);
    bool OnSubOperateNotify(const OperateNotifyRecord& record);
    bool OnSubOperateResult(const OperateResultRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubTrustee(const TrusteeRecord& record);
    bool OnSubChiHu(const ChiHuRecord& record);
    bool OnSubKongScore(const GangScoreRecord& record);
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    void AddKong(const OperateResultRecord& record);
    void AddChiOrPung(const OperateResultRecord& record);
    void ShowEndResults(const GameEndRecord& record);
    void RestorePiles(const StatusPlayRecord& record);
    void RestoreWeaves(const StatusPlayRecord& record);
    void RestoreHands(const StatusPlayRecord& record);
    void RestoreOwnTrustee(const StatusPlayRecord& record);

    // --- common steps ---
    void ShowOperateOptions(BYTE mask, BYTE tile);
    Mahjong::KongOptions KongOptionsFor(BYTE mask, BYTE tile, bool claim) const;
    void RebuildHand(BYTE drawnTile);
    void RebuildHandLastDrawn();
    void TakeWallTile(bool fromHead);
    void ShowWall(WORD chair);
    void ShowWeave(WORD chair, int index);
    void ClearTable();
    void ClearTableState();

    // --- own actions ---
    void OnStart();
    void OnOutCard(BYTE tile);
    void OnOperateCard(BYTE action, BYTE tile);
    void OnTrustee();
    void OnDiceFinished();
    void OnDiceHalfway();
    void OnOperateTimeout(WORD chair);
    void PassClaim();
    BYTE TimeoutDiscard() const;
    void SendOperate(BYTE action, BYTE tile);
    void SendTrustee(BYTE on);

    // --- sounds and texts ---
    void PlaySound(LPCWSTR name);
    void PlayDiscardVoice(WORD chair, BYTE tile);
    void PlayActionVoice(WORD chair, BYTE action);
    void PlayVoice(WORD chair, const CString& name);
    void PlayOutCardSound();
    void AppendSystemText(LPCWSTR text);
    LPCWSTR NickName(WORD chair) const;

    // --- the view ---
    Mahjong::CUserTileControl* UserControl(WORD chair);
    WORD MeChair() const { return GetMeChairID(); }
    // Turns a table chair into the place where this view draws it. INVALID_CHAIR gives NO_SEAT,
    // which suits calls such as SetCurrentUser but is no array index, so check the chair before
    // indexing a control with the result.
    WORD SeatOf(WORD chair) const { return IsTableChair(chair) ? SwitchViewChairID(chair) : NO_SEAT; }
    // For a looker, MeChair() is the watched player's chair, so comparing chairs alone does not
    // tell whether this client may act for it.
    bool IsOwnPlayer(WORD chair) const { return chair == MeChair() && !IsLookonMode(); }
    void HideOperate() { m_tableView.m_operateWindow.ShowWindow(SW_HIDE); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }

    WORD m_bankerChair = INVALID_CHAIR;
    // The chair that must play. It is INVALID_CHAIR between a discard and the next draw or claim,
    // and after a kong until the replacement tile comes. OnSubOperateNotify relies on that to tell
    // a claim from an offer on a player's own turn.
    WORD m_currentChair = INVALID_CHAIR;
    // Bits of the actions the server offered last. A discard or an answer sets it to 0, but a pass
    // on the own turn leaves it, so a late timeout can still take the win.
    BYTE m_actionMask = 0;
    DWORD m_dice = 0;
    BYTE m_musicOn = 0;
    WCHAR m_seatNames[GAME_PLAYER][NAME_LENGTH]{};
    BYTE m_trustee = 0;
    // Own timeouts since the last trustee switch.
    WORD m_timeoutCount = 0;
    WORD m_wallHeadChair = INVALID_CHAIR;
    WORD m_wallTailChair = INVALID_CHAIR;
    // Tiles gone from each chair's wall, counted separately for its two ends. The record checks
    // keep the sum of both within WALL_LENGTH.
    BYTE m_wallTaken[GAME_PLAYER][2]{};
    BYTE m_tilesLeft = 0;
    // The concealed hand of the own or watched player, indexed by CTileLogic::TileToIndex. Tiles
    // laid in groups are not counted here, and CheckSendCard refuses a fifth tile of one kind.
    BYTE m_handCounts[Mahjong::TILE_KIND_COUNT]{};
    // How many leading entries of m_weaves are in use for each chair. A pung that grows into a
    // kong keeps its entry, so the count stays the same.
    BYTE m_weaveCount[GAME_PLAYER]{};
    WeaveItem m_weaves[GAME_PLAYER][MAX_WEAVE]{};
    // The chair whose discard still lies open to claims. The tile below has meaning only while
    // this is a table chair, so the two are set and cleared together.
    WORD m_pendingChair = INVALID_CHAIR;
    BYTE m_pendingTile = 0;
    // How many leading entries of m_discards are in use. A discard enters its pile at the next
    // draw and not when it is thrown, so a claimed tile does not get there.
    BYTE m_discardCount[GAME_PLAYER]{};
    BYTE m_discards[GAME_PLAYER][MAX_DISCARD_PILE]{};
    CRuleLogic m_gameLogic;
    CTableView m_tableView;
    Mahjong::CWaveSoundPlayer m_wavePlayer;
};

} // namespace Mennick
