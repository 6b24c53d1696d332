// A memory context with a bitmap of its own, for the drawing tests.
#pragma once

#include "classlib/CBitmap.h"
#include "classlib/CDC.h"

// A memory context with its own bitmap, filled with one colour.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* original = nullptr;

    Canvas(int width, int height, COLORREF fill) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        original = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, fill);
    }
    ~Canvas() { dc.SelectObject(original); }
};
