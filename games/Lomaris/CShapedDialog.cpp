/*
 * Runs the life of a pop-up shaped by a picture: OnInitDialog fits the window to the picture, and
 * OnPaint composes the frame off screen, with the derived class's DrawFace drawing over the
 * picture. The countdown lives in m_countdown: StartCountdown sets it, OnTimer lowers it and asks
 * for a repaint, and DrawCountdown prints the current value when a face calls it.
 */
#include "CShapedDialog.h"

#include "classlib/CBitmap.h"
#include "classlib/CRgn.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

#include <algorithm>

namespace Lomaris {

namespace {

constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);

} // namespace

CString CountdownText(INT64 seconds) {
    CString text;
    text.Format(u"此对话框在 %I64d 秒后自动关闭", seconds);
    return text;
}

BEGIN_MESSAGE_MAP(CShapedDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CShapedDialog::Close() {
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

BOOL CShapedDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The picture outlives the window, so a dialog opened again skips the load. If loading fails,
    // the window keeps the outline and size of its template.
    if (m_background.IsNull()) {
        m_background.LoadFromResource(AfxGetInstanceHandle(), m_backgroundId);
    }
    if (!m_background.IsNull()) {
        CRgn region;
        if (m_background.CreateImageRegion(region, KEY_COLOUR)) {
            SetWindowRgn(region, FALSE);
        }
        SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CShapedDialog::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // Returning early still ends the paint cycle, because the destructor of dc validates the
    // window.
    if (!bitmap.CreateCompatibleBitmap(&dc, std::max(1, client.Width()), std::max(1, client.Height()))) {
        return;
    }
    CBitmap* original = memory.SelectObject(&bitmap);
    memory.FillSolidRect(&client, KEY_COLOUR);
    if (!m_background.IsNull()) {
        m_background.BitBlt(memory.GetSafeHdc(), 0, 0);
    }
    CFont& skinFont = CSkinResourceManager::GetInstance()->GetDefaultFont();
    CFont* previousFont = skinFont.GetSafeHandle() != nullptr ? memory.SelectObject(&skinFont) : nullptr;
    memory.SetBkMode(TRANSPARENT);
    DrawFace(memory, client.Width(), client.Height());
    if (previousFont != nullptr) {
        memory.SelectObject(previousFont);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // bitmap is destroyed before memory, and GDI can't delete a bitmap that is still selected, so
    // the first one goes back in.
    memory.SelectObject(original);
}

// Nothing is erased: the whole face is painted from the memory bitmap.
BOOL CShapedDialog::OnEraseBkgnd(CDC* /*dc*/) {
    Invalidate(FALSE);
    return TRUE;
}

void CShapedDialog::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

// Without a window the count is stored but no timer runs. Calling it again restarts the one-second
// interval, since SetTimer replaces a timer of the same id.
void CShapedDialog::StartCountdown(INT64 seconds) {
    m_countdown = seconds;
    if (GetSafeHwnd() != nullptr) {
        SetTimer(IDI_COUNTDOWN, 1000, nullptr);
        Invalidate(FALSE);
    }
}

void CShapedDialog::OnTimer(UINT_PTR id) {
    if (id != IDI_COUNTDOWN) {
        CDialog::OnTimer(id);
        return;
    }
    // Zero is shown for a full second before closing: a count of 3 shows 2, 1 and 0 on three
    // ticks, and the fourth tick closes.
    if (m_countdown > 0) {
        --m_countdown;
        Invalidate(FALSE);
        return;
    }
    KillTimer(IDI_COUNTDOWN);
    PostMessage(WM_CLOSE);
}

void CShapedDialog::DrawCountdown(CDC& dc, int centreX, int y) const {
    const CString text = CountdownText(m_countdown);
    dc.SetTextColor(COUNTDOWN_COLOUR);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(centreX, y, text, text.GetLength());
    dc.SetTextAlign(TA_LEFT | TA_TOP);
}

// Gives an answer and nothing more: the caller has to stop the message itself.
bool CShapedDialog::SwallowKey(const MSG* msg, std::initializer_list<UINT> keys) const {
    return msg->message == WM_KEYDOWN &&
           std::find(keys.begin(), keys.end(), static_cast<UINT>(msg->wParam)) != keys.end();
}

} // namespace Lomaris
