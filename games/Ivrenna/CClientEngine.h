// Ivrenna's game engine: decodes the server's records, mirrors the amounts the server sends, offers the
// buttons those amounts allow, sends the player's choice, runs the clocks and shows the end of a hand.
// The server decides every amount, turn and result.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "IvrennaProtocol.h"
#include "tovrel/CTovrelEngine.h"

namespace Ivrenna {

// Frame clocks.
inline constexpr WORD IDI_START_GAME = 200;
// When this clock reaches zero on the player's own turn, the engine gives up the hand for them.
inline constexpr WORD IDI_USER_ACTION = 201;
inline constexpr UINT CLOCK_SECONDS = 30;
// The warning sounds once per tick from this many seconds down to 1.
inline constexpr UINT WARN_SECONDS = 3;

// Holds the client's copy of one table together with the view that shows it. The state is written
// from checked records and cleared by OnEngineReset; the accessors below only read it. A chair of
// INVALID_CHAIR means no one, both for the own seat and for the banker and current player.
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
    // Runs the option dialog; nothing in the client calls it and nothing it answers is applied.
    virtual void ShowGameOption();

    CTableView& TableView() { return m_tableView; }

    // --- the hand's state ---
    WORD MeChair() const { return m_meChair; }
    WORD BankerChair() const { return m_bankerChair; }
    WORD CurrentChair() const { return m_currentChair; }
    bool ShowCardsAllowed() const { return m_showCardsAllowed != 0; }
    bool ShowDown() const { return m_showDown != 0; }
    INT64 CellScore() const { return m_cellScore; }
    INT64 FollowScore() const { return m_followScore; }
    INT64 MaxScore() const { return m_maxScore; }
    INT64 MinAddScore() const { return m_minAddScore; }
    // The chair is used as an index without a check, here and in the other accessors that take
    // one, so callers must pass a table chair.
    INT64 StreetScore(WORD chair) const { return m_streetScore[chair]; }
    INT64 HandScore(WORD chair) const { return m_handScore[chair]; }
    INT64 PotScore() const { return m_potScore; }
    bool Playing(WORD chair) const { return m_playing[chair] != 0; }
    bool AutoStart() const { return m_autoStart != FALSE; }
    INT64 EndScore(WORD chair) const { return m_endScore[chair]; }
    // Points into the engine's own array, so the contents change with later records and are zeroed
    // by a reset.
    const BYTE* BoardCards() const { return m_boardCards; }
    const BYTE* HandCards(WORD chair) const { return m_handCards[chair]; }
    const BYTE* BestCards(WORD chair) const { return m_bestCards[chair]; }

protected:
    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeave(WPARAM wParam, LPARAM lParam);
    // Also called directly with zeros by OnEventClockTick when the action clock runs out, so it
    // cannot count on a button having been pressed.
    LRESULT OnGiveUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnFollow(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowHand(WPARAM wParam, LPARAM lParam);
    LRESULT OnResultClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnAutoStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnSeatButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGameEndDisplay(WPARAM wParam, LPARAM lParam);
    LRESULT OnSendCardFinish(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowCards(WPARAM wParam, LPARAM lParam);
    // wParam and lParam both hold the wheel's amount, cut to 32 bits by the control.
    LRESULT OnMaxScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnMinScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideAddScore(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    static bool AreCards(const BYTE* cards, int count);
    // The checks are const and leave the engine's state alone, so they can run before any handler
    // has touched it.
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckAddScore(const AddScoreRecord& record) const;
    bool CheckSendCard(const SendCardRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;

    // --- status restores ---
    void TakeTableFromFrame();
    bool OnStatusFree(const StatusFreeRecord& record);
    // Needs a record that has passed CheckStatusPlay, because it uses the board round as a card
    // count without testing it again.
    bool OnStatusPlay(const StatusPlayRecord& record);

    // --- game records ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubAddScore(const AddScoreRecord& record);
    bool OnSubGiveUp(const GiveUpRecord& record);
    bool OnSubSendCard(const SendCardRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubShowCard(const ShowCardRecord& record);
    void EndBettingRound();
    void ShowResultWindow(INT64 score);

    // --- the player's actions and the buttons ---
    void UpdateControls();
    void HideControls();
    void AddOwnScore(INT64 amount, bool flyChips);
    bool AllInStillOffered() const;
    void ClearTable();
    void ShowStartButtons();
    void PlaySound(LPCWSTR name);
    void PostCloseToMainWindow();
    // Sets a clock of CLOCK_SECONDS for a table chair and ignores any other chair.
    void StartClock(WORD chair, WORD clockId);
    void WriteEndLines();

    // The test of m_meChair matters when the player has no seat: without it, INVALID_CHAIR would
    // equal INVALID_CHAIR, and no one's turn would pass for the player's own.
    bool IsOwnChair(WORD chair) const { return IsTableChair(m_meChair) && chair == m_meChair; }
    // False for a spectator even when the watched chair is to act, so the action buttons are not
    // offered to them.
    bool IsOwnTurn() const { return !IsLookonMode() && IsOwnChair(m_currentChair); }
    void Repaint() { m_tableView.RefreshView(); }

    // Read again from the frame on each status restore, game message and lookon change. For a
    // spectator it is the watched chair.
    WORD m_meChair = INVALID_CHAIR;
    WORD m_bankerChair = INVALID_CHAIR;
    WORD m_currentChair = INVALID_CHAIR;
    BYTE m_showCardsAllowed = 0;
    BYTE m_showDown = 0;
    INT64 m_cellScore = 0;
    INT64 m_followScore = 0;
    // Taken from the play status on a restore and not cleared by OnEngineReset.
    INT64 m_maxScore = 0;
    INT64 m_minAddScore = 0;
    INT64 m_streetScore[GAME_PLAYER]{};
    INT64 m_handScore[GAME_PLAYER]{};
    INT64 m_potScore = 0;
    // Nonzero for chairs that take part in the hand; a restore gives cards and chips only to
    // these.
    BYTE m_playing[GAME_PLAYER]{};
    BOOL m_autoStart = FALSE;
    // Survives OnEngineReset, so the scores of the last hand can still be read afterwards.
    INT64 m_endScore[GAME_PLAYER]{};
    BYTE m_boardCards[BOARD_COUNT]{};
    // Indexed by table chair, not by view seat. A restore in mid-hand fills the own row alone.
    BYTE m_handCards[GAME_PLAYER][HOLE_COUNT]{};
    BYTE m_bestCards[GAME_PLAYER][HAND_CARD_COUNT]{};
    CRuleLogic m_gameLogic;
    // Receives pointers to the card arrays above through SetDealSource. As the last member it is
    // destroyed first, so those arrays outlive it.
    CTableView m_tableView;
};

} // namespace Ivrenna
