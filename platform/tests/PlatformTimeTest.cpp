// The platform clock's seconds since 1970: in virtual time they follow the virtual local time (read back
// through the C library's local time they give the same wall clock), in real time they are the system's.
#include "QtTestEnvironment.h"

#include "classlib/PlatformClock.h"

#include <ctime>

namespace {

// The clock is switched by static calls and so is shared by the whole program. Each test enters
// virtual time and returns to real time, so the tests after it are not affected.
class PlatformTime : public ::testing::Test {
protected:
    void SetUp() override { PlatformClock::UseVirtualTime(); }
    void TearDown() override { PlatformClock::UseRealTime(); }

    // Reading back through the C library applies the machine's own time zone, so the comparisons
    // hold in whatever zone the tests run.
    static std::tm LocalOf(LONGLONG seconds) {
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    }
};

TEST_F(PlatformTime, SecondsSince1970MatchTheVirtualLocalTime) {
    // The third field is the day of the week; it is left at 0 and not compared. The last case has
    // 999 milliseconds and must still read as second 59, not be rounded up.
    const SYSTEMTIME cases[] = {
        {2024, 3, 0, 1, 20, 0, 0, 0},
        {2026, 12, 0, 27, 5, 30, 15, 0},
        {2000, 1, 0, 1, 0, 0, 0, 0},
        {2025, 7, 0, 15, 12, 45, 59, 999},
    };
    for (const SYSTEMTIME& local : cases) {
        PlatformClock::SetVirtualLocalTime(local);
        const std::tm read = LocalOf(PlatformClock::Time());
        // The C library counts years from 1900 and months from 0, hence the two additions.
        EXPECT_EQ(read.tm_year + 1900, local.wYear);
        EXPECT_EQ(read.tm_mon + 1, local.wMonth);
        EXPECT_EQ(read.tm_mday, local.wDay);
        EXPECT_EQ(read.tm_hour, local.wHour);
        EXPECT_EQ(read.tm_min, local.wMinute);
        EXPECT_EQ(read.tm_sec, local.wSecond);
    }
}

TEST_F(PlatformTime, AdvancesWithTheVirtualClockInWholeSeconds) {
    // From 59.500 seconds, 499 ms reach 59.999 and the second stays. One more ms rolls over into 1
    // June, and 90 further seconds give 00:01:30, which is start + 91.
    PlatformClock::SetVirtualLocalTime(SYSTEMTIME{2024, 5, 0, 31, 23, 59, 59, 500});
    const LONGLONG start = PlatformClock::Time();
    PlatformClock::Advance(499);
    EXPECT_EQ(PlatformClock::Time(), start);
    PlatformClock::Advance(1);
    EXPECT_EQ(PlatformClock::Time(), start + 1);
    PlatformClock::Advance(90'000);
    EXPECT_EQ(PlatformClock::Time(), start + 91);
    const std::tm read = LocalOf(PlatformClock::Time());
    const SYSTEMTIME local = PlatformClock::LocalTime();
    EXPECT_EQ(read.tm_mday, local.wDay);
    EXPECT_EQ(read.tm_min, local.wMinute);
    EXPECT_EQ(read.tm_sec, local.wSecond);
}

TEST_F(PlatformTime, RealTimeIsTheSystemsTime) {
    PlatformClock::UseRealTime();
    // The system time is taken on both sides of the call because a second may tick over in
    // between.
    const std::time_t before = std::time(nullptr);
    const LONGLONG now = PlatformClock::Time();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

} // namespace
