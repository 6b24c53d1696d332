#include "CTableView.h"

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
constexpr int STAR_PICTURE = 4;

struct CommandMessage {
    UINT command;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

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

void HideWindow(CWnd& window) {
    if (window.GetSafeHwnd() != nullptr) {
        window.ShowWindow(SW_HIDE);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CTableView::CTableView() = default;
CTableView::~CTableView() = default;

CGdipButton& CTableView::CallButton(int index) {
    CGdipButton* buttons[CALL_BUTTONS] = {&m_btCallDiamond, &m_btCallClub, &m_btCallHeart, &m_btCallSpade,
                                          &m_btCallNoTrump};
    return *buttons[std::clamp(index, 0, CALL_BUTTONS - 1)];
}

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    LoadTips();
    m_btHidden.Create(u"", WS_CHILD, CRect(0, 0, 0, 0), this, IDC_QUIT);
    CreateButtons();
    m_handCardControl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                             this, IDC_HAND_CARDS);
    m_handCardControl.SetShowFace(1);
    m_handCardControl.SetSelectable(1);
    m_handCardControl.SetCardSpacing(GetSystemMetrics(SM_CXSCREEN) >= 1024 ? 17 : 15, 0, 17);
    InitDynamicAvatar(GAME_PLAYER, 1000, u"GameUser", 14);
    return 0;
}

void CTableView::CreateButtons() {
    struct Place {
        CGdipButton* button;
        UINT command;
        LPCWSTR file;
    };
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
        if (place.button != &m_btLastTrick && place.button != &m_btShowBottom) {
            place.button->ShowWindow(SW_HIDE);
        }
    }
    for (int i = 0; i < CALL_BUTTONS; ++i) {
        CallButton(i).EnableButton(false);
    }
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command == IDC_QUIT) {
        // The frame's own close path, so that the table leaves as a closed window does.
        if (CWnd* mainWindow = AfxGetMainWnd()) {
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
    SendEngineMessage(IDM_RIGHT_CLICK, 0, 0);
    CTovrelViewGDI::OnRButtonUp(flags, point);
}

void CTableView::ResetGameView() {
    m_points = 0;
    m_callerChair = INVALID_CHAIR;
    m_callerViewChair = INVALID_CHAIR;
    m_bankerChair = INVALID_CHAIR;
    m_bankerViewChair = INVALID_CHAIR;
    m_trumpColor = COLOR_NONE;
    HideActionButtons();
    ClearTable();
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
    if (m_btLastTrick.GetSafeHwnd() != nullptr) {
        m_btLastTrick.EnableWindow(FALSE);
        m_btShowBottom.EnableWindow(FALSE);
    }
    std::fill(std::begin(m_resultScores), std::end(m_resultScores), 0);
    m_resultValue32 = 0;
    m_resultValue36 = 0;
    m_resultValue52 = 0;
    m_resultKind = 0;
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

void CTableView::ReloadAnimationPictures() {
    for (int i = 0; i < ANIMATION_PICTURES; ++i) {
        m_animationPictures[i].DestroyImage();
        m_animationPictures[i].LoadImageW(ANIMATION_PATHS[i]);
    }
}

void CTableView::LoadTips() {
    CString path(AfxGetAppName());
    path += u"\\properties\\tips.dat";
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return;
    }
    const CString previousLocale = _wsetlocale(LC_CTYPE, nullptr);
    _wsetlocale(LC_CTYPE, u"chs");
    CString line;
    while (file.ReadString(line)) {
        m_marqueeText += line;
    }
    _wsetlocale(LC_CTYPE, previousLocale);
    file.Close();
    m_tipsText = m_marqueeText;
}

void CTableView::RestartViewTimer() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    KillTimer(IDT_VIEW_BASE);
    SetTimer(IDT_VIEW_BASE, VIEW_BASE_INTERVAL);
}

void CTableView::LayoutControls(int width, int height) {
    if (width == 0) {
        return;
    }
    const CPoint backOrigin[SEAT_COUNT] = {{380, 265}, {860, 425}, {391, 255}, {85, 425}};
    const CPoint infoPoint[SEAT_COUNT] = {{454, 200}, {895, 364}, {151, 580}, {5, 364}};
    const CPoint tablePoint[SEAT_COUNT] = {{458, 290}, {650, 354}, {458, 400}, {238, 354}};
    const CPoint bankerPoint[SEAT_COUNT] = {{450, 100}, {870, 304}, {120, 480}, {115, 304}};
    const CPoint netPoint[SEAT_COUNT] = {{531, 210}, {972, 374}, {width / 2 + 223, height - 43}, {82, 374}};
    std::copy(std::begin(backOrigin), std::end(backOrigin), m_backOrigin);
    std::copy(std::begin(infoPoint), std::end(infoPoint), m_infoPoint);
    std::copy(std::begin(tablePoint), std::end(tablePoint), m_tablePoint);
    std::copy(std::begin(bankerPoint), std::end(bankerPoint), m_bankerMarkPoint);
    std::copy(std::begin(netPoint), std::end(netPoint), m_netPoint);
    m_noticePoint = CPoint(367, 298);
    m_handCardControl.SetAnchor(CPoint(500, 496), 1, 0);
    struct Place {
        CWnd* window;
        int x;
        int y;
    };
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
        {&m_btArrows[0], infoPoint[0].x + 10, infoPoint[0].y + 10},
        {&m_btArrows[1], infoPoint[1].x + 10, infoPoint[1].y + 10},
        {&m_btArrows[2], infoPoint[3].x + 10, infoPoint[3].y + 10},
    };
    for (const Place& place : places) {
        if (place.window->GetSafeHwnd() != nullptr) {
            place.window->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
}

// The felt under the table.
void CTableView::DrawTableView(CDC* dc, int width, int height) {
    dc->FillSolidRect(0, 0, width, height, RGB(24, 96, 48));
}

} // namespace Fenrow
