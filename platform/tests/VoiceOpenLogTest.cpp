/*
 * Checks the record of voice files that a player was asked to open, kept by the audio backend
 * separately from its log of sounds played. Each attempt is noted as the caller wrote the path,
 * whether or not the file is found.
 */
#include "audio/AudioBackend.h"
#include "zplay/IZPlayer.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using orvanta::audio::AudioBackend;

TEST(VoiceOpenLog, EveryOpenIsLoggedWithThePathAsAskedFoundOrNot) {
    TestFolder folder;
    // The length is given because the header holds a zero byte, at which a plain C string would
    // end.
    std::ofstream(folder.Path() / "Hit.ogg", std::ios::binary)
        << std::string("OggS\0\2", 6) << std::string(64, '\0');
    AudioBackend backend(AudioBackend::Device::None);
    IZPlayer* player = CreateZPlayer(backend);
    const std::string missing = folder.Path().string() + "\\Tamberly\\Sound\\1\\cardtype\\none.ogg";
    const std::string found = folder.Path().string() + "\\HIT.ogg";
    EXPECT_EQ(player->OpenPlayerFile(missing.c_str(), 1000), 0);
    EXPECT_NE(player->OpenPlayerFile(found.c_str(), 1000), 0);
    // The file on disk is Hit.ogg, but the entry keeps the HIT.ogg that was asked for.
    EXPECT_EQ(backend.VoiceOpens(), (std::vector<std::string>{missing, found}));
    EXPECT_TRUE(backend.Log().empty()) << "an open plays nothing by itself";
    backend.ClearLog();
    EXPECT_TRUE(backend.VoiceOpens().empty());
    player->ReleasePlayer();
}

// With no path there is nothing to write down, so the failed open leaves no entry.
TEST(VoiceOpenLog, ANullPathLogsNothing) {
    AudioBackend backend(AudioBackend::Device::None);
    IZPlayer* player = CreateZPlayer(backend);
    EXPECT_EQ(player->OpenPlayerFile(nullptr, 1000), 0);
    EXPECT_TRUE(backend.VoiceOpens().empty());
    player->ReleasePlayer();
}
