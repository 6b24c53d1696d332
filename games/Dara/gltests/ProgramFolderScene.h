// A GL scene whose program stands in a folder of its own beside an empty path file; the pictures a test
// needs make one of the program's modules there.
#pragma once

#include "CGlTextureStore.h"
#include "GlScene.h"
#include "classlib/Process.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dara {

class ProgramFolderScene : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
    }
    void TearDown() override {
        DeleteTextureStore();
        module.reset();
        SetModuleFileNameOverride(nullptr);
        GlScene::TearDown();
    }

    // The pictures as the module file beside the program ("DaraResources.dat", "DaraPropResources.dat").
    void WriteModule(const char* fileName, std::vector<orvanta::resources::ModuleEntry> entries) {
        module = std::make_unique<PictureModule>(folder.Path() / "Dara" / fileName, std::move(entries));
    }
    // Every picture of the modules in the store, as the view's loader puts them there.
    void LoadTheStore() {
        LoaderParameters parameters{&device, &window};
        GetTextureStore()->LoadAllTextures(&parameters);
    }

    TestFolder folder;
    std::u16string program;
    std::unique_ptr<PictureModule> module;
};

} // namespace Dara
