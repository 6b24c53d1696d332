// The OpenGL device of the game view: the view window's rendering context with a 2-D projection (origin
// at the top left, y downward), the present step, and extra contexts for worker threads that share
// its textures.
#pragma once

#include "classlib/CWnd.h"
#include "classlib/WindowDC.h"
#include "gl/Wgl.h"

#include <memory>
#include <vector>

namespace Dara {

// What the texture draws last set on a device's own context. Every change of the model-view matrix or
// of the bound texture ends the driver's batch of quads, so a draw sends only what differs. Code other
// than CGlTexture that binds a texture, or leaves the model-view matrix other than identity, calls the
// device's InvalidateDrawState afterwards.
struct GlDrawState {
    bool modelViewIdentity = false;
    // 0: not known.
    GLuint boundTexture = 0;
    // The texture generation the bound texture was cached in (see CGlDevice::NoteTexturesChanged).
    unsigned textureGeneration = 0;
};

class CGlDevice {
public:
    CGlDevice();
    ~CGlDevice();
    CGlDevice(const CGlDevice&) = delete;
    CGlDevice& operator=(const CGlDevice&) = delete;

    // Each failing step shows its box, releases what was made and returns false.
    bool CreateContext(CWnd* window);
    // Nothing when either side is 0.
    void ResizeViewport(int width, int height);
    void ClearFrame();
    // The top-level widgets, then the custom cursor; flush and swap.
    void PresentFrame();
    void DrawLine(int x0, int y0, int x1, int y1, DWORD argb);

    // The draw state of the context current on the calling thread, whichever device's main context it is
    // (a texture drawn through one device lands in the current context); null for a worker's context or
    // none, on which nothing is cached.
    static GlDrawState* CurrentDrawState();
    void InvalidateDrawState() { m_drawState = GlDrawState{}; }
    // A texture made or deleted, on any context: a name may now stand for another texture (or none) on
    // every context that shares it, so every device forgets its bound texture.
    static void NoteTexturesChanged();
    // The context whose texture group the current context belongs to: a device's main context for the
    // main context itself and its workers, the current context otherwise; null when none is current.
    static HGLRC CurrentShareRoot();

    // On the calling thread's current device context: a context sharing textures with the current one.
    bool CreateWorkerContext(int* index);
    // release: no context current on the calling thread. An index beyond the list throws
    // std::out_of_range.
    void MakeWorkerCurrent(unsigned index, bool release);
    // False for an index beyond the list or a context already deleted; the entry stays (indices never
    // move).
    bool DeleteWorkerContext(unsigned index);
    void ReleaseContext();

    HWND GetWindow() const { return m_window; }
    HDC GetDeviceContext() const { return m_clientDc ? m_clientDc->GetSafeHdc() : nullptr; }
    HGLRC GetRenderContext() const { return m_context; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    struct WorkerContext {
        HDC dc = nullptr;
        HGLRC context = nullptr;
        HGLRC root = nullptr;
    };

    bool Fail(LPCWSTR text);

    HWND m_window = nullptr;
    std::unique_ptr<CClientDC> m_clientDc;
    HGLRC m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<WorkerContext> m_workers;
    GlDrawState m_drawState;
};

} // namespace Dara
