/*
 * Plays effects, one music stream and one voice through SDL_mixer. Play and stop requests go into
 * the log first, then end early unless the constructor got a device open, which m_open remembers
 * for the object's whole life. Effects are decoded once, kept in m_effects and played on a free
 * channel, while the voice and the music each own a single slot that is emptied before the next
 * load. The destructor undoes the constructor's steps in reverse.
 */
#include "AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanta::audio {

namespace {

// Channel 0 is kept for the voice; effects take the others.
constexpr int kVoiceChannel = 0;
constexpr int kChannels = 16;

void Warn(const std::string& what) {
    std::fprintf(stderr, "audio: %s: %s\n", what.c_str(), Mix_GetError());
}

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports every step of a failed device search on stderr; the backend's one line says it all. SDL
// loads the same library, so its handler set here holds for SDL's calls. The library stays loaded.
void QuietAlsa() {
    // Loaded at run time, so a system without ALSA just skips this step.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    if (auto* set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaError);
    }
}

// Channel handles are channel + 1, so that 0 can mean none.
ChannelHandle HandleOf(int channel) {
    // SDL_mixer answers -1 when no channel is free, which becomes 0 here; channel 3 becomes handle
    // 4.
    return channel < 0 ? 0 : channel + 1;
}

} // namespace

AudioBackend::AudioBackend(Device device) {
    if (device == Device::None) {
        return;
    }
    // The program's own handlers (Qt's, the default ones) stop it on Ctrl+C and SIGTERM, not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Must run before SDL starts its audio, since the device search happens there.
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s): the program plays silence\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s): the program plays silence\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Takes channel 0 out of the search that Mix_PlayChannel(-1) makes, so an effect cannot land
    // on the voice's channel.
    Mix_ReserveChannels(1);
    m_open = true;
}

AudioBackend::~AudioBackend() {
    // Without a device nothing was ever loaded, and the constructor has already undone its own SDL
    // calls.
    if (!m_open) {
        return;
    }
    // Playback stops before the chunks are freed, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, chunk] : m_effects) {
        Mix_FreeChunk(chunk);
    }
    FreeVoice();
    if (m_music != nullptr) {
        Mix_FreeMusic(m_music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend& AudioBackend::Instance() {
    static AudioBackend backend;
    return backend;
}

void AudioBackend::Record(std::string action, std::string name, int loops) {
    m_log.push_back({std::move(action), std::move(name), loops});
}

Mix_Chunk* AudioBackend::CachedEffect(const std::string& key) {
    const auto found = m_effects.find(key);
    return found == m_effects.end() ? nullptr : found->second;
}

// The volume belongs to the chunk, not the channel, so replaying a cached effect also changes
// copies of it still sounding.
ChannelHandle AudioBackend::Play(Mix_Chunk* chunk, int loops) {
    Mix_VolumeChunk(chunk, m_effectVolume);
    return HandleOf(Mix_PlayChannel(-1, chunk, loops));
}

ChannelHandle AudioBackend::PlayEffectFile(const std::string& path, int loops) {
    Record("effect", path, loops);
    if (!m_open) {
        return 0;
    }
    Mix_Chunk* chunk = CachedEffect(path);
    if (chunk == nullptr) {
        chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) {
            Warn("cannot load " + path);
            return 0;
        }
        // Only a successful load is cached, so a file that failed is tried again at the next
        // request.
        m_effects[path] = chunk;
    }
    return Play(chunk, loops);
}

ChannelHandle AudioBackend::PlayEffectData(const std::string& name, std::span<const std::byte> data,
                                           int loops) {
    Record("effect", name, loops);
    if (!m_open || data.empty()) {
        return 0;
    }
    Mix_Chunk* chunk = CachedEffect(name);
    if (chunk == nullptr) {
        SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        // The 1 makes the mixer close the stream even on failure. The chunk holds its own decoded
        // samples, so the caller's bytes are needed only during this call.
        chunk = Mix_LoadWAV_RW(stream, 1);
        if (chunk == nullptr) {
            Warn("cannot decode " + name);
            return 0;
        }
        m_effects[name] = chunk;
    }
    return Play(chunk, loops);
}

void AudioBackend::StopEffect(ChannelHandle channel) {
    Record("stop", std::to_string(channel));
    // Handles 2 to 16 pass, meaning channels 1 to 15. Handle 0 must not get through: it would
    // become -1, which halts all channels, the voice included.
    if (m_open && channel > 0 && channel - 1 != kVoiceChannel && channel <= kChannels) {
        Mix_HaltChannel(channel - 1);
    }
}

void AudioBackend::StopEffects() {
    Record("stop-all", "");
    if (!m_open) {
        return;
    }
    // Halts channel by channel because Mix_HaltChannel(-1) would silence the voice too.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channel != kVoiceChannel) {
            Mix_HaltChannel(channel);
        }
    }
}

void AudioBackend::PlayMusic(const std::string& path, int loops) {
    Record("music", path, loops);
    if (!m_open) {
        return;
    }
    // The old piece goes before the new one loads, so a failed load leaves silence and a null
    // m_music.
    Mix_HaltMusic();
    if (m_music != nullptr) {
        Mix_FreeMusic(m_music);
    }
    m_music = Mix_LoadMUS(path.c_str());
    if (m_music == nullptr) {
        Warn("cannot load " + path);
        return;
    }
    // Here the mixer counts plays, not repeats as for effects: 0 and 1 both play once, and any
    // negative count is endless.
    if (Mix_PlayMusic(m_music, loops < 0 ? -1 : std::max(loops, 1)) != 0) {
        Warn("cannot play " + path);
    }
}

void AudioBackend::StopMusic() {
    Record("stop-music", "");
    if (m_open) {
        Mix_HaltMusic();
    }
}

void AudioBackend::FreeVoice() {
    if (m_voice != nullptr) {
        // The channel must be silent before its chunk is freed.
        Mix_HaltChannel(kVoiceChannel);
        Mix_FreeChunk(m_voice);
        m_voice = nullptr;
    }
}

void AudioBackend::PlayVoice(const std::string& path) {
    Record("voice", path);
    if (!m_open) {
        return;
    }
    FreeVoice();
    m_voice = Mix_LoadWAV(path.c_str());
    if (m_voice == nullptr) {
        Warn("cannot load " + path);
        return;
    }
    Mix_VolumeChunk(m_voice, m_effectVolume);
    Mix_PlayChannel(kVoiceChannel, m_voice, 0);
}

int AudioBackend::MixerVolume(int hundredthsOfDecibel) {
    // 2000 hundredths of a decibel are a factor of ten in amplitude. With a full volume of 128,
    // -600 gives a gain of about 0.501 and so 64, and -10000 rounds to 0. Positive input counts as
    // 0, so nothing is amplified.
    const double gain = std::pow(10.0, std::min(hundredthsOfDecibel, 0) / 2000.0);
    return std::clamp(static_cast<int>(std::lround(MIX_MAX_VOLUME * gain)), 0, MIX_MAX_VOLUME);
}

void AudioBackend::SetEffectVolume(int hundredthsOfDecibel) {
    // Only stored, with or without a device; Play and PlayVoice apply it when the next sound
    // starts.
    m_effectVolume = MixerVolume(hundredthsOfDecibel);
}

void AudioBackend::SetMusicVolume(int hundredthsOfDecibel) {
    if (m_open) {
        Mix_VolumeMusic(MixerVolume(hundredthsOfDecibel));
    }
}

} // namespace orvanta::audio
