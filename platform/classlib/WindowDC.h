// Device contexts bound to a window: they draw into the window's backing image, which its widget shows.
#pragma once

#include "CDC.h"

class CWnd;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Inside WM_PAINT: clipped to the invalid part, which it validates; sends WM_ERASEBKGND first when an
// erase was asked for (fErase stays TRUE when the window did not erase).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};
    HWND m_hWnd = nullptr;
};

// At any time, the whole client area; what is drawn shows when the context goes. A null window gives a
// context with no surface (the screen's, for measuring and compatible contexts).
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

    HWND m_hWnd = nullptr;
};

// The windows have no frame of their own to draw on: the same as the client area.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* window) : CClientDC(window) {}
};
