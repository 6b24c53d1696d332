// Lomaris's table: the side panel with both players, their clocks and the time rules, the board, the
// button bar and the move list. The engine writes what it shows through the setters; the buttons, the
// move list and the board reach the engine through its window messages.
#pragma once

#include "CChessBoardPainter.h"
#include "CColorListBox.h"
#include "CGameScoreWindow.h"
#include "CNoticeDialog.h"
#include "CRecordDialog.h"
#include "CRequestDialog.h"
#include "CRuleDialog.h"
#include "LomarisProtocol.h"
#include "classlib/CToolTipCtrl.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"

#include <string>

namespace Lomaris {

// Engine messages of the view's controls and the dialogs.
inline constexpr UINT IDM_START = WM_USER + 200;
// This and the other IDM_ values are messages to the engine, numbered apart from the IDC_ control
// ids below. IDM_OPEN_RECORD, sent with both parameters 0, leaves the record dialog open.
inline constexpr UINT IDM_PEACE_REQUEST = WM_USER + 201;
inline constexpr UINT IDM_REGRET_REQUEST = WM_USER + 202;
inline constexpr UINT IDM_GIVE_UP = WM_USER + 203;
inline constexpr UINT IDM_OPEN_RECORD = WM_USER + 204;
inline constexpr UINT IDM_SAVE_RECORD = WM_USER + 205;
inline constexpr UINT IDM_SHOW_STEP = WM_USER + 210;
inline constexpr UINT IDM_RULES_ACCEPTED = WM_USER + 300;
inline constexpr UINT IDM_RULES_CANCELLED = WM_USER + 301;
inline constexpr UINT IDM_REQUEST_ANSWER = WM_USER + 400;

// Controls of the view.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_REGRET = 101;
inline constexpr UINT IDC_PEACE = 102;
inline constexpr UINT IDC_GIVE_UP = 103;
inline constexpr UINT IDC_SAVE = 104;
inline constexpr UINT IDC_RECORD = 105;
inline constexpr UINT IDC_FIRST = 200;
inline constexpr UINT IDC_PREVIOUS = 201;
// A click on this button reaches the view as WM_COMMAND with this id in the low word of wParam;
// IDM_OPEN_RECORD is the separate message for the engine.
inline constexpr UINT IDC_OPEN_RECORD = 202;
inline constexpr UINT IDC_NEXT = 203;
inline constexpr UINT IDC_LAST = 204;
inline constexpr UINT IDC_MOVE_LIST = 300;
inline constexpr UINT IDC_SCORE_WINDOW = 100;

// Request dialog types: the draw offer and the take-back request.
inline constexpr BYTE REQUEST_TYPE_PEACE = 1;
// The two types have the same values as the wire flags REQUEST_PEACE and REQUEST_REGRET, but they
// are not flags: a chair's flag byte can hold both, 1 + 2 = 3, and 3 names no dialog.
inline constexpr BYTE REQUEST_TYPE_REGRET = 2;

// The 20 grade titles by score.
LPCWSTR GetGradeTitle(INT64 score);

// The view keeps its own copies of the red chair, the current chair, the rule times and the
// clocks, so a repaint can work from them without asking the engine. Dialogs and controls are
// members held by value and live exactly as long as the view.
class CTableView : public CTovrelViewGDI {
public:
    CTableView() = default;
    ~CTableView() override = default;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    void SetRedChair(WORD viewChair);
    void SetCurrentChair(WORD viewChair);
    void SetRuleTimes(const GameRules& rules);
    void SetChairTime(WORD viewChair, const ChairClock& clock);
    void ShowSelection(BYTE x, BYTE y);
    void ShowLastMove(BYTE x0, BYTE y0, BYTE x1, BYTE y1);
    void RefreshView() { InvalidGameView(0, 0, 0, 0); }

    // The dialogs the engine opens.
    void OpenRuleDialog(const GameRules& rules, bool mayEdit);
    void CloseRuleDialog() { m_ruleDialog.Close(); }
    bool RuleDialogOpen() const { return m_ruleDialog.IsOpen(); }
    bool RuleDialogEditable() const { return m_ruleDialog.MayEdit(); }
    const GameRules& RuleDialogRules() const { return m_ruleDialog.GetRules(); }
    void OpenNoticeDialog() { m_noticeDialog.Open(this); }
    void CloseNoticeDialog() { m_noticeDialog.Close(); }
    bool NoticeOpen() const { return m_noticeDialog.IsOpen(); }
    void OpenRequestDialog(BYTE type);
    void CloseRequestDialog(BYTE type);
    bool RequestOpen(BYTE type) const;
    // Gives access to a dialog the view owns; the caller must not delete it or keep the pointer
    // longer than the view lives.
    CRequestDialog* RequestDialog(BYTE type);
    void OpenRecordDialog() { m_recordDialog.Open(); }
    void ShowScoreWindow(const ScoreInfo& info);
    void HideScoreWindow();
    // Asks the window itself instead of keeping a flag, so the answer can't drift from what is on
    // the screen. IsWindowVisible returns a BOOL, hence the comparison with FALSE.
    bool ScoreShown() const { return m_scoreWindow.IsWindowVisible() != FALSE; }
    const ScoreInfo& Score() const { return m_scoreWindow.Info(); }

    // INVALID_CHAIR until a chair has been set, as is CurrentMark(), so test the value before
    // using it as an index.
    WORD RedMark() const { return m_redChair; }
    WORD CurrentMark() const { return m_currentChair; }
    // There is no range check: viewChair must be 0 or 1, below GAME_PLAYER. INVALID_CHAIR is not a
    // valid argument.
    const ChairClock& ChairTime(WORD viewChair) const { return m_chairTime[viewChair]; }
    CRect ListPanel() const { return m_listPanel; }
    CPoint SidePanel() const { return {m_sideX, m_sideY}; }

    CSkinButton m_btStart;
    CSkinButton m_btRegret;
    CSkinButton m_btPeace;
    CSkinButton m_btGiveUp;
    CSkinButton m_btSave;
    CSkinButton m_btRecord;
    CSkinButton m_btFirst;
    CSkinButton m_btPrevious;
    CSkinButton m_btOpenRecord;
    CSkinButton m_btNext;
    CSkinButton m_btLast;
    CColorListBox m_moveList;
    CChessBoardPainter m_painter;
    CToolTipCtrl m_toolTip;
    CGameScoreWindow m_scoreWindow;
    CRuleDialog m_ruleDialog;
    CRecordDialog m_recordDialog;
    // Each request type has a dialog of its own, so a draw offer and a take-back request can be
    // open at once without overwriting each other's state.
    CRequestDialog m_peaceRequest;
    CRequestDialog m_regretRequest;
    CNoticeDialog m_noticeDialog;

    // By MFC's rules a message for a child window passes through its parents here before it is
    // dispatched, so the view also sees mouse messages meant for its buttons.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // By MFC's convention 0 lets the creation go on and -1 makes it fail.
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void CreateToolTips();
    void DrawTime(CDC* dc, int x, int y, WORD seconds);
    void DrawChair(CDC* dc, WORD viewChair);
    void DrawListPanel(CDC* dc);
    void InvalidateSidePanel();
    CPoint ScoreWindowPosition() const;

    int m_firstWidth = 0;
    int m_firstHeight = 0;
    int m_viewHeight = 0;
    WORD m_redChair = INVALID_CHAIR;
    WORD m_currentChair = INVALID_CHAIR;
    WORD m_ruleGameTime = 0;
    WORD m_ruleStepTime = 0;
    WORD m_ruleByoYomi = 0;
    // Indexed by view chair. Both clocks start at zero and, unlike the rule times above, differ
    // between the players.
    ChairClock m_chairTime[GAME_PLAYER]{};

    CBitImage m_backTile;
    CBitImage m_timeDigits;
    CBitImage m_buttonBar;
    CBitImage m_chairMarks;
    CBitImage m_sidePanelImage;
    CBitImage m_listTop;
    CBitImage m_listMiddle;
    CBitImage m_listBottom;

    int m_sideX = 0;
    int m_sideY = 0;
    int m_barX = 0;
    int m_barY = 0;
    CRect m_listPanel;
};

} // namespace Lomaris
