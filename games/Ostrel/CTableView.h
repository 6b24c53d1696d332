// Ostrel's table view: the tiled background, the two information panels (black always on the left)
// with names, clocks, stone and capture counts, the eight command buttons, the board window, and the
// dialogs: rules, count, records, the two requests and the score window.
#pragma once

#include "BoardGame/CGameScoreWindow.h"
#include "BoardGame/CRequestDialog.h"
#include "CCountDialog.h"
#include "CGoBoard.h"
#include "CRecordDialog.h"
#include "CRuleDialog.h"
#include "OstrelProtocol.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"

namespace Ostrel {

// Engine messages: the buttons' are WM_USER + their control id.
inline constexpr UINT IDM_START = WM_USER + 100;
// Sent by the count button: IDC_COUNT is 101, and OnCommand adds WM_USER.
inline constexpr UINT IDM_COUNT_MAP = WM_USER + 101;
inline constexpr UINT IDM_PASS = WM_USER + 102;
inline constexpr UINT IDM_REGRET = WM_USER + 103;
inline constexpr UINT IDM_PEACE = WM_USER + 104;
inline constexpr UINT IDM_GIVE_UP = WM_USER + 105;
inline constexpr UINT IDM_SAVE = WM_USER + 106;
inline constexpr UINT IDM_RECORD = WM_USER + 107;
// This and IDM_PEACE_ANSWER lie just past the button messages, so OnCommand, which stops at
// IDC_RECORD, cannot produce them from a button press.
inline constexpr UINT IDM_REGRET_ANSWER = WM_USER + 108;
inline constexpr UINT IDM_PEACE_ANSWER = WM_USER + 109;

// Kept outside 100..107 so that a command from the board window is not taken for a button press.
inline constexpr UINT IDC_GO_BOARD = 11;
// From here to IDC_RECORD the ids must stay consecutive and in step with the IDM_ values above,
// because OnCommand tests them as a range and derives the message by addition. A new button inside
// the range would shift into the answer ids.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_COUNT = 101;
inline constexpr UINT IDC_PASS = 102;
inline constexpr UINT IDC_REGRET = 103;
inline constexpr UINT IDC_PEACE = 104;
inline constexpr UINT IDC_GIVE_UP = 105;
inline constexpr UINT IDC_SAVE = 106;
inline constexpr UINT IDC_RECORD = 107;

inline constexpr UINT IDB_VIEW_BACK = 147;
inline constexpr UINT IDB_SCORE_BACK = 153;
inline constexpr UINT IDB_WHITE_PANEL = 154;
inline constexpr UINT IDB_BLACK_PANEL = 155;
inline constexpr UINT IDB_BT_GIVE_UP = 157;
inline constexpr UINT IDB_BT_PEACE = 158;
inline constexpr UINT IDB_BT_SAVE = 159;
inline constexpr UINT IDB_BT_REGRET = 160;
inline constexpr UINT IDB_BT_START = 161;
inline constexpr UINT IDB_BT_RECORD = 162;
inline constexpr UINT IDB_BT_SCORE_CLOSE = 163;
inline constexpr UINT IDB_BT_COUNT = 164;
inline constexpr UINT IDB_BT_PASS = 165;

inline constexpr UINT IDD_REQUEST = 169;
inline constexpr UINT IDD_SCORE = 156;

inline constexpr COLORREF TEXT_COLOUR = RGB(10, 10, 10);
inline constexpr COLORREF HURRY_COLOUR = RGB(250, 250, 250);
inline constexpr WORD HURRY_SECONDS = 15;

// The controls and dialogs are value members and live as long as the view, but their windows do
// not: OnCreate makes the buttons, board and score window, while the rule and count dialogs get
// theirs on first showing. Hence the GetSafeHwnd checks before use.
class CTableView : public CTovrelViewGDI {
public:
    CTableView() = default;
    ~CTableView() override = default;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    void SetBlackChair(WORD viewChair);
    void SetChairClock(WORD viewChair, const ChairClock* clock);
    void ShowPeaceRequest();
    void ShowRegretRequest();
    void CloseRequests();
    void ShowRules(const GoRules& rules, bool editable);
    void ShowCountResult(float black, float white, float shared);
    void CloseCountDialog();
    void ShowScores(const BoardGame::ScoreSheet& sheet);
    void HideScores();

    WORD BlackViewChair() const { return m_blackViewChair; }
    // The index is not checked and must be below GAME_PLAYER. The reference is to the view's own
    // array, so its contents change with the next SetChairClock or ResetGameView.
    const ChairClock& SeatClock(WORD viewChair) const { return m_seatClocks[viewChair]; }
    // The view chair shown in a display slot (0 left, 1 right): black is always left.
    WORD ViewChairInSlot(int slot) const;
    // Takes a display slot, not a view chair; the points are those of the last LayoutControls.
    CPoint ClockPoint(int slot) const { return m_ptClock[slot]; }

    CSkinButton m_btStart;
    CSkinButton m_btCount;
    CSkinButton m_btPass;
    CSkinButton m_btRegret;
    CSkinButton m_btPeace;
    CSkinButton m_btGiveUp;
    CSkinButton m_btSave;
    CSkinButton m_btRecord;
    CRuleDialog m_ruleDialog;
    CGoBoard m_goBoard;
    CRecordDialog m_recordDialog;
    BoardGame::CGameScoreWindow m_scoreWindow{IDD_SCORE, IDB_SCORE_BACK, IDB_BT_SCORE_CLOSE};
    // Peace and take-back have separate dialog objects on one template, so each keeps its own text
    // and answer id.
    BoardGame::CRequestDialog m_peaceRequest{IDD_REQUEST};
    BoardGame::CRequestDialog m_regretRequest{IDD_REQUEST};
    CCountDialog m_countDialog;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessageBoardClick(WPARAM wParam, LPARAM lParam);

private:
    void DrawClockText(CDC* dc, int x, int y, WORD seconds);
    void DrawNumber(CDC* dc, int x, int y, int value);
    int PanelTop(int height) const;

    // A view chair, not a table chair; INVALID_CHAIR until SetBlackChair is called and again after
    // a reset.
    WORD m_blackViewChair = INVALID_CHAIR;
    // Indexed by view chair, so a change of black's chair moves the clocks to other panels without
    // reordering this array.
    ChairClock m_seatClocks[GAME_PLAYER]{};
    // Zero until OnCreate has loaded the black panel.
    CSize m_panelSize{0, 0};
    CBitImage m_background;
    CBitImage m_blackPanel;
    CBitImage m_whitePanel;
};

} // namespace Ostrel
