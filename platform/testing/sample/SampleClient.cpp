/*
 * Implements a small three-seat client with two table views, an engine and the application class
 * that builds it. A click in the GDI view's play area travels as IDM_PLAY through the engine's
 * message map to OnPlay, which sends a record to the server. Records from the server take the
 * other way: each must have exactly the size of its struct before it is copied out, and an unknown
 * command or a wrong size returns false. What the engine and views saw is kept in public members,
 * where a test can read it.
 */
#include "SampleClient.h"

#include <cstring>
#include <stdexcept>

namespace Sample {

BEGIN_MESSAGE_MAP(CGdiTableView, CTovrelViewGDI)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CGdiTableView::LayoutControls(int width, int height) {
    ++layouts;
    for (WORD chair = 0; chair < kPlayers; ++chair) {
        // The division comes first, so the seats stand on whole quarters of the width: 800 gives x
        // = 200, 400 and 600.
        m_ptClock[chair].SetPoint(width / 4 * (chair + 1), height / 2);
        m_ptReady[chair].SetPoint(width / 4 * (chair + 1), height / 2 + 60);
        m_ptAvatar[chair].SetPoint(width / 4 * (chair + 1) - 24, height / 2 - 100);
    }
}

void CGdiTableView::DrawTableView(CDC* dc, int width, int height) {
    dc->FillSolidRect(0, 0, width, height, Felt);
    dc->FillSolidRect(&PlayArea, PlayColour);
    for (WORD chair = 0; chair < kPlayers; ++chair) {
        IClientUserItem* user = GetClientUserItem(chair);
        DrawUserAvatar(dc, m_ptAvatar[chair].x, m_ptAvatar[chair].y, user);
        DrawUserClock(dc, m_ptClock[chair].x, m_ptClock[chair].y, GetUserClock(chair));
        // The user item can be null, so its status is read only after this check.
        if (user != nullptr && user->GetUserStatus() == US_READY) {
            DrawUserReady(dc, m_ptReady[chair].x, m_ptReady[chair].y);
        }
    }
}

void CGdiTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    if (PlayArea.PtInRect(point)) {
        // The fixed 7 arrives in OnPlay as its value and ends up in CMD_C_Play::cbValue.
        SendEngineMessage(IDM_PLAY, 7, 0);
    }
}

void CDeviceTableView::StepAnimations() {
    calls.push_back('s');
    ++steps;
}

void CDeviceTableView::InitDeviceResources(CD3DDevice*, int, int) {
    calls.push_back('i');
    StartRenderThread();
}

void CDeviceTableView::DrawTableView(CD3DDevice* device, int, int) {
    calls.push_back('d');
    device->Clear(0xFF204060);
    DrawUserClock(device, 100, 100, GetUserClock(1));
}

BEGIN_MESSAGE_MAP(CClientEngine, CTovrelEngine)
ON_MESSAGE(IDM_PLAY, OnPlay)
END_MESSAGE_MAP()

CClientEngine::CClientEngine(bool deviceView) {
    if (deviceView) {
        m_view = std::make_unique<CDeviceTableView>();
    } else {
        m_view = std::make_unique<CGdiTableView>();
    }
}

bool CClientEngine::OnEngineInit() {
    // The null test comes first, so without a table service the start-up fails instead of calling
    // through a null pointer.
    return m_pITableService != nullptr &&
           m_pITableService->RegisterGameKind(kGameKind, kPlayers, 0x06060003, nullptr, u"示例游戏");
}

bool CClientEngine::OnEngineReset() {
    baseScore = 0;
    return true;
}

bool CClientEngine::OnEventClockTick(WORD chair, UINT secondsLeft, WORD clockId) {
    ticks.push_back({chair, secondsLeft, clockId});
    // Every tick is recorded, but the time-out goes out only at zero, for this client's own chair,
    // and not while looking on.
    if (secondsLeft == 0 && chair == GetMeChairID() && !IsLookonMode()) {
        SendSocketData(SUB_C_TIMEOUT);
    }
    return true;
}

bool CClientEngine::OnEventGameData(WORD sub, void* data, WORD size) {
    if (throwNext) {
        // Cleared before the throw, so the fault happens once and the next record is handled
        // normally.
        throwNext = false;
        throw std::runtime_error("a fault in the client");
    }
    switch (sub) {
    case SUB_S_TURN: {
        if (size != sizeof(CMD_S_Turn)) {
            return false;
        }
        CMD_S_Turn turn;
        std::memcpy(&turn, data, sizeof turn);
        SetGameStatus(GS_PLAYING);
        SetGameClock(turn.wCurrentUser, kTurnClock, turn.wSeconds);
        PlayGameSound(AfxGetInstanceHandle(), u"GAME_START");
        return true;
    }
    case SUB_S_NOTICE: {
        if (size != sizeof(CMD_S_Notice)) {
            return false;
        }
        CMD_S_Notice notice;
        std::memcpy(&notice, data, sizeof notice);
        // The text may fill all 32 characters without a terminator, so the last one is overwritten
        // before the text is used as a string.
        notice.szText[31] = 0;
        if (m_pITableMessageSink != nullptr) {
            m_pITableMessageSink->AppendSystemText(notice.szText);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CClientEngine::OnEventStatusData(BYTE gameStatus, bool, void* data, WORD size) {
    switch (gameStatus) {
    case 0:
        if (size != sizeof(CMD_S_StatusFree)) {
            return false;
        }
        // The 8-byte score is the struct's only field, so it is copied straight into the member.
        std::memcpy(&baseScore, data, sizeof baseScore);
        return true;
    case GS_PLAYING: {
        if (size != sizeof(CMD_S_StatusPlay)) {
            return false;
        }
        CMD_S_StatusPlay status;
        std::memcpy(&status, data, sizeof status);
        std::memcpy(values, status.cbValues, sizeof values);
        return true;
    }
    default:
        return false;
    }
}

LRESULT CClientEngine::OnPlay(WPARAM value, LPARAM) {
    if (IsLookonMode()) {
        return 0;
    }
    // Only the low byte is kept: 7 stays 7, and 263 would become 7 as well.
    CMD_C_Play play{static_cast<BYTE>(value)};
    SendSocketData(SUB_C_PLAY, &play, sizeof play);
    return 0;
}

CClientApp::CClientApp(BYTE minorVersion, bool deviceView)
    : CTovrelApp(u"Sample"), m_minorVersion(minorVersion), m_deviceView(deviceView) {}

CTovrelEngine* CClientApp::CreateClientEngine(DWORD frameVersion) {
    const BYTE bytes[] = {static_cast<BYTE>(frameVersion >> 24), static_cast<BYTE>(frameVersion >> 16),
                          static_cast<BYTE>(frameVersion >> 8), static_cast<BYTE>(frameVersion)};
    // The version is read byte by byte from the top: 0x06060300 gives 6, 6, 3, 0, which passes
    // with a least third byte of 3 and is refused with 8.
    if (bytes[0] != 6 || bytes[1] != 6 || bytes[2] < m_minorVersion || bytes[3] != 0) {
        return nullptr;
    }
    return new CClientEngine(m_deviceView);
}

} // namespace Sample
