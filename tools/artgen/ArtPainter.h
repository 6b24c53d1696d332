// Draws the stand-in picture of one manifest item.
#pragma once

#include "ArtManifest.h"

#include <QImage>

#include <optional>

namespace artgen {

// The magenta that the clients treat as transparent.
inline constexpr QRgb kTransparentKey = 0xFFFF00FF;

// The colour an item's key= option names (magenta, white, blue, black or #RRGGBB) that the client treats
// as transparent; none when the item has no key or names no colour.
std::optional<QRgb> KeyColourOf(const ArtItem& item);

// A null image when the item is no picture or its layout options are unusable. A keyed picture is
// opaque: its ground in the key colour, and nothing drawn on it in exactly that colour.
QImage PaintItem(const ArtItem& item);

} // namespace artgen
