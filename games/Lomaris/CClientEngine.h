// Lomaris's game engine: the rule handshake, the moves in both directions, the local game clocks, the
// take-back and draw requests, the game end and browsing back through the moves. The own move is
// applied at once and the server's echo of it is skipped.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "LomarisProtocol.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelEngine.h"

#include <string>

namespace Lomaris {

// The engine's window timer of the game clocks and the frame's get-ready clock.
inline constexpr UINT_PTR IDI_GAME_TIME = 100;
inline constexpr WORD IDI_START_GAME = 200;
inline constexpr UINT START_GAME_SECONDS = 90;

// The file name the save dialog proposes: both nicknames (without "\", "/" and control characters),
// the month and the day.
std::u16string ProposedRecordName(const std::u16string& name0, const std::u16string& name1, WORD month,
                                  WORD day);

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
    bool AllowBackGroundSound(bool allow) override;
    // The option dialog, modal: the sound and look-on switches. Nothing in the client calls it.
    virtual void ShowGameOption();

    CTableView& TableView() { return m_tableView; }
    const CRuleLogic& RuleLogic() const { return m_ruleLogic; }
    const GameRules& Rules() const { return m_rules; }
    WORD RedChair() const { return m_redChair; }
    WORD CurrentChair() const { return m_currentChair; }
    BYTE MeColour() const { return m_meColour; }
    bool GameTimePhase() const { return m_gameTimePhase; }
    bool MustConfirmRules() const { return m_mustConfirmRules; }
    bool SetsRules() const { return m_setsRules; }
    WORD ShownStep() const { return m_shownStep; }
    const ChairClock& Clock(WORD chair) const { return m_clocks[chair]; }
    const std::u16string Name(WORD chair) const { return m_names[chair]; }
    CPoint Selection() const { return {m_selectX, m_selectY}; }

protected:
    void OnTimer(UINT_PTR id) override;

    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnPeaceRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnRegretRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnGiveUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenRecord(WPARAM wParam, LPARAM lParam);
    LRESULT OnSaveRecord(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowStep(WPARAM wParam, LPARAM lParam);
    LRESULT OnRulesAccepted(WPARAM wParam, LPARAM lParam);
    LRESULT OnRulesCancelled(WPARAM wParam, LPARAM lParam);
    LRESULT OnRegretAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnBoardClick(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- the status records and the rule handshake ---
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);
    bool OnSubRules(const RulesRecord& record, bool setsRules);
    void OpenRuleDialog();
    void ShowRules();

    // --- the game ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubMoveChess(const MoveChessRecord& record);
    bool OnSubRegretResult(const RegretResultRecord& record);
    bool OnSubRegretFinish(const RegretFinishRecord& record);
    bool OnSubRequest(BYTE type);
    bool OnSubPeaceRefused();
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubRecordMoves(const BYTE* data, WORD size);
    void ApplyMove(int x0, int y0, int x1, int y1);
    void DropSelection();
    void EnableOwnTurn();
    void OnGameTimeTick();
    float WinRate(WORD chair, BYTE reason, BYTE shownReason, INT64 score) const;
    void PlayEndSound(INT64 ownScore);

    // --- what the view shows ---
    void ShowClock(WORD chair);
    void ShowStepButtons(WORD step);
    void ShowLivePosition();
    void MarkRedChair();
    void MarkCurrentChair();
    void CopyNames();
    void SetButtonState(CWnd& button, bool enabled);
    void ShowStartButton(bool enabled);
    void PlaySound(LPCWSTR name);
    void PostCloseToMainWindow();
    void SystemText(LPCWSTR text);
    void Repaint() { m_tableView.RefreshView(); }

    WORD MeChair() const { return GetMeChairID(); }
    WORD OtherChair() const { return static_cast<WORD>((MeChair() + 1) % GAME_PLAYER); }
    WORD ViewChair(WORD chair) const;
    bool IsOwnTurn() const { return !IsLookonMode() && m_currentChair == MeChair(); }

    GameRules m_rules{};
    WORD m_redChair = INVALID_CHAIR;
    WORD m_currentChair = INVALID_CHAIR;
    BYTE m_meColour = COLOUR_RED;
    BYTE m_selectX = NO_SQUARE;
    BYTE m_selectY = NO_SQUARE;
    bool m_gameTimePhase = false;
    bool m_mustConfirmRules = false;
    bool m_setsRules = false;
    std::u16string m_names[GAME_PLAYER];
    WORD m_shownStep = 0;
    ChairClock m_clocks[GAME_PLAYER]{};
    PieceTable m_replayPieces{};
    SquareTable m_replaySquares{};
    CRuleLogic m_ruleLogic;
    CTableView m_tableView;
    CGlobalUnits* m_pGlobalUnits = nullptr;
};

} // namespace Lomaris
