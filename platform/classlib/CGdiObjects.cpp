/*
 * Creates and frees pens and brushes, and serves the shared stock objects. Each create call
 * refuses an object that already has a handle, so DeleteObject has to come before reuse. The stock
 * set is built by the first GetStockObject call and kept for the rest of the process, marked so
 * that DeleteObject leaves it alone.
 */
#include "CGdiObjects.h"

#include "CFont.h"

#include <array>

BOOL CGdiObject::DeleteObject() {
    if (m_stock || m_hObject == nullptr) {
        return FALSE;
    }
    // Runs while the handle is still set, so an override sees the object as created.
    ReleaseContents();
    m_hObject = nullptr;
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    // A refused style changes nothing: the pen keeps its fields and its handle.
    if (m_hObject != nullptr || style < PS_SOLID || style > PS_INSIDEFRAME) {
        return FALSE;
    }
    m_style = style;
    m_width = width < 0 ? 0 : width;
    m_colour = colour;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    if (m_hObject != nullptr) {
        return FALSE;
    }
    // Reset because DeleteObject clears only the handle: a brush that was hollow before would
    // otherwise stay hollow.
    m_hollow = false;
    m_colour = colour;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr || m_hObject != nullptr) {
        return FALSE;
    }
    if (brush->lbStyle == BS_SOLID) {
        return CreateSolidBrush(brush->lbColor);
    }
    if (brush->lbStyle != BS_NULL) {
        return FALSE;
    }
    m_hollow = true;
    MarkCreated();
    return TRUE;
}

namespace {

// Created on first use, so the font is made after the application object.
struct StockObjects {
    // The order matters: Find uses the stock constant itself as the index into this array.
    std::array<CBrush, 5> solidBrushes{CBrush(RGB(255, 255, 255)), CBrush(RGB(192, 192, 192)),
                                       CBrush(RGB(128, 128, 128)), CBrush(RGB(64, 64, 64)),
                                       CBrush(RGB(0, 0, 0))};
    CBrush hollowBrush;
    CPen whitePen{PS_SOLID, 1, RGB(255, 255, 255)};
    CPen blackPen{PS_SOLID, 1, RGB(0, 0, 0)};
    CPen nullPen{PS_NULL, 1, RGB(0, 0, 0)};
    CFont font;

    StockObjects() {
        const LOGBRUSH hollow{BS_NULL, 0, 0};
        hollowBrush.CreateBrushIndirect(&hollow);
        const LOGFONTW logFont = DefaultLogFont();
        font.CreateFontIndirect(&logFont);
        for (CGdiObject* object : All()) {
            object->MarkStock();
        }
    }

    // A new stock object must be added here as well. One left out would not be marked, and a
    // client's DeleteObject could empty it for everyone sharing its handle.
    std::array<CGdiObject*, 10> All() {
        return {&solidBrushes[0], &solidBrushes[1], &solidBrushes[2], &solidBrushes[3], &solidBrushes[4],
                &hollowBrush,     &whitePen,        &blackPen,        &nullPen,         &font};
    }

    CGdiObject* Find(int object) {
        switch (object) {
        case WHITE_BRUSH:
        case LTGRAY_BRUSH:
        case GRAY_BRUSH:
        case DKGRAY_BRUSH:
        case BLACK_BRUSH:
            return &solidBrushes.at(static_cast<std::size_t>(object));
        case NULL_BRUSH:
            return &hollowBrush;
        case WHITE_PEN:
            return &whitePen;
        case BLACK_PEN:
            return &blackPen;
        case NULL_PEN:
            return &nullPen;
        // Both stock fonts are the same object, so their handles compare equal.
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            return &font;
        default:
            return nullptr;
        }
    }
};

} // namespace

HGDIOBJ GetStockObject(int object) {
    static StockObjects stock;
    CGdiObject* found = stock.Find(object);
    return found == nullptr ? nullptr : found->GetSafeHandle();
}

BOOL DeleteObject(HGDIOBJ handle) {
    CGdiObject* object = CGdiObject::FromHandle(handle);
    if (object == nullptr) {
        return FALSE;
    }
    if (object->IsOwnedByHandle()) {
        // The virtual destructor lets the base pointer destroy the derived object, after which the
        // handle is dangling. In the other case below, the object's C++ owner still holds it and
        // may create it again.
        delete object;
        return TRUE;
    }
    return object->DeleteObject();
}
