// The frame's command line as a person types it: relative paths from where the command was started,
// --help, and the window placed within the screen it opens on.
#include "QtTestEnvironment.h"
#include "classlib/CWinApp.h"
#include "classlib/PlatformClock.h"
#include "classlib/QtText.h"
#include "testing/sample/SampleClient.h"
#include "tovrel/CTovrelFrameWnd.h"
#include "tovrel/FrameProgram.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using orvanta::frame::CTovrelFrameWnd;
using orvanta::frame::ParseProgramOptions;
using orvanta::frame::ProgramOptions;

// Sets up two sibling folders: the one the command starts in, which holds the table, and the
// program's, which is empty. A file found in the wrong one therefore shows which folder a path was
// resolved against. Started and program are built from root, so they must stay declared after it.
class StartFolder : public ::testing::Test {
protected:
    void SetUp() override {
        CWinApp::SetProfileFolder(FromQString(profile.path()));
        // The current folder belongs to the whole process, so it is saved before the change.
        previous = fs::current_path();
        fs::create_directories(started / "tables");
        fs::create_directories(program);
        std::ofstream(started / "tables" / "short.table", std::ios::binary)
            << "{\"type\":\"table\",\"version\":1,\"client\":\"Sample\",\"chairs\":3}\n"
               "{\"type\":\"me\",\"chair\":1,\"lookon\":true}\n";
        fs::current_path(started);
    }
    void TearDown() override {
        // Leaves the temporary folder before the QTemporaryDir members remove it. Profile folder
        // and clock are set back too, since neither belongs to the fixture.
        fs::current_path(previous);
        CWinApp::SetProfileFolder(u"");
        PlatformClock::UseRealTime();
    }

    QTemporaryDir profile;
    QTemporaryDir root;
    fs::path started = fs::path(root.path().toStdString()) / "started";
    fs::path program = fs::path(root.path().toStdString()) / "bin";
    fs::path previous;
    Sample::CClientApp app;
};

TEST_F(StartFolder, RelativeTableAndScreenshotAreTakenFromWhereTheCommandStarted) {
    const auto parsed = ParseProgramOptions(
        {"--table", "tables/short.table", "--offscreen", "--screenshot", "shot.png", "--at", "100"});
    ASSERT_EQ(parsed.error, "");
    // The run changes into the program folder, so relative paths have to be made absolute before
    // that. If they were resolved later, the table would not be found and the picture would land
    // beside the program.
    ASSERT_EQ(orvanta::frame::RunFrameInProgramFolder(parsed.options, program, TOVREL_FRAME_VERSION), 0);
    // The temporary folder may be reached through a symbolic link, and current_path gives the real
    // path, hence canonical.
    EXPECT_EQ(fs::current_path(), fs::canonical(program)) << "the frame works in the program's folder";
    EXPECT_FALSE(QImage(QString::fromStdString((started / "shot.png").string())).isNull());
    EXPECT_FALSE(fs::exists(program / "shot.png"));
}

TEST_F(StartFolder, AbsolutePathsStayAsGiven) {
    ProgramOptions options;
    options.tableFile = (started / "tables" / "short.table").string();
    options.screenshot = "/tmp/a.png";
    const ProgramOptions resolved = orvanta::frame::ResolvedAgainst(options, program);
    EXPECT_EQ(resolved.tableFile, options.tableFile);
    EXPECT_EQ(resolved.screenshot, options.screenshot);
    // An option that was not given must stay unset; joined with the base it would turn into the
    // folder itself and be taken for a table file.
    EXPECT_EQ(orvanta::frame::ResolvedAgainst(ProgramOptions{}, program).tableFile, std::nullopt);
}

TEST(FrameHelp, NamesEveryOptionAndIsNoError) {
    const auto parsed = ParseProgramOptions({"--help"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.help);
    const std::string help = orvanta::frame::ProgramHelp("Corlith.exe");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(help.rfind("usage: Corlith.exe ", 0), 0U) << help;
    for (const char* option : {"--table", "--offscreen", "--screenshot", "--at", "--help"}) {
        // The two leading spaces find the option's own entry in the list and not its mention in
        // the usage line.
        EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
    }
    EXPECT_NE(ParseProgramOptions({"--fullscreen"}).error.find("--fullscreen"), std::string::npos);
}

// One screen and the placement expected on it. The area excludes the window's frame and caption,
// so its left edge is at least 8 and its top at least 32 inside the screen.
struct PlacementCase {
    const char* name;
    RECT available;
    RECT area;
    int sidePanel;
};

class FramePlacement : public ::testing::TestWithParam<PlacementCase> {};

// For Wide, 1024 plus a 260 panel is 1284, or 1300 with both borders; half of the remaining 620 is
// 310, and the border makes the left edge 318. At 1280 the panel gets what is left, 1280 - 16 -
// 1024 = 240. It does not go below 180: on a 1024 screen the area starts at the left border and
// runs past the right edge. An empty screen gives the fixed corner 60, 40.
TEST_P(FramePlacement, KeepsTheWindowWithinTheScreen) {
    const PlacementCase& c = GetParam();
    const auto placed = CTovrelFrameWnd::Place(c.available, 1024, 738);
    EXPECT_EQ(CRect(placed.area), CRect(c.area));
    EXPECT_EQ(placed.sidePanelWidth, c.sidePanel);
    // Only the side panel gives way; the play area keeps its full 1024 by 738 on every screen in
    // the table.
    EXPECT_EQ(placed.area.right - placed.area.left, 1024 + placed.sidePanelWidth);
    EXPECT_EQ(placed.area.bottom - placed.area.top, 738);
}

// Frames allow 8 pixels a side and a 32-pixel caption.
INSTANTIATE_TEST_SUITE_P(
    Screens, FramePlacement,
    ::testing::Values(PlacementCase{"Wide", {0, 0, 1920, 1050}, {318, 168, 1602, 906}, 260},
                      PlacementCase{"NarrowsThePanel", {0, 0, 1280, 984}, {8, 135, 1272, 873}, 240},
                      PlacementCase{"LeastPanelAtTheLeftEdge", {0, 0, 1024, 740}, {8, 32, 1212, 770}, 180},
                      PlacementCase{"BesideAPanel", {64, 28, 1984, 1080}, {382, 197, 1666, 935}, 260},
                      PlacementCase{"NoScreen", {0, 0, 0, 0}, {60, 40, 1344, 778}, 260}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
