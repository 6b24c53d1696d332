/*
 * A sample client that builds its own main window and engine instead of using the frame's
 * start-up. InitInstance brings up the global units, window, engine and service in that order, and
 * a failing step goes through Fail, which notes it and takes down the window and engine. While it
 * is being created, the window fetches the frame's modules from the global units and gives the
 * channel its sinks. Flags on the application make chosen steps fail, so failed start-ups can be
 * tried too.
 */
#include "OwnWindowClient.h"

#include "classlib/CWinApp.h"
#include "classlib/Library.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelService.h"

#include <algorithm>

namespace Sample {

namespace {

// Lets creation of the engine succeed while its initialisation is refused, which is a different
// failure from CreateClientEngine returning null.
class CRefusingEngine final : public CClientEngine {
public:
    CRefusingEngine() : CClientEngine(false) {}
    bool OnEngineInit() override { return false; }
};

} // namespace

void* COwnControlSink::QueryInterface(REFGUID guid, DWORD version) {
    return guid == IID_OwnControlSink && IsFrameModuleVersion(version) ? this : nullptr;
}

bool COwnControlSink::OnChatMessage(LPCWSTR sender, LPCWSTR text, LPARAM) {
    lines.emplace_back(sender, text);
    return true;
}

// Raised by the constructor and lowered by the destructor, so a count above zero means a window
// object still exists.
int COwnFrameWnd::alive = 0;

BEGIN_MESSAGE_MAP(COwnFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

COwnFrameWnd::COwnFrameWnd() {
    ++alive;
}

COwnFrameWnd::~COwnFrameWnd() {
    --alive;
}

// The window owns itself once created: it must come from new, and no pointer to it may be used
// after DestroyWindow.
void COwnFrameWnd::PostNcDestroy() {
    delete this;
}

// The cast comes before the conversion to void*, because a base's address can differ from the
// object's and void* loses the type needed to adjust it.
void* COwnFrameWnd::QueryInterface(REFGUID guid, DWORD version) {
    return guid == IID_OwnFrameWndSink && IsFrameModuleVersion(version) ? static_cast<IFrameWndSink*>(this)
                                                                        : nullptr;
}

void* COwnFrameWnd::GetGlobalUnits(WPARAM, LPARAM) {
    return CGlobalUnits::GetInstance();
}

int COwnFrameWnd::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    channel = static_cast<IFrameChannel*>(
        units->QueryGlobalModule(FrameChannelModuleId, IID_IFrameChannel, FrameModuleVersion));
    panel = static_cast<IFramePanel*>(
        units->QueryGlobalModule(FramePanelModuleId, IID_IFramePanel, FrameModuleVersion));
    module13 = static_cast<IFrameModule13*>(
        units->QueryGlobalModule(FrameModule13Id, IID_IFrameModule13, FrameModuleVersion));
    if (channel != nullptr) {
        channel->SetFrameWndSink(QueryInterface(IID_OwnFrameWndSink, FrameModuleVersion));
    }
    // The control is created with Tovrel.dll as the resource module, and the program's own handle
    // is put back straight afterwards so later lookups are not affected.
    const HINSTANCE program = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandle(u"Tovrel.dll"));
    control.Create(this, kControlId);
    AfxSetResourceHandle(program);
    if (channel != nullptr) {
        channel->SetFrameControlSink(sink.QueryInterface(IID_OwnControlSink, FrameModuleVersion));
    }
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // At most 1024 by 768, centred in the work area. A 1920 by 1040 area at the origin puts the
    // window at 448, 136; an 800 by 600 area is filled.
    const int width = std::min<int>(work.right - work.left, 1024);
    const int height = std::min<int>(work.bottom - work.top, 768);
    SetWindowPos(nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    if (panel != nullptr) {
        panel->SetPanelPlacement(this, kPanelId);
    }
    return 0;
}

void COwnFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Size messages can come before the panel has a window, and a minimised window reports zero
    // sizes; neither should reach the panel.
    if (panel != nullptr && panel->GetPanelWnd() != nullptr && cx > 0 && cy > 0) {
        ::SetWindowPos(panel->GetPanelWnd(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL COwnWindowApp::InitInstance() {
    // Calls CWinApp directly, passing over CTovrelApp's start-up, since this client does that work
    // itself below.
    CWinApp::InitInstance();
    AfxOleInit();
    AfxInitRichEdit2();
    AfxEnableControlContainer();
    InitCommonControls();
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    // Has to precede the window, whose OnCreate asks the global units for its modules.
    if (!units->InitGlobalUnits()) {
        return Fail(u"游戏环境初始化失败");
    }
    m_pFrameWnd = CreateFrameWindow();
    if (m_pFrameWnd == nullptr) {
        return Fail(u"游戏框架窗口创建失败");
    }
    m_pClientEngine = CreateClientEngine(TOVREL_FRAME_VERSION);
    if (m_pClientEngine == nullptr) {
        return Fail(u"游戏引擎对象创建失败");
    }
    m_pMainWnd = m_pFrameWnd;
    const RECT none{0, 0, 0, 0};
    m_pFrameWnd->Create(nullptr, u"", WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, none, nullptr, 0);
    if (!CTovrelService::CreateTovrelService()) {
        return Fail(u"内核引擎创建失败");
    }
    if (units->m_pAuxiliaryObject != nullptr && !units->m_pAuxiliaryObject->GetAuxiliaryState()) {
        units->m_pAuxiliaryObject->StartAuxiliary();
    }
    return TRUE;
}

// Returns FALSE so that a failing step can return its result directly. Each pointer is cleared
// before its object goes, so ExitInstance will not release the engine again. The global units are
// left for ExitInstance to close.
BOOL COwnWindowApp::Fail(const std::u16string& step) {
    failures.push_back(step);
    if (CWnd* window = std::exchange(m_pFrameWnd, nullptr)) {
        m_pMainWnd = nullptr;
        // A created window deletes itself in PostNcDestroy; one that never got a handle receives
        // no such call and must be deleted here.
        if (window->GetSafeHwnd() != nullptr) {
            window->DestroyWindow();
        } else {
            delete window;
        }
    }
    if (CTovrelEngine* engine = std::exchange(m_pClientEngine, nullptr)) {
        engine->Release();
    }
    return FALSE;
}

int COwnWindowApp::ExitInstance() {
    if (releaseEngineAtExit) {
        if (CTovrelEngine* engine = std::exchange(m_pClientEngine, nullptr)) {
            engine->Release();
        }
    }
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    if (units->m_pAuxiliaryObject != nullptr && !units->m_pAuxiliaryObject->GetAuxiliaryState()) {
        units->m_pAuxiliaryObject->StopAuxiliary();
    }
    units->UnInitGlobalUnits();
    return CTovrelApp::ExitInstance();
}

CTovrelEngine* COwnWindowApp::CreateClientEngine(DWORD frameVersion) {
    // The two highest bytes of the version must both be 6: 0x06060003 is accepted and 0x06070000
    // is not. A null result makes InitInstance fail at the engine step.
    if (!makeEngine || (frameVersion >> 24) != 6 || ((frameVersion >> 16) & 0xFF) != 6) {
        return nullptr;
    }
    if (failEngineInit) {
        return new CRefusingEngine();
    }
    return new CClientEngine(false);
}

CWnd* COwnWindowApp::CreateFrameWindow() {
    return makeWindow ? new COwnFrameWnd() : nullptr;
}

} // namespace Sample
