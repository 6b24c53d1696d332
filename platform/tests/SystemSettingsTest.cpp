// Display modes (read, and changes recorded), the narrow code page, the program path a test sets, and
// thread timers.
#include "QtTestEnvironment.h"
#include "classlib/CWnd.h"
#include "classlib/CodePages.h"
#include "classlib/DisplaySettings.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(DisplaySettingsTest, CurrentModeIsTheScreenAndChangesAreOnlyRecorded) {
    // Fixes the reported size, so the expected numbers do not depend on the machine's screen.
    SetScreenSizeOverride(1024, 768);
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    ASSERT_TRUE(EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1024U);
    EXPECT_EQ(mode.dmPelsHeight, 768U);
    EXPECT_EQ(mode.dmBitsPerPel, 32U);
    EXPECT_FALSE(EnumDisplaySettings(nullptr, 5, &mode));

    // The record of changes outlives a single test, so it is emptied to make the count of two
    // below exact.
    ClearDisplayChanges();
    mode.dmPelsWidth = 800;
    EXPECT_EQ(ChangeDisplaySettings(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    // A null mode asks for the default mode back, and it is recorded as a restore rather than as a
    // size.
    EXPECT_EQ(ChangeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(DisplayChanges().size(), 2U);
    EXPECT_EQ(DisplayChanges()[0].width, 800U);
    EXPECT_EQ(DisplayChanges()[0].flags, CDS_FULLSCREEN);
    EXPECT_TRUE(DisplayChanges()[1].restore);
    ASSERT_TRUE(EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1024U) << "no real mode changed";
    // The override is global, so it is reset for the tests that follow.
    SetScreenSizeOverride(0, 0);
}

TEST(CodePageTest, WideTextBecomesUtf8WithAndWithoutTheTerminator) {
    const char16_t* text = u"B 路径:1";
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // "B " takes 2 bytes, the two Chinese characters 3 each, ":1" takes 2 and the terminator 1, so
    // 11 in all. A length of -1 means the text runs up to and including its terminator.
    EXPECT_EQ(needed, 2 + 6 + 2 + 1);
    std::vector<char> buffer(static_cast<std::size_t>(needed));
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, buffer.data(), needed, nullptr, nullptr), needed);
    EXPECT_STREQ(buffer.data(), "B 路径:1");
    // With an explicit length of 1 only the "B" is converted, and no terminator is added or
    // counted.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 1, buffer.data(), needed, nullptr, nullptr), 1);
    // Too small a buffer: 0, and nothing written.
    std::memset(buffer.data(), 'z', buffer.size());
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, buffer.data(), 4, nullptr, nullptr), 0);
    EXPECT_EQ(buffer[0], 'z');
    // The buffer is large enough here, so the 0 comes from the code page and not from a lack of
    // room.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, text, -1, buffer.data(), needed, nullptr, nullptr), 0);
}

TEST(ModuleFileNameTest, ATestSetsThePathReported) {
    WCHAR path[260];
    const DWORD real = GetModuleFileName(nullptr, path, 260);
    ASSERT_GT(real, 0U);
    SetModuleFileNameOverride(u"C:\\Games\\Dara.exe");
    // The count leaves out the terminator: 9 characters up to the second backslash and 8 for the
    // file name.
    EXPECT_EQ(GetModuleFileName(nullptr, path, 260), 17U);
    EXPECT_EQ(std::u16string(path), u"C:\\Games\\Dara.exe");
    // Null removes the override, and the length saved at the start shows that the real path is
    // back.
    SetModuleFileNameOverride(nullptr);
    EXPECT_EQ(GetModuleFileName(nullptr, path, 260), real);
}

// A timer callback gets no context pointer, so the ids go into a global that the test clears
// before use.
std::vector<UINT_PTR> g_fired;

void CALLBACK_Record(HWND window, UINT, UINT_PTR id, DWORD) {
    EXPECT_EQ(window, nullptr);
    g_fired.push_back(id);
}

TEST(ThreadTimerTest, ThreadTimersFireOnTheClockUntilKilled) {
    PlatformClock::UseVirtualTime();
    g_fired.clear();
    // Without a window the requested id is not used: both calls pass 0 and get different ids back,
    // which are needed later to kill the timers.
    const UINT_PTR first = SetTimer(nullptr, 0, 1000, CALLBACK_Record);
    const UINT_PTR second = SetTimer(nullptr, 0, 1000, CALLBACK_Record);
    ASSERT_NE(first, 0U);
    ASSERT_NE(first, second);
    PlatformClock::Advance(999);
    EXPECT_TRUE(g_fired.empty());
    PlatformClock::Advance(1);
    // Both timers fall due at exactly 1000 ms and fire in the order they were set.
    EXPECT_EQ(g_fired, (std::vector{first, second}));
    EXPECT_TRUE(KillTimer(nullptr, first));
    PlatformClock::Advance(1000);
    // Only the second timer fires at 2000 ms, which shows that killing one leaves the other
    // running.
    EXPECT_EQ(g_fired, (std::vector{first, second, second}));
    EXPECT_TRUE(KillTimer(nullptr, second));
    PlatformClock::UseRealTime();
}

} // namespace
