/*
 * Copies a bitmap's pixels into a caller's buffer as rows of 1 or 32 bits a pixel. GetDIBits
 * brings the image to one 32-bit format, then either describes it in the header, when there is no
 * buffer, or has CopyRow pack the requested rows. A copy is refused unless the header holds the
 * bitmap's width, which a first call without a buffer fills in.
 */
#include "DibBits.h"

#include "CBitmap.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace {

// Rounds up to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 = 2 words, so 8 bytes.
std::size_t RowBytes(int width, int bitCount) {
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

// Alpha is divided out first, so a half-transparent white pixel still counts as white.
bool IsSet(QRgb pixel) {
    return qGray(qUnpremultiply(pixel)) >= 128;
}

void CopyRow(const QImage& image, int y, int bitCount, BYTE* row, std::size_t rowBytes) {
    std::memset(row, 0, rowBytes);
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        if (bitCount == 1) {
            if (IsSet(pixels[x])) {
                // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
        } else {
            const QRgb colour = qUnpremultiply(pixels[x]);
            std::memcpy(row + x * 4, &colour, 4);
        }
    }
}

} // namespace

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
    CBitmap* bitmap = CBitmap::FromHandle(handle);
    const QImage* image = bitmap != nullptr ? bitmap->Image() : nullptr;
    if (image == nullptr || info == nullptr) {
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    const int bitCount = header.biBitCount == 0 ? 32 : header.biBitCount;
    if (bitCount != 1 && bitCount != 32) {
        return 0;
    }
    const QImage pixels = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::size_t rowBytes = RowBytes(pixels.width(), bitCount);
    if (bits == nullptr) {
        header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                  pixels.width(),
                                  pixels.height(),
                                  1,
                                  static_cast<WORD>(bitCount),
                                  BI_RGB,
                                  static_cast<DWORD>(rowBytes * pixels.height()),
                                  0,
                                  0,
                                  0,
                                  0};
        info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        info->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
        return pixels.height();
    }
    if (header.biWidth != pixels.width() || start >= static_cast<UINT>(pixels.height())) {
        return 0;
    }
    const bool topDown = header.biHeight < 0;
    // The check above keeps start below the height, so this unsigned subtraction cannot wrap.
    const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(pixels.height()) - start));
    auto* out = static_cast<BYTE*>(bits);
    for (int i = 0; i < count; ++i) {
        // Row i of the output is row start + i counted from the bottom.
        const int fromBottom = static_cast<int>(start) + i;
        const int y = pixels.height() - 1 - fromBottom;
        // Top-down output reverses the rows within the requested band only: with count 4, the
        // lowest image row (i = 0) goes to output row 3.
        const int outRow = topDown ? count - 1 - i : i;
        CopyRow(pixels, y, bitCount, out + outRow * rowBytes, rowBytes);
    }
    if (bitCount == 1) {
        info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        info->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    }
    return count;
}
