/*
 * Draws strings through OpenGL from pictures that GDI makes of them. OpenFont selects a font into
 * a memory device context, which both measuring and rendering need. A draw call first drops at
 * most one stale cache entry, then finds or renders the bitmap of its text, and DrawCached puts it
 * on the screen. The bitmaps hold only shape, so colour and alpha are applied at each draw and one
 * entry serves them all.
 */
#include "CGlFont.h"

#include "GlSceneState.h"
#include "classlib/DibBits.h"
#include "classlib/PlatformClock.h"

namespace Dara {

namespace {

constexpr DWORD IdleMs = 10000;

} // namespace

CGlFont::~CGlFont() {
    ReleaseFont();
}

bool CGlFont::OpenFont(int height, int weight, LPCWSTR face) {
    ReleaseFont();
    m_font = std::make_unique<CFont>();
    m_font->CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN, face);
    m_dc = std::make_unique<CDC>();
    m_dc->CreateCompatibleDC(nullptr);
    m_previousFont = m_dc->SelectObject(m_font.get());
    return true;
}

// The earlier font goes back into the device context before m_font is destroyed, because GDI does
// not delete a font that is still selected. The cache is emptied too, since its bitmaps show the
// old font. Calling it with nothing open is harmless, and OpenFont relies on that.
void CGlFont::ReleaseFont() {
    if (m_dc) {
        m_dc->SelectObject(m_previousFont);
        m_dc->DeleteDC();
        m_dc.reset();
    }
    m_previousFont = nullptr;
    m_font.reset();
    m_cache.clear();
}

SIZE CGlFont::MeasureString(LPCWSTR text) {
    if (!m_dc || text == nullptr) {
        return SIZE{0, 0};
    }
    const CSize size = m_dc->GetTextExtent(text);
    return SIZE{size.cx, size.cy};
}

bool CGlFont::CanDraw(CGlDevice* device, LPCWSTR text) const {
    return m_dc && device != nullptr && device->GetRenderContext() != nullptr && device->GetWidth() != 0 &&
           device->GetHeight() != 0 && text != nullptr && text[0] != 0;
}

// The unsigned subtraction stays right when the millisecond counter wraps around. The text about
// to be drawn is spared, as it would only be rendered again at once. Returning straight after the
// erase matters, because the iterator is no longer valid.
void CGlFont::EvictOneIdle(const std::u16string& drawing, DWORD now) {
    for (auto entry = m_cache.begin(); entry != m_cache.end(); ++entry) {
        if (now - entry->second.lastUse > IdleMs && entry->first != drawing) {
            m_cache.erase(entry);
            return;
        }
    }
}

CGlFont::CachedText CGlFont::Render(LPCWSTR text, int width, int height, const RECT* layout, UINT format) {
    CachedText entry;
    if (width <= 0 || height <= 0) {
        return entry;
    }
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 1, nullptr)) {
        return entry;
    }
    // White text on black in a one-bit bitmap makes the set bits the ink, which is what glBitmap
    // paints.
    CBitmap* previous = m_dc->SelectObject(&bitmap);
    m_dc->FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    m_dc->SetBkMode(TRANSPARENT);
    m_dc->SetTextColor(RGB(255, 255, 255));
    if (layout != nullptr) {
        RECT rect = *layout;
        m_dc->DrawText(text, -1, &rect, format);
    } else {
        m_dc->TextOut(0, 0, text);
    }
    // GetDIBits requires that the bitmap is not selected into a device context, so this comes
    // before the read.
    m_dc->SelectObject(previous);
    auto info = ZeroedRecord<BITMAPINFO>();
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 1;
    // Rows are rounded up to whole 32-bit words, as GetDIBits writes them: a width of 33 gives 64
    // bits, or 8 bytes a row.
    entry.widthBits = (width + 31) / 32 * 32;
    entry.height = height;
    entry.bits.resize(static_cast<std::size_t>(entry.widthBits / 8) * height);
    GetDIBits(m_dc->GetSafeHdc(), bitmap, 0, static_cast<UINT>(height), entry.bits.data(), &info,
              DIB_RGB_COLORS);
    return entry;
}

// Leaves the model-view matrix at identity and the bound texture alone, so what the device's
// GlDrawState records stays true and needs no invalidating.
void CGlFont::DrawCached(CachedText& entry, int rasterX, int rasterY, DWORD argb, DWORD now) {
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
    float alpha = static_cast<float>(argb >> 24) / 255.0F;
    if (GetGlobalDrawAlpha() != 255) {
        alpha *= static_cast<float>(GetGlobalDrawAlpha()) / 255.0F;
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The raster colour is taken when the raster position is set.
    glColor4f(static_cast<float>((argb >> 16) & 0xFF) / 255.0F,
              static_cast<float>((argb >> 8) & 0xFF) / 255.0F, static_cast<float>(argb & 0xFF) / 255.0F,
              alpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(rasterX, rasterY);
    // Text without a size, or whose bitmap could not be made, is cached with no bits and paints
    // nothing.
    if (!entry.bits.empty()) {
        glBitmap(entry.widthBits, entry.height, 0, 0, 0, 0, entry.bits.data());
    }
    glEnable(GL_TEXTURE_2D);
    entry.lastUse = now;
}

bool CGlFont::DrawString(CGlDevice* device, LPCWSTR text, int left, int top, int right, int bottom,
                         UINT format, DWORD argb) {
    if (!CanDraw(device, text)) {
        return false;
    }
    const DWORD now = timeGetTime();
    const std::u16string key(text);
    EvictOneIdle(key, now);
    auto found = m_cache.find(key);
    if (found == m_cache.end()) {
        const RECT layout{0, 0, right - left, bottom - top};
        found = m_cache.emplace(key, Render(text, right - left, bottom - top, &layout, format)).first;
    }
    // glBitmap paints upward from the raster position, so the bottom edge is passed.
    DrawCached(found->second, left, bottom, argb, now);
    return true;
}

bool CGlFont::DrawStringAt(CGlDevice* device, LPCWSTR text, int x, int y, DWORD argb) {
    if (!CanDraw(device, text)) {
        return false;
    }
    const DWORD now = timeGetTime();
    const std::u16string key(text);
    EvictOneIdle(key, now);
    auto found = m_cache.find(key);
    if (found == m_cache.end()) {
        const SIZE size = MeasureString(text);
        found = m_cache.emplace(key, Render(text, size.cx, size.cy, nullptr, 0)).first;
    }
    // Turns the top edge into the bottom one: y 100 and a height of 16 give 116.
    DrawCached(found->second, x, y + found->second.height, argb, now);
    return true;
}

} // namespace Dara
