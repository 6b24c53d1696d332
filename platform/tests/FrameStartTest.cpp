/*
 * Checks that a table frame starts the sample client properly and keeps track of its seats
 * afterwards. The table tests build a client app, wrap it in a TableHarness and call Start, during
 * which the client accepts or refuses the frame's version, registers its table size and gets a
 * view and an engine. Later tests seat users, choose the own chair and compare what the engine and
 * the view report for the same user. One test builds a user item directly, without a table.
 */
#include "QtTestEnvironment.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include <gtest/gtest.h>

using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

namespace {

struct VersionCase {
    BYTE clientMinor;
    DWORD frameVersion;
    bool accepted;
};

class FrameVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FrameVersion, TheClientDecidesWhetherItRunsInThisFrame) {
    const VersionCase& c = GetParam();
    Sample::CClientApp app(c.clientMinor);
    TableHarness harness(app, c.frameVersion);
    EXPECT_EQ(harness.Start(), c.accepted);
    EXPECT_EQ(harness.Engine() != nullptr, c.accepted);
    // A refusal must leave its reason as the last log line. The log is asserted non-empty first,
    // because back() on an empty container is undefined.
    if (!c.accepted) {
        ASSERT_FALSE(harness.FrameLog().empty());
        EXPECT_NE(harness.FrameLog().back().find("refused frame version"), std::string::npos);
    }
}

// A client of minor 3 runs in both named frames, one of minor 8 only in the TOVREL3D frame. The
// last two rows offer minor 3 two other versions, which it refuses.
INSTANTIATE_TEST_SUITE_P(Editions, FrameVersion,
                         ::testing::Values(VersionCase{3, TOVREL_FRAME_VERSION, true},
                                           VersionCase{3, TOVREL3D_FRAME_VERSION, true},
                                           VersionCase{8, TOVREL3D_FRAME_VERSION, true},
                                           VersionCase{8, TOVREL_FRAME_VERSION, false},
                                           VersionCase{3, 0x06060301, false},
                                           VersionCase{3, 0x07060300, false}));

TEST(FrameStart, RegistrationSetsTheTableSizeAndTitle) {
    Sample::CClientApp app;
    HarnessOptions options;
    // Five chairs is only the starting value: once the client registers three players, chairs 0 to
    // 2 exist and seating chair 3 must fail.
    options.chairs = 5;
    TableHarness harness(app, options);
    ASSERT_TRUE(harness.Start());
    const auto& registration = harness.Frame().Registration();
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->kind, Sample::kGameKind);
    EXPECT_EQ(registration->players, 3);
    EXPECT_EQ(registration->clientVersion, 0x06060003U);
    EXPECT_EQ(registration->title, u"示例游戏");
    EXPECT_EQ(harness.Frame().Chairs(), 3);
    EXPECT_FALSE(harness.Seat(3, u"多余")) << "the registered size holds, not the frame's first guess";
}

TEST(FrameStart, TheViewIsCreatedAndLaidOutBeforeTheEngineStarts) {
    Sample::CClientApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    auto& view = static_cast<Sample::CGdiTableView&>(*harness.View());
    EXPECT_NE(view.GetSafeHwnd(), nullptr);
    EXPECT_GE(view.layouts, 1);
    CRect client;
    view.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 1024);
    EXPECT_EQ(client.Height(), 720);
}

struct ViewChairCase {
    WORD seats;
    WORD me;
    std::vector<WORD> viewOfChair;
};

class ViewChairs : public ::testing::TestWithParam<ViewChairCase> {};

// The expected values follow (chair + seats / 2 - me) mod seats, so the own chair lands on seats /
// 2. With 4 seats and me at 3, chair 3 goes to 2 and chair 0 to (0 + 2 - 3) mod 4 = 3.
TEST_P(ViewChairs, TheOwnChairKeepsItsPlaceAndTheOthersFollowInOrder) {
    const ViewChairCase& c = GetParam();
    Sample::CClientApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    // Registering again replaces the three players the client registered during Start. It comes
    // before SetMe because the own chair may be 3, which a table of three does not have.
    ASSERT_TRUE(harness.Frame().RegisterGameKind(1, c.seats, 0x06060003, nullptr, u"t"));
    harness.SetMe(c.me);
    for (WORD chair = 0; chair < c.seats; ++chair) {
        EXPECT_EQ(harness.Engine()->SwitchViewChairID(chair), c.viewOfChair[chair]) << "chair " << chair;
    }
    // The first number past the last chair has no place in the view, and neither does
    // INVALID_CHAIR itself.
    EXPECT_EQ(harness.Engine()->SwitchViewChairID(c.seats), INVALID_CHAIR);
    EXPECT_EQ(harness.Engine()->SwitchViewChairID(INVALID_CHAIR), INVALID_CHAIR);
}

INSTANTIATE_TEST_SUITE_P(TableSizes, ViewChairs,
                         ::testing::Values(ViewChairCase{2, 0, {1, 0}}, ViewChairCase{2, 1, {0, 1}},
                                           ViewChairCase{3, 0, {1, 2, 0}}, ViewChairCase{3, 2, {2, 0, 1}},
                                           ViewChairCase{4, 3, {3, 0, 1, 2}},
                                           ViewChairCase{5, 0, {2, 3, 4, 0, 1}}));

TEST(FrameUsers, SeatedUsersReachTheViewAtTheirViewChairs) {
    Sample::CClientApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    harness.SetMe(2);
    ASSERT_TRUE(harness.Seat(0, u"东家", -1200, US_READY, GENDER_FEMALE, 4));
    ASSERT_TRUE(harness.Seat(2, u"自己", 50));
    CTovrelView& view = *harness.View();
    // With three seats and me at 2, the own chair shows at view chair 1 and chair 0 at (0 + 1 - 2)
    // mod 3 = 2.
    const WORD ownView = harness.Engine()->SwitchViewChairID(2);
    EXPECT_EQ(ownView, 1);
    ASSERT_NE(view.GetClientUserItem(ownView), nullptr);
    EXPECT_EQ(std::u16string(view.GetClientUserItem(ownView)->GetNickName()), u"自己");
    IClientUserItem* east = view.GetClientUserItem(harness.Engine()->SwitchViewChairID(0));
    ASSERT_NE(east, nullptr);
    // The EXPECT macros bind their arguments by reference, and a reference to a packed field may
    // be misaligned; INT64{...} hands them a temporary instead.
    const ClientUserInfo info = *east->GetUserInfo();
    EXPECT_EQ(INT64{info.lScore}, -1200) << "read by value: the record is byte-packed";
    EXPECT_EQ(info.cbUserStatus, US_READY);
    EXPECT_EQ(east->GetUserAvatarID(), 4);
    EXPECT_EQ(harness.Engine()->GetMeUserItem(), view.GetClientUserItem(ownView));
    EXPECT_EQ(harness.Engine()->GetTableUserItem(1), nullptr);
    // A chair number far beyond the table gives null, just as the empty chair 1 does.
    EXPECT_EQ(harness.Engine()->GetTableUserItem(200), nullptr);

    // Leaving clears the view's item too, and a second Leave finds the chair empty and fails.
    ASSERT_TRUE(harness.Leave(0));
    EXPECT_EQ(view.GetClientUserItem(harness.Engine()->SwitchViewChairID(0)), nullptr);
    EXPECT_FALSE(harness.Leave(0));
}

TEST(FrameUsers, ANameLongerThanTheRecordIsCutAtAWholeCharacter) {
    // The emoji is a surrogate pair, so the name has 33 units. Neither half may survive the cut:
    // 31 characters remain, with the terminator at index 31.
    std::u16string name(31, u'甲');
    name += u"\U0001F600";
    CClientUserItem user(0, name);
    EXPECT_EQ(std::u16string(user.GetNickName()), std::u16string(31, u'甲'));
    EXPECT_EQ(user.GetUserInfo()->szNickName[31], u'\0');
}

TEST(FrameUsers, ALookerHasItsOwnItemAndWatchesTheChairGiven) {
    Sample::CClientApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    harness.Seat(1, u"玩家");
    // The looker shares chair 1 with the player seated there, so the chair number alone does not
    // tell the two items apart.
    harness.SetMe(1, true);
    EXPECT_TRUE(harness.Engine()->IsLookonMode());
    EXPECT_EQ(harness.Engine()->GetMeChairID(), 1);
    ASSERT_NE(harness.Engine()->GetMeUserItem(), nullptr);
    EXPECT_EQ(harness.Engine()->GetMeUserItem()->GetUserStatus(), US_LOOKON);
    EXPECT_NE(harness.Engine()->GetMeUserItem(), harness.Engine()->GetTableUserItem(1));
}

TEST(FrameUsers, ClientsCopeWithoutAMessageSink) {
    Sample::CClientApp app;
    HarnessOptions options;
    options.messageSink = false;
    TableHarness harness(app, options);
    ASSERT_TRUE(harness.Start());
    // The zeroed record supplies the terminator after the two characters copied in.
    Sample::CMD_S_Notice notice{};
    std::copy_n(u"你好", 2, notice.szText);
    EXPECT_TRUE(harness.DeliverGame(Sample::SUB_S_NOTICE, notice));
    EXPECT_TRUE(harness.Messages().empty());
}

} // namespace
