/*
 * Picks the cells for a number out of a picture: the position of a character in the alphabet is
 * the number of its cell.
 */
#include "DigitStrip.h"

#include <cstring>

namespace Vizu {

int DigitWidth(const CD3DTexture& texture, const char* alphabet) {
    const int cells = static_cast<int>(std::strlen(alphabet));
    // An empty alphabet gives width 0 instead of a division by zero.
    return cells == 0 ? 0 : texture.GetWidth() / cells;
}

int DrawDigits(CD3DDevice* device, const CD3DTexture& texture, const char* alphabet, const char* text, int x,
               int y, int align) {
    const int length = static_cast<int>(std::strlen(text));
    const int cell = DigitWidth(texture, alphabet);
    if (align == ALIGN_CENTRE) {
        // Counts skipped characters too, so they still shift aligned text.
        x -= length * cell / 2;
    } else if (align == ALIGN_END) {
        x -= length * cell;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        const char* place = std::strchr(alphabet, *c);
        if (place == nullptr) {
            continue;
        }
        texture.DrawImage(device, x, y, cell, texture.GetHeight(), static_cast<int>(place - alphabet) * cell,
                          0);
        x += cell;
    }
    return length;
}

} // namespace Vizu
