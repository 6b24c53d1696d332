// Text drawn with a GDI font: each distinct text is rendered once into a 1-bit bitmap, cached, and drawn
// with glBitmap in any colour; an entry idle for 10 s is evicted, one per draw.
#pragma once

#include "CGlDevice.h"
#include "classlib/CDC.h"
#include "classlib/CFont.h"

#include <map>
#include <string>
#include <vector>

namespace Dara {

class CGlFont {
public:
    CGlFont() = default;
    virtual ~CGlFont();
    CGlFont(const CGlFont&) = delete;
    CGlFont& operator=(const CGlFont&) = delete;

    bool OpenFont(int height, int weight, LPCWSTR face);
    void ReleaseFont();
    SIZE MeasureString(LPCWSTR text);
    // The text laid out in (left, top)-(right, bottom) with the text-drawing flags, in argb.
    bool DrawString(CGlDevice* device, LPCWSTR text, int left, int top, int right, int bottom, UINT format,
                    DWORD argb);
    // The text with its top left at (x, y).
    bool DrawStringAt(CGlDevice* device, LPCWSTR text, int x, int y, DWORD argb);

    std::size_t CachedCount() const { return m_cache.size(); }

private:
    struct CachedText {
        std::vector<BYTE> bits; // bottom-up rows padded to 32 bits
        int widthBits = 0;
        int height = 0;
        DWORD lastUse = 0;
    };

    bool CanDraw(CGlDevice* device, LPCWSTR text) const;
    void EvictOneIdle(const std::u16string& drawing, DWORD now);
    CachedText Render(LPCWSTR text, int width, int height, const RECT* layout, UINT format);
    void DrawCached(CachedText& entry, int rasterX, int rasterY, DWORD argb, DWORD now);

    std::unique_ptr<CFont> m_font;
    std::unique_ptr<CDC> m_dc;
    CFont* m_previousFont = nullptr;
    std::map<std::u16string, CachedText> m_cache;
};

} // namespace Dara
