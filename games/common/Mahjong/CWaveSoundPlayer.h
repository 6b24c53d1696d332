// One short WAVE resource of the program played through DirectSound, apart from the frame's sounds.
// All players share one device, made by the first load that finds none and released by the last player.
#pragma once

#include "audio/DirectSound.h"
#include "classlib/WinTypes.h"

namespace Mahjong {

class CWaveSoundPlayer {
public:
    CWaveSoundPlayer();
    virtual ~CWaveSoundPlayer();
    CWaveSoundPlayer(const CWaveSoundPlayer&) = delete;
    CWaveSoundPlayer& operator=(const CWaveSoundPlayer&) = delete;

    // The "WAVE" resource by name; window null: the application's main window takes the device.
    bool LoadWave(LPCWSTR name, HWND window);
    // From position (at most the data's size); E_FAIL and nothing played unless loaded and enabled.
    HRESULT PlayWave(DWORD position, bool loop);
    void StopWave();

    void SetEnabled(int enabled) { m_enabled = enabled; }
    int IsEnabled() const { return m_enabled; }
    DWORD GetDataSize() const { return m_dataSize; }

    // The shared device; null when none.
    static LPDIRECTSOUND GetDevice() { return s_device; }

private:
    static bool CreateDevice(HWND window);
    bool FillBuffer();
    void ReleaseBuffer();

    const BYTE* m_data = nullptr;
    DWORD m_dataSize = 0;
    LPDIRECTSOUNDBUFFER m_buffer = nullptr;
    int m_enabled = 1;

    static LPDIRECTSOUND s_device;
    static int s_players;
};

} // namespace Mahjong
