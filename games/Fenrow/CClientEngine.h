// Fenrow's game engine: decodes the server's records, keeps the hand, the tricks and the calls, runs
// the deal, the clocks and the animations, and sends the player's calls, burials and plays. The view
// draws what the engine writes into it; its buttons and the hand control reach the engine through the
// engine messages below.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "FenrowProtocol.h"
#include "tovrel/CTovrelEngine.h"

#include <string>

namespace Fenrow {

// Frame clocks.
inline constexpr WORD IDI_BURY = 100;
// Clock numbers are passed to SetGameClock together with a chair. They need to differ from each
// other, because the clock events identify a clock by this number.
inline constexpr WORD IDI_CALL = 101;
inline constexpr WORD IDI_PLAY = 102;
inline constexpr WORD IDI_KICK = 103;
inline constexpr WORD IDI_FREE = 154;
inline constexpr WORD IDI_CONTINUE = 1021;

// Clock lengths in whole seconds, the unit SetGameClock takes, whereas the timer intervals further
// down are in milliseconds.
inline constexpr UINT BURY_SECONDS = 60;
inline constexpr UINT CALL_SECONDS = 5;
inline constexpr UINT PLAY_SECONDS = 25;
inline constexpr UINT KICK_SECONDS = 25;
inline constexpr UINT FREE_SECONDS = 30;
inline constexpr UINT DELAY_SECONDS = 5;

// Window timers of the engine.
inline constexpr UINT_PTR IDT_ANIMATION = 150;
// Each timer needs its own number: calling SetTimer with one already in use replaces that timer
// instead of adding another.
inline constexpr UINT_PTR IDT_MARQUEE = 151;
inline constexpr UINT_PTR IDT_LEVEL_START = 153;
inline constexpr UINT_PTR IDT_RESULT_BUTTONS = 155;
inline constexpr UINT_PTR IDT_LAST_TRICK_BACK = 1002;
inline constexpr UINT_PTR IDT_BOTTOM_HIDE = 1004;
inline constexpr UINT_PTR IDT_READY_CHECK = 1005;
inline constexpr UINT_PTR IDT_DEAL = 1006;
inline constexpr UINT_PTR IDT_THROW_FAIL = 1007;

// Milliseconds for SetTimer. An interval of 80 gives about 12 animation steps a second, and 500
// gives two marquee steps.
inline constexpr UINT ANIMATION_INTERVAL = 80;
inline constexpr UINT MARQUEE_INTERVAL = 500;
inline constexpr UINT RESULT_DELAY = 2000;
inline constexpr UINT DISPLAY_DELAY = 4000;
inline constexpr UINT READY_INTERVAL = 1000;
// Sets the pace of dealing: ten steps at 300 ms take three seconds.
inline constexpr UINT DEAL_INTERVAL = 300;
inline constexpr UINT THROW_FAIL_DELAY = 1000;

// Frame animations (AniKind).
inline constexpr BYTE ANI_WAITING = 1;
inline constexpr BYTE ANI_GAME_START = 2;
inline constexpr BYTE ANI_TRACTOR = 3;
inline constexpr BYTE ANI_SANLUN = 4;
inline constexpr BYTE ANI_THROW = 5;
inline constexpr BYTE ANI_LEVEL_CHANGE = 6;
inline constexpr BYTE ANI_LEVEL_DIGITS = 7;
inline constexpr BYTE ANI_FINAL = 8;

inline constexpr BYTE TIMEOUTS_TO_QUIT = 3;
inline constexpr BYTE NO_CALL_CODE = 96;

// Engine arrays are indexed by chair, the number the server uses, while the view's table rows are
// indexed by seat as seen from this client. SeatOf converts between them, and mixing the two would
// draw cards at the wrong player. The record checks guard the array sizes, so handlers can copy by
// count.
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
    bool AllowBackGroundSound(bool allow) override;

    // Gives out the engine's own view for direct changes; the reference is valid only as long as
    // the engine exists.
    CTableView& TableView() { return m_tableView; }
    const CRuleLogic& RuleLogic() const { return m_ruleLogic; }

    // --- state, for the tests ---
    BYTE MusicOn() const { return m_musicOn; }
    DWORD ShowingLastTrick() const { return m_showingLastTrick; }
    WORD ThrowChair() const { return m_throwChair; }
    DWORD AllowLookonCards() const { return m_allowLookonCards; }
    WORD WaitingChair() const { return m_waitingChair; }
    BYTE TimeoutCount() const { return m_timeoutCount; }
    BYTE LeadCount() const { return m_leadCount; }
    // Points into the engine, so the contents change with later events. Only the first LeadCount
    // entries are meaningful. HandCards, TrickCards and CallCards follow the same rule with their
    // own counts.
    const BYTE* LeadCards() const { return m_leadCards; }
    BYTE DealCount() const { return m_dealCount; }
    BYTE DealIndex() const { return m_dealIndex; }
    BYTE HandCount() const { return m_handCount; }
    const BYTE* HandCards() const { return m_handCards; }
    // The chair is used as an index without a check, so it must be a table chair. This applies to
    // the other accessors that take a chair as well.
    BYTE TrickCount(WORD chair) const { return m_trickCount[chair]; }
    const BYTE* TrickCards(WORD chair) const { return m_trickCards[chair]; }
    BYTE PrevTrickCount(WORD chair) const { return m_prevTrickCount[chair]; }
    WORD CurrentChair() const { return m_currentChair; }
    BYTE CallCount() const { return m_callCount; }
    const BYTE* CallCards() const { return m_callCards; }
    BYTE TrickOver() const { return m_trickOver; }
    BYTE LevelFrom() const { return m_levelFrom; }
    BYTE LevelTo() const { return m_levelTo; }
    DWORD LevelFrames() const { return m_levelFrames; }
    DWORD ContinueSeconds() const { return m_continueSeconds; }
    BYTE ChairFlag(WORD chair) const { return m_chairFlags[chair]; }
    BYTE Gender(WORD chair) const { return m_gender[chair]; }
    BYTE MatchOver() const { return m_matchOver; }
    BYTE ReadyMode() const { return m_readyMode; }
    DWORD QuitRule() const { return m_quitRule; }
    DWORD QuitLevelLimit() const { return m_quitLevelLimit; }

protected:
    // Reached through ON_WM_TIMER in the message map, with one of the IDT_ numbers as id.
    void OnTimer(UINT_PTR id) override;

    // This and the handlers below are bound by ON_MESSAGE, so their parameter and return types
    // have to stay as they are.
    LRESULT OnCardClick(WPARAM index, LPARAM raised);
    LRESULT OnRightClick(WPARAM index, LPARAM fromHand);
    LRESULT OnLeaveResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelayClock(WPARAM wParam, LPARAM lParam);
    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnTipCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuryCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnOutCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnLastRound(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowBottom(WPARAM wParam, LPARAM lParam);
    LRESULT OnCallTrump(WPARAM code, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a failed check rejects the record unchanged ---
    static bool IsCardList(const BYTE* cards, int count);
    static bool IsBottomList(const BYTE bottom[BOTTOM_COUNT]);
    // For fields where nobody may be set yet. Code that accepts such a chair has to test it again
    // before using it as an index.
    static bool IsChairOrNone(WORD chair) { return IsTableChair(chair) || chair == INVALID_CHAIR; }
    static bool IsLevel(BYTE level) { return level >= 1 && level <= LEVEL_HIGHEST; }
    // Records and the engine use different codes for the ace. Team levels pass through here when a
    // status record is stored, after IsLevel has checked the received value; every other level is
    // kept unchanged.
    static BYTE StoredLevel(BYTE level) { return level == LEVEL_ACE ? LEVEL_ACE_STORED : level; }
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckCallTrump(const CallTrumpRecord& record) const;
    // Depends on engine state as well as on the record: the hand count and a banker already known
    // decide whether the bottom cards fit.
    bool CheckBanker(const BankerRecord& record) const;
    bool CheckOutCard(const OutCardRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckStatusDeal(const StatusDealRecord& record) const;
    bool CheckStatusCalled(const StatusCalledRecord& record) const;
    bool CheckStatusBury(const StatusBuryRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;

    // --- the server's records (CClientEngineRecords.cpp) ---
    bool OnSubGameStart(const GameStartRecord& record);
    // The record handlers are entered only after the matching check has passed, so they may rely
    // on its counts and chairs. A new caller would have to run that check first.
    bool OnSubCallTrump(const CallTrumpRecord& record);
    bool OnSubCallWindow();
    bool OnSubBankerInfo(const BankerRecord& record);
    bool OnSubPlayBegin(const PlayBeginRecord& record);
    bool OnSubOutCard(const OutCardRecord& record);
    bool OnSubBuryDone(const BuryDoneRecord& record);
    bool OnSubShowAllCards(const ShowAllRecord& record);
    bool OnSubScoreCards(const ScoreCardsRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubThrowFail(const BYTE* data, WORD size);
    void AnnounceLead(WORD chair, const BYTE* cards, BYTE count, BYTE type);
    void AnnounceJokers(WORD chair, const BYTE* cards, BYTE count);

    // --- status records ---
    bool RefuseLookon(DWORD allowLookon);
    // The only status handler that does not end in FinishStatus, since no hand is in progress and
    // the ready check has to run instead.
    bool OnStatusFree(const StatusFreeRecord& record);
    // Takes the fields that the deal, called and bury records have in common. It must precede
    // TakeHand.
    void TakeCallState(WORD banker, WORD caller, BYTE color, const BYTE levels[2], DWORD allowLookon,
                       const BYTE gender[GAME_PLAYER]);
    bool OnStatusDeal(const StatusDealRecord& record);
    bool OnStatusCalled(const StatusCalledRecord& record);
    bool OnStatusBury(const StatusBuryRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    // Called last by the handlers for a game in progress, after the view has been filled.
    void FinishStatus();

    // --- clocks, timers and actions (CClientEngineActions.cpp) ---
    bool OnBuryClockTick(UINT secondsLeft);
    bool OnPlayClockTick(WORD chair, UINT secondsLeft);
    bool OnKickClockTick(WORD chair, UINT secondsLeft);
    bool OnContinueClockTick(WORD chair, UINT secondsLeft);
    // Counts the users present and ready at the four chairs; sets WaitingChair.
    bool ThreeReadyOfFour();
    void OnAnimationStep();
    void StepAnimation(DWORD frames, int step, int x, int y);
    void StepLevelDigits();
    void ShowResultDisplay(bool finalEnded);
    void EnableResultButtons();
    void OnMarqueeStep();
    void OnReadyCheck();
    void OnDealStep();
    void OnLastTrickBack();
    void OnThrowFailFinished();
    void StartAnimation(BYTE kind);
    void StopAnimation();
    void KillAllClocks();
    void UpdateCallButtons();
    void ShowHandCards(const BYTE* cards, BYTE count);
    // TakeHand calls this after sorting, so the hand control follows m_handCards.
    void RefreshHandCards();
    void PlayCards(const BYTE* cards, BYTE count);
    void UpdateOutButton();
    void AutoPlayCards();

    // --- helpers ---
    void StartPlayClock(WORD chair);
    // Like StartPlayClock, ignores an invalid chair and moves the clock of a flagged chair to the
    // own one.
    void StartBuryClock(WORD chair);
    // With disable false the buttons are only hidden and keep their enabled state for the next
    // time they are shown.
    void HideCallButtons(bool disable);
    void SetLastTrickButtons(bool show, bool enable);
    // Writes only to the view and replaces the whole row of that seat; a count of zero empties it.
    void ShowSeatCards(WORD chair, const BYTE* cards, BYTE count);
    void MoveTrickToPrevious();
    void ClearTrick();
    void TakeChairFlags(const BYTE flags[GAME_PLAYER]);
    void TakeGender(const BYTE gender[GAME_PLAYER]);
    void SetRuleLevel(BYTE level);
    void TakeHand(const BYTE* cards, BYTE count);
    // Returns how many cards were really taken out, which lets a caller compare it with the number
    // it asked for.
    BYTE RemoveFromHand(const BYTE* cards, BYTE count);
    void AddNotice(LPCWSTR text);
    void PostQuit();
    void PlayRandomMusic();
    void PlayVoice(WORD chair, const char* name);
    void PlayVoiceVariant(WORD chair, const char* stem, int variants);
    void PlayEffect(const char* name);
    void ResetGameState();

    WORD MeChair() const { return GetMeChairID(); }
    // The result depends on the own chair. Callers test for INVALID_CHAIR first and keep that
    // value instead of converting it.
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    bool IsOwnChair(WORD chair) const { return chair == MeChair(); }
    void Repaint() { m_tableView.InvalidGameView(0, 0, 0, 0); }

    CTableView m_tableView;
    CRuleLogic m_ruleLogic;

    // Remembers whether music was started. A table reset leaves it alone, so the setting carries
    // over from hand to hand.
    BYTE m_musicOn = 0;
    DWORD m_showingLastTrick = 0;
    WORD m_throwChair = INVALID_CHAIR;
    // Taken from the status records of a running game. ResetGameState does not restore the default
    // of 1.
    DWORD m_allowLookonCards = 1;
    WORD m_waitingChair = INVALID_CHAIR;
    BYTE m_timeoutCount = 0;
    // Number of valid entries in m_leadCards, at most PLAY_COUNT; the record check enforces this
    // before the copy.
    BYTE m_leadCount = 0;
    BYTE m_leadCards[PLAY_COUNT]{};
    BYTE m_dealCount = 0;
    // Twice the size of a full deal, while a status record fills at most the first DEAL_COUNT
    // entries.
    BYTE m_dealCards[2 * DEAL_COUNT]{};
    BYTE m_dealIndex = 0;
    BYTE m_handCount = 0;
    // Sorted by the current rules, with entries past m_handCount kept at zero. The size has to
    // cover a dealt hand plus the bottom cards the banker picks up.
    BYTE m_handCards[HAND_COUNT]{};
    BYTE m_trickCount[GAME_PLAYER]{};
    // One row for each chair, holding the whole play even when the view's row shows less.
    // ClearTrick empties it together with m_trickCount.
    BYTE m_trickCards[GAME_PLAYER][PLAY_COUNT]{};
    BYTE m_prevTrickCount[GAME_PLAYER]{};
    // The trick before the current one, filled by MoveTrickToPrevious or from a play status
    // record.
    BYTE m_prevTrickCards[GAME_PLAYER][PLAY_COUNT]{};
    WORD m_currentChair = INVALID_CHAIR;
    BYTE m_callCount = 0;
    BYTE m_callCards[CALL_COUNT]{};
    BYTE m_trickOver = 0;
    // These three level change fields are not cleared by ResetGameState, so their values outlast a
    // table reset.
    BYTE m_levelFrom = 0;
    BYTE m_levelTo = 0;
    DWORD m_levelFrames = 0;
    // ResetGameState sets the same 30 again; a new starting value has to be changed in both
    // places.
    DWORD m_continueSeconds = 30;
    // Nonzero makes the play and bury clocks of that chair run on the own chair.
    BYTE m_chairFlags[GAME_PLAYER]{};
    // Holds the same unknown value that ResetGameState writes. The chairs are spelled out because
    // a single 0xFF would set only the first entry and leave the others at zero.
    BYTE m_gender[GAME_PLAYER]{0xFF, 0xFF, 0xFF, 0xFF};
    BYTE m_matchOver = 0;
    BYTE m_readyMode = 1;
    // The quit rule and level limit arrive only with the free status record. Until then these
    // defaults apply, and a reset keeps whatever was received.
    DWORD m_quitRule = 1;
    DWORD m_quitLevelLimit = 0;
};

} // namespace Fenrow
