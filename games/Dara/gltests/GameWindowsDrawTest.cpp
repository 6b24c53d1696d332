// The bank, chat and shop windows drawn with the packed stand-in art, their edits standing over the
// scene and taking the keys typed, and the message dialog's face.
#include "../tests/RecordingEngine.h"
#include "CBankWindow.h"
#include "CChatWindow.h"
#include "CDialogMessage.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CPropShopWindow.h"
#include "GlScene.h"
#include "classlib/Library.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformInput.h"
#include "classlib/Process.h"

#include <QPixmap>
#include <QWidget>

#include <filesystem>

namespace Dara {
namespace {

// Runs game windows on an 800 x 600 scene and checks them by grabbed pixels and by the values
// their edits hold. The fixture points the program path at a test folder, loads the resource
// modules and fills the texture store. The bank, chat and shop tests create a window, place it,
// show it, draw enough frames for it to fade in, and only then type. The dialog is modal, so its
// picture is taken from inside its own loop.
constexpr int SceneWidth = 800;
constexpr int SceneHeight = 600;

class GameWindowsDrawTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        std::filesystem::create_directories("/tmp/dara-a");
        // Kept in a member, so the pointer given to the override stays valid until TearDown resets
        // it; it is set before the store is asked for its module paths.
        program = std::u16string(static_cast<LPCWSTR>(GetProgramFolder())) + u"/Dara.exe";
        SetModuleFileNameOverride(program.c_str());
        GetGameOptions().bDaraAllowSound = 0;
        mainModule = LoadLibrary(GetTextureStore()->GetMainModulePath());
        propModule = LoadLibrary(GetTextureStore()->GetPropModulePath());
        ASSERT_NE(mainModule, nullptr);
        ASSERT_NE(propModule, nullptr);
        // The base fixture made the window 320 x 240. Window and viewport must grow together, or
        // the scene would not cover the area the tests sample.
        window.SetWindowPos(nullptr, 0, 0, SceneWidth, SceneHeight, SWP_NOMOVE | SWP_NOZORDER);
        device.ResizeViewport(SceneWidth, SceneHeight);
        LoaderParameters parameters{&device, &window};
        GetTextureStore()->LoadAllTextures(&parameters);
    }
    void TearDown() override {
        GetGameOptions().bDaraAllowSound = 1;
        // The store goes first, while the OpenGL context and both modules still exist; the base
        // TearDown releases the context last.
        DeleteTextureStore();
        FreeLibrary(mainModule);
        FreeLibrary(propModule);
        SetModuleFileNameOverride(nullptr);
        GlScene::TearDown();
    }
    // Enough frames for a window to fade in (17 a frame); what the view shows, its child edits included.
    QImage DrawScene(int frames = 16) {
        // At 17 a frame, 15 frames reach 255, so the default of 16 ends fully opaque with one
        // frame to spare.
        for (int i = 0; i < frames; ++i) {
            device.ClearFrame();
            DrawTopLevelWidgets(&device);
            Present();
        }
        // Grabbing the widget includes child edits, which the backing image read by Pixel would
        // not show.
        return window.Widget()->grab().toImage();
    }
    // Pixels in the rectangle that are nearly white.
    static int WhitePixels(const QImage& image, const CRect& rect) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const QRgb p = image.pixel(x, y);
                // The limit of 230 lies above the edits' background of 0xE3 (227), so an empty
                // edit counts no white pixels.
                count += qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230 ? 1 : 0;
            }
        }
        return count;
    }

    std::u16string program;
    HMODULE mainModule = nullptr;
    HMODULE propModule = nullptr;
    RecordingEngine engine;
};

TEST_F(GameWindowsDrawTest, TheBankEditsTakeKeysOverTheSceneAndTheAmountShowsInCapitals) {
    CBankWindow bank;
    CRect none;
    ASSERT_TRUE(bank.Create(&none, 0, CBankWindow::WindowId, &device, nullptr));
    bank.SetAmounts(123456789012, 5000);
    bank.SetWindowPos(150, 80, 0, 0, 1);
    bank.Show(true);
    DrawScene();
    ASSERT_TRUE(bank.AmountEdit().IsWindowVisible()) << "shown once faded in";
    const CRect capitals(150 + 188, 80 + 216, 150 + 188 + 120, 80 + 232);
    // Measured before typing, so that the white pixels counted later can only come from the typed
    // amount.
    EXPECT_EQ(WhitePixels(DrawScene(1), capitals), 0) << "nothing for no amount";

    bank.AmountEdit().SetFocus();
    PlatformInput::Type(u"2506");
    bank.PasswordEdit().SetFocus();
    PlatformInput::Type(u"pw");
    const QImage shown = DrawScene(1);
    shown.save("/tmp/dara-a/bank.png");
    EXPECT_EQ(bank.AmountEdit().m_value, 2506);
    // The point lies 136 pixels into the edit, clear of the short text, so it reads plain
    // background; the mask drops the alpha byte.
    EXPECT_EQ(shown.pixel(150 + 190 + 136, 80 + 180 + 10) & 0xFFFFFF, 0xE3E3E3U) << "the edit over the scene";
    EXPECT_EQ(shown.pixel(150 + 190 + 136, 80 + 288 + 10) & 0xFFFFFF, 0xE3E3E3U);
    EXPECT_GT(WhitePixels(shown, capitals), 20) << "贰仟伍佰零陆";
    // No frame is drawn between hiding and the check: the edit must vanish at once and not wait
    // for a fade.
    bank.Show(false);
    EXPECT_FALSE(bank.AmountEdit().IsWindowVisible());
}

TEST_F(GameWindowsDrawTest, TheChatEditIsDarkWithWhiteTextOverTheScene) {
    CChatWindow chat;
    CRect none;
    ASSERT_TRUE(chat.Create(&none, 0, CChatWindow::WindowId, &device, nullptr));
    chat.SetWindowPos(40, 520, 0, 0, 1);
    chat.Show(true);
    DrawScene();
    // The test never calls SetFocus here; showing the window and letting it fade in must bring the
    // focus to the edit by itself.
    ASSERT_EQ(CWnd::GetFocus(), &chat.Edit());
    PlatformInput::Type(u"大家好 hello");
    const QImage shown = DrawScene(1);
    shown.save("/tmp/dara-a/chat.png");
    EXPECT_EQ(shown.pixel(40 + 35 + 234, 520 + 9 + 6) & 0xFFFFFF, static_cast<QRgb>(0x1F2020));
    EXPECT_GT(WhitePixels(shown, CRect(40 + 35, 520 + 9, 40 + 35 + 120, 520 + 21)), 5) << "the typed line";
}

TEST_F(GameWindowsDrawTest, TheShopShowsThePropItsCostAndTheQuantityEdit) {
    // Passed by address, so it is declared before the shop and outlives it.
    std::int64_t gold = 5000;
    CPropShopWindow shop;
    CRect none;
    ASSERT_TRUE(shop.Create(&none, 0, CPropShopWindow::WindowId, &device, nullptr));
    shop.SetProp(&gold, 0, 3, 100);
    shop.SetWindowPos(150, 60, 0, 0, 1);
    shop.Show(true);
    DrawScene();
    // Typed without setting the focus first: the quantity edit must already have it.
    PlatformInput::Type(u"12");
    const QImage shown = DrawScene(1);
    shown.save("/tmp/dara-a/shop.png");
    EXPECT_EQ(shop.GetQuantity(), 12);
    EXPECT_EQ(shown.pixel(150 + 178 + 3, 60 + 208 + 10) & 0xFFFFFF, 0xE3E3E3U);
    EXPECT_GT(WhitePixels(shown, CRect(150 + 150, 60 + 30, 150 + 330, 60 + 140)), 50) << "the prop's texts";
}

TEST_F(GameWindowsDrawTest, TheMessageDialogShowsItsFaceAndText) {
    QImage face;
    // Queued beforehand because ShowMessageWithLink returns only when the loop ends. The script
    // grabs the dialog while it is up and then ends the loop with IDOK.
    ModalScript::Queue([&face](ModalLoop& loop) {
        face = loop.dialog->Widget()->grab().toImage();
        loop.End(IDOK);
    });
    CDialogMessage dialog;
    dialog.ShowMessageWithLink(u"金币不足！请充值！", u"http://pay.example/");
    ASSERT_FALSE(face.isNull());
    face.save("/tmp/dara-a/dialog.png");
    EXPECT_EQ(face.width(), 378);
    EXPECT_EQ(face.height(), 140);
    int yellow = 0;
    for (int y = 40; y < 90; ++y) {
        for (int x = 100; x < 280; ++x) {
            const QRgb p = face.pixel(x, y);
            // The loose limits also count the softened edges of glyphs drawn in (250, 250, 0).
            yellow += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 90 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 30) << "the message in RGB(250, 250, 0)";
}

} // namespace
} // namespace Dara
