// The drawing objects' base, pens and brushes.
#pragma once

#include "GdiTypes.h"

// A drawing object is its own handle: while it holds a created object, its handle is its address.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Frees what the object holds; it can be created again. Stock objects stay.
    BOOL DeleteObject();
    static CGdiObject* FromHandle(HGDIOBJ handle) { return static_cast<CGdiObject*>(handle); }

    // Platform layer: a stock object is never freed; an object made by a handle-returning
    // function (CreateRectRgn, ...) is owned by its handle and freed with it by ::DeleteObject.
    void MarkStock() { m_stock = true; }
    bool IsStock() const { return m_stock; }
    void MarkOwnedByHandle() { m_ownedByHandle = true; }
    bool IsOwnedByHandle() const { return m_ownedByHandle; }

    HGDIOBJ m_hObject = nullptr;

protected:
    void MarkCreated() { m_hObject = static_cast<CGdiObject*>(this); }
    virtual void ReleaseContents() {}

private:
    bool m_stock = false;
    bool m_ownedByHandle = false;
};

// Converts between an object and its typed handle (HPEN, HFONT, ...).
template <typename Object, typename Handle> Object* GdiObjectFromHandle(Handle handle) {
    return static_cast<Object*>(CGdiObject::FromHandle(handle));
}
template <typename Handle> Handle GdiHandleOf(const CGdiObject& object) {
    return static_cast<Handle>(object.GetSafeHandle());
}

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    operator HPEN() const { return GdiHandleOf<HPEN>(*this); }
    static CPen* FromHandle(HPEN handle) { return GdiObjectFromHandle<CPen>(handle); }

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Colour() const { return m_colour; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_colour = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }

    BOOL CreateSolidBrush(COLORREF colour);
    // Solid and hollow brushes.
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    operator HBRUSH() const { return GdiHandleOf<HBRUSH>(*this); }
    static CBrush* FromHandle(HBRUSH handle) { return GdiObjectFromHandle<CBrush>(handle); }

    bool IsHollow() const { return m_hollow; }
    COLORREF Colour() const { return m_colour; }

private:
    bool m_hollow = false;
    COLORREF m_colour = 0;
};

// A stock object's handle (WHITE_BRUSH, NULL_BRUSH, NULL_PEN, DEFAULT_GUI_FONT, ...); null when unknown.
HGDIOBJ GetStockObject(int object);
// Frees an object by its handle: a handle-owned object is destroyed, any other is emptied.
BOOL DeleteObject(HGDIOBJ handle);
