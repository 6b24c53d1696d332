// The frame's control window, embedded in a client-built main window: a hidden child that the client
// creates with its frame's module as the resource handle (AfxSetResourceHandle(GetModuleHandle(
// u"Tovrel.dll"))) and sizes to nothing. Platform layer beyond that.
#pragma once

#include "classlib/CWnd.h"

class CTovrelControl : public CWnd {
public:
    CTovrelControl();
    ~CTovrelControl() override;

    // A child window `id` of the parent, without WS_VISIBLE unless the style has it.
    BOOL Create(CWnd* parent, UINT id, DWORD style = WS_CHILD);
    using CWnd::Create;

    // The resource handle in force when the window was created (null before).
    HINSTANCE CreatedWithResourceHandle() const { return m_resourceHandle; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    DECLARE_MESSAGE_MAP()

private:
    HINSTANCE m_resourceHandle = nullptr;
};
