// Corlith's game engine: decodes the server's records, keeps the table state, runs the clocks, timers
// and animations, and sends the player's calls, plays and passes. The view only draws what the engine
// writes into its table state; the view's controls reach the engine through the engine messages below.
#pragma once

#include "CCardSearchLogic.h"
#include "CGameOptionDialog.h"
#include "CRuleLogic.h"
#include "CTableView.h"
#include "CorlithProtocol.h"
#include "tovrel/CTovrelEngine.h"

#include <string>

namespace Corlith {

// Engine messages from the view, the card controls and the card-counter window.
inline constexpr UINT IDM_START = WM_USER + 100;
// Each message needs its own number above WM_USER, the range Windows leaves to an application's
// private messages.
inline constexpr UINT IDM_OUT_CARD = WM_USER + 101;
inline constexpr UINT IDM_PASS_CARD = WM_USER + 102;
inline constexpr UINT IDM_CALL_SCORE = WM_USER + 103;
inline constexpr UINT IDM_HINT = WM_USER + 104;
inline constexpr UINT IDM_QUICK_SELECT = WM_USER + 105;
inline constexpr UINT IDM_LAST_TURN = WM_USER + 106;
inline constexpr UINT IDM_CARD_COUNTER = WM_USER + 107;
inline constexpr UINT IDM_SORT_TOGGLE = WM_USER + 108;
inline constexpr UINT IDM_SEAT = WM_USER + 109;
inline constexpr UINT IDM_QUIT = WM_USER + 110;
inline constexpr UINT IDM_OVERTIME = WM_USER + 111;

// Frame clocks.
inline constexpr WORD IDI_OUT_CARD = 200;
// The clock ids here and the window timer ids below share the run from 200 to 217 without a clash;
// a new id of either kind has to keep clear of both groups.
inline constexpr WORD IDI_START_GAME = 202;
inline constexpr WORD IDI_CALL_SCORE = 203;
inline constexpr WORD IDI_LEAVE = 216;
inline constexpr WORD IDI_FREE_LEAVE = 217;

// Window timers of the engine.
inline constexpr UINT_PTR IDI_NEW_ROUND = 201;
inline constexpr UINT_PTR IDI_DEAL = 204;
inline constexpr UINT_PTR IDI_SEAT_ARROW = 205;
inline constexpr UINT_PTR IDI_QUICK_BUTTONS = 206;
inline constexpr UINT_PTR IDI_PLANE = 207;
inline constexpr UINT_PTR IDI_LAST_TURN_END = 208;
inline constexpr UINT_PTR IDI_END_ANIMATION = 209;
inline constexpr UINT_PTR IDI_ROCKET = 210;
inline constexpr UINT_PTR IDI_BOMB_FALLING = 211;
inline constexpr UINT_PTR IDI_BOMB_EXPLODING = 212;
inline constexpr UINT_PTR IDI_LONG_STRAIGHT = 213;
inline constexpr UINT_PTR IDI_TASK_PICTURE = 214;
inline constexpr UINT_PTR IDI_TIPS = 215;

// Milliseconds between two ticks of a frame animation: the ten plane frames take 10 * 175 = 1750
// ms.
inline constexpr UINT ANIMATION_INTERVAL = 175;
inline constexpr UINT NEW_ROUND_DELAY = 3000;
// How long the last round stays on the table before OnLastTurnEnd puts the current one back.
inline constexpr UINT LAST_TURN_DISPLAY = 3000;

// Length of m_roundHistory. The last round is read at m_roundCount - 1, so the count must not pass
// this number without the array growing too.
inline constexpr int ROUND_HISTORY = 20;
inline constexpr WORD MULTIPLE_CAP = 16;

// One round of plays, by chair.
struct RoundCards {
    // One row per chair. Only the first counts[chair] bytes of a row are shown when it is put back
    // on the table.
    BYTE cards[GAME_PLAYER][MAX_COUNT];
    BYTE counts[GAME_PLAYER];
};
// 3 chairs * 20 cards + 3 counts = 63 bytes, and byte members leave no padding. A change of
// GAME_PLAYER or MAX_COUNT stops the build here.
static_assert(sizeof(RoundCards) == 63);

// Records, clocks, window timers and view messages all end in this one object, which changes its
// own members first and then copies what is to be drawn into m_tableView. Members indexed by chair
// follow the server's numbering, while the view's rows and marks go by seat, so SeatOf stands
// between the two.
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
    // The option dialog is never offered.
    virtual void ShowGameOption() {}

    CTableView& TableView() { return m_tableView; }

    // --- state ---
    BYTE HandCount() const { return m_handCount; }
    // Points into the engine's own array, so the order seen through it changes with the sort
    // toggle and with a hint, which sorts the hand again. Only the first HandCount() bytes belong
    // to the hand.
    const BYTE* HandCards() const { return m_handCards; }
    // The chair is not checked: it must be below GAME_PLAYER, so INVALID_CHAIR has to be ruled out
    // by the caller.
    BYTE CardCount(WORD chair) const { return m_cardCount[chair]; }
    WORD BankerChair() const { return m_bankerChair; }
    WORD BombMultiple() const { return m_bombMultiple; }
    WORD CurrentChair() const { return m_currentChair; }
    BYTE TurnCount() const { return m_turnCount; }
    const BYTE* TurnCards() const { return m_turnCards; }
    LONG RoundCount() const { return m_roundCount; }
    // The index is not checked either and must lie between 0 and ROUND_HISTORY - 1.
    const RoundCards& RoundHistory(int index) const { return m_roundHistory[index]; }
    const BYTE* PlayedPerValue() const { return m_playedPerValue; }
    const BYTE* RemainingPerValue() const { return m_remainingPerValue; }
    const BYTE* MaleVoice() const { return m_maleVoice; }
    BYTE TimeoutCount() const { return m_timeoutCount; }
    DWORD LeaveSeconds() const { return m_leaveSeconds; }
    bool AutoFinish() const { return m_autoFinish; }
    bool FreeLead() const { return m_freeLead; }
    bool GameEnded() const { return m_gameEnded; }
    int CardSpacing() const { return m_cardSpacing; }
    bool SortByValue() const { return m_sortByValue; }
    bool CounterShown() const { return m_counterShown; }
    WORD RoundLeader() const { return m_roundLeader; }

protected:
    // Sends each engine timer to its tick method and hands ids it does not know to the base class.
    void OnTimer(UINT_PTR id) override;

    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageOutCard(WPARAM wParam, LPARAM lParam);
    // Besides answering the message, this is called directly by the hint cycle, with two zeros,
    // when no play beats the turn.
    LRESULT OnMessagePassCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCallScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageHint(WPARAM wParam, LPARAM lParam);
    // wParam carries the kind of cards wanted. It matters only on a free lead; when following, the
    // button acts as a hint.
    LRESULT OnMessageQuickSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageLastTurn(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCounterWindow(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSortToggle(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSeat(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageQuit(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageOvertime(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCardRaised(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCardRightClick(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    // count cards of the deck (a hand may also hold 0, a card not shown), at most capacity of them.
    bool IsCardList(const BYTE cards[], int count, int capacity) const;
    bool IsHandList(const BYTE cards[], int count, int capacity) const;
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckCallScore(const CallScoreRecord& record) const;
    bool CheckPassCard(const PassCardRecord& record) const;
    bool CheckBanker(const BankerRecord& record) const;
    bool CheckOutCardRecord(const OutCardRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckStatusCall(const StatusCallRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;

    // --- start-up, reset and the status restore ---
    void PlayRandomMusic();
    void ResetRoundState();
    void ResetCardCounter();
    void ClearEndAndAnimationMarkers();
    bool OnStatusFree();
    bool OnStatusCall(const StatusCallRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    void CopyVoicesAndTask(const BYTE maleVoice[GAME_PLAYER], const LONG taskRecord[TASK_VALUES]);

    // --- the deal, calling and the banker ---
    bool OnSubGameStart(const GameStartRecord& record);
    void OnDealTick();
    bool OnSubCallScore(const CallScoreRecord& record);
    bool OnSubBankerInfo(const BankerRecord& record);

    // --- plays and passes ---
    bool OnSubOutCard(const OutCardRecord& record);
    bool OnSubPassCard(const PassCardRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    void ShowRowAsIs(WORD seat, const BYTE cards[], BYTE count);
    void PlayEndSounds(LONG ownScore);
    void ClearGameEndState();
    void AdvanceRound();
    void RecordPlayInRound(WORD chair, const BYTE cards[], BYTE count);
    void CountPlayedCards(const BYTE cards[], BYTE count);
    void DecideOwnFollow(bool playerIsNext);
    void StartNewRoundAfter(WORD leader, BYTE ownClock);
    void OnNewRoundTimer();
    void AnnouncePlay(WORD chair, const BYTE cards[], BYTE count, BYTE type, bool answered);
    bool StartSpecialAnimation(WORD chair, BYTE type, BYTE count, bool gameEnd);

    // --- own actions ---
    bool CheckOutCard();
    // The array must have room for a whole hand, since all of it could be raised.
    BYTE RaisedCards(BYTE out[MAX_COUNT]) const;
    void SendOutCard(const BYTE cards[], BYTE count);
    void ShowOwnPlay(const BYTE cards[], BYTE count);
    void ClearDragState();
    void OnOutCardClockTick(WORD chair, UINT secondsLeft);
    void AutoPlay();
    void TimeoutPlay();
    void PostCloseToMainWindow();
    void StartLeaveCountdown();

    // --- hints, quick select, table tools ---
    void CycleHint();
    // Returns the number of cards found, 0 for none. It leaves the hint buffer alone; CycleHint
    // moves the buffer on after comparing the result.
    BYTE SearchHintCandidate(BYTE candidate[MAX_COUNT]) const;
    void OnLastTurnEnd();

    // --- hand aside and the animations ---
    void ShowHandAside();
    // Undoes ShowHandAside: the hand goes back to its control and the buttons return.
    void RestoreAfterAnimation();
    void ChooseEndAnimation();
    // Returns the tick number before counting it, so the first tick after a reset of the counter
    // is 0.
    BYTE NextAnimationTick();
    void OnPlaneTick();
    void OnRocketTick();
    void OnBombFallingTick();
    void OnBombExplodingTick();
    void OnLongStraightTick();
    // With resetKind false the view keeps its last kind and frame and the avatars are not set
    // idle; the plane ends that way.
    void EndSpecialAnimation(UINT_PTR timerId, bool resetKind);
    void OnSeatArrowTick();
    void OnTaskPictureTick();
    void OnEndAnimationTick();
    void FinishEndAnimation();
    void OnTipsTick();
    void SetAllAvatarsIdle();

    // --- voices ---
    void PlayCardVoice(BYTE type, const BYTE cards[], BYTE count, WORD chair);
    void PlayCallVoice(WORD chair, BYTE score);
    void PlayPassVoice(WORD chair);
    void PlayVoice(WORD chair, const std::string& name);
    std::string VoiceFolder(WORD chair) const;
    bool IsMaleVoice(WORD chair) const;

    // --- the view's controls and rows ---
    void ShowRow(WORD seat, const BYTE cards[], BYTE count);
    void ClearRow(WORD seat);
    void ShowHand();
    void ShowCallButtons(BYTE highestScore);
    void HideCallButtons();
    void ShowActionButtons(bool outEnabled, bool passEnabled, bool hintEnabled);
    void HideActionButtons();
    void DisableActionButtons();
    void ShowToolButtons(bool lastTurnEnabled, bool counterEnabled, bool sortEnabled);
    void HideToolButtons();
    void ShowArrows();
    void RefreshSideCounts();
    void StartPlayClock(WORD chair, BYTE ownClock, UINT seconds);
    UINT PlaySecondsFor(WORD chair) const;
    void ClearTurn();
    // CycleHint relies on this leaving m_hintCards[0] at 0, its sign for an empty buffer.
    void ClearHint();

    WORD MeChair() const { return GetMeChairID(); }
    // Adding 2 instead of subtracting 1 keeps the number from going below zero: for chair 0 the
    // left neighbour is (0 + 2) % 3 = 2.
    WORD LeftChair() const { return static_cast<WORD>((MeChair() + 2) % GAME_PLAYER); }
    WORD RightChair() const { return static_cast<WORD>((MeChair() + 1) % GAME_PLAYER); }
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    // A spectator never has a turn, even when watching the chair that is to move.
    bool IsOwnTurn() const { return !IsLookonMode() && m_currentChair == MeChair(); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }

    CRuleLogic m_gameLogic;
    CTableView m_tableView;
    CCardSearchLogic m_searchLogic;
    // Built with the engine; nothing opens it.
    CGameOptionDialog m_gameOptionDialog;

    BYTE m_handCount = 0;
    BYTE m_handCards[MAX_COUNT]{};
    BYTE m_cardCount[GAME_PLAYER]{};
    WORD m_bankerChair = INVALID_CHAIR;
    WORD m_bombMultiple = 1;
    WORD m_currentChair = INVALID_CHAIR;
    BYTE m_turnType = CT_INVALID;
    BYTE m_turnCount = 0;
    BYTE m_turnCards[MAX_COUNT]{};
    BYTE m_hintCount = 0;
    // The play the next hint has to beat: the turn's cards at first, then the hint shown last. A 0
    // in the first byte means empty.
    BYTE m_hintCards[MAX_COUNT]{};
    // Also decides whether the last-turn button has anything to show: below 1 there is no finished
    // round.
    LONG m_roundCount = 0;
    RoundCards m_roundHistory[ROUND_HISTORY]{};
    // OnLastTurnEnd redraws the table from this after the last round was shown, so it must hold
    // the plays made so far.
    RoundCards m_currentRound{};
    RoundCards m_previousRound{};
    BYTE m_playedPerValue[COUNTER_VALUES]{};
    BYTE m_remainingPerValue[COUNTER_VALUES]{};
    // Any value but 0 selects the male voice, so the initial 0xFF does too.
    BYTE m_maleVoice[GAME_PLAYER]{0xFF, 0xFF, 0xFF};
    BYTE m_timeoutCount = 0;
    DWORD m_leaveSeconds = 10;
    BYTE m_tickCount = 0;
    bool m_autoFinish = false;
    // Chooses what the quick-select buttons do: pick cards of a kind when set, search an answer to
    // the turn when not.
    bool m_freeLead = false;
    WORD m_faceUpSeat = 0;
    BYTE m_faceUpStep = 0;
    BYTE m_faceUpCard = 0;
    // Makes a special animation that runs out lead on to the end of the game instead of back to
    // the hand.
    bool m_gameEnded = false;
    BYTE m_endAnimationKind = 0;
    // By chair; a 1 for the own chair brings the task picture in place of the end animation.
    BYTE m_taskDone[GAME_PLAYER]{};
    int m_cardSpacing = 20;
    bool m_sortByValue = true;
    // The player's choice, not the window's state: an animation hides the counter without touching
    // this, and the restore reads it to bring the window back.
    bool m_counterShown = false;
    WORD m_roundLeader = INVALID_CHAIR;
    // Ticks of the running animation (and of the deal).
    BYTE m_animationCounter = 0;
};

} // namespace Corlith
