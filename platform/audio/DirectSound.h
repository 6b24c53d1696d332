// DirectSound as the clients use it: one device, static secondary buffers filled through Lock and
// Unlock, played once or looping. A buffer plays its bytes through the one audio backend (and its log),
// so without an audio device every call still succeeds and each play is logged.
#pragma once

#include "classlib/WinTypes.h"

#include <vector>

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000A);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;
constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct DSBUFFERDESC {
    DWORD dwSize; // sizeof(DSBUFFERDESC), or 36 as the 32-bit layout gives it
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
    BYTE guid3DAlgorithm[16];
};
constexpr DWORD DSBUFFERDESC_SIZE_32 = 36;

class IDirectSoundBuffer {
public:
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* audio1, DWORD* bytes1, LPVOID* audio2, DWORD* bytes2,
                 DWORD flags);
    HRESULT Unlock(LPVOID audio1, DWORD bytes1, LPVOID audio2, DWORD bytes2);
    HRESULT Restore();
    HRESULT SetCurrentPosition(DWORD position);
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    HRESULT Stop();
    ULONG Release();

    // Tests: the buffer's memory is lost (its bytes gone), as when another program takes the device;
    // Lock and Play answer DSERR_BUFFERLOST until Restore.
    void MarkLost();
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    DWORD CurrentPosition() const { return m_position; }

private:
    friend class IDirectSound;
    IDirectSoundBuffer(const WAVEFORMATEX& format, DWORD size, int serial);
    ~IDirectSoundBuffer() = default;

    WAVEFORMATEX m_format;
    std::vector<BYTE> m_bytes;
    DWORD m_position = 0;
    bool m_lost = false;
    int m_serial;
    int m_fill = 0; // counts the Unlocks, so a refilled buffer is played from its new bytes
    int m_channel = 0;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound {
public:
    HRESULT SetCooperativeLevel(HWND window, DWORD level);
    // The format must be PCM and the size within 1 byte .. 16 MiB.
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void* outer);
    ULONG Release();

    DWORD CooperativeLevel() const { return m_level; }
    HWND CooperativeWindow() const { return m_window; }

private:
    friend HRESULT DirectSoundCreate(const void* device, IDirectSound** sound, void* outer);
    IDirectSound() = default;
    ~IDirectSound() = default;

    HWND m_window = nullptr;
    DWORD m_level = 0;
};
using LPDIRECTSOUND = IDirectSound*;

HRESULT DirectSoundCreate(const void* device, IDirectSound** sound, void* outer);

namespace DirectSoundTesting {
// The next `tries` creations answer `code` (and make no device); then creation succeeds again.
void FailCreation(HRESULT code, int tries);
// Creations tried, failed ones included, since the last Reset.
int CreationAttempts();
// Devices made and not yet released.
int LiveDevices();
// The buffer made last, while it lives; null otherwise.
IDirectSoundBuffer* LastBuffer();
void Reset();
} // namespace DirectSoundTesting
