// The resource modules packed beside the programs hold every picture of the load table.
#include "CGlTextureStore.h"
#include "GlScene.h"
#include "classlib/Process.h"

namespace Dara {
namespace {

// Points the program path at Dara.exe in the program folder, then lets a store load its whole load
// table from the two module files. The test walks the same load sequence again and looks each step
// up the way its entry says: by number for a background, otherwise by name among the prop or the
// main textures. The store lives in an inner block, so it is gone before the path override is
// lifted.
class PackedModulesTest : public GlScene {};

TEST_F(PackedModulesTest, EveryTextureOfTheTableLoadsFromThePackedModules) {
    const std::u16string program = std::u16string(static_cast<LPCWSTR>(GetProgramFolder())) + u"/Dara.exe";
    SetModuleFileNameOverride(program.c_str());
    {
        CGlTextureStore store;
        HMODULE mainModule = LoadLibrary(store.GetMainModulePath());
        HMODULE propModule = LoadLibrary(store.GetPropModulePath());
        ASSERT_NE(mainModule, nullptr);
        ASSERT_NE(propModule, nullptr);
        LoaderParameters parameters{&device, &window};
        store.LoadAllTextures(&parameters);
        int empty = 0;
        for (const auto& step : CGlTextureStore::LoadSequence()) {
            // A background number of 0 or more decides first; propModule matters only when that
            // number is negative.
            const CGlTexture* texture = step.background >= 0 ? store.GetBackground(step.background)
                                        : step.propModule    ? store.GetPropTexture(step.name.c_str())
                                                             : store.GetTexture(step.name.c_str());
            // The count gives one total at the end, while the check below names each picture that
            // stayed empty.
            empty += texture->IsNull() ? 1 : 0;
            EXPECT_FALSE(texture->IsNull()) << Utf16ToUtf8(step.name);
        }
        EXPECT_EQ(empty, 0);
        EXPECT_EQ(store.GetBackground(2)->GetWidth(), 1024);
        EXPECT_EQ(store.GetTexture(u"DARA_3_YD")->GetTextureCount(), 12U);
        // A look at a few of them: the background scaled down, a fish frame and the cursor.
        store.GetBackground(2)->DrawImage(&device, 0, 0, Width, Height, 0, 0, 1024, 768);
        store.GetTexture(u"DARA_3_YD")->DrawFrameAtUntinted(&device, 20, 20, 0);
        store.GetTexture(u"THE_MOUSE")->DrawImageAt(&device, 200, 150);
        Present();
        SaveFrame("/tmp/dara-packed.png");
        FreeLibrary(mainModule);
        FreeLibrary(propModule);
    }
    SetModuleFileNameOverride(nullptr);
}

} // namespace
} // namespace Dara
