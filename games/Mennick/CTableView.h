// Mennick's table view for four seats (view seats 0 top, 1 right, 2 bottom and own, 3 left): the tile
// controls of every seat, the action and dice windows, the start and trustee buttons, four result
// cards, and the marks and animations the engine sets through the setters below.
#pragma once

#include "CResultCard.h"
#include "Mahjong/CDiceWindow.h"
#include "Mahjong/CDiscardTileControl.h"
#include "Mahjong/CHandTileControl.h"
#include "Mahjong/COperateWindow.h"
#include "Mahjong/CTableTileControl.h"
#include "Mahjong/CUserTileControl.h"
#include "Mahjong/CWallTileControl.h"
#include "Mahjong/CWeaveTileControl.h"
#include "MennickProtocol.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

#include <memory>

namespace Mennick {

class COutlinedLabel;

// Engine messages.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_OUT_CARD = WM_USER + 101;
inline constexpr UINT IDM_TRUSTEE_CONTROL = WM_USER + 102;

// Child windows and buttons of the view.
inline constexpr UINT IDC_OPERATE = 10;
inline constexpr UINT IDC_DICE = Mahjong::IDC_DICE_WINDOW;
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_TRUSTEE = 104;

// View timers.
inline constexpr UINT_PTR IDI_USER_ACTION = 101;
inline constexpr UINT_PTR IDI_DISC_EFFECT = 102;
inline constexpr UINT_PTR IDI_KONG_SCORE = 105;
inline constexpr UINT ACTION_INTERVAL = 250;
inline constexpr UINT DISC_INTERVAL = 250;
inline constexpr UINT KONG_INTERVAL = 70;
inline constexpr BYTE ACTION_FRAMES = 12;
inline constexpr BYTE DISC_FRAMES = 8;
inline constexpr BYTE KONG_FRAMES = 4;
inline constexpr BYTE KONG_TICKS = 14;
inline constexpr int KONG_RISE = 3; // pixels a tick

// Pictures.
inline constexpr UINT IDB_VIEW_BACK = 147;
inline constexpr UINT IDB_VIEW_CENTRE = 196;
inline constexpr UINT IDB_USER_WIND = 171;
inline constexpr UINT IDB_OUT_CARD_TIP = 165;
inline constexpr UINT IDB_WAIT_TIP = 178;
inline constexpr UINT IDB_OUT_CARD_FRAME = 169;
inline constexpr UINT IDB_UNUSED_170 = 170;
inline constexpr UINT IDB_WIN_ORDER = 218;
inline constexpr UINT IDB_START = 164;
inline constexpr UINT IDB_TRUSTEE_OFF = 209; // the button while trustee is off
inline constexpr UINT IDB_TRUSTEE_ON = 210;

inline constexpr WORD SEAT_COUNT = GAME_PLAYER;
inline constexpr WORD OWN_SEAT = 2;
inline constexpr WORD NO_SEAT = 0xFFFF;
inline constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);

// The concealed-tile control of a view seat: seats 0, 1, 3 use controls 0, 1, 2; -1 for the own seat.
constexpr int UserControlOf(WORD seat) {
    return seat == 0 ? 0 : seat == 1 ? 1 : seat == 3 ? 2 : -1;
}

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;

    // --- setters: each stores its value and repaints when it changed ---
    void SetCellScore(INT64 cellScore);
    void SetBankerUser(WORD seat);
    void SetCurrentUser(WORD seat);
    void SetDiscardUser(WORD seat);
    void SetTrustee(WORD seat, BYTE on);
    void SetStatusFlag(bool discardPrompt, bool waitingPrompt);
    void SetOutCardInfo(WORD seat, BYTE tile);
    // NO_SEAT clears every badge.
    void SetWinOrder(WORD seat, BYTE order);
    // A seat above 3 clears every action and stops the animation.
    void SetUserAction(WORD seat, BYTE action);
    // Four zero amounts start nothing: what was set stays drawn, still.
    void SetKongScore(WORD seat, BYTE concealed, const INT64 amounts[SEAT_COUNT]);

    // --- state, for the engine and the tests ---
    INT64 CellScore() const { return m_cellScore; }
    WORD BankerSeat() const { return m_bankerSeat; }
    WORD CurrentSeat() const { return m_currentSeat; }
    WORD DiscardSeat() const { return m_discardSeat; }
    BYTE DiscardFrame() const { return m_discardFrame; }
    BYTE Trustee(WORD seat) const { return m_trustee[seat]; }
    bool DiscardPrompt() const { return m_discardPrompt != 0; }
    bool WaitingPrompt() const { return m_waitingPrompt != 0; }
    WORD OutCardSeat() const { return m_outCardSeat; }
    BYTE OutCardTile() const { return m_outCardTile; }
    BYTE WinOrder(WORD seat) const { return m_winOrder[seat]; }
    BYTE UserAction(WORD seat) const { return m_userAction[seat]; }
    bool ActionRunning() const { return m_actionRunning != 0; }
    BYTE ActionFrame() const { return m_actionFrame; }
    WORD KongSeat() const { return m_kongSeat; }
    BYTE KongTicks() const { return m_kongTicks; }
    INT64 KongAmount(WORD seat) const { return m_kongAmount[seat]; }
    // Where the layout puts a seat's items.
    CPoint WallPoint(WORD seat) const { return m_ptWall[seat]; }
    CPoint DiscardPoint(WORD seat) const { return m_ptDiscard[seat]; }
    CPoint WindPoint(WORD seat) const { return m_ptWind[seat]; }
    CPoint KongPoint(WORD seat) const { return m_ptKong[seat]; }
    CPoint TrusteePoint(WORD seat) const { return m_ptTrustee[seat]; }
    CPoint WinOrderPoint(WORD seat) const { return m_ptWinOrder[seat]; }
    // Where an enlarged discard or an action is shown for a seat.
    CPoint OutCardPoint(WORD seat) const;

    // Prints a value with its sign from a 12-cell strip ("+", "-", 0..9), centred on x when asked.
    static void DrawNumber(CDC* dc, CPngImage& strip, INT64 value, int x, int y, bool centred);

    // --- controls ---
    Mahjong::CWallTileControl m_wallControl[SEAT_COUNT];
    Mahjong::CUserTileControl m_userControl[3]; // top, right, left
    Mahjong::CTableTileControl m_tableControl[SEAT_COUNT];
    Mahjong::CWeaveTileControl m_weaveControl[SEAT_COUNT][MAX_WEAVE];
    Mahjong::CDiscardTileControl m_discardControl[SEAT_COUNT];
    Mahjong::CHandTileControl m_handControl;
    Mahjong::COperateWindow m_operateWindow;
    Mahjong::CDiceWindow m_diceWindow;
    CSkinButton m_btStart;
    CSkinButton m_btTrustee;
    CResultCard m_resultCard[SEAT_COUNT];

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Pictures;
    void SetDirections();
    void LayoutSeats(int c, int d, int w);
    void DrawBackground(CDC* dc, int width, int height);
    void DrawSeatUsers(CDC* dc, int c, int d);
    void DrawSeatClock(CDC* dc, WORD seat, WORD seconds, int c, int d);
    void DrawWinds(CDC* dc);
    void DrawTileControls(CDC* dc);
    void DrawPrompts(CDC* dc, int c, int d, int h);
    void DrawOutCards(CDC* dc);
    void DrawDiscardArrow(CDC* dc);
    void DrawKongScore(CDC* dc);
    void DrawCellScore(CDC* dc);
    // Outlined text, centred on (x, y) by the font's average character width.
    void DrawCentredText(CDC* dc, COutlinedLabel& label, LPCWSTR text, COLORREF textColour,
                         COLORREF outlineColour, int x, int y);
    void OnActionTimer();
    void OnKongTimer();
    void SelectFont(CDC* dc);
    void Repaint() { InvalidGameView(0, 0, 0, 0); }

    BYTE m_discardPrompt = 0;
    BYTE m_waitingPrompt = 0;
    BYTE m_trustee[SEAT_COUNT]{};
    INT64 m_kongAmount[SEAT_COUNT]{};
    WORD m_kongSeat = NO_SEAT;
    BYTE m_kongConcealed = 0;
    BYTE m_kongFrame = 0;
    BYTE m_kongTicks = 0;
    INT64 m_cellScore = 0;
    WORD m_bankerSeat = NO_SEAT;
    WORD m_currentSeat = NO_SEAT;
    BYTE m_winOrder[SEAT_COUNT]{};
    BYTE m_actionRunning = 0;
    BYTE m_actionFrame = 0;
    BYTE m_userAction[SEAT_COUNT]{};
    WORD m_discardSeat = NO_SEAT;
    BYTE m_discardFrame = 0;
    BYTE m_outCardTile = 0;
    WORD m_outCardSeat = NO_SEAT;

    CPoint m_centre{0, 0};
    int m_viewHeight = 0;
    CPoint m_ptWall[SEAT_COUNT];
    CPoint m_ptDiscard[SEAT_COUNT];
    CPoint m_ptTrustee[SEAT_COUNT];
    CPoint m_ptWinOrder[SEAT_COUNT];
    CPoint m_ptWind[SEAT_COUNT];
    CPoint m_ptKong[SEAT_COUNT];
    std::unique_ptr<Pictures> m_pictures;
};

} // namespace Mennick
