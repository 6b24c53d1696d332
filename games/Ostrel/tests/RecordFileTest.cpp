// Go record files: the format's checks, items refused by a replay, the move list lines, the engine's
// auto-save at the game's end and its reload.
#include "GoRecordFile.h"
#include "OstrelTable.h"

#include "classlib/CFile.h"
#include "classlib/CWinApp.h"

#include <filesystem>
#include <fstream>

namespace Ostrel::testing {
namespace {

// Works on the file functions without a table, so these tests need no window or engine.
class GoRecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("ostrel_record_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Names the same file that Write fills. It is kept as UTF-16 because its pointer goes to
        // the load and save functions.
        path = (dir / "game.ZGR").u16string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::vector<BYTE>& bytes) {
        // Truncating lets one test write several records in turn without a longer one leaving its
        // tail behind.
        std::ofstream out(dir / "game.ZGR", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The header of 12 bytes and six per move, so two moves make 24. Version and count are each
    // written as one byte, so both must stay below 256.
    static std::vector<BYTE> File(std::initializer_list<GoMove> moves, WORD version = 1) {
        std::vector<BYTE> bytes = {BYTE(version), 0, 0, 0, 0, 0, 0, 0, BYTE(moves.size()), 0, 0, 0};
        for (const GoMove& m : moves) {
            bytes.insert(bytes.end(), {m.x, m.y, m.colour, 0, BYTE(m.captured), BYTE(m.captured >> 8)});
        }
        return bytes;
    }
    std::filesystem::path dir;
    std::u16string path;
};

TEST_F(GoRecordFileTest, ItemsThatDoNotReplayAreAFormatError) {
    // Every file here has a matching length and a valid version, so the moves alone are wrong. In
    // the last one black's stones on (1, 0) and (0, 1) leave white's corner stone without a
    // liberty.
    const std::vector<std::vector<BYTE>> bad = {
        File({{19, 0, 1, 0, 0}}),
        File({{0, 19, 1, 0, 0}}),
        File({{0, 0, 0, 0, 0}}),
        File({{0, 0, 3, 0, 0}}),
        File({{3, 3, 1, 0, 0}, {3, 3, 2, 0, 0}}),
        File({{1, 0, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 2, 0, 0}}),
    };
    for (const auto& bytes : bad) {
        Write(bytes);
        CDynamicArray<GoMove> moves;
        // One move is already in the list, to show that a failed load neither clears it nor adds
        // the moves read before the bad one.
        moves.Add({5, 5, 1, 0, 0});
        EXPECT_EQ(LoadGoRecord(path.c_str(), moves), BoardGame::RecordError::Format);
        EXPECT_EQ(moves.GetCount(), 1);
    }
    Write(File({{3, 15, 1, 0, 0}, {3, 16, 2, 0, 0}}));
    CDynamicArray<GoMove> moves;
    ASSERT_EQ(LoadGoRecord(path.c_str(), moves), BoardGame::RecordError::None);
    ASSERT_EQ(moves.GetCount(), 2);
    // Coordinates count from 0 in the record and from 1 in the text: (3, 15) reads as 4 and 16.
    EXPECT_TRUE(MoveLine(moves[0]) == u"黑 [ 4，16 ]");
    EXPECT_TRUE(MoveLine(moves[1]) == u"白 [ 4，17 ]");
}

TEST_F(GoRecordFileTest, ARetakenKoAfterPassesReplays) {
    // The ko taken and retaken at once: the server's passes between are not in the record.
    Write(File({{3, 2, 1, 0, 0},
                {4, 2, 2, 0, 0},
                {2, 3, 1, 0, 0},
                {5, 3, 2, 0, 0},
                {3, 4, 1, 0, 0},
                {4, 4, 2, 0, 0},
                {10, 10, 1, 0, 0},
                {3, 3, 2, 0, 0},
                {4, 3, 1, 0, 1},
                {3, 3, 2, 0, 1}}));
    CDynamicArray<GoMove> moves;
    // Black's ninth move on (4, 3) takes the white stone on (3, 3), and white's tenth takes it
    // straight back. Live play forbids such an immediate retake, so loading must replay the moves
    // without the ko rule.
    EXPECT_EQ(LoadGoRecord(path.c_str(), moves), BoardGame::RecordError::None);
    EXPECT_EQ(moves.GetCount(), 10);
}

TEST_F(GoRecordFileTest, SavedMovesComeBackAsTheSameBoard) {
    CRuleLogic model;
    BYTE captured[PointCount][2];
    WORD count = 0;
    // Black surrounds the white stones on (1, 0) and (0, 1), then takes both with the seventh move
    // in the corner. The captured counts are 0 in this table and are not handed to the model,
    // which has to work them out.
    const GoMove game[] = {{2, 0, 1, 0, 0},  {1, 0, 2, 0, 0}, {1, 1, 1, 0, 0}, {0, 1, 2, 0, 0},
                           {0, 2, 1, 0, 0},  {9, 9, 2, 0, 0}, {0, 0, 1, 0, 0}, {9, 10, 2, 0, 0},
                           {9, 11, 1, 0, 0}, {9, 12, 2, 0, 0}};
    for (const GoMove& m : game) {
        // The corner stone has no liberty of its own until the two white stones are off, so this
        // also checks that captures are made before suicide is judged.
        ASSERT_NE(model.PlaceStone(m.x, m.y, m.colour, captured, count), PlaceSuicide);
    }
    ASSERT_TRUE(SaveGoRecord(path.c_str(), model));
    EXPECT_EQ(std::filesystem::file_size(dir / "game.ZGR"), 12u + 60u);
    CDynamicArray<GoMove> moves;
    ASSERT_EQ(LoadGoRecord(path.c_str(), moves), BoardGame::RecordError::None);
    ASSERT_EQ(moves.GetCount(), 10);
    CRuleLogic replay;
    for (int i = 0; i < moves.GetCount(); ++i) {
        // A second model built from the loaded moves alone; an equal board then shows that the
        // file lost nothing the position depends on. The captured buffer and count are overwritten
        // by each call and not read here.
        replay.ReplayStone(moves[i].x, moves[i].y, moves[i].colour, captured, count);
    }
    EXPECT_EQ(std::vector<BYTE>(replay.GetBoard(), replay.GetBoard() + PointCount),
              std::vector<BYTE>(model.GetBoard(), model.GetBoard() + PointCount));
    // The two stones taken in the corner, counted by the model and carried through the file.
    EXPECT_EQ(moves[6].captured, 2);
}

class AutoSave : public OstrelTable {
protected:
    // The current directory is changed because the automatic save writes there, and the old one is
    // noted first. Option and directory are set before StartTable, so the client starts with both
    // in place.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / "ostrel_autosave";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        AfxGetApp()->WriteProfileInt(u"GameOption", u"AutoSaveManual", 1);
        StartTable();
    }
    // Option and current directory outlast the fixture, so both are put back for later tests. The
    // folder is left before it is removed, as Windows does not delete a process's current
    // directory.
    void TearDown() override {
        AfxGetApp()->WriteProfileInt(u"GameOption", u"AutoSaveManual", 0);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(AutoSave, TheEndWritesTheRecordNamedByTheLocalTime) {
    // Confirms that the engine took up the option; without it the missing file further down would
    // be harder to explain.
    ASSERT_TRUE(Engine().AutoSave());
    StartGame(OTHER, Rules(0, 0, 0));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, OTHER, ME)));
    // The own stone again needs the click before the server's record.
    ClickPoint(15, 15);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(15, 15, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(1, -1)));
    EXPECT_EQ(MessageCount(u"围棋游戏“棋谱记录”保存成功"), 1);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    // The folder was empty at the start, so the single entry is the record written by the game's
    // end.
    ASSERT_EQ(files.size(), 1u);
    // The clock is read after the save, so the later parts of the name may already differ; just
    // the prefix up to the year is compared.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString expected;
    expected.Format(u"围棋棋谱_%04ld_", static_cast<long>(now.wYear));
    // A reverse search limited to position 0 finds the text at the very start of the name or not
    // at all.
    EXPECT_EQ(files[0].filename().u16string().rfind(std::u16string(expected.GetString()), 0), 0u);
    CDynamicArray<GoMove> moves;
    const std::u16string path = files[0].u16string();
    ASSERT_EQ(LoadGoRecord(path.c_str(), moves), BoardGame::RecordError::None);
    ASSERT_EQ(moves.GetCount(), 2);
    EXPECT_EQ(moves[1].x, 15);
    // OTHER played black, so the own stone at (15, 15) is the white second move.
    EXPECT_EQ(moves[1].colour, ColourWhite);
    // The hint to save by hand must not appear when the record has already been saved
    // automatically.
    EXPECT_EQ(MessageCount(u"游戏结束了，若需要保存棋谱，请点击 [ 保存 ] 按钮保存棋谱记录"), 0);
}

} // namespace
} // namespace Ostrel::testing
