// Savern's game engine: decodes the server's records, keeps the table state, runs the turn and
// get-ready clocks and the new-lead timer, and sends the player's plays and passes. The view's buttons
// and the own hand reach it through the engine messages of CTableView.h and CCardControl.h.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "SavernProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Savern {

// Frame clocks.
inline constexpr WORD IDI_OUT_CARD = 200;
inline constexpr WORD IDI_START_GAME = 202;

// The engine's window timer: the lead after a play nobody beats.
inline constexpr UINT_PTR IDI_NEW_LEAD = 201;
inline constexpr UINT NEW_LEAD_DELAY = 3000;

inline constexpr UINT PASS_SECONDS = 10;  // the own turn when nothing in the hand beats
inline constexpr UINT PLAY_SECONDS = 30;  // every other turn
inline constexpr UINT START_SECONDS = 90; // get ready
inline constexpr UINT WARN_SECONDS = 3;

inline constexpr int HAND_SPACING = 17;
inline constexpr int HAND_RAISE = 20;

class CClientEngine : public CTovrelEngine {
public:
    CClientEngine() = default;
    ~CClientEngine() override = default;

    bool OnEngineInit() override;
    bool OnEngineReset() override;
    bool OnEventClockStop(WORD clockId) override;
    bool OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) override;
    bool OnEventLookonChange(void* data, WORD size) override;
    bool OnEventGameData(WORD sub, void* data, WORD size) override;
    bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size) override;

    CTableView& TableView() { return m_tableView; }

    // --- state ---
    WORD StartChair() const { return m_startChair; }
    BYTE BombCount(WORD chair) const { return m_bombCount[chair]; }
    BYTE CardsLeft(WORD chair) const { return m_cardsLeft[chair]; }
    BYTE HandCount() const { return m_handCount; }
    const BYTE* HandCards() const { return m_handCards; }
    BYTE TurnType() const { return m_turnType; }
    BYTE TurnCount() const { return m_turnCount; }
    const BYTE* TurnCards() const { return m_turnCards; }
    WORD LeadChair() const { return m_leadChair; }

    // Whether the own hand holds nothing that beats the standing play (false when a lead is due).
    bool CanPassTurn() const;
    // Whether the raised cards are a play the rules allow now.
    bool VerifyOutCard() const;

protected:
    void OnTimer(UINT_PTR id) override;

    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageOutCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessagePassCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageHint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCardClicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    static bool AreCards(const BYTE cards[], int count);
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckOutCard(const OutCardRecord& record) const;
    bool CheckPassCard(const PassCardRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;

    // --- records ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubOutCard(const OutCardRecord& record);
    bool OnSubPassCard(const PassCardRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    void ShowOtherHandsAtEnd(const GameEndRecord& record);
    void OnNewLeadTimer();

    // --- turns ---
    // The own turn's buttons, then the clock: a pass plays its sound between the two.
    void ShowTurnButtons(WORD chair);
    void StartTurnClock(WORD chair);
    void StartTurn(WORD chair);
    UINT TurnSeconds() const;

    // --- own actions ---
    void OnStart();
    void OnOutCard();
    void OnPassCard();
    void OnHint();
    void AutoOutCard();
    void SendPlay(const BYTE cards[], BYTE count);
    void HideActionButtons();
    bool SearchOwnHand(SearchResult& result) const;
    void SortedHand(BYTE out[HAND_COUNT]) const;

    // --- the view ---
    void ClearSeat(WORD chair);
    void ClearAllSeats();
    void ShowPlayed(WORD chair, const BYTE cards[], BYTE count);
    void ShowHand() { m_tableView.m_handCardControl.SetCards(m_handCards, m_handCount); }
    void PlaySound(LPCWSTR name);

    WORD MeChair() const { return GetMeChairID(); }
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    // The own chair of a player who is not looking on: its plays and passes are shown at the click, and
    // its clocks warn and act.
    bool IsOwnPlayer(WORD chair) const { return chair == MeChair() && !IsLookonMode(); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }

    WORD m_startChair = INVALID_CHAIR;
    BYTE m_bombCount[GAME_PLAYER]{};
    BYTE m_cardsLeft[GAME_PLAYER]{};
    BYTE m_handCount = 0;
    BYTE m_handCards[HAND_COUNT]{};
    BYTE m_turnType = CT_ERROR;
    BYTE m_turnCount = 0;
    BYTE m_turnCards[MAX_CARD_COUNT]{};
    WORD m_leadChair = INVALID_CHAIR;
    CRuleLogic m_gameLogic;
    CTableView m_tableView;
};

} // namespace Savern
