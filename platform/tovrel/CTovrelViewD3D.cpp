/*
 * Runs a timer-paced frame loop that draws into an offscreen device and copies its back buffer to
 * the window. OnSize has to come first with a positive size: it sizes the device and sets
 * m_deviceReady, without which StartRenderThread and RenderFrame do nothing. From then on each
 * timer tick leads to RenderFrame, which steps, draws, presents and arms the next tick. OnDestroy
 * clears m_rendering, and with that no further tick is armed. OnPaint copies the back buffer as it
 * stands and runs no drawing code.
 */
#include "CTovrelViewD3D.h"

#include "FramePainter.h"
#include "TableFrame.h"
#include "classlib/PlatformClock.h"
#include "classlib/WindowDC.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr UINT_PTR kFrameTimerId = 0x7F10;

// The frame timer calls this directly, so a client's own timer handler never sees it.
void OnFrameTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    // A window timer repeats until it is killed, so killing it first makes each arming good for
    // one frame; RenderFrame arms the next at its end.
    PlatformClock::KillTimer(window, id);
    if (auto* view = dynamic_cast<CTovrelViewD3D*>(CWnd::FromHandle(window))) {
        view->RenderFrame();
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTovrelViewD3D, CTovrelView)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTovrelViewD3D::CTovrelViewD3D() = default;

CTovrelViewD3D::~CTovrelViewD3D() = default;

void CTovrelViewD3D::StepAnimations() {}

void CTovrelViewD3D::InitDeviceResources(CD3DDevice*, int, int) {}

void CTovrelViewD3D::DrawTableView(CD3DDevice*, int, int) {}

bool CTovrelViewD3D::StartRenderThread() {
    // Before the first positive OnSize the request is not remembered, so the caller has to ask
    // again later.
    if (!m_deviceReady) {
        return false;
    }
    m_rendering = true;
    if (!FramesOnRequest()) {
        ArmFrameTimer();
    }
    return true;
}

void CTovrelViewD3D::OnInitDevice(CD3DDevice* device, int width, int height) {
    InitDeviceResources(device, width, height);
}

void CTovrelViewD3D::OnLostDevice(CD3DDevice*, int, int) {}

void CTovrelViewD3D::OnResetDevice(CD3DDevice*, int, int) {}

void CTovrelViewD3D::OnRenderWindow(CD3DDevice* device, int width, int height) {
    DrawTableView(device, width, height);
}

void CTovrelViewD3D::DrawUserClock(CD3DDevice* device, int x, int y, WORD seconds) {
    if (device != nullptr && device->Painter() != nullptr && seconds > 0) {
        orvanta::frame::PaintClock(*device->Painter(), QPointF(x, y), seconds);
    }
}

void CTovrelViewD3D::DrawUserReady(CD3DDevice* device, int x, int y) {
    if (device != nullptr && device->Painter() != nullptr) {
        orvanta::frame::PaintReady(*device->Painter(), QPointF(x, y));
    }
}

void CTovrelViewD3D::DrawViewImage(CD3DDevice* device, const CD3DTexture& texture, BYTE mode) {
    if (device == nullptr || texture.IsNull()) {
        return;
    }
    ForEachViewTile(texture.GetWidth(), texture.GetHeight(), mode, [&](const ViewTile& tile) {
        texture.DrawImage(device, tile.x, tile.y, tile.width, tile.height, 0, 0);
    });
}

void CTovrelViewD3D::DrawTextString(CD3DDevice* device, LPCWSTR text, const CRect& rect, UINT format,
                                    DWORD textArgb, DWORD outlineArgb, const CD3DFont* font) {
    if (device == nullptr || text == nullptr) {
        return;
    }
    if (font == nullptr) {
        if (m_textFont == nullptr) {
            // Made on the first call that brings no font, then kept for the later ones. The
            // negative height asks for the height of the characters, not of the whole line cell.
            auto logFont = ZeroedRecord<LOGFONTW>();
            logFont.lfHeight = -12;
            const char16_t face[] = u"宋体";
            // The array's end takes in the terminating zero, so the name is closed by the copy
            // itself.
            std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
            m_textFont = std::make_unique<CD3DFont>();
            m_textFont->CreateFontW(logFont, 128);
        }
        font = m_textFont.get();
    }
    // One string costs nine text draws. The real text has to be the last, since the shifted copies
    // run over its pixels.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                CRect moved(rect);
                moved.OffsetRect(dx, dy);
                font->DrawTextW(device, text, moved, format, outlineArgb);
            }
        }
    }
    font->DrawTextW(device, text, rect, format, textArgb);
}

void CTovrelViewD3D::RenderFrame() {
    if (!m_deviceReady || GetSafeHwnd() == nullptr) {
        return;
    }
    // Held in a local because StepAnimations and OnRenderWindow may destroy this view. After
    // either call no member may be touched until this pointer has been checked.
    const std::weak_ptr<int> alive = m_alive;
    StepAnimations();
    if (alive.expired()) {
        return;
    }
    const int width = m_device.GetWidth();
    const int height = m_device.GetHeight();
    m_device.BeginScene();
    m_device.Clear(0xFF000000);
    OnRenderWindow(&m_device, width, height);
    if (alive.expired()) {
        return;
    }
    m_device.EndScene();
    Present();
    if (m_rendering && !FramesOnRequest()) {
        ArmFrameTimer();
    }
}

void CTovrelViewD3D::ArmFrameTimer() {
    if (GetSafeHwnd() != nullptr) {
        PlatformClock::SetTimer(GetSafeHwnd(), kFrameTimerId, FrameInterval, &OnFrameTimer);
    }
}

void CTovrelViewD3D::Present() {
    QImage* backing = BackingImage();
    if (backing == nullptr || backing->isNull()) {
        return;
    }
    {
        // The inner block ends the painter before ShowDrawing uses the image it paints on.
        QPainter painter(backing);
        painter.drawImage(0, 0, m_device.BackBuffer());
    }
    RECT client;
    GetClientRect(&client);
    ShowDrawing(client);
}

void CTovrelViewD3D::OnSize(UINT type, int cx, int cy) {
    if (cx > 0 && cy > 0) {
        // The flag is set before OnInitDevice, so that handler can already start the loop. A later
        // change, say from 800x600 to 1024x768, gives OnLostDevice the old size and OnResetDevice
        // the new one; an unchanged size, or 0x0, leaves the device alone.
        if (!m_deviceReady) {
            m_device.ResetDevice(cx, cy);
            m_deviceReady = true;
            OnInitDevice(&m_device, cx, cy);
        } else if (cx != m_device.GetWidth() || cy != m_device.GetHeight()) {
            OnLostDevice(&m_device, m_device.GetWidth(), m_device.GetHeight());
            m_device.ResetDevice(cx, cy);
            OnResetDevice(&m_device, cx, cy);
        }
    }
    CTovrelView::OnSize(type, cx, cy);
}

void CTovrelViewD3D::OnPaint() {
    // Constructed even when there is nothing to draw, because it validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_deviceReady) {
        orvanta::frame::PaintOnDC(&dc,
                                  [&](QPainter& painter) { painter.drawImage(0, 0, m_device.BackBuffer()); });
    }
}

BOOL CTovrelViewD3D::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CTovrelViewD3D::OnDestroy() {
    m_rendering = false;
    CTovrelView::OnDestroy();
}
