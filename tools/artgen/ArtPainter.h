// Draws the stand-in picture of one manifest item.
#pragma once

#include "ArtManifest.h"

#include <QImage>

namespace artgen {

// The magenta that the clients treat as transparent.
inline constexpr QRgb kTransparentKey = 0xFFFF00FF;

// A null image when the item is no picture or its layout options are unusable.
QImage PaintItem(const ArtItem& item);

} // namespace artgen
