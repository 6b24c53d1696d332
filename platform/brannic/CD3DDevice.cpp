/*
 * Keeps a QImage as back buffer and a QPainter that exists only between BeginScene and EndScene,
 * so the painter pointer itself tells whether a scene is open.
 */
#include "CD3DDevice.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

CD3DDevice::CD3DDevice() : m_backBuffer(std::make_unique<QImage>()) {}

CD3DDevice::~CD3DDevice() {
    EndScene();
}

void CD3DDevice::ResetDevice(int width, int height) {
    // The painter must let go of the image before the image is replaced, so a reset also ends an
    // open scene.
    EndScene();
    *m_backBuffer = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    m_backBuffer->fill(Qt::black);
}

int CD3DDevice::GetWidth() const {
    return m_backBuffer->width();
}

int CD3DDevice::GetHeight() const {
    return m_backBuffer->height();
}

void CD3DDevice::BeginScene() {
    if (m_painter == nullptr && !m_backBuffer->isNull()) {
        m_painter = std::make_unique<QPainter>(m_backBuffer.get());
    }
}

void CD3DDevice::EndScene() {
    if (m_painter != nullptr) {
        m_painter->end();
        m_painter.reset();
    }
}

void CD3DDevice::Clear(DWORD argb) {
    if (m_painter != nullptr) {
        m_painter->save();
        // Source mode overwrites the pixels, alpha included, where the default mode would blend a
        // translucent colour with the old frame.
        m_painter->setCompositionMode(QPainter::CompositionMode_Source);
        m_painter->fillRect(m_backBuffer->rect(), QColor::fromRgba(argb));
        m_painter->restore();
    }
}

const QImage& CD3DDevice::BackBuffer() const {
    return *m_backBuffer;
}
