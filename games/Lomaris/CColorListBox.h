// The coloured move list: its own background colour, answered through the reflected colour question.
#pragma once

#include "classlib/CGdiObjects.h"
#include "classlib/CListBox.h"

namespace Lomaris {

inline constexpr COLORREF MOVE_LIST_COLOUR = RGB(210, 193, 158);

class CColorListBox : public CListBox {
public:
    CColorListBox();
    ~CColorListBox() override = default;

protected:
    DECLARE_MESSAGE_MAP()
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

private:
    CBrush m_brush;
};

} // namespace Lomaris
