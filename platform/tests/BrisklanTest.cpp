/*
 * Starts the splash program, finds its window by class and title, and watches how long that window
 * lives: until WM_CLOSE in one test, until its own time limit in the other.
 */
#include "QtTestEnvironment.h"

#include "classlib/CWnd.h"
#include "classlib/Process.h"

#include <QThread>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr const char16_t* kSplashTitle = u"游戏加载中……";

// The splash as a client starts it: by its bare name, from beside the program.
HWND StartSplash(LPWSTR commandLine) {
    STARTUPINFO startup{};
    PROCESS_INFORMATION info{};
    // The window is looked up right after this call, so it has to exist by the time the call
    // returns.
    if (!CreateProcess(u"Brisklan.rpl", commandLine, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                       nullptr, nullptr, &startup, &info)) {
        return nullptr;
    }
    return FindWindow(u"Brisklan", kSplashTitle);
}

// Polls every 10 ms; true as soon as the window is gone, false once the limit has passed.
bool EndsWithin(HWND splash, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (IsWindow(splash)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

// Closes a splash that a failed test left running.
struct SplashGuard {
    HWND splash;
    ~SplashGuard() {
        if (splash != nullptr && IsWindow(splash)) {
            ::PostMessage(splash, WM_CLOSE, 0, 0);
        }
    }
};

TEST(Brisklan, StaysUpUntilTheClientClosesIt) {
    const HWND splash = StartSplash(nullptr);
    ASSERT_NE(splash, nullptr);
    const SplashGuard guard{splash};

    EXPECT_FALSE(EndsWithin(splash, 500ms));
    EXPECT_TRUE(::PostMessage(FindWindow(u"Brisklan", kSplashTitle), WM_CLOSE, 0, 0));
    EXPECT_TRUE(EndsWithin(splash, 5s));
    EXPECT_EQ(FindWindow(u"Brisklan", nullptr), nullptr);
}

TEST(Brisklan, ClosesItselfWhenNobodyDoes) {
    // An array, because CreateProcess takes a writable command line.
    WCHAR commandLine[] = u"Brisklan.rpl --close-after 1500";
    const HWND splash = StartSplash(commandLine);
    ASSERT_NE(splash, nullptr);
    const SplashGuard guard{splash};

    // 500 ms is well short of the 1500 ms asked for; the 10 s below leave room for a slow machine.
    EXPECT_FALSE(EndsWithin(splash, 500ms));
    EXPECT_TRUE(EndsWithin(splash, 10s));
}

} // namespace
