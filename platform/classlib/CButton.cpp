/*
 * Implements the button window class on top of Qt: MakeWidget picks a Qt widget from the style's
 * type bits, and DefWindowProc translates button messages to that widget. Native buttons report
 * clicks through Qt's clicked signal. Owner-drawn ones have a plain widget instead, so
 * OwnerDrawnInput follows the mouse itself and DrawOwnerDrawn asks the parent to paint. Both ways
 * end in NotifyParent with BN_CLICKED. Check state lives in the widget, not in CButton, and is
 * read and written through BM_GETCHECK and BM_SETCHECK.
 */
#include "CButton.h"

#include "ControlSupport.h"
#include "QtText.h"
#include "WindowDC.h"
#include "WndPrivate.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

DWORD KindOf(DWORD style) {
    return style & BS_TYPEMASK;
}

bool IsAutomatic(DWORD kind) {
    return kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
}

bool IsRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// The radio buttons of the group `button` belongs to (itself included), in creation order.
std::vector<CWnd*> RadioGroupOf(CWnd& button) {
    std::vector<CWnd*> group;
    CWnd* parent = button.GetParent();
    if (parent == nullptr) {
        return group;
    }
    // Whether the group being collected is the one asked for; it decides if the next WS_GROUP
    // window ends the search or restarts it.
    bool containsButton = false;
    for (QWidget* sibling : parent->Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* window = WndOfWidget(sibling);
        if (window == nullptr || window->Widget()->isWindow()) {
            continue;
        }
        // With A (WS_GROUP), B, C (WS_GROUP), D, a search for D drops A and B at C and returns C
        // and D, while a search for A stops at C. A window of another kind with WS_GROUP divides
        // groups too.
        if ((window->GetStyle() & WS_GROUP) != 0 && !group.empty()) {
            if (containsButton) {
                break;
            }
            group.clear();
        }
        if (window->WindowClassName().CompareNoCase(WC_BUTTON) == 0 && IsRadio(KindOf(window->GetStyle()))) {
            group.push_back(window);
            containsButton = containsButton || window == &button;
        }
    }
    return containsButton ? group : std::vector<CWnd*>{};
}

// A check box or radio button whose click changes its state only in the AUTO styles.
template <class Base> class StatefulButton : public Base {
public:
    // Keeps the handle rather than the CWnd, which is looked up again when a click needs it.
    StatefulButton(HWND window, DWORD kind, QWidget* parent) : Base(parent), m_window(window), m_kind(kind) {}

protected:
    void nextCheckState() override {
        // Qt still emits clicked, so the parent gets BN_CLICKED and can set the state itself.
        if (!IsAutomatic(m_kind)) {
            return;
        }
        if (!IsRadio(m_kind)) {
            Base::nextCheckState();
            return;
        }
        CWnd* self = CWnd::FromHandle(m_window);
        for (CWnd* member : self != nullptr ? RadioGroupOf(*self) : std::vector<CWnd*>{}) {
            // Qt's own exclusion is switched off in MakeWidget, so this loop is what clears the
            // rest of the group. Going by message lets each member's window procedure see the
            // change.
            member->SendMessage(BM_SETCHECK, member == self ? BST_CHECKED : BST_UNCHECKED);
        }
        // Covers the empty group, when the button has no window object or no parent.
        this->setChecked(true);
    }
    void paintEvent(QPaintEvent* event) override {
        ApplyColours(*this, AskParentColours(m_window, WM_CTLCOLORSTATIC), QPalette::Window,
                     QPalette::WindowText);
        Base::paintEvent(event);
    }

private:
    HWND m_window;
    DWORD m_kind;
};

// An owner-drawn button shows its backing image; it keeps its pressed and checked state itself so that
// the state stays with the window when another object takes it over.
class OwnerDrawnButton : public CWndWidget {
public:
    using CWndWidget::CWndWidget;
    // Stays set while the pointer is dragged off the button; pointerInside then tells whether a
    // release would count as a click.
    bool pressed = false;
    bool pointerInside = false;
    int check = BST_UNCHECKED;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            // The disabled state is part of what DrawItem is told, so the picture has to be drawn
            // anew.
            if (CWnd* window = WndOfWidget(this)) {
                window->Invalidate(FALSE);
            }
        }
        CWndWidget::changeEvent(event);
    }
};

// Null for a button of any other kind, which is how the code below tells the two apart.
OwnerDrawnButton* OwnerDrawnOf(const CWnd& window) {
    return dynamic_cast<OwnerDrawnButton*>(window.Widget());
}

CString CaptionOf(const CWnd& window) {
    CString caption;
    window.GetWindowText(caption);
    return caption;
}

// An owner-drawn widget matches neither case and is left as it is: its caption is up to whoever
// draws it.
void SetCaption(QWidget* widget, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
}

} // namespace

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

QWidget* CButton::MakeWidget(QWidget* parent) {
    const HWND handle = GetSafeHwnd();
    const DWORD kind = KindOf(GetStyle());
    if (kind == BS_OWNERDRAW) {
        return new OwnerDrawnButton(handle, parent);
    }
    if (kind == BS_GROUPBOX) {
        auto* group = new QGroupBox(ToQString(CaptionOf(*this)), parent);
        // Lets clicks through to the controls the box surrounds.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    QAbstractButton* button = nullptr;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE) {
        auto* box = new StatefulButton<QCheckBox>(handle, kind, parent);
        box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
        button = box;
    } else if (IsRadio(kind)) {
        button = new StatefulButton<QRadioButton>(handle, kind, parent);
        // Qt would treat all radio buttons of one parent as a single group and ignore the
        // divisions made by WS_GROUP.
        button->setAutoExclusive(false);
    } else {
        // Each remaining type, BS_PUSHBUTTON and BS_DEFPUSHBUTTON among them, becomes a push
        // button.
        button = new QPushButton(parent);
    }
    // The lambda captures the handle and not this, so it does not depend on the CButton object
    // outliving the widget.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handle] { NotifyParent(handle, BN_CLICKED); });
    SetCaption(button, ToQString(CaptionOf(*this)));
    return button;
}

// Swaps the widget of a living push button for an owner-drawn one under the same handle, carrying
// over place, enabled state, stacking and visibility. False, with nothing changed, for other types
// or before the widget exists.
bool CButton::BecomeOwnerDrawn() {
    QWidget* native = Widget();
    const DWORD kind = KindOf(GetStyle());
    if (native == nullptr || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON)) {
        return false;
    }
    auto& d = WndAccess::Of(*this);
    // From here on KindOf(GetStyle()) yields BS_OWNERDRAW, in step with the new widget.
    d.style = (d.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    auto* drawn = new OwnerDrawnButton(GetSafeHwnd(), native->parentWidget());
    drawn->setProperty("orvantaHwnd", native->property("orvantaHwnd"));
    drawn->setGeometry(native->geometry());
    drawn->setEnabled(native->isEnabled());
    drawn->stackUnder(native);
    d.filter = new WndEventFilter(GetSafeHwnd(), drawn);
    drawn->installEventFilter(d.filter);
    // isHidden is the widget's own flag and does not depend on the parent being shown. It is read
    // now because the native widget is about to be deleted.
    const bool hidden = native->isHidden();
    // Repointed before the delete, so that the window never refers to a destroyed widget.
    d.widget = drawn;
    delete native;
    // Qt keeps a child added to a visible parent hidden until it is shown explicitly, so this is
    // needed for a visible button too.
    drawn->setHidden(hidden);
    Invalidate(FALSE);
    return true;
}

bool CButton::IsOwnerDrawn() const {
    return OwnerDrawnOf(*this) != nullptr;
}

int CButton::GetCheck() const {
    // Asked by message so that a window procedure that handles BM_GETCHECK can answer; the cast is
    // there because SendMessage is not const.
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = Widget();
    switch (message) {
    case WM_SETTEXT: {
        const LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
        SetCaption(widget, ToQString(reinterpret_cast<LPCWSTR>(lParam)));
        if (IsOwnerDrawn()) {
            // The widget holds no text of its own, so only a repaint can show the new caption.
            Invalidate(FALSE);
        }
        return result;
    }
    case BM_GETCHECK:
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            return box->checkState() == Qt::Checked            ? BST_CHECKED
                   : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                               : BST_UNCHECKED;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        }
        return IsOwnerDrawn() ? OwnerDrawnOf(*this)->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // BST_INDETERMINATE on a box with two states unchecks it.
            box->setCheckState(wParam == BST_CHECKED                              ? Qt::Checked
                               : wParam == BST_INDETERMINATE && box->isTristate() ? Qt::PartiallyChecked
                                                                                  : Qt::Unchecked);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radio->setChecked(wParam == BST_CHECKED);
        } else if (IsOwnerDrawn()) {
            // Only two states are kept here: BST_INDETERMINATE is stored as unchecked.
            OwnerDrawnOf(*this)->check = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
            Invalidate(FALSE);
        }
        return 0;
    case BM_CLICK:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Qt ignores click() on a disabled button; the owner-drawn branch makes the same test
            // itself. Neither moves the pointer or the focus.
            button->click();
        } else if (IsOwnerDrawn() && IsWindowEnabled()) {
            NotifyParent(GetSafeHwnd(), BN_CLICKED);
        }
        return 0;
    // The parent's WM_DRAWITEM, sent back to the button so that a subclass can draw itself in
    // DrawItem.
    case WM_REFLECT_BASE + WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    default:
        break;
    }
    if (IsOwnerDrawn()) {
        return OwnerDrawnInput(message, wParam, lParam);
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// A person's press, drag and release on an owner-drawn button, as the platform's button takes them.
LRESULT CButton::OwnerDrawnInput(UINT message, WPARAM wParam, LPARAM lParam) {
    // Owner-drawn buttons only: the pointer is not checked, and DefWindowProc calls this after
    // IsOwnerDrawn.
    OwnerDrawnButton& state = *OwnerDrawnOf(*this);
    const auto redraw = [this] {
        Invalidate(FALSE);
        UpdateWindow();
    };
    switch (message) {
    case WM_PAINT:
        DrawOwnerDrawn();
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press, so two quick clicks give two
    // BN_CLICKED.
    case WM_LBUTTONDBLCLK:
        state.pressed = state.pointerInside = true;
        // With the capture, moves and the release arrive even when the pointer has left the
        // button.
        SetCapture();
        SetFocus();
        redraw();
        return 0;
    case WM_MOUSEMOVE:
        if (state.pressed) {
            CRect client;
            GetClientRect(&client);
            const bool inside = client.PtInRect(MessageMapDetail::PointOf(lParam));
            // Redraws only when the pointer crosses the edge, not on each move.
            if (inside != state.pointerInside) {
                state.pointerInside = inside;
                redraw();
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        const bool clicked = state.pressed && state.pointerInside;
        // Cleared before the capture is released, so that a WM_CAPTURECHANGED caused by the
        // release finds no press to cancel.
        state.pressed = false;
        if (GetCapture() == this) {
            ReleaseCapture();
        }
        redraw();
        if (clicked) {
            // Comes last, and state is not used after it: the handler may run for long or destroy
            // the button, which by now is drawn released and holds no capture.
            NotifyParent(GetSafeHwnd(), BN_CLICKED);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing the mouse in the middle of a press cancels it; a later WM_LBUTTONUP then gives no
        // click.
        if (state.pressed) {
            state.pressed = false;
            redraw();
        }
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CButton::DrawOwnerDrawn() {
    CPaintDC dc(this);
    const OwnerDrawnButton& state = *OwnerDrawnOf(*this);
    UINT itemState = 0;
    // Drawn as pushed only while a release would click: dragging off the button lifts it, dragging
    // back pushes it again.
    if (state.pressed && state.pointerInside) {
        itemState |= ODS_SELECTED;
    }
    if (!IsWindowEnabled()) {
        itemState |= ODS_DISABLED;
    }
    if (GetFocus() == this) {
        itemState |= ODS_FOCUS;
    }
    if (state.check == BST_CHECKED) {
        itemState |= ODS_CHECKED;
    }
    DRAWITEMSTRUCT drawItem{ODT_BUTTON,
                            static_cast<UINT>(GetDlgCtrlID()),
                            0,
                            ODA_DRAWENTIRE,
                            itemState,
                            GetSafeHwnd(),
                            dc.GetSafeHdc(),
                            RECT{},
                            0};
    GetClientRect(&drawItem.rcItem);
    if (CWnd* parent = GetParent()) {
        // drawItem and its device context live only until this method returns, so the parent has
        // to draw during the call. A parent that sends the message back brings it to DrawItem.
        parent->SendMessage(WM_DRAWITEM, drawItem.CtlID, reinterpret_cast<LPARAM>(&drawItem));
    } else {
        // Without a parent to ask, the button draws itself directly.
        DrawItem(&drawItem);
    }
}
