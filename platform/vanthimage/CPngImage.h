// Pictures with an alpha channel: loaded from the program's PNG resources or from a file, drawn blended
// by their own alpha through a device context.
#pragma once

#include "PictureSource.h"
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/WinTypes.h"

class CPngImage {
public:
    CPngImage() = default;
    virtual ~CPngImage() = default;
    CPngImage(const CPngImage&) = delete;
    CPngImage& operator=(const CPngImage&) = delete;

    // A failed load leaves the picture null (and says so on stderr); the old picture is gone either way.
    // A resource of type "PNG", by name (or by a number, as MAKEINTRESOURCE gives).
    bool LoadImageW(HINSTANCE instance, LPCWSTR resourceName);
    // A file; the path may use '\' and differ in case from the file's.
    bool LoadImageW(LPCWSTR path);

    bool IsNull() const { return m_picture.IsNull(); }
    int GetWidth() const;
    int GetHeight() const;
    // The decoded pixels go with the picture.
    void DestroyImage() { m_picture.Release(); }

    // The whole picture; a part of the picture's own size; a part stretched to the destination.
    bool DrawImage(CDC* dc, int x, int y);
    bool DrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY);
    bool DrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                   int srcHeight);
    // A part, by the picture's alpha times the constant alpha (255: as DrawImage).
    bool AlphaDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, BYTE alpha);

private:
    bool Attach(VanthImage::EncodedPicture encoded);
    bool Blend(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
               BYTE alpha);

    VanthImage::Picture m_picture;
};
