// Regions: sets of pixels for hit tests, clipping and window shapes.
#pragma once

#include "CGdiObjects.h"
#include "Geometry.h"

#include <memory>

class QImage;
class QRegion;

class CRgn : public CGdiObject {
public:
    CRgn();
    ~CRgn() override;

    // Rectangles exclude their right and bottom edges.
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    // The corner ellipse is ellipseWidth x ellipseHeight.
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    // fillMode: ALTERNATE or WINDING.
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // This region (already created) := a op b; b is unused by RGN_COPY. Returns the region kind.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT offset) { return OffsetRgn(offset.x, offset.y); }
    int GetRgnBox(LPRECT box) const;

    operator HRGN() const { return GdiHandleOf<HRGN>(*this); }
    static CRgn* FromHandle(HRGN handle) { return GdiObjectFromHandle<CRgn>(handle); }

    // Platform layer. Empty before creation.
    const QRegion& Region() const;
    BOOL SetRegion(const QRegion& region);

private:
    void ReleaseContents() override;
    int Kind() const;

    std::unique_ptr<QRegion> m_region;
};

// Platform layer: the pixels of the image that are not of the key colour.
QRegion CreateRegionFromKey(const QImage& image, COLORREF key);

// The handle forms; the regions they make are freed with ::DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
int CombineRgn(HRGN target, HRGN a, HRGN b, int mode);
BOOL PtInRegion(HRGN region, int x, int y);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
