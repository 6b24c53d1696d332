/*
 * Runs the window side of a two-seat mahjong table: it loads the pictures behind a splash program,
 * creates the child controls, places them for the window size and turns clicks into engine
 * messages. State arrives through the setters, which store it and usually request a repaint. Three
 * animations each pair a running flag with a window timer; a tick advances the frame, and the last
 * one stops the timer and may open the score window. State may be set before the window exists, so
 * code that touches timers or child windows checks the handle first.
 */
#include "CTableView.h"

#include "CMemoryDC.h"
#include "Mahjong/CTileResource.h"
#include "classlib/CStdioFile.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/PlatformLocale.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <iterator>

namespace Galmire {

namespace {

// CloseSplash finds the splash by this class and title together, so both must match the window
// that the splash program creates.
constexpr LPCWSTR SPLASH_PROGRAM = u"Brisklan.rpl";
constexpr LPCWSTR SPLASH_CLASS = u"Brisklan";
constexpr LPCWSTR SPLASH_TITLE = u"游戏加载中……";
// WS_VISIBLE is absent, so both buttons start hidden and appear only after a ShowWindow call.
constexpr DWORD CHILD_STYLE = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD STARTUP_INFO_SIZE = 68;

} // namespace

// OnCommand has no entry here because the framework reaches it as a virtual function of the window
// class.
BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView() {
    // Comes first so that the splash can show while the pictures load; CreateProcessW does not
    // wait for the program to finish.
    StartSplash();
    LoadPictures();
    Mahjong::g_TileResource.LoadTileResources(Mahjong::kGalmireStyle);
}

// A view that never got its window still closes the splash it started.
CTableView::~CTableView() {
    CloseSplash();
}

// Looks the window up instead of using m_splash. With no such window nothing happens, so the
// destructor may call this again after OnCreate has done so. The message is posted, so the caller
// does not wait for the splash to close.
void CTableView::CloseSplash() {
    if (const HWND splash = ::FindWindow(SPLASH_CLASS, SPLASH_TITLE)) {
        ::PostMessage(splash, WM_CLOSE, 0, 0);
    }
}

// The result of the start is not checked: if the program cannot run, the table loads without a
// splash.
void CTableView::StartSplash() {
    STARTUPINFO startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = STARTUP_INFO_SIZE;
    CreateProcessW(SPLASH_PROGRAM, nullptr, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                   nullptr, &startup, &m_splash);
}

void CTableView::LoadPictures() {
    m_background.Load(u"Galmire\\images\\bg.jpg");
    m_bottomPanel.LoadImageW(u"Galmire\\images\\base\\bg2.png");
    m_userFlag.LoadImageW(u"Galmire\\images\\base\\UserFlag.png");
    m_outCardTip.LoadImageW(u"Galmire\\images\\base\\OutCardTip.png");
    m_waitTip.LoadImageW(u"Galmire\\images\\base\\WaitTip.png");
    m_listenFlag.LoadImageW(u"Galmire\\images\\base\\ListenFlag.png");
    m_outCardBack.LoadImageW(u"Galmire\\images\\base\\OutCardBG.png");
    m_trusteeFlag.LoadImageW(u"Galmire\\images\\base\\TrusteeFlag.png");
    m_arrow.LoadImageW(u"Galmire\\images\\base\\Arrow.png");
    m_clockBack.LoadImageW(u"Galmire\\images\\base\\TimeLockBG.png");
    m_clockDigits.LoadImageW(u"Galmire\\images\\base\\OperateTime.png");
    m_leftTilesTip.LoadImageW(u"Galmire\\images\\base\\LeftCardTip.png");
    m_leftTilesDigits.LoadImageW(u"Galmire\\images\\base\\LeftCardNum.png");
    m_infoPanel.LoadImageW(u"Galmire\\images\\base\\info.png");
    m_net[0].LoadImageW(u"Galmire\\images\\base\\net0.png");
    m_net[1].LoadImageW(u"Galmire\\images\\base\\net1.png");
    m_net[2].LoadImageW(u"Galmire\\images\\base\\net2.png");
    m_faceBack.LoadImageW(u"Galmire\\images\\base\\FaceCardBG.png");
    m_faceTileBack.LoadImageW(u"Galmire\\images\\base\\FaceCardBack.png");
    m_faceTiles.LoadImageW(u"Galmire\\images\\base\\FaceCard.png");
    m_discardMarker.LoadImageW(u"Galmire\\images\\ani\\Disc.png");
    m_actionPictures[0].LoadImageW(u"Galmire\\images\\ani\\Chi.png");
    m_actionPictures[1].LoadImageW(u"Galmire\\images\\ani\\Peng.png");
    m_actionPictures[2].LoadImageW(u"Galmire\\images\\ani\\Gang.png");
    m_actionPictures[3].LoadImageW(u"Galmire\\images\\ani\\Ting.png");
    m_actionPictures[4].LoadImageW(u"Galmire\\images\\ani\\Zimo.png");
    m_bonus.LoadImageW(u"Galmire\\images\\ani\\cent.png");
    m_taskCancel.LoadImageW(u"Galmire\\images\\ani\\CancelTask.png");
    m_taskPanel.LoadImageW(u"Galmire\\images\\task\\Bonus1.png");
}

// --- the window ---

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // On failure no child, font or timer has been made yet, and the splash stays up until the
    // destructor closes it.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    ReloadTips();
    OrientTileControls();
    // Needs the view's own window as parent, so it must come after the base OnCreate.
    CreateChildren();
    CreateFonts();
    SetTimer(IDI_DISCARD_MARKER, MARKER_INTERVAL);
    SetTimer(IDI_TIPS_TICKER, TICKER_INTERVAL);
    // Closed only now, when the children and fonts exist.
    CloseSplash();
    InitDynamicAvatar(SEAT_COUNT, 1000, u"GameUser", 14);
    return 0;
}

// The directions are indexed by view seat: 0 faces from the top, 1 from the bottom. The
// constructor does not do this, so it must run before the controls are first drawn.
void CTableView::OrientTileControls() {
    m_userTileControl.SetDirection(Mahjong::DIRECTION_TOP);
    const int directions[SEAT_COUNT] = {Mahjong::DIRECTION_TOP, Mahjong::DIRECTION_BOTTOM};
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_tableTileControl[seat].SetDirection(directions[seat]);
        m_discardTileControl[seat].SetDirection(directions[seat]);
        for (Mahjong::CWeaveTileControl& weave : m_weaveTileControl[seat]) {
            weave.SetDirection(directions[seat]);
            weave.m_faceUp = 1;
        }
    }
}

void CTableView::CreateChildren() {
    // The buttons get an empty rectangle here; LayoutControls gives them their positions.
    const CRect none(0, 0, 0, 0);
    m_scoreWindow.Create(this, IDC_SCORE_WINDOW);
    m_operateWindow.Create(this, IDC_OPERATE_WINDOW);
    m_operateWindow.SetGameView(this);
    m_btStart.Create(nullptr, CHILD_STYLE, none, this, IDC_START);
    m_btStart.LoadStdImage(u"Galmire\\images\\btn\\start.png", true);
    m_btTrustee.Create(nullptr, CHILD_STYLE, none, this, IDC_TRUSTEE);
    m_btTrustee.LoadStdImage(u"Galmire\\images\\btn\\Trustee.png", true);
    m_btTrustee.LoadAltImage(u"Galmire\\images\\btn\\CancelTrustee.png", true);
    m_btTrustee.EnableToggle(true);
}

void CTableView::CreateFonts() {
    // A negative height asks for the character height without internal leading, so -13 means
    // characters 13 units high.
    m_infoFont.CreateFont(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    m_levelFont.CreateFont(-32, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    m_opponentFont.CreateFont(-12, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, GB2312_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                              u"宋体");
}

// Both texts are emptied before the file is opened, so a failed open leaves no old tips behind.
void CTableView::ReloadTips() {
    m_tickerText.Empty();
    m_tipsText.Empty();
    CString path(AfxGetAppName());
    path += u"\\properties\\tips.dat";
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return;
    }
    // The name is copied into a CString because a later _wsetlocale call may overwrite the buffer
    // it returned. The locale is shared by the whole process, so it has to be put back after the
    // read.
    const CString previousLocale = _wsetlocale(LC_CTYPE, nullptr);
    _wsetlocale(LC_CTYPE, u"chs");
    CString line;
    while (file.ReadString(line)) {
        // Lines are joined with nothing added between them, which makes the whole file one running
        // text.
        m_tickerText += line;
    }
    _wsetlocale(LC_CTYPE, previousLocale);
    file.Close();
    // The ticker text is eaten from the front by OnTickerTick; this full copy is what refills it.
    m_tipsText = m_tickerText;
}

// Returns the view to the state between games. Trustee flags, the tiles-left count and the task
// texts are not touched. The bonus and task-cancel timers are not killed here either: their flags
// are cleared, and the next tick of each sees that and kills its own timer.
void CTableView::ResetGameView() {
    m_cbDiscardTip = 0;
    m_cbWaitTip = 0;
    std::fill(std::begin(m_cbListenFlag), std::end(m_cbListenFlag), BYTE{0});
    m_cbGameRunning = 0;
    m_cbScorePending = 0;
    m_wBankerSeat = INVALID_CHAIR;
    m_wCurrentSeat = INVALID_CHAIR;
    m_lCellScore = 0;
    m_lOwnGameScore = 0;
    m_cbActionRunning = 0;
    m_cbActionFrame = 0;
    m_cbBonusRunning = 0;
    m_cbTaskCancelRunning = 0;
    m_cbEffectFrame = 0;
    std::fill(std::begin(m_cbFaceTiles), std::end(m_cbFaceTiles), BYTE{0});
    m_cbFaceCount = 0;
    m_wMarkerSeat = INVALID_CHAIR;
    m_wLargeTileSeat = INVALID_CHAIR;
    m_cbLargeTile = 0;
    std::fill(std::begin(m_cbUserAction), std::end(m_cbUserAction), BYTE{0});
    std::fill(std::begin(m_nAvatarState), std::end(m_nAvatarState), AVATAR_NONE);
    // The reset may run before the window exists, when there is no button to hide and no timer to
    // kill.
    if (GetSafeHwnd() != nullptr) {
        m_btStart.ShowWindow(SW_HIDE);
        m_operateWindow.HideOperate();
        m_btTrustee.ShowWindow(SW_HIDE);
        KillTimer(IDI_DISCARD_MARKER);
        KillTimer(IDI_ACTION_ANIMATION);
    }
    m_scoreWindow.Reset();
    ClearTileControls();
    m_handTileControl.SetAcceptClicks(false);
    m_handTileControl.SetShowFaces(false);
}

void CTableView::ClearTileControls() {
    m_userTileControl.SetTileCount(0, 0);
    m_handTileControl.SetHandTiles(nullptr, 0, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        m_tableTileControl[seat].SetTableTiles(nullptr, 0);
        m_discardTileControl[seat].SetDiscardTiles(nullptr, 0);
        for (Mahjong::CWeaveTileControl& weave : m_weaveTileControl[seat]) {
            weave.SetWeaveTiles(nullptr, 0);
        }
    }
}

void CTableView::LayoutControls(int width, int height) {
    // cx is the middle of the width less 200, so cx + 100 is the true centre: a width of 1000
    // gives cx = 400 and a centre of 500. The top seat mostly uses fixed heights, the own seat
    // distances from the bottom edge.
    const int cx = (width - 200) / 2;
    const int cy = height / 2;
    m_ptDynamicAvatar[TOP_SEAT] = {cx + 10, cy - 228};
    m_ptDynamicAvatar[OWN_SEAT] = {20, height - 126};
    m_ptAvatar[TOP_SEAT] = {cx - 58, 123};
    m_ptAvatar[OWN_SEAT] = {cx - 398, height - 211};
    m_ptNickName[TOP_SEAT] = {cx - 50, 17};
    m_ptNickName[OWN_SEAT] = {cx - 26, height + 32};
    m_ptOwnInfo = {cx - 86, height - 28};
    m_ptBanker[TOP_SEAT] = {cx - 118, 180};
    m_ptBanker[OWN_SEAT] = {cx - 248, height - 86};
    m_ptListen[TOP_SEAT] = {cx - 100, 255};
    m_ptListen[OWN_SEAT] = {cx - 230, height - 10};
    m_ptTrustee[TOP_SEAT] = {cx - 102, 180};
    m_ptTrustee[OWN_SEAT] = {cx - 232, height - 100};
    m_handTileControl.SetAnchor(cx + 80, height - 98, Mahjong::ALIGN_CENTRE, Mahjong::ALIGN_END);
    m_userTileControl.SetPosition(cx - 80, 268);
    m_tableTileControl[TOP_SEAT].SetPosition(cx - 100, 278);
    m_tableTileControl[OWN_SEAT].SetPosition(cx + 230, height - 128);
    m_discardTileControl[TOP_SEAT].SetPosition(cx - 50, cy);
    m_discardTileControl[OWN_SEAT].SetPosition(cx + 270, cy + 100);
    // The top seat's groups run right to left and the own seat's left to right, each as seen from
    // its player. With cx = 400 the top ones start at 720, 620, 520 and the own ones at 180, 280,
    // 380.
    for (int k = 0; k < Mahjong::MAX_WEAVE_COUNT; ++k) {
        m_weaveTileControl[TOP_SEAT][k].SetPosition(cx + 320 - 100 * k, 278);
        m_weaveTileControl[OWN_SEAT][k].SetPosition(cx - 220 + 100 * k, height - 118);
    }
    m_operateWindow.SetBasePoint(cx + 350, height - 175);
    // The points and tile controls above are plain coordinates and can be set without a window;
    // the moves below need real child windows.
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect start;
    m_btStart.GetWindowRect(&start);
    CRect score;
    m_scoreWindow.GetWindowRect(&score);
    // SWP_NOSIZE and SWP_NOZORDER make the zero sizes and the null insert-after window below count
    // for nothing.
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    // Moves the three children in one pass. DeferWindowPos may return a different handle, so each
    // result must be carried into the next call.
    HDWP positions = BeginDeferWindowPos(3);
    positions =
        DeferWindowPos(positions, m_btStart.GetSafeHwnd(), nullptr, (width - 200 - start.Width()) / 2 + 100,
                       (height - start.Height()) / 2 + 50, 0, 0, flags);
    positions =
        DeferWindowPos(positions, m_btTrustee.GetSafeHwnd(), nullptr, cx + 200, cy + 275, 0, 0, flags);
    // Two fifths of the free height puts the window a little above the middle: 700 high with a 300
    // high window gives 160, where centring would give 200.
    positions = DeferWindowPos(positions, m_scoreWindow.GetSafeHwnd(), nullptr,
                               (width - 200 - score.Width()) / 2 + 100, (height - score.Height()) * 2 / 5, 0,
                               0, flags);
    EndDeferWindowPos(positions);
}

// --- the engine's setters ---

void CTableView::SetBankerSeat(WORD seat) {
    // An unchanged value costs no repaint; SetCurrentSeat and SetDiscardMarker work the same way.
    if (m_wBankerSeat != seat) {
        m_wBankerSeat = seat;
        RefreshView();
    }
}

void CTableView::SetCurrentSeat(WORD seat) {
    if (m_wCurrentSeat != seat) {
        m_wCurrentSeat = seat;
        RefreshView();
    }
}

void CTableView::SetDiscardMarker(WORD seat) {
    if (m_wMarkerSeat != seat) {
        m_wMarkerSeat = seat;
        RefreshView();
    }
}

void CTableView::SetTurnTips(bool discardTip, bool waitTip) {
    m_cbDiscardTip = discardTip ? 1 : 0;
    m_cbWaitTip = waitTip ? 1 : 0;
    RefreshView();
}

void CTableView::ShowDiscardedTile(WORD seat, BYTE tile) {
    m_wLargeTileSeat = seat;
    m_cbLargeTile = tile;
    RefreshView();
}

void CTableView::SetTrusteeFlag(WORD seat, BYTE flag) {
    // The range check comes first, so an invalid seat is ignored and never used as an index.
    if (seat < SEAT_COUNT && m_cbTrusteeFlag[seat] != flag) {
        m_cbTrusteeFlag[seat] = flag;
        RefreshView();
    }
}

// seat is the view seat and picks the avatars, while chair indexes the recorded actions. A seat
// out of range means "clear": all actions are dropped and a running animation stops.
void CTableView::SetUserAction(WORD seat, BYTE action, WORD chair) {
    if (seat >= SEAT_COUNT) {
        std::fill(std::begin(m_cbUserAction), std::end(m_cbUserAction), BYTE{0});
        SetActionAnimation(false);
        RefreshView();
        return;
    }
    if (chair < GAME_PLAYER) {
        m_cbUserAction[chair] = action;
    }
    // With two seats the other one is the next modulo 2: 0 gives 1, and 1 gives 0.
    const WORD other = static_cast<WORD>((seat + 1) % SEAT_COUNT);
    if (action != Mahjong::ACTION_WIN) {
        SetUserDynamicAvatarSurprise(other);
        m_nAvatarState[other] = AVATAR_SURPRISED;
    } else {
        SetUserDynamicAvatarWin(seat);
        SetUserDynamicAvatarLose(other);
        m_nAvatarState[seat] = AVATAR_WON;
        m_nAvatarState[other] = AVATAR_LOST;
    }
    SetActionAnimation(true);
    RefreshView();
}

// A seat out of range clears both flags and starts nothing. A valid seat also records the listen
// action for the chair and plays the action animation, whatever the value of flag.
void CTableView::SetListenFlag(WORD seat, BYTE flag, WORD chair) {
    if (seat >= SEAT_COUNT) {
        std::fill(std::begin(m_cbListenFlag), std::end(m_cbListenFlag), BYTE{0});
    } else {
        if (chair < GAME_PLAYER) {
            m_cbUserAction[chair] = Mahjong::ACTION_LISTEN;
        }
        m_cbListenFlag[seat] = flag;
        SetActionAnimation(true);
    }
    RefreshView();
}

// Starting again during a run replays from frame 0, as SetTimer with the same id replaces the
// timer. Stopping does nothing unless a run is on, and it clears the won and lost faces too, which
// a run that ends by itself keeps.
void CTableView::SetActionAnimation(bool start) {
    if (start) {
        m_cbActionFrame = 0;
        m_cbActionRunning = 1;
        if (GetSafeHwnd() != nullptr) {
            SetTimer(IDI_ACTION_ANIMATION, ACTION_INTERVAL);
        }
        return;
    }
    if (m_cbActionRunning != 0) {
        if (GetSafeHwnd() != nullptr) {
            KillTimer(IDI_ACTION_ANIMATION);
        }
        m_cbActionRunning = 0;
        m_cbActionFrame = 0;
        ClearAvatarStates();
        RefreshView();
    }
}

// Shares m_cbEffectFrame with the task-cancel animation, so starting or stopping either one sets
// the frame of both back to 0.
void CTableView::SetBonusAnimation(bool start) {
    if (start) {
        m_cbBonusRunning = 1;
        m_cbEffectFrame = 0;
        if (GetSafeHwnd() != nullptr) {
            SetTimer(IDI_BONUS_ANIMATION, BONUS_INTERVAL);
        }
    } else if (m_cbBonusRunning != 0) {
        if (GetSafeHwnd() != nullptr) {
            KillTimer(IDI_BONUS_ANIMATION);
        }
        m_cbBonusRunning = 0;
        m_cbEffectFrame = 0;
        RefreshView();
    }
}

void CTableView::SetTaskCancelAnimation(bool start) {
    if (start) {
        m_cbTaskCancelRunning = 1;
        m_cbEffectFrame = 0;
        if (GetSafeHwnd() != nullptr) {
            SetTimer(IDI_TASK_CANCEL_ANIMATION, TASK_CANCEL_INTERVAL);
        }
    } else if (m_cbTaskCancelRunning != 0) {
        if (GetSafeHwnd() != nullptr) {
            KillTimer(IDI_TASK_CANCEL_ANIMATION);
        }
        m_cbTaskCancelRunning = 0;
        m_cbEffectFrame = 0;
        RefreshView();
    }
}

// Does not repaint; the caller has to.
void CTableView::ClearAvatarStates() {
    std::fill(std::begin(m_nAvatarState), std::end(m_nAvatarState), AVATAR_NONE);
}

void CTableView::ShowTrusteePicture(bool toggled) {
    m_btTrustee.SetToggled(toggled);
}

// --- timers ---

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_DISCARD_MARKER:
        // Runs 0, 1, 2, 3 and back to 0, one full round a second at 250 ms a step.
        m_cbMarkerFrame = static_cast<BYTE>((m_cbMarkerFrame + 1) % MARKER_FRAMES);
        RefreshView();
        return;
    case IDI_ACTION_ANIMATION:
        OnActionTick();
        return;
    case IDI_BONUS_ANIMATION:
        OnBonusTick();
        return;
    case IDI_TASK_CANCEL_ANIMATION:
        OnTaskCancelTick();
        return;
    case IDI_TIPS_TICKER:
        // The ticker is the one timer of this view that is also passed on to the base class.
        OnTickerTick();
        CTovrelViewGDI::OnTimer(id);
        return;
    default:
        CTovrelViewGDI::OnTimer(id);
    }
}

// Surprised faces go back to none; the won and lost faces stay until the next game.
void CTableView::EndActionAnimation() {
    KillTimer(IDI_ACTION_ANIMATION);
    for (int& state : m_nAvatarState) {
        if (state < AVATAR_WON) {
            state = AVATAR_NONE;
        }
    }
}

void CTableView::OnActionTick() {
    // A tick can still arrive after the animation was stopped or reset; it only clears up.
    if (m_cbActionRunning == 0) {
        EndActionAnimation();
        return;
    }
    // Ticks one to nine draw a new frame and the tenth ends the run, about 1.5 seconds after the
    // start.
    if (++m_cbActionFrame >= ACTION_FRAMES) {
        EndActionAnimation();
        m_cbActionRunning = 0;
        m_cbActionFrame = 0;
        // The score window waits for the win animation to finish. The actions stay recorded after
        // the run, until SetUserAction with an invalid seat or ResetGameView clears them.
        const bool won = std::any_of(std::begin(m_cbUserAction), std::end(m_cbUserAction),
                                     [](BYTE action) { return action == Mahjong::ACTION_WIN; });
        if (won) {
            OpenScoreWindow();
        }
    }
    RefreshView();
}

void CTableView::OnBonusTick() {
    if (m_cbBonusRunning == 0) {
        KillTimer(IDI_BONUS_ANIMATION);
        return;
    }
    // Twenty ticks of 50 ms make about one second, after which the score window opens.
    if (++m_cbEffectFrame >= BONUS_FRAMES) {
        KillTimer(IDI_BONUS_ANIMATION);
        m_cbBonusRunning = 0;
        m_cbEffectFrame = 0;
        OpenScoreWindow();
    }
    RefreshView();
}

void CTableView::OnTaskCancelTick() {
    if (m_cbTaskCancelRunning == 0) {
        KillTimer(IDI_TASK_CANCEL_ANIMATION);
        return;
    }
    // Uses the bonus frame count with its own 80 ms interval, about 1.6 seconds, and opens no
    // score window.
    if (++m_cbEffectFrame >= BONUS_FRAMES) {
        KillTimer(IDI_TASK_CANCEL_ANIMATION);
        m_cbTaskCancelRunning = 0;
        m_cbEffectFrame = 0;
    }
    RefreshView();
}

// Scrolls by dropping one character a tick. With the tips "AB" the text goes to "B", and the next
// tick empties it and refills it at once with 60 spaces and "AB". The first pass after ReloadTips
// has no leading spaces.
void CTableView::OnTickerTick() {
    if (!m_tickerText.IsEmpty()) {
        m_tickerText.Delete(0, 1);
    }
    if (m_tickerText.IsEmpty()) {
        m_tickerText = CString(u' ', TICKER_LEAD_SPACES) + m_tipsText;
    }
    RefreshView();
}

void CTableView::OpenScoreWindow() {
    m_scoreWindow.Show(START_SECONDS);
}

// --- input ---

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_START:
        // Hidden before the message goes out, so one showing of the button gives one start.
        m_btStart.ShowWindow(SW_HIDE);
        SendEngineMessage(IDM_START, 0, 0);
        return TRUE;
    case IDC_TRUSTEE:
        // Only reports the click; m_cbTrusteeFlag changes through SetTrusteeFlag.
        SendEngineMessage(IDM_TRUSTEE, 0, 0);
        return TRUE;
    default:
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    // Takes the tile under the pointer as OnSetCursor last tracked it, not from point; 0 means
    // none. Whose turn it is is not checked here.
    const BYTE tile = m_handTileControl.GetHoverTile();
    if (tile != 0) {
        SendEngineMessage(IDM_OUT_CARD, tile, 0);
    }
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // WM_SETCURSOR carries no position, so the pointer is read from the system and converted to
    // client coordinates. The message comes with mouse moves, which makes this the place where the
    // hovered tile is kept up to date.
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    bool repaint = false;
    const bool overTile = m_handTileControl.OnHandMouseMove(point, repaint);
    if (repaint) {
        RefreshView();
    }
    // Over a tile the base class is skipped, so it cannot put its own cursor there.
    if (!overTile) {
        CTovrelViewGDI::OnSetCursor(window, hitTest, message);
    }
    return TRUE;
}

BOOL CTableView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CMemoryDC memory(dc, client, false);
    m_background.BitBlt(memory.GetSafeHdc(), 0, 0);
    // The start button takes its backdrop from the freshly painted picture, so this must follow
    // the BitBlt. The memory DC is destroyed on return.
    m_btStart.SetBkGnd(&memory);
    // TRUE tells Windows that the background is done, so it is not marked for erasing again.
    return TRUE;
}

} // namespace Galmire
