// The build constants and the application's frame check.
#include "CClientApp.h"
#include "CClientEngine.h"
#include "NorwynProtocol.h"

#include <gtest/gtest.h>

#include <memory>

namespace Norwyn {
namespace {

// The test is an ordinary if, so both branches must compile in each build while only the one
// matching GAME_PLAYER is checked. A player count other than 4 is held to the second set.
TEST(NorwynBuild, EveryDifferenceFollowsFromThePlayerCount) {
    if (GAME_PLAYER == 4) {
        EXPECT_EQ(KIND_ID, 27);
        EXPECT_EQ(std::u16string_view(GAME_TITLE), u"Frenzel");
        EXPECT_EQ(OWN_VIEW_CHAIR, 2);
        EXPECT_EQ(std::u16string_view(FIRST_CONTROL_MODULE), u"NorwynClientControl.dll");
        EXPECT_EQ(std::u16string_view(SECOND_CONTROL_MODULE), u"VelmoraClientControl.dll");
    } else {
        EXPECT_EQ(KIND_ID, 102);
        EXPECT_EQ(std::u16string_view(GAME_TITLE), u"Blazor牛牛");
        EXPECT_EQ(OWN_VIEW_CHAIR, 1);
        EXPECT_EQ(std::u16string_view(FIRST_CONTROL_MODULE), u"PavrinClientControl.dll");
        EXPECT_EQ(std::u16string_view(SECOND_CONTROL_MODULE), u"PavrinSpeClientControl.dll");
    }
}

TEST(NorwynBuild, RecordCardsAreZeroCardsOfFourSuitsAndTheTwoJokers) {
    struct Case {
        BYTE card;
        bool accepted;
    };
    // The rows sit on the edges of the accepted ranges: 0x0D passes and 0x0E does not, 0x3D passes
    // and 0x3E does not. 0x00 is taken, yet 0x10, the zero of the next suit, is refused.
    const Case cases[] = {{0x00, true},  {0x01, true},  {0x0D, true},  {0x31, true},  {0x3D, true},
                          {0x4E, true},  {0x4F, true},  {0x0E, false}, {0x10, false}, {0x3E, false},
                          {0x41, false}, {0x4D, false}, {0x50, false}, {0xFF, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsRecordCard(c.card), c.accepted) << int(c.card);
    }
}

TEST(NorwynApp, TakesTheDirect3DEditionOnly) {
    CClientApp app;
    struct Case {
        DWORD version;
        bool accepted;
    };
    // 0x06060801 lies between the two accepted versions and is refused, so a plain range check
    // would fail here.
    const Case cases[] = {{0x06060800, true},  {0x06060900, true},  {0x06060300, false},
                          {0x06060801, false}, {0x07060800, false}, {0x06070800, false}};
    for (const Case& c : cases) {
        // The pointer owns the created engine and deletes it at the end of each pass, while app
        // still lives.
        std::unique_ptr<CTovrelEngine> engine(app.CreateClientEngine(c.version));
        EXPECT_EQ(engine != nullptr, c.accepted) << std::hex << c.version;
    }
}

} // namespace
} // namespace Norwyn
