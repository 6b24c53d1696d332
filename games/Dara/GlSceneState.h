// The process-wide values that steer every texture draw: the quality level, the global draw alpha and
// the custom cursor that the device's present step draws.
#pragma once

#include "classlib/Geometry.h"
#include "classlib/WinTypes.h"

namespace Dara {

class CGlTexture;

// 0 (half-size textures, nearest filtering), 1 (nearest), 2 (linear filtering, additive glow).
int GetQualityLevel();
void SetQualityLevel(int level);

// 255 is opaque; a fading widget lowers it while it draws.
BYTE GetGlobalDrawAlpha();
void SetGlobalDrawAlpha(BYTE alpha);

// The view's custom cursor: drawn whole at (position - hot spot) when a texture is set.
struct CustomCursor {
    CGlTexture* texture = nullptr;
    POINT hotSpot{};
    POINT position{};
};
CustomCursor& GetCustomCursor();

} // namespace Dara
