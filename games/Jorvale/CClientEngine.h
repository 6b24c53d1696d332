// Jorvale's game engine: decodes the server's records, keeps the betting state, runs the turn and ready
// clocks and sends the own chair's bets and give-ups. The view draws the table; its buttons reach the
// engine through the engine messages of CTableView.h.
#pragma once

#include "CTableView.h"
#include "JorvaleProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Jorvale {

// Frame clocks.
inline constexpr WORD IDI_TURN = 200;
// Runs for the own chair before a game; at 0 the engine closes the main window.
inline constexpr WORD IDI_READY = 201;
// Given afresh for each turn; when the own chair's time is up, its hand is given up.
inline constexpr UINT TURN_SECONDS = 30;
inline constexpr UINT READY_SECONDS = 15;
// The warning sound plays on ticks with this many seconds or fewer left, but not at 0.
inline constexpr UINT WARN_SECONDS = 5;

// Keeps the betting figures by chair number, while the view counts seats as seen from the own
// side; ViewOf converts between them and must be applied before a seat of the view is addressed.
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
    void OnEventUserEnter(IClientUserItem* user, bool lookon) override;
    void OnEventUserLeave(IClientUserItem* user, bool lookon) override;
    void OnEventUserScore(IClientUserItem* user, bool lookon) override;
    void OnEventUserStatus(IClientUserItem* user, bool lookon) override;

    CTableView& TableView() { return m_tableView; }

    // --- state ---
    LONG CellScore() const { return m_cellScore; }
    INT64 GameCharge() const { return m_gameCharge; }
    INT64 ShowHandTotal() const { return m_showHandTotal; }
    INT64 TurnMaximum() const { return m_turnMaximum; }
    INT64 HighTotal() const { return m_highTotal; }
    // Like the other getters that take a chair, this indexes without a check, so the chair must be
    // below GAME_PLAYER.
    INT64 StreetBet(WORD chair) const { return m_streetBet[chair]; }
    INT64 TableBet(WORD chair) const { return m_tableBet[chair]; }
    INT64 Total(WORD chair) const;
    BYTE ShowHandFlag() const { return m_showHandFlag; }
    WORD CurrentChair() const { return m_currentChair; }
    BYTE Playing(WORD chair) const { return m_playing[chair]; }
    const GameEndRecord& EndRecord() const { return m_endRecord; }

protected:
    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageGiveUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageDisableBet(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageShowHand(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSendCardFinish(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    static bool CheckGameStart(const GameStartRecord& record);
    static bool CheckAddScore(const AddScoreRecord& record);
    static bool CheckGiveUp(const GiveUpRecord& record);
    static bool CheckSendCard(const SendCardRecord& record);
    static bool CheckGameEnd(const GameEndRecord& record);
    static bool CheckStatusPlay(const StatusPlayRecord& record);
    // The entry to the checks above for game records; CheckStatusPlay is called separately for the
    // status record. They are static, so they can't alter the engine.
    static bool CheckGameRecord(WORD sub, const void* data, WORD size);

    // --- records ---
    bool HandleGameRecord(WORD sub, const void* data);
    void OnSubGameStart(const GameStartRecord& record);
    void OnSubAddScore(const AddScoreRecord& record);
    void OnSubGiveUp(const GiveUpRecord& record);
    void OnSubSendCard(const SendCardRecord& record);
    void OnSubGameEnd(const GameEndRecord& record);
    void ShowGameEnd();
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);

    // --- own actions ---
    void OnAddScore(INT64 raise);
    void OnShowHand();
    void OnGiveUp();
    void OnStart();
    void OnSendCardFinish();
    void ShowOwnBet(INT64 amount);
    void SendBet(INT64 amount);

    // --- controls and clocks ---
    void UpdateControls();
    void DisableBetControls();
    bool UpdateReadyClock();
    void ShowStartButton(bool show);
    void TurnCardsDown(WORD viewChair);

    void ClearBettingState();
    INT64 SeatDisplay(WORD chair, INT64 score) const;
    WORD MeChair() const { return GetMeChairID(); }
    WORD ViewOf(WORD chair) const { return SwitchViewChairID(chair); }
    // Compares chairs only. When both are NO_CHAIR it would also hold, so UpdateControls tests the
    // chair and its playing flag again.
    bool IsOwnTurn() const { return !IsLookonMode() && m_currentChair == MeChair(); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }
    void PlaySound(LPCWSTR name);

    CTableView m_tableView;

    LONG m_cellScore = 0;
    INT64 m_gameCharge = 0;
    // The total at which a chair's bets count as a show hand; a give-up record can change it.
    INT64 m_showHandTotal = 0;
    // The highest total allowed this turn, not the size of a single raise.
    INT64 m_turnMaximum = 0;
    // The total to be matched in order to follow, compared with Total and not with the street bet.
    INT64 m_highTotal = 0;
    // Bets of the current street, by chair; OnSubSendCard moves them into m_tableBet and clears
    // them.
    INT64 m_streetBet[GAME_PLAYER]{};
    INT64 m_tableBet[GAME_PLAYER]{};
    // Set to 1 once a show hand has been made and back to 0 by ClearBettingState.
    BYTE m_showHandFlag = 0;
    WORD m_currentChair = NO_CHAIR;
    // 1 while the chair is in the game; 0 after giving up or when it was not dealt in.
    BYTE m_playing[GAME_PLAYER]{};
    // Zeroed until a game ends, so EndRecord can be read at any time.
    GameEndRecord m_endRecord = ZeroedRecord<GameEndRecord>();
};

} // namespace Jorvale
