// Reading a bitmap's pixels as a device-independent bitmap: 1 bit a pixel (a monochrome mask, white
// set) or 32 bits, bottom-up unless the height asked for is negative, each row padded to 32 bits.
#pragma once

#include "WinTypes.h"

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// Room for the two colours of a monochrome table.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
};

enum : UINT {
    DIB_RGB_COLORS = 0,
    BI_RGB = 0,
};

// Rows start..start + lines - 1 counted from the bottom. bits null: fills the header (size, image
// size, the colour table) and copies nothing. Returns the rows copied, 0 on failure (no bitmap, a bit
// count other than 1 or 32, a width that differs from the bitmap's).
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
