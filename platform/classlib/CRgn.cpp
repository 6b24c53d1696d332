/*
 * Keeps a set of pixels in a QRegion and offers it both as a class and through plain handles. The
 * create methods turn their shape into a QRegion and pass it to SetRegion, which stores a copy and
 * marks the object created. Create methods refuse an object that already has a handle, while
 * combining, moving and measuring need one. The free functions either build a region that its
 * handle owns or look up the object behind a handle and call its method.
 */
#include "CRgn.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <algorithm>

namespace {

// Accepts the edges in either order and leaves the right and bottom ones out: 10, 5, 4, 9 gives
// origin (4, 5) and size 6 x 4, so x runs from 4 to 9 and y from 5 to 8.
QRect RectFromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

// A corner ellipse without width or height gives the plain rectangle.
QRegion RoundRectRegion(const QRect& box, int ellipseWidth, int ellipseHeight) {
    if (ellipseWidth <= 0 || ellipseHeight <= 0) {
        return QRegion(box);
    }
    // addRoundedRect takes radii, hence the halves, and the ellipse is held to the box: a width of
    // 40 in a box 30 wide gives a radius of 15.
    QPainterPath path;
    path.addRoundedRect(box, std::min(ellipseWidth, box.width()) / 2.0,
                        std::min(ellipseHeight, box.height()) / 2.0);
    // Turning the path into whole-number points can round outwards, so the result is cut to the
    // box.
    return QRegion(path.toFillPolygon().toPolygon()) & QRegion(box);
}

// No C++ owner remains for the new object; it lives until its handle is passed to ::DeleteObject.
HRGN HandleOwnedRegion(const QRegion& region) {
    auto* created = new CRgn;
    created->SetRegion(region);
    created->MarkOwnedByHandle();
    return *created;
}

} // namespace

CRgn::CRgn() = default;
CRgn::~CRgn() = default;

// The handle test comes first, so a second create returns FALSE and leaves the present region
// alone.
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return m_hObject == nullptr && SetRegion(QRegion(RectFromEdges(left, top, right, bottom)));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
    return rect != nullptr && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    return m_hObject == nullptr &&
           SetRegion(RoundRectRegion(RectFromEdges(left, top, right, bottom), ellipseWidth, ellipseHeight));
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    return m_hObject == nullptr &&
           SetRegion(QRegion(RectFromEdges(left, top, right, bottom), QRegion::Ellipse));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    // Fewer than three points enclose no area, and an unknown fill mode is refused rather than
    // replaced by a default.
    if (m_hObject != nullptr || points == nullptr || count < 3 ||
        (fillMode != ALTERNATE && fillMode != WINDING)) {
        return FALSE;
    }
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon.append(QPoint(points[i].x, points[i].y));
    }
    return SetRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// The target may also be one of the sources, because the result is computed in full before it is
// assigned. On ERROR the target keeps its pixels.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    if (m_hObject == nullptr || a == nullptr || a->m_hObject == nullptr) {
        return ERROR;
    }
    // Handled before b is checked, so a copy works with a null b.
    if (mode == RGN_COPY) {
        *m_region = a->Region();
        return Kind();
    }
    if (b == nullptr || b->m_hObject == nullptr) {
        return ERROR;
    }
    switch (mode) {
    case RGN_AND:
        *m_region = a->Region() & b->Region();
        break;
    case RGN_OR:
        *m_region = a->Region() | b->Region();
        break;
    case RGN_XOR:
        *m_region = a->Region() ^ b->Region();
        break;
    // The one mode here in which the order of a and b matters: pixels of a that are not in b.
    case RGN_DIFF:
        *m_region = a->Region() - b->Region();
        break;
    default:
        return ERROR;
    }
    return Kind();
}

// Goes through Region(), so a region not yet created contains no point.
BOOL CRgn::PtInRegion(int x, int y) const {
    return Region().contains(QPoint(x, y));
}

int CRgn::OffsetRgn(int dx, int dy) {
    if (m_hObject == nullptr) {
        return ERROR;
    }
    m_region->translate(dx, dy);
    return Kind();
}

int CRgn::GetRgnBox(LPRECT box) const {
    if (m_hObject == nullptr || box == nullptr) {
        return ERROR;
    }
    // QRect's right() and bottom() are the last pixels inside, while RECT's edges lie one past
    // them: a region covering 0 to 9 has right() 9 and reports 10.
    const QRect bounds = m_region->boundingRect();
    *box = bounds.isEmpty() ? RECT{0, 0, 0, 0}
                            : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return Kind();
}

// Returns a reference, so the empty fallback is a static that outlives the call.
const QRegion& CRgn::Region() const {
    static const QRegion none;
    return m_region ? *m_region : none;
}

// Unlike the create methods, replaces the pixels of a region that already exists.
BOOL CRgn::SetRegion(const QRegion& region) {
    if (!m_region) {
        m_region = std::make_unique<QRegion>();
    }
    *m_region = region;
    MarkCreated();
    return TRUE;
}

void CRgn::ReleaseContents() {
    m_region.reset();
}

// Reads m_region without a test; callers check m_hObject first, and SetRegion fills m_region
// before it marks the object created.
int CRgn::Kind() const {
    if (m_region->isEmpty()) {
        return NULLREGION;
    }
    return m_region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Compares colours without alpha and gathers each row's non-key pixels into runs one pixel high.
// For a row of key, key, 3 others, key, x stops at 2, then at 5, and a run of width 3 is added;
// the next pass reaches the end at 6 and adds nothing.
QRegion CreateRegionFromKey(const QImage& image, COLORREF key) {
    const QImage source = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    // COLORREF and QRgb order red and blue differently, so the key is rebuilt channel by channel.
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & RGB_MASK;
    QRegion region;
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        int x = 0;
        while (x < source.width()) {
            while (x < source.width() && (row[x] & RGB_MASK) == keyRgb) {
                ++x;
            }
            const int runStart = x;
            while (x < source.width() && (row[x] & RGB_MASK) != keyRgb) {
                ++x;
            }
            if (x > runStart) {
                region += QRect(runStart, y, x - runStart, 1);
            }
        }
    }
    return region;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return HandleOwnedRegion(QRegion(RectFromEdges(left, top, right, bottom)));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    return HandleOwnedRegion(
        RoundRectRegion(RectFromEdges(left, top, right, bottom), ellipseWidth, ellipseHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return HandleOwnedRegion(QRegion(RectFromEdges(left, top, right, bottom), QRegion::Ellipse));
}

// The local object does the checking. Its region is copied into the new one, so its own end does
// not touch the result.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    CRgn built;
    if (!built.CreatePolygonRgn(points, count, fillMode)) {
        return nullptr;
    }
    return HandleOwnedRegion(built.Region());
}

int CombineRgn(HRGN target, HRGN a, HRGN b, int mode) {
    CRgn* region = CRgn::FromHandle(target);
    // Only the target is tested here; the method judges a and b, since b may be missing for
    // RGN_COPY.
    return region == nullptr ? ERROR : region->CombineRgn(CRgn::FromHandle(a), CRgn::FromHandle(b), mode);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    return region != nullptr && CRgn::FromHandle(region)->PtInRegion(x, y);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    return region == nullptr ? ERROR : CRgn::FromHandle(region)->OffsetRgn(dx, dy);
}

int GetRgnBox(HRGN region, LPRECT box) {
    return region == nullptr ? ERROR : CRgn::FromHandle(region)->GetRgnBox(box);
}
