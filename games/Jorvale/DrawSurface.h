// An off-screen picture the view keeps between paints: the parts of the table that change seldom are
// drawn into it once and copied on every paint.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"

#include <memory>

namespace Jorvale {

class DrawSurface {
public:
    // A surface of this size, made anew (and so to be drawn again) when the size changed; true then.
    bool Ensure(int width, int height) {
        if (m_dc && width == m_width && height == m_height) {
            return false;
        }
        m_dc = std::make_unique<CDC>();
        m_bitmap = std::make_unique<CBitmap>();
        m_dc->CreateCompatibleDC(nullptr);
        m_bitmap->CreateCompatibleBitmap(m_dc.get(), width, height);
        m_dc->SelectObject(m_bitmap.get());
        m_width = width;
        m_height = height;
        return true;
    }
    CDC* DC() { return m_dc.get(); }
    // Copies the whole surface to the point.
    void CopyTo(CDC* target, int x, int y) {
        if (m_dc && target != nullptr) {
            target->BitBlt(x, y, m_width, m_height, m_dc.get(), 0, 0, SRCCOPY);
        }
    }

private:
    std::unique_ptr<CDC> m_dc;
    std::unique_ptr<CBitmap> m_bitmap;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Jorvale
