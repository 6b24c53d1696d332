/*
 * Gives a client's game engine its base behaviour: default event answers, and calls passed on to
 * the table frame and the sound player. Questions and commands about the table go to m_frame,
 * which AttachFrame sets; without a frame they return a neutral answer such as INVALID_CHAIR, null
 * or false. Sound calls go to the shared FrameSounds instance and work without a frame.
 */
#include "CTovrelEngine.h"

#include "CGlobalUnits.h"
#include "CTovrelFrameWnd.h"
#include "CTovrelView.h"
#include "FrameSounds.h"
#include "TableFrame.h"

using orvanta::frame::FrameSound;
using orvanta::frame::FrameSounds;

BEGIN_MESSAGE_MAP(CTovrelEngine, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CTovrelEngine* CTovrelEngine::m_pTovrelEngine = nullptr;

CTovrelEngine::CTovrelEngine() {
    // The engine made last becomes the current one.
    m_pTovrelEngine = this;
}

CTovrelEngine::~CTovrelEngine() {
    // An older engine that goes after a newer one was made leaves the newer one in place.
    if (m_pTovrelEngine == this) {
        m_pTovrelEngine = nullptr;
    }
}

void CTovrelEngine::Release() {
    // The engine must have been allocated with new, and the caller must not use the pointer
    // afterwards.
    delete this;
}

void* CTovrelEngine::QueryInterface(REFGUID, DWORD) {
    return nullptr;
}

bool CTovrelEngine::OnEngineInit() {
    return true;
}
bool CTovrelEngine::OnEngineReset() {
    return true;
}
bool CTovrelEngine::OnEventClockStop(WORD) {
    return true;
}
bool CTovrelEngine::OnEventClockTick(WORD, UINT, WORD) {
    return true;
}
bool CTovrelEngine::OnEventLookonChange(void*, WORD) {
    return true;
}
bool CTovrelEngine::OnEventGameData(WORD, void*, WORD) {
    // Unlike the clock and look-on defaults above, the data defaults answer false, having done
    // nothing with the record.
    return false;
}
bool CTovrelEngine::OnEventStatusData(BYTE, bool, void*, WORD) {
    return false;
}

bool CTovrelEngine::OnEventInsureMessage(WORD sub, void* data, WORD size) {
    CTovrelView* view = CTovrelView::GetInstance();
    // The message is passed to the current view; without one the answer is false.
    return view != nullptr && view->OnEventInsureMessage(sub, data, size);
}

void CTovrelEngine::OnEventUserEnter(IClientUserItem*, bool) {}
void CTovrelEngine::OnEventUserLeave(IClientUserItem*, bool) {}
void CTovrelEngine::OnEventUserScore(IClientUserItem*, bool) {}
void CTovrelEngine::OnEventUserStatus(IClientUserItem*, bool) {}

void CTovrelEngine::OnGameOptionChange() {}

bool CTovrelEngine::AllowBackGroundSound(bool allow) {
    if (CGlobalUnits* units = CGlobalUnits::GetInstance()) {
        units->bAllowBackGroundSound = allow ? TRUE : FALSE;
    }
    // Switching off stops the background sound and the music at once. Switching on only sets the
    // option and restarts neither.
    if (!allow) {
        StopSound();
        StopGameMusic();
    }
    return true;
}

WORD CTovrelEngine::GetMeChairID() const {
    return m_frame != nullptr ? m_frame->MeChair() : INVALID_CHAIR;
}

IClientUserItem* CTovrelEngine::GetMeUserItem() const {
    return m_frame != nullptr ? m_frame->MeUser() : nullptr;
}

IClientUserItem* CTovrelEngine::GetTableUserItem(WORD chair) const {
    return m_frame != nullptr ? m_frame->TableUserItem(chair) : nullptr;
}

WORD CTovrelEngine::SwitchViewChairID(WORD chair) const {
    return m_frame != nullptr ? m_frame->SwitchViewChair(chair) : INVALID_CHAIR;
}

bool CTovrelEngine::IsLookonMode() const {
    return m_frame != nullptr && m_frame->IsLookon();
}

bool CTovrelEngine::IsAllowLookon() const {
    return m_frame != nullptr && m_frame->AllowLookon();
}

BYTE CTovrelEngine::GetGameStatus() const {
    // Without a frame the answer is 0, which a caller cannot tell from a frame that reports status
    // 0.
    return m_frame != nullptr ? m_frame->GameStatus() : 0;
}

void CTovrelEngine::SetGameStatus(BYTE status) {
    if (m_frame != nullptr) {
        m_frame->SetGameStatus(status);
    }
}

bool CTovrelEngine::SetGameClock(WORD chair, WORD clockId, UINT seconds) {
    return m_frame != nullptr && m_frame->SetGameClock(chair, clockId, seconds);
}

bool CTovrelEngine::KillGameClock(WORD clockId) {
    return m_frame != nullptr && m_frame->KillGameClock(clockId);
}

WORD CTovrelEngine::GetClockChairID() const {
    return m_frame != nullptr ? m_frame->ClockChair() : INVALID_CHAIR;
}

bool CTovrelEngine::SendSocketData(WORD sub) {
    return SendSocketData(sub, nullptr, 0);
}

bool CTovrelEngine::SendSocketData(WORD sub, void* data, WORD size) {
    return SendTypedRecord(sub, data, size, nullptr);
}

// Both SendSocketData forms end here with null padding; a caller that has a padding map for its
// record calls this directly. The map goes to the frame unread.
bool CTovrelEngine::SendTypedRecord(WORD sub, const void* data, WORD size, const bool* padding) {
    return m_frame != nullptr && m_frame->SendSocket(sub, data, size, padding);
}

bool CTovrelEngine::SendUserReady(void* data, WORD size) {
    return SendTypedReady(data, size, nullptr);
}

// SendUserReady comes through here in the same way, with null padding.
bool CTovrelEngine::SendTypedReady(void* data, WORD size, const bool* padding) {
    return m_frame != nullptr && m_frame->SendReadyRecord(data, size, padding);
}

void CTovrelEngine::ActiveTovrel() {
    if (m_frame != nullptr) {
        m_frame->Activate();
    }
}

// The module handle is ignored; the wave is found by its name alone.
bool CTovrelEngine::PlayGameSound(HINSTANCE, LPCWSTR waveName) {
    return FrameSounds::Instance().PlayWave(waveName);
}

bool CTovrelEngine::PlayGameSound(LPCWSTR path) {
    return FrameSounds::Instance().PlayFile(path);
}

bool CTovrelEngine::PlayBackGroundSound(HINSTANCE, LPCWSTR waveName) {
    return FrameSounds::Instance().PlayBackground(waveName);
}

// Stops only the background sound; music has its own StopGameMusic, which is why
// AllowBackGroundSound calls both.
void CTovrelEngine::StopSound() {
    FrameSounds::Instance().StopBackground();
}

// The second argument is ignored here and in PlayUserEffect, while PlayGameMusic passes its repeat
// value on. The two effect calls differ only in the kind they report.
bool CTovrelEngine::PlayGameEffect(const char* path, int) {
    return FrameSounds::Instance().PlayEffect(path, FrameSound::Kind::Effect);
}

bool CTovrelEngine::PlayUserEffect(const char* path, int) {
    return FrameSounds::Instance().PlayEffect(path, FrameSound::Kind::UserEffect);
}

bool CTovrelEngine::PlayGameMusic(const char* path, int repeat) {
    return FrameSounds::Instance().PlayMusic(path, repeat);
}

void CTovrelEngine::StopGameMusic() {
    FrameSounds::Instance().StopMusic();
}

void CTovrelEngine::OnCleanUpEffect() {
    FrameSounds::Instance().CleanUpEffects();
}

void CTovrelEngine::AttachFrame(orvanta::frame::TableFrame* frame, ITableService* service,
                                ITableMessageSink* sink) {
    // The pointers are stored as given. Passing a null frame detaches the engine, and the methods
    // above go back to their answers without a frame.
    m_frame = frame;
    m_pITableService = service;
    m_pITableMessageSink = sink;
}

void CTovrelEngine::OnClose() {
    if (m_frame != nullptr && m_frame->MainWindow() != nullptr) {
        // Closing the engine's window closes the whole table instead. The message is posted, not
        // sent, so this handler has returned before the main window starts to close. Without a
        // main window the default handling applies.
        m_frame->MainWindow()->PostMessage(WM_CLOSE);
        return;
    }
    CWnd::OnClose();
}
