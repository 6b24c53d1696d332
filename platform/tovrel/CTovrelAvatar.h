// The frame's avatars on a device: a portrait per avatar id.
#pragma once

#include "classlib/WinTypes.h"

class CD3DDevice;

class CTovrelAvatar {
public:
    // A 48 x 48 portrait with its top left corner at (x, y).
    static void DrawUserAvatar(CD3DDevice* device, int x, int y, WORD avatarId);
};
