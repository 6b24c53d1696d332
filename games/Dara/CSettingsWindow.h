// The settings window: music and effect sliders, mute, the net colour (five colours, random or a custom
// colour from the picker) and the three quality marks. Changes that take effect reach the engine as
// WM_USER+1005.
#pragma once

#include "CColorPicker.h"
#include "CGameOptionRecord.h"
#include "CGlImageButton.h"
#include "CLinearMover.h"
#include "CTickTimer.h"

#include <array>

namespace Dara {

// Holds the settings being edited and the copy for undoing them. The setters only store values;
// thumbs and the mute and colour buttons catch up in OnShow, so values should be set before the
// window is shown. SetQualityLevel is the exception and updates its marks at once.
class CSettingsWindow : public CGlWidget {
public:
    static constexpr int WindowId = 1000;
    // Limits of the thumb's left edge, in window coordinates. The conversion factors in
    // ThumbLeftOf and VolumeAt are worked out for this travel of 182 pixels.
    static constexpr int ThumbMin = 144;
    static constexpr int ThumbMax = 326;
    static constexpr int ThumbSize = 23;
    static constexpr int MuteSlideSteps = 10;
    // Comes after the five colours (0 to 4) and random (5), and matches button 103 + 6 = 109.
    static constexpr int CustomColourIndex = 6;

    // Thumb left of a volume, and the volume of a thumb left (in double, truncated toward zero).
    static int ThumbLeftOf(int volume);
    static int VolumeAt(int left);

    int GetVolume(int index) const { return m_volume[Slot(index)]; }
    void SetVolume(int value, int index) { m_volume[Slot(index)] = value; }
    int GetMute() const { return m_mute; }
    void SetMute(int mute) { m_mute = mute; }
    int GetColorIndex() const { return m_colourIndex; }
    void SetColorIndex(int index) { m_colourIndex = index; }
    CustomColour GetCustomColor() const { return m_customColour; }
    void SetCustomColor(DWORD w0, DWORD w1, DWORD w2, DWORD w3, DWORD w4, DWORD w5);
    int GetQualityLevel() const { return m_quality; }
    void SetQualityLevel(int level);

    void Close() override;
    void OnTick() override;
    void OnCreate(CGlDevice* device) override;
    void OnMouse(UINT message, WPARAM wParam, int x, int y) override;
    void OnCommand(int id, UINT message, int x, int y) override;
    void OnDraw(CGlDevice* device, int x, int y) override;
    bool OnShow() override;
    void OnShown() override {}
    bool OnHide() override;
    void OnHidden() override {}

    const CRect& ThumbRect(int index) const { return m_slider[Slot(index)].thumb; }
    bool IsMuteSliding() const { return m_slider[0].mover.moving != 0 || m_slider[1].mover.moving != 0; }
    CColorPicker& Picker() { return m_picker; }
    // No range check: the id must be 100 to 113, which gives slots 0 to 13.
    CGlImageButton& Button(int id) { return m_buttons[static_cast<std::size_t>(id - 100)]; }

private:
    // The thumb rectangle is the lasting position from which volumes are read; the mover only
    // serves the mute animation. The press fields have meaning only while dragging is set.
    struct Slider {
        CRect thumb;
        BYTE dragging = 0;
        BYTE hover = 0;
        int pressLeft = 0;
        int pressX = 0;
        CLinearMover mover;
    };

    // Folds every nonzero index to 1, so no index can run past the two-element arrays.
    static std::size_t Slot(int index) { return index == 0 ? 0 : 1; }
    void PlaceThumb(int index, int left);
    void CheckOnly(int firstId, int lastId, int id);
    void TakeTheThumbsAndPicker();
    void TakePickerColour();
    void StartMuteSlide();
    void DrawSlider(CGlDevice* device, int index, int x, int y);

    // The sliders produce volumes from -3000 at the left end to 0 at the right end.
    std::array<int, 2> m_volume{-1000, 0};
    int m_mute = 0;
    int m_colourIndex = 0;
    CustomColour m_customColour{};
    int m_quality = 2;
    int m_savedColourIndex = 0;
    int m_savedMute = 0;
    CustomColour m_savedCustomColour{};
    std::array<int, 2> m_savedVolume{};
    std::array<Slider, 2> m_slider{};
    std::array<CGlImageButton, 14> m_buttons; // ids 100 .. 113
    CColorPicker m_picker;
    CTickTimer m_timer;
};

} // namespace Dara
