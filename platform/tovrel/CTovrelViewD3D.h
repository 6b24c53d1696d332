// A table view drawn on a device, frame by frame.
//
// The render loop runs on the window thread, from a frame timer of the view that StartRenderThread
// starts: each frame runs StepAnimations, draws the table on the device (DrawTableView between
// BeginScene and EndScene), presents the back buffer in the window, and arms the timer again, so frames
// keep a gap of FrameInterval milliseconds however long one takes. The engine's writes and the frame's
// reads therefore never overlap, and the engine messages a frame sends are plain calls on one thread.
// The loop ends with the view's window. Under a test harness the frames run only when asked (RenderFrame).
#pragma once

#include "CTovrelView.h"
#include "ID3DDeviceSink.h"
#include "brannic/CD3DDevice.h"
#include "brannic/CD3DFont.h"
#include "brannic/CD3DTexture.h"

#include <memory>

class CTovrelViewD3D : public CTovrelView, public ID3DDeviceSink {
public:
    CTovrelViewD3D();
    ~CTovrelViewD3D() override;

    static constexpr UINT FrameInterval = 16;

    // The per-frame step of the animations, before the frame is drawn.
    virtual void StepAnimations();
    // Once, when the device first exists.
    virtual void InitDeviceResources(CD3DDevice* device, int width, int height);
    virtual void DrawTableView(CD3DDevice* device, int width, int height);

    // Starts the render loop (once the device is ready); false before it is.
    bool StartRenderThread();
    bool IsRendering() const { return m_rendering; }

    // The device's events: the first calls InitDeviceResources, the last draws the table.
    void OnInitDevice(CD3DDevice* device, int width, int height) override;
    void OnLostDevice(CD3DDevice* device, int width, int height) override;
    void OnResetDevice(CD3DDevice* device, int width, int height) override;
    void OnRenderWindow(CD3DDevice* device, int width, int height) override;

    // The frame's drawing on the device, the same as on a device context.
    void DrawUserClock(CD3DDevice* device, int x, int y, WORD seconds);
    void DrawUserReady(CD3DDevice* device, int x, int y);
    using CTovrelView::DrawUserClock;
    using CTovrelView::DrawUserReady;
    // mode 0: the texture tiled over the view from its top left corner, 1: centred in it.
    void DrawViewImage(CD3DDevice* device, const CD3DTexture& texture, BYTE mode);
    using CTovrelView::DrawViewImage;
    // Outlined text in the rectangle (CD3DFont's formats): the outline colour at the eight neighbouring
    // offsets, then the text colour on top; with the font given, or the view's 12-pixel "宋体".
    void DrawTextString(CD3DDevice* device, LPCWSTR text, const CRect& rect, UINT format, DWORD textArgb,
                        DWORD outlineArgb, const CD3DFont* font = nullptr);
    using CTovrelView::DrawTextString;

    // Platform layer: one frame (step, draw, present).
    void RenderFrame();
    CD3DDevice* Device() { return &m_device; }

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void Present();
    void ArmFrameTimer();

    CD3DDevice m_device;
    std::unique_ptr<CD3DFont> m_textFont;
    bool m_deviceReady = false;
    bool m_rendering = false;
    // Expires with the view, so a frame can tell that a step or a draw closed it.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
