// A small client for the platform's own tests: a three-seat game with one clock, one button area and a
// handful of records, written against the frame's headers alone as a real client is.
#pragma once

#include "tovrel/Tovrel.h"

#include <memory>
#include <vector>

namespace Sample {

inline constexpr WORD kGameKind = 9001;
inline constexpr WORD kPlayers = 3;
inline constexpr WORD kTurnClock = 200;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_TURN = 100;
inline constexpr WORD SUB_S_NOTICE = 101;
// Client to server.
inline constexpr WORD SUB_C_PLAY = 1;
inline constexpr WORD SUB_C_TIMEOUT = 2;

// The engine message of the view's play area.
inline constexpr UINT IDM_PLAY = WM_USER + 100;

#pragma pack(push, 1)
struct CMD_S_Turn {
    WORD wCurrentUser;
    WORD wSeconds;
};
struct CMD_S_Notice {
    WCHAR szText[32];
};
struct CMD_C_Play {
    BYTE cbValue;
};
struct CMD_S_StatusFree {
    INT64 lBaseScore;
};
struct CMD_S_StatusPlay {
    WORD wCurrentUser;
    BYTE cbValues[3];
};
#pragma pack(pop)
static_assert(sizeof(CMD_S_Turn) == 4 && sizeof(CMD_S_Notice) == 64 && sizeof(CMD_S_StatusPlay) == 5);

// The table drawn with a device context, or frame by frame on a device.
class CGdiTableView : public CTovrelViewGDI {
public:
    static constexpr CRect PlayArea{100, 100, 220, 150};
    static constexpr COLORREF Felt = RGB(0x10, 0x60, 0x30);
    static constexpr COLORREF PlayColour = RGB(0xC0, 0x20, 0x20);

    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;

    int layouts = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()
};

class CDeviceTableView : public CTovrelViewD3D {
public:
    void StepAnimations() override;
    void InitDeviceResources(CD3DDevice* device, int width, int height) override;
    void DrawTableView(CD3DDevice* device, int width, int height) override;

    // What ran, in order: 's' step, 'd' draw; 'i' device resources.
    std::vector<char> calls;
    int steps = 0;
};

class CClientEngine : public CTovrelEngine {
public:
    explicit CClientEngine(bool deviceView);

    bool OnEngineInit() override;
    bool OnEngineReset() override;
    bool OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) override;
    bool OnEventGameData(WORD sub, void* data, WORD size) override;
    bool OnEventStatusData(BYTE gameStatus, bool lookon, void* data, WORD size) override;

    CTovrelView& View() { return *m_view; }

    struct Tick {
        WORD chair;
        UINT secondsLeft;
        WORD clockId;
        bool operator==(const Tick&) const = default;
    };
    std::vector<Tick> ticks;
    INT64 baseScore = 0;
    BYTE values[3]{};
    // Throw from the next game record (a client fault the frame must survive).
    bool throwNext = false;

protected:
    LRESULT OnPlay(WPARAM value, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CTovrelView> m_view;
};

// minorVersion: the least third byte of the frame version accepted (3: Tovrel, 8: Tovrel3d).
class CClientApp : public CTovrelApp {
public:
    explicit CClientApp(BYTE minorVersion = 3, bool deviceView = false);
    CTovrelEngine* CreateClientEngine(DWORD frameVersion) override;

private:
    BYTE m_minorVersion;
    bool m_deviceView;
};

} // namespace Sample
