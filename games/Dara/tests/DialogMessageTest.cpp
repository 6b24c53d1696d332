// The message dialog of the tip boxes (its shape, buttons, cut text and link check) and the store's
// ShowTipBox around it (sound gate, custom cursor, focus).
#include "../tests/PictureModule.h"
#include "CDialogMessage.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "GlSceneState.h"
#include "audio/AudioBackend.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

namespace Dara {
namespace {

// The dialog is expected to take exactly this size, and the button positions checked below are
// worked out from it, such as 300 - 50 = 250 for the left edge of the link button.
constexpr int BackWidth = 300;
constexpr int BackHeight = 120;

// Red, with a magenta corner of 12 x 12 at the top left.
QImage MessageBack() {
    QImage image(BackWidth, BackHeight, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Magenta is the colour that must drop out of the window's shape. The shape test
            // probes (3, 3) inside this corner and (20, 3) just beyond it.
            image.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    return image;
}

// A button picture holds four cells side by side, so a cell width of 61 gives an image 244 wide,
// while the button made from it must be only 61 wide.
QImage Strip(int cellWidth, int height, QRgb colour) {
    QImage image(cellWidth * 4, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Lives outside the fixture because RecordOpen is a free function. It is emptied in SetUp and
// before each link case, so its size counts the openings of one case.
std::vector<std::u16string> g_opened;

void RecordOpen(LPCWSTR link) {
    g_opened.emplace_back(link);
}

// Filled while the dialog is open and checked after it has closed. The window rectangle is in
// screen coordinates, the two button rectangles in the dialog's client coordinates.
struct Shown {
    CRect window;
    QRegion shape;
    CRect ok;
    CRect link;
    bool okVisible = false;
    bool cancelVisible = false;
    bool linkVisible = false;
    std::u16string text;
    QImage face;
};

CRect RectOf(CWnd& window, CWnd& dialog) {
    CRect rect;
    window.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

class DialogMessageTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        // Kept in a member so that the pointer passed to the override stays valid until TearDown
        // takes the override away.
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        module = std::make_unique<PictureModule>(
            folder.Path() / "Dara" / "DaraResources.dat",
            std::vector<orvanta::resources::ModuleEntry>{
                {"BITMAP", "IDB_BACK_MESSAGE", EncodePicture(MessageBack(), "BMP")},
                {"BITMAP", "4001", EncodePicture(Strip(61, 20, qRgb(30, 160, 30)), "BMP")},
                {"BITMAP", "4002", EncodePicture(Strip(31, 18, qRgb(30, 30, 160)), "BMP")},
            });
        ASSERT_NE(module->Handle(), nullptr);
        g_opened.clear();
        // The hook is static and so shared by every dialog; with it replaced, a click on the link
        // only adds to g_opened.
        CDialogMessage::s_openLink = RecordOpen;
    }
    void TearDown() override {
        // Options and cursor are global and some tests change them. The cursor may still point to
        // a texture local to the finished test, so it must not stay set for the next one.
        GetGameOptions().bDaraAllowSound = 1;
        GetGameOptions().nVolumeSound = 0;
        GetCustomCursor().texture = nullptr;
        module.reset();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    // What the next dialog shows; then the script runs and the dialog ends with OK unless it did.
    static void QueueLook(Shown& shown, std::function<void(CDialog&)> then = {}) {
        ModalScript::Queue([&shown, then](ModalLoop& loop) {
            ASSERT_NE(loop.dialog, nullptr);
            CDialogMessage& dialog = *static_cast<CDialogMessage*>(loop.dialog);
            ASSERT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialogMessage)));
            dialog.GetWindowRect(&shown.window);
            shown.shape = dialog.Widget()->mask();
            shown.ok = RectOf(dialog.Button(IDOK), dialog);
            shown.link = RectOf(dialog.Button(IDC_MESSAGE_LINK), dialog);
            shown.okVisible = dialog.Button(IDOK).IsWindowVisible() != FALSE;
            shown.cancelVisible = dialog.Button(IDC_MESSAGE_CANCEL).IsWindowVisible() != FALSE;
            shown.linkVisible = dialog.Button(IDC_MESSAGE_LINK).IsWindowVisible() != FALSE;
            shown.text = dialog.GetText();
            shown.face = dialog.Widget()->grab().toImage();
            if (then) {
                then(dialog);
            }
            // The extra step may have ended the loop already, as the cancel test does, and a
            // second end with IDOK must not follow it.
            if (!loop.Ended()) {
                loop.End(IDOK);
            }
        });
    }

    TestFolder folder;
    std::u16string program;
    std::unique_ptr<PictureModule> module;
};

TEST_F(DialogMessageTest, TakesThePicturesSizeAndShapeAndCentresOnlyOkWithoutALink) {
    Shown shown;
    QueueLook(shown);
    CDialogMessage dialog;
    EXPECT_EQ(dialog.ShowMessage(u"购买失败！"), IDOK);
    EXPECT_EQ(shown.window.Width(), BackWidth);
    EXPECT_EQ(shown.window.Height(), BackHeight);
    EXPECT_FALSE(shown.shape.contains(QPoint(3, 3))) << "the magenta corner is cut out";
    EXPECT_TRUE(shown.shape.contains(QPoint(20, 3)));
    EXPECT_TRUE(shown.shape.contains(QPoint(BackWidth - 1, BackHeight - 1)));
    // The cell of 61 x 20 is centred across: (300 - 61) / 2 is 119 in whole numbers, and 119 + 61
    // is 180. It ends 25 above the bottom, so it spans 75 to 95.
    EXPECT_EQ(shown.ok, CRect(119, BackHeight - 20 - 25, 180, BackHeight - 25)) << "a cell of bitmap 4001";
    EXPECT_TRUE(shown.okVisible);
    EXPECT_FALSE(shown.cancelVisible);
    EXPECT_FALSE(shown.linkVisible);
    EXPECT_EQ(shown.text, u"购买失败！");
}

TEST_F(DialogMessageTest, TheLinkButtonStandsBottomRightAndOpensOnlyWebAddresses) {
    struct Case {
        const char16_t* link;
        bool opens;
    };
    // The scheme is matched without regard to case, something must follow the slashes, and even a
    // leading space disqualifies the address.
    const Case cases[] = {
        {u"http://pay.example/recharge?id=7", true},
        {u"HTTPS://pay.example/", true},
        {u"https://", false},
        {u"file:///etc/passwd", false},
        {u"calc.exe", false},
        {u"javascript:alert(1)", false},
        {u" http://pay.example/", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        g_opened.clear();
        Shown shown;
        QueueLook(shown, [](CDialog& dialog) {
            // Sends the command a real click would send, with the button's handle as the last
            // parameter. The dialog must survive it, so QueueLook is the one that ends it.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MESSAGE_LINK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_MESSAGE_LINK)->GetSafeHwnd()));
            EXPECT_TRUE(dialog.IsWindowVisible()) << "the link leaves the dialog open";
        });
        CDialogMessage dialog;
        dialog.ShowMessageWithLink(u"金币不足！请充值！", c.link);
        EXPECT_TRUE(shown.linkVisible);
        EXPECT_EQ(shown.link.TopLeft(), CPoint(BackWidth - 50, BackHeight - 25));
        EXPECT_EQ(shown.link.Width(), 31) << "a cell of bitmap 4002";
        EXPECT_EQ(g_opened.size(), c.opens ? 1U : 0U) << Utf16ToUtf8(c.link);
        EXPECT_EQ(CDialogMessage::IsOpenableLink(c.link), c.opens);
    }
}

TEST_F(DialogMessageTest, WithoutTheMainModuleItStillShowsTheTextAndOk) {
    // With the module gone before the dialog opens there is no picture to take a size from, so the
    // width is only required to be positive.
    module.reset();
    Shown shown;
    QueueLook(shown);
    CDialogMessage dialog;
    EXPECT_EQ(dialog.ShowMessage(u"正在建设，敬请期待！"), IDOK);
    EXPECT_GT(shown.window.Width(), 0);
    EXPECT_TRUE(shown.okVisible);
    EXPECT_EQ(shown.text, u"正在建设，敬请期待！");
}

TEST_F(DialogMessageTest, CancelButtonEndsWithCancel) {
    Shown shown;
    QueueLook(shown, [](CDialog& dialog) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MESSAGE_CANCEL, BN_CLICKED), 0);
    });
    CDialogMessage dialog;
    EXPECT_EQ(dialog.ShowMessage(u"连接服务器失败！"), IDCANCEL);
}

TEST_F(DialogMessageTest, OverLongTextAndLinkAreCutAndTerminated) {
    const std::u16string text(400, u'字');
    const std::u16string link = u"http://pay.example/" + std::u16string(600, u'a');
    Shown shown;
    QueueLook(shown);
    CDialogMessage dialog;
    dialog.ShowMessageWithLink(text.c_str(), link.c_str());
    // Of 400 characters 127 remain, and of the 19 + 600 characters of the link 255, each one short
    // of a power of two, which leaves room for the terminating zero.
    EXPECT_EQ(shown.text, text.substr(0, 127));
    EXPECT_EQ(std::u16string(dialog.GetLink()), link.substr(0, 255));
}

// The bounds separate the yellow text from the red back, whose green is 30, and from the green and
// blue buttons, whose red is 30. Dim edge pixels of a letter may fail and are not counted.
bool IsTextColour(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 90;
}

TEST_F(DialogMessageTest, ALineTooWideEndsInAnEllipsisInsideTheFace) {
    Shown shown;
    QueueLook(shown);
    CDialogMessage dialog;
    dialog.ShowMessage(u"这是一条很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长的消息");
    ASSERT_EQ(shown.face.width(), BackWidth);
    // Both start beyond the opposite edge, so the first yellow pixel sets both. If there is none,
    // right stays -1 and the assertion below stops the test.
    int left = BackWidth;
    int right = -1;
    for (int y = 0; y < BackHeight - 10; ++y) {
        for (int x = 0; x < BackWidth; ++x) {
            if (IsTextColour(shown.face.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "the text is drawn in yellow";
    EXPECT_GE(left, 0);
    EXPECT_LT(right, BackWidth - 1) << "cut before the right edge";
    // A text centred without being cut would run past both edges, so column 0 has to stay free as
    // well as the last one.
    EXPECT_GT(left, 0) << "and not spilling over the left";
}

TEST_F(DialogMessageTest, TipBoxPlaysItsSoundOnlyWhenEffectsAreOn) {
    struct Case {
        int allow;
        int volume;
        bool plays;
    };
    // The volume limit lies between -2999, which still plays, and -3000, which is silent. The last
    // row shows that the allow flag silences even full volume.
    const Case cases[] = {{1, 0, true}, {1, -2999, true}, {1, -3000, false}, {0, 0, false}};
    for (const Case& c : cases) {
        GetGameOptions().bDaraAllowSound = c.allow;
        GetGameOptions().nVolumeSound = c.volume;
        orvanta::audio::AudioBackend::Instance().ClearLog();
        // No script is needed here; the queued result answers the box that the next call opens.
        ModalScript::QueueResult(IDOK);
        GetTextureStore()->ShowTipBox(u"请输入取款数目。");
        bool played = false;
        for (const auto& request : orvanta::audio::AudioBackend::Instance().Log()) {
            played = played || request.name.find("TIP_BOX_POP_UP.wav") != std::string::npos;
        }
        EXPECT_EQ(played, c.plays) << c.allow << " " << c.volume;
    }
}

TEST_F(DialogMessageTest, TipBoxHidesTheCustomCursorWhileOpenAndFocusesTheViewAfter) {
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, u"view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CGlDevice device;
    LoaderParameters parameters{&device, &view};
    GetTextureStore()->LoadAllTextures(&parameters);
    CGlTexture cursor;
    GetCustomCursor().texture = &cursor;
    // Starts as non-null, so the null check after the box also proves that the script ran.
    CGlTexture* during = &cursor;
    ModalScript::Queue([&during](ModalLoop& loop) {
        during = GetCustomCursor().texture;
        loop.End(IDOK);
    });
    EXPECT_EQ(GetTextureStore()->ShowTipBoxWithLink(u"金币不足！请充值！", u"http://pay.example/"), IDOK);
    EXPECT_EQ(during, nullptr);
    EXPECT_EQ(GetCustomCursor().texture, &cursor) << "restored";
    EXPECT_EQ(CWnd::GetFocus(), &view);
    view.DestroyWindow();
}

} // namespace
} // namespace Dara
