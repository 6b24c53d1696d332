// One sound file played through the platform's sound backend: an effect or a music track, at the
// process-wide effect or music volume (hundredths of a decibel) applied each time it starts.
#pragma once

#include "audio/SoundPlayer.h"
#include "classlib/WinTypes.h"

#include <memory>

namespace Dara {

class CMediaPlayer {
public:
    CMediaPlayer() = default;
    virtual ~CMediaPlayer();
    CMediaPlayer(const CMediaPlayer&) = delete;
    CMediaPlayer& operator=(const CMediaPlayer&) = delete;

    // False when a player exists already.
    virtual bool CreateGraph();
    virtual void ReleaseGraph();
    // Takes the player given (null: none, true).
    virtual bool AttachGraph(std::unique_ptr<orvanta::audio::SoundPlayer> graph);

    bool RenderFile(LPCWSTR path);
    // False without a player; true at once when running; else runs at the volume of its kind.
    bool Run();
    bool Stop();
    bool Pause();
    double GetCurrentPosition() const;
    double GetDuration() const;
    bool SetPosition(double seconds);
    void SetVolume(int hundredthsOfDecibel);
    // The volume last applied; 0 without a player.
    int GetVolume() const { return m_player ? m_player->GetVolume() : 0; }
    void SetKind(bool music) { m_kind = music ? 1 : 0; }
    bool IsMusic() const { return m_kind == 1; }
    bool IsRunning() const;

    static int GetMusicVolume();
    static int GetEffectVolume();
    static void SetMusicVolumeLevel(int hundredthsOfDecibel);
    static void SetEffectVolumeLevel(int hundredthsOfDecibel);

private:
    std::unique_ptr<orvanta::audio::SoundPlayer> m_player;
    BYTE m_kind = 0;
};

} // namespace Dara
