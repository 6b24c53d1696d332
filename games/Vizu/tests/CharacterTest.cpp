// The seat characters: their configuration beside the program, their strips and their actions.
#include "ViewPixels.h"
#include "VizuTable.h"

#include "corvane/CVanthService.h"

#include <QImage>

#include <filesystem>
#include <fstream>

namespace Vizu::testing {
namespace {

using orvanta::testing::ViewImage;
namespace fs = std::filesystem;

// The first step of a test that counts animation time: one drawn frame, after which the strip's
// own 600 ms steps are measured.
constexpr DWORD FRAME = CTovrelViewD3D::FrameInterval;

// The work directory comes as 16-bit characters and is narrowed one by one, so the path has to be
// plain ASCII to survive.
fs::path UserShow() {
    WCHAR folder[260] = {};
    CVanthService::GetWorkDirectory(folder, 260);
    const std::u16string text(folder);
    return fs::path(std::string(text.begin(), text.end())) / "Tamberly" / "UserShow";
}

// Sets count from 0 and actions from 1 in code, while folders count from 1 and pictures from 0:
// set 2, action 1 of "Self" is Self/3/0.png. The fixed pixel format lets the strip be compared
// with the rendered view.
QImage Strip(const char* side, int set, int action) {
    const fs::path file = UserShow() / side / std::to_string(set + 1) / (std::to_string(action - 1) + ".png");
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
}

class Characters : public VizuTable {
protected:
    // The sets made by a test lie beside the program's own, so they are removed here, where
    // GoogleTest arrives even after a failed assertion.
    void TearDown() override {
        for (const fs::path& folder : made) {
            fs::remove_all(folder);
        }
    }
    // A set of the test's own for the left side: its contrl.dat lines and a strip of the given width.
    void MakeLeftSet(int set, const std::string& counts, int stripWidth) {
        // TearDown deletes these folders whole, so the set number must be one that the program's
        // own pictures do not use.
        const fs::path config = UserShow() / "Left" / "Config" / std::to_string(set + 1);
        const fs::path pictures = UserShow() / "Left" / std::to_string(set + 1);
        fs::create_directories(config);
        fs::create_directories(pictures);
        made.push_back(config);
        made.push_back(pictures);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the view reads it. The same holds for pos.ini below.
        std::ofstream(config / "contrl.dat") << counts;
        std::ofstream(config / "pos.ini") << "[pos]\r\nPos_X=40\r\nPos_Y=100\r\n";
        QImage strip(stripWidth, 20, QImage::Format_ARGB32);
        strip.fill(QColor(250, 10, 200));
        strip.save(QString::fromStdString((pictures / "0.png").string()));
    }
    std::vector<fs::path> made;
};

// View seat 0 is the left one. The expected counts and the point are those of the installed set in
// folder 1, so a change to its files changes this test.
TEST_F(Characters, TheConfigurationGivesTheFrameCountsAndPosIniThePoint) {
    View().SetCharacter(0, 0);
    View().CharacterIdle(0);
    const ViewImage view = harness.RenderView();
    const CSeatCharacter& left = View().SeatCharacter(0);
    ASSERT_TRUE(left.HasConfiguration());
    const int expected[] = {4, 4, 3, 3, 4, 4};
    for (BYTE action = 1; action <= 6; ++action) {
        EXPECT_EQ(left.ConfiguredFrames(action), expected[action - 1]) << int(action);
    }
    EXPECT_EQ(left.Point(), CPoint(22, 110));
    const QImage strip = Strip("Left", 0, ACTION_IDLE);
    ASSERT_FALSE(strip.isNull());
    EXPECT_TRUE(ShowsFrame(view, strip, 4, 0, left.Point()));
}

// Set 2 is folder 3 on both sides. Idle comes from Self and scared from Left, while the point
// stays the own seat's in both pictures.
TEST_F(Characters, TheOwnSeatIdlesFromItsOwnFolderAndActsFromTheLeftOne) {
    View().SetCharacter(1, 2);
    View().CharacterIdle(1);
    ViewImage view = harness.RenderView();
    const CSeatCharacter& own = View().SeatCharacter(1);
    EXPECT_EQ(own.Point(), CPoint(10, 500)) << "pos.ini replaces the layout's (0, 0)";
    EXPECT_TRUE(ShowsFrame(view, Strip("Self", 2, ACTION_IDLE), 4, 0, own.Point()));
    View().CharacterScared(1);
    view = harness.RenderView();
    EXPECT_TRUE(ShowsFrame(view, Strip("Left", 2, ACTION_SCARED), 3, 0, own.Point()));
}

// The play strip has three frames: after the first drawn frame it stands at 0, then at 1 and 2
// after 600 ms each, and the third 600 ms ends it.
TEST_F(Characters, FramesAdvanceEvery600MsAndAPlayEndsInHoldingTheCards) {
    View().m_handRow[0].SetCardCount(17);
    View().SetCharacter(0, 3);
    View().CharacterPlay(0);
    harness.AdvanceWithFrames(FRAME);
    EXPECT_EQ(View().SeatCharacter(0).FrameCount(), 3);
    harness.AdvanceWithFrames(600);
    EXPECT_EQ(View().SeatCharacter(0).FrameIndex(), 1);
    harness.AdvanceWithFrames(600);
    EXPECT_EQ(View().Action(0), ACTION_PLAY);
    harness.AdvanceWithFrames(600);
    EXPECT_EQ(View().Action(0), ACTION_CALL) << "back to holding cards after the strip ran once";
    View().SetCharacter(1, 3);
    View().CharacterScared(1);
    harness.AdvanceWithFrames(FRAME + 3 * 600);
    EXPECT_EQ(View().Action(1), ACTION_IDLE) << "the own seat goes back to idle";
}

// ConfigurationRead tells a set that was looked for and not found from one that was not looked for
// yet.
TEST_F(Characters, ASetWithoutContrlDatShowsNoCharacterAndNoError) {
    const auto logBefore = harness.FrameLog().size();
    View().SetCharacter(0, 60);
    View().CharacterIdle(0);
    const ViewImage view = harness.RenderView();
    EXPECT_TRUE(View().SeatCharacter(0).ConfigurationRead());
    EXPECT_FALSE(View().SeatCharacter(0).HasConfiguration());
    EXPECT_EQ(harness.FrameLog().size(), logBefore) << "nothing reported";
}

// A frame's width is the strip's width divided by the count, with the count cut to the width
// first: 40 / 2 gives 20, and 200 is cut to 40, which gives 1 instead of 0.
TEST_F(Characters, FrameCountsOfZeroDrawNothingAndCountsPastTheStripAreCutToItsWidth) {
    struct Case {
        int set;
        const char* counts;
        int width;
        int frames; // the width of a drawn frame, 0 for none
    };
    const Case cases[] = {
        {50, "0\n4\n", 40, 0}, // no frames for idle
        {51, "-3\n", 40, 0},   // less than none
        {52, "", 40, 0},       // a missing line is 0
        {53, "200\n", 40, 1},  // more frames than pixels: one pixel a frame
        {54, "2\n", 40, 20},   // two frames of 20
    };
    constexpr COLORREF KEY = RGB(250, 10, 200);
    for (const Case& c : cases) {
        MakeLeftSet(c.set, c.counts, c.width);
        View().SetCharacter(0, static_cast<WORD>(c.set));
        View().CharacterIdle(0);
        const ViewImage view = harness.RenderView();
        // The rectangle starts at the point in pos.ini and covers the whole 40 by 20 strip, so a
        // strip drawn uncut would count 800 pixels. Two frames give 20 * 20 = 400.
        const int drawn = CountColour(view, CRect(40, 100, 80, 120), KEY);
        EXPECT_EQ(drawn, c.frames * 20) << c.counts;
        // Takes the character off the seat, so that the next case starts without one.
        View().SetCharacter(0, NO_CHARACTER);
    }
}

} // namespace
} // namespace Vizu::testing
