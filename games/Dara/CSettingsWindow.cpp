/*
 * Lets the player change volumes, mute, net colour and quality, with a way to undo. OnShow places
 * the thumbs from the stored volumes and saves a copy of volumes, mute and colours; button 100
 * puts that copy back, while button 101 and Close read the thumbs and the picker into the
 * settings. Dragging and muting send WM_SETTINGS_CHANGED at once with a last argument of 0, and
 * only button 101 and Close send 1. The mute slide is pure animation: it moves what DrawSlider
 * shows and leaves the thumb rectangles alone.
 */
#include "CSettingsWindow.h"

#include "CGlTextureStore.h"
#include "EngineLink.h"
#include "classlib/Library.h"

#include <cstring>

namespace Dara {
namespace {

// These equal the Win32 values of WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP, and VisibleStyle
// equals WS_VISIBLE.
constexpr UINT MouseMove = 0x0200;
constexpr UINT LeftDown = 0x0201;
constexpr UINT LeftUp = 0x0202;
constexpr DWORD VisibleStyle = 0x10000000;
// Volume per pixel of thumb travel: -3000 spread over the 182 pixels from ThumbMin to ThumbMax. It
// must change whenever those limits do.
constexpr double SliderFactor = -16.483516483516485;
constexpr int ThumbTops[2] = {81, 118};

struct ButtonPlace {
    int id;
    const char16_t* name;
    const char16_t* type;
    int x; // -1: placed from the window's size
    int y;
    bool visible;
};

// Every id must lie in 100 to 113, because Button(id) turns it into an array index. Button 110
// starts hidden and appears together with the colour picker.
constexpr ButtonPlace Buttons[] = {
    {100, u"WINDOW_BT_COLSE", u"TGAX", -1, 8, true},
    {101, u"WINDOW_BT_OK", u"TGAX", -1, -1, true},
    {102, u"SET_BT_MUTE", u"SET", -1, 87, true},
    {103, u"SET_BT_RED", u"SET", 172, 251, true},
    {104, u"SET_BT_YELLOW", u"SET", 212, 251, true},
    {105, u"SET_BT_BLUE", u"SET", 252, 251, true},
    {106, u"SET_BT_GREEN", u"SET", 292, 251, true},
    {107, u"SET_BT_PURPLE", u"SET", 332, 251, true},
    {108, u"SET_BT_RAND", u"SET", 385, 251, true},
    {109, u"SET_BT_CUSTOM", u"SET", 210, 295, true},
    {110, u"SET_BT_CLOSE_COLOER", u"SET", 250, 295, false},
    {111, u"BANK_BT_MARK", u"BANK", 335, 160, true},
    {112, u"BANK_BT_MARK", u"BANK", 215, 160, true},
    {113, u"BANK_BT_MARK", u"BANK", 93, 160, true},
};

// Indexed by the colour index, in the order of buttons 103 to 108; the last entry, black, stands
// for the random choice. The custom index 6 is outside the table on purpose.
constexpr DWORD NetColours[6] = {0xFFFF0000, 0xFFFFFF00, 0xFF0000FF, 0xFF00FF00, 0xFFFF00FF, 0xFF000000};

// The right and bottom edges are excluded, so a 23 pixel thumb at 144 covers 144 to 166.
bool Inside(const CRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Wider than the thumb's own travel, so the pointer may overshoot either end while dragging and
// the thumb simply stops at its limit.
CRect TrackOf(int index) {
    return CRect(94, ThumbTops[index], 394, ThumbTops[index] + 23);
}

} // namespace

// Volume 0 gives the right end and lower volumes move left. Truncation makes the way back inexact:
// -1000 gives 326 - 60 = 266, and VolumeAt(266) gives -989.
int CSettingsWindow::ThumbLeftOf(int volume) {
    return ThumbMax - static_cast<int>(volume * -0.06066666666666667);
}

int CSettingsWindow::VolumeAt(int left) {
    return static_cast<int>((ThumbMax - left) * SliderFactor);
}

// The six words are copied as raw bytes, so CustomColour must stay trivially copyable and no
// larger than 24 bytes, or the copy would read past the array.
void CSettingsWindow::SetCustomColor(DWORD w0, DWORD w1, DWORD w2, DWORD w3, DWORD w4, DWORD w5) {
    const DWORD words[6] = {w0, w1, w2, w3, w4, w5};
    std::memcpy(&m_customColour, words, sizeof m_customColour);
    m_customColour.padding = 0;
}

// A level outside 0 to 2 is stored but leaves the marks as they were. Level 0 belongs to button
// 111, the rightmost of the three.
void CSettingsWindow::SetQualityLevel(int level) {
    m_quality = level;
    if (level >= 0 && level <= 2) {
        CheckOnly(111, 113, 111 + level);
    }
}

// Both ends of the range are included. An id outside it clears the whole group.
void CSettingsWindow::CheckOnly(int firstId, int lastId, int id) {
    for (int i = firstId; i <= lastId; ++i) {
        Button(i).m_checked = i == id ? 1 : 0;
    }
}

void CSettingsWindow::OnCreate(CGlDevice* device) {
    CGlTextureStore* store = GetTextureStore();
    // The window size has to be known before the loop, since several buttons are placed from the
    // right or bottom edge.
    if (const CGlTexture* back = store->GetTexture(u"SET_WINDOWS")) {
        m_width = back->GetWidth();
        m_height = back->GetHeight();
    }
    HINSTANCE module = GetModuleHandle(store->GetMainModulePath());
    for (const ButtonPlace& place : Buttons) {
        CGlImageButton& button = Button(place.id);
        CRect none;
        button.Create(&none, place.visible ? VisibleStyle : 0, place.id, device, this);
        button.SetImage(device, module, place.name, place.type, 4);
        int x = place.x;
        int y = place.y;
        if (place.id == 100) {
            x = m_width - 53;
        } else if (place.id == 101) {
            // Read after SetImage, because the button was created with an empty rectangle. In a
            // window 500 wide, a button 100 wide lands at 250 - 50 + 3 = 203.
            x = m_width / 2 - button.GetWidth() / 2 + 3;
            y = m_height - button.GetHeight() - 38;
        } else if (place.id == 102) {
            x = m_width - 110;
        }
        button.SetWindowPos(x, y, 0, 0, 1);
    }
    CRect none;
    m_picker.Create(&none, 0, CColorPicker::WindowId, device, this);
    m_picker.SetWindowPos(200, 143, 0, 0, 1);
    SetQualityLevel(m_quality);
}

void CSettingsWindow::PlaceThumb(int index, int left) {
    m_slider[Slot(index)].thumb =
        CRect(left, ThumbTops[index], left + ThumbSize, ThumbTops[index] + ThumbSize);
}

bool CSettingsWindow::OnShow() {
    for (int i = 0; i < 2; ++i) {
        PlaceThumb(i, ThumbLeftOf(m_volume[Slot(i)]));
    }
    // The copy that button 100 restores. It is taken on each showing, so cancelling goes back to
    // the state at opening.
    m_savedColourIndex = m_colourIndex;
    m_savedMute = m_mute;
    m_savedCustomColour = m_customColour;
    m_savedVolume = m_volume;
    // Needed even if the picker is never opened: button 101 and Close copy the picker's values
    // into the custom colour, and would otherwise overwrite it with old ones.
    m_picker.SetHsv(static_cast<WORD>(m_customColour.hue), m_customColour.saturation, m_customColour.value);
    Button(102).m_checked = m_mute != 0 ? 1 : 0;
    for (int id = 103; id <= 109; ++id) {
        Button(id).m_checked = id == 103 + m_colourIndex ? 1 : 0;
    }
    return true;
}

bool CSettingsWindow::OnHide() {
    Button(110).Show(false);
    return true;
}

void CSettingsWindow::OnMouse(UINT message, WPARAM, int x, int y) {
    if (message == LeftDown) {
        for (int i = 0; i < 2; ++i) {
            Slider& slider = m_slider[Slot(i)];
            if (Inside(slider.thumb, x, y)) {
                slider.dragging = 1;
                // Thumb and pointer positions at the press are both kept so the thumb does not
                // jump to the pointer when the drag begins.
                slider.pressLeft = slider.thumb.left;
                slider.pressX = x;
                break;
            }
        }
    } else if (message == MouseMove) {
        for (int i = 0; i < 2; ++i) {
            Slider& slider = m_slider[Slot(i)];
            if (slider.dragging != 0) {
                if (Inside(TrackOf(i), x, y)) {
                    // The thumb keeps its distance to the pointer: pressed at 210 with its left at
                    // 200, it goes to 220 when the pointer reaches 230.
                    const int left = std::clamp(x + (slider.pressLeft - slider.pressX), ThumbMin, ThumbMax);
                    PlaceThumb(i, left);
                    // The two ends are set exactly, so full and lowest volume do not depend on
                    // rounding in VolumeAt.
                    m_volume[Slot(i)] = left == ThumbMin ? -3000 : (left == ThumbMax ? 0 : VolumeAt(left));
                    SendEngineMessage(WM_SETTINGS_CHANGED, 1, 0);
                    return;
                }
                // Leaving the track in any direction ends the drag; the thumb and volume stay
                // where they last were.
                slider.dragging = 0;
            }
            slider.hover = Inside(slider.thumb, x, y) ? 1 : 0;
        }
    } else if (message == LeftUp) {
        m_slider[0].dragging = m_slider[1].dragging = 0;
    }
}

// Recomputes both volumes from the thumbs, moved or not. This also works while muted, since muting
// does not change the thumb rectangles.
void CSettingsWindow::TakeTheThumbsAndPicker() {
    for (int i = 0; i < 2; ++i) {
        m_volume[Slot(i)] = VolumeAt(m_slider[Slot(i)].thumb.left);
    }
    TakePickerColour();
}

void CSettingsWindow::TakePickerColour() {
    m_customColour.hue = m_picker.m_hue;
    m_customColour.padding = 0;
    m_customColour.saturation = m_picker.m_saturation;
    m_customColour.value = m_picker.m_value;
}

// Expects m_mute to hold the new state already. Muting slides from the thumb to the left end,
// unmuting from the left end back to the thumb.
void CSettingsWindow::StartMuteSlide() {
    for (int i = 0; i < 2; ++i) {
        Slider& slider = m_slider[Slot(i)];
        const double left = slider.thumb.left;
        if (m_mute != 0) {
            slider.mover.Start(left, slider.thumb.top, ThumbMin, slider.thumb.top, MuteSlideSteps);
        } else {
            slider.mover.Start(ThumbMin, slider.thumb.top, left, slider.thumb.top, MuteSlideSteps);
        }
    }
    // Restarts the count so that time passed before the click does not use up steps of the slide.
    m_timer.ResetTimer();
}

void CSettingsWindow::OnCommand(int id, UINT, int, int) {
    if (id == 100) {
        Show(false);
        m_colourIndex = m_savedColourIndex;
        m_mute = m_savedMute;
        m_customColour = m_savedCustomColour;
        m_volume = m_savedVolume;
        // Sent after the old values are back, because earlier drags or muting may already have
        // been announced.
        SendEngineMessage(WM_SETTINGS_CHANGED, 1, 0);
    } else if (id == 101) {
        Show(false);
        TakeTheThumbsAndPicker();
        SendEngineMessage(WM_SETTINGS_CHANGED, 1, 1);
    } else if (id == 102) {
        m_mute = m_mute != 0 ? 0 : 1;
        StartMuteSlide();
        Button(102).m_checked = m_mute != 0 ? 1 : 0;
        SendEngineMessage(WM_SETTINGS_CHANGED, 1, 0);
    } else if (id >= 103 && id <= 108) {
        m_colourIndex = id - 103;
        CheckOnly(103, 109, id);
    } else if (id == 109) {
        m_colourIndex = CustomColourIndex;
        CheckOnly(103, 109, id);
        // The custom button toggles the picker: the first press opens it on the current custom
        // colour, the next closes it and takes the picked one. Button 110 closes it without taking
        // the colour at that moment.
        if (m_picker.IsShown()) {
            m_picker.Show(false);
            Button(110).Show(false);
            TakePickerColour();
        } else {
            m_picker.Show(true);
            Button(110).Show(true);
            m_picker.SetHsv(static_cast<WORD>(m_customColour.hue), m_customColour.saturation,
                            m_customColour.value);
        }
    } else if (id == 110) {
        m_picker.Show(false);
        Button(110).Show(false);
    } else if (id >= 111 && id <= 113) {
        SetQualityLevel(id - 111);
    }
}

// Same effect as button 101, so closing keeps the changes and only button 100 undoes them.
void CSettingsWindow::Close() {
    Show(false);
    TakeTheThumbsAndPicker();
    SendEngineMessage(WM_SETTINGS_CHANGED, 1, 1);
}

void CSettingsWindow::OnTick() {
    // A late tick catches up: three intervals passed mean three steps for each slider, which keeps
    // the slide's speed independent of the tick rate.
    const int steps = m_timer.CountIntervals(10);
    for (int s = 0; s < steps; ++s) {
        m_slider[0].mover.Step();
        m_slider[1].mover.Step();
    }
}

void CSettingsWindow::DrawSlider(CGlDevice* device, int index, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    const Slider& slider = m_slider[Slot(index)];
    int thumbX = x + slider.thumb.left;
    // A running slide decides the drawn place first, then mute, and only then the real thumb
    // position.
    if (slider.mover.moving != 0) {
        thumbX = x + static_cast<int>(slider.mover.x);
    } else if (m_mute != 0) {
        thumbX = x + ThumbMin;
    }
    const int top = slider.thumb.top;
    // The test keeps the bar at least one pixel wide. With the thumb at 144 the bar is 8 wide, at
    // 326 it is 190; it ends 10 pixels right of the thumb's left edge and so runs beneath the
    // thumb.
    if (thumbX - x >= 137) {
        if (CGlTexture* bars = store->GetTexture(u"SET_BARS")) {
            bars->DrawImage(device, x + 146, y + top + 5, thumbX - x - 136, 10, 0, 0, thumbX - x - 136, 10);
        }
    }
    if (CGlTexture* thumb = store->GetTexture(u"SET_BT_MOVE")) {
        const int frame = slider.dragging != 0 ? 1 : (slider.hover != 0 ? 2 : 0);
        thumb->DrawFrameAtUntinted(device, thumbX, y + top, frame);
    }
}

void CSettingsWindow::OnDraw(CGlDevice* device, int x, int y) {
    CGlTextureStore* store = GetTextureStore();
    if (CGlTexture* back = store->GetTexture(u"SET_WINDOWS")) {
        back->DrawImageAt(device, x, y);
    }
    DrawSlider(device, 0, x, y);
    DrawSlider(device, 1, x, y);
    const DWORD custom = CColorPicker::HsvToArgb(static_cast<WORD>(m_customColour.hue),
                                                 m_customColour.saturation, m_customColour.value);
    // Index 6, or any other outside the table, falls back to the custom colour. Only the buoy
    // preview is tinted with the result, while the custom mark below shows the custom colour
    // whatever is selected.
    const DWORD colour = m_colourIndex >= 0 && m_colourIndex <= 5 ? NetColours[m_colourIndex] : custom;
    if (CGlTexture* net = store->GetTexture(u"NET")) {
        net->DrawFrameUntinted(device, x + 69, y + 250, 89, 89, 0, 0, net->GetWidth(), net->GetHeight(), 0);
    }
    if (CGlTexture* buoy = store->GetTexture(u"BUOY")) {
        buoy->DrawFrame(device, x + 69, y + 250, 89, 89, 0, 0, buoy->GetWidth(), buoy->GetHeight(), colour,
                        0);
    }
    if (CGlTexture* customBack = store->GetTexture(u"SET_CUSTOM_BACK")) {
        customBack->DrawImageAt(device, x + 170, y + 295);
    }
    if (CGlTexture* customMark = store->GetTexture(u"SET_CUSTOM")) {
        customMark->DrawImageTintedAt(device, x + 180, y + 305, custom);
    }
}

} // namespace Dara
