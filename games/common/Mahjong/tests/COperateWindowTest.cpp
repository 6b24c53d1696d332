// The action window through the input path: its rows and size, the hover frame, what each row and
// button sends, and Galmire's post-then-hide.
#include "MahjongWindows.h"

#include "Mahjong/COperateWindow.h"
#include "classlib/Cursor.h"
#include "classlib/PlatformInput.h"
#include "tovrel/FrameSounds.h"

namespace Mahjong::testing {
namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr int kBaseX = 700;
constexpr int kBaseY = 550;
constexpr BYTE kTile = 0x05;
// The message for a chosen action: wParam carries the action code, lParam the tile.
constexpr UINT kAction = WM_USER + 301;

QImage Band(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Mennick's bitmaps: a picture of its own colour each; the label strip's seven cells each their own.
void RegisterMennickBitmaps() {
    RegisterPicture("BITMAP", "174", Band(OPERATE_WIDTH, 20, qRgb(90, 0, 0)));
    RegisterPicture("BITMAP", "176", Band(OPERATE_WIDTH, 10, qRgb(0, 90, 0)));
    RegisterPicture("BITMAP", "175", Band(OPERATE_WIDTH, 30, qRgb(0, 0, 90)));
    // Green tells the label cells apart: cell 0 is (200, 0, 200), cell 3 is (200, 30, 170). The
    // row test reads the cell number back from these colours.
    QImage labels(7 * 30, 20, QImage::Format_ARGB32);
    for (int cell = 0; cell < 7; ++cell) {
        for (int x = 0; x < 30; ++x) {
            for (int y = 0; y < 20; ++y) {
                labels.setPixel(cell * 30 + x, y, qRgb(200, 10 * cell, 200 - 10 * cell));
            }
        }
    }
    RegisterPicture("BITMAP", "184", labels);
    // Each button strip holds five pictures side by side. The widths 40 and 36 differ, so the
    // button test can tell which strip sized the win button and which the pass button.
    RegisterPicture("BITMAP", "166", Band(5 * 40, 24, qRgb(10, 10, 10)));
    RegisterPicture("BITMAP", "172", Band(5 * 36, 24, qRgb(20, 20, 20)));
}

// count rises for a blank tile too, so {0x11, 0, 0x12} gives a count of 3 with a gap, as one of
// the cases needs. The list may hold at most MAX_KONG_OPTIONS tiles, the size of the array.
KongOptions Kongs(std::initializer_list<BYTE> tiles) {
    auto options = ZeroedRecord<KongOptions>();
    for (const BYTE tile : tiles) {
        options.tiles[options.count++] = tile;
    }
    return options;
}

class OperateWindow : public MahjongWindowTest {
protected:
    void SetUp() override {
        MahjongWindowTest::SetUp();
        // The tile pictures and bitmaps are in place before the window is created, since its size
        // and its buttons come from them.
        ASSERT_TRUE(LoadMennickPictures({34, 40}));
        RegisterMennickBitmaps();
        ASSERT_TRUE(window.Create(&view, 50));
        window.SetBasePoint(kBaseX, kBaseY);
    }
    void TearDown() override {
        window.DestroyWindow();
        MahjongWindowTest::TearDown();
    }
    // In the view's coordinates, the ones SetBasePoint uses. The base point is the window's bottom
    // right corner, so a taller window grows upwards.
    CRect WindowRect() {
        CRect rect;
        window.GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        return rect;
    }
    // In the window's client coordinates, as the simulated clicks take them.
    CRect ButtonRect(UINT id) {
        CRect rect;
        window.GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        return rect;
    }
    // A click in row r, through the pointer's path (the set-cursor step picks the row).
    void ClickRow(int row) {
        // Rows start at y = 5 and are 55 high, so this lies 25 pixels into the row: for row 1, y =
        // 85 in the span 60 to 114. The move has to come before the click, because the click acts
        // on the hovered row.
        const CPoint point(40, 10 + OPERATE_ROW_HEIGHT * row + 20);
        PlatformInput::MouseMove(window, point);
        PlatformInput::Click(window, point);
    }
    COperateWindow window;
};

TEST_F(OperateWindow, RowsAndHeightFollowTheMaskAndTheCandidates) {
    struct Case {
        BYTE mask;
        KongOptions kongs;
        int rows;
        int height;
    };
    // Each chi bit and the pung bit give a row, and each candidate that is not blank gives one
    // more: 0x0F with two kongs makes 4 + 2 = 6. The kong bit alone adds none, and win has a
    // button instead. The height is 46 + 55 per row, 6 rows giving 376, but 41 when there are no
    // rows.
    const Case cases[] = {
        {0x0F, Kongs({0x11, 0x12}), 6, 376},    {0x10, Kongs({}), 0, 41},
        {0x09, Kongs({0x23}), 3, 211},          {0x48, Kongs({}), 1, 101},
        {0x00, Kongs({0x11, 0, 0x12}), 2, 156}, // a blank candidate takes no row
    };
    for (const Case& c : cases) {
        window.SetOperateInfo(kTile, c.mask, c.kongs);
        EXPECT_EQ(window.GetRowCount(), c.rows) << int(c.mask);
        EXPECT_EQ(WindowRect(), CRect(kBaseX - 173, kBaseY - c.height, kBaseX, kBaseY)) << int(c.mask);
        EXPECT_TRUE(window.IsWindowVisible());
        EXPECT_EQ(window.GetDlgItem(IDC_OPERATE_WIN)->IsWindowEnabled(), (c.mask & 0x40) != 0);
    }
}

TEST_F(OperateWindow, TheButtonsStandNinePixelsUpAndThreeApartEndingEightFromTheRight) {
    window.SetOperateInfo(kTile, 0x08, Kongs({}));
    const CRect pass = ButtonRect(IDC_OPERATE_PASS);
    const CRect listen = ButtonRect(IDC_OPERATE_LISTEN);
    const CRect win = ButtonRect(IDC_OPERATE_WIN);
    // The buttons are laid out from the right: pass ends at 165 and, being 36 wide, starts at 129,
    // so the ready button ends at 126 and the win button 3 pixels left of that one.
    EXPECT_EQ(pass.right, 173 - 8);
    EXPECT_EQ(pass.Width(), 36);
    EXPECT_EQ(win.Width(), 40);
    for (const CRect& button : {pass, win}) {
        EXPECT_EQ(button.bottom, 101 - 9);
    }
    EXPECT_EQ(listen.right, pass.left - 3);
    EXPECT_EQ(win.right, listen.left - 3);
}

TEST_F(OperateWindow, EachRowShowsItsTilesAndLabel) {
    // 0x0A offers the chi with the claimed tile in the middle and the pung; the candidate 0x31
    // adds the third row.
    window.SetOperateInfo(kTile, 0x0A, Kongs({0x31}));
    const QImage image = Painted(window);
    // Turns a pixel back into its strip column: red is 20 + 5 * column, so 45 means column 5. A
    // pixel whose blue or green is not that of the bottom table strip gives -1, meaning no tile
    // was drawn there.
    const auto column = [&](int x, int y) {
        const COLORREF pixel = PixelOf(image, x, y);
        return GetBValue(pixel) == kStripBlue && GetGValue(pixel) == GREEN_TABLE + 20
                   ? (GetRValue(pixel) - 20) / 5
                   : -1;
    };
    // Chi with the tile in the middle: 4 5 6; then the pung; then the kong, which Mennick's strip lacks.
    for (int k = 0; k < 3; ++k) {
        // Column 0 is the blank face, so tile 0x05 is column 5 and the chi shows columns 4, 5, 6.
        // Tiles are 26 pixels apart and sampled 2 pixels inside their left edge.
        EXPECT_EQ(column(12 + 26 * k + 2, 12), 4 + k) << k;
        EXPECT_EQ(column(12 + 26 * k + 2, 12 + 55), 5) << k;
    }
    // The first honour would be column 28, while the strip ends at column 27.
    EXPECT_EQ(column(12 + 2, 12 + 110), -1);
    EXPECT_EQ(PixelOf(image, 127, 11), RGB(200, 0, 200));        // label cell 0
    EXPECT_EQ(PixelOf(image, 127, 11 + 55), RGB(200, 10, 190));  // cell 1
    EXPECT_EQ(PixelOf(image, 127, 11 + 110), RGB(200, 30, 170)); // cell 3
    EXPECT_EQ(PixelOf(image, 150, 2), RGB(90, 0, 0));            // the top picture
    EXPECT_EQ(PixelOf(image, 150, 100), RGB(0, 90, 0));          // the middle, repeated
    // Three rows make the window 211 high, and the 30-pixel bottom picture covers it from 181 on.
    EXPECT_EQ(PixelOf(image, 2, 211 - 25), RGB(0, 0, 90));       // the bottom
}

TEST_F(OperateWindow, TheHoveredRowGetsAYellowFrameAndTheTileCursor) {
    window.SetOperateInfo(kTile, 0x09, Kongs({0x23}));
    // A different cursor is set first, so that finding 147, Mennick's tileCursor, proves that the
    // move changed it.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    PlatformInput::MouseMove(window, {60, 5 + 55 + 30});
    EXPECT_EQ(window.GetHoverRow(), 1);
    EXPECT_EQ(PlatformCursor::ResourceIdOf(GetCursor()), 147);
    const QImage image = Painted(window);
    // Row 1 is framed from (7, 60) to (165, 114). The samples take two corners and the top edge,
    // then the top of row 0 and a point one pixel inside, which must not be yellow: the frame is
    // one pixel thick and the row is not filled.
    EXPECT_EQ(PixelOf(image, 7, 60), kYellow);
    EXPECT_EQ(PixelOf(image, 7 + 158, 60 + 54), kYellow);
    EXPECT_EQ(PixelOf(image, 80, 60), kYellow);
    EXPECT_NE(PixelOf(image, 80, 5), kYellow);
    EXPECT_NE(PixelOf(image, 80, 61), kYellow);

    // y = 172 is just below the three rows, which end at 170, so the hover and its frame must go.
    PlatformInput::MouseMove(window, {60, 3 * 55 + 5 + 2});
    EXPECT_EQ(window.GetHoverRow(), NO_OPERATE_ROW);
    EXPECT_NE(PixelOf(Painted(window), 7, 60), kYellow);
}

TEST_F(OperateWindow, ARowClickSendsItsActionChiAndPungFirstThenTheKongs) {
    window.SetOperateInfo(kTile, 0x09, Kongs({0x23}));
    ClickRow(0);
    ClickRow(1);
    ClickRow(2);
    // Three clicks give three messages at once: Mennick's window delivers without a queue and
    // stays open for the next click.
    ASSERT_EQ(engine.messages.size(), 3u);
    EXPECT_EQ(engine.messages[0].wParam, 0x01u);
    EXPECT_EQ(engine.messages[0].lParam, kTile);
    EXPECT_EQ(engine.messages[1].wParam, 0x08u);
    EXPECT_EQ(engine.messages[2].message, kAction);
    EXPECT_EQ(engine.messages[2].wParam, 0x10u);
    // A kong row sends its own candidate, where the chi and pung rows send the claimed tile.
    EXPECT_EQ(engine.messages[2].lParam, 0x23);
}

TEST_F(OperateWindow, AClickOutsideTheRowsSendsNothing) {
    window.SetOperateInfo(kTile, 0x09, Kongs({0x23}));
    // One point on each side of the rows, which span x from 7 to 165: left of them, right of them,
    // and at y = 171, just below the third.
    for (const CPoint point : {CPoint(2, 20), CPoint(170, 20), CPoint(60, 3 * 55 + 6)}) {
        PlatformInput::MouseMove(window, point);
        PlatformInput::Click(window, point);
    }
    EXPECT_TRUE(engine.messages.empty());
}

TEST_F(OperateWindow, EachButtonSendsItsMessage) {
    window.SetOperateInfo(kTile, 0x48, Kongs({}));
    const CRect win = ButtonRect(IDC_OPERATE_WIN);
    PlatformInput::Click(window, win.CenterPoint());
    const CRect pass = ButtonRect(IDC_OPERATE_PASS);
    PlatformInput::Click(window, pass.CenterPoint());
    // The command goes straight to the window, so its handler is checked whatever state the button
    // itself is in.
    window.SendMessage(WM_COMMAND, IDC_OPERATE_LISTEN, 0);
    ASSERT_EQ(engine.messages.size(), 3u);
    EXPECT_EQ((std::pair{engine.messages[0].message, engine.messages[0].wParam}),
              (std::pair{kAction, WPARAM{0x40}}));
    // Passing is an action message too, with code 0; the ready button has a message of its own.
    EXPECT_EQ((std::pair{engine.messages[1].message, engine.messages[1].wParam}),
              (std::pair{kAction, WPARAM{0}}));
    EXPECT_EQ(engine.messages[2].message, UINT{WM_USER + 300});
    EXPECT_TRUE(window.IsWindowVisible());
}

TEST_F(OperateWindow, AWinButtonNotOfferedTakesNoClick) {
    window.SetOperateInfo(kTile, 0x08, Kongs({}));
    PlatformInput::Click(window, ButtonRect(IDC_OPERATE_WIN).CenterPoint());
    EXPECT_TRUE(engine.messages.empty());
}

// --- Galmire ---

class GalmireOperateWindow : public MahjongWindowTest {
protected:
    void SetUp() override {
        MahjongWindowTest::SetUp();
        ASSERT_TRUE(LoadGalmirePictures({29, 42}));
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("orvanta-mahjong-" + std::to_string(::getpid()) + "-operate");
        const auto save = [&](const char* file, const QImage& image) {
            const auto path = folder / "Galmire" / file;
            std::filesystem::create_directories(path.parent_path());
            image.save(QString::fromStdString(path.string()), "PNG");
        };
        save("images/base/UserOperate_Top.png", Band(OPERATE_WIDTH, 20, qRgb(90, 0, 0)));
        save("images/base/UserOperate_Mid.png", Band(OPERATE_WIDTH, 10, qRgb(0, 90, 0)));
        save("images/base/UserOperate_Bottom.png", Band(OPERATE_WIDTH, 30, qRgb(0, 0, 90)));
        save("images/base/Operate_Explain.png", Band(7 * 30, 20, qRgb(200, 0, 200)));
        // Galmire's button strips hold four pictures each, against Mennick's five.
        save("images/btn/HuCard.png", Band(4 * 40, 24, qRgb(10, 10, 10)));
        save("images/btn/ListenCard.png", Band(4 * 40, 24, qRgb(20, 20, 20)));
        save("images/btn/GiveUp.png", Band(4 * 30, 24, qRgb(30, 30, 30)));
        // Pictures are read from the working folder, picture buttons from the asset folder.
        const auto previous = std::filesystem::current_path();
        previousAssets = orvanta::frame::FrameSounds::Instance().AssetFolder();
        // The working folder is changed just for Create and put back at once, while the asset
        // folder stays set until TearDown. Both are process-wide, so a value left behind would
        // reach other tests.
        std::filesystem::current_path(folder);
        orvanta::frame::FrameSounds::Instance().SetAssetFolder(folder);
        ASSERT_TRUE(window.Create(&view, 50));
        std::filesystem::current_path(previous);
        window.SetGameView(&view);
        window.SetBasePoint(kBaseX, kBaseY);
    }
    void TearDown() override {
        // The window goes before the folder its pictures came from is removed.
        window.DestroyWindow();
        orvanta::frame::FrameSounds::Instance().SetAssetFolder(previousAssets);
        std::filesystem::remove_all(folder);
        // The tile resource is shared by the whole process, so Mennick's pictures are loaded again
        // for the tests that follow.
        ASSERT_TRUE(LoadMennickPictures({2, 2}));
        MahjongWindowTest::TearDown();
    }
    CRect ButtonRect(UINT id) {
        CRect rect;
        window.GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        return rect;
    }
    std::filesystem::path folder;
    std::filesystem::path previousAssets;
    COperateWindow window;
};

TEST_F(GalmireOperateWindow, TheReadyButtonFollowsItsBitAndTheButtonsEndEighteenFromTheRight) {
    // The ready bit alone makes no row, so the window is 41 high and the buttons end at 41 - 9 =
    // 32. Pass spans 125 to 155, and the ready button ends at 122.
    window.SetOperateInfo(kTile, 0x20, Kongs({}));
    EXPECT_TRUE(window.GetDlgItem(IDC_OPERATE_LISTEN)->IsWindowEnabled());
    EXPECT_FALSE(window.GetDlgItem(IDC_OPERATE_WIN)->IsWindowEnabled());
    EXPECT_EQ(ButtonRect(IDC_OPERATE_PASS).right, 173 - 18);
    EXPECT_EQ(ButtonRect(IDC_OPERATE_PASS).Width(), 30);
    EXPECT_EQ(ButtonRect(IDC_OPERATE_PASS).bottom, 41 - 9);
    EXPECT_EQ(ButtonRect(IDC_OPERATE_LISTEN).right, ButtonRect(IDC_OPERATE_PASS).left - 3);
    window.SetOperateInfo(kTile, 0x08, Kongs({}));
    EXPECT_FALSE(window.GetDlgItem(IDC_OPERATE_LISTEN)->IsWindowEnabled());
}

TEST_F(GalmireOperateWindow, AChoiceIsPostedAndTheWindowHides) {
    // 0x28 offers the pung, which is row 0, and the ready button, which takes no row.
    window.SetOperateInfo(kTile, 0x28, Kongs({}));
    const CPoint row(40, 30);
    PlatformInput::MouseMove(window, row);
    PlatformInput::Click(window, row);
    EXPECT_TRUE(engine.messages.empty()); // posted, not yet delivered
    EXPECT_FALSE(window.IsWindowVisible());
    // The choice is only queued while the window hides; the engine receives it when the queue is
    // dispatched.
    MessageQueue::DispatchAll();
    ASSERT_EQ(engine.messages.size(), 1u);
    EXPECT_EQ(engine.messages[0].wParam, 0x08u);

    // The first choice hid the window, so it has to be offered again before the button can be
    // clicked.
    window.SetOperateInfo(kTile, 0x28, Kongs({}));
    PlatformInput::Click(window, ButtonRect(IDC_OPERATE_LISTEN).CenterPoint());
    EXPECT_FALSE(window.IsWindowVisible());
    MessageQueue::DispatchAll();
    ASSERT_EQ(engine.messages.size(), 2u);
    EXPECT_EQ(engine.messages[1].message, UINT{WM_USER + 300});
}

TEST_F(GalmireOperateWindow, RowsDrawFromTheBottomDiscardStripTwentyNineApart) {
    // The claimed tile is the lowest of the chi, so the row shows 5, 6, 7 in strip columns 5 to 7,
    // spaced by 29 pixels where Mennick uses 26.
    window.SetOperateInfo(kTile, 0x01, Kongs({}));
    const QImage image = Painted(window);
    for (int k = 0; k < 3; ++k) {
        const COLORREF pixel = PixelOf(image, 12 + 29 * k + 2, 12);
        EXPECT_EQ(GetGValue(pixel), GREEN_TABLE + 20) << k;
        EXPECT_EQ((GetRValue(pixel) - 20) / 5, 5 + k) << k;
    }
}

} // namespace
} // namespace Mahjong::testing
