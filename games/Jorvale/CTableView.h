// Jorvale's table: background, the cell-score and table-total panel, five seats, their card rows, the
// card in flight during a deal, chips flying and stacked, the action marker, the end scores and the
// opened hand types. It runs the deal, the peek at the own hole card, the chip flights and the score roll,
// and turns its buttons into engine messages.
//
// View chairs: 0 upper left, 1 left, 2 bottom (always the own chair), 3 right, 4 upper right.
#pragma once

#include "CAddScoreControl.h"
#include "CCardControl.h"
#include "CDynamicArray.h"
#include "CRuleLogic.h"
#include "ChipList.h"
#include "DrawSurface.h"
#include "JorvaleProtocol.h"
#include "classlib/CToolTipCtrl.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CDFontEx.h"
#include "vanthimage/CPngImage.h"

namespace Jorvale {

// Engine messages from the view.
inline constexpr UINT IDM_START = WM_USER + 200;
inline constexpr UINT IDM_ADD_SCORE = WM_USER + 201;
inline constexpr UINT IDM_GIVE_UP = WM_USER + 202;
inline constexpr UINT IDM_DISABLE_BET = WM_USER + 203;
inline constexpr UINT IDM_SHOW_HAND = WM_USER + 204;
inline constexpr UINT IDM_SEND_CARD_FINISH = WM_USER + 300;

// Timers of the view.
inline constexpr UINT_PTR IDI_PEEK = 100;
inline constexpr UINT_PTR IDI_DEAL = 101;
inline constexpr UINT_PTR IDI_ACTION = 102;
inline constexpr UINT_PTR IDI_CHIPS = 103;
inline constexpr UINT DEAL_INTERVAL = 10;
inline constexpr UINT PEEK_TIME = 2000;
inline constexpr UINT ACTION_TIME = 3000;
inline constexpr UINT CHIP_INTERVAL = 30;
inline constexpr int DEAL_STEPS = 8;

inline constexpr WORD VIEW_CHAIRS = 5;
inline constexpr WORD OWN_VIEW_CHAIR = 2;
// CollectChips' chair for the pot itself.
inline constexpr WORD POT_CHAIR = 5;
inline constexpr UINT IDB_VIEW_FILL = 131;

// Actions of the marker.
inline constexpr BYTE AC_NO_ADD = 0;
inline constexpr BYTE AC_FOLLOW = 1;
inline constexpr BYTE AC_ADD_SCORE = 2;
inline constexpr BYTE AC_SHOW_HAND = 3;
inline constexpr BYTE AC_GIVE_UP = 4;

struct DealItem {
    WORD chair;
    BYTE card;
    BYTE unused;
};
static_assert(sizeof(DealItem) == 4);

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }
    BOOL PreTranslateMessage(MSG* msg) override;

    // --- set by the engine (view chairs 0..4; others are ignored unless said) ---
    void SetCellScore(int cell);
    void SetShowHandTotal(INT64 total);
    void SetUserScore(WORD chair, INT64 score);
    void UpdateUserScore(WORD chair, INT64 score);
    void SetEndScore(WORD chair, INT64 score);
    // 0xFFFF clears all five.
    void SetTableScore(WORD chair, INT64 score);
    // 0xFFFF clears the marker.
    void SetUserAction(WORD chair, BYTE action);
    void DispatchCard(WORD chair, BYTE card);
    // Places every queued card at once, without the engine's deal-shown message.
    void FinishDispatchCard();

    // --- chips ---
    void AddSeatChips(INT64 amount, WORD chair);
    void SetSeatChips(INT64 amount, WORD chair);
    void CollectChips(INT64 amount, WORD chair);
    void MovePotToWinner(WORD chair);
    void FreeAllChips();
    // One tick of the chip timer; true when anything moved or arrived.
    bool StepChips();
    // Every seat shows its final score and end score.
    void FinishScoreRoll();

    // --- drawing helpers ---
    void DrawGlyphText(CDC* dc, CPngImage& image, LPCWSTR glyphs, LPCWSTR text, int x, int y, int alignment);
    void DrawNumber(CDC* dc, CPngImage& image, INT64 value, int x, int y, int alignment);
    void DrawEndScore(CDC* dc, INT64 score, int x, int y);
    void DrawOutlineString(CDC* dc, LPCWSTR text, COLORREF colour, COLORREF outline, int x, int y);
    void DrawOutlineStringInRect(CDC* dc, LPCWSTR text, COLORREF colour, COLORREF outline, CRect rect,
                                 UINT format);

    CPoint SeatPoint(WORD chair) const;
    INT64 TableTotal() const;
    bool DealQueueEmpty() const { return m_dealQueue.GetCount() == 0; }

    // --- table state (the engine reads and writes the amounts and controls directly) ---
    int m_cellScore = 0;
    INT64 m_showHandTotal = 0;
    INT64 m_shownScore[VIEW_CHAIRS]{};
    INT64 m_rolledAmount[VIEW_CHAIRS]{};
    INT64 m_scoreChange[VIEW_CHAIRS]{};
    INT64 m_currentScore[VIEW_CHAIRS]{};
    INT64 m_tableScore[VIEW_CHAIRS]{};
    INT64 m_endScoreShown[VIEW_CHAIRS]{};
    INT64 m_endScoreTarget[VIEW_CHAIRS]{};
    CPoint m_dealerPoint;
    int m_flightX = 0;
    int m_flightY = 0;
    int m_flightSteps = 0;
    int m_flightStepX = 0;
    int m_flightStepY = 0;
    CDynamicArray<DealItem> m_dealQueue;
    WORD m_actionChair = NO_CHAIR;
    BYTE m_action = 0;
    CSkinButton m_btStart;
    CAddScoreControl m_addScoreControl;
    CRuleLogic m_ruleLogic;
    CToolTipCtrl m_toolTip;
    CCardControl m_cardControl[VIEW_CHAIRS];
    INT64 m_stackAmount[VIEW_CHAIRS]{};
    INT64 m_potAmount = 0;
    ChipList m_chipsToSeat;
    ChipList m_chipsInPot;
    ChipList m_chipsToWinner;
    CRect m_potRect;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    CPoint m_seatCentre[VIEW_CHAIRS];
    CPoint m_markerPoint[VIEW_CHAIRS];
    CPoint m_stackPoint[VIEW_CHAIRS];
    CPoint m_endScorePoint[VIEW_CHAIRS];
    int m_cardCellWidth = 0;
    int m_cardCellHeight = 0;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void LoadImages();
    void StartFlight();
    void LandFirstCard();
    void OnDealTimer();
    void OnPeekTimer();
    CPoint RandomPotPoint() const;
    void AddChip(ChipList& list, const ChipShare& share, WORD chair, int steps, double startX, double startY,
                 double endX, double endY, bool decelerating);
    void TakeToWinner(ChipList& list, int count, WORD winner);
    void SendStacksToWinner(WORD winner);
    void ChipArrived(const ChipMotion& chip);
    void RedrawPanel();

    void DrawBackground(CDC* dc, int width, int height);
    void DrawTopPanel(CDC* dc, int cx);
    void DrawSeat(CDC* dc, WORD chair, IClientUserItem* user);
    void PaintSeatBox(CDC* dc, WORD chair, IClientUserItem* user, bool playing);
    void DrawBetLine(CDC* dc, WORD chair, int boxHeight);
    void DrawChips(CDC* dc);
    void DrawChip(CDC* dc, const ChipMotion& chip);
    void DrawStacks(CDC* dc);
    void DrawMarker(CDC* dc, int width, int height);
    void DrawEndScores(CDC* dc);

    CPngImage m_ready;
    CPngImage m_gameCard;
    CPngImage m_viewBack;
    CPngImage m_actionBack;
    CPngImage m_actionFont;
    CPngImage m_showHand;
    CPngImage m_userInfoH;
    CPngImage m_userInfoV;
    CPngImage m_playingInfoH;
    CPngImage m_playingInfoV;
    CPngImage m_jettonView;
    CPngImage m_cellScoreBack;
    CPngImage m_scoreTotalBack;
    CPngImage m_cellNumber;
    CPngImage m_scoreNumber;
    CPngImage m_gameScoreR;
    CPngImage m_gameScoreL;
    CPngImage m_gameScoreM;
    CPngImage m_sumImsum;
    CPngImage m_winNumber;
    CPngImage m_loseNumber;
    CPngImage m_timeNumber;
    CPngImage m_cardType;
    CBitImage m_viewFill;
    CDFontEx m_font;

    // What a seat box shows; the box is drawn again when it changes.
    struct SeatLook {
        IClientUserItem* user = nullptr;
        CString name;
        CString level;
        INT64 score = 0;
        BYTE status = 0;
        BYTE gender = 0;
        WORD avatar = 0;
        bool playing = false;
        bool operator==(const SeatLook&) const = default;
    };
    // The tiled fill and the centred table, drawn once per view size.
    DrawSurface m_background;
    DrawSurface m_seatBox[VIEW_CHAIRS];
    SeatLook m_seatLook[VIEW_CHAIRS];
    // Each seat's "已下注" line as last drawn, with the table beneath it.
    struct BetLabel {
        DrawSurface surface;
        CString text;
        CRect place;
    };
    BetLabel m_betLabel[VIEW_CHAIRS];
};

} // namespace Jorvale
