// The chat window: its edit over the view while fully shown, the 336 px width of a line, and the line
// sent trimmed through the frame's channel module.
#include "../tests/GameWindowTesting.h"
#include "CChatWindow.h"
#include "classlib/PlatformInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace Dara {
namespace {

using Phrase = std::tuple<DWORD, std::u16string, DWORD>;

// Opens chat windows over the fixture's view. Each test makes its own window, and Open takes it to
// the fully shown state, where its edit is empty and has the focus, so keys typed afterwards go to
// it.
class ChatWindowTest : public GameWindowTest {
protected:
    void Open(CChatWindow& chat) {
        CRect none;
        ASSERT_TRUE(chat.Create(&none, 0, CChatWindow::WindowId, &device, nullptr));
        chat.SetWindowPos(10, 700, 0, 0, 1);
        chat.Show(true);
        chat.OnShown();
    }
};

TEST_F(ChatWindowTest, TheEditStandsOverTheViewFocusedWhileTheWindowIsFullyShown) {
    CChatWindow chat;
    CRect none;
    ASSERT_TRUE(chat.Create(&none, 0, CChatWindow::WindowId, &device, nullptr));
    EXPECT_EQ(chat.Edit().GetParent(), &view);
    EXPECT_EQ(chat.Edit().GetDlgCtrlID(), static_cast<int>(IDC_CHAT_EDIT));
    EXPECT_FALSE(chat.Edit().IsWindowVisible());
    chat.SetWindowPos(10, 700, 0, 0, 1);
    // The window's corner (10, 700) plus the edit's offset (35, 9), with a size of 237 by 12.
    EXPECT_EQ(PlaceOf(chat.Edit()), CRect(45, 709, 282, 721));
    EXPECT_EQ(chat.Button(0).GetX(), 280);
    EXPECT_EQ(chat.Button(1).GetY(), 4);
    // Stale text from before the showing, to prove that the edit starts empty.
    chat.Edit().SetWindowText(u"left over");
    chat.Show(true);
    chat.OnShown();
    EXPECT_TRUE(chat.Edit().IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &chat.Edit());
    EXPECT_EQ(TextOf(chat.Edit()), CString(u""));
    PlatformInput::Type(u"hi");
    // Command 102 closes the window, and the typed "hi" must be gone with it.
    chat.OnCommand(102, 0, 0, 0);
    EXPECT_FALSE(chat.IsShown());
    EXPECT_FALSE(chat.Edit().IsWindowVisible());
    EXPECT_EQ(TextOf(chat.Edit()), CString(u""));
}

TEST_F(ChatWindowTest, ALineTakesKeysWhileItsWidthIsBelow336) {
    struct Case {
        std::u16string typed;
        std::u16string kept;
    };
    // The width before a key decides whether it is taken. An ASCII letter counts 6, so the 56th is
    // taken at 330 and the 57th refused at 336. 字 and é count 12, giving 28. 27 of 字 make 324,
    // which leaves room for two letters.
    const Case cases[] = {
        {std::u16string(60, u'a'), std::u16string(56, u'a')},
        {std::u16string(30, u'字'), std::u16string(28, u'字')},
        {std::u16string(27, u'字') + u"aaaa", std::u16string(27, u'字') + u"aa"},
        {std::u16string(30, u'é'), std::u16string(28, u'é')},
    };
    for (const Case& c : cases) {
        CChatWindow chat;
        Open(chat);
        PlatformInput::Type(c.typed.c_str());
        EXPECT_EQ(std::u16string(TextOf(chat.Edit()).GetString()), c.kept) << c.typed.size();
        // A full line refuses characters but must still accept a backspace; the z afterwards shows
        // that the freed width can be used again.
        PlatformInput::KeyDown(VK_BACK, u'\b');
        EXPECT_EQ(TextOf(chat.Edit()).GetLength(), static_cast<int>(c.kept.size()) - 1) << "backspace always";
        PlatformInput::Type(u"z");
        EXPECT_EQ(TextOf(chat.Edit()).GetLength(), static_cast<int>(c.kept.size()));
    }
}

TEST_F(ChatWindowTest, ALineComposedByAnInputMethodKeepsTheWidthToo) {
    CChatWindow chat;
    Open(chat);
    QInputMethodEvent event;
    event.setCommitString(QString(30, QChar(u'字')));
    // An input method commits its text in one piece instead of key by key, so the limit has to cut
    // the 30 characters to 28. sendEvent delivers before it returns, and the event stays owned by
    // this test.
    QApplication::sendEvent(chat.Edit().Widget(), &event);
    EXPECT_EQ(std::u16string(TextOf(chat.Edit()).GetString()), std::u16string(28, u'字'));
}

TEST_F(ChatWindowTest, SendsTheLineTrimmedAndEmptiesTheEdit) {
    struct Case {
        const char16_t* typed;
        bool result;
        std::vector<Phrase> sent;
    };
    // The result tells whether the edit held any text, not whether something was sent: spaces
    // alone give true with nothing sent, and an empty edit gives false. Spaces inside the line are
    // kept.
    const Case cases[] = {
        {u"  你好 world  ", true, {{0, u"你好 world", 0}}},
        {u"   ", true, {}},
        {u"", false, {}},
    };
    for (const Case& c : cases) {
        channel.phrases.clear();
        CChatWindow chat;
        Open(chat);
        chat.Edit().SetWindowText(c.typed);
        EXPECT_EQ(chat.SendChatText(), c.result) << Utf16ToUtf8(c.typed);
        EXPECT_EQ(channel.phrases, c.sent) << Utf16ToUtf8(c.typed);
        // Expected in the empty and blank rows too: the edit ends cleared and focused, ready for
        // the next line.
        EXPECT_EQ(TextOf(chat.Edit()), CString(u""));
        EXPECT_EQ(CWnd::GetFocus(), &chat.Edit());
    }
}

TEST_F(ChatWindowTest, TheSendButtonSendsAndWithoutTheChannelNothingLeaves) {
    CChatWindow chat;
    Open(chat);
    PlatformInput::Type(u"gg");
    chat.OnCommand(101, 0, 0, 0);
    EXPECT_EQ(channel.phrases, (std::vector<Phrase>{{0, u"gg", 0}}));
    // Null takes the channel's place before the second window opens, so that window finds no
    // channel.
    Units().RegisterGlobalModule(FrameChannelModuleId, nullptr);
    CChatWindow without;
    Open(without);
    PlatformInput::Type(u"lost");
    // True proves the text did reach this edit, since an empty one gives false. The line is
    // dropped and the edit cleared, and the count stays at the one phrase sent before.
    EXPECT_TRUE(without.SendChatText());
    EXPECT_EQ(channel.phrases.size(), 1U);
    EXPECT_EQ(TextOf(without.Edit()), CString(u""));
}

} // namespace
} // namespace Dara
