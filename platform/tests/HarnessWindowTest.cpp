// The harness's look at windows other than the view, and its work inside a client's modal loop.
#include "QtTestEnvironment.h"
#include "classlib/CDC.h"
#include "classlib/CDialog.h"
#include "classlib/ModalScript.h"
#include "classlib/WindowDC.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include <gtest/gtest.h>

using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

namespace {

constexpr UINT IDD_TIMED = 4711;
constexpr UINT_PTR IDI_END = 7;
constexpr COLORREF kPopupColour = RGB(200, 30, 40);

// Registered while the program's globals are set up, before a test can open the dialog by its
// number.
const DialogTemplate::Registration timedTemplate(IDD_TIMED,
                                                 {120, 60, u"等待", WS_POPUP | WS_CAPTION, u"宋体", 9, {}});

// Ends itself with IDOK two seconds after it opens.
class CTimedDialog : public CDialog {
public:
    CTimedDialog() : CDialog(IDD_TIMED, nullptr) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The timer follows the virtual clock, so the two seconds pass only when the harness is
        // advanced.
        SetTimer(IDI_END, 2000);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        if (id == IDI_END) {
            // Stopped before the dialog ends, so the timer cannot fire a second time.
            KillTimer(IDI_END);
            EndDialog(IDOK);
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTimedDialog, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

// A frameless pop-up over the view that paints itself in one colour.
class CColourPopup : public CWnd {
protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kPopupColour);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColourPopup, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class HarnessWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(1);
        // The script is shared by the whole process. Clearing it before and after each test keeps
        // a leftover step from running in another test's modal loop.
        ModalScript::Clear();
    }
    void TearDown() override { ModalScript::Clear(); }

    Sample::CClientApp app;
    // Declared after app, so it is destroyed first and the app outlives it.
    TableHarness harness{app};
};

TEST_F(HarnessWindows, RendersAPopUpThatTheViewImageLeavesOut) {
    CColourPopup popup;
    ASSERT_TRUE(
        popup.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(300, 200, 380, 250), harness.View(), 0));
    // The pop-up is 80 by 50, from 380 - 300 and 250 - 200, and its picture starts at its own
    // corner. The points (5, 5) and (75, 45) lie near opposite corners.
    const ViewImage image = harness.RenderWindow(popup);
    EXPECT_EQ(image.Width(), 80);
    EXPECT_EQ(image.Height(), 50);
    EXPECT_EQ(image.Pixel(5, 5), kPopupColour);
    EXPECT_EQ(image.Pixel(75, 45), kPopupColour);
    EXPECT_NE(harness.RenderView().Pixel(310, 210), kPopupColour);
}

TEST_F(HarnessWindows, DeliversRecordsAndRunsTheLoopsTimersInsideAModalLoop) {
    bool stepRan = false;
    // Must be set up before DoModal, which does not return until the dialog ends. The step then
    // runs inside that loop.
    harness.DuringNextModal([&](ModalLoop& loop) {
        stepRan = true;
        auto turn = ZeroedRecord<Sample::CMD_S_Turn>();
        turn.wCurrentUser = 2;
        turn.wSeconds = 20;
        const auto* bytes = reinterpret_cast<const BYTE*>(&turn);
        EXPECT_TRUE(harness.DeliverGame(Sample::SUB_S_TURN, std::span<const BYTE>(bytes, sizeof turn)));
        // One millisecond short of the timer's 2000, so the loop must still be running; the next
        // millisecond ends it.
        harness.Advance(1999);
        EXPECT_FALSE(loop.Ended());
        harness.Advance(1);
        EXPECT_TRUE(loop.Ended());
    });
    CTimedDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK) << "the dialog's own timer ended it";
    // Without this, a step that was skipped would take its checks with it unnoticed.
    EXPECT_TRUE(stepRan);
    EXPECT_EQ(harness.ClockChair(), 2) << "the record reached the engine while the loop ran";
    EXPECT_EQ(ModalScript::Pending(), 0u);
}

} // namespace
