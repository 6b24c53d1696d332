// Rilmont's game engine: decodes the server's records into the rule model and the view, counts the player
// to move down on its one-second timer, and sends the player's stones, requests, answers and give-up.
// The view's buttons, the board window and the dialogs reach it through the messages of CTableView.h.
#pragma once

#include "CRuleLogic.h"
#include "CTableView.h"
#include "RilmontProtocol.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelEngine.h"

namespace Rilmont {

inline constexpr UINT_PTR IDI_GAME_TIMER = 100;
inline constexpr UINT GAME_TIMER_PERIOD = 1000;
inline constexpr WORD IDI_START_GAME = 101;
inline constexpr UINT START_SECONDS = 30;
inline constexpr UINT READY_WARN_SECONDS = 10;
inline constexpr WORD TIME_WARN_SECONDS = 30;

inline constexpr LPCWSTR OPTION_SECTION = u"GameOption";
inline constexpr LPCWSTR DOUBLE_MOUSE_ENTRY = u"DoubleMouse";
inline constexpr LPCWSTR SHOW_CHESS_ID_ENTRY = u"ShowChessID";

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
    // The option dialog, modal; nothing in the client calls it.
    virtual void ShowGameOption();

    // Writes the running game as a record file; false when the file cannot be written.
    bool SaveRecordFile(LPCWSTR path) const;

    // --- state, for the view and the tests ---
    CTableView& TableView() { return m_tableView; }
    const CRuleLogic& Model() const { return m_model; }
    WORD BlackChair() const { return m_blackChair; }
    WORD CurrentChair() const { return m_currentChair; }
    WORD SecondsLeft(WORD chair) const { return m_secondsLeft[chair]; }
    bool OwnMovePending() const { return m_ownMovePending; }
    bool DoubleClick() const { return m_doubleClick; }
    bool ShowNumbers() const { return m_showNumbers; }

protected:
    void OnTimer(UINT_PTR id) override;
    LRESULT OnMessageStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRegret(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessagePeace(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageGiveUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSwapColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageShowChessID(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageSave(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRecord(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageRegretAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessagePeaceAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageBoardClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // --- records: each checks first, then acts ---
    bool OnSubGameStart(const GameStartRecord& record);
    bool OnSubPlaceStone(const PlaceStoneRecord& record);
    bool OnSubRegretResult(const RegretResultRecord& record);
    bool OnSubRegretFinish(const RegretFinishRecord& record);
    bool OnSubPeaceRefused();
    bool OnSubSwapColor();
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubRecordMoves(const void* data, WORD size);
    bool OnStatusFree(const StatusFreeRecord& record);
    bool OnStatusPlay(const StatusPlayRecord& record);

    // --- own actions ---
    void OnStart();
    void OnRegretRequest();
    void OnPeaceRequest();
    void OnGiveUp();
    void OnSwapColor();
    void OnShowChessID();
    void OnSaveRecord();
    void OnOpenRecord();
    void OnAnswer(WORD sub, BYTE answer);
    void OnBoardClick(BYTE x, BYTE y);

    // --- helpers ---
    void TurnOnOwnMove();
    void StopOwnPlay();
    void ShowSecondsLeft();
    void ShowLastMove();
    void PlaySound(LPCWSTR name);
    void WriteOption(LPCWSTR entry, bool value);
    static bool IsChair(WORD chair) { return chair < GAME_PLAYER; }
    static bool IsChairOrNobody(WORD chair) { return IsChair(chair) || chair == INVALID_CHAIR; }
    WORD ViewChairOf(WORD chair) const { return IsChair(chair) ? SwitchViewChairID(chair) : INVALID_CHAIR; }
    BYTE ColourOf(WORD chair) const { return chair == m_blackChair ? ColourBlack : ColourWhite; }
    BYTE OwnColour() const { return ColourOf(GetMeChairID()); }
    bool IsOwnTurn() const { return !IsLookonMode() && m_currentChair == GetMeChairID(); }

    bool m_doubleClick = false;
    bool m_showNumbers = false;
    bool m_ownMovePending = false;
    WORD m_blackChair = INVALID_CHAIR;
    WORD m_currentChair = INVALID_CHAIR;
    WORD m_secondsLeft[GAME_PLAYER]{};
    CGlobalUnits* m_pGlobalUnits = nullptr;
    CRuleLogic m_model;
    CTableView m_tableView;
};

} // namespace Rilmont
