/*
 * Draws a hand's result on one of three frames and counts down until it hides itself. The score
 * picks the frame, and the timer drives both the number shown and the closing. With the notify
 * flag set, the end of the countdown posts a message to the engine, which uses it to move on to
 * the next hand. The countdown doesn't depend on the window being visible, so it can also serve as
 * a plain delay.
 */
#include "CGameScoreWindow.h"

#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"
#include "tovrel/CTovrelView.h"

namespace Ivrenna {

namespace {

constexpr UINT IDB_GAME_SCORE = 168;
constexpr int FRAME_COUNT = 3;

// The template has no controls, as OnPaint draws everything, and its size is replaced in
// OnInitDialog.
const DialogTemplate::Registration
    scoreTemplate(IDD_GAME_SCORE, {186, 95, nullptr, WS_POPUP | WS_SYSMENU, u"MS Shell Dlg", 8, {}});

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

CGameScoreWindow::CGameScoreWindow() : CDialog(IDD_GAME_SCORE, nullptr) {
    m_picture.LoadFromResource(AfxGetInstanceHandle(), IDB_GAME_SCORE);
    m_countdownFont.CreateFont(-14, 0, 0, 0, 10, 0, 0, 0, 4, 0, 2, 1, 2, u"宋体");
}

CGameScoreWindow::~CGameScoreWindow() = default;

BOOL CGameScoreWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    // A score set before the window is created is lost here, so SetGameScore belongs after
    // creation.
    m_score = 0;
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    // The frames lie side by side in one picture, so the window is a third of its width: 600
    // pixels would give 200.
    SetWindowPos(nullptr, 0, 0, m_picture.GetWidth() / FRAME_COUNT, m_picture.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

void CGameScoreWindow::SetGameScore(WORD chair, INT64 score) {
    if (chair > 7) {
        return;
    }
    m_score = score;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CGameScoreWindow::SetCloseNotify(bool notify) {
    // Setting the flag neither starts nor resets the countdown, so it can be added while one is
    // running.
    m_notify = notify ? 1 : 0;
    if (!notify) {
        m_countdown = COUNTDOWN_SECONDS;
        if (GetSafeHwnd() != nullptr) {
            KillTimer(IDI_COUNTDOWN);
        }
    }
}

void CGameScoreWindow::StartCountdown() {
    SetTimer(IDI_COUNTDOWN, 1000);
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    if (!IsWindowVisible()) {
        return;
    }
    const int width = m_picture.GetWidth() / FRAME_COUNT;
    // Shifts the source to the chosen frame: a loss is frame 2, which with a width of 200 starts
    // at 400. Magenta pixels are left out.
    m_picture.TransDrawImage(&dc, 0, 0, width, m_picture.GetHeight(), FrameIndex() * width, 0,
                             RGB(255, 0, 255));
    dc.SetBkMode(TRANSPARENT);
    CFont& skinFont = CSkinResourceManager::GetInstance()->GetDefaultFont();
    if (skinFont.GetSafeHandle() != nullptr) {
        dc.SelectObject(&skinFont);
    }
    CString score;
    score.Format(u"%I64d", m_score);
    dc.SetTextColor(RGB(250, 250, 250));
    // Centred where the frame leaves room for it, (60, 60)-(125, 79), but wide enough for every 64-bit
    // score: the narrow box would cut one beyond 32 bits to an ellipsis.
    CRect scoreRect(0, 60, 185, 79);
    dc.DrawText(score, &scoreRect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

    dc.SelectObject(&m_countdownFont);
    CString countdown;
    countdown.Format(u"%d", m_countdown);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetTextAlign(TA_CENTER);
    dc.TextOut(184, 6, countdown);
}

BOOL CGameScoreWindow::OnEraseBkgnd(CDC* /*dc*/) {
    // Repaints at once instead of erasing. Invalidating with FALSE asks for no new erase, so this
    // doesn't call itself again.
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void CGameScoreWindow::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    // Passes the click off as one on the caption, so the window, which has no title bar, can be
    // dragged by its surface.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION,
                MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    CWnd* owner = GetOwner();
    CWnd* ownerFrame = owner != nullptr ? owner->GetTopLevelParent() : nullptr;
    if (ownerFrame != nullptr && ownerFrame->IsIconic()) {
        ownerFrame->ShowWindow(SW_RESTORE);
    }
}

void CGameScoreWindow::OnTimer(UINT_PTR id) {
    if (id != IDI_COUNTDOWN) {
        CDialog::OnTimer(id);
        return;
    }
    // From 5, four ticks show 4 to 1 and the fifth reaches 0, which resets the count, stops the
    // timer and hides the window.
    --m_countdown;
    if (m_countdown >= 1) {
        Invalidate(FALSE);
        UpdateWindow();
        return;
    }
    m_countdown = COUNTDOWN_SECONDS;
    KillTimer(IDI_COUNTDOWN);
    ShowWindow(SW_HIDE);
    if (m_notify != 0) {
        // Cleared before posting, so each request brings one message at most.
        m_notify = 0;
        if (CTovrelView* view = CTovrelView::GetInstance()) {
            view->PostEngineMessage(IDM_RESULT_CLOSED, 0, 0);
        }
    }
}

} // namespace Ivrenna
