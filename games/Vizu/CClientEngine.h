// Vizu's game engine: decodes the server's records, keeps the table state, drives the view and its card
// rows, runs the clocks, and sends the player's answers, plays and passes.
#pragma once

#include "CHistoryScore.h"
#include "CPlayHistory.h"
#include "CRuleLogic.h"
#include "CTableView.h"
#include "VizuProtocol.h"
#include "tovrel/CTovrelEngine.h"
#include "zplay/IZPlayer.h"

namespace Vizu {

// Frame clocks.
inline constexpr WORD IDI_OUT_CARD = 200;
// The ids from IDI_OUT_CARD to IDI_DOUBLE form an unbroken run, because OnEventClockTick accepts a
// clock by testing that range and treats whatever is left after its named cases as IDI_DOUBLE. A
// new id inside the range needs a case of its own there.
inline constexpr WORD IDI_START_GAME = 201;
inline constexpr WORD IDI_CALL_BANKER = 202;
inline constexpr WORD IDI_ROB_BANKER = 203;
inline constexpr WORD IDI_DOUBLE = 204;

// Window timers.
inline constexpr UINT_PTR IDI_NEW_ROUND = 300;
inline constexpr UINT_PTR IDI_LAST_ROUND = 301;
// Milliseconds, as SetTimer takes them, so the last round gets a timer of 3 seconds.
inline constexpr UINT PAUSE_MS = 3000;

// Handlers such as OnOutCard and OnPassCard make the player's moves, and the clock ticks call the
// same handlers when time runs out, so a manual and an automatic move take one path. They share
// m_state, where hands are indexed by chair, while the rows and marks of m_view are indexed by
// view seat; SeatOf converts from one to the other.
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
    void OnEventUserStatus(IClientUserItem* user, bool lookon) override;
    bool AllowBackGroundSound(bool allow) override;

    CTableView& TableView() { return m_view; }
    CPlayHistory& PlayHistory() { return m_playHistory; }
    CHistoryScore& HistoryScore() { return m_historyScore; }

    // Operations the handlers share.
    void PlayVoice(WORD chair, const char* name, int kind);
    void PlayCardTypeVoice(WORD chair, const BYTE cards[], BYTE count);
    bool CanPlayRaisedCards();
    void UpdateQuickSelectButtons();
    bool HideLastRound();
    bool AutoPlayCards();
    void UpdateMultiplier();
    void CheckReadyClock();

    // --- state, for the view and the tests ---
    struct State {
        // Own turns that ran out since the last play or trustee toggle; the third one turns
        // trustee on.
        int timeoutCount = 0;
        bool trusteeOn = false;
        // True while the played rows show the previous round; a play or a pass calls HideLastRound
        // first to bring the current one back.
        bool lastRoundShown = false;
        BYTE sortMode = ST_BY_VALUE;
        BYTE showCardFlag[GAME_PLAYER] = {};
        BYTE callResult[GAME_PLAYER] = {};
        BYTE robResult[GAME_PLAYER] = {};
        BYTE doubleState[GAME_PLAYER] = {};
        BYTE bombCount = 0;
        WORD bankerChair = NO_CHAIR;
        // Set to NO_CHAIR as soon as the player has played or passed, which makes IsMyTurn and
        // CanPlayRaisedCards false at once.
        WORD currentChair = NO_CHAIR;
        WORD totalMultiplier = 1;
        WORD initialMultiple = 1;
        WORD showCardMultiple = 1;
        WORD robMultiple = 1;
        WORD backCardMultiple = 1;
        WORD bombMultiple = 1;
        WORD springMultiple = 1;
        WORD extraMultiple = 1;
        WORD pendingLeader = NO_CHAIR;
        WORD priorityChair = NO_CHAIR;
        // Lengths of the phase clocks; under trustee the seconds left are compared with them to
        // tell how long a clock has run.
        ClockSeconds clocks = {};
        // Next entry of hintResult to raise; it wraps to 0 after the last one.
        BYTE hintIndex = 0;
        // Plays found by FillHints for this turn. Automatic play takes entry 0, and the hint
        // button steps through the rest.
        CardSearchResult hintResult = {};
        // Kind whose plays quickResult holds, or -1 when nothing is cached and the next press must
        // search the hand.
        int quickKind = -1;
        BYTE quickIndex = 0;
        CardSearchResult quickResult = {};
        // Number of cards to beat in turnCards; 0 means the player leads and may play any valid
        // type.
        BYTE turnCount = 0;
        BYTE turnCards[MAX_CARD_COUNT] = {};
        // The first handCount entries of a chair's row are the cards held; the rest carry no
        // meaning.
        BYTE handCards[GAME_PLAYER][MAX_CARD_COUNT] = {};
        BYTE handCount[GAME_PLAYER] = {};
        DWORD baseScore = 0;
    };
    const State& GetState() const { return m_state; }
    const WORD* VoiceSets() const { return m_voiceSet; }
    bool MusicOn() const { return m_musicOn; }

protected:
    void OnTimer(UINT_PTR id) override;

    LRESULT OnStart(WPARAM, LPARAM);
    LRESULT OnStartShowCard(WPARAM, LPARAM);
    LRESULT OnOutCard(WPARAM, LPARAM);
    LRESULT OnPassCard(WPARAM, LPARAM);
    LRESULT OnHint(WPARAM, LPARAM);
    LRESULT OnShowCard(WPARAM, LPARAM);
    LRESULT OnCallBanker(WPARAM, LPARAM);
    LRESULT OnRobBanker(WPARAM, LPARAM);
    LRESULT OnDouble(WPARAM, LPARAM);
    LRESULT OnCheckOutButton(WPARAM, LPARAM);
    LRESULT OnSortCard(WPARAM, LPARAM);
    LRESULT OnLastRound(WPARAM, LPARAM);
    LRESULT OnTrustee(WPARAM, LPARAM);
    LRESULT OnCallPhase(WPARAM, LPARAM);
    LRESULT OnDoublePhase(WPARAM, LPARAM);
    LRESULT OnQuickSelect(WPARAM, LPARAM);
    LRESULT OnCardsLanded(WPARAM, LPARAM);
    LRESULT OnLastTurnAvailable(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Server records.
    bool OnSubGameStart(const void* data, WORD size);
    bool OnSubCallResult(const void* data, WORD size);
    bool OnSubBankerInfo(const void* data, WORD size);
    bool OnSubRobResult(const void* data, WORD size);
    bool OnSubDoubleResult(const void* data, WORD size);
    bool OnSubShowCard(const void* data, WORD size);
    bool OnSubOutCard(const void* data, WORD size);
    bool OnSubPassCard(const void* data, WORD size);
    bool OnSubPlayBegin(const void* data, WORD size);
    bool OnSubGameEnd(const void* data, WORD size);
    bool OnSubBaseScore(const void* data, WORD size);

    bool OnStatusFree(const void* data, WORD size);
    bool OnStatusCall(const void* data, WORD size);
    bool OnStatusRob(const void* data, WORD size);
    bool OnStatusDouble(const void* data, WORD size);
    bool OnStatusPlay(const void* data, WORD size);
    // The steps every phase record shares after its fields are stored.
    void RestoreHands(BYTE status);
    void RestoreOwnButtons(BYTE status);
    void RestoreHistory(const HistoryRecord& history);
    template <class Record> bool IsDealtHandsRecord(const Record& record) const;
    template <class Record> void TakeDealtHands(const Record& record);
    void FinishPhaseRestore(BYTE status, const HistoryRecord& history);
    void StartPhaseClock(BYTE status);
    void ApplyLookonRestrictions();

    // Turns.
    void BeginOwnTurn(bool canPass);
    void FillHints();
    void NewRound();
    void PlayEffectsOf(WORD chair, const BYTE cards[], BYTE count, bool follows);
    void ShowRound(bool previous);
    void HidePlayButtons();
    void EmptySeatForTurn(WORD chair, bool robAndDouble);
    void SetOwnHand(BYTE mode);

    // Helpers.
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    WORD Me() const { return GetMeChairID(); }
    bool Playing() const { return !IsLookonMode(); }
    // False in look-on mode whatever the chair, which keeps AutoPlayCards from acting there.
    bool IsMyTurn() const { return Playing() && m_state.currentChair == Me(); }
    void PlaySound(LPCWSTR name);
    void PlayGenderSound(WORD chair, LPCWSTR boy, LPCWSTR girl);
    void Activate();
    void Repaint() { m_view.InvalidGameView(0, 0, 0, 0); }
    void SortHand(WORD chair, BYTE mode);
    void ShowHandRow(WORD chair);

    State m_state;
    // Zero-based: PlayVoice adds one to get the folder name, so set 0 is read from folder 1.
    WORD m_voiceSet[GAME_PLAYER] = {NO_CHAIR, NO_CHAIR, NO_CHAIR};
    bool m_musicOn = false;
    CPlayHistory m_playHistory;
    CHistoryScore m_historyScore;
    CRuleLogic m_logic;
    CTableView m_view;
    // While this is null PlayVoice returns early, and the game goes on without voices.
    IZPlayer* m_player = nullptr;
};

} // namespace Vizu
