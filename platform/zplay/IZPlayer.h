// The voice player: opens one sound file (OGG, WAV, MP3 or FLAC) and plays it on the sound backend's
// voice channel, where a new voice replaces the one playing.
#pragma once

namespace orvanta::audio {
class AudioBackend;
}

class IZPlayer {
public:
    // A file that exists and holds a sound of a known format: non-zero. The path is UTF-8, may use '\'
    // and differ in case from the file's (relative to the current folder). The format 1000 asks for
    // detection; every format is detected from the file's contents, whatever is asked.
    virtual int OpenPlayerFile(const char* path, int format) = 0;
    // Plays the file opened last: non-zero when one is open.
    virtual int PlayPlayer() = 0;
    // Destroys the player; the voice it started plays on.
    virtual void ReleasePlayer() = 0;

protected:
    virtual ~IZPlayer() = default;
};

// The player factory (the first export of the player library): a new player on the program's sound
// backend, or on the one given. Each player is released with ReleasePlayer.
IZPlayer* CreateZPlayer();
IZPlayer* CreateZPlayer(orvanta::audio::AudioBackend& backend);
