#include "CColorPicker.h"

#include "CGlTextureStore.h"
#include "GlSceneState.h"

#include <algorithm>

namespace Dara {
namespace {

constexpr UINT MouseMove = 0x0200;
constexpr UINT LeftDown = 0x0201;
constexpr UINT LeftUp = 0x0202;

bool Inside(const CRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

void Vertex(DWORD argb, BYTE alpha, int x, int y) {
    glColor4ub(static_cast<GLubyte>(argb >> 16), static_cast<GLubyte>(argb >> 8), static_cast<GLubyte>(argb),
               alpha);
    glVertex2i(x, y);
}

} // namespace

DWORD CColorPicker::HsvToArgb(WORD hue, double saturation, double value) {
    const double h = std::min<WORD>(hue, 360);
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(value, 0.0, 1.0);
    double r = v;
    double g = v;
    double b = v;
    if (s != 0) {
        const int sector = static_cast<int>(h * 0.016666666666666666);
        const double f = h / 60 - sector;
        const double p = v * (1 - s);
        const double q = v * (1 - s * f);
        const double t = v * (1 - s * (1 - f));
        switch (sector) {
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        case 5:
            r = v, g = p, b = q;
            break;
        default:
            r = v, g = t, b = p;
            break; // sectors 0 and 6
        }
    }
    const auto channel = [](double c) { return static_cast<DWORD>(static_cast<int>(c * 255)); };
    return 0xFF000000 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void CColorPicker::SetHsv(WORD hue, double saturation, double value) {
    m_previousColour = m_currentColour;
    m_hue = hue;
    m_saturation = saturation;
    m_value = value;
    m_currentColour = HsvToArgb(hue, saturation, value);
    m_hueMarkerY = static_cast<int>(m_bar.Height() * (360 - static_cast<int>(hue)) / 360.0 + m_bar.top);
    m_boxMarkerX = static_cast<int>(m_box.Width() * saturation + m_box.left);
    m_boxMarkerY = static_cast<int>(m_box.Height() * (1 - value) + m_box.top);
}

void CColorPicker::OnCreate(CGlDevice*) {
    if (const CGlTexture* back = GetTextureStore()->GetTexture(u"COLOR_BAKB")) {
        m_width = back->GetWidth();
        m_height = back->GetHeight();
    }
    m_box = CRect(13, 13, 149, 149);
    m_bar = CRect(155, 13, 194, 181);
}

void CColorPicker::PickInBox(int x, int y) {
    m_boxMarkerX = x;
    m_boxMarkerY = y;
    m_value = 1 - static_cast<double>(y - m_box.top) / m_box.Height();
    m_saturation = static_cast<double>(x - m_box.left) / m_box.Width();
    m_currentColour = HsvToArgb(m_hue, m_saturation, m_value);
}

void CColorPicker::PickOnBar(int y) {
    m_hueMarkerY = y;
    m_hue = static_cast<WORD>(360 - static_cast<double>(y - m_bar.top) / m_bar.Height() * 360);
    m_currentColour = HsvToArgb(m_hue, m_saturation, m_value);
}

void CColorPicker::OnMouse(UINT message, WPARAM, int x, int y) {
    if (message == LeftDown) {
        m_draggingBox = m_draggingBar = 0;
        if (Inside(m_box, x, y)) {
            PickInBox(x, y);
            m_draggingBox = 1;
        } else if (Inside(m_bar, x, y)) {
            PickOnBar(y);
            m_draggingBar = 1;
        }
    } else if (message == MouseMove) {
        if (m_draggingBox != 0 && Inside(m_box, x, y)) {
            PickInBox(x, y);
        } else if (m_draggingBar != 0 && Inside(m_bar, x, y)) {
            PickOnBar(y);
        }
    } else if (message == LeftUp) {
        m_draggingBox = m_draggingBar = 0;
    }
}

void CColorPicker::OnCommand(int id, UINT, int, int) {
    if (id == 100 || id == 101) {
        Show(false);
    }
}

void CColorPicker::OnDraw(CGlDevice* device, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* back = store->GetTexture(u"COLOR_BAKB")) {
        back->DrawImageAt(device, x, y);
    }
    if (device != nullptr && device->GetRenderContext() != nullptr) {
        const BYTE alpha = GetGlobalDrawAlpha();
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glShadeModel(GL_SMOOTH);
        glBegin(GL_QUADS);
        Vertex(HsvToArgb(m_hue, 1, 1), alpha, x + 149, y + 13);
        Vertex(0xFFFFFFFF, alpha, x + 13, y + 13);
        Vertex(0xFF000000, alpha, x + 13, y + 149);
        Vertex(0xFF000000, alpha, x + 149, y + 149);
        Vertex(m_currentColour, alpha, x + 95, y + 152);
        Vertex(m_currentColour, alpha, x + 149, y + 152);
        Vertex(m_currentColour, alpha, x + 149, y + 181);
        Vertex(m_currentColour, alpha, x + 95, y + 181);
        glEnd();
        glColor4ub(255, 255, 255, 255);
    }
    if (CGlTexture* marker = store->GetTexture(u"COLOR_SELETE")) {
        const int cx = std::clamp(m_boxMarkerX, m_box.left, m_box.right);
        const int cy = std::clamp(m_boxMarkerY, m_box.top, m_box.bottom);
        marker->DrawImageAt(device, x + cx - marker->GetWidth() / 2, y + cy - marker->GetHeight() / 2);
    }
    if (CGlTexture* tonal = store->GetTexture(u"COLOR_TONAL")) {
        tonal->DrawImageAt(device, x + 155, y + m_hueMarkerY - 5);
    }
}

} // namespace Dara
