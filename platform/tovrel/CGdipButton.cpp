/*
 * Draws a picture button and turns mouse input into clicks. The mouse handlers keep the hover and
 * pressed flags, StateIndex reduces these and the enabled state to one state, and OnPaint draws
 * the matching strip cell or adjusted single picture over the background saved by SetBkGnd.
 * Changes of state call Invalidate and leave the drawing to OnPaint. A click counts only when
 * press and release both reach the button and the release falls inside it.
 */
#include "CGdipButton.h"

#include "FrameSounds.h"
#include "classlib/CDC.h"
#include "classlib/WideText.h"
#include "classlib/WindowDC.h"
#include "vanthimage/PictureSource.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int kStripStates = 4;
// The values are cell positions in the strip, counted from the left; OnPaint multiplies them by
// the cell width.
enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

} // namespace

struct CGdipButton::Pictures {
    QImage standard;
    QImage alternate;
    QImage background;
};

BEGIN_MESSAGE_MAP(CGdipButton, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CGdipButton::CGdipButton() : m_pictures(std::make_unique<Pictures>()) {}

// The window goes while the pictures still exist, since members are destroyed only after this
// body.
CGdipButton::~CGdipButton() {
    DestroyWindow();
}

BOOL CGdipButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, caption, style, rect, parent, id);
}

bool CGdipButton::LoadStdImage(LPCWSTR path, bool fitToPicture) {
    return LoadPicture(path, fitToPicture, false);
}

bool CGdipButton::LoadAltImage(LPCWSTR path, bool fitToPicture) {
    return LoadPicture(path, fitToPicture, true);
}

bool CGdipButton::LoadPicture(LPCWSTR path, bool fitToPicture, bool alternate) {
    QImage& target = alternate ? m_pictures->alternate : m_pictures->standard;
    // The old picture is dropped first, so a failed load does not leave it in use.
    target = QImage();
    if (path == nullptr) {
        return false;
    }
    target = VanthImage::DecodePicture(
        VanthImage::ReadFilePicture(orvanta::frame::FrameSounds::Instance().AssetFolder(), path));
    if (target.isNull()) {
        return false;
    }
    if (fitToPicture && GetSafeHwnd() != nullptr) {
        // The type in force now decides the size: a 200 by 30 picture makes a 50 by 30 button as a
        // strip and a 200 by 30 one as a single picture. Call SetButtonType before a fitting load.
        const int states = m_type == GDIP_BUTTON_SINGLE ? 1 : kStripStates;
        SetWindowPos(nullptr, 0, 0, target.width() / states, target.height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate(FALSE);
    return true;
}

void CGdipButton::EnableButton(bool enable) {
    EnableWindow(enable ? TRUE : FALSE);
    Invalidate(FALSE);
}

void CGdipButton::EnableToggle(bool toggle) {
    m_toggle = toggle;
    m_toggled = false;
    Invalidate(FALSE);
}

void CGdipButton::SetToggled(bool toggled) {
    if (m_toggle && m_toggled != toggled) {
        m_toggled = toggled;
        Invalidate(FALSE);
    }
}

void CGdipButton::SetBkGnd(CDC* dc) {
    const QImage* surface = dc != nullptr ? dc->Surface() : nullptr;
    if (surface == nullptr || GetSafeHwnd() == nullptr) {
        return;
    }
    RECT place;
    GetWindowRect(&place);
    if (CWnd* parent = GetParent()) {
        parent->ScreenToClient(&place);
    }
    // Maps the parent's logical position to a surface pixel: left 20 with window origin 0 and
    // viewport origin 5 gives x 25. The copy is a snapshot, so it has to be taken again when the
    // button moves or the parent's picture changes.
    const int x = place.left - dc->GetWindowOrg().x + dc->GetViewportOrg().x;
    const int y = place.top - dc->GetWindowOrg().y + dc->GetViewportOrg().y;
    m_pictures->background = surface->copy(x, y, place.right - place.left, place.bottom - place.top);
    Invalidate(FALSE);
}

void CGdipButton::SetButtonType(int type) {
    m_type = type == GDIP_BUTTON_SINGLE ? GDIP_BUTTON_SINGLE : GDIP_BUTTON_STRIP;
    Invalidate(FALSE);
}

int CGdipButton::StateIndex() const {
    if (!IsWindowEnabled()) {
        return Disabled;
    }
    // A press dragged off the button shows Normal, and shows Pressed again when the pointer
    // returns.
    if (m_pressed && m_hover) {
        return Pressed;
    }
    return m_hover ? Hover : Normal;
}

void CGdipButton::OnPaint() {
    CPaintDC dc(this);
    QImage* surface = dc.Surface();
    if (surface == nullptr) {
        return;
    }
    QPainter painter(surface);
    const QRect area(0, 0, surface->width(), surface->height());
    if (!m_pictures->background.isNull()) {
        painter.drawImage(0, 0, m_pictures->background);
    } else {
        // Source mode overwrites the old pixels with transparent ones; the usual blending would
        // leave them as they were.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const bool showAlternate = m_toggle && m_toggled && !m_pictures->alternate.isNull();
    const QImage& picture = showAlternate ? m_pictures->alternate : m_pictures->standard;
    if (picture.isNull()) {
        return;
    }
    const int state = StateIndex();
    if (m_type == GDIP_BUTTON_SINGLE) {
        painter.setOpacity(state == Disabled ? 0.45 : 1.0);
        // The pressed picture keeps its full size and moves one pixel right and down, so its last
        // row and column fall outside the surface.
        const int shift = state == Pressed ? 1 : 0;
        painter.drawImage(QRect(shift, shift, area.width(), area.height()), picture);
        return;
    }
    // The division rounds down: a 202 pixel strip has cells of 50, and its last two columns are
    // not drawn.
    const int cell = picture.width() / kStripStates;
    painter.drawImage(QRect(0, 0, area.width(), area.height()), picture,
                      QRect(state * cell, 0, cell, picture.height()));
}

BOOL CGdipButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CGdipButton::OnLButtonDown(UINT, CPoint) {
    m_pressed = true;
    m_hover = true;
    // Capture keeps moves and the release coming here after the pointer has left the button.
    SetCapture();
    Invalidate(FALSE);
}

void CGdipButton::OnLButtonUp(UINT, CPoint point) {
    // Read before the capture is released, because OnCaptureChanged clears the flag.
    const bool click = m_pressed;
    m_pressed = false;
    if (GetCapture() == this) {
        ReleaseCapture();
    }
    RECT client;
    GetClientRect(&client);
    const bool inside = CRect(client).PtInRect(point);
    Invalidate(FALSE);
    if (!click || !inside || !IsWindowEnabled()) {
        return;
    }
    // The toggle changes before the parent is told, so its handler sees the new state in
    // IsToggled. No member is touched after the message is sent.
    if (m_toggle) {
        m_toggled = !m_toggled;
    }
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}

void CGdipButton::OnMouseMove(UINT, CPoint point) {
    RECT client;
    GetClientRect(&client);
    const bool inside = CRect(client).PtInRect(point);
    if (inside != m_hover) {
        m_hover = inside;
        Invalidate(FALSE);
    }
}

void CGdipButton::OnMouseLeave() {
    // While pressed, hover is left to OnMouseMove, which tests the position itself.
    if (!m_pressed && m_hover) {
        m_hover = false;
        Invalidate(FALSE);
    }
}

void CGdipButton::OnCaptureChanged(CWnd*) {
    // Losing the capture cancels the press, so a later release is no click.
    m_pressed = false;
    Invalidate(FALSE);
}
