// Windows. A CWnd wraps a QWidget (a child window is a child widget). Messages run through the window's
// message map: SendMessage runs the handler at once (from another thread it waits until the window thread
// has run it), PostMessage queues it (MessageQueue). Real input on the widget arrives as the same
// messages, and so does the input that tests synthesise (PlatformInput.h).
//
// Painting: each window keeps a backing image that its widget shows. Invalidate marks a part of it;
// the next paint (Qt's, or UpdateWindow) sends WM_ERASEBKGND and WM_PAINT, whose CPaintDC draws into the
// image. A CClientDC draws into the image at any time and the widget then shows it.
#pragma once

#include "CString.h"
#include "Geometry.h"
#include "MessageMap.h"
#include "PlatformClock.h"
#include "RuntimeClass.h"
#include "WinTypes.h"

#include <memory>

class QImage;
class QRegion;
class QWidget;
class CRgn;
class CDC;
class CFont;
class CScrollBar;

struct HMENU__;
using HMENU = HMENU__*;

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTW;
using LPCREATESTRUCT = CREATESTRUCTW*;

// An input message on its way to a window, as PreTranslateMessage sees it.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// WM_SETICON / WM_GETICON sizes.
enum : WPARAM {
    ICON_SMALL = 0,
    ICON_BIG = 1,
};

class CWnd {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it still exists (its own handlers are no longer reached by then).
    virtual ~CWnd();

    // Run-time class information (RuntimeClass.h); CWnd is the root.
    static const CRuntimeClass classCWnd;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const {
        return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
    }

    // className: null, or a name from AfxRegisterWndClass, or any name (found again by FindWindow).
    // A child (WS_CHILD) is placed in its parent's client area; a window without WS_CHILD is top-level,
    // placed on the screen (WS_POPUP: without a frame). Sends WM_CREATE (-1 from OnCreate fails the
    // creation), WM_SIZE and WM_MOVE, and shows the window when the style has WS_VISIBLE.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, LPVOID createParam = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID createParam = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID createParam = nullptr);
    // Sends WM_DESTROY, destroys the children, then the widget; the object stays and can create again.
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }
    // The window of a handle; null for a handle of no live window.
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    // A top-level window of this program by class name (without regard to case) and title; null
    // matches any.
    static CWnd* FindWindow(LPCWSTR className, LPCWSTR windowName);
    // The desktop: a window object without a window of its own. A window made with it as parent is
    // top-level without an owner.
    static CWnd* GetDesktopWindow();
    // This object takes over the live window of another object (which is left without one): its
    // messages reach this object's handlers from now on. FALSE when this object has a window already.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(LPRECT rect) const;
    // In screen co-ordinates.
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL SetForegroundWindow();
    void BringWindowToTop();

    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    int SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, LPCWSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // *translated (when given) tells whether the text was a number.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other buttons of first..last.
    void CheckRadioButton(int first, int last, int check);
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return GetParent(); }
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* window) const;

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    void RedrawWindow() {
        Invalidate();
        UpdateWindow();
    }
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE) const;

    // A context on the client area until ReleaseDC; contexts not released go with the window.
    CDC* GetDC();
    CDC* GetWindowDC() { return GetDC(); }
    int ReleaseDC(CDC* dc);

    // The font the window's text is drawn in (WM_SETFONT); null: the default. The font object stays the
    // caller's and must outlive its use.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    // WM_SETICON: returns the icon of that size set before.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    // A box owned by the window (MessageBox.h); caption null: the application's name.
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = 0);

    // Called with every key and mouse message before it is dispatched, on the window it is for and then
    // on each parent up to the top-level window; TRUE takes the message out of the dispatch.
    virtual BOOL PreTranslateMessage(MSG* msg);

    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    static CWnd* GetActiveWindow();

    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPWSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;
    CString WindowClassName() const;

    // The window takes a region made by a handle-returning function and frees it when it takes another
    // (a CRgn object stays its owner's). Null removes the shape. Input and painting keep inside it.
    int SetWindowRgn(HRGN region, BOOL redraw);

    UINT_PTR SetTimer(UINT_PTR id, UINT interval, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Platform layer.
    QWidget* Widget() const;
    // The image the window's paints and client DCs draw into (null before creation).
    QImage* BackingImage() const;
    // Called on the window's thread each time a window's picture takes a new size, before WM_SIZE: the
    // OpenGL layer makes a current context's frame follow its window, as a window's own buffer does.
    using BackingResizedHook = void (*)(CWnd& window);
    static void SetBackingResizedHook(BackingResizedHook hook);
    // Sends WM_ERASEBKGND and WM_PAINT when something is invalid.
    void PaintNow();
    // Called by the device contexts of the window.
    void BeginPaintArea(RECT& paintRect, BOOL& erase);
    void EndPaintArea(const RECT& paintRect);
    void ShowDrawing(const RECT& rect);
    // Called at the end of DestroyWindow; a class that lives on the heap for its window's life deletes
    // itself here.
    virtual void PostNcDestroy() {}

    // The application's top window placeholders of SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The default erase: fills the client area with the class background brush; FALSE when it has none.
    BOOL EraseWithClassBackground(HDC dc);
    // Whether the class background was given (AfxRegisterWndClass, SetClassLongPtr), null included.
    bool HasClassBackground() const;
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
    // Searches the message maps; true when a handler ran.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND: the maps' ON_COMMAND/ON_BN_CLICKED/ON_CONTROL entries for the id and code.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();
    // The widget of the window; a control makes its own kind here (GetStyle() holds the creation style).
    virtual QWidget* MakeWidget(QWidget* parent);
    // Gives the widget its place (in the parent's client area, or on the screen for a top-level window);
    // a control whose widget keeps its own height (a closed combo box) adjusts it here.
    virtual void PlaceWidget(int x, int y, int width, int height);
    // Called after SubclassWindow has given this object its window.
    virtual void PreSubclassWindow() {}

    // The standard handlers; each does the default processing.
    virtual int OnCreate(LPCREATESTRUCT createStruct);
    virtual void OnDestroy();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnMouseLeave();
    virtual BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeatCount, UINT flags);
    virtual void OnChar(UINT key, UINT repeatCount, UINT flags);
    virtual void OnSetFocus(CWnd* oldWindow);
    virtual void OnKillFocus(CWnd* newWindow);
    virtual void OnClose();
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnCaptureChanged(CWnd* window);
    virtual LRESULT OnNcHitTest(CPoint point);
    // The colours a control (or the dialog itself) asks for: set the context's text colour and background
    // mode and return a brush for the background; null keeps the defaults. The default hands the question
    // back to the control (ON_WM_CTLCOLOR_REFLECT).
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
    // An owner-drawn control asks to be drawn; the default hands it back to the control (its DrawItem).
    virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem);
    // A slider or scroll bar moved (the slider comes as the CScrollBar pointer).
    virtual void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    virtual void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);

    HWND m_hWnd = nullptr;

private:
    struct Private;
    friend struct WndAccess;

    explicit CWnd(HWND placeholder);
    BOOL CreateWindowFor(const CREATESTRUCTW& create, CWnd* parent);
    LRESULT SendFromOtherThread(UINT message, WPARAM wParam, LPARAM lParam);
    void ReportGeometry();
    void ApplyShow(int command);
    LRESULT DefaultFontAndIcon(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_id = 0;
    std::unique_ptr<Private> m_d;
    // Expires with the object, so a dispatch can tell that a handler deleted its window.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// Handle forms.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND window);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ShowWindow(HWND window, int command);
// The desktop's handle (CWnd::GetDesktopWindow's).
HWND GetDesktopWindow();
// window null: a context of the screen, for measuring.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND GetCapture();
BOOL ReleaseCapture();
HWND SetFocus(HWND window);
HWND GetFocus();
int GetSystemMetrics(int index);
// The screen size GetSystemMetrics answers from now on, in place of the primary screen's (a test sets
// the screen its client runs on); (0, 0) returns to the primary screen.
void SetScreenSizeOverride(int width, int height);

// SystemParametersInfo: SPI_GETWORKAREA fills a RECT with the primary screen's area without panels and
// task bars (the whole screen GetSystemMetrics gives where there is no such area); other actions FALSE.
constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
BOOL SystemParametersInfoW(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
// The work area SPI_GETWORKAREA answers from now on (a test sets it); an empty rectangle returns to the
// screen's.
void SetWorkAreaOverride(const RECT& area);

// Several moves applied together.
struct DeferredPositions;
using HDWP = DeferredPositions*;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP positions, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP positions);

// A window class: its style (CS_DBLCLKS gives double clicks) and cursor. Returns the class's name.
// The background brush fills the window in the default WM_ERASEBKGND; null paints nothing.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// A window's class: GCLP_HBRBACKGROUND (a dialog's is the dialog brush until set; null: the default
// erase paints nothing), GCLP_HCURSOR, GCL_STYLE. The set forms return the previous value.
constexpr int GCL_STYLE = -26;
constexpr int GCLP_HCURSOR = -12;
constexpr int GCL_HCURSOR = GCLP_HCURSOR;
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCL_HBRBACKGROUND = GCLP_HBRBACKGROUND;
ULONG_PTR GetClassLongPtr(HWND window, int index);
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value);
DWORD GetClassLong(HWND window, int index);
DWORD SetClassLong(HWND window, int index, LONG value);
