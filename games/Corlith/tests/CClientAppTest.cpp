/*
 * Starts CClientApp inside a TableHarness, which stands in for the frame, and checks what the game
 * does on the way up: which frame versions get an engine, what is registered, which music starts
 * and how stored options are applied. Options have to be written to the profile before Start, and
 * engine, registration and sounds are read after it.
 */
#include "CorlithTable.h"

#include "classlib/CWinApp.h"

#include <memory>

namespace Corlith::testing {
namespace {

struct VersionCase {
    DWORD version;
    bool accepted;
};

class FrameVersion : public ::testing::TestWithParam<VersionCase> {};

// The refused versions differ from 0x06060800 in one byte each, so every byte is shown to matter.
TEST_P(FrameVersion, OnlyTheDirect3DEditionOfTheFrameGetsAnEngine) {
    CClientApp app;
    // The app hands over ownership, so the unique_ptr deletes the engine; a refused version gives
    // null.
    const std::unique_ptr<CTovrelEngine> engine(app.CreateClientEngine(GetParam().version));
    EXPECT_EQ(engine != nullptr, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Versions, FrameVersion,
                         ::testing::Values(VersionCase{0x06060800, true}, VersionCase{0x06060900, true},
                                           VersionCase{0x06060700, false}, VersionCase{0x06060300, false},
                                           VersionCase{0x06070800, false}, VersionCase{0x07060800, false},
                                           VersionCase{0x06060801, false}));

TEST(CorlithStartUp, RegistersTheGameWithTheFrame) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    const auto& registration = harness.Frame().Registration();
    // Stops here if nothing was registered, since the lines below dereference the optional.
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, 5500);
    EXPECT_EQ(registration->players, 3);
    EXPECT_EQ(registration->clientVersion, 0x06060003u);
    EXPECT_EQ(registration->title, u"Neverel");
}

TEST(CorlithStartUp, PlaysOneOfTheThreeTunesEndlessly) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    const auto& sounds = harness.Sounds();
    const auto music = std::find_if(sounds.begin(), sounds.end(), [](const FrameSound& sound) {
        return sound.kind == FrameSound::Kind::Music;
    });
    // Without any music the iterator is the end of the list and must not be dereferenced.
    ASSERT_NE(music, sounds.end());
    EXPECT_TRUE(music->name == "Corlith\\music\\00.mp3" || music->name == "Corlith\\music\\01.mp3" ||
                music->name == "Corlith\\music\\02.mp3")
        << music->name;
    EXPECT_EQ(music->loops, -1);
}

struct SpacingCase {
    int stored;
    int used;
};

class CardSpaceOption : public ::testing::TestWithParam<SpacingCase> {};

// Both limits are themselves allowed: 10 and 25 are kept, while 9 and 26 become 20.
TEST_P(CardSpaceOption, OutsideTenToTwentyFiveFallsBackToTwenty) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    app.WriteProfileInt(u"GameOption", u"CardSpace", GetParam().stored);
    ASSERT_TRUE(harness.Start());
    auto& engine = harness.EngineAs<CClientEngine>();
    EXPECT_EQ(engine.CardSpacing(), GetParam().used);
    EXPECT_EQ(engine.TableView().m_handCardControl.GetSpacingX(), GetParam().used);
    EXPECT_EQ(engine.TableView().m_handCardControl.GetSpacingY(), 0);
    // The raise height is 20 whatever spacing was stored; it only happens to equal the fallback.
    EXPECT_EQ(engine.TableView().m_handCardControl.GetRaiseHeight(), 20);
}

INSTANTIATE_TEST_SUITE_P(Spacings, CardSpaceOption,
                         ::testing::Values(SpacingCase{9, 20}, SpacingCase{10, 10}, SpacingCase{25, 25},
                                           SpacingCase{26, 20}, SpacingCase{15, 15}));

TEST(CorlithStartUp, PlaysAnticlockwiseAndStoresTheOrderWhenItWasClockwise) {
    CClientApp app;
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    app.WriteProfileInt(u"GameOption", u"DeasilOrder", 1);
    ASSERT_TRUE(harness.Start());
    EXPECT_FALSE(harness.EngineAs<CClientEngine>().TableView().m_playOrder);
    // The default of 7 tells a stored 0 from a missing entry, which would return 7.
    EXPECT_EQ(app.GetProfileInt(u"GameOption", u"DeasilOrder", 7), 0u);
}

} // namespace
} // namespace Corlith::testing
