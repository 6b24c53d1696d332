// The object the main frame window hands to the frame so that table chat reaches the view's bubbles.
// Its table has the frame's nineteen sink operations in the frame's order; only the chat line does
// anything, the others answer true.
#pragma once

#include "tovrel/IFrameSink.h"

namespace Dara {

// The view's message for a chat line: wParam the sender's nickname, lParam the text.
constexpr UINT WM_CHAT_LINE = WM_USER + 302;

// {CBD244B8-5735-4141-9122-8B99DCBC6D3B}
inline constexpr GUID IID_FrameSinkBase = {
    0xCBD244B8, 0x5735, 0x4141, {0x91, 0x22, 0x8B, 0x99, 0xDC, 0xBC, 0x6D, 0x3B}};
// {EC715A37-392D-4991-8693-E97A4EF2E4C0}
inline constexpr GUID IID_FrameSink = {
    0xEC715A37, 0x392D, 0x4991, {0x86, 0x93, 0xE9, 0x7A, 0x4E, 0xF2, 0xE4, 0xC0}};

class CFrameSink : public IFrameControlSink {
public:
    CFrameSink() = default;
    CFrameSink(const CFrameSink&) = delete;
    CFrameSink& operator=(const CFrameSink&) = delete;

    // This object for either sink identifier at versions 6.1.0.x and 6.1.1.x; otherwise null.
    void* QueryInterface(REFGUID guid, DWORD version) override;
    // Sends the line to the view synchronously.
    bool OnChatMessage(LPCWSTR sender, LPCWSTR text, LPARAM) override;
};

// Version bytes, high to low, of 6, 1, 0 or 1, and 0.
bool IsFrameSinkVersion(DWORD version);

} // namespace Dara
