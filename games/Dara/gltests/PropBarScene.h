// A GL scene beside a prop module whose ice-net slot strip has five frames of plain colours, and an empty
// path file: enough for prop bars to load and draw their slots.
#pragma once

#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "GlScene.h"
#include "classlib/Process.h"

#include <QPainter>

namespace Dara {

inline QRgb FrameColour(int frame) {
    return qRgb(50 * (frame + 1), 255 - 50 * frame, 0);
}

class PropBarScene : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        QImage strip(5 * 29, 29, QImage::Format_ARGB32);
        for (int f = 0; f < 5; ++f) {
            QPainter(&strip).fillRect(29 * f, 0, 29, 29, QColor(FrameColour(f)));
        }
        module = std::make_unique<PictureModule>(
            folder.Path() / "Dara" / "DaraPropResources.dat",
            std::vector<orvanta::resources::ModuleEntry>{{"PROP", "T_PROP_ICE_NET", EncodePicture(strip)}});
        GetTextureStore();
        GetGameOptions().bDaraAllowSound = 0;
    }
    void TearDown() override {
        GetGameOptions().bDaraAllowSound = 1;
        DeleteTextureStore();
        module.reset();
        SetModuleFileNameOverride(nullptr);
        GlScene::TearDown();
    }

    TestFolder folder;
    std::u16string program;
    std::unique_ptr<PictureModule> module;
};

} // namespace Dara
