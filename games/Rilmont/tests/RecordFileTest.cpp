// Gomoku record files: the format's checks at every size, items refused by a replay, the engine's save,
// and the record dialog: opening, stepping, the list, the save up to the current step.
#include "GomokuRecordFile.h"
#include "RilmontTable.h"

#include "classlib/PlatformClock.h"

#include <filesystem>
#include <fstream>

namespace Rilmont::testing {
namespace {

// Builds a record file in memory: version in two low-first bytes, two zero bytes, four fixed bytes
// at offset 4, the item count low byte first at offset 8, then three bytes a move. The count
// follows the moves unless one is given, so a test can make count and length disagree. 0xFFFFFFFF
// stands for "not given" and cannot itself be asked for.
std::vector<BYTE> FileBytes(std::initializer_list<GomokuMove> moves, WORD version = 2,
                            DWORD count = 0xFFFFFFFF) {
    const DWORD n = count == 0xFFFFFFFF ? static_cast<DWORD>(moves.size()) : count;
    std::vector<BYTE> bytes = {
        BYTE(version), BYTE(version >> 8), 0, 0, 0x10, 0x20, 0x30, 0x40, BYTE(n), BYTE(n >> 8),
        BYTE(n >> 16), BYTE(n >> 24)};
    for (const GomokuMove& m : moves) {
        bytes.insert(bytes.end(), {m.x, m.y, m.colour});
    }
    return bytes;
}

// A file that cannot be opened gives an empty vector, so callers assert the size before they index
// into the bytes.
std::vector<BYTE> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators hand over raw bytes; formatted reading would skip those that look
    // like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary directory named after the running test, so it can only be made while a test runs, as
// a local or as a fixture member. It is deleted with the object.
class Folder {
public:
    Folder() {
        dir = std::filesystem::temp_directory_path() /
              ("rilmont_record_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that stopped before the destructor left behind, so no old file can
        // satisfy a check.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    // Replaces a file of the same name. The stream closes on return, so the bytes are on disk
    // before the caller can use the path.
    std::u16string Write(const std::string& name, const std::vector<BYTE>& bytes) const {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).u16string();
    }
    // Creates nothing: it serves for files that must be missing and for those the code under test
    // is to write.
    std::u16string Path(const std::string& name) const { return (dir / name).u16string(); }
    std::filesystem::path dir;
};

using BoardGame::RecordError;

// One move takes 12 + 3 * 1 = 15 bytes, and the cases sit on both sides of that. A file shorter
// than the header is a Format error, while a whole header whose count does not fit the file size
// is a Length error.
TEST(GomokuRecordFile, TheFormatIsCheckedAtEverySize) {
    Folder folder;
    std::vector<BYTE> one = FileBytes({{7, 7, 1}});
    std::vector<BYTE> shortByOne(one.begin(), one.end() - 1);
    std::vector<BYTE> longByOne = one;
    longByOne.push_back(0);
    std::vector<BYTE> header11 = FileBytes({});
    header11.pop_back();
    std::vector<BYTE> n1At14 = FileBytes({}, 2, 1);
    n1At14.insert(n1At14.end(), {7, 7});
    std::vector<BYTE> n1At16 = one;
    n1At16.push_back(0);
    // The moves field is the expected list size after loading; -1 marks a refused file.
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        RecordError error;
        int moves;
    } cases[] = {
        {"n 0 at 12 bytes", FileBytes({}), RecordError::None, 0},
        {"n 1 at 15 bytes", one, RecordError::None, 1},
        {"11 bytes", header11, RecordError::Format, -1},
        {"version 1", FileBytes({{7, 7, 1}}, 1), RecordError::Version, -1},
        {"version 3", FileBytes({}, 3), RecordError::Version, -1},
        {"n 1 at 14 bytes", n1At14, RecordError::Length, -1},
        {"n 1 at 16 bytes", n1At16, RecordError::Length, -1},
        {"one less", shortByOne, RecordError::Length, -1},
        {"one more", longByOne, RecordError::Length, -1},
        {"n beyond any file", FileBytes({}, 2, 0xFFFFFFFF - 1), RecordError::Length, -1},
    };
    for (const auto& c : cases) {
        const std::u16string path = folder.Write("case.ZFV", c.bytes);
        CDynamicArray<GomokuMove> moves;
        // A marker item put in before loading. A good file must replace it, even one with no
        // moves, and a refused file must leave it, hence the expected count of 1 for a negative
        // entry.
        moves.Add({1, 1, 1});
        EXPECT_EQ(LoadGomokuRecord(path.c_str(), moves), c.error) << c.what;
        EXPECT_EQ(moves.GetCount(), c.moves < 0 ? 1 : c.moves) << c.what;
    }
    CDynamicArray<GomokuMove> moves;
    EXPECT_EQ(LoadGomokuRecord(folder.Path("missing.ZFV").c_str(), moves), RecordError::Open);
}

// In these files the count agrees with the length, so the refusal comes from the items themselves
// or from there being more of them than the board has points.
TEST(GomokuRecordFile, ItemsThatDoNotReplayAndRecordsAboveTheBoardAreFormatErrors) {
    Folder folder;
    std::vector<BYTE> full = FileBytes({});
    // 226 still fits in the low byte of the count, so the three bytes above it stay zero.
    full[8] = 226;
    for (int i = 0; i < 226; ++i) {
        // The second % 15 keeps the last item on the board: i = 225 gives (0, 0), colour 2, not
        // row 15.
        full.insert(full.end(), {BYTE(i % 15), BYTE(i / 15 % 15), BYTE(1 + i % 2)});
    }
    // In order: x past the edge, y past the edge, colour 0, colour 3, the same point twice, and
    // 226 moves.
    const std::vector<std::vector<BYTE>> bad = {
        FileBytes({{15, 0, 1}}), FileBytes({{0, 15, 2}}),           FileBytes({{0, 0, 0}}),
        FileBytes({{0, 0, 3}}),  FileBytes({{3, 3, 1}, {3, 3, 2}}), full,
    };
    for (const auto& bytes : bad) {
        const std::u16string path = folder.Write("bad.ZFV", bytes);
        CDynamicArray<GomokuMove> moves;
        EXPECT_EQ(LoadGomokuRecord(path.c_str(), moves), RecordError::Format);
        // In the file with a repeated point the first item is good, yet it must not reach the
        // caller's list.
        EXPECT_EQ(moves.GetCount(), 0);
    }
    std::vector<BYTE> board = FileBytes({});
    // 225 = 15 * 15 is the largest record that loads. The loop visits each point once with
    // alternating colours.
    board[8] = 225;
    for (int i = 0; i < 225; ++i) {
        board.insert(board.end(), {BYTE(i % 15), BYTE(i / 15), BYTE(1 + i % 2)});
    }
    CDynamicArray<GomokuMove> moves;
    EXPECT_EQ(LoadGomokuRecord(folder.Write("full.ZFV", board).c_str(), moves), RecordError::None);
    EXPECT_EQ(moves.GetCount(), 225);
}

TEST(GomokuRecordFile, TheListLineCountsFromOne) {
    EXPECT_TRUE(MoveLine(GomokuMove{7, 7, ColourWhite}) == u"白 [ 8，8 ]");
    EXPECT_TRUE(MoveLine(GomokuMove{0, 14, ColourBlack}) == u"黑 [ 1，15 ]");
}

// The folder is built after the table's members and so is removed before the harness is torn down.
class EngineSave : public RilmontTable {
protected:
    Folder folder;
};

TEST_F(EngineSave, TheSaveButtonWritesVersionTwoAndEveryMoveWithoutAMessage) {
    StartGame(ME);
    ClickPoint(7, 7);
    // The server's record of the stone just clicked must not add a second move: with the reply
    // from the other chair the file holds two moves, 12 + 3 * 2 = 18 bytes.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 9, OTHER, ME)));
    const std::u16string path = folder.Path("game.ZFV");
    ModalLoop seen;
    // Has to be registered before the press, because the file dialog runs inside it. The handler
    // copies the loop's fields out so that they can be checked after the dialog has closed.
    harness.DuringNextModal([&](ModalLoop& loop) {
        seen.kind = loop.kind;
        seen.openFile = loop.openFile;
        seen.filter = loop.filter;
        seen.defaultExtension = loop.defaultExtension;
        seen.type = loop.type;
        loop.Choose(path.c_str());
    });
    Press(View().m_btSave);
    EXPECT_EQ(seen.kind, ModalKind::FileDialog);
    EXPECT_FALSE(seen.openFile);
    EXPECT_EQ(seen.filter, CString(u"五子棋棋谱文件 （*.ZFV）|*.ZFV||"));
    EXPECT_EQ(seen.defaultExtension, CString(u"ZFV"));
    EXPECT_EQ(seen.type, static_cast<UINT>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
    const std::vector<BYTE> bytes = ReadBytes(folder.dir / "game.ZFV");
    ASSERT_EQ(bytes.size(), 12u + 3 * 2);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), Bytes({2, 0, 0, 0}));
    // Puts the four bytes together low byte first, the order in which the count is stored too.
    const DWORD savedAt =
        DWORD(bytes[4]) | DWORD(bytes[5]) << 8 | DWORD(bytes[6]) << 16 | DWORD(bytes[7]) << 24;
    EXPECT_EQ(savedAt, static_cast<DWORD>(PlatformClock::Time())) << "the time of saving";
    // Count 2, then (7, 7) in colour 1 for the black chair and (8, 9) in colour 2.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 8, bytes.end()), Bytes({2, 0, 0, 0, 7, 7, 1, 8, 9, 2}));
    EXPECT_TRUE(ModalScript::Log().empty()) << "no message box";
}

TEST_F(EngineSave, AFileThatCannotBeCreatedShowsTheStopBox) {
    StartGame(ME);
    // The folder in the middle of this path is not made, so creating the file has to fail.
    const std::u16string path = folder.Path("no-such-folder/game.ZFV");
    ModalLoop box;
    harness.DuringNextModal([&](ModalLoop& loop) {
        // The message box follows the file dialog, so its handler is registered from inside the
        // first one, before the choice lets the save go on.
        harness.DuringNextModal([&](ModalLoop& inner) {
            box.kind = inner.kind;
            box.text = inner.text;
            box.type = inner.type;
            inner.End(IDOK);
        });
        loop.Choose(path.c_str());
    });
    Press(View().m_btSave);
    EXPECT_EQ(box.kind, ModalKind::MessageBox);
    EXPECT_EQ(box.text, CString(u"无法创建文件，棋谱保存失败！"));
    EXPECT_EQ(box.type & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
}

class RecordDialogTest : public RilmontTable {
protected:
    CRecordDialog& Dialog() { return View().m_recordDialog; }
    // Colours alternate from black, so the move at list line n has colour 1 for even n and 2 for
    // odd n. This only writes the file; Open loads it.
    std::u16string TenMoves() {
        return folder.Write("ten.ZFV", FileBytes({{7, 7, 1},
                                                  {8, 8, 2},
                                                  {6, 6, 1},
                                                  {9, 9, 2},
                                                  {5, 5, 1},
                                                  {7, 8, 2},
                                                  {4, 4, 1},
                                                  {3, 3, 2},
                                                  {10, 10, 1},
                                                  {2, 2, 2}}));
    }
    // Answers the file dialog that the open command brings up. The record dialog must already be
    // showing, and the handler must be in place before the command goes out.
    void Open(const std::u16string& path) {
        harness.DuringNextModal([&](ModalLoop& loop) {
            EXPECT_TRUE(loop.openFile);
            loop.Choose(path.c_str());
        });
        Command(BoardGame::IDC_RECORD_OPEN);
    }
    void Command(UINT id) {
        Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        harness.Advance(0);
    }
    void Select(int line) {
        Dialog().MoveListBox().SetCurSel(line);
        Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(BoardGame::IDC_RECORD_LIST, LBN_SELCHANGE), 0);
        harness.Advance(0);
    }
    Folder folder;
};

TEST_F(RecordDialogTest, ItOpensOnTheRunningGameAndAFileStartsOnAnEmptyBoard) {
    StartGame(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME)));
    Press(View().m_btRecord);
    ASSERT_TRUE(Shown(Dialog()));
    CString title;
    Dialog().GetWindowText(title);
    EXPECT_EQ(title, CString(u"五子棋棋谱："));
    // The dialog starts at the end of the running game, here its single stone.
    EXPECT_EQ(Dialog().CurrentStep(), 1);
    EXPECT_EQ(Dialog().BoardView().Cell(7, 7).colour, ColourBlack);
    EXPECT_EQ(Dialog().BoardView().ClickMask(), 0) << "never clickable";
    Open(TenMoves());
    EXPECT_EQ(Dialog().CurrentStep(), 0);
    EXPECT_EQ(Dialog().LoadedMoves().GetCount(), 10);
    EXPECT_EQ(Dialog().BoardView().Cell(7, 7).colour, ColourEmpty) << "cleared on load";
    EXPECT_EQ(Dialog().MoveListBox().GetCount(), 10);
    CString line;
    Dialog().MoveListBox().GetText(1, line);
    EXPECT_EQ(line, CString(u"白 [ 9，9 ]"));
    EXPECT_EQ(Engine().Model().GetMoveCount(), 1) << "the engine's model is not the dialog's";
    const ViewImage shot = harness.RenderWindow(Dialog());
    if (const char* folderName = std::getenv("RILMONT_SCREENSHOTS")) {
        shot.Save(std::string(folderName) + "/record-dialog.png");
    }
}

TEST_F(RecordDialogTest, StepsAndTheListMoveThroughTheRecord) {
    Press(View().m_btRecord);
    Open(TenMoves());
    Select(4);
    EXPECT_EQ(Dialog().CurrentStep(), 5);
    EXPECT_EQ(Dialog().BoardView().Cell(5, 5).colour, ColourBlack);
    EXPECT_EQ(Dialog().BoardView().LastMove(), CPoint(5, 5));
    // Going back from step 5 to step 2 takes off moves 5, 4 and 3; (6, 6) was move 3 and must be
    // empty again.
    Select(1);
    EXPECT_EQ(Dialog().CurrentStep(), 2) << "three moves taken back";
    EXPECT_EQ(Dialog().BoardView().Cell(6, 6).colour, ColourEmpty);
    Command(BoardGame::IDC_RECORD_NEXT);
    EXPECT_EQ(Dialog().CurrentStep(), 3);
    EXPECT_EQ(Dialog().BoardView().Cell(6, 6).number, 3);
    Command(BoardGame::IDC_RECORD_PREVIOUS);
    EXPECT_EQ(Dialog().CurrentStep(), 2);
    Command(BoardGame::IDC_RECORD_LAST);
    EXPECT_EQ(Dialog().CurrentStep(), 10);
    EXPECT_FALSE(Enabled(*Dialog().Button(BoardGame::IDC_RECORD_NEXT)));
    Command(BoardGame::IDC_RECORD_FIRST);
    EXPECT_EQ(Dialog().CurrentStep(), 0);
    EXPECT_FALSE(Enabled(*Dialog().Button(BoardGame::IDC_RECORD_PREVIOUS)));
    // Step 0 is before the first move, so no line is selected.
    EXPECT_EQ(Dialog().MoveListBox().GetCurSel(), -1);
}

TEST_F(RecordDialogTest, TheSaveWritesTheMovesUpToTheCurrentStep) {
    Press(View().m_btRecord);
    Open(TenMoves());
    Select(2);
    ASSERT_EQ(Dialog().CurrentStep(), 3);
    const std::u16string out = folder.Path("three.ZFV");
    harness.DuringNextModal([&](ModalLoop& loop) {
        EXPECT_FALSE(loop.openFile);
        loop.Choose(out.c_str());
    });
    Command(BoardGame::IDC_RECORD_SAVE);
    const std::vector<BYTE> bytes = ReadBytes(folder.dir / "three.ZFV");
    ASSERT_EQ(bytes.size(), 12u + 9);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 8, bytes.end()),
              Bytes({3, 0, 0, 0, 7, 7, 1, 8, 8, 2, 6, 6, 1}));
}

TEST_F(RecordDialogTest, ARefusedFileShowsItsMessageAndKeepsTheDialog) {
    Press(View().m_btRecord);
    Open(TenMoves());
    Select(3);
    // The second item repeats a point, so the file fails only after its first item has been read.
    const std::u16string bad = folder.Write("bad.ZFV", FileBytes({{3, 3, 1}, {3, 3, 2}}));
    CString text;
    harness.DuringNextModal([&](ModalLoop& loop) {
        harness.DuringNextModal([&](ModalLoop& box) {
            text = box.text;
            box.End(IDOK);
        });
        loop.Choose(bad.c_str());
    });
    // Sent directly and not through Open, whose handler answers the file dialog alone; here a
    // message box follows it.
    Command(BoardGame::IDC_RECORD_OPEN);
    EXPECT_EQ(text, CString(u"棋谱文件格式错误，棋谱打开失败！"));
    EXPECT_EQ(Dialog().CurrentStep(), 4);
    EXPECT_EQ(Dialog().LoadedMoves().GetCount(), 10);
}

} // namespace
} // namespace Rilmont::testing
