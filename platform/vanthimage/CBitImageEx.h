// A bitmap picture bound to the window it is drawn in. Pictures draw the same in every window here, so
// the binding changes nothing.
#pragma once

#include "CBitImage.h"

class CWnd;

class CBitImageEx : public CBitImage {
public:
    using CBitImage::LoadFromResource;
    bool LoadFromResource(CWnd* window, HINSTANCE instance, UINT bitmapId);
};
