// The contract of an outside control module: a shared object beside the program that gives a
// privileged user a tool window at the table.
//
// Entry: the module exports, unmangled, "CreateClientControl" of type CreateClientControlProc. The host
// calls it once with its view window; it returns a new window (a child of the view, or null) whose class
// derives from CClientControlWnd. The host hides it at once and shows and hides it as it likes.
//
// One class library: the module's window must share the program's clock, message queue and windows, so
// a module is built against the program's exported symbols and links no copy of the platform (the
// program exports its symbols; the module leaves the class library's symbols undefined, and the loader
// binds them to the program's when it loads the module).
//
// Data: OnControlData gets each tool record the server sends for the module and the record's size; the
// window reads no byte past size and keeps no pointer to the record.
//
// Requests: the window sends IDM_CONTROL_REQUEST to the engine window (CTovrelEngine::GetInstance())
// with wParam pointing to CONTROL_REQUEST_BYTES bytes for the server, and IDM_CONTROL_NOTICE with
// wParam pointing to a CString for the table's message area. Both return 1 when taken.
//
// End: the host destroys the window (DestroyWindow, then delete through the virtual destructor) before
// it frees the module, each once.
#pragma once

#include "classlib/CWnd.h"

class CClientControlWnd : public CWnd {
public:
    ~CClientControlWnd() override = default;

    virtual void OnControlData(const void* data, WORD size) = 0;
};

using CreateClientControlProc = CClientControlWnd* (*)(CWnd* view);
inline constexpr char CLIENT_CONTROL_ENTRY[] = "CreateClientControl";

inline constexpr UINT IDM_CONTROL_REQUEST = WM_USER + 1000;
inline constexpr UINT IDM_CONTROL_NOTICE = WM_USER + 1001;
inline constexpr WORD CONTROL_REQUEST_BYTES = 21;
