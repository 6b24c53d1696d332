// Resource modules of our container format: written, opened through LoadLibrary, searched with
// FindResource; pictures scrambled and restored.
#include "TestFolder.h"
#include "classlib/Library.h"
#include "classlib/ResourceAccess.h"
#include "classlib/WideText.h"
#include "resources/ResourceModuleFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

using orvanta::resources::BuildModule;
using orvanta::resources::ModuleEntry;
using orvanta::resources::ResourceModule;

// Takes the characters without a terminating zero, so "abc" gives three bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The stream is closed when the function returns, so the file is complete before a caller opens
// it. Binary mode keeps line-end bytes as they are.
std::filesystem::path WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::u16string Wide(const std::filesystem::path& path) {
    return Utf8ToUtf16(path.string());
}

std::string Text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(ResourceModuleTest, FindsEntriesByTypeAndNameWithoutRegardToCase) {
    const auto module = ResourceModule::Parse(
        BuildModule({{"TGAX", "GAME_BACK_01", Bytes("back")}, {"Bullet", "128", Bytes("numbered")}}));
    ASSERT_TRUE(module);
    EXPECT_EQ(Text(module->Find("tgax", "game_back_01")), "back");
    EXPECT_EQ(Text(module->Find("BULLET", "128")), "numbered");
    // A missing entry is told by its null data pointer, not by its size, which an empty entry
    // would share.
    EXPECT_EQ(module->Find("TGAX", "GAME_BACK_02").data(), nullptr);
}

TEST(ResourceModuleTest, RefusesABadMagicAndADirectoryCutShort) {
    const auto good = BuildModule({{"TGAX", "A", Bytes("abc")}, {"TGAX", "B", Bytes("def")}});
    auto badMagic = good;
    badMagic[0] = 'X';
    EXPECT_FALSE(ResourceModule::Parse(badMagic));
    // Every cut inside the directory (the entries' headers and names) is malformed.
    const std::size_t directoryEnd = 8 + 4 + 2 * (12 + 4 + 1);
    // 12 bytes come before the entries, and each entry takes a 12-byte header plus its type and
    // name, here 4 + 1. That makes 12 + 2 * 17 = 46, so sizes 0 to 45 must all be refused.
    for (std::size_t size = 0; size < directoryEnd; ++size) {
        EXPECT_FALSE(ResourceModule::Parse({good.begin(), good.begin() + static_cast<long>(size)})) << size;
    }
    // Cut inside the data: the entry beyond the end is left out, the other stays.
    const auto cut = ResourceModule::Parse({good.begin(), good.end() - 1});
    ASSERT_TRUE(cut);
    EXPECT_EQ(Text(cut->Find("TGAX", "A")), "abc");
    EXPECT_EQ(cut->Find("TGAX", "B").data(), nullptr);
}

TEST(ResourceModuleTest, LeavesOutAnEntryWhoseDataLiesOutsideTheFile) {
    auto bytes = BuildModule({{"T", "OUT", Bytes("xyz")}, {"T", "IN", Bytes("in")}});
    // The first entry's offset pointed far past the end (its size stays 3).
    const std::uint32_t farAway = 0xFFFFFFF0U;
    // The first entry's header starts at byte 12, after the 8 + 4 bytes at the front, and begins
    // with the offset of its data. The bad entry must be dropped without the module being refused,
    // so "IN" is still found.
    std::memcpy(bytes.data() + 12, &farAway, 4);
    const auto module = ResourceModule::Parse(bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->Find("T", "OUT").data(), nullptr);
    EXPECT_EQ(Text(module->Find("T", "IN")), "in");
}

TEST(ResourceModuleTest, LoadLibraryOpensAContainerAndFindResourceLooksInsideIt) {
    TestFolder folder;
    std::filesystem::create_directories(folder.Path() / "Dara");
    WriteFile(folder.Path() / "Dara" / "DaraResources.dat",
              BuildModule({{"TGAX", "CLEW_BOX", Bytes("clew")}}));
    // The client writes "\" and another case.
    const std::u16string asked = Wide(folder.Path()) + u"\\DARA\\daraResources.dat";
    HMODULE module = LoadLibrary(asked.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetModuleHandle(asked.c_str()), module);
    // A second load gives the same handle and counts as another use, which is why two FreeLibrary
    // calls follow below.
    EXPECT_EQ(LoadLibrary(asked.c_str()), module);
    // A container holds resources and no code, so a lookup of a function gives null.
    EXPECT_EQ(GetProcAddress(module, "DllRegisterServer"), nullptr);

    HRSRC found = FindResource(module, u"clew_box", u"tgax");
    ASSERT_NE(found, nullptr);
    // The size is asserted first, so that the memcmp of four bytes stays within the resource.
    ASSERT_EQ(SizeofResource(module, found), 4U);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(module, found)), "clew", 4), 0);
    // Not in the compiled-in resources, and not found there with a null module.
    EXPECT_EQ(FindResource(nullptr, u"CLEW_BOX", u"TGAX"), nullptr);

    // Two loads less one free leaves one use, so the module can still be found by its path; the
    // second free drops it.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandle(asked.c_str()), module) << "loaded twice, freed once";
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandle(asked.c_str()), nullptr);
}

TEST(ResourceModuleTest, LoadLibraryFailsForAMissingOrMalformedContainer) {
    TestFolder folder;
    auto truncated = BuildModule({{"TGAX", "A", Bytes("abc")}});
    // 14 bytes keep the 12 at the front and 2 of the first entry's 12-byte header, a cut inside
    // the directory.
    truncated.resize(14);
    const auto path = WriteFile(folder.Path() / "Cut.dat", truncated);
    EXPECT_EQ(LoadLibrary(Wide(path).c_str()), nullptr);
    EXPECT_EQ(LoadLibrary(Wide(folder.Path() / "Missing.dat").c_str()), nullptr);
    // A failed load must leave no module registered under its path.
    EXPECT_EQ(GetModuleHandle(Wide(path).c_str()), nullptr);
}

// One run of the round trip: which scramble is used and its two key bytes.
struct ScrambleCase {
    orvanta::resources::ScrambleVariant variant;
    std::uint8_t key0;
    std::uint8_t key1;
};

class PictureScrambleTest : public testing::TestWithParam<ScrambleCase> {};

TEST_P(PictureScrambleTest, RoundTripsAndHidesThePicture) {
    std::vector<std::uint8_t> picture(1000);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // Since 7 is odd, the values modulo 256 run through all 256 bytes before they repeat; i =
        // 37 gives 259, stored as 3.
        picture[i] = static_cast<std::uint8_t>(i * 7);
    }
    auto scrambled =
        orvanta::resources::ScramblePicture(picture, GetParam().variant, GetParam().key0, GetParam().key1);
    ASSERT_EQ(scrambled.size(), picture.size() + 8);
    // The first 8 bytes are added in front of the picture, so the comparison starts after them. It
    // must differ for the key pair 0, 0 as well.
    EXPECT_NE(std::vector(scrambled.begin() + 8, scrambled.end()), picture);
    std::size_t length = scrambled.size();
    // Works in place: the picture moves to the front of the buffer and `length` falls from 1008 to
    // 1000. The vector keeps its old size, so the comparison below stops at `length`.
    ASSERT_TRUE(orvanta::resources::UnscramblePicture(scrambled.data(), length));
    ASSERT_EQ(length, picture.size());
    EXPECT_EQ(std::vector(scrambled.begin(), scrambled.begin() + static_cast<long>(length)), picture);
}

INSTANTIATE_TEST_SUITE_P(Variants, PictureScrambleTest,
                         testing::Values(ScrambleCase{orvanta::resources::ScrambleVariant::One, 0x11, 0x22},
                                         ScrambleCase{orvanta::resources::ScrambleVariant::One, 0, 0},
                                         ScrambleCase{orvanta::resources::ScrambleVariant::Two, 0x5A, 0xA5},
                                         ScrambleCase{orvanta::resources::ScrambleVariant::Two, 0, 0}));

// Data that is not scrambled must come back as false with bytes and length unchanged. The cases
// are a plain PNG start, a text of 7 bytes, one short of the 8 that scrambling adds, and no data
// at all.
TEST(PictureScrambleTest, LeavesPlainAndShortDataAlone) {
    for (std::string text :
         {std::string("\x89PNG\r\n\x1a\n-plain"), std::string("\x89ORVS1\x01"), std::string()}) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const auto before = bytes;
        std::size_t length = bytes.size();
        EXPECT_FALSE(orvanta::resources::UnscramblePicture(bytes.data(), length)) << text;
        EXPECT_EQ(length, before.size());
        EXPECT_EQ(bytes, before);
    }
}

} // namespace
