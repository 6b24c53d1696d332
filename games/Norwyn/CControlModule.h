// One outside control module of the view: the shared object, loaded by its absolute path in the
// program's folder, and the tool window its entry creates. Loaded for the view's life; released once.
#pragma once

#include "classlib/CString.h"
#include "tovrel/IClientControl.h"

namespace Norwyn {

class CControlModule {
public:
    CControlModule() = default;
    ~CControlModule() { Release(); }
    CControlModule(const CControlModule&) = delete;
    CControlModule& operator=(const CControlModule&) = delete;

    // The module of that file name in the program's folder; its window is created with the view as
    // parent and hidden at once. False (and the module absent) when the file does not load, exports no
    // entry or the entry gives no window.
    bool Load(LPCWSTR fileName, CWnd* view);
    // The same for a module at an absolute path.
    bool LoadPath(LPCWSTR path, CWnd* view);
    bool IsLoaded() const { return m_window != nullptr; }
    CClientControlWnd* Window() const { return m_window; }

    bool IsWindowShown() const;
    // Shows the window when hidden and hides it when shown.
    void ToggleWindow();
    // A tool record and its size.
    void HandData(const void* data, WORD size);
    // Destroys the window, then frees the module; nothing is done twice.
    void Release();

private:
    HMODULE m_module = nullptr;
    CClientControlWnd* m_window = nullptr;
};

} // namespace Norwyn
