// The OpenGL base of Dara's table view: the view window's device and small font, the frame loop (one
// frame every 16 ms on the window thread: step, clear, draw, present), the widget toolkit's first look
// at every mouse and cursor message, and the texture loader thread that fills the texture store on a
// worker context while the loading screen keeps drawing.
//
// Frame loop: BeginRenderThread arms a one-shot 16 ms window timer; each time it fires the view is sent
// WM_USER+300 (one frame) and the timer is armed again, so the gap is measured from the end of a frame.
// The timer dies with the window. On virtual time (tests) frames run as the clock is advanced, or when
// WM_USER+300 is sent. Under a test harness frames run only on request (RenderFrameNow), and the loop
// arms no timer.
//
// Texture loader: StartTextureLoader starts one loader thread at a time. When the thread has loaded
// everything, released its context and ended, the window thread joins it and, 1000 ms later (a window
// timer, so the full bar stays visible), posts WM_USER+301 (device, worker index): the loading-finished
// message, which the derived view handles. That handler calls ReleaseTextureLoader, after which a new
// loader can start. JoinTextureLoader waits for a running loader (the table closing mid-load).
#pragma once

#include "CGlDevice.h"
#include "CGlFont.h"
#include "CGlTextureStore.h"
#include "tovrel/CTovrelView.h"

namespace Dara {

// The view's own messages.
constexpr UINT WM_RENDER_FRAME = WM_USER + 300;
// wParam: the CGlDevice*, lParam: the worker context index.
constexpr UINT WM_TEXTURES_LOADED = WM_USER + 301;
// Posted by the loader thread as it ends; the window thread joins it.
constexpr UINT WM_LOADER_ENDED = WM_USER + 303;

// The window timers of the base (a derived view's own timers use other ids).
constexpr UINT_PTR FrameTimerId = 300;
constexpr UINT_PTR LoadedDelayTimerId = 301;
constexpr UINT FrameGapMs = 16;
constexpr UINT LoadedDelayMs = 1000;

// What the loader thread is given: the store's parameters and the worker context it makes current.
struct TextureLoaderParameters : LoaderParameters {
    int workerIndex = -1;
};

class CGlView : public CTovrelView {
public:
    CGlView();
    // Waits for a running loader (and drops its worker context when its loaded message was never
    // handled), then releases the font and the device.
    ~CGlView() override;
    CGlView(const CGlView&) = delete;
    CGlView& operator=(const CGlView&) = delete;

    // The toolkit first: a mouse move updates the shared cursor position and is never taken; a button
    // message over a widget is taken.
    BOOL PreTranslateMessage(MSG* msg) override;
    // WM_SETCURSOR and the mouse-leave message go to the toolkit first; 0 when it took them.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ResetGameView() override {}
    void LayoutControls(int, int) override {}
    // Invalidates without erasing; (0, 0, 0, 0) is the whole client area.
    void InvalidGameView(int x, int y, int width, int height) override;

    // Once a frame: input keys, movers, collisions, sounds.
    virtual void StepAnimations() = 0;
    // At window creation, with the device made (or not: see IsGlReady).
    virtual void InitDeviceResources(CGlDevice* device, int width, int height) = 0;
    // The loading screen or the scene.
    virtual void DrawTableView(CGlDevice* device, int width, int height) = 0;

    // One frame now, for the harness; waitForLoading first joins a running loader and delivers its end.
    bool RenderFrameNow(bool waitForLoading) override;

    // Starts the frame loop unless it was started before.
    void BeginRenderThread();
    // Starts the loader unless one is held; returns the handle held.
    HANDLE StartTextureLoader(CGlDevice* device);
    // Waits until a running loader thread has ended (the handle stays held).
    void JoinTextureLoader();
    // The loading-finished message was handled: the handle is dropped; a new loader may start.
    void ReleaseTextureLoader();

    // The text with the view's font, first in the outline colour at the eight neighbouring offsets,
    // then in the text colour. Colours are ARGB; the flags those of CGlFont::DrawString.
    void DrawOutlinedString(CGlDevice* device, LPCWSTR text, const RECT& rect, UINT format, DWORD textColour,
                            DWORD outlineColour);

    CGlDevice& GetDevice() { return m_device; }
    CGlFont& GetFont() { return m_font; }
    bool IsGlReady() const { return m_glReady; }
    bool IsRenderThreadStarted() const { return m_renderThreadStarted; }
    HANDLE GetLoaderThread() const { return m_loaderThread; }
    int GetLoadingTotal() const { return m_loadingTotal; }
    const TextureLoaderParameters& GetLoaderParameters() const { return m_loaderParameters; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    // One frame; nothing while the OpenGL-ready flag is false.
    LRESULT OnRenderFrame(WPARAM wParam, LPARAM lParam);
    // The loader thread ended: join it and start the 1000 ms delay.
    LRESULT OnLoaderEnded(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    CGlDevice m_device;
    CGlFont m_font;
    bool m_glReady = false;
    bool m_renderThreadStarted = false;

    // Texture loader state: the thread (null when none is held), the store's total at the start of
    // loading (for the loading screen), the thread's parameter block.
    HANDLE m_loaderThread = nullptr;
    int m_loadingTotal = 0;
    TextureLoaderParameters m_loaderParameters;

private:
    static DWORD LoaderThreadProc(LPVOID parameters);
    static void OnFrameTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    static void OnLoadedDelayTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    void ArmFrameTimer();

    bool m_loaderJoined = false;
};

} // namespace Dara
