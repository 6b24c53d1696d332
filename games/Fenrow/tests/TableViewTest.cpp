// The drawn table: what each member the engine writes puts where, read back from the view's pixels.
#include "FenrowTable.h"
#include "ViewPixels.h"

#include "classlib/Process.h"

#include <QThread>

#include <chrono>

namespace Fenrow::testing {
namespace {

using orvanta::testing::ViewImage;

// Text is found by exact colour, so these must equal the colours the view draws with. A changed
// shade makes the counts drop to zero.
constexpr COLORREF kResultColour = RGB(255, 255, 0);
constexpr COLORREF kMarqueeColour = RGB(230, 231, 96);
constexpr COLORREF kNoticeColour = RGB(27, 45, 113);

// Compares pixel by pixel and stops at the first difference. The right and bottom edges are
// excluded, as usual for a `RECT`, and an empty area counts as the same.
bool SameArea(const ViewImage& a, const ViewImage& b, const RECT& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The rightmost column in the area holding the colour, or area.left - 1.
int RightmostOf(const ViewImage& view, const RECT& area, COLORREF colour) {
    // Scans columns from the right, so the first hit is the answer.
    for (int x = area.right - 1; x >= area.left; --x) {
        for (int y = area.top; y < area.bottom; ++y) {
            if (view.Pixel(x, y) == colour) {
                return x;
            }
        }
    }
    // A value left of the area lets a caller's greater-than check fail when the colour is missing.
    return area.left - 1;
}

// Tests the view alone: a test writes members the engine would normally set, renders the view to
// an image and looks for pieces of the original pictures at the expected points. Writing a member
// does not alter an image already taken, so each change needs a new `Render()`. Many tests also
// render with the feature off, to show that the match does not happen by chance.
class TableViewDrawing : public FenrowTable {
protected:
    void SetUp() override {
        FenrowTable::SetUp();
        // Set by hand because no game has been started. With 0 the view leaves out the seat
        // clocks.
        View().m_gameRunning = 1;
    }
    ViewImage Render() { return harness.RenderView(); }

    // The sheet that holds the faces of the small cards, loaded anew for each test.
    const QImage smallCards = Picture("Fenrow/image/base/smallcard.png");
};

// --- cards on the table ---

TEST_F(TableViewDrawing, EachSeatsTableCardsStartAtItsTablePoint) {
    // A missing picture would make every comparison below meaningless, so the test stops here.
    ASSERT_FALSE(smallCards.isNull());
    // The rows differ from seat to seat, so cards drawn at the wrong seat are noticed. They
    // include both jokers and a pair.
    const BYTE rows[SEAT_COUNT][3] = {
        {0x01, 0x1D, 0x41}, {0x25, 0x25, 0x3A}, {0x42, 0x09, 0x0C}, {0x33, 0x34, 0x35}};
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        std::copy(std::begin(rows[seat]), std::end(rows[seat]), View().m_tableCards[seat]);
        View().m_tableCount[seat] = 3;
    }
    const ViewImage shot = Render();
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        for (int i = 0; i < 3; ++i) {
            // Cards overlap, each one step to the right of the last: the third starts two steps
            // from the seat's point.
            const CPoint at = View().m_tablePoint[seat] + CSize(SMALL_CARD_STEP * i, 0);
            EXPECT_TRUE(ShowsSmallCard(shot, smallCards, rows[seat][i], at))
                << "seat " << seat << " card " << i;
        }
    }
}

TEST_F(TableViewDrawing, PointCardsFillTwoRowsOfTwelve) {
    // Fourteen cards fill the first row and put two in the second. The two faces alternate, so a
    // shift by one place would show.
    for (BYTE i = 0; i < 14; ++i) {
        View().m_pointCards[i] = static_cast<BYTE>(i % 2 == 0 ? 0x05 : 0x2D);
    }
    View().m_pointCardCount = 14;
    const ViewImage shot = Render();
    for (int i = 0; i < 14; ++i) {
        // Card 11 ends the first row. Card 12 has 12 % 12 = 0 and starts the second row in the
        // first column.
        const CPoint at = POINT_CARDS_AT + CSize(SMALL_CARD_STEP * (i % 12), i < 12 ? 0 : POINT_ROW_GAP);
        EXPECT_TRUE(ShowsSmallCard(shot, smallCards, View().m_pointCards[i], at)) << i;
    }
}

TEST_F(TableViewDrawing, AZeroRepeatsTheCardBeforeItAndABadByteDrawsNothing) {
    // The table without these cards, kept as the reference for drawing nothing.
    const ViewImage empty = Render();
    // The leading 0 has no card before it to repeat, and the other bytes name no card, so the row
    // must stay as it was.
    const BYTE bad[] = {0x00, 0xFF, 0x3E, 0x30, 0x51};
    std::copy(std::begin(bad), std::end(bad), View().m_tableCards[0]);
    View().m_tableCount[0] = 5;
    const CPoint at = View().m_tablePoint[0];
    const RECT row{at.x, at.y, at.x + 5 * SMALL_CARD_STEP + 40, at.y + 50};
    EXPECT_TRUE(SameArea(Render(), empty, row)) << "no cell of the sheet is chosen";

    // The second place repeats the 7, the third stays empty and the fourth repeats the 7 again. A
    // skipped byte still uses up its place, so the last card sits three steps along.
    const BYTE repeated[] = {0x07, 0x00, 0xFF, 0x00};
    std::copy(std::begin(repeated), std::end(repeated), View().m_tableCards[0]);
    View().m_tableCount[0] = 4;
    const ViewImage shot = Render();
    EXPECT_TRUE(ShowsSmallCard(shot, smallCards, 0x07, at + CSize(SMALL_CARD_STEP, 0)));
    EXPECT_TRUE(ShowsSmallCard(shot, smallCards, 0x07, at + CSize(3 * SMALL_CARD_STEP, 0)))
        << "a 0 after a skipped byte still repeats the card drawn";
}

// A number of backs and whether any should be seen for it.
struct BacksCase {
    BYTE count;
    bool drawn;
};

TEST_F(TableViewDrawing, CardBacksForOneToTwentyFiveCards) {
    const QImage top = Picture("Fenrow/image/base/backsmall_top.png");
    const QImage right = Picture("Fenrow/image/base/backsmall_right.png");
    ASSERT_FALSE(top.isNull());
    View().m_backsShown = 1;
    // The values sit on both sides of each limit: 0 and 26 draw nothing, 1 and 25 do.
    const BacksCase cases[] = {{0, false}, {1, true}, {25, true}, {26, false}};
    for (const BacksCase& c : cases) {
        View().m_backCount[0] = c.count;
        View().m_backCount[1] = c.count;
        const ViewImage shot = Render();
        // The place of the last back, which no other covers. For 25 cards it is 24, for 0 the
        // first place is checked instead.
        const int last = std::max(1, static_cast<int>(c.count)) - 1;
        // Seat 0 spreads its backs 8 pixels to the right each, so the 25th starts 192 pixels
        // along. Seat 1 steps 5 pixels up and left.
        const CPoint topAt = View().m_backOrigin[0] + CSize(8 * last, 0);
        const CPoint rightAt = View().m_backOrigin[1] - CSize(5 * last, 5 * last);
        EXPECT_EQ(ShowsPatch(shot, top, 0, 0, topAt, top.width() - 2, top.height() - 2), c.drawn)
            << int(c.count);
        EXPECT_EQ(ShowsPatch(shot, right, 0, 0, rightAt, right.width() - 2, right.height() - 2), c.drawn)
            << int(c.count);
    }
    // With the switch off even a valid count of 1 draws nothing.
    View().m_backsShown = 0;
    View().m_backCount[0] = 1;
    EXPECT_FALSE(ShowsPatch(Render(), top, 0, 0, View().m_backOrigin[0], top.width() - 2, top.height() - 2));
}

// --- the status line ---

struct TrumpCase {
    BYTE color;
    DWORD cards;
    // Which icon of the sheet is expected, counted from the left.
    int cell;
};

TEST_F(TableViewDrawing, OneOrTwoTrumpIconsOfTheCalledColour) {
    const QImage icons = Picture("Fenrow/image/base/info_color.png");
    // The cell arithmetic below relies on the sheet being five icons wide.
    ASSERT_EQ(icons.width(), 5 * TRUMP_ICON_WIDTH);
    // The suits stand in the sheet in reverse order: 0x30 is cell 0, 0x20 cell 1 and 0x00 cell 3.
    // `COLOR_TRUMP` has the last cell.
    const TrumpCase cases[] = {{0x20, 1, 1}, {0x30, 2, 0}, {COLOR_TRUMP, 2, 4}, {0x00, 1, 3}};
    for (const TrumpCase& c : cases) {
        View().m_trumpColor = c.color;
        View().m_callCardCount = c.cards;
        const ViewImage shot = Render();
        // The second icon covers the first from x 890: compare the first one's left part.
        EXPECT_TRUE(ShowsPatch(shot, icons, c.cell * TRUMP_ICON_WIDTH, 0, TRUMP_ICON_AT, 18, 17))
            << int(c.color);
        // The second icon appears only when the call was made with more than one card.
        EXPECT_EQ(ShowsPatch(shot, icons, c.cell * TRUMP_ICON_WIDTH, 0, SECOND_TRUMP_ICON_AT, 25, 17),
                  c.cards > 1)
            << int(c.color);
    }
    View().m_callCardCount = 0;
    EXPECT_FALSE(ShowsPatch(Render(), icons, 0, 0, TRUMP_ICON_AT, 18, 17));
}

// Even chairs form team 0 and odd chairs team 1. The text is not read: images are compared, with
// the same text expected to give the same pixels.
TEST_F(TableViewDrawing, StatusLineNamesTheBankersTeamLevelFirst) {
    const RECT band{STATUS_AT.x, STATUS_AT.y, STATUS_AT.x + 44, STATUS_AT.y + 20};
    View().m_teamLevels[0] = 5;
    View().m_teamLevels[1] = 13;
    View().m_bankerChair = 2;
    const ViewImage bankerTwo = Render(); // "5:K"
    // Makes sure some text was drawn, since the comparisons below would prove little on a blank
    // band.
    EXPECT_GT(CountColour(bankerTwo, band, RGB(255, 235, 179)), 0);
    View().m_bankerChair = 3;
    const ViewImage bankerThree = Render(); // "K:5"
    EXPECT_FALSE(SameArea(bankerTwo, bankerThree, band));
    View().m_bankerChair = INVALID_CHAIR;
    EXPECT_TRUE(SameArea(Render(), bankerThree, band)) << "with no banker chairs 1 and 3 come first";
    // Levels and banker change together: team 1 now has 5 and holds the bank, so the line reads
    // "5:K" again and must match the first image.
    View().m_teamLevels[0] = 13;
    View().m_teamLevels[1] = 5;
    View().m_bankerChair = 1;
    EXPECT_TRUE(SameArea(Render(), bankerTwo, band));
}

// The function is static and needs no table. Levels 0 and 1 both read "0", so a 1 must be turned
// into 14 before it can show as an ace, and 15 gives an empty text.
TEST(TableViewLevels, NamesLevelsZeroToFourteen) {
    const std::pair<BYTE, std::u16string> names[] = {{0, u"0"},   {1, u"0"},  {2, u"2"},  {9, u"9"},
                                                     {10, u"10"}, {11, u"J"}, {12, u"Q"}, {13, u"K"},
                                                     {14, u"A"},  {15, u""}};
    for (const auto& [level, name] : names) {
        EXPECT_EQ(std::u16string(CTableView::LevelName(level)), name) << int(level);
    }
}

TEST_F(TableViewDrawing, TheBankerMarkStandsAtTheBankersSeat) {
    const QImage mark = Picture("Fenrow/image/base/banker.png");
    // Chair and view seat are set to different numbers to show which one places the mark: it
    // follows the view seat, 3.
    View().m_bankerChair = 1;
    View().m_bankerViewChair = 3;
    const ViewImage shot = Render();
    EXPECT_TRUE(ShowsPatch(shot, mark, 0, 0, View().m_bankerMarkPoint[3], 30, 30));
    EXPECT_FALSE(ShowsPatch(shot, mark, 0, 0, View().m_bankerMarkPoint[1], 30, 30));
}

// --- panels ---

TEST_F(TableViewDrawing, TheResultPanelOnlyWhenShown) {
    const QImage panel = Picture("Fenrow/image/base/result.png");
    const QImage digits = Picture("Fenrow/image/base/clocknum.png");
    // The sheet holds the ten digits side by side in equal widths, so digit n starts at n times
    // this.
    const int digit = digits.width() / 10;
    const BYTE bottom[BOTTOM_COUNT] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x42};
    std::copy(std::begin(bottom), std::end(bottom), View().m_bottomCards);
    // The low half is 27, so a 2 and a 7 are expected. Drawing the whole value would give 65563.
    View().m_continueLeft = 0x10000 + 27; // the low 16 bits are drawn
    EXPECT_FALSE(ShowsPatch(Render(), panel, 0, 0, CPoint(301, 165), 40, 40));

    View().m_resultShown = 1;
    const ViewImage shot = Render();
    EXPECT_TRUE(ShowsPatch(shot, panel, 0, 0, CPoint(301, 165), 40, 40));
    EXPECT_TRUE(ShowsPatch(shot, digits, 2 * digit, 0, CPoint(490, 450), digit - 2, 26));
    EXPECT_TRUE(ShowsPatch(shot, digits, 7 * digit, 0, CPoint(510, 450), digit - 2, 26));
    EXPECT_TRUE(ShowsSmallCard(shot, smallCards, 0x01, CPoint(420, 225)));
    // The sixth bottom card, five steps to the right of the first.
    EXPECT_TRUE(ShowsSmallCard(shot, smallCards, 0x06, CPoint(420 + 5 * SMALL_CARD_STEP, 225)));
}

// Checks which of the three text rows contain writing for each kind: "100" is the first alone,
// "011" the other two. Kinds 1 and 3 use the same row, so their images are compared as well.
TEST_F(TableViewDrawing, TheResultWordsFollowTheResultKind) {
    View().m_resultShown = 1;
    const RECT rows[] = {{450, 335, 480, 351}, {450, 355, 480, 371}, {450, 375, 480, 391}};
    const auto wordsIn = [&](const ViewImage& shot) {
        std::string rowsWithText;
        for (const RECT& row : rows) {
            rowsWithText += CountColour(shot, row, kResultColour) > 0 ? '1' : '0';
        }
        return rowsWithText;
    };
    const std::pair<DWORD, std::string> kinds[] = {
        {0, "000"}, {1, "100"}, {2, "011"}, {3, "100"}, {4, "011"}};
    // The kinds run from 0 upwards without gaps, so an image's index is its kind.
    std::vector<ViewImage> shots;
    for (const auto& [kind, expected] : kinds) {
        View().m_resultKind = kind;
        shots.push_back(Render());
        EXPECT_EQ(wordsIn(shots.back()), expected) << "kind " << kind;
    }
    EXPECT_FALSE(SameArea(shots[1], shots[3], rows[0])) << "升级 and 换庄 differ";
}

TEST_F(TableViewDrawing, TheNoticePanelAndItsText) {
    const QImage panel = Picture("Fenrow/image/base/ts_back.png");
    const CPoint at = View().m_noticePoint;
    // Measured from the panel's own point, so the area follows when the layout moves the panel.
    const RECT text{at.x + 70, at.y + 50, at.x + 240, at.y + 70};
    EXPECT_FALSE(ShowsPatch(Render(), panel, 0, 0, at, 30, 30));
    // Kind 0 showed no panel above. Each of the three others must show the panel with some writing
    // on it.
    for (BYTE kind = 1; kind <= 3; ++kind) {
        View().m_noticeKind = kind;
        const ViewImage shot = Render();
        EXPECT_TRUE(ShowsPatch(shot, panel, 0, 0, at, 30, 30)) << int(kind);
        EXPECT_GT(CountColour(shot, text, kNoticeColour), 0) << int(kind);
    }
}

TEST_F(TableViewDrawing, TheMarqueeStaysInsideItsBand) {
    // A long text, so that there is plenty to cut off at the band's edges.
    View().m_marqueeText =
        CString(u"欢迎来到两幅升级！拖动鼠标可以一次选中多张牌，右击一张牌可以看到这一花色还有几张。"
                u"庄家埋底后才开始出牌。");
    const ViewImage shot = Render();
    EXPECT_GT(CountColour(shot, MARQUEE_BAND, kMarqueeColour), 0);
    // The areas above, below and to the right of the band, where the text's colour must not
    // appear.
    const RECT around[] = {{300, 640, 1024, MARQUEE_BAND.top},
                           {300, MARQUEE_BAND.bottom, 1024, 700},
                           {MARQUEE_BAND.right, MARQUEE_BAND.top, 1024, MARQUEE_BAND.bottom}};
    for (const RECT& area : around) {
        EXPECT_EQ(CountColour(shot, area, kMarqueeColour), 0);
    }
}

// --- seats ---

TEST_F(TableViewDrawing, ASevenSecondClockShowsZeroAndSeven) {
    const QImage digits = Picture("Fenrow/image/base/clocknum.png");
    const int digit = digits.width() / 10;
    // A single-digit time is padded to two digits, the second 20 pixels to the right of the first.
    View().SetUserClock(OWN_SEAT, 7);
    const CPoint at = View().m_ptClock[OWN_SEAT];
    ViewImage shot = Render();
    EXPECT_TRUE(ShowsPatch(shot, digits, 0, 0, at + CSize(0, 6), digit - 2, 26));
    EXPECT_TRUE(ShowsPatch(shot, digits, 7 * digit, 0, at + CSize(20, 6), digit - 2, 26));
    // The clock gives way to the result panel. That is undone before the next check, so there only
    // `m_gameRunning` can hide it.
    View().m_resultShown = 1;
    EXPECT_FALSE(ShowsPatch(Render(), digits, 7 * digit, 0, at + CSize(20, 6), digit - 2, 26));
    View().m_resultShown = 0;
    View().m_gameRunning = 0;
    EXPECT_FALSE(ShowsPatch(Render(), digits, 7 * digit, 0, at + CSize(20, 6), digit - 2, 26));
}

// Shows the panel and network mark first, so that their absence after the user leaves means
// something.
TEST_F(TableViewDrawing, ASeatWithoutAUserShowsNoPanelClockOrNetwork) {
    const QImage panel = Picture("Fenrow/image/base/info.png");
    const QImage net = Picture("Fenrow/image/base/net0.png");
    View().SetUserClock(0, 9);
    ViewImage shot = Render();
    EXPECT_TRUE(ShowsPatch(shot, panel, 0, 0, View().m_infoPoint[0], 8, 20));
    EXPECT_TRUE(ShowsPatch(shot, net, 0, 0, View().m_netPoint[0], 20, 14));
    const CPoint avatar = View().m_ptDynamicAvatar[0];
    const RECT avatarArea{avatar.x, avatar.y, avatar.x + 40, avatar.y + 60};

    ASSERT_TRUE(harness.Leave(2)); // chair 2 sits at view seat 0
    View().SetUserClock(0, 9);
    const ViewImage empty = Render();
    EXPECT_FALSE(ShowsPatch(empty, panel, 0, 0, View().m_infoPoint[0], 8, 20));
    EXPECT_FALSE(ShowsPatch(empty, net, 0, 0, View().m_netPoint[0], 20, 14));
    EXPECT_FALSE(SameArea(shot, empty, avatarArea)) << "the avatar went with the user";
}

TEST_F(TableViewDrawing, TheOwnNameIsOutlinedAndTheWholeScorePrinted) {
    const CPoint name = View().m_ptNickName[OWN_SEAT];
    // The area lies above and around the name's point, where the glyphs and their outline fall.
    const RECT nameArea{name.x - 42, name.y - 20, name.x + 20, name.y};
    ViewImage shot = Render();
    EXPECT_GT(CountColour(shot, nameArea, RGB(255, 255, 255)), 0);
    EXPECT_GT(CountColour(shot, nameArea, RGB(0, 0, 0)), 0) << "the outline around the glyphs";

    const RECT scoreArea{name.x + 98, name.y + 3, name.x + 255, name.y + 22};
    harness.SetScore(ME, 999'999'999);
    const int nineDigits = RightmostOf(Render(), scoreArea, RGB(255, 255, 255));
    // This exceeds 32 bits. Cut to 32 bits it would be 705,032,704, again nine digits, while the
    // full number has ten and reaches further right.
    harness.SetScore(ME, 5'000'000'000LL);
    const int tenDigits = RightmostOf(Render(), scoreArea, RGB(255, 255, 255));
    EXPECT_GT(nineDigits, scoreArea.left);
    EXPECT_GT(tenDigits, nineDigits) << "the 64-bit score is printed whole";
}

// --- buttons waiting for their background ---

TEST_F(TableViewDrawing, SnapshotGroupsShowAfterTheNextDrawing) {
    // A snapshot flag marks a group of buttons that stays hidden until the background beneath it
    // has been drawn. The next drawing must show the group and clear the flag.
    View().m_startSnapshot = 1;
    // Hidden by hand, so that finding them visible later can only be the drawing's doing.
    View().m_btLastTrick.ShowWindow(SW_HIDE);
    View().m_btShowBottom.ShowWindow(SW_HIDE);
    View().m_lastTrickSnapshot = 1;
    View().m_callPanelShown = 1;
    View().m_callSnapshot = 1;
    View().m_resultShown = 1;
    View().m_resultSnapshot = 1;
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_FALSE(Shown(View().m_btContinue));
    // Called for its effect on the buttons: the image is not used.
    Render();
    for (CWnd* shown :
         std::initializer_list<CWnd*>{&View().m_btStart, &View().m_btLastTrick, &View().m_btShowBottom,
                                      &View().m_btContinue, &View().m_btDelay, &View().m_btQuit}) {
        EXPECT_TRUE(Shown(*shown)) << shown->GetDlgCtrlID();
    }
    EXPECT_FALSE(Shown(View().m_btCallDiamond)) << "the engine shows the call buttons itself";
    EXPECT_EQ(View().m_startSnapshot, 0);
    EXPECT_EQ(View().m_lastTrickSnapshot, 0);
    EXPECT_EQ(View().m_callSnapshot, 0);
    EXPECT_EQ(View().m_resultSnapshot, 0);
}

// --- layout and creation ---

TEST_F(TableViewDrawing, ALayoutAtWidthZeroKeepsEveryPosition) {
    CRect start;
    View().m_btStart.GetWindowRect(&start);
    CRect hand;
    View().m_handCardControl.GetWindowRect(&hand);
    // Positions no layout would choose, so any that were recomputed are easy to tell.
    View().m_tablePoint[1] = CPoint(1, 2);
    View().m_ptClock[0] = CPoint(3, 4);
    View().m_btStart.MoveWindow(5, 6, start.Width(), start.Height());
    // A width of 0 must leave everything alone.
    View().LayoutControls(0, 720);
    CRect after;
    View().m_btStart.GetWindowRect(&after);
    // `GetWindowRect` answers in screen coordinates, while the layout works in the view's own.
    View().ScreenToClient(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(5, 6));
    EXPECT_EQ(View().m_tablePoint[1], CPoint(1, 2));
    EXPECT_EQ(View().m_ptClock[0], CPoint(3, 4));
    // The same call with a real size does move everything, which shows that the width was what
    // held it back.
    View().LayoutControls(1024, 720);
    View().m_btStart.GetWindowRect(&after);
    View().ScreenToClient(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(447, 296));
    EXPECT_EQ(View().m_tablePoint[1], CPoint(650, 354));
    EXPECT_EQ(View().m_ptNickName[OWN_SEAT], CPoint(1024 / 2 - 184, 720 - 28));
}

TEST_F(TableViewDrawing, HeadlessTheHandTakesTheNarrowSpacing) {
    // The narrow values below apply to screens less than 1024 wide, so this states what the test
    // relies on.
    EXPECT_LT(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(View().m_handCardControl.HorizontalSpacing(), 15);
    EXPECT_EQ(View().m_handCardControl.RaiseDistance(), 17);
    EXPECT_EQ(View().m_handCardControl.GroupGap(), 14);
}

// Waits (in real time: the splash is a program of its own) until no splash window is left.
bool NoSplashWithin(std::chrono::seconds limit, bool close) {
    // A steady clock, so a change of the system time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Looks by window class, whatever the title, and takes one window at a time. Several splashes
    // are closed over several rounds.
    while (const HWND splash = FindWindow(u"Brisklan", nullptr)) {
        // Checked only while a window is still there, so one that vanishes just at the limit
        // counts as gone.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (close) {
            ::PostMessage(splash, WM_CLOSE, 0, 0);
        }
        // A short pause that gives the other program time to react.
        QThread::msleep(10);
    }
    return true;
}

// Every view of this test program starts a splash: the ones earlier tests left are closed first.
TEST(TableViewSplash, StartsWithTheViewAndIsClosedOnceItsWindowExists) {
    ASSERT_TRUE(NoSplashWithin(std::chrono::seconds(10), true));
    // Declared before the harness, which uses it, and so destroyed after it.
    CClientApp app;
    TableHarness harness{app, TOVREL3D_FRAME_VERSION};
    ASSERT_TRUE(harness.Start());
    const HWND splash = static_cast<HWND>(harness.EngineAs<CClientEngine>().TableView().Splash().hProcess);
    // A null handle here means that no program was started.
    ASSERT_NE(splash, nullptr) << "Brisklan.rpl started";
    // With `false` this only waits, so the view itself has to close the window.
    EXPECT_TRUE(NoSplashWithin(std::chrono::seconds(10), false)) << "the view closed it";
}

} // namespace
} // namespace Fenrow::testing
