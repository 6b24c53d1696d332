// The frame service of a client that builds its own main window (the client's InitInstance in place of
// the frame's; CTovrelApp.h). Its steps there: CGlobalUnits::InitGlobalUnits, the client's frame window
// (CreateFrameWindow, created as the main window; its creation places module 11's panel), the engine
// (CreateClientEngine), both kept in the application's m_pFrameWnd and m_pClientEngine, then
// CreateTovrelService.
#pragma once

#include "classlib/WinTypes.h"

class CTovrelService {
public:
    // Attaches the frame to the application's frame window and engine: the engine's window (a hidden
    // child of the frame window), the view inside module 11's panel (in the frame window itself when no
    // panel is placed), OnEngineInit, then the table. False without a frame, a frame window or an engine,
    // when a window cannot be made or OnEngineInit fails, and where a test made it fail.
    static bool CreateTovrelService();
};
