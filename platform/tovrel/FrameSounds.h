// The frame's sound operations over the one audio backend, gated by the CGlobalUnits switches. Every
// sound that passes the gate is kept in a log, named as the client asked for it, which tests read.
// Platform layer.
#pragma once

#include "classlib/WinTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvanta::frame {

struct FrameSound {
    enum class Kind { Wave, File, Background, StopBackground, Effect, UserEffect, Music, StopMusic, CleanUp };
    Kind kind = Kind::Wave;
    std::string name; // UTF-8: the WAVE name or the client's path; empty for the stops
    int loops = 0;
    bool operator==(const FrameSound&) const = default;
};

class FrameSounds {
public:
    static FrameSounds& Instance();

    // Client paths are relative to this folder (the program's by default).
    void SetAssetFolder(std::filesystem::path folder) { m_assetFolder = std::move(folder); }
    const std::filesystem::path& AssetFolder() const;

    bool PlayWave(LPCWSTR name);
    bool PlayFile(LPCWSTR path);
    bool PlayBackground(LPCWSTR waveName);
    void StopBackground();
    bool PlayEffect(const char* path, FrameSound::Kind kind);
    // loops as the client gives them: -1 plays on until stopped.
    bool PlayMusic(const char* path, int loops);
    void StopMusic();
    void CleanUpEffects();

    const std::vector<FrameSound>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }

private:
    std::string PathOnDisk(const std::u16string& clientPath) const;
    void Record(FrameSound::Kind kind, std::string name, int loops = 0);

    mutable std::filesystem::path m_assetFolder;
    int m_backgroundChannel = 0;
    std::vector<FrameSound> m_log;
};

} // namespace orvanta::frame
