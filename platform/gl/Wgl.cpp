/*
 * Carries the WGL calls over to Qt's OpenGL. SetPixelFormat records a format for a device context,
 * wglCreateContext then makes a Qt context with an offscreen surface, wglMakeCurrent ties it to
 * the calling thread and, on the window thread, to a framebuffer of the window's size, and
 * SwapBuffers copies that framebuffer into the window's backing image. The current context and
 * device context are kept per thread, while the table of formats is shared under a lock. A context
 * that is new or released belongs to no Qt thread, which is what lets another thread take it.
 */
#include "Wgl.h"

#include "classlib/CWnd.h"
#include "classlib/WindowDC.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// A framebuffer of one colour renderbuffer, the size of a window.
class WindowFrame {
public:
    // The context must be current, and the new framebuffer is left bound. No depth or stencil
    // buffer is attached, so those tests always pass when drawing into it.
    WindowFrame(QOpenGLFunctions* functions, QSize size) : m_functions(functions), m_size(size) {
        m_functions->glGenFramebuffers(1, &m_framebuffer);
        m_functions->glGenRenderbuffers(1, &m_colour);
        m_functions->glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
        m_functions->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
        m_functions->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        m_functions->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                               m_colour);
    }
    // The context must be current.
    ~WindowFrame() {
        m_functions->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_functions->glDeleteRenderbuffers(1, &m_colour);
        m_functions->glDeleteFramebuffers(1, &m_framebuffer);
    }
    // A copy would delete the same OpenGL objects twice.
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    QSize size() const { return m_size; }
    void bind() { m_functions->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer); }
    // Copies the frame into a window's picture (QImage::Format_RGB32), its first row at the top. A window
    // shows colour only: the frame's alpha (what blending left there) is not the window's transparency,
    // so it is made opaque first. The frame is read in the picture's own byte order, so the driver copies
    // without converting.
    void CopyInto(QImage& picture) {
        bind();
        MakeOpaque();
        // Kept as a member so that the buffer is allocated once for the frame's size and reused at
        // each swap.
        m_rows.resize(static_cast<std::size_t>(m_size.width()) * m_size.height());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, m_size.width(), m_size.height(), GL_BGRA, GL_UNSIGNED_BYTE, m_rows.data());
        // The picture and the frame may differ in size, so only the part they share is copied.
        const int height = std::min(m_size.height(), picture.height());
        const auto rowBytes = static_cast<std::size_t>(std::min(m_size.width(), picture.width())) * 4;
        for (int y = 0; y < height; ++y) {
            // OpenGL's first row is the bottom one, so the rows are turned over: in a frame 100
            // high, picture row 0 comes from frame row 99 and row 99 from frame row 0.
            std::memcpy(picture.scanLine(y),
                        &m_rows[static_cast<std::size_t>(m_size.height() - 1 - y) * m_size.width()],
                        rowBytes);
        }
    }

private:
    // Sets every pixel's alpha to 1, leaving the colours and the client's clear and mask state as they were.
    static void MakeOpaque() {
        GLfloat clearColour[4]{};
        GLboolean colourMask[4]{};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, so with the test left on only part of the frame would
        // become opaque.
        glDisable(GL_SCISSOR_TEST);
        // With only the alpha channel writable, the clear sets alpha to 1 and cannot touch the
        // colours.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
    }

    // Belongs to the Qt context, so a frame must not outlive the context it was made in.
    QOpenGLFunctions* m_functions;
    QSize m_size;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    std::vector<quint32> m_rows;
};

// Members are destroyed last to first, so the context goes before its surface. The frame can only
// be freed while the context is current, so wglDeleteContext drops it before deleting this.
struct HGLRC__ {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    // The frame of the window it draws into, made when it is first current with a window's device
    // context on the window thread.
    std::unique_ptr<WindowFrame> frame;
    // Once set, wglShareLists refuses this context as its second, because sharing replaces the Qt
    // context and would lose what was made in it.
    bool everCurrent = false;
};

namespace {

// The table is read by wglMakeCurrent on whichever thread calls it, hence the lock.
std::mutex g_formatsLock;
std::map<HDC, int> g_formats;

// What wglMakeCurrent last made current on this thread; the two are set and cleared together.
thread_local HGLRC t_current = nullptr;
thread_local HDC t_currentDc = nullptr;

// Used for surfaces and contexts alike, since Qt needs the two to have compatible formats. The
// compatibility profile keeps the fixed-function calls of OpenGL 1.x available.
QSurfaceFormat ContextFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    format.setAlphaBufferSize(8);
    return format;
}

// Also false while there is no application object.
bool OnWindowThread() {
    return QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Null when the device context is not a CClientDC; callers take that to mean there is no window to
// draw into.
CWnd* WindowOf(HDC dc) {
    auto* client = dynamic_cast<CClientDC*>(CDC::FromHandle(dc));
    return client != nullptr ? CWnd::FromHandle(client->m_hWnd) : nullptr;
}

QSize ClientSize(CWnd* window) {
    CRect rect;
    window->GetClientRect(&rect);
    // An empty client area still gives 1 x 1, as a framebuffer with a zero side would be
    // incomplete.
    return QSize(std::max(1, static_cast<int>(rect.Width())), std::max(1, static_cast<int>(rect.Height())));
}

// The window's frame, remade at the window's size; bound for drawing.
void BindWindowFrame(HGLRC context, CWnd* window) {
    const QSize size = ClientSize(window);
    if (!context->frame || context->frame->size() != size) {
        // The old frame is freed first, so that two are not held at once. Both steps need the
        // context current, and what was drawn in the old frame is lost.
        context->frame.reset();
        context->frame = std::make_unique<WindowFrame>(context->context->functions(), size);
    }
    context->frame->bind();
}

// The window's picture took a new size: the frame this thread draws into it follows at once.
void FollowWindowSize(CWnd& window) {
    // Acts only if the context current on the calling thread has a frame and its device context is
    // this window's; other windows' changes are ignored.
    if (t_current != nullptr && t_current->frame && WindowOf(t_currentDc) == &window) {
        BindWindowFrame(t_current, &window);
    }
}

// Lets the next thread take the context.
void ReleaseFromThread(HGLRC context) {
    // The order matters: Qt wants a context current nowhere before it changes threads, and an
    // object can be sent away only from the thread it lives in.
    context->context->doneCurrent();
    if (context->context->thread() == QThread::currentThread()) {
        context->context->moveToThread(nullptr);
    }
}

std::unique_ptr<QOpenGLContext> MakeContext(QOpenGLContext* share) {
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(ContextFormat());
    if (share != nullptr) {
        // Qt settles sharing when the context is created, so this must come before create().
        context->setShareContext(share);
    }
    if (!context->create()) {
        return nullptr;
    }
    // A context current nowhere belongs to no thread, so that whichever thread makes it current next
    // takes it.
    context->moveToThread(nullptr);
    return context;
}

} // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (descriptor == nullptr || WindowOf(dc) == nullptr) {
        return 0;
    }
    const DWORD unsupported = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    // Example: window, OpenGL and double-buffer flags make 0x25; masked with 0x18 that is 0 and
    // with 0x24 it is 0x24, so format 1 is given. Adding GDI (0x35) leaves 0x10 under the first
    // mask and gives 0. Colour and depth sizes are not looked at.
    if ((descriptor->dwFlags & unsupported) != 0 || (descriptor->dwFlags & needed) != needed ||
        descriptor->iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (format != 1 || WindowOf(dc) == nullptr) {
        return FALSE;
    }
    std::lock_guard lock(g_formatsLock);
    g_formats[dc] = format;
    return TRUE;
}

int GetPixelFormat(HDC dc) {
    std::lock_guard lock(g_formatsLock);
    const auto found = g_formats.find(dc);
    return found == g_formats.end() ? 0 : found->second;
}

HGLRC wglCreateContext(HDC dc) {
    // Qt requires an offscreen surface to be created on the application's main thread. The device
    // context is only checked for a format; it is not stored in the new context.
    if (GetPixelFormat(dc) == 0 || !OnWindowThread()) {
        return nullptr;
    }
    auto made = std::make_unique<HGLRC__>();
    made->surface = std::make_unique<QOffscreenSurface>();
    made->surface->setFormat(ContextFormat());
    made->surface->create();
    made->context = MakeContext(nullptr);
    if (!made->surface->isValid() || !made->context) {
        return nullptr;
    }
    // The caller owns the context from here until wglDeleteContext.
    return made.release();
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    // The old context is released before the new one is checked, so a call that fails after this
    // point leaves the thread with none current.
    if (t_current != nullptr && t_current != context) {
        ReleaseFromThread(t_current);
        t_current = nullptr;
        t_currentDc = nullptr;
    }
    if (context == nullptr) {
        return TRUE;
    }
    if (GetPixelFormat(dc) == 0) {
        return FALSE;
    }
    QOpenGLContext* qt = context->context.get();
    // A context without a thread can be taken by the calling one. One that still lives on another
    // thread fails the test below.
    if (qt->thread() == nullptr) {
        qt->moveToThread(QThread::currentThread());
    }
    if (qt->thread() != QThread::currentThread() || !qt->makeCurrent(context->surface.get())) {
        return FALSE;
    }
    context->everCurrent = true;
    t_current = context;
    t_currentDc = dc;
    // Windows are reached only from their own thread; a context made current on another thread
    // gets no frame here.
    if (OnWindowThread()) {
        if (CWnd* window = WindowOf(dc)) {
            // The static makes the hook install once, the first time a context is made current
            // with a window.
            [[maybe_unused]] static const bool followsWindows =
                (CWnd::SetBackingResizedHook(&FollowWindowSize), true);
            BindWindowFrame(context, window);
        }
    }
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
    if (context == nullptr) {
        return FALSE;
    }
    QOpenGLContext* qt = context->context.get();
    if (qt->thread() == nullptr) {
        qt->moveToThread(QThread::currentThread());
    }
    if (qt->thread() != QThread::currentThread()) {
        return FALSE;
    }
    if (context->frame) {
        // The frame's objects belong to the context: free them while it is current.
        qt->makeCurrent(context->surface.get());
        context->frame.reset();
        qt->doneCurrent();
    }
    // Otherwise wglGetCurrentContext would go on returning the deleted context on this thread.
    if (t_current == context) {
        t_current = nullptr;
        t_currentDc = nullptr;
    }
    delete context;
    return TRUE;
}

// Qt cannot join two existing contexts, so second gets a new Qt context created to share with
// first. Its handle and surface stay the same, and its earlier context is destroyed.
BOOL wglShareLists(HGLRC first, HGLRC second) {
    if (first == nullptr || second == nullptr || first == second || second->everCurrent ||
        !OnWindowThread()) {
        return FALSE;
    }
    auto shared = MakeContext(first->context.get());
    // Creation can succeed without the sharing asked for, so the sharing is checked separately.
    if (!shared || !QOpenGLContext::areSharing(shared.get(), first->context.get())) {
        return FALSE;
    }
    second->context = std::move(shared);
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    return t_current;
}

HDC wglGetCurrentDC() {
    return t_currentDc;
}

BOOL SwapBuffers(HDC dc) {
    CWnd* window = WindowOf(dc);
    // The window comes from the device context but the frame from this thread's current context,
    // so a context must have been made current with a window first.
    if (t_current == nullptr || !t_current->frame || window == nullptr || window->BackingImage() == nullptr) {
        return FALSE;
    }
    // Reading the frame back waits for its drawing to finish.
    QImage* backing = window->BackingImage();
    t_current->frame->CopyInto(*backing);
    window->ShowDrawing(CRect(0, 0, backing->width(), backing->height()));
    // Checks the window's size again and leaves a frame bound for the next drawing.
    BindWindowFrame(t_current, window);
    return TRUE;
}

namespace orvanta::gl {

// The answer is worked out once and kept, so the first call must come from the window thread with
// the application object already made.
bool IsAvailable() {
    static const bool available = [] {
        if (!OnWindowThread()) {
            return false;
        }
        QOffscreenSurface surface;
        surface.setFormat(ContextFormat());
        surface.create();
        auto context = MakeContext(nullptr);
        if (context) {
            // MakeContext leaves the context without a thread, and it must belong to this one
            // before it can be made current.
            context->moveToThread(QThread::currentThread());
        }
        if (!surface.isValid() || !context || !context->makeCurrent(&surface)) {
            return false;
        }
        context->doneCurrent();
        return true;
    }();
    return available;
}

} // namespace orvanta::gl
