#include "TestFolder.h"

#include "classlib/PrivateProfile.h"

#include <fstream>

namespace {

class PrivateProfile : public ::testing::Test {
protected:
    std::u16string Write(const std::string& text) {
        const auto file = folder.Path() / "pos.ini";
        std::ofstream(file, std::ios::binary) << text;
        const std::string path = file.string();
        return std::u16string(path.begin(), path.end());
    }
    TestFolder folder;
};

TEST_F(PrivateProfile, ReadsNumbersOfTheSectionAndKey) {
    const std::u16string file =
        Write("; stand-in\r\n[other]\r\nPos_X=7\r\n[ Pos ]\r\n pos_x = 120 \r\nPos_Y=-35\r\n"
              "Width=12px\r\nEmpty=\r\n");
    struct Case {
        const char16_t* section;
        const char16_t* key;
        INT fallback;
        UINT expected;
    };
    const Case cases[] = {
        {u"pos", u"Pos_X", 0, 120},                     // names match without regard to case
        {u"pos", u"Pos_Y", 0, static_cast<UINT>(-35)},  // a sign
        {u"pos", u"Width", 0, 12},                      // digits up to the first other character
        {u"pos", u"Empty", 9, 0},                       // a value without digits is 0
        {u"pos", u"Missing", 9, 9},                     // a missing key gives the default
        {u"none", u"Pos_X", -1, static_cast<UINT>(-1)}, // so does a missing section
        {u"other", u"Pos_X", 0, 7},                     // keys belong to their own section
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPrivateProfileIntW(c.section, c.key, c.fallback, file.c_str()), c.expected)
            << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
    }
}

TEST_F(PrivateProfile, MissingFileGivesTheDefault) {
    const std::string path = (folder.Path() / "none.ini").string();
    const std::u16string file(path.begin(), path.end());
    EXPECT_EQ(GetPrivateProfileIntW(u"pos", u"Pos_X", 42, file.c_str()), 42U);
    EXPECT_EQ(GetPrivateProfileIntW(u"pos", u"Pos_X", 5, nullptr), 5U);
}

} // namespace
