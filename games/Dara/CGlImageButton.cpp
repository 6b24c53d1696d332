/*
 * Runs buttons whose look comes from one strip texture, cut into equal frames side by side.
 * SetImage builds a key text from the device, module, name, type and format, and the textures live
 * in a map under that key, where GetButtonTexture finds them or loads them again. Mouse messages
 * set the pressed and hover flags, ticks move the hover level towards the hover flag, and OnDraw
 * turns this state into frames and alphas. The map has no lock or use count, and destroying one
 * button drops the entry for its key.
 */
#include "CGlImageButton.h"

#include "GlSceneState.h"
#include "classlib/WideText.h"

#include <map>
#include <memory>

namespace Dara {

namespace {

// Owns the textures. A pointer taken from it lasts only until its entry is erased, so callers
// fetch the texture anew for each use instead of storing it.
std::map<std::u16string, std::unique_ptr<CGlTexture>>& TextureCache() {
    static std::map<std::u16string, std::unique_ptr<CGlTexture>> cache;
    return cache;
}

CGlTexture* Cached(LPCWSTR key) {
    const auto found = TextureCache().find(key);
    return found == TextureCache().end() ? nullptr : found->second.get();
}

constexpr UINT LeftDown = 513;
constexpr UINT LeftUp = 514;
constexpr UINT LeftDoubleClick = 515;
constexpr UINT CaptureChanged = 533;

} // namespace

CGlImageButton::~CGlImageButton() {
    m_hoverLevel = 0;
    ForgetTexture();
}

std::size_t CGlImageButton::CachedTextureCount() {
    return TextureCache().size();
}

// Erases the entry even if other buttons have the same key; their next GetButtonTexture loads it
// again from their own KeyParts. The key is cleared afterwards, so a second call, as from
// OnDestroy and then the destructor, does nothing.
void CGlImageButton::ForgetTexture() {
    if (m_keyText[0] != 0) {
        TextureCache().erase(m_keyText);
    }
    m_keyText[0] = 0;
    m_key = KeyParts();
}

// The name and type must be real strings, not integer resource identifiers, because they are
// printed into the key and copied into KeyParts.
void CGlImageButton::SetImage(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format) {
    swprintf(
        m_keyText, 260, u"%I64d+%I64d+%s+%s+%I64d", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(device)),
        static_cast<LONGLONG>(reinterpret_cast<intptr_t>(module)), name, type, static_cast<LONGLONG>(format));
    m_key = KeyParts{device, module, name, type, format};
    CGlTexture* texture = Cached(m_keyText);
    if (texture == nullptr) {
        auto loaded = std::make_unique<CGlTexture>();
        const int quality = GetQualityLevel();
        // At level 1 the load keeps full-size tiles without linear filtering, whatever the current
        // setting. The caller's level is put back right after.
        SetQualityLevel(1);
        loaded->LoadImageResource(device, module, name, type, format);
        SetQualityLevel(quality);
        texture = loaded.get();
        TextureCache()[m_keyText] = std::move(loaded);
    }
    if (IsCreated()) {
        // One frame is a fifth of the strip: a texture 500 wide gives a button 100 wide.
        SetWindowPos(0, 0, texture->GetWidth() / FrameCount, texture->GetHeight(), 2);
    }
}

CGlTexture* CGlImageButton::GetButtonTexture() {
    if (m_keyText[0] == 0) {
        return nullptr;
    }
    if (CGlTexture* texture = Cached(m_keyText)) {
        return texture;
    }
    auto loaded = std::make_unique<CGlTexture>();
    loaded->LoadImageResource(m_key.device, m_key.module, m_key.name.c_str(), m_key.type.c_str(),
                              m_key.format);
    CGlTexture* texture = loaded.get();
    TextureCache()[m_keyText] = std::move(loaded);
    return texture;
}

void CGlImageButton::FitToImage() {
    CGlTexture* texture = GetButtonTexture();
    if (IsCreated() && texture != nullptr) {
        SetWindowPos(0, 0, texture->GetWidth() / FrameCount, texture->GetHeight(), 2);
    }
}

void CGlImageButton::OnCreate(CGlDevice*) {
    CGlTexture* texture = GetButtonTexture();
    // Unlike FitToImage, this leaves the button's size alone when the texture holds no picture.
    if (texture != nullptr && !texture->IsNull()) {
        SetWindowPos(0, 0, texture->GetWidth() / FrameCount, texture->GetHeight(), 2);
    }
}

void CGlImageButton::OnDestroy() {
    m_hoverLevel = 0;
    ForgetTexture();
}

// Moves at most one step a call, however many intervals have passed, so the fade takes eight steps
// each way.
void CGlImageButton::OnTick() {
    if (m_timer.CountIntervals(30) == 0) {
        return;
    }
    if (m_hover != 0 && m_hoverLevel < 8) {
        ++m_hoverLevel;
    } else if (m_hover == 0 && m_hoverLevel > 0) {
        --m_hoverLevel;
    }
}

void CGlImageButton::OnMouse(UINT message, WPARAM, int x, int y) {
    const bool hitRectEmpty = m_hitRect.right <= m_hitRect.left || m_hitRect.bottom <= m_hitRect.top;
    // The edges are inclusive: with left 0 and right 10, x 10 still hits.
    const bool inside = hitRectEmpty || (x >= m_hitRect.left && x <= m_hitRect.right && y >= m_hitRect.top &&
                                         y <= m_hitRect.bottom);
    switch (message) {
    case 512:
        m_hover = inside ? 1 : 0;
        break;
    case LeftDown:
    // A double click arrives in place of the second press, so it must count as one or fast
    // clicking would lose clicks.
    case LeftDoubleClick:
        if (IsEnabled() && m_pressed == 0 && (hitRectEmpty || inside)) {
            m_pressed = 1;
        }
        break;
    case LeftUp:
        if (m_pressed != 0) {
            // Cleared before the command goes out, so a handler that looks at the button finds it
            // released. The release point is not tested against m_hitRect. The command goes to the
            // parent widget, or without one to the owner's window as WM_COMMAND.
            m_pressed = 0;
            if (IsEnabled()) {
                if (GetParent() != nullptr) {
                    GetParent()->OnCommand(GetID(), LeftUp, x, y);
                } else if (GetOwner() != nullptr) {
                    const HWND window = GetOwner()->GetWindow();
                    ::SendMessage(window, WM_COMMAND, static_cast<WPARAM>(GetID()),
                                  reinterpret_cast<LPARAM>(window));
                }
            }
        }
        break;
    case CaptureChanged:
        if (m_pressed != 0 && IsEnabled()) {
            m_pressed = 0;
        }
        break;
    case WM_MOUSELEAVE_MESSAGE:
        m_hover = 0;
        m_pressed = 0;
        break;
    default:
        break;
    }
}

int CGlImageButton::FrameWidth() {
    CGlTexture* texture = GetButtonTexture();
    return texture != nullptr ? texture->GetWidth() / FrameCount : 0;
}

void CGlImageButton::DrawStripFrame(CGlDevice* device, int x, int y, int frame, BYTE alpha) {
    CGlTexture* texture = GetButtonTexture();
    if (texture == nullptr) {
        return;
    }
    // Frame 3 of a strip with frames 100 wide starts at 300.
    const int sourceX = FrameWidth() * frame;
    if (alpha == 255) {
        texture->DrawImagePart(device, x, y, GetWidth(), GetHeight(), sourceX, 0);
    } else {
        texture->DrawImagePartFaded(device, x, y, GetWidth(), GetHeight(), sourceX, 0, alpha);
    }
}

void CGlImageButton::OnDraw(CGlDevice* device, int x, int y) {
    if (m_pressed != 0 || !IsEnabled()) {
        // Disabled wins over pressed. A press shows frame 1 only while hovered, so dragging off
        // the hit area shows the normal frame again.
        const int frame = !IsEnabled() ? 4 : (m_hover != 0 ? 1 : 0);
        DrawStripFrame(device, x, y, frame, 255);
        return;
    }
    const bool selected = GetSelectedWidgetId() == GetID() || m_checked != 0;
    DrawStripFrame(device, x, y, selected ? 3 : 0, 255);
    if (!selected) {
        CGlTexture* texture = GetButtonTexture();
        // The hover frame is laid over the normal one with alpha from the level: 4 of 8 gives 127,
        // and 8 gives 255.
        if (texture != nullptr) {
            texture->DrawImagePartFaded(device, x, y, GetWidth(), GetHeight(), FrameWidth() * 2, 0,
                                        static_cast<BYTE>(m_hoverLevel * 255 / 8));
        }
    }
}

void CGlButton::OnDraw(CGlDevice* device, int x, int y) {
    if (m_pressed != 0 || !IsEnabled()) {
        const int frame = !IsEnabled() ? 4 : (m_hover != 0 ? 1 : 0);
        DrawStripFrame(device, x, y, frame, m_ownAlpha);
        return;
    }
    const bool selected = GetSelectedWidgetId() == GetID() || m_checked != 0;
    DrawStripFrame(device, x, y, selected ? 3 : 0, m_ownAlpha);
    // The hover frame is drawn only at full own alpha; a see-through button shows just its base
    // frame.
    if (!selected && m_ownAlpha == 255) {
        DrawStripFrame(device, x, y, 2, static_cast<BYTE>(m_hoverLevel * 255 / 8));
    }
}

// Rises from 0 to 200 and falls back: time 100 gives 50, time 400 gives the peak of 200, and time
// 500 gives phase 250 and so 150.
int CGlButton::PulseAlpha(DWORD time) {
    const int phase = static_cast<int>((time / 2) % 400);
    return phase <= 200 ? phase : 400 - phase;
}

void CGlButton::DrawPulsing(CGlDevice* device, int x, int y, DWORD time) {
    if (!m_pulse || m_pressed != 0 || m_hover != 0 || !IsEnabled()) {
        OnDraw(device, x, y);
        return;
    }
    // While pulsing, the base is frame 0 at full alpha; selection, m_checked and m_ownAlpha are
    // not looked at.
    DrawStripFrame(device, x, y, 0, 255);
    DrawStripFrame(device, x, y, 2, static_cast<BYTE>(std::min(255, PulseAlpha(time))));
}

} // namespace Dara
