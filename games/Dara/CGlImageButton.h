// Buttons drawn from a picture strip of five frames (normal, pressed, hover, selected, disabled) with a
// hover fade; buttons of one picture share one texture through a process-wide cache.
#pragma once

#include "CGlTexture.h"
#include "CGlWidget.h"
#include "CTickTimer.h"

#include <string>

namespace Dara {

class CGlImageButton : public CGlWidget {
public:
    static constexpr int FrameCount = 5;

    CGlImageButton() = default;
    ~CGlImageButton() override;

    void OnTick() override;
    void OnCreate(CGlDevice* owner) override;
    void OnDestroy() override;
    void OnMouse(UINT message, WPARAM wParam, int x, int y) override;
    void OnCommand(int, UINT, int, int) override {}
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override { return true; }
    void OnShown() override {}
    bool OnHide() override { return true; }
    void OnHidden() override {}

    // Takes the picture from the cache (loading it at quality 1 when it is not there); when created,
    // the button is sized to one frame.
    void SetImage(CGlDevice* device, HINSTANCE module, LPCWSTR name, LPCWSTR type, int format);
    // The cached texture of the key, loaded again at the current quality when the cache lost it; none
    // without a key.
    CGlTexture* GetButtonTexture();
    void FitToImage();

    LPCWSTR GetKeyText() const { return m_keyText; }
    int GetHoverLevel() const { return m_hoverLevel; }
    bool IsPressed() const { return m_pressed != 0; }
    bool IsHovered() const { return m_hover != 0; }

    // The owning window sets it (a tick box).
    BYTE m_checked = 0;
    // In the button's own co-ordinates; empty means the whole button.
    RECT m_hitRect{};

    // The number of textures the cache holds.
    static std::size_t CachedTextureCount();

protected:
    // Draws frame f over the button; alpha 255 draws it plainly.
    void DrawStripFrame(CGlDevice* device, int x, int y, int frame, BYTE alpha);
    int FrameWidth();
    void ForgetTexture();

    BYTE m_pressed = 0;
    BYTE m_hover = 0;
    int m_hoverLevel = 0;
    CTickTimer m_timer;
    WCHAR m_keyText[260] = {};

private:
    // The key text's parts, kept beside it so the texture can be loaded again.
    struct KeyParts {
        CGlDevice* device = nullptr;
        HINSTANCE module = nullptr;
        std::u16string name;
        std::u16string type;
        int format = 0;
    };
    KeyParts m_key;
};

// A button with its own alpha and an optional pulse of the hover frame.
class CGlButton : public CGlImageButton {
public:
    void OnDraw(CGlDevice* device, int x, int y) override;
    // While the pulse is on and the button is neither pressed, hovered nor disabled: frame 0 and the hover
    // frame over it at a triangle wave of period 400 of time / 2; else OnDraw.
    virtual void DrawPulsing(CGlDevice* device, int x, int y, DWORD time);
    static int PulseAlpha(DWORD time);

    BYTE m_ownAlpha = 255;
    bool m_pulse = false;
};

} // namespace Dara
