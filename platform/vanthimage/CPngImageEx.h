// A picture with an alpha channel bound to the window it is drawn in. Pictures draw the same in every
// window here, so the binding changes nothing.
#pragma once

#include "CPngImage.h"

class CWnd;

class CPngImageEx : public CPngImage {
public:
    using CPngImage::LoadImageW;
    bool LoadImageW(CWnd* window, HINSTANCE instance, LPCWSTR resourceName);
};
