// JPEG and PNG pictures decoded from bytes in memory into 32-bit RGBA rows from the top, for the
// fishing client's textures (the image class it decodes with: format 3 JPEG, 4 PNG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvanta::gl {

enum PictureFormat : int {
    PictureJpeg = 3,
    PicturePng = 4,
};

// The largest side a picture may have, and the most pixels.
inline constexpr int MaxPictureSide = 16384;
inline constexpr long long MaxPicturePixels = 16LL * 1024 * 1024;

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // Whether the picture carries an alpha channel that is not 255 everywhere; without one every alpha
    // byte is 255.
    bool alphaValid = false;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows from the top

    bool IsNull() const { return width == 0 || height == 0; }
};

// False (and an empty picture) for a corrupt or truncated file, an unknown format, a side over
// MaxPictureSide or more than MaxPicturePixels; never reads past the bytes given.
bool DecodePicture(const std::uint8_t* bytes, std::size_t length, int format, DecodedPicture& picture);

} // namespace orvanta::gl
