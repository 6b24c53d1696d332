// Galmire's table view: view seat 0 is the opponent at the top, view seat 1 the own seat at the bottom.
// It owns the tile controls, the action and score windows, the start and trustee buttons and every
// picture of the table; the engine sets its state and the view draws it, runs the table's animations
// and turns clicks into engine messages.
#pragma once

#include "CGameScoreWindow.h"
#include "GalmireProtocol.h"
#include "Mahjong/CDiscardTileControl.h"
#include "Mahjong/CHandTileControl.h"
#include "Mahjong/COperateWindow.h"
#include "Mahjong/CTableTileControl.h"
#include "Mahjong/CUserTileControl.h"
#include "Mahjong/CWeaveTileControl.h"
#include "classlib/CFont.h"
#include "classlib/CString.h"
#include "classlib/Process.h"
#include "tovrel/CGdipButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Galmire {

inline constexpr WORD SEAT_COUNT = 2;
inline constexpr WORD TOP_SEAT = 0;
inline constexpr WORD OWN_SEAT = 1;

inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_TRUSTEE = 104;
inline constexpr UINT IDC_SCORE_WINDOW = 200;
inline constexpr UINT IDC_OPERATE_WINDOW = 201;

// View timers.
inline constexpr UINT_PTR IDI_DISCARD_MARKER = 100;
inline constexpr UINT_PTR IDI_ACTION_ANIMATION = 101;
inline constexpr UINT_PTR IDI_BONUS_ANIMATION = 102;
inline constexpr UINT_PTR IDI_TASK_CANCEL_ANIMATION = 103;
inline constexpr UINT_PTR IDI_TIPS_TICKER = 104;
inline constexpr UINT MARKER_INTERVAL = 250;
inline constexpr UINT ACTION_INTERVAL = 150;
inline constexpr UINT BONUS_INTERVAL = 50;
inline constexpr UINT TASK_CANCEL_INTERVAL = 80;
inline constexpr UINT TICKER_INTERVAL = 500;
inline constexpr BYTE ACTION_FRAMES = 10;
inline constexpr BYTE BONUS_FRAMES = 20;
inline constexpr BYTE MARKER_FRAMES = 4;
inline constexpr int TICKER_LEAD_SPACES = 60;

// Avatar states of a seat.
inline constexpr int AVATAR_NONE = 0;
inline constexpr int AVATAR_SURPRISED = 2;
inline constexpr int AVATAR_WON = 3;
inline constexpr int AVATAR_LOST = 4;

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // --- the engine's setters ---
    void SetCellScore(INT64 cellScore) { m_lCellScore = cellScore; }
    void SetBankerSeat(WORD seat);
    void SetCurrentSeat(WORD seat);
    void SetDiscardMarker(WORD seat);
    void SetTurnTips(bool discardTip, bool waitTip);
    void ShowDiscardedTile(WORD seat, BYTE tile);
    void SetTrusteeFlag(WORD seat, BYTE flag);
    void SetUserAction(WORD seat, BYTE action, WORD chair);
    void SetListenFlag(WORD seat, BYTE flag, WORD chair);
    void SetActionAnimation(bool start);
    void SetBonusAnimation(bool start);
    void SetTaskCancelAnimation(bool start);
    void ClearAvatarStates();
    // The trustee button's picture: the toggled one while trustee is on.
    void ShowTrusteePicture(bool toggled);
    void RefreshView() { InvalidGameView(0, 0, 0, 0); }
    // The tips file read anew (missing: both texts empty).
    void ReloadTips();

    // Where the frame and the view place a seat's things (filled by LayoutControls).
    CPoint OwnInfoPoint() const { return m_ptOwnInfo; }
    CPoint BankerMark(WORD seat) const { return m_ptBanker[seat % SEAT_COUNT]; }
    CPoint ListenMark(WORD seat) const { return m_ptListen[seat % SEAT_COUNT]; }
    CPoint TrusteeMark(WORD seat) const { return m_ptTrustee[seat % SEAT_COUNT]; }
    // The top-left corner of the tiles-left digits and of the clock's last digit at this size.
    static CPoint LeftTilesAt(int width, int height) { return {width / 2 + 320, height / 2 + 130}; }

    // --- the table state, set by the engine, read by the drawing ---
    BYTE m_cbDiscardTip = 0;
    BYTE m_cbWaitTip = 0;
    BYTE m_cbListenFlag[SEAT_COUNT] = {};
    BYTE m_cbTrusteeFlag[SEAT_COUNT] = {};
    INT64 m_lCellScore = 0;
    WORD m_wBankerSeat = INVALID_CHAIR;
    WORD m_wCurrentSeat = INVALID_CHAIR;
    LONG m_lOwnGameScore = 0;
    BYTE m_cbGameRunning = 0;
    BYTE m_cbScorePending = 0;
    BYTE m_cbLeftTiles = 0;
    BYTE m_cbActionRunning = 0;
    BYTE m_cbActionFrame = 0;
    BYTE m_cbUserAction[GAME_PLAYER] = {};
    BYTE m_cbBonusRunning = 0;
    BYTE m_cbTaskCancelRunning = 0;
    BYTE m_cbEffectFrame = 0;
    WORD m_wMarkerSeat = INVALID_CHAIR;
    BYTE m_cbMarkerFrame = 0;
    BYTE m_cbLargeTile = 0;
    WORD m_wLargeTileSeat = INVALID_CHAIR;
    int m_nAvatarState[SEAT_COUNT] = {};
    WCHAR m_szTaskText[TASK_COUNT][TASK_TEXT_LENGTH + 1] = {};
    LONG m_lTaskValue[TASK_COUNT] = {};
    BYTE m_cbFaceTiles[FACE_TILE_COUNT] = {};
    BYTE m_cbFaceCount = 0;
    CString m_tickerText;
    CString m_tipsText;

    // --- children and tile controls ---
    CGdipButton m_btStart;
    CGdipButton m_btTrustee;
    CGameScoreWindow m_scoreWindow;
    Mahjong::COperateWindow m_operateWindow;
    Mahjong::CUserTileControl m_userTileControl;
    Mahjong::CTableTileControl m_tableTileControl[SEAT_COUNT];
    Mahjong::CWeaveTileControl m_weaveTileControl[SEAT_COUNT][Mahjong::MAX_WEAVE_COUNT];
    Mahjong::CDiscardTileControl m_discardTileControl[SEAT_COUNT];
    Mahjong::CHandTileControl m_handTileControl;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void StartSplash();
    void CloseSplash();
    void LoadPictures();
    void CreateChildren();
    void OrientTileControls();
    void CreateFonts();
    void ClearTileControls();
    void OnActionTick();
    void OnBonusTick();
    void OnTaskCancelTick();
    void OnTickerTick();
    void EndActionAnimation();
    void OpenScoreWindow();

    // --- drawing, in the order of a paint ---
    void DrawSeats(CDC* dc, int width, int height);
    void DrawOwnInfo(CDC* dc, IClientUserItem* user, int width, int height);
    void DrawOpponentInfo(CDC* dc, IClientUserItem* user);
    void DrawClock(CDC* dc, int width, int height, WORD seconds);
    void DrawArrow(CDC* dc, int width, int height, WORD clockSeat);
    void DrawTips(CDC* dc);
    void DrawFacePanel(CDC* dc, int height);
    void DrawBankerMarks(CDC* dc);
    void DrawLeftTiles(CDC* dc, int width, int height);
    void DrawTileControls(CDC* dc);
    void DrawTurnTips(CDC* dc, int width, int height);
    void DrawListenFlags(CDC* dc);
    void DrawDiscardMarker(CDC* dc);
    void DrawActions(CDC* dc, int width, int height);
    void DrawTasks(CDC* dc, int width, int height);
    void DrawEffects(CDC* dc, int width, int height);
    static void DrawCell(CDC* dc, CPngImage& picture, int cells, int cell, int x, int y);

    PROCESS_INFORMATION m_splash{};

    CBitImage m_background;
    CPngImage m_bottomPanel;
    CPngImage m_userFlag;
    CPngImage m_outCardTip;
    CPngImage m_waitTip;
    CPngImage m_listenFlag;
    CPngImage m_outCardBack;
    CPngImage m_trusteeFlag;
    CPngImage m_arrow;
    CPngImage m_clockBack;
    CPngImage m_clockDigits;
    CPngImage m_leftTilesTip;
    CPngImage m_leftTilesDigits;
    CPngImage m_infoPanel;
    CPngImage m_net[3];
    CPngImage m_faceBack;
    CPngImage m_faceTileBack;
    CPngImage m_faceTiles;
    CPngImage m_discardMarker;
    CPngImage m_actionPictures[5];
    CPngImage m_bonus;
    CPngImage m_taskCancel;
    CPngImage m_taskPanel;

    CFont m_infoFont;
    CFont m_levelFont;
    CFont m_opponentFont;

    CPoint m_ptOwnInfo;
    CPoint m_ptBanker[SEAT_COUNT];
    CPoint m_ptListen[SEAT_COUNT];
    CPoint m_ptTrustee[SEAT_COUNT];
};

} // namespace Galmire
