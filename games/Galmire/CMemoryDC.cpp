/*
 * Redirects drawing to a bitmap that the destructor copies back to the target, or to the target's
 * own surface when printing. The target must outlive the object; a null target makes both ends do
 * nothing.
 */
#include "CMemoryDC.h"

namespace Galmire {

CMemoryDC::CMemoryDC(CDC* target, const RECT& area, bool copyBackground)
    : m_target(target), m_area(area), m_memory(target != nullptr && target->IsPrinting() == FALSE) {
    if (target == nullptr) {
        return;
    }
    if (!m_memory) {
        AttachImage(target->Surface());
        return;
    }
    CreateCompatibleDC(target);
    if (m_area.IsRectEmpty()) {
        target->GetClipBox(&m_area);
    }
    m_bitmap.CreateCompatibleBitmap(target, m_area.Width(), m_area.Height());
    m_replaced = SelectObject(&m_bitmap);
    // Callers keep using target coordinates: with an area starting at x = 100, drawing at 120
    // lands in bitmap column 20.
    SetWindowOrg(m_area.left, m_area.top);
    if (copyBackground) {
        BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), target, m_area.left, m_area.top,
               SRCCOPY);
    }
}

CMemoryDC::~CMemoryDC() {
    if (m_target == nullptr) {
        return;
    }
    if (m_memory) {
        m_target->BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left,
                         m_area.top, SRCCOPY);
        SelectObject(m_replaced);
    } else {
        AttachImage(nullptr);
    }
    // Deleted only after SelectObject has released it.
    m_bitmap.DeleteObject();
}

} // namespace Galmire
