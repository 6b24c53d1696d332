// Ostrel's game engine: decodes the server's records into the rule model and the view, runs both
// players' clocks on its one-second timer, and sends the player's stones, passes, answers and requests.
// The view's buttons, the board window and the dialogs reach it through the messages of CTableView.h.
#pragma once

#include "BoardGame/RecordFile.h"
#include "CRuleLogic.h"
#include "CTableView.h"
#include "OstrelProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Ostrel {

// Window timer id that OnTimer handles itself; other ids go on to CTovrelEngine::OnTimer.
inline constexpr UINT_PTR IDI_GAME_TIMER = 100;
inline constexpr UINT GAME_TIMER_PERIOD = 1000;
// A game clock id, stopped through KillGameClock, while the one-second timer above is stopped
// through KillTimer.
inline constexpr WORD IDI_START_GAME = 101;
inline constexpr UINT START_SECONDS = 30;
inline constexpr UINT READY_WARN_SECONDS = 10;
// The comparison in OnTimer is inclusive and follows the decrement, so the warning sounds at 5, 4,
// 3, 2, 1 and 0 seconds left on the player's own turn.
inline constexpr WORD TIME_WARN_SECONDS = 5;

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
    // Ostrel has no option dialog: its three options are only read at start.
    virtual void ShowGameOption() {}

    // Writes the running game as a record file; false when the file cannot be written.
    bool SaveRecordFile(LPCWSTR path) const;

    // --- state, for the view and the tests ---
    CTableView& TableView() { return m_tableView; }
    const CRuleLogic& Model() const { return m_model; }
    const GoRules& Rules() const { return m_rules; }
    // The index is not checked here: chair must be below GAME_PLAYER, so INVALID_CHAIR has to be
    // ruled out before the call. Periods has the same precondition.
    const ChairClock& Clock(WORD chair) const { return m_clocks[chair]; }
    WORD Periods(WORD chair) const { return m_periods[chair]; }
    WORD BlackChair() const { return m_blackChair; }
    WORD CurrentChair() const { return m_currentChair; }
    bool Playing() const { return m_playing; }
    bool OwnMovePending() const { return m_ownMovePending; }
    bool SetterMode() const { return m_setterMode; }
    bool ConfirmMode() const { return m_confirmMode; }
    bool OwnCountRequest() const { return m_ownCountRequest; }
    bool OpponentCountRequest() const { return m_opponentCountRequest; }
    bool DoubleClick() const { return m_doubleClick; }
    bool ShowNumbers() const { return m_showNumbers; }
    bool AutoSave() const { return m_autoSave; }

protected:
    void OnTimer(UINT_PTR id) override;
    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCountMap(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessagePass(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRegret(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessagePeace(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageGiveUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSave(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRecord(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRegretAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessagePeaceAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageBoardClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRulesAccepted(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageCountAnswer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // --- records: each checks first, then acts ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubPlaceStone(const PlaceStoneRecord& record);
    bool OnSubPassStone(const PassStoneRecord& record);
    bool OnSubRegretResult(const RegretResultRecord& record);
    bool OnSubRegretFinish(const RegretFinishRecord& record);
    bool OnSubPeaceRefused();
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubRecordMoves(const void* data, WORD size);
    bool OnSubSetRules(const GoRules& rules, bool setter);
    bool OnSubCountRequest();
    bool OnSubCountRefused();
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);

    // --- own actions ---
    void OnStart();
    void OnCountMap();
    void OnPassStone();
    void OnRegretRequest();
    void OnPeaceRequest();
    void OnGiveUp();
    void OnSaveRecord();
    void OnOpenRecord();
    // Shared by the answers to a regret and a peace request; sub picks which of the two is sent,
    // and answer 1 means yes for a regret.
    void OnAnswer(WORD sub, BYTE answer);
    void OnBoardClick(BYTE x, BYTE y);
    void OnRulesAccepted();
    void OnCountAnswer(bool agree);

    // --- helpers ---
    void TurnOnOwnMove();
    void StopOwnPlay();
    void ApplyClocks(const WORD used[GAME_PLAYER], const WORD left[GAME_PLAYER]);
    void ShowClocks();
    void ResetClocks();
    void ShowCount(bool openDialog);
    void OpenRuleDialog(bool editable);
    void AutoSaveRecord();
    void Message(LPCWSTR text);
    void PlaySound(LPCWSTR name);
    // Guards the arrays indexed by chair. m_currentChair and m_blackChair can both hold
    // INVALID_CHAIR, so test them before using them as an index.
    static bool IsChair(WORD chair) { return chair < GAME_PLAYER; }
    static bool IsChairOrNobody(WORD chair) { return IsChair(chair) || chair == INVALID_CHAIR; }
    // Any chair other than m_blackChair counts as white, even while m_blackChair is still
    // INVALID_CHAIR. The result therefore means something only once black's chair is known, which
    // OnBoardClick checks before it asks for OwnColour.
    BYTE ColourOf(WORD chair) const { return chair == m_blackChair ? ColourBlack : ColourWhite; }
    BYTE OwnColour() const { return ColourOf(GetMeChairID()); }
    // Turns false as soon as an own move or pass sets m_currentChair to INVALID_CHAIR, which
    // blocks a second action in the same turn.
    bool IsOwnTurn() const { return !IsLookonMode() && m_currentChair == GetMeChairID(); }
    // Either a main time or a byo-yomi length is enough. When both are zero OnTimer leaves the
    // remaining time alone but still adds up the used seconds.
    bool Timed() const { return m_rules.byoYomiSeconds > 0 || m_rules.mainTime > 0; }
    // Without a main time a player begins directly in byo-yomi: main time 0 with periods of 30
    // gives 30, main time 600 with periods of 30 gives 600.
    WORD StartSeconds() const { return m_rules.mainTime != 0 ? m_rules.mainTime : m_rules.byoYomiSeconds; }

    // Holds zeros until rules arrive; OnRulesAccepted replaces the whole record with what the rule
    // dialog holds.
    GoRules m_rules = ZeroedRecord<GoRules>();
    bool m_doubleClick = false;
    bool m_showNumbers = false;
    bool m_autoSave = false;
    // Set by OnBoardClick when the player's stone is already in the model and on the board
    // although the server has not yet answered.
    bool m_ownMovePending = false;
    // With this or m_setterMode set, OnStart opens the rule dialog instead of waiting. The dialog
    // is editable in setter mode, and only the setter sends the rules along with the ready
    // message.
    bool m_confirmMode = false;
    bool m_setterMode = false;
    bool m_playing = false;
    // Set when the player agrees to a count, so that agreeing again sends nothing more.
    bool m_ownCountRequest = false;
    // While this is false, cancelling the count dialog stays a local matter; a refusal goes out
    // only when there is a request to refuse.
    bool m_opponentCountRequest = false;
    bool m_saveHintShown = false;
    WORD m_blackChair = INVALID_CHAIR;
    // Chair whose clock is running. INVALID_CHAIR means nobody is to move: OnTimer then skips the
    // tick and own stones and passes are turned down.
    WORD m_currentChair = INVALID_CHAIR;
    // Indexed by the server's chair number, not by the place on screen; convert with
    // SwitchViewChairID before handing a clock to the view.
    ChairClock m_clocks[GAME_PLAYER]{};
    // Byo-yomi periods left, per chair: the server grants each player the rules' count.
    WORD m_periods[GAME_PLAYER]{};
    // The record dialog inside the view is given a pointer to this model. Members are destroyed in
    // reverse order, so keep it declared before m_tableView to let it outlive the view.
    CRuleLogic m_model;
    CTableView m_tableView;
};

} // namespace Ostrel
