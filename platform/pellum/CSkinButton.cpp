/*
 * Draws a push button from a strip holding one picture per state. SetButtonImage loads the strip
 * and counts its cells; size and shape are fitted there if the window exists, or in
 * PreSubclassWindow if it comes later, so either order works. DrawItem paints from back to front:
 * the parent's picture, the face for the state, then the caption. The mouse handlers keep the
 * hover flag that DrawFace reads, since the item state passed to DrawItem is not used for
 * hovering.
 */
#include "CSkinButton.h"

#include "CSkinResourceManager.h"
#include "SkinPainter.h"

#include "classlib/Library.h"
#include "classlib/ResourceAccess.h"
#include "resources/ResourceRegistry.h"

#include <QImage>
#include <QRegion>

#include <climits>
#include <cstdio>
#include <span>

namespace {

constexpr COLORREF DefaultTextColour = RGB(20, 32, 56);
constexpr COLORREF DisabledTextColour = RGB(140, 146, 156);
// Includes full alpha, so only opaque magenta matches. ApplyShape also writes it into transparent
// pixels to mark them as outside the shape.
constexpr QRgb KeyColour = 0xFFFF00FF;

// The values are cell positions in the strip, and DrawFace compares them with the cell count to
// see whether the strip has that state.
enum StateCell { NormalCell = 0, HoverCell = 1, PressedCell = 2, DisabledCell = 3, FocusCell = 4 };

// The most cells, five down to one, of equal width that make up the strip.
int StateCountOf(int width) {
    // Width 64 gives 4 cells (64 % 5 is 4, 64 % 4 is 0) and 63 gives 3. The largest count wins, so
    // a strip 60 wide is always read as five cells of 12, even if it was drawn as three of 20.
    for (int count = 5; count > 1; --count) {
        if (width % count == 0) {
            return count;
        }
    }
    return 1;
}

// The strip with its key-coloured pixels transparent; null when the resource is not a usable picture.
// A resource module's handle (Library.h) reads the module's BITMAP; any other the compiled-in one.
std::span<const std::byte> StripBytes(UINT bitmapId, HINSTANCE instance) {
    if (ResourceModuleOf(instance) == nullptr) {
        return orvanta::resources::Find("BITMAP", bitmapId);
    }
    const HRSRC found = FindResource(instance, MAKEINTRESOURCE(static_cast<WORD>(bitmapId)), u"BITMAP");
    const auto* bytes = static_cast<const std::byte*>(LockResource(LoadResource(instance, found)));
    // A missing resource becomes an empty span, which LoadStrip reports as no picture. The span
    // only points at the resource's bytes; nothing is copied here.
    return bytes == nullptr ? std::span<const std::byte>()
                            : std::span(bytes, SizeofResource(instance, found));
}

QImage LoadStrip(UINT bitmapId, HINSTANCE instance) {
    const auto bytes = StripBytes(bitmapId, instance);
    QImage image;
    // QImage::fromData takes its length as an int, so a larger resource is refused instead of
    // having its size cut.
    if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX)) {
        image =
            QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    if (image.isNull() || !IsWithinBitmapLimits(image.width(), image.height())) {
        std::fprintf(stderr, "pellum: no button picture in BITMAP resource %u\n", bitmapId);
        return {};
    }
    // The key colour is cleared here, before any stretching, so smooth scaling does not blend
    // magenta into the edges. In the premultiplied format 0 is a fully transparent pixel.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == KeyColour) {
                row[x] = 0;
            }
        }
    }
    return image;
}

// Washed out towards a light grey, alpha kept.
QImage Greyed(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            // One part the pixel's own grey to two parts light grey 200, the latter scaled by
            // alpha because the pixels are premultiplied. An opaque black pixel becomes (0 + 400)
            // / 3 = 133, an opaque white one (255 + 400) / 3 = 218, and a transparent one stays 0.
            const int grey = (qGray(row[x]) + 2 * alpha * 200 / 255) / 3;
            row[x] = qRgba(grey, grey, grey, alpha);
        }
    }
    return image;
}

} // namespace

// states must be at least 1 before CellSize is called, as it divides by it; SetButtonImage fills
// it from StateCountOf, which never returns less.
struct CSkinButton::Skin {
    QImage strip;
    int states = 0;
    bool expand = false;
    bool transparent = false;

    QSize CellSize() const { return QSize(strip.width() / states, strip.height()); }
    QImage Cell(int index, QSize size) const {
        // The cell is cut out before it is scaled, so its neighbours cannot bleed in at the edges.
        // In a strip 300 wide with five cells, cell 2 starts at x = 120 and is 60 wide.
        const QImage cell =
            strip.copy(index * CellSize().width(), 0, CellSize().width(), CellSize().height());
        return cell.size() == size ? cell
                                   : cell.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
};

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CSkinButton::CSkinButton() : m_textColour(DefaultTextColour) {}

// Defined here, where Skin is a complete type, because the unique_ptr needs that to delete it.
CSkinButton::~CSkinButton() = default;

BOOL CSkinButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The type bits are cleared first, since button types are values of one field and not flags
    // that can be added together.
    return CButton::Create(caption, (style & ~BS_TYPEMASK) | BS_OWNERDRAW | WS_CHILD, rect, parent, id);
}

bool CSkinButton::SetButtonImage(UINT bitmapId, HINSTANCE instance, bool expandImage, bool transparent) {
    QImage strip = LoadStrip(bitmapId, instance);
    if (strip.isNull()) {
        // A failed load also drops the earlier strip, so the button goes back to the skin's own
        // face.
        m_skin.reset();
    } else {
        m_skin = std::make_unique<Skin>(Skin{strip, StateCountOf(strip.width()), expandImage, transparent});
    }
    // Without a window only the skin is stored. With one, the size is fitted before the shape,
    // because the shape is cut to the client area.
    if (GetSafeHwnd() != nullptr) {
        FitToStrip();
        ApplyShape();
        Invalidate(FALSE);
    }
    return m_skin != nullptr;
}

void CSkinButton::SetButtonColor(COLORREF textColour) {
    m_textColour = textColour;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

int CSkinButton::GetStateCount() const {
    return m_skin ? m_skin->states : 0;
}

LRESULT CSkinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        PreSubclassWindow();
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CSkinButton::PreSubclassWindow() {
    BecomeOwnerDrawn();
    FitToStrip();
    ApplyShape();
}

void CSkinButton::FitToStrip() {
    // With expand set the cells are stretched to the button instead, so its size is left alone.
    if (m_skin && !m_skin->expand) {
        const QSize cell = m_skin->CellSize();
        SetWindowPos(nullptr, 0, 0, cell.width(), cell.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CSkinButton::ApplyShape() {
    if (!m_skin || !m_skin->transparent) {
        // Removes the shape an earlier transparent strip may have left, making the whole rectangle
        // the button again.
        SetWindowRgn(nullptr, TRUE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Taken at the client area's size, the size at which DrawFace scales a cell to a full item
    // rectangle, so outline and picture match. The normal cell sets the shape for every state.
    QImage normal = m_skin->Cell(NormalCell, QSize(client.Width(), client.Height()));
    for (int y = 0; y < normal.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(normal.scanLine(y));
        for (int x = 0; x < normal.width(); ++x) {
            // Only fully transparent pixels are marked; a partly transparent edge stays in the
            // shape and is blended over the parent's picture.
            row[x] = qAlpha(row[x]) == 0 ? KeyColour : row[x];
        }
    }
    HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
    // The same magenta as KeyColour in COLORREF form; the two must be changed together.
    CRgn::FromHandle(shape)->SetRegion(CreateRegionFromKey(normal, RGB(255, 0, 255)));
    SetWindowRgn(shape, TRUE);
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = drawItem != nullptr ? CDC::FromHandle(drawItem->hDC) : nullptr;
    if (dc == nullptr) {
        return;
    }
    const CRect rect(drawItem->rcItem);
    DrawParentBeneath(*dc, rect);
    DrawFace(*dc, rect, drawItem->itemState);
    DrawCaption(*dc, rect, drawItem->itemState);
}

// What the parent painted under the button shows through the face's transparent pixels.
void CSkinButton::DrawParentBeneath(CDC& dc, const CRect& rect) {
    CWnd* parent = GetParent();
    QImage* beneath = parent != nullptr ? parent->BackingImage() : nullptr;
    if (beneath == nullptr) {
        // With no parent picture to copy, a plain fill stands in so that the face has a
        // background.
        dc.FillSolidRect(&rect, RGB(240, 242, 246));
        return;
    }
    CRect place;
    // The button's corner is turned from screen to parent client coordinates, which gives the
    // place in the parent's picture where the pixels under the button begin.
    GetWindowRect(&place);
    parent->ScreenToClient(&place);
    CDC parentDc;
    parentDc.AttachImage(beneath);
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &parentDc, place.left, place.top, SRCCOPY);
    // The picture belongs to the parent, so it is detached before parentDc goes out of scope.
    parentDc.AttachImage(nullptr);
}

void CSkinButton::DrawFace(CDC& dc, const CRect& rect, UINT state) {
    // At most one of the four is true, in the order disabled, pressed, hover, focus: a disabled
    // button with the selected bit set still counts as disabled.
    const bool disabled = (state & ODS_DISABLED) != 0;
    const bool pressed = !disabled && (state & ODS_SELECTED) != 0;
    const bool hover = !disabled && !pressed && m_bHovering;
    const bool focus = !disabled && !pressed && !hover && (state & ODS_FOCUS) != 0;
    const QSize size(rect.Width(), rect.Height());
    if (!m_skin) {
        const Pellum::ButtonLook look = disabled  ? Pellum::ButtonLook::Disabled
                                        : pressed ? Pellum::ButtonLook::Pressed
                                        : hover   ? Pellum::ButtonLook::Hover
                                                  : Pellum::ButtonLook::Normal;
        // The painted face gets focus as a separate argument, so it can be passed along with
        // pressed or hover. A strip shows its focus cell only when no other state applies.
        Pellum::DrawImageOn(dc, Pellum::PaintButtonFace(size, look, (state & ODS_FOCUS) != 0), rect.left,
                            rect.top);
        return;
    }
    const int wanted = disabled  ? DisabledCell
                       : pressed ? PressedCell
                       : hover   ? HoverCell
                       : focus   ? FocusCell
                                 : NormalCell;
    // With three cells, pressed (2) has its own cell, while disabled (3) is drawn as the greyed
    // normal cell and focus (4) as the plain one. With two cells, pressed falls back to the normal
    // cell moved by one pixel.
    if (wanted < m_skin->states) {
        Pellum::DrawImageOn(dc, m_skin->Cell(wanted, size), rect.left, rect.top);
    } else if (disabled) {
        Pellum::DrawImageOn(dc, Greyed(m_skin->Cell(NormalCell, size)), rect.left, rect.top);
    } else {
        const int shift = pressed ? 1 : 0;
        Pellum::DrawImageOn(dc, m_skin->Cell(NormalCell, size), rect.left + shift, rect.top + shift);
    }
}

void CSkinButton::DrawCaption(CDC& dc, const CRect& rect, UINT state) {
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty()) {
        return;
    }
    // The device context is the caller's, so its font, background mode and text colour are put
    // back at the end.
    const int saved = dc.SaveDC();
    CFont& font = CSkinResourceManager::GetInstance()->GetDefaultFont();
    if (font.GetSafeHandle() != nullptr) {
        dc.SelectObject(&font);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor((state & ODS_DISABLED) != 0 ? DisabledTextColour : m_textColour);
    CRect box = rect;
    // The caption moves with a press even when the strip has its own pressed cell.
    if ((state & ODS_SELECTED) != 0) {
        box.OffsetRect(1, 1);
    }
    dc.DrawText(caption, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc.RestoreDC(saved);
}

void CSkinButton::SetHovering(bool hovering) {
    // Mouse moves arrive in numbers, so the button is repainted only when the state really
    // changes.
    if (hovering != m_bHovering) {
        m_bHovering = hovering;
        Invalidate(FALSE);
    }
}

// A disabled button takes no press.
void CSkinButton::OnLButtonDown(UINT flags, CPoint point) {
    if (IsWindowEnabled()) {
        m_bTracking = true;
        CButton::OnLButtonDown(flags, point);
    }
}

void CSkinButton::OnLButtonUp(UINT flags, CPoint point) {
    // Cleared before the base handler, so code that runs from it already sees the press as over.
    m_bTracking = false;
    CButton::OnLButtonUp(flags, point);
}

void CSkinButton::OnCaptureChanged(CWnd* window) {
    // Losing the capture ends a press without a button-up message, so the flag is cleared here
    // too.
    m_bTracking = false;
    CButton::OnCaptureChanged(window);
}

void CSkinButton::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // While the mouse is captured, moves also arrive from outside the button, so the point is
    // tested against the client area.
    SetHovering(client.PtInRect(point) && IsWindowEnabled());
    CButton::OnMouseMove(flags, point);
}

void CSkinButton::OnMouseLeave() {
    SetHovering(false);
    CButton::OnMouseLeave();
}

// A stretched strip's shape follows the button's size.
void CSkinButton::OnSize(UINT type, int cx, int cy) {
    CButton::OnSize(type, cx, cy);
    // Only a transparent strip has a shape to cut again; other buttons keep their full rectangle
    // at each size.
    if (m_skin && m_skin->transparent) {
        ApplyShape();
    }
}
