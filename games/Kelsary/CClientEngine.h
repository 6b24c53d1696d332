// Kelsary's game engine: decodes the server's records, keeps the game state, drives the table view and
// the two cap dialogs, runs the clocks and sends the player's cap, answer, bets and opening.
#pragma once

#include "CHistoryScore.h"
#include "CRuleLogic.h"
#include "CTableView.h"
#include "KelsaryProtocol.h"
#include "classlib/CString.h"
#include "tovrel/CTovrelEngine.h"

namespace Kelsary {

// Frame clocks.
inline constexpr WORD IDI_START_GAME = 200;
// Runs for the acting chair. At zero the acting player's own client submits the bets; the other
// clients only sound the warning.
inline constexpr WORD IDI_ADD_SCORE = 202;
// Shared by the banker's cap choice and the opening of hands, so killing it stops whichever of the
// two is running.
inline constexpr WORD IDI_DECIDE = 205;
inline constexpr UINT START_SECONDS = 30;
inline constexpr UINT BET_SECONDS = 30;
inline constexpr UINT PICK_CAP_SECONDS = 30;
inline constexpr UINT CONFIRM_SECONDS = 10;
inline constexpr UINT OPEN_SECONDS = 15;
// The warning covers this second down to 1, both included.
inline constexpr UINT WARN_SECONDS = 5;

// The engine's window timers.
inline constexpr UINT_PTR IDI_ROUND_START = 1;
// Window timer delays are in milliseconds, unlike the clock lengths above.
inline constexpr UINT ROUND_START_DELAY = 50;
inline constexpr UINT ROUND_START_SHOWN_DELAY = 2000;
inline constexpr UINT_PTR IDI_AUTO_OPEN = 3;
// Equal to OPEN_SECONDS, so the hand opens by itself at about the time the visible clock runs out.
// Change the two together.
inline constexpr UINT AUTO_OPEN_DELAY = 15000;
// Derived from the clock length, 30 * 1000 = 30000, so the banker's dialog and the clock the other
// players see last equally long.
inline constexpr UINT CAP_COUNTDOWN_MS = PICK_CAP_SECONDS * 1000;
inline constexpr UINT CONFIRM_COUNTDOWN_MS = CONFIRM_SECONDS * 1000;
inline constexpr int SHUFFLE_REPETITIONS = 3;
// The longest nickname kept, in characters; FillPlayers cuts longer ones.
inline constexpr int NAME_LENGTH = 255;

// Two numberings meet here. The server's records and this class's arrays go by chair, while the
// table view goes by view seat, turned so that the user sits at OWN_SEAT; ViewSeat is the one way
// across. Within a round, the record handlers store the state and the view's finished animations
// call back through window messages to start the next step.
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
    // Rebuilds the table for a user who joins or returns in the middle of a round.
    bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size) override;
    void OnEventUserEnter(IClientUserItem* user, bool lookon) override;
    void OnEventUserLeave(IClientUserItem* user, bool lookon) override;
    void OnEventUserScore(IClientUserItem* user, bool lookon) override;
    void OnEventUserStatus(IClientUserItem* user, bool lookon) override;

    bool AllowBackGroundSound(bool allow) override;
    // Builds the option dialog and drops it without showing it.
    virtual void ShowGameOption();
    // A user came to or left a chair: that chair's history score starts again (unless looking on).
    virtual void OnUserEnterChair(IClientUserItem* user, WORD chair, bool lookon);
    virtual void OnUserLeaveChair(IClientUserItem* user, WORD chair, bool lookon);
    // A user's score or status changed: nothing to do.
    virtual void OnUserScoreChair(IClientUserItem* user, WORD chair, bool lookon);
    virtual void OnUserStatusChair(IClientUserItem* user, WORD chair, bool lookon);

    CTableView& TableView() { return m_tableView; }
    const CHistoryScore& HistoryScore() const { return m_historyScore; }

    // --- state ---
    WORD BankerChair() const { return m_bankerChair; }
    WORD ActingChair() const { return m_actingChair; }
    INT64 BetLimit() const { return m_betLimit; }
    INT64 Cap() const { return m_cap; }
    // This and the other accessors taking a chair index their arrays directly: the chair must be
    // below GAME_PLAYER.
    bool IsPlaying(WORD chair) const { return m_playing[chair] != 0; }
    BYTE DealtTile(WORD chair, int index) const { return m_dealtTiles[chair][index]; }
    const CString& PlayerName(WORD chair) const { return m_names[chair]; }
    BYTE PendingReason() const { return m_pendingReason; }
    bool ChangePending() const { return m_changePending; }
    INT64 GameScore(WORD chair) const { return m_gameScores[chair]; }
    INT64 KeptValue(WORD chair) const { return m_keptValues[chair]; }
    // The view seat of a chair; the chair itself when the frame answers more than 3.
    WORD ViewSeat(WORD chair);
    // The amount the player may still add to the active door.
    INT64 AllowedAmount() const;

protected:
    DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id) override;

    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSelectDoor(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSubmitBets(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageOpenCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageAddJetton(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageAllIn(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageClearBets(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCapChosen(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCapAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageIgnored(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageShuffleDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageDealDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSettlementDone(WPARAM wParam, LPARAM lParam);

private:
    // --- record checks (CClientEngineRecords.cpp): a record failing one changes nothing ---
    static bool IsChair(WORD chair) { return chair < GAME_PLAYER; }
    // Kinds outside 1 to 5 make the whole end record invalid.
    static bool IsEndKind(BYTE kind) { return kind >= 1 && kind <= 5; }
    static bool AreTilesOrHidden(const BYTE tiles[], int count);
    static bool AreFlags(const BYTE flags[], int count);
    static bool AreWallTiles(const BYTE tiles[], int count);

    // --- records ---
    bool OnSubBetTurn(const BetTurnRecord& record);
    bool OnSubAddScore(const AddScoreRecord& record);
    bool OnSubPlayerExit(const ChairRecord& record);
    bool OnSubSendCard(const SendCardRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubOpenCard(const ChairRecord& record);
    bool OnSubBankerChange(const BankerChangeRecord& record);
    bool OnSubRoundStart(const RoundStartRecord& record);
    bool OnSubCapSet(const CapSetRecord& record);
    bool OnSubCapAnswer(const CapAnswerRecord& record);

    // --- status restores ---
    template <class Record> bool ReadStatus(const void* data, WORD size, Record& record) const;
    template <class Record> void RestoreCommon(const Record& record, bool showBanker);
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPickCap(const StatusFreeRecord& record);
    bool OnStatusConfirm(const StatusConfirmRecord& record);
    bool OnStatusBetting(const StatusBettingRecord& record);
    bool OnStatusOpening(const StatusOpeningRecord& record);
    void RestoreBets(const INT64 bets[GAME_PLAYER][GAME_PLAYER]);

    // --- the game (CClientEngineActions.cpp) ---
    void OnRoundStartTimer();
    void BetTurn();
    void OnStart();
    void ClearTable();
    // One flag per chair, or null to count every occupied chair as playing.
    void FillPlayers(const BYTE* flags);
    void ShowOwnBetControls();
    void UpdateChipButtons();
    // True refuses an empty submit; false, used when time is up, sends it.
    void SubmitBets(bool fromButton);
    void OpenOwnHand();
    void OpenPhase();
    void MarkUnopenedHands();
    void OfferOwnOpening();
    void ApplyBankerChange();
    void ShowConfirmDialog(INT64 cap);
    void ShowCapDialog();
    void ShowStartButton();
    void WriteEndLines(const GameEndRecord& record);
    void PlaceHistory(const BYTE tiles[], int count);
    void PostCloseToMainWindow();

    // --- helpers ---
    WORD MeChair() const { return GetMeChairID(); }
    // False for a user looking on even when the chair matches, so such a user is offered no
    // dialogs or bet controls.
    bool IsOwnPlayer(WORD chair) const { return chair == MeChair() && !IsLookonMode(); }
    INT64 OwnScore() const;
    INT64 PendingTotal() const;
    void PlaySound(LPCWSTR name) { PlayGameSound(nullptr, name); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }

    // Taken from m_actingChair when the round start timer fires. ClearTable keeps it, so the
    // banker carries over to the next round.
    WORD m_bankerChair = INVALID_CHAIR;
    // The chair whose turn it is; at the start of a round that is the banker.
    WORD m_actingChair = INVALID_CHAIR;
    // The most the player may bet on all doors together.
    INT64 m_betLimit = 0;
    // The most one door may take; it is compared with that door's bets alone.
    INT64 m_cap = 0;
    BYTE m_playing[GAME_PLAYER]{};
    // By chair, not by view seat, as are the names, scores and kept values.
    BYTE m_dealtTiles[GAME_PLAYER][HAND_TILES]{};
    CString m_names[GAME_PLAYER];
    BYTE m_pendingReason = 0;
    // Set while a banker change waits for the settlement to finish; m_pendingReason then says
    // which line to announce.
    bool m_changePending = false;
    // Each chair's result of the round; the sign of the own one picks the closing sound.
    INT64 m_gameScores[GAME_PLAYER]{};
    INT64 m_keptValues[GAME_PLAYER]{};
    // Spelled out because plain {} would give 0, a valid seat, and ViewSeat would take it for a
    // cached answer.
    WORD m_viewSeats[GAME_PLAYER]{INVALID_CHAIR, INVALID_CHAIR, INVALID_CHAIR, INVALID_CHAIR};
    CRuleLogic m_rules;
    CHistoryScore m_historyScore;
    // Holds the pending bets as well as the windows; they are read back from it when the amounts
    // are checked and submitted.
    CTableView m_tableView;
};

} // namespace Kelsary
