/*
 * Loads pictures with an alpha channel and draws them blended. Both loaders end in Attach, which
 * drops the old picture before trying the new bytes. The public draws all end in Blend, differing
 * only in the source size and constant alpha they pass.
 */
#include "CPngImage.h"

#include "PictureSource.h"

#include <QImage>

bool CPngImage::Attach(VanthImage::EncodedPicture encoded) {
    return m_picture.Load(std::move(encoded));
}

// The module handle is ignored: the picture comes from the compiled-in resources.
bool CPngImage::LoadImageW(HINSTANCE, LPCWSTR resourceName) {
    return Attach(VanthImage::ReadResourcePicture("PNG", resourceName));
}

bool CPngImage::LoadImageW(LPCWSTR path) {
    return Attach(VanthImage::ReadFilePicture(path));
}

int CPngImage::GetWidth() const {
    return m_picture.Width();
}

int CPngImage::GetHeight() const {
    return m_picture.Height();
}

bool CPngImage::DrawImage(CDC* dc, int x, int y) {
    return DrawImage(dc, x, y, GetWidth(), GetHeight(), 0, 0);
}

bool CPngImage::DrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY) {
    // Passing the destination size as the source size keeps the part unstretched.
    return Blend(dc, x, y, width, height, srcX, srcY, width, height, 255);
}

bool CPngImage::DrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                          int srcHeight) {
    return Blend(dc, x, y, width, height, srcX, srcY, srcWidth, srcHeight, 255);
}

bool CPngImage::AlphaDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, BYTE alpha) {
    return Blend(dc, x, y, width, height, srcX, srcY, width, height, alpha);
}

bool CPngImage::Blend(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                      int srcHeight, BYTE alpha) {
    return VanthImage::DrawFromBitmap(m_picture.Bitmap(), dc, [&](CDC& target, CDC& source) {
        // Each pixel's alpha is scaled by the constant one: 255 leaves it as it is, 128 roughly
        // halves it.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        return target.AlphaBlend(x, y, width, height, &source, srcX, srcY, srcWidth, srcHeight, blend);
    });
}
