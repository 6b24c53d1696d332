/*
 * Draws the table into a memory bitmap and copies it to the window in one step, keeping the memory
 * DC and the bitmap from one paint to the next.
 */
#include "CTovrelViewGDI.h"

#include "classlib/WindowDC.h"

BEGIN_MESSAGE_MAP(CTovrelViewGDI, CTovrelView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTovrelViewGDI::CTovrelViewGDI() = default;

CTovrelViewGDI::~CTovrelViewGDI() = default;

void CTovrelViewGDI::DrawTableView(CDC*, int, int) {}

bool CTovrelViewGDI::RealizeWIN7() {
    return true;
}

void CTovrelViewGDI::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) {
        return;
    }
    if (m_bufferDC.GetSafeHdc() == nullptr) {
        m_bufferDC.CreateCompatibleDC(&dc);
    }
    // The copy below is one to one, so the bitmap has to match the client size; it is remade when
    // that changes.
    if (m_bufferSize != client.Size()) {
        m_buffer.DeleteObject();
        m_buffer.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        m_bufferSize = client.Size();
    }
    // Selected for this paint alone: GDI does not delete a bitmap that is still selected, and the
    // resize above has to delete it.
    CBitmap* previous = m_bufferDC.SelectObject(&m_buffer);
    DrawTableView(&m_bufferDC, client.Width(), client.Height());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_bufferDC, 0, 0, SRCCOPY);
    m_bufferDC.SelectObject(previous);
}

BOOL CTovrelViewGDI::OnEraseBkgnd(CDC*) {
    return TRUE;
}
