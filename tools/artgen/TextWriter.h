// Stand-in text files (the clients' tips files): the lines of a manifest item, each ended by "\r\n".
#pragma once

#include "ArtManifest.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace artgen {

// The bytes of a text item in its encoding (GBK or UTF-8); nothing when a line holds a character the
// encoding lacks.
std::optional<std::vector<std::uint8_t>> EncodeText(const ArtItem& item);

} // namespace artgen
