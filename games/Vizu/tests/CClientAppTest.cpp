/*
 * Tests the client app and its engine through a running table: which frame versions get an engine,
 * what is registered at start, which buttons show, and how a click becomes a message to the
 * server. The StartUp tests share the VizuTable fixture, deliver status records to bring the table
 * into a phase, and then read the engine's state, its sends and the view.
 */
#include "VizuTable.h"

#include <memory>

namespace Vizu::testing {
namespace {

struct VersionCase {
    DWORD version;
    bool accepted;
};

class FrameVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FrameVersion, OnlyTheDirect3DEditionOfTheFrameGetsAnEngine) {
    CClientApp app;
    const std::unique_ptr<CTovrelEngine> engine(app.CreateClientEngine(GetParam().version));
    EXPECT_EQ(engine != nullptr, GetParam().accepted);
}

// The two accepted values differ only in their second lowest byte, 08 and 09. Each refused value
// changes one byte of 0x06060800: 07 in that place, 07 in the second highest, 05 in the highest,
// or 01 in the lowest.
INSTANTIATE_TEST_SUITE_P(Versions, FrameVersion,
                         ::testing::Values(VersionCase{0x06060800, true}, VersionCase{0x06060900, true},
                                           VersionCase{0x06060700, false}, VersionCase{0x06070800, false},
                                           VersionCase{0x05060800, false}, VersionCase{0x06060801, false}));

class StartUp : public VizuTable {};

TEST_F(StartUp, RegistersTheGameAndDrawsThreeDifferentVoiceSets) {
    const auto& registration = harness.Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, 26);
    EXPECT_EQ(registration->players, 3);
    EXPECT_EQ(registration->clientVersion, 0x06060003u);
    EXPECT_EQ(registration->title, u"Jubilor");
    const WORD* sets = Engine().VoiceSets();
    EXPECT_LT(sets[0], 10);
    // The three comparisons cover every pair, so two equal sets fail whichever two they are.
    EXPECT_NE(sets[0], sets[1]);
    EXPECT_NE(sets[2], sets[0]);
    EXPECT_NE(sets[2], sets[1]);
}

TEST_F(StartUp, TheViewHasItsButtonsWithTheirPictures) {
    EXPECT_TRUE(View().Button(IDC_START_TRUSTEE).IsWindowActive());
    EXPECT_TRUE(View().IsButtonShown(IDC_START_TRUSTEE));
    EXPECT_FALSE(View().IsButtonEnabled(IDC_SORT_CARD)) << "the lower row starts disabled";
    EXPECT_FALSE(View().IsButtonShown(IDC_STOP_TRUSTEE));
    EXPECT_FALSE(View().IsButtonShown(IDC_OUT_CARD));
    // The button ids count from zero and the picture names from one, so offset 5 has picture 6.
    EXPECT_EQ(View().ButtonPicture(IDC_QUICK_SELECT + 5), u"BT_CARD_PROMPT_6");
    EXPECT_EQ(View().ButtonPicture(IDC_ROB_BANKER), u"BT_ROD_BANKER");
}

TEST_F(StartUp, ButtonCommandsReachTheEngine) {
    auto call = ZeroedRecord<StatusCallRecord>();
    call.currentChair = ME;
    call.priorityChair = NO_CHAIR;
    call.clocks.callSeconds = 15;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        for (BYTE i = 0; i < NORMAL_COUNT; ++i) {
            // Counts through the faces suit by suit: i = 0 gives 0x01, i = 12 gives 0x0D and i =
            // 13 starts the next suit at 0x11. The three chairs get the same bytes.
            call.handCards[chair][i] = static_cast<BYTE>(0x01 + i % 13 + 0x10 * (i / 13));
        }
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_CALL, call));
    ASSERT_TRUE(View().IsButtonShown(IDC_NO_CALL_BANKER));
    View().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NO_CALL_BANKER, BN_CLICKED), 0);
    harness.Advance(0);
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_CALL_BANKER);
    // Declining the call goes out as a single byte of value 2.
    EXPECT_EQ(GameSends()[0].data, std::vector<BYTE>{2});
    EXPECT_FALSE(View().IsButtonShown(IDC_NO_CALL_BANKER));
    EXPECT_NE(harness.RunningClockId(), IDI_CALL_BANKER);
}

TEST_F(StartUp, ResetPutsTheStateBackButKeepsTheVoiceSets) {
    // A play status first moves the state away from its start values, so that the checks after the
    // reset mean something.
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09}, ME, NO_CHAIR, {})));
    const WORD set = Engine().VoiceSets()[2];
    Engine().OnEngineReset();
    EXPECT_EQ(State().currentChair, NO_CHAIR);
    EXPECT_EQ(State().handCount[ME], 0);
    EXPECT_EQ(State().clocks.playSeconds, 0);
    // The multiplier goes back to 1, not to 0 like the counts and clocks.
    EXPECT_EQ(State().totalMultiplier, 1);
    EXPECT_EQ(Engine().VoiceSets()[2], set);
}

} // namespace
} // namespace Vizu::testing
