/*
 * Creates frame windows as top-level ones, stripping WS_CHILD from whatever style the caller
 * passes.
 */
#include "CFrameWnd.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BOOL CFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCWSTR, DWORD exStyle) {
    return CreateEx(exStyle, className, windowName, style & ~WS_CHILD, rect, parent, 0);
}
