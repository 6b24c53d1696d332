// Points, sizes and rectangles of the window platform.
#pragma once

#include "WinTypes.h"

#include <algorithm>

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Adds no fields to SIZE, so it goes wherever a SIZE is expected, and the converting constructor
// brings a plain SIZE back.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int cxIn, int cyIn) : SIZE{cxIn, cyIn} {}
    constexpr CSize(SIZE s) : SIZE(s) {}

    constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    constexpr CSize operator+(CSize o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(CSize o) const { return {cx - o.cx, cy - o.cy}; }
};

// Like CSize, a plain record with operations and no fields of its own. The operators keep
// positions and distances apart: a point moved by a size is a point.
class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int xIn, int yIn) : POINT{xIn, yIn} {}
    constexpr CPoint(POINT p) : POINT(p) {}

    void SetPoint(int xIn, int yIn) {
        x = xIn;
        y = yIn;
    }
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(CSize s) { Offset(s.cx, s.cy); }

    constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    // The difference of two points is a distance, hence a CSize. Adding it to the second point
    // gives the first again.
    constexpr CSize operator-(CPoint o) const { return {x - o.x, y - o.y}; }
    CPoint& operator+=(CSize s) {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(CSize s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
};

// Edges are half-open: left 10 and right 30 cover columns 10 to 29, and Width() is 20. Neighbors
// can thus share an edge value without overlapping. Nothing forces left <= right; code that needs
// this order calls NormalizeRect first.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    constexpr CRect(CPoint topLeft, CSize size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    // Negative when the edges are reversed, so check IsRectEmpty before using it as a count.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty: no area. Null: all four edges zero.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // A null rect is also empty, but not the other way round: {5, 5, 5, 5} is empty and not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges are inside, right and bottom are not.
    constexpr bool PtInRect(POINT p) const {
        // When right <= left or bottom <= top no point can pass both tests, so an empty or
        // reversed rect contains nothing.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    // Moves without resizing, since the shift is the distance from the current corner: with left
    // 10, right 30 and x 50, both edges move by 40 to 50 and 70.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    // Both sides move, so the width changes by twice dx. Negative amounts shrink without a limit:
    // a width of 6 with dx -4 becomes -2, which IsRectEmpty reports as empty.
    void InflateRect(int dx, int dy) {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    // Here each edge has its own outward distance, so the width grows by l + r and the height by t
    // + b.
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps reversed edges pair by pair; the size keeps its magnitude and only loses its minus
    // sign.
    void NormalizeRect() {
        if (left > right) {
            std::swap(left, right);
        }
        if (top > bottom) {
            std::swap(top, bottom);
        }
    }

    // Intersection; an empty result becomes the null rect, as on the platform.
    bool IntersectRect(const RECT& a, const RECT& b) {
        // The result is built apart from *this, so a or b may be this very rect. {0, 0, 10, 10}
        // and {5, 5, 20, 20} give {5, 5, 10, 10}; rects that merely touch at x = 10 give left ==
        // right, which counts as empty.
        const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
        *this = r.IsRectEmpty() ? CRect() : r;
        return !IsRectEmpty();
    }
    // Union of the non-empty rects.
    bool UnionRect(const RECT& a, const RECT& b) {
        // The copies provide IsRectEmpty. An empty rect must not take part in the min and max
        // below: the null rect joined with {5, 5, 10, 10} would otherwise stretch the result to
        // the origin. For two non-empty rects the result is their bounding box, including any gap
        // between them.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) {
            *this = rb.IsRectEmpty() ? CRect() : rb;
        } else if (rb.IsRectEmpty()) {
            *this = ra;
        } else {
            *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                          std::max(a.bottom, b.bottom));
        }
        return !IsRectEmpty();
    }

    // Compares edges, not areas: two empty rects with different edges are unequal.
    constexpr bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    CRect operator&(const RECT& o) const {
        CRect r;
        r.IntersectRect(*this, o);
        return r;
    }
    CRect operator|(const RECT& o) const {
        CRect r;
        r.UnionRect(*this, o);
        return r;
    }
    // Shifts a copy, so the original stays where it is.
    CRect operator+(POINT p) const {
        CRect r(*this);
        r.OffsetRect(p.x, p.y);
        return r;
    }

    // Lets a CRect be passed to functions that take a rect pointer. The callee writes straight
    // into this object, so the pointer is good only while the rect lives.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

// The free forms serve callers that hold a plain RECT. The pointer is dereferenced unchecked and
// must not be null.
inline bool PtInRect(const RECT* r, POINT p) {
    return CRect(*r).PtInRect(p);
}
inline void SetRect(RECT* r, int l, int t, int rr, int b) {
    *r = CRect(l, t, rr, b);
}
