// Dara's stand-in art as packed beside the program: the pictures the scene and the windows draw, at the
// layouts their users expect, and the fish path file.
#include "CGlTexture.h"
#include "CGlTextureStore.h"
#include "FishHitBox.h"
#include "PictureModule.h"
#include "classlib/Library.h"
#include "classlib/Process.h"
#include "tests/QtTestEnvironment.h"

#include <QImage>

#include <filesystem>
#include <memory>

namespace Dara {
namespace {

// Checks the packed art against the sizes and frame counts that its users divide it by. The
// fixture loads the two resource libraries from the Dara folder beside the running test program,
// found through Linux's /proc/self/exe, and Picture turns a named resource into an image for the
// tests to measure. The last test needs no library: it copies the path file into a folder of its
// own, points the program name there and lets CGlTextureStore read it.
std::filesystem::path BuiltAssets() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Dara";
}

class StandInArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::u16string main = Utf8ToUtf16((BuiltAssets() / "DaraResources.dat").string());
        const std::u16string prop = Utf8ToUtf16((BuiltAssets() / "DaraPropResources.dat").string());
        mainModule = LoadLibrary(main.c_str());
        propModule = LoadLibrary(prop.c_str());
        // A library that fails to load stops the test here, so no test body looks up pictures in a
        // null module.
        ASSERT_NE(mainModule, nullptr);
        ASSERT_NE(propModule, nullptr);
    }
    void TearDown() override {
        FreeLibrary(mainModule);
        FreeLibrary(propModule);
    }

    // The picture of a texture resource, unscrambled; null when it is missing.
    QImage Picture(LPCWSTR name, LPCWSTR type, bool prop = false) const {
        std::unique_ptr<BYTE[]> bytes;
        DWORD length = 0;
        // A missing resource gives a null image, and so do bytes that Qt cannot decode, so the
        // callers' isNull checks cover both.
        if (!CGlTexture::LoadResourceBytes(prop ? propModule : mainModule, name, type, bytes, length)) {
            return {};
        }
        // The image holds its own decoded pixels, so the byte buffer can be freed on return.
        return QImage::fromData(bytes.get(), static_cast<int>(length));
    }

    HMODULE mainModule = nullptr;
    HMODULE propModule = nullptr;
};

TEST_F(StandInArtTest, GlyphStripsHoldEqualGlyphsOfTheirCharacterSets) {
    struct Case {
        const char16_t* name;
        const char16_t* type;
        int glyphs;
    };
    // The numbers are the glyph counts by which a strip's width is divided. A remainder would
    // shift the later glyphs out of their cells.
    for (const Case& c : {Case{u"NUMBER_WHITE", u"TGAX", 14}, Case{u"NUMBER_YELLOW", u"TGAX", 14},
                          Case{u"GOLD_ADD_NUMBER", u"TGAX", 12}, Case{u"GOLD_ADD_NUMBER_W", u"TGAX", 12},
                          Case{u"WON_GOLD", u"TGAX", 14}, Case{u"WON_MEDAL", u"TGAX", 14},
                          Case{u"DARA_NET_NUMBER", u"TGAX", 8}, Case{u"OVER_NUMBER", u"OVER", 14}}) {
        const QImage strip = Picture(c.name, c.type);
        ASSERT_FALSE(strip.isNull()) << Utf16ToUtf8(c.name);
        EXPECT_EQ(strip.width() % c.glyphs, 0) << Utf16ToUtf8(c.name);
        // Every glyph cell has ink.
        const int glyph = strip.width() / c.glyphs;
        // Cell j covers the columns from j * glyph up to, but not including, (j + 1) * glyph. Ink
        // is looked for in the middle row alone and needs an alpha above 128, so a faint edge does
        // not pass for a glyph.
        for (int j = 0; j < c.glyphs; ++j) {
            int ink = 0;
            for (int x = j * glyph; x < (j + 1) * glyph; ++x) {
                ink += qAlpha(strip.pixel(x, strip.height() / 2)) > 128 ? 1 : 0;
            }
            EXPECT_GT(ink, 0) << Utf16ToUtf8(c.name) << " glyph " << j;
        }
    }
}

TEST_F(StandInArtTest, EveryFishFrameCoversItsKindsHitBox) {
    for (int kind = 0; kind < 14; ++kind) {
        for (const char16_t* suffix : {u"_YD", u"_SW", u"_YD_SHADOW", u"_SW_SHADOW"}) {
            CString name(u"DARA_");
            // Kinds count from 0 but the resource names from 1, so kind 0 with the first suffix is
            // DARA_1_YD.
            name.AppendFormat(u"%d", kind + 1);
            name += suffix;
            const QImage sheet = Picture(name, u"DARA");
            ASSERT_FALSE(sheet.isNull()) << Utf16ToUtf8(static_cast<LPCWSTR>(name));
            // A sheet has six frames across and two down. These checks come first so that the
            // divisions below are exact.
            ASSERT_EQ(sheet.width() % 6, 0);
            ASSERT_EQ(sheet.height() % 2, 0);
            int halfWidth = 0;
            int halfLength = 0;
            ASSERT_TRUE(FishHitBox::SizeOfKind(kind, halfWidth, halfLength));
            // SizeOfKind gives half extents, so they are doubled. A frame smaller than the box
            // would let a fish be hit outside its picture, and the upper limit allows 16 spare
            // pixels along its length.
            EXPECT_GE(sheet.width() / 6, 2 * halfWidth) << kind;
            EXPECT_GE(sheet.height() / 2, 2 * halfLength) << kind;
            EXPECT_LE(sheet.height() / 2, 2 * halfLength + 16) << kind << ": the frame fits the box";
        }
    }
}

TEST_F(StandInArtTest, ButtonsAndPropSlotsAreFiveFrameStrips) {
    struct Case {
        const char16_t* name;
        const char16_t* type;
        bool prop;
    };
    // Names and types have to match the packed resources letter for letter, odd spellings
    // included. Those marked true are looked up in the prop library.
    for (const Case& c : {Case{u"BT_HELP", u"PLAY_CONTROL", false},
                          Case{u"BT_JIE_SUAN", u"PLAY_CONTROL", false}, Case{u"BT_WIN_COLSE", u"TGAX", false},
                          Case{u"CHAT_SHOW", u"TGAX", false}, Case{u"WINDOW_BT_COLSE", u"TGAX", false},
                          Case{u"OVER_BT_OK", u"OVER", false}, Case{u"SET_BT_RED", u"SET", false},
                          Case{u"T_HELP_BT_BULLET", u"HELP", false}, Case{u"T_PROP_BT_BUY", u"PROP", true},
                          Case{u"T_PROP_ICE_NET", u"PROP", true}, Case{u"T_PROP_ACCELERA", u"PROP", true}}) {
        const QImage strip = Picture(c.name, c.type, c.prop);
        ASSERT_FALSE(strip.isNull()) << Utf16ToUtf8(c.name);
        EXPECT_EQ(strip.width() % 5, 0) << Utf16ToUtf8(c.name);
    }
    const QImage slot = Picture(u"T_PROP_TRACKING", u"PROP", true);
    // The slot's size is fixed as well: five frames of 29 by 29 make a strip of 145 by 29.
    EXPECT_EQ(slot.size(), QSize(5 * 29, 29));
    for (const char16_t* name :
         {u"T_PROP_SELECT_BOX", u"T_PROP_CANCEL_BOX", u"T_PROP_SELECT", u"T_PROP_HAND_NORMAL",
          u"T_PROP_HAND_DOWN", u"T_PROP_HAND_ICE_NET", u"T_PROP_HAND_BROKEN_ICE", u"T_PROP_HAND_CLOUDY_AGENT",
          u"T_PROP_BUY_BACK", u"T_PROP_SHOTGUN_BIG"}) {
        // For these pictures it is enough that they exist and decode; their size is not checked.
        EXPECT_FALSE(Picture(name, u"PROP", true).isNull()) << Utf16ToUtf8(name);
    }
}

TEST_F(StandInArtTest, TheLoadingPicturesAndTheBorderHeadAreInTheMainModule) {
    // The background has to fill the whole 1024 by 768 scene, while the border head is held to the
    // width alone.
    EXPECT_EQ(Picture(u"LOADING_BACK", u"LOADING").size(), QSize(1024, 768));
    EXPECT_FALSE(Picture(u"LOADING_PROGRESS", u"LOADING").isNull());
    EXPECT_FALSE(Picture(u"LOADING_PROGRESS_BACK", u"LOADING").isNull());
    EXPECT_EQ(Picture(u"BORDER_HEAD", u"TGAX").width(), 1024);
}

TEST(StandInPathFile, ItsPathsCrossTheSceneInBothDirections) {
    TestFolder folder;
    std::filesystem::create_directories(folder.Path() / "Dara");
    // The packed file goes where the store looks for it, in the Dara folder beside the program,
    // and the program name is then pointed at this folder.
    std::filesystem::copy_file(BuiltAssets() / "Quillmarsh.pat", folder.Path() / "Dara" / "Quillmarsh.pat");
    const std::u16string program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
    SetModuleFileNameOverride(program.c_str());
    {
        // The inner block ends the store's life before the program name is restored and the folder
        // goes. The path references belong to the store and must not be used after it.
        CGlTextureStore store;
        const auto& forward = store.GetPaths(0);
        const auto& reversed = store.GetPaths(1);
        ASSERT_GE(forward.size(), 10U);
        ASSERT_EQ(reversed.size(), forward.size());
        // The comparisons are strict, so a point exactly on the border counts as inside. Paths
        // have to begin and end beyond it, or fish would appear or vanish in view.
        auto outside = [](double x, double y) { return x < 0 || x > 1024 || y < 0 || y > 768; };
        int rightward = 0;
        int downward = 0;
        for (const CDaraPath& path : forward) {
            ASSERT_FALSE(path.segments.empty());
            const CPathSegment& first = path.segments.front();
            const CPathSegment& last = path.segments.back();
            EXPECT_TRUE(outside(first.beginX, first.beginY));
            EXPECT_TRUE(outside(last.endX, last.endY));
            // Counts paths whose end lies more than 500 pixels to the right of their beginning.
            // The next line does the same downwards, so one path may count in both.
            rightward += last.endX - first.beginX > 500 ? 1 : 0;
            downward += last.endY - first.beginY > 500 ? 1 : 0;
        }
        // At least six paths have to run rightward and three downward.
        EXPECT_GT(rightward, 5);
        EXPECT_GT(downward, 2);
    }
    SetModuleFileNameOverride(nullptr);
}

} // namespace
} // namespace Dara
