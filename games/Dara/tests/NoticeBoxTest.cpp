// Notices: no twin of a plain text, stacking and sliding, countdown notices before plain ones, closing
// by kind, and a notice that deletes itself in the middle of the frame's walk.
#include "../tests/PictureModule.h"
#include "CGlTextureStore.h"
#include "CNoticeBox.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <gtest/gtest.h>

namespace Dara {
namespace {

// Shows notices under a virtual clock and follows their order, places and lifetimes frame by
// frame. ShowNotice puts a box into the global notice list, NextFrame moves the clock and animates
// the boxes, and Tops reads where the list's notices stand. The list, the texture store and the
// program path outlive a test, so SetUp and TearDown must set and undo them around each one.
class NoticeBoxTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
    }
    void TearDown() override {
        ClearNotices();
        DeleteTextureStore();
        SetModuleFileNameOverride(nullptr);
        PlatformClock::UseRealTime();
    }
    void NextFrame() {
        // The box timer works in 10 ms intervals and reads the sampled tick count, so the clock
        // must advance before the sample, and the sample must come before the animation.
        PlatformClock::Advance(10);
        CTickTimer::SampleTickCount();
        AnimateAllPopups();
    }
    std::vector<int> Tops() const {
        std::vector<int> tops;
        for (int i = 0; i < NoticeList().GetCount(); ++i) {
            tops.push_back(NoticeList()[i]->m_full.top);
        }
        return tops;
    }

    TestFolder folder;
    std::u16string program;
};

TEST_F(NoticeBoxTest, APlainTextIsShownOnceAndACountdownTextAgain) {
    ShowNotice(u"请稍候", 0, 0xFFFFFF00, 3, false);
    ShowNotice(u"请稍候", 0, 0xFFFFFF00, 3, false);
    EXPECT_EQ(NoticeList().GetCount(), 1);
    ShowNotice(u"请稍候", 0, 0xFFFFFF00, 3, true);
    EXPECT_EQ(NoticeList().GetCount(), 2);
    ShowNotice(u"请稍候", 0, 0xFFFFFF00, 3, true);
    EXPECT_EQ(NoticeList().GetCount(), 3);
}

TEST_F(NoticeBoxTest, PlainNoticesStackAndSlideUpWhenTheFirstCloses) {
    ShowNotice(u"one", 1, 0xFFFFFFFF, -1, false);
    ShowNotice(u"two", 2, 0xFFFFFFFF, -1, false);
    ShowNotice(u"three", 2, 0xFFFFFFFF, -1, false);
    // Plain notices of one line stand 55 apart, starting at 115.
    EXPECT_EQ(Tops(), (std::vector<int>{115, 170, 225}));
    const int height = NoticeList()[1]->m_full.Height();
    // Sixteen frames open the boxes fully; closing then takes sixteen more, and the notice deletes
    // itself in the last of them.
    for (int i = 0; i < 16; ++i) {
        NextFrame();
    }
    CloseNotices(1);
    for (int i = 0; i < 16; ++i) {
        NextFrame();
    }
    ASSERT_EQ(NoticeList().GetCount(), 2) << "the closed notice deleted itself";
    EXPECT_EQ(Tops(), (std::vector<int>{165, 220})) << "the others took their first step in the same frame";
    // A slide covers 5 pixels a frame, so the 55 from 170 to 115 take 11 frames: one is already
    // done above and ten remain.
    for (int i = 0; i < 10; ++i) {
        NextFrame();
    }
    EXPECT_EQ(Tops(), (std::vector<int>{115, 170}));
    // One more frame shows that the slide stops at its goal and does not run past it.
    NextFrame();
    EXPECT_EQ(Tops(), (std::vector<int>{115, 170}));
    EXPECT_EQ(NoticeList()[0]->m_full.Height(), height);
}

TEST_F(NoticeBoxTest, ACountdownNoticeGoesBeforeThePlainOnesAndPushesThemDown) {
    ShowNotice(u"plain", 0, 0xFFFFFFFF, -1, false);
    ShowNotice(u"countdown", 0, 0xFFFFFFFF, 10, true);
    ASSERT_EQ(NoticeList().GetCount(), 2);
    EXPECT_EQ(NoticeList()[0]->m_text, u"countdown");
    EXPECT_EQ(NoticeList()[0]->m_full.top, 170) << "placed below the list as it stood";
    // The plain notice has 100 to go, from 115 to 215, which at 5 a frame uses all 20 frames. The
    // countdown notice needs only 11 for its way from 170 up to 115.
    for (int i = 0; i < 20; ++i) {
        NextFrame();
    }
    EXPECT_EQ(Tops(), (std::vector<int>{115, 215}));
    ShowNotice(u"second countdown", 0, 0xFFFFFFFF, 10, true);
    EXPECT_EQ(NoticeList()[1]->m_text, u"second countdown") << "after the first countdown, before the plain";
}

TEST_F(NoticeBoxTest, NoticesAreCentredOnTheScene) {
    ShowNotice(u"text", 0, 0xFFFFFFFF, -1, false);
    const CNoticeBox* notice = NoticeList()[0];
    EXPECT_EQ(notice->m_full.left, 512 - notice->m_width / 2);
    EXPECT_EQ(notice->m_full.right, 512 + notice->m_width / 2);
    // Both halves are rounded down, so an odd width loses a pixel: 101 gives 462 to 562, which is
    // 100 wide.
    EXPECT_EQ(notice->m_width % 2 == 0 ? notice->m_full.Width() : notice->m_full.Width() + 1,
              notice->m_width);
    EXPECT_GE(notice->m_width, 50);
}

TEST_F(NoticeBoxTest, ClosingByKindLeavesTheOtherKinds) {
    ShowNotice(u"a", 3, 0, 5, false);
    ShowNotice(u"b", 4, 0, 5, false);
    CloseNotices(3);
    // Closing only starts here, so the notice is still at index 0. Its time-out is cancelled at
    // once by the -1 and the 0.
    EXPECT_FALSE(NoticeList()[0]->IsShown());
    EXPECT_EQ(NoticeList()[0]->m_seconds, -1);
    EXPECT_EQ(NoticeList()[0]->m_startTime, 0u);
    EXPECT_TRUE(NoticeList()[1]->IsShown());
}

TEST_F(NoticeBoxTest, ANoticeDeletingItselfDuringTheWalkSkipsNoOtherBox) {
    ShowNotice(u"closing", 7, 0, -1, false);
    // Made after the notice, this box stands behind it in the box list, where a deletion during
    // the walk could make the loop pass over it.
    CPopupBox after;
    CGlTexture frame;
    after.SetFrameTexture(&frame);
    after.m_timer.ResetTimer();
    for (int i = 0; i < 16; ++i) {
        NextFrame();
    }
    CloseNotices(7);
    // Shown at the moment the notice starts to close, so the last opening step falls in the very
    // frame that deletes the notice. A skipped box would end at step 15.
    after.ShowTextTip(u"x", 0, 0, 0, 0);
    for (int i = 0; i < 16; ++i) {
        NextFrame();
    }
    EXPECT_EQ(NoticeList().GetCount(), 0);
    EXPECT_EQ(after.m_step, 16u) << "the box after the deleted notice was animated in the same frame";
}

TEST_F(NoticeBoxTest, ClearingDeletesEveryNotice) {
    // Counted first and compared relatively, so boxes that were in the list before do not matter.
    const int boxes = PopupBoxList().GetCount();
    ShowNotice(u"a", 0, 0, -1, false);
    ShowNotice(u"b", 0, 0, 3, true);
    EXPECT_EQ(PopupBoxList().GetCount(), boxes + 2);
    ClearNotices();
    EXPECT_EQ(NoticeList().GetCount(), 0);
    EXPECT_EQ(PopupBoxList().GetCount(), boxes);
}

} // namespace
} // namespace Dara
