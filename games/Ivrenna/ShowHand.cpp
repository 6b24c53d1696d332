/*
 * Builds a dialog from an in-memory template, sizes it to its picture and runs it on two timers.
 * The constructor loads the picture first because OnInitDialog takes the window size from it.
 * OnInitDialog then sets the count and starts both timers; from there OnTimer either lowers the
 * count and repaints, or closes the dialog. OnPaint reads m_countdown afresh each time, so the
 * timer only has to change the number and ask for a repaint.
 */
#include "ShowHand.h"

#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

namespace Ivrenna {

namespace {

constexpr UINT IDB_SHOW_HAND = 194;
constexpr UINT IDB_SHOW_HAND_OK = 193;
constexpr UINT IDB_SHOW_HAND_CANCEL = 191;

const DialogTemplate::Registration
    showHandTemplate(IDD_SHOW_HAND,
                     {171,
                      81,
                      nullptr,
                      WS_POPUP | WS_SYSMENU,
                      u"MS Shell Dlg",
                      8,
                      {
                          {WC_BUTTON, u"", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 23, 60, 51, 14},
                          {WC_BUTTON, u"", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 105, 60, 52, 14},
                      }});

} // namespace

IMPLEMENT_DYNAMIC(ShowHand, CDialog)

BEGIN_MESSAGE_MAP(ShowHand, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

ShowHand::ShowHand(CWnd* parent) : CDialog(IDD_SHOW_HAND, parent) {
    m_picture.LoadFromResource(AfxGetInstanceHandle(), IDB_SHOW_HAND);
    m_countdownFont.CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 3, 2, 1, 1, u"Arial");
}

ShowHand::~ShowHand() = default;

void ShowHand::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOk);
    DDX_Control(dx, IDCANCEL, m_btCancel);
}

BOOL ShowHand::OnInitDialog() {
    // The base call comes first: in the MFC scheme it runs DoDataExchange, which attaches both
    // button members to their controls before they are given images.
    CDialog::OnInitDialog();
    // This changes the window class rather than this one window, leaving the class without a
    // background brush.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_btOk.SetButtonImage(IDB_SHOW_HAND_OK, instance, false, false);
    m_btCancel.SetButtonImage(IDB_SHOW_HAND_CANCEL, instance, false, false);
    CenterWindow();
    SetWindowPos(nullptr, 0, 0, m_picture.GetWidth(), m_picture.GetHeight(), SWP_NOMOVE | SWP_NOZORDER);
    m_countdown = COUNTDOWN_SECONDS;
    SetTimer(IDI_TIME_OUT, 5000);
    SetTimer(IDI_COUNTDOWN, 1000);
    return TRUE;
}

void ShowHand::OnPaint() {
    CPaintDC dc(this);
    m_picture.TransDrawImage(&dc, 0, 0, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CFont& skinFont = CSkinResourceManager::GetInstance()->GetDefaultFont();
    if (skinFont.GetSafeHandle() != nullptr) {
        dc.SelectObject(&skinFont);
    }
    dc.SelectObject(&m_countdownFont);
    CString countdown;
    countdown.Format(u"%d", m_countdown);
    CRect rect(85, 10, 150, 29);
    dc.DrawText(countdown, &rect, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

BOOL ShowHand::OnEraseBkgnd(CDC* /*dc*/) {
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void ShowHand::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    // Posing as a press on the caption lets the system's own move handling drag a window that has
    // no title bar.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION,
                MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void ShowHand::OnTimer(UINT_PTR id) {
    if (id == IDI_TIME_OUT) {
        // Both timers stop before the close is posted, so no further tick is generated while
        // WM_CLOSE waits in the queue.
        KillTimer(IDI_TIME_OUT);
        KillTimer(IDI_COUNTDOWN);
        PostMessage(WM_CLOSE);
    } else if (id == IDI_COUNTDOWN) {
        --m_countdown;
        Invalidate(FALSE);
        UpdateWindow();
    }
    CDialog::OnTimer(id);
}

} // namespace Ivrenna
