/*
 * Draws in the manner of a Windows device context onto a QImage, which is either attached from
 * outside or belongs to the selected bitmap. Settings live in a State that SaveDC copies and
 * RestoreDC puts back; the surface is not part of it. Shapes and text go through DcPainter, a
 * short-lived QPainter set up with the clip and origins, while raster operations, pixel access and
 * simple alpha blends work on the rows directly. Callers give logical co-ordinates, but clip and
 * pixels are in device co-ordinates. Without a surface, text can still be measured but nothing is
 * drawn.
 */
#include "CDC.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What SaveDC keeps: everything but the surface.
struct CDC::State {
    // For font, pen and brush the state keeps both the object and a copy of its values. Drawing
    // reads only the copies; the pointers serve to hand the object back from SelectObject and the
    // GetCurrent methods.
    CFont* font = nullptr;
    LOGFONTW logFont = DefaultLogFont();
    CPen* pen = nullptr;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    COLORREF penColour = 0;
    CBrush* brush = nullptr;
    // A hollow brush has no colour to paint with, so the shape and fill methods test this before
    // using brushColour.
    bool brushHollow = false;
    COLORREF brushColour = RGB(255, 255, 255);
    COLORREF textColour = 0;
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    QPoint windowOrg;
    QPoint viewportOrg;
    // The current position in logical co-ordinates, moved by MoveTo and LineTo.
    QPoint position;
    // In device co-ordinates; none: the whole surface.
    std::optional<QRegion> clip;

    // With windowOrg (10, 0) and viewportOrg (100, 50), logical (15, 5) becomes device (105, 55).
    QPoint ToDevice(int x, int y) const { return QPoint(x, y) - windowOrg + viewportOrg; }
    // The offset to add to a device point to get back: for the same origins (-90, -50), which
    // takes (105, 55) to (15, 5).
    QPoint DeviceToLogical() const { return windowOrg - viewportOrg; }
};

// A font built from a LOGFONTW together with its metrics, kept so that drawing many texts in one
// font builds it once. logFont and monochrome are the key that CurrentTextFont compares.
struct CDC::TextFont {
    LOGFONTW logFont;
    bool monochrome;
    QFont font;
    QFontMetrics metrics;
};

struct CDC::Private {
    State state;
    std::optional<TextFont> textFont;
    std::vector<State> saved;
    // Not owned: whoever attached the image must keep it alive until it is detached or the context
    // is deleted. It takes precedence over bitmap in Surface.
    QImage* attached = nullptr;
    // Gives the context a handle although it has no surface, so it can be used for measuring but
    // draws nothing.
    bool screen = false;
    // Not owned. While set, the bitmap's m_selectedInto points back to this context, and both
    // sides must be changed together.
    CBitmap* bitmap = nullptr;
    // Present only in memory contexts, where it is the surface until another bitmap is selected
    // and again when that one is forgotten. SelectObject uses it as the sign of a memory context.
    std::unique_ptr<CBitmap> defaultBitmap;
};

namespace {

constexpr QRgb OpaqueAlpha = 0xFF000000;
// Bits 16 to 23 of SRCCOPY, the part of a raster code that names the operation.
constexpr BYTE RopSourceCopy = 0xCC;

// A COLORREF has red in its lowest byte and a QRgb has blue there, so the bytes change places:
// RGB(0x12, 0x34, 0x56) is 0x00563412 and becomes 0xFF123456, with full alpha.
QRgb RawOf(COLORREF colour) {
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
QColor ColourOf(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
COLORREF ColourRefOf(QRgb raw) {
    return RGB(static_cast<BYTE>(qRed(raw)), static_cast<BYTE>(qGreen(raw)), static_cast<BYTE>(qBlue(raw)));
}

// Takes the edges in either order, with the far ones exclusive: left 10 and right 4 give a
// rectangle at 4, 6 wide. Draw3dRect relies on this for its negative sizes.
QRect RectFromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

// Both formats hold one QRgb per pixel, which the code that casts scan lines to QRgb depends on.
bool IsSurfaceFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The ternary raster operation: bit (P << 2 | S << 1 | D) of the code is the result for those inputs.
QRgb Rop3(BYTE code, QRgb pattern, QRgb source, QRgb destination) {
    QRgb result = 0;
    // Each set bit of the code adds the pixels' bits where the inputs match that index. For 0xCC
    // the set bits are 2, 3, 6 and 7, the indices with S = 1, so the result is the source.
    for (int index = 0; index < 8; ++index) {
        if ((code >> index) & 1) {
            result |= ((index & 4) ? pattern : ~pattern) & ((index & 2) ? source : ~source) &
                      ((index & 1) ? destination : ~destination);
        }
    }
    // The complements also set bits in the alpha byte; they are cut off here.
    return result & RGB_MASK;
}

// Blits with co-ordinates or sizes beyond this are refused, so no rectangle arithmetic can overflow.
constexpr int MaxBlitCoordinate = 1 << 24;

// Negative values within the limit pass, so callers test sizes for being positive themselves.
bool WithinBlitLimits(std::initializer_list<int> values) {
    return std::all_of(values.begin(), values.end(),
                       [](int value) { return value >= -MaxBlitCoordinate && value <= MaxBlitCoordinate; });
}

// Bits 2, 3, 6 and 7 are the results for S = 1, and bits 0, 1, 4 and 5 those for S = 0. If both
// sets agree, the source makes no difference. For 0xF0 both sides are 0x30, so no source is
// needed; for 0xCC they are 0x33 and 0.
bool RopUsesSource(BYTE code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// A negative count means the text ends at its null. Any other count is used as it stands, without
// looking for a null.
std::size_t LengthOf(LPCWSTR text, int count) {
    return count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<std::size_t>(count);
}

QString StringOf(LPCWSTR text, int count) {
    return QString::fromUtf16(text, static_cast<qsizetype>(LengthOf(text, count)));
}

// Qt's wrapping breaks at spaces and between ideographs, and inside a word too long for a line.
QStringList WrapParagraph(const QString& paragraph, const QFont& font, int width) {
    // A blank line must still yield one line, or it would take no height in the drawn text.
    if (paragraph.isEmpty()) {
        return {QString()};
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine, which goes on from where this line
        // ended. It is at least 1 so that a box without width still gets a usable line width.
        line.setLineWidth(std::max(width, 1));
        QString text = paragraph.mid(line.textStart(), line.textLength());
        // Spaces at the end of a line would count in its measured width and shift right-aligned
        // and centred lines.
        while (text.endsWith(u' ')) {
            text.chop(1);
        }
        lines.append(text);
    }
    layout.endLayout();
    return lines;
}

QString Elided(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width) {
        return line;
    }
    const QString dots = QStringLiteral("...");
    QString kept = line;
    // If characters and dots are all 10 wide, "abcdefgh" in 60 is shortened until three characters
    // remain: "abc...". When not even the dots fit, they are returned alone, wider than the box.
    while (!kept.isEmpty() && metrics.horizontalAdvance(kept + dots) > width) {
        // The two halves of a surrogate pair are removed together, so no half character is left
        // before the dots.
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
    }
    return kept + dots;
}

QStringList LayoutLines(const QString& text, UINT format, const QFont& font, int width) {
    QString plain = text;
    // Dropping the carriage returns makes "\r\n" count as one break. With DT_SINGLELINE the line
    // feeds go too and nothing takes their place: "a\r\nb" becomes "ab".
    plain.remove(u'\r');
    if (format & DT_SINGLELINE) {
        plain.remove(u'\n');
        return {plain};
    }
    const QStringList paragraphs = plain.split(u'\n');
    if (!(format & DT_WORDBREAK)) {
        return paragraphs;
    }
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        lines += WrapParagraph(paragraph, font, width);
    }
    return lines;
}

// The part of source that exists, and the part of dest it lands on (dest scaled from source).
struct BlitRects {
    QRect source;
    QRect dest;
};

// No value means that nothing of the source lands on dest; the callers report that as success.
std::optional<BlitRects> ClipToSource(QRect source, QRect dest, const QRect& sourceBounds) {
    const QRect kept = source & sourceBounds;
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    // Scales a source edge to a dest edge, multiplying in 64 bits since the product of two
    // permitted sizes can exceed an int. With source -2 to 7 (10 wide) and dest at 100, 20 wide,
    // source column 0 lands at 100 + 2 * 20 / 10 = 104.
    const auto scaleX = [&](int sx) {
        return dest.left() +
               static_cast<int>(static_cast<qint64>(sx - source.left()) * dest.width() / source.width());
    };
    const auto scaleY = [&](int sy) {
        return dest.top() +
               static_cast<int>(static_cast<qint64>(sy - source.top()) * dest.height() / source.height());
    };
    // The far edge is the scaled start of the next pixel less one, because QRect's corners are
    // inclusive. In the example above, kept columns 0 to 7 land on 104 to 119.
    const QRect landed(QPoint(scaleX(kept.left()), scaleY(kept.top())),
                       QPoint(scaleX(kept.right() + 1) - 1, scaleY(kept.bottom() + 1) - 1));
    // Shrinking can leave a thin strip with no pixel: one column of a source 10 wide, scaled to 2,
    // starts and ends at 0.
    if (landed.isEmpty()) {
        return std::nullopt;
    }
    return BlitRects{kept, landed};
}

// Sets full alpha and leaves the stored colour channels as they are. The image is taken by value,
// so the caller's pixels are untouched.
QImage Opaque(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[x] |= OpaqueAlpha;
        }
    }
    return image;
}

// Width 0 is Qt's cosmetic pen, one pixel wide. A style not listed in the switch is drawn solid.
QPen PenOf(int style, int width, COLORREF colour) {
    if (style == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen pen(ColourOf(colour), width <= 1 ? 0 : width);
    switch (style) {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    return pen;
}

// The region codes returned by the clip methods: empty, one rectangle, or more.
int RegionKind(const QRegion& region) {
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

// A painter on a context's surface with its clip, and its origins unless device co-ordinates are asked for.
class DcPainter {
public:
    // Device is for callers whose rectangles have already been through ToDevice; with Logical the
    // origins would be added a second time.
    enum class Space { Logical, Device };

    // Without a surface the painter stays inactive, so users test IsActive before drawing.
    explicit DcPainter(const CDC& dc, Space space = Space::Logical) {
        QImage* surface = dc.Surface();
        if (surface == nullptr || !m_painter.begin(surface)) {
            return;
        }
        const CDC::State& state = dc.m_d->state;
        // The clip is set before the translation because Qt reads a clip region in the
        // co-ordinates in force at that moment, and this one is in device co-ordinates.
        if (state.clip) {
            m_painter.setClipRegion(*state.clip);
        }
        if (space == Space::Logical) {
            // Shifts by viewportOrg - windowOrg, the same shift as ToDevice, so the painter takes
            // logical co-ordinates.
            m_painter.translate(-state.DeviceToLogical());
        }
    }

    bool IsActive() const { return m_painter.isActive(); }
    QPainter* operator->() { return &m_painter; }

    // For outlined and filled shapes. LineTo and the text methods set their own pen.
    void UsePenAndBrush(const CDC::State& state) {
        m_painter.setPen(PenOf(state.penStyle, state.penWidth, state.penColour));
        m_painter.setBrush(state.brushHollow ? QBrush(Qt::NoBrush) : QBrush(ColourOf(state.brushColour)));
    }

private:
    QPainter m_painter;
};

CDC::CDC() : m_d(std::make_unique<Private>()) {
    ResetState();
}

CDC::~CDC() {
    DeleteDC();
}

// The handle is the address of this object, which FromHandle casts back, so it is valid only as
// long as the object lives. It is null until the context has an image, a default bitmap or the
// screen mark.
HDC CDC::GetSafeHdc() const {
    if (m_d->attached == nullptr && m_d->defaultBitmap == nullptr && !m_d->screen) {
        return nullptr;
    }
    return static_cast<HDC>(static_cast<void*>(const_cast<CDC*>(this)));
}

CDC* CDC::FromHandle(HDC dc) {
    return static_cast<CDC*>(static_cast<void*>(dc));
}

// A quick test that lets callers leave out work. It compares with the clip's bounding rectangle
// only, so false does not promise that something is visible, while true means nothing is. Without
// a clip nothing counts as outside; with an empty clip everything does.
bool CDC::OutsideClip(const QRect& logical) const {
    const std::optional<QRegion>& clip = m_d->state.clip;
    return clip && !clip->boundingRect().intersects(logical.translated(-m_d->state.DeviceToLogical()));
}

// The reference is to the cached font and holds until a later call finds another LOGFONTW or a
// change between monochrome and colour bitmap, and rebuilds it.
const CDC::TextFont& CDC::CurrentTextFont() const {
    const LOGFONTW& logFont = m_d->state.logFont;
    const bool monochrome = m_d->bitmap != nullptr && m_d->bitmap->IsMonochrome();
    std::optional<TextFont>& cached = m_d->textFont;
    // The whole structure is compared byte for byte, so bytes that differ without meaning cost a
    // rebuild but never give a wrong font.
    if (!cached || cached->monochrome != monochrome ||
        std::memcmp(&cached->logFont, &logFont, sizeof logFont) != 0) {
        QFont font = QFontFromLogFont(logFont);
        // Smoothed glyph edges would bring in shades between the two colours of a monochrome
        // bitmap.
        if (monochrome) {
            font.setStyleStrategy(QFont::NoAntialias);
        }
        cached.emplace(TextFont{logFont, monochrome, font, QFontMetrics(font)});
    }
    return *cached;
}

// An image in another format is converted in place, so the caller's own image changes. Pixel
// access and the blits read its rows as QRgb and need this. Null detaches.
void CDC::AttachImage(QImage* image) {
    if (image != nullptr && !image->isNull() && !IsSurfaceFormat(image->format())) {
        *image = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    m_d->attached = image;
}

void CDC::AttachScreen() {
    m_d->screen = true;
}

// The one place that decides where drawing goes. A null attached image means no surface at all,
// even if a bitmap is selected.
QImage* CDC::Surface() const {
    if (m_d->attached != nullptr) {
        return m_d->attached->isNull() ? nullptr : m_d->attached;
    }
    return m_d->bitmap == nullptr ? nullptr : m_d->bitmap->Image();
}

// Refused if the context already has a default bitmap or an attached image. The argument is not
// used.
BOOL CDC::CreateCompatibleDC(CDC*) {
    if (m_d->defaultBitmap != nullptr || m_d->attached != nullptr) {
        return FALSE;
    }
    // The order matters: SelectObject refuses bitmaps while defaultBitmap is null, and refuses one
    // that has no handle yet, so the bitmap is stored and created before it is selected.
    m_d->defaultBitmap = std::make_unique<CBitmap>();
    m_d->defaultBitmap->CreateCompatibleBitmap(this, 1, 1);
    SelectObject(m_d->defaultBitmap.get());
    return TRUE;
}

BOOL CDC::DeleteDC() {
    // Read first, because the steps below clear what GetSafeHdc looks at.
    const bool existed = GetSafeHdc() != nullptr;
    // Unlinked before defaultBitmap is freed: the selected bitmap may be that very object, and a
    // bitmap that lives on must not point to a context that is gone.
    if (m_d->bitmap != nullptr) {
        m_d->bitmap->m_selectedInto = nullptr;
        m_d->bitmap = nullptr;
    }
    m_d->defaultBitmap.reset();
    m_d->attached = nullptr;
    m_d->screen = false;
    m_d->saved.clear();
    // The context is then as newly constructed and can be given a surface again.
    ResetState();
    return existed;
}

// The stock objects are selected after the state is replaced, so that the pointers and the copied
// values come from the same font, pen and brush. The bitmap and the saved states are left alone.
void CDC::ResetState() {
    m_d->state = State{};
    SelectStockObject(SYSTEM_FONT);
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
}

// Takes a bitmap out of the context; one that is not selected here is ignored.
void CDC::ForgetBitmap(CBitmap* bitmap) {
    if (m_d->bitmap != bitmap) {
        return;
    }
    bitmap->m_selectedInto = nullptr;
    m_d->bitmap = nullptr;
    // The default bitmap steps in so that a memory context still has a surface, unless it is the
    // one being forgotten.
    if (m_d->defaultBitmap != nullptr && bitmap != m_d->defaultBitmap.get()) {
        SelectObject(m_d->defaultBitmap.get());
    }
}

// Returns the bitmap that was selected before. Null means a refusal, but also comes back when no
// bitmap was selected until now.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Only memory contexts hold bitmaps, and a bitmap is in one context at a time.
    if (m_d->defaultBitmap == nullptr || bitmap == nullptr || bitmap->GetSafeHandle() == nullptr ||
        (bitmap->m_selectedInto != nullptr && bitmap->m_selectedInto != this)) {
        return nullptr;
    }
    CBitmap* previous = m_d->bitmap;
    // The old link is cleared before the new one is set. If the selected bitmap is selected again,
    // the other order would leave it without its link.
    if (previous != nullptr) {
        previous->m_selectedInto = nullptr;
    }
    m_d->bitmap = bitmap;
    bitmap->m_selectedInto = this;
    return previous;
}

// A null font or one without a handle leaves the current font in place. The pen and brush versions
// below follow the same rule.
CFont* CDC::SelectObject(CFont* font) {
    if (font == nullptr || font->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    State& state = m_d->state;
    CFont* previous = state.font;
    state.font = font;
    // The description is copied, so a later change to the font object shows only after it is
    // selected again.
    state.logFont = font->LogFont();
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr || pen->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    State& state = m_d->state;
    CPen* previous = state.pen;
    state.pen = pen;
    state.penStyle = pen->Style();
    state.penWidth = pen->Width();
    state.penColour = pen->Colour();
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr || brush->GetSafeHandle() == nullptr) {
        return nullptr;
    }
    State& state = m_d->state;
    CBrush* previous = state.brush;
    state.brush = brush;
    state.brushHollow = brush->IsHollow();
    state.brushColour = brush->Colour();
    return previous;
}

CGdiObject* CDC::SelectStockObject(int object) {
    return SelectGdiObject(CGdiObject::FromHandle(GetStockObject(object)));
}

// Picks the overload by the object's actual type; null matches none and gives null. A region
// becomes the clip, and null is returned since there is no previous object to hand back.
CGdiObject* CDC::SelectGdiObject(CGdiObject* object) {
    if (auto* bitmap = dynamic_cast<CBitmap*>(object)) {
        return SelectObject(bitmap);
    }
    if (auto* font = dynamic_cast<CFont*>(object)) {
        return SelectObject(font);
    }
    if (auto* pen = dynamic_cast<CPen*>(object)) {
        return SelectObject(pen);
    }
    if (auto* brush = dynamic_cast<CBrush*>(object)) {
        return SelectObject(brush);
    }
    if (auto* region = dynamic_cast<CRgn*>(object)) {
        SelectClipRgn(region);
    }
    return nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const {
    return m_d->bitmap;
}
CFont* CDC::GetCurrentFont() const {
    return m_d->state.font;
}
CPen* CDC::GetCurrentPen() const {
    return m_d->state.pen;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_d->state.brush;
}

// Like the setters after it, returns the old value so that the caller can put it back.
COLORREF CDC::SetTextColor(COLORREF colour) {
    return std::exchange(m_d->state.textColour, colour);
}
COLORREF CDC::GetTextColor() const {
    return m_d->state.textColour;
}
COLORREF CDC::SetBkColor(COLORREF colour) {
    return std::exchange(m_d->state.bkColour, colour);
}
COLORREF CDC::GetBkColor() const {
    return m_d->state.bkColour;
}

int CDC::SetBkMode(int mode) {
    // An unknown mode changes nothing and returns 0.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return std::exchange(m_d->state.bkMode, mode);
}

int CDC::GetBkMode() const {
    return m_d->state.bkMode;
}
UINT CDC::SetTextAlign(UINT align) {
    return std::exchange(m_d->state.textAlign, align);
}
UINT CDC::GetTextAlign() const {
    return m_d->state.textAlign;
}

// Affects later drawing only. The clip is kept in device co-ordinates, so it does not move with
// the origins.
CPoint CDC::SetWindowOrg(int x, int y) {
    const QPoint previous = std::exchange(m_d->state.windowOrg, QPoint(x, y));
    return CPoint(previous.x(), previous.y());
}

CPoint CDC::GetWindowOrg() const {
    return CPoint(m_d->state.windowOrg.x(), m_d->state.windowOrg.y());
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint previous = std::exchange(m_d->state.viewportOrg, QPoint(x, y));
    return CPoint(previous.x(), previous.y());
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_d->state.viewportOrg.x(), m_d->state.viewportOrg.y());
}

// Reports the clip cut to the surface, in logical co-ordinates. Without a surface the box is all
// zeros and the result NULLREGION.
int CDC::GetClipBox(LPRECT box) const {
    if (box == nullptr) {
        return ERROR;
    }
    const QImage* surface = Surface();
    const QRegion visible = surface == nullptr ? QRegion()
                            : m_d->state.clip  ? *m_d->state.clip & QRegion(surface->rect())
                                               : QRegion(surface->rect());
    // QRect's right and bottom are the last pixels inside, hence the + 1 below for a RECT, whose
    // right and bottom lie just outside.
    const QRect bounds = visible.boundingRect().translated(m_d->state.DeviceToLogical());
    *box = visible.isEmpty() ? RECT{0, 0, 0, 0}
                             : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return RegionKind(visible);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    State& state = m_d->state;
    // The corners given to QRect are inclusive, so one is taken off the far corner: 0, 0, 10, 10
    // with no origins covers pixels 0 to 9.
    const QRect rect(state.ToDevice(left, top), state.ToDevice(right, bottom) - QPoint(1, 1));
    const QImage* surface = Surface();
    // With no clip yet the surface's rectangle is the starting point, so without a surface the
    // clip becomes empty.
    const QRegion current =
        state.clip ? *state.clip : QRegion(surface == nullptr ? QRect() : surface->rect());
    state.clip = current & QRegion(rect);
    return RegionKind(*state.clip);
}

// Null removes the clip. A region is taken as device co-ordinates, without applying the origins,
// and copied, so the caller's object may change afterwards.
int CDC::SelectClipRgn(CRgn* region) {
    if (region == nullptr) {
        m_d->state.clip.reset();
        return SIMPLEREGION;
    }
    if (region->GetSafeHandle() == nullptr) {
        return ERROR;
    }
    m_d->state.clip = region->Region();
    return RegionKind(*m_d->state.clip);
}

// Returns the level to give RestoreDC for this state, counted from 1.
int CDC::SaveDC() {
    m_d->saved.push_back(m_d->state);
    return static_cast<int>(m_d->saved.size());
}

BOOL CDC::RestoreDC(int savedLevel) {
    const int count = static_cast<int>(m_d->saved.size());
    // A negative level counts back from the newest. With 3 saved states, -1 means 3 and -2 means
    // 2.
    const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
    if (level < 1 || level > count) {
        return FALSE;
    }
    // The state is copied out before the stack is cut, since the cut removes it along with every
    // later one. Restoring level 2 of 3 leaves one. The selected bitmap is not affected.
    m_d->state = m_d->saved[static_cast<std::size_t>(level - 1)];
    m_d->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    // A null rectangle does nothing, not even to the background colour.
    if (rect != nullptr) {
        FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, colour);
    }
}

// As on the platform, the colour also becomes the background colour.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    SetBkColor(colour);
    DcPainter painter(*this);
    if (painter.IsActive()) {
        // Negative sizes reach back from x and y, because RectFromEdges sorts the edges.
        painter->fillRect(RectFromEdges(x, y, x + cx, y + cy), ColourOf(colour));
    }
}

// Unlike FillSolidRect, leaves the background colour alone, and draws nothing for an empty or
// inverted rectangle or a hollow brush.
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (rect == nullptr || brush == nullptr || brush->GetSafeHandle() == nullptr || brush->IsHollow()) {
        return;
    }
    const CRect area(*rect);
    DcPainter painter(*this);
    if (painter.IsActive() && !area.IsRectEmpty()) {
        painter->fillRect(QRect(area.left, area.top, area.Width(), area.Height()), ColourOf(brush->Colour()));
    }
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (rect == nullptr) {
        return;
    }
    const CRect area(*rect);
    if (area.IsRectEmpty()) {
        return;
    }
    // Four strips one unit thick, all inside the rectangle. For 0, 0, 10, 5 they are rows 0 and 4
    // and columns 0 and 9. The corners are painted twice, which a solid colour does not show.
    const CRect edges[] = {{area.left, area.top, area.right, area.top + 1},
                           {area.left, area.bottom - 1, area.right, area.bottom},
                           {area.left, area.top, area.left + 1, area.bottom},
                           {area.right - 1, area.top, area.right, area.bottom}};
    for (const CRect& edge : edges) {
        FillRect(&edge, brush);
    }
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect != nullptr) {
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
    }
}

// Top and left edges in the first colour; right and bottom edges, with their corners, in the second.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    // The first two strips stop one short, leaving the top right and bottom left corners to the
    // second colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // A width of -1 from the far edge gives the last column inside: x = 10 and cx = 20 give edges
    // 30 and 29, so column 29. The bottom row works the same way. Afterwards the background colour
    // is bottomRight.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    DcPainter painter(*this);
    if (!painter.IsActive()) {
        return FALSE;
    }
    const QRect box = RectFromEdges(left, top, right, bottom);
    if (!box.isEmpty()) {
        painter.UsePenAndBrush(m_d->state);
        // Qt draws a one-pixel outline on the column and row just past the size it is given.
        // Reducing 10 by 10 to 9 by 9 keeps the outline on pixels 0 to 9, so the right and bottom
        // edges stay exclusive. RoundRect and Ellipse do the same.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
    }
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    DcPainter painter(*this);
    if (!painter.IsActive()) {
        return FALSE;
    }
    const QRect box = RectFromEdges(left, top, right, bottom);
    if (!box.isEmpty()) {
        painter.UsePenAndBrush(m_d->state);
        // The arguments are the full width and height of the corner ellipse while Qt takes radii,
        // so 8 becomes 4.0.
        painter->drawRoundedRect(box.adjusted(0, 0, -1, -1), std::abs(ellipseWidth) / 2.0,
                                 std::abs(ellipseHeight) / 2.0);
    }
    return TRUE;
}

BOOL CDC::RoundRect(LPCRECT rect, POINT ellipse) {
    return rect != nullptr &&
           RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    DcPainter painter(*this);
    if (!painter.IsActive()) {
        return FALSE;
    }
    const QRect box = RectFromEdges(left, top, right, bottom);
    if (!box.isEmpty()) {
        painter.UsePenAndBrush(m_d->state);
        painter->drawEllipse(box.adjusted(0, 0, -1, -1));
    }
    return TRUE;
}

// Qt joins the last point to the first. Where the outline crosses itself, areas are filled
// alternately, by the odd-even rule.
BOOL CDC::Polygon(const POINT* points, int count) {
    if (points == nullptr || count < 2) {
        return FALSE;
    }
    DcPainter painter(*this);
    if (!painter.IsActive()) {
        return FALSE;
    }
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon.append(QPoint(points[i].x, points[i].y));
    }
    painter.UsePenAndBrush(m_d->state);
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    const QPoint previous = std::exchange(m_d->state.position, QPoint(x, y));
    return CPoint(previous.x(), previous.y());
}

BOOL CDC::LineTo(int x, int y) {
    // The position moves to the end point even when there is no surface and the method returns
    // FALSE.
    const QPoint from = std::exchange(m_d->state.position, QPoint(x, y));
    const QPoint to(x, y);
    DcPainter painter(*this);
    if (!painter.IsActive()) {
        return FALSE;
    }
    const QPoint delta = to - from;
    // The length along the longer axis. From (0, 0) to (10, 4) it is 10, and the last point drawn
    // is 9/10 of the way: (9, 3.6), rounded to (9, 4). With a length of 1 only the starting pixel
    // is drawn, and with 0 none.
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    if (steps == 0) {
        return TRUE;
    }
    // The end point is not drawn: stop one step short along the longer axis.
    const QPoint last = from + QPoint(static_cast<int>(std::lround(delta.x() * (steps - 1.0) / steps)),
                                      static_cast<int>(std::lround(delta.y() * (steps - 1.0) / steps)));
    painter->setPen(PenOf(m_d->state.penStyle, m_d->state.penWidth, m_d->state.penColour));
    painter->drawLine(from, last);
    return TRUE;
}

// Returns CLR_INVALID and writes nothing if the point is off the surface or outside the clip.
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    QImage* surface = Surface();
    const QPoint point = m_d->state.ToDevice(x, y);
    if (surface == nullptr || !surface->rect().contains(point) ||
        (m_d->state.clip && !m_d->state.clip->contains(point))) {
        return CLR_INVALID;
    }
    // Writes the pixel directly without a painter, with full alpha from RawOf.
    reinterpret_cast<QRgb*>(surface->scanLine(point.y()))[point.x()] = RawOf(colour);
    return colour;
}

// Obeys the clip as SetPixel does. The alpha is dropped, so a partly transparent pixel gives its
// stored, premultiplied channels.
COLORREF CDC::GetPixel(int x, int y) const {
    const QImage* surface = Surface();
    const QPoint point = m_d->state.ToDevice(x, y);
    if (surface == nullptr || !surface->rect().contains(point) ||
        (m_d->state.clip && !m_d->state.clip->contains(point))) {
        return CLR_INVALID;
    }
    return ColourRefOf(reinterpret_cast<const QRgb*>(surface->constScanLine(point.y()))[point.x()]);
}

namespace {

// One row of a raster operation: target[x] for x in [0, count) from the pattern, source[x] (null when the
// operation uses none) and target[x] itself; every result is opaque.
using RopRow = void (*)(QRgb* target, const QRgb* source, int count, QRgb pattern, BYTE code);

// Taking the operation as a template argument lets it be compiled into the loop instead of being
// called through a pointer for each pixel. The null test stands outside the loops for the same
// reason.
template <typename Op> void ApplyRow(QRgb* target, const QRgb* source, int count, QRgb pattern, Op op) {
    if (source == nullptr) {
        for (int x = 0; x < count; ++x) {
            // Operations that complement their inputs disturb the alpha byte, so it is cut off and
            // set to opaque.
            target[x] = OpaqueAlpha | (op(pattern, 0, target[x]) & RGB_MASK);
        }
        return;
    }
    for (int x = 0; x < count; ++x) {
        target[x] = OpaqueAlpha | (op(pattern, source[x], target[x]) & RGB_MASK);
    }
}

// The common operations in their direct forms; any other code goes through Rop3, bit by bit.
template <BYTE Code> void DirectRow(QRgb* target, const QRgb* source, int count, QRgb pattern, BYTE) {
    ApplyRow(target, source, count, pattern, [](QRgb p, QRgb s, QRgb d) -> QRgb {
        // The branch is chosen at compile time, so every instance holds one operation and no test
        // per pixel.
        if constexpr (Code == 0x00) {
            return 0; // BLACKNESS
        } else if constexpr (Code == 0x11) {
            return ~(s | d); // NOTSRCERASE
        } else if constexpr (Code == 0x33) {
            return ~s; // NOTSRCCOPY
        } else if constexpr (Code == 0x44) {
            // How a code maps to its form: 0x44 has bits 2 and 6 set, the two cases with S = 1 and
            // D = 0, whatever P is.
            return s & ~d; // SRCERASE
        } else if constexpr (Code == 0x55) {
            return ~d; // DSTINVERT
        } else if constexpr (Code == 0x5A) {
            return p ^ d; // PATINVERT
        } else if constexpr (Code == 0x66) {
            return s ^ d; // SRCINVERT
        } else if constexpr (Code == 0x88) {
            return s & d; // SRCAND
        } else if constexpr (Code == 0xBB) {
            return ~s | d; // MERGEPAINT
        } else if constexpr (Code == 0xC0) {
            return p & s; // MERGECOPY
        } else if constexpr (Code == 0xCC) {
            return s; // SRCCOPY
        } else if constexpr (Code == 0xEE) {
            return s | d; // SRCPAINT
        } else if constexpr (Code == 0xF0) {
            return p; // PATCOPY
        } else if constexpr (Code == 0xFB) {
            return p | ~s | d; // PATPAINT
        } else {
            return ~QRgb{0}; // WHITENESS
        }
    });
}

// Slower, with eight bit tests per pixel, but correct for each of the 256 codes.
void GeneralRow(QRgb* target, const QRgb* source, int count, QRgb pattern, BYTE code) {
    ApplyRow(target, source, count, pattern, [code](QRgb p, QRgb s, QRgb d) { return Rop3(code, p, s, d); });
}

// Called once per blit, so the choice costs nothing per row. A code added here needs its own
// branch in DirectRow too; otherwise it would fall into the last branch and paint white.
RopRow RowFor(BYTE code) {
    switch (code) {
    case 0x00:
        return DirectRow<0x00>;
    case 0x11:
        return DirectRow<0x11>;
    case 0x33:
        return DirectRow<0x33>;
    case 0x44:
        return DirectRow<0x44>;
    case 0x55:
        return DirectRow<0x55>;
    case 0x5A:
        return DirectRow<0x5A>;
    case 0x66:
        return DirectRow<0x66>;
    case 0x88:
        return DirectRow<0x88>;
    case 0xBB:
        return DirectRow<0xBB>;
    case 0xC0:
        return DirectRow<0xC0>;
    case 0xCC:
        return DirectRow<0xCC>;
    case 0xEE:
        return DirectRow<0xEE>;
    case 0xF0:
        return DirectRow<0xF0>;
    case 0xFB:
        return DirectRow<0xFB>;
    case 0xFF:
        return DirectRow<0xFF>;
    default:
        return GeneralRow;
    }
}

// Source pixels for the dest rect: row y of the dest reads sourceTop + y - dest.top() of `pixels`, from
// column sourceLeft + x - dest.left().
struct BlitSource {
    // Null for operations that use no source. Not owned: the image must outlive the blit.
    const QImage* pixels = nullptr;
    QPoint origin; // the source pixel that lands on dest's top left
};

// Combines the source's pixels with those of the dest rect within paint. A source copy onto a surface
// with alpha keeps the source's alpha: the row is the source's, byte for byte.
void ApplyRop(QImage& surface, const QRegion& paint, const BlitSource& source, QRect dest, QRgb pattern,
              BYTE code) {
    // Only surfaces with alpha take the plain copy. On an RGB32 surface a source copy goes through
    // the row function, which forces the alpha byte to opaque.
    const bool copyRows = code == RopSourceCopy && source.pixels != nullptr &&
                          surface.format() == QImage::Format_ARGB32_Premultiplied;
    const RopRow row = RowFor(code);
    // Added to a dest position, gives the source position: with origin (5, 5) and dest at (20, 10)
    // it is (-15, -5), so dest column 22 reads source column 7.
    const QPoint shift = source.origin - dest.topLeft();
    // The region's rectangles do not overlap, so no pixel is combined twice; an inversion would
    // otherwise cancel itself. There is no bounds check here: paint must already lie within the
    // surface and dest.
    for (const QRect& part : paint) {
        const int count = part.width();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* target = reinterpret_cast<QRgb*>(surface.scanLine(y)) + part.left();
            const QRgb* from =
                source.pixels == nullptr
                    ? nullptr
                    : reinterpret_cast<const QRgb*>(source.pixels->constScanLine(y + shift.y())) +
                          part.left() + shift.x();
            if (copyRows) {
                std::memmove(target, from, static_cast<std::size_t>(count) * sizeof(QRgb));
            } else {
                row(target, from, count, pattern, code);
            }
        }
    }
}

// x * alpha / 255, rounded as the platform's painter rounds it.
inline std::uint32_t ByteMul(std::uint32_t pixel, std::uint32_t alpha) {
    // Handles two channels per multiplication, each in its own 16-bit lane: blue and red here,
    // green and alpha below. For channel 200 and alpha 128: 25600 + 100 + 128 = 25828, and
    // shifting by 8 gives 100. The largest sum, 65407, still fits its lane.
    std::uint32_t even = (pixel & 0x00FF00FF) * alpha;
    even = (even + ((even >> 8) & 0x00FF00FF) + 0x00800080) >> 8;
    std::uint32_t odd = ((pixel >> 8) & 0x00FF00FF) * alpha;
    // Not shifted down: the result already lies in the upper byte of each lane, where green and
    // alpha belong.
    odd = odd + ((odd >> 8) & 0x00FF00FF) + 0x00800080;
    return (even & 0x00FF00FF) | (odd & 0xFF00FF00);
}

// One row of premultiplied source pixels laid over the target's. Tiles and cards are mostly opaque with
// see-through corners, so opaque runs are copied whole and clear runs skipped.
void BlendRow(QRgb* target, const QRgb* from, int count) {
    int x = 0;
    while (x < count) {
        // Runs of opaque pixels are found first and copied in one go; a pixel with partial alpha
        // is blended on its own.
        const std::uint32_t alpha = from[x] >> 24;
        if (alpha == 255) {
            int end = x + 1;
            while (end < count && (from[end] >> 24) == 255) {
                ++end;
            }
            std::memcpy(target + x, from + x, static_cast<std::size_t>(end - x) * sizeof(QRgb));
            x = end;
        } else {
            if (alpha != 0) {
                // The source's channels are already multiplied by its alpha, so only the target is
                // scaled. With alpha 128, source channel 64 and target 200: 64 + 200 * 127 / 255,
                // rounded to 100, gives 164.
                target[x] = from[x] + ByteMul(target[x], 255 - alpha);
            }
            ++x;
        }
    }
}

// Premultiplied source pixels laid over the dest rect within paint, scaled by the constant alpha: what
// the painter's source-over does, without making a painter for each small picture a table draws.
void BlendRows(QImage& surface, const QRegion& paint, const BlitSource& source, QRect dest,
               BYTE constantAlpha) {
    const QPoint shift = source.origin - dest.topLeft();
    // The writable bits are asked for once, so that an image sharing its data is detached once and
    // not checked again for each row.
    uchar* const targetBits = surface.bits();
    const qsizetype targetStride = surface.bytesPerLine();
    const uchar* const sourceBits = source.pixels->constBits();
    const qsizetype sourceStride = source.pixels->bytesPerLine();
    // One row of faded source pixels, reused from row to row.
    std::vector<QRgb> faded;
    for (const QRect& part : paint) {
        const int count = part.width();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* target = reinterpret_cast<QRgb*>(targetBits + y * targetStride) + part.left();
            const QRgb* from = reinterpret_cast<const QRgb*>(sourceBits + (y + shift.y()) * sourceStride) +
                               part.left() + shift.x();
            // Fades a copy, so the source image keeps its pixels. All four channels are scaled
            // alike, which keeps them premultiplied as BlendRow expects.
            if (constantAlpha != 255) {
                faded.resize(static_cast<std::size_t>(count));
                std::transform(from, from + count, faded.begin(),
                               [constantAlpha](QRgb pixel) { return ByteMul(pixel, constantAlpha); });
                from = faded.data();
            }
            BlendRow(target, from, count);
        }
    }
}

// Whether BlendRows can read and write the pixels as they are. Other pairs of formats are left to
// the painter, which converts them.
bool BlendsDirectly(const QImage& source, const QImage& target) {
    return source.format() == QImage::Format_ARGB32_Premultiplied &&
           (target.format() == QImage::Format_ARGB32_Premultiplied ||
            target.format() == QImage::Format_RGB32);
}

} // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop) {
    // With equal sizes StretchBlt does no scaling, so both share one path.
    return StretchBlt(x, y, width, height, source, srcX, srcY, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                     int srcHeight, DWORD rop) {
    QImage* surface = Surface();
    // The low word of the raster code is not needed: SRCCOPY, 0x00CC0020, gives 0xCC.
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    // Zero and negative sizes are refused, so there is no mirroring.
    if (surface == nullptr || width <= 0 || height <= 0 ||
        !WithinBlitLimits({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) {
        return FALSE;
    }
    const State& state = m_d->state;
    QRect dest(state.ToDevice(x, y), QSize(width, height));
    BlitSource from;
    // Holds a scaled or copied piece of the source. It is declared out here because from points to
    // it until ApplyRop is done.
    std::optional<QImage> pixels;
    // The source is looked at only if the operation reads it, so a pattern fill works with a null
    // source.
    if (RopUsesSource(code)) {
        const QImage* sourceSurface = source == nullptr ? nullptr : source->Surface();
        if (sourceSurface == nullptr || srcWidth <= 0 || srcHeight <= 0) {
            return FALSE;
        }
        const QRect requested(source->m_d->state.ToDevice(srcX, srcY), QSize(srcWidth, srcHeight));
        const auto clipped = ClipToSource(requested, dest, sourceSurface->rect());
        if (!clipped) {
            // Nothing of the source exists in the requested area: the dest is left unchanged and
            // the call counts as done.
            return TRUE;
        }
        // From here dest is only the part that the source covers; the rest keeps its pixels.
        dest = clipped->dest;
        if (clipped->source.size() != dest.size()) {
            // Scales by taking the nearest pixel, without smoothing. The copy holds just the
            // clipped part, so its origin is (0, 0).
            pixels = sourceSurface->copy(clipped->source)
                         .scaled(dest.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            from = {&*pixels, QPoint(0, 0)};
        } else if (sourceSurface == surface) {
            // A blit within one surface reads the source as it was before the blit wrote anything.
            pixels = sourceSurface->copy(clipped->source);
            from = {&*pixels, QPoint(0, 0)};
        } else {
            from = {sourceSurface, clipped->source.topLeft()};
        }
    }
    // paint is cut to the surface and the clip, but dest is passed on whole, because ApplyRop
    // finds the matching source pixel from dest's top left.
    const QRect target = dest & surface->rect();
    const QRegion paint = state.clip ? *state.clip & QRegion(target) : QRegion(target);
    // A hollow brush takes part in the operation as 0 in every channel.
    const QRgb pattern = state.brushHollow ? 0 : RawOf(state.brushColour);
    ApplyRop(*surface, paint, from, dest, pattern, code);
    return TRUE;
}

// Draws the source with the pixels of keyColour left out, scaled to the dest size if necessary.
BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                         int srcHeight, UINT keyColour) {
    const QImage* sourceSurface = source == nullptr ? nullptr : source->Surface();
    if (sourceSurface == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0 ||
        !WithinBlitLimits({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) {
        return FALSE;
    }
    if (Surface() == nullptr) {
        return FALSE;
    }
    const QRect requested(source->m_d->state.ToDevice(srcX, srcY), QSize(srcWidth, srcHeight));
    const auto clipped = ClipToSource(requested, QRect(m_d->state.ToDevice(x, y), QSize(width, height)),
                                      sourceSurface->rect());
    // The clipped dest is in device co-ordinates while OutsideClip expects logical ones, so the
    // origins are taken off again.
    if (!clipped || OutsideClip(clipped->dest.translated(m_d->state.DeviceToLogical()))) {
        return TRUE;
    }
    DcPainter painter(*this, DcPainter::Space::Device);
    if (!painter.IsActive()) {
        return FALSE;
    }
    // The attached image is tested first because it takes precedence over a bitmap in Surface too.
    // A bitmap supplies a mask of its whole image, from which the clipped part is drawn; for an
    // attached image only the clipped part is copied and masked.
    if (source->m_d->attached == nullptr && source->m_d->bitmap != nullptr) {
        painter->drawImage(clipped->dest, source->m_d->bitmap->KeyedMask(keyColour), clipped->source);
    } else {
        painter->drawImage(clipped->dest, KeyedMaskOf(sourceSurface->copy(clipped->source), keyColour));
    }
    return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                     int srcHeight, BLENDFUNCTION blend) {
    // Three ways lead to the surface: BlendRows for a premultiplied source at its own size, the
    // painter straight from the source for other formats at their own size, and the painter from a
    // copy when scaling, blending within one surface or ignoring the source's alpha.
    const QImage* sourceSurface = source == nullptr ? nullptr : source->Surface();
    if (sourceSurface == nullptr || blend.BlendOp != AC_SRC_OVER || width <= 0 || height <= 0 ||
        srcWidth <= 0 || srcHeight <= 0 ||
        !WithinBlitLimits({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) {
        return FALSE;
    }
    if (Surface() == nullptr) {
        return FALSE;
    }
    const QRect requested(source->m_d->state.ToDevice(srcX, srcY), QSize(srcWidth, srcHeight));
    const auto clipped = ClipToSource(requested, QRect(m_d->state.ToDevice(x, y), QSize(width, height)),
                                      sourceSurface->rect());
    if (!clipped || OutsideClip(clipped->dest.translated(m_d->state.DeviceToLogical()))) {
        return TRUE;
    }
    // The source's own alpha at its own size is laid straight from the source, unless it is this surface.
    const bool fromSource = (blend.AlphaFormat & AC_SRC_ALPHA) &&
                            clipped->source.size() == clipped->dest.size() && sourceSurface != Surface();
    if (fromSource && BlendsDirectly(*sourceSurface, *Surface())) {
        // BlendRows does no bounds check, so the area is cut to the surface first; dest itself
        // stays whole to keep source and dest aligned.
        const QRect target = clipped->dest & Surface()->rect();
        const std::optional<QRegion>& clip = m_d->state.clip;
        BlendRows(*Surface(), clip ? *clip & QRegion(target) : QRegion(target),
                  {sourceSurface, clipped->source.topLeft()}, clipped->dest, blend.SourceConstantAlpha);
        return TRUE;
    }
    DcPainter painter(*this, DcPainter::Space::Device);
    if (!painter.IsActive()) {
        return FALSE;
    }
    // Turns 0 to 255 into the painter's 0.0 to 1.0; 255 leaves the source's own alpha unchanged.
    painter->setOpacity(blend.SourceConstantAlpha / 255.0);
    if (fromSource) {
        painter->drawImage(clipped->dest.topLeft(), *sourceSurface, clipped->source);
        return TRUE;
    }
    QImage pixels = sourceSurface->copy(clipped->source);
    // Without AC_SRC_ALPHA the source's alpha byte is to be ignored, so it is set to opaque before
    // the painter can apply it.
    if (!(blend.AlphaFormat & AC_SRC_ALPHA)) {
        pixels = Opaque(std::move(pixels));
    }
    painter->drawImage(clipped->dest, pixels);
    return TRUE;
}

// A negative count is refused here, not read as null-terminated as DrawText does; the overload
// without a count measures the text itself.
BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count) {
    if (text == nullptr || count < 0 || Surface() == nullptr) {
        return FALSE;
    }
    const State& state = m_d->state;
    const TextFont& textFont = CurrentTextFont();
    const QFontMetrics& metrics = textFont.metrics;
    int baseline = y + metrics.ascent();
    // TA_BASELINE includes the bit of TA_BOTTOM, so the masked value is compared whole. With
    // ascent 12, descent 4 and y = 100 the baseline is 112 for top, 100 for baseline and 96 for
    // bottom alignment.
    switch (state.textAlign & TA_BASELINE) {
    case TA_BASELINE:
        baseline = y;
        break;
    case TA_BOTTOM:
        baseline = y - metrics.descent();
        break;
    default:
        break;
    }
    // A line wholly above or below the clip draws nothing: it is not laid out. Half a line's margin
    // covers glyphs reaching past the font's ascent or descent.
    const int margin = metrics.height() / 2;
    // The width is not known yet, so the rectangle spans the whole permitted range sideways and
    // only the height decides.
    if (OutsideClip(QRect(QPoint(-MaxBlitCoordinate, baseline - metrics.ascent() - margin),
                          QPoint(MaxBlitCoordinate, baseline + metrics.descent() + margin)))) {
        return TRUE;
    }
    DcPainter painter(*this);
    if (!painter.IsActive()) {
        return FALSE;
    }
    const QString line = StringOf(text, count);
    const int width = metrics.horizontalAdvance(line);
    int left = x;
    // TA_CENTER includes the bit of TA_RIGHT, so here too the masked value is compared as a whole.
    switch (state.textAlign & TA_CENTER) {
    case TA_CENTER:
        left -= width / 2;
        break;
    case TA_RIGHT:
        left -= width;
        break;
    default:
        break;
    }
    // The background covers the text's advance width and the font's height, and is painted before
    // the glyphs so that it lies beneath them.
    if (state.bkMode == OPAQUE) {
        painter->fillRect(QRect(left, baseline - metrics.ascent(), width, metrics.height()),
                          ColourOf(state.bkColour));
    }
    painter->setFont(textFont.font);
    painter->setPen(ColourOf(state.textColour));
    painter->drawText(QPoint(left, baseline), line);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCWSTR text) {
    return text != nullptr && TextOut(x, y, text, static_cast<int>(LengthOf(text, -1)));
}

// Splits the text into lines, trims them, then measures or paints. The result is the height from
// the top of the box to the bottom of the text. The context's text alignment and current position
// play no part.
int CDC::DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (text == nullptr || rect == nullptr) {
        return 0;
    }
    const State& state = m_d->state;
    const TextFont& textFont = CurrentTextFont();
    const QFont& font = textFont.font;
    const QFontMetrics& metrics = textFont.metrics;
    const CRect box(*rect);
    const int lineHeight = metrics.height();
    // Lines are wrapped to the width of the box passed in, also for DT_CALCRECT.
    QStringList lines = LayoutLines(StringOf(text, count), format, font, box.Width());
    if ((format & DT_EDITCONTROL) && !(format & (DT_SINGLELINE | DT_CALCRECT))) {
        // A multi-line edit shows no partly visible last line.
        const int visible = std::max(1, box.Height() / std::max(lineHeight, 1));
        while (lines.size() > visible) {
            lines.removeLast();
        }
    }
    // Runs after wrapping and before measuring, so DT_CALCRECT reports the shortened lines.
    if (format & DT_END_ELLIPSIS) {
        for (QString& line : lines) {
            line = Elided(line, metrics, box.Width());
        }
    }
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    // Only measures: right and bottom are moved to fit the widest line and all lines, left and top
    // stay, and nothing is painted.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    int top = box.top;
    // Vertical placement applies to single-line text only; otherwise the text starts at the top of
    // the box.
    const bool placedVertically = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    if (placedVertically) {
        // With the box from 10 to 40 and a line height of 16, centring gives 10 + 14 / 2 = 17 and
        // the bottom gives 24. The centred text then returns 17 - 10 + 16 = 23.
        top = (format & DT_BOTTOM) ? box.bottom - lineHeight : box.top + (box.Height() - lineHeight) / 2;
    }
    // Skips the painting but returns the same height as if it had been done, so a caller that
    // stacks texts by the result is not affected by the clip.
    if (!(format & DT_NOCLIP) && OutsideClip(QRect(box.left, box.top, box.Width(), box.Height()))) {
        return placedVertically ? top - box.top + textHeight : textHeight;
    }
    DcPainter painter(*this);
    if (painter.IsActive()) {
        if (!(format & DT_NOCLIP)) {
            // Intersecting keeps the context's own clip in force; replacing it would let the text
            // out of it.
            painter->setClipRect(QRect(box.left, box.top, box.Width(), box.Height()), Qt::IntersectClip);
        }
        painter->setFont(font);
        painter->setPen(ColourOf(state.textColour));
        for (int i = 0; i < lines.size(); ++i) {
            const int width = metrics.horizontalAdvance(lines[i]);
            // DT_RIGHT wins if DT_CENTER is set as well. A centred line wider than the box reaches
            // out on both sides.
            const int left = (format & DT_RIGHT)    ? box.right - width
                             : (format & DT_CENTER) ? box.left + (box.Width() - width) / 2
                                                    : box.left;
            const int lineTop = top + i * lineHeight;
            if (state.bkMode == OPAQUE) {
                painter->fillRect(QRect(left, lineTop, width, lineHeight), ColourOf(state.bkColour));
            }
            // Qt places text by its baseline, so the ascent is added to the top of the line.
            painter->drawText(QPoint(left, lineTop + metrics.ascent()), lines[i]);
        }
    }
    return placedVertically ? top - box.top + textHeight : textHeight;
}

// Needs no surface, only the font. Line breaks are not interpreted: the height is that of one
// line.
CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
    if (text == nullptr || count < 0) {
        return CSize();
    }
    const QFontMetrics& metrics = CurrentTextFont().metrics;
    return CSize(metrics.horizontalAdvance(StringOf(text, count)), metrics.height());
}

CSize CDC::GetTextExtent(LPCWSTR text) const {
    return text == nullptr ? CSize() : GetTextExtent(text, static_cast<int>(LengthOf(text, -1)));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
    if (metrics == nullptr) {
        return FALSE;
    }
    // Figures about size come from the font actually built; weight, style, pitch and character set
    // are repeated from what was asked for in the LOGFONTW.
    const LOGFONTW& logFont = m_d->state.logFont;
    const TextFont& textFont = CurrentTextFont();
    const QFont& font = textFont.font;
    const QFontMetrics& fontMetrics = textFont.metrics;
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = fontMetrics.height();
    metrics->tmAscent = fontMetrics.ascent();
    metrics->tmDescent = fontMetrics.descent();
    // The part of the height beyond the font's pixel size, never below 0: height 19 with pixel
    // size 16 gives 3.
    metrics->tmInternalLeading = std::max(0, fontMetrics.height() - font.pixelSize());
    metrics->tmExternalLeading = std::max(0, fontMetrics.leading());
    metrics->tmAveCharWidth = fontMetrics.averageCharWidth();
    metrics->tmMaxCharWidth = fontMetrics.maxWidth();
    // FW_DONTCARE is a request, not a weight, so it is reported as normal.
    metrics->tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    // The character range and the default and break characters are fixed values, not read from the
    // font.
    metrics->tmFirstChar = u' ';
    metrics->tmLastChar = u'\xFFFF';
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    metrics->tmItalic = logFont.lfItalic;
    metrics->tmUnderlined = logFont.lfUnderline;
    metrics->tmStruckOut = logFont.lfStrikeOut;
    metrics->tmPitchAndFamily = logFont.lfPitchAndFamily;
    metrics->tmCharSet = logFont.lfCharSet;
    return TRUE;
}

// Null comes back for a null context and for a refused object, and also after a region has been
// selected as the clip, so null alone does not mean failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    CDC* context = CDC::FromHandle(dc);
    if (context == nullptr) {
        return nullptr;
    }
    CGdiObject* previous = context->SelectGdiObject(CGdiObject::FromHandle(object));
    return previous == nullptr ? nullptr : previous->GetSafeHandle();
}

BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int count, SIZE* size) {
    CDC* context = CDC::FromHandle(dc);
    // All arguments are checked before anything is written, so size keeps its value when the
    // result is FALSE.
    if (context == nullptr || text == nullptr || size == nullptr || count < 0) {
        return FALSE;
    }
    *size = context->GetTextExtent(text, count);
    return TRUE;
}
