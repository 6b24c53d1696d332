// Device contexts: drawing on a bitmap or on a window's backing image.
#pragma once

#include "CBitmap.h"
#include "CFont.h"
#include "CGdiObjects.h"
#include "CRgn.h"
#include "GdiTypes.h"
#include "Geometry.h"

#include <memory>

class QImage;
class QRect;

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC GetSafeHdc() const;
    operator HDC() const { return GetSafeHdc(); }
    static CDC* FromHandle(HDC dc);

    // Platform layer: draw on this image (a window's backing image) instead of a selected bitmap.
    // Images not of 32 bits a pixel are converted in place; null detaches.
    void AttachImage(QImage* image);
    // Platform layer: the screen's context, which has a handle and measures text but has no surface.
    void AttachScreen();
    // The surface drawn on: the attached image or the selected bitmap's pixels; may be null.
    QImage* Surface() const;

    // A memory context with a 1 x 1 bitmap selected, until another is.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return FALSE; }

    // Each returns what was selected before.
    CBitmap* SelectObject(CBitmap* bitmap);
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    // Selecting a region sets the clip region; returns its kind.
    int SelectObject(CRgn* region) { return SelectClipRgn(region); }
    CGdiObject* SelectStockObject(int object);
    CGdiObject* SelectGdiObject(CGdiObject* object);
    CBitmap* GetCurrentBitmap() const;
    CFont* GetCurrentFont() const;
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;

    // Device point = logical point - window origin + viewport origin.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT origin) { return SetWindowOrg(origin.x, origin.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT origin) { return SetViewportOrg(origin.x, origin.y); }
    CPoint GetViewportOrg() const;

    // The drawable area in logical co-ordinates; returns the clip region's kind.
    int GetClipBox(LPRECT box) const;
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect) {
        return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    // The region is in device co-ordinates; null removes the clip.
    int SelectClipRgn(CRgn* region);

    // Returns the level to restore, 0 on failure; a negative level counts back from the last save.
    int SaveDC();
    BOOL RestoreDC(int savedLevel);

    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    // Outlined with the pen and filled with the brush; right and bottom edges excluded.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(LPCRECT rect, POINT ellipse);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Polygon(const POINT* points, int count);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to the point, without it, and moves there.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF SetPixel(POINT point, COLORREF colour) { return SetPixel(point.x, point.y, colour); }
    // CLR_INVALID outside the surface or the clip.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // Any ternary raster operation; source rectangles are clipped to the source's pixels. source may be
    // null for the operations that use none (PATCOPY, BLACKNESS, ...).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                    int srcHeight, DWORD rop);
    // Copies all but the pixels of the key colour. A selected bitmap's mask is cached with it.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                        int srcHeight, UINT keyColour);
    // Constant alpha, and with AC_SRC_ALPHA the source's premultiplied per-pixel alpha.
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                    int srcHeight, BLENDFUNCTION blend);

    BOOL TextOut(int x, int y, LPCWSTR text, int count);
    BOOL TextOut(int x, int y, LPCWSTR text);
    // count -1: up to the terminating zero. Returns the text's height (with DT_VCENTER or DT_BOTTOM:
    // from the rect's top to the text's bottom); DT_CALCRECT only sizes the rect.
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format);
    int DrawText(LPCWSTR text, LPRECT rect, UINT format) { return DrawText(text, -1, rect, format); }
    CSize GetTextExtent(LPCWSTR text, int count) const;
    CSize GetTextExtent(LPCWSTR text) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;

private:
    struct State;
    struct Private;
    struct TextFont;

    // Whether the clip leaves nothing of the rectangle (logical co-ordinates) to draw.
    bool OutsideClip(const QRect& logical) const;
    // The selected font as Qt draws and measures it, kept while the same font stays selected.
    const TextFont& CurrentTextFont() const;

    void ForgetBitmap(CBitmap* bitmap);
    void ResetState();
    friend class CBitmap;
    friend class DcPainter;

    std::unique_ptr<Private> m_d;
};

// The handle forms of the calls the clients make on raw device contexts.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, SIZE* size);
