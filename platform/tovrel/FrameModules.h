// The frame's own global modules, registered by CGlobalUnits::InitGlobalUnits: 1, the channel
// (IFrameChannel), 11, the panel (IFramePanel), 13, the table information (IFrameModule13). They act on
// the frame that runs (TableFrame::Current()); without one they answer false and null. Platform layer.
#pragma once

#include "IFrameChannel.h"
#include "IFramePanel.h"

#include <memory>

class CGlobalUnits;
class CWnd;

namespace orvanta::frame {

class FrameChannel final : public IFrameChannel {
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool SendChannelData(WORD mainCommand, WORD subCommand, const void* data, WORD size) override;
    bool SendChatPhrase(DWORD target, LPCWSTR text, DWORD colour) override;
    // The client's IFrameWndSink and IFrameControlSink (IFrameSink.h); null removes them.
    bool SetFrameWndSink(void* sink) override;
    bool SetFrameControlSink(void* sink) override;
};

class FramePanel final : public IFramePanel {
public:
    FramePanel();
    ~FramePanel() override;
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool SetPanelPlacement(CWnd* parent, UINT id) override;
    HWND GetPanelWnd() override;
    void DestroyPanel();

private:
    std::unique_ptr<CWnd> m_window;
};

class FrameTableInfo final : public IFrameModule13 {
public:
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    HWND GetTableInfoWnd() override;
    bool ShowTableInfo(bool show) override;
};

class FrameModules {
public:
    void Register(CGlobalUnits& units);
    // The panel's window goes (a new table, or the units' end).
    void Reset() { panel.DestroyPanel(); }
    HWND PanelWindow() { return panel.GetPanelWnd(); }

    FrameChannel channel;
    FramePanel panel;
    FrameTableInfo tableInfo;
};

} // namespace orvanta::frame
