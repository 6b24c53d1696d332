// Dara's effects and playlist on virtual time, through the sound backend's log.
#include "../tests/PictureModule.h"
#include "CAudioManager.h"
#include "audio/AudioBackend.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Dara {
namespace {

// The test program's folder of stand-in programs; "Dara.exe" finds its sounds in "Dara/Sound".
const std::filesystem::path& SoundRoot() {
    // Made on the first call and shared by the tests of this run. The process id in the name keeps
    // test programs running at the same time out of each other's files.
    static const std::filesystem::path root = [] {
        auto path = std::filesystem::temp_directory_path() / ("dara-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Dara" / "Sound");
        return path;
    }();
    return root;
}

// Writes a silent mono 16-bit PCM file whose header gives the player its length. For 500 ms that
// is 22050 * 2 * 500 / 1000 = 22050 data bytes, which at 44100 bytes a second is half a second.
void WriteWav(const std::string& name, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Multiplied before it is divided, in 32 bits, so lengths up to 97391 ms fit. The lengths used
    // here give even byte counts, as 2-byte samples need.
    const std::uint32_t dataBytes = rate * 2 * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::ofstream out(SoundRoot() / "Dara" / "Sound" / name, std::ios::binary);
    // The values go out in the machine's own byte order, which matches WAV's little-endian fields
    // on a little-endian machine.
    auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, and the samples follow.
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
}

class AudioManagerTest : public testing::Test {
protected:
    // The program name is set before the manager is fetched, because the manager finds its sounds
    // from it. The log is cleared so that its first entries belong to the test.
    void SetUp() override {
        program = Utf8ToUtf16((SoundRoot() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        PlatformClock::UseVirtualTime();
        WriteWav("SHOT.wav", 500);
        WriteWav("MUSIC_BACK_01.wav", 1500);
        WriteWav("MUSIC_BACK_02.wav", 2500);
        orvanta::audio::AudioBackend::Instance().ClearLog();
        manager = GetAudioManager();
    }
    void TearDown() override {
        // Deleted while the virtual clock is still on, as the manager's timers were set on that
        // clock.
        DeleteAudioManager();
        PlatformClock::UseRealTime();
        SetModuleFileNameOverride(nullptr);
    }

    // A member, so that the pointer given to the override stays valid for the whole test.
    std::u16string program;
    CAudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, AnEffectIsFreedByItsWatchOnceItHasPlayedItsLength) {
    EXPECT_TRUE(manager->PlayEffect(u"/Sound/SHOT.wav"));
    ASSERT_EQ(manager->GetEffectCount(), 1U);
    // The effect's id is also the id of its timer, which has no window.
    const UINT_PTR id = manager->GetEffectIds().front();
    EXPECT_TRUE(PlatformClock::HasTimer(nullptr, id));
    EXPECT_NEAR(manager->GetEffect(id)->GetDuration(), 0.5, 0.01);
    const auto& log = orvanta::audio::AudioBackend::Instance().Log();
    ASSERT_GE(log.size(), 2U);
    EXPECT_EQ(log[0].action, "player-open");
    EXPECT_EQ(log[0].name, (SoundRoot() / "Dara" / "Sound" / "SHOT.wav").string());
    EXPECT_EQ(log[1].action, "player-run");
    // The sound ends at 500 ms but its player stays until the watch fires at 1000 ms. The two
    // steps, 999 and 1, pin that moment.
    PlatformClock::Advance(999);
    EXPECT_EQ(manager->GetEffectCount(), 1U);
    PlatformClock::Advance(1);
    EXPECT_EQ(manager->GetEffectCount(), 0U);
    EXPECT_FALSE(PlatformClock::HasTimer(nullptr, id));
}

// The file gets a new name in the second folder, so the two folders share no sound and the effect
// count tells which one was searched. The old manager is deleted before the name changes, so that
// the next GetAudioManager makes a new one.
TEST_F(AudioManagerTest, AManagerMadeForAnotherProgramFindsTheSoundsBesideThatProgram) {
    EXPECT_TRUE(manager->PlayEffect(u"/Sound/SHOT.wav"));
    EXPECT_EQ(manager->GetEffectCount(), 1U);
    DeleteAudioManager();

    const std::filesystem::path other = SoundRoot() / "Other" / "Sound";
    std::filesystem::create_directories(other);
    // Overwriting lets the test run again in the same process, where the folder still holds the
    // earlier copy.
    std::filesystem::copy_file(SoundRoot() / "Dara" / "Sound" / "SHOT.wav", other / "OTHER_SHOT.wav",
                               std::filesystem::copy_options::overwrite_existing);
    program = Utf8ToUtf16((SoundRoot() / "Other.exe").string());
    SetModuleFileNameOverride(program.c_str());
    manager = GetAudioManager();
    EXPECT_TRUE(manager->PlayEffect(u"/Sound/OTHER_SHOT.wav"));
    EXPECT_EQ(manager->GetEffectCount(), 1U);
    EXPECT_TRUE(manager->PlayEffect(u"/Sound/SHOT.wav"));
    EXPECT_EQ(manager->GetEffectCount(), 1U) << "the first program's sounds are not beside this one";
}

// PlayEffect returns true even for a file that is not there, so the effect count is the thing to
// check.
TEST_F(AudioManagerTest, AMissingFileIsFreedAtOnce) {
    EXPECT_TRUE(manager->PlayEffect(u"/Sound/NO_SUCH_SOUND.mp3"));
    EXPECT_EQ(manager->GetEffectCount(), 0U);
    PlatformClock::Advance(5000);
    EXPECT_EQ(manager->GetEffectCount(), 0U);
}

TEST_F(AudioManagerTest, TheSameEffectTwicePlaysTwiceWithItsOwnPlayerAndTimer) {
    manager->PlayEffect(u"/Sound/SHOT.wav");
    // 200 ms is well inside the 500 ms sound, so the first one is still playing when the second
    // starts and the two positions differ.
    PlatformClock::Advance(200);
    manager->PlayEffect(u"/Sound/SHOT.wav");
    const auto ids = manager->GetEffectIds();
    ASSERT_EQ(ids.size(), 2U);
    EXPECT_NE(manager->GetEffect(ids[0]), manager->GetEffect(ids[1]));
    EXPECT_NEAR(manager->GetEffect(ids[0])->GetCurrentPosition(), 0.2, 0.001);
    EXPECT_EQ(manager->GetEffect(ids[1])->GetCurrentPosition(), 0.0);
}

TEST_F(AudioManagerTest, EffectVolumeReachesPlayingAndLaterEffects) {
    // One effect starts before the volume changes and one after, so the loop covers both a running
    // player and a new one.
    manager->PlayEffect(u"/Sound/SHOT.wav");
    manager->SetEffectVolume(-1500);
    manager->PlayEffect(u"/Sound/SHOT.wav");
    for (UINT_PTR id : manager->GetEffectIds()) {
        EXPECT_EQ(manager->GetEffect(id)->GetVolume(), -1500);
    }
    manager->SetEffectVolume(0);
}

TEST_F(AudioManagerTest, AOneTrackPlaylistStartsItsTrackAgainFromTheStart) {
    manager->AddMusicTrack(u"/Sound/MUSIC_BACK_01.wav");
    manager->StartPlaylist();
    const UINT_PTR timer = manager->GetPlaylistTimer();
    manager->StartPlaylist();
    EXPECT_EQ(manager->GetPlaylistTimer(), timer) << "started once";
    const CMediaPlayer* track = manager->GetTrack(0);
    ASSERT_TRUE(track->IsRunning());
    PlatformClock::Advance(1000);
    EXPECT_NEAR(track->GetCurrentPosition(), 1.0, 0.001);
    // The track lasts 1.5 s and this brings the clock to 2 s. A position of 0 and not 0.5 shows
    // that the playlist's timer starts the track again, not the player looping by itself.
    PlatformClock::Advance(1000);
    EXPECT_EQ(manager->GetCurrentTrack(), 0U);
    EXPECT_TRUE(track->IsRunning());
    EXPECT_EQ(track->GetCurrentPosition(), 0.0) << "back at the start";
}

TEST_F(AudioManagerTest, APausedPlaylistStaysAndTwoTracksTakeTurns) {
    manager->PauseMusic();
    manager->ResumeMusic();
    EXPECT_FALSE(manager->IsPlaylistStarted()) << "nothing on an empty playlist";
    manager->AddMusicTrack(u"/Sound/MUSIC_BACK_01.wav");
    manager->AddMusicTrack(u"/Sound/MUSIC_BACK_02.wav");
    EXPECT_EQ(manager->GetTrackCount(), 2U);
    manager->StartPlaylist();
    manager->PauseMusic();
    // 5 s is longer than the first track, so a playlist that ran on would have moved to the second
    // by now.
    PlatformClock::Advance(5000);
    EXPECT_EQ(manager->GetCurrentTrack(), 0U);
    EXPECT_EQ(manager->GetTrack(0)->GetCurrentPosition(), 0.0);
    manager->ResumeMusic();
    // The 1.5 s track has ended by the check at 2 s, which starts the second one. That track lasts
    // 2.5 s, so the check 3 s later finds it ended too and wraps round to index 0.
    PlatformClock::Advance(2000);
    EXPECT_EQ(manager->GetCurrentTrack(), 1U);
    EXPECT_FALSE(manager->GetTrack(0)->IsRunning());
    PlatformClock::Advance(3000);
    EXPECT_EQ(manager->GetCurrentTrack(), 0U) << "back to the first after the last";

    // Clearing also has to undo the started state: StartPlaylist changes nothing on a playlist
    // that is already started, so the refilled one would stay silent.
    manager->ClearPlaylist();
    EXPECT_EQ(manager->GetTrackCount(), 0U);
    EXPECT_FALSE(manager->IsPlaylistStarted());
    EXPECT_EQ(manager->GetPlaylistTimer(), 0U);
    manager->AddMusicTrack(u"/Sound/MUSIC_BACK_02.wav");
    manager->StartPlaylist();
    EXPECT_TRUE(manager->GetTrack(0)->IsRunning()) << "filled and started again";
}

TEST_F(AudioManagerTest, MusicVolumeReachesEveryTrack) {
    manager->AddMusicTrack(u"/Sound/MUSIC_BACK_01.wav");
    manager->StartPlaylist();
    manager->SetMusicVolume(-2000);
    EXPECT_EQ(manager->GetTrack(0)->GetVolume(), -2000);
    manager->SetMusicVolume(0);
}

} // namespace
} // namespace Dara
