// Bitmap pictures and skinned button strips read from a resource module's handle rather than from the
// program's compiled-in resources.
#include "QtTestEnvironment.h"
#include "TestFolder.h"
#include "TestPictures.h"
#include "classlib/Library.h"
#include "classlib/WideText.h"
#include "pellum/CSkinButton.h"
#include "resources/ResourceModuleFile.h"
#include "vanthimage/CBitImage.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace TestPictures;

namespace {

// Copies the encoded picture into the byte vector that a module entry is built from.
std::vector<std::uint8_t> BmpBytes(const QImage& image) {
    const QByteArray bytes = Encoded(image, "BMP");
    return {bytes.begin(), bytes.end()};
}

class ModuleBitmapTest : public ::testing::Test {
protected:
    // The compiled-in resources hold pictures of the same names but of another size.
    static void SetUpTestSuite() {
        // The sizes tell the sources apart: a width of 7 means the compiled-in picture, 30 or 64
        // the one from the module.
        Add("BITMAP", "IDB_MODULE_PROBE", Filled(7, 7, qRgb(0, 0, 255)), "BMP");
        Add("BITMAP", "4711", Filled(7, 7, qRgb(0, 0, 255)), "BMP");
    }
    void SetUp() override {
        const auto path = folder.Path() / "Probe.dat";
        const auto bytes = orvanta::resources::BuildModule({
            {"BITMAP", "IDB_MODULE_PROBE", BmpBytes(Filled(30, 12, qRgb(255, 0, 0)))},
            {"BITMAP", "4711", BmpBytes(Filled(4 * 16, 9, qRgb(0, 255, 0)))},
            {"BITMAP", "4712", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'}},
        });
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when it is loaded next. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        module = LoadLibrary(Utf8ToUtf16(path.string()).c_str());
        ASSERT_NE(module, nullptr);
    }
    // Frees whatever handle the member holds at the end, which a test may have exchanged for a new
    // one.
    void TearDown() override { FreeLibrary(module); }

    TestFolder folder;
    HMODULE module = nullptr;
};

TEST_F(ModuleBitmapTest, BitImageReadsTheModulesBitmapByNameAndById) {
    CBitImage byName;
    ASSERT_TRUE(byName.LoadFromResource(module, u"IDB_MODULE_PROBE"));
    EXPECT_EQ(byName.GetWidth(), 30);
    EXPECT_EQ(byName.GetHeight(), 12);
    CBitImage byId;
    // The number has to find the entry stored under the text "4711", whose strip is 4 x 16 = 64
    // wide.
    ASSERT_TRUE(byId.LoadFromResource(module, 4711U));
    EXPECT_EQ(byId.GetWidth(), 64);
    CBitImage compiledIn;
    ASSERT_TRUE(compiledIn.LoadFromResource(nullptr, u"IDB_MODULE_PROBE"));
    EXPECT_EQ(compiledIn.GetWidth(), 7) << "any other handle keeps reading the program's own";
}

TEST_F(ModuleBitmapTest, BitImageStaysNullForAMissingOrBrokenModuleBitmap) {
    CBitImage missing;
    EXPECT_FALSE(missing.LoadFromResource(module, u"IDB_NOT_THERE"));
    EXPECT_TRUE(missing.IsNull());
    CBitImage broken;
    // The entry exists but holds plain text, so finding it is not enough for the load to succeed.
    EXPECT_FALSE(broken.LoadFromResource(module, 4712U));
    EXPECT_TRUE(broken.IsNull());
}

TEST_F(ModuleBitmapTest, TheModulesPictureOutlivesTheModule) {
    CBitImage picture;
    ASSERT_TRUE(picture.LoadFromResource(module, u"IDB_MODULE_PROBE"));
    // No pixels have been asked for yet, so the region below needs the picture's data after the
    // module it came from is gone.
    FreeLibrary(module);
    // Loaded again so that TearDown has a valid handle to free instead of the one released above.
    module = LoadLibrary(Utf8ToUtf16((folder.Path() / "Probe.dat").string()).c_str());
    CRgn region;
    // The picture is all red, so keying on magenta leaves a region to build.
    EXPECT_TRUE(picture.CreateImageRegion(region, RGB(255, 0, 255)));
    EXPECT_EQ(picture.GetWidth(), 30);
}

TEST_F(ModuleBitmapTest, SkinButtonTakesItsStripFromTheModule) {
    // Declared before the button, so the button is destroyed first and does not outlive its
    // parent.
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CSkinButton button;
    ASSERT_TRUE(button.Create(nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 17));
    ASSERT_TRUE(button.SetButtonImage(4711, module, false, true));
    // The 64 x 9 strip is cut into four states side by side, each 16 x 9.
    EXPECT_EQ(button.GetStateCount(), 4);
    CRect rect;
    button.GetWindowRect(&rect);
    // The button was created as 10 x 10, so this size can only come from the strip.
    EXPECT_EQ(rect.Width(), 16) << "a cell of the module's strip, not of the compiled-in one";
    EXPECT_EQ(rect.Height(), 9);
    // The failed change also drops the strip set before: the count falls from 4 to 0, so a caller
    // cannot count on the old picture staying.
    EXPECT_FALSE(button.SetButtonImage(4712, module, false, true));
    EXPECT_EQ(button.GetStateCount(), 0);
}

} // namespace
