/*
 * Starts the client in a fixed order and takes it down again, owning the engine and the frame
 * window in between. InitInstance goes from the global units to the frame window, the engine, the
 * sound device and the service; a step that reports failure ends in FailStartUp, which shows a box
 * and releases both objects. ExitInstance and the destructor share the same two release helpers,
 * which null their pointers, so a repeated call finds nothing left to release.
 */
#include "CClientApp.h"

#include "CClientEngine.h"
#include "CClientFrameWnd.h"
#include "brannic/CD3DSound.h"
#include "classlib/CWinApp.h"
#include "classlib/MessageBox.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelService.h"

namespace Dara {

namespace {

// The global units' auxiliary object when it is there and not running yet.
IGlobalAuxiliary* IdleAuxiliary() {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    IGlobalAuxiliary* auxiliary = units != nullptr ? units->m_pAuxiliaryObject : nullptr;
    return auxiliary != nullptr && !auxiliary->GetAuxiliaryState() ? auxiliary : nullptr;
}

} // namespace

CClientApp::~CClientApp() {
    ReleaseEngine();
    ReleaseFrameWindow();
}

BOOL CClientApp::InitInstance() {
    CWinApp::InitInstance();
    AfxOleInit();
    AfxInitRichEdit2();
    AfxEnableControlContainer();
    InitCommonControls();

    CGlobalUnits* units = CGlobalUnits::GetInstance();
    if (units == nullptr || !units->InitGlobalUnits()) {
        return FailStartUp(GlobalUnitsFailure);
    }
    m_pFrameWnd = CreateFrameWindow();
    if (m_pFrameWnd == nullptr) {
        return FailStartUp(FrameWindowFailure);
    }
    m_pClientEngine = CreateClientEngine(TOVREL_FRAME_VERSION);
    if (m_pClientEngine == nullptr) {
        return FailStartUp(EngineFailure);
    }
    // Set before Create, so code that runs while the window is being created already finds the
    // frame as the main window.
    m_pMainWnd = m_pFrameWnd;
    m_pFrameWnd->Create(nullptr, nullptr, MainWindowStyle, CRect(0, 0, 0, 0), nullptr, 0);
    // Needs the window handle, so it has to follow Create.
    CD3DSound::CreateD3DSound(m_pFrameWnd->GetSafeHwnd());
    if (!CTovrelService::CreateTovrelService()) {
        return FailStartUp(ServiceFailure);
    }
    if (IGlobalAuxiliary* auxiliary = IdleAuxiliary()) {
        auxiliary->StartAuxiliary();
    }
    return TRUE;
}

BOOL CClientApp::FailStartUp(LPCWSTR step) {
    CString text;
    text.Format(StartFailureFormat, step);
    AfxMessageBox(text, MB_OK);
    ReleaseFrameWindow();
    ReleaseEngine();
    return FALSE;
}

int CClientApp::ExitInstance() {
    // The engine goes first, while the global units and the frame window still exist.
    ReleaseEngine();
    if (IGlobalAuxiliary* auxiliary = IdleAuxiliary()) {
        auxiliary->StopAuxiliary();
    }
    if (CGlobalUnits* units = CGlobalUnits::GetInstance()) {
        units->UnInitGlobalUnits();
    }
    ReleaseFrameWindow();
    return CTovrelApp::ExitInstance();
}

void CClientApp::ReleaseEngine() {
    // The member is cleared before Release, so code reached from Release no longer finds the
    // engine through it.
    if (m_pClientEngine != nullptr) {
        CTovrelEngine* engine = m_pClientEngine;
        m_pClientEngine = nullptr;
        engine->Release();
    }
}

void CClientApp::ReleaseFrameWindow() {
    // The main window pointer may be the same object and must not outlive it.
    if (m_pMainWnd == m_pFrameWnd) {
        m_pMainWnd = nullptr;
    }
    // CClientFrameWnd ends through its own Release; another window type is deleted, and deleting
    // null does nothing.
    if (auto* frame = dynamic_cast<CClientFrameWnd*>(m_pFrameWnd)) {
        frame->Release();
    } else {
        delete m_pFrameWnd;
    }
    m_pFrameWnd = nullptr;
}

CTovrelEngine* CClientApp::CreateClientEngine(DWORD frameVersion) {
    const BYTE major = static_cast<BYTE>(frameVersion >> 24);
    const BYTE minor = static_cast<BYTE>(frameVersion >> 16);
    const BYTE revision = static_cast<BYTE>(frameVersion >> 8);
    const BYTE build = static_cast<BYTE>(frameVersion);
    // The bytes are tested one by one: 0x06060300 and 0x06060500 pass, while 0x06060200 and
    // 0x06060301 give null.
    if (major != 6 || minor != 6 || revision < 3 || build != 0) {
        return nullptr;
    }
    return new CClientEngine();
}

CWnd* CClientApp::CreateFrameWindow() {
    return new CClientFrameWnd();
}

} // namespace Dara
