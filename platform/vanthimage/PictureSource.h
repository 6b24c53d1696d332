// Inside the image library: where pictures come from and how a bitmap is drawn through a device context.
// Every failure leaves a null image and writes one line on stderr.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/WinTypes.h"

#include <QImage>

namespace VanthImage {

// A compiled-in resource of the type ("BITMAP", "PNG"), named by a number or by a name (a name may
// also carry a number, as MAKEINTRESOURCE gives).
QImage LoadResourcePicture(const char* type, UINT id);
QImage LoadResourcePicture(const char* type, LPCWSTR name);
// A client's path ('\' separators, any case), relative to the current folder unless absolute.
QImage LoadFilePicture(LPCWSTR path);

// Runs drawing(target, source) with the bitmap selected into a memory context; false when there is no
// target or no picture.
template <typename Drawing> bool DrawFromBitmap(CBitmap& bitmap, CDC* target, Drawing drawing) {
    if (target == nullptr || bitmap.Image() == nullptr) {
        return false;
    }
    CDC source;
    source.CreateCompatibleDC(target);
    if (source.SelectObject(&bitmap) == nullptr) {
        return false;
    }
    return drawing(*target, source) != FALSE;
}

} // namespace VanthImage
