// Hessory's table view: it owns every control of the game window (buttons, seat card controls, chip
// pile, add-score panel, score numbers, score window), lays them out for five seats and runs the deal,
// compare and open animations on its timers. The engine drives it through the setters below; the view
// answers through engine messages.
//
// View seats: 0 and 1 on the right (top, bottom), 2 the own seat at the bottom centre, 3 and 4 on the
// left (bottom, top).
#pragma once

#include "CAddScoreControl.h"
#include "CCardControl.h"
#include "CGameScoreWindow.h"
#include "CJettonControl.h"
#include "COutlinedText.h"
#include "CScoreNumber.h"
#include "HessoryProtocol.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CDFontEx.h"
#include "vanthimage/CPngImage.h"

namespace Hessory {

// Controls of the view.
inline constexpr UINT IDC_SCORE_WINDOW = 10;
inline constexpr UINT IDC_ADD_SCORE_PANEL = 8;
inline constexpr UINT IDC_CARD_CONTROL = 20; // seats 0..4: 20..24
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_MAX_SCORE = 104;
inline constexpr UINT IDC_MIN_SCORE = 105;
inline constexpr UINT IDC_CONFIRM = 106;
inline constexpr UINT IDC_ADD_SCORE = 110;
inline constexpr UINT IDC_LOOK_CARD = 111;
inline constexpr UINT IDC_COMPARE_CARD = 112;
inline constexpr UINT IDC_FOLLOW = 113;
inline constexpr UINT IDC_GIVE_UP = 114;
inline constexpr UINT IDC_OPEN_CARD = 115;
inline constexpr UINT IDC_CANCEL_ADD = 119;

// Engine messages.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_ADD_SCORE = WM_USER + 101;
inline constexpr UINT IDM_MIN_SCORE = WM_USER + 102;
inline constexpr UINT IDM_MAX_SCORE = WM_USER + 103;
inline constexpr UINT IDM_LOOK_CARD = WM_USER + 104;
inline constexpr UINT IDM_COMPARE_CARD = WM_USER + 105;
inline constexpr UINT IDM_OPEN_CARD = WM_USER + 106;
inline constexpr UINT IDM_GIVE_UP = WM_USER + 107;
inline constexpr UINT IDM_SEND_CARD_FINISH = WM_USER + 108;
inline constexpr UINT IDM_CONFIRM = WM_USER + 109;
inline constexpr UINT IDM_COMPARE_USER = WM_USER + 110;
inline constexpr UINT IDM_FALSH_CARD_FINISH = WM_USER + 114;
inline constexpr UINT IDM_CANCEL_ADD = WM_USER + 119;

// View timers.
inline constexpr UINT_PTR IDI_CARTOON = 99;
inline constexpr UINT_PTR IDI_MOVE_JETTON = 101;
inline constexpr UINT_PTR IDI_NUMBER_SCORE = 102;
inline constexpr UINT DEAL_INTERVAL = 50;
inline constexpr UINT ANIMATION_INTERVAL = 100;
inline constexpr UINT JETTON_INTERVAL = 20;
inline constexpr UINT NUMBER_INTERVAL = 50;
inline constexpr UINT OPEN_DURATION = 2200;
inline constexpr WORD VS_STEPS = 18;

inline constexpr WORD SEAT_COUNT = GAME_PLAYER;
inline constexpr WORD OWN_SEAT = 2;

// Compare hints.
inline constexpr WORD HINT_NONE = 0xFFFF;
inline constexpr WORD HINT_CHOOSE = 0;
inline constexpr WORD HINT_WAITING = 1;

struct DealItem {
    WORD seat;
    BYTE card;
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

    // --- setters of the engine: each repaints the whole view ---
    // seat 0xFFFF clears every table total.
    void SetUserTableScore(WORD viewSeat, INT64 total, INT64 added);
    void StartChipMove();
    void FinishChipMove();
    void MoveChipsToWinner(WORD viewSeat);
    void StartScoreRoll();
    void StopScoreRoll();
    void SetCompareHint(WORD hint);
    void SetBankerUser(WORD viewSeat);
    void SetBetLimits(INT64 cap, INT64 cell);
    // flags (by view seat; may be null) make exactly the seats with 1 selectable.
    void SetCompareChoose(bool on, const int flags[SEAT_COUNT]);
    void SetScoreSnapshot(bool take);
    void SetInPlay(WORD viewSeat, bool inPlay);
    void RefreshView();

    // --- animations ---
    void DispatchCard(WORD viewSeat, BYTE card);
    void FinishDispatchCard();
    void StartCompareAnimation(const WORD seats[2], WORD loserSeat);
    void StartOpenAnimation(const WORD seats[SEAT_COUNT]);
    void StopCompareAnimation();
    void StopOpenAnimation();
    bool IsDealing() const { return m_dealQueue.GetCount() > 0; }
    bool IsComparing() const { return m_compareLoser != INVALID_CHAIR; }
    bool IsOpening() const { return m_openRunning != 0; }

    // --- drawn state (the engine and tests read it) ---
    WORD m_bankerSeat = INVALID_CHAIR;
    INT64 m_betCap = 0;
    INT64 m_cellScore = 0;
    INT64 m_tableScore[SEAT_COUNT]{};
    INT64 m_scoreSnapshot[SEAT_COUNT]{};
    BYTE m_compareChoose = 0;
    int m_selectable[SEAT_COUNT]{};
    WORD m_compareHint = HINT_NONE;
    BYTE m_inPlay[SEAT_COUNT]{};

    // compare animation
    WORD m_compareStep = 0;
    WORD m_compareSteps = 0;
    WORD m_compareSeats[2] = {INVALID_CHAIR, INVALID_CHAIR};
    WORD m_compareLoser = INVALID_CHAIR;
    CPoint m_compareCentre;
    // open animation
    WORD m_openSeats[SEAT_COUNT]{};
    WORD m_openStep = 0;
    BYTE m_openRunning = 0;
    BYTE m_shake = 0;
    BYTE m_cartoonRunning = 0;
    // deal
    CDynamicArray<DealItem> m_dealQueue;
    CPoint m_dealPosition;
    CPoint m_dealStart;
    CPoint m_dealTarget[SEAT_COUNT];

    CPoint m_bankerPoint[SEAT_COUNT];
    CPoint m_chipOrigin[SEAT_COUNT];
    CPoint m_cardAnchor[SEAT_COUNT];

    // --- controls ---
    CSkinButton m_btStart;
    CSkinButton m_btMaxScore;
    CSkinButton m_btMinScore;
    CSkinButton m_btConfirm;
    CSkinButton m_btCancel;
    CSkinButton m_btOpenCard;
    CSkinButton m_btAddScore;
    CSkinButton m_btCompareCard;
    CSkinButton m_btGiveUp;
    CSkinButton m_btLookCard;
    CSkinButton m_btFollow;
    CGameScoreWindow m_scoreWindow;
    CAddScoreControl m_addScoreControl;
    CCardControl m_cardControl[SEAT_COUNT];
    CJettonControl m_jettonControl;
    CScoreNumber m_scoreNumber[SEAT_COUNT];

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    void StartCartoonTimer(UINT interval);
    bool StepOpen();
    bool StepCompare();
    bool StepDeal();
    void EndCompare();
    void EndOpen();
    void StartNextDealCard();
    void PlayViewSound(LPCWSTR name);
    void Repaint() { InvalidGameView(0, 0, 0, 0); }

    void DrawBackground(CDC* dc, int width, int height);
    void DrawSeats(CDC* dc);
    INT64 SeatAmount(WORD seat, IClientUserItem* user) const;
    void DrawPot(CDC* dc, int x0, int y0);
    void DrawTableTotals(CDC* dc);
    void DrawLimits(CDC* dc, int x0, int y0);
    void DrawPointers(CDC* dc);
    void DrawCompare(CDC* dc);
    void DrawCardBacks(CDC* dc, CPoint at, bool cracked);
    void DrawHint(CDC* dc, int x0, int y0);

    CDFontEx m_font;
    CDFontEx m_totalFont;
    CDFontEx m_hintFont;
    CBitImage m_table;
    CBitImage m_backgroundTile;
    CBitImage m_bankerMark;
    CBitImage m_pointer;
    CBitImage m_potDigits;
    CPngImage m_vsPicture;
    // The outlined texts of every paint: names, seat amounts, table totals and the compare hint.
    COutlinedText m_nameTexts[SEAT_COUNT];
    COutlinedText m_amountTexts[SEAT_COUNT];
    COutlinedText m_totalTexts[SEAT_COUNT];
    COutlinedText m_hintText;
};

} // namespace Hessory
