/*
 * Checks the record format from both sides against real files in a temporary folder. Round trips
 * write with WriteRecordFile and look at the raw bytes before reading back, while malformed files
 * are assembled byte by byte, past the writer. The item structs stand in for the games' moves and
 * give the templates sizes of 6 and 3 bytes. Besides the returned error, the tests watch that a
 * refused file leaves the caller's array as it was.
 */
#include "BoardGame/RecordFile.h"

#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace BoardGame;

#pragma pack(push, 1)
// Six bytes, with captured at offset 4; in the file, the second item's captured therefore starts
// at 12 + 6 + 4 = 22.
struct GoItem {
    BYTE x, y, colour, padding;
    WORD captured;
};
struct GomokuItem {
    BYTE x, y, colour;
};
#pragma pack(pop)

class RecordFileTest : public ::testing::Test {
protected:
    // Seed and test name together give each test its own folder, so tests do not meet in the same
    // game.rec.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("boardgame_record_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / "game.rec").u16string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void WriteBytes(const std::vector<BYTE>& bytes) {
        std::ofstream out(m_dir / "game.rec", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<BYTE> ReadBytes() {
        std::ifstream in(m_dir / "game.rec", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lays the header out low byte first. The time bytes 1, 2, 3, 4 are arbitrary, because the
    // reader does not look at them.
    static std::vector<BYTE> Header(WORD version, DWORD count) {
        return {BYTE(version),     BYTE(version >> 8), 0, 0, 1, 2, 3, 4, BYTE(count), BYTE(count >> 8),
                BYTE(count >> 16), BYTE(count >> 24)};
    }
    LPCWSTR Path() const { return m_path.c_str(); }

    std::filesystem::path m_dir;
    std::u16string m_path;
};

// Generic in the item type, so one check serves both games and leaves only the format checks to
// decide.
constexpr auto AcceptAll = [](const auto*, DWORD) { return true; };

TEST_F(RecordFileTest, GoMovesRoundTripWithHeaderAndExactLength) {
    GoItem moves[2] = {{3, 15, 1, 0, 0}, {4, 4, 2, 0, 2}};
    ASSERT_TRUE(WriteRecordFile(Path(), GoRecordVersion, moves, 2));
    const auto bytes = ReadBytes();
    ASSERT_EQ(bytes.size(), 12u + 12u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(bytes[12], 3);
    EXPECT_EQ(bytes[13], 15);
    EXPECT_EQ(bytes[22], 2);

    CDynamicArray<GoItem> read;
    ASSERT_EQ(ReadRecordFile(Path(), GoRecordVersion, read, AcceptAll), RecordError::None);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read[1].captured, 2);
    EXPECT_EQ(read[0].y, 15);
}

TEST_F(RecordFileTest, TheHeaderTakesTheClocksSecondsSince1970) {
    PlatformClock::UseVirtualTime();
    PlatformClock::SetVirtualLocalTime(SYSTEMTIME{2026, 12, 0, 27, 6, 0, 5, 0});
    const LONGLONG now = PlatformClock::Time();
    GomokuItem move{7, 7, 1};
    const bool written = WriteRecordFile(Path(), GomokuRecordVersion, &move, 1);
    // Real time is restored before the first assertion, because a failing ASSERT leaves the test
    // at once and would keep the virtual clock for the tests after it.
    PlatformClock::UseRealTime();
    ASSERT_TRUE(written);
    const auto bytes = ReadBytes();
    ASSERT_EQ(bytes.size(), 15u);
    // Puts the time field together from its low byte up, independent of the struct's layout.
    const DWORD saved =
        DWORD(bytes[4]) | DWORD(bytes[5]) << 8 | DWORD(bytes[6]) << 16 | DWORD(bytes[7]) << 24;
    EXPECT_EQ(saved, static_cast<DWORD>(now));
    EXPECT_GT(now, 1'798'000'000); // late December 2026 in any time zone
}

TEST_F(RecordFileTest, GomokuMovesRoundTripAtThreeBytes) {
    GomokuItem moves[3] = {{7, 7, 1}, {8, 8, 2}, {14, 0, 1}};
    ASSERT_TRUE(WriteRecordFile(Path(), GomokuRecordVersion, moves, 3));
    EXPECT_EQ(ReadBytes().size(), 12u + 9u);
    CDynamicArray<GomokuItem> read;
    ASSERT_EQ(ReadRecordFile(Path(), GomokuRecordVersion, read, AcceptAll), RecordError::None);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read[2].x, 14);
}

// A header with count 0 is a complete record; no item is read and the array ends up empty.
TEST_F(RecordFileTest, EmptyRecordAtTwelveBytes) {
    WriteBytes(Header(1, 0));
    CDynamicArray<GoItem> read;
    EXPECT_EQ(ReadRecordFile(Path(), GoRecordVersion, read, AcceptAll), RecordError::None);
    EXPECT_EQ(read.GetCount(), 0);
}

// One malformed file with the version and item size it is read as; itemSize selects the struct in
// the loop below.
struct BadFile {
    const char* name;
    std::vector<BYTE> bytes;
    WORD version;
    UINT itemSize;
    RecordError expected;
};

// The right lengths for one move are 18 bytes for Go and 15 for Gomoku, and the cases lie one byte
// to either side. For the overflowing count the file has 18 bytes, which a careless 32-bit product
// must not match. The item added before each read shows that nothing was replaced.
TEST_F(RecordFileTest, FormatChecksLeaveTheMovesUnchanged) {
    auto with = [](std::vector<BYTE> bytes, std::size_t extra) {
        bytes.resize(bytes.size() + extra, 0);
        return bytes;
    };
    const std::vector<BadFile> cases = {
        {"eleven bytes", with({}, 11), 1, 6, RecordError::Format},
        {"go file read as gomoku", Header(1, 0), 2, 3, RecordError::Version},
        {"gomoku file read as go", Header(2, 0), 1, 6, RecordError::Version},
        {"go n=1 at 17 bytes", with(Header(1, 1), 5), 1, 6, RecordError::Length},
        {"go n=1 at 19 bytes", with(Header(1, 1), 7), 1, 6, RecordError::Length},
        {"gomoku n=1 at 14 bytes", with(Header(2, 1), 2), 2, 3, RecordError::Length},
        {"gomoku n=1 at 16 bytes", with(Header(2, 1), 4), 2, 3, RecordError::Length},
        {"count overflowing the length", with(Header(1, 0xFFFFFFFF), 6), 1, 6, RecordError::Length},
    };
    for (const auto& c : cases) {
        WriteBytes(c.bytes);
        if (c.itemSize == 6) {
            CDynamicArray<GoItem> read;
            read.Add({1, 1, 1, 0, 0});
            EXPECT_EQ(ReadRecordFile(Path(), c.version, read, AcceptAll), c.expected) << c.name;
            EXPECT_EQ(read.GetCount(), 1) << c.name;
        } else {
            CDynamicArray<GomokuItem> read;
            read.Add({1, 1, 1});
            EXPECT_EQ(ReadRecordFile(Path(), c.version, read, AcceptAll), c.expected) << c.name;
            EXPECT_EQ(read.GetCount(), 1) << c.name;
        }
    }
}

TEST_F(RecordFileTest, MissingFileAndRefusedItems) {
    CDynamicArray<GoItem> read;
    const std::u16string missing = (m_dir / "none.rec").u16string();
    EXPECT_EQ(ReadRecordFile(missing.c_str(), GoRecordVersion, read, AcceptAll), RecordError::Open);

    // The writer does not look at the items, so x = 19 reaches the file and the format checks
    // pass. Only the caller's check refuses it, and that is reported as Format too.
    GoItem moves[1] = {{19, 0, 1, 0, 0}};
    ASSERT_TRUE(WriteRecordFile(Path(), GoRecordVersion, moves, 1));
    auto onBoard = [](const GoItem* items, DWORD n) {
        for (DWORD i = 0; i < n; ++i) {
            if (items[i].x > 18) {
                return false;
            }
        }
        return true;
    };
    EXPECT_EQ(ReadRecordFile(Path(), GoRecordVersion, read, onBoard), RecordError::Format);
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_TRUE(CString(RecordErrorText(RecordError::Format)) == u"棋谱文件格式错误，棋谱打开失败！");
}

// Writing creates the file but not its folders, so the open fails and false comes back.
TEST_F(RecordFileTest, WritingIntoAMissingFolderFails) {
    GoItem moves[1] = {{0, 0, 1, 0, 0}};
    const std::u16string bad = (m_dir / "no" / "such" / "game.rec").u16string();
    EXPECT_FALSE(WriteRecordFile(bad.c_str(), GoRecordVersion, moves, 1));
}

TEST(ScoreSheetTest, NameCopiesKeepATerminator) {
    auto sheet = ZeroedRecord<ScoreSheet>();
    // Of 40 characters 31 are kept: index 30 holds the last one and index 31 the terminator.
    std::u16string longName(40, u'棋');
    CopyName(sheet.name[0], longName.c_str());
    EXPECT_EQ(sheet.name[0][30], u'棋');
    EXPECT_EQ(sheet.name[0][31], 0);
    CopyName(sheet.name[1], u"白方");
    EXPECT_EQ(std::u16string(sheet.name[1]), u"白方");
    // A null name must also wipe the name copied just before.
    CopyName(sheet.name[1], nullptr);
    EXPECT_EQ(sheet.name[1][0], 0);
}

} // namespace
