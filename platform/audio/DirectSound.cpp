/*
 * Imitates DirectSound devices and buffers in plain memory. A caller creates a device, asks it for
 * a buffer, writes samples through Lock and Unlock, and Play wraps them as a WAVE file for the
 * audio backend. One shared CreationState counts devices and buffers and lets tests make creation
 * fail. Devices and buffers live on the heap and end at their first Release, as there is no
 * reference count.
 */
#include "DirectSound.h"

#include "AudioBackend.h"

#include <algorithm>

#include <span>
#include <string>

namespace {

struct CreationState {
    HRESULT failCode = DS_OK;
    int failTries = 0;
    int attempts = 0;
    int liveDevices = 0;
    // Never goes down, not even in Reset, so each buffer gets its own serial and its effect names
    // in the backend's cache are not reused by another buffer.
    int buffers = 0;
    IDirectSoundBuffer* lastBuffer = nullptr;
};

CreationState& State() {
    static CreationState state;
    return state;
}

constexpr DWORD kLargestBuffer = 16u << 20;

void Append(std::vector<std::byte>& out, const void* data, size_t size) {
    const auto* bytes = static_cast<const std::byte*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void AppendTag(std::vector<std::byte>& out, const char* tag, DWORD size) {
    // Exactly four characters are written, without a terminator, followed by the size of what
    // comes after.
    Append(out, tag, 4);
    Append(out, &size, sizeof size);
}

// A WAVE file of the format and the bytes, as the backend decodes effects.
std::vector<std::byte> WaveFile(const WAVEFORMATEX& format, std::span<const BYTE> samples) {
    constexpr DWORD kFormatSize = 16;
    std::vector<std::byte> file;
    // Counts everything after this field: the WAVE tag, two chunk headers of 8 bytes, the format
    // and the samples. For 1000 sample bytes that is 1036, in a file of 1044.
    AppendTag(file, "RIFF", static_cast<DWORD>(4 + 8 + kFormatSize + 8 + samples.size()));
    Append(file, "WAVE", 4);
    AppendTag(file, "fmt ", kFormatSize);
    // Only the first 16 bytes of the 18-byte format are written, which leaves out cbSize.
    Append(file, &format, kFormatSize);
    AppendTag(file, "data", static_cast<DWORD>(samples.size()));
    Append(file, samples.data(), samples.size());
    return file;
}

} // namespace

IDirectSoundBuffer::IDirectSoundBuffer(const WAVEFORMATEX& format, DWORD size, int serial)
    : m_format(format), m_bytes(size), m_serial(serial) {}

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* audio1, DWORD* bytes1, LPVOID* audio2,
                                 DWORD* bytes2, DWORD flags) {
    if (audio1 == nullptr || bytes1 == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    if (m_lost) {
        return DSERR_BUFFERLOST;
    }
    if ((flags & DSBLOCK_ENTIREBUFFER) != 0) {
        offset = 0;
        bytes = static_cast<DWORD>(m_bytes.size());
    }
    // The offset is tested first so that the unsigned subtraction cannot wrap. In a buffer of 1000
    // bytes, offset 900 with 200 bytes is refused, as only 100 remain; a range never wraps round
    // to the start, so the second part is always empty.
    if (offset > m_bytes.size() || bytes > m_bytes.size() - offset) {
        return DSERR_INVALIDPARAM;
    }
    *audio1 = m_bytes.data() + offset;
    *bytes1 = bytes;
    if (audio2 != nullptr) {
        *audio2 = nullptr;
    }
    if (bytes2 != nullptr) {
        *bytes2 = 0;
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) {
    // The caller wrote straight into m_bytes, so there is nothing to copy back; the new count
    // gives the next Play a new effect name.
    ++m_fill;
    return DS_OK;
}

void IDirectSoundBuffer::MarkLost() {
    m_lost = true;
    std::fill(m_bytes.begin(), m_bytes.end(), BYTE{0});
}

HRESULT IDirectSoundBuffer::Restore() {
    // The bytes stay zero after a loss; the caller has to fill them again.
    m_lost = false;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
    // A position equal to the size is accepted, and the limit keeps the subspan in Play within the
    // bytes.
    if (position > m_bytes.size()) {
        return DSERR_INVALIDPARAM;
    }
    m_position = position;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
    if (m_lost) {
        return DSERR_BUFFERLOST;
    }
    const bool looping = (flags & DSBPLAY_LOOPING) != 0;
    // The backend caches by name, so the name holds all that decides the sound: buffer 3, filled
    // twice and played from byte 0, is dsound-buffer-3-2@0.
    const std::string name = "dsound-buffer-" + std::to_string(m_serial) + "-" + std::to_string(m_fill) +
                             "@" + std::to_string(m_position);
    auto& backend = orvanta::audio::AudioBackend::Instance();
    const auto file = WaveFile(m_format, std::span(m_bytes).subspan(m_position));
    m_channel = backend.PlayEffectData(name, file, looping ? -1 : 0);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
    if (m_channel != 0) {
        orvanta::audio::AudioBackend::Instance().StopEffect(m_channel);
        // Clearing the handle makes a second Stop do nothing.
        m_channel = 0;
    }
    return DS_OK;
}

ULONG IDirectSoundBuffer::Release() {
    Stop();
    // Keeps LastBuffer from handing out a deleted buffer; an older buffer that still lives does
    // not take its place.
    if (State().lastBuffer == this) {
        State().lastBuffer = nullptr;
    }
    delete this;
    return 0;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND window, DWORD level) {
    m_window = window;
    m_level = level;
    return DS_OK;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void*) {
    if (buffer == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *buffer = nullptr;
    // Both sizes are accepted because an 8-byte pointer makes the structure 40 bytes long, while
    // 32-bit callers state 36.
    if (description == nullptr ||
        (description->dwSize != sizeof(DSBUFFERDESC) && description->dwSize != DSBUFFERDESC_SIZE_32) ||
        description->lpwfxFormat == nullptr || description->lpwfxFormat->wFormatTag != WAVE_FORMAT_PCM ||
        description->dwBufferBytes == 0 || description->dwBufferBytes > kLargestBuffer) {
        return DSERR_INVALIDPARAM;
    }
    *buffer =
        new IDirectSoundBuffer(*description->lpwfxFormat, description->dwBufferBytes, ++State().buffers);
    State().lastBuffer = *buffer;
    return DS_OK;
}

ULONG IDirectSound::Release() {
    // Only the device goes; its buffers live on until their own Release.
    --State().liveDevices;
    delete this;
    return 0;
}

HRESULT DirectSoundCreate(const void*, IDirectSound** sound, void*) {
    if (sound == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *sound = nullptr;
    CreationState& state = State();
    ++state.attempts;
    // After FailCreation(code, 2) the next two calls return the code and leave a null device, and
    // the third succeeds. All three count as attempts.
    if (state.failTries > 0) {
        --state.failTries;
        return state.failCode;
    }
    *sound = new IDirectSound();
    ++state.liveDevices;
    return DS_OK;
}

namespace DirectSoundTesting {

void FailCreation(HRESULT code, int tries) {
    State().failCode = code;
    State().failTries = tries;
}

int CreationAttempts() {
    return State().attempts;
}

int LiveDevices() {
    return State().liveDevices;
}

IDirectSoundBuffer* LastBuffer() {
    return State().lastBuffer;
}

void Reset() {
    // The live device count stays, since devices made earlier still have to be released and
    // counted down.
    State().failTries = 0;
    State().attempts = 0;
}

} // namespace DirectSoundTesting
