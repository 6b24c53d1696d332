// Texture loading without a context: power-of-two sizes, resource bytes unscrambled, and nothing loaded
// or drawn without a device.
#include "CGlTexture.h"
#include "resources/ResourceModuleFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Dara {
namespace {

// Checks CGlTexture through its static helpers and through objects that were never given a
// picture. The scrambling test makes its own input with ScramblePicture, so no resource module has
// to exist on disk. The tests share no state and can run in any order.
TEST(TextureBytesTest, NextPowerOfTwo) {
    // Results never fall below 2, sizes in between round up (129 gives 256), and sizes above 1024
    // come back unchanged. Only the first entry names std::pair, which is enough to deduce the
    // list's element type.
    for (auto [n, expected] : {std::pair{-5, 2},
                               {0, 2},
                               {1, 2},
                               {2, 2},
                               {3, 4},
                               {129, 256},
                               {1024, 1024},
                               {1025, 1025},
                               {1500, 1500}}) {
        EXPECT_EQ(CGlTexture::NextPowerOfTwo(n), expected) << n;
    }
}

TEST(TextureBytesTest, UnscrambleRestoresThePictureEightBytesShorter) {
    const std::vector<std::uint8_t> picture = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (auto variant :
         {orvanta::resources::ScrambleVariant::One, orvanta::resources::ScrambleVariant::Two}) {
        auto scrambled = orvanta::resources::ScramblePicture(picture, variant, 3, 9);
        DWORD length = static_cast<DWORD>(scrambled.size());
        // Works in place: the buffer is rewritten and length, passed in as the scrambled size,
        // comes back as the picture's size, here 13.
        EXPECT_TRUE(CGlTexture::UnscrambleResource(scrambled.data(), length));
        // Must stop the test on a mismatch, because memcmp below reads length bytes from both
        // buffers.
        ASSERT_EQ(length, picture.size());
        EXPECT_EQ(std::memcmp(scrambled.data(), picture.data(), length), 0);
    }
    std::vector<BYTE> plain(picture.begin(), picture.end());
    DWORD length = static_cast<DWORD>(plain.size());
    // Bytes that were not scrambled are refused, and length keeps its value.
    EXPECT_FALSE(CGlTexture::UnscrambleResource(plain.data(), length));
    EXPECT_EQ(length, picture.size());
}

TEST(TextureBytesTest, NothingLoadsOrDrawsWithoutADevice) {
    CGlTexture texture;
    CGlDevice device;
    EXPECT_TRUE(texture.IsNull());
    EXPECT_FALSE(texture.LoadImageResource(nullptr, nullptr, u"A", u"B", 4));
    EXPECT_FALSE(texture.LoadSheetResource(&device, nullptr, u"A", u"B", 4, 2, 2));
    EXPECT_FALSE(texture.DrawImageAt(&device, 0, 0));
    EXPECT_FALSE(texture.DrawFrameAtUntinted(&device, 0, 0, 0));
    std::unique_ptr<BYTE[]> bytes;
    DWORD length = 0;
    EXPECT_FALSE(CGlTexture::LoadResourceBytes(nullptr, u"NO_SUCH_PICTURE", u"TGAX", bytes, length));
}

} // namespace
} // namespace Dara
