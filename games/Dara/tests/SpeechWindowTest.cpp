// The quick-phrase window: hovering, sending through module 1 at most every 5 s, the notice, closing.
#include "../tests/PictureModule.h"
#include "../tests/RecordingEngine.h"
#include "CGlTextureStore.h"
#include "CNoticeBox.h"
#include "CSpeechWindow.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"
#include "tovrel/CGlobalUnits.h"
#include "tovrel/IFrameChannel.h"

namespace Dara {
namespace {

using Message = std::tuple<UINT, WPARAM, LPARAM>;

// Stands in for the frame's channel and keeps the phrase texts it is given. It answers
// QueryInterface for its own interface and version alone and returns null otherwise, so a window
// asking for something else finds no channel.
class RecordingChannel : public IFrameChannel {
public:
    // The fixture owns the channel as a member, so there is nothing to free here.
    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override {
        return guid == IID_IFrameChannel && version == FrameChannelVersion ? this : nullptr;
    }
    bool SendChannelData(WORD, WORD, const void*, WORD) override { return true; }
    bool SendChatPhrase(DWORD, LPCWSTR text, DWORD) override {
        // The text is copied into a string, so the checks do not depend on how long the caller's
        // buffer lives.
        phrases.emplace_back(text);
        return true;
    }
    bool SetFrameWndSink(void*) override { return true; }
    bool SetFrameControlSink(void*) override { return true; }
    std::vector<std::u16string> phrases;
};

class SpeechWindowTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        // Registration comes before a window is opened, so the channel can be found under its
        // module number when a phrase is clicked.
        Units().RegisterGlobalModule(FrameChannelModuleId, &channel);
    }
    // The program's units when some already exist, else the test's own.
    CGlobalUnits& Units() {
        return CGlobalUnits::GetInstance() != nullptr ? *CGlobalUnits::GetInstance() : units;
    }
    void TearDown() override {
        // The units may outlive this fixture while the channel does not, so its pointer has to be
        // taken out.
        Units().RegisterGlobalModule(FrameChannelModuleId, nullptr);
        // The notice list is shared beyond the window, and one left over would spoil the next
        // test's count.
        ClearNotices();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    void Open(CSpeechWindow& speech) {
        CRect none;
        ASSERT_TRUE(speech.Create(&none, 0, CSpeechWindow::WindowId, &device, nullptr));
        speech.Show(true);
    }

    TestFolder folder;
    std::u16string program;
    CGlobalUnits units;
    RecordingChannel channel;
    RecordingEngine engine;
    CGlDevice device;
};

TEST_F(SpeechWindowTest, TheHoveredPhraseStaysBetweenAndBelowTheRectangles) {
    CSpeechWindow speech;
    Open(speech);
    EXPECT_EQ(CRect(speech.PhraseRect(8)), CRect(0, 183, 136, 201));
    speech.OnMouse(0x0200, 0, 10, 40);
    EXPECT_EQ(speech.GetHoveredPhrase(), 1);
    // The gap does not clear the hover, and neither does the space below the last rectangle at
    // 201. The click at y 300 therefore sends phrase 1, chosen by the hover and not by where the
    // click falls.
    speech.OnMouse(0x0200, 0, 10, 34); // between phrases 0 and 1
    EXPECT_EQ(speech.GetHoveredPhrase(), 1);
    speech.OnMouse(0x0200, 0, 10, 300);
    EXPECT_EQ(speech.GetHoveredPhrase(), 1);
    speech.OnMouse(0x0201, 0, 10, 300);
    EXPECT_EQ(channel.phrases, (std::vector<std::u16string>{u"Oh，shit！"}))
        << "a click there sends the phrase";
    // The engine gets the phrase's index, and the window hides itself after sending.
    EXPECT_EQ(engine.messages, (std::vector<Message>{{WM_USER + 1020, 1, 0}}));
    EXPECT_FALSE(speech.IsShown());
}

TEST_F(SpeechWindowTest, ASecondPhraseWithinFiveSecondsShowsTheNoticeInstead) {
    CSpeechWindow speech;
    Open(speech);
    speech.OnMouse(0x0200, 0, 10, 20);
    speech.OnMouse(0x0201, 0, 10, 20);
    // 4000 ms after the first phrase the click is refused: the text is not sent and a notice
    // appears.
    PlatformClock::Advance(4000);
    speech.Show(true);
    speech.OnMouse(0x0200, 0, 10, 190);
    speech.OnMouse(0x0201, 0, 10, 190);
    EXPECT_EQ(channel.phrases, (std::vector<std::u16string>{u"Hi！"}));
    ASSERT_EQ(NoticeList().GetCount(), 1);
    EXPECT_EQ(NoticeList()[0]->m_text, u"语音发送间隔少于5秒，请稍后再发！");
    EXPECT_EQ(NoticeList()[0]->m_seconds, 3);
    EXPECT_FALSE(speech.IsShown()) << "the early click closes the window";
    // Now exactly 5000 ms have passed since the phrase that was sent, and that is enough. The
    // refused click did not restart the wait, or just 1000 ms would count.
    PlatformClock::Advance(1000);
    speech.Show(true);
    speech.OnMouse(0x0200, 0, 10, 190);
    speech.OnMouse(0x0201, 0, 10, 190);
    EXPECT_EQ(channel.phrases, (std::vector<std::u16string>{u"Hi！", u"怎么会这样？"}));
    EXPECT_EQ(engine.messages.back(), (Message{WM_USER + 1020, 8, 0}));
}

TEST_F(SpeechWindowTest, AClickBeforeAnyHoverOrWithoutTheChannelOnlyCloses) {
    CSpeechWindow speech;
    Open(speech);
    // No mouse move came first, so no phrase is chosen, although the click lies on the first one.
    speech.OnMouse(0x0201, 0, 10, 20);
    EXPECT_TRUE(channel.phrases.empty());
    EXPECT_FALSE(speech.IsShown());
    // The second half has a hovered phrase but no channel. Nothing was sent earlier in this test,
    // so the five-second limit cannot be what stops it, and the engine is told nothing either.
    Units().RegisterGlobalModule(FrameChannelModuleId, nullptr);
    CSpeechWindow without;
    Open(without);
    without.OnMouse(0x0200, 0, 10, 20);
    without.OnMouse(0x0201, 0, 10, 20);
    EXPECT_TRUE(channel.phrases.empty());
    EXPECT_TRUE(engine.messages.empty());
}

} // namespace
} // namespace Dara
