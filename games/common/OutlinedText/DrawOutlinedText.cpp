/*
 * Measures the text once, stamps it in the outline colour one pixel off in eight directions and
 * draws it last at (x, y), so that no stamp covers it.
 */
#include "DrawOutlinedText.h"

#include "classlib/WideText.h"

void DrawOutlinedText(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, int x, int y) {
    static constexpr int kOffsets[8][2] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                           {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    const int length = lstrlenW(text);
    dc->SetTextColor(outlineColour);
    for (const auto& offset : kOffsets) {
        dc->TextOut(x + offset[0], y + offset[1], text, length);
    }
    dc->SetTextColor(textColour);
    dc->TextOut(x, y, text, length);
}
