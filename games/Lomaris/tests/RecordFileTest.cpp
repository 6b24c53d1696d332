// Record files: the bytes written, a round trip, and every malformed file refused with its text and
// nothing changed.
#include "CClientEngine.h"
#include "CRecordHeader.h"
#include "classlib/PlatformClock.h"
#include "classlib/WideText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Lomaris {
namespace {

// GoogleTest builds a new fixture for each test, so each gets its own temporary directory and no
// test sees the files of another.
class RecordFile : public ::testing::Test {
protected:
    std::u16string PathOf(const char* name) const {
        // The path is widened byte by byte into UTF-16 code units, which holds for ASCII paths;
        // ReadBytes and WriteBytes narrow it back the same way.
        const std::string path = dir.path().toStdString() + "/" + name;
        return std::u16string(path.begin(), path.end());
    }
    std::vector<BYTE> ReadBytes(const std::u16string& path) const {
        // A file that cannot be opened gives an empty vector, just as an empty file does; the test
        // for refused saves relies on this.
        std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::u16string& path, const std::vector<BYTE>& bytes) const {
        std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void Fill(CDynamicArray<ChessMove>& moves, std::initializer_list<ChessMove> list) {
        moves.RemoveAll();
        for (const ChessMove& move : list) {
            moves.Add(move);
        }
    }
    // A game of two moves, used as the good file that other cases are cut from: 150 header bytes
    // and 2 * 4 move bytes make 158.
    std::vector<BYTE> SavedGame() {
        CRecordHeader header;
        header.SetRedChair(1);
        header.SetPlayerName(0, u"江南棋客");
        header.SetPlayerName(1, u"小楼听雨");
        CDynamicArray<ChessMove> moves;
        Fill(moves, {{1, 7, 4, 7}, {1, 2, 1, 5}});
        EXPECT_TRUE(header.SaveRecordFile(PathOf("game.ZKH").c_str(), moves));
        return ReadBytes(PathOf("game.ZKH"));
    }

    QTemporaryDir dir;
};

TEST_F(RecordFile, TheBytesWrittenAndReadBack) {
    // Only the year and month of this reading are compared with the saved time, so the moment that
    // passes before the save does not matter.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::vector<BYTE> bytes = SavedGame();
    ASSERT_EQ(bytes.size(), 158U);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 2);
    // Two-byte values are stored low byte first, so the second byte is shifted up by eight.
    EXPECT_EQ(bytes[4] | bytes[5] << 8, now.wYear);
    EXPECT_EQ(bytes[20], 1);
    // Each name takes 32 code units or 64 bytes: the first starts at 22, the second at 22 + 64 =
    // 86, and the moves at 86 + 64 = 150.
    EXPECT_EQ(bytes[22] | bytes[23] << 8, u'江');
    EXPECT_EQ(bytes[86] | bytes[87] << 8, u'小');
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 150, bytes.end()),
              (std::vector<BYTE>{1, 7, 4, 7, 1, 2, 1, 5}));

    CRecordHeader loaded;
    CDynamicArray<ChessMove> moves;
    ASSERT_TRUE(loaded.LoadRecordFile(PathOf("game.ZKH").c_str(), moves));
    ASSERT_EQ(moves.GetCount(), 2);
    EXPECT_EQ(moves[1].y1, 5);
    EXPECT_EQ(loaded.RedChair(), 1);
    EXPECT_EQ(std::u16string(loaded.Name(1)), u"小楼听雨");
    EXPECT_EQ(loaded.Time().wMonth, now.wMonth);
    EXPECT_EQ(loaded.Time().wYear, now.wYear);
}

TEST_F(RecordFile, AnEmptyGameIsExactlyTheHeader) {
    CRecordHeader header;
    header.SetRedChair(0);
    CDynamicArray<ChessMove> moves;
    ASSERT_TRUE(header.SaveRecordFile(PathOf("empty.ZKH").c_str(), moves));
    EXPECT_EQ(ReadBytes(PathOf("empty.ZKH")).size(), 150U);
    // The list holds a move before the load, so a count of zero afterwards shows that loading
    // replaces the list and does not append to it.
    Fill(moves, {{0, 0, 0, 1}});
    ASSERT_TRUE(header.LoadRecordFile(PathOf("empty.ZKH").c_str(), moves));
    EXPECT_EQ(moves.GetCount(), 0);
}

TEST_F(RecordFile, NoRedChairOrNoFolderWritesNothing) {
    CRecordHeader header;
    const CDynamicArray<ChessMove> none;
    // No red chair has been set on this header, so the save is refused before it leaves any bytes
    // behind.
    EXPECT_FALSE(header.SaveRecordFile(PathOf("none.ZKH").c_str(), none));
    EXPECT_TRUE(ReadBytes(PathOf("none.ZKH")).empty());
    // The chairs are 0 and 1, so 2 is the first number out of range.
    header.SetRedChair(2);
    EXPECT_FALSE(header.SaveRecordFile(PathOf("none.ZKH").c_str(), none));
    // The chair is valid again, so this failure comes from the missing folder alone and the text
    // checked below belongs to it.
    header.SetRedChair(0);
    EXPECT_FALSE(header.SaveRecordFile(PathOf("missing/none.ZKH").c_str(), none));
    EXPECT_EQ(std::u16string(header.FailureText()), u"无法创建文件，棋谱保存失败！");
}

TEST_F(RecordFile, ALongNameKeepsItsTerminator) {
    CRecordHeader header;
    // Of the 40 characters 31 are kept, as the 32nd code unit of the field is needed for the
    // terminator.
    const std::u16string longName(40, u'名');
    header.SetPlayerName(0, longName.c_str());
    // Chair 2 does not exist; setting its name must leave the name of chair 1 empty.
    header.SetPlayerName(2, u"无");
    EXPECT_EQ(std::u16string(header.Name(0)), std::u16string(31, u'名'));
    EXPECT_EQ(std::u16string(header.Name(1)), u"");
}

// One damaged copy of the saved game. The changes are applied in the order of the fields: cut to
// size, add zero bytes, then overwrite one byte.
struct BadFile {
    const char* name;
    int size;   // bytes kept of the saved game, -1 all
    int extra;  // bytes added
    int offset; // a byte changed, -1 none
    BYTE value;
    const char16_t* text;
};

TEST_F(RecordFile, MalformedFilesAreRefusedWithTheirText) {
    // 149 is one byte short of a header. 154 is a header and one whole move, still refused, so a
    // length that fits whole moves is not enough. Offset 20 holds the red chair, where 2 is out of
    // range.
    const BadFile cases[] = {
        {"short", 149, 0, -1, 0, u"棋谱文件格式错误，棋谱打开失败！"},
        {"version", -1, 0, 0, 2, u"棋谱文件版本错误，棋谱打开失败！"},
        {"longer", -1, 1, -1, 0, u"棋谱文件长度错误，棋谱打开失败！"},
        {"truncated", 154, 0, -1, 0, u"棋谱文件长度错误，棋谱打开失败！"},
        {"redchair", -1, 0, 20, 2, u"棋谱文件格式错误，棋谱打开失败！"},
    };
    const std::vector<BYTE> good = SavedGame();
    for (const BadFile& c : cases) {
        std::vector<BYTE> bytes = good;
        if (c.size >= 0) {
            bytes.resize(static_cast<size_t>(c.size));
        }
        bytes.insert(bytes.end(), static_cast<size_t>(c.extra), 0);
        if (c.offset >= 0) {
            bytes[static_cast<size_t>(c.offset)] = c.value;
        }
        WriteBytes(PathOf(c.name), bytes);
        CRecordHeader header;
        CDynamicArray<ChessMove> moves;
        // One move is put in first, so that a count of 1 after the refusal shows the caller's list
        // was left alone.
        Fill(moves, {{0, 0, 0, 1}});
        EXPECT_FALSE(header.LoadRecordFile(PathOf(c.name).c_str(), moves)) << c.name;
        EXPECT_EQ(std::u16string(header.FailureText()), c.text) << c.name;
        EXPECT_EQ(moves.GetCount(), 1) << c.name;
        // 0xFFFF is the value of a header whose red chair was never set, so the refused file left
        // nothing in it.
        EXPECT_EQ(header.RedChair(), 0xFFFF) << c.name;
    }
    CRecordHeader header;
    CDynamicArray<ChessMove> moves;
    EXPECT_FALSE(header.LoadRecordFile(PathOf("absent.ZKH").c_str(), moves));
    EXPECT_EQ(std::u16string(header.FailureText()), u"无法打开文件，棋谱打开失败！");
}

TEST(ProposedRecordName, NamesTheGameByItsPlayersAndDay) {
    EXPECT_EQ(ProposedRecordName(u"江南", u"小楼", 3, 7), u"江南_小楼_03_07.ZKH");
    // Slashes, backslashes and control characters are dropped from the names, not replaced, while
    // month and day are padded to two digits.
    EXPECT_EQ(ProposedRecordName(u"a/b\\c", u"d\te\x01", 12, 25), u"abc_de_12_25.ZKH");
}

} // namespace
} // namespace Lomaris
