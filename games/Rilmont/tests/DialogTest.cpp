// The option dialog, the score window and the application's frame check.
#include "CGameOptionDialog.h"
#include "RilmontTable.h"

#include "classlib/CWinApp.h"

namespace Rilmont::testing {
namespace {

using Dialogs = RilmontTable;

// The handler must be queued before DoModal, because DoModal does not return until the dialog has
// ended. The two option values are set to opposites, and the handler flips both boxes, so reading
// back is checked in both directions: false to true and true to false.
TEST_F(Dialogs, TheOptionDialogShowsItsValuesHidesTheSoundBoxAndReadsThemOnOk) {
    CGameOptionDialog dialog;
    dialog.m_enableSound = true;
    dialog.m_doubleMouse = false;
    dialog.m_showChessID = true;
    CString caption;
    bool soundShown = true;
    UINT numbersChecked = 0;
    harness.DuringNextModal([&](ModalLoop& loop) {
        loop.dialog->GetWindowText(caption);
        if (const char* folder = std::getenv("RILMONT_SCREENSHOTS")) {
            harness.RenderWindow(*loop.dialog).Save(std::string(folder) + "/option-dialog.png");
        }
        // The sound box still has to exist as a control: the pointer from GetDlgItem is used
        // without a check, so only its visibility may change.
        soundShown = loop.dialog->GetDlgItem(IDC_OPTION_SOUND)->IsWindowVisible() != FALSE;
        // Read before the boxes are changed below, so it reports what the dialog took from
        // m_showChessID.
        numbersChecked = loop.dialog->IsDlgButtonChecked(IDC_OPTION_SHOW_CHESS_ID);
        loop.dialog->CheckDlgButton(IDC_OPTION_DOUBLE_MOUSE, BST_CHECKED);
        loop.dialog->CheckDlgButton(IDC_OPTION_SHOW_CHESS_ID, BST_UNCHECKED);
        loop.dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, CString(u"游戏配置"));
    EXPECT_FALSE(soundShown);
    EXPECT_EQ(numbersChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(dialog.m_doubleMouse);
    EXPECT_FALSE(dialog.m_showChessID);
}

TEST_F(Dialogs, ShowGameOptionWritesBothOptionsOnOkOnly) {
    CWinApp* app = AfxGetApp();
    // 5 is neither of the values an option is saved as, so an unwanted write on cancel would show
    // up. The 0 given as default when reading back also differs from 5, so a missing entry fails
    // too.
    app->WriteProfileInt(OPTION_SECTION, DOUBLE_MOUSE_ENTRY, 5);
    app->WriteProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 5);
    harness.DuringNextModal([](ModalLoop& loop) {
        loop.dialog->CheckDlgButton(IDC_OPTION_DOUBLE_MOUSE, BST_CHECKED);
        loop.dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Engine().ShowGameOption();
    EXPECT_EQ(app->GetProfileInt(OPTION_SECTION, DOUBLE_MOUSE_ENTRY, 0), 5u) << "cancel writes nothing";
    EXPECT_FALSE(Engine().DoubleClick());
    harness.DuringNextModal([](ModalLoop& loop) {
        loop.dialog->CheckDlgButton(IDC_OPTION_DOUBLE_MOUSE, BST_CHECKED);
        loop.dialog->CheckDlgButton(IDC_OPTION_SHOW_CHESS_ID, BST_CHECKED);
        loop.dialog->SendMessage(WM_COMMAND, IDOK, 0);
    });
    Engine().ShowGameOption();
    EXPECT_EQ(app->GetProfileInt(OPTION_SECTION, DOUBLE_MOUSE_ENTRY, 0), 1u);
    EXPECT_EQ(app->GetProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 0), 1u);
    EXPECT_TRUE(Engine().DoubleClick());
    EXPECT_TRUE(Board().DoubleClick());
    EXPECT_TRUE(Board().ShowNumbers());
    // Puts both entries back to 0, so the 1s saved by OK are not left in the profile for a later
    // test to read.
    app->WriteProfileInt(OPTION_SECTION, DOUBLE_MOUSE_ENTRY, 0);
    app->WriteProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 0);
}

TEST_F(Dialogs, WithDoubleClickASingleClickPlacesNothing) {
    Board().SetDoubleClick(true);
    StartGame(ME);
    ClickPoint(7, 7);
    EXPECT_TRUE(GameSends().empty());
    // The harness double-clicks at pixels, not board points, so the point is first turned into its
    // centre. The single send afterwards proves that the earlier plain click added none.
    const CPoint at = PointCentre(7, 7);
    harness.DoubleClick(at.x, at.y);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].data, Bytes({7, 7}));
}

TEST_F(Dialogs, TheScoreWindowShowsBlacksChairOnTheFirstLine) {
    StartGame(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(OTHER, -3, 3)));
    ASSERT_TRUE(Shown(View().m_scoreWindow));
    const ViewImage window = harness.RenderWindow(View().m_scoreWindow);
    if (const char* folder = std::getenv("RILMONT_SCREENSHOTS")) {
        window.Save(std::string(folder) + "/score-window.png");
    }
    EXPECT_EQ(window.Width(), 300);
    // Counts pixels whose red, green and blue all reach 180 in the left half of the name line: x
    // from 40 to 144 (300 / 2 - 5 is excluded) and y from 79 to 90. One such pixel is enough, so
    // the check does not depend on exact glyph shapes.
    int light = 0;
    for (int x = 40; x < window.Width() / 2 - 5; ++x) {
        for (int y = 79; y < 91; ++y) {
            const COLORREF pixel = window.Pixel(x, y);
            light += GetRValue(pixel) >= 180 && GetGValue(pixel) >= 180 && GetBValue(pixel) >= 180 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 0) << "the first name in the light name colour";
    // GetWindowRect gives screen coordinates. Both rectangles are moved into the view's client
    // area, so that they can be compared and also used as offsets into the rendered view.
    CRect rect;
    View().m_scoreWindow.GetWindowRect(&rect);
    View().ScreenToClient(&rect);
    CRect board;
    Board().GetWindowRect(&board);
    View().ScreenToClient(&board);
    EXPECT_EQ(rect.CenterPoint(), board.CenterPoint()) << "centred over the board";
    // The same 50-pixel strip, 40 below the window's top, is taken from the whole view and from
    // the window drawn alone. They differ if the board is painted over the score window.
    const ViewImage view = harness.RenderView();
    EXPECT_EQ(Region(view, rect.left, rect.top + 40, rect.Width(), 50),
              Region(window, 0, 40, rect.Width(), 50))
        << "shown above the board window";
    EXPECT_EQ(std::u16string(View().m_scoreWindow.Scores().name[0]), u"乙方");
    View().m_scoreWindow.SendMessage(WM_COMMAND, MAKEWPARAM(BoardGame::IDC_SCORE_CLOSE, BN_CLICKED), 0);
    EXPECT_FALSE(Shown(View().m_scoreWindow));
}

TEST(ClientApp, AcceptsTheFrameFromVersion663) {
    const std::pair<DWORD, bool> cases[] = {{0x06060300, true},  {0x06060800, true},  {0x06060200, false},
                                            {0x06060301, false}, {0x06070300, false}, {0x07060300, false}};
    for (const auto& [version, accepted] : cases) {
        CClientApp app;
        CTovrelEngine* engine = app.CreateClientEngine(version);
        EXPECT_EQ(engine != nullptr, accepted) << std::hex << version;
        // The caller owns the engine, and it goes before the app that made it leaves scope. For a
        // refused version the pointer is null and delete does nothing.
        delete engine;
    }
}

} // namespace
} // namespace Rilmont::testing
