// Chat bubbles: wrapping by character widths, the fade steps and the bubble list.
#include "CChatBubble.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

namespace Dara {
namespace {

// Drives a chat bubble on a virtual clock and looks at its line lengths, fade level and place in
// the shared bubble list. Frames plays the part of the game loop: it advances the clock, samples
// the tick count and animates the bubbles, in that order. SetUp switches the clock before
// resetting the bubble's timer, since the bubble is constructed before SetUp runs.
class ChatBubbleTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        bubble.m_timer.ResetTimer();
    }
    // The clock is shared by the whole program, so real time must return before other tests run.
    void TearDown() override { PlatformClock::UseRealTime(); }
    void Frames(int count, DWORD ms) {
        for (int i = 0; i < count; ++i) {
            PlatformClock::Advance(ms);
            CTickTimer::SampleTickCount();
            AnimateChatBubbles();
        }
    }
    std::vector<int> LineLengths() const {
        std::vector<int> lengths;
        for (int i = 0; i < bubble.m_lines.GetCount(); ++i) {
            lengths.push_back(bubble.m_lines[i].GetLength());
        }
        return lengths;
    }

    CChatBubble bubble;
};

TEST_F(ChatBubbleTest, LinesBreakOnceTheirWidthPassesTheLimit) {
    struct Case {
        std::u16string text;
        std::vector<int> lengths;
    };
    // A Latin letter is 6 wide and a fish 12, with a limit of 167. 27 letters make 162 and stay
    // below it; the 28th makes 168 and ends the line while still belonging to it. A line ending
    // exactly there brings no empty line after it.
    const Case cases[] = {
        {std::u16string(28, u'a'), {28}},     {std::u16string(27, u'a'), {27}},
        {std::u16string(29, u'a'), {28, 1}},  {std::u16string(14, u'鱼'), {14}},
        {std::u16string(15, u'鱼'), {14, 1}}, {u"", {}},
    };
    for (const Case& c : cases) {
        bubble.SetBubbleText(c.text.c_str());
        EXPECT_EQ(LineLengths(), c.lengths) << c.text.size();
    }
    bubble.SetBubbleText((std::u16string(26, u'a') + u"鱼b").c_str());
    EXPECT_EQ(LineLengths(), (std::vector<int>{27, 1})) << "156 + 12 = 168 passes 167 at the fish";
}

TEST_F(ChatBubbleTest, FadesInOverEightStepsOfThirtyMilliseconds) {
    bubble.SetBubbleText(u"hi");
    EXPECT_EQ(bubble.m_active, 1);
    Frames(1, 29);
    EXPECT_EQ(bubble.m_fade, 0);
    Frames(1, 1);
    EXPECT_EQ(bubble.m_fade, 1);
    // More frames than needed: the fade goes from 1 to 8 in seven of them and must then hold.
    Frames(10, 30);
    EXPECT_EQ(bubble.m_fade, 8);
    // Clearing m_shown reverses the fade. The bubble stays active through level 1 and goes
    // inactive with the step that reaches 0.
    bubble.m_shown = 0;
    Frames(7, 30);
    EXPECT_EQ(bubble.m_fade, 1);
    EXPECT_EQ(bubble.m_active, 1);
    Frames(1, 30);
    EXPECT_EQ(bubble.m_fade, 0);
    EXPECT_EQ(bubble.m_active, 0);
}

TEST_F(ChatBubbleTest, AnchorAndFlagsAreKeptAndBubblesLeaveTheListWhenDeleted) {
    EXPECT_EQ(bubble.m_flags, 5);
    bubble.SetAnchor(10, 20, BubbleRightAligned | BubbleBottomAnchored);
    EXPECT_EQ(bubble.m_anchorX, 10);
    // 10 is the two flags alone; had they been added to the initial 5 the result would be 15.
    EXPECT_EQ(bubble.m_flags, 10);
    // Counts are compared relative to this one because the fixture's own bubble is already in the
    // list.
    const int count = ChatBubbleList().GetCount();
    {
        CChatBubble other;
        EXPECT_EQ(ChatBubbleList().GetCount(), count + 1);
    }
    EXPECT_EQ(ChatBubbleList().GetCount(), count);
}

} // namespace
} // namespace Dara
