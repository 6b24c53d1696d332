// The application of the Dara client. It starts up itself instead of letting the frame build the main
// window: the frame's global units, its own main frame window, the engine, the sound device and the frame
// service, each failed step told in one box and everything made so far released.
#pragma once

#include "tovrel/CTovrelApp.h"

namespace Dara {

// The start-up steps that can fail, with the text each one's box names.
inline constexpr const char16_t* GlobalUnitsFailure = u"游戏环境初始化失败";
inline constexpr const char16_t* FrameWindowFailure = u"游戏框架窗口创建失败";
inline constexpr const char16_t* EngineFailure = u"游戏引擎对象创建失败";
inline constexpr const char16_t* ServiceFailure = u"内核引擎创建失败";
// %s: the failing step's text.
inline constexpr const char16_t* StartFailureFormat = u"由于 [ %s ] 游戏程序启动失败。";

// The main window's style: visible, clipping its siblings and children.
inline constexpr DWORD MainWindowStyle = 0x16000000;

class CClientApp : public CTovrelApp {
public:
    CClientApp() = default;
    ~CClientApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // A new engine when the version reads 6, 6, at least 3, 0 from its high byte down; otherwise null.
    CTovrelEngine* CreateClientEngine(DWORD frameVersion) override;
    // A new CClientFrameWnd, not yet created as a window.
    CWnd* CreateFrameWindow() override;

private:
    BOOL FailStartUp(LPCWSTR step);
    void ReleaseEngine();
    void ReleaseFrameWindow();
};

} // namespace Dara
