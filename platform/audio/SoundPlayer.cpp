/*
 * Plays one sound file per object through SDL_mixer and works out the position from the platform
 * clock instead of asking the mixer. Open loads and measures the file; Run, Pause, Stop and
 * SetPosition change the state, and StartOutput and HaltOutput do the matching mixer work. The
 * mixer has a single music stream, so g_musicOwner names the player that started it last, and only
 * that player pauses, halts or changes the volume of the stream. An effect remembers its channel
 * instead and checks through OwnsChannel that the channel still holds its chunk.
 */
#include "SoundPlayer.h"

#include "classlib/PlatformClock.h"
#include "classlib/WideText.h"
#include "resources/ResourceRegistry.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

namespace orvanta::audio {

namespace {

// The music player whose file the one music stream plays.
SoundPlayer* g_musicOwner = nullptr;

unsigned long long WavDurationMs(const std::string& path) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        return 0;
    }
    SDL_FreeWAV(buffer);
    const unsigned long long bytesPerSecond =
        static_cast<unsigned long long>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    // 16-bit stereo at 44100 Hz is 176400 bytes a second, so 88200 bytes last 88200 * 1000 /
    // 176400 = 500 ms. The ULL factor makes the product 64 bits wide; in 32 bits it could
    // overflow.
    return bytesPerSecond == 0 ? 0 : length * 1000ULL / bytesPerSecond;
}

unsigned long long ChunkDurationMs(const Mix_Chunk* chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_LoadWAV converts the samples to the mixer's output format, so the byte rate must come
    // from the open device and not from the file.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        return 0;
    }
    const unsigned long long bytesPerSecond =
        static_cast<unsigned long long>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond == 0 ? 0 : chunk->alen * 1000ULL / bytesPerSecond;
}

} // namespace

SoundPlayer::SoundPlayer(AudioBackend& backend) : m_backend(backend) {}

SoundPlayer::~SoundPlayer() {
    Close();
}

bool SoundPlayer::Open(const std::string& path, Kind kind) {
    // Must run before m_kind changes: HaltOutput, called by Close, chooses between stream and
    // channel by the kind of the old sound.
    Close();
    m_kind = kind;
    m_backend.RecordPlayer("player-open", path);
    // A client's path may use "\\" and differ in case from the file.
    std::error_code error;
    const auto found =
        orvanta::resources::ResolvePath(std::filesystem::current_path(error), Utf8ToUtf16(path));
    if (!found) {
        return false;
    }
    const std::string file = found->string();
    if (m_backend.HasDevice()) {
        if (kind == Kind::Music) {
            m_music = Mix_LoadMUS(file.c_str());
            if (m_music == nullptr) {
                return false;
            }
            const double seconds = Mix_MusicDuration(m_music);
            // Mix_MusicDuration is negative when it fails. The duration is then 0, and positions
            // are clamped to 0 as well.
            m_durationMs = seconds > 0 ? static_cast<unsigned long long>(seconds * 1000.0) : 0;
        } else {
            m_chunk = Mix_LoadWAV(file.c_str());
            if (m_chunk == nullptr) {
                return false;
            }
            m_durationMs = ChunkDurationMs(m_chunk);
        }
    } else {
        m_durationMs = WavDurationMs(file);
    }
    m_path = path;
    m_open = true;
    m_positionMs = 0;
    m_state = State::Stopped;
    return true;
}

void SoundPlayer::Close() {
    if (m_open) {
        HaltOutput();
    }
    // Later players compare themselves with this pointer, so it must not outlive its player.
    if (g_musicOwner == this) {
        g_musicOwner = nullptr;
    }
    if (m_chunk != nullptr) {
        Mix_FreeChunk(m_chunk);
        m_chunk = nullptr;
    }
    if (m_music != nullptr) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_open = false;
    m_state = State::Stopped;
    m_durationMs = m_positionMs = 0;
    m_path.clear();
}

unsigned long long SoundPlayer::ElapsedMs() const {
    unsigned long long position = m_positionMs;
    if (m_state == State::Running) {
        position += PlatformClock::Now() - m_runningSince;
    }
    // The state stays Running when the sound has played out, so the clamp ends the count: from
    // 1500 ms, 700 ms of running in a sound of 2000 ms gives 2000, not 2200.
    return std::min(position, m_durationMs);
}

double SoundPlayer::Position() const {
    return m_open ? static_cast<double>(ElapsedMs()) / 1000.0 : 0.0;
}

bool SoundPlayer::OwnsChannel() const {
    // Once an effect has finished, the mixer may give its channel to another player, whose chunk
    // is another pointer. Without the comparison this player would pause or halt that sound.
    return m_channel >= 0 && m_chunk != nullptr && Mix_GetChunk(m_channel) == m_chunk;
}

void SoundPlayer::StartOutput() {
    const int volume = AudioBackend::MixerVolume(m_volume);
    if (m_kind == Kind::Music && m_music != nullptr) {
        g_musicOwner = this;
        Mix_VolumeMusic(volume);
        if (Mix_PlayMusic(m_music, 1) == 0) {
            Mix_SetMusicPosition(static_cast<double>(m_positionMs) / 1000.0);
        }
    } else if (m_chunk != nullptr) {
        if (OwnsChannel() && Mix_Paused(m_channel) != 0) {
            Mix_Resume(m_channel);
        } else {
            m_channel = Mix_PlayChannel(-1, m_chunk, 0);
        }
        // Mix_PlayChannel returns -1 when no channel is free, and Mix_Volume would take -1 as all
        // channels.
        if (m_channel >= 0) {
            Mix_Volume(m_channel, volume);
        }
    }
}

void SoundPlayer::HaltOutput() {
    if (m_kind == Kind::Music && g_musicOwner == this && m_music != nullptr) {
        Mix_HaltMusic();
    } else if (OwnsChannel()) {
        Mix_HaltChannel(m_channel);
        m_channel = -1;
    }
}

bool SoundPlayer::Run() {
    if (!m_open) {
        return false;
    }
    if (m_state == State::Running) {
        return true;
    }
    m_backend.RecordPlayer("player-run", m_path);
    // Resuming needs the stream to be still this player's. If another music player has taken it
    // since, StartOutput loads the stream anew and seeks to m_positionMs.
    if (m_state == State::Paused && m_kind == Kind::Music && g_musicOwner == this) {
        Mix_ResumeMusic();
    } else {
        StartOutput();
    }
    m_runningSince = PlatformClock::Now();
    m_state = State::Running;
    return true;
}

bool SoundPlayer::Pause() {
    if (!m_open) {
        return false;
    }
    if (m_state == State::Paused) {
        return true;
    }
    m_backend.RecordPlayer("player-pause", m_path);
    // Read before the state changes, because ElapsedMs adds the running time only in the Running
    // state.
    m_positionMs = ElapsedMs();
    if (m_kind == Kind::Music && g_musicOwner == this) {
        Mix_PauseMusic();
    } else if (OwnsChannel()) {
        Mix_Pause(m_channel);
    }
    m_state = State::Paused;
    return true;
}

bool SoundPlayer::Stop() {
    if (!m_open || m_state == State::Stopped) {
        return m_open;
    }
    m_backend.RecordPlayer("player-stop", m_path);
    m_positionMs = ElapsedMs();
    HaltOutput();
    m_state = State::Stopped;
    return true;
}

bool SoundPlayer::SetPosition(double seconds) {
    if (!m_open) {
        return false;
    }
    m_backend.RecordPlayer("player-seek", m_path);
    m_positionMs = std::min(m_durationMs, static_cast<unsigned long long>(std::max(0.0, seconds) * 1000.0));
    m_runningSince = PlatformClock::Now();
    if (m_state == State::Running) {
        HaltOutput();
        StartOutput();
    }
    return true;
}

void SoundPlayer::SetVolume(int hundredthsOfDecibel) {
    m_volume = hundredthsOfDecibel;
    const int volume = AudioBackend::MixerVolume(m_volume);
    if (m_kind == Kind::Music && g_musicOwner == this) {
        Mix_VolumeMusic(volume);
    } else if (OwnsChannel()) {
        Mix_Volume(m_channel, volume);
    }
}

} // namespace orvanta::audio
