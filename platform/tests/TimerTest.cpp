/*
 * Drives window and thread timers on a virtual clock that moves only when a test calls Advance or
 * Sleep, so every tick falls at an exact, repeatable millisecond. The window under test writes
 * each tick down with its time and posts a message to itself, which shows how timers and the
 * message queue interleave. The fixture switches to virtual time before it creates the window, and
 * back to real time after destroying it. Times in the expected lists count from the virtual start.
 */
#include "QtTestEnvironment.h"

#include "classlib/CWnd.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformClock.h"

#include <string>
#include <vector>

namespace {

constexpr UINT WM_AFTER_TICK = WM_USER + 1;

class CTimedWindow : public CWnd {
public:
    // Ticks and posted messages in the order they were handled, as "id@milliseconds" or "posted
    // id".
    std::vector<std::string> fired;
    UINT_PTR killInsideHandler = 0;
    UINT_PTR rearmInsideHandler = 0;

protected:
    void OnTimer(UINT_PTR id) override {
        // The time is taken relative to the virtual start: timer 2 firing 100 ms in gives "2@100".
        fired.push_back(std::to_string(id) + "@" +
                        std::to_string(GetTickCount() - PlatformClock::DefaultVirtualStart));
        if (id == killInsideHandler) {
            KillTimer(id);
        }
        if (id == rearmInsideHandler) {
            SetTimer(id, 250);
        }
        // Posted rather than sent, so its entry appears only when the queue is next dispatched.
        PostMessage(WM_AFTER_TICK, id);
    }
    LRESULT OnAfterTick(WPARAM id, LPARAM) {
        fired.push_back("posted " + std::to_string(id));
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimedWindow, CWnd)
ON_WM_TIMER()
ON_MESSAGE(WM_AFTER_TICK, OnAfterTick)
END_MESSAGE_MAP()

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        ASSERT_TRUE(window.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    }
    void TearDown() override {
        window.DestroyWindow();
        PlatformClock::UseRealTime();
    }

    // Leaves out the "posted" entries, for the tests that care only about when timers fired.
    std::vector<std::string> Ticks() const {
        std::vector<std::string> ticks;
        for (const std::string& entry : window.fired) {
            if (entry.rfind("posted", 0) != 0) {
                ticks.push_back(entry);
            }
        }
        return ticks;
    }

    CTimedWindow window;
};

TEST_F(VirtualClock, DueTimersFireInTimeOrderAndTiesInTheOrderSet) {
    window.SetTimer(3, 300);
    window.SetTimer(2, 100);
    window.SetTimer(1, 100);
    PlatformClock::Advance(350);
    // At 300 all three are due. Timer 3 was set first and so leads, then 2 and 1 in their own
    // order of setting, not by id. The next ticks, at 400, lie beyond the 350 reached.
    EXPECT_EQ(Ticks(),
              (std::vector<std::string>{"2@100", "1@100", "2@200", "1@200", "3@300", "2@300", "1@300"}));
    EXPECT_EQ(GetTickCount(), PlatformClock::DefaultVirtualStart + 350);
}

TEST_F(VirtualClock, PostedMessagesRunAfterEachTimer) {
    window.SetTimer(5, 100);
    PlatformClock::Advance(200);
    EXPECT_EQ(window.fired, (std::vector<std::string>{"5@100", "posted 5", "5@200", "posted 5"}));
}

TEST_F(VirtualClock, ATimerKilledInItsHandlerFiresNoMore) {
    window.killInsideHandler = 7;
    window.SetTimer(7, 50);
    window.SetTimer(8, 50);
    PlatformClock::Advance(160);
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"7@50", "8@50", "8@100", "8@150"}));
    // The handler has already removed it, so there is nothing left to kill.
    EXPECT_FALSE(window.KillTimer(7));
}

TEST_F(VirtualClock, SettingARunningIdReplacesIt) {
    window.SetTimer(4, 100);
    PlatformClock::Advance(80);
    window.SetTimer(4, 100);
    PlatformClock::Advance(150);
    // Setting it again at 80 drops the tick due at 100 and counts afresh: 80 + 100 = 180. The
    // clock stops at 230, before 280.
    EXPECT_EQ(Ticks(), std::vector<std::string>{"4@180"});

    window.fired.clear();
    window.rearmInsideHandler = 4;
    PlatformClock::Advance(400);
    // The clock stands at 230 and the tick due at 280 still comes. Its handler sets 250, giving
    // 280 + 250 = 530; the one after, at 780, is past the end at 630.
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"4@280", "4@530"}));
}

TEST_F(VirtualClock, ShortIntervalsAreRaisedToTheMinimum) {
    window.SetTimer(1, 0);
    PlatformClock::Advance(25);
    // An interval of 0 behaves as 10 ms, so 25 ms hold two ticks.
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"1@10", "1@20"}));
}

TEST_F(VirtualClock, SleepMovesTheClockAndWhatFellDueFiresOnceAtTheNextAdvance) {
    window.SetTimer(1, 100);
    const DWORD before = timeGetTime();
    Sleep(1000);
    EXPECT_EQ(timeGetTime() - before, 1000U);
    EXPECT_TRUE(Ticks().empty());
    PlatformClock::Advance(150);
    // Sleep passes ten due times without firing. The next Advance makes up for them with a single
    // tick at 1000, and the interval runs on from there: 1100 fits before 1150, 1200 does not.
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"1@1000", "1@1100"}));
}

TEST_F(VirtualClock, TimersOfADestroyedWindowGo) {
    window.SetTimer(1, 100);
    window.DestroyWindow();
    PlatformClock::Advance(500);
    EXPECT_TRUE(window.fired.empty());
    EXPECT_EQ(window.SetTimer(1, 100), 0U);
}

// The timer procedure is a plain function with no object to write to, so it collects here. The
// test clears it first.
std::vector<UINT_PTR> g_threadTicks;
void OnThreadTimer(HWND, UINT message, UINT_PTR id, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    g_threadTicks.push_back(id);
}

TEST_F(VirtualClock, ThreadTimersCallTheirProcedure) {
    g_threadTicks.clear();
    // Without a window the id passed in is not kept as the timer's name; the returned one
    // identifies it, both in the procedure and for KillTimer.
    const UINT_PTR id = ::SetTimer(nullptr, 0, 40, &OnThreadTimer);
    ASSERT_NE(id, 0U);
    PlatformClock::Advance(100);
    EXPECT_EQ(g_threadTicks, (std::vector<UINT_PTR>{id, id}));
    EXPECT_TRUE(::KillTimer(nullptr, id));
}

TEST_F(VirtualClock, LocalTimeFollowsTheVirtualClock) {
    // Half a second before the end of 31 May: 600 ms later it is 1 June, 00:00:00.100, so the step
    // carries through every field. The weekday given here is 0, yet the one read back is worked
    // out from the date.
    PlatformClock::SetVirtualLocalTime(SYSTEMTIME{2024, 5, 0, 31, 23, 59, 59, 500});
    PlatformClock::Advance(600);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2024);
    EXPECT_EQ(now.wMonth, 6);
    EXPECT_EQ(now.wDay, 1);
    EXPECT_EQ(now.wDayOfWeek, 6); // a Saturday
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wSecond, 0);
    EXPECT_EQ(now.wMilliseconds, 100);
}

} // namespace
