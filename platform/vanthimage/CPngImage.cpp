#include "CPngImage.h"

#include "PictureSource.h"

#include <QImage>

bool CPngImage::Attach(const QImage& image) {
    m_bitmap.DeleteObject();
    return !image.isNull() && m_bitmap.AttachImage(image) != FALSE;
}

bool CPngImage::LoadImageW(HINSTANCE, LPCWSTR resourceName) {
    return Attach(VanthImage::LoadResourcePicture("PNG", resourceName));
}

bool CPngImage::LoadImageW(LPCWSTR path) {
    return Attach(VanthImage::LoadFilePicture(path));
}

int CPngImage::GetWidth() const {
    return IsNull() ? 0 : m_bitmap.Image()->width();
}

int CPngImage::GetHeight() const {
    return IsNull() ? 0 : m_bitmap.Image()->height();
}

bool CPngImage::DrawImage(CDC* dc, int x, int y) {
    return DrawImage(dc, x, y, GetWidth(), GetHeight(), 0, 0);
}

bool CPngImage::DrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY) {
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
    return VanthImage::DrawFromBitmap(m_bitmap, dc, [&](CDC& target, CDC& source) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        return target.AlphaBlend(x, y, width, height, &source, srcX, srcY, srcWidth, srcHeight, blend);
    });
}
