// Inside the image library: where pictures come from, how they are kept and how a bitmap is drawn
// through a device context. Every failure leaves a null picture and writes one line on stderr.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/WinTypes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <filesystem>
#include <string>

namespace VanthImage {

// A picture's encoded bytes, as a resource or a file holds them.
struct EncodedPicture {
    QByteArray bytes;
    std::string name; // for messages: `the file "..."`, `the PNG resource 7`
};

// A compiled-in resource of the type ("BITMAP", "PNG"), named by a number or by a name (a name may
// also carry a number, as MAKEINTRESOURCE gives). Resource bytes are not copied. Empty when missing.
EncodedPicture ReadResourcePicture(const char* type, UINT id);
EncodedPicture ReadResourcePicture(const char* type, LPCWSTR name);
// A client's path ('\' separators, any case), relative to the current folder unless absolute.
EncodedPicture ReadFilePicture(LPCWSTR path);
// The same, relative to the folder.
EncodedPicture ReadFilePicture(const std::filesystem::path& folder, LPCWSTR path);

// The pixels, decoded now in the bitmaps' format; null when the bytes are no picture or one beyond the
// bitmaps' limits (refused from its header, before any pixel is decoded).
QImage DecodePicture(const EncodedPicture& encoded);

// Whether every picture read or decoded from now on is kept for the rest of the process and shared by
// later loads of the same file or bytes, instead of being read and decoded again. Off in programs; a
// fuzz program that builds a whole table for each of its inputs turns it on. Off drops what was kept.
void KeepDecodedPictures(bool keep);

// A loaded picture keeps its encoded bytes and its size from the header until its pixels are first
// asked for; then it keeps the pixels instead. Bytes whose header or structure is not a whole picture
// are refused at load; a picture whose data still fails to decode becomes null at first use.
class Picture {
public:
    // Replaces the picture; false (a null picture) when the bytes are no picture.
    bool Load(EncodedPicture encoded);
    bool IsNull() const { return m_size.isEmpty(); }
    int Width() const { return IsNull() ? 0 : m_size.width(); }
    int Height() const { return IsNull() ? 0 : m_size.height(); }
    // Whether the pixels are decoded (a null picture has none).
    bool IsDecoded() const { return m_bitmap.Image() != nullptr; }
    // The pixels, decoded on first use; a bitmap without pixels for a null picture.
    CBitmap& Bitmap();
    // Both the bytes and the pixels go.
    void Release();

private:
    QByteArray m_encoded;
    std::string m_name;
    QSize m_size;
    CBitmap m_bitmap;
};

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
