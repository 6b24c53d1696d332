/*
 * Runs a dialog from a copy of its template with the system frame stripped, and stands in for that
 * frame itself. OnPaint has OnDrawClientArea draw into a memory bitmap and copies the result to
 * the screen. The mouse handlers test the same close box rectangle that the painter draws, through
 * InCloseBox. Two flags carry the box's state between messages: m_closeHot for its highlight and
 * m_closePressed for a click begun on it but not yet released.
 */
#include "CSkinDialog.h"

#include "SkinPainter.h"

#include "classlib/QtText.h"
#include "classlib/WindowDC.h"

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CSkinDialog::~CSkinDialog() = default;

// Edits the caller's copy and leaves the found template as it was. The result points into storage,
// which must outlive its use.
const DialogTemplate* CSkinDialog::SkinnedTemplate(UINT templateId, DialogTemplate& storage) {
    const DialogTemplate* found = DialogTemplate::Find(templateId);
    if (found == nullptr) {
        return nullptr;
    }
    storage = *found;
    storage.style &= ~(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);
    // A child dialog keeps WS_CHILD, which Win32 does not allow together with WS_POPUP.
    if ((storage.style & WS_CHILD) == 0) {
        storage.style |= WS_POPUP;
    }
    return &storage;
}

INT_PTR CSkinDialog::DoModal() {
    DialogTemplate skinned;
    // With no template found, the plain CDialog::DoModal below runs on its own.
    if (SkinnedTemplate(m_nIDHelp, skinned) != nullptr) {
        InitModalIndirect(skinned, m_pParentWnd);
    }
    return CDialog::DoModal();
}

BOOL CSkinDialog::Create(UINT templateId, CWnd* parent) {
    DialogTemplate skinned;
    if (SkinnedTemplate(templateId, skinned) == nullptr) {
        return CDialog::Create(templateId, parent);
    }
    m_nIDHelp = templateId;
    return CreateIndirect(skinned, parent);
}

void CSkinDialog::OnDrawClientArea(CDC* dc, int width, int height) {
    if (dc == nullptr || width <= 0 || height <= 0) {
        return;
    }
    CString title;
    GetWindowText(title);
    Pellum::DrawImageOn(
        *dc, Pellum::PaintDialogFrame(QSize(width, height), CaptionHeight, ToQString(title), m_closeHot), 0,
        0);
}

// Drawn whole into a memory bitmap, then copied: the dialog never shows half a frame.
void CSkinDialog::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    // The first bitmap goes back in at the end, because GDI does not delete a bitmap that is still
    // selected into a context.
    CBitmap* original = memory.SelectObject(&bitmap);
    OnDrawClientArea(&memory, client.Width(), client.Height());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(original);
}

// TRUE reports the background as erased; OnPaint covers the whole client area, so erasing first
// would just flicker.
BOOL CSkinDialog::OnEraseBkgnd(CDC*) {
    return TRUE;
}

bool CSkinDialog::InCloseBox(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    return Pellum::CloseBoxRect(client.Width(), CaptionHeight).contains(point.x, point.y);
}

void CSkinDialog::SetCloseHot(bool hot) {
    // Mouse moves arrive in streams, so a repaint is asked for just when the state changes.
    if (hot != m_closeHot) {
        m_closeHot = hot;
        Invalidate(FALSE);
    }
}

void CSkinDialog::OnLButtonDown(UINT, CPoint point) {
    if (InCloseBox(point)) {
        m_closePressed = true;
        // Capture brings the button's release here even if the pointer has left the window by
        // then.
        SetCapture();
        return;
    }
    if (point.y < CaptionHeight) {
        // Passed on as a press on a system caption, which starts the system's own window move.
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION,
                    MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    }
}

void CSkinDialog::OnLButtonUp(UINT, CPoint point) {
    if (!m_closePressed) {
        return;
    }
    m_closePressed = false;
    ReleaseCapture();
    // Letting go outside the box abandons the click.
    if (InCloseBox(point)) {
        SendMessage(WM_CLOSE);
    }
}

void CSkinDialog::OnMouseMove(UINT, CPoint point) {
    SetCloseHot(InCloseBox(point));
}

void CSkinDialog::OnMouseLeave() {
    SetCloseHot(false);
}
