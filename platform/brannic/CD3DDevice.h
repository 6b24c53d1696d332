// The device a device view draws on: a back buffer that a frame is drawn into between BeginScene and
// EndScene, then shown by the view's window.
#pragma once

#include "classlib/WinTypes.h"

#include <memory>

class QImage;
class QPainter;

class CD3DDevice {
public:
    CD3DDevice();
    ~CD3DDevice();
    CD3DDevice(const CD3DDevice&) = delete;
    CD3DDevice& operator=(const CD3DDevice&) = delete;

    // A back buffer of this size, cleared to black; the old contents are dropped.
    void ResetDevice(int width, int height);
    int GetWidth() const;
    int GetHeight() const;

    // Drawing happens only inside a scene; outside one, Painter() is null.
    void BeginScene();
    void EndScene();
    bool InScene() const { return m_painter != nullptr; }
    void Clear(DWORD argb);

    // Platform layer: what the textures, sprites and fonts draw with, and what the view shows.
    QPainter* Painter() const { return m_painter.get(); }
    const QImage& BackBuffer() const;

private:
    std::unique_ptr<QImage> m_backBuffer;
    std::unique_ptr<QPainter> m_painter;
};
