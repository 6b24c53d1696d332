/*
 * Shows three count figures over a bitmap and turns the player's OK or Cancel into one message for
 * the engine. SetCountResult stores the figures, and OnPaint draws them whenever the window needs
 * it, so they may be set before the window exists. Both buttons end in Answer, which posts the
 * reply and destroys the window. The object can outlive its window: brush and background stay in
 * members and are reused when the dialog is created again.
 */
#include "CCountDialog.h"

#include "CRuleDialog.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"
#include "tovrel/CTovrelEngine.h"

namespace Ostrel {

namespace {

// Position and size are in dialog units. The overall size holds only if the background bitmap
// fails to load, since OnInitDialog otherwise resizes the window to the bitmap in pixels.
const DialogTemplate::Registration
    countTemplate(IDD_COUNT, {150,
                              110,
                              u"点目结果：",
                              DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                              u"宋体",
                              9,
                              {
                                  {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 88, 50, 16},
                                  {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 80, 88, 50, 16},
                              }});

} // namespace

BEGIN_MESSAGE_MAP(CCountDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CCountDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The brush survives DestroyWindow, so a second opening must not create another over the
    // handle still held.
    if (m_brush.GetSafeHandle() == nullptr) {
        m_brush.CreateSolidBrush(DIALOG_COLOUR);
    }
    SetWindowText(u"点目结果：");
    const HINSTANCE instance = AfxGetInstanceHandle();
    if (m_background.IsNull()) {
        m_background.LoadFromResource(instance, IDB_COUNT_BACK);
    }
    if (!m_background.IsNull()) {
        SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btOk.SetButtonImage(IDB_COUNT_OK, instance, false, false);
    m_btCancel.SetButtonImage(IDB_COUNT_CANCEL, instance, false, false);
    return TRUE;
}

// Without a window the figures just wait for the first paint. With one, the repaint skips erasing
// because the background bitmap is drawn again anyway.
void CCountDialog::SetCountResult(float black, float white, float shared) {
    m_black = black;
    m_white = white;
    m_shared = shared;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

// The answer is posted, not sent, so this window can be destroyed before the engine acts on it.
// Without an engine the answer is dropped but the window still closes.
void CCountDialog::Answer(WPARAM answer) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PostMessage(IDM_COUNT_ANSWER, answer, static_cast<LPARAM>(answer));
    }
    DestroyWindow();
}

// The base handler is not called, here or in OnCancel, because Answer closes the window itself.
void CCountDialog::OnOK() {
    Answer(1);
}

void CCountDialog::OnCancel() {
    Answer(0);
}

void CCountDialog::OnPaint() {
    CPaintDC dc(this);
    if (!m_background.IsNull()) {
        m_background.BitBlt(dc.GetSafeHdc(), 0, 0);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(10, 10, 10));
    CSkinResourceManager* skin = CSkinResourceManager::GetInstance();
    // Remembers the font to put back, so that the skin's font is no longer selected when the paint
    // DC is released.
    CFont* oldFont = nullptr;
    if (skin != nullptr && skin->GetDefaultFont().GetSafeHandle() != nullptr) {
        oldFont = dc.SelectObject(&skin->GetDefaultFont());
    }
    // From top to bottom: black, white, shared. One decimal is enough because sharing splits
    // points into halves: 5 shared points take 2.5 from each side.
    const struct {
        float value;
        int y;
    } lines[] = {{m_black, 57}, {m_white, 83}, {m_shared, 110}};
    for (const auto& line : lines) {
        CString text;
        text.Format(u"%0.1f", static_cast<double>(line.value));
        dc.TextOut(133, line.y, text);
    }
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
}

// Returning TRUE leaves the old pixels for OnPaint to cover, which avoids flicker. The FALSE
// matters: requesting an erase would bring this handler back with every paint.
BOOL CCountDialog::OnEraseBkgnd(CDC*) {
    Invalidate(FALSE);
    return TRUE;
}

// Presents the click as one on the caption, so the window can be dragged by its client area.
void CCountDialog::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

// The system uses the returned brush after this call, so it must be a member and not a local.
// Other control types keep the base colours.
HBRUSH CCountDialog::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_DLG || ctlColor == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(10, 10, 10));
        dc->SetBkColor(DIALOG_COLOUR);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, window, ctlColor);
}

} // namespace Ostrel
