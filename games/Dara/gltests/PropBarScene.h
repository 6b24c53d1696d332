// A program folder with a prop module whose ice-net slot strip has five frames of plain colours: enough
// for prop bars to load and draw their slots.
#pragma once

#include "CGameOptionRecord.h"
#include "ProgramFolderScene.h"

#include <QPainter>

namespace Dara {

inline QRgb FrameColour(int frame) {
    return qRgb(50 * (frame + 1), 255 - 50 * frame, 0);
}

class PropBarScene : public ProgramFolderScene {
protected:
    void SetUp() override {
        ProgramFolderScene::SetUp();
        QImage strip(5 * 29, 29, QImage::Format_ARGB32);
        for (int f = 0; f < 5; ++f) {
            QPainter(&strip).fillRect(29 * f, 0, 29, 29, QColor(FrameColour(f)));
        }
        WriteModule("DaraPropResources.dat", {{"PROP", "T_PROP_ICE_NET", EncodePicture(strip)}});
        GetTextureStore();
        GetGameOptions().bDaraAllowSound = 0;
    }
    void TearDown() override {
        GetGameOptions().bDaraAllowSound = 1;
        ProgramFolderScene::TearDown();
    }
};

} // namespace Dara
