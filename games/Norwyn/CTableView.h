// The Niu Niu table: seats, hands, hand values and the tags of the game phases, the operation buttons,
// the deal animation, and the hosting of the two outside control modules.
#pragma once

#include "CCardControl.h"
#include "CControlModule.h"
#include "CDynamicArray.h"
#include "NorwynProtocol.h"
#include "classlib/CButton.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Norwyn {

// Button commands.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_OPEN_CARD = 111;
inline constexpr UINT IDC_OX = 113;
inline constexpr UINT IDC_SCORE_QUARTER = 116; // turn maximum / 4
inline constexpr UINT IDC_SCORE_THIRD = 115;
inline constexpr UINT IDC_SCORE_HALF = 114;
inline constexpr UINT IDC_SCORE_WHOLE = 117; // turn maximum
inline constexpr UINT IDC_NO_CALL = 119;
inline constexpr UINT IDC_CALL = 120;
inline constexpr UINT IDC_TOOL = 124;
inline constexpr UINT IDC_HINT_OX = 130;

// Engine messages from the view.
inline constexpr UINT IDM_HINT_OX = WM_USER + 99;
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_OPEN_CARD = WM_USER + 101;
inline constexpr UINT IDM_SEND_CARD_FINISH = WM_USER + 104;
inline constexpr UINT IDM_ADD_SCORE = WM_USER + 110;
inline constexpr UINT IDM_BANKER = WM_USER + 112;

// View timers.
inline constexpr UINT_PTR IDI_SEND_CARD = 98;
inline constexpr UINT_PTR IDI_AUTO_OPEN_TAG = 101;
inline constexpr UINT_PTR IDI_REDRAW = 102;
inline constexpr UINT SEND_CARD_INTERVAL = 50;
inline constexpr UINT AUTO_OPEN_TAG_TIME = 4000;

inline constexpr BYTE NO_VALUE = 0xFF;
inline constexpr BYTE NO_SEAT = 0xFF;
// The bet buttons, by the kind the engine takes: 1 a quarter of the turn maximum .. 4 all of it.
inline constexpr int SCORE_BUTTONS = 4;

struct DealItem {
    WORD wViewChair;
    BYTE cbCardData;
    BYTE cbReserved;
};

// Where each seat's things are drawn, by view chair.
struct SeatGeometry {
    CPoint avatar;
    enUserAvatorDirection facing;
    CPoint clock;
    CPoint ready;
    CPoint seatFrame;
    CPoint nameBlock;
    CPoint bankerFlag;
    CPoint scoreBox;
    CPoint value;
    CPoint handAnchor;
    int handHorizontal;
    int handVertical;
    CPoint secondAnchor;
    int imageKind;
    CPoint stackAnchor;
};

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // --- what the engine writes; every setter redraws ---
    void SetBankerUser(WORD viewChair);
    WORD GetBankerUser() const { return m_wBankerUser; }
    void SetCallBankerUser(BYTE viewChair);
    BYTE GetCallBankerUser() const { return m_cbCallBankerUser; }
    void SetWaitBet(bool wait);
    bool IsWaitBet() const { return m_bWaitBet != 0; }
    // The opening phase: from the end of the deal to the game end.
    void SetWaitOpen(bool wait);
    bool IsWaitOpen() const { return m_bWaitOpen != 0; }
    // The own user entered a running game and takes no part in it.
    void SetLateJoin(bool lateJoin);
    bool IsLateJoin() const { return m_bLateJoin != 0; }
    void SetShowAllValues(bool show);
    bool IsShowAllValues() const { return m_bShowAllValues != 0; }
    void SetBullValue(WORD viewChair, BYTE value);
    BYTE GetBullValue(WORD viewChair) const {
        return viewChair < GAME_PLAYER ? m_cbOxValue[viewChair] : NO_VALUE;
    }
    void SetOpenTag(WORD viewChair, BYTE tag);
    BYTE GetOpenTag(WORD viewChair) const { return viewChair < GAME_PLAYER ? m_cbOpenTag[viewChair] : 0; }
    void SetResultFlag(WORD viewChair, BYTE flag);
    // A view chair of GAME_PLAYER or more clears every seat's score.
    void SetUserTableScore(WORD viewChair, INT64 amount, bool animate);
    INT64 GetUserTableScore(WORD viewChair) const {
        return viewChair < GAME_PLAYER ? m_lTableScore[viewChair] : 0;
    }
    void SetAutoOpenTag(bool show);
    bool IsAutoOpenTag() const { return m_bAutoOpen != 0; }

    // --- the deal ---
    void DispatchCard(WORD viewChair, BYTE card);
    // Every queued card to its hand at once.
    void FinishDispatchCard();
    bool IsDispatching() const { return m_dealQueue.GetCount() > 0; }
    CPoint DealingPoint() const { return m_ptDealCurrent; }
    CPoint LandingPoint(WORD viewChair) const { return m_ptLanding[viewChair]; }

    // --- control modules ---
    bool IsFirstModuleLoaded() const { return m_firstModule.IsLoaded(); }
    bool IsSecondModuleLoaded() const { return m_secondModule.IsLoaded(); }
    CControlModule& FirstModule() { return m_firstModule; }
    CControlModule& SecondModule() { return m_secondModule; }
    // The tool toggle button, shown only while the first module is loaded.
    void ShowToolButton(bool show);

    const SeatGeometry& Seat(WORD viewChair) const { return m_seat[viewChair]; }
    CCardControl& OwnHand() { return m_handCardControl[OWN_VIEW_CHAIR]; }

    // --- controls ---
    CSkinButton m_btHintOx;
    CSkinButton m_btStart;
    CSkinButton m_btOpenCard;
    // Never shown: its enabled state is the engine's bull-selection flag.
    CSkinButton m_btOx;
    // By kind - 1: a quarter, a third, a half, all of the turn maximum (116, 115, 114, 117).
    CSkinButton m_btScore[SCORE_BUTTONS];
    CSkinButton m_btCallBanker;
    CSkinButton m_btNoCallBanker;
    CButton m_btTool;
    CCardControl m_handCardControl[GAME_PLAYER];
    CCardControl m_secondCardControl[GAME_PLAYER];

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnTimer(UINT_PTR id) override;

    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void LoadModules();
    void PlaceSeats(int width, int height);
    void PlaceButtons(int width, int height);
    void StartFlyingCard();
    void OnSendCardTimer();
    void LandHead();
    void Redraw() { InvalidGameView(0, 0, 0, 0); }

    void DrawSeatUser(CDC* dc, WORD viewChair, IClientUserItem* user);
    void DrawOwnRow(CDC* dc, CPoint at, IClientUserItem* user);
    void DrawOtherRow(CDC* dc, WORD viewChair, IClientUserItem* user);
    void DrawSeatFrame(CDC* dc, CPoint at);
    void DrawSeatClock(CDC* dc, WORD viewChair, IClientUserItem* user, WORD seconds);
    void DrawClock(CDC* dc, int x, int y, WORD seconds);
    void DrawTags(CDC* dc);
    void DrawSeatScore(CDC* dc, WORD viewChair);
    void DrawFlyingCard(CDC* dc);
    void DrawHandValue(CDC* dc, WORD viewChair);
    void DrawCentred(CDC* dc, CPngImage& picture, int y);
    void DrawText(CDC* dc, LPCWSTR text, const CRect& rect, COLORREF colour);

    int m_width = 0;
    int m_height = 0;
    SeatGeometry m_seat[GAME_PLAYER]{};

    // --- pictures ---
    CBitImage m_imageBack;
    CBitImage m_imageCenter;
    CBitImage m_imageCard;
    CBitImage m_imageScore;
    CPngImage m_pngReady;
    CPngImage m_pngValueZero;
    CPngImage m_pngDoubleCow;
    CPngImage m_pngNumber;
    CPngImage m_pngCowValue;
    CPngImage m_pngCallBanker;
    CPngImage m_pngTimeBack;
    CPngImage m_pngTimeNumber;
    CPngImage m_pngBankerFlag;
    CPngImage m_pngAutoOpen;
    CPngImage m_pngWaitBet;
    CPngImage m_pngWaitOpen;
    CPngImage m_pngOpenTag;
    // The other seats' frame, loaded on first use.
    CPngImage m_pngUserFrame;
    bool m_userFrameTried = false;
    CFont m_textFont;
    CFont m_scoreFont;

    // --- display state ---
    WORD m_wBankerUser = INVALID_CHAIR;
    BYTE m_cbCallBankerUser = NO_SEAT;
    BYTE m_bWaitBet = 0;
    BYTE m_bWaitOpen = 0;
    BYTE m_bAutoOpen = 0;
    BYTE m_bLateJoin = 0;
    BYTE m_bShowAllValues = 0;
    BYTE m_cbOxValue[GAME_PLAYER]{};
    BYTE m_cbOpenTag[GAME_PLAYER]{};
    BYTE m_cbResultFlag[GAME_PLAYER]{};
    INT64 m_lTableScore[GAME_PLAYER]{};

    // --- the deal ---
    CDynamicArray<DealItem> m_dealQueue;
    CPoint m_ptDealStart{0, 0};
    CPoint m_ptDealCurrent{0, 0};
    int m_nDealSteps = 1;
    int m_nDealStep = 0;
    CPoint m_ptLanding[GAME_PLAYER]{};

    // --- control modules, kept for the view's life ---
    CControlModule m_firstModule;
    CControlModule m_secondModule;
};

} // namespace Norwyn
