// The application makes an engine for the plain frame's versions only, and the engine registers the game.
#include "HessoryTable.h"

namespace Hessory::testing {
namespace {

struct VersionCase {
    DWORD version;
    bool accepted;
};

class FrameVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FrameVersions, AnEngineOnlyForSixSixAtLeastThreeZero) {
    CClientApp app;
    CTovrelEngine* engine = app.CreateClientEngine(GetParam().version);
    // This is an EXPECT, not an ASSERT, so that an engine made for a version that should be
    // refused still reaches the Release below.
    EXPECT_EQ(engine != nullptr, GetParam().accepted);
    if (engine != nullptr) {
        engine->Release();
    }
}

// The top two bytes must be 06 06, the third at least 03 and the last 00. 0x06060200 fails on the
// third byte, 0x06060301 on the last, and the final two cases on the second and the first byte.
INSTANTIATE_TEST_SUITE_P(Versions, FrameVersions,
                         ::testing::Values(VersionCase{0x06060300, true}, VersionCase{0x06060800, true},
                                           VersionCase{0x06060200, false}, VersionCase{0x06060301, false},
                                           VersionCase{0x06070300, false}, VersionCase{0x05060300, false}));

using Registration = HessoryTable;

TEST_F(Registration, RegistersKindSixForFivePlayersAsTrevanne) {
    // The registration is optional, so the test has to stop here before the next line dereferences
    // an empty one.
    ASSERT_TRUE(harness.Frame().Registration().has_value());
    const auto& registration = *harness.Frame().Registration();
    EXPECT_NE(registration.icon, nullptr);
    EXPECT_EQ(registration.kind, KIND_ID);
    EXPECT_EQ(registration.players, GAME_PLAYER);
    EXPECT_EQ(registration.clientVersion, CLIENT_VERSION);
    EXPECT_EQ(registration.title, u"Trevanne");
}

} // namespace
} // namespace Hessory::testing
