// The application object of a client: one static object of a CTovrelApp subclass per program. The frame
// asks it for the game engine with the frame's interface version; a client that refuses this frame
// returns null.
//
// Start-up (InitInstance, kept by most clients): the frame builds its main window, obtains the engine
// from CreateClientEngine, creates the engine's window and the view's, calls OnEngineInit, then plays
// the table (a table file given on the command line) into the engine.
#pragma once

#include "classlib/CWinApp.h"

#include <memory>

class CTovrelEngine;

namespace orvanta::frame {
class TableFrame;
struct FrameOptions;
} // namespace orvanta::frame

// Frame interface versions, bytes high to low.
inline constexpr DWORD TOVREL_FRAME_VERSION = 0x06060300;
inline constexpr DWORD TOVREL3D_FRAME_VERSION = 0x06060800;

class CTovrelApp : public CWinApp {
public:
    explicit CTovrelApp(LPCWSTR appName = nullptr);
    ~CTovrelApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The frame's main window (null before InitInstance).
    CWnd* GetTovrelWnd();

    // The client's engine for this frame version; null refuses the frame. The frame owns the result.
    virtual CTovrelEngine* CreateClientEngine(DWORD frameVersion) = 0;
    // A client with its own main frame window builds it here (from its own InitInstance).
    virtual bool CreateFrameWindow() { return false; }

    // The application of the program, when it is a client's.
    static CTovrelApp* GetInstance();

    // Platform layer: how the program's frame starts (set by the program's start before InitInstance),
    // and the frame once it runs.
    static void SetFrameOptions(const orvanta::frame::FrameOptions& options);
    orvanta::frame::TableFrame* Frame() const;

private:
    std::unique_ptr<orvanta::frame::TableFrame> m_frame;
};
