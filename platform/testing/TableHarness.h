// The table harness: starts a client's engine inside a headless frame and plays the server and the
// person at the table. It seats users, sets the own chair and look-on mode, delivers status and game
// records (a client's own record structs, or raw bytes of any size), advances the virtual clock, clicks,
// drags and types at view co-ordinates through the input path real input takes, renders the view into an
// image (a device view: one step and one draw), and reads what the client did: the records it sent, the
// sounds it asked for, the lines it wrote to the message area, the clocks it set and what the frame
// logged, and what it sent through the frame's channel module (records for the frame's server, chat
// lines). Chat lines of the table's chairs reach the client's control sink. A client that builds its own
// main window starts through its own InitInstance here too. What it saw can be written as a table file,
// so a scripted game becomes a demo table.
//
// Posted messages are delivered after every call, as the event loop would deliver them.
#pragma once

#include "classlib/Geometry.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/FrameSounds.h"
#include "tovrel/TableFrame.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class QImage;
class CTovrelApp;
class CWnd;
class ModalLoop;

namespace orvanta::testing {

struct HarnessOptions {
    DWORD version = TOVREL_FRAME_VERSION;
    int viewWidth = 1024;
    int viewHeight = 720;
    WORD chairs = 3;
    bool messageSink = true;
    std::filesystem::path assetFolder;
    // A client's own start-up (its InitInstance) meets a failing CGlobalUnits::InitGlobalUnits or
    // CTovrelService::CreateTovrelService.
    bool failGlobalUnits = false;
    bool failTovrelService = false;
};

// An auxiliary object for CGlobalUnits that records what it is asked:
//     RecordingAuxiliary auxiliary;
//     CGlobalUnits::GetInstance()->SetAuxiliaryObject(&auxiliary);   after the harness is made
class RecordingAuxiliary final : public IGlobalAuxiliary {
public:
    bool GetAuxiliaryState() override {
        ++stateQueries;
        return state;
    }
    void StartAuxiliary() override { ++starts; }
    void StopAuxiliary() override { ++stops; }

    bool state = false; // what the state query answers
    int stateQueries = 0;
    int starts = 0;
    int stops = 0;
};

// A rendered view.
class ViewImage {
public:
    explicit ViewImage(std::shared_ptr<const QImage> image) : m_image(std::move(image)) {}
    int Width() const;
    int Height() const;
    // CLR_INVALID outside the image.
    COLORREF Pixel(int x, int y) const;
    bool Save(const std::filesystem::path& file) const;
    const QImage& Image() const { return *m_image; }

private:
    std::shared_ptr<const QImage> m_image;
};

template <class Record>
concept PlainRecord = WireRecord<Record>;

// A record with a padding byte that is not zero, built by a test or sent by the client, is a fault of
// the test or the client: the harness refuses it and reports it here. Inside a GoogleTest test that is
// a test failure; anywhere else (a fuzz program) the program aborts. It can tell only in builds whose
// copies keep every byte (PaddingSurvivesCopies); in every build the padding that leaves is zero.
void ReportRecordFault(const std::string& fault);

class TableHarness {
public:
    explicit TableHarness(CTovrelApp& app, HarnessOptions options = {});
    TableHarness(CTovrelApp& app, DWORD frameVersion);
    ~TableHarness();
    TableHarness(const TableHarness&) = delete;
    TableHarness& operator=(const TableHarness&) = delete;

    // Runs the application's InitInstance (the frame's own, or a client's that builds its own main
    // window) with the harness's frame; false when the client refuses the frame or its start-up fails
    // (the reason is in FrameLog). The harness runs ExitInstance when it goes.
    bool Start();
    bool Started() const;
    CTovrelEngine* Engine() const;
    CTovrelView* View() const;
    template <class Engine> Engine& EngineAs() const { return dynamic_cast<Engine&>(*this->Engine()); }
    frame::TableFrame& Frame() { return *m_frame; }

    // --- the table ---
    // Seat, Leave, SetStatus and SetScore after Start are user events of the session (and its table file).
    // The games won, lost and drawn are the user's as it sits, and the table file carries them.
    bool Seat(WORD chair, std::u16string name, INT64 score = 0, BYTE status = US_SIT,
              BYTE gender = GENDER_MALE, WORD avatar = 0, DWORD valueA = 0, DWORD valueB = 0,
              DWORD winCount = 0, DWORD lostCount = 0, DWORD drawCount = 0, INT64 insure = 0);
    bool Leave(WORD chair);
    bool SetStatus(WORD chair, BYTE status);
    bool SetScore(WORD chair, INT64 score);
    void SetMe(WORD chair, bool lookon = false, bool allowLookon = true);
    void SetAllowLookon(bool allow);
    void SetRights(DWORD rights) { m_frame->SetRights(rights); }
    void SetRules(DWORD rules) { m_frame->SetRules(rules); }

    // --- records from the server: the handler's result ---
    bool DeliverStatus(BYTE gameStatus, std::span<const BYTE> bytes);
    template <PlainRecord Record> bool DeliverStatus(BYTE gameStatus, const Record& record) {
        const auto bytes = orvanta::BytesWithoutPadding(record);
        return PaddingIsClean(record, "status " + std::to_string(gameStatus)) &&
               DeliverStatus(gameStatus, std::span<const BYTE>(bytes));
    }
    bool DeliverGame(WORD sub, std::span<const BYTE> bytes = {});
    template <PlainRecord Record> bool DeliverGame(WORD sub, const Record& record) {
        const auto bytes = orvanta::BytesWithoutPadding(record);
        return PaddingIsClean(record, "sub-command " + std::to_string(sub)) &&
               DeliverGame(sub, std::span<const BYTE>(bytes));
    }
    bool DeliverInsure(WORD sub, std::span<const BYTE> bytes = {});
    // A chat line said by the user at the chair: the message area, then the client's control sink
    // (IFrameSink.h); false for an empty chair. Part of the session (a table file's "chat" line).
    bool DeliverChat(WORD chair, const std::u16string& text);

    // --- time: fires every timer that falls due, the game clock's ticks included ---
    void Advance(DWORD milliseconds);
    // The same with a device view's frames running as at a real table: after every FrameInterval of
    // virtual time one frame (step, draw) runs, while the view renders. A GDI view just advances.
    void AdvanceWithFrames(DWORD milliseconds);

    // --- the person, at view co-ordinates ---
    void Click(int x, int y);
    void RightClick(int x, int y);
    void DoubleClick(int x, int y);
    void MouseMove(int x, int y);
    // Press at `from`, move there in steps, release at `to`.
    void Drag(CPoint from, CPoint to, int steps = 4);
    void Type(LPCWSTR text);
    void Key(UINT virtualKey);

    // The view takes this client size, as when the person resizes the table; it lays out its controls.
    void ResizeView(int width, int height);

    // The view as it shows now (a device view after one step and one draw; a view with frames of its own,
    // an OpenGL view, after its loading ends and one frame: CTovrelView::RenderFrameNow).
    ViewImage RenderView();
    // Any window of the client as it shows now, painted first: a pop-up or dialog, which RenderView
    // leaves out.
    ViewImage RenderWindow(CWnd& window);

    // The next modal loop the client runs starts with this step. Inside it the harness works as outside:
    // records delivered, time advanced (the loop's own timers included), clicks; the step may end the
    // loop, or leave it to end by itself (a loop still running afterwards gets its default answer).
    void DuringNextModal(std::function<void(ModalLoop& loop)> step);

    // --- what the client did ---
    const std::vector<frame::SentRecord>& Sent() const { return m_frame->Sent(); }
    // What the client sent through the frame's channel module (IFrameChannel): records for the frame's
    // own server, and the own user's chat lines.
    const std::vector<frame::ChannelRecord>& ChannelSent() const { return m_frame->ChannelSent(); }
    const std::vector<frame::ChatLine>& ChatSent() const { return m_frame->ChatSent(); }
    // The game records sent with this sub-command.
    std::vector<frame::SentRecord> SentWith(WORD sub) const;
    // A sent record's bytes as the client's record struct (zero-filled when shorter).
    template <PlainRecord Record> static Record RecordOf(const frame::SentRecord& sent) {
        Record record = ZeroedRecord<Record>();
        std::memcpy(&record, sent.data.data(), std::min(sent.data.size(), sizeof record));
        return record;
    }
    const std::vector<frame::FrameSound>& Sounds() const;
    const std::vector<frame::MessageLine>& Messages() const { return m_frame->Messages(); }
    const std::vector<frame::ClockEvent>& ClocksSet() const { return m_frame->ClockEvents(); }
    WORD RunningClockId() { return m_frame->GetRunningClockID(); }
    WORD ClockChair() const { return m_frame->ClockChair(); }
    UINT ClockSecondsLeft() const { return m_frame->ClockSecondsLeft(); }
    const std::vector<std::string>& FrameLog() const { return m_frame->Log(); }
    // The client closed its table (WM_CLOSE to the main window).
    bool Closed() const { return m_frame->IsClosed(); }

    // What the harness saw: the frame's session with the person's input at the view (clicks, moves, drags,
    // keys and typing) in its place among the records, so a frame playing it gives the same input.
    frame::TableFile Session() const;
    // What the harness saw, as a table file a frame can play.
    std::string WriteTableFile() const;
    bool WriteTableFile(const std::filesystem::path& file) const;

private:
    template <PlainRecord Record> static bool PaddingIsClean(const Record& record, const std::string& what) {
        const int dirty = orvanta::PaddingSurvivesCopies ? orvanta::FirstDirtyPadding<Record>(&record) : -1;
        if (dirty >= 0) {
            ReportRecordFault("the test built " + what + " with padding byte " + std::to_string(dirty) +
                              " not zero: build it with ZeroedRecord");
        }
        return dirty < 0;
    }
    CWnd& ViewWindow() const;
    void Settle();
    void RecordInput(frame::TableInput input, std::u16string text = {});
    void RecordPointer(frame::TableInput::Action action, CPoint point);

    struct Private;
    CTovrelApp& m_app;
    std::unique_ptr<Private> m_d;
    std::unique_ptr<frame::TableFrame> m_frame;
};

} // namespace orvanta::testing
