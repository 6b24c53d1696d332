/*
 * Runs a picture-faced dialog that answers for the user when time is up. StartCountdown sets
 * m_countdown and a one-second timer; each tick lowers the count, redraws its area and at 0 calls
 * OnCountdownOver. The derived class supplies that answer, the texts, the countdown's place and
 * the buttons through virtual methods. It must also call MakeFont before the first paint.
 */
#include "CCountdownDialog.h"

#include "classlib/CGdiObjects.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"

#include <algorithm>

namespace Kelsary {

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
// The count is held in a BYTE: without this limit 300 seconds would wrap to 44.
constexpr UINT MAX_COUNTDOWN = 255;

} // namespace

BEGIN_MESSAGE_MAP(CCountdownDialog, CDialog)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_CTLCOLOR()
ON_WM_PAINT()
END_MESSAGE_MAP()

CCountdownDialog::CCountdownDialog(UINT templateId, UINT pictureId) : CDialog(templateId) {
    m_picture.LoadFromResource(AfxGetInstanceHandle(), pictureId);
}

CCountdownDialog::~CCountdownDialog() {
    // Members are destroyed after this body, so the window goes before the font and picture it
    // paints with.
    DestroyWindow();
}

void CCountdownDialog::MakeFont(int height) {
    m_font.CreateFont(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
}

BOOL CCountdownDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The picture covers the whole face: nothing erases it first.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    // The base call above binds the buttons, so skinning has to follow it.
    SkinButtons();
    const CSize size = GetImageSize();
    // Without a picture the dialog keeps its template size.
    if (size.cx > 0 && size.cy > 0) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

CSize CCountdownDialog::GetImageSize() const {
    return m_picture.IsNull() ? CSize(0, 0) : CSize(m_picture.GetWidth(), m_picture.GetHeight());
}

void CCountdownDialog::CentreOn(CPoint centre) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    // A 300 by 200 dialog centred on (400, 300) gets its corner at (250, 200).
    SetWindowPos(nullptr, centre.x - rect.Width() / 2, centre.y - rect.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCountdownDialog::StartCountdown(bool run, UINT milliseconds) {
    if (run) {
        // Part seconds are dropped: 15999 gives 15. Below 1000 the count is 0 and the first tick
        // answers.
        m_countdown = static_cast<BYTE>(std::min(milliseconds / 1000, MAX_COUNTDOWN));
        if (GetSafeHwnd() != nullptr) {
            SetTimer(IDI_COUNTDOWN, COUNTDOWN_PERIOD, nullptr);
        }
    } else {
        StopCountdown();
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CCountdownDialog::StopCountdown() {
    m_countdown = 0;
    if (GetSafeHwnd() != nullptr) {
        KillTimer(IDI_COUNTDOWN);
    }
}

void CCountdownDialog::OnTimer(UINT_PTR id) {
    if (id != IDI_COUNTDOWN) {
        CDialog::OnTimer(id);
        return;
    }
    // The guard stops the BYTE wrapping from 0 to 255. At 0 every further tick answers again until
    // StopCountdown is called.
    if (m_countdown > 0) {
        --m_countdown;
    }
    if (m_countdown == 0) {
        OnCountdownOver();
    }
    // The object is still used after OnCountdownOver, so an override must not delete it.
    const CRect area = CountdownArea();
    InvalidateRect(&area, FALSE);
    UpdateWindow();
}

// A press on the face drags the dialog itself.
void CCountdownDialog::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

HBRUSH CCountdownDialog::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(dc, window, ctlColor);
}

void CCountdownDialog::OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 500, 500, WHITE);
    if (!m_picture.IsNull()) {
        m_picture.TransDrawImage(&dc, 0, 0, WHITE);
    }
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetTextColor(RGB(0, 0, 0));
    DrawFace(dc);
    // A count of 0 is not drawn.
    if (m_countdown != 0) {
        CString text;
        text.Format(u"%d", static_cast<int>(m_countdown));
        dc.SetTextColor(WHITE);
        const CPoint at = CountdownPoint();
        dc.TextOut(at.x, at.y, text);
    }
    // The old font goes back so that m_font is not left selected in the DC.
    dc.SelectObject(old);
}

} // namespace Kelsary
