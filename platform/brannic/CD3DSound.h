// The engine library's sound device. Every sound of this platform plays through the one sound backend,
// which opens its device on first use, so there is no device to create here.
#pragma once

#include "classlib/WinTypes.h"

class CD3DSound {
public:
    static bool CreateD3DSound(HWND /*window*/) { return true; }
};
