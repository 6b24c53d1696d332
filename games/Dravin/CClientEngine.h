// Dravin's game engine: decodes the server's records, keeps the table state, deals, runs the clocks,
// the automatic play and the trustee mode, and sends the player's plays, passes and trustee switches.
#pragma once

#include "CGameOptionDialog.h"
#include "CRuleLogic.h"
#include "CTableView.h"
#include "DravinProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Dravin {

// Frame clocks.
inline constexpr WORD IDI_OUT_CARD = 200;
inline constexpr WORD IDI_START_GAME = 201;

// Window timers of the engine.
inline constexpr UINT_PTR IDI_MOST_CARD = 300;
inline constexpr UINT_PTR IDI_DISPATCH_CARD = 301;
inline constexpr UINT_PTR IDI_LAST_ROUND = 302;

inline constexpr UINT TURN_SECONDS = 30;
inline constexpr UINT SHORT_TURN_SECONDS = 3;
inline constexpr UINT FREE_READY_SECONDS = 30;
inline constexpr UINT END_READY_SECONDS = 60;
inline constexpr UINT DISPATCH_INTERVAL = 150;
inline constexpr UINT MOST_CARD_DELAY = 3000;
inline constexpr UINT LAST_ROUND_DISPLAY = 1000;
// In trustee mode the automatic action comes at the first tick below this.
inline constexpr UINT TRUSTEE_SECONDS = 29;
inline constexpr WORD TRUSTEE_TIMEOUTS = 3;

// A chair's bomb multiplier and its contribution, from its tallies.
struct BombLevel {
    INT64 contribution = 0;
    INT64 multiplier = 0;
};

// Works on a copy of the 15 tally entries; both figures stay 0 when no level is reached.
BombLevel ComputeBombLevel(const BYTE tallies[TALLY_COUNT]);

// What a chair did in one round: NOTHING_YET, 0 for a pass, else the count of cards played.
struct RoundEntry {
    BYTE count = NOTHING_YET;
    BYTE cards[HAND_COUNT]{};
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
    bool AllowBackGroundSound(bool allow) override;
    // The option dialog; nothing in the client opens it.
    virtual void ShowGameOption();

    CTableView& TableView() { return m_tableView; }
    const CRuleLogic& RuleLogic() const { return m_ruleLogic; }

    // --- state ---
    INT64 BaseScore() const { return m_lBaseScore; }
    WORD TurnUpChair() const { return m_wTurnUpChair; }
    BYTE TurnUpPosition() const { return m_cbTurnUpPosition; }
    BYTE TurnUpCard() const { return m_cbTurnUpCard; }
    WORD CurrentChair() const { return m_wCurrentChair; }
    const BYTE* BombTally(WORD chair) const { return m_cbBombTally[chair]; }
    INT64 Contribution(WORD chair) const { return m_lContribution[chair]; }
    INT64 Multiplier(WORD chair) const { return m_lMultiplier[chair]; }
    BYTE TurnExtra() const { return m_cbTurnExtra; }
    const BYTE* HandCards() const { return m_cbHandCards; }
    BYTE HandCount(WORD chair) const { return m_cbHandCount[chair]; }
    const BYTE* OtherCards() const { return m_cbOtherCards; }
    BYTE TurnCount() const { return m_cbTurnCount; }
    const BYTE* TurnCards() const { return m_cbTurnCards; }
    const BYTE* ArrangedTurn() const { return m_cbArrangedTurn; }
    BYTE TurnType() const { return m_cbTurnType; }
    bool LastRoundShown() const { return m_cbLastRoundFlag != 0; }
    const RoundEntry& CurrentEntry(WORD chair) const { return m_currentRound[chair]; }
    const RoundEntry& PreviousEntry(WORD chair) const { return m_previousRound[chair]; }
    bool Trustee() const { return m_cbTrustee != 0; }
    BYTE SortMode() const { return m_cbSortMode; }
    BYTE DeasilOrder() const { return m_cbDeasilOrder; }
    DWORD CardSpacing() const { return m_dwCardSpace; }
    BYTE CardsToDeal() const { return m_cbDispatchLeft; }
    BYTE CardsDealt() const { return m_cbDispatchDone; }
    WORD StandingChair() const { return m_wMostChair; }
    WORD TimeoutCount() const { return m_wTimeoutCount; }
    bool MusicOn() const { return m_cbMusicOn != 0; }

    // True when the raised cards may be played now.
    bool VerifyOutCard();
    // The automatic play of the own turn; false when it is not the own turn.
    bool AutoOutCard();
    // The voice of a bomb of that size; false when none was played.
    bool PlayBombVoice(WORD chair, BYTE xiang);

protected:
    void OnTimer(UINT_PTR id) override;

    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnOutCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnHint(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrustee(WPARAM wParam, LPARAM lParam);
    LRESULT PickCardsOfKind(WPARAM wParam, LPARAM lParam);
    LRESULT OnLastRound(WPARAM wParam, LPARAM lParam);
    LRESULT OnCardClicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    bool IsCardList(const BYTE* cards, int count) const;
    bool IsHandList(const BYTE* cards, int count) const;
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckOutCard(const OutCardRecord& record) const;
    bool CheckPassCard(const PassCardRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;

    // --- the server's records ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubOutCard(const OutCardRecord& record);
    bool OnSubPassCard(const PassCardRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubTrustee(const TrusteeRecord& record);
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);

    // --- the deal ---
    void OnDispatchTick();
    void FinishDealing();

    // --- the steps of a play and of the game end ---
    void TakeTallies(const BombTallies& tallies);
    void OpenRound(WORD playingChair);
    bool PlayOthersSound(const OutCardRecord& record, BYTE type, BYTE xiang);
    void ShowOthersPlay(const OutCardRecord& record);
    void StandPlay(WORD chair, bool soundPlayed);
    void WriteEndSummary(const GameEndRecord& record);
    void ShowEndHands(const GameEndRecord& record);

    // --- round memory ---
    void EnterRound(WORD chair, BYTE count, const BYTE* cards);
    void ClearRound(WORD chair);
    void ClearRoundMemory();
    void ShowEntry(WORD chair, const RoundEntry& entry);
    void EndLastRound();

    // --- own turn ---
    void ShowTurnButtons(bool passEnabled);
    void HideTurnButtons();
    void StartTurnClock(WORD chair);
    void OnTurnClockTick(WORD chair, UINT secondsLeft);
    void OnMostCardTimer();
    BYTE RaisedCards(BYTE* out) const;
    void ShowOwnHand();
    void SetTrusteeMode(bool on);

    // --- helpers ---
    WORD MeChair() const { return GetMeChairID(); }
    WORD OtherChair() const { return static_cast<WORD>((MeChair() + 1) % GAME_PLAYER); }
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    bool IsOwnTurn() const { return !IsLookonMode() && m_wCurrentChair == MeChair(); }
    bool ShowsOwnFaces() const { return !IsLookonMode() || IsAllowLookon(); }
    LPCWSTR NickName(WORD chair) const;
    bool IsFemale(WORD chair) const;
    void PlaySound(LPCWSTR name);
    static bool IsShown(const CWnd& window) { return window.IsWindowVisible() != FALSE; }
    static bool IsEnabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }

    // --- table state, in the order the server's game knows it ---
    INT64 m_lBaseScore = 0;
    WORD m_wTurnUpChair = INVALID_CHAIR;
    BYTE m_cbTurnUpPosition = NO_POSITION;
    BYTE m_cbTurnUpCard = NO_CARD;
    WORD m_wCurrentChair = INVALID_CHAIR;
    BombTallies m_cbBombTally{};
    INT64 m_lContribution[GAME_PLAYER]{};
    INT64 m_lMultiplier[GAME_PLAYER]{};
    BYTE m_cbTurnExtra = 0;
    BYTE m_cbHandCards[HAND_COUNT]{};
    BYTE m_cbHandCount[GAME_PLAYER]{};
    BYTE m_cbOtherCards[HAND_COUNT]{};
    BYTE m_cbTurnCount = 0;
    BYTE m_cbTurnCards[HAND_COUNT]{};
    BYTE m_cbArrangedTurn[HAND_COUNT]{};
    BYTE m_cbTurnType = CT_INVALID;
    BYTE m_cbLastRoundFlag = 0;
    RoundEntry m_currentRound[GAME_PLAYER];
    RoundEntry m_previousRound[GAME_PLAYER];
    BYTE m_cbTrustee = 0;
    BYTE m_cbSortMode = SORT_BY_VALUE;
    BYTE m_cbDeasilOrder = 0;
    DWORD m_dwCardSpace = DEFAULT_CARD_SPACING;
    BYTE m_cbDispatchLeft = 0;
    BYTE m_cbDispatchDone = 0;
    BYTE m_cbDispatchCards[HAND_COUNT]{};
    WORD m_wMostChair = INVALID_CHAIR;
    WORD m_wTimeoutCount = 0;
    CRuleLogic m_ruleLogic;
    CTableView m_tableView;
    BYTE m_cbMusicOn = 0;
};

} // namespace Dravin
