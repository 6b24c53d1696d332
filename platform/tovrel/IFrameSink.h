// The two sinks a client with its own main window hands to the frame's channel module (IFrameChannel):
// the control sink, through which the frame tells the client of the table's chat lines, and the
// frame-window sink of the client's main window.
//
// The channel takes each sink as the pointer the client's QueryInterface gave (void*): the frame reads
// it as the interface below, so the client's object derives from that interface, first and alone among
// its polymorphic bases (the pointer then is the interface's). A null pointer removes the sink.
#pragma once

#include "IUnknownEx.h"

// The control sink: nineteen operations in the frame's order. The frame calls only OnChatMessage; the
// others are the frame's notifications that a client may take, each answering true by default.
class IFrameControlSink {
public:
    virtual ~IFrameControlSink() = default;
    virtual void* QueryInterface(REFGUID guid, DWORD version) = 0;
    virtual bool OnFrameNotify1(LPARAM) { return true; }
    virtual bool OnFrameNotify2(LPARAM) { return true; }
    virtual bool OnFrameNotify3(LPARAM) { return true; }
    virtual bool OnFrameNotify4(LPARAM) { return true; }
    virtual bool OnFrameNotify5(LPARAM) { return true; }
    virtual bool OnFrameNotify6(LPARAM) { return true; }
    virtual bool OnFrameNotify7(LPARAM) { return true; }
    virtual bool OnFrameNotify8(LPARAM, LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify9(LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify10(LPARAM, LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify11(LPARAM, LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify12(LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify13(LPARAM, LPARAM, LPARAM, LPARAM) { return true; }
    // A chat line of the table: the sender's nickname and the text; the third argument is 0.
    virtual bool OnChatMessage(LPCWSTR sender, LPCWSTR text, LPARAM) = 0;
    virtual bool OnFrameNotify15(LPARAM, LPARAM, LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify16(LPARAM, LPARAM, LPARAM) { return true; }
    virtual bool OnFrameNotify17(LPARAM, LPARAM, LPARAM) { return true; }
};

// The frame-window sink of a client's main window. The frame keeps it and calls nothing of it yet.
class IFrameWndSink : public IUnknownEx {
public:
    // The frame's global units (CGlobalUnits*).
    virtual void* GetGlobalUnits(WPARAM, LPARAM) = 0;
    virtual bool OnFrameWndNotify1(WPARAM, LPARAM) = 0;
    virtual bool OnFrameWndNotify2(WPARAM, LPARAM) = 0;
    virtual bool OnFrameWndNotify3(WPARAM, LPARAM) = 0;
    virtual bool OnFrameWndNotify4(WPARAM, LPARAM) = 0;
    virtual bool OnFrameWndNotify5(WPARAM, LPARAM) = 0;
};
