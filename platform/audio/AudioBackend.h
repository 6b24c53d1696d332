// The one sound backend behind every sound operation of the platform: effects (WAVE resources and
// sound files), one music stream, and one voice that a new voice replaces. Every request is logged,
// so tests can read what a client asked for; without an audio device requests are logged and dropped.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace orvanta::audio {

struct SoundRequest {
    std::string action; // "effect", "music", "voice", "stop", "stop-music", "stop-all", "player-..."
    std::string name;   // resource name or file path
    int loops = 0;      // -1: endless
    bool operator==(const SoundRequest&) const = default;
};

// A playing effect; 0 means none.
using ChannelHandle = int;

class AudioBackend {
public:
    enum class Device { Open, None };

    explicit AudioBackend(Device device = Device::Open);
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // The program's backend, opened on first use.
    static AudioBackend& Instance();

    bool HasDevice() const { return m_open; }

    // An effect from a file (WAV, OGG, MP3) or from bytes in memory (a WAVE resource), cached by name.
    ChannelHandle PlayEffectFile(const std::string& path, int loops = 0);
    ChannelHandle PlayEffectData(const std::string& name, std::span<const std::byte> data, int loops = 0);
    void StopEffect(ChannelHandle channel);
    void StopEffects();

    void PlayMusic(const std::string& path, int loops);
    void StopMusic();

    void PlayVoice(const std::string& path);
    // Every voice file a player was asked to open, with the path as asked, found or not; kept beside the
    // request log so a test reads the voice asked for without its file.
    void RecordVoiceOpen(const std::string& path) { m_voiceOpens.push_back(path); }
    const std::vector<std::string>& VoiceOpens() const { return m_voiceOpens; }

    // Volumes in hundredths of a decibel (0 = full, -10000 = silent).
    void SetEffectVolume(int hundredthsOfDecibel);
    void SetMusicVolume(int hundredthsOfDecibel);
    static int MixerVolume(int hundredthsOfDecibel);

    const std::vector<SoundRequest>& Log() const { return m_log; }
    // The players' requests (SoundPlayer.h) go into the same log.
    void RecordPlayer(std::string action, std::string name) { Record(std::move(action), std::move(name)); }
    void ClearLog() {
        m_log.clear();
        m_voiceOpens.clear();
    }

private:
    void Record(std::string action, std::string name, int loops = 0);
    ChannelHandle Play(Mix_Chunk* chunk, int loops);
    Mix_Chunk* CachedEffect(const std::string& key);
    void FreeVoice();

    bool m_open = false;
    int m_effectVolume = 128;
    std::map<std::string, Mix_Chunk*> m_effects;
    _Mix_Music* m_music = nullptr;
    Mix_Chunk* m_voice = nullptr;
    std::vector<SoundRequest> m_log;
    std::vector<std::string> m_voiceOpens;
};

} // namespace orvanta::audio
