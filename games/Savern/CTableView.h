// Savern's table view for three seats: the own hand at the bottom, a played-card area per seat, the
// other players' cards left at the end, names with card counts, pass marks, bomb counters, the cell
// score panel, the four buttons and the game-end score window. The engine drives it through the
// setters and the controls; the buttons and the hand reach the engine through its window messages.
#pragma once

#include "CCardControl.h"
#include "CGameScoreWindow.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"

namespace Savern {

// Engine messages of the buttons.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_OUT_CARD = WM_USER + 101;
inline constexpr UINT IDM_PASS_CARD = WM_USER + 102;
inline constexpr UINT IDM_HINT = WM_USER + 103;

// Controls of the view.
inline constexpr UINT IDC_SCORE_WINDOW = 9;
inline constexpr UINT IDC_PLAYED_CARDS = 20; // seats 0, 1, 2: ids 20, 21, 22
inline constexpr UINT IDC_OTHER_HAND = 30;   // seats 0 and 2: ids 30 and 31
inline constexpr UINT IDC_HAND_CARDS = 40;
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_OUT_CARD = 101;
inline constexpr UINT IDC_PASS_CARD = 102;
inline constexpr UINT IDC_HINT = 103;

// Pictures.
inline constexpr UINT IDB_BOMB_MARK = 195;
inline constexpr UINT IDB_BACK_CENTRE = 150;
inline constexpr UINT IDB_BACK_TILE = 198;
inline constexpr UINT IDB_CELL_PANEL = 196;
inline constexpr UINT IDB_PASS_MARK = 192;
inline constexpr UINT IDB_START = 180;
inline constexpr UINT IDB_OUT_CARD = 181;
inline constexpr UINT IDB_PASS_CARD = 179;
inline constexpr UINT IDB_HINT = 193;

// The seats of the view: 0 left, 1 own (bottom), 2 right. ALL_SEATS sets a mark of every seat.
inline constexpr WORD SEAT_COUNT = 3;
inline constexpr WORD OWN_SEAT = 1;
inline constexpr WORD ALL_SEATS = 0xFFFF;

inline constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
inline constexpr COLORREF NAME_COLOUR = RGB(220, 220, 220);
inline constexpr COLORREF NAME_COLOUR_ON_CLOCK = RGB(250, 250, 250);
inline constexpr COLORREF BOMB_TEXT_COLOUR = RGB(255, 255, 0);
inline constexpr int NAME_TEXT_HEIGHT = 14;
inline constexpr int NAME_TEXT_WEIGHT = 400;
inline constexpr int LINE_BELOW = 18;

class CTableView : public CTovrelViewGDI {
public:
    CTableView() = default;
    ~CTableView() override = default;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // Each setter repaints; seat ALL_SEATS sets all three.
    void SetCellScore(INT64 cellScore);
    void SetPassMark(WORD seat, BYTE value);
    void SetBombCount(WORD seat, BYTE value);
    void SetCardCount(WORD seat, BYTE value);
    void ShowScoreWindow(bool show);

    INT64 CellScore() const { return m_cellScore; }
    BYTE PassMark(WORD seat) const { return m_passMark[seat]; }
    BYTE BombCount(WORD seat) const { return m_bombCount[seat]; }
    BYTE CardCount(WORD seat) const { return m_cardCount[seat]; }
    CPoint PassMarkPoint(WORD seat) const { return m_ptPassMark[seat]; }
    CPoint BombMarkPoint(WORD seat) const { return m_ptBombMark[seat]; }

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

private:
    void CreateCardControls();
    void CreateButtons();
    void PlaceButtons(int width, int height);
    void DrawSeat(CDC* dc, WORD seat);
    void DrawSeatText(CDC* dc, WORD seat, LPCWSTR text, CPoint at, COLORREF colour);
    void DrawTableText(CDC* dc, LPCWSTR text, CPoint at, COLORREF colour, UINT align);
    void LowerHand();
    void Repaint() { InvalidGameView(0, 0, 0, 0); }

    INT64 m_cellScore = 0;
    BYTE m_passMark[SEAT_COUNT]{};
    BYTE m_bombCount[SEAT_COUNT]{};
    BYTE m_cardCount[SEAT_COUNT]{};
    CPoint m_ptPassMark[SEAT_COUNT];
    CPoint m_ptBombMark[SEAT_COUNT];
    CBitImage m_bombMark;
    CBitImage m_backCentre;
    CBitImage m_backTile;
    CBitImage m_cellPanel;
    CBitImage m_passPicture;

public:
    CSkinButton m_btStart;
    CSkinButton m_btOutCard;
    CSkinButton m_btPassCard;
    CSkinButton m_btHint;
    CCardControl m_handCardControl;
    CCardControl m_playedCardControl[SEAT_COUNT];
    CCardControl m_otherHandControl[2]; // seats 0 and 2
    CGameScoreWindow m_scoreWindow;
};

} // namespace Savern
