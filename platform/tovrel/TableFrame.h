// The frame a client lives in: its main window (the table view, the table's users, the message area),
// the users and chairs, the game status, the one running game clock, the socket and the message area.
// One frame runs at a time; everything runs on the window thread. Platform layer.
//
// The socket has two ends: a test harness, which hands records to the frame and reads what the client
// sent, and a table file, which the frame plays into the client (TablePlayer). Both deliver through
// DeliverStatus and DeliverGame; every record a handler rejects is logged with its sub-command and size,
// and the frame goes on.
#pragma once

#include "CClientUserItem.h"
#include "CTovrelApp.h"
#include "ITableMessageSink.h"
#include "ITableService.h"
#include "TableFile.h"
#include "classlib/Geometry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CTovrelEngine;
class CTovrelView;
class CWnd;
class IFrameControlSink;
class IFrameWndSink;

namespace orvanta::frame {

class CTovrelFrameWnd;
class TablePlayer;

struct FrameOptions {
    DWORD version = TOVREL_FRAME_VERSION;
    int viewWidth = 1024;
    int viewHeight = 720;
    // The table's size until the client registers its player count.
    WORD chairs = 3;
    // Null message sink: the client must cope without one.
    bool messageSink = true;
    // Device views draw a frame only when asked (tests step them one at a time).
    bool manualFrames = false;
    bool showWindow = true;
    // The program ends when the table closes (a harness keeps the frame for the test to read).
    bool endProgramOnClose = true;
    // Client file paths are relative to it; empty: the program's folder.
    std::filesystem::path assetFolder;
    // Played into the client after start-up.
    std::optional<TableFile> table;
    // Told of every record the client sent with padding bytes that were not zero, in builds where that
    // shows how it was built (the frame clears them before the record leaves in every build); a harness
    // makes that a test failure.
    std::function<void(const std::string&)> onDirtyRecord;
    // Failure injection for tests of a client's own start-up: CGlobalUnits::InitGlobalUnits and
    // CTovrelService::CreateTovrelService fail.
    bool failGlobalUnits = false;
    bool failTovrelService = false;
};

struct SentRecord {
    enum class Kind { Game, Ready };
    Kind kind = Kind::Game;
    DWORD at = 0; // milliseconds since the frame started
    WORD sub = 0;
    std::vector<BYTE> data;
    bool operator==(const SentRecord&) const = default;
};

struct MessageLine {
    enum class Kind { Notice, System, Coloured, Chat };
    Kind kind = Kind::System;
    std::u16string text;
    COLORREF colour = 0;
    // Chat lines: the sender's nickname (the text is the line as said).
    std::u16string sender{};
};

// A record the client sent through the channel module to the frame's own server.
struct ChannelRecord {
    DWORD at = 0;
    WORD mainCommand = 0;
    WORD sub = 0;
    std::vector<BYTE> data;
    bool operator==(const ChannelRecord&) const = default;
};

// A chat line the own user said through the channel module.
struct ChatLine {
    DWORD at = 0;
    DWORD target = 0;
    std::u16string text;
    DWORD colour = 0;
    bool operator==(const ChatLine&) const = default;
};

struct ClockEvent {
    WORD chair = 0;
    WORD clockId = 0;
    UINT seconds = 0;
    bool operator==(const ClockEvent&) const = default;
};

struct GameRegistration {
    WORD kind = 0;
    WORD players = 0;
    DWORD clientVersion = 0;
    HICON icon = nullptr;
    std::u16string title;
};

class TableFrame final : public ITableService, public ITableMessageSink {
public:
    explicit TableFrame(FrameOptions options);
    ~TableFrame() override;
    TableFrame(const TableFrame&) = delete;
    TableFrame& operator=(const TableFrame&) = delete;

    static TableFrame* Current();

    // Builds the main window and obtains the engine; false when the client refuses the frame's version
    // or its start-up fails (the reason is logged).
    bool Start(CTovrelApp& app);
    // Releases the engine and destroys the windows.
    void Shutdown();
    // A client that builds its own main window: attaches the frame to the application's m_pFrameWnd and
    // m_pClientEngine (CTovrelService::CreateTovrelService). The frame keeps its own window, hidden, for
    // the users and the message area (module 13 shows it).
    bool AttachClient(CTovrelApp& app);
    bool HasClientWindow() const { return m_clientWindow != nullptr; }
    bool HasEngine() const { return m_engine != nullptr; }
    CTovrelEngine* Engine() const { return m_engine; }
    CTovrelView* View() const;
    CTovrelFrameWnd* MainWindow() const { return m_mainWindow.get(); }
    const FrameOptions& Options() const { return m_options; }

    // --- the table ---
    // False for a chair outside the table or taken.
    bool SeatUser(const TableUser& user);
    bool RemoveUser(WORD chair);
    bool SetUserStatus(WORD chair, BYTE status);
    bool SetUserScore(WORD chair, INT64 score);
    void SetMe(WORD chair, bool lookon, bool allowLookon);
    // Tells a looking-on client that the players now allow (or forbid) lookers to see the hands.
    void SetAllowLookon(bool allow);
    WORD Chairs() const;

    // --- records from the server: the handler's result; records over 65535 bytes are refused ---
    bool DeliverStatus(BYTE gameStatus, std::span<const BYTE> data);
    bool DeliverGame(WORD sub, std::span<const BYTE> data);
    bool DeliverInsure(WORD sub, std::span<const BYTE> data);

    // --- the engine's services ---
    WORD MeChair() const { return m_meChair; }
    IClientUserItem* MeUser() const;
    IClientUserItem* TableUserItem(WORD chair) const;
    WORD SwitchViewChair(WORD chair) const;
    bool IsLookon() const { return m_lookon; }
    bool AllowLookon() const { return m_allowLookon; }
    BYTE GameStatus() const { return m_gameStatus; }
    void SetGameStatus(BYTE status) { m_gameStatus = status; }
    bool SetGameClock(WORD chair, WORD clockId, UINT seconds);
    bool KillGameClock(WORD clockId);
    WORD ClockChair() const;
    UINT ClockSecondsLeft() const { return m_clock ? m_clock->secondsLeft : 0; }
    // `padding`, where the record's type is known: true at each of its `size` bytes that is padding.
    bool SendSocket(WORD sub, const void* data, WORD size, const bool* padding = nullptr);
    void Activate();
    // The main window got WM_CLOSE (from the client or the person): the frame ends.
    void RequestClose();
    // Closed, or a client-built main window destroyed.
    bool IsClosed() const;

    // --- the channel module (IFrameChannel) ---
    // Recorded; the frame's server answers nothing here (a test delivers the answer, DeliverInsure).
    bool SendChannel(WORD mainCommand, WORD sub, const void* data, WORD size);
    // The own user's line: recorded, written in the message area and given to the control sink, as the
    // table echoes it. False for a null or empty text.
    bool SendChat(DWORD target, LPCWSTR text, DWORD colour);
    // A chat line of the user at the chair: in the message area, to the control sink; false for an
    // empty chair.
    bool DeliverChat(WORD chair, const std::u16string& text);
    void SetControlSink(IFrameControlSink* sink) { m_controlSink = sink; }
    void SetFrameWndSink(IFrameWndSink* sink) { m_frameWndSink = sink; }
    IFrameControlSink* ControlSink() const { return m_controlSink; }
    IFrameWndSink* FrameWndSink() const { return m_frameWndSink; }
    const std::vector<ChannelRecord>& ChannelSent() const { return m_channelSent; }
    const std::vector<ChatLine>& ChatSent() const { return m_chatSent; }

    // ITableService
    bool RegisterGameKind(WORD kind, WORD players, DWORD clientVersion, HICON icon, LPCWSTR title) override;
    const MeRightsRecord* GetMeRightsRecord() override { return &m_rights; }
    const TableRuleRecord* GetTableRuleRecord() override { return &m_rules; }
    bool SendReadyData(void* data, WORD size) override;
    bool SendReadyRecord(void* data, WORD size, const bool* padding);
    WORD GetRunningClockID() override;

    // ITableMessageSink
    void AppendNoticeText(LPCWSTR text) override;
    void AppendSystemText(LPCWSTR text) override;
    void AppendColouredText(LPCWSTR text, DWORD textColour, DWORD backColour) override;

    void SetRights(DWORD rights) { m_rights.dwUserRight = rights; }
    void SetRules(DWORD rules) { m_rules.dwTableRule = rules; }

    // --- what happened, for the harness and the table file ---
    const std::vector<SentRecord>& Sent() const { return m_sent; }
    const std::vector<MessageLine>& Messages() const { return m_messages; }
    const std::vector<ClockEvent>& ClockEvents() const { return m_clockEvents; }
    const std::vector<std::string>& Log() const { return m_log; }
    const std::optional<GameRegistration>& Registration() const { return m_registration; }
    // The session so far: the users as it began, own chair, delivered records, user events and sends,
    // with their times.
    TableFile Session() const;
    DWORD Elapsed() const;
    void WriteLog(std::string line);

    // Plays a recorded table into the client (see TablePlayer).
    void Play(TableFile table);

    // Platform layer: the main window's timers.
    void OnClockTimer();
    void OnPlaybackTimer();
    static constexpr UINT_PTR ClockTimerId = 0x7F01;
    static constexpr UINT_PTR PlaybackTimerId = 0x7F02;

private:
    struct RunningClock {
        WORD chair;
        WORD clockId;
        UINT secondsLeft;
    };

    bool CreateEngineWindows();
    bool CreateViewWindow(CWnd* parent, const RECT& area);
    CWnd* HostWindow() const;
    void AddChatLine(const std::u16string& sender, const std::u16string& text);
    void PlayStartTable();
    void DestroyClientWindow();
    bool DetachClientEngine();
    void MapUsersToView();
    void ShowClockInView(WORD chair, UINT seconds);
    void StopClock();
    void RefreshUserList();
    void AddMessage(MessageLine::Kind kind, LPCWSTR text, COLORREF colour);
    void Record(TableRecord record);
    // Changes of the users once the session has begun.
    void RecordUserEvent(TableRecord::Kind kind, TableUser user);
    std::vector<TableUser> SeatedUsers() const;
    static TableUser UserChange(WORD chair);
    // The bytes of a sent record with its padding cleared; a dirty padding byte is logged and reported.
    std::vector<BYTE> SentBytes(const char* what, const void* data, WORD size, const bool* padding);
    // Only where copies keep every byte can a dirty padding byte tell how the client built the record.
    void ReportDirtyPadding(const char* what, const std::vector<BYTE>& sent, const bool* padding);
    // Runs one engine call; a client's exception is logged and counts as a rejection.
    bool Guarded(const char* what, const std::function<bool()>& call);
    CClientUserItem* UserAt(WORD chair) const;

    FrameOptions m_options;
    std::unique_ptr<CTovrelFrameWnd> m_mainWindow;
    CTovrelApp* m_app = nullptr;
    CTovrelEngine* m_engine = nullptr;
    std::unique_ptr<CClientUserItem> m_users[MAX_CHAIR];
    std::unique_ptr<CClientUserItem> m_looker;
    WORD m_meChair = 0;
    bool m_lookon = false;
    bool m_allowLookon = true;
    BYTE m_gameStatus = 0;
    std::optional<RunningClock> m_clock;
    MeRightsRecord m_rights{};
    TableRuleRecord m_rules{};
    std::optional<GameRegistration> m_registration;
    ULONGLONG m_startedAt = 0;
    bool m_closed = false;
    std::vector<SentRecord> m_sent;
    std::vector<MessageLine> m_messages;
    std::vector<ClockEvent> m_clockEvents;
    std::vector<std::string> m_log;
    std::vector<TableRecord> m_history;
    std::vector<TableUser> m_usersAtStart;
    bool m_seatingTable = false;
    std::unique_ptr<TablePlayer> m_player;
    // A client-built main window (its handle: the window may delete itself when destroyed).
    HWND m_clientWindow = nullptr;
    bool m_engineFromApp = false;
    IFrameControlSink* m_controlSink = nullptr;
    IFrameWndSink* m_frameWndSink = nullptr;
    std::vector<ChannelRecord> m_channelSent;
    std::vector<ChatLine> m_chatSent;
};

} // namespace orvanta::frame
