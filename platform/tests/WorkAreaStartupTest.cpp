// The work area SPI_GETWORKAREA answers (a test's, or the screen's), and the class library's start-up
// calls, which succeed and do nothing.
#include "QtTestEnvironment.h"
#include "classlib/CWinApp.h"
#include "classlib/CWnd.h"

#include <gtest/gtest.h>

namespace {

// Compares all four edges. The tests use it inside EXPECT_TRUE, where the operator of this unnamed
// namespace is in scope, and so print the edges themselves on failure.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WorkArea, ATestsWorkAreaStandsUntilItIsEmptiedAgain) {
    // Besides plain sizes, one area starts below the top and one lies left of the origin, so
    // neither corner may be taken as zero.
    const RECT areas[] = {{0, 0, 1280, 984}, {0, 0, 800, 570}, {0, 40, 1024, 808}, {-1920, 0, 0, 1040}};
    for (const RECT& area : areas) {
        SetWorkAreaOverride(area);
        // Starts with values that match no area, so a call that succeeds without writing an answer
        // is caught.
        RECT answer{1, 2, 3, 4};
        ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &answer, 0));
        EXPECT_TRUE(answer == area) << area.left << "," << area.top << " " << area.right << ","
                                    << area.bottom;
    }
    // Left equals right, so the area is empty, and that ends the override whatever its height.
    SetWorkAreaOverride(RECT{10, 10, 10, 500});
    RECT screen{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0));
    EXPECT_GT(screen.right - screen.left, 0) << "an empty area is the screen's again";
    EXPECT_GT(screen.bottom - screen.top, 0);
    SetScreenSizeOverride(1366, 700);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &screen, 0));
    EXPECT_TRUE(screen == (RECT{0, 0, 1366, 700})) << "headless: the whole screen";
    // The size is shared by the whole program, so this test's figure is not left behind for later
    // ones.
    SetScreenSizeOverride(0, 0);
}

TEST(WorkArea, OtherQuestionsAndANullAnswerAreRefused) {
    RECT answer{};
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    // The answer pointer is good here, so the refusal is down to the question alone.
    EXPECT_FALSE(SystemParametersInfo(0x0031, 0, &answer, 0));
}

TEST(ClassLibraryStartup, EveryStartupCallSucceeds) {
    EXPECT_TRUE(AfxOleInit());
    EXPECT_TRUE(AfxInitRichEdit());
    EXPECT_TRUE(AfxInitRichEdit2());
    // This call and the next return nothing to check; the test shows only that they come back.
    AfxEnableControlContainer();
    InitCommonControls();
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

} // namespace
