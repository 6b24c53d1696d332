/*
 * Loads key-coloured bitmaps and draws them through a device context. The loaders fetch encoded
 * bytes from a resource module, the compiled-in resources or a file, and pass them to Attach,
 * which replaces m_picture. Sizes can come from the picture's header alone, while drawing and
 * region building ask for the pixels and so may trigger the decoding. The short drawing overloads
 * fill in the whole picture or an unstretched part and end in the longest one.
 */
#include "CBitImage.h"

#include "PictureSource.h"
#include "classlib/Library.h"
#include "classlib/QtText.h"
#include "classlib/ResourceAccess.h"

#include <QImage>
#include <QRegion>

#include <climits>
#include <cstdio>
#include <string>

bool CBitImage::Attach(VanthImage::EncodedPicture encoded) {
    return m_picture.Load(std::move(encoded));
}

namespace {

// A BITMAP of a resource module (Library.h), copied: the module may be freed before the picture.
VanthImage::EncodedPicture ReadModuleBitmap(HINSTANCE module, LPCWSTR name) {
    const HRSRC found = FindResource(module, name, u"BITMAP");
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    // A name from MAKEINTRESOURCE is a number in a pointer's place, so it must not be read as
    // text.
    const std::string shown = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name))
                                                   : ToQString(name).toStdString();
    if (bytes == nullptr || size == 0 || size > static_cast<DWORD>(INT_MAX)) {
        std::fprintf(stderr, "vanthimage: no BITMAP resource %s in the module\n", shown.c_str());
        // Empty bytes make Attach fail, which leaves the picture null.
        return {{}, "the module's BITMAP resource " + shown};
    }
    return {QByteArray(bytes, static_cast<qsizetype>(size)), "the module's BITMAP resource " + shown};
}

} // namespace

bool CBitImage::LoadFromResource(HINSTANCE instance, UINT bitmapId) {
    if (ResourceModuleOf(instance) != nullptr) {
        // A module's ids are 16 bits wide, so the cast keeps only the low half of bitmapId.
        return Attach(ReadModuleBitmap(instance, MAKEINTRESOURCE(static_cast<WORD>(bitmapId))));
    }
    return Attach(VanthImage::ReadResourcePicture("BITMAP", bitmapId));
}

bool CBitImage::LoadFromResource(HINSTANCE instance, LPCWSTR resourceName) {
    // A null name skips the module and goes to ReadResourcePicture, which reports it and gives
    // empty bytes.
    if (resourceName != nullptr && ResourceModuleOf(instance) != nullptr) {
        return Attach(ReadModuleBitmap(instance, resourceName));
    }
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
    // Source and destination sizes are separate here: a 50 pixel wide source with a width of 100
    // is drawn at double width.
    return VanthImage::DrawFromBitmap(m_picture.Bitmap(), dc, [&](CDC& target, CDC& source) {
        return target.TransparentBlt(x, y, width, height, &source, srcX, srcY, srcWidth, srcHeight, key);
    });
}

bool CBitImage::BlendDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, COLORREF key,
                               BYTE alpha) {
    // This has to come before the mask is made, because DrawFromBitmap checks only the bitmap it
    // is given.
    if (IsNull()) {
        return false;
    }
    // The keyed mask is cached with the bitmap; the bitmap made of it only shares its pixels.
    CBitmap keyed;
    keyed.AttachImage(m_picture.Bitmap().KeyedMask(key));
    return VanthImage::DrawFromBitmap(keyed, dc, [&](CDC& target, CDC& source) {
        // The mask's own alpha is multiplied by the constant one: at 128 an opaque pixel is mixed
        // about half and half with what lies beneath.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        return target.AlphaBlend(x, y, width, height, &source, srcX, srcY, width, height, blend);
    });
}

bool CBitImage::CreateImageRegion(CRgn& region, COLORREF key) {
    // Null also when the header was accepted but the data then failed to decode. The caller's
    // region is still untouched at this point.
    const QImage* pixels = m_picture.Bitmap().Image();
    if (pixels == nullptr) {
        return false;
    }
    region.DeleteObject();
    return region.SetRegion(CreateRegionFromKey(*pixels, key)) != FALSE;
}
