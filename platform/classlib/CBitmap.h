// Bitmaps: the pixels a memory device context draws on.
#pragma once

#include "CGdiObjects.h"

#include <memory>

class CDC;
class QImage;

class CBitmap : public CGdiObject {
public:
    CBitmap();
    ~CBitmap() override;

    // Opaque black pixels of the given size; the size is checked.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // One plane of 1 (rows padded to 16 bits, set bits white) or 32 bits a pixel (0xAARRGGBB words);
    // null bits give black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* info) const;

    operator HBITMAP() const { return GdiHandleOf<HBITMAP>(*this); }
    static CBitmap* FromHandle(HBITMAP handle) { return GdiObjectFromHandle<CBitmap>(handle); }

    // Platform layer. The pixels (premultiplied 32-bit), null before creation.
    QImage* Image();
    const QImage* Image() const;
    // Takes the image's pixels (shared until either side changes) as the bitmap's.
    BOOL AttachImage(const QImage& image);
    // The pixels with those of the key colour transparent and all others opaque. Built once per key
    // and kept until the pixels change.
    const QImage& KeyedMask(COLORREF key) const;
    // Made with one bit per pixel: text drawn into it is not antialiased, as on a monochrome DC.
    bool IsMonochrome() const;

private:
    friend class CDC;
    void ReleaseContents() override;

    struct Pixels;
    std::unique_ptr<Pixels> m_pixels;
    CDC* m_selectedInto = nullptr;
};

// Platform layer: the image's pixels with those of the key colour transparent and all others opaque.
QImage KeyedMaskOf(const QImage& image, COLORREF key);

// The largest width or height a bitmap may have: an animation strip of many large frames runs past
// 16,000 pixels.
constexpr int MaxBitmapSide = 32768;
// The most pixels a bitmap may hold (64 MB of pixels), far above any picture a client draws, so that a
// corrupt or hostile header cannot make the program decode and hold gigabytes.
constexpr long long MaxBitmapPixels = 16LL * 1024 * 1024;

// Whether a bitmap of this size may be made: both sides positive and within the limits above.
constexpr bool IsWithinBitmapLimits(int width, int height) {
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           static_cast<long long>(width) * height <= MaxBitmapPixels;
}
