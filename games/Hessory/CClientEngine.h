// Hessory's game engine: decodes the server's records, keeps the table state, offers the legal buttons,
// pays locally what it sends, runs the clocks and starts the view's animations. The server decides every
// result.
#pragma once

#include "CGameOptionDialog.h"
#include "CRuleLogic.h"
#include "CTableView.h"
#include "HessoryProtocol.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelEngine.h"

namespace Hessory {

// Frame clocks.
inline constexpr WORD IDI_START_GAME = 200;
// When this runs out on the own turn, the hand is given up.
inline constexpr WORD IDI_USER_ADD_SCORE = 201;
inline constexpr WORD IDI_USER_COMPARE_CARD = 202;
// Runs while another chair picks a compare target, or for a looker-on; it gives no warning sound.
inline constexpr WORD IDI_DISABLE = 203;
inline constexpr UINT CLOCK_SECONDS = 30;
// The warning sounds while 5 down to 1 seconds are left, not at 0.
inline constexpr UINT WARN_SECONDS = 5;

inline constexpr UINT IDB_ADD_SCORE_BUTTON = 177;

// Arrays in this class are indexed by chair, 0 to GAME_PLAYER - 1, but the view's controls by
// seat. The accessors do not check the index, so callers must not pass INVALID_CHAIR.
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
    // Opens the option dialog; nothing in the client calls it.
    virtual void ShowGameOption();

    void ShowOperationButtons(bool show);
    void ShowAddScorePanel(bool show);

    // The view is a member, so the reference is good only as long as the engine lives.
    CTableView& TableView() { return m_GameClientView; }

    // --- state ---
    WORD CurrentChair() const { return m_wCurrentUser; }
    WORD BankerChair() const { return m_wBankerUser; }
    // Points into the engine's own buffer, which a reset or CopyName overwrites; copy the text to
    // keep it.
    LPCWSTR NickName(WORD chair) const { return m_szNickName[chair]; }
    BYTE InHand(WORD chair) const { return m_cbPlayStatus[chair]; }
    INT64 TableTotal(WORD chair) const { return m_lTableScore[chair]; }
    // Points at HAND_CARD_COUNT bytes. A zero byte means the card is not known here.
    const BYTE* HandCards(WORD chair) const { return m_cbHandCardData[chair]; }
    INT64 BetCap() const { return m_lMaxScore; }
    INT64 CellScore() const { return m_lCellScore; }
    INT64 CurrentTimes() const { return m_lCurrentTimes; }
    INT64 UserLimit() const { return m_lUserMaxScore; }
    BYTE Looked(WORD chair) const { return m_bMingZhu[chair]; }
    WORD LostChair() const { return m_wLostUser; }
    WORD OpenWinner() const { return m_wWinnerUser; }
    // Gives INVALID_CHAIR after a reset until the seat table is filled again.
    WORD ViewChair(WORD chair) const { return m_wViewChairID[chair]; }
    DWORD CardSpace() const { return m_dwCardHSpace; }
    // The chair in the hand that acted just before the own chair; INVALID_CHAIR when no other is.
    WORD PreviousPlayingChair() const;

protected:
    LRESULT OnStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnMaxScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnLookCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnCompareCard(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenCard(WPARAM wParam, LPARAM lParam);
    // Also called directly with zero parameters when the betting clock runs out, so it must not
    // depend on them.
    LRESULT OnGiveUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSendCardFinish(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnCompareTarget(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnimationFinish(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelAddScore(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // --- record checks: a record that fails one is rejected and changes nothing ---
    static bool AreCardBytes(const BYTE cards[], int count);
    // The checks are const: they can refuse a record but not alter the table.
    bool CheckGameStart(const GameStartRecord& record) const;
    bool CheckAddScore(const AddScoreRecord& record) const;
    bool CheckGameEnd(const GameEndRecord& record) const;
    bool CheckCompareCard(const CompareCardRecord& record) const;
    bool CheckLookCard(const LookCardRecord& record) const;
    bool CheckStatusPlay(const StatusPlayRecord& record) const;

    // --- settling the view's animations before a record ---
    void SettleDeal();
    void SettleCompareAndOpen();

    // --- records ---
    bool OnSubGameStart(const GameStartRecord& record);
    // The record handlers get a reference to a local copy in the dispatcher, so they must copy
    // whatever they keep.
    bool OnSubAddScore(const AddScoreRecord& record);
    bool OnSubGiveUp(const GiveUpRecord& record);
    bool OnSubGameEnd(const GameEndRecord& record);
    bool OnSubCompareCard(const CompareCardRecord& record);
    bool OnSubLookCard(const LookCardRecord& record);
    bool OnSubPlayerExit(const PlayerExitRecord& record);
    bool OnSubOpenCard(const OpenCardRecord& record);
    // Takes no record because the dispatcher only checks its size.
    bool OnSubWaitCompare();
    bool OnStatusFree();
    bool OnStatusPlay(const StatusPlayRecord& record);
    void FillScoreWindow(const GameEndRecord& record, INT64 tax, WORD& winner);
    void ShowEndCards(const GameEndRecord& record);
    void WriteEndLines(const GameEndRecord& record);

    // --- own actions ---
    void UpdateControls();
    void Pay(INT64 amount);
    INT64 FollowCost() const;
    INT64 ComparePayment() const;
    void SendAddScore(INT64 amount, WORD kind);
    void SendCompareWith(WORD chair);
    void StartCompareChoice();
    void BuildCompareFlags(int flags[SEAT_COUNT]) const;
    // Called when the compare clock reaches 0.
    void OnCompareClockExpired();
    void PlayClockWarning(WORD chair, UINT secondsLeft, bool ownTurnOnly);
    void PostCloseToMainWindow();

    // --- helpers ---
    WORD MeChair() const { return GetMeChairID(); }
    // False for a looker-on even if the watched chair is to act, so tests of the own turn need no
    // separate check for looking on.
    bool IsOwnTurn() const { return !IsLookonMode() && m_wCurrentUser == MeChair(); }
    // Computed anew at each call, unlike m_wViewChairID, which holds the seats as they were when
    // last filled.
    WORD SeatOf(WORD chair) const { return SwitchViewChairID(chair); }
    // The seat is used as an index without a test, so chair must be a real one; check IsTableChair
    // first when it may be nobody.
    CCardControl& ControlOf(WORD chair) { return m_GameClientView.m_cardControl[SeatOf(chair)]; }
    int ChairsInHand() const;
    void LeaveHand(WORD chair);
    void CopyName(WORD chair);
    void PlaySound(LPCWSTR name);
    void SetTurnClock(WORD chair, WORD clockId);
    void Repaint() { m_GameClientView.RefreshView(); }

    // INVALID_CHAIR while nobody is to act.
    WORD m_wCurrentUser = INVALID_CHAIR;
    WORD m_wBankerUser = INVALID_CHAIR;
    // NAME_LENGTH includes the closing zero, so longer nicknames are cut.
    WCHAR m_szNickName[GAME_PLAYER][NAME_LENGTH]{};
    // Non-zero while the chair is still in the hand; LeaveHand clears it.
    BYTE m_cbPlayStatus[GAME_PLAYER]{};
    INT64 m_lTableScore[GAME_PLAYER]{};
    // One row per chair; when a running hand is restored, only the own row is filled.
    BYTE m_cbHandCardData[GAME_PLAYER][HAND_CARD_COUNT]{};
    INT64 m_lMaxScore = 0;
    INT64 m_lCellScore = 0;
    // Starts at 1, and a reset returns it to 1 rather than 0.
    INT64 m_lCurrentTimes = 1;
    INT64 m_lUserMaxScore = 0;
    BYTE m_bMingZhu[GAME_PLAYER]{};
    WORD m_wLostUser = INVALID_CHAIR;
    WORD m_wWinnerUser = INVALID_CHAIR;
    // Each entry is written out because left-out ones would become 0, which is a valid number and
    // not a mark for nobody.
    WORD m_wViewChairID[GAME_PLAYER] = {INVALID_CHAIR, INVALID_CHAIR, INVALID_CHAIR, INVALID_CHAIR,
                                        INVALID_CHAIR};
    // Holds the default until OnEngineInit reads the profile; later values pass ValidCardSpace
    // first.
    DWORD m_dwCardHSpace = DEFAULT_CARD_SPACE;
    CRuleLogic m_GameLogic;
    // Held by value, so the view and its card controls are built and destroyed with the engine.
    CTableView m_GameClientView;
    // Null until OnEngineInit, and tested before use in the option dialog. It is the shared
    // instance and is not deleted here.
    CGlobalUnits* m_pGlobalUnits = nullptr;
};

} // namespace Hessory
