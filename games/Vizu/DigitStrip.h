// Numbers drawn with a glyph strip: a texture cut into as many equal cells as its alphabet has
// characters.
#pragma once

#include "brannic/CD3DTexture.h"

namespace Vizu {

inline constexpr int ALIGN_START = 0;
inline constexpr int ALIGN_CENTRE = 1;
inline constexpr int ALIGN_END = 2;

// Each character of the text as the cell of its first place in the alphabet, from x (moved left by
// half the text's width for ALIGN_CENTRE, by all of it for ALIGN_END); characters not in the
// alphabet are skipped without advancing. Returns the text's length.
int DrawDigits(CD3DDevice* device, const CD3DTexture& texture, const char* alphabet, const char* text, int x,
               int y, int align);

// One cell's width of the strip.
int DigitWidth(const CD3DTexture& texture, const char* alphabet);

} // namespace Vizu
