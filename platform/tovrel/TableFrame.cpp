/*
 * Hosts one game client: it gives the client's engine a window, a view and a table of users,
 * passes it records, clock ticks and chat, and keeps what the client sends. Start builds
 * everything around a new engine, while AttachClient takes over the window and engine an
 * application already has; both end by playing the table given in the options. Calls into the
 * client's handlers go through Guarded, so an exception becomes a log line and a false result.
 * Table chairs are turned into view positions by SwitchViewChair, which depends on the own chair
 * and the number of seats. What happens is stamped with the time since the start and kept in a
 * history, which Session returns as a table file. Shutdown takes things apart in a fixed order,
 * with the users outliving the engine that was given pointers to them.
 */
#include "TableFrame.h"

#include "CGlobalUnits.h"
#include "CTovrelEngine.h"
#include "CTovrelFrameWnd.h"
#include "CTovrelView.h"
#include "FrameModules.h"
#include "FrameSounds.h"
#include "IFrameSink.h"
#include "TablePlayer.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformClock.h"
#include "classlib/WideText.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>

namespace orvanta::frame {

namespace {

// The frame constructed last, not owned. It is null before the first frame and after that one's
// destructor.
TableFrame* g_current = nullptr;

// The engine's handlers take the size as a WORD, so 65536 bytes would arrive as size 0. Larger
// records are refused before the size is narrowed.
constexpr std::size_t kLargestRecord = std::numeric_limits<WORD>::max();

// The view position of the own chair at a table of this size.
WORD OwnViewPosition(WORD seats) {
    if (seats <= 1) {
        return 0;
    }
    if (seats <= 3) {
        return 1;
    }
    if (seats <= 5) {
        return 2;
    }
    // From six seats on the own chair sits at half the count: 6 and 7 seats give 3, and 8 give 4.
    return static_cast<WORD>(seats / 2);
}

std::string VersionText(DWORD version) {
    return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
           std::to_string((version >> 8) & 0xFF) + "." + std::to_string(version & 0xFF);
}

// A string must not be built from a null pointer, so null becomes empty text.
std::u16string TextOf(LPCWSTR text) {
    return text != nullptr ? std::u16string(text) : std::u16string();
}

constexpr COLORREF kNoticeColour = RGB(0xC0, 0x50, 0x10);
constexpr COLORREF kSystemColour = RGB(0x20, 0x50, 0xA0);
constexpr COLORREF kChatColour = RGB(0x10, 0x10, 0x10);

} // namespace

TableFrame::TableFrame(FrameOptions options) : m_options(std::move(options)) {
    // Chairs() falls back on this number until a game registers, and it bounds the indexes into
    // m_users. A request for 0 chairs becomes 1.
    m_options.chairs = std::clamp<WORD>(m_options.chairs, 1, MAX_CHAIR);
    if (!m_options.assetFolder.empty()) {
        FrameSounds::Instance().SetAssetFolder(m_options.assetFolder);
    }
    g_current = this;
}

TableFrame::~TableFrame() {
    Shutdown();
    // A frame made later may have taken the place; its pointer must survive the end of this one.
    if (g_current == this) {
        g_current = nullptr;
    }
}

TableFrame* TableFrame::Current() {
    return g_current;
}

// On failure the parts already made stay in place and Shutdown clears them away. The application
// must outlive that call, since Shutdown reads and changes its members.
bool TableFrame::Start(CTovrelApp& app) {
    m_app = &app;
    m_startedAt = PlatformClock::Now();
    // Users seated before this point are the opening table. While m_app was null, RecordUserEvent
    // kept no events for them, so this copy is where Session finds them.
    m_usersAtStart = SeatedUsers();
    m_mainWindow = std::make_unique<CTovrelFrameWnd>(*this);
    if (!m_mainWindow->CreateFrame(app.m_pszAppName, m_options.viewWidth, m_options.viewHeight)) {
        WriteLog("the frame's main window could not be made");
        return false;
    }
    app.m_pMainWnd = m_mainWindow.get();
    CTovrelEngine* engine = nullptr;
    // The engine comes back through the captured variable, not the result. If the call throws, it
    // stays null and is treated like a refusal.
    Guarded("CreateClientEngine", [&] {
        engine = app.CreateClientEngine(m_options.version);
        return true;
    });
    if (engine == nullptr) {
        WriteLog("the client refused frame version " + VersionText(m_options.version));
        return false;
    }
    m_engine = engine;
    // The engine gets the frame before its window is made and OnEngineInit runs, so it can already
    // reach the frame in both. The message sink is passed only when the options ask for it.
    m_engine->AttachFrame(this, this, m_options.messageSink ? this : nullptr);
    if (!CreateEngineWindows()) {
        WriteLog("the engine's window or the view's could not be made");
        return false;
    }
    if (!Guarded("OnEngineInit", [&] { return m_engine->OnEngineInit(); })) {
        WriteLog("the client's start-up (OnEngineInit) failed");
        return false;
    }
    // Users seated before the engine existed were not put in the view, because View() was null
    // then. This catches up on them.
    MapUsersToView();
    RefreshUserList();
    if (m_options.showWindow) {
        m_mainWindow->ShowWindow(SW_SHOW);
    }
    // Comes last because playing delivers records that are due at once, and those need an engine
    // that has finished its start-up.
    PlayStartTable();
    return true;
}

// Takes over a client that made its own frame window and engine. Unlike Start, it leaves the
// application's main window alone and does not show the frame's own window, which still carries
// the timers, user list and messages.
bool TableFrame::AttachClient(CTovrelApp& app) {
    CWnd* window = app.m_pFrameWnd;
    if (window == nullptr || window->GetSafeHwnd() == nullptr || app.m_pClientEngine == nullptr ||
        m_engine != nullptr) {
        WriteLog("the client has no frame window or no engine to attach");
        return false;
    }
    m_app = &app;
    m_startedAt = PlatformClock::Now();
    m_usersAtStart = SeatedUsers();
    m_mainWindow = std::make_unique<CTovrelFrameWnd>(*this);
    if (!m_mainWindow->CreateFrame(app.m_pszAppName, m_options.viewWidth, m_options.viewHeight)) {
        WriteLog("the frame's window could not be made");
        return false;
    }
    // The handle is kept, not the pointer: the client's window may go at any time, and looking the
    // handle up then gives null where a pointer would dangle.
    m_clientWindow = window->GetSafeHwnd();
    m_engine = app.m_pClientEngine;
    // Tells Shutdown that the application holds this engine too and may have let it go already.
    m_engineFromApp = true;
    m_engine->AttachFrame(this, this, m_options.messageSink ? this : nullptr);
    if (!CreateEngineWindows()) {
        WriteLog("the engine's window or the view's could not be made");
        return DetachClientEngine();
    }
    if (!Guarded("OnEngineInit", [&] { return m_engine->OnEngineInit(); })) {
        WriteLog("the client's start-up (OnEngineInit) failed");
        return DetachClientEngine();
    }
    MapUsersToView();
    RefreshUserList();
    PlayStartTable();
    return true;
}

// Forgets the engine without releasing it, so Shutdown will not release it a second time. The
// client's window stays noted and is still destroyed there. The result is always false, so callers
// can return it as their own failure.
bool TableFrame::DetachClientEngine() {
    // The client releases its engine when its start-up fails.
    m_engine = nullptr;
    m_engineFromApp = false;
    return false;
}

void TableFrame::PlayStartTable() {
    if (m_options.table) {
        // The table is moved out and the option cleared before playing, so it is played once and
        // Play owns its data.
        TableFile table = std::move(*m_options.table);
        m_options.table.reset();
        Play(std::move(table));
    }
}

// With an attached client this is the client's window, and null once that window is gone; the
// frame's own window does not step in for it.
CWnd* TableFrame::HostWindow() const {
    if (m_clientWindow != nullptr) {
        return CWnd::FromHandlePermanent(m_clientWindow);
    }
    return m_mainWindow.get();
}

bool TableFrame::CreateEngineWindows() {
    CWnd* host = HostWindow();
    const RECT none{0, 0, 0, 0};
    // The engine's window is created as a child with an empty rectangle; the view made below is
    // what gets an area.
    if (host == nullptr || !m_engine->Create(nullptr, u"", WS_CHILD, none, host, CTovrelFrameWnd::EngineId)) {
        return false;
    }
    if (m_clientWindow == nullptr) {
        return CreateViewWindow(m_mainWindow.get(), m_mainWindow->ViewRect());
    }
    // The view fills module 11's panel, or the client's window where no panel is placed.
    FrameModules* modules =
        CGlobalUnits::GetInstance() != nullptr ? CGlobalUnits::GetInstance()->Modules() : nullptr;
    CWnd* panel = modules != nullptr ? CWnd::FromHandlePermanent(modules->PanelWindow()) : nullptr;
    CWnd* parent = panel != nullptr ? panel : host;
    RECT area;
    parent->GetClientRect(&area);
    return CreateViewWindow(parent, area);
}

bool TableFrame::CreateViewWindow(CWnd* parent, const RECT& area) {
    CTovrelView* view = CTovrelView::GetInstance();
    // No view, or a view that already has a window, is no failure: there is nothing to create, and
    // a window the client placed itself keeps its position.
    if (view == nullptr || view->GetSafeHwnd() != nullptr) {
        return true;
    }
    if (!view->CreateGameViewWnd(parent, CTovrelFrameWnd::ViewId)) {
        return false;
    }
    view->MoveWindow(&area);
    return true;
}

// Can run twice, for example by hand and then from the destructor: what is taken down is set to
// null, and each step tests for that.
void TableFrame::Shutdown() {
    // The clock and the player go first, while the engine and windows they work on still exist.
    StopClock();
    m_player.reset();
    m_controlSink = nullptr;
    m_frameWndSink = nullptr;
    // The application must not keep a pointer to the main window that is destroyed at the end.
    if (m_app != nullptr && m_mainWindow != nullptr && m_app->m_pMainWnd == m_mainWindow.get()) {
        m_app->m_pMainWnd = nullptr;
    }
    // Cleared before Release runs, so anything called back meanwhile finds no engine: View() gives
    // null and the Deliver methods return false.
    CTovrelEngine* engine = std::exchange(m_engine, nullptr);
    // The application's engine goes only while the application still holds it.
    if (engine != nullptr && m_engineFromApp) {
        engine = m_app->m_pClientEngine == engine ? std::exchange(m_app->m_pClientEngine, nullptr) : nullptr;
    }
    if (engine != nullptr) {
        Guarded("Release", [&] {
            engine->Release();
            return true;
        });
    }
    // The engine and the view were handed plain pointers to these items, so the items are freed
    // after the engine's release, not before.
    for (auto& user : m_users) {
        user.reset();
    }
    m_looker.reset();
    DestroyClientWindow();
    m_mainWindow.reset();
}

// Does nothing after Start, which leaves m_clientWindow null. For an attached client,
// DestroyWindow is called only if the handle still leads to the window the application names.
void TableFrame::DestroyClientWindow() {
    const HWND client = std::exchange(m_clientWindow, nullptr);
    if (client == nullptr || m_app == nullptr) {
        return;
    }
    CWnd* window = CWnd::FromHandlePermanent(client);
    // A window that deleted itself with its destruction leaves a stale pointer behind.
    if (window == nullptr || m_app->m_pFrameWnd != window) {
        m_app->m_pFrameWnd = nullptr;
        return;
    }
    m_app->m_pFrameWnd = nullptr;
    window->DestroyWindow();
    MessageQueue::ClearQuit();
}

// Ties the view to the engine: as soon as m_engine is null, callers that test this result leave
// the view alone.
CTovrelView* TableFrame::View() const {
    return m_engine != nullptr ? CTovrelView::GetInstance() : nullptr;
}

// A registered game's player count takes over from the options. With 8 chairs in the options and a
// game for 3, chairs 0 to 2 remain valid.
WORD TableFrame::Chairs() const {
    return m_registration ? m_registration->players : m_options.chairs;
}

// Null means either that the chair is outside the table or that nobody sits there; callers treat
// both alike.
CClientUserItem* TableFrame::UserAt(WORD chair) const {
    return chair < Chairs() ? m_users[chair].get() : nullptr;
}

// --- the table ---

bool TableFrame::SeatUser(const TableUser& user) {
    // An occupied chair is refused, not replaced; RemoveUser has to free it first.
    if (user.chair >= Chairs() || m_users[user.chair] != nullptr) {
        WriteLog("chair " + std::to_string(user.chair) + " cannot take a user");
        return false;
    }
    auto item = std::make_unique<CClientUserItem>(user.chair, user.name);
    item->Info().lScore = user.score;
    item->Info().cbUserStatus = user.status;
    item->Info().cbGender = user.gender;
    item->Info().wAvatarID = user.avatar;
    item->Info().dwUserValueA = user.valueA;
    item->Info().dwUserValueB = user.valueB;
    item->Info().dwWinCount = user.winCount;
    item->Info().dwLostCount = user.lostCount;
    item->Info().dwDrawCount = user.drawCount;
    item->Info().lInsure = user.insure;
    CClientUserItem* seated = item.get();
    // Stored before the client hears of it, so a handler that asks for the chair through
    // TableUserItem already finds the user.
    m_users[user.chair] = std::move(item);
    if (CTovrelView* view = View()) {
        view->SetClientUserItem(SwitchViewChair(user.chair), seated);
    }
    // Recorded ahead of the client's handler, so whatever the client sends in answer stands after
    // its cause in the history. The other user changes keep the same order.
    RecordUserEvent(TableRecord::Kind::Enter, user);
    if (m_engine != nullptr) {
        Guarded("OnEventUserEnter", [&] {
            m_engine->OnEventUserEnter(seated, false);
            return true;
        });
    }
    RefreshUserList();
    return true;
}

// Runs the other way round from seating: the client is told while the item still exists, then the
// view lets go of it, and the item is freed after both.
bool TableFrame::RemoveUser(WORD chair) {
    CClientUserItem* user = UserAt(chair);
    if (user == nullptr) {
        return false;
    }
    RecordUserEvent(TableRecord::Kind::Leave, UserChange(chair));
    if (m_engine != nullptr) {
        Guarded("OnEventUserLeave", [&] {
            m_engine->OnEventUserLeave(user, false);
            return true;
        });
    }
    if (CTovrelView* view = View()) {
        view->SetClientUserItem(SwitchViewChair(chair), nullptr);
    }
    m_users[chair].reset();
    RefreshUserList();
    return true;
}

bool TableFrame::SetUserStatus(WORD chair, BYTE status) {
    CClientUserItem* user = UserAt(chair);
    if (user == nullptr) {
        return false;
    }
    // The item changes before the client is called, so the handler reads the new status from the
    // user it gets.
    user->Info().cbUserStatus = status;
    // The event holds just the chair and the new status, the other fields staying at their
    // defaults, as a "user_status" line does when read from a file.
    TableUser change = UserChange(chair);
    change.status = status;
    RecordUserEvent(TableRecord::Kind::UserStatus, std::move(change));
    if (m_engine != nullptr) {
        Guarded("OnEventUserStatus", [&] {
            m_engine->OnEventUserStatus(user, false);
            return true;
        });
    }
    RefreshUserList();
    return true;
}

// Works as SetUserStatus does: item first, then history, then client and list.
bool TableFrame::SetUserScore(WORD chair, INT64 score) {
    CClientUserItem* user = UserAt(chair);
    if (user == nullptr) {
        return false;
    }
    user->Info().lScore = score;
    TableUser change = UserChange(chair);
    change.score = score;
    RecordUserEvent(TableRecord::Kind::UserScore, std::move(change));
    if (m_engine != nullptr) {
        Guarded("OnEventUserScore", [&] {
            m_engine->OnEventUserScore(user, false);
            return true;
        });
    }
    RefreshUserList();
    return true;
}

void TableFrame::SetMe(WORD chair, bool lookon, bool allowLookon) {
    if (chair >= Chairs()) {
        WriteLog("the own chair " + std::to_string(chair) + " is not a chair of the table");
        return;
    }
    // Stays below Chairs(), a rule RegisterGameKind also keeps; SwitchViewChair needs it for its
    // sum to stay positive.
    m_meChair = chair;
    m_lookon = lookon;
    m_allowLookon = allowLookon;
    m_looker.reset();
    if (lookon) {
        // A looker is an item of its own that shares the chair's number but is not in m_users. The
        // chair may hold a player at the same time, or nobody.
        m_looker = std::make_unique<CClientUserItem>(chair, u"旁观者");
        m_looker->Info().cbUserStatus = US_LOOKON;
    }
    // The own chair decides how the whole table is turned in the view, so every user is placed
    // again.
    MapUsersToView();
    RefreshUserList();
}

void TableFrame::SetAllowLookon(bool allow) {
    m_allowLookon = allow;
    // The engine hears of the change only while the frame is looking on; for a player just the
    // flag is kept. The permission travels as a one-byte record, 1 for allowed.
    if (m_engine != nullptr && m_lookon) {
        BYTE record = allow ? 1 : 0;
        Guarded("OnEventLookonChange", [&] { return m_engine->OnEventLookonChange(&record, sizeof record); });
    }
}

// For a player this is null when the own chair is empty, so callers must test it, as SendChat
// does.
IClientUserItem* TableFrame::MeUser() const {
    return m_lookon ? m_looker.get() : UserAt(m_meChair);
}

IClientUserItem* TableFrame::TableUserItem(WORD chair) const {
    return UserAt(chair);
}

WORD TableFrame::SwitchViewChair(WORD chair) const {
    const WORD seats = Chairs();
    if (chair >= seats) {
        return INVALID_CHAIR;
    }
    // Turns the table so that the own chair lands on its view position. With 3 seats and own chair
    // 2, that position is 1: chair 2 gives (2+3-2+1) % 3 = 1, chair 0 gives 2 and chair 1 gives 0.
    // Adding seats keeps the sum from going negative.
    return static_cast<WORD>((chair + seats - m_meChair + OwnViewPosition(seats)) % seats);
}

void TableFrame::MapUsersToView() {
    CTovrelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Clears positions up to MAX_CHAIR, not just those in use, since an earlier mapping with more
    // seats may have filled higher ones.
    for (WORD viewChair = 0; viewChair < MAX_CHAIR; ++viewChair) {
        view->SetClientUserItem(viewChair, nullptr);
        view->SetUserClock(viewChair, 0);
    }
    for (WORD chair = 0; chair < Chairs(); ++chair) {
        view->SetClientUserItem(SwitchViewChair(chair), m_users[chair].get());
    }
    // Clearing took a running clock off the view too; it returns at the position its chair has
    // now.
    if (m_clock) {
        ShowClockInView(m_clock->chair, m_clock->secondsLeft);
    }
    view->InvalidGameView(0, 0, 0, 0);
}

// --- records ---

bool TableFrame::DeliverStatus(BYTE gameStatus, std::span<const BYTE> data) {
    if (m_engine == nullptr) {
        return false;
    }
    if (data.size() > kLargestRecord) {
        WriteLog("refused a status record of " + std::to_string(data.size()) +
                 " bytes: a record holds 65535 at most");
        return false;
    }
    // The 0 after the kind is the time, which Record fills in. The entry is made before the client
    // sees the data and stays in the history even if the client rejects it.
    Record({TableRecord::Kind::Status, 0, 0, gameStatus, {data.begin(), data.end()}, {}, {}});
    // The engine reads the status it restores while it handles the record; a rejected record leaves the
    // status as it was.
    const BYTE previousStatus = std::exchange(m_gameStatus, gameStatus);
    // The handler takes a pointer it can write through, so it gets a copy; the caller's bytes and
    // the history cannot be changed by it.
    std::vector<BYTE> buffer(data.begin(), data.end());
    const WORD size = static_cast<WORD>(buffer.size());
    const bool accepted = Guarded("OnEventStatusData", [&] {
        return m_engine->OnEventStatusData(gameStatus, m_lookon, buffer.data(), size);
    });
    if (!accepted) {
        m_gameStatus = previousStatus;
        WriteLog("rejected status record: game status " + std::to_string(gameStatus) + ", size " +
                 std::to_string(size));
    }
    return accepted;
}

// Follows DeliverStatus, but has no status to put back when the client rejects the record.
bool TableFrame::DeliverGame(WORD sub, std::span<const BYTE> data) {
    if (m_engine == nullptr) {
        return false;
    }
    if (data.size() > kLargestRecord) {
        WriteLog("refused game record " + std::to_string(sub) + " of " + std::to_string(data.size()) +
                 " bytes: a record holds 65535 at most");
        return false;
    }
    Record({TableRecord::Kind::Game, 0, sub, 0, {data.begin(), data.end()}, {}, {}});
    std::vector<BYTE> buffer(data.begin(), data.end());
    const WORD size = static_cast<WORD>(buffer.size());
    const bool accepted =
        Guarded("OnEventGameData", [&] { return m_engine->OnEventGameData(sub, buffer.data(), size); });
    if (!accepted) {
        WriteLog("rejected game record: sub-command " + std::to_string(sub) + ", size " +
                 std::to_string(size));
    }
    return accepted;
}

// Insure messages are left out of the history, as TableRecord has no kind for them, so Session
// does not contain them. A missing engine or too large a message is refused without a log line.
bool TableFrame::DeliverInsure(WORD sub, std::span<const BYTE> data) {
    if (m_engine == nullptr || data.size() > kLargestRecord) {
        return false;
    }
    std::vector<BYTE> buffer(data.begin(), data.end());
    const WORD size = static_cast<WORD>(buffer.size());
    const bool accepted = Guarded("OnEventInsureMessage",
                                  [&] { return m_engine->OnEventInsureMessage(sub, buffer.data(), size); });
    if (!accepted) {
        WriteLog("rejected insure message: sub-command " + std::to_string(sub) + ", size " +
                 std::to_string(size));
    }
    return accepted;
}

// --- the clock ---

bool TableFrame::SetGameClock(WORD chair, WORD clockId, UINT seconds) {
    // The main window carries the timer, so without it no clock can run.
    if (m_mainWindow == nullptr) {
        return false;
    }
    m_clockEvents.push_back({chair, clockId, seconds});
    // One clock runs at a time. The old one may belong to another chair, whose display has to be
    // set to 0 before the new one appears.
    if (m_clock) {
        ShowClockInView(m_clock->chair, 0);
    }
    m_clock = RunningClock{chair, clockId, seconds};
    ShowClockInView(chair, seconds);
    // Ticks once a second, and each tick takes one off: a clock of 30 seconds reaches 0 at its
    // thirtieth tick.
    m_mainWindow->SetTimer(ClockTimerId, 1000);
    return true;
}

bool TableFrame::KillGameClock(WORD clockId) {
    // Id 0 matches whichever clock is running; any other id must be the running one's, so a late
    // call for an old clock does not stop its successor.
    if (!m_clock || (clockId != 0 && clockId != m_clock->clockId)) {
        return false;
    }
    // StopClock empties m_clock, so the id for the client's handler is saved first.
    const WORD killed = m_clock->clockId;
    StopClock();
    if (m_engine != nullptr) {
        Guarded("OnEventClockStop", [&] { return m_engine->OnEventClockStop(killed); });
    }
    return true;
}

// Stops the timer and empties the display without telling the client; that is left to the caller.
// Calling it with no clock or no window is harmless.
void TableFrame::StopClock() {
    if (m_mainWindow != nullptr) {
        m_mainWindow->KillTimer(ClockTimerId);
    }
    if (m_clock) {
        const WORD chair = m_clock->chair;
        m_clock.reset();
        ShowClockInView(chair, 0);
    }
}

void TableFrame::OnClockTimer() {
    if (!m_clock || m_engine == nullptr) {
        StopClock();
        return;
    }
    // The count is unsigned, so taking one from 0 would wrap to 4294967295. A clock set to 0
    // seconds therefore ends at its first tick.
    if (m_clock->secondsLeft > 0) {
        --m_clock->secondsLeft;
    }
    // A copy, because StopClock below empties m_clock and the client's handler may put another
    // clock in its place.
    const RunningClock tick = *m_clock;
    ShowClockInView(tick.chair, tick.secondsLeft);
    if (tick.secondsLeft == 0) {
        StopClock();
    }
    // The client may set or kill a clock in its handler: the state is settled before it runs.
    Guarded("OnEventClockTick",
            [&] { return m_engine->OnEventClockTick(tick.chair, tick.secondsLeft, tick.clockId); });
}

WORD TableFrame::ClockChair() const {
    return m_clock ? m_clock->chair : INVALID_CHAIR;
}

// Returns 0 when no clock runs; KillGameClock reads the same 0 as "any clock".
WORD TableFrame::GetRunningClockID() {
    return m_clock ? m_clock->clockId : 0;
}

void TableFrame::ShowClockInView(WORD chair, UINT seconds) {
    CTovrelView* view = View();
    const WORD viewChair = SwitchViewChair(chair);
    if (view == nullptr || viewChair == INVALID_CHAIR) {
        return;
    }
    // The view takes a WORD, so longer times are capped: 70000 seconds show as 65535, where a
    // plain cast would give 4464.
    view->SetUserClock(viewChair,
                       static_cast<WORD>(std::min<UINT>(seconds, std::numeric_limits<WORD>::max())));
    view->InvalidGameView(0, 0, 0, 0);
}

// --- playback ---

void TableFrame::Play(TableFile table) {
    m_player = std::make_unique<TablePlayer>(*this, std::move(table));
    // The file's users are the table as the session begins, not events of it.
    m_seatingTable = true;
    m_player->Begin();
    // Cleared before the records start, since a user who enters by a record due at time 0 is an
    // event. The copy on the next line then becomes the session's opening table.
    m_seatingTable = false;
    m_usersAtStart = SeatedUsers();
    OnPlaybackTimer();
}

void TableFrame::OnPlaybackTimer() {
    if (m_mainWindow == nullptr) {
        return;
    }
    // The timer works as a single shot: it is stopped here and set again below for as long as the
    // next record has to wait.
    m_mainWindow->KillTimer(PlaybackTimerId);
    if (m_player == nullptr) {
        return;
    }
    // No value means there is nothing further to wait for, and the timer stays off. The window is
    // tested again because delivering runs client code.
    if (const std::optional<DWORD> next = m_player->DeliverDue(); next && m_mainWindow != nullptr) {
        m_mainWindow->SetTimer(PlaybackTimerId, std::max<DWORD>(*next, 1));
    }
}

// --- the socket ---

bool TableFrame::SendSocket(WORD sub, const void* data, WORD size, const bool* padding) {
    // Someone looking on cannot send: the message is refused without a log line and appears in no
    // list.
    if (m_lookon) {
        return false;
    }
    if (size > 0 && data == nullptr) {
        WriteLog("the client sent sub-command " + std::to_string(sub) + " of " + std::to_string(size) +
                 " bytes without data");
        return false;
    }
    const std::string what = "sub-command " + std::to_string(sub);
    SentRecord sent{SentRecord::Kind::Game, Elapsed(), sub, SentBytes(what.c_str(), data, size, padding)};
    // The message goes to two places, the history for Session and m_sent; nothing is transmitted
    // here. The history takes its copy first, as the next line moves the bytes away.
    Record({TableRecord::Kind::Sent, 0, sub, 0, sent.data, {}, {}});
    m_sent.push_back(std::move(sent));
    return true;
}

bool TableFrame::SendReadyData(void* data, WORD size) {
    return SendReadyRecord(data, size, nullptr);
}

// Mirrors SendSocket for the ready message, which has no sub-command and is stored with 0.
// SendReadyData comes here without a padding map.
bool TableFrame::SendReadyRecord(void* data, WORD size, const bool* padding) {
    if (m_lookon) {
        return false;
    }
    if (size > 0 && data == nullptr) {
        WriteLog("the client sent a ready message of " + std::to_string(size) + " bytes without data");
        return false;
    }
    SentRecord sent{SentRecord::Kind::Ready, Elapsed(), 0,
                    SentBytes("the ready message", data, size, padding)};
    Record({TableRecord::Kind::Ready, 0, 0, 0, sent.data, {}, {}});
    m_sent.push_back(std::move(sent));
    return true;
}

// The padding map, when given, must have one flag for each of the size bytes, true where the byte
// is a gap between a structure's fields.
std::vector<BYTE> TableFrame::SentBytes(const char* what, const void* data, WORD size, const bool* padding) {
    const auto* bytes = static_cast<const BYTE*>(data);
    std::vector<BYTE> sent(bytes, bytes + size);
    if (padding == nullptr) {
        return sent;
    }
    if constexpr (orvanta::PaddingSurvivesCopies) {
        // Has to come before the clearing loop, after which no dirty byte would be left to find.
        ReportDirtyPadding(what, sent, padding);
    }
    // With the gaps zeroed, two messages with equal fields are equal byte for byte. For a BYTE
    // followed by an aligned DWORD, bytes 1 to 3 are cleared.
    for (WORD i = 0; i < size; ++i) {
        if (padding[i]) {
            sent[i] = 0;
        }
    }
    return sent;
}

void TableFrame::ReportDirtyPadding(const char* what, const std::vector<BYTE>& sent, const bool* padding) {
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (padding[i] && sent[i] != 0) {
            const std::string fault = std::string("the client sent ") + what + " with padding byte " +
                                      std::to_string(i) + " not zero";
            WriteLog(fault);
            if (m_options.onDirtyRecord) {
                m_options.onDirtyRecord(fault);
            }
            // One report a message is enough, so the first dirty byte ends the search.
            return;
        }
    }
}

void TableFrame::Activate() {
    if (CWnd* host = HostWindow()) {
        host->SetForegroundWindow();
    }
}

// Closed either by RequestClose or because an attached client's window is gone, which shows when
// its handle no longer leads to a window.
bool TableFrame::IsClosed() const {
    return m_closed || (m_clientWindow != nullptr && CWnd::FromHandlePermanent(m_clientWindow) == nullptr);
}

// --- the channel module ---

bool TableFrame::SendChannel(WORD mainCommand, WORD sub, const void* data, WORD size) {
    if (size > 0 && data == nullptr) {
        WriteLog("the client sent " + std::to_string(size) + " bytes without data through the channel");
        return false;
    }
    const auto* bytes = static_cast<const BYTE*>(data);
    m_channelSent.push_back({Elapsed(), mainCommand, sub, std::vector<BYTE>(bytes, bytes + size)});
    return true;
}

bool TableFrame::SendChat(DWORD target, LPCWSTR text, DWORD colour) {
    if (text == nullptr || text[0] == 0) {
        return false;
    }
    m_chatSent.push_back({Elapsed(), target, TextOf(text), colour});
    const IClientUserItem* me = MeUser();
    // The own line is shown at once, as no echo is awaited. It goes to m_chatSent and the message
    // area, but no Chat record is made, which DeliverChat does for the lines it receives.
    AddChatLine(me != nullptr ? TextOf(me->GetNickName()) : std::u16string(), TextOf(text));
    return true;
}

bool TableFrame::DeliverChat(WORD chair, const std::u16string& text) {
    const CClientUserItem* user = UserAt(chair);
    // The line is shown under the user's name, so a chair without a user is refused before
    // anything is recorded.
    if (user == nullptr) {
        WriteLog("a chat line of chair " + std::to_string(chair) + ", where nobody sits");
        return false;
    }
    TableRecord record;
    record.kind = TableRecord::Kind::Chat;
    record.user.chair = chair;
    record.text = text;
    Record(std::move(record));
    AddChatLine(TextOf(user->GetNickName()), text);
    return true;
}

void TableFrame::AddChatLine(const std::u16string& sender, const std::u16string& text) {
    const std::u16string line = sender + u"：" + text;
    m_messages.push_back({MessageLine::Kind::Chat, line, kChatColour, sender});
    if (m_mainWindow != nullptr) {
        m_mainWindow->AppendMessage(line, kChatColour);
    }
    // Told last, when the line is already stored and shown. The sink may be null, and its result
    // does not affect the chat line.
    if (IFrameControlSink* sink = m_controlSink) {
        Guarded("OnChatMessage", [&] { return sink->OnChatMessage(sender.c_str(), text.c_str(), 0); });
    }
}

void TableFrame::RequestClose() {
    if (m_closed) {
        return;
    }
    // Set before the rest, so a second request, even one made during this call, returns at the
    // top. The engine and windows remain until Shutdown.
    m_closed = true;
    WriteLog("the table closes");
    StopClock();
    if (m_mainWindow != nullptr) {
        m_mainWindow->ShowWindow(SW_HIDE);
    }
    if (m_options.endProgramOnClose) {
        PostQuitMessage(0);
    }
}

// --- registration and the message area ---

bool TableFrame::RegisterGameKind(WORD kind, WORD players, DWORD clientVersion, HICON icon, LPCWSTR title) {
    // The player count becomes Chairs() and so the bound for m_users, which must not exceed
    // MAX_CHAIR.
    if (players == 0 || players > MAX_CHAIR) {
        WriteLog("a game of " + std::to_string(players) + " players cannot be seated (1 to 8)");
        return false;
    }
    m_registration = GameRegistration{kind, players, clientVersion, icon, TextOf(title)};
    // Keeps the own chair inside the table. Left at 5 with 3 players, chair 0 would come out of
    // SwitchViewChair as -1, stored as 65535.
    if (m_meChair >= players) {
        m_meChair = 0;
    }
    if (CWnd* host = HostWindow(); host != nullptr && title != nullptr) {
        host->SetWindowText(title);
    }
    // The seat count changes both the number of positions and where the own chair sits, so the
    // view is filled anew.
    MapUsersToView();
    return true;
}

void TableFrame::AddMessage(MessageLine::Kind kind, LPCWSTR text, COLORREF colour) {
    if (text == nullptr) {
        return;
    }
    m_messages.push_back({kind, TextOf(text), colour, {}});
    if (m_mainWindow != nullptr) {
        // Uses the stored copy, not the caller's pointer, so list and window show the same text.
        m_mainWindow->AppendMessage(m_messages.back().text, colour);
    }
}

void TableFrame::AppendNoticeText(LPCWSTR text) {
    AddMessage(MessageLine::Kind::Notice, text, kNoticeColour);
}

void TableFrame::AppendSystemText(LPCWSTR text) {
    AddMessage(MessageLine::Kind::System, text, kSystemColour);
}

void TableFrame::AppendColouredText(LPCWSTR text, DWORD textColour, DWORD) {
    AddMessage(MessageLine::Kind::Coloured, text, textColour);
}

// Rebuilds the whole list from the seated users, so it is called after each change and needs no
// record of what changed.
void TableFrame::RefreshUserList() {
    if (m_mainWindow == nullptr) {
        return;
    }
    std::vector<UserRow> rows;
    for (WORD chair = 0; chair < Chairs(); ++chair) {
        if (const CClientUserItem* user = m_users[chair].get()) {
            rows.push_back({chair, user->GetNickName(), user->GetUserScore(), user->GetUserStatus(),
                            chair == m_meChair && !m_lookon});
        }
    }
    m_mainWindow->ShowUsers(rows);
}

// --- what happened ---

DWORD TableFrame::Elapsed() const {
    // Counts from the moment Start or AttachClient set, so the history and the lists of sent
    // messages share one time scale.
    return static_cast<DWORD>(PlatformClock::Now() - m_startedAt);
}

// Sets the time itself, whatever the caller put there. As entries are appended when they happen,
// their order suits the rule that times in a table file do not go back.
void TableFrame::Record(TableRecord record) {
    record.at = Elapsed();
    m_history.push_back(std::move(record));
}

TableUser TableFrame::UserChange(WORD chair) {
    TableUser user;
    user.chair = chair;
    return user;
}

void TableFrame::RecordUserEvent(TableRecord::Kind kind, TableUser user) {
    if (m_app == nullptr || m_seatingTable) {
        return; // the user is part of the table as the session begins
    }
    TableRecord event;
    event.kind = kind;
    event.user = std::move(user);
    Record(std::move(event));
}

std::vector<TableUser> TableFrame::SeatedUsers() const {
    std::vector<TableUser> users;
    for (WORD chair = 0; chair < Chairs(); ++chair) {
        if (const CClientUserItem* user = m_users[chair].get()) {
            const ClientUserInfo& info = *user->GetUserInfo();
            // The values are given by position in the order of TableUser's members; a member added
            // in the middle there must be added here too.
            users.push_back({chair, user->GetNickName(), info.lScore, info.cbUserStatus, info.cbGender,
                             info.wAvatarID, info.dwUserValueA, info.dwUserValueB, info.dwWinCount,
                             info.dwLostCount, info.dwDrawCount, info.lInsure});
        }
    }
    return users;
}

TableFile TableFrame::Session() const {
    TableFile table;
    table.client = m_app != nullptr ? Utf16ToUtf8(m_app->m_pszAppName) : std::string();
    table.chairs = Chairs();
    table.meChair = m_meChair;
    table.lookon = m_lookon;
    table.allowLookon = m_allowLookon;
    // After the start, the opening users and the events tell the story together; today's users
    // would count someone twice who entered later. Before it there are no user events, so the
    // present seating is the table.
    table.users = m_app != nullptr ? m_usersAtStart : SeatedUsers();
    table.records = m_history;
    return table;
}

void TableFrame::WriteLog(std::string line) {
    // Printed before the move on the next line, which leaves the string without its text.
    std::fprintf(stderr, "[frame] %s\n", line.c_str());
    m_log.push_back(std::move(line));
}

// Runs the call at once and gives back its result. False may mean that the client refused or that
// it threw; just the second is logged here, so callers add their own line for a refusal.
bool TableFrame::Guarded(const char* what, const std::function<bool()>& call) {
    try {
        return call();
    } catch (const std::exception& error) {
        WriteLog(std::string(what) + " threw: " + error.what());
    } catch (...) {
        WriteLog(std::string(what) + " threw");
    }
    return false;
}

} // namespace orvanta::frame
