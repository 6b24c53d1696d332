#include "CClientFrameWnd.h"

#include "CGlTextureStore.h"
#include "classlib/CWinApp.h"
#include "classlib/DisplaySettings.h"
#include "classlib/Library.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>

namespace Dara {

namespace {

// The caption's and the window edges' extended styles go at creation.
constexpr DWORD RemovedExStyles = 0x00800300;
constexpr UINT DeferredFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;

RECT WorkArea() {
    RECT area{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

} // namespace

BEGIN_MESSAGE_MAP(CClientFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CClientFrameWnd::CClientFrameWnd() {
    if (CGlobalUnits* units = CGlobalUnits::GetInstance()) {
        units->RegisterGlobalModule(ClientFrameModuleId, static_cast<IClientFrameModule*>(this));
    }
}

CClientFrameWnd::~CClientFrameWnd() {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    if (units != nullptr &&
        units->QueryGlobalModule(ClientFrameModuleId, IID_ClientFrameModule, FrameModuleVersion) ==
            static_cast<IClientFrameModule*>(this)) {
        units->RegisterGlobalModule(ClientFrameModuleId, nullptr);
    }
}

void CClientFrameWnd::Release() {
    delete this;
}

void* CClientFrameWnd::QueryInterface(REFGUID guid, DWORD version) {
    if (!IsFrameSinkVersion(version)) {
        return nullptr;
    }
    if (guid == IID_ClientFrameWndSink) {
        return static_cast<IFrameWndSink*>(this);
    }
    if (guid == IID_ClientFrameModule || guid == IID_FrameSink) {
        return static_cast<IClientFrameModule*>(this);
    }
    return nullptr;
}

void* CClientFrameWnd::GetGlobalUnits(WPARAM, LPARAM) {
    return CGlobalUnits::GetInstance();
}

SIZE CClientFrameWnd::CappedWorkAreaSize(const RECT& workArea) {
    return SIZE{std::min<LONG>(workArea.right - workArea.left, FrameMaxWidth),
                std::min<LONG>(workArea.bottom - workArea.top, FrameMaxHeight)};
}

RECT CClientFrameWnd::PlaceInWorkArea(const RECT& workArea) {
    const SIZE size = CappedWorkAreaSize(workArea);
    const LONG x = workArea.left + (workArea.right - workArea.left - size.cx) / 2;
    const LONG y = workArea.top + (workArea.bottom - workArea.top - size.cy) / 2;
    return RECT{x, y, x + size.cx, y + size.cy};
}

int CClientFrameWnd::OnCreate(LPCREATESTRUCT createStruct) {
    if (CFrameWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    ModifyStyle(WS_CAPTION, 0);
    ModifyStyleEx(RemovedExStyles, 0);
    QueryFrameModules();
    if (void* sink = QueryInterface(IID_ClientFrameWndSink, FrameModuleVersion);
        sink != nullptr && m_frameChannel != nullptr) {
        m_frameChannel->SetFrameWndSink(sink);
    }
    CreateTovrelControl();
    if (m_frameChannel != nullptr) {
        m_frameChannel->SetFrameControlSink(m_frameSink.QueryInterface(IID_FrameSink, FrameModuleVersion));
    }
    const RECT place = PlaceInWorkArea(WorkArea());
    SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER);
    if (m_framePanel != nullptr) {
        m_framePanel->SetPanelPlacement(this, FramePanelId);
    }
    return 0;
}

void CClientFrameWnd::QueryFrameModules() {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    if (units == nullptr) {
        return;
    }
    m_frameChannel = static_cast<IFrameChannel*>(
        units->QueryGlobalModule(FrameChannelModuleId, IID_IFrameChannel, FrameModuleVersion));
    m_framePanel = static_cast<IFramePanel*>(
        units->QueryGlobalModule(FramePanelModuleId, IID_IFramePanel, FrameModuleVersion));
    m_frameModule13 = static_cast<IFrameModule13*>(
        units->QueryGlobalModule(FrameModule13Id, IID_IFrameModule13, FrameModuleVersion));
}

// The control takes its resources from the frame's module while it is made.
void CClientFrameWnd::CreateTovrelControl() {
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(GetModuleHandle(u"Tovrel.dll")));
    m_tovrelControl.Create(this, TovrelControlId);
    AfxSetResourceHandle(AfxGetInstanceHandle());
}

void CClientFrameWnd::OnSize(UINT type, int cx, int cy) {
    CFrameWnd::OnSize(type, cx, cy);
    if (cx == 0 || cy == 0) {
        return;
    }
    const SIZE size = CappedWorkAreaSize(WorkArea());
    HDWP positions = BeginDeferWindowPos(2);
    if (m_framePanel != nullptr && m_framePanel->GetPanelWnd() != nullptr) {
        positions = DeferWindowPos(positions, m_framePanel->GetPanelWnd(), nullptr, 0, 0, size.cx, size.cy,
                                   DeferredFlags);
    }
    if (m_tovrelControl.GetSafeHwnd() != nullptr) {
        positions =
            DeferWindowPos(positions, m_tovrelControl.GetSafeHwnd(), nullptr, 0, 0, 0, 0, DeferredFlags);
    }
    EndDeferWindowPos(positions);
}

void CClientFrameWnd::OnClose() {
    // A frame closing after the engine let the store go has no display mode to restore.
    CGlTextureStore* store = FindTextureStore();
    if (store != nullptr && store->m_fullScreen != 0) {
        ChangeDisplaySettings(&store->m_savedDisplayMode, CDS_UPDATEREGISTRY);
        store->m_fullScreen = 0;
    }
    CFrameWnd::OnClose();
}

BOOL CClientFrameWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

LRESULT CClientFrameWnd::OnSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(WM_SETTEXT, wParam, lParam);
    Invalidate();
    return result;
}

BOOL CClientFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDM_MINIMIZE_FRAME:
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    case IDM_CLOSE_FRAME:
        PostMessage(WM_CLOSE);
        return TRUE;
    default:
        return CFrameWnd::OnCommand(wParam, lParam);
    }
}

} // namespace Dara
