// The record dialog's shared part over a Gomoku-shaped game (3-byte moves, a byte step, a model that
// saves up to the step, ClearBoard on opening): the move list lines, opening, the step limit, the list
// selection, the take-over of the running game and saving. Go's side is tested through Ostrel's dialog.
#include "BoardGame/CRecordDialogBase.h"

#include "classlib/ModalScript.h"
#include "tests/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace BoardGame;

#pragma pack(push, 1)
struct SmallMove {
    BYTE x, y, colour;
};
#pragma pack(pop)

constexpr int Side = 15;

// A 15 x 15 model that places on empty points only.
class SmallModel {
public:
    void ClearGame() {
        std::fill(std::begin(m_board), std::end(m_board), BYTE{0});
        std::fill(std::begin(m_numbers), std::end(m_numbers), BYTE{0});
        m_moves.clear();
    }
    // Returns the number of the new move, counted from 1, or 0 when the point is off the board or
    // taken. The bounds are tested first so that the index x * 15 + y stays inside the array. At
    // most 225 moves fit, so the number never outgrows its byte.
    BYTE PlaceStone(BYTE x, BYTE y, BYTE colour) {
        if (x >= Side || y >= Side || m_board[x * Side + y] != 0) {
            return 0;
        }
        m_moves.push_back({x, y, colour});
        m_board[x * Side + y] = colour;
        m_numbers[x * Side + y] = static_cast<BYTE>(m_moves.size());
        return static_cast<BYTE>(m_moves.size());
    }
    // All or nothing: asking for more moves than were played changes nothing and returns false.
    bool TakeBackMoves(WORD n) {
        if (n > m_moves.size()) {
            return false;
        }
        for (; n > 0; --n) {
            m_board[m_moves.back().x * Side + m_moves.back().y] = 0;
            m_moves.pop_back();
        }
        return true;
    }
    const BYTE* GetBoard() const { return m_board; }
    const BYTE* GetMoveNumbers() const { return m_numbers; }
    const SmallMove* GetMoves() const { return m_moves.data(); }
    WORD GetMoveCount() const { return static_cast<WORD>(m_moves.size()); }

private:
    BYTE m_board[Side * Side]{};
    BYTE m_numbers[Side * Side]{};
    std::vector<SmallMove> m_moves;
};

// A board window that keeps what it was told.
class SmallBoard : public CWnd {
public:
    // The point (255, 255) stands for no last-move mark, as it lies on no board. The counter lets
    // a test tell a clearing from a board that was merely overwritten with zeros.
    void ClearBoard() {
        ++clears;
        std::fill(std::begin(cells), std::end(cells), BYTE{0});
        last = CPoint(255, 255);
    }
    // Drops the mark as well, so a mark seen afterwards was set by a later SetLastMove.
    void SetBoard(const BYTE* colours, const BYTE*) {
        std::copy(colours, colours + Side * Side, cells);
        last = CPoint(255, 255);
    }
    // Keeps the numbers in the order of the calls, which shows whether stones were added one by
    // one.
    void AddStone(BYTE x, BYTE y, BYTE colour, WORD number) {
        cells[x * Side + y] = colour;
        added.push_back(number);
    }
    void SetLastMove(BYTE x, BYTE y) { last = CPoint(x, y); }
    CSize PictureSize() const { return {200, 200}; }

    BYTE cells[Side * Side]{};
    CPoint last{255, 255};
    int clears = 0;
    std::vector<WORD> added;
};

// A function-local static is built on first use, so the registration below can call this during
// static initialisation. The final false selects saving from the model up to the current step.
// With these eight buttons and a gap margin of 40, the row's gap is (cw - 8 * bw - 40) / 9.
const RecordDialogStyle& SmallStyle() {
    static const RecordDialogStyle style{
        u"五子棋棋谱：",
        {
            {IDC_RECORD_OPEN, 171, RecordButtonRule::Always},
            {IDC_RECORD_SAVE, 177, RecordButtonRule::Always},
            {IDC_RECORD_CURRENT, 175, RecordButtonRule::Always},
            {IDC_RECORD_FIRST, 168, RecordButtonRule::AfterFirst},
            {IDC_RECORD_PREVIOUS, 179, RecordButtonRule::AfterFirst},
            {IDC_RECORD_NEXT, 170, RecordButtonRule::BeforeLast},
            {IDC_RECORD_LAST, 169, RecordButtonRule::BeforeLast},
            {IDCANCEL, 178, RecordButtonRule::Always},
        },
        40,
        26,
        {27, 29},
        {40, 33},
        {74, 12},
        GomokuRecordVersion,
        u"ZFV",
        u"五子棋棋谱文件 （*.ZFV）|*.ZFV||",
        false,
    };
    return style;
}

// Registered before main runs, so the template exists when a test opens the dialog.
const DialogTemplate::Registration smallTemplate(IDD_RECORD, RecordDialogTemplate(SmallStyle()));

// The byte as step type is what limits a loaded file to 255 moves. The flag acceptFiles takes the
// place of a replay check, so that a test can have a well-formed file refused for its items.
class CSmallRecordDialog : public CRecordDialogBase<SmallMove, BYTE, SmallModel, SmallBoard> {
public:
    CSmallRecordDialog() : CRecordDialogBase(SmallStyle()) {}
    bool acceptFiles = true;

protected:
    WORD PlaceMove(const SmallMove& move) override {
        return OwnModel().PlaceStone(move.x, move.y, move.colour);
    }
    // The check ignores the moves themselves; with acceptFiles false, a file that passed the
    // format checks still ends as RecordError::Format.
    RecordError ReadRecord(LPCWSTR path, MoveList& moves) override {
        return ReadRecordFile(path, GomokuRecordVersion, moves,
                              [this](const SmallMove*, DWORD) { return acceptFiles; });
    }
};

class RecordDialogBaseTest : public ::testing::Test {
protected:
    // Ten moves run along x + y = 14, from (0, 14) to (9, 5), black on the even ones counted from
    // 0. The model has to be filled and handed over before Open, because opening takes over the
    // running game. The folder is named after the test and emptied first, so files left by an
    // aborted run do no harm.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("boardgame_dialog_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (BYTE i = 0; i < 10; ++i) {
            game.PlaceStone(i, static_cast<BYTE>(14 - i), i % 2 == 0 ? 1 : 2);
        }
        dialog.SetGameModel(&game);
        dialog.Open(nullptr);
        ModalScript::ClearLog();
    }
    void TearDown() override {
        dialog.DestroyWindow();
        ModalScript::Clear();
        std::filesystem::remove_all(dir);
    }
    // Builds a file by hand, so versions and counts can be chosen freely; only the low two bytes
    // of the count are written. Item i lies on (i % 15, i / 15 % 15) with alternating colours:
    // item 16 is black on (1, 1). The first 225 items cover each point once, and item 225 starts
    // again at (0, 0).
    std::u16string File(const std::string& name, WORD version, DWORD count) {
        std::vector<BYTE> bytes = {BYTE(version), 0, 0, 0, 0, 0, 0, 0, BYTE(count), BYTE(count >> 8), 0, 0};
        for (DWORD i = 0; i < count; ++i) {
            bytes.push_back(BYTE(i % Side));
            bytes.push_back(BYTE(i / Side % Side));
            bytes.push_back(BYTE(1 + i % 2));
        }
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).u16string();
    }
    std::vector<BYTE> Read(const std::u16string& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The texts of the boxes shown while `action` runs.
    template <class Action> std::vector<CString> Boxes(Action action) {
        std::vector<CString> boxes;
        // Two answers are queued although the tests expect one box, so an unexpected second box
        // would be recorded and fail the size check. Clear then drops the unused answer.
        for (int i = 0; i < 2; ++i) {
            ModalScript::Queue([&boxes](ModalLoop& loop) {
                boxes.push_back(loop.text);
                loop.End(IDOK);
            });
        }
        action();
        ModalScript::Clear();
        return boxes;
    }

    // Declared before the dialog, which is given its address, and so destroyed after it.
    SmallModel game;
    CSmallRecordDialog dialog;
    std::filesystem::path dir;
};

// The last case lies outside a 15 x 15 board, since Go's lines come from the same function.
TEST(MoveListLineTest, ColourAndOneBasedPoint) {
    const struct {
        BYTE colour, x, y;
        const char16_t* line;
    } cases[] = {
        {1, 3, 15, u"黑 [ 4，16 ]"},
        {2, 7, 7, u"白 [ 8，8 ]"},
        {1, 0, 0, u"黑 [ 1，1 ]"},
        {2, 18, 18, u"白 [ 19，19 ]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoveListLine(c.colour, c.x, c.y), CString(c.line)) << int(c.x) << "," << int(c.y);
    }
}

// Opening takes over the game at its last move, step 10, while a file starts at step 0 with an
// empty model and exactly one clearing of the board. The list is still filled with all four moves
// at once.
TEST_F(RecordDialogBaseTest, OpensOnTheGameThenAFileOnAClearedBoard) {
    EXPECT_EQ(dialog.CurrentStep(), 10);
    EXPECT_EQ(dialog.MoveListBox().GetCount(), 10);
    EXPECT_EQ(dialog.BoardView().last, CPoint(9, 5));
    const int clears = dialog.BoardView().clears;

    ASSERT_TRUE(dialog.OpenRecordFile(File("four.ZFV", GomokuRecordVersion, 4).c_str()));
    EXPECT_EQ(dialog.CurrentStep(), 0);
    EXPECT_EQ(dialog.DialogModel().GetMoveCount(), 0);
    EXPECT_EQ(dialog.BoardView().clears, clears + 1);
    ASSERT_EQ(dialog.MoveListBox().GetCount(), 4);
    CString line;
    dialog.MoveListBox().GetText(1, line);
    // Item 1 of the built file is white on (1, 0), written with coordinates from 1.
    EXPECT_TRUE(line == u"白 [ 2，1 ]");
    dialog.ShowNext();
    dialog.ShowNext();
    EXPECT_EQ(dialog.BoardView().added, std::vector<WORD>({1, 2}));
    EXPECT_EQ(dialog.BoardView().last, CPoint(1, 0));
    EXPECT_EQ(dialog.MoveListBox().GetCurSel(), 1);
}

TEST_F(RecordDialogBaseTest, RefusedFilesLeaveTheDialogAsItWas) {
    dialog.SelectMove(5);
    const struct {
        std::u16string path;
        bool accept;
        const char16_t* box;
    } cases[] = {
        {File("go.ZFV", GoRecordVersion, 0), true, u"棋谱文件版本错误，棋谱打开失败！"},
        {File("items.ZFV", GomokuRecordVersion, 2), false, u"棋谱文件格式错误，棋谱打开失败！"},
        // More moves than a byte step counts.
        {File("long.ZFV", GomokuRecordVersion, 256), true, u"棋谱文件格式错误，棋谱打开失败！"},
        {(dir / "missing.ZFV").u16string(), true, u"无法打开文件，棋谱打开失败！"},
    };
    for (const auto& c : cases) {
        dialog.acceptFiles = c.accept;
        const auto boxes = Boxes([&] { EXPECT_FALSE(dialog.OpenRecordFile(c.path.c_str())); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0] == c.box);
        EXPECT_EQ(dialog.CurrentStep(), 6);
        EXPECT_EQ(dialog.LoadedMoves().GetCount(), 10);
        EXPECT_EQ(dialog.MoveListBox().GetCount(), 10);
    }
    dialog.acceptFiles = true;
    // 255 is the largest count a byte step holds, so the file is accepted. Items from 225 on
    // repeat occupied points, PlaceStone returns 0 for them, and the last step reached is 225.
    EXPECT_TRUE(dialog.OpenRecordFile(File("full.ZFV", GomokuRecordVersion, 255).c_str()));
    dialog.ShowLast();
    EXPECT_EQ(dialog.CurrentStep(), 225); // the model holds no more
}

TEST_F(RecordDialogBaseTest, SavesTheModelsMovesUpToTheStep) {
    dialog.SelectMove(2);
    ASSERT_EQ(dialog.CurrentStep(), 3);
    const std::u16string path = (dir / "saved.ZFV").u16string();
    // The path has to be queued before SaveRecord, whose file dialog takes it as its answer.
    ModalScript::QueueFile(path.c_str());
    dialog.SaveRecord();
    const std::vector<BYTE> bytes = Read(path);
    ASSERT_EQ(bytes.size(), 12u + 3u * 3u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 12, bytes.end()),
              std::vector<BYTE>({0, 14, 1, 1, 13, 2, 2, 12, 1}));

    // The folder "none" was not created, so the file cannot be opened for writing.
    const auto boxes = Boxes([&] { dialog.SaveRecordFile((dir / "none" / "x.ZFV").u16string().c_str()); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0] == u"无法创建文件，棋谱保存失败！");
}

TEST_F(RecordDialogBaseTest, TakeOverCopiesTheGameAsItStandsNow) {
    dialog.ShowFirst();
    // The point is free, as the ten earlier stones satisfy x + y = 14. The dialog is at step 0
    // with its own moves and sees this stone only through LoadCurrentGame.
    game.PlaceStone(12, 12, 1);
    dialog.LoadCurrentGame();
    EXPECT_EQ(dialog.LoadedMoves().GetCount(), 11);
    EXPECT_EQ(dialog.CurrentStep(), 11);
    EXPECT_EQ(dialog.BoardView().cells[12 * Side + 12], 1);
    // One step back empties the eleventh move's point and returns the mark to the tenth move.
    dialog.ShowPrevious();
    EXPECT_EQ(dialog.BoardView().cells[12 * Side + 12], 0);
    EXPECT_EQ(dialog.BoardView().last, CPoint(9, 5));
}

} // namespace
