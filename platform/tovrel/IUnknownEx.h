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
