// Quessa's game engine: decodes the server's records, keeps the table state, runs the clocks and
// sends the player's bets and actions. The view draws; its buttons and controls reach the engine
// through the engine messages of CTableView.h and CAddScoreControl.h.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "QuessaProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Quessa {

// Frame clocks, both on the own chair.
inline constexpr WORD IDI_START_GAME = 200;
inline constexpr WORD IDI_USER_ACTION = 201;
inline constexpr UINT START_SECONDS = 30;
inline constexpr UINT ACTION_SECONDS = 30;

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
    bool OnEventInsureMessage(WORD sub, void* data, WORD size) override;

    CTableView& TableView() { return m_tableView; }

    // --- state ---
    WORD BankerUser() const { return m_bankerUser; }
    BYTE StopCard(WORD chair, WORD hand) const { return m_stopCard[chair][hand]; }
    BYTE OwnInsured(WORD hand) const { return m_insureCard[hand]; }
    BYTE OwnDoubled(WORD hand) const { return m_doubleCard[hand]; }
    BYTE OwnCardCount(WORD hand) const { return m_cardCount[hand]; }
    const BYTE* OwnCards(WORD hand) const { return m_handCardData[hand]; }
    bool PlayersDone() const { return m_playersDone != 0; }
    bool SplitPending() const { return m_splitPending != 0; }
    WORD SplitUser() const { return m_splitUser; }
    INT64 MaxScore() const { return m_maxScore; }
    INT64 CellScore() const { return m_cellScore; }
    bool Playing(WORD chair) const { return m_playStatus[chair] != 0; }
    LPCWSTR Name(WORD chair) const { return m_names[chair]; }

protected:
    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnDoubleScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnSplitCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsure(WPARAM wParam, LPARAM lParam);
    LRESULT OnSendCardFinish(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    bool IsCardList(const BYTE cards[], int count) const;
    // The own current hand has room for one more card.
    bool OwnHandTakesCard(WORD chair, WORD hand) const;
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckSendCard(const SendCardRecord& record) const;
    bool CheckSplitCard(const SplitCardRecord& record) const;
    bool CheckStopCard(const StopCardRecord& record) const;
    bool CheckInsure(const InsureRecord& record) const;
    bool CheckDoubleScore(const DoubleScoreRecord& record) const;
    bool CheckGetCard(const GetCardRecord& record) const;
    bool CheckStatusAddScore(const StatusAddScoreRecord& record) const;
    bool CheckStatusGetCard(const StatusGetCardRecord& record) const;

    // --- the status restore ---
    bool OnStatusFree();
    bool OnStatusAddScore(const StatusAddScoreRecord& record);
    bool OnStatusGetCard(const StatusGetCardRecord& record);

    // --- the game's records ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubAddScore(const AddScoreRecord& record);
    bool OnSubSendCard(const SendCardRecord& record);
    bool OnSubGetCard(const GetCardRecord& record);
    bool OnSubDoubleScore(const DoubleScoreRecord& record);
    bool OnSubInsure(const InsureRecord& record);
    bool OnSubStopCard(const StopCardRecord& record);
    bool OnSubSplitCard(const SplitCardRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);

    // --- helpers ---
    void ResetRoundState();
    // Playing flags and nicknames of every chair with a user information record.
    void ReadPlayers();
    // The maximum bet, lowered to a third of the own score for a player who is not the banker.
    void LowerOwnMaximum();
    // Shows the bet chooser with the range maximum / cell score (at least 1), 1, 1.
    void ShowBetChooser();
    // The operation buttons for the own current hand; true when buttons were shown.
    bool UpdateControls();
    // The own banker stands by itself on a bust, 21 or a two-card 21 once the players are done; true
    // when it did.
    bool BankerStandsByItself();
    void StartActionClock();
    // Hand 1 once hand 0 has stood.
    WORD CurrentHand(WORD chair) const { return m_stopCard[chair][0] != 0 ? 1 : 0; }
    // The value of a hand as the view holds it, without its hidden first card.
    BYTE VisibleValue(WORD seat, WORD hand, BYTE extraCard);
    void ShowHitValue(WORD chair, WORD hand, BYTE card, bool ownSplit);
    void EmptyHands();
    void PlayStakeSound(WORD chair);
    void SendAction(WORD sub, bool stakeSound);

    WORD MeChair() const { return GetMeChairID(); }
    bool IsOwnChair(WORD chair) const { return chair == MeChair(); }
    bool IsOwnPlayer(WORD chair) const { return IsOwnChair(chair) && !IsLookonMode(); }
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }

    CRuleLogic m_gameLogic;
    CTableView m_tableView;

    WORD m_bankerUser = INVALID_CHAIR;
    BYTE m_stopCard[GAME_PLAYER][HAND_COUNT]{};
    BYTE m_insureCard[HAND_COUNT]{};
    BYTE m_doubleCard[HAND_COUNT]{};
    BYTE m_cardCount[HAND_COUNT]{};
    BYTE m_handCardData[HAND_COUNT][MAX_HAND_COUNT]{};
    BYTE m_playersDone = 0;
    BYTE m_splitPending = 0;
    WORD m_splitUser = INVALID_CHAIR;
    INT64 m_maxScore = 0;
    INT64 m_cellScore = 0;
    BYTE m_playStatus[GAME_PLAYER]{};
    WCHAR m_names[GAME_PLAYER][32]{};
};

} // namespace Quessa
