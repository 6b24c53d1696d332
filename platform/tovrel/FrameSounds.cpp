/*
 * Carries out the client's sound requests on the one audio backend. A play request passes a null
 * check and its switch, is logged under the client's own name, and only then reaches the backend,
 * so the log also holds sounds that failed to play. Waves come from the program's resources, files
 * from the asset folder. Stops pass no switch, so a sound can still be ended after its switch is
 * turned off.
 */
#include "FrameSounds.h"

#include "CGlobalUnits.h"
#include "audio/AudioBackend.h"
#include "classlib/WideText.h"
#include "resources/ResourceRegistry.h"

#include <QCoreApplication>

#include <algorithm>

namespace orvanta::frame {

namespace {

// Without a global units object there is no switch to ask, and sound is allowed.
bool EffectsAllowed() {
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    return units == nullptr || units->EffectsAllowed();
}

bool BackgroundAllowed() {
    const CGlobalUnits* units = CGlobalUnits::GetInstance();
    return units == nullptr || units->BackgroundAllowed();
}

// A resource named by number travels as a pointer value below 65536.
std::string ResourceName(LPCWSTR name) {
    // Tested before any reading as text, because a numbered name points at no string: the value
    // 130 becomes "130".
    if (IS_INTRESOURCE(name)) {
        return std::to_string(reinterpret_cast<ULONG_PTR>(name));
    }
    return Utf16ToUtf8(name);
}

std::span<const std::byte> WaveResource(const std::string& name) {
    return resources::Find("WAVE", name);
}

audio::AudioBackend& Backend() {
    return audio::AudioBackend::Instance();
}

} // namespace

FrameSounds& FrameSounds::Instance() {
    static FrameSounds sounds;
    return sounds;
}

const std::filesystem::path& FrameSounds::AssetFolder() const {
    // The default is stored only once the Qt application exists; until then the result stays empty
    // and a later call tries again.
    if (m_assetFolder.empty() && QCoreApplication::instance() != nullptr) {
        m_assetFolder = QCoreApplication::applicationDirPath().toStdString();
    }
    return m_assetFolder;
}

std::string FrameSounds::PathOnDisk(const std::u16string& clientPath) const {
    const auto found = resources::ResolvePath(AssetFolder(), clientPath);
    if (found) {
        return found->string();
    }
    // Nothing was found, so the path is built as written: "sound\hit.wav" under /opt/game gives
    // /opt/game/sound/hit.wav.
    std::string path = Utf16ToUtf8(clientPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return (AssetFolder() / path).string();
}

void FrameSounds::Record(FrameSound::Kind kind, std::string name, int loops) {
    m_log.push_back({kind, std::move(name), loops});
}

bool FrameSounds::PlayWave(LPCWSTR name) {
    if (name == nullptr || !EffectsAllowed()) {
        return false;
    }
    const std::string resource = ResourceName(name);
    Record(FrameSound::Kind::Wave, resource);
    return Backend().PlayEffectData(resource, WaveResource(resource)) != 0;
}

bool FrameSounds::PlayFile(LPCWSTR path) {
    if (path == nullptr || !EffectsAllowed()) {
        return false;
    }
    Record(FrameSound::Kind::File, Utf16ToUtf8(path));
    return Backend().PlayEffectFile(PathOnDisk(path)) != 0;
}

// A refused request leaves the current background playing. An accepted one stops it first, which
// logs a StopBackground entry ahead of the Background entry, and the new channel is kept for the
// next stop.
bool FrameSounds::PlayBackground(LPCWSTR waveName) {
    if (waveName == nullptr || !BackgroundAllowed()) {
        return false;
    }
    StopBackground();
    const std::string resource = ResourceName(waveName);
    Record(FrameSound::Kind::Background, resource, -1);
    m_backgroundChannel = Backend().PlayEffectData(resource, WaveResource(resource), -1);
    return m_backgroundChannel != 0;
}

void FrameSounds::StopBackground() {
    if (m_backgroundChannel != 0) {
        Backend().StopEffect(m_backgroundChannel);
        m_backgroundChannel = 0;
    }
    // Logged even when no channel was playing.
    Record(FrameSound::Kind::StopBackground, {});
}

// The kind only labels the log entry; the sound plays the same way whatever it is.
bool FrameSounds::PlayEffect(const char* path, FrameSound::Kind kind) {
    if (path == nullptr || !EffectsAllowed()) {
        return false;
    }
    Record(kind, path);
    return Backend().PlayEffectFile(PathOnDisk(Utf8ToUtf16(path))) != 0;
}

bool FrameSounds::PlayMusic(const char* path, int loops) {
    if (path == nullptr || !BackgroundAllowed()) {
        return false;
    }
    Record(FrameSound::Kind::Music, path, loops);
    Backend().PlayMusic(PathOnDisk(Utf8ToUtf16(path)), loops);
    // True means the request was handed on, not that the music is heard.
    return true;
}

void FrameSounds::StopMusic() {
    Record(FrameSound::Kind::StopMusic, {});
    Backend().StopMusic();
}

void FrameSounds::CleanUpEffects() {
    Record(FrameSound::Kind::CleanUp, {});
    // The background plays as an effect too, so its channel is forgotten here and a later
    // StopBackground does not pass on an outdated number.
    m_backgroundChannel = 0;
    Backend().StopEffects();
}

} // namespace orvanta::frame
