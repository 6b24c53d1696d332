/*
 * Checks the MD5 helper against published digests and the registry key class by writing values and
 * reading them back. The fixture creates the key first, so tests can open it without asking for
 * creation; absent names give the caller's default or a zero length.
 */
#include "corvane/CVanthService.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The buffer holds 32 hexadecimal digits and the terminator that ends the returned string.
std::u16string Digest(LPCWSTR text) {
    WCHAR out[33];
    CVanthEncrypt::MD5Encrypt(text, out);
    return out;
}

class RegistryKey : public testing::Test {
protected:
    void SetUp() override {
        // Turned on before a key is opened, so Qt's standard paths already point to the test
        // locations.
        QStandardPaths::setTestModeEnabled(true);
        CVanthRegKey key;
        ASSERT_TRUE(key.OpenRegKey(u"CorvaneTest", u"GameOption", true));
        key.WriteValue(u"Marker", 1); // the key exists from here on
    }
};

} // namespace

TEST(Md5Encrypt, GivesThePublicDigests) {
    EXPECT_EQ(Digest(u""), u"d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest(u"abc"), u"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest(u"密码").size(), 32U);
}

TEST_F(RegistryKey, ValuesRoundTrip) {
    {
        // The inner scope destroys this key object before another one reads the values back.
        CVanthRegKey key;
        ASSERT_TRUE(key.OpenRegKey(u"CorvaneTest", u"GameOption", false));
        EXPECT_TRUE(key.WriteValue(u"Volume", 0xFFFFF448U));
        // The zero in the middle shows that the length is stored and not found by looking for a
        // terminator.
        const std::array<BYTE, 5> colour = {1, 2, 3, 0, 255};
        EXPECT_TRUE(key.WriteBinary(u"Colour", colour.data(), colour.size()));
    }
    CVanthRegKey key;
    ASSERT_TRUE(key.OpenRegKey(u"CorvaneTest", u"GameOption", false));
    EXPECT_EQ(key.GetValue(u"Volume", 7), 0xFFFFF448U);
    EXPECT_EQ(key.GetValue(u"Missing", 7), 7U);
    std::array<BYTE, 8> read{};
    EXPECT_EQ(key.GetBinary(u"Colour", read.data(), read.size()), 5U);
    EXPECT_EQ(read[4], 255);
    EXPECT_EQ(key.GetBinary(u"Colour", read.data(), 2), 2U); // never more than the buffer
    EXPECT_EQ(key.GetBinary(u"Missing", read.data(), read.size()), 0U);
}

TEST_F(RegistryKey, AnAbsentKeyOpensOnlyWhenCreated) {
    CVanthRegKey key;
    EXPECT_FALSE(key.OpenRegKey(u"CorvaneTest", u"NoSuchSubKey", false));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.GetValue(u"Volume", 3), 3U);
    EXPECT_FALSE(key.WriteValue(u"Volume", 1));
    // A null first name is refused even when creation is asked for.
    EXPECT_FALSE(key.OpenRegKey(nullptr, u"GameOption", true));
}
