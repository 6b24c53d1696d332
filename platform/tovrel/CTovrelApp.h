// The application object of a client: one static object of a CTovrelApp subclass per program. The frame
// asks it for the game engine with the frame's interface version; a client that refuses this frame
// returns null.
//
// Start-up (InitInstance, kept by most clients): the frame builds its main window, obtains the engine
// from CreateClientEngine, creates the engine's window and the view's, calls OnEngineInit, then plays
// the table (a table file given on the command line) into the engine. A client that builds its own main
// window overrides InitInstance and makes its steps itself (CTovrelService.h); the frame exists before
// InitInstance runs, in the program and under a test harness alike.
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
    // A client with its own main frame window makes it here, not yet created as a window (from its own
    // InitInstance); null when it makes none.
    virtual CWnd* CreateFrameWindow() { return nullptr; }

    // The application of the program, when it is a client's.
    static CTovrelApp* GetInstance();

    // Platform layer: how the program's frame starts (set by the program's start before InitInstance),
    // and the frame once it runs.
    static void SetFrameOptions(const orvanta::frame::FrameOptions& options);
    // Makes the frame from those options, once, unless a frame already runs (a harness's), which is then
    // the application's. The program's start calls it before InitInstance.
    orvanta::frame::TableFrame& MakeFrame();
    orvanta::frame::TableFrame* Frame() const;

    // A client that builds its own main window (its InitInstance in place of the frame's) fills both
    // before CTovrelService::CreateTovrelService attaches the frame to them: its frame window, created as
    // the main window, and the engine from its CreateClientEngine. The application owns both: the client
    // releases them (the engine through Release) and clears them. What is still held here when the frame
    // shuts down the frame lets go of and clears: the engine through Release, the window by destroying it
    // (a window class that lives on the heap deletes itself in PostNcDestroy, as a frame window does).
    CWnd* m_pFrameWnd = nullptr;
    CTovrelEngine* m_pClientEngine = nullptr;

private:
    std::unique_ptr<orvanta::frame::TableFrame> m_frame;
};
