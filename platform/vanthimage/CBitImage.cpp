#include "CBitImage.h"

#include "PictureSource.h"

#include <QImage>
#include <QRegion>

bool CBitImage::Attach(VanthImage::EncodedPicture encoded) {
    return m_picture.Load(std::move(encoded));
}

bool CBitImage::LoadFromResource(HINSTANCE, UINT bitmapId) {
    return Attach(VanthImage::ReadResourcePicture("BITMAP", bitmapId));
}

bool CBitImage::LoadFromResource(HINSTANCE, LPCWSTR resourceName) {
    return Attach(VanthImage::ReadResourcePicture("BITMAP", resourceName));
}

HRESULT CBitImage::Load(LPCWSTR path) {
    return Attach(VanthImage::ReadFilePicture(path)) ? S_OK : E_FAIL;
}

int CBitImage::GetWidth() const {
    return m_picture.Width();
}

int CBitImage::GetHeight() const {
    return m_picture.Height();
}

bool CBitImage::BitBlt(HDC dc, int x, int y, DWORD rop) {
    return BitBlt(dc, x, y, GetWidth(), GetHeight(), 0, 0, rop);
}

bool CBitImage::BitBlt(HDC dc, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) {
    return VanthImage::DrawFromBitmap(m_picture.Bitmap(), CDC::FromHandle(dc), [&](CDC& target, CDC& source) {
        return target.BitBlt(x, y, width, height, &source, srcX, srcY, rop);
    });
}

bool CBitImage::TransDrawImage(CDC* dc, int x, int y, COLORREF key) {
    return TransDrawImage(dc, x, y, GetWidth(), GetHeight(), 0, 0, key);
}

bool CBitImage::TransDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY,
                               COLORREF key) {
    return TransDrawImage(dc, x, y, width, height, srcX, srcY, width, height, key);
}

bool CBitImage::TransDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                               int srcHeight, COLORREF key) {
    return VanthImage::DrawFromBitmap(m_picture.Bitmap(), dc, [&](CDC& target, CDC& source) {
        return target.TransparentBlt(x, y, width, height, &source, srcX, srcY, srcWidth, srcHeight, key);
    });
}

bool CBitImage::BlendDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, COLORREF key,
                               BYTE alpha) {
    if (IsNull()) {
        return false;
    }
    // The keyed mask is cached with the bitmap; the bitmap made of it only shares its pixels.
    CBitmap keyed;
    keyed.AttachImage(m_picture.Bitmap().KeyedMask(key));
    return VanthImage::DrawFromBitmap(keyed, dc, [&](CDC& target, CDC& source) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        return target.AlphaBlend(x, y, width, height, &source, srcX, srcY, width, height, blend);
    });
}

bool CBitImage::CreateImageRegion(CRgn& region, COLORREF key) {
    const QImage* pixels = m_picture.Bitmap().Image();
    if (pixels == nullptr) {
        return false;
    }
    region.DeleteObject();
    return region.SetRegion(CreateRegionFromKey(*pixels, key)) != FALSE;
}
