// Corlith's table view. It holds the table state that the engine writes and the drawing reads, the
// picture buttons, the own hand and face-up card controls and the card-counter window.
#pragma once

#include "CCardControl.h"
#include "CCardCounterDialog.h"
#include "CorlithProtocol.h"
#include "classlib/CFont.h"
#include "classlib/Process.h"
#include "tovrel/CGdipButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

#include <array>

namespace Corlith {

// Controls of the view.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_CALL_ONE = 101;
inline constexpr UINT IDC_CALL_TWO = 102;
inline constexpr UINT IDC_CALL_THREE = 103;
inline constexpr UINT IDC_NO_CALL = 104;
inline constexpr UINT IDC_OUT_CARD = 105;
inline constexpr UINT IDC_PASS_CARD = 106;
inline constexpr UINT IDC_HINT = 107;
inline constexpr UINT IDC_PICK_PAIR = 108;
inline constexpr UINT IDC_PICK_THREE = 109;
inline constexpr UINT IDC_PICK_STRAIGHT = 110;
inline constexpr UINT IDC_PICK_PAIR_STRAIGHT = 111;
inline constexpr UINT IDC_PICK_PLANE = 112;
inline constexpr UINT IDC_PICK_BOMB = 113;
inline constexpr UINT IDC_LAST_TURN = 114;
inline constexpr UINT IDC_CARD_COUNTER = 115;
inline constexpr UINT IDC_SORT = 116;
inline constexpr UINT IDC_SEAT = 118;
inline constexpr UINT IDC_OVERTIME = 119;
inline constexpr UINT IDC_QUIT = 121;
inline constexpr UINT IDC_LEFT_ARROW = 122;
inline constexpr UINT IDC_RIGHT_ARROW = 123;
inline constexpr UINT IDC_HAND_CARDS = 40;
inline constexpr UINT IDC_FACE_UP_CARDS = 42; // seats 0, 1, 2: ids 42, 43, 44

// The seats of the view: 0 left, 1 own (bottom), 2 right.
inline constexpr WORD SEAT_COUNT = 3;
inline constexpr WORD OWN_SEAT = 1;
inline constexpr BYTE NO_ANIMATION = 0xFF;

// Special animation kinds the view draws.
inline constexpr BYTE ANI_PLANE = 1;
inline constexpr BYTE ANI_ROCKET_RISING = 2;
inline constexpr BYTE ANI_ROCKET_LEAVING = 3;
inline constexpr BYTE ANI_BOMB_FALLING = 4;
inline constexpr BYTE ANI_BOMB_EXPLODING = 5;
inline constexpr BYTE ANI_LONG_STRAIGHT = 6;

// Task record entries.
inline constexpr int TASK_KIND = 0;
inline constexpr int TASK_REWARD_VALUE = 2;
inline constexpr int TASK_REWARD_TYPE = 4;

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // Seat INVALID_CHAIR sets the marks of all three seats.
    void SetBankerSeat(WORD seat, BYTE score);
    void SetMultiple(WORD multiple) { m_multiple = multiple; }
    void SetPassMark(WORD seat, BYTE value);
    void SetCallMark(WORD seat, BYTE value);
    // Stored as the option "DeasilOrder" when it changes.
    void SetPlayOrder(bool clockwise);
    void LoadTaskPicture(LONG kind);
    void ReloadTips();
    // A tick of the tips ticker changes its band alone: only the band is drawn again.
    void InvalidateTips();

    // The played rows start at anchor 0, centre on anchor 1 and end at anchor 2, by their card counts.
    void UpdateRowOrigins();
    void ReloadAnimationPictures();
    void ReleaseDealPictures();
    void ReloadTaskCompletedPicture();
    void ReleaseTaskCompletedPicture();

    // --- table state, written by the engine ---
    WORD m_bankerSeat = INVALID_CHAIR;
    BYTE m_bankerScore = 0;
    WORD m_multiple = 1;
    bool m_playOrder = true;
    BYTE m_passMark[SEAT_COUNT]{};
    BYTE m_callMark[SEAT_COUNT]{};
    bool m_tableShown = false;
    int m_leftCount = 0;
    int m_rightCount = 0;

    bool m_dealing = false;
    bool m_faceUpAnimating = false;
    bool m_animationRunning = false;
    BYTE m_animationKind = NO_ANIMATION;
    BYTE m_animationFrame = 0;
    int m_flashOffset = 0;

    bool m_resultShown = false;
    bool m_endAnimationShown = false;
    BYTE m_endAnimationKind = 0;

    BYTE m_playedRows[SEAT_COUNT][MAX_COUNT]{};
    BYTE m_playedCounts[SEAT_COUNT]{};
    CPoint m_rowOrigin[SEAT_COUNT];
    BYTE m_asideCards[MAX_COUNT]{};
    BYTE m_asideCount = 0;
    bool m_asideShown = true;
    CPoint m_asideOrigin;
    bool m_bottomBacksShown = false;
    bool m_bottomCardsShown = false;
    CPoint m_bottomOrigin{397, 21};
    BYTE m_bottomCards[BOTTOM_COUNT]{};
    CPoint m_anchor[4];

    bool m_cannotBeat = false;
    bool m_stakeShown = false;
    LONG m_capScore = 0;
    LONG m_stakeScore = 0;

    LONG m_resultValue[3]{};
    LONG m_ownScore = 0;
    LONG m_leftScore = 0;
    LONG m_rightScore = 0;
    BYTE m_leftCardsLeft[MAX_COUNT]{};
    BYTE m_rightCardsLeft[MAX_COUNT]{};
    int m_leftCardsLeftCount = 0;
    int m_rightCardsLeftCount = 0;
    LONG m_lastScore = 0;

    bool m_arrowShown = false;
    BYTE m_arrowFrame = 0;
    bool m_hideButtonShown = false;
    bool m_firstPaintDone = false;
    bool m_taskPanelShown = false;
    bool m_taskPromptShown = false;
    LONG m_taskRecord[TASK_VALUES]{};
    bool m_taskPictureShown = false;
    BYTE m_taskPictureFrame = 0;
    bool m_startButtonPending[2]{};
    bool m_endButtonsPending = false;
    // The view size the end buttons were last given their background for.
    CSize m_endButtonsBackgroundSize;
    CString m_tickerLine;
    CString m_tipsText;
    // The part of the view the paint in progress updates; empty outside a paint.
    CRect m_paintArea;

    // Selecting cards by dragging over the table.
    bool m_dragEnabled = false;
    bool m_dragging = false;
    CPoint m_dragStart;
    int m_dragDirection = 0; // 1 right, 2 left
    bool m_dragMarked = false;

    // --- controls ---
    CGdipButton m_btStart;
    CGdipButton m_btNext; // also IDC_START: the next game after a result
    CGdipButton m_btCallScore[3];
    CGdipButton m_btNoCall;
    CGdipButton m_btOutCard;
    CGdipButton m_btPassCard;
    CGdipButton m_btHint;
    CGdipButton m_btQuickSelect[6]; // IDC_PICK_PAIR .. IDC_PICK_BOMB
    CGdipButton m_btLastTurn;
    CGdipButton m_btCardCounter;
    CGdipButton m_btSort;
    CGdipButton m_btOvertime;
    CGdipButton m_btQuit;
    CGdipButton m_btLeftArrow;
    CGdipButton m_btRightArrow;

    CCardControl m_handCardControl;
    CCardControl m_faceUpCardControl[SEAT_COUNT];
    CCardCounterDialog m_cardCounter;

protected:
    // A paint draws the table within the part to update; the back buffer holds the rest already.
    void OnPaint() override;
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int ANIMATION_PICTURES = 15;
    static constexpr int DIGIT_STYLES = 6;
    static constexpr int CALL_MARKS = 4;
    static constexpr int NET_PICTURES = 3;

    // A picture button of the table: its member, id, file in the button folder and place.
    struct ButtonPlace {
        CGdipButton* button;
        UINT id;
        LPCWSTR file;
        CPoint origin;
    };
    std::array<ButtonPlace, 22> ButtonPlaces();
    void LoadPictures();
    void StartSplash();
    void CloseSplash();
    void CreateButtons();
    void CreateCardControls();
    bool ReadTips(CString& line) const;
    void DrawTable(CDC* dc, int width, int height);
    void LayoutSeats(int width, int height);
    void LayoutFramePoints(int width, int height);
    void LayoutCardControls(int width);
    void PlaceCardCounter();

    // --- the steps of a paint ---
    void DrawSeats(CDC* dc, int width, int height);
    void DrawOwnSeat(CDC* dc, IClientUserItem* user, int width, int height);
    void DrawOtherSeat(CDC* dc, IClientUserItem* user, WORD seat);
    void DrawSeatMarks(CDC* dc, WORD seat, WORD seconds);
    void DrawDeal(CDC* dc);
    void DrawCardsOnTable(CDC* dc);
    void DrawEndAnimation(CDC* dc);
    void DrawResultPanel(CDC* dc, int width, int height);
    void DrawResultScores(CDC* dc);
    void DrawTask(CDC* dc, int width, int height);
    void DrawSpecialAnimation(CDC* dc);
    void DrawBadges(CDC* dc);
    void DrawTips(CDC* dc);
    void HandFirstPaintBackground(CDC* dc, int width, int height);
    // The next, quit and overtime buttons appear with the result panel.
    void ShowPendingEndButtons();

    // --- drawing helpers ---
    void DrawCardRow(CDC* dc, int x, int y, const BYTE cards[], int count, bool large);
    // style: 1..6 for number1.png .. number6.png.
    void DrawNumber(CDC* dc, int x, int y, LONGLONG value, int style);
    void DrawDigit(CDC* dc, int x, int y, int digit, int style);
    void DrawSeatClock(CDC* dc, int x, int y, WORD seconds);
    void DrawSideHand(CDC* dc, int count, bool left);
    void DrawSign(CDC* dc, int x, int y, LONG value, int style);
    void DrawFrame(CPngImage& picture, CDC* dc, int x, int y, int width, int height, int frame,
                   bool vertical);
    // Hands the picture, drawn over a bitmap of the view's size, to the buttons as their background.
    void HandBackground(CDC* dc, CBitImage& picture, std::initializer_list<CGdipButton*> buttons, int width,
                        int height);

    // --- pictures ---
    CBitImage m_tableBackground;
    CBitImage m_resultBackground;
    CPngImage m_bottomPanel;
    CPngImage m_clockBack;
    CPngImage m_cardBack;
    CPngImage m_sideBackLeft;
    CPngImage m_sideBackRight;
    CPngImage m_countFrame;
    CPngImage m_digits[DIGIT_STYLES];
    CPngImage m_bankerBadge;
    CPngImage m_farmerBadge;
    CPngImage m_passMarkPicture;
    CPngImage m_callMarkPictures[CALL_MARKS]; // no call, then 1..3
    CPngImage m_resultPanel;
    CPngImage m_winPicture;
    CPngImage m_losePicture;
    CPngImage m_winSmall;
    CPngImage m_loseSmall;
    CPngImage m_cards;
    CPngImage m_noBigger;
    CPngImage m_hideButton;
    CPngImage m_seatPanel;
    CPngImage m_taskPanelExperience;
    CPngImage m_taskPanelScore;
    CPngImage m_netPictures[NET_PICTURES];
    CPngImage m_taskPicture;
    CPngImage m_animationPictures[ANIMATION_PICTURES];

    // --- fonts ---
    CFont m_seatFont;
    CFont m_ownSeatFont;
    CFont m_levelFont;
    CFont m_resultFont;
    CFont m_tipsFont;

    // --- layout, by seat ---
    CPoint m_avatarOrigin[SEAT_COUNT];
    CPoint m_ownPanelOrigin;
    CPoint m_nameOrigin[SEAT_COUNT];
    CPoint m_netOrigin[SEAT_COUNT];
    CPoint m_clockOrigin[SEAT_COUNT];
    CPoint m_markOrigin[SEAT_COUNT];
    CPoint m_bankerOrigin[SEAT_COUNT];
    CPoint m_farmerOrigin[SEAT_COUNT];

    PROCESS_INFORMATION m_splash{};
    // Seconds of the last running seat clock of this paint: the result panel's countdown.
    WORD m_countdownSeconds = 0;
};

} // namespace Corlith
