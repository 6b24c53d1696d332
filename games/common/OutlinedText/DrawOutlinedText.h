// Text with a one-pixel outline: the outline colour around, the text colour on top.
#pragma once

#include "classlib/CDC.h"

// Leaves the context's text colour at textColour.
void DrawOutlinedText(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, int x, int y);
