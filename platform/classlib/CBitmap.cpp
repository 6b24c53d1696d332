/*
 * Holds a bitmap's pixels as a 32-bit premultiplied QImage, whatever depth it was created with.
 * The create methods check size and format, fill an opaque image and hand it to AttachImage, which
 * stores it and marks the object created. KeyedMask derives colour-keyed copies from those pixels
 * and caches them until the pixels change. ReleaseContents and the destructor first notify the
 * device context the bitmap is selected into.
 */
#include "CBitmap.h"

#include "CDC.h"

#include <QImage>

#include <cstring>
#include <deque>
#include <utility>

struct CBitmap::Pixels {
    QImage image;
    bool monochrome = false;
    // The masks belong to the pixels whose cache key they were built from.
    mutable qint64 masksSourceKey = 0;
    // A deque keeps the masks handed out in place while others are added.
    mutable std::deque<std::pair<COLORREF, QImage>> masks;
};

namespace {

constexpr QRgb OpaqueAlpha = 0xFF000000;

QImage OpaqueBlack(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(OpaqueAlpha);
    return image;
}

// Rows padded to 16 bits, most significant bit first.
void FillFromMonochrome(QImage& image, const BYTE* bits) {
    // Bytes per row, rounded up to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
    const int stride = (image.width() + 15) / 16 * 2;
    for (int y = 0; y < image.height(); ++y) {
        const BYTE* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixel 10 is in byte 1, shifted right by 5.
            const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
            target[x] = set ? 0xFFFFFFFF : OpaqueAlpha;
        }
    }
}

// The caller must supply width * height * 4 bytes; rows follow each other without padding.
void FillFromWords(QImage& image, const BYTE* bits) {
    for (int y = 0; y < image.height(); ++y) {
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::memcpy(target, bits + static_cast<std::ptrdiff_t>(y) * image.width() * 4,
                    static_cast<std::size_t>(image.width()) * 4);
        for (int x = 0; x < image.width(); ++x) {
            // The alpha of the source is ignored: 0x00112233 becomes 0xFF112233. With full alpha,
            // premultiplied and plain colours are the same.
            target[x] |= OpaqueAlpha;
        }
    }
}

} // namespace

QImage KeyedMaskOf(const QImage& image, COLORREF key) {
    // The loops below read each pixel as one 32-bit word, so other depths are converted first.
    const QImage source =
        image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage mask(source.size(), QImage::Format_ARGB32_Premultiplied);
    // COLORREF keeps red in its low byte and QRgb in its third, so the key is rebuilt: 0x000000FF
    // (red) becomes 0x00FF0000.
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & RGB_MASK;
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Alpha takes no part in the comparison. Zero is the premultiplied form of a fully
            // transparent pixel.
            to[x] = (from[x] & RGB_MASK) == keyRgb ? 0 : (from[x] | OpaqueAlpha);
        }
    }
    return mask;
}

CBitmap::CBitmap() = default;

CBitmap::~CBitmap() {
    if (m_selectedInto != nullptr) {
        m_selectedInto->ForgetBitmap(this);
    }
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    // An object that already has a handle is refused, so creating twice cannot replace pixels in
    // use.
    if (m_hObject != nullptr || !IsWithinBitmapLimits(width, height)) {
        return FALSE;
    }
    return AttachImage(OpaqueBlack(width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (m_hObject != nullptr || !IsWithinBitmapLimits(width, height) || planes != 1 ||
        (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        return FALSE;
    }
    QImage image = OpaqueBlack(width, height);
    if (bits != nullptr && bitsPerPixel == 1) {
        FillFromMonochrome(image, static_cast<const BYTE*>(bits));
    } else if (bits != nullptr) {
        FillFromWords(image, static_cast<const BYTE*>(bits));
    }
    if (!AttachImage(image)) {
        return FALSE;
    }
    // Set after AttachImage, which allocates m_pixels on first use and leaves this flag alone.
    m_pixels->monochrome = bitsPerPixel == 1;
    return TRUE;
}

bool CBitmap::IsMonochrome() const {
    return m_pixels && m_pixels->monochrome;
}

// Describes the pixels as held, so a monochrome bitmap also reports 32 bits a pixel. The bits
// pointer is null, and 0 is returned when there are no pixels.
int CBitmap::GetBitmap(BITMAP* info) const {
    const QImage* image = Image();
    if (info == nullptr || image == nullptr) {
        return 0;
    }
    *info = BITMAP{0, image->width(), image->height(), image->width() * 4, 1, 32, nullptr};
    return static_cast<int>(sizeof(BITMAP));
}

QImage* CBitmap::Image() {
    return m_pixels && !m_pixels->image.isNull() ? &m_pixels->image : nullptr;
}

const QImage* CBitmap::Image() const {
    return m_pixels && !m_pixels->image.isNull() ? &m_pixels->image : nullptr;
}

BOOL CBitmap::AttachImage(const QImage& image) {
    // Also refuses a null image, whose sides are zero.
    if (!IsWithinBitmapLimits(image.width(), image.height())) {
        return FALSE;
    }
    if (!m_pixels) {
        m_pixels = std::make_unique<Pixels>();
    }
    m_pixels->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_pixels->masks.clear();
    MarkCreated();
    return TRUE;
}

const QImage& CBitmap::KeyedMask(COLORREF key) const {
    static const QImage none;
    const QImage* image = Image();
    if (image == nullptr) {
        return none;
    }
    // Qt gives an image a new cache key when its pixels are altered, so drawing through Image()
    // makes the masks stale without any call from the drawing code.
    if (m_pixels->masksSourceKey != image->cacheKey()) {
        m_pixels->masks.clear();
        m_pixels->masksSourceKey = image->cacheKey();
    }
    for (const auto& [maskKey, mask] : m_pixels->masks) {
        if (maskKey == key) {
            return mask;
        }
    }
    // The reference stays good while masks for other keys are added, but not past a change or
    // release of the pixels.
    return m_pixels->masks.emplace_back(key, KeyedMaskOf(*image, key)).second;
}

void CBitmap::ReleaseContents() {
    if (m_selectedInto != nullptr) {
        m_selectedInto->ForgetBitmap(this);
    }
    m_pixels.reset();
}
