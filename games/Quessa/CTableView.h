// Quessa's table view: seats, stakes, hand values and the marks of stand, double and insure, the
// deal animation, the operation buttons, the eight hand controls, the bet chooser and the score
// window. The engine writes the table state through the setters; every setter redraws.
#pragma once

#include "CAddScoreControl.h"
#include "CCardControl.h"
#include "CDynamicArray.h"
#include "CGameScoreWindow.h"
#include "CJettonControl.h"
#include "QuessaProtocol.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Quessa {

// Buttons of the view.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_GET_CARD = 102;
inline constexpr UINT IDC_STOP_CARD = 103;
inline constexpr UINT IDC_DOUBLE_SCORE = 104;
inline constexpr UINT IDC_SPLIT_CARD = 105;
inline constexpr UINT IDC_INSURE = 106;
// Hand windows: 30 x view chair + hand.
inline constexpr UINT IDC_HAND_CARD = 30;

// Engine messages from the view (the bet chooser's is IDM_ADD_SCORE).
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_GET_CARD = WM_USER + 102;
inline constexpr UINT IDM_STOP_CARD = WM_USER + 103;
inline constexpr UINT IDM_DOUBLE_SCORE = WM_USER + 104;
inline constexpr UINT IDM_SPLIT_CARD = WM_USER + 105;
inline constexpr UINT IDM_INSURE = WM_USER + 106;
inline constexpr UINT IDM_SEND_CARD_FINISH = WM_USER + 107;

// The view's seats: view chair 2 is the own seat at the bottom.
inline constexpr WORD SEAT_COUNT = GAME_PLAYER;
inline constexpr WORD OWN_SEAT = 2;
inline constexpr WORD HAND_CONTROLS = SEAT_COUNT * HAND_COUNT;

// Game phases the view shows.
inline constexpr BYTE PHASE_FREE = 0;
inline constexpr BYTE PHASE_BET = 1;
inline constexpr BYTE PHASE_PLAY = 2;
inline constexpr BYTE PHASE_BANKER = 3;

// The deal animation.
inline constexpr UINT_PTR IDI_DISPATCH_CARD = 100;
inline constexpr UINT DISPATCH_INTERVAL = 30;
inline constexpr int DISPATCH_STEPS = 6;

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // --- for the engine ---
    void SetCellScore(INT64 cellScore);
    void SetCardType(WORD viewChair, WORD hand, BYTE value);
    // The seat's current hand: hand 1 once hand 0 has stood. 0xFFFF clears every seat's marks.
    void SetStopFlag(WORD viewChair);
    void SetStopFlag(WORD viewChair, WORD hand);
    // The seat's current hand: hand 1 once hand 0 has stood or doubled.
    void SetDoubleFlag(WORD viewChair);
    void SetDoubleFlag(WORD viewChair, WORD hand);
    void SetInsureFlag(WORD viewChair, WORD hand);
    void SetGamePhase(BYTE phase);
    void SetBankerUser(WORD viewChair);
    // The card flies from the dealing point to hand control `hand` (view chair x 2 + hand).
    void DispatchCard(WORD hand, BYTE card);
    // Every flying card lands at once.
    void FinishDispatchCard();
    bool IsDispatching() const { return m_dispatchQueue.GetCount() > 0; }
    CCardControl& Hand(WORD viewChair, WORD hand) { return m_cardControl[viewChair * HAND_COUNT + hand]; }
    // Hides the operation buttons and the bet chooser.
    void HideControls();
    // The sum of the seats' stakes.
    INT64 StakeSum() const;

    // --- the table state, written by the engine ---
    INT64 m_cellScore = 0;
    BYTE m_cardType[SEAT_COUNT][HAND_COUNT]{};
    BYTE m_stopFlag[SEAT_COUNT][HAND_COUNT]{};
    BYTE m_doubleFlag[SEAT_COUNT][HAND_COUNT]{};
    BYTE m_insureFlag[SEAT_COUNT][HAND_COUNT]{};
    BYTE m_gamePhase = PHASE_FREE;
    WORD m_bankerView = INVALID_CHAIR;

    // --- the layout ---
    CPoint m_ptBanker[SEAT_COUNT];
    CPoint m_ptHand[SEAT_COUNT][HAND_COUNT];
    CPoint m_ptDispatch;
    CPoint m_ptCurrent;
    CPoint m_ptCentre;

    // --- controls ---
    CSkinButton m_btStart;
    CSkinButton m_btGetCard;
    CSkinButton m_btStopCard;
    CSkinButton m_btDoubleScore;
    CSkinButton m_btSplitCard;
    CSkinButton m_btInsure;
    CCardControl m_cardControl[HAND_CONTROLS];
    CJettonControl m_jettonControl[SEAT_COUNT];
    CAddScoreControl m_addScoreControl;
    CGameScoreWindow m_scoreWindow;

    // Where step 8 of the paint put the items beside a hand: the arrow and the value.
    struct HandMarks {
        CRect arrow;
        CRect value;
        int arrowCell = -1;
    };
    HandMarks m_handMarks[SEAT_COUNT][HAND_COUNT]{};

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;

    DECLARE_MESSAGE_MAP()

private:
    struct DispatchItem {
        WORD hand;
        BYTE card;
    };

    void LoadPictures();
    void CreateControls();
    void Redraw() { InvalidGameView(0, 0, 0, 0); }
    void StartFlight();
    void OnDispatchTick();

    // --- the steps of a paint ---
    void DrawSeat(CDC* dc, WORD viewChair);
    void DrawPhase(CDC* dc);
    void DrawHandMarks(CDC* dc, WORD viewChair, WORD hand);
    // A row of digits of a ten-cell number picture, centred on the point; the width drawn.
    int DrawNumber(CDC* dc, CPngImage& picture, INT64 value, int x, int y, bool centred);
    static int NumberWidth(const CPngImage& picture, INT64 value);

    // --- pictures ---
    CBitImage m_cardSheet;
    CBitImage m_centre;
    CBitImage m_backgroundTile;
    CBitImage m_corner;
    CBitImage m_bankerMark;
    CBitImage m_phasePictures[3]; // phases 3, 2, 1: bitmaps 216, 217, 218
    CPngImage m_number;
    CPngImage m_cellNumber;
    CPngImage m_cardStatus;
    CPngImage m_cardStatusBack;
    CPngImage m_cardValueNumber;
    CPngImage m_cardValueTip;
    CPngImage m_arrow;
    CFont m_font;

    CDynamicArray<DispatchItem> m_dispatchQueue;
    CPoint m_dispatchDelta;
    int m_dispatchSteps = 0;
};

} // namespace Quessa
