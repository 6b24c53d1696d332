// What the start-up tests share: the start-failure box, the frame window of the application and the
// module the window registers.
#pragma once

#include "CClientApp.h"
#include "CClientFrameWnd.h"
#include "classlib/ModalScript.h"
#include "tovrel/CGlobalUnits.h"

#include <string>

namespace Dara {

inline bool BoxShown(const std::u16string& text) {
    for (const CString& line : ModalScript::Log()) {
        if (line.Find(text.c_str()) >= 0) {
            return true;
        }
    }
    return false;
}

inline std::u16string StartFailure(LPCWSTR step) {
    return u"由于 [ " + std::u16string(step) + u" ] 游戏程序启动失败。";
}

inline CClientFrameWnd* FrameWindowOf(const CClientApp& app) {
    return dynamic_cast<CClientFrameWnd*>(app.m_pFrameWnd);
}

inline IUnknownEx* RegisteredModule10() {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    return units == nullptr ? nullptr
                            : static_cast<IUnknownEx*>(units->QueryGlobalModule(
                                  ClientFrameModuleId, IID_ClientFrameModule, FrameModuleVersion));
}

} // namespace Dara
