/*
 * Gives Qt widgets the platform's window and message interface. Creation registers a handle,
 * builds a widget with an event filter and sends WM_CREATE; from then on SendMessage leads to
 * WindowProc, where OnWndMsg searches the message maps and DefWindowProc supplies what no handler
 * took. Dirty areas gather in a region until WM_PAINT, and each window keeps a backing image. A
 * handler may destroy the window or even its CWnd object, so code that goes on after sending a
 * message often has to check the widget, the handle or a weak_ptr to m_lifetime again.
 */
#include "CWnd.h"

#include "CFont.h"
#include "CRgn.h"
#include "CWinApp.h"
#include "ControlTypes.h"
#include "Cursor.h"
#include "Icon.h"
#include "MessageBox.h"
#include "MessageQueue.h"
#include "Process.h"
#include "QtText.h"
#include "WideText.h"
#include "WindowDC.h"
#include "WndPrivate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Live windows by handle. Handles count up and are never reused, so a stale one finds nothing.
struct HandleRegistry {
    // Guards the two fields below. It is held only for a lookup or a change and not while a
    // message runs, because a handler that looks up a window would lock it a second time.
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> windows;
    // Starts well above the desktop's handle of 8 and small constants such as HWND_BOTTOM, so no
    // registered window is mistaken for one of them.
    std::uintptr_t next = 0x10000;
};

HandleRegistry& Handles() {
    static HandleRegistry registry;
    return registry;
}

// The first window gets 0x10000, the next 0x10004, and so on.
HWND Register(CWnd* window) {
    HandleRegistry& registry = Handles();
    const std::lock_guard lock(registry.mutex);
    const HWND handle = reinterpret_cast<HWND>(registry.next);
    registry.next += 4;
    registry.windows.emplace(handle, window);
    return handle;
}

void Unregister(HWND handle) {
    HandleRegistry& registry = Handles();
    const std::lock_guard lock(registry.mutex);
    registry.windows.erase(handle);
}

struct WindowClass {
    CString name;
    UINT style;
    HCURSOR cursor;
    // Empty means that no class gave a background, which differs from a class registered with a
    // null brush; HasClassBackground tells the two apart.
    std::optional<HBRUSH> background;
};

// Windows of no registered class (null, or any other name) get the class library's own defaults.
constexpr UINT DefaultClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

std::deque<WindowClass>& WindowClasses() {
    // A deque leaves its elements in place when it grows at the end, so the name pointers given
    // out by AfxRegisterWndClass and the results of FindClass stay valid.
    static std::deque<WindowClass> classes;
    return classes;
}

const WindowClass* FindClass(LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (const WindowClass& c : WindowClasses()) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// Capture and focus are kept as handles, so one whose window is gone resolves to null through
// FromHandle and does not dangle.
HWND g_capture = nullptr;
HWND g_focus = nullptr;

// RECT excludes its right and bottom edges, while QRect's corner constructor includes them:
// RECT{0, 0, 10, 5} becomes the corners (0, 0) and (9, 4), 10 wide and 5 high.
QRect ToQRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
// QRect::right() is one less than left plus width, so the edges are computed from the size.
RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool IsTopLevel(const QWidget* widget) {
    return widget != nullptr && widget->isWindow();
}

// Where the window's client area starts: in its parent for a child, on the screen otherwise.
QPoint ClientOrigin(const QWidget* widget) {
    // For a top-level widget pos() would include the window frame; geometry() starts at the client
    // area.
    return IsTopLevel(widget) ? widget->geometry().topLeft() : widget->pos();
}

} // namespace

// These hold only a special handle for SetWindowPos to read. They are not registered and have no
// widget, so messages sent to them return 0.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd* CWnd::GetDesktopWindow() {
    // Its handle lies below every registered window's; it has no widget, so it parents nothing.
    static CWnd desktop(reinterpret_cast<HWND>(std::uintptr_t{8}));
    return &desktop;
}

CWnd::CWnd() : m_d(std::make_unique<Private>()) {}

CWnd::CWnd(HWND placeholder) : m_hWnd(placeholder), m_d(std::make_unique<Private>()) {}

// When this runs, the derived part of the object is already gone, so WM_DESTROY reaches only
// CWnd's own handlers. A class that needs its OnDestroy has to call DestroyWindow in its own
// destructor.
CWnd::~CWnd() {
    if (m_d->widget) {
        DestroyWindow();
    }
}

// No temporary objects are made for unknown handles; they give null, just as in
// FromHandlePermanent.
CWnd* CWnd::FromHandle(HWND window) {
    return FromHandlePermanent(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    HandleRegistry& registry = Handles();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.windows.find(window);
    return found == registry.windows.end() ? nullptr : found->second;
}

CWnd* CWnd::FindWindow(LPCWSTR className, LPCWSTR windowName) {
    // The windows are copied out under the lock and compared after it is released. The map has no
    // order, so which of several matching windows is returned is not fixed.
    std::vector<CWnd*> windows;
    {
        HandleRegistry& registry = Handles();
        const std::lock_guard lock(registry.mutex);
        for (const auto& [handle, window] : registry.windows) {
            windows.push_back(window);
        }
    }
    for (CWnd* window : windows) {
        const bool topLevel = IsTopLevel(window->Widget());
        const bool classMatches =
            className == nullptr || window->m_d->className.CompareNoCase(className) == 0;
        const bool titleMatches = windowName == nullptr || window->m_d->text == windowName;
        if (topLevel && classMatches && titleMatches) {
            return window;
        }
    }
    return nullptr;
}

CWnd* WndOfWidget(const QWidget* widget) {
    return CWnd::FromHandlePermanent(HandleOfWidget(widget));
}

HWND HandleOfWidget(const QWidget* widget) {
    // A widget without the property gives 0 and thus null. DestroyWindow clears the property, so a
    // widget awaiting deletion no longer leads to a window.
    return widget == nullptr ? nullptr
                             : reinterpret_cast<HWND>(widget->property("orvantaHwnd").value<qulonglong>());
}

// --- creation and destruction ---

BOOL CWnd::SubclassWindow(HWND window) {
    CWnd* owner = FromHandlePermanent(window);
    // Refused for an unknown handle, for itself, when this object already has a window, and while
    // the owner is handling a message: WindowProc restores its state through the owner's m_d on
    // return, which must not have been swapped by then.
    if (owner == nullptr || owner == this || m_d->widget || owner->m_d->current != nullptr) {
        return FALSE;
    }
    // The swap moves the whole state, widget included, and leaves the owner with this object's
    // unused one, so destroying the old owner does not destroy the window.
    std::swap(m_d, owner->m_d);
    m_hWnd = std::exchange(owner->m_hWnd, nullptr);
    m_id = std::exchange(owner->m_id, 0);
    {
        HandleRegistry& registry = Handles();
        const std::lock_guard lock(registry.mutex);
        // The event filter was given the handle, not the object, so redirecting the registry entry
        // is enough to bring later messages here. It comes before PreSubclassWindow so that an
        // override can already send messages.
        registry.windows[window] = this;
    }
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent != nullptr ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return item != nullptr ? SubclassWindow(item->GetSafeHwnd()) : FALSE;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID createParam) {
    return CreateEx(0, className, windowName, style, rect, parent, id, createParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID createParam) {
    // The list follows the member order of the platform's struct: height before width, y before x.
    // The id travels in the menu member, from which CreateWindowFor reads it for a child.
    const CREATESTRUCTW create{createParam,
                               nullptr,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               parent != nullptr ? parent->GetSafeHwnd() : nullptr,
                               rect.bottom - rect.top,
                               rect.right - rect.left,
                               rect.top,
                               rect.left,
                               static_cast<LONG>(style),
                               windowName,
                               className,
                               exStyle};
    return CreateWindowFor(create, parent);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID createParam) {
    // Turns sizes into edges, which the other overload turns back: x 10 and width 100 give a right
    // edge of 110 and again a width of 100.
    const RECT rect{x, y, x + width, y + height};
    return CreateEx(exStyle, className, windowName, style, rect, FromHandle(parent),
                    static_cast<UINT>(reinterpret_cast<UINT_PTR>(idOrMenu)), createParam);
}

QWidget* CWnd::MakeWidget(QWidget* parent) {
    return new CWndWidget(m_hWnd, parent);
}

void CWnd::PlaceWidget(int x, int y, int width, int height) {
    m_d->widget->setGeometry(x, y, width, height);
}

// All forms of creation end here. FALSE means that no window exists afterwards, be it from a
// failed precondition or from WM_CREATE.
BOOL CWnd::CreateWindowFor(const CREATESTRUCTW& create, CWnd* parent) {
    const DWORD style = static_cast<DWORD>(create.style);
    const bool child = (style & WS_CHILD) != 0;
    QWidget* parentWidget = parent != nullptr ? parent->Widget() : nullptr;
    // One object holds at most one window, a child needs a parent that has a widget, and Qt cannot
    // make widgets without a QApplication.
    if (m_d->widget || (child && parentWidget == nullptr) || QApplication::instance() == nullptr) {
        return FALSE;
    }
    // Registration comes first because the widget, its property and the filter all take the
    // handle.
    m_hWnd = Register(this);
    // Visibility is read from the widget whenever GetStyle is called, and the disabled state is
    // set by EnableWindow after WM_CREATE, so neither bit is stored here.
    m_d->style = style & ~(WS_VISIBLE | WS_DISABLED);
    m_d->exStyle = create.dwExStyle;
    m_d->text = create.lpszName;
    QWidget* widget = MakeWidget(parentWidget);
    if (!child) {
        // A popup has no frame unless it asks for a caption.
        const bool frameless = (style & WS_POPUP) != 0 && (style & WS_CAPTION) != WS_CAPTION;
        // WS_CAPTION consists of two bits and both have to be set: a popup with only WS_BORDER
        // stays frameless.
        widget->setWindowFlags(frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
    }
    widget->setProperty("orvantaHwnd", QVariant::fromValue(reinterpret_cast<qulonglong>(m_hWnd)));
    m_d->filter = new WndEventFilter(m_hWnd, widget);
    widget->installEventFilter(m_d->filter);
    m_d->widget = widget;
    // For a window that is no child the same member means a menu, so its id is 0.
    m_id = child ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(create.hMenu)) : 0;
    m_d->className = create.lpszClass;
    const WindowClass* windowClass = FindClass(create.lpszClass);
    m_d->classStyle = windowClass != nullptr ? windowClass->style : DefaultClassStyle;
    m_d->classCursor = windowClass != nullptr ? windowClass->cursor : nullptr;
    m_d->classBackground = windowClass != nullptr ? windowClass->background : std::nullopt;
    widget->setWindowTitle(ToQString(m_d->text));
    PlaceWidget(create.x, create.y, std::max(create.cx, 0), std::max(create.cy, 0));

    // The parameter is const, while handlers receive a pointer they may write through, so they get
    // a copy.
    CREATESTRUCTW copy = create;
    // Expires with the CWnd object, which tells after the message whether this may still be
    // touched.
    const std::weak_ptr<int> alive = m_lifetime;
    // A handler refuses creation by returning -1. It may also have destroyed the window itself, in
    // which case DestroyWindow finds no widget and just returns.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&copy)) == -1) {
        if (!alive.expired()) {
            DestroyWindow();
        }
        return FALSE;
    }
    // Comes after WM_CREATE, so that a size handler called from here finds the children made in
    // OnCreate.
    ReportGeometry();
    if ((style & WS_DISABLED) != 0) {
        EnableWindow(FALSE);
    }
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOW);
    } else if (child) {
        // Qt shows a child with its parent unless it was hidden on purpose: without WS_VISIBLE it stays
        // hidden until shown.
        m_d->widget->hide();
    }
    return TRUE;
}

// WM_DESTROY goes out while the handle, the widget and the children still work; then the children
// go, then all that is tied to the handle, then the widget. PostNcDestroy is last because an
// override may delete the object there, so no member may be used after it.
BOOL CWnd::DestroyWindow() {
    if (!m_d->widget) {
        return FALSE;
    }
    const HWND handle = m_hWnd;
    // Done before the teardown, so the window still receives its WM_CAPTURECHANGED.
    if (g_capture == handle) {
        ReleaseCapture();
    }
    if (g_focus == handle) {
        // The focus is dropped without a WM_KILLFOCUS.
        g_focus = nullptr;
    }
    if (IsCaptionDragging()) {
        EndCaptionDrag();
    }
    const std::weak_ptr<int> alive = m_lifetime;
    SendMessage(WM_DESTROY);
    // The handler may have deleted the object or called DestroyWindow itself; then the inner call
    // has done the rest.
    if (alive.expired() || !m_d->widget) {
        return TRUE;
    }
    // Deleting the widget alone would take its children along without a message. Each child's own
    // DestroyWindow handles the next level, so windows at every depth get their WM_DESTROY.
    for (QWidget* childWidget : m_d->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (CWnd* childWindow = WndOfWidget(childWidget)) {
            childWindow->DestroyWindow();
        }
    }
    // Contexts from GetDC that nobody released end here, while the widget and the backing image
    // still exist.
    m_d->dcs.clear();
    // Timers and queued messages are tied to the handle, so they are dropped before the handle
    // leaves the registry.
    PlatformClock::KillTimersOf(handle);
    MessageQueue::DiscardFor(handle);
    Unregister(handle);
    m_d->font = nullptr;
    m_d->icons[ICON_SMALL] = m_d->icons[ICON_BIG] = nullptr;
    if (m_d->adoptedRegion != nullptr) {
        ::DeleteObject(m_d->adoptedRegion);
        m_d->adoptedRegion = nullptr;
    }
    QWidget* widget = m_d->widget;
    // When the widget is just delivering an event, Qt still uses it after the handler returns, so
    // it must not be deleted on the spot.
    const bool inEvent = m_d->filter && m_d->filter->InEvent();
    // Without the filter and the property, the hide and delete events below no longer reach this
    // window.
    widget->removeEventFilter(m_d->filter);
    widget->setProperty("orvantaHwnd", QVariant());
    widget->hide();
    m_d->widget = nullptr;
    if (inEvent) {
        // Taken out of its parent, so it no longer counts among the children while it waits for
        // the event loop to delete it.
        widget->setParent(nullptr);
        widget->deleteLater();
    } else {
        delete widget;
    }
    m_d->backing = QImage();
    m_d->invalid = QRegion();
    // No widget has this size or position, so if the object creates a window again, its first
    // ReportGeometry sends both WM_SIZE and WM_MOVE.
    m_d->reportedSize = QSize(-1, -1);
    m_d->reportedPos = QPoint(-99999, -99999);
    m_hWnd = nullptr;
    // The program ends with its main window.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    PostNcDestroy();
    return TRUE;
}

// --- messages ---

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Fails for an object without a window and for placeholders and the desktop, whose handles are
    // not in the registry; they answer 0.
    if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this) {
        return 0;
    }
    QCoreApplication* application = QCoreApplication::instance();
    // Widgets may be used only on the application's thread, so a call from another thread is
    // carried over to it.
    if (application != nullptr && QThread::currentThread() != application->thread()) {
        return SendFromOtherThread(message, wParam, lParam);
    }
    return WindowProc(message, wParam, lParam);
}

// The caller waits until the message has been handled, which is why the lambda may capture locals
// by reference. The application's thread has to be processing events: if it is itself waiting for
// the caller, both block.
LRESULT CWnd::SendFromOtherThread(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    const HWND handle = m_hWnd;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            // The window may have gone while the call was queued, so it is looked up on the
            // receiving thread; the result then stays 0.
            if (CWnd* window = FromHandlePermanent(handle)) {
                result = window->WindowProc(message, wParam, lParam);
            }
        },
        Qt::BlockingQueuedConnection);
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return MessageQueue::Post(m_hWnd, message, wParam, lParam) ? TRUE : FALSE;
}

// m_d->current points at the innermost message being handled and links through outer to those
// around it. Default reads it to repeat the message, and nested sends restore the outer one when
// they return.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage current{message, wParam, lParam, false};
    CurrentMessage* outer = std::exchange(m_d->current, &current);
    const std::weak_ptr<int> alive = m_lifetime;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    // A handler may have deleted the object; m_d is then gone and only the local result may be
    // used.
    if (!alive.expired()) {
        m_d->current = outer;
        // Kept for SendInput, which asks after the call whether the message went to default
        // processing.
        m_d->lastDefaultDone = current.defaultDone;
    }
    return result;
}

const MessageMap* CWnd::GetThisMessageMap() {
    // Message 0 ends a list of entries, and a null base ends the chain of maps; the searches below
    // rely on both.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

namespace {

// Starts at the most derived class and moves on to its bases, so a derived handler hides that of a
// base. Within one map the first entry wins.
const MessageMapEntry* FindEntry(const MessageMap* map, UINT message) {
    for (; map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->message != 0; ++entry) {
            if (entry->message == message) {
                return entry;
            }
        }
    }
    return nullptr;
}

bool IsCtlColorMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

// TRUE means a handler ran and result is set; FALSE sends the message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Commands are also matched by notification code and id, so they take their own search and
    // FindEntry is not used for them.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    }
    if (const MessageMapEntry* entry = FindEntry(GetMessageMap(), message)) {
        *result = entry->invoke(this, wParam, lParam);
        return TRUE;
    }
    // The WM_CTLCOLOR* messages of every kind reach one ON_WM_CTLCOLOR handler.
    if (IsCtlColorMessage(message)) {
        // A handler for the exact message was already tried above. The request adds the kind of
        // control, counted from WM_CTLCOLORMSGBOX as 0, to the handle that lParam holds; it lives
        // on the stack and is valid only during the call.
        if (const MessageMapEntry* entry = FindEntry(GetMessageMap(), WM_CTLCOLOR)) {
            const MessageMapDetail::CtlColorRequest request{reinterpret_cast<HWND>(lParam),
                                                            message - WM_CTLCOLORMSGBOX};
            *result = entry->invoke(this, wParam, reinterpret_cast<LPARAM>(&request));
            return TRUE;
        }
    }
    return FALSE;
}

// The high word of wParam is the notification code and the low word the id. A wParam of 0x64 is
// code 0 and id 100, so an entry with code 0 and the ids 100 to 110 takes it. The first match ends
// the search.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    const UINT id = LOWORD(wParam);
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->message != 0; ++entry) {
            if (entry->message == WM_COMMAND && entry->code == code && id >= entry->firstId &&
                id <= entry->lastId) {
                entry->invoke(this, wParam, lParam);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Repeats the message being handled with its original parameters, whatever the handler changed in
// its own arguments. Outside a message there is nothing to repeat and the result is 0.
LRESULT CWnd::Default() {
    return m_d->current != nullptr
               ? DefWindowProc(m_d->current->message, m_d->current->wParam, m_d->current->lParam)
               : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only default processing of the message at hand counts; a handler that passes some other
    // message here has still handled its own.
    if (m_d->current != nullptr && m_d->current->message == message) {
        m_d->current->defaultDone = true;
    }
    // Null for a window that is not a child, so cursor and wheel messages do not climb from a
    // popup to its owner.
    CWnd* parent = (GetStyle() & WS_CHILD) != 0 ? GetParent() : nullptr;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_PAINT: {
        const CPaintDC validate(this);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseWithClassBackground(reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
        // The parent is asked before this window sets anything, and it asks its own parent in
        // turn. If none returns nonzero, each sets its cursor on the way back, so the innermost
        // window comes last and its cursor stays.
        if (parent != nullptr && parent->SendMessage(WM_SETCURSOR, wParam, lParam) != 0) {
            return TRUE;
        }
        if (LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(m_d->classCursor != nullptr ? m_d->classCursor : ::LoadCursor(nullptr, IDC_ARROW));
        }
        return FALSE;
    case WM_MOUSEWHEEL:
        // The wheel climbs from parent to parent until a handler takes it or a window without
        // WS_CHILD is reached.
        return parent != nullptr ? parent->SendMessage(message, wParam, lParam) : 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION) {
            StartCaptionDrag(*this);
        }
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETTEXT:
        m_d->text = reinterpret_cast<LPCWSTR>(lParam);
        if (m_d->widget) {
            m_d->widget->setWindowTitle(ToQString(m_d->text));
        }
        return TRUE;
    case WM_GETTEXT: {
        // wParam is the size of the buffer including the terminating zero: with 4, "Hello" is
        // copied as "Hel" and the result is 3.
        lstrcpynW(reinterpret_cast<LPWSTR>(lParam), m_d->text, static_cast<int>(wParam));
        return lParam != 0 && wParam != 0 ? lstrlenW(reinterpret_cast<LPCWSTR>(lParam)) : 0;
    }
    case WM_GETTEXTLENGTH:
        return m_d->text.GetLength();
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETICON:
    case WM_GETICON:
        return DefaultFontAndIcon(message, wParam, lParam);
    case WM_DRAWITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ReflectToControl(message, wParam, lParam);
    default:
        return 0;
    }
}

LRESULT CWnd::DefaultFontAndIcon(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT: {
        // Only the handle is stored, so the font still belongs to the caller. A handle without a
        // CFont puts the widget back to Qt's default font.
        m_d->font = reinterpret_cast<HFONT>(wParam);
        const CFont* font = CFont::FromHandle(m_d->font);
        if (m_d->widget) {
            m_d->widget->setFont(font != nullptr ? QFontFromLogFont(font->LogFont()) : QFont());
            // The low word of lParam is the redraw flag that SetFont packs there.
            if (LOWORD(lParam) != 0) {
                Invalidate();
            }
        }
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_d->font);
    case WM_SETICON: {
        // Whatever is not ICON_BIG counts as the small icon, so a stray wParam cannot index past
        // the array. The read of WM_GETICON below uses the same rule.
        const std::size_t size = wParam == ICON_BIG ? ICON_BIG : ICON_SMALL;
        const HICON previous = std::exchange(m_d->icons[size], reinterpret_cast<HICON>(lParam));
        if (m_d->widget) {
            m_d->widget->setWindowIcon(QIconOf(m_d->icons[ICON_BIG], m_d->icons[ICON_SMALL]));
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return reinterpret_cast<LRESULT>(m_d->icons[wParam == ICON_BIG ? ICON_BIG : ICON_SMALL]);
    }
}

// What a control asks of its parent goes back to the control when the parent does not answer.
LRESULT CWnd::ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto* drawItem = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Drawing requests name the control inside the structure, while the colour requests below
        // carry its handle in lParam. A window is not sent its own request back.
        CWnd* control = drawItem != nullptr ? FromHandle(drawItem->hwndItem) : nullptr;
        return control != nullptr && control != this
                   ? control->SendMessage(WM_REFLECT_BASE + WM_DRAWITEM, wParam, lParam)
                   : 0;
    }
    // The reflected message puts the kind of control in place of the handle, which the control
    // knows already: WM_CTLCOLORSTATIC arrives as 6.
    CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam));
    return control != nullptr && control != this
               ? control->SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, message - WM_CTLCOLORMSGBOX)
               : 0;
}

// --- the standard handlers ---

int CWnd::OnCreate(LPCREATESTRUCT) {
    // The plain handlers from here on just call Default. An override that calls its base version
    // therefore gets the default processing of the original message, even if it passes other
    // arguments.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
// FALSE tells the sender that nothing was painted: there was no context, the class has no brush,
// or the brush is hollow.
BOOL CWnd::EraseWithClassBackground(HDC dc) {
    CDC* context = CDC::FromHandle(dc);
    const HBRUSH brush = m_d->classBackground.value_or(nullptr);
    CBrush* fill = CBrush::FromHandle(brush);
    if (context == nullptr || fill == nullptr || fill->IsHollow()) {
        return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    context->FillRect(&client, fill);
    return TRUE;
}

// True for a class with a null brush as well: it asks whether a class gave a background, not
// whether that background paints.
bool CWnd::HasClassBackground() const {
    return m_d->classBackground.has_value();
}

BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
// FALSE lets the message go on to the next window up and then to its target; an override returns
// TRUE to swallow it.
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

CDC* MessageMapDetail::DcOf(WPARAM wParam) {
    return CDC::FromHandle(reinterpret_cast<HDC>(wParam));
}
CWnd* MessageMapDetail::WndOf(WPARAM wParam) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

// Returns whether the input was used up: the handler did not fall back to default processing, or
// it destroyed the object, in which case no flag is left to read.
bool WndAccess::SendInput(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::weak_ptr<int> alive = window.m_lifetime;
    window.SendMessage(message, wParam, lParam);
    return alive.expired() || !window.m_d->lastDefaultDone;
}

// Offers the message to the target and then to each parent up to and including the top-level
// window, until one returns TRUE. msg.hwnd stays the target throughout, so a parent can tell which
// child the input was for.
bool WndAccess::PreTranslateInput(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND target = window.GetSafeHwnd();
    MSG msg{target, message,        wParam,
            lParam, GetTickCount(), POINT{Pointer().globalPos.x(), Pointer().globalPos.y()}};
    // Each step finds the window again by its handle: a handler may destroy windows on the way.
    for (HWND step = target; CWnd* current = CWnd::FromHandlePermanent(step);) {
        if (current->PreTranslateMessage(&msg)) {
            return true;
        }
        current = CWnd::FromHandlePermanent(step);
        // A top-level widget ends the climb, so the owner of a popup does not see the popup's
        // input.
        if (current == nullptr || current->Widget() == nullptr || current->Widget()->isWindow()) {
            break;
        }
        CWnd* parent = current->GetParent();
        step = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    }
    return false;
}

// --- state ---

QWidget* CWnd::Widget() const {
    return m_d->widget;
}

QImage* CWnd::BackingImage() const {
    return m_d->widget ? &m_d->backing : nullptr;
}

// Minimising and maximising apply to top-level widgets; a child is simply shown.
void CWnd::ApplyShow(int command) {
    QWidget* widget = m_d->widget;
    const bool topLevel = IsTopLevel(widget);
    // Qt reads this attribute when the widget is shown, so it is set first, and also cleared again
    // for commands that do activate.
    widget->setAttribute(Qt::WA_ShowWithoutActivating, command == SW_SHOWNA || command == SW_SHOWNOACTIVATE ||
                                                           command == SW_SHOWMINNOACTIVE);
    switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        topLevel ? widget->showMinimized() : widget->show();
        break;
    case SW_SHOWMAXIMIZED:
        topLevel ? widget->showMaximized() : widget->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        topLevel ? widget->showNormal() : widget->show();
        break;
    default:
        widget->show();
        break;
    }
}

// Returns whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int command) {
    if (!m_d->widget) {
        return FALSE;
    }
    // isHidden looks at the widget's own state, so a child counts as shown even while its parent
    // is hidden.
    const bool wasVisible = !m_d->widget->isHidden();
    if (command == SW_HIDE) {
        if (wasVisible) {
            SendMessage(WM_SHOWWINDOW, FALSE, 0);
            // WM_SHOWWINDOW goes out before the change, and its handler may have destroyed the
            // window.
            if (m_d->widget) {
                m_d->widget->hide();
            }
        }
        return wasVisible ? TRUE : FALSE;
    }
    if (!wasVisible) {
        SendMessage(WM_SHOWWINDOW, TRUE, 0);
        Invalidate();
    }
    if (m_d->widget) {
        ApplyShow(command);
    }
    return wasVisible ? TRUE : FALSE;
}

// Also needs all parents to be visible, unlike the WS_VISIBLE bit of GetStyle, which tells the
// window's own state only.
BOOL CWnd::IsWindowVisible() const {
    return m_d->widget && m_d->widget->isVisible() ? TRUE : FALSE;
}

// The result is the earlier state: TRUE if the window was disabled before.
BOOL CWnd::EnableWindow(BOOL enable) {
    const bool wasDisabled = (m_d->style & WS_DISABLED) != 0;
    if (!m_d->widget) {
        return wasDisabled ? TRUE : FALSE;
    }
    m_d->style = enable ? (m_d->style & ~WS_DISABLED) : (m_d->style | WS_DISABLED);
    m_d->widget->setEnabled(enable != FALSE);
    // A disabled window gets no more input, so it must not go on holding the mouse.
    if (!enable && g_capture == m_hWnd) {
        ReleaseCapture();
    }
    return wasDisabled ? TRUE : FALSE;
}

// Reads the window's own bit, not the widget's state, because Qt also reports a widget as disabled
// when only its parent is.
BOOL CWnd::IsWindowEnabled() const {
    return m_d->widget && (m_d->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
    return m_d->widget && m_d->widget->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const {
    return m_d->widget && m_d->widget->isMaximized() ? TRUE : FALSE;
}

// The visible and minimised bits are added from the widget at each call, so they also follow
// changes made through Qt.
DWORD CWnd::GetStyle() const {
    DWORD style = m_d->style;
    if (m_d->widget && !m_d->widget->isHidden()) {
        style |= WS_VISIBLE;
    }
    if (IsIconic()) {
        style |= WS_MINIMIZE;
    }
    return style;
}

DWORD CWnd::GetExStyle() const {
    return m_d->exStyle;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    const DWORD before = m_d->style;
    // Visibility and the disabled state are not just bits: they are left out here and carried out
    // below through ShowWindow and EnableWindow, which also act on the widget. Where a bit is both
    // added and removed, adding wins.
    m_d->style = (m_d->style & ~remove) | (add & ~(WS_VISIBLE | WS_DISABLED));
    if ((add & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOWNA);
    } else if ((remove & WS_VISIBLE) != 0) {
        ShowWindow(SW_HIDE);
    }
    if ((add & WS_DISABLED) != 0) {
        EnableWindow(FALSE);
    } else if ((remove & WS_DISABLED) != 0) {
        EnableWindow(TRUE);
    }
    return before != m_d->style ? TRUE : FALSE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    const DWORD before = m_d->exStyle;
    m_d->exStyle = (m_d->exStyle & ~remove) | add;
    return before != m_d->exStyle ? TRUE : FALSE;
}

// --- geometry ---

namespace {
std::atomic<CWnd::BackingResizedHook> g_backingResized{nullptr};
} // namespace

// There is one hook for all windows; a new one replaces the old and null turns it off. It runs
// when the new backing image is in place but before WM_SIZE.
void CWnd::SetBackingResizedHook(BackingResizedHook hook) {
    g_backingResized = hook;
}

// Compares the widget with what was last reported and sends WM_SIZE and WM_MOVE only for
// differences, so calling it again without a change sends nothing.
void CWnd::ReportGeometry() {
    QWidget* widget = m_d->widget;
    if (!widget) {
        return;
    }
    const QSize size = widget->size();
    const QPoint origin = ClientOrigin(widget);
    const std::weak_ptr<int> alive = m_lifetime;
    if (size != m_d->reportedSize) {
        // Recorded before anything is sent, so a nested call from a handler does not report the
        // same size again.
        m_d->reportedSize = size;
        // An image without width or height would be null and could not be painted on, so it is at
        // least 1 by 1.
        QImage resized(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        resized.fill(Qt::white);
        // The old picture stays at the top left and the added area is white until the next paint.
        if (!m_d->backing.isNull()) {
            QPainter(&resized).drawImage(0, 0, m_d->backing);
        }
        m_d->backing = std::move(resized);
        if (const BackingResizedHook hook = g_backingResized) {
            hook(*this);
        }
        Invalidate();
        const UINT kind =
            widget->isMinimized() ? SIZE_MINIMIZED : (widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
        SendMessage(WM_SIZE, kind,
                    MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
    }
    // The size handler may have destroyed the window or its object, so both are checked before the
    // move is reported.
    if (!alive.expired() && m_d->widget && origin != m_d->reportedPos) {
        m_d->reportedPos = origin;
        // Each coordinate takes 16 bits: -5 is packed as 0xFFFB and has to be read back as a
        // signed value.
        SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x()), static_cast<WORD>(origin.y())));
    }
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!m_d->widget) {
        return;
    }
    m_d->widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    // Qt puts off the resize event of a hidden widget until it is shown. Reporting here makes
    // WM_SIZE arrive before MoveWindow returns.
    ReportGeometry();
    if (repaint) {
        Invalidate();
    }
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

namespace {

// The topmost handles only raise the widget; they do not keep it above others. Any other window
// goes directly below insertAfter, which Qt can do between siblings only.
void ApplyZOrder(QWidget* widget, HWND insertAfter) {
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        widget->raise();
    } else if (insertAfter == HWND_BOTTOM) {
        widget->lower();
    } else if (const CWnd* after = CWnd::FromHandle(insertAfter);
               after != nullptr && after->Widget() != nullptr) {
        widget->stackUnder(after->Widget());
    }
}

} // namespace

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy,
                          flags);
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    CWnd* window = CWnd::FromHandle(handle);
    QWidget* widget = window != nullptr ? window->Widget() : nullptr;
    if (widget == nullptr) {
        return FALSE;
    }
    const QPoint origin = ClientOrigin(widget);
    // With SWP_NOMOVE or SWP_NOSIZE the current value stands in for the argument, so one
    // MoveWindow call serves moving, sizing and both. With both flags set the call is left out
    // altogether.
    const QPoint position = (flags & SWP_NOMOVE) != 0 ? origin : QPoint(x, y);
    const QSize size = (flags & SWP_NOSIZE) != 0 ? widget->size() : QSize(std::max(cx, 0), std::max(cy, 0));
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        window->MoveWindow(position.x(), position.y(), size.width(), size.height(),
                           (flags & SWP_NOREDRAW) == 0);
    }
    // The move may have run handlers that destroyed the widget, so it is fetched again.
    if ((flags & SWP_NOZORDER) == 0 && window->Widget() != nullptr) {
        ApplyZOrder(window->Widget(), insertAfter);
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        window->ShowWindow(SW_SHOWNA);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        window->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CWnd::GetClientRect(LPRECT rect) const {
    *rect = m_d->widget ? RECT{0, 0, m_d->widget->width(), m_d->widget->height()} : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!m_d->widget) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    // Taken from the corner of the client area, so a frame drawn by the system is not part of the
    // rectangle.
    const QPoint topLeft = m_d->widget->mapToGlobal(QPoint(0, 0));
    *rect = ToRect(QRect(topLeft, m_d->widget->size()));
}

void CWnd::ClientToScreen(LPPOINT point) const {
    if (m_d->widget) {
        const QPoint p = m_d->widget->mapToGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

// Maps the top left corner and keeps the size: with the client area at (100, 50), {10, 10, 30, 20}
// becomes {110, 60, 130, 70}.
void CWnd::ClientToScreen(LPRECT rect) const {
    POINT topLeft{rect->left, rect->top};
    ClientToScreen(&topLeft);
    *rect = RECT{topLeft.x, topLeft.y, topLeft.x + rect->right - rect->left,
                 topLeft.y + rect->bottom - rect->top};
}

void CWnd::ScreenToClient(LPPOINT point) const {
    if (m_d->widget) {
        const QPoint p = m_d->widget->mapFromGlobal(QPoint(point->x, point->y));
        *point = POINT{p.x(), p.y()};
    }
}

void CWnd::ScreenToClient(LPRECT rect) const {
    POINT topLeft{rect->left, rect->top};
    ScreenToClient(&topLeft);
    *rect = RECT{topLeft.x, topLeft.y, topLeft.x + rect->right - rect->left,
                 topLeft.y + rect->bottom - rect->top};
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    QWidget* widget = m_d->widget;
    if (!widget) {
        return;
    }
    // For a top-level window, GetParent gives its owner, if it has one.
    const CWnd* owner = alternateOwner != nullptr ? alternateOwner : GetParent();
    QRect area;
    if (!IsTopLevel(widget)) {
        // A child is centred in its parent's coordinates, a top-level window over its owner on the
        // screen, and without an owner in the screen area that task bars leave free.
        area = widget->parentWidget()->rect();
    } else if (owner != nullptr && owner->Widget() != nullptr) {
        area = QRect(owner->Widget()->mapToGlobal(QPoint(0, 0)), owner->Widget()->size());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // QRect::center rounds down, which the added point makes up for: in an area of 100 with a
    // width of 40, 49 - 20 + 1 = 30 leaves 30 on both sides.
    const QPoint topLeft = area.center() - QPoint(widget->width() / 2, widget->height() / 2) + QPoint(1, 1);
    MoveWindow(topLeft.x(), topLeft.y(), widget->width(), widget->height(), FALSE);
}

BOOL CWnd::SetForegroundWindow() {
    if (!m_d->widget) {
        return FALSE;
    }
    QWidget* window = m_d->widget->window();
    window->raise();
    window->activateWindow();
    return TRUE;
}

void CWnd::BringWindowToTop() {
    if (m_d->widget) {
        m_d->widget->raise();
    }
}

// Returns the id the window had before.
int CWnd::SetDlgCtrlID(int id) {
    return static_cast<int>(std::exchange(m_id, static_cast<UINT>(id)));
}

// Searches direct children only and skips widgets that have no CWnd. The first child with the id
// wins.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_d->widget) {
        return nullptr;
    }
    for (QWidget* child : m_d->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* window = WndOfWidget(child);
        if (window != nullptr && window->GetDlgCtrlID() == id) {
            return window;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const {
    return m_d->widget ? WndOfWidget(m_d->widget->parentWidget()) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    return m_d->widget ? WndOfWidget(m_d->widget->window()) : nullptr;
}

BOOL CWnd::IsChild(const CWnd* window) const {
    return window != nullptr && m_d->widget && window->Widget() != nullptr &&
                   m_d->widget->isAncestorOf(window->Widget())
               ? TRUE
               : FALSE;
}

// --- painting ---

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    QWidget* widget = m_d->widget;
    if (!widget) {
        return;
    }
    // Cut to the client area, so the dirty region does not grow beyond the widget.
    const QRect area = rect != nullptr ? ToQRect(*rect) & widget->rect() : widget->rect();
    m_d->invalid += area;
    // Once a call has asked for erasing, the request stays until the next paint, even if later
    // calls pass FALSE.
    m_d->eraseRequested = m_d->eraseRequested || erase != FALSE;
    // Only asks Qt for a paint event later; UpdateWindow paints at once.
    widget->update(area);
}

void CWnd::ValidateRect(LPCRECT rect) {
    if (m_d->widget) {
        m_d->invalid -= rect != nullptr ? QRegion(ToQRect(*rect)) : QRegion(m_d->widget->rect());
    }
}

void CWnd::UpdateWindow() {
    PaintNow();
}

// Gives the box around the dirty region, which can include clean parts: two dirty corners opposite
// each other yield the whole area. rect may be null when only the answer matters.
BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL) const {
    const QRect bounds = m_d->invalid.boundingRect();
    if (rect != nullptr) {
        *rect = bounds.isEmpty() ? RECT{0, 0, 0, 0} : ToRect(bounds);
    }
    return bounds.isEmpty() ? FALSE : TRUE;
}

void CWnd::PaintNow() {
    if (!m_d->widget || m_d->invalid.isEmpty()) {
        return;
    }
    const std::weak_ptr<int> alive = m_lifetime;
    SendMessage(WM_PAINT);
    if (!alive.expired()) {
        // Cleared even if the handler opened no paint context; the window would otherwise stay
        // dirty and be painted again at each call.
        m_d->invalid = QRegion();
        m_d->eraseRequested = false;
    }
}

// Hands the dirty box and the erase request to the paint context and clears both, so a second
// context in the same paint gets an empty area.
void CWnd::BeginPaintArea(RECT& paintRect, BOOL& erase) {
    paintRect = ToRect(m_d->invalid.boundingRect());
    erase = m_d->eraseRequested ? TRUE : FALSE;
    m_d->invalid = QRegion();
    m_d->eraseRequested = false;
}

void CWnd::EndPaintArea(const RECT& paintRect) {
    ShowDrawing(paintRect);
}

void CWnd::ShowDrawing(const RECT& rect) {
    // An update asked for during painting would bring on another paint event, and so on without
    // end.
    if (m_d->widget && !m_d->painting) {
        m_d->widget->update(ToQRect(rect));
    }
}

// --- capture, focus, text ---

CWnd* CWnd::SetCapture() {
    CWnd* previous = GetCapture();
    if (previous == this || !m_d->widget) {
        return previous;
    }
    // Set before the previous window hears of its loss, so GetCapture in its handler already gives
    // the new one.
    g_capture = m_hWnd;
    if (previous != nullptr) {
        ReleasePointer(previous->Widget());
        previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    GrabPointer(m_d->widget);
    return previous;
}

CWnd* CWnd::GetCapture() {
    return FromHandle(g_capture);
}

HWND GetCapture() {
    return g_capture;
}

BOOL ReleaseCapture() {
    // Cleared before the message is sent, so a handler that calls ReleaseCapture again finds
    // nothing to release and does not recurse.
    CWnd* window = CWnd::FromHandle(std::exchange(g_capture, nullptr));
    if (window != nullptr) {
        ReleasePointer(window->Widget());
        window->SendMessage(WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

// The new handle is stored first, then the old window gets WM_KILLFOCUS with the new handle, and
// last this one gets WM_SETFOCUS with the old. Setting the focus where it already is sends
// nothing.
CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (previous == this || !m_d->widget) {
        return previous;
    }
    g_focus = m_hWnd;
    if (previous != nullptr) {
        previous->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
    // The handler of WM_KILLFOCUS may have destroyed this window.
    if (m_d->widget) {
        m_d->widget->setFocus(Qt::OtherFocusReason);
    }
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous != nullptr ? previous->m_hWnd : nullptr), 0);
    return previous;
}

CWnd* CWnd::GetFocus() {
    return FromHandle(g_focus);
}

HWND SetFocus(HWND window) {
    const HWND previous = g_focus;
    if (CWnd* target = CWnd::FromHandle(window)) {
        target->SetFocus();
    }
    return previous;
}

HWND GetFocus() {
    return g_focus;
}

CWnd* CWnd::GetActiveWindow() {
    return WndOfWidget(QApplication::activeWindow());
}

void CWnd::SetWindowText(LPCWSTR text) {
    // With a widget the text goes through a message, so that a handler of WM_SETTEXT sees it.
    // Without one there is nobody to ask and the text is only stored.
    if (m_d->widget) {
        SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : u""));
    } else {
        m_d->text = text;
    }
}

void CWnd::GetWindowText(CString& text) const {
    const int length = GetWindowTextLength();
    CString buffer;
    // One more than the length leaves room for the zero: "Save" needs 5. ReleaseBuffer then cuts
    // the string at that zero, back to 4.
    GetWindowText(buffer.GetBuffer(length + 1), length + 1);
    buffer.ReleaseBuffer();
    text = buffer;
}

int CWnd::GetWindowText(LPWSTR buffer, int maxCount) const {
    if (buffer == nullptr || maxCount <= 0) {
        return 0;
    }
    if (!m_d->widget) {
        lstrcpynW(buffer, m_d->text, maxCount);
        return lstrlenW(buffer);
    }
    // Asking by message lets a control answer with text it keeps itself. SendMessage is not const,
    // hence the cast.
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                                                 reinterpret_cast<LPARAM>(buffer)));
}

int CWnd::GetWindowTextLength() const {
    return m_d->widget ? static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH))
                       : m_d->text.GetLength();
}

CString CWnd::WindowClassName() const {
    return m_d->className;
}

// The window owns the context, and the pointer stays valid until ReleaseDC or DestroyWindow;
// further calls do not move it, since the list holds pointers.
CDC* CWnd::GetDC() {
    if (!m_d->widget) {
        return nullptr;
    }
    m_d->dcs.push_back(std::make_unique<CClientDC>(this));
    return m_d->dcs.back().get();
}

// 0 means that the context was not one of this window's, or was released already.
int CWnd::ReleaseDC(CDC* dc) {
    const auto erased = std::erase_if(m_d->dcs, [dc](const auto& held) { return held.get() == dc; });
    return erased > 0 ? 1 : 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->GetSafeHandle() : nullptr),
                MAKELPARAM(redraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)));
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
    return reinterpret_cast<HICON>(
        const_cast<CWnd*>(this)->SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL));
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    return ::MessageBox(m_hWnd, text, caption, type);
}

// --- dialog items ---

void CWnd::SetDlgItemText(int id, LPCWSTR text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (const CWnd* item = GetDlgItem(id)) {
        item->GetWindowText(text);
    }
    return text.GetLength();
}

// The same bits are read in two ways: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
// not.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString text;
    if (isSigned) {
        text.Format(u"%d", static_cast<int>(value));
    } else {
        text.Format(u"%u", value);
    }
    SetDlgItemText(id, text);
}

// Surrounding white space is ignored, but the rest has to be a number as a whole: "12a" gives 0.
// Only translated tells such a failure from a real 0.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    CString text;
    GetDlgItemText(id, text);
    bool ok = false;
    const QString digits = ToQString(text.Trim());
    const UINT value = isSigned ? static_cast<UINT>(digits.toInt(&ok)) : digits.toUInt(&ok);
    if (translated != nullptr) {
        *translated = ok ? TRUE : FALSE;
    }
    return ok ? value : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SendMessage(BM_SETCHECK, check);
    }
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

// Clears the other buttons from first to last; if check lies outside that range, all of them end
// up cleared.
void CWnd::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id) {
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CWnd::SetWindowRgn(HRGN region, BOOL redraw) {
    QWidget* widget = m_d->widget;
    if (!widget) {
        return 0;
    }
    CRgn* shape = CRgn::FromHandle(region);
    if (shape != nullptr) {
        widget->setMask(shape->Region());
    } else {
        widget->clearMask();
    }
    // A region adopted earlier is freed once the widget no longer uses it, unless the same one is
    // being set again.
    if (m_d->adoptedRegion != nullptr && m_d->adoptedRegion != region) {
        ::DeleteObject(m_d->adoptedRegion);
    }
    // Only a region owned by its handle passes to the window, which deletes it on replacement or
    // in DestroyWindow. Any other still belongs to its CRgn.
    m_d->adoptedRegion = shape != nullptr && shape->IsOwnedByHandle() ? region : nullptr;
    if (redraw) {
        Invalidate();
    }
    return 1;
}

// Returns 0 without a window, since timers are tied to its handle and end with it in
// DestroyWindow.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT interval, TIMERPROC proc) {
    return m_hWnd != nullptr && m_d->widget ? PlatformClock::SetTimer(m_hWnd, id, interval, proc) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return PlatformClock::KillTimer(m_hWnd, id) ? TRUE : FALSE;
}

// --- handle forms ---

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* target = CWnd::FromHandle(window);
    return target != nullptr ? target->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MessageQueue::Post(window, message, wParam, lParam)) {
        return TRUE;
    }
    // A handle the queue does not take may stand for a started program, which gets the message
    // code without its parameters.
    return StartedPrograms::Post(window, message) ? TRUE : FALSE;
}

BOOL IsWindow(HWND window) {
    return CWnd::FromHandle(window) != nullptr || StartedPrograms::IsRunning(window) ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    return CWnd::GetDesktopWindow()->GetSafeHwnd();
}

BOOL ShowWindow(HWND window, int command) {
    CWnd* target = CWnd::FromHandle(window);
    return target != nullptr ? target->ShowWindow(command) : FALSE;
}

namespace {

// Contexts of the screen (GetDC(nullptr)): they measure text but have no surface.
std::vector<std::unique_ptr<CClientDC>>& ScreenDCs() {
    static std::vector<std::unique_ptr<CClientDC>> dcs;
    return dcs;
}

} // namespace

HDC GetDC(HWND window) {
    if (window == nullptr) {
        // A screen context belongs to no window, so it stays in this list until ReleaseDC is
        // called with a null window.
        ScreenDCs().push_back(std::make_unique<CClientDC>(nullptr));
        ScreenDCs().back()->AttachScreen();
        return ScreenDCs().back()->GetSafeHdc();
    }
    CWnd* target = CWnd::FromHandle(window);
    CDC* dc = target != nullptr ? target->GetDC() : nullptr;
    return dc != nullptr ? dc->GetSafeHdc() : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
    if (window == nullptr) {
        // The context must have come from GetDC(nullptr); one that belongs to a window is not in
        // this list and gives 0.
        return std::erase_if(ScreenDCs(), [dc](const auto& held) { return held->GetSafeHdc() == dc; }) > 0
                   ? 1
                   : 0;
    }
    CWnd* target = CWnd::FromHandle(window);
    return target != nullptr ? target->ReleaseDC(CDC::FromHandle(dc)) : 0;
}

namespace {
QSize g_screenSizeOverride;
} // namespace

void SetScreenSizeOverride(int width, int height) {
    g_screenSizeOverride = QSize(width, height);
}

int GetSystemMetrics(int index) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QSize size = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
    // The override counts only when both sides are above 0, so setting 0 by 0 brings back the real
    // screen.
    if (g_screenSizeOverride.width() > 0 && g_screenSizeOverride.height() > 0) {
        size = g_screenSizeOverride;
    }
    switch (index) {
    case SM_CXSCREEN:
        return size.width();
    case SM_CYSCREEN:
        return size.height();
    default:
        return 0;
    }
}

struct DeferredPositions {
    struct Move {
        HWND window;
        HWND insertAfter;
        int x, y, cx, cy;
        UINT flags;
    };
    std::vector<Move> moves;
};

// The count only reserves space, and more moves than announced may follow. The caller has to pass
// the result to EndDeferWindowPos, which frees it.
HDWP BeginDeferWindowPos(int count) {
    auto* positions = new DeferredPositions;
    positions->moves.reserve(static_cast<std::size_t>(std::max(count, 0)));
    return positions;
}

HDWP DeferWindowPos(HDWP positions, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (positions != nullptr) {
        positions->moves.push_back({window, insertAfter, x, y, cx, cy, flags});
    }
    return positions;
}

// Carries out the moves one by one in the order they were added and then frees the batch, so the
// handle must not be used again. A window destroyed in the meantime is skipped, and the result is
// still TRUE.
BOOL EndDeferWindowPos(HDWP positions) {
    if (positions == nullptr) {
        return FALSE;
    }
    for (const DeferredPositions::Move& m : positions->moves) {
        ::SetWindowPos(m.window, m.insertAfter, m.x, m.y, m.cx, m.cy, m.flags);
    }
    delete positions;
    return TRUE;
}

// The same style, cursor and background give the same name again, so repeated calls do not add
// classes. The icon takes no part.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON) {
    std::deque<WindowClass>& classes = WindowClasses();
    for (const WindowClass& c : classes) {
        if (c.style == classStyle && c.cursor == cursor && c.background == background) {
            return c.name;
        }
    }
    CString name;
    // The count of classes so far makes the name unique even for equal styles: the third class,
    // with style 8, is "Afx:2:8".
    name.Format(u"Afx:%d:%x", static_cast<int>(classes.size()), classStyle);
    classes.push_back({name, classStyle, cursor, background});
    return classes.back().name;
}

// Reads the copies the window took at creation, not the registered class, and gives 0 for an index
// it does not know.
ULONG_PTR GetClassLongPtr(HWND window, int index) {
    CWnd* wnd = CWnd::FromHandle(window);
    if (wnd == nullptr) {
        return 0;
    }
    const auto& d = WndAccess::Of(*wnd);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(d.classBackground.value_or(nullptr));
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(d.classCursor);
    case GCL_STYLE:
        return d.classStyle;
    default:
        return 0;
    }
}

// Changes the class of the window and every window made of it later; windows already made keep what
// they copied, except this one.
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value) {
    CWnd* wnd = CWnd::FromHandle(window);
    if (wnd == nullptr) {
        return 0;
    }
    // Read before the change, since the caller gets the old value back.
    const ULONG_PTR previous = GetClassLongPtr(window, index);
    auto& d = WndAccess::Of(*wnd);
    // FindClass returns a const pointer, but the classes themselves are not const, so they may be
    // changed through the cast. Null means the window has no registered class and only its own
    // copy changes.
    auto* registered = const_cast<WindowClass*>(FindClass(d.className));
    switch (index) {
    case GCLP_HBRBACKGROUND:
        d.classBackground = reinterpret_cast<HBRUSH>(value);
        if (registered != nullptr) {
            registered->background = d.classBackground;
        }
        break;
    case GCLP_HCURSOR:
        d.classCursor = reinterpret_cast<HCURSOR>(value);
        if (registered != nullptr) {
            registered->cursor = d.classCursor;
        }
        break;
    case GCL_STYLE:
        d.classStyle = static_cast<UINT>(value);
        if (registered != nullptr) {
            registered->style = d.classStyle;
        }
        break;
    default:
        return 0;
    }
    return previous;
}

// Keeps the low 32 bits, which is enough for GCL_STYLE; a brush or cursor handle needs the Ptr
// form where pointers are wider.
DWORD GetClassLong(HWND window, int index) {
    return static_cast<DWORD>(GetClassLongPtr(window, index));
}

DWORD SetClassLong(HWND window, int index, LONG value) {
    return static_cast<DWORD>(SetClassLongPtr(window, index, value));
}
