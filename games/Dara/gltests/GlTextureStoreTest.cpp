// The store loads every texture of its table from the two modules on a real context.
#include "CGlTextureStore.h"
#include "GlScene.h"
#include "classlib/Process.h"

namespace Dara {
namespace {

// Builds two picture modules from the store's own load table, lets the store load them, then looks
// each entry up again and compares it with its table row. Taking pictures and expectations from
// one table means a row added there is tested without a change here. One row is left out of the
// modules, so the failure path runs in the same pass. A last draw shows that a loaded texture
// reaches the window.
class GlTextureStoreTest : public GlScene {};

TEST_F(GlTextureStoreTest, LoadsEveryNameOfTheTableAndLeavesTheMissingOneEmpty) {
    TestFolder folder;
    const std::u16string program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
    SetModuleFileNameOverride(program.c_str());
    std::vector<orvanta::resources::ModuleEntry> mainEntries;
    std::vector<orvanta::resources::ModuleEntry> propEntries;
    for (const auto& step : CGlTextureStore::LoadSequence()) {
        if (step.name == u"WATCH_7") {
            continue;
        }
        // A row with 0 columns or rows still gets a 4 x 4 picture; a sheet gets 4 pixels per frame
        // in each direction.
        QImage picture(std::max(step.columns, 1) * 4, std::max(step.rows, 1) * 4, QImage::Format_ARGB32);
        picture.fill(Qt::cyan);
        // Format 3 rows are stored as plain JPEG, which has no alpha, hence the RGB32 conversion;
        // the others go in scrambled, so the load has to unscramble them too.
        const auto bytes = step.format == 3
                               ? EncodePicture(picture.convertToFormat(QImage::Format_RGB32), "JPEG")
                               : orvanta::resources::ScramblePicture(
                                     EncodePicture(picture), orvanta::resources::ScrambleVariant::One, 1, 2);
        const std::string name = Utf16ToUtf8(step.name);
        (step.propModule ? propEntries : mainEntries).push_back({Utf16ToUtf8(step.type), name, bytes});
    }
    PictureModule mainModule(folder.Path() / "Dara" / "DaraResources.dat", mainEntries);
    PictureModule propModule(folder.Path() / "Dara" / "DaraPropResources.dat", propEntries);
    ASSERT_NE(mainModule.Handle(), nullptr);
    ASSERT_NE(propModule.Handle(), nullptr);
    {
        // The inner scope ends the store while the path override and both modules still exist.
        CGlTextureStore store;
        LoaderParameters parameters{&device, &window};
        store.LoadAllTextures(&parameters);
        EXPECT_EQ(store.GetLoadProgress(), 14220);
        for (const auto& step : CGlTextureStore::LoadSequence()) {
            const CGlTexture* texture = step.background >= 0 ? store.GetBackground(step.background)
                                        : step.propModule    ? store.GetPropTexture(step.name.c_str())
                                                             : store.GetTexture(step.name.c_str());
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->IsNull(), step.name == u"WATCH_7") << Utf16ToUtf8(step.name);
            // Checked for the missing picture as well: its texture is empty but still carries the
            // column count of its row.
            EXPECT_EQ(texture->GetColumns(), static_cast<unsigned>(step.columns)) << Utf16ToUtf8(step.name);
        }
        EXPECT_TRUE(store.GetBackground(0)->DrawImageAt(&device, 0, 0));
        Present();
        // (1, 1) lies inside even the smallest picture built above, 4 x 4.
        EXPECT_TRUE(Near(Pixel(1, 1), qRgb(0, 255, 255), 8));
    }
    SetModuleFileNameOverride(nullptr);
}

} // namespace
} // namespace Dara
