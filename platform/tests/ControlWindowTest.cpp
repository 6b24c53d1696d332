/*
 * Exercises windows, device contexts, icons and picture loading of the class library through real
 * Qt windows. The window tests share a visible frame with one child; synthetic input goes to the
 * focused child, and a frame that may take a key first writes what it saw to a log, so two logs
 * show who got what. Icons travel from an embedded resource table through LoadIcon to the frame.
 * Picture loading needs no window and works on a temporary folder made the current directory for
 * the duration of the load.
 */
#include "QtTestEnvironment.h"

#include "classlib/CImage.h"
#include "classlib/CWinApp.h"
#include "classlib/CWnd.h"
#include "classlib/Icon.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformInput.h"
#include "classlib/WindowDC.h"
#include "resources/ResourceRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class CKeyWindow : public CWnd {
public:
    std::vector<std::string> log;
    UINT swallowedKey = 0;
    // Returning TRUE ends the message here: it reaches no handler and yields no character. Other
    // keys go on to the base class.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == swallowedKey) {
            log.push_back("taken " + std::to_string(msg->wParam));
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }

protected:
    void OnKeyDown(UINT key, UINT, UINT) override { log.push_back("key " + std::to_string(key)); }
    void OnChar(UINT key, UINT, UINT) override { log.push_back("char " + std::to_string(key)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyWindow, CWnd)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

class WindowExtras : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
        // The child names the frame as parent, so the frame has to exist first.
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &frame, 5));
    }
    // Drains the queue while both windows still exist, so that no posted message runs into the
    // next test.
    void TearDown() override { MessageQueue::DispatchAll(); }

    CKeyWindow frame;
    CKeyWindow child;
};

// The key is aimed at the child, yet the frame is asked first. VK_DELETE is 46, hence "taken 46"
// in the frame and nothing in the child; 'A' passes the frame and arrives as key 65 and char 97.
TEST_F(WindowExtras, AParentsPreTranslateMessageTakesAKeyBeforeTheChildSeesIt) {
    frame.swallowedKey = VK_DELETE;
    child.SetFocus();
    PlatformInput::KeyDown(VK_DELETE, u'\x7F');
    PlatformInput::KeyDown('A', u'a');
    EXPECT_EQ(frame.log, std::vector<std::string>{"taken 46"});
    EXPECT_EQ(child.log, (std::vector<std::string>{"key 65", "char 97"})) << "no character of a taken key";
}

TEST_F(WindowExtras, AWindowDcDrawsIntoTheWindowAndUnreleasedOnesGoWithIt) {
    CDC* dc = child.GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(0, 0, 5, 5, RGB(0, 0, 255));
    EXPECT_EQ(child.ReleaseDC(dc), 1);
    EXPECT_EQ(child.ReleaseDC(dc), 0) << "released once";
    // A COLORREF keeps red in its low byte and a QRgb keeps blue there, so RGB(0, 0, 255) reads
    // back as 0x0000FF.
    EXPECT_EQ(child.BackingImage()->pixel(2, 2) & 0xFFFFFF, 0x0000FFU);

    const HDC screen = ::GetDC(nullptr);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(screen, u"宋体", 2, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(::ReleaseDC(nullptr, screen), 1);
    // This context is left unreleased on purpose, so the window is destroyed with one still
    // outstanding.
    child.GetDC();
    child.DestroyWindow();
}

TEST_F(WindowExtras, IconsComeFromTheProgramsResourcesAndSetIconReturnsThePrevious) {
    // Static because the table below stores raw pointers into these bytes, which must stay valid
    // after the test body ends.
    static std::vector<unsigned char> png = [] {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        image.save(&buffer, "PNG");
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }();
    static const orvanta::resources::EmbeddedResource table[] = {
        {"ICON", "128", png.data(), png.data() + png.size()}, {nullptr, nullptr, nullptr, nullptr}};
    static const orvanta::resources::Registration registration(table);

    const HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128)), icon) << "the same handle again";
    EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(4242)), nullptr);
    EXPECT_EQ(QIconOf(icon).pixmap(16).toImage().pixel(8, 8) & 0xFFFFFF, 0xFF0000U);

    // The big and the small icon are separate slots: setting the small one returns null although
    // the big one is set. Clearing the big one hands back its icon and leaves the small one, so
    // the widget still has an icon.
    EXPECT_EQ(frame.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(frame.SetIcon(icon, FALSE), nullptr);
    EXPECT_EQ(frame.SetIcon(nullptr, TRUE), icon);
    EXPECT_EQ(frame.GetIcon(FALSE), icon);
    EXPECT_FALSE(frame.Widget()->windowIcon().isNull());
}

TEST(ImageLoad, AClientsBackslashPathFindsTheFileWithoutRegardToCase) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Images")));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder.path() + QStringLiteral("/Images/Back.png")));
    const std::filesystem::path before = std::filesystem::current_path();
    // The paths loaded are relative, so the folder must be current; the old directory is restored
    // before the checks and before the folder is deleted.
    std::filesystem::current_path(folder.path().toStdString());
    CImage loaded;
    const HRESULT found = loaded.Load(u"images\\BACK.png");
    CImage missing;
    const HRESULT notFound = missing.Load(u"images\\none.png");
    std::filesystem::current_path(before);
    EXPECT_TRUE(SUCCEEDED(found));
    EXPECT_EQ(loaded.GetWidth(), 4);
    EXPECT_TRUE(FAILED(notFound));
    EXPECT_TRUE(missing.IsNull());
}

} // namespace
