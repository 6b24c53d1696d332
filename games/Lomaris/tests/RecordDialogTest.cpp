// The record dialog: a top-level viewer of record files beside the table. Files are opened and saved
// through its own file dialogs; unplayable moves are left out; auto-play steps once a second.
#include "LomarisTable.h"
#include "classlib/MessageBox.h"
#include "classlib/ModalScript.h"

#include <QTemporaryDir>

#include <QWidget>
#include <fstream>
#include <iterator>

namespace Lomaris::testing {
namespace {

// Builds a record file in memory: the header, then four bytes for each move. The move count is
// simply the length of the list, unplayable moves included, and version can be set to a value the
// dialog refuses.
std::vector<BYTE> RecordBytes(WORD redChair, std::initializer_list<ChessMove> moves, WORD version = 1) {
    auto header = ZeroedRecord<RecordFileHeader>();
    header.wVersion = version;
    header.wMoveCount = static_cast<WORD>(moves.size());
    header.time.wYear = 2026;
    header.time.wMonth = 3;
    header.time.wDay = 7;
    header.time.wHour = 9;
    header.time.wMinute = 5;
    header.wRedChair = redChair;
    const std::u16string names[] = {u"江南棋客", u"小楼听雨"};
    for (int k = 0; k < 2; ++k) {
        // Only the characters are copied; the zeros of the header behind them end the name.
        std::copy(names[k].begin(), names[k].end(), header.szName[k]);
    }
    const auto* start = reinterpret_cast<const BYTE*>(&header);
    std::vector<BYTE> bytes(start, start + sizeof header);
    for (const ChessMove& move : moves) {
        // The order x0, y0, x1, y1 is the file's layout for a move, the same one the server's move
        // list uses.
        bytes.insert(bytes.end(), {move.x0, move.y0, move.x1, move.y1});
    }
    return bytes;
}

// Red's cannon to the middle, black's horse out, then a move from an empty square, then two more.
const std::initializer_list<ChessMove> WITH_BAD_THIRD = {
    {1, 7, 4, 7}, {1, 0, 2, 2}, {4, 4, 4, 5}, {7, 7, 7, 3}, {7, 0, 6, 2}};

// Opens the dialog through the table's record button, as a person would. Tests write files into a
// temporary directory, load them with OpenThroughTheButton and look at the dialog's rule logic,
// move list and painter.
class RecordDialog : public LomarisTable {
protected:
    void SetUp() override {
        LomarisTable::SetUp();
        // The script of modal answers is shared by the whole process. It is cleared before and
        // after each test so that a step left by one test cannot answer another's dialog.
        ModalScript::Clear();
        ClickItem(View(), IDC_RECORD);
        ASSERT_TRUE(Dialog().IsOpen());
    }
    void TearDown() override { ModalScript::Clear(); }
    CRecordDialog& Dialog() { return View().m_recordDialog; }
    // Widens the path one char at a time, which is right for ASCII only, so keep test file names
    // plain.
    std::u16string PathOf(const char* name) const {
        const std::string path = dir.path().toStdString() + "/" + name;
        return std::u16string(path.begin(), path.end());
    }
    std::u16string Write(const char* name, const std::vector<BYTE>& bytes) const {
        const std::u16string path = PathOf(name);
        // Binary mode keeps bytes that look like line ends as they are. The stream closes when
        // this returns, so the file is complete before the dialog opens it.
        std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A file that is not there gives an empty vector, which the size check of the caller then
    // catches.
    std::vector<BYTE> Read(const std::u16string& path) const {
        std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The person opens the file through the open button; a refusal's box text is kept.
    void OpenThroughTheButton(const std::u16string& path) {
        // Both steps are queued before the click, because the dialogs run inside it and control
        // comes back only when they have closed. The first step answers the file dialog, the
        // second a message box, if one appears.
        harness.DuringNextModal([path](ModalLoop& loop) {
            EXPECT_EQ(loop.kind, ModalKind::FileDialog);
            EXPECT_TRUE(loop.openFile);
            EXPECT_EQ(loop.filter, CString(RECORD_FILTER));
            loop.Choose(path.c_str());
        });
        harness.DuringNextModal([this](ModalLoop& loop) {
            // Written only when a box is shown. The old text stays otherwise, so a test that opens
            // several files must clear boxText in between.
            boxText = std::u16string(loop.text.GetString());
            boxType = loop.type;
            loop.End(IDOK);
        });
        ClickItem(Dialog(), IDC_RECORD_OPEN);
        // A sound file shows no box: its step is left over.
        ModalScript::Clear();
    }
    // Hides the window version of Enabled from the base fixture: here the argument is the id of a
    // button in the dialog.
    bool Enabled(UINT id) { return Dialog().Button(id).IsWindowEnabled() != FALSE; }
    std::vector<std::u16string> Lines() {
        std::vector<std::u16string> lines;
        for (int k = 0; k < Dialog().MoveList().GetCount(); ++k) {
            CString text;
            Dialog().MoveList().GetText(k, text);
            lines.emplace_back(text.GetString());
        }
        return lines;
    }

    // Removes the directory and its files when the fixture is destroyed.
    QTemporaryDir dir;
    std::u16string boxText;
    UINT boxType = 0;
};

TEST_F(RecordDialog, IsATopLevelWindowWithoutOwnerAndItsTenTips) {
    ASSERT_NE(Dialog().Widget(), nullptr);
    EXPECT_EQ(Dialog().GetParent(), nullptr);
    // Checked on the Qt widget as well as through GetParent, so that neither layer ties the dialog
    // to the table.
    EXPECT_EQ(Dialog().Widget()->parentWidget(), nullptr);
    EXPECT_EQ(Dialog().ToolTip().GetToolCount(), 10);
    EXPECT_TRUE(Enabled(IDC_RECORD_OPEN));
    EXPECT_FALSE(Enabled(IDC_RECORD_SAVE));
    EXPECT_FALSE(Enabled(IDC_RECORD_PLAY));
    EXPECT_EQ(Dialog().Painter().PieceAt(4, 9)->type, 1) << "the opening position on its own board";
    // Opening the viewer is a local matter and sends nothing to the server.
    EXPECT_TRUE(harness.Sent().empty());

    // Closing destroys it; the record button makes it again.
    ClickItem(Dialog(), IDC_RECORD_CLOSE);
    EXPECT_FALSE(Dialog().IsOpen());
    ClickItem(View(), IDC_RECORD);
    EXPECT_TRUE(Dialog().IsOpen());
}

TEST_F(RecordDialog, AnUnplayableMoveIsLeftOutAndTheRestIsListed) {
    OpenThroughTheButton(Write("game.ZKH", RecordBytes(0, WITH_BAD_THIRD)));
    EXPECT_EQ(boxText, u"") << "no box for a sound file";
    // The file holds five moves and the third starts on the empty square (4, 4), so four remain.
    // Loading goes on past the bad one instead of stopping there.
    EXPECT_EQ(Dialog().RuleLogic().GetMoves().GetCount(), 4);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4U);
    for (const auto& line : lines) {
        EXPECT_FALSE(line.empty());
    }
    EXPECT_EQ(Dialog().ShownStep(), 0);
    EXPECT_TRUE(Enabled(IDC_RECORD_PLAY));
    EXPECT_TRUE(Enabled(IDC_RECORD_SAVE));
    EXPECT_TRUE(Enabled(IDC_RECORD_LAST));
    EXPECT_FALSE(Enabled(IDC_RECORD_FIRST));
    EXPECT_EQ(Dialog().Painter().PieceAt(1, 7)->type, 6) << "shown at step 0: the cannon at home";

    ClickItem(Dialog(), IDC_RECORD_LAST);
    // A step is the number of moves played on the board shown. The selected row is the step less
    // one: step 4 selects row 3, and step 0 selects none, which reads as -1.
    EXPECT_EQ(Dialog().ShownStep(), 4);
    EXPECT_EQ(Dialog().MoveList().GetCurSel(), 3);
    // This is the file's fifth move, so finding the horse here proves that the moves after the
    // skipped one were really played.
    EXPECT_EQ(Dialog().Painter().PieceAt(6, 2)->type, 4) << "black's second horse out";
    EXPECT_EQ(Dialog().Painter().PieceAt(1, 7), nullptr);
    EXPECT_FALSE(Enabled(IDC_RECORD_NEXT));
    ClickItem(Dialog(), IDC_RECORD_PREVIOUS);
    EXPECT_EQ(Dialog().ShownStep(), 3);
    ClickItem(Dialog(), IDC_RECORD_FIRST);
    EXPECT_EQ(Dialog().ShownStep(), 0);
    EXPECT_EQ(Dialog().MoveList().GetCurSel(), -1);
}

TEST_F(RecordDialog, AFileOfJustTheHeaderLoadsAnEmptyGame) {
    const std::vector<BYTE> bytes = RecordBytes(1, {});
    // Pins the header's size on disk. Other tests count their offsets from 150, so a change to the
    // struct should stop here first.
    ASSERT_EQ(bytes.size(), 150U);
    OpenThroughTheButton(Write("empty.ZKH", bytes));
    EXPECT_EQ(boxText, u"");
    EXPECT_EQ(Dialog().MoveList().GetCount(), 0);
    EXPECT_FALSE(Enabled(IDC_RECORD_PLAY));
    // A loaded record can be saved even without moves, while playing needs at least one.
    EXPECT_TRUE(Enabled(IDC_RECORD_SAVE));
    EXPECT_EQ(Dialog().Header().RedChair(), 1);
}

struct BadRecord {
    const char* name;
    std::vector<BYTE> bytes;
    std::u16string text;
};

TEST_F(RecordDialog, ABadFileSaysWhyAndChangesNothingShown) {
    // A good file with one move goes first, so that each refusal has something to leave alone. The
    // bad files are made from a record with two moves, so a count of 1 afterwards shows that none
    // of them got in.
    OpenThroughTheButton(Write("good.ZKH", RecordBytes(0, {{1, 7, 4, 7}})));
    ASSERT_EQ(Dialog().MoveList().GetCount(), 1);
    const std::vector<BYTE> good = RecordBytes(0, {{1, 7, 4, 7}, {1, 0, 2, 2}});
    std::vector<BYTE> redTwo = good;
    // Byte 20 is the low byte of the red chair: two bytes of version, two of move count and
    // sixteen of time come before it. Chair 2 does not exist.
    redTwo[20] = 2;
    const BadRecord cases[] = {
        {"short.ZKH", std::vector<BYTE>(good.begin(), good.begin() + 149),
         u"棋谱文件格式错误，棋谱打开失败！"},
        {"version.ZKH", RecordBytes(0, {{1, 7, 4, 7}}, 2), u"棋谱文件版本错误，棋谱打开失败！"},
        {"longer.ZKH",
         [&] {
             // Two moves make 158 bytes; this file has 159. The truncated one below has 154 while
             // its header still promises two moves. The length must fit the count exactly in both
             // directions.
             auto bytes = good;
             bytes.push_back(0);
             return bytes;
         }(),
         u"棋谱文件长度错误，棋谱打开失败！"},
        {"truncated.ZKH", std::vector<BYTE>(good.begin(), good.end() - 4),
         u"棋谱文件长度错误，棋谱打开失败！"},
        {"redChair.ZKH", redTwo, u"棋谱文件格式错误，棋谱打开失败！"},
    };
    for (const BadRecord& c : cases) {
        // Needed because the longer and the truncated file give the same text: without clearing,
        // the second would pass even if no box appeared.
        boxText.clear();
        OpenThroughTheButton(Write(c.name, c.bytes));
        EXPECT_EQ(boxText, c.text) << c.name;
        // The type also carries the button flags, so only the icon bits are tested.
        EXPECT_NE(boxType & MB_ICONSTOP, 0U) << c.name;
        EXPECT_EQ(Dialog().MoveList().GetCount(), 1) << c.name;
        EXPECT_EQ(Dialog().RuleLogic().GetMoves().GetCount(), 1) << c.name;
        EXPECT_EQ(Dialog().Header().RedChair(), 0) << c.name;
    }
    boxText.clear();
    // This path is never written, so the failure comes from opening the file and not from its
    // content.
    OpenThroughTheButton(PathOf("absent.ZKH"));
    EXPECT_EQ(boxText, u"无法打开文件，棋谱打开失败！");
}

TEST_F(RecordDialog, PlayAtTheLastStepStartsOverAndPressingAgainStops) {
    OpenThroughTheButton(Write("three.ZKH", RecordBytes(0, {{1, 7, 4, 7}, {1, 0, 2, 2}, {7, 7, 7, 3}})));
    ClickItem(Dialog(), IDC_RECORD_LAST);
    ASSERT_EQ(Dialog().ShownStep(), 3);
    ClickItem(Dialog(), IDC_RECORD_PLAY);
    // Pressing play with nothing left to show goes back to step 0 at once; the first move follows
    // only a second later.
    EXPECT_EQ(Dialog().ShownStep(), 0);
    EXPECT_TRUE(Dialog().Playing());
    harness.Advance(1000);
    EXPECT_EQ(Dialog().ShownStep(), 1);
    harness.Advance(2000);
    EXPECT_EQ(Dialog().ShownStep(), 3);
    EXPECT_FALSE(Dialog().Playing()) << "the last step ends the play";
    // Three more seconds show that the timer is really off and does not wrap round to the start.
    harness.Advance(3000);
    EXPECT_EQ(Dialog().ShownStep(), 3);

    ClickItem(Dialog(), IDC_RECORD_FIRST);
    ClickItem(Dialog(), IDC_RECORD_PLAY);
    harness.Advance(1000);
    ClickItem(Dialog(), IDC_RECORD_PLAY);
    EXPECT_FALSE(Dialog().Playing());
    // Had the play gone on, three seconds would have reached step 3.
    harness.Advance(3000);
    EXPECT_EQ(Dialog().ShownStep(), 1) << "stopped where it was";
}

TEST_F(RecordDialog, SavingWritesTheLoadedRecordsPlayersAndAcceptedMoves) {
    // Red chair 1 is used so that the saved byte cannot be a plain zero by chance.
    OpenThroughTheButton(Write("game.ZKH", RecordBytes(1, WITH_BAD_THIRD)));
    const std::u16string saved = PathOf("again.ZKH");
    // Queues the answer for the save dialog, which runs inside the click below.
    ModalScript::QueueFile(saved.c_str());
    ClickItem(Dialog(), IDC_RECORD_SAVE);
    const std::vector<BYTE> bytes = Read(saved);
    // The header and four moves of four bytes, 166 in all.
    ASSERT_EQ(bytes.size(), 150U + 4 * 4);
    EXPECT_EQ(bytes[0], 1);
    // The loaded header said 5, so the count has to be written anew from the moves that were
    // accepted.
    EXPECT_EQ(bytes[2], 4) << "the four moves that were played";
    EXPECT_EQ(bytes[20], 1) << "the red chair of the record";
    // The first name starts right after the red chair, at byte 22, in two-byte units with the low
    // byte first.
    EXPECT_EQ(bytes[22], static_cast<BYTE>(u'江' & 0xFF));
    // The third saved move starts at 150 + 2 * 4 = 158. It is the file's fourth, moved up into the
    // place of the one left out.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 158, bytes.begin() + 162), Bytes({7, 7, 7, 3}));
}

TEST_F(RecordDialog, TheHeaderLinesAreDrawnOnceARecordIsLoaded) {
    // Counts dark pixels in the area of the header lines, x from 470 to 616 and y from 55 to 141.
    // Moving those lines in the dialog means moving these bounds too.
    auto inkInHeader = [this] {
        const auto image = harness.RenderWindow(Dialog());
        int ink = 0;
        for (int y = 55; y < 67 + 75; ++y) {
            for (int x = 470; x < 617; ++x) {
                const COLORREF pixel = image.Pixel(x, y);
                // Only red and green are tested; blue may have any value.
                ink += GetRValue(pixel) < 120 && GetGValue(pixel) < 60 ? 1 : 0;
            }
        }
        return ink;
    };
    // The zero before loading shows that the background has no such pixels, so those counted
    // afterwards come from the text. The bound of 50 is loose to allow for different fonts.
    EXPECT_EQ(inkInHeader(), 0);
    OpenThroughTheButton(Write("game.ZKH", RecordBytes(0, {{1, 7, 4, 7}})));
    EXPECT_GT(inkInHeader(), 50);
}

} // namespace
} // namespace Lomaris::testing
