/*
 * Plays one-shot effects and a looping music playlist, and polls with one-second thread timers to
 * learn when a sound has ended. An effect is keyed by the id of its own timer, so a tick leads
 * straight to its player; the playlist has one timer for all its tracks. The timer procedures
 * reach the manager through g_manager. Tracks are added before StartPlaylist, which does nothing
 * on an empty list, and the calling thread must pump messages or no tick arrives.
 */
#include "CAudioManager.h"

#include "DaraFolders.h"
#include "classlib/PlatformClock.h"

namespace Dara {

namespace {

CAudioManager* g_manager = nullptr;

// A thread timer carries no object pointer, so the tick goes through g_manager. A tick that was
// already queued when the manager was deleted finds null and ends its own timer.
void EffectWatch(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_manager != nullptr) {
        g_manager->OnEffectWatch(id);
    } else {
        KillTimer(nullptr, id);
    }
}

void PlaylistTick(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_manager != nullptr) {
        g_manager->OnPlaylistTick(id);
    } else {
        KillTimer(nullptr, id);
    }
}

} // namespace

CAudioManager::CAudioManager() : m_soundFolder(GetProgramBaseFolder()) {}

CAudioManager::~CAudioManager() {
    for (auto& [id, player] : m_effectPlayers) {
        player->Stop();
        KillTimer(nullptr, id);
    }
    m_effectPlayers.clear();
    m_effectNames.clear();
    ClearPlaylist();
}

// A position of 0 never counts as finished; otherwise a player reporting 0 for both position and
// duration would pass the test 0 <= 0 before it had played.
bool CAudioManager::HasFinished(const CMediaPlayer& player) {
    const double position = player.GetCurrentPosition();
    return position > 0 && player.GetDuration() <= position;
}

bool CAudioManager::PlayEffect(LPCWSTR name) {
    const CString path = m_soundFolder + CString(name);
    // With no window Windows ignores the id passed in and returns a fresh one, which becomes the
    // key in both maps.
    const UINT_PTR id = SetTimer(nullptr, 0, 1000, EffectWatch);
    m_effectNames[id] = CString(name);
    auto& player = m_effectPlayers[id];
    player = std::make_unique<CMediaPlayer>();
    player->Stop();
    player->ReleaseGraph();
    player->SetKind(false);
    bool rendered = false;
    if (player->CreateGraph()) {
        rendered = player->RenderFile(path);
    }
    // A file that does not render would never report its end: free it now rather than keep a player
    // and a timer for every shot of a missing sound.
    if (!rendered) {
        RemoveEffect(id);
        return true;
    }
    player->Run();
    return true;
}

// Erasing the map entry destroys the player, so a caller such as OnEffectWatch must not use its
// iterator afterwards.
void CAudioManager::RemoveEffect(UINT_PTR id) {
    const auto found = m_effectPlayers.find(id);
    if (found != m_effectPlayers.end()) {
        found->second->Stop();
        m_effectPlayers.erase(found);
    }
    m_effectNames.erase(id);
    KillTimer(nullptr, id);
}

void CAudioManager::OnEffectWatch(UINT_PTR id) {
    const auto found = m_effectPlayers.find(id);
    if (found == m_effectPlayers.end()) {
        KillTimer(nullptr, id);
        return;
    }
    if (HasFinished(*found->second)) {
        RemoveEffect(id);
    }
}

void CAudioManager::AddMusicTrack(LPCWSTR name) {
    auto player = std::make_unique<CMediaPlayer>();
    player->SetKind(true);
    if (player->CreateGraph()) {
        player->RenderFile(m_soundFolder + CString(name));
    }
    // The track is added even when its graph or file failed, so indexes keep the order of the
    // calls and m_trackCount stays equal to the list's size.
    m_playlist.push_back(std::move(player));
    ++m_trackCount;
}

// An empty list does not mark the playlist as started, so the call can be repeated once tracks
// exist. After a real start further calls do nothing until ClearPlaylist.
void CAudioManager::StartPlaylist() {
    if (m_playlist.empty() || m_playlistStarted != 0) {
        return;
    }
    m_playlistStarted = 1;
    m_playlistTimer = SetTimer(nullptr, 0, 1000, PlaylistTick);
    m_currentTrack = 0;
    m_playlist[0]->Run();
}

CMediaPlayer* CAudioManager::CurrentTrack() {
    return m_currentTrack < m_playlist.size() ? m_playlist[m_currentTrack].get() : nullptr;
}

void CAudioManager::OnPlaylistTick(UINT_PTR id) {
    // KillTimer does not remove a tick already queued, so one from an earlier playlist may still
    // come; its id no longer matches and it must not advance the new list.
    if (id != m_playlistTimer) {
        KillTimer(nullptr, id);
        return;
    }
    CMediaPlayer* track = CurrentTrack();
    if (m_paused != 0 || track == nullptr || !HasFinished(*track)) {
        return;
    }
    track->Stop();
    // Rewound now because the same player runs again on the next round. With three tracks, track 2
    // leads to (2 + 1) % 3 = 0; a single track leads back to itself.
    track->SetPosition(0);
    m_currentTrack = (m_currentTrack + 1) % m_playlist.size();
    m_playlist[m_currentTrack]->Run();
}

void CAudioManager::PauseMusic() {
    if (CMediaPlayer* track = CurrentTrack()) {
        track->Pause();
        m_paused = 1;
    }
}

void CAudioManager::ResumeMusic() {
    if (CMediaPlayer* track = CurrentTrack()) {
        track->Run();
        m_paused = 0;
    }
}

void CAudioManager::SetMusicVolume(int hundredthsOfDecibel) {
    for (auto& track : m_playlist) {
        track->SetVolume(hundredthsOfDecibel);
    }
    CMediaPlayer::SetMusicVolumeLevel(hundredthsOfDecibel);
}

void CAudioManager::SetEffectVolume(int hundredthsOfDecibel) {
    for (auto& [id, player] : m_effectPlayers) {
        player->SetVolume(hundredthsOfDecibel);
    }
    CMediaPlayer::SetEffectVolumeLevel(hundredthsOfDecibel);
}

// Once the list is empty, CurrentTrack gives null, so pausing and resuming do nothing until a
// track is added again.
void CAudioManager::ClearPlaylist() {
    for (auto& track : m_playlist) {
        track->Stop();
    }
    m_playlist.clear();
    if (m_playlistTimer != 0) {
        KillTimer(nullptr, m_playlistTimer);
    }
    m_playlistStarted = 0;
    m_currentTrack = 0;
    m_trackCount = 0;
    m_playlistTimer = 0;
}

const CMediaPlayer* CAudioManager::GetEffect(UINT_PTR id) const {
    const auto found = m_effectPlayers.find(id);
    return found == m_effectPlayers.end() ? nullptr : found->second.get();
}

std::vector<UINT_PTR> CAudioManager::GetEffectIds() const {
    std::vector<UINT_PTR> ids;
    for (const auto& [id, player] : m_effectPlayers) {
        ids.push_back(id);
    }
    return ids;
}

const CMediaPlayer* CAudioManager::GetTrack(std::size_t index) const {
    return index < m_playlist.size() ? m_playlist[index].get() : nullptr;
}

CAudioManager* GetAudioManager() {
    if (g_manager == nullptr) {
        g_manager = new CAudioManager();
    }
    return g_manager;
}

void DeleteAudioManager() {
    CAudioManager* manager = g_manager;
    // Cleared before the delete so that no timer procedure can reach a manager being destroyed. A
    // later GetAudioManager makes a new one.
    g_manager = nullptr;
    delete manager;
}

} // namespace Dara
