/*
 * Tests the audio backend through the numbers its effect calls return and the log it keeps of
 * requests. An effect returns a positive number when it plays and 0 when it does not, while the
 * log gains an entry either way. The sound comes from SquareWave, which builds a complete wave
 * file in memory; WriteWave puts it in a test folder where a path is needed.
 */
#include "audio/AudioBackend.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

using orvanta::audio::AudioBackend;
using orvanta::audio::SoundRequest;

namespace {

// Writes the low byte first, as wave headers need: 8000 is 0x1F40, so four bytes give 40 1F 00 00.
void PutLittleEndian(std::vector<std::byte>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    }
}

void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::byte>(tag[i]));
    }
}

// A quarter second of an 8-bit mono square wave at 8 kHz.
std::vector<std::byte> SquareWave() {
    constexpr std::uint32_t rate = 8000;
    constexpr std::uint32_t samples = rate / 4;
    std::vector<std::byte> wav;
    PutTag(wav, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 36 header bytes and 2000 samples make 2036
    // in a file of 2044 bytes.
    PutLittleEndian(wav, 36 + samples, 4);
    PutTag(wav, "WAVE");
    PutTag(wav, "fmt ");
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2); // PCM
    PutLittleEndian(wav, 1, 2); // mono
    PutLittleEndian(wav, rate, 4);
    // Bytes per second equal samples per second here, because a mono 8-bit sample takes one byte.
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, 1, 2);
    PutLittleEndian(wav, 8, 2);
    PutTag(wav, "data");
    PutLittleEndian(wav, samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Ten samples low and ten high make a period of 20, which is 400 Hz at this rate. Both
        // levels lie 0x40 away from 0x80, the silence of unsigned 8-bit sound.
        wav.push_back(static_cast<std::byte>((i / 10) % 2 == 0 ? 0x40 : 0xC0));
    }
    return wav;
}

std::filesystem::path WriteWave(const TestFolder& folder, const std::string& name) {
    const auto path = folder.Path() / name;
    const auto wav = SquareWave();
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    return path;
}

} // namespace

TEST(AudioBackend, WithoutADeviceRequestsAreLoggedAndDropped) {
    AudioBackend backend(AudioBackend::Device::None);
    EXPECT_FALSE(backend.HasDevice());
    const auto wav = SquareWave();
    // Without a device the call returns 0, yet the request still stands first in the log below.
    EXPECT_EQ(backend.PlayEffectData("GAME_START", wav), 0);
    backend.PlayMusic("music/back.mp3", -1);
    backend.PlayVoice("voice/pass.ogg");
    backend.StopMusic();
    const std::vector<SoundRequest> expected = {{"effect", "GAME_START", 0},
                                                {"music", "music/back.mp3", -1},
                                                {"voice", "voice/pass.ogg", 0},
                                                {"stop-music", "", 0}};
    EXPECT_EQ(backend.Log(), expected);
    backend.ClearLog();
    EXPECT_TRUE(backend.Log().empty());
}

TEST(AudioBackend, PlaysEffectsFromMemoryAndFiles) {
    AudioBackend backend;
    ASSERT_TRUE(backend.HasDevice()) << "the dummy driver gives a device";
    const auto wav = SquareWave();
    EXPECT_GT(backend.PlayEffectData("GAME_WARN", wav), 0);
    EXPECT_GT(backend.PlayEffectData("GAME_WARN", wav), 0); // from the cache
    const TestFolder folder;
    EXPECT_GT(backend.PlayEffectFile(WriteWave(folder, "effect.wav").string()), 0);
    // The repeated effect is logged again, so three calls give three entries.
    ASSERT_EQ(backend.Log().size(), 3U);
    EXPECT_EQ(backend.Log()[0].name, "GAME_WARN");
}

TEST(AudioBackend, UndecodableSoundsPlayNothing) {
    AudioBackend backend;
    const std::vector<std::byte> garbage(64, std::byte{0x5A});
    EXPECT_EQ(backend.PlayEffectData("BROKEN", garbage), 0);
    EXPECT_EQ(backend.PlayEffectData("EMPTY", {}), 0);
    EXPECT_EQ(backend.PlayEffectFile("/nonexistent/sound.wav"), 0);
    backend.PlayMusic("/nonexistent/music.mp3", -1);
    backend.PlayVoice("/nonexistent/voice.ogg");
    // Requests that fail to load or decode are logged too, one entry for each of the five calls.
    EXPECT_EQ(backend.Log().size(), 5U);
}

TEST(AudioBackend, ANewVoiceReplacesThePlayingOne) {
    AudioBackend backend;
    const TestFolder folder;
    const auto first = WriteWave(folder, "voice-1.wav").string();
    const auto second = WriteWave(folder, "voice-2.wav").string();
    backend.PlayVoice(first);
    backend.PlayVoice(second);
    ASSERT_EQ(backend.Log().size(), 2U);
    EXPECT_EQ(backend.Log()[1], (SoundRequest{"voice", second, 0}));
}

TEST(AudioBackend, VolumeInHundredthsOfADecibel) {
    struct Case {
        int hundredths;
        int volume;
    };
    // The scale is 128 * 10^(hundredths / 2000): -600 gives 64.2, so 64, and -2000 gives 12.8, so
    // 13. Values above 0 stay at the full 128.
    for (const Case& c : {Case{0, 128}, Case{-600, 64}, Case{-2000, 13}, Case{-10000, 0}, Case{500, 128}}) {
        EXPECT_EQ(AudioBackend::MixerVolume(c.hundredths), c.volume) << c.hundredths;
    }
}
