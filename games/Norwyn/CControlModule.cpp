/*
 * Loads a shared object at run time and lets its exported entry create a tool window. Module and
 * window are stored as a pair, only after the entry has given a window, so the other methods need
 * to test just the window. Loading by path releases the former pair first, even if the new load
 * then fails.
 */
#include "CControlModule.h"

#include "classlib/Library.h"
#include "corvane/CVanthService.h"

namespace Norwyn {

namespace {

constexpr WORD PATH_LENGTH = 260;

} // namespace

bool CControlModule::Load(LPCWSTR fileName, CWnd* view) {
    WCHAR folder[PATH_LENGTH]{};
    if (fileName == nullptr || !CVanthService::GetWorkDirectory(folder, PATH_LENGTH)) {
        return false;
    }
    CString path;
    path.Format(u"%s/%s", static_cast<LPCWSTR>(folder), fileName);
    // The length must stay below 260, leaving room for the terminating null: 259 characters pass,
    // 260 do not.
    return path.GetLength() < PATH_LENGTH && LoadPath(path, view);
}

bool CControlModule::LoadPath(LPCWSTR path, CWnd* view) {
    Release();
    HMODULE module = LoadLibrary(path);
    if (module == nullptr) {
        return false;
    }
    const auto create =
        reinterpret_cast<CreateClientControlProc>(GetProcAddress(module, CLIENT_CONTROL_ENTRY));
    CClientControlWnd* window = create != nullptr ? create(view) : nullptr;
    if (window == nullptr) {
        FreeLibrary(module);
        return false;
    }
    m_module = module;
    m_window = window;
    m_window->ShowWindow(SW_HIDE);
    return true;
}

bool CControlModule::IsWindowShown() const {
    return m_window != nullptr && m_window->GetSafeHwnd() != nullptr && m_window->IsWindowVisible() != FALSE;
}

void CControlModule::ToggleWindow() {
    if (m_window != nullptr && m_window->GetSafeHwnd() != nullptr) {
        m_window->ShowWindow(IsWindowShown() ? SW_HIDE : SW_SHOW);
    }
}

void CControlModule::HandData(const void* data, WORD size) {
    if (m_window != nullptr && data != nullptr) {
        m_window->OnControlData(data, size);
    }
}

void CControlModule::Release() {
    if (m_window != nullptr) {
        if (m_window->GetSafeHwnd() != nullptr) {
            m_window->DestroyWindow();
        }
        // The object came from the module's entry, so its destructor may run code inside the
        // module; freeing the library first could leave that code unmapped.
        delete m_window;
        m_window = nullptr;
    }
    if (m_module != nullptr) {
        FreeLibrary(m_module);
        m_module = nullptr;
    }
}

} // namespace Norwyn
