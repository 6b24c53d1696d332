// Message maps: a static table of (message, handler) entries for each window class, chained to its base
// class's table. The window's dispatch searches the tables from the most derived class down; what no
// table handles goes to DefWindowProc.
//
//     class CTableView : public CWnd {
//         ...
//         DECLARE_MESSAGE_MAP()
//     };
//     BEGIN_MESSAGE_MAP(CTableView, CWnd)
//         ON_WM_CREATE()
//         ON_WM_LBUTTONDOWN()
//         ON_MESSAGE(WM_USER + 100, OnHitCard)
//         ON_BN_CLICKED(IDC_START, OnStart)
//     END_MESSAGE_MAP()
//
// Each entry calls the handler with the standard signature for its message; a handler of another
// signature does not compile.
#pragma once

#include "ControlTypes.h"
#include "Geometry.h"
#include "WinTypes.h"

// Pointers to these two are enough here. The macros below use CWnd's members and cast to the
// derived class, so the source that expands them needs the full definitions.
class CWnd;
class CDC;

// One row of a table. Messages other than WM_COMMAND leave code and ids at 0. The handler is a
// plain function pointer, so a row carries no state and the lambda that fills it can capture
// nothing.
struct MessageMapEntry {
    // A row for message 0 can't be written: it would read as the end of the table and hide the
    // rows after it.
    UINT message; // 0 ends a table
    UINT code;    // WM_COMMAND: the notification code
    // The range is inclusive: a row for a single id has firstId equal to lastId.
    UINT firstId; // WM_COMMAND: the control or command ids
    UINT lastId;
    // The window must really be of the class whose table holds the row, because the cast inside is
    // unchecked.
    LRESULT (*invoke)(CWnd* window, WPARAM wParam, LPARAM lParam);
};

// The link to the base class is a function, not a pointer to its map, so a table can be set up
// without the base's table existing yet; the base's map is obtained when the search calls it.
struct MessageMap {
    const MessageMap* (*base)(); // null for the root
    // The array's length isn't stored, so a reader has to stop at the row with message 0.
    const MessageMapEntry* entries;
};

namespace MessageMapDetail {
// Gives colour and background handlers the CDC* they take, from the message's wParam.
CDC* DcOf(WPARAM wParam);
// For messages that name another window in wParam, such as the focus messages. A window named in
// lParam goes through CWnd::FromHandle instead.
CWnd* WndOf(WPARAM wParam);
// Both halves are read as signed 16-bit values, so a point left of or above the origin stays
// negative: a low word of 0xFFFB gives x = -5, where LOWORD would give 65531.
inline CPoint PointOf(LPARAM lParam) {
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}
// What an ON_WM_CTLCOLOR entry is given: the control that asks and its CTLCOLOR_* kind.
struct CtlColorRequest {
    HWND control;
    UINT type;
};
// The reference is to the sender's own object, whose address travels in lParam. It must stay alive
// until the handler returns, so such a message has to be sent and not posted.
inline const CtlColorRequest& CtlColorOf(LPARAM lParam) {
    return *reinterpret_cast<const CtlColorRequest*>(lParam);
}
} // namespace MessageMapDetail

// The static function lets a derived class's table name this one as its base; the virtual one lets
// dispatch start from the object's real class. Members declared after the macro are protected
// until another access label, and a base class must already declare GetMessageMap as virtual.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const ::MessageMap* GetThisMessageMap();                                                          \
    const ::MessageMap* GetMessageMap() const override;

// Opens a function body and an array that END_MESSAGE_MAP closes, so only entries may stand
// between the two. The aliases ThisClass and TheBaseClass are how the entries and the end macro
// know the classes. baseClass should be the direct base: naming one further up leaves the tables
// in between out of the search.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const ::MessageMap* theClass::GetMessageMap() const {                                                    \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const ::MessageMap* theClass::GetThisMessageMap() {                                                      \
        using ThisClass = theClass;                                                                          \
        using TheBaseClass = baseClass;                                                                      \
        static const ::MessageMapEntry entries[] = {

// Adds the closing row with message 0 and links the table to the base's function. The array and
// the map are both static, so the returned pointer stays valid while the program runs.
#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const ::MessageMap map{&TheBaseClass::GetThisMessageMap, entries};                                \
    return &map;                                                                                             \
    }

// An entry whose handler runs `call` on the window as its own class; `call` yields the result.
#define ORVANTA_MSG_ENTRY(message, code, first, last, call)                                                  \
    {message, code, first, last,                                                                             \
     [](CWnd* wnd_, [[maybe_unused]] WPARAM wParam_, [[maybe_unused]] LPARAM lParam_) -> LRESULT {           \
         [[maybe_unused]] ThisClass* self_ = static_cast<ThisClass*>(wnd_);                                  \
         call;                                                                                               \
     }},

// For handlers that return nothing: the message's result is 0. `call` is pasted after self_->, so
// it starts with the handler's name. Commas in it must stand inside parentheses, as in OnSize(a,
// b, c), or the preprocessor splits the argument.
#define ORVANTA_MSG_VOID(message, call) ORVANTA_MSG_ENTRY(message, 0, 0, 0, self_->call; return 0)

// OnCreate's value becomes the result of the message, so the sender sees it; by the platform's
// convention -1 refuses the window.
#define ON_WM_CREATE()                                                                                       \
    ORVANTA_MSG_ENTRY(WM_CREATE, 0, 0, 0, return self_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam_)))
#define ON_WM_DESTROY() ORVANTA_MSG_VOID(WM_DESTROY, OnDestroy())
// wParam is the kind of resize. Width and height are read unsigned, since a client size is not
// negative.
#define ON_WM_SIZE()                                                                                         \
    ORVANTA_MSG_VOID(WM_SIZE, OnSize(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
// Unlike a size, a position can be negative, so the signed readers are used: lParam 0xFFF60014
// calls OnMove(20, -10), where HIWORD would give 65526 for y.
#define ON_WM_MOVE() ORVANTA_MSG_VOID(WM_MOVE, OnMove(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)))
#define ON_WM_PAINT() ORVANTA_MSG_VOID(WM_PAINT, OnPaint())
// The handler's answer is passed back: by the platform's convention non-zero says that the
// background has been erased.
#define ON_WM_ERASEBKGND()                                                                                   \
    ORVANTA_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, return self_->OnEraseBkgnd(::MessageMapDetail::DcOf(wParam_)))
// Only the timer's id is passed on. A timer set with a TIMERPROC doesn't arrive this way, as
// PlatformClock calls the procedure instead of sending WM_TIMER.
#define ON_WM_TIMER() ORVANTA_MSG_VOID(WM_TIMER, OnTimer(static_cast<UINT_PTR>(wParam_)))
// Shared form of the button and move entries: void handler(UINT flags, CPoint point), with the key
// and button flags from wParam.
#define ORVANTA_ON_MOUSE(message, handler)                                                                   \
    ORVANTA_MSG_VOID(message, handler(static_cast<UINT>(wParam_), ::MessageMapDetail::PointOf(lParam_)))
// The handler names are fixed here, so a class that uses one of these entries must have a member
// of exactly that name.
#define ON_WM_LBUTTONDOWN() ORVANTA_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ORVANTA_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ORVANTA_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ORVANTA_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ORVANTA_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ORVANTA_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() ORVANTA_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
// wParam holds the key flags in its low word and the wheel distance in its high word. The cast to
// short restores the sign: a high word of 0xFF88 is 65416 unsigned but -120 as a distance.
// OnMouseWheel's result is returned to the sender.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    ORVANTA_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                \
                      return self_->OnMouseWheel(LOWORD(wParam_), static_cast<short>(HIWORD(wParam_)),       \
                                                 ::MessageMapDetail::PointOf(lParam_)))
#define ON_WM_MOUSELEAVE() ORVANTA_MSG_VOID(WM_MOUSELEAVE, OnMouseLeave())
// lParam carries the hit-test code in its low word and the mouse message that caused the request
// in its high word. The handler's result is returned; on the platform TRUE means the cursor has
// been set.
#define ON_WM_SETCURSOR()                                                                                    \
    ORVANTA_MSG_ENTRY(                                                                                       \
        WM_SETCURSOR, 0, 0, 0,                                                                               \
        return self_->OnSetCursor(::MessageMapDetail::WndOf(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
// Shared form of the key entries: void handler(UINT key, UINT repeat, UINT flags), with the repeat
// count in the low word of lParam and the key flags in the high word.
#define ORVANTA_ON_KEY(message, handler)                                                                     \
    ORVANTA_MSG_VOID(message, handler(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
#define ON_WM_KEYDOWN() ORVANTA_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ORVANTA_ON_KEY(WM_KEYUP, OnKeyUp)
// Unpacked like the key messages, but the first argument is a character, not a virtual key code.
#define ON_WM_CHAR() ORVANTA_ON_KEY(WM_CHAR, OnChar)
// The argument is the window that loses the focus; for ON_WM_KILLFOCUS it is the one that receives
// it.
#define ON_WM_SETFOCUS() ORVANTA_MSG_VOID(WM_SETFOCUS, OnSetFocus(::MessageMapDetail::WndOf(wParam_)))
#define ON_WM_KILLFOCUS() ORVANTA_MSG_VOID(WM_KILLFOCUS, OnKillFocus(::MessageMapDetail::WndOf(wParam_)))
// With this entry the message counts as handled and no longer falls through to DefWindowProc, so
// the window closes only if OnClose sees to it.
#define ON_WM_CLOSE() ORVANTA_MSG_VOID(WM_CLOSE, OnClose())
// lParam is the reason for the change; the platform sends 0 when it comes from a ShowWindow call.
#define ON_WM_SHOWWINDOW()                                                                                   \
    ORVANTA_MSG_VOID(WM_SHOWWINDOW, OnShowWindow(static_cast<BOOL>(wParam_), static_cast<UINT>(lParam_)))
// The window that gains the capture is named in lParam, so WndOf, which reads wParam, doesn't fit
// here.
#define ON_WM_CAPTURECHANGED()                                                                               \
    ORVANTA_MSG_VOID(WM_CAPTURECHANGED, OnCaptureChanged(::CWnd::FromHandle(reinterpret_cast<HWND>(lParam_))))
// The returned value is the hit-test code, so it must reach the sender unchanged. The signed point
// matters here too: screen coordinates are negative on a monitor left of the primary one.
#define ON_WM_NCHITTEST()                                                                                    \
    ORVANTA_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, return self_->OnNcHitTest(::MessageMapDetail::PointOf(lParam_)))

// HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlColor) for every WM_CTLCOLOR* message.
#define ON_WM_CTLCOLOR()                                                                                     \
    ORVANTA_MSG_ENTRY(                                                                                       \
        WM_CTLCOLOR, 0, 0, 0, const auto& request_ = ::MessageMapDetail::CtlColorOf(lParam_);                \
        return reinterpret_cast<LRESULT>(self_->OnCtlColor(                                                  \
            ::MessageMapDetail::DcOf(wParam_), ::CWnd::FromHandle(request_.control), request_.type)))
// In a control: HBRUSH CtlColor(CDC*, UINT ctlColor), the question its parent did not answer.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    ORVANTA_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                \
                      return reinterpret_cast<LRESULT>(                                                      \
                          self_->CtlColor(::MessageMapDetail::DcOf(wParam_), static_cast<UINT>(lParam_))))
// The structure belongs to the sender, so OnDrawItem must not keep its address after it returns.
#define ON_WM_DRAWITEM()                                                                                     \
    ORVANTA_MSG_VOID(WM_DRAWITEM,                                                                            \
                     OnDrawItem(static_cast<int>(wParam_), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam_)))
// The slider or scroll bar comes as a CScrollBar pointer, whatever its class.
#define ORVANTA_ON_SCROLL(message, handler)                                                                  \
    ORVANTA_MSG_VOID(message, handler(LOWORD(wParam_), HIWORD(wParam_),                                      \
                                      reinterpret_cast<CScrollBar*>(                                         \
                                          ::CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)))))
// The low word of wParam is the scroll code and the high word the position. Only 16 bits are left
// for the position: 70000 would arrive as 4464.
#define ON_WM_HSCROLL() ORVANTA_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() ORVANTA_ON_SCROLL(WM_VSCROLL, OnVScroll)

// A message of the program's own (WM_USER + n): LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, handler)                                                                         \
    ORVANTA_MSG_ENTRY(message, 0, 0, 0, return self_->handler(wParam_, lParam_))

// WM_COMMAND from a control or a command id: void handler().
#define ON_CONTROL(code, id, handler) ORVANTA_MSG_ENTRY(WM_COMMAND, code, id, id, self_->handler(); return 0)
// A row with notification code 0, as menu commands send. On the platform BN_CLICKED is 0 as well,
// so this entry also catches a button's click with the same id.
#define ON_COMMAND(id, handler) ON_CONTROL(0, id, handler)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
// void handler(UINT id) for the ids first..last.
#define ON_COMMAND_RANGE(first, last, handler)                                                               \
    ORVANTA_MSG_ENTRY(WM_COMMAND, 0, first, last, self_->handler(LOWORD(wParam_)); return 0)
// Like ON_COMMAND_RANGE, for a given notification code. One row serves many ids, so the handler
// gets the actual id from wParam: with the range 1001..1004, a click on 1003 calls handler(1003).
#define ON_CONTROL_RANGE(code, first, last, handler)                                                         \
    ORVANTA_MSG_ENTRY(WM_COMMAND, code, first, last, self_->handler(LOWORD(wParam_)); return 0)
// These shorthands differ only in the notification code. The handler takes no arguments, so it has
// to know its control by itself; use ON_CONTROL_RANGE where it needs the id.
#define ON_BN_DOUBLECLICKED(id, handler) ON_CONTROL(BN_DOUBLECLICKED, id, handler)
#define ON_STN_CLICKED(id, handler) ON_CONTROL(STN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_EN_SETFOCUS(id, handler) ON_CONTROL(EN_SETFOCUS, id, handler)
#define ON_EN_KILLFOCUS(id, handler) ON_CONTROL(EN_KILLFOCUS, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
// Typing in a combo box's edit field has its own code and is not a CBN_SELCHANGE, so following
// both takes two rows.
#define ON_CBN_EDITCHANGE(id, handler) ON_CONTROL(CBN_EDITCHANGE, id, handler)
