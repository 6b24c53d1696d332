// Dara's own main frame window. It registers itself as the frame's global module 10, embeds the frame's
// control window and the frame sink, finds the frame's channel (1), panel (11) and table information
// (13) modules when it is created, docks the panel, which holds the table view, and sizes itself to the
// work area, at most 1024 x 768.
#pragma once

#include "CFrameSink.h"
#include "classlib/CFrameWnd.h"
#include "tovrel/CTovrelControl.h"
#include "tovrel/IFrameChannel.h"
#include "tovrel/IFramePanel.h"
#include "tovrel/IFrameSink.h"

namespace Dara {

// {C9DFB0F4-BFEE-40E5-ABE1-1EF785A8947E}
inline constexpr GUID IID_ClientFrameWndSink = {
    0xC9DFB0F4, 0xBFEE, 0x40E5, {0xAB, 0xE1, 0x1E, 0xF7, 0x85, 0xA8, 0x94, 0x7E}};
// {CB813ABF-9291-45F7-8461-37499AF79B22}
inline constexpr GUID IID_ClientFrameModule = {
    0xCB813ABF, 0x9291, 0x45F7, {0x84, 0x61, 0x37, 0x49, 0x9A, 0xF7, 0x9B, 0x22}};

constexpr WORD ClientFrameModuleId = 10;
constexpr UINT TovrelControlId = 8011;
constexpr UINT FramePanelId = 201;
constexpr int FrameMaxWidth = 1024;
constexpr int FrameMaxHeight = 768;
constexpr UINT IDM_MINIMIZE_FRAME = 100;
constexpr UINT IDM_CLOSE_FRAME = 103;

// What the frame's module registry sees of the window: six notifications that ask nothing of it.
class IClientFrameModule : public IUnknownEx {
public:
    virtual bool OnModuleNotify1(WPARAM, LPARAM) = 0;
    virtual bool OnModuleNotify2(WPARAM, LPARAM) = 0;
    virtual bool OnModuleNotify3(WPARAM, LPARAM) = 0;
    virtual bool OnModuleNotify4(WPARAM, LPARAM) = 0;
    virtual bool OnModuleNotify5(WPARAM, LPARAM) = 0;
    virtual bool OnModuleNotify6(WPARAM, LPARAM) = 0;
};

class CClientFrameWnd : public CFrameWnd, public IClientFrameModule, public IFrameWndSink {
public:
    // Registers the window as global module 10.
    CClientFrameWnd();
    // Leaves the registry when it still names this window.
    ~CClientFrameWnd() override;

    // Both interfaces: Release deletes the window object.
    void Release() override;
    // Versions 6.1.0.x and 6.1.1.x only: the sink for its id, the module for its own id and the frame
    // sink's.
    void* QueryInterface(REFGUID guid, DWORD version) override;

    bool OnModuleNotify1(WPARAM, LPARAM) override { return true; }
    bool OnModuleNotify2(WPARAM, LPARAM) override { return true; }
    bool OnModuleNotify3(WPARAM, LPARAM) override { return true; }
    bool OnModuleNotify4(WPARAM, LPARAM) override { return true; }
    bool OnModuleNotify5(WPARAM, LPARAM) override { return true; }
    bool OnModuleNotify6(WPARAM, LPARAM) override { return true; }

    void* GetGlobalUnits(WPARAM, LPARAM) override;
    bool OnFrameWndNotify1(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify2(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify3(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify4(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify5(WPARAM, LPARAM) override { return true; }

    // The work area's width and height, each at most the frame's largest size.
    static SIZE CappedWorkAreaSize(const RECT& workArea);
    // Centred in the work area at the capped size.
    static RECT PlaceInWorkArea(const RECT& workArea);

    CTovrelControl& GetTovrelControl() { return m_tovrelControl; }
    CFrameSink& GetFrameSink() { return m_frameSink; }
    IFrameChannel* GetFrameChannel() const { return m_frameChannel; }
    IFramePanel* GetFramePanel() const { return m_framePanel; }
    IFrameModule13* GetFrameModule13() const { return m_frameModule13; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void QueryFrameModules();
    void CreateTovrelControl();

    CTovrelControl m_tovrelControl;
    CFrameSink m_frameSink;
    IFrameChannel* m_frameChannel = nullptr;
    IFramePanel* m_framePanel = nullptr;
    IFrameModule13* m_frameModule13 = nullptr;
};

} // namespace Dara
