/*
 * Creates an empty-sized child window and remembers the resource handle in force at its creation.
 */
#include "CTovrelControl.h"

#include "classlib/CWinApp.h"

BEGIN_MESSAGE_MAP(CTovrelControl, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CTovrelControl::CTovrelControl() = default;

CTovrelControl::~CTovrelControl() {
    DestroyWindow();
}

BOOL CTovrelControl::Create(CWnd* parent, UINT id, DWORD style) {
    const RECT none{0, 0, 0, 0};
    return CWnd::Create(nullptr, u"", style | WS_CHILD, none, parent, id);
}

int CTovrelControl::OnCreate(LPCREATESTRUCT createStruct) {
    // Read during creation, so a later AfxSetResourceHandle does not change what is reported.
    m_resourceHandle = AfxGetResourceHandle();
    return CWnd::OnCreate(createStruct);
}
