// The settings window and its colour picker: the thumb and volume formulas, drags, mute slide, cancel
// and OK with what they send, the picker's toggle and the colour conversion.
#include "../tests/PictureModule.h"
#include "../tests/RecordingEngine.h"
#include "CGlTextureStore.h"
#include "CSettingsWindow.h"
#include "EngineLink.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

namespace Dara {
namespace {

using Message = std::tuple<UINT, WPARAM, LPARAM>;

// The track runs from 144 to 326, 182 pixels for 3000 volume units, and both formulas count from
// the loud end and cut towards zero. For -1000 the distance is 60.67, cut to 60, giving 326 - 60 =
// 266. The way back is therefore not exact: 266 stands for -989, not -1000. A left edge of 200
// gives -126 * 3000 / 182 = -2076.
TEST(SettingsFormulaTest, ThumbsAndVolumesMapEachOther) {
    const std::pair<int, int> thumbs[] = {{-3000, 144}, {0, 326}, {-1500, 235}, {-1000, 266}};
    for (const auto& [volume, left] : thumbs) {
        EXPECT_EQ(CSettingsWindow::ThumbLeftOf(volume), left) << volume;
    }
    const std::pair<int, int> volumes[] = {{144, -3000}, {326, 0}, {235, -1500}, {200, -2076}, {325, -16}};
    for (const auto& [left, volume] : volumes) {
        EXPECT_EQ(CSettingsWindow::VolumeAt(left), volume) << left;
    }
}

TEST(ColorPickerTest, HsvToArgbByTable) {
    struct Case {
        int hue;
        double s, v;
        DWORD argb;
    };
    // Out-of-range input is taken to the nearest limit, so a value of -1 gives black, and hue 360
    // is the same red as hue 0. Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 0x7F.
    const Case cases[] = {
        {0, 1, 1, 0xFFFF0000},    {120, 1, 1, 0xFF00FF00}, {240, 1, 1, 0xFF0000FF}, {360, 1, 1, 0xFFFF0000},
        {500, 2, -1, 0xFF000000}, {60, 1, 1, 0xFFFFFF00},  {0, 0, 0.5, 0xFF7F7F7F}, {300, 0.5, 1, 0xFFFF7FFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CColorPicker::HsvToArgb(static_cast<WORD>(c.hue), c.s, c.v), c.argb) << c.hue;
    }
}

TEST(ColorPickerTest, SetHsvPlacesTheMarkersAndKeepsThePreviousColour) {
    CColorPicker picker;
    picker.SetHsv(120, 0.5, 0.25);
    // The previous colour is the one held before the call, which for a new picker is red.
    EXPECT_EQ(picker.m_previousColour, 0xFFFF0000u);
    EXPECT_EQ(picker.m_currentColour, CColorPicker::HsvToArgb(120, 0.5, 0.25));
    // Hue runs upwards along a bar of 168 pixels, so 120 lies 168 * 240 / 360 = 112 below the top.
    // The box is 136 wide and high: saturation 0.5 is 68 to the right, and value 0.25 is 0.75 *
    // 136 = 102 down.
    EXPECT_EQ(picker.m_hueMarkerY, 13 + 168 * 240 / 360);
    EXPECT_EQ(picker.m_boxMarkerX, 13 + 68);
    EXPECT_EQ(picker.m_boxMarkerY, 13 + 102);
}

TEST(ColorPickerTest, PressesInTheBoxAndOnTheBarPickAndDragsFollowOnlyInside) {
    CColorPicker picker;
    picker.SetHsv(0, 1, 1);
    // The messages are the Windows mouse codes: 0x0201 is left button down, 0x0200 move and 0x0202
    // left button up. The press gives saturation 68 / 136 = 0.5 and value 1 - 34 / 136 = 0.75.
    picker.OnMouse(0x0201, 0, 13 + 68, 13 + 34);
    EXPECT_DOUBLE_EQ(picker.m_saturation, 0.5);
    EXPECT_DOUBLE_EQ(picker.m_value, 0.75);
    picker.OnMouse(0x0200, 0, 300, 300);
    EXPECT_DOUBLE_EQ(picker.m_saturation, 0.5) << "outside the box the drag does nothing";
    picker.OnMouse(0x0202, 0, 0, 0);
    // 84 of the bar's 168 pixels is half way, so the hue is 180. Saturation and value keep what
    // the box press set.
    picker.OnMouse(0x0201, 0, 160, 13 + 84);
    EXPECT_EQ(picker.m_hue, 180);
    EXPECT_EQ(picker.m_currentColour, CColorPicker::HsvToArgb(180, 0.5, 0.75));
    // This press hits neither area and ends the bar drag, although no button release came in
    // between.
    picker.OnMouse(0x0201, 0, 0, 0);
    EXPECT_EQ(picker.m_draggingBar, 0);
}

// Runs a real settings window against the recording engine. SetUp gives it known values and shows
// it, and the tests then feed it mouse messages and button commands and read back its state and
// what the engine received.
class SettingsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        // The program name is redirected before the window is created, so files looked up beside
        // the program come from the test folder. The string is a member, so it outlives the
        // override that TearDown clears.
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        CRect none;
        ASSERT_TRUE(window.Create(&none, 0, CSettingsWindow::WindowId, &device, nullptr));
        window.SetVolume(-1500, 0);
        window.SetVolume(-1000, 1);
        window.SetColorIndex(2);
        // The two doubles are passed as 32-bit halves, low half first: 0x3FE00000 is the high half
        // of 0.5 and 0x3FD00000 that of 0.25.
        window.SetCustomColor(200, 0, 0, 0x3FE00000, 0, 0x3FD00000); // hue 200, s 0.5, v 0.25
        // Showing comes last because it places the thumbs and check marks from the values set
        // above.
        window.Show(true);
    }
    void TearDown() override {
        window.Destroy();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    void Tick(int times) {
        for (int i = 0; i < times; ++i) {
            PlatformClock::Advance(10);
            // The sample must follow the advance and come before OnTick, or the timer would still
            // see the old tick count.
            CTickTimer::SampleTickCount();
            window.OnTick();
        }
    }

    TestFolder folder;
    std::u16string program;
    // Members are destroyed in reverse order, so the window goes before the device and the engine.
    RecordingEngine engine;
    CGlDevice device;
    CSettingsWindow window;
};

TEST_F(SettingsWindowTest, ShowingPlacesTheThumbsByTheVolumes) {
    EXPECT_EQ(CRect(window.ThumbRect(0)), CRect(235, 81, 258, 104));
    EXPECT_EQ(CRect(window.ThumbRect(1)), CRect(266, 118, 289, 141));
    // Colour buttons are numbered from 103, so index 2 is button 105 and index 6 is the custom
    // button 109.
    EXPECT_EQ(window.Button(105).m_checked, 1) << "colour 2";
    EXPECT_EQ(window.Button(103).m_checked, 0);
    EXPECT_EQ(window.Picker().m_hue, 200);
}

TEST_F(SettingsWindowTest, DraggingATumbSetsTheVolumeAndAppliesIt) {
    // The press is 5 pixels right of the thumb's left edge at 235, and the drag keeps that
    // distance: a move to 205 puts the edge at 200. Moves to 100 and 393 would give 95 and 388 and
    // are held at 144 and 326.
    window.OnMouse(0x0201, 0, 240, 90);
    window.OnMouse(0x0200, 0, 100, 90);
    EXPECT_EQ(window.ThumbRect(0).left, 144) << "clamped at the silent end";
    EXPECT_EQ(window.GetVolume(0), -3000);
    window.OnMouse(0x0200, 0, 393, 90);
    EXPECT_EQ(window.ThumbRect(0).left, 326);
    EXPECT_EQ(window.GetVolume(0), 0);
    window.OnMouse(0x0200, 0, 205, 100);
    EXPECT_EQ(window.ThumbRect(0).left, 200);
    EXPECT_EQ(window.GetVolume(0), -2076);
    // One message per move that changed the thumb; the press itself sends nothing.
    EXPECT_EQ(engine.messages, (std::vector<Message>(3, Message{WM_USER + 1005, 1, 0})));
    window.OnMouse(0x0200, 0, 205, 200);
    window.OnMouse(0x0200, 0, 300, 90);
    EXPECT_EQ(window.ThumbRect(0).left, 200) << "leaving the track ends the drag";
    EXPECT_EQ(window.GetVolume(1), -1000) << "the other slider untouched";
}

TEST_F(SettingsWindowTest, CancelRestoresTheValuesAndAppliesThem) {
    window.OnMouse(0x0201, 0, 240, 90);
    window.OnMouse(0x0200, 0, 150, 90);
    window.OnCommand(103, 0, 0, 0);
    window.OnCommand(102, 0, 0, 0);
    // The drag and the mute have already sent messages. Clearing them leaves what cancel itself
    // sends.
    engine.messages.clear();
    window.OnCommand(100, 0, 0, 0);
    EXPECT_EQ(window.GetVolume(0), -1500);
    EXPECT_EQ(window.GetColorIndex(), 2);
    EXPECT_EQ(window.GetMute(), 0);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1005, 1, 0}}));
    EXPECT_FALSE(window.IsShown());
}

TEST_F(SettingsWindowTest, OkTakesTheThumbsAndThePickersColourAndSaves) {
    window.OnMouse(0x0201, 0, 270, 125);
    // The thumb was gripped 4 pixels in (270 - 266), so 239 puts its edge at 235, which is volume
    // -1500.
    window.OnMouse(0x0200, 0, 239, 125); // slider 1 to 235
    window.OnMouse(0x0202, 0, 0, 0);
    window.OnCommand(109, 0, 0, 0);
    window.Picker().OnMouse(0x0201, 0, 160, 13 + 42); // hue 270
    engine.messages.clear();
    // The picker is still open here, and OK takes its colour without a second press on 109. The
    // last message value is 1 for OK, where dragging, muting and cancelling send 0.
    window.OnCommand(101, 0, 0, 0);
    EXPECT_EQ(window.GetVolume(0), -1500);
    EXPECT_EQ(window.GetVolume(1), -1500);
    EXPECT_EQ(window.GetColorIndex(), 6);
    EXPECT_EQ(window.GetCustomColor().hue, 270);
    EXPECT_DOUBLE_EQ(window.GetCustomColor().saturation, 0.5);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1005, 1, 1}}));
    window.Show(true);
    engine.messages.clear();
    window.Close();
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1005, 1, 1}}))
        << "closing from outside is OK";
}

TEST_F(SettingsWindowTest, TheCustomButtonOpensThePickerAndASecondPressTakesItsColour) {
    EXPECT_FALSE(window.Picker().IsShown());
    window.OnCommand(109, 0, 0, 0);
    EXPECT_TRUE(window.Picker().IsShown());
    EXPECT_TRUE(window.Button(110).IsShown());
    EXPECT_EQ(window.Button(109).m_checked, 1);
    EXPECT_EQ(window.Button(105).m_checked, 0);
    // The top of the bar gives 360, and the value is kept as it is, not wrapped to 0.
    window.Picker().OnMouse(0x0201, 0, 160, 13); // hue 360
    window.OnCommand(109, 0, 0, 0);
    EXPECT_FALSE(window.Picker().IsShown());
    EXPECT_FALSE(window.Button(110).IsShown());
    EXPECT_EQ(window.GetCustomColor().hue, 360);
    EXPECT_TRUE(engine.messages.empty()) << "colour changes send nothing";
}

TEST_F(SettingsWindowTest, MutingSlidesBothThumbsToTheEndInTenStepsAndBack) {
    window.OnCommand(102, 0, 0, 0);
    EXPECT_EQ(window.GetMute(), 1);
    EXPECT_EQ(window.Button(102).m_checked, 1);
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1005, 1, 0}}));
    // The message went out with the command, before the slide. The slide then needs ten ticks of
    // 10 ms, and after nine it is still running.
    Tick(9);
    EXPECT_TRUE(window.IsMuteSliding());
    Tick(1);
    EXPECT_FALSE(window.IsMuteSliding());
    EXPECT_EQ(window.GetVolume(0), -1500) << "the stored volumes stay";
    // ThumbRect follows the stored volume, so it still gives 235 while the sound is muted.
    EXPECT_EQ(window.ThumbRect(0).left, 235);
    window.OnCommand(102, 0, 0, 0);
    EXPECT_EQ(window.GetMute(), 0);
    Tick(10);
    EXPECT_FALSE(window.IsMuteSliding());
}

TEST_F(SettingsWindowTest, TheQualityMarksCheckOneAtATime) {
    window.OnCommand(112, 0, 0, 0);
    EXPECT_EQ(window.GetQualityLevel(), 1);
    EXPECT_EQ(window.Button(112).m_checked, 1);
    EXPECT_EQ(window.Button(113).m_checked, 0);
    // Quality buttons are numbered from 111 by level. Setting the level from code moves the check
    // mark just as a press does.
    window.SetQualityLevel(0);
    EXPECT_EQ(window.Button(111).m_checked, 1);
    EXPECT_EQ(window.Button(112).m_checked, 0);
    EXPECT_TRUE(engine.messages.empty());
}

} // namespace
} // namespace Dara
