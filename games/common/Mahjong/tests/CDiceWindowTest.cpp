// The dice window in virtual time: the frames, the two holds and the engine messages at their times,
// and the pictures each frame shows.
#include "MahjongWindows.h"

#include "Mahjong/CDiceWindow.h"

namespace Mahjong::testing {
namespace {

constexpr QRgb kBack = qRgb(60, 60, 60);
constexpr int kCell = 40;

// The colour names both strip and cell: red rises by 15 per strip, green by 20 per cell. Strip 9,
// cell 0 gives (145, 20, 0). Blue stays 0, so no die colour equals the blue key or the grey
// background.
QRgb DieColour(int strip, int cell) {
    return qRgb(10 + strip * 15, 20 + cell * 20, 0);
}

// The first die's strips show in their top half, the second's in their bottom half; the rest is the key.
void RegisterDiceBitmaps() {
    QImage background(200, 100, QImage::Format_ARGB32);
    background.fill(kBack);
    RegisterPicture("BITMAP", "211", background);
    // Strips 0 to 5 are the first die's faces 1 to 6, strips 6 to 11 the second's, registered as
    // 197 to 208. Painting half of each cell lets both dice be read at the same place, one above
    // the other.
    for (int strip = 0; strip < 12; ++strip) {
        QImage image(9 * kCell, kCell, QImage::Format_ARGB32);
        image.fill(qRgb(0, 0, 255));
        for (int cell = 0; cell < 9; ++cell) {
            for (int y = strip < 6 ? 0 : kCell / 2; y < (strip < 6 ? kCell / 2 : kCell); ++y) {
                for (int x = 0; x < kCell; ++x) {
                    image.setPixel(cell * kCell + x, y, DieColour(strip, cell));
                }
            }
        }
        RegisterPicture("BITMAP", std::to_string(197 + strip).c_str(), image);
    }
}

// A second window that records when its timer fires, to show that a hold does not block the
// message loop.
class TickCounter : public CWnd {
public:
    std::vector<DWORD> ticks;

protected:
    void OnTimer(UINT_PTR) override { ticks.push_back(GetTickCount()); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TickCounter, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

class DiceWindow : public MahjongWindowTest {
protected:
    void SetUp() override {
        // Switched on before the dice window is made and start is read, so that later differences
        // from start stay within one clock.
        PlatformClock::UseVirtualTime();
        MahjongWindowTest::SetUp();
        RegisterDiceBitmaps();
        ASSERT_TRUE(dice.Create(&view));
        dice.SetPosition(100, 50);
        start = GetTickCount();
    }
    void TearDown() override {
        dice.DestroyWindow();
        MahjongWindowTest::TearDown();
        PlatformClock::UseRealTime();
    }
    // The messages' times from the start.
    std::vector<std::pair<UINT, DWORD>> Messages() const {
        std::vector<std::pair<UINT, DWORD>> out;
        for (const EngineMessage& message : engine.messages) {
            out.emplace_back(message.message, message.time - start);
        }
        return out;
    }
    // The frame at each of the times after the start.
    std::vector<int> FramesAt(std::initializer_list<DWORD> times) {
        // The times count from the call, so it is called right after StartDice. They must ascend:
        // only the difference is advanced, and an unsigned difference would wrap if a time were
        // smaller than the one before.
        std::vector<int> frames;
        DWORD now = 0;
        for (const DWORD time : times) {
            PlatformClock::Advance(time - now);
            now = time;
            frames.push_back(dice.GetFrame());
        }
        return frames;
    }
    COLORREF Pixel(int x, int y) { return PixelOf(Painted(dice), x, y); }
    static COLORREF Colour(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

    CDiceWindow dice;
    DWORD start = 0;
};

TEST_F(DiceWindow, TakesTheSizeOfItsBackground) {
    CRect rect;
    dice.GetWindowRect(&rect);
    view.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(100, 50, 300, 150));
    EXPECT_FALSE(dice.IsWindowVisible());
}

TEST_F(DiceWindow, TheFirstThrowHoldsASecondThenTheHalfWayMessageThenTheSecondThrowAndTheEnd) {
    dice.StartDice(200, 0x0304, 0x0506);
    // With steps of 200 ms the first throw runs from frame 0 to frame 8 at 1600. The hold and one
    // more step end at 2800, where frame 9 opens the second throw; that reaches 17 at 4400 and
    // ends at 5600 after the same wait.
    EXPECT_EQ(FramesAt({0, 199, 200, 1600, 2799, 2800, 2999, 3000, 4400, 4600, 5599}),
              (std::vector<int>{0, 0, 1, 8, 8, 9, 9, 10, 17, 17, 17}));
    EXPECT_EQ(Messages(), (std::vector<std::pair<UINT, DWORD>>{{WM_USER + 403, 2800}}));
    // One millisecond goes from 5599 to the end at 5600; the 5000 after it show that nothing is
    // sent twice.
    PlatformClock::Advance(1);
    PlatformClock::Advance(5000);
    EXPECT_EQ(Messages(),
              (std::vector<std::pair<UINT, DWORD>>{{WM_USER + 403, 2800}, {WM_USER + 401, 5600}}));
    EXPECT_FALSE(PlatformClock::HasTimer(dice.GetSafeHwnd(), IDI_DICE_TICK));
}

TEST_F(DiceWindow, AFirstThrowOfZeroShowsOnlyTheSecondAndNeverTheHalfWayMessage) {
    dice.StartDice(200, 0, 0x0506);
    // The second throw starts at once with frame 9, reaches 17 at 1600 and ends at 2800, the 1200
    // ms wait included.
    EXPECT_EQ(FramesAt({0, 200, 1600, 1800}), (std::vector<int>{9, 10, 17, 17}));
    PlatformClock::Advance(5000);
    EXPECT_EQ(Messages(), (std::vector<std::pair<UINT, DWORD>>{{WM_USER + 401, 2800}}));
}

TEST_F(DiceWindow, OtherWindowsTimersRunDuringAHold) {
    TickCounter other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    dice.StartDice(200, 0x0101, 0x0101);
    PlatformClock::Advance(1600);
    // Set at 1600, as the hold begins. Advancing to 2700 stays inside the hold, which lasts to
    // 2800, and gives ticks at 1700, 1800 and so on to 2700, eleven in total.
    other.SetTimer(1, 100, nullptr);
    PlatformClock::Advance(1100);
    EXPECT_TRUE(engine.messages.empty());
    ASSERT_EQ(other.ticks.size(), 11u);
    EXPECT_EQ(other.ticks.front() - start, 1700u);
    other.DestroyWindow();
}

TEST_F(DiceWindow, EachFrameShowsItsCellOfBothDiceKeyedOverTheBackground) {
    // The high byte is the first die, the low byte the second. 0x0304 uses strip 3 - 1 = 2 and
    // strip 6 + 4 - 1 = 9.
    dice.StartDice(200, 0x0304, 0x0506);
    EXPECT_EQ(Pixel(5, 5), Colour(kBack));
    EXPECT_EQ(Pixel(35, 5), Colour(DieColour(2, 0)));  // the first die shows 3
    EXPECT_EQ(Pixel(35, 25), Colour(DieColour(9, 0))); // the second shows 4
    EXPECT_EQ(Pixel(30 + kCell + 2, 5), Colour(kBack));
    PlatformClock::Advance(200 * 5);
    EXPECT_EQ(Pixel(35, 5), Colour(DieColour(2, 5)));
    // Now at 3000, frame 10 is cell 10 - 9 = 1 of the second throw; 0x0506 uses strips 4 and 11.
    PlatformClock::Advance(2000); // 8 at 1600, held to 2800, 10 at 3000
    ASSERT_EQ(dice.GetFrame(), 10);
    EXPECT_EQ(Pixel(35, 5), Colour(DieColour(4, 1)));
    EXPECT_EQ(Pixel(35, 25), Colour(DieColour(11, 1)));
}

TEST_F(DiceWindow, AThrowWithADieOutsideOneToSixShowsNoDice) {
    // The last two values have one valid die each, and still neither die is drawn. None of the
    // words is 0, so the first throw is not skipped and the frame is 0, not 9.
    for (const WORD bad : {WORD{0x0007}, WORD{0x0700}, WORD{0x0300}, WORD{0xFF01}}) {
        dice.StartDice(200, bad, 0x0101);
        EXPECT_EQ(dice.GetFrame(), 0);
        EXPECT_EQ(Pixel(35, 5), Colour(kBack)) << bad;
        EXPECT_EQ(Pixel(35, 25), Colour(kBack)) << bad;
    }
}

} // namespace
} // namespace Mahjong::testing
