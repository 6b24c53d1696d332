// A client that builds its own main window, for the platform's tests: its InitInstance makes the steps
// itself (global units, its frame window, the engine, the frame service), its window embeds the frame's
// control window, hands its sinks to the channel module and docks module 11's panel, as a real client of
// that kind does. The engine and views are the sample client's.
#pragma once

#include "SampleClient.h"
#include "tovrel/CTovrelControl.h"
#include "tovrel/IFrameChannel.h"
#include "tovrel/IFramePanel.h"
#include "tovrel/IFrameSink.h"

#include <string>
#include <utility>
#include <vector>

namespace Sample {

// {2C7D4A10-6B1E-4F0C-9A55-0D3E8B61C7F2}
inline constexpr GUID IID_OwnControlSink = {
    0x2C7D4A10, 0x6B1E, 0x4F0C, {0x9A, 0x55, 0x0D, 0x3E, 0x8B, 0x61, 0xC7, 0xF2}};
// {5A19E3C4-72D8-4B6A-8E01-F4C2A7D95B36}
inline constexpr GUID IID_OwnFrameWndSink = {
    0x5A19E3C4, 0x72D8, 0x4B6A, {0x8E, 0x01, 0xF4, 0xC2, 0xA7, 0xD9, 0x5B, 0x36}};

inline constexpr UINT kControlId = 8011;
inline constexpr UINT kPanelId = 201;

class COwnControlSink final : public IFrameControlSink {
public:
    void* QueryInterface(REFGUID guid, DWORD version) override;
    bool OnChatMessage(LPCWSTR sender, LPCWSTR text, LPARAM) override;

    std::vector<std::pair<std::u16string, std::u16string>> lines; // sender, text
};

class COwnFrameWnd final : public CWnd, public IFrameWndSink {
public:
    COwnFrameWnd();
    ~COwnFrameWnd() override;

    // IFrameWndSink
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;
    void* GetGlobalUnits(WPARAM, LPARAM) override;
    bool OnFrameWndNotify1(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify2(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify3(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify4(WPARAM, LPARAM) override { return true; }
    bool OnFrameWndNotify5(WPARAM, LPARAM) override { return true; }

    CTovrelControl control;
    COwnControlSink sink;
    IFrameChannel* channel = nullptr;
    IFramePanel* panel = nullptr;
    IFrameModule13* module13 = nullptr;

    static int alive;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    // Like a frame window of the class library, the object goes with its window.
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};

class COwnWindowApp final : public CTovrelApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    CTovrelEngine* CreateClientEngine(DWORD frameVersion) override;
    CWnd* CreateFrameWindow() override;

    COwnFrameWnd* Window() const { return static_cast<COwnFrameWnd*>(m_pFrameWnd); }

    // The text of each failed start-up step.
    std::vector<std::u16string> failures;
    // Release the engine in ExitInstance (as a client does) or leave it to the frame.
    bool releaseEngineAtExit = true;
    // Steps that fail on the client's side.
    bool makeWindow = true;
    bool makeEngine = true;
    // The engine refuses its start-up (OnEngineInit), inside the frame service.
    bool failEngineInit = false;

private:
    BOOL Fail(const std::u16string& step);
};

} // namespace Sample
