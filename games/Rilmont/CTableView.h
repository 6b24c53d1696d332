// Rilmont's table view: the tiled background, the title, the information panel (both seats' names,
// avatars, stone icons and time digits), the button bar with its seven buttons, the board window, and the
// dialogs: records, the two requests and the score window.
#pragma once

#include "BoardGame/CGameScoreWindow.h"
#include "BoardGame/CRequestDialog.h"
#include "CGomokuBoard.h"
#include "CRecordDialog.h"
#include "RilmontProtocol.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImageEx.h"
#include "vanthimage/CDFontEx.h"

namespace Rilmont {

// Engine messages.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_REGRET = WM_USER + 101;
inline constexpr UINT IDM_PEACE = WM_USER + 102;
inline constexpr UINT IDM_GIVE_UP = WM_USER + 103;
inline constexpr UINT IDM_SWAP_COLOR = WM_USER + 104; // no control sends it
inline constexpr UINT IDM_SHOW_CHESS_ID = WM_USER + 105;
inline constexpr UINT IDM_SAVE = WM_USER + 106;
inline constexpr UINT IDM_RECORD = WM_USER + 107;
inline constexpr UINT IDM_REGRET_ANSWER = WM_USER + 108;
inline constexpr UINT IDM_PEACE_ANSWER = WM_USER + 109;

inline constexpr UINT IDC_GOMOKU_BOARD = 11;
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_REGRET = 101;
inline constexpr UINT IDC_PEACE = 102;
inline constexpr UINT IDC_GIVE_UP = 103;
inline constexpr UINT IDC_SHOW_CHESS_ID = 104;
inline constexpr UINT IDC_SWAP_COLOR = 105; // the view makes no control with this id
inline constexpr UINT IDC_SAVE = 106;
inline constexpr UINT IDC_RECORD = 107;

inline constexpr UINT IDB_VIEW_BACK = 148;
inline constexpr UINT IDB_BT_START = 152;
inline constexpr UINT IDB_BT_PEACE = 153;
inline constexpr UINT IDB_BT_GIVE_UP = 154;
inline constexpr UINT IDB_BT_REGRET = 155;
inline constexpr UINT IDB_BT_SHOW_CHESS_ID = 156;
inline constexpr UINT IDB_BT_SAVE = 157;
inline constexpr UINT IDB_BT_RECORD = 159;
inline constexpr UINT IDB_BUTTON_BAR = 163;
inline constexpr UINT IDB_INFO_PANEL = 164;
inline constexpr UINT IDB_TITLE = 166;
inline constexpr UINT IDB_STONE_ICONS = 167;
inline constexpr UINT IDB_TIME_DIGITS = 174;
inline constexpr UINT IDB_SCORE_BACK = 180;
inline constexpr UINT IDB_BT_SCORE_CLOSE = 181;

inline constexpr UINT IDD_REQUEST = 169;
inline constexpr UINT IDD_SCORE = 156;

inline constexpr int TIME_DIGIT_CELLS = 12;
inline constexpr int TIME_COLON_CELL = 10;
// The digit picture has no cell past 9 for the tens of minutes: longer times show as 99:59.
inline constexpr UINT TIME_DIGITS_MAX = 99 * 60 + 59;

class CTableView : public CTovrelViewGDI {
public:
    CTableView() = default;
    ~CTableView() override = default;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }
    // The seats' countdowns (view chairs 0 and 1): stored and the info panel redrawn.
    void SetUserClock(WORD viewChair, WORD seconds) override;

    void SetBlackChair(WORD viewChair);
    void SetRuleTime(WORD seconds);
    void ShowPeaceRequest();
    void ShowRegretRequest();
    void CloseRequests();
    void ShowScores(const BoardGame::ScoreSheet& sheet);
    void HideScores();
    void InvalidateInfoPanel();
    // Five cells of the digit picture, mm:ss, at (x, y).
    void DrawTimeDigits(CDC* dc, int x, int y, UINT seconds);

    WORD BlackViewChair() const { return m_blackViewChair; }
    WORD RuleTime() const { return m_ruleTime; }
    WORD SecondsLeft(WORD viewChair) const { return viewChair < GAME_PLAYER ? m_secondsLeft[viewChair] : 0; }
    CPoint StoneIconPoint(WORD viewChair) const { return m_ptStoneIcon[viewChair]; }
    CSize StoneIconSize() const { return {m_stoneIcons.GetWidth() / 2, m_stoneIcons.GetHeight()}; }
    CSize DigitSize() const { return {m_timeDigits.GetWidth() / TIME_DIGIT_CELLS, m_timeDigits.GetHeight()}; }
    int InfoPanelTop() const;

    CSkinButton m_btStart;
    CSkinButton m_btRegret;
    CSkinButton m_btPeace;
    CSkinButton m_btGiveUp;
    CSkinButton m_btShowChessID;
    CSkinButton m_btSave;
    CSkinButton m_btRecord;
    CGomokuBoard m_gomokuBoard;
    CRecordDialog m_recordDialog;
    BoardGame::CGameScoreWindow m_scoreWindow{IDD_SCORE, IDB_SCORE_BACK, IDB_BT_SCORE_CLOSE};
    BoardGame::CRequestDialog m_peaceRequest{IDD_REQUEST};
    BoardGame::CRequestDialog m_regretRequest{IDD_REQUEST};

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessageBoardClick(WPARAM wParam, LPARAM lParam);

private:
    void DrawSeat(CDC* dc, WORD viewChair);

    WORD m_blackViewChair = INVALID_CHAIR;
    WORD m_ruleTime = 0;
    WORD m_secondsLeft[GAME_PLAYER]{};
    CSize m_panelSize{0, 0};
    CSize m_barSize{0, 0};
    CPoint m_ptStoneIcon[GAME_PLAYER];
    CBitImageEx m_background;
    CBitImageEx m_stoneIcons;
    CBitImageEx m_timeDigits;
    CBitImageEx m_infoPanel;
    CBitImageEx m_title;
    CBitImageEx m_buttonBar;
    CDFontEx m_nameFont;
};

} // namespace Rilmont
