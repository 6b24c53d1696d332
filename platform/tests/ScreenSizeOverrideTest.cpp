/*
 * Checks that GetSystemMetrics answers an overridden screen size, and the earlier width again once
 * 0, 0 clears it.
 */
#include "classlib/CWnd.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

TEST(ScreenSizeOverride, GetSystemMetricsAnswersTheSetSizeUntilCleared) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    SetScreenSizeOverride(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    SetScreenSizeOverride(0, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screenWidth);
}
