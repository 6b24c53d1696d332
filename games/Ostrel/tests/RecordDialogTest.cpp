// The record dialog at a table: opened by the record button on the running game's last position, its
// layout, stepping with captures and take-backs, the list selection, files opened (and refused) through
// the file dialog, saving every loaded move, the take-over of the game and the area count.
#include "CRecordDialog.h"
#include "GoRecordFile.h"
#include "OstrelTable.h"

#include "classlib/CFile.h"
#include "classlib/CFileDialog.h"
#include "classlib/MessageBox.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Ostrel::testing {
namespace {

using BoardGame::IDC_RECORD_COUNT;
using BoardGame::IDC_RECORD_CURRENT;
using BoardGame::IDC_RECORD_FIRST;
using BoardGame::IDC_RECORD_LAST;
using BoardGame::IDC_RECORD_NEXT;
using BoardGame::IDC_RECORD_OPEN;
using BoardGame::IDC_RECORD_PREVIOUS;
using BoardGame::IDC_RECORD_SAVE;

// Ten moves, black first: the third takes the white corner stone.
const GoMove kGame[] = {
    {1, 0, 1, 0, 0}, {0, 0, 2, 0, 0}, {0, 1, 1, 0, 1}, {10, 10, 2, 0, 0}, {3, 15, 1, 0, 0},
    {4, 4, 2, 0, 0}, {5, 5, 1, 0, 0}, {6, 6, 2, 0, 0}, {7, 7, 1, 0, 0},   {8, 8, 2, 0, 0},
};

// Builds a record file: a 12-byte header with the version in bytes 0 and 1 and the move count from
// byte 8, then six bytes per move. Ten moves give 12 + 60 = 72 bytes. Just the low byte of the
// count is written, so keep lists below 256 moves.
std::vector<BYTE> FileBytes(const GoMove* moves, std::size_t count, WORD version = 1) {
    std::vector<BYTE> bytes = {BYTE(version), BYTE(version >> 8), 0, 0, 0, 0, 0, 0, BYTE(count), 0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const GoMove& m = moves[i];
        // The fourth byte is written as zero, and the captured count goes low byte first whatever
        // the machine's own order is.
        for (const BYTE b : {m.x, m.y, m.colour, BYTE{0}, BYTE(m.captured), BYTE(m.captured >> 8)}) {
            bytes.push_back(b);
        }
    }
    return bytes;
}

class RecordDialogTest : public OstrelTable {
protected:
    // The table starts first. The directory carries the test's name, so tests do not meet each
    // other's files, and it is emptied in case an earlier run stopped before its TearDown.
    void SetUp() override {
        OstrelTable::SetUp();
        dir =
            std::filesystem::temp_directory_path() /
            ("ostrel_dialog_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Drops handlers that were queued but not used, so none of them answers a modal box in the
        // next test.
        ModalScript::Clear();
        std::filesystem::remove_all(dir);
    }

    // The running game, the opponent black: the server's move list fills the engine's model.
    void PlayGame(std::size_t count = std::size(kGame)) {
        // kGame begins with black, so OTHER as black makes the opponent the owner of the odd moves
        // and the own chair white.
        StartGame(OTHER, Rules(0, 0, 0));
        std::vector<BYTE> bytes;
        for (std::size_t i = 0; i < count; ++i) {
            // Sends the struct's own memory as the list item. This holds as long as GoMove keeps
            // the six-byte layout of the server's move list.
            const auto* item = reinterpret_cast<const BYTE*>(&kGame[i]);
            bytes.insert(bytes.end(), item, item + sizeof(GoMove));
        }
        ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, std::span<const BYTE>(bytes)));
    }
    // Presses the view's record button, as a person would.
    void OpenDialog() {
        CRect rect;
        View().m_btRecord.GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        harness.Click(rect.CenterPoint().x, rect.CenterPoint().y);
        harness.Advance(0);
    }
    CRecordDialog& Dialog() { return View().m_recordDialog; }
    CGoBoard& DialogBoard() { return Dialog().BoardView(); }
    CListBox& List() { return Dialog().MoveListBox(); }
    // Clicks the centre of the button itself, so its enabled state still counts. A missing button
    // ends this helper alone; the calling test goes on.
    void Press(UINT id) {
        CSkinButton* button = Dialog().Button(id);
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetClientRect(&rect);
        PlatformInput::Click(*button, rect.CenterPoint());
        harness.Advance(0);
    }
    // SetCurSel changes the selection without notifying the parent, so the LBN_SELCHANGE a user's
    // click would cause is sent by hand, with the list's id and handle.
    void SelectLine(int line) {
        List().SetCurSel(line);
        Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(BoardGame::IDC_RECORD_LIST, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(List().GetSafeHwnd()));
        harness.Advance(0);
    }
    bool ButtonEnabled(UINT id) { return Enabled(*Dialog().Button(id)); }
    // Binary mode keeps a byte 10 from being turned into a line ending on Windows. The stream
    // closes as the function returns, so the file is complete when the caller gets its path.
    std::filesystem::path Write(const std::string& name, const std::vector<BYTE>& bytes) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    }
    // A file that cannot be opened gives an empty vector, which the size checks in the tests then
    // catch.
    std::vector<BYTE> Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Opens a file through button 1004 and its file dialog; what the boxes said on the way.
    std::vector<CString> OpenFile(const std::filesystem::path& file) {
        std::vector<CString> boxes;
        const std::u16string path = file.u16string();
        // Handlers answer modal boxes in the order they are queued, so the file dialog's comes
        // first. Both run inside the Press below, while the locals they refer to are still alive.
        harness.DuringNextModal([path](ModalLoop& loop) {
            ASSERT_EQ(loop.kind, ModalKind::FileDialog);
            loop.Choose(path.c_str());
        });
        // Needed when the file is refused. After a good file no box opens, and the returned list
        // is empty.
        harness.DuringNextModal([&boxes](ModalLoop& loop) {
            boxes.push_back(loop.text);
            EXPECT_EQ(loop.type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
            loop.End(IDOK);
        });
        Press(IDC_RECORD_OPEN);
        // After a successful opening the box handler is still waiting; left there, it would answer
        // the next modal, perhaps a file dialog.
        ModalScript::Clear();
        return boxes;
    }
    // The dialog's board shows exactly the first `count` moves of the game (captures off).
    void ExpectShows(WORD count) {
        // Replays the moves on a fresh model and compares the dialog with it point by point. It
        // therefore fits just when the loaded record begins with the first `count` moves of kGame.
        CRuleLogic expected;
        BYTE captured[PointCount][2];
        WORD capturedCount = 0;
        for (WORD i = 0; i < count; ++i) {
            expected.ReplayStone(kGame[i].x, kGame[i].y, kGame[i].colour, captured, capturedCount);
        }
        for (BYTE x = 0; x < BoardSize; ++x) {
            for (BYTE y = 0; y < BoardSize; ++y) {
                ASSERT_EQ(DialogBoard().Cell(x, y).colour, expected.GetColour(x, y))
                    << int(x) << "," << int(y);
                // Move numbers are compared where a stone stands; what an empty point holds as its
                // number is left open.
                if (expected.GetColour(x, y) != ColourEmpty) {
                    ASSERT_EQ(DialogBoard().Cell(x, y).number, expected.GetMoveNumbers()[PointIndex(x, y)]);
                }
            }
        }
        EXPECT_EQ(Dialog().CurrentStep(), count);
        EXPECT_EQ(Dialog().DialogModel().GetMoveCount(), count);
        EXPECT_EQ(List().GetCurSel(), count > 0 ? count - 1 : -1);
        const CPoint last = DialogBoard().LastMove();
        if (count == 0) {
            EXPECT_EQ(last, CPoint(NoPoint, NoPoint));
        } else {
            EXPECT_EQ(last, CPoint(kGame[count - 1].x, kGame[count - 1].y));
        }
        // Going back and counting need at least one move shown; going forward needs loaded moves
        // beyond the step. At step 3 of 4 these five buttons are all enabled.
        EXPECT_EQ(ButtonEnabled(IDC_RECORD_FIRST), count > 0);
        EXPECT_EQ(ButtonEnabled(IDC_RECORD_PREVIOUS), count > 0);
        EXPECT_EQ(ButtonEnabled(IDC_RECORD_COUNT), count > 0);
        EXPECT_EQ(ButtonEnabled(IDC_RECORD_NEXT), count < Dialog().LoadedMoves().GetCount());
        EXPECT_EQ(ButtonEnabled(IDC_RECORD_LAST), count < Dialog().LoadedMoves().GetCount());
    }

    std::filesystem::path dir;
};

TEST_F(RecordDialogTest, OpensOnTheRunningGamesLastPositionAndStaysOnLaterPresses) {
    PlayGame();
    OpenDialog();
    ASSERT_TRUE(Shown(Dialog()));
    CString title;
    Dialog().GetWindowText(title);
    EXPECT_TRUE(title == u"围棋棋谱：");
    ASSERT_EQ(List().GetCount(), 10);
    CString line;
    List().GetText(4, line);
    EXPECT_TRUE(line == u"黑 [ 4，16 ]");
    ExpectShows(10);
    // White's second move stood in this corner until black's third took it.
    EXPECT_EQ(DialogBoard().Cell(0, 0).colour, ColourEmpty);
    EXPECT_EQ(DialogBoard().ClickMask(), 0);

    // The game goes on; a second press only shows the dialog again, with what it had.
    Press(IDC_RECORD_FIRST);
    // Move 11. Ten moves have been played, so it is black's turn, which is OTHER's.
    auto stone = Stone(12, 12, OTHER, ME);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, stone));
    OpenDialog();
    EXPECT_TRUE(Shown(Dialog()));
    EXPECT_EQ(List().GetCount(), 10);
    // Still at the start, where FIRST had left it: the second press neither reloaded the game nor
    // moved the step.
    EXPECT_EQ(Dialog().CurrentStep(), 0);

    // Closed, it is made again on the next press and takes over the game as it stands.
    Dialog().SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    harness.Advance(0);
    EXPECT_FALSE(Dialog().IsOpen());
    OpenDialog();
    // The ten moves of the list plus the stone at (12, 12) played meanwhile.
    EXPECT_EQ(List().GetCount(), 11);
    EXPECT_EQ(Dialog().CurrentStep(), 11);
}

TEST_F(RecordDialogTest, LayoutFollowsTheBackgroundTheBoardAndTheFirstButton) {
    OpenDialog();
    CRect client;
    Dialog().GetClientRect(&client);
    const CSize board = DialogBoard().PictureSize();
    ASSERT_GT(board.cx, 0);
    CRect boardRect;
    DialogBoard().GetWindowRect(&boardRect);
    Dialog().ScreenToClient(&boardRect);
    EXPECT_EQ(boardRect.TopLeft(), CPoint(22, 22));
    EXPECT_EQ(DialogBoard().GetDlgCtrlID(), static_cast<int>(BoardGame::IDC_RECORD_BOARD));
    CRect listRect;
    List().GetWindowRect(&listRect);
    Dialog().ScreenToClient(&listRect);
    // The list begins 7 pixels right of the board picture (22 + width + 7) and 3 below its top.
    // Its width leaves 25 pixels free at the right: the left edge is width + 29 and the list is
    // client - width - 54 wide.
    EXPECT_EQ(listRect,
              CRect(CPoint(board.cx + 29, 25), CSize(client.Width() - board.cx - 54, board.cy - 7)));

    const UINT row[] = {IDC_RECORD_OPEN,    IDC_RECORD_SAVE,  IDC_RECORD_COUNT,
                        IDC_RECORD_CURRENT, IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS,
                        IDC_RECORD_NEXT,    IDC_RECORD_LAST,  IDCANCEL};
    CRect first;
    // This rectangle stays in screen coordinates, as just its width and height are used. The other
    // eight buttons are expected to have the same size.
    Dialog().Button(IDC_RECORD_OPEN)->GetWindowRect(&first);
    const int bw = first.Width();
    const int bh = first.Height();
    ASSERT_GT(bw, 0);
    // Nine buttons leave ten gaps after 34 pixels of margin, and the division drops the remainder.
    // With a client width of 800 and buttons 60 wide, (800 - 540 - 34) / 10 gives 22, so the
    // buttons start at 42, 124, 206 and so on.
    const int gap = (client.Width() - 9 * bw - 34) / 10;
    for (int k = 0; k < 9; ++k) {
        CRect rect;
        Dialog().Button(row[k])->GetWindowRect(&rect);
        Dialog().ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(CPoint(20 + (k + 1) * gap + k * bw, client.Height() - bh - 21), CSize(bw, bh)))
            << "button " << row[k];
    }
    // The button row must start below the board's lower edge, or the two would overlap.
    EXPECT_GT(client.Height() - bh - 21, boardRect.bottom);
}

TEST_F(RecordDialogTest, StepsCaptureAndRestoreStonesWithTheirNumbers) {
    PlayGame();
    OpenDialog();
    Press(IDC_RECORD_FIRST);
    ExpectShows(0);
    Press(IDC_RECORD_NEXT);
    Press(IDC_RECORD_NEXT);
    ExpectShows(2);
    EXPECT_EQ(DialogBoard().Cell(0, 0).colour, ColourWhite);
    Press(IDC_RECORD_NEXT);
    ExpectShows(3); // the white corner stone is taken off
    EXPECT_EQ(DialogBoard().Cell(0, 0).colour, ColourEmpty);
    Press(IDC_RECORD_PREVIOUS);
    ExpectShows(2); // and put back with its number
    // The stone returns as move 2, its original number, rather than getting a new one on being put
    // back.
    EXPECT_EQ(DialogBoard().Cell(0, 0).number, 2);
    Press(IDC_RECORD_LAST);
    ExpectShows(10);
    // The record is at its end and this button is disabled, so the press must leave everything as
    // it is.
    Press(IDC_RECORD_NEXT);
    ExpectShows(10);
}

TEST_F(RecordDialogTest, OpenedFileStartsEmptyThenLineFiveThenLineTwo) {
    const auto file = Write("game.ZGR", FileBytes(kGame, std::size(kGame)));
    OpenDialog();
    CString folder;
    CString filter;
    CString extension;
    UINT flags = 0;
    bool opening = false;
    // The handler stores what the file dialog was opened with, and the checks follow after the
    // press. Choosing the file lets the modal loop end.
    harness.DuringNextModal([&](ModalLoop& loop) {
        folder = loop.folder;
        filter = loop.filter;
        extension = loop.defaultExtension;
        flags = loop.type;
        opening = loop.openFile;
        loop.Choose(file.u16string().c_str());
    });
    Press(IDC_RECORD_OPEN);
    WCHAR current[MAX_PATH] = {};
    GetCurrentDirectory(MAX_PATH, current);
    EXPECT_TRUE(folder == current);
    // The form CFileDialog expects: a description and a pattern separated by a bar, closed by two
    // bars.
    EXPECT_TRUE(filter == u"围棋棋谱文件 （*.ZGR）|*.ZGR||");
    EXPECT_TRUE(extension == u"ZGR");
    EXPECT_EQ(flags, static_cast<UINT>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
    EXPECT_TRUE(opening);

    ASSERT_EQ(List().GetCount(), 10);
    // A file opens at step 0 with its moves listed, unlike the running game, which opens on its
    // last move.
    ExpectShows(0);
    SelectLine(4);
    ExpectShows(5);
    SelectLine(1);
    ExpectShows(2);
    SelectLine(1); // the line shown: nothing
    ExpectShows(2);
}

TEST_F(RecordDialogTest, RefusedFilesGiveTheirBoxAndLeaveTheDialogAsItWas) {
    PlayGame(4);
    OpenDialog();
    // Step 3 of 4 is neither the start nor the end, so a refused file that reset the step either
    // way would be noticed.
    Press(IDC_RECORD_PREVIOUS);
    // One byte less than the header. The version is set to 1, so the version is not what makes the
    // file wrong.
    std::vector<BYTE> shortFile(11, 0);
    shortFile[0] = 1;
    // The header announces one move, which asks for 12 + 6 = 18 bytes; this file has 17 and the
    // next one 19.
    std::vector<BYTE> lengthShort = FileBytes(kGame, 1);
    lengthShort.pop_back();
    std::vector<BYTE> lengthLong = FileBytes(kGame, 1);
    lengthLong.push_back(0);
    const GoMove offBoard[] = {{19, 3, 1, 0, 0}};
    const GoMove badColour[] = {{3, 3, 3, 0, 0}};
    // Each move is legal by itself; the second one falls on the stone of the first.
    const GoMove occupied[] = {{3, 3, 1, 0, 0}, {3, 3, 2, 0, 0}};
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        const char16_t* box;
    } cases[] = {
        {"short.ZGR", shortFile, u"棋谱文件格式错误，棋谱打开失败！"},
        {"version2.ZGR", FileBytes(kGame, 0, 2), u"棋谱文件版本错误，棋谱打开失败！"},
        {"17.ZGR", lengthShort, u"棋谱文件长度错误，棋谱打开失败！"},
        {"19.ZGR", lengthLong, u"棋谱文件长度错误，棋谱打开失败！"},
        {"off.ZGR", FileBytes(offBoard, 1), u"棋谱文件格式错误，棋谱打开失败！"},
        {"colour.ZGR", FileBytes(badColour, 1), u"棋谱文件格式错误，棋谱打开失败！"},
        {"occupied.ZGR", FileBytes(occupied, 2), u"棋谱文件格式错误，棋谱打开失败！"},
    };
    // The text tells the reasons apart: a cut header or a move that cannot be replayed is a format
    // error, version 2 a version error, and a size that does not match the announced count a
    // length error. After each box the four moves and step 3 must still be there.
    for (const auto& c : cases) {
        const auto boxes = OpenFile(Write(c.name, c.bytes));
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_TRUE(boxes[0] == c.box) << c.name;
        EXPECT_EQ(List().GetCount(), 4) << c.name;
        ExpectShows(3);
    }
    // The path can be chosen, but nothing is there to open, which has a box text of its own.
    const auto missing = OpenFile(dir / "missing.ZGR");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0] == u"无法打开文件，棋谱打开失败！");
    ExpectShows(3);

    // An empty record of exactly 12 bytes opens.
    EXPECT_TRUE(OpenFile(Write("empty.ZGR", FileBytes(kGame, 0))).empty());
    // A record without moves is valid and replaces the four loaded ones.
    EXPECT_EQ(List().GetCount(), 0);
    ExpectShows(0);
}

TEST_F(RecordDialogTest, SavesEveryLoadedMoveWhateverTheStep) {
    PlayGame();
    OpenDialog();
    SelectLine(2);
    ExpectShows(3);
    const auto saved = dir / "saved.ZGR";
    harness.DuringNextModal([&](ModalLoop& loop) {
        EXPECT_FALSE(loop.openFile);
        loop.Choose(saved.u16string().c_str());
    });
    Press(IDC_RECORD_SAVE);
    const std::vector<BYTE> bytes = Read(saved);
    // 72 bytes: the header and ten moves, not the 30 bytes that three moves would take.
    ASSERT_EQ(bytes.size(), 12u + 6u * 10u);
    // The move count as four bytes, low byte first.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 8, bytes.begin() + 12), Bytes({10, 0, 0, 0}));
    const std::vector<BYTE> items = FileBytes(kGame, std::size(kGame));
    // Compares the moves alone. They include the captured count of 1 at the third move, which the
    // file must carry too.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 12, bytes.end()),
              std::vector<BYTE>(items.begin() + 12, items.end()));
    ExpectShows(3);

    // The saved file reads back as the same record.
    Press(IDC_RECORD_CURRENT);
    EXPECT_TRUE(OpenFile(saved).empty());
    ASSERT_EQ(List().GetCount(), 10);
    // The reopened file stands at step 0, so its last position has to be asked for before the
    // comparison.
    Press(IDC_RECORD_LAST);
    ExpectShows(10);
}

TEST_F(RecordDialogTest, ASaveThatCannotCreateItsFileSaysSo) {
    PlayGame(2);
    OpenDialog();
    // The parent folder does not exist, so the file cannot be created there.
    const auto nowhere = dir / "no-such-folder" / "game.ZGR";
    CString box;
    UINT icon = 0;
    // Two handlers for one press: the first picks the path in the file dialog, the second reads
    // the box that reports the failure.
    harness.DuringNextModal([&](ModalLoop& loop) { loop.Choose(nowhere.u16string().c_str()); });
    harness.DuringNextModal([&](ModalLoop& loop) {
        box = loop.text;
        icon = loop.type & MB_ICONMASK;
        loop.End(IDOK);
    });
    Press(IDC_RECORD_SAVE);
    EXPECT_TRUE(box == u"无法创建文件，棋谱保存失败！");
    EXPECT_EQ(icon, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(RecordDialogTest, TheSaveButtonsFileDialogStartsInTheCurrentDirectory) {
    // This test uses the save button on the table's view, not the one in the record dialog.
    PlayGame(3);
    CRect rect;
    View().m_btSave.GetWindowRect(&rect);
    View().ScreenToClient(&rect);
    ASSERT_TRUE(Enabled(View().m_btSave));
    CString folder;
    // Starts as true, so the check for false below also fails if the file dialog never opened.
    bool opening = true;
    harness.DuringNextModal([&](ModalLoop& loop) {
        folder = loop.folder;
        opening = loop.openFile;
        // The name is given without an extension; the file is then read as game.ZGR, so the
        // extension must have been added on the way.
        loop.Choose((dir / "game").u16string().c_str());
    });
    harness.Click(rect.CenterPoint().x, rect.CenterPoint().y);
    harness.Advance(0);
    WCHAR current[MAX_PATH] = {};
    GetCurrentDirectory(MAX_PATH, current);
    EXPECT_TRUE(folder == current);
    EXPECT_FALSE(opening);
    // 30 bytes: the header and three moves.
    EXPECT_EQ(Read(dir / "game.ZGR").size(), 12u + 6u * 3u);
    EXPECT_EQ(MessageCount(u"围棋游戏“棋谱记录”保存成功"), 1);
}

TEST_F(RecordDialogTest, TakingOverTheGameReplacesALoadedRecord) {
    PlayGame(3);
    // A move that does not occur in kGame, so this record cannot be mistaken for the running
    // game's.
    const GoMove other[] = {{9, 9, 1, 0, 0}};
    OpenDialog();
    ASSERT_TRUE(OpenFile(Write("other.ZGR", FileBytes(other, 1))).empty());
    ASSERT_EQ(List().GetCount(), 1);
    Press(IDC_RECORD_CURRENT);
    // Three lines, not four: the game's moves replace the loaded one instead of being added to it.
    ASSERT_EQ(List().GetCount(), 3);
    ExpectShows(3);
}

TEST_F(RecordDialogTest, CountButtonShowsAndHidesTheAreaOfThePositionShown) {
    PlayGame(1);
    OpenDialog();
    EXPECT_FALSE(DialogBoard().CountMapShown());
    Press(IDC_RECORD_COUNT);
    ASSERT_TRUE(DialogBoard().CountMapShown());
    // One black stone: every point is black's.
    const ViewImage shown = harness.RenderWindow(DialogBoard());
    // The corner farthest from the stone at (1, 0). No stone stands there, so what its centre
    // shows comes from the area marks.
    const CPoint far = CGoBoard::CellOrigin(18, 18);
    const COLORREF mark = shown.Pixel(far.x + 12, far.y + 12);
    Press(IDC_RECORD_COUNT);
    EXPECT_FALSE(DialogBoard().CountMapShown());
    // The same pixel without the marks must look different; the comparison needs no fixed colour.
    EXPECT_NE(harness.RenderWindow(DialogBoard()).Pixel(far.x + 12, far.y + 12), mark);

    // At step 0 the board has no stone to count: the question box, nothing shown.
    Press(IDC_RECORD_FIRST);
    EXPECT_FALSE(ButtonEnabled(IDC_RECORD_COUNT));
    CString box;
    UINT icon = 0;
    harness.DuringNextModal([&](ModalLoop& loop) {
        box = loop.text;
        icon = loop.type & MB_ICONMASK;
        loop.End(IDOK);
    });
    // Called directly because the button is disabled at step 0 and a click would not get this far.
    Dialog().ToggleCountMap();
    EXPECT_TRUE(box == u"棋盘上没有棋子，“点目”操作不成功");
    EXPECT_EQ(icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_FALSE(DialogBoard().CountMapShown());
}

TEST_F(RecordDialogTest, TheDialogPaintsItsBoardWithTheStonesShown) {
    PlayGame();
    OpenDialog();
    const ViewImage before = harness.RenderWindow(Dialog());
    // Saves a picture for looking at when the variable names a folder; without it the test does
    // the same checks and writes nothing.
    if (const char* folder = std::getenv("OSTREL_SCREENSHOTS")) {
        before.Save(std::string(folder) + "/record-dialog.png");
    }
    CRect boardRect;
    DialogBoard().GetWindowRect(&boardRect);
    Dialog().ScreenToClient(&boardRect);
    // The centre of a point in the dialog's client coordinates, matching the picture of the whole
    // dialog: board origin, cell origin and 12 pixels to the middle.
    const auto centre = [&](BYTE x, BYTE y) {
        const CPoint cell = CGoBoard::CellOrigin(x, y);
        return CPoint(boardRect.left + cell.x + 12, boardRect.top + cell.y + 12);
    };
    // Black's fifth move stands here. No move of kGame uses (3, 13), which serves as the empty
    // point to compare with.
    const CPoint stone = centre(3, 15);
    const CPoint empty = centre(3, 13);
    EXPECT_NE(before.Pixel(stone.x, stone.y), before.Pixel(empty.x, empty.y));
    Press(IDC_RECORD_FIRST);
    const ViewImage after = harness.RenderWindow(Dialog());
    // With the board cleared both points show bare board, and their centres must have the same
    // colour.
    EXPECT_EQ(after.Pixel(stone.x, stone.y), after.Pixel(empty.x, empty.y));
}

} // namespace
} // namespace Ostrel::testing
