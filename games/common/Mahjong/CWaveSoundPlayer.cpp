/*
 * Plays one WAVE resource per player through a DirectSound device that all players share. LoadWave
 * finds the resource, creates the device if there is none yet, parses the chunks and fills a sound
 * buffer; PlayWave and StopWave then work on that buffer. The player keeps a pointer into the
 * resource after loading, because a lost buffer has to be filled again from it. The device is
 * released with the last player.
 */
#include "Mahjong/CWaveSoundPlayer.h"

#include "classlib/CWinApp.h"
#include "classlib/CWnd.h"
#include "classlib/PlatformClock.h"
#include "classlib/ResourceAccess.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace Mahjong {

// Created by the first load that needs it, not by the constructor.
LPDIRECTSOUND CWaveSoundPlayer::s_device = nullptr;
int CWaveSoundPlayer::s_players = 0;

namespace {

// Ten tries have nine pauses of 500 ms between them, so a busy device can block the caller for
// about 4.5 seconds.
constexpr int kCreateTries = 10;
constexpr DWORD kCreatePause = 500;
// A shorter format chunk is passed over, and the parse fails unless a longer one follows.
constexpr DWORD kSmallestFormat = 14;

struct WaveData {
    // The format is a copy, while data points into the parsed bytes and owns nothing.
    WAVEFORMATEX format;
    const BYTE* data = nullptr;
    DWORD size = 0;
};

DWORD ReadDword(std::span<const BYTE> bytes, size_t offset) {
    DWORD value = 0;
    // Copied bytewise, as the offset need not be aligned for a DWORD. The caller checks that four
    // bytes are there.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

bool TagIs(std::span<const BYTE> bytes, size_t offset, const char* tag) {
    return std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

// Every chunk must lie inside the resource; the format is copied no further than its own chunk.
bool ParseWave(std::span<const BYTE> bytes, WaveData& out) {
    // The header takes 12 bytes: the RIFF tag, a size that is not used here, and the WAVE tag. The
    // length is tested first, so the tags can be read.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    // The chunks may come in either order, with others between them; the walk stops once both are
    // found.
    for (size_t offset = 12; !(haveFormat && haveData);) {
        // The offset never exceeds the size, so the subtraction cannot wrap. Eight bytes are a
        // chunk's tag and size.
        if (bytes.size() - offset < 8) {
            return false;
        }
        const DWORD size = ReadDword(bytes, offset + 4);
        const size_t body = offset + 8;
        // Compared with the room left rather than by adding to body, where a huge size could
        // overflow.
        if (size > bytes.size() - body) {
            return false;
        }
        if (TagIs(bytes, offset, "fmt ") && size >= kSmallestFormat) {
            // A chunk shorter than the structure leaves the remaining fields zero.
            out.format = ZeroedRecord<WAVEFORMATEX>();
            std::memcpy(&out.format, bytes.data() + body, std::min<size_t>(size, sizeof out.format));
            haveFormat = true;
        } else if (TagIs(bytes, offset, "data")) {
            out.data = bytes.data() + body;
            out.size = size;
            haveData = true;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        offset = body + size + (size & 1);
        // An odd last chunk may lack its pad byte. The clamp keeps the offset in range, and the
        // next pass then fails for want of a header.
        if (offset > bytes.size()) {
            offset = bytes.size();
        }
    }
    return true;
}

// Only these two results are worth waiting for; any other failure ends the tries in CreateDevice
// at once.
bool Retryable(HRESULT result) {
    return result == DSERR_ALLOCATED || result == DSERR_NODRIVER;
}

} // namespace

CWaveSoundPlayer::CWaveSoundPlayer() {
    ++s_players;
}

CWaveSoundPlayer::~CWaveSoundPlayer() {
    // This player's buffer goes before the device it was created from.
    ReleaseBuffer();
    if (--s_players == 0 && s_device != nullptr) {
        s_device->Release();
        s_device = nullptr;
    }
}

// Returns the player to its unloaded state, in which PlayWave gives E_FAIL. It may be called
// repeatedly.
void CWaveSoundPlayer::ReleaseBuffer() {
    if (m_buffer != nullptr) {
        m_buffer->Release();
        m_buffer = nullptr;
    }
    m_data = nullptr;
    m_dataSize = 0;
}

bool CWaveSoundPlayer::CreateDevice(HWND window) {
    HRESULT result = E_FAIL;
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        if (attempt > 0) {
            Sleep(kCreatePause);
        }
        result = DirectSoundCreate(nullptr, &s_device, nullptr);
        if (SUCCEEDED(result) || !Retryable(result)) {
            break;
        }
    }
    if (FAILED(result) || s_device == nullptr) {
        s_device = nullptr;
        return false;
    }
    // DirectSound ties the cooperative level to a window, so the main window stands in when the
    // caller gives none.
    if (window == nullptr && AfxGetMainWnd() != nullptr) {
        window = AfxGetMainWnd()->GetSafeHwnd();
    }
    s_device->SetCooperativeLevel(window, DSSCL_NORMAL);
    return true;
}

bool CWaveSoundPlayer::LoadWave(LPCWSTR name, HWND window) {
    // The old sound goes first, so a failed load leaves the player empty instead of playing the
    // previous wave.
    ReleaseBuffer();
    HRSRC resource = FindResource(AfxGetInstanceHandle(), name, u"WAVE");
    const auto* bytes =
        static_cast<const BYTE*>(LockResource(LoadResource(AfxGetInstanceHandle(), resource)));
    // One test of the final pointer covers the whole chain of resource calls.
    if (bytes == nullptr) {
        return false;
    }
    if (s_device == nullptr && !CreateDevice(window)) {
        return false;
    }
    WaveData wave;
    if (!ParseWave(std::span(bytes, SizeofResource(AfxGetInstanceHandle(), resource)), wave)) {
        return false;
    }
    auto description = ZeroedRecord<DSBUFFERDESC>();
    description.dwSize = DSBUFFERDESC_SIZE_32;
    description.dwFlags = DSBCAPS_STATIC;
    description.dwBufferBytes = wave.size;
    description.lpwfxFormat = &wave.format;
    if (FAILED(s_device->CreateSoundBuffer(&description, &m_buffer, nullptr))) {
        m_buffer = nullptr;
        return false;
    }
    // Set before FillBuffer, which copies from these fields.
    m_data = wave.data;
    m_dataSize = wave.size;
    if (!FillBuffer()) {
        ReleaseBuffer();
        return false;
    }
    return true;
}

bool CWaveSoundPlayer::FillBuffer() {
    LPVOID audio = nullptr;
    DWORD bytes = 0;
    HRESULT result = m_buffer->Lock(0, 0, &audio, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    // A lost buffer must be restored before it can be locked; the lock is tried once more and no
    // further.
    if (result == DSERR_BUFFERLOST) {
        m_buffer->Restore();
        result = m_buffer->Lock(0, 0, &audio, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    }
    if (FAILED(result)) {
        return false;
    }
    // The smaller of the two sizes keeps the copy inside both the locked memory and the wave data.
    std::memcpy(audio, m_data, std::min(bytes, m_dataSize));
    m_buffer->Unlock(audio, bytes, nullptr, 0);
    return true;
}

HRESULT CWaveSoundPlayer::PlayWave(DWORD position, bool loop) {
    if (s_device == nullptr || m_buffer == nullptr || m_data == nullptr || m_dataSize == 0 ||
        m_enabled == 0) {
        return E_FAIL;
    }
    // The position is set on each call, so playing starts there and not where an earlier StopWave
    // left off.
    m_buffer->SetCurrentPosition(std::min(position, m_dataSize));
    const DWORD flags = loop ? DSBPLAY_LOOPING : 0;
    HRESULT result = m_buffer->Play(0, 0, flags);
    if (result == DSERR_BUFFERLOST) {
        // Restoring brings back the memory but not the sound, so the data is copied in again
        // before the second try.
        FillBuffer();
        result = m_buffer->Play(0, 0, flags);
    }
    return result;
}

void CWaveSoundPlayer::StopWave() {
    if (m_buffer != nullptr) {
        m_buffer->Stop();
    }
}

} // namespace Mahjong
