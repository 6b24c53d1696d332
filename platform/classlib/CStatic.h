// Static controls: text (SS_LEFT, SS_CENTER, SS_RIGHT; SS_CENTERIMAGE centres it vertically) and icons
// (SS_ICON). The parent's WM_CTLCOLORSTATIC answer colours them (a hollow brush leaves them
// transparent). Without SS_NOTIFY clicks go through to what lies beneath; with it a click sends
// STN_CLICKED.
#pragma once

#include "CWnd.h"
#include "ControlTypes.h"

class CStatic : public CWnd {
public:
    using CWnd::Create;
    virtual BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    HICON SetIcon(HICON icon);
    HICON GetIcon() const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};
