// Sound players on virtual time: durations from the file, positions on the clock, pause, seek, and
// several effects at once.
#include "audio/SoundPlayer.h"
#include "QtTestEnvironment.h"
#include "TestFolder.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

using orvanta::audio::SoundPlayer;

// A silent 16-bit mono WAV of the given length.
std::string WriteWav(const std::filesystem::path& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Two bytes for each sample: 500 ms gives 22050 * 2 * 500 / 1000 = 22050 bytes. The product is
    // formed in 32 bits before the division, which holds for lengths up to about 97 seconds.
    const std::uint32_t dataBytes = rate * 2 * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::ofstream out(path, std::ios::binary);
    // Copies the integer's bytes as they lie in memory, which gives the little-endian fields of a
    // WAV on a little-endian host.
    auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    // The stream is closed by its destructor on return, so the file is complete before the caller
    // opens it.
    return path.string();
}

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override { PlatformClock::UseVirtualTime(); }
    // The clock mode is set through static calls and outlives the fixture, so each test hands real
    // time back.
    void TearDown() override { PlatformClock::UseRealTime(); }
    TestFolder folder;
};

TEST_F(SoundPlayerTest, AnEffectRunsOnTheClockToItsLength) {
    SoundPlayer player;
    ASSERT_TRUE(player.Open(WriteWav(folder.Path() / "shot.wav", 500), SoundPlayer::Kind::Effect));
    EXPECT_NEAR(player.Duration(), 0.5, 0.01);
    EXPECT_EQ(player.Position(), 0.0);
    ASSERT_TRUE(player.Run());
    PlatformClock::Advance(300);
    EXPECT_NEAR(player.Position(), 0.3, 0.001);
    ASSERT_TRUE(player.Pause());
    PlatformClock::Advance(1000);
    EXPECT_NEAR(player.Position(), 0.3, 0.001) << "paused";
    ASSERT_TRUE(player.Run());
    // 300 ms had been played, so the clock now stands 1300 ms into a 500 ms sound and the position
    // has to stop at the end.
    PlatformClock::Advance(1000);
    EXPECT_NEAR(player.Position(), player.Duration(), 0.001) << "at most the duration";
    ASSERT_TRUE(player.SetPosition(0));
    EXPECT_EQ(player.Position(), 0.0);
    ASSERT_TRUE(player.Stop());
    PlatformClock::Advance(100);
    EXPECT_EQ(player.Position(), 0.0);
}

TEST_F(SoundPlayerTest, ManyEffectsAndSeveralMusicTracksAtOnce) {
    const std::string shot = WriteWav(folder.Path() / "shot.wav", 200);
    SoundPlayer first;
    SoundPlayer second;
    ASSERT_TRUE(first.Open(shot, SoundPlayer::Kind::Effect));
    ASSERT_TRUE(second.Open(shot, SoundPlayer::Kind::Effect));
    first.Run();
    PlatformClock::Advance(100);
    second.Run();
    PlatformClock::Advance(50);
    // The first player has run 100 + 50 ms and the second only the last 50 ms, although both
    // opened the same file.
    EXPECT_NEAR(first.Position(), 0.15, 0.001);
    EXPECT_NEAR(second.Position(), 0.05, 0.001);

    SoundPlayer trackOne;
    SoundPlayer trackTwo;
    ASSERT_TRUE(trackOne.Open(WriteWav(folder.Path() / "one.wav", 1000), SoundPlayer::Kind::Music));
    ASSERT_TRUE(trackTwo.Open(WriteWav(folder.Path() / "two.wav", 2000), SoundPlayer::Kind::Music));
    EXPECT_NEAR(trackTwo.Duration(), 2.0, 0.05);
    trackOne.Run();
    trackOne.SetVolume(-2000);
    // The second track was opened but not run, so starting the first one and changing its volume
    // must leave it stopped.
    EXPECT_EQ(trackTwo.GetState(), SoundPlayer::State::Stopped);
}

TEST_F(SoundPlayerTest, AMissingFileDoesNotOpenAndIsLogged) {
    auto& backend = orvanta::audio::AudioBackend::Instance();
    // The backend is one shared instance, so entries from earlier use are dropped before its log
    // is examined.
    backend.ClearLog();
    SoundPlayer player;
    const std::string missing = (folder.Path() / "none.mp3").string();
    EXPECT_FALSE(player.Open(missing, SoundPlayer::Kind::Effect));
    EXPECT_FALSE(player.Run());
    EXPECT_EQ(player.Position(), 0.0);
    ASSERT_FALSE(backend.Log().empty());
    // Checking the last entry also shows that the refused Run and the Position query logged
    // nothing after the failed open.
    EXPECT_EQ(backend.Log().back().action, "player-open");
    EXPECT_EQ(backend.Log().back().name, missing);
}

} // namespace
