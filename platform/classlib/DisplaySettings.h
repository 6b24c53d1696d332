// The display mode: EnumDisplaySettings reads the current one; ChangeDisplaySettings records the mode a
// client asks for and changes no real mode (the screen stays as it is), so full-screen switches can be
// tested and do the machine no harm.
#pragma once

#include "WinTypes.h"

#include <vector>

struct DEVMODEW {
    WCHAR dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    LONG dmPositionX;
    LONG dmPositionY;
    DWORD dmDisplayOrientation;
    DWORD dmDisplayFixedOutput;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    WCHAR dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};
using DEVMODE = DEVMODEW;
using LPDEVMODEW = DEVMODEW*;
using LPDEVMODE = DEVMODE*;

enum : DWORD {
    DM_BITSPERPEL = 0x00040000,
    DM_PELSWIDTH = 0x00080000,
    DM_PELSHEIGHT = 0x00100000,
    DM_DISPLAYFREQUENCY = 0x00400000,
    ENUM_CURRENT_SETTINGS = 0xFFFFFFFF,
    ENUM_REGISTRY_SETTINGS = 0xFFFFFFFE,
    CDS_UPDATEREGISTRY = 0x00000001,
    CDS_TEST = 0x00000002,
    CDS_FULLSCREEN = 0x00000004,
};

enum : LONG {
    DISP_CHANGE_SUCCESSFUL = 0,
    DISP_CHANGE_BADMODE = -2,
};

// ENUM_CURRENT_SETTINGS and ENUM_REGISTRY_SETTINGS (and mode 0) give the current mode: the screen's size
// (or the screen size override), 32 bits a pixel, 60 Hz. FALSE for any other mode number.
BOOL EnumDisplaySettingsW(LPCWSTR device, DWORD mode, DEVMODEW* settings);
BOOL EnumDisplaySettings(LPCWSTR device, DWORD mode, DEVMODE* settings);
// Records the request (null: back to the saved mode); DISP_CHANGE_SUCCESSFUL.
LONG ChangeDisplaySettingsW(DEVMODEW* settings, DWORD flags);
LONG ChangeDisplaySettings(DEVMODE* settings, DWORD flags);

// Platform layer: every ChangeDisplaySettings call, its mode (zeroed for null) and flags.
struct DisplayChange {
    bool restore = false;
    DWORD width = 0;
    DWORD height = 0;
    DWORD bitsPerPixel = 0;
    DWORD flags = 0;
};
const std::vector<DisplayChange>& DisplayChanges();
void ClearDisplayChanges();
