// The frame's channel module, global module 1: data and chat lines a client sends up through the frame,
// and the sinks through which the frame reaches the client's own frame window and its control sink.
#pragma once

#include "IUnknownEx.h"

// {8FC1737A-B2F5-4644-BE43-71C810C48F25}
inline constexpr GUID IID_IFrameChannel = {
    0x8FC1737A, 0xB2F5, 0x4644, {0xBE, 0x43, 0x71, 0xC8, 0x10, 0xC4, 0x8F, 0x25}};
inline constexpr WORD FrameChannelModuleId = 1;
inline constexpr DWORD FrameChannelVersion = 0x06010100;

class IFrameChannel : public IUnknownEx {
public:
    // A record for the frame's own server (main command, sub-command).
    virtual bool SendChannelData(WORD mainCommand, WORD subCommand, const void* data, WORD size) = 0;
    // A chat line of the own user to the table.
    virtual bool SendChatPhrase(DWORD target, LPCWSTR text, DWORD colour) = 0;
    virtual bool SetFrameWndSink(void* sink) = 0;
    virtual bool SetFrameControlSink(void* sink) = 0;
};
