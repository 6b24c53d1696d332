// The Niu Niu engine of both builds: decodes the server's records, keeps the table state, runs the
// clocks and timers, and sends the player's calls, bets and opens. The view draws what the engine
// writes into it; its buttons and the own hand reach the engine through the messages below.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "NorwynProtocol.h"
#include "classlib/CWinApp.h"
#include "tovrel/CTovrelEngine.h"
#include "tovrel/IClientControl.h"

#include <random>

namespace Norwyn {

// Frame clocks, always 30 seconds.
inline constexpr WORD IDI_NULLITY = 200; // waiting: betting, opening, another chair calling
inline constexpr WORD IDI_START_GAME = 201;
inline constexpr WORD IDI_CALL_BANKER = 202;
inline constexpr UINT CLOCK_SECONDS = 30;

// Window timers of the engine.
inline constexpr UINT_PTR IDI_TIME_USER_ADD_SCORE = 1;
inline constexpr UINT_PTR IDI_TIME_OPEN_CARD = 2;
inline constexpr UINT_PTR IDI_TIME_REDRAW = 3;
inline constexpr UINT AUTOMATIC_ACTION_TIME = 30000;
inline constexpr UINT REDRAW_TIME = 1000;

// The hand values PlayBullVoice knows besides the bull values.
inline constexpr BYTE VOICE_BANKER = 11;

inline constexpr int NAME_LENGTH = 32;

// Everything the engine keeps of a game; a rejected record leaves it as it was.
struct EngineState {
    WORD wViewChairID[GAME_PLAYER];
    INT64 lTurnMaxScore;
    INT64 lTableScore[GAME_PLAYER];
    BYTE cbDynamicJoin;
    WORD wBankerUser;
    BYTE cbPlayStatus[GAME_PLAYER];
    WCHAR szNickNames[GAME_PLAYER][NAME_LENGTH];
    BYTE cbHandCardData[GAME_PLAYER][MAX_COUNT];
    BYTE bOpenCard[GAME_PLAYER];
    bool operator==(const EngineState&) const = default;
};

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
    void OnEventUserStatus(IClientUserItem* user, bool lookon) override;

    CTableView& TableView() { return m_GameClientView; }
    EngineState Snapshot() const { return m_state; }
    // The bull-selection flag: whether the raised cards form a bull.
    bool IsBullSelected() const;

    // Plays the chair's voice for a hand value (0 no bull, 1..10, VOICE_BANKER). False when nothing played.
    bool PlayBullVoice(WORD chair, BYTE value);

protected:
    void OnTimer(UINT_PTR id) override;

    LRESULT OnHintBull(WPARAM wParam, LPARAM lParam);
    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnSendCardFinish(WPARAM wParam, LPARAM lParam);
    LRESULT OnCardSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnCallBanker(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlSend(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlNotice(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    static bool IsChair(WORD chair) { return chair < GAME_PLAYER; }
    static bool IsBankerField(WORD chair) { return chair < GAME_PLAYER || chair == INVALID_CHAIR; }
    static bool AreCards(const BYTE cards[GAME_PLAYER][MAX_COUNT]);
    static bool AreOpenFlags(const BYTE flags[GAME_PLAYER]);

    // --- game records ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubAddScore(const AddScoreRecord& record);
    bool OnSubPlayerExit(const PlayerExitRecord& record);
    bool OnSubSendCard(const SendCardRecord& record);
    bool OnSubGameEnd(const void* data, WORD size);
    bool OnSubOpenCard(const OpenCardRecord& record);
    bool OnSubCallBanker(const CallBankerRecord& record);
    bool OnSubControlData(const void* data, WORD size);
    bool OnSubToolData(const void* data, WORD size);
    void ShowEndHands();
    void WriteEndLines(const GameEndRecord& record);

    // --- status restores ---
    bool OnStatusFree();
    bool OnStatusCall(const StatusCallRecord& record);
    bool OnStatusScore(const StatusScoreRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    // The playing flags, the own-absent flag, the view chairs and the names of a status record.
    void RestoreTable(const BYTE playStatus[GAME_PLAYER], BYTE dynamicJoin);
    void RestoreBetting(INT64 turnMaximum, WORD banker, const INT64 tableScores[GAME_PLAYER]);
    void RestoreOwnOpened();

    // --- player actions ---
    void OnSplitBullCards();
    void ShowScoreButtons(const INT64 amounts[SCORE_BUTTONS], bool show);
    void HideScoreButtons() { ShowScoreButtons(nullptr, false); }
    void OfferBets();
    INT64 BetAmount(int kind) const;
    void PlaceOwnBet(INT64 amount);
    void ShowCallButtons(bool show);
    void SetBullSelected(bool selected);
    void ShowOpenButtons(bool show);
    BYTE PointValue(const BYTE cards[], BYTE count) const;
    void ShowSplitHand(WORD viewChair, const BYTE cards[MAX_COUNT]);
    void FillViewChairsAndNames();
    void StartWaitingClock();
    void CaptureName(WORD chair, LPCWSTR name);

    WORD MeChair() const { return GetMeChairID(); }
    WORD OwnViewChair() const { return SwitchViewChairID(MeChair()); }
    bool IsOwnChair(WORD chair) const { return chair == MeChair(); }
    void PlaySound(LPCWSTR name) { PlayGameSound(AfxGetInstanceHandle(), name); }
    void Repaint() { m_GameClientView.InvalidGameView(0, 0, 0, 0); }

    EngineState m_state{};
    CRuleLogic m_GameLogic;
    CTableView m_GameClientView;
    std::minstd_rand m_voiceRandom;
};

} // namespace Norwyn
