// Start-up: the frame editions that get an engine, the registration, the music switch, the shared tile
// pictures and the wave player.
#include "MennickTable.h"

#include "Mahjong/CTileResource.h"
#include "tovrel/CGlobalUnits.h"

#include <memory>

namespace Mennick::testing {
namespace {

TEST(MennickStartUp, OnlyThePlainFrameFrom663GetsAnEngine) {
    // Each refused version differs from 0x06060300 in a single byte: 0x06060200 is too low in the
    // third, 0x06060301 has a last byte other than 0, and the rest change the first or second. A
    // higher third byte, as in 0x06060800, is accepted.
    const std::pair<DWORD, bool> versions[] = {
        {0x06060300, true},  {0x06060400, true},  {0x06060800, true},  {0x06060200, false},
        {0x06060301, false}, {0x06070300, false}, {0x07060300, false}, {0x05060300, false},
    };
    for (const auto& [version, accepted] : versions) {
        CClientApp app;
        // Declared after app, so the engine is deleted before the application that made it. A
        // refused version gives null.
        const std::unique_ptr<CTovrelEngine> engine(app.CreateClientEngine(version));
        EXPECT_EQ(engine != nullptr, accepted) << std::hex << version;
    }
}

class StartUp : public MennickTable {};

TEST_F(StartUp, RegistersTheGameLoadsTheTilesAndTheWaveAndStartsTheMusic) {
    const auto& registration = harness.Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, 302);
    EXPECT_EQ(registration->players, 4);
    EXPECT_EQ(registration->clientVersion, 0x06060003u);
    EXPECT_EQ(registration->title, u"四川麻将");
    EXPECT_TRUE(Mahjong::g_TileResource.HandStrip().IsLoaded());
    EXPECT_EQ(Mahjong::g_TileResource.HandStrip().GetTileWidth(), 44) << "28 columns";
    EXPECT_GT(Engine().WavePlayer().GetDataSize(), 0u);
    const auto& sounds = harness.Sounds();
    // Searches by kind, so the check does not depend on which other sounds were recorded before
    // the music. The ASSERT below guards the dereference of the iterator.
    const auto music = std::find_if(sounds.begin(), sounds.end(), [](const FrameSound& sound) {
        return sound.kind == FrameSound::Kind::Background;
    });
    ASSERT_NE(music, sounds.end());
    EXPECT_EQ(music->name, "BACK_MUSIC");
    EXPECT_TRUE(Engine().MusicOn());

    EXPECT_TRUE(Engine().AllowBackGroundSound(false));
    EXPECT_FALSE(Engine().MusicOn());
    EXPECT_EQ(harness.Sounds().back().kind, FrameSound::Kind::StopBackground);
    EXPECT_TRUE(Engine().AllowBackGroundSound(true));
    EXPECT_TRUE(Engine().MusicOn());
    // Switching on what is already on still answers true but must not start the music again, so
    // the number of recorded sounds has to stay the same.
    const std::size_t count = harness.Sounds().size();
    EXPECT_TRUE(Engine().AllowBackGroundSound(true));
    EXPECT_EQ(harness.Sounds().size(), count) << "the music is on already";
}

TEST_F(StartUp, AStatusRecordWithSoundEffectsOffDisablesTheWavePlayer) {
    CGlobalUnits* units = CGlobalUnits::GetInstance();
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(Engine().WavePlayer().IsEnabled(), 1);
    units->bAllowSoundEffect = FALSE;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    units->bAllowSoundEffect = TRUE;
    // The flag is back to TRUE by now, yet the player is still disabled: the engine took the
    // setting over when the status record arrived.
    EXPECT_EQ(Engine().WavePlayer().IsEnabled(), 0);
    EXPECT_EQ(Engine().WavePlayer().PlayWave(0, false), E_FAIL);
}

TEST_F(StartUp, TheLookOnSwitchShowsOrHidesTheWatchedHand) {
    // Both events carry the same arguments, so the differing outcome can come only from the
    // permission set on the harness before each call.
    harness.SetAllowLookon(false);
    EXPECT_TRUE(Engine().OnEventLookonChange(nullptr, 0));
    EXPECT_FALSE(Hand().IsShowingFaces());
    harness.SetAllowLookon(true);
    EXPECT_TRUE(Engine().OnEventLookonChange(nullptr, 0));
    EXPECT_TRUE(Hand().IsShowingFaces());
}

} // namespace
} // namespace Mennick::testing
