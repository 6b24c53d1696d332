/*
 * Drives a skinned dialog with simulated mouse input and checks its window style, dragging, close
 * box and painting. A template registered at namespace scope supplies the dialog resource, and a
 * probe subclass logs init and cancel so that tests can compare what ran and in which order. The
 * fixture creates the dialog modeless and shows it at a fixed place, while the last test runs a
 * probe of its own modally, clicked by a queued script.
 */
#include "QtTestEnvironment.h"
#include "pellum/CSkinDialog.h"

#include "classlib/ControlTypes.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT OptionDialog = 301;

// The template asks for WS_CAPTION on purpose: the tests check that the bit is gone from the live
// window, which would prove nothing if it were never requested.
const DialogTemplate::Registration optionTemplate(
    OptionDialog,
    {200, 130, u"选项", DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, u"宋体", 9, {}});

class CProbeDialog : public CSkinDialog {
public:
    CProbeDialog() : CSkinDialog(OptionDialog, nullptr) {}
    std::vector<std::string> log;
    bool answering = false;

protected:
    BOOL OnInitDialog() override {
        CSkinDialog::OnInitDialog();
        // Notes whether the handle existed at this moment. Tests compare the whole log, so a
        // second initialisation would fail them too.
        log.push_back(GetSafeHwnd() != nullptr ? "init with window" : "init without window");
        return TRUE;
    }
    void OnDrawClientArea(CDC* dc, int width, int height) override {
        CSkinDialog::OnDrawClientArea(dc, width, height);
        // Painted after the base class, or the skin's own drawing could cover the square.
        dc->FillSolidRect(100, 100, 10, 10, RGB(0, 200, 0));
    }
    void OnCancel() override {
        // The flag is set only around the modal script's click, so the longer entry proves that
        // the cancel ran inside that click.
        log.push_back(answering ? "cancel by the close box" : "cancel");
        CSkinDialog::OnCancel();
    }
};

class SkinDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(OptionDialog, nullptr));
        dialog.MoveWindow(100, 80, 300, 200);
        dialog.ShowWindow(SW_SHOW);
    }

    CPoint TopLeft() const {
        CRect rect;
        dialog.GetWindowRect(&rect);
        return rect.TopLeft();
    }

    CProbeDialog dialog;
};

} // namespace

TEST_F(SkinDialogTest, InitialisesOnceItsWindowExistsWithoutTheSystemCaption) {
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init with window"}));
    EXPECT_EQ(dialog.GetStyle() & WS_CAPTION, 0U);
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"选项"));
}

TEST_F(SkinDialogTest, TheCaptionDragsTheDialog) {
    const CPoint start = TopLeft();
    PlatformInput::MouseDown(dialog, CPoint(60, 10));
    // The pointer moves 90 - 60 = 30 across and 50 - 10 = 40 down, which is the offset expected of
    // the window.
    PlatformInput::MouseMove(dialog, CPoint(90, 50));
    // The dialog went along: the pointer is over the same point of it again.
    PlatformInput::MouseUp(dialog, CPoint(60, 10));
    EXPECT_EQ(TopLeft(), start + CSize(30, 40));
    // Below the caption the client area does not drag.
    PlatformInput::MouseDown(dialog, CPoint(60, 100));
    PlatformInput::MouseMove(dialog, CPoint(90, 150));
    PlatformInput::MouseUp(dialog, CPoint(90, 150));
    EXPECT_EQ(TopLeft(), start + CSize(30, 40));
}

TEST_F(SkinDialogTest, TheCloseBoxCancelsTheDialog) {
    CRect client;
    dialog.GetClientRect(&client);
    const CPoint closeBox(client.Width() - 14, CSkinDialog::CaptionHeight / 2);
    // Pressed on the box but released off it: nothing.
    PlatformInput::MouseDown(dialog, closeBox);
    PlatformInput::MouseUp(dialog, CPoint(40, 100));
    EXPECT_TRUE(dialog.IsWindowVisible());
    const CPoint start = TopLeft();
    PlatformInput::Click(dialog, closeBox);
    // The box lies in the caption band, so this shows that a press on it does not start a drag.
    EXPECT_EQ(TopLeft(), start);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.log.back(), "cancel");
}

TEST_F(SkinDialogTest, OverridesDrawOverTheSkinsFrame) {
    dialog.Invalidate();
    dialog.UpdateWindow();
    const QImage& shown = *dialog.BackingImage();
    // (105, 105) lies inside the override's square, which covers 100 to 109 both ways. The mask
    // drops alpha, and green 200 is 0xC8 in the middle byte.
    EXPECT_EQ(shown.pixel(105, 105) & 0xFFFFFF, 0x00C800U);
    // The caption band is the skin's dark blue, the client area a light shade.
    const QRgb caption = shown.pixel(150, 14);
    EXPECT_GT(qBlue(caption), qRed(caption) + 60);
    const QRgb body = shown.pixel(150, 150);
    EXPECT_GT(qRed(body), 200);
    EXPECT_GT(qBlue(body), 200);
}

TEST(SkinDialogModal, RunsWithoutTheSystemCaptionAndTheCloseBoxEndsIt) {
    CProbeDialog dialog;
    // Starts with the bit set, so the check after DoModal fails if the script never ran.
    DWORD styleShown = WS_CAPTION;
    // Queued beforehand because DoModal does not return until the dialog has ended.
    ModalScript::Queue([&](ModalLoop& loop) {
        styleShown = loop.dialog->GetStyle();
        CRect client;
        loop.dialog->GetClientRect(&client);
        dialog.answering = true;
        PlatformInput::Click(*loop.dialog, CPoint(client.Width() - 14, CSkinDialog::CaptionHeight / 2));
        dialog.answering = false;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(styleShown & WS_CAPTION, 0U);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init with window", "cancel by the close box"}));
}
