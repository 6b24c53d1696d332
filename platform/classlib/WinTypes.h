// Fixed-width types, handles and macros of the window platform, as the clients use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ZeroedRecord.h"

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT64 = std::int64_t;
using UINT64 = std::uint64_t;
using SCORE = std::int64_t;
using BOOL = std::int32_t;
using BOOLEAN = BYTE;
using FLOAT = float;

using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using CHAR = char;
using WCHAR = char16_t;
using TCHAR = WCHAR;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;

using COLORREF = DWORD;

// Handles are opaque pointers; what they point to belongs to the platform layer.
struct HINSTANCE__;
// Separate incomplete types let the compiler reject an HDC where an HFONT is expected. HANDLE is
// void*, so it accepts them without a cast.
struct HWND__;
struct HICON__;
struct HCURSOR__;
struct HDC__;
struct HFONT__;
struct HBITMAP__;
struct HRGN__;
struct HBRUSH__;
struct HPEN__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HWND = HWND__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HDC = HDC__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HRGN = HRGN__*;
using HBRUSH = HBRUSH__*;
using HPEN = HPEN__*;
using HANDLE = void*;

#ifndef TRUE
// BOOL is a 32-bit integer, so a true value may differ from 1; test it against FALSE, not TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Wide literals: the platform's text is UTF-16.
#define TEXT(s) u##s
// The prefix is pasted on before the argument is expanded, so s must be a literal itself, not a
// macro that stands for one.
#define _T(s) u##s

// This is the int 65535: a WORD holding 0xFFFF equals it, but a SHORT holding -1 does not.
#define INVALID_CHAIR 0xFFFF
#define INVALID_TABLE 0xFFFF

// Red is in the lowest byte and the top byte stays 0: RGB(0x12, 0x34, 0x56) is 0x00563412.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// MAKEWORD(0x34, 0x12) is 0x1234; the low part comes first.
constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (high << 8));
}
// MAKELONG(0x5678, 0x1234) is 0x12345678. The high word is widened to DWORD before the shift, and
// from 0x8000 up it makes the result negative.
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Bits above the lowest 32 are dropped, so a sign-extended LPARAM still gives its high word:
// 0x12345678 gives 0x1234.
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(std::uintptr_t v) {
    return static_cast<BYTE>(v & 0xFF);
}
// Takes bits 8 to 15, not the topmost byte: 0x12345678 gives 0x56.
constexpr BYTE HIBYTE(std::uintptr_t v) {
    return static_cast<BYTE>((v >> 8) & 0xFF);
}
// The LONG is sign-extended where pointers have 64 bits, so a high word from 0x8000 up sets the
// upper half; LOWORD and HIWORD still return both parts.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(MAKELONG(low, high));
}
// The step through DWORD keeps the upper half of a 64-bit WPARAM zero, unlike MAKELPARAM.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}

// Window messages the clients use.
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_SETTINGCHANGE = 0x001A,
    WM_SETCURSOR = 0x0020,
    WM_SETICON = 0x0080,
    WM_NCHITTEST = 0x0084,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_CTLCOLOREDIT = 0x0133,
    WM_CTLCOLORLISTBOX = 0x0134,
    WM_CTLCOLORBTN = 0x0135,
    WM_CTLCOLORDLG = 0x0136,
    WM_CTLCOLORSTATIC = 0x0138,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
    WM_CAPTURECHANGED = 0x0215,
    WM_MOUSELEAVE = 0x02A3,
    // A program's own messages are numbered upward from here. WM_REFLECT_BASE equals WM_USER +
    // 0x1C00, so offsets from there on run into the reflected range.
    WM_USER = 0x0400,
};

constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SYSCOMMAND = 0x0112;

constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
// A message a parent hands back to the control it came from (WM_CTLCOLOR, WM_DRAWITEM, ...).
constexpr UINT WM_REFLECT_BASE = 0x2000;

// Results of COM-style calls (the picture loader, ...).
using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
// The top bit is set, so as a LONG this is negative, which is what FAILED tests.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
// Looks at the sign only, so a positive result such as 1 is a success although it differs from
// S_OK.
constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

// Counts the terminating zero, so a buffer of this size holds 259 characters of path.
constexpr std::size_t MAX_PATH = 260;

// ShowWindow commands.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    // The same value as SW_SHOWNORMAL, as SW_MAXIMIZE is to SW_SHOWMAXIMIZED; a switch cannot have
    // a case for both names.
    SW_NORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};

// SetWindowPos flags.
enum : UINT {
    // The NO flags switch parts of the call off, so passing 0 asks for size, position and order
    // together. SWP_NOSIZE | SWP_NOMOVE, 0x0003, leaves only the order to change.
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
    SWP_NOCOPYBITS = 0x0100,
    SWP_NOOWNERZORDER = 0x0200,
};

// Window styles.
enum : DWORD {
    // Zero, so it cannot be tested with &; it is the absence of WS_POPUP and WS_CHILD.
    WS_OVERLAPPED = 0x00000000,
    WS_POPUP = 0x80000000,
    WS_CHILD = 0x40000000,
    WS_MINIMIZE = 0x20000000,
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_MAXIMIZE = 0x01000000,
    // This is WS_BORDER | WS_DLGFRAME. Compare (style & WS_CAPTION) with WS_CAPTION, because a
    // plain border already makes the masked value nonzero.
    WS_CAPTION = 0x00C00000,
    WS_BORDER = 0x00800000,
    WS_DLGFRAME = 0x00400000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    WS_SYSMENU = 0x00080000,
    WS_THICKFRAME = 0x00040000,
    WS_GROUP = 0x00020000,
    WS_TABSTOP = 0x00010000,
    // Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP; the bit's meaning
    // depends on whether the window is a control or has a caption.
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,
    // WS_CAPTION, WS_SYSMENU, WS_THICKFRAME and both box bits: 0xC00000 + 0x80000 + 0x40000 +
    // 0x20000 + 0x10000.
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    // WS_POPUP | WS_BORDER | WS_SYSMENU.
    WS_POPUPWINDOW = 0x80880000,
};

// Extended window styles.
enum : DWORD {
    // These bits overlap the plain styles (WS_EX_STATICEDGE equals WS_GROUP), so the two sets must
    // be kept in separate values.
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TRANSPARENT = 0x00000020,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_CLIENTEDGE = 0x00000200,
    WS_EX_STATICEDGE = 0x00020000,
    WS_EX_APPWINDOW = 0x00040000,
};

// Window class styles.
enum : UINT {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_OWNDC = 0x0020,
    CS_SAVEBITS = 0x0800,
};

// WM_SIZE kinds.
enum : UINT {
    // Plain values, not bits: compare them with ==.
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Mouse key state in the wParam of mouse messages.
enum : UINT {
    // Bits that combine: Ctrl with the left button is 0x0009. For WM_MOUSEWHEEL they fill only the
    // low word, so take LOWORD first.
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Hit-test results.
enum : int {
    // Negative, hence the signed enum; a hit-test result must stay signed when stored.
    HTTRANSPARENT = -1,
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
};

// Virtual keys (digits and letters are their ASCII codes).
enum : UINT {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    // The Alt key.
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    // Function keys follow in order, so F5 is VK_F1 + 4 = 0x74; the numeric pad's digits do the
    // same from VK_NUMPAD0.
    VK_F1 = 0x70,
};

// Button notification of WM_COMMAND.
enum : UINT {
    // Comes in the high word of wParam, with the control's id in the low word.
    BN_CLICKED = 0,
    BN_DOUBLECLICKED = 5,
};

// GetSystemMetrics.
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
};

// The shortest timer interval; shorter ones are raised to it.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;

// A resource named by number travels in a string pointer's place.
inline LPWSTR MAKEINTRESOURCEW(WORD id) {
    // Id 101 becomes the address 0x65, which must not be read as text; IS_INTRESOURCE tells the
    // two apart.
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id));
}
inline LPWSTR MAKEINTRESOURCE(WORD id) {
    return MAKEINTRESOURCEW(id);
}
// True for addresses below 0x10000, null included, so a caller that treats null differently must
// check for it first.
inline bool IS_INTRESOURCE(LPCWSTR name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

// The system's cursors.
inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline const LPCWSTR IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);
inline const LPCWSTR IDC_CROSS = MAKEINTRESOURCEW(32515);
inline const LPCWSTR IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline const LPCWSTR IDC_NO = MAKEINTRESOURCEW(32648);
inline const LPCWSTR IDC_HAND = MAKEINTRESOURCEW(32649);

// Z-order places of SetWindowPos.
inline const HWND HWND_TOP = nullptr;
// Marker values, not windows: compare them, never dereference them. As HWND_TOP is null, a null
// place means the top.
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// Mouse position in the lParam of mouse messages, signed.
constexpr int GET_X_LPARAM(LPARAM v) {
    // The cast to SHORT restores the sign: 0xFFF6 is -10, left of the origin, where LOWORD alone
    // would give 65526.
    return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(v)));
}
constexpr int GET_Y_LPARAM(LPARAM v) {
    return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(v)));
}
// The high word is signed: 0xFF88 is -120, one notch toward the user.
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM v) {
    return static_cast<SHORT>(HIWORD(v));
}
constexpr int WHEEL_DELTA = 120;

struct SYSTEMTIME {
    WORD wYear;
    // Counts from 1 for January, while wDayOfWeek counts from 0 for Sunday.
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// The number of items of an array (not of a pointer).
template <class T, std::size_t N> constexpr std::size_t CountArray(const T (&)[N]) {
    return N;
}

// The length is in bytes: a WCHAR array of 64 needs 128, so pass sizeof.
inline void ZeroMemory(void* destination, std::size_t length) {
    std::memset(destination, 0, length);
}
// The length comes before the fill byte, the reverse of memset; swapped integer arguments can
// still compile.
inline void FillMemory(void* destination, std::size_t length, BYTE fill) {
    std::memset(destination, fill, length);
}
// The two ranges must not overlap; use MoveMemory when they may.
inline void CopyMemory(void* destination, const void* source, std::size_t length) {
    std::memcpy(destination, source, length);
}
inline void MoveMemory(void* destination, const void* source, std::size_t length) {
    std::memmove(destination, source, length);
}
