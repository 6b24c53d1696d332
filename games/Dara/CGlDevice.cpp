/*
 * Sets up and tears down OpenGL for a window: one main context for drawing and worker contexts
 * that share its textures. CreateContext comes first, then ResizeViewport sets the projection, and
 * each frame runs from ClearFrame to PresentFrame. A global list of devices, guarded by a lock,
 * lets the static functions find the device behind the current context. A global generation
 * counter tells each device's cached draw state that textures have changed.
 */
#include "CGlDevice.h"

#include "CGlTexture.h"
#include "CGlTextureAtlas.h"
#include "CGlWidget.h"
#include "GlSceneState.h"
#include "classlib/MessageBox.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace Dara {

namespace {

// Starts at 1 so that a fresh draw state (generation 0) never counts as current.
std::atomic<unsigned> g_textureGeneration{1};

// The devices whose main context exists, to find the draw state of the current context.
std::mutex g_devicesLock;
// Plain pointers without ownership: a device has to leave the list before it dies, which the
// destructor ensures through ReleaseContext.
std::vector<CGlDevice*> g_devices;

void RegisterDevice(CGlDevice* device) {
    const std::lock_guard lock(g_devicesLock);
    if (std::find(g_devices.begin(), g_devices.end(), device) == g_devices.end()) {
        g_devices.push_back(device);
    }
}

void UnregisterDevice(CGlDevice* device) {
    const std::lock_guard lock(g_devicesLock);
    g_devices.erase(std::remove(g_devices.begin(), g_devices.end(), device), g_devices.end());
}

void CloseErrorBox(LPCWSTR text) {
    MessageBox(nullptr, text, u"关闭错误", MB_OK | MB_ICONINFORMATION);
}

} // namespace

CGlDevice::CGlDevice() = default;

CGlDevice::~CGlDevice() {
    ReleaseContext();
}

// What was built so far is torn down before the box appears, because a message box keeps
// dispatching window messages while it is open.
bool CGlDevice::Fail(LPCWSTR text) {
    ReleaseContext();
    MessageBox(nullptr, text, u"错误", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CGlDevice::CreateContext(CWnd* window) {
    m_window = window != nullptr ? window->GetSafeHwnd() : nullptr;
    if (!m_clientDc) {
        m_clientDc = std::make_unique<CClientDC>(window);
    }
    const HDC dc = m_clientDc->GetSafeHdc();
    auto format = ZeroedRecord<PIXELFORMATDESCRIPTOR>();
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.iLayerType = PFD_MAIN_PLANE;
    const int chosen = ChoosePixelFormat(dc, &format);
    if (chosen == 0) {
        return Fail(u"不能创建一种相匹配的像素格式");
    }
    // The pixel format must be set before wglCreateContext, and Windows allows it only once per
    // window.
    if (!SetPixelFormat(dc, chosen, &format)) {
        return Fail(u"不能设置像素格式");
    }
    m_context = wglCreateContext(dc);
    if (m_context == nullptr) {
        return Fail(u"不能创建OpenGL渲染描述表");
    }
    if (!wglMakeCurrent(dc, m_context)) {
        return Fail(u"不能激活当前的OpenGL渲然描述表");
    }
    // Whatever was remembered about an earlier context does not hold for the new one.
    InvalidateDrawState();
    RegisterDevice(this);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    CRect rect;
    window->GetWindowRect(&rect);
    m_width = rect.Width();
    m_height = rect.Height();
    return true;
}

void CGlDevice::ResizeViewport(int width, int height) {
    // A minimised window reports a size of 0, from which no projection can be built; the last one
    // stays.
    if (width == 0 || height == 0) {
        return;
    }
    m_width = width;
    m_height = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the height and top is 0, so one unit is one pixel, (0, 0) is the top left corner
    // and y grows downwards.
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (GlDrawState* state = CurrentDrawState()) {
        state->modelViewIdentity = true;
    }
}

void CGlDevice::ClearFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
}

void CGlDevice::PresentFrame() {
    DrawTopLevelWidgets(this);
    // The cursor is drawn last to lie above the widgets. At position (100, 80) with hot spot (4,
    // 6) its picture starts at (96, 74).
    const CustomCursor& cursor = GetCustomCursor();
    if (cursor.texture != nullptr) {
        cursor.texture->DrawImageAt(this, cursor.position.x - cursor.hotSpot.x,
                                    cursor.position.y - cursor.hotSpot.y);
    }
    glFlush();
    // Swaps the DC that is current on this thread, so this device's context must be current here.
    SwapBuffers(wglGetCurrentDC());
}

void CGlDevice::DrawLine(int x0, int y0, int x1, int y1, DWORD argb) {
    // With texturing on, the line would take its colour from the bound texture as well. It is
    // switched on again below because CreateContext sets it up as the normal state.
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
    // 0x80FF0000 becomes full red with an alpha of 128 / 255, about one half.
    glColor4f(((argb >> 16) & 0xFF) / 255.0F, ((argb >> 8) & 0xFF) / 255.0F, (argb & 0xFF) / 255.0F,
              (argb >> 24) / 255.0F);
    glBegin(GL_LINES);
    glVertex2i(x0, y0);
    glVertex2i(x1, y1);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

// Only main contexts are compared, so the result is null on a thread with a worker context as well
// as on one with none.
GlDrawState* CGlDevice::CurrentDrawState() {
    const HGLRC current = wglGetCurrentContext();
    if (current == nullptr) {
        return nullptr;
    }
    const std::lock_guard lock(g_devicesLock);
    const auto owner = std::find_if(g_devices.begin(), g_devices.end(), [current](const CGlDevice* device) {
        return device->m_context == current;
    });
    if (owner == g_devices.end()) {
        return nullptr;
    }
    GlDrawState& state = (*owner)->m_drawState;
    const unsigned generation = g_textureGeneration.load(std::memory_order_relaxed);
    // OpenGL may give the name of a deleted texture to a new one, so the remembered binding is
    // dropped once the generation has moved.
    if (state.textureGeneration != generation) {
        state.boundTexture = 0;
        state.textureGeneration = generation;
    }
    return &state;
}

void CGlDevice::NoteTexturesChanged() {
    g_textureGeneration.fetch_add(1, std::memory_order_relaxed);
}

// Contexts that share textures are known by one handle: a worker answers with the root noted at
// its creation, any other context with itself.
HGLRC CGlDevice::CurrentShareRoot() {
    const HGLRC current = wglGetCurrentContext();
    if (current == nullptr) {
        return nullptr;
    }
    const std::lock_guard lock(g_devicesLock);
    for (const CGlDevice* device : g_devices) {
        for (const WorkerContext& worker : device->m_workers) {
            if (worker.context == current) {
                return worker.root;
            }
        }
    }
    return current;
}

bool CGlDevice::CreateWorkerContext(int* index) {
    const HDC dc = wglGetCurrentDC();
    const HGLRC worker = wglCreateContext(dc);
    // Taken before the lock below, because CurrentShareRoot locks the same mutex and a std::mutex
    // cannot be locked twice by one thread.
    const HGLRC root = CurrentShareRoot();
    // Sharing is set up while the worker is still unused, since wglShareLists wants a second
    // context without lists of its own.
    wglShareLists(wglGetCurrentContext(), worker);
    if (index != nullptr) {
        *index = static_cast<int>(m_workers.size());
    }
    const std::lock_guard lock(g_devicesLock);
    m_workers.push_back(WorkerContext{dc, worker, root});
    return true;
}

void CGlDevice::MakeWorkerCurrent(unsigned index, bool release) {
    if (release) {
        wglMakeCurrent(nullptr, nullptr);
        return;
    }
    // An index past the end throws std::out_of_range from at().
    const WorkerContext& worker = m_workers.at(index);
    wglMakeCurrent(worker.dc, worker.context);
}

bool CGlDevice::DeleteWorkerContext(unsigned index) {
    if (index >= m_workers.size() || m_workers[index].context == nullptr) {
        return false;
    }
    if (!wglDeleteContext(m_workers[index].context)) {
        CloseErrorBox(u"释放线程RC失败。");
    }
    const std::lock_guard lock(g_devicesLock);
    // The slot is emptied, not erased, so the indexes of the other workers keep their meaning. A
    // second deletion finds null and returns false.
    m_workers[index].context = nullptr;
    return true;
}

void CGlDevice::ReleaseContext() {
    // Leaves the list first, so that no lookup finds a device whose context is being deleted.
    UnregisterDevice(this);
    if (m_context != nullptr) {
        if (!wglMakeCurrent(nullptr, nullptr)) {
            CloseErrorBox(u"释放DC或RC失败。");
        }
        if (!wglDeleteContext(m_context)) {
            CloseErrorBox(u"释放RC失败。");
        }
        // The group is keyed by the handle, so it must be forgotten while m_context still holds
        // it; Windows may reuse the value for a later context.
        CGlTextureAtlas::ForgetGroup(m_context);
        m_context = nullptr;
    }
    InvalidateDrawState();
    // The DC goes last, after the context that was created on it.
    m_clientDc.reset();
}

} // namespace Dara
