// Small drawing helpers of the table view's scene: the animation tables, texture lookups by name and
// one draw call that places, stretches, turns, mirrors, tints or glows a picture or a sheet frame.
#pragma once

#include "CGlDevice.h"
#include "CGlTexture.h"
#include "CGlTextureStore.h"
#include "GlSceneState.h"

#include <algorithm>
#include <cmath>

namespace Dara::SceneDrawing {

constexpr double Pi = 3.14159265358979323846;

// Entry t % 22 of 0, 1, ..., 11, 10, ..., 1.
inline int PingPong(DWORD t) {
    const int step = static_cast<int>(t % 22);
    return step <= 11 ? step : 22 - step;
}

// Entry t % 14 of 0, 1, ..., 7, 6, ..., 1: the clam's frames.
inline int ClamFrame(DWORD t) {
    const int step = static_cast<int>(t % 14);
    return step <= 7 ? step : 14 - step;
}

// A value of 0..399 folded into a triangle: up to 200 as it is, above it 144 - v taken modulo 256, so
// 199 down to 1.
inline BYTE FoldedAlpha(DWORD value) {
    const DWORD v = value % 400;
    return v <= 200 ? static_cast<BYTE>(v) : static_cast<BYTE>(144 - static_cast<int>(v));
}

inline DWORD AlphaTint(int alpha) {
    return static_cast<DWORD>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFU;
}

inline bool IsSheet(const CGlTexture& texture) {
    return texture.GetColumns() > 0 && texture.GetRows() > 0;
}

// A sheet's frame size, or a single image's size.
inline int FrameWidth(const CGlTexture& texture) {
    return IsSheet(texture) ? texture.GetWidth() / static_cast<int>(texture.GetColumns())
                            : texture.GetWidth();
}
inline int FrameHeight(const CGlTexture& texture) {
    return IsSheet(texture) ? texture.GetHeight() / static_cast<int>(texture.GetRows()) : texture.GetHeight();
}

// The main module's texture of that name, or null when it did not load.
inline CGlTexture* MainTexture(LPCWSTR name) {
    CGlTexture* texture = GetTextureStore()->GetTexture(name);
    return texture != nullptr && !texture->IsNull() ? texture : nullptr;
}
inline CGlTexture* PropTexture(LPCWSTR name) {
    CGlTexture* texture = GetTextureStore()->GetPropTexture(name);
    return texture != nullptr && !texture->IsNull() ? texture : nullptr;
}
// A numbered family member: prefix, number, suffix ("DARA_", 3, "_YD" is "DARA_3_YD").
inline CGlTexture* NumberedTexture(LPCWSTR prefix, int number, LPCWSTR suffix = u"", bool prop = false) {
    CString name(prefix);
    name.AppendFormat(u"%d", number);
    name += suffix;
    return prop ? PropTexture(name) : MainTexture(name);
}

// Where and how one draw goes: the destination rectangle, a turn about a point given from its top-left
// corner, a horizontal mirror.
struct Place {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    double angle = 0;
    double pivotX = 0;
    double pivotY = 0;
    bool mirror = false;

    // Turned about its own centre.
    Place& TurnedAboutCentre(double by) {
        angle = by;
        pivotX = w / 2.0;
        pivotY = h / 2.0;
        return *this;
    }
    // Turned about a screen point.
    Place& TurnedAbout(double by, double screenX, double screenY) {
        angle = by;
        pivotX = screenX - x;
        pivotY = screenY - y;
        return *this;
    }
    Place& Mirrored(bool on) {
        mirror = on;
        return *this;
    }
};

// The picture at its natural (frame) size with its top-left at (x, y).
inline Place NaturalAt(const CGlTexture& texture, int x, int y) {
    return {x, y, FrameWidth(texture), FrameHeight(texture)};
}
// w x h centred on (cx, cy).
inline Place CentredOn(int cx, int cy, int w, int h) {
    return {cx - w / 2, cy - h / 2, w, h};
}
inline Place NaturalCentredOn(const CGlTexture& texture, int cx, int cy) {
    return CentredOn(cx, cy, FrameWidth(texture), FrameHeight(texture));
}

// Whether any of the place can show in the device's view: the rectangle turned about its pivot stays
// inside the circle about the pivot through its farthest corner.
inline bool CanShow(const CGlDevice& device, const Place& place) {
    if (place.angle == 0) {
        return place.x < device.GetWidth() && place.y < device.GetHeight() && place.x + place.w > 0 &&
               place.y + place.h > 0;
    }
    const double reachX = std::max(place.pivotX, place.w - place.pivotX);
    const double reachY = std::max(place.pivotY, place.h - place.pivotY);
    const double reach = std::sqrt(reachX * reachX + reachY * reachY);
    const double cx = place.x + place.pivotX;
    const double cy = place.y + place.pivotY;
    return cx + reach > 0 && cy + reach > 0 && cx - reach < device.GetWidth() &&
           cy - reach < device.GetHeight();
}

// One draw of frame `frame` (a single image has only frame 0) at the place, tinted (ARGB) or as an
// additive glow with the tint's alpha. The texture's turn and mirror are set for this draw only.
inline void Draw(CGlDevice* device, CGlTexture* texture, const Place& place, int frame = 0,
                 DWORD tint = 0xFFFFFFFFU, bool glow = false) {
    // Each draw costs a state change on the device: pictures wholly outside the view are skipped.
    if (texture == nullptr || place.w <= 0 || place.h <= 0 || !CanShow(*device, place)) {
        return;
    }
    texture->SetRotation(static_cast<float>(place.pivotX), static_cast<float>(place.pivotY),
                         static_cast<float>(place.angle));
    texture->SetMirror(place.mirror ? 1 : 0);
    const int sw = FrameWidth(*texture);
    const int sh = FrameHeight(*texture);
    if (IsSheet(*texture)) {
        if (glow) {
            texture->DrawFrameGlow(device, place.x, place.y, place.w, place.h, 0, 0, sw, sh, tint, frame);
        } else {
            texture->DrawFrame(device, place.x, place.y, place.w, place.h, 0, 0, sw, sh, tint, frame);
        }
    } else if (glow) {
        texture->DrawImageGlowFaded(device, place.x, place.y, place.w, place.h, 0, 0, sw, sh,
                                    static_cast<BYTE>(tint >> 24));
    } else {
        texture->DrawImageTinted(device, place.x, place.y, place.w, place.h, 0, 0, sw, sh, tint);
    }
    texture->SetRotation(0, 0, 0);
    texture->SetMirror(0);
}

// The left part of a single image, `width` pixels of it at natural scale.
inline void DrawLeftPart(CGlDevice* device, CGlTexture* texture, int x, int y, int width) {
    if (texture != nullptr && width > 0) {
        texture->DrawImagePart(device, x, y, std::min(width, texture->GetWidth()), texture->GetHeight(), 0,
                               0);
    }
}

} // namespace Dara::SceneDrawing
