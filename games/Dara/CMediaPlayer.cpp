/*
 * Wraps one sound player that may be absent: without one, calls fail or return 0 instead of
 * crashing. The usual order is CreateGraph or AttachGraph, SetKind, RenderFile, then Run.
 */
#include "CMediaPlayer.h"

#include "classlib/WideText.h"

namespace Dara {

namespace {

// Shared by all players and read when one starts, so a new level does not reach a sound that is
// already running.
int g_musicVolume = 0;
int g_effectVolume = 0;

} // namespace

CMediaPlayer::~CMediaPlayer() {
    CMediaPlayer::ReleaseGraph();
}

int CMediaPlayer::GetMusicVolume() {
    return g_musicVolume;
}

int CMediaPlayer::GetEffectVolume() {
    return g_effectVolume;
}

void CMediaPlayer::SetMusicVolumeLevel(int hundredthsOfDecibel) {
    g_musicVolume = hundredthsOfDecibel;
}

void CMediaPlayer::SetEffectVolumeLevel(int hundredthsOfDecibel) {
    g_effectVolume = hundredthsOfDecibel;
}

bool CMediaPlayer::CreateGraph() {
    if (m_player) {
        return false;
    }
    m_player = std::make_unique<orvanta::audio::SoundPlayer>();
    return true;
}

void CMediaPlayer::ReleaseGraph() {
    m_player.reset();
}

bool CMediaPlayer::AttachGraph(std::unique_ptr<orvanta::audio::SoundPlayer> graph) {
    ReleaseGraph();
    m_player = std::move(graph);
    return true;
}

// The kind is handed over when the file is opened, so SetKind has to come first. Fails without a
// player or a path.
bool CMediaPlayer::RenderFile(LPCWSTR path) {
    return m_player && path != nullptr &&
           m_player->Open(Utf16ToUtf8(path), m_kind == 1 ? orvanta::audio::SoundPlayer::Kind::Music
                                                         : orvanta::audio::SoundPlayer::Kind::Effect);
}

bool CMediaPlayer::IsRunning() const {
    return m_player && m_player->GetState() == orvanta::audio::SoundPlayer::State::Running;
}

bool CMediaPlayer::Run() {
    if (!m_player || !m_player->IsOpen()) {
        return false;
    }
    if (IsRunning()) {
        return true;
    }
    if (!m_player->Run()) {
        return false;
    }
    // Applied after each successful start, which replaces a volume set earlier through SetVolume.
    // A player that was already running returned above and keeps its volume.
    m_player->SetVolume(m_kind == 1 ? g_musicVolume : g_effectVolume);
    return true;
}

bool CMediaPlayer::Stop() {
    return m_player && m_player->Stop();
}

bool CMediaPlayer::Pause() {
    return m_player && m_player->Pause();
}

double CMediaPlayer::GetCurrentPosition() const {
    return m_player ? m_player->Position() : 0.0;
}

double CMediaPlayer::GetDuration() const {
    return m_player ? m_player->Duration() : 0.0;
}

bool CMediaPlayer::SetPosition(double seconds) {
    return m_player && m_player->SetPosition(seconds);
}

void CMediaPlayer::SetVolume(int hundredthsOfDecibel) {
    if (m_player) {
        m_player->SetVolume(hundredthsOfDecibel);
    }
}

} // namespace Dara
