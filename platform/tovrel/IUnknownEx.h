// The base of the frame's interfaces and modules: reference release and interface lookup by GUID.
#pragma once

#include "classlib/WinTypes.h"

#include <compare>

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
    friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using REFGUID = const GUID&;
using REFIID = const GUID&;

class IUnknownEx {
public:
    virtual ~IUnknownEx() = default;
    virtual void Release() = 0;
    // The object as the interface asked for, or null when it offers none of that version.
    virtual void* QueryInterface(REFGUID guid, DWORD queryVersion) = 0;
};

// The frame's modules answer an interface version whose bytes, high to low, read 6, 1, 0 or 1, and 0
// (6.1.0.0 and 6.1.1.0).
constexpr bool IsFrameModuleVersion(DWORD version) {
    return (version >> 24) == 6 && ((version >> 16) & 0xFF) == 1 && ((version >> 8) & 0xFF) <= 1 &&
           (version & 0xFF) == 0;
}
