// Players of one sound file each, with their own volume, position, duration, pause and seek: many
// effects play at once, and one music stream among the music players that are loaded (the one that
// runs last has it). Positions run on the platform clock (virtual time in tests), so an effect ends
// after its length; durations come from the decoded file. Each request is logged in the backend's log
// ("player-open", "player-run", "player-pause", "player-stop", "player-seek"); without a device the
// requests are logged and WAV durations are still read from the file.
#pragma once

#include "AudioBackend.h"

#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace orvanta::audio {

class SoundPlayer {
public:
    enum class Kind { Effect, Music };
    enum class State { Stopped, Paused, Running };

    explicit SoundPlayer(AudioBackend& backend = AudioBackend::Instance());
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // False for a missing or undecodable file (the player stays closed).
    bool Open(const std::string& path, Kind kind);
    void Close();
    bool IsOpen() const { return m_open; }
    State GetState() const { return m_state; }

    // From the current position; false when nothing is open.
    bool Run();
    bool Pause();
    // Stops; the position stays where it was.
    bool Stop();
    // Seconds from the start, at most the duration.
    double Position() const;
    double Duration() const { return m_durationMs / 1000.0; }
    bool SetPosition(double seconds);
    // Hundredths of a decibel (0 full, -10000 silent).
    void SetVolume(int hundredthsOfDecibel);
    int GetVolume() const { return m_volume; }

private:
    unsigned long long ElapsedMs() const;
    void StartOutput();
    void HaltOutput();
    bool OwnsChannel() const;

    AudioBackend& m_backend;
    std::string m_path;
    Kind m_kind = Kind::Effect;
    bool m_open = false;
    State m_state = State::Stopped;
    unsigned long long m_durationMs = 0;
    unsigned long long m_positionMs = 0;
    unsigned long long m_runningSince = 0;
    int m_volume = 0;
    Mix_Chunk* m_chunk = nullptr;
    _Mix_Music* m_music = nullptr;
    int m_channel = -1;
};

} // namespace orvanta::audio
