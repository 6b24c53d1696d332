// Global modules 11 and 13 of the frame, for a client that builds its own main window.
//
// Module 11, the panel: a child window of the frame that the client docks in its main window; the frame
// puts the table view inside it and keeps the view filling it. Module 13, the table information: the
// frame's users list and message area, which live in a window of their own beside a client-built main
// window (hidden until the client shows it). Both are registered by CGlobalUnits::InitGlobalUnits and
// answer versions 6.1.0.0 and 6.1.1.0 (IsFrameModuleVersion).
#pragma once

#include "IUnknownEx.h"

class CWnd;

// {4D0B325F-5156-417C-B91B-822B35B217A0}
inline constexpr GUID IID_IFramePanel = {
    0x4D0B325F, 0x5156, 0x417C, {0xB9, 0x1B, 0x82, 0x2B, 0x35, 0xB2, 0x17, 0xA0}};
inline constexpr WORD FramePanelModuleId = 11;

// {CA33B00A-4804-4A93-B3FB-0FE48405E6D5}
inline constexpr GUID IID_IFrameModule13 = {
    0xCA33B00A, 0x4804, 0x4A93, {0xB3, 0xFB, 0x0F, 0xE4, 0x84, 0x05, 0xE6, 0xD5}};
inline constexpr WORD FrameModule13Id = 13;

// The version the clients ask the frame's modules for.
inline constexpr DWORD FrameModuleVersion = 0x06010100;

class IFramePanel : public IUnknownEx {
public:
    // Docks the panel in the parent as its child `id`, filling the parent's client area (made the first
    // time, moved into the parent later); false without a parent window.
    virtual bool SetPanelPlacement(CWnd* parent, UINT id) = 0;
    // The panel's window; null before it is placed.
    virtual HWND GetPanelWnd() = 0;
};

class IFrameModule13 : public IUnknownEx {
public:
    // The window of the table's users and the message area; null before a client window is attached.
    virtual HWND GetTableInfoWnd() = 0;
    // Shows or hides it beside the client's main window; false when there is none.
    virtual bool ShowTableInfo(bool show) = 0;
};
