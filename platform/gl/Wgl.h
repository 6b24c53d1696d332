// The WGL part of OpenGL: pixel formats, rendering contexts, sharing, make-current and swap, over Qt's
// OpenGL contexts. OpenGL 1.x and GLU themselves are the system's (Mesa), called directly.
//
// A window's device context (GetDC) is the drawable. A context draws into a framebuffer object the size
// of the window, on an offscreen surface; SwapBuffers reads the frame back into the window's backing
// image, which the window shows. So the window's child controls (edit boxes) show and take typing over
// the scene, and tests and screenshots read the frame as they read any window. A context made current
// without a window's device context (a worker's) has no framebuffer of its own: it makes textures.
//
// A context can be made current on any thread: making none current releases the context from its
// thread, and the next thread to make it current takes it.
#pragma once

#include "classlib/WinTypes.h"

#include <GL/gl.h>
#include <GL/glu.h>

struct HGLRC__;
using HGLRC = HGLRC__*;

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;

enum : DWORD {
    PFD_DOUBLEBUFFER = 0x00000001,
    PFD_DRAW_TO_WINDOW = 0x00000004,
    PFD_DRAW_TO_BITMAP = 0x00000008,
    PFD_SUPPORT_GDI = 0x00000010,
    PFD_SUPPORT_OPENGL = 0x00000020,
};
enum : BYTE {
    PFD_TYPE_RGBA = 0,
    PFD_TYPE_COLORINDEX = 1,
    PFD_MAIN_PLANE = 0,
};

// The one format there is (1): RGBA, double-buffered, drawing to a window with OpenGL. 0 when the
// request asks for what it has not (a bitmap, GDI, colour index) or the context is not a window's.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// 0 before SetPixelFormat.
int GetPixelFormat(HDC dc);

// A compatibility-profile context for a device context whose pixel format is set; null when there is
// no OpenGL (the offscreen platform) or no format.
HGLRC wglCreateContext(HDC dc);
// Null context: makes none current on the calling thread. FALSE when the context is current on another
// thread or the device context has no pixel format.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
// Textures and display lists of first are shared with second; second must not have been made current.
BOOL wglShareLists(HGLRC first, HGLRC second);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Shows the frame drawn into the window of the device context (the current context's frame).
BOOL SwapBuffers(HDC dc);

namespace orvanta::gl {

// Whether OpenGL contexts can be made at all on this display (false on the offscreen platform).
bool IsAvailable();

} // namespace orvanta::gl
