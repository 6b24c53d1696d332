/*
 * Runs the window side of the table view: creation of the GL context, the timer-driven frame loop,
 * mouse and cursor routing, and the texture loader thread. A frame is one WM_RENDER_FRAME message,
 * which steps the animations, draws through the derived view's methods and presents. The loader
 * thread works on its own worker context and reports by posting WM_LOADER_ENDED; the window thread
 * then joins it, waits out a delay and posts WM_TEXTURES_LOADED. The thread handle stays held
 * until ReleaseTextureLoader, and while it is held no second loader starts.
 */
#include "CGlView.h"

#include "CGlWidget.h"
#include "CTickTimer.h"
#include "GlSceneState.h"
#include "brannic/CLapseCount.h"
#include "classlib/MessageQueue.h"
#include "classlib/Thread.h"
#include "classlib/WindowDC.h"

namespace Dara {

namespace {

constexpr int FontHeight = 12;
constexpr int FontWeight = 400;

// Where the outline is drawn around the text, in order.
constexpr POINT OutlineOffsets[] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

// Null when the handle has no window object or one of another class, so timer callbacks can test
// whether the view still exists.
CGlView* ViewOf(HWND window) {
    return dynamic_cast<CGlView*>(CWnd::FromHandlePermanent(window));
}

} // namespace

BEGIN_MESSAGE_MAP(CGlView, CTovrelView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_RENDER_FRAME, OnRenderFrame)
ON_MESSAGE(WM_LOADER_ENDED, OnLoaderEnded)
END_MESSAGE_MAP()

CGlView::CGlView() = default;

CGlView::~CGlView() {
    // A handle still held here means ReleaseTextureLoader has not run. The join comes first
    // because the thread uses the worker context and the device until it ends.
    if (m_loaderThread != nullptr) {
        // The loading-finished message was never handled: the loader's context goes with the view.
        JoinTextureLoader();
        m_device.DeleteWorkerContext(static_cast<unsigned>(m_loaderParameters.workerIndex));
    }
    ReleaseTextureLoader();
    m_font.ReleaseFont();
    m_device.ReleaseContext();
}

int CGlView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelView::OnCreate(createStruct) == -1) {
        return -1;
    }
    // A failed context doesn't fail the window: the flag stays false, OnRenderFrame does nothing,
    // and InitDeviceResources is still called.
    m_glReady = m_device.CreateContext(this);
    m_font.OpenFont(FontHeight, FontWeight, u"宋体");
    InitDeviceResources(&m_device, m_device.GetWidth(), m_device.GetHeight());
    return 0;
}

void CGlView::OnSize(UINT type, int cx, int cy) {
    CTovrelView::OnSize(type, cx, cy);
    m_device.ResizeViewport(cx, cy);
}

void CGlView::OnPaint() {
    // Constructing the paint DC validates the dirty region; without it Windows would keep sending
    // WM_PAINT. The picture itself comes from the frame message.
    CPaintDC dc(this);
}

LRESULT CGlView::OnRenderFrame(WPARAM, LPARAM) {
    if (!m_glReady) {
        return 0;
    }
    // Stepping comes before drawing, so the frame shows the state just computed.
    StepAnimations();
    m_device.ClearFrame();
    DrawTableView(&m_device, m_device.GetWidth(), m_device.GetHeight());
    m_device.PresentFrame();
    CLapseCount::PerformLapseCount();
    CTickTimer::SampleTickCount();
    return 0;
}

BOOL CGlView::PreTranslateMessage(MSG* msg) {
    // Only the view's own messages: a child window's carry its own co-ordinates.
    if (msg != nullptr && msg->hwnd == GetSafeHwnd()) {
        if (msg->message == WM_MOUSEMOVE) {
            POINT& position = GetCustomCursor().position;
            position.x = LOWORD(msg->lParam);
            position.y = HIWORD(msg->lParam);
        }
        if (DispatchMouse(msg)) {
            return TRUE;
        }
    }
    return CTovrelView::PreTranslateMessage(msg);
}

LRESULT CGlView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (DispatchCursor(message, wParam, lParam)) {
        return 0;
    }
    return CTovrelView::DefWindowProc(message, wParam, lParam);
}

void CGlView::InvalidGameView(int x, int y, int width, int height) {
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        Invalidate(FALSE);
        return;
    }
    // Turns a size into edges: (10, 20, 30, 40) becomes left 10, top 20, right 40, bottom 60.
    const RECT rect{x, y, x + width, y + height};
    InvalidateRect(&rect, FALSE);
}

bool CGlView::RenderFrameNow(bool waitForLoading) {
    if (waitForLoading && m_loaderThread != nullptr) {
        JoinTextureLoader();
        // The loader posts its end message before it exits, so after the join that message is
        // already queued and is handled here.
        MessageQueue::DispatchAll();
    }
    // Sent, not posted, so the frame is finished when this returns.
    SendMessage(WM_RENDER_FRAME);
    return true;
}

void CGlView::BeginRenderThread() {
    // Without a window the flag stays false, so a later call can still start the loop.
    if (m_renderThreadStarted || GetSafeHwnd() == nullptr) {
        return;
    }
    m_renderThreadStarted = true;
    if (!FramesOnRequest()) {
        ArmFrameTimer();
    }
}

void CGlView::ArmFrameTimer() {
    SetTimer(FrameTimerId, FrameGapMs, &CGlView::OnFrameTimer);
}

// The timer is stopped before the frame so that it cannot fire again during a long one.
void CGlView::OnFrameTimer(HWND window, UINT, UINT_PTR, DWORD) {
    ::KillTimer(window, FrameTimerId);
    ::SendMessage(window, WM_RENDER_FRAME, 0, 0);
    // The frame may have closed the table.
    if (CGlView* view = ViewOf(window)) {
        // Armed only after the frame: if drawing takes 10 ms, the next frame starts about 26 ms
        // after this one did.
        view->ArmFrameTimer();
    }
}

HANDLE CGlView::StartTextureLoader(CGlDevice* device) {
    if (m_loaderThread != nullptr || device == nullptr) {
        return m_loaderThread;
    }
    // Fetching the store here creates it, if need be, before the thread exists, so the two threads
    // don't both make the first call.
    CGlTextureStore* store = GetTextureStore();
    m_loadingTotal = store->GetLoadTotal();
    int workerIndex = -1;
    if (!device->CreateWorkerContext(&workerIndex)) {
        return nullptr;
    }
    // The parameters live in the view because the thread goes on reading them after this method
    // has returned.
    m_loaderParameters.device = device;
    m_loaderParameters.view = this;
    m_loaderParameters.workerIndex = workerIndex;
    m_loaderJoined = false;
    m_loaderThread = CreateThread(nullptr, 0, &CGlView::LoaderThreadProc, &m_loaderParameters, 0, nullptr);
    // With no thread to use it the worker context is deleted, and the null handle lets a later
    // call try again.
    if (m_loaderThread == nullptr) {
        device->DeleteWorkerContext(static_cast<unsigned>(workerIndex));
    }
    return m_loaderThread;
}

DWORD CGlView::LoaderThreadProc(LPVOID parameters) {
    auto* loader = static_cast<TextureLoaderParameters*>(parameters);
    if (loader == nullptr || loader->device == nullptr) {
        return 0;
    }
    CGlDevice* device = loader->device;
    // GL calls act on the context current on the calling thread, so this has to come before any
    // texture is loaded.
    device->MakeWorkerCurrent(static_cast<unsigned>(loader->workerIndex), false);
    CGlTextureStore* store = GetTextureStore();
    store->LoadAllTextures(loader);
    // Set outright, so the bar ends full whatever the single steps added up to.
    store->SetLoadProgress(store->GetLoadTotal());
    // Every texture is complete before the window thread may draw with it.
    glFinish();
    // The thread gives up its context before it reports, so that the window thread can take over
    // or delete it.
    device->MakeWorkerCurrent(0, true);
    // Posted, not sent: the window thread may be blocked in JoinTextureLoader, and a send would
    // leave the two waiting for each other.
    if (loader->view != nullptr) {
        ::PostMessage(loader->view->GetSafeHwnd(), WM_LOADER_ENDED, 0, 0);
    }
    return 0;
}

LRESULT CGlView::OnLoaderEnded(WPARAM, LPARAM) {
    // The message can arrive after ReleaseTextureLoader has already dropped the handle.
    if (m_loaderThread == nullptr) {
        return 0;
    }
    JoinTextureLoader();
    // A timer instead of a wait, so frames keep being drawn during the delay.
    SetTimer(LoadedDelayTimerId, LoadedDelayMs, &CGlView::OnLoadedDelayTimer);
    return 0;
}

void CGlView::OnLoadedDelayTimer(HWND window, UINT, UINT_PTR, DWORD) {
    ::KillTimer(window, LoadedDelayTimerId);
    if (CGlView* view = ViewOf(window)) {
        // The handle is not released here; that is left to the handler of the posted message, and
        // until then the destructor still knows it has a context to delete.
        const TextureLoaderParameters& loader = view->m_loaderParameters;
        ::PostMessage(window, WM_TEXTURES_LOADED, reinterpret_cast<WPARAM>(loader.device),
                      static_cast<LPARAM>(loader.workerIndex));
    }
}

// Can be called repeatedly: the flag makes later calls return at once. It leaves the handle open
// and held.
void CGlView::JoinTextureLoader() {
    if (m_loaderThread == nullptr || m_loaderJoined) {
        return;
    }
    WaitForSingleObject(m_loaderThread, INFINITE);
    m_loaderJoined = true;
}

void CGlView::ReleaseTextureLoader() {
    if (m_loaderThread == nullptr) {
        return;
    }
    JoinTextureLoader();
    CloseHandle(m_loaderThread);
    m_loaderThread = nullptr;
    // Cleared so that the next loader is waited for as well.
    m_loaderJoined = false;
}

void CGlView::DrawOutlinedString(CGlDevice* device, LPCWSTR text, const RECT& rect, UINT format,
                                 DWORD textColour, DWORD outlineColour) {
    // Both edges shift by the same offset, so the outline is laid out just like the text. The text
    // itself is drawn last, on top of the eight copies.
    for (const POINT& offset : OutlineOffsets) {
        m_font.DrawString(device, text, rect.left + offset.x, rect.top + offset.y, rect.right + offset.x,
                          rect.bottom + offset.y, format, outlineColour);
    }
    m_font.DrawString(device, text, rect.left, rect.top, rect.right, rect.bottom, format, textColour);
}

} // namespace Dara
