/*
 * Checks that the voice player opens files by the paths a client builds, with backslashes and in
 * any letter case, and plays them through the audio backend. The fixture writes small files with
 * real and false signatures into a temporary folder. Tests open and play through the player, then
 * read the backend's log, which needs no sound device. A play uses whatever the latest open left,
 * so a failed open leaves nothing to play.
 */
#include "audio/AudioBackend.h"
#include "zplay/IZPlayer.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using orvanta::audio::AudioBackend;
using orvanta::audio::SoundRequest;

namespace {

class VoicePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "Tamberly" / "Sound" / "1" / "cardtype");
        // The header holds zero bytes, so its length of 14 is spelled out; otherwise the string
        // would stop after "OggS".
        Write(Voice("Bomb.ogg"), std::string("OggS\0\2\0\0\0\0\0\0\0\0", 14) + std::string(64, '\0'));
        // A RIFF header under an .ogg name: the content, not the extension, decides whether it
        // opens.
        Write(Voice("Wave.ogg"), std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(32, '\0'));
        Write(Voice("Text.ogg"), "this is not a sound file at all");
        // Three bytes, fewer than the four of a signature.
        Write(Voice("Short.ogg"), "Ogg");
        player = CreateZPlayer(backend);
    }
    void TearDown() override { player->ReleasePlayer(); }

    fs::path Voice(const std::string& name) { return root / "Tamberly" / "Sound" / "1" / "cardtype" / name; }
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The form the client builds: the program folder, then its own backslashed path in another case.
    std::string ClientPath(const std::string& name) {
        return root.string() + "\\tamberly\\SOUND\\1\\CardType\\" + name;
    }

    // Must stay above root, which refers to the path inside it.
    TestFolder folder;
    const fs::path& root = folder.Path();
    AudioBackend backend{AudioBackend::Device::None};
    IZPlayer* player = nullptr;
};

} // namespace

TEST_F(VoicePlayer, OpensAClientPathAndPlaysItOnTheVoiceChannel) {
    EXPECT_NE(player->OpenPlayerFile(ClientPath("bomb.ogg").c_str(), 1000), 0);
    EXPECT_NE(player->PlayPlayer(), 0);
    EXPECT_NE(player->OpenPlayerFile(ClientPath("wave.OGG").c_str(), 1000), 0);
    EXPECT_NE(player->PlayPlayer(), 0);
    // The log names the files as they are spelled on disk, not as the client asked for them.
    EXPECT_EQ(backend.Log(), (std::vector<SoundRequest>{{"voice", Voice("Bomb.ogg").string(), 0},
                                                        {"voice", Voice("Wave.ogg").string(), 0}}));
}

TEST_F(VoicePlayer, WhatIsNoSoundFileDoesNotOpenAndPlaysNothing) {
    // The last case is a folder, which exists but is no file.
    const std::string cases[] = {ClientPath("missing.ogg"), ClientPath("text.ogg"), ClientPath("short.ogg"),
                                 root.string() + "\\tamberly"};
    for (const std::string& path : cases) {
        // A good voice is opened anew in each round, so the silent play below shows that the
        // failed open closed it, and not that nothing was ever open.
        ASSERT_NE(player->OpenPlayerFile(ClientPath("bomb.ogg").c_str(), 1000), 0);
        EXPECT_EQ(player->OpenPlayerFile(path.c_str(), 1000), 0) << path;
        EXPECT_EQ(player->PlayPlayer(), 0) << path << ": the voice opened before is closed too";
    }
    EXPECT_EQ(player->OpenPlayerFile(nullptr, 1000), 0);
    EXPECT_TRUE(backend.Log().empty());
}

TEST_F(VoicePlayer, NothingOpenPlaysNothing) {
    EXPECT_EQ(player->PlayPlayer(), 0);
    EXPECT_TRUE(backend.Log().empty());
}
