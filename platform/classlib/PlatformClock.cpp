/*
 * Keeps the program's time and its timers, on either the real steady clock or a virtual counter
 * moved by Advance and Sleep. Both share one timer list and FireDue: in real time a single-shot Qt
 * timer aimed at the earliest due time calls it, in virtual time Advance does. Code that changes
 * the list must call ScheduleRealTimers afterwards, or the Qt timer stays aimed at the old due
 * time.
 */
#include "PlatformClock.h"

#include "CWnd.h"
#include "MessageQueue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Window and id together identify a timer. `due` is in milliseconds of the clock in use, and
// `order` decides between timers due at the same moment: the one set first fires first.
struct Timer {
    HWND window;
    UINT_PTR id;
    UINT interval;
    ULONGLONG due;
    ULONGLONG order;
    TIMERPROC proc;
};

// Ids of thread timers start high so that they never meet a window's own small ids.
constexpr UINT_PTR FirstThreadTimerId = 0x7F00;

// Only the clock's mode and virtual time are atomic. The timer list and the counters have no lock
// and must stay on the window thread.
struct ClockState {
    std::atomic<bool> isVirtual{false};
    std::atomic<ULONGLONG> virtualNow{0};
    // The virtual time at which virtualLocalTime held; the local time now is that plus what has
    // elapsed since.
    ULONGLONG virtualLocalStart = 0;
    QDateTime virtualLocalTime = QDateTime(QDate(2024, 3, 1), QTime(20, 0));

    // Timers belong to the window thread.
    std::vector<Timer> timers;
    ULONGLONG nextOrder = 0;
    UINT_PTR nextThreadTimerId = FirstThreadTimerId;
    // Owned by the application object, so it goes when the application does.
    QPointer<QTimer> driver;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Steady, so a change of the system's date or time doesn't disturb the timers.
ULONGLONG RealNow() {
    using namespace std::chrono;
    return static_cast<ULONGLONG>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::vector<Timer>::iterator FindTimer(HWND window, UINT_PTR id) {
    auto& timers = State().timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

// The limit is inclusive. The result is a copy, since a handler may change the list while the
// timer is being delivered.
std::optional<Timer> EarliestDueBy(ULONGLONG limit) {
    const auto& timers = State().timers;
    const auto earliest = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (earliest == timers.end() || earliest->due > limit) {
        return std::nullopt;
    }
    return *earliest;
}

void Deliver(const Timer& timer) {
    const DWORD now = static_cast<DWORD>(PlatformClock::Now());
    // A procedure replaces the message: the window then gets no WM_TIMER.
    if (timer.proc != nullptr) {
        timer.proc(timer.window, WM_TIMER, timer.id, now);
    } else if (CWnd* window = CWnd::FromHandlePermanent(timer.window)) {
        window->SendMessage(WM_TIMER, timer.id, 0);
    }
}

// Fires, one at a time, every timer due by `limit`. The next due time is set before the handler runs,
// so a handler that kills or re-arms its timer has the last word. A timer that missed ticks (the clock
// jumped) fires once and goes on from now.
void FireDue(ULONGLONG limit, bool advancing) {
    ClockState& state = State();
    while (const std::optional<Timer> timer = EarliestDueBy(limit)) {
        if (advancing) {
            // The clock stops at each due time, so a handler sees the time its timer was set for.
            // It never goes back, even if an earlier handler slept past this point.
            state.virtualNow = std::max<ULONGLONG>(state.virtualNow, timer->due);
        }
        const ULONGLONG now = PlatformClock::Now();
        // Counting from the due time keeps the rhythm: interval 100, due 1000, now 1030 gives
        // 1100. At now 1250 that has passed, so the next is 1350.
        const ULONGLONG next = timer->due + timer->interval;
        FindTimer(timer->window, timer->id)->due = next > now ? next : now + timer->interval;
        Deliver(*timer);
        if (advancing) {
            // Messages posted by this handler are delivered before the next timer fires, as they
            // would be in real time.
            MessageQueue::DispatchAll();
        }
    }
}

void ScheduleRealTimers();

void OnDriverTimeout() {
    FireDue(PlatformClock::Now(), false);
    // The Qt timer is single-shot and has to be aimed again after each round.
    ScheduleRealTimers();
}

// Real time: one single-shot Qt timer aimed at the earliest due time.
void ScheduleRealTimers() {
    ClockState& state = State();
    if (state.isVirtual || QCoreApplication::instance() == nullptr) {
        return;
    }
    if (!state.driver) {
        state.driver = new QTimer(QCoreApplication::instance());
        state.driver->setSingleShot(true);
        state.driver->setTimerType(Qt::PreciseTimer);
        QObject::connect(state.driver, &QTimer::timeout, &OnDriverTimeout);
    }
    const std::optional<Timer> next = EarliestDueBy(~ULONGLONG{0});
    if (!next) {
        state.driver->stop();
        return;
    }
    const ULONGLONG now = PlatformClock::Now();
    // Qt takes the wait as an int, so longer ones are cut; the timer then fires early, finds
    // nothing due and is started again. An overdue timer gives a wait of 0.
    state.driver->start(
        static_cast<int>(next->due > now ? std::min<ULONGLONG>(next->due - now, 0x7FFFFFFF) : 0));
}

// Moves every due time from one clock to the other, keeping what is left of each interval.
void Rebase(ULONGLONG from, ULONGLONG to) {
    for (Timer& timer : State().timers) {
        // Due 5300 at time 5000 has 300 left, so on a clock starting at 0 it becomes 300. An
        // overdue timer becomes due at once.
        timer.due = to + (timer.due > from ? timer.due - from : 0);
    }
}

} // namespace

ULONGLONG PlatformClock::Now() {
    return State().isVirtual ? State().virtualNow.load() : RealNow();
}

bool PlatformClock::IsVirtual() {
    return State().isVirtual;
}

void PlatformClock::UseVirtualTime(ULONGLONG startMs) {
    ClockState& state = State();
    // Must come before the clock is switched, while Now() still reads the old one.
    Rebase(Now(), startMs);
    state.virtualNow = startMs;
    state.virtualLocalStart = startMs;
    state.isVirtual = true;
    if (state.driver) {
        state.driver->stop();
    }
}

void PlatformClock::UseRealTime() {
    ClockState& state = State();
    Rebase(Now(), RealNow());
    state.isVirtual = false;
    // Comes after the flag is cleared, because ScheduleRealTimers does nothing in virtual time.
    ScheduleRealTimers();
}

// Changes only the date and time shown; timers run on virtualNow and are not affected.
void PlatformClock::SetVirtualLocalTime(const SYSTEMTIME& t) {
    ClockState& state = State();
    state.virtualLocalStart = state.virtualNow;
    state.virtualLocalTime =
        QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds));
}

void PlatformClock::Advance(DWORD milliseconds) {
    ClockState& state = State();
    if (!state.isVirtual) {
        return;
    }
    // Fixed before any handler runs. From 0, Advance(250) with a 100 ms timer fires it at 100 and
    // 200 and ends at 250, with the next tick due at 300.
    const ULONGLONG target = state.virtualNow + milliseconds;
    // Messages already waiting come first, so timers their handlers set can still fire within this
    // advance.
    MessageQueue::DispatchAll();
    FireDue(target, true);
    state.virtualNow = std::max<ULONGLONG>(state.virtualNow, target);
    MessageQueue::DispatchAll();
}

namespace {

QDateTime LocalNow() {
    const ClockState& state = State();
    return state.isVirtual ? state.virtualLocalTime.addMSecs(
                                 static_cast<qint64>(state.virtualNow - state.virtualLocalStart))
                           : QDateTime::currentDateTime();
}

} // namespace

LONGLONG PlatformClock::Time() {
    return LocalNow().toSecsSinceEpoch();
}

SYSTEMTIME PlatformClock::LocalTime() {
    const QDateTime now = LocalNow();
    const QDate date = now.date();
    const QTime time = now.time();
    // Qt counts Monday as 1 to Sunday as 7, while SYSTEMTIME has Sunday as 0; the remainder turns
    // 7 into 0.
    return SYSTEMTIME{static_cast<WORD>(date.year()),          static_cast<WORD>(date.month()),
                      static_cast<WORD>(date.dayOfWeek() % 7), static_cast<WORD>(date.day()),
                      static_cast<WORD>(time.hour()),          static_cast<WORD>(time.minute()),
                      static_cast<WORD>(time.second()),        static_cast<WORD>(time.msec())};
}

void PlatformClock::Sleep(DWORD milliseconds) {
    if (State().isVirtual) {
        // Fires no timers: those passed over are overdue and fire at the next Advance.
        State().virtualNow += milliseconds;
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

UINT_PTR PlatformClock::SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC proc) {
    ClockState& state = State();
    if (window == nullptr) {
        if (proc == nullptr) {
            return 0;
        }
        // Without a window the caller's id is ignored; the new id returned is the one KillTimer
        // needs.
        id = state.nextThreadTimerId++;
    } else if (CWnd::FromHandlePermanent(window) == nullptr) {
        return 0;
    }
    // An interval of 0 would make the timer due again at once and keep FireDue looping.
    interval = std::max(interval, USER_TIMER_MINIMUM);
    const Timer timer{window, id, interval, Now() + interval, state.nextOrder++, proc};
    // Setting an existing window and id again replaces the timer and restarts its interval.
    const auto existing = FindTimer(window, id);
    if (existing != state.timers.end()) {
        *existing = timer;
    } else {
        state.timers.push_back(timer);
    }
    ScheduleRealTimers();
    return id;
}

// Ticks are sent directly and not queued, so none is left waiting after this.
bool PlatformClock::KillTimer(HWND window, UINT_PTR id) {
    const auto existing = FindTimer(window, id);
    if (existing == State().timers.end()) {
        return false;
    }
    State().timers.erase(existing);
    ScheduleRealTimers();
    return true;
}

void PlatformClock::KillTimersOf(HWND window) {
    std::erase_if(State().timers, [window](const Timer& t) { return t.window == window; });
    ScheduleRealTimers();
}

bool PlatformClock::HasTimer(HWND window, UINT_PTR id) {
    return FindTimer(window, id) != State().timers.end();
}

DWORD GetTickCount() {
    // Keeps the low 32 bits, which wrap after about 49.7 days; unsigned differences stay right
    // across one wrap.
    return static_cast<DWORD>(PlatformClock::Now());
}
ULONGLONG GetTickCount64() {
    return PlatformClock::Now();
}
DWORD timeGetTime() {
    return static_cast<DWORD>(PlatformClock::Now());
}
void Sleep(DWORD milliseconds) {
    PlatformClock::Sleep(milliseconds);
}

void GetLocalTime(LPSYSTEMTIME time) {
    if (time != nullptr) {
        *time = PlatformClock::LocalTime();
    }
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC proc) {
    return PlatformClock::SetTimer(window, id, interval, proc);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return PlatformClock::KillTimer(window, id) ? TRUE : FALSE;
}
