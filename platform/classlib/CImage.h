// Pictures loaded from JPEG, PNG and BMP files.
#pragma once

#include "CBitmap.h"
#include "GdiTypes.h"
#include "Geometry.h"

class CImage {
public:
    // A failure leaves the picture empty and returns E_FAIL. Paths may use '\'.
    HRESULT Load(LPCWSTR path);
    bool IsNull() const { return m_bitmap.Image() == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    int GetBPP() const { return IsNull() ? 0 : 32; }
    void Destroy() { m_bitmap.DeleteObject(); }

    // Copies the pixels as they are.
    BOOL BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;
    BOOL BitBlt(HDC dc, int x, int y, int width, int height, int srcX, int srcY, DWORD rop = SRCCOPY) const;
    // Blends by the picture's alpha, stretched to the destination size.
    BOOL Draw(HDC dc, int x, int y) const;
    BOOL Draw(HDC dc, int x, int y, int width, int height) const;
    BOOL Draw(HDC dc, const RECT& dest) const;
    BOOL Draw(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
              int srcHeight) const;

    operator HBITMAP() const { return m_bitmap; }
    // Gives the target (emptied first) a copy of the pixels; FALSE for an empty picture.
    BOOL CopyTo(CBitmap& target) const;

    // Platform layer: the pixels, null while empty.
    const QImage* Image() const { return m_bitmap.Image(); }

private:
    // The picture's bitmap is selected into a context only for the length of one draw.
    template <typename Drawing> BOOL WithSource(HDC dc, Drawing drawing) const;

    mutable CBitmap m_bitmap;
};
