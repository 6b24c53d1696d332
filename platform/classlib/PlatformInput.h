// Input as a person gives it, for the test harness: each call makes the Qt event a real mouse or
// keyboard would and delivers it to the widget that would get it (the capture window, else the deepest
// visible window under the point, shapes respected), so it takes the same path as real input.
#pragma once

#include "Geometry.h"
#include "WinTypes.h"

class CWnd;

namespace PlatformInput {

enum class Button { Left, Right, Middle };

// Points are in the client co-ordinates of `window`.
void MouseMove(CWnd& window, CPoint point);
void MouseDown(CWnd& window, CPoint point, Button button = Button::Left);
void MouseUp(CWnd& window, CPoint point, Button button = Button::Left);
void Click(CWnd& window, CPoint point, Button button = Button::Left);
// Down, up, the second press as a double click, up.
void DoubleClick(CWnd& window, CPoint point, Button button = Button::Left);
void Wheel(CWnd& window, CPoint point, int delta);

// To the window with the keyboard focus; nothing when none has it.
void KeyDown(UINT virtualKey, char16_t text = 0);
void KeyUp(UINT virtualKey);
void Type(LPCWSTR text);

} // namespace PlatformInput
