// Records leave the program byte for byte: their padding must be zero, never what memory held.
#include "QtTestEnvironment.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

using orvanta::testing::TableHarness;

namespace {

// A record of natural alignment with padding after its first member and at its end.
struct PaddedRecord {
    // The four-byte alignment of `value` sets the layout: `kind` at byte 0, padding at 1 to 3,
    // `value` at 4 to 7, `chair` at 8 and 9, padding at 10 and 11.
    BYTE kind;
    DWORD value;
    WORD chair;
};
// The mask and the byte lists below are written out for this 12-byte layout; another packing must
// stop the build rather than fail them one by one.
static_assert(sizeof(PaddedRecord) == 12);

// The record as `PaddedRecord record{}` may leave it: members zero, padding as memory had it.
PaddedRecord* DirtyRecordIn(unsigned char (&storage)[sizeof(PaddedRecord)]) {
    // The fill comes before the placement new, so that the padding holds 0xBE when the members are
    // set.
    std::memset(storage, 0xBE, sizeof storage);
    // No parentheses or braces here: `PaddedRecord()` would zero the storage, padding included,
    // and the record would no longer be dirty.
    auto* record = new (storage) PaddedRecord;
    record->kind = 1;
    record->value = 2;
    record->chair = 3;
    return record;
}

TEST(RecordPadding, ZeroedRecordZeroesEveryByte) {
    const PaddedRecord record = ZeroedRecord<PaddedRecord>();
    for (unsigned char byte : orvanta::BytesWithoutPadding(record)) {
        EXPECT_EQ(byte, 0);
    }
    // Where copies go member by member, padding may change on the way into `record`, so it is
    // checked only where it survives. -1 means no dirty byte was found.
    if (orvanta::PaddingSurvivesCopies) {
        EXPECT_EQ(orvanta::FirstDirtyPadding<PaddedRecord>(&record), -1);
    }
}

TEST(RecordPadding, IsKnownWhereTheCompilerTellsIt) {
    if (!orvanta::PaddingKnown) {
        GTEST_SKIP() << "this compiler cannot tell padding from members";
    }
    const auto mask = orvanta::PaddingMask<PaddedRecord>();
    // True marks padding: bytes 1 to 3 after `kind`, and 10 and 11 after `chair`.
    const bool expected[] = {false, true, true, true, false, false, false, false, false, false, true, true};
    for (std::size_t i = 0; i < sizeof expected; ++i) {
        EXPECT_EQ(mask[i], expected[i]) << "byte " << i;
    }
}

class RecordPaddingAtTheTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test meets a harness that
        // was not started.
        if (!orvanta::PaddingKnown) {
            GTEST_SKIP() << "this compiler cannot tell padding from members";
        }
        ASSERT_TRUE(harness.Start());
        harness.SetMe(0);
    }
    // An optimising compiler copies records member by member: there a dirty padding byte shows nothing.
    static bool CanTellHowARecordWasBuilt() { return orvanta::PaddingSurvivesCopies; }

    // Declared before the harness, which is built from it, and so destroyed after it.
    Sample::CClientApp app;
    TableHarness harness{app};
};

TEST_F(RecordPaddingAtTheTable, ADirtyRecordLeavesWithZeroPaddingInEveryBuild) {
    // A plain char array may start at an odd address; the record needs the alignment of its DWORD.
    alignas(PaddedRecord) unsigned char storage[sizeof(PaddedRecord)];
    PaddedRecord* dirty = DirtyRecordIn(storage);
    if (CanTellHowARecordWasBuilt()) {
        // Passes if the call raises exactly one non-fatal failure containing this text. Byte 1 is
        // the first padding byte.
        EXPECT_NONFATAL_FAILURE(harness.Engine()->SendSocketData(7, dirty, sizeof *dirty),
                                "sub-command 7 with padding byte 1 not zero");
    } else {
        harness.Engine()->SendSocketData(7, dirty, sizeof *dirty);
    }
    ASSERT_EQ(harness.Sent().size(), 1U);
    // The record is sent in spite of the failure. Members 1, 2 and 3 stand low byte first at bytes
    // 0, 4 and 8, and each 0xBE between them has become 0.
    EXPECT_EQ(harness.Sent()[0].data, (std::vector<BYTE>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
    const auto table = harness.Frame().Session();
    ASSERT_FALSE(table.records.empty());
    EXPECT_EQ(table.records.back().data, harness.Sent()[0].data) << "and so does the table file";
}

TEST_F(RecordPaddingAtTheTable, ADirtyRecordFromATestIsRefusedLoudly) {
    if (!CanTellHowARecordWasBuilt()) {
        GTEST_SKIP() << "an optimising build copies records member by member";
    }
    alignas(PaddedRecord) unsigned char storage[sizeof(PaddedRecord)];
    const PaddedRecord& dirty = *DirtyRecordIn(storage);
    // Starts as true, so that the false expected below must come from DeliverGame itself.
    bool delivered = true;
    EXPECT_NONFATAL_FAILURE(delivered = harness.DeliverGame(Sample::SUB_S_TURN, dirty),
                            "sub-command 100 with padding byte 1 not zero");
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(harness.Frame().Session().records.empty()) << "nothing reached the client";
}

TEST_F(RecordPaddingAtTheTable, AZeroedRecordPassesUntouched) {
    auto record = ZeroedRecord<PaddedRecord>();
    // Setting a member after the zeroing writes byte 0 alone; the padding stays zero and the log
    // must not mention it.
    record.kind = 9;
    EXPECT_TRUE(harness.Engine()->SendSocketData(7, &record, sizeof record));
    EXPECT_TRUE(harness.Engine()->SendUserReady(&record, sizeof record));
    ASSERT_EQ(harness.Sent().size(), 2U);
    EXPECT_EQ(harness.Sent()[0].data[0], 9);
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("padding"), std::string::npos) << line;
    }
}

} // namespace

namespace {

TEST_F(RecordPaddingAtTheTable, ATypedRecordReachesTheClientAsItsBytes) {
    auto record = ZeroedRecord<PaddedRecord>();
    record.kind = 4;
    record.chair = 2;
    harness.DeliverGame(Sample::SUB_S_NOTICE, record);
    const auto table = harness.Frame().Session();
    ASSERT_EQ(table.records.size(), 1U);
    // `kind` 4 is byte 0, the untouched `value` is bytes 4 to 7, and `chair` 2 is byte 8.
    EXPECT_EQ(table.records[0].data, (std::vector<BYTE>{4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

} // namespace
