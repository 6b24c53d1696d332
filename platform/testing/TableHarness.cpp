/*
 * Runs a client application against a headless frame on virtual time, and keeps a log of the
 * simulated person's input beside the frame's own session records. The constructor prepares the
 * clock, profile folder and frame, Start runs the client's InitInstance, and the destructor takes
 * it all down. Calls that act on the table go to m_frame and then settle the message queue, so
 * their posted effects have happened on return. Input calls log themselves before they act, and
 * Session merges that log with the frame's records. The clock, message queue, profile folder and
 * sound log are shared by the whole process, so two live harnesses would disturb each other.
 */
#include "TableHarness.h"

#include "classlib/MessageQueue.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"
#include "classlib/QtText.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/CTovrelApp.h"
#include "tovrel/CTovrelView.h"
#include "tovrel/CTovrelViewD3D.h"
#include "tovrel/TableFile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace orvanta::testing {

// GoogleTest has no current test info outside a running test, as in a fuzz program, and there the
// abort makes the fault a crash the fuzzer can catch. ADD_FAILURE does not stop the test, so
// callers carry on after this returns.
void ReportRecordFault(const std::string& fault) {
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << fault;
        return;
    }
    std::fprintf(stderr, "record fault: %s\n", fault.c_str());
    std::abort();
}

int ViewImage::Width() const {
    return m_image->width();
}

int ViewImage::Height() const {
    return m_image->height();
}

// QRgb holds red above green above blue, while COLORREF holds them the other way round, so the
// channels are repacked and alpha is dropped: 0xFF102030 becomes 0x00302010.
COLORREF ViewImage::Pixel(int x, int y) const {
    if (!m_image->valid(x, y)) {
        return CLR_INVALID;
    }
    const QRgb pixel = m_image->pixel(x, y);
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
               static_cast<BYTE>(qBlue(pixel)));
}

// The format is named outright, so the file is a PNG whatever its extension.
bool ViewImage::Save(const std::filesystem::path& file) const {
    return m_image->save(QString::fromStdString(file.string()), "PNG");
}

struct TableHarness::Private {
    HarnessOptions options;
    // Whether the clock was already virtual before this harness; the destructor returns to real
    // time only if it was not.
    bool wasVirtual = false;
    QTemporaryDir profile;
    bool started = false;
    // Set once Start has been called, even if the client then refused; started holds the outcome.
    // The destructor needs the first, callers ask for the second.
    bool initialised = false;
    // The person's input, each with the number of session records before it.
    std::vector<std::pair<std::size_t, frame::TableRecord>> inputs;
};

namespace {

// Besides copying the harness's options, this fixes what a headless run needs: frames are drawn
// only on request, closing the table does not end the test program, and a dirty record from the
// client ends in ReportRecordFault.
frame::FrameOptions FrameOptionsOf(const HarnessOptions& options) {
    frame::FrameOptions frameOptions;
    frameOptions.version = options.version;
    frameOptions.viewWidth = options.viewWidth;
    frameOptions.viewHeight = options.viewHeight;
    frameOptions.chairs = options.chairs;
    frameOptions.messageSink = options.messageSink;
    frameOptions.manualFrames = true;
    frameOptions.endProgramOnClose = false;
    frameOptions.assetFolder = options.assetFolder;
    frameOptions.onDirtyRecord = ReportRecordFault;
    frameOptions.failGlobalUnits = options.failGlobalUnits;
    frameOptions.failTovrelService = options.failTovrelService;
    return frameOptions;
}

HarnessOptions WithVersion(DWORD version) {
    HarnessOptions options;
    options.version = version;
    return options;
}

} // namespace

TableHarness::TableHarness(CTovrelApp& app, HarnessOptions options)
    : m_app(app), m_d(std::make_unique<Private>()) {
    m_d->options = std::move(options);
    // Must be read before the switch to virtual time, or the destructor could not tell what to
    // restore.
    m_d->wasVirtual = PlatformClock::IsVirtual();
    PlatformClock::UseVirtualTime();
    // A quit request or sound log left by an earlier harness would otherwise show up in this one.
    // The same goes for the global units, which are reset before the new frame is made; objects
    // set on them belong after construction.
    MessageQueue::ClearQuit();
    CWinApp::SetProfileFolder(FromQString(m_d->profile.path()));
    if (CGlobalUnits* units = CGlobalUnits::GetInstance()) {
        units->Reset();
    }
    frame::FrameSounds::Instance().ClearLog();
    m_frame = std::make_unique<frame::TableFrame>(FrameOptionsOf(m_d->options));
}

TableHarness::TableHarness(CTovrelApp& app, DWORD frameVersion)
    : TableHarness(app, WithVersion(frameVersion)) {}

// The application exits while its frame still exists, then the frame goes, and only then are the
// messages both of them posted dispatched and any quit request dropped. The temporary profile
// folder lives in m_d, which is destroyed after this body, so the application is pointed away from
// it first.
TableHarness::~TableHarness() {
    if (m_d->initialised) {
        m_app.ExitInstance();
    }
    m_frame.reset();
    MessageQueue::DispatchAll();
    MessageQueue::ClearQuit();
    CWinApp::SetProfileFolder(u"");
    if (!m_d->wasVirtual) {
        PlatformClock::UseRealTime();
    }
}

bool TableHarness::Start() {
    // Set before InitInstance runs, so that a start-up failing halfway still gets its ExitInstance
    // from the destructor.
    m_d->initialised = true;
    m_d->started = m_app.InitInstance() != FALSE;
    Settle();
    return m_d->started;
}

bool TableHarness::Started() const {
    return m_d->started;
}

CTovrelEngine* TableHarness::Engine() const {
    return m_frame->Engine();
}

CTovrelView* TableHarness::View() const {
    return m_frame->View();
}

// Throws instead of returning null, so input and rendering calls stop here when the client has no
// view or its window is gone.
CWnd& TableHarness::ViewWindow() const {
    CTovrelView* view = View();
    if (view == nullptr || view->GetSafeHwnd() == nullptr) {
        throw std::logic_error("the client has no view window");
    }
    return *view;
}

void TableHarness::Settle() {
    MessageQueue::DispatchAll();
}

bool TableHarness::Seat(WORD chair, std::u16string name, INT64 score, BYTE status, BYTE gender, WORD avatar,
                        DWORD valueA, DWORD valueB, DWORD winCount, DWORD lostCount, DWORD drawCount,
                        INT64 insure) {
    // Filled by position: the order here must stay that of the fields of frame::TableUser.
    const frame::TableUser user{chair,  std::move(name), score,    status,    gender,    avatar,
                                valueA, valueB,          winCount, lostCount, drawCount, insure};
    const bool seated = m_frame->SeatUser(user);
    Settle();
    return seated;
}

bool TableHarness::Leave(WORD chair) {
    const bool left = m_frame->RemoveUser(chair);
    Settle();
    return left;
}

bool TableHarness::SetStatus(WORD chair, BYTE status) {
    const bool changed = m_frame->SetUserStatus(chair, status);
    Settle();
    return changed;
}

bool TableHarness::SetScore(WORD chair, INT64 score) {
    const bool changed = m_frame->SetUserScore(chair, score);
    Settle();
    return changed;
}

void TableHarness::SetMe(WORD chair, bool lookon, bool allowLookon) {
    m_frame->SetMe(chair, lookon, allowLookon);
    Settle();
}

void TableHarness::SetAllowLookon(bool allow) {
    m_frame->SetAllowLookon(allow);
    Settle();
}

// The answer is the handler's own, taken before the posted messages are delivered; what those
// messages do later does not change it. The other delivery calls work the same way.
bool TableHarness::DeliverStatus(BYTE gameStatus, std::span<const BYTE> bytes) {
    const bool accepted = m_frame->DeliverStatus(gameStatus, bytes);
    Settle();
    return accepted;
}

bool TableHarness::DeliverGame(WORD sub, std::span<const BYTE> bytes) {
    const bool accepted = m_frame->DeliverGame(sub, bytes);
    Settle();
    return accepted;
}

bool TableHarness::DeliverInsure(WORD sub, std::span<const BYTE> bytes) {
    const bool accepted = m_frame->DeliverInsure(sub, bytes);
    Settle();
    return accepted;
}

bool TableHarness::DeliverChat(WORD chair, const std::u16string& text) {
    const bool said = m_frame->DeliverChat(chair, text);
    Settle();
    return said;
}

void TableHarness::Advance(DWORD milliseconds) {
    PlatformClock::Advance(milliseconds);
    Settle();
}

// Time moves in steps of at most one FrameInterval, and a frame is drawn only after a full step.
// Two and a half intervals give two frames and a last half step with timers only. The remainder is
// not carried over, so repeated calls shorter than an interval draw nothing.
void TableHarness::AdvanceWithFrames(DWORD milliseconds) {
    while (milliseconds > 0) {
        const DWORD step = std::min<DWORD>(milliseconds, CTovrelViewD3D::FrameInterval);
        PlatformClock::Advance(step);
        Settle();
        milliseconds -= step;
        // A closed table's view may be gone with its window: nothing is drawn any more.
        CTovrelView* view = Started() && !Closed() ? View() : nullptr;
        if (step != CTovrelViewD3D::FrameInterval || view == nullptr) {
            continue;
        }
        // The view is looked up afresh in each round because the timers just fired may have closed
        // the table. A device view draws only while it is rendering; other views are asked for a
        // frame of their own.
        if (auto* deviceView = dynamic_cast<CTovrelViewD3D*>(view)) {
            if (deviceView->IsRendering()) {
                deviceView->RenderFrame();
            }
        } else {
            view->RenderFrameNow(false);
        }
        Settle();
    }
}

// Stores the input with the number of session records that exist now, which is its place in the
// merged session. It has to run before the input is played, or records caused by a click would
// come out ahead of the click.
void TableHarness::RecordInput(frame::TableInput input, std::u16string text) {
    frame::TableRecord record;
    record.kind = frame::TableRecord::Kind::Input;
    record.at = m_frame->Elapsed();
    record.input = input;
    record.text = std::move(text);
    m_d->inputs.emplace_back(m_frame->Session().records.size(), std::move(record));
}

void TableHarness::RecordPointer(frame::TableInput::Action action, CPoint point) {
    frame::TableInput input;
    input.action = action;
    input.x = point.x;
    input.y = point.y;
    RecordInput(input);
}

void TableHarness::Click(int x, int y) {
    // Fetched before recording, so a click that throws for want of a window leaves no trace in the
    // session. The other pointer calls keep this order.
    CWnd& view = ViewWindow();
    RecordPointer(frame::TableInput::Action::Click, CPoint(x, y));
    PlatformInput::Click(view, CPoint(x, y));
    Settle();
}

void TableHarness::RightClick(int x, int y) {
    CWnd& view = ViewWindow();
    RecordPointer(frame::TableInput::Action::RightClick, CPoint(x, y));
    PlatformInput::Click(view, CPoint(x, y), PlatformInput::Button::Right);
    Settle();
}

void TableHarness::DoubleClick(int x, int y) {
    CWnd& view = ViewWindow();
    RecordPointer(frame::TableInput::Action::DoubleClick, CPoint(x, y));
    PlatformInput::DoubleClick(view, CPoint(x, y));
    Settle();
}

void TableHarness::MouseMove(int x, int y) {
    CWnd& view = ViewWindow();
    RecordPointer(frame::TableInput::Action::Move, CPoint(x, y));
    PlatformInput::MouseMove(view, CPoint(x, y));
    Settle();
}

void TableHarness::Drag(CPoint from, CPoint to, int steps) {
    using Action = frame::TableInput::Action;
    CWnd& view = ViewWindow();
    RecordPointer(Action::Move, from);
    PlatformInput::MouseMove(view, from);
    RecordPointer(Action::Down, from);
    PlatformInput::MouseDown(view, from);
    Settle();
    // Zero or negative steps count as one, which also keeps the division below valid.
    const int count = std::max(steps, 1);
    for (int step = 1; step <= count; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target. From x 0 to
        // 10 in four steps, the points are 2, 5, 7 and 10.
        const CPoint point(from.x + (to.x - from.x) * step / count, from.y + (to.y - from.y) * step / count);
        RecordPointer(Action::Move, point);
        PlatformInput::MouseMove(view, point);
        Settle();
    }
    RecordPointer(Action::Up, to);
    PlatformInput::MouseUp(view, to);
    Settle();
}

void TableHarness::Type(LPCWSTR text) {
    frame::TableInput input;
    input.action = frame::TableInput::Action::Type;
    // A null text is logged as an empty one, since a std::u16string cannot be built from null.
    RecordInput(input, text != nullptr ? std::u16string(text) : std::u16string());
    PlatformInput::Type(text);
    Settle();
}

void TableHarness::Key(UINT virtualKey) {
    frame::TableInput input;
    input.action = frame::TableInput::Action::Key;
    input.key = virtualKey;
    RecordInput(input);
    // Press and release both go in before the queue is settled, so messages posted by the press
    // are delivered after the release.
    PlatformInput::KeyDown(virtualKey);
    PlatformInput::KeyUp(virtualKey);
    Settle();
}

ViewImage TableHarness::RenderView() {
    CWnd& view = ViewWindow();
    if (auto* deviceView = dynamic_cast<CTovrelViewD3D*>(&view)) {
        deviceView->RenderFrame();
    } else {
        // A view with frames of its own draws its frame over whatever paint was due.
        Settle();
        view.UpdateWindow();
        // When the view reports that it drew no frame of its own, it is repainted in full through
        // the ordinary paint path. The static cast holds because ViewWindow hands out only the
        // CTovrelView.
        if (!static_cast<CTovrelView&>(view).RenderFrameNow(true)) {
            view.Invalidate(FALSE);
            view.UpdateWindow();
        }
    }
    Settle();
    return ViewImage(std::make_shared<const QImage>(view.Widget()->grab().toImage()));
}

ViewImage TableHarness::RenderWindow(CWnd& window) {
    if (window.GetSafeHwnd() == nullptr) {
        throw std::logic_error("the window to render does not exist");
    }
    window.Invalidate(FALSE);
    window.UpdateWindow();
    Settle();
    return ViewImage(std::make_shared<const QImage>(window.Widget()->grab().toImage()));
}

// The queued step keeps a pointer to this harness, so the harness must still exist when the modal
// loop runs. Messages posted while the loop was opening are delivered before the step sees it.
void TableHarness::DuringNextModal(std::function<void(ModalLoop& loop)> step) {
    ModalScript::Queue([this, step = std::move(step)](ModalLoop& loop) {
        Settle();
        step(loop);
    });
}

std::vector<frame::SentRecord> TableHarness::SentWith(WORD sub) const {
    std::vector<frame::SentRecord> found;
    for (const frame::SentRecord& sent : Sent()) {
        if (sent.kind == frame::SentRecord::Kind::Game && sent.sub == sub) {
            found.push_back(sent);
        }
    }
    return found;
}

// This is the live process-wide log, not a copy: it grows with later sounds and is cleared when
// the next harness is made.
const std::vector<frame::FrameSound>& TableHarness::Sounds() const {
    return frame::FrameSounds::Instance().Log();
}

// Merges two lists already in order, working on a copy of the frame's session. With records A, B,
// C and inputs logged at counts 0 and 2, the result is input, A, B, input, C.
frame::TableFile TableHarness::Session() const {
    frame::TableFile session = m_frame->Session();
    std::vector<frame::TableRecord> records;
    records.reserve(session.records.size() + m_d->inputs.size());
    std::size_t next = 0;
    for (const auto& [before, input] : m_d->inputs) {
        // The size check keeps the index valid even if an input's count exceeds the records now
        // present.
        for (; next < before && next < session.records.size(); ++next) {
            records.push_back(std::move(session.records[next]));
        }
        records.push_back(input);
    }
    for (; next < session.records.size(); ++next) {
        records.push_back(std::move(session.records[next]));
    }
    session.records = std::move(records);
    return session;
}

std::string TableHarness::WriteTableFile() const {
    return frame::WriteTableFile(Session());
}

void TableHarness::ResizeView(int width, int height) {
    ViewWindow().SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
}

// A file that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool TableHarness::WriteTableFile(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << WriteTableFile();
    return static_cast<bool>(out);
}

} // namespace orvanta::testing
