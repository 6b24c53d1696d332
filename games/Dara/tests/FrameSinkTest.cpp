// The frame sink: which identifiers and versions it answers, and a chat line reaching the view.
#include "CFrameSink.h"
#include "tovrel/CTovrelView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dara {
namespace {

// Checks which identifier and version pairs the sink answers, and that a chat line given to it
// comes out as WM_CHAT_LINE. RecordingView copies both strings out of wParam and lParam and ends
// the message there; the rest goes on to CTovrelView. The sink is not handed a view, so the tests
// depend on the current view instance: one creates it, another needs it to be absent.
class RecordingView : public CTovrelView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAT_LINE) {
            lines.emplace_back(reinterpret_cast<LPCWSTR>(wParam), reinterpret_cast<LPCWSTR>(lParam));
            return 0;
        }
        return CTovrelView::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<std::u16string, std::u16string>> lines;
};

TEST(FrameSinkTest, AnswersBothIdentifiersAtTheFrameVersionsOnly) {
    CFrameSink sink;
    const GUID other = {0x6CFEDEE7, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    struct Case {
        const GUID* guid;
        DWORD version;
        bool answers;
    };
    // A higher version is not enough: 0x06010100 is answered, 0x06010101 and 0x06010200 are not.
    // The last row pairs an answered version with an unknown identifier.
    const Case cases[] = {
        {&IID_FrameSink, 0x06010000, true},     {&IID_FrameSink, 0x06010100, true},
        {&IID_FrameSinkBase, 0x06010100, true}, {&IID_FrameSink, 0x06010200, false},
        {&IID_FrameSink, 0x06020100, false},    {&IID_FrameSink, 0x06010101, false},
        {&IID_FrameSink, 0x07010000, false},    {&other, 0x06010100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sink.QueryInterface(*c.guid, c.version) != nullptr, c.answers) << std::hex << c.version;
    }
}

TEST(FrameSinkTest, AChatLineReachesTheViewAsItsOwnMessage) {
    RecordingView view;
    ASSERT_TRUE(view.Create(nullptr, u"view", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CFrameSink sink;
    EXPECT_TRUE(sink.OnChatMessage(u"渔夫", u"你好", 0));
    ASSERT_EQ(view.lines.size(), 1u);
    EXPECT_EQ(view.lines[0].first, u"渔夫");
    EXPECT_EQ(view.lines[0].second, u"你好");
    EXPECT_TRUE(sink.OnFrameNotify1(0)) << "the other operations answer true";
    view.DestroyWindow();
}

TEST(FrameSinkTest, WithoutAViewAChatLineIsStillAnswered) {
    CFrameSink sink;
    // A precondition: a view left behind by another test would make the next check meaningless.
    EXPECT_EQ(CTovrelView::GetInstance(), nullptr);
    EXPECT_TRUE(sink.OnChatMessage(u"a", u"b", 0));
}

} // namespace
} // namespace Dara
