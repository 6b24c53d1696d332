/*
 * Paints the card table of a Sheng Ji game and turns its button presses into engine messages.
 * Construction launches the splash and loads the pictures, OnCreate then makes the buttons, hand
 * control and fonts, and LayoutControls stores a point per view seat that the drawing methods
 * read, so a layout has to run before the first paint. DrawTableView paints from back to front,
 * with member flags and counts deciding which pieces appear. Buttons lying over a picture get a
 * copy of that picture as background during painting: a snapshot flag asks for it, and the paint
 * that serves the request clears the flag.
 */
#include "CTableView.h"

#include "OutlinedText/DrawOutlinedText.h"
#include "classlib/CBitmap.h"
#include "classlib/CStdioFile.h"
#include "classlib/CWinApp.h"
#include "classlib/PlatformLocale.h"

#include <algorithm>
#include <clocale>
#include <cstring>

namespace Fenrow {

namespace {

constexpr LPCWSTR ANIMATION_PATHS[ANIMATION_PICTURES] = {
    u"Fenrow\\image\\ani\\throw.png",  u"Fenrow\\image\\ani\\tractor.png", u"Fenrow\\image\\ani\\sanlun.png",
    u"Fenrow\\image\\ani\\qz.png",     u"Fenrow\\image\\ani\\star.png",    u"Fenrow\\image\\ani\\result2.png",
    u"Fenrow\\image\\ani\\result1.png"};
// The values index both ANIMATION_PATHS and m_animationPictures, so the two lists must keep the
// same order: PIC_LEVEL_BACK is 5 and picks result2.png.
enum AnimationPicture {
    PIC_THROW,
    PIC_TRACTOR,
    PIC_SANLUN,
    PIC_GAME_START,
    PIC_STAR,
    PIC_LEVEL_BACK,
    PIC_LEVEL_CHANGE,
};
constexpr int STAR_PICTURE = PIC_STAR;
// Width and height in pixels of the star frame that DrawLevelPictures cuts from the star sheet.
constexpr int STAR_CELL = 84;

constexpr LPCWSTR NET_PATHS[NET_PICTURES] = {
    u"Fenrow\\image\\base\\net0.png", u"Fenrow\\image\\base\\net1.png", u"Fenrow\\image\\base\\net2.png"};

constexpr LPCWSTR SPLASH_PROGRAM = u"Brisklan.rpl";
// OnCreate finds the splash window by this class together with the title below, so both must match
// that window exactly.
constexpr LPCWSTR SPLASH_CLASS = u"Brisklan";
constexpr LPCWSTR SPLASH_TITLE = u"游戏加载中……";

// One column per face value and one row per high nibble of the card byte: rows 0 to 3 are the suit
// codes 0x00 to 0x30, and row 4 holds the jokers 0x41 and 0x42 in its first two columns.
constexpr int SMALL_CARD_COLUMNS = 13;
constexpr int SMALL_CARD_ROWS = 5;
// The digits 0 to 9 lie side by side in cells of equal width.
constexpr int CLOCK_DIGITS = 10;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF OWN_LEVEL_COLOUR = RGB(255, 255, 0);
constexpr COLORREF TASK_COLOUR = RGB(255, 225, 0);
constexpr COLORREF RESULT_COLOUR = RGB(255, 255, 0);
constexpr COLORREF STATUS_COLOUR = RGB(255, 235, 179);
constexpr COLORREF NOTICE_COLOUR = RGB(27, 45, 113);
constexpr COLORREF MARQUEE_COLOUR = RGB(230, 231, 96);

// The avatar's facing by view seat.
constexpr BYTE AVATAR_DIRECTIONS[SEAT_COUNT] = {2, 1, 3, 0};

// m_noticeKind counts from 1, so kind 1 shows entry 0; kind 0 means that there is no notice.
constexpr LPCWSTR NOTICE_TEXTS[] = {u"等待庄家埋底牌", u"现在要开始出牌了哦", u"甩牌失败，强制出小"};

// Indexed by the level as the engine stores it, with the ace at 14 and not at the 1 that the rule
// logic uses. Levels 0 and 1 are both written as "0".
constexpr LPCWSTR LEVEL_NAMES[LEVEL_HIGHEST + 1] = {u"0", u"0", u"2",  u"3", u"4", u"5", u"6", u"7",
                                                    u"8", u"9", u"10", u"J", u"Q", u"K", u"A"};

// An animation picture drawn while its flag is set: the cell of the current frame.
struct FramePicture {
    int picture;
    // A pointer to member names the flag without fixing its value, so that DrawAnimations reads
    // the view's current state through it.
    BYTE CTableView::*shown;
    CSize frame;
};

void CreateTableFont(CFont& font, int height, int weight) {
    // A negative height asks Windows for a character height without the internal leading; a
    // positive one would mean the whole cell and give smaller letters.
    font.CreateFont(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

CString Number(LONGLONG value) {
    CString text;
    text.Format(u"%I64d", value);
    return text;
}

// One button command and the engine message it becomes, with both parameters fixed in advance.
struct CommandMessage {
    UINT command;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Searched from the top by OnCommand. The suit calls carry the suit code in both parameters, so
// spade's 48 is 0x30 and diamond's 0 is 0x00; no trump carries 96. A new button needs a row here,
// or its command falls through to the base class.
constexpr CommandMessage COMMANDS[] = {
    {IDC_START, IDM_START, 0, 0},
    {IDC_OUT_CARD, IDM_OUT_CARD, 0, 0},
    {IDC_BURY, IDM_BURY_CARD, 0, 0},
    {IDC_CALL_SPADE, IDM_CALL_TRUMP, 48, 48},
    {IDC_CALL_HEART, IDM_CALL_TRUMP, 32, 32},
    {IDC_CALL_CLUB, IDM_CALL_TRUMP, 16, 16},
    {IDC_CALL_DIAMOND, IDM_CALL_TRUMP, 0, 0},
    {IDC_CALL_NO_TRUMP, IDM_CALL_TRUMP, 96, 96},
    {IDC_LAST_TRICK, IDM_LAST_ROUND, 1, 1},
    {IDC_SHOW_BOTTOM, IDM_SHOW_BOTTOM, 0, 0},
    {IDC_DELAY, IDM_DELAY_CLOCK, 0, 0},
    {IDC_TIP_CARD, IDM_TIP_CARD, 0, 0},
    {IDC_LEAVE_RESULT, IDM_LEAVE_RESULT, 0, 0},
};

// The handle check lets ResetGameView run before the buttons have been created.
void HideWindow(CWnd& window) {
    if (window.GetSafeHwnd() != nullptr) {
        window.ShowWindow(SW_HIDE);
    }
}

} // namespace

// Button commands have no entries here because OnCommand looks them up in COMMANDS.
BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CTableView::CTableView() {
    // Launched before the pictures load, so that the splash can be on screen while that work runs.
    StartSplash();
    LoadPictures();
}

// A view that never got its window still ends the splash it started.
CTableView::~CTableView() {
    const HWND splash = static_cast<HWND>(m_splash.hProcess);
    if (splash != nullptr && IsWindow(splash)) {
        ::PostMessage(splash, WM_CLOSE, 0, 0);
    }
}

// Started and left alone: the view closes its window once its own window exists.
void CTableView::StartSplash() {
    auto startup = ZeroedRecord<STARTUPINFO>();
    // CreateProcessW expects the size of the structure here; the remaining fields stay zero, which
    // means default window settings.
    startup.cb = sizeof startup;
    CreateProcessW(SPLASH_PROGRAM, nullptr, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                   nullptr, &startup, &m_splash);
}

// The three pictures read with Load (bg.jpg, bg2.jpg, bg3.jpg) also serve PrepareButtons as button
// backgrounds. The paths are relative, so the working directory must be the one that holds the
// Fenrow folder.
void CTableView::LoadPictures() {
    m_resultBackground.Load(u"Fenrow\\image\\base\\bg3.jpg");
    m_callBackground.Load(u"Fenrow\\image\\base\\bg2.jpg");
    m_callPanel.LoadImageW(u"Fenrow\\image\\base\\btnback.png");
    m_background.Load(u"Fenrow\\image\\base\\bg.jpg");
    m_backTop.LoadImageW(u"Fenrow\\image\\base\\backsmall_top.png");
    m_backLeft.LoadImageW(u"Fenrow\\image\\base\\backsmall_left.png");
    m_backRight.LoadImageW(u"Fenrow\\image\\base\\backsmall_right.png");
    m_noticePanel.LoadImageW(u"Fenrow\\image\\base\\ts_back.png");
    m_clockBack.LoadImageW(u"Fenrow\\image\\base\\clockbk.png");
    m_clockDigits.LoadImageW(u"Fenrow\\image\\base\\clocknum.png");
    m_seatPanel.LoadImageW(u"Fenrow\\image\\base\\info.png");
    m_smallCards.LoadImageW(u"Fenrow\\image\\base\\smallcard.png");
    m_bankerMark.LoadImageW(u"Fenrow\\image\\base\\banker.png");
    m_trumpIcons.LoadImageW(u"Fenrow\\image\\base\\info_color.png");
    m_resultPanel.LoadImageW(u"Fenrow\\image\\base\\result.png");
    m_bottomBar.LoadImageW(u"Fenrow\\Image\\base\\bg2.png");
    for (int i = 0; i < NET_PICTURES; ++i) {
        m_netPictures[i].LoadImageW(NET_PATHS[i]);
    }
    ReloadAnimationPictures();
    m_taskPanel.LoadImageW(u"Fenrow\\image\\task\\jyb.png");
    m_finalPicture.LoadImageW(u"Fenrow\\image\\ani\\cent.png");
}

// The index is the suit code shifted right by four, with no trump after the suits: 0x20 gives 2,
// the heart button. An index out of range is clamped, so -1 yields diamond and 9 yields no trump.
CGdipButton& CTableView::CallButton(int index) {
    CGdipButton* buttons[CALL_BUTTONS] = {&m_btCallDiamond, &m_btCallClub, &m_btCallHeart, &m_btCallSpade,
                                          &m_btCallNoTrump};
    return *buttons[std::clamp(index, 0, CALL_BUTTONS - 1)];
}

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // Returning -1 makes Windows abandon the creation of the window, so nothing below may run
    // after the base class has failed.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    LoadTips();
    // Shares IDC_QUIT with the visible quit button and is created without WS_VISIBLE;
    // PositionButtons puts it below the client area as well.
    m_btHidden.Create(u"", WS_CHILD, CRect(0, 0, 0, 0), this, IDC_QUIT);
    CreateButtons();
    m_handCardControl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                             this, IDC_HAND_CARDS);
    m_handCardControl.SetShowFace(1);
    m_handCardControl.SetSelectable(1);
    // Screens narrower than 1024 pixels get a card step of 15 instead of 17, which keeps a full
    // hand narrower.
    m_handCardControl.SetCardSpacing(GetSystemMetrics(SM_CXSCREEN) >= 1024 ? 17 : 15, 0, 17);
    // The view's own window exists by now, so the splash can go. The message is posted, not sent,
    // so creation does not wait for the splash to handle it.
    if (const HWND splash = ::FindWindow(SPLASH_CLASS, SPLASH_TITLE)) {
        ::PostMessage(splash, WM_CLOSE, 0, 0);
    }
    CreateFonts();
    InitDynamicAvatar(GAME_PLAYER, 1000, u"GameUser", 14);
    return 0;
}

// DrawTableView selects these fonts into its DC, so they have to exist before the first paint.
void CTableView::CreateFonts() {
    CreateTableFont(m_seatFont, 13, FW_BOLD);
    CreateTableFont(m_levelFont, 32, FW_BOLD);
    CreateTableFont(m_taskFont, 14, FW_EXTRABOLD);
    CreateTableFont(m_statusFont, 16, FW_BOLD);
}

// Creates the buttons from one table with empty rectangles; PositionButtons moves them later
// without touching their size.
void CTableView::CreateButtons() {
    struct Place {
        CGdipButton* button;
        UINT command;
        LPCWSTR file;
    };
    // m_btContinue shares IDC_START with m_btStart, so pressing either sends IDM_START. The arrow
    // commands have no row in COMMANDS and therefore reach the base class.
    const Place places[] = {
        {&m_btStart, IDC_START, u"start.png"},
        {&m_btOutCard, IDC_OUT_CARD, u"cp.png"},
        {&m_btBury, IDC_BURY, u"koudi.png"},
        {&m_btCallSpade, IDC_CALL_SPADE, u"spade.png"},
        {&m_btCallHeart, IDC_CALL_HEART, u"heart.png"},
        {&m_btCallClub, IDC_CALL_CLUB, u"club.png"},
        {&m_btCallDiamond, IDC_CALL_DIAMOND, u"diamond.png"},
        {&m_btCallNoTrump, IDC_CALL_NO_TRUMP, u"nt.png"},
        {&m_btLastTrick, IDC_LAST_TRICK, u"lasttrun.png"},
        {&m_btShowBottom, IDC_SHOW_BOTTOM, u"base.png"},
        {&m_btContinue, IDC_START, u"continue.png"},
        {&m_btDelay, IDC_DELAY, u"delay.png"},
        {&m_btQuit, IDC_QUIT, u"esc.png"},
        {&m_btArrows[0], IDC_ARROW_FIRST, u"arrow.png"},
        {&m_btArrows[1], IDC_ARROW_FIRST + 1, u"arrow.png"},
        {&m_btArrows[2], IDC_ARROW_FIRST + 2, u"arrow.png"},
    };
    for (const Place& place : places) {
        place.button->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, place.command);
        CString path(u"Fenrow\\Image\\btn\\");
        path += place.file;
        place.button->LoadStdImage(path, true);
        // These two stay visible from the start and are switched by enabling; ResetGameView
        // disables them instead of hiding them.
        if (place.button != &m_btLastTrick && place.button != &m_btShowBottom) {
            place.button->ShowWindow(SW_HIDE);
        }
    }
    // The call buttons start hidden and disabled, so showing one is not enough to make it usable.
    for (int i = 0; i < CALL_BUTTONS; ++i) {
        CallButton(i).EnableButton(false);
    }
}

// Looks at the command identifier in the low word and ignores the notification code in the high
// word. TRUE tells the framework that the command is dealt with; commands not found in COMMANDS go
// to the base class.
BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command == IDC_QUIT) {
        // The frame's own close path, so that the table leaves as a closed window does.
        if (CWnd* mainWindow = AfxGetMainWnd()) {
            // Posted, so that this handler has returned before the frame begins to close and the
            // button that raised the command is destroyed.
            mainWindow->PostMessage(WM_CLOSE);
        }
        return TRUE;
    }
    const auto* entry =
        std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                     [command](const CommandMessage& item) { return item.command == command; });
    if (entry == std::end(COMMANDS)) {
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
    SendEngineMessage(entry->message, entry->wParam, entry->lParam);
    return TRUE;
}

void CTableView::OnRButtonUp(UINT flags, CPoint point) {
    // The engine is told first; the base class still gets the click for its own handling.
    SendEngineMessage(IDM_RIGHT_CLICK, 0, 0);
    CTovrelViewGDI::OnRButtonUp(flags, point);
}

// Puts the view back to its state between games and may run before any window exists. Fields not
// named here, such as m_teamLevels, m_lastScore and the snapshot flags, keep their values across a
// reset.
void CTableView::ResetGameView() {
    m_points = 0;
    m_callerChair = INVALID_CHAIR;
    m_callerViewChair = INVALID_CHAIR;
    m_bankerChair = INVALID_CHAIR;
    m_bankerViewChair = INVALID_CHAIR;
    m_trumpColor = COLOR_NONE;
    HideActionButtons();
    ClearTable();
    // A null list with count 0 empties the player's hand.
    m_handCardControl.SetCards(nullptr, nullptr, 0);
    std::memset(m_bottomCards, 0, sizeof m_bottomCards);
    std::memset(m_pointCards, 0, sizeof m_pointCards);
    m_pointCardCount = 0;
    m_aniKind = 0;
    m_aniFrame = 0;
    m_digitShown = 0;
    m_levelChangeShown = 0;
    m_levelShown = 0;
    m_resultShown = 0;
    m_sanlunShown = 0;
    m_tractorShown = 0;
    m_throwShown = 0;
    m_callPanelShown = 0;
    CWnd* hidden[] = {&m_btStart,     &m_btOutCard,  &m_btBury,        &m_btCallSpade,
                      &m_btCallHeart, &m_btCallClub, &m_btCallDiamond, &m_btCallNoTrump,
                      &m_btContinue,  &m_btDelay,    &m_btQuit};
    for (CWnd* button : hidden) {
        HideWindow(*button);
    }
    // One check covers both buttons because CreateButtons makes them in the same loop.
    if (m_btLastTrick.GetSafeHwnd() != nullptr) {
        m_btLastTrick.EnableWindow(FALSE);
        m_btShowBottom.EnableWindow(FALSE);
    }
    std::fill(std::begin(m_resultScores), std::end(m_resultScores), 0);
    m_resultValue32 = 0;
    m_resultValue36 = 0;
    m_resultValue52 = 0;
    m_resultKind = 0;
    // With this at 0 DrawTableView leaves out cards, animations, notices and the result panel, and
    // paints just the background, bottom bar, seats and marquee.
    m_gameRunning = 0;
}

void CTableView::ClearTable() {
    std::fill(std::begin(m_tableCount), std::end(m_tableCount), 0u);
    std::memset(m_tableCards, 0, sizeof m_tableCards);
}

void CTableView::HideActionButtons() {
    HideWindow(m_btStart);
    HideWindow(m_btOutCard);
    HideWindow(m_btBury);
}

// Loads the digit picture for a level from 2 to LEVEL_HIGHEST, for example 10_a.png for level 10,
// and turns it on. Any other level returns early and leaves the current picture and its flag as
// they were.
void CTableView::LoadLevelDigits(BYTE level) {
    if (level < 2 || level > LEVEL_HIGHEST) {
        return;
    }
    m_levelDigits.DestroyImage();
    CString path;
    path.Format(u"Fenrow\\image\\ani\\%d_a.png", static_cast<int>(level));
    m_levelDigits.LoadImageW(path);
    m_levelDigitsLoaded = level;
    m_digitShown = 1;
    m_animationPictures[STAR_PICTURE].DestroyImage();
    m_animationPictures[STAR_PICTURE].LoadImageW(ANIMATION_PATHS[STAR_PICTURE]);
}

// Each old image is released before its replacement loads, so this can be called again during the
// life of the view and not just from LoadPictures.
void CTableView::ReloadAnimationPictures() {
    for (int i = 0; i < ANIMATION_PICTURES; ++i) {
        m_animationPictures[i].DestroyImage();
        m_animationPictures[i].LoadImageW(ANIMATION_PATHS[i]);
    }
}

// Fills the marquee from the tips file. When the file cannot be opened, both texts and the locale
// stay untouched.
void CTableView::LoadTips() {
    CString path(AfxGetAppName());
    path += u"\\properties\\tips.dat";
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return;
    }
    // Copied into a CString because the returned pointer belongs to the C runtime and the next
    // _wsetlocale call may overwrite what it points to.
    const CString previousLocale = _wsetlocale(LC_CTYPE, nullptr);
    // Character conversion in the C runtime follows this locale. The setting reaches beyond this
    // method, so it has to be put back once the last line is read.
    _wsetlocale(LC_CTYPE, u"chs");
    CString line;
    while (file.ReadString(line)) {
        // ReadString drops the line break, so the tips run together into the single line that
        // DrawMarquee paints.
        m_marqueeText += line;
    }
    _wsetlocale(LC_CTYPE, previousLocale);
    file.Close();
    // A second copy of the tips, which stays intact when m_marqueeText is given another text.
    m_tipsText = m_marqueeText;
}

// Killing and setting the timer begins a full interval again, even when a tick was nearly due.
// Without a window there is nothing to attach the timer to.
void CTableView::RestartViewTimer() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    KillTimer(IDT_VIEW_BASE);
    SetTimer(IDT_VIEW_BASE, VIEW_BASE_INTERVAL);
}

// --- layout ---

void CTableView::LayoutControls(int width, int height) {
    // A minimised window reports width 0; the points of the last real size are kept.
    if (width == 0) {
        return;
    }
    // View seats run 0 top, 1 right, 2 bottom, 3 left in all these tables. Most points are fixed;
    // those built from width or height follow the window. At 1024 by 768 the bottom nickname lies
    // at (512 - 184, 768 - 28), which is (328, 740).
    const CPoint clock[SEAT_COUNT] = {{460, 140}, {850, 220}, {20, 500}, {135, 220}};
    const CPoint ready[SEAT_COUNT] = {{454, 265}, {650, 338}, {454, 460}, {250, 338}};
    const CPoint avatar[SEAT_COUNT] = {{300, 120}, {850, 235}, {60, 510}, {10, 235}};
    const CPoint nickName[SEAT_COUNT] = {{350, 140}, {970, 224}, {width / 2 - 184, height - 28}, {15, 224}};
    const CPoint dynamicAvatar[SEAT_COUNT] = {{width / 2 + 10, height / 2 - 228},
                                              {width / 2 + 305, height / 2 - 238},
                                              {20, height - 126},
                                              {5, height / 2 - 238}};
    const CPoint backOrigin[SEAT_COUNT] = {{380, 265}, {860, 425}, {391, 255}, {85, 425}};
    const CPoint infoPoint[SEAT_COUNT] = {{454, 200}, {895, 364}, {151, 580}, {5, 364}};
    const CPoint tablePoint[SEAT_COUNT] = {{458, 290}, {650, 354}, {458, 400}, {238, 354}};
    const CPoint bankerPoint[SEAT_COUNT] = {{450, 100}, {870, 304}, {120, 480}, {115, 304}};
    const CPoint netPoint[SEAT_COUNT] = {{531, 210}, {972, 374}, {width / 2 + 223, height - 43}, {82, 374}};
    std::copy(std::begin(clock), std::end(clock), m_ptClock);
    std::copy(std::begin(ready), std::end(ready), m_ptReady);
    std::copy(std::begin(avatar), std::end(avatar), m_ptAvatar);
    std::copy(std::begin(nickName), std::end(nickName), m_ptNickName);
    std::copy(std::begin(dynamicAvatar), std::end(dynamicAvatar), m_ptDynamicAvatar);
    std::copy(std::begin(backOrigin), std::end(backOrigin), m_backOrigin);
    std::copy(std::begin(infoPoint), std::end(infoPoint), m_infoPoint);
    std::copy(std::begin(tablePoint), std::end(tablePoint), m_tablePoint);
    std::copy(std::begin(bankerPoint), std::end(bankerPoint), m_bankerMarkPoint);
    std::copy(std::begin(netPoint), std::end(netPoint), m_netPoint);
    m_noticePoint = CPoint(367, 298);
    m_handCardControl.SetAnchor(CPoint(500, 496), 1, 0);
    // Must follow the copy into m_infoPoint, because the arrow buttons are placed relative to
    // those points.
    PositionButtons(width, height);
}

// One deferred batch; the buttons keep the sizes of their pictures.
void CTableView::PositionButtons(int width, int height) {
    struct Place {
        CWnd* window;
        int x;
        int y;
    };
    // The three arrows belong to seats 0, 1 and 3, so arrow 2 uses m_infoPoint[3]: (5, 364)
    // becomes (15, 374). The play and bury buttons share one spot, and the one on top would cover
    // the other if both were shown.
    const Place places[] = {
        {&m_btStart, 447, 296},
        {&m_btOutCard, 458, 460},
        {&m_btBury, 458, 460},
        {&m_btCallNoTrump, 735, 456},
        {&m_btCallSpade, 603, 456},
        {&m_btCallHeart, 633, 456},
        {&m_btCallClub, 669, 456},
        {&m_btCallDiamond, 700, 456},
        {&m_btLastTrick, 670, 622},
        {&m_btShowBottom, 725, 622},
        {&m_btContinue, 330, 450},
        {&m_btQuit, 620, 450},
        {&m_btDelay, 545, 450},
        {&m_btArrows[0], m_infoPoint[0].x + 10, m_infoPoint[0].y + 10},
        {&m_btArrows[1], m_infoPoint[1].x + 10, m_infoPoint[1].y + 10},
        {&m_btArrows[2], m_infoPoint[3].x + 10, m_infoPoint[3].y + 10},
        {&m_btHidden, width - 75, 3 * (height + 25) + height},
    };
    // The count is a size hint for the batch, so windows skipped below do no harm.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(std::size(places)));
    for (const Place& place : places) {
        // A layout can arrive before CreateButtons has run; a button without a window is passed
        // over.
        if (place.window->GetSafeHwnd() != nullptr) {
            // The call may return a different handle, which has to replace the old one for the
            // next step. The zero width and height are ignored because of SWP_NOSIZE.
            batch = DeferWindowPos(batch, place.window->GetSafeHwnd(), nullptr, place.x, place.y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    EndDeferWindowPos(batch);
}

// --- button backgrounds ---

void CTableView::PrepareMainButtons(CDC* dc) {
    PrepareButtons(dc, m_background, {&m_btStart, &m_btOutCard, &m_btBury, &m_btLastTrick, &m_btShowBottom});
}

void CTableView::PrepareCallButtons(CDC* dc) {
    PrepareButtons(dc, m_callBackground,
                   {&m_btCallDiamond, &m_btCallSpade, &m_btCallHeart, &m_btCallClub, &m_btCallNoTrump});
}

void CTableView::PrepareResultButtons(CDC* dc) {
    PrepareButtons(dc, m_resultBackground, {&m_btContinue, &m_btDelay, &m_btQuit});
}

// Paints the picture into a memory bitmap as large as the client area and hands that DC to the
// buttons. The picture starts at (0, 0), so positions in the bitmap equal client positions in the
// view. If the DC or bitmap cannot be made, the buttons keep the background they had.
void CTableView::PrepareButtons(CDC* dc, CBitImage& background, std::initializer_list<CGdipButton*> buttons) {
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) ||
        !bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* previous = memory.SelectObject(&bitmap);
    background.BitBlt(memory.GetSafeHdc(), 0, 0, background.GetWidth(), background.GetHeight(), 0, 0,
                      SRCCOPY);
    for (CGdipButton* button : buttons) {
        button->SetBkGnd(&memory);
    }
    // The bitmap is destroyed before the DC, in reverse order of declaration, and GDI does not
    // delete a bitmap that is still selected.
    memory.SelectObject(previous);
}

// The groups that wait for a background get it from this drawing and show (the call buttons the engine
// shows itself).
void CTableView::ShowSnapshotButtons(CDC* dc) {
    // The flag is a one-time request. While the button is still visible the request stays pending,
    // and a later paint serves it after the button has been hidden.
    if (!m_btStart.IsWindowVisible() && m_startSnapshot != 0) {
        PrepareMainButtons(dc);
        m_btStart.ShowWindow(SW_SHOW);
        m_startSnapshot = 0;
    }
    if (!m_btLastTrick.IsWindowVisible() && m_lastTrickSnapshot != 0) {
        PrepareMainButtons(dc);
        m_btLastTrick.ShowWindow(SW_SHOW);
        m_btShowBottom.ShowWindow(SW_SHOW);
        m_lastTrickSnapshot = 0;
    }
}

// --- pieces of the table ---

void CTableView::DrawClockDigit(CDC* dc, int x, int y, int digit) {
    const int cell = m_clockDigits.GetWidth() / CLOCK_DIGITS;
    m_clockDigits.DrawImage(dc, x, y, cell, m_clockDigits.GetHeight(), digit * cell, 0);
}

// Shows the last two decimal digits, with a leading zero: 7 appears as 07 and 125 as 25.
void CTableView::DrawSeatClock(CDC* dc, int x, int y, WORD seconds) {
    m_clockBack.DrawImage(dc, x, y);
    DrawClockDigit(dc, x, y + 6, seconds / 10 % 10);
    DrawClockDigit(dc, x + 20, y + 6, seconds % 10);
}

// A 0 byte repeats the last card drawn; a byte that names no cell of the sheet (0xFF, the repeated-call
// marker, among them) draws nothing.
void CTableView::DrawSmallCards(CDC* dc, int x, int y, const BYTE* cards, DWORD count, int mode) {
    if (mode == 0 || count == 0 || cards == nullptr) {
        return;
    }
    const int width = m_smallCards.GetWidth() / SMALL_CARD_COLUMNS;
    const int height = m_smallCards.GetHeight() / SMALL_CARD_ROWS;
    // -1 means that no card has been drawn yet, so zero bytes at the head of the list leave their
    // places empty.
    int column = -1;
    int row = -1;
    for (DWORD i = 0; i < count; ++i) {
        const BYTE card = cards[i];
        if (card != 0) {
            const int face = card & CARD_MASK_VALUE;
            const int suit = card >> 4;
            // Card 0x1B has face 11 and suit 1, which gives column 10 in row 1. A byte that fails
            // the test leaves a gap and keeps the remembered cell: 0x05, 0xFF, 0 draws a five, a
            // gap and the same five again.
            if (face == 0 || face > SMALL_CARD_COLUMNS || suit >= SMALL_CARD_ROWS) {
                continue;
            }
            column = face - 1;
            row = suit;
        }
        if (column < 0) {
            continue;
        }
        // In mode 2 the slot starts again at 0 for the second row. A third row does not exist, so
        // cards beyond two rows would land on the second; callers have to limit the count.
        const int slot = mode == 2 ? static_cast<int>(i % POINT_ROW_CARDS) : static_cast<int>(i);
        const int top = mode == 2 && i >= POINT_ROW_CARDS ? y + POINT_ROW_GAP : y;
        m_smallCards.DrawImage(dc, x + SMALL_CARD_STEP * slot, top, width, height, column * width,
                               row * height);
    }
}

void CTableView::DrawCardBacks(CDC* dc, WORD seat) {
    if (m_backsShown == 0 || seat >= SEAT_COUNT) {
        return;
    }
    const int count = m_backCount[seat];
    // A count outside 1 to PLAY_COUNT draws no backs at all; it is not cut down to the limit.
    if (count < 1 || count > PLAY_COUNT) {
        return;
    }
    const CPoint origin = m_backOrigin[seat];
    // Each back is shifted a little and covers part of the one before. The top fan grows to the
    // right, so its 25th back starts at 380 + 8 * 24 = 572; the side fans grow upwards and towards
    // the middle.
    for (int i = 0; i < count; ++i) {
        switch (seat) {
        case 0:
            m_backTop.DrawImage(dc, origin.x + 8 * i, origin.y);
            break;
        case 1:
            m_backRight.DrawImage(dc, origin.x - 5 * i, origin.y - 5 * i);
            break;
        case 3:
            m_backLeft.DrawImage(dc, origin.x + 5 * i, origin.y - 5 * i);
            break;
        // The bottom seat shows its real cards in m_handCardControl, so it has no fan of backs.
        default:
            return;
        }
    }
}

// The bound protects the table lookup; a level above LEVEL_HIGHEST gives an empty text, not a null
// pointer.
LPCWSTR CTableView::LevelName(BYTE level) {
    return level <= LEVEL_HIGHEST ? LEVEL_NAMES[level] : u"";
}

// Gives the cell in the trump icon strip. Spade (0x30) has no case of its own and gets cell 0
// through the default, as does COLOR_NONE; DrawStatusLine therefore looks at m_callCardCount
// before drawing an icon.
int CTableView::TrumpIconIndex(BYTE color) {
    switch (color) {
    case 0x20:
        return 1;
    case 0x10:
        return 2;
    case 0x00:
        return 3;
    case COLOR_TRUMP:
        return 4;
    default:
        return 0;
    }
}

// --- the table ---

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    // Order is depth from here on: what is painted later covers what came before, so moving a call
    // changes what hides what.
    DrawViewImage(dc, m_background, 0);
    m_bottomBar.DrawImage(dc, (width - m_bottomBar.GetWidth()) / 2, height - m_bottomBar.GetHeight() + 8);
    ShowSnapshotButtons(dc);
    // Kept so that the DC gets its own font back at the end; several methods called below leave
    // another one selected.
    CFont* previousFont = dc->SelectObject(&m_seatFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->SetTextColor(WHITE);
    DrawSeats(dc, width, height);
    if (m_gameRunning != 0) {
        if (m_callPanelShown != 0) {
            m_callPanel.DrawImage(dc, CALL_PANEL_AT.x, CALL_PANEL_AT.y);
            // Here the call buttons merely receive their background; their showing is left to the
            // engine.
            if (!m_btCallDiamond.IsWindowVisible() && m_callSnapshot != 0) {
                PrepareCallButtons(dc);
                m_callSnapshot = 0;
            }
        }
        DrawTableCards(dc);
        DrawLevelPictures(dc);
        // The panel is painted here, under the card backs and animations, while DrawNotice adds
        // its text at the very end.
        if (m_noticeKind > 0) {
            m_noticePanel.DrawImage(dc, m_noticePoint.x, m_noticePoint.y);
        }
        for (WORD seat : {WORD{0}, WORD{1}, WORD{3}}) {
            DrawCardBacks(dc, seat);
        }
        DrawAnimations(dc);
        DrawTask(dc);
        // DrawTask may have changed alignment and colour, so both are set again for the pieces
        // that follow.
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->SetTextColor(BLACK);
        // The view chair indexes m_bankerMarkPoint, so it is checked separately; INVALID_CHAIR
        // fails the comparison.
        if (m_bankerChair != INVALID_CHAIR && m_bankerViewChair < SEAT_COUNT) {
            const CPoint mark = m_bankerMarkPoint[m_bankerViewChair];
            m_bankerMark.DrawImage(dc, mark.x, mark.y);
        }
        if (m_showBottom != 0) {
            DrawSmallCards(dc, BOTTOM_AT.x, BOTTOM_AT.y, m_bottomCards, BOTTOM_COUNT, 1);
        }
        if (m_resultShown != 0) {
            DrawResultPanel(dc);
        }
        DrawStatusLine(dc);
        DrawNotice(dc);
    }
    // The marquee comes after this and is therefore written in the font the DC arrived with.
    dc->SelectObject(previousFont);
    DrawMarquee(dc);
}

// Paints the occupied seats in view order. For the other seats the panel goes first and the avatar
// over it; the own seat has its texts painted after the avatar.
void CTableView::DrawSeats(CDC* dc, int /*width*/, int /*height*/) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user == nullptr) {
            continue;
        }
        if (seat != OWN_SEAT) {
            DrawOtherSeatPanel(dc, seat, user);
        }
        DrawUserDynamicAvatar(dc, m_ptDynamicAvatar[seat].x, m_ptDynamicAvatar[seat].y, user->GetUserGender(),
                              seat, static_cast<enUserAvatorDirection>(AVATAR_DIRECTIONS[seat]));
        if (seat == OWN_SEAT) {
            DrawOwnSeatTexts(dc, user);
        }
        if (m_gameRunning != 0) {
            // A clock of 0 means that none is running for the seat. The result panel has its own
            // countdown, so seat clocks disappear while it is shown.
            if (GetUserClock(seat) != 0 && m_resultShown == 0) {
                DrawSeatClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, GetUserClock(seat));
            }
            // Network levels beyond the last picture use the last one: with three pictures, level
            // 7 shows net2.png.
            const DWORD net = std::min<DWORD>(m_netLevel[seat], NET_PICTURES - 1);
            m_netPictures[net].DrawImage(dc, m_netPoint[seat].x, m_netPoint[seat].y);
        }
    }
}

void CTableView::DrawOtherSeatPanel(CDC* dc, WORD seat, IClientUserItem* user) {
    const CPoint panel = m_infoPoint[seat];
    m_seatPanel.DrawImage(dc, panel.x, panel.y);
    // Font, colour and alignment are not set here; they come from DrawTableView and must still
    // hold when a seat is painted.
    dc->TextOut(panel.x + 50, panel.y + 5, Number(GetLevelNum(user)));
    dc->TextOut(panel.x + 10, panel.y + 24, CString(user->GetNickName()));
}

void CTableView::DrawOwnSeatTexts(CDC* dc, IClientUserItem* user) {
    const CPoint name = m_ptNickName[OWN_SEAT];
    DrawOutlinedText(dc, user->GetNickName(), WHITE, BLACK, name.x - 40, name.y - 18);
    DrawOutlinedText(dc, GetLevelDescribe(user), WHITE, BLACK, name.x - 40, name.y + 5);
    DrawOutlinedText(dc, Number(user->GetUserScore()), WHITE, BLACK, name.x + 100, name.y + 5);
    DrawOutlinedText(dc, Number(m_lastScore), WHITE, BLACK, name.x + 260, name.y + 5);
    CFont* seatFont = dc->SelectObject(&m_levelFont);
    // With centred alignment the x coordinate is the middle of the number, so one and two digits
    // sit equally well.
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    DrawOutlinedText(dc, Number(GetLevelNum(user)), OWN_LEVEL_COLOUR, BLACK, name.x - 80, name.y - 28);
    // Seats painted after the own one rely on left alignment, the seat font and white text, so all
    // three are put back.
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->SelectObject(seatFont);
    dc->SetTextColor(WHITE);
}

void CTableView::DrawTableCards(CDC* dc) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        if (m_tableCount[seat] > 0) {
            // The stored count is capped, so at most TABLE_ROW cards are read from a seat's list,
            // whatever the count says.
            DrawSmallCards(dc, m_tablePoint[seat].x, m_tablePoint[seat].y, m_tableCards[seat],
                           std::min<DWORD>(m_tableCount[seat], TABLE_ROW), 1);
        }
    }
    if (m_pointCardCount > 0) {
        DrawSmallCards(dc, POINT_CARDS_AT.x, POINT_CARDS_AT.y, m_pointCards,
                       std::min<DWORD>(m_pointCardCount, POINT_CARD_COUNT), 2);
    }
}

void CTableView::DrawLevelPictures(CDC* dc) {
    if (m_levelShown != 0) {
        m_animationPictures[PIC_LEVEL_BACK].DrawImage(dc, 308, 154);
    }
    if (m_digitShown != 0) {
        m_levelDigits.DrawImage(dc, 456, 308);
        // The star depends on the digit picture: without m_digitShown it is not painted, even with
        // its own flag set.
        if (m_starShown != 0) {
            m_animationPictures[PIC_STAR].DrawImage(dc, m_aniX, m_aniY, STAR_CELL, STAR_CELL, m_aniSrcX,
                                                    m_aniSrcY);
        }
    }
}

void CTableView::DrawAnimations(CDC* dc) {
    // The entries share one target point (m_aniX, m_aniY) and one source corner (m_aniSrcX,
    // m_aniSrcY). Flags set together would paint their frames at the same place, with later
    // entries on top.
    const FramePicture pictures[] = {
        {PIC_GAME_START, &CTableView::m_startPictureShown, {280, 70}},
        {PIC_TRACTOR, &CTableView::m_tractorShown, {673, 225}},
        {PIC_SANLUN, &CTableView::m_sanlunShown, {400, 210}},
        {PIC_THROW, &CTableView::m_throwShown, {500, 216}},
        {PIC_LEVEL_CHANGE, &CTableView::m_levelChangeShown, {400, 400}},
    };
    for (const FramePicture& picture : pictures) {
        if (this->*picture.shown != 0) {
            m_animationPictures[picture.picture].DrawImage(dc, m_aniX, m_aniY, picture.frame.cx,
                                                           picture.frame.cy, m_aniSrcX, m_aniSrcY);
        }
    }
    // Kept out of the table because its picture is a member of its own and not part of
    // m_animationPictures.
    if (m_finalShown != 0) {
        m_finalPicture.DrawImage(dc, m_aniX, m_aniY, 430, 320, m_aniSrcX, m_aniSrcY);
    }
}

void CTableView::DrawTask(CDC* dc) {
    if (m_taskShown == 0) {
        return;
    }
    m_taskPanel.DrawImage(dc, 800, 500);
    // The font stays selected on return; DrawStatusLine chooses its own, and DrawTableView
    // restores the DC's font at the end.
    dc->SelectObject(&m_taskFont);
    dc->SetTextColor(TASK_COLOUR);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    // The text lies unaligned in the packed record: copied out before it is read as characters.
    WCHAR task[TASK_TEXT_CHARS]{};
    std::memcpy(task, reinterpret_cast<const BYTE*>(&m_taskInfo) + offsetof(TaskBlock, szText), sizeof task);
    // TextOut needs a terminated string, and the record may fill the whole field; in that case its
    // last character is given up.
    task[TASK_TEXT_CHARS - 1] = 0;
    dc->TextOut(820, 510, task);
    CString text;
    text.Format(u"胜利奖励 %d", static_cast<int>(m_taskInfo.dwWinReward));
    dc->TextOut(850, 542, text);
    text.Format(u"失败奖励 %d", static_cast<int>(m_taskInfo.dwLossReward));
    dc->TextOut(850, 575, text);
}

void CTableView::DrawResultPanel(CDC* dc) {
    dc->SetTextColor(RESULT_COLOUR);
    m_resultPanel.DrawImage(dc, 301, 165);
    // As on the seat clocks, two digits are shown: 15 seconds paints 1 and 5.
    const WORD continueLeft = LOWORD(m_continueLeft);
    DrawClockDigit(dc, 490, 450, continueLeft / 10 % 10);
    DrawClockDigit(dc, 510, 450, continueLeft % 10);
    DrawSmallCards(dc, RESULT_BOTTOM_AT.x, RESULT_BOTTOM_AT.y, m_bottomCards, BOTTOM_COUNT, 1);
    struct Figure {
        int x;
        int y;
        LONGLONG value;
    };
    // The product is widened before multiplying, so that 2000000000 times 3 gives 6000000000 and
    // does not overflow 32 bits.
    const Figure figures[] = {
        {500, 400, m_resultScores[0]},
        {530, 350, m_resultScores[2]},
        {530, 370, m_resultScores[3]},
        {530, 330, m_resultScores[1]},
        {655, 280, static_cast<LONGLONG>(m_resultValue32) * m_resultValue36},
        {350, 280, m_resultValue52},
        {620, 310, m_resultValue40},
        {500, 420, m_resultValue48},
        {360, 420, m_resultValue44},
    };
    for (const Figure& figure : figures) {
        dc->TextOut(figure.x, figure.y, Number(figure.value));
    }
    CString times;
    times.Format(u"x %d", m_resultValue36);
    dc->TextOut(655, 240, times);
    // Kinds 1 and 3 label the row of m_resultScores[1]; kinds 2 and 4 label the rows of
    // m_resultScores[2] and [3]. The labels sit five pixels below the top of their figures. Any
    // other kind adds no label.
    switch (m_resultKind) {
    case 1:
        dc->TextOut(450, 335, CString(u"升级"));
        break;
    case 2:
        dc->TextOut(450, 355, CString(u"升级"));
        dc->TextOut(450, 375, CString(u"升级"));
        break;
    case 3:
        dc->TextOut(450, 335, CString(u"换庄"));
        break;
    case 4:
        dc->TextOut(450, 355, CString(u"换庄"));
        dc->TextOut(450, 375, CString(u"换庄"));
        break;
    default:
        break;
    }
    // The same one-time request as in ShowSnapshotButtons, served here so that the buttons appear
    // together with the panel they lie on.
    if (!m_btContinue.IsWindowVisible() && m_resultSnapshot != 0) {
        PrepareResultButtons(dc);
        m_btContinue.ShowWindow(SW_SHOW);
        m_btDelay.ShowWindow(SW_SHOW);
        m_btQuit.ShowWindow(SW_SHOW);
        m_resultSnapshot = 0;
    }
}

// "banker's team : other team"; with no banker (0xFFFF) the team of chairs 1 and 3 comes first.
void CTableView::DrawStatusLine(CDC* dc) {
    dc->SelectObject(&m_statusFont);
    dc->SetTextColor(STATUS_COLOUR);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    // Partners sit on chairs of equal parity: banker chair 2 gives 0, so m_teamLevels[0] is
    // written before m_teamLevels[1].
    const int first = m_bankerChair & 1;
    CString status;
    status.Format(u"%s:%s", LevelName(m_teamLevels[first]), LevelName(m_teamLevels[1 - first]));
    dc->TextOut(STATUS_AT.x, STATUS_AT.y, status);
    // One call card shows one trump icon; two or more show the same icon twice.
    if (m_callCardCount > 0) {
        // Source x of the icon in the strip: heart, 0x20, has index 1 and starts one icon width
        // in.
        const int cell = TrumpIconIndex(m_trumpColor) * TRUMP_ICON_WIDTH;
        m_trumpIcons.DrawImage(dc, TRUMP_ICON_AT.x, TRUMP_ICON_AT.y, TRUMP_ICON_WIDTH, TRUMP_ICON_HEIGHT,
                               cell, 0);
        if (m_callCardCount > 1) {
            m_trumpIcons.DrawImage(dc, SECOND_TRUMP_ICON_AT.x, SECOND_TRUMP_ICON_AT.y, TRUMP_ICON_WIDTH,
                                   TRUMP_ICON_HEIGHT, cell, 0);
        }
    }
    if (m_points > 0) {
        dc->TextOut(POINTS_AT.x, POINTS_AT.y, Number(m_points));
    }
}

void CTableView::DrawNotice(CDC* dc) {
    // Keeps the lookup within NOTICE_TEXTS: kinds 1 to 3 have a text, and a higher kind leaves the
    // panel blank.
    if (m_noticeKind < 1 || m_noticeKind > std::size(NOTICE_TEXTS)) {
        return;
    }
    dc->SetTextColor(NOTICE_COLOUR);
    dc->TextOut(m_noticePoint.x + 70, m_noticePoint.y + 50, CString(NOTICE_TEXTS[m_noticeKind - 1]));
}

void CTableView::DrawMarquee(CDC* dc) {
    dc->SetTextColor(MARQUEE_COLOUR);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    // Saved before clipping, so that RestoreDC lifts the clip again; otherwise later drawing on
    // this DC would be confined to the band.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&MARQUEE_BAND);
    // DrawTextW takes a rectangle it may write to, so it gets a copy of the constant. Text longer
    // than the band is cut off at its edge.
    CRect band(MARQUEE_BAND);
    DrawTextW(dc, m_marqueeText, m_marqueeText.GetLength(), &band, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc->RestoreDC(saved);
}

} // namespace Fenrow
