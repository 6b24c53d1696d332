/*
 * The member brush fills the empty area and CtlColor sets the same colour behind each text, while
 * the list box keeps ownership of the handle.
 */
#include "CColorListBox.h"

#include "classlib/CDC.h"

namespace Lomaris {

BEGIN_MESSAGE_MAP(CColorListBox, CListBox)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColorListBox::CColorListBox() {
    m_brush.CreateSolidBrush(MOVE_LIST_COLOUR);
}

HBRUSH CColorListBox::CtlColor(CDC* dc, UINT /*ctlColor*/) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetBkColor(MOVE_LIST_COLOUR);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

} // namespace Lomaris
