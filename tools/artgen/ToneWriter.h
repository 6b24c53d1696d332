// Short tones that stand in for the clients' sounds, one distinct pitch a name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Tone {
    int frequency = 440; // Hz
    int milliseconds = 300;
};

inline constexpr int kToneSampleRate = 22050;

// 16-bit mono samples of the tone, faded in and out so that it does not click.
std::vector<std::int16_t> ToneSamples(const Tone& tone);

// The tone in the container the extension names: ".wav", ".ogg" (Vorbis) or ".mp3".
// An empty result means the format is unknown or its encoder failed.
std::vector<std::uint8_t> EncodeTone(const Tone& tone, const std::string& extension, std::uint32_t serial);

} // namespace artgen
