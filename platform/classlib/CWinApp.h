// The application object: one static object of a CWinApp subclass per program, registered when it is
// constructed. Its profile (the options) is an INI file in the user's config folder,
// <config>/Orvanta/<application name>.ini; ORVANTA_PROFILE_DIR or SetProfileFolder puts it elsewhere
// (tests keep away from the user's real settings that way).
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <memory>

class CWnd;

class CWinThread {
public:
    virtual ~CWinThread() = default;
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    CWnd* m_pMainWnd = nullptr;
};

class CWinApp : public CWinThread {
public:
    // appName null: the program's file name.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The event loop until the main window goes or WM_QUIT arrives; returns ExitInstance's code.
    virtual int Run();

    void SetRegistryKey(LPCWSTR key);

    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    // The file the profile lives in.
    CString ProfilePath() const;

    HCURSOR LoadCursor(UINT resourceId) const;
    HCURSOR LoadCursor(LPCWSTR resourceName) const;
    HCURSOR LoadStandardCursor(LPCWSTR systemName) const;
    // The program's icon resources (Icon.h); null when there is none.
    HICON LoadIcon(UINT resourceId) const;
    HICON LoadIcon(LPCWSTR resourceName) const;
    HICON LoadStandardIcon(LPCWSTR systemName) const;

    // Every application's profile goes into this folder from now on (empty: the default again).
    static void SetProfileFolder(LPCWSTR folder);

    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    struct Private;
    std::unique_ptr<Private> m_d;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
LPCWSTR AfxGetAppName();
// Opaque handles of the program's module and of the module resources are taken from.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);

// The start-up a program of the system makes before its first window: OLE, rich edit controls, control
// containers, the common controls and COM. Here there is nothing to start: each succeeds.
BOOL AfxOleInit();
BOOL AfxInitRichEdit();
BOOL AfxInitRichEdit2();
void AfxEnableControlContainer();
void InitCommonControls();
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
