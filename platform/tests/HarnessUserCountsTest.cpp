// The games won, lost and drawn of a seated user: set by the harness, carried by the table file's user
// line (an optional field; older files read as before) and given again when the table plays back. Also
// the harness's view resize.
#include "QtTestEnvironment.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"
#include "tovrel/TableFile.h"

#include <gtest/gtest.h>

using orvanta::frame::ParseTableFile;
using orvanta::testing::TableHarness;

namespace {

struct Counts {
    DWORD win, lost, draw;
    // Lets a whole set of counts be compared in one check.
    bool operator==(const Counts&) const = default;
};

// An empty chair gives 0xDEAD three times, so a missing user cannot pass for one whose counts are
// all zero.
Counts CountsOf(const TableHarness& harness, WORD chair) {
    const IClientUserItem* user = harness.Engine()->GetTableUserItem(chair);
    return user != nullptr
               ? Counts{user->GetUserWinCount(), user->GetUserLostCount(), user->GetUserDrawCount()}
               : Counts{0xDEAD, 0xDEAD, 0xDEAD};
}

TEST(HarnessUserCounts, ASeatedUserHasItsCountsAndTheTableFilePlaysThemBack) {
    Sample::CClientApp app;
    std::string written;
    {
        TableHarness harness(app);
        harness.Seat(0, u"甲", 10, US_SIT, GENDER_MALE, 0, 0, 0, 12, 5, 3);
        ASSERT_TRUE(harness.Start());
        harness.SetMe(1);
        // 4294967295 is the largest DWORD, which would turn into -1 if any step treated it as a
        // signed 32-bit number.
        harness.Seat(1, u"乙", 20, US_SIT, GENDER_FEMALE, 0, 0, 0, 0, 4294967295U, 1);
        // Seated without counts, which must then read as zero.
        harness.Seat(2, u"丙", 30);
        EXPECT_EQ(CountsOf(harness, 0), (Counts{12, 5, 3}));
        EXPECT_EQ(CountsOf(harness, 1), (Counts{0, 4294967295U, 1}));
        EXPECT_EQ(CountsOf(harness, 2), (Counts{0, 0, 0}));
        written = harness.WriteTableFile();
    }
    EXPECT_NE(written.find(R"("win":12)"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("lost":4294967295)"), std::string::npos) << written;
    const auto parsed = ParseTableFile(written);
    ASSERT_EQ(parsed.error, "");
    // Only the user seated before the start belongs to the opening table. The two seated later
    // follow as records, in the order they sat down.
    ASSERT_EQ(parsed.table.users.size(), 1U);
    EXPECT_EQ(parsed.table.users[0].winCount, 12U);
    EXPECT_EQ(parsed.table.users[0].lostCount, 5U);
    EXPECT_EQ(parsed.table.users[0].drawCount, 3U);
    ASSERT_EQ(parsed.table.records.size(), 2U);
    EXPECT_EQ(parsed.table.records[0].user.lostCount, 4294967295U) << "a user entering later";
    EXPECT_EQ(parsed.table.records[1].user.winCount, 0U);

    // A fresh harness with nobody seated, so the counts read below can only come from the parsed
    // file.
    TableHarness replay(app);
    ASSERT_TRUE(replay.Start());
    replay.Frame().Play(parsed.table);
    // Moves virtual time on so that the records of the later users are played too.
    replay.Advance(100);
    EXPECT_EQ(CountsOf(replay, 0), (Counts{12, 5, 3}));
    EXPECT_EQ(CountsOf(replay, 1), (Counts{0, 4294967295U, 1}));
    EXPECT_EQ(CountsOf(replay, 2), (Counts{0, 0, 0}));
}

TEST(HarnessUserCounts, AUserLineWithoutCountsReadsAsBeforeAndBadCountsAreRefused) {
    const std::string head = "{\"type\":\"table\",\"version\":1,\"client\":\"Sample\",\"chairs\":3}\n";
    // A line with none of the three fields is valid, and each count becomes 0.
    const auto old = ParseTableFile(head + R"({"type":"user","chair":0,"name":"x","score":5,"status":2})"
                                           "\n");
    ASSERT_EQ(old.error, "");
    EXPECT_EQ(old.table.users[0].winCount, 0U);
    EXPECT_EQ(old.table.users[0].lostCount, 0U);
    EXPECT_EQ(old.table.users[0].drawCount, 0U);
    // Zero counts are left out when writing, so a file without them does not gain them by being
    // read and written again.
    EXPECT_EQ(orvanta::frame::WriteTableFile(old.table).find("\"win\""), std::string::npos)
        << "no count is written where there is none";
    // One value below zero, one just past the DWORD limit (2^32), one string and one fraction.
    // Each must give an error.
    for (const char* bad : {R"("win":-1)", R"("lost":4294967296)", R"("draw":"3")", R"("win":1.5)"}) {
        const auto parsed = ParseTableFile(
            head + R"({"type":"user","chair":0,"name":"x","score":5,"status":2,)" + bad + "}\n");
        EXPECT_NE(parsed.error, "") << bad;
        // A bad count drops the whole user, so no half-read entry is left in the table.
        EXPECT_TRUE(parsed.table.users.empty()) << bad;
    }
}

TEST(HarnessViewResize, TheViewTakesTheSizeAndLaysOutAgain) {
    Sample::CClientApp app;
    TableHarness harness(app);
    ASSERT_TRUE(harness.Start());
    // The new size is checked twice: in the window's client area and in the picture rendered from
    // it.
    harness.ResizeView(1300, 800);
    CRect client;
    harness.View()->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 1300);
    EXPECT_EQ(client.Height(), 800);
    EXPECT_EQ(harness.RenderView().Width(), 1300);
    // Goes smaller after larger, so a picture that could only grow would fail.
    harness.ResizeView(640, 480);
    EXPECT_EQ(harness.RenderView().Height(), 480);
}

} // namespace
