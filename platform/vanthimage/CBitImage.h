// Bitmap pictures: loaded from the program's BITMAP resources or from a picture file, drawn through a
// device context whole, in part, stretched, without a key colour or blended.
#pragma once

#include "PictureSource.h"
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CRgn.h"
#include "classlib/GdiTypes.h"
#include "classlib/WinTypes.h"

class CBitImage {
public:
    CBitImage() = default;
    virtual ~CBitImage() = default;
    CBitImage(const CBitImage&) = delete;
    CBitImage& operator=(const CBitImage&) = delete;

    // A failed load leaves the picture null (and says so on stderr); the old picture is gone either way.
    // A resource module's handle (Library.h) reads the module's BITMAP; any other the compiled-in ones.
    bool LoadFromResource(HINSTANCE instance, UINT bitmapId);
    bool LoadFromResource(HINSTANCE instance, LPCWSTR resourceName);
    // A JPEG, PNG or BMP file; the path may use '\' and differ in case from the file's. E_FAIL on failure.
    HRESULT Load(LPCWSTR path);

    bool IsNull() const { return m_picture.IsNull(); }
    int GetWidth() const;
    int GetHeight() const;
    // The decoded pixels go with the picture.
    void DestroyImage() { m_picture.Release(); }
    void Destroy() { DestroyImage(); }

    // Copies with the raster operation; the source rectangle is cut to the picture.
    bool BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY);
    bool BitBlt(HDC dc, int x, int y, int width, int height, int srcX, int srcY, DWORD rop = SRCCOPY);
    // Draws all but the pixels of the key colour; with a source size the part is stretched to the
    // destination.
    bool TransDrawImage(CDC* dc, int x, int y, COLORREF key);
    bool TransDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, COLORREF key);
    bool TransDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                        int srcHeight, COLORREF key);
    // As TransDrawImage, mixed with what lies beneath at the constant alpha (255 opaque).
    bool BlendDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, COLORREF key,
                        BYTE alpha);
    // The region becomes the picture's pixels that are not of the key colour; false for a null picture.
    bool CreateImageRegion(CRgn& region, COLORREF key);

    operator HBITMAP() const { return m_picture.Bitmap(); }

private:
    bool Attach(VanthImage::EncodedPicture encoded);

    // Decoded on first use, also through the const handle.
    mutable VanthImage::Picture m_picture;
};
