// A main frame window: a top-level window made with the frame window's creation form (a menu name,
// which has no menu here, and extended styles). The class library's frame windows derive from it.
#pragma once

#include "CWnd.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override = default;

    using CWnd::Create;
    // parent null: top-level without an owner. The menu name is ignored.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                LPCWSTR menuName, DWORD exStyle = 0);
};
