// Fenrow's table view: the table state that the engine writes and the drawing reads, the picture
// buttons, the call buttons and the own hand control.
#pragma once

#include "CCardControl.h"
#include "FenrowProtocol.h"
#include "classlib/CFont.h"
#include "classlib/CString.h"
#include "classlib/Process.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CGdipButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

#include <initializer_list>

namespace Fenrow {

// Commands of the view's controls.
inline constexpr UINT IDC_START = 120;
inline constexpr UINT IDC_OUT_CARD = 121;
inline constexpr UINT IDC_BURY = 122;
inline constexpr UINT IDC_LAST_TRICK = 125;
inline constexpr UINT IDC_SHOW_BOTTOM = 126;
inline constexpr UINT IDC_QUIT = 129;
inline constexpr UINT IDC_CALL_HEART = 130;
inline constexpr UINT IDC_CALL_CLUB = 131;
inline constexpr UINT IDC_CALL_DIAMOND = 132;
inline constexpr UINT IDC_CALL_SPADE = 133;
inline constexpr UINT IDC_CALL_NO_TRUMP = 134;
inline constexpr UINT IDC_DELAY = 135;
inline constexpr UINT IDC_TIP_CARD = 119;
inline constexpr UINT IDC_LEAVE_RESULT = 136;
inline constexpr UINT IDC_ARROW_FIRST = 137;
inline constexpr UINT IDC_HAND_CARDS = 25;

// Engine messages of the view's commands.
inline constexpr UINT IDM_LEAVE_RESULT = WM_USER + 109;
inline constexpr UINT IDM_DELAY_CLOCK = WM_USER + 111;
inline constexpr UINT IDM_START = WM_USER + 120;
inline constexpr UINT IDM_TIP_CARD = WM_USER + 121;
inline constexpr UINT IDM_BURY_CARD = WM_USER + 123;
inline constexpr UINT IDM_OUT_CARD = WM_USER + 124;
inline constexpr UINT IDM_LAST_ROUND = WM_USER + 125;
inline constexpr UINT IDM_SHOW_BOTTOM = WM_USER + 126;
inline constexpr UINT IDM_CALL_TRUMP = WM_USER + 500;

inline constexpr UINT_PTR IDT_VIEW_BASE = 200;
inline constexpr UINT VIEW_BASE_INTERVAL = 500;

// The view seats: 0 top (the partner), 1 right, 2 bottom (own), 3 left.
inline constexpr WORD SEAT_COUNT = 4;
inline constexpr WORD OWN_SEAT = 2;
// A seat's table row; plays carry up to 25 cards, so the row holds them all.
inline constexpr BYTE TABLE_ROW = PLAY_COUNT;
inline constexpr int CALL_BUTTONS = 5;
inline constexpr int ARROW_BUTTONS = 3;
inline constexpr int ANIMATION_PICTURES = 7;
inline constexpr int NET_PICTURES = 3;

// Where the view draws what the layout does not place.
inline constexpr CPoint CALL_PANEL_AT{595, 450};
inline constexpr CPoint POINT_CARDS_AT{765, 5};
inline constexpr CPoint BOTTOM_AT{420, 35};
inline constexpr CPoint RESULT_BOTTOM_AT{420, 225};
inline constexpr CPoint STATUS_AT{825, 103};
inline constexpr CPoint TRUMP_ICON_AT{870, 103};
inline constexpr CPoint SECOND_TRUMP_ICON_AT{890, 103};
inline constexpr CPoint POINTS_AT{960, 103};
inline constexpr RECT MARQUEE_BAND{389, 657, 724, 672};
inline constexpr int SMALL_CARD_STEP = 15;
inline constexpr int POINT_ROW_CARDS = 12;
inline constexpr int POINT_ROW_GAP = 50;
inline constexpr int TRUMP_ICON_WIDTH = 27;
inline constexpr int TRUMP_ICON_HEIGHT = 19;

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    // The small-card drawing: mode 1 one row, mode 2 rows of 12 cards 50 px apart.
    void DrawSmallCards(CDC* dc, int x, int y, const BYTE* cards, DWORD count, int mode);
    void DrawCardBacks(CDC* dc, WORD seat);
    void DrawSeatClock(CDC* dc, int x, int y, WORD seconds);
    void PrepareMainButtons(CDC* dc);
    void PrepareCallButtons(CDC* dc);
    void PrepareResultButtons(CDC* dc);
    // The splash program's process, as it was started (empty when it did not start).
    const PROCESS_INFORMATION& Splash() const { return m_splash; }
    // The level names of the status line, levels 0 to 14; empty beyond.
    static LPCWSTR LevelName(BYTE level);
    // The cell of info_color.png for a trump colour.
    static int TrumpIconIndex(BYTE color);
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    void HideActionButtons();
    // Only the levels 2 to 14 have digit pictures.
    void LoadLevelDigits(BYTE level);
    // Appends the tips file to the marquee at every call.
    void LoadTips();
    void RestartViewTimer();
    void ReloadAnimationPictures();
    void ClearTable();

    // The call buttons by suit: diamond, club, heart, spade, no trump.
    CGdipButton& CallButton(int index);

    CSkinButton m_btHidden;
    CGdipButton m_btStart;
    CGdipButton m_btOutCard;
    CGdipButton m_btBury;
    CGdipButton m_btCallSpade;
    CGdipButton m_btCallHeart;
    CGdipButton m_btCallClub;
    CGdipButton m_btCallDiamond;
    CGdipButton m_btCallNoTrump;
    CGdipButton m_btLastTrick;
    CGdipButton m_btShowBottom;
    CGdipButton m_btContinue;
    CGdipButton m_btDelay;
    CGdipButton m_btQuit;

    BYTE m_callPanelShown = 0;
    CPoint m_backOrigin[SEAT_COUNT]{};
    DWORD m_tableCount[SEAT_COUNT]{};
    BYTE m_backsShown = 0;
    BYTE m_backCount[SEAT_COUNT]{};
    BYTE m_startPictureShown = 0;
    BYTE m_noticeKind = 0;
    CPoint m_noticePoint{};
    BYTE m_throwShown = 0;
    BYTE m_tractorShown = 0;
    BYTE m_sanlunShown = 0;
    CPoint m_infoPoint[SEAT_COUNT]{};
    CPoint m_tablePoint[SEAT_COUNT]{};
    CPoint m_bankerMarkPoint[SEAT_COUNT]{};
    BYTE m_levelChangeShown = 0;
    BYTE m_levelShown = 0;
    BYTE m_digitShown = 0;
    BYTE m_starShown = 0;
    BYTE m_resultShown = 0;
    BYTE m_aniKind = 0;
    DWORD m_aniFrame = 0;
    int m_aniSrcX = 0;
    int m_aniSrcY = 0;
    int m_aniX = 0;
    int m_aniY = 0;
    BYTE m_pointCards[POINT_CARD_COUNT]{};
    DWORD m_pointCardCount = 0;
    BYTE m_tableCards[SEAT_COUNT][TABLE_ROW]{};
    BYTE m_bottomCards[BOTTOM_COUNT]{};
    BYTE m_showBottom = 0;
    DWORD m_points = 0;
    WORD m_meChair = INVALID_CHAIR;
    WORD m_bankerChair = INVALID_CHAIR;
    WORD m_bankerViewChair = INVALID_CHAIR;
    BYTE m_teamLevels[2]{2, 2};
    WORD m_callerChair = INVALID_CHAIR;
    WORD m_callerViewChair = INVALID_CHAIR;
    BYTE m_trumpColor = COLOR_NONE;
    DWORD m_callCardCount = 0;
    CCardControl m_handCardControl;
    int m_resultScores[SEAT_COUNT]{};
    int m_resultValue40 = 0;
    int m_resultValue32 = 0;
    int m_resultValue36 = 0;
    DWORD m_continueLeft = 0;
    DWORD m_resultKind = 0;
    int m_resultValue44 = 0;
    int m_resultValue48 = 0;
    int m_resultValue52 = 0;
    int m_lastScore = 0;
    BYTE m_gameRunning = 0;
    TaskBlock m_taskInfo = ZeroedRecord<TaskBlock>();
    BYTE m_taskShown = 0;
    BYTE m_finalShown = 0;
    BYTE m_startSnapshot = 0;
    BYTE m_resultSnapshot = 0;
    BYTE m_callSnapshot = 0;
    BYTE m_lastTrickSnapshot = 0;
    CString m_marqueeText;
    CString m_tipsText;
    CPoint m_netPoint[SEAT_COUNT]{};
    DWORD m_netLevel[SEAT_COUNT]{};
    CGdipButton m_btArrows[ARROW_BUTTONS];

    // The animation pictures in their load order: throw, tractor, sanlun, qz, star, result2, result1.
    CPngImage m_animationPictures[ANIMATION_PICTURES];
    CPngImage m_levelDigits;
    BYTE m_levelDigitsLoaded = 0;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void StartSplash();
    void LoadPictures();
    void CreateButtons();
    void CreateFonts();
    void PositionButtons(int width, int height);
    void PrepareButtons(CDC* dc, CBitImage& background, std::initializer_list<CGdipButton*> buttons);
    void ShowSnapshotButtons(CDC* dc);
    void DrawSeats(CDC* dc, int width, int height);
    void DrawOtherSeatPanel(CDC* dc, WORD seat, IClientUserItem* user);
    void DrawOwnSeatTexts(CDC* dc, IClientUserItem* user);
    void DrawTableCards(CDC* dc);
    void DrawLevelPictures(CDC* dc);
    void DrawAnimations(CDC* dc);
    void DrawTask(CDC* dc);
    void DrawResultPanel(CDC* dc);
    void DrawStatusLine(CDC* dc);
    void DrawNotice(CDC* dc);
    void DrawMarquee(CDC* dc);
    void DrawClockDigit(CDC* dc, int x, int y, int digit);

    PROCESS_INFORMATION m_splash{};
    CPngImage m_callPanel;
    CPngImage m_backTop;
    CPngImage m_backLeft;
    CPngImage m_backRight;
    CPngImage m_noticePanel;
    CPngImage m_clockBack;
    CPngImage m_clockDigits;
    CPngImage m_seatPanel;
    CPngImage m_smallCards;
    CPngImage m_bankerMark;
    CPngImage m_trumpIcons;
    CPngImage m_resultPanel;
    CBitImage m_background;
    CPngImage m_bottomBar;
    CBitImage m_callBackground;
    CBitImage m_resultBackground;
    CPngImage m_netPictures[NET_PICTURES];
    CPngImage m_taskPanel;
    CPngImage m_finalPicture;
    CFont m_seatFont;
    CFont m_levelFont;
    CFont m_taskFont;
    CFont m_statusFont;
};

} // namespace Fenrow
