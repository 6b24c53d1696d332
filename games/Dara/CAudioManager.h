// Dara's own sounds: one-shot effects, each with its player and a one-second thread timer that frees it
// once it has finished, and a looping playlist of music tracks with a one-second tick. Window thread
// only.
#pragma once

#include "CMediaPlayer.h"
#include "classlib/CString.h"

#include <map>
#include <memory>
#include <vector>

namespace Dara {

class CAudioManager {
public:
    // The sound folder is found here, once for the manager: the program beside it may differ between
    // managers of one process.
    CAudioManager();
    ~CAudioManager();
    CAudioManager(const CAudioManager&) = delete;
    CAudioManager& operator=(const CAudioManager&) = delete;

    // name begins with "/Sound/". Always true; an effect whose file does not render is freed at once.
    bool PlayEffect(LPCWSTR name);
    void AddMusicTrack(LPCWSTR name);
    // Once: runs track 0 and starts the playlist tick.
    void StartPlaylist();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(int hundredthsOfDecibel);
    void SetEffectVolume(int hundredthsOfDecibel);
    void ClearPlaylist();

    // The timer procedures (thread timers of the window thread).
    void OnEffectWatch(UINT_PTR id);
    void OnPlaylistTick(UINT_PTR id);

    std::size_t GetEffectCount() const { return m_effectPlayers.size(); }
    const CMediaPlayer* GetEffect(UINT_PTR id) const;
    std::vector<UINT_PTR> GetEffectIds() const;
    std::size_t GetTrackCount() const { return m_trackCount; }
    std::size_t GetCurrentTrack() const { return m_currentTrack; }
    const CMediaPlayer* GetTrack(std::size_t index) const;
    bool IsPlaylistStarted() const { return m_playlistStarted != 0; }
    UINT_PTR GetPlaylistTimer() const { return m_playlistTimer; }

private:
    void RemoveEffect(UINT_PTR id);
    CMediaPlayer* CurrentTrack();
    static bool HasFinished(const CMediaPlayer& player);

    CString m_soundFolder;
    BYTE m_playlistStarted = 0;
    std::map<UINT_PTR, std::unique_ptr<CMediaPlayer>> m_effectPlayers;
    std::map<UINT_PTR, CString> m_effectNames;
    std::vector<std::unique_ptr<CMediaPlayer>> m_playlist;
    BYTE m_paused = 0;
    UINT_PTR m_playlistTimer = 0;
    std::size_t m_currentTrack = 0;
    std::size_t m_trackCount = 0;
};

// The manager, made on the first call.
CAudioManager* GetAudioManager();
// The engine's destructor frees it.
void DeleteAudioManager();

} // namespace Dara
