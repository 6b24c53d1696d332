// A dialog template's plain push button bound to a skin button by data exchange is drawn by the skin.
#include "QtTestEnvironment.h"
#include "TestPictures.h"

#include "classlib/CDataExchange.h"
#include "classlib/CDialog.h"
#include "classlib/DialogTemplate.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"
#include "pellum/CSkinButton.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

using namespace TestPictures;

namespace {

enum : UINT { IddSkinned = 9101, IdcPlain = 1001, IdcCheck = 1002, GreenStrip = 7301 };
constexpr int CellWidth = 30;
constexpr int CellHeight = 12;

// Registered during static initialisation, so that Create finds it by IddSkinned. The places and
// sizes are in dialog units, not pixels: 10, 10, 50, 14 is the rectangle that a test below maps
// with MapDialogRect.
const DialogTemplate::Registration
    skinnedTemplate(IddSkinned,
                    {160,
                     90,
                     u"skinned",
                     WS_POPUP,
                     u"MS Shell Dlg",
                     8,
                     {
                         {WC_BUTTON, u"plain", IdcPlain, BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14},
                         {WC_BUTTON, u"check", IdcCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 30, 50, 10},
                         {WC_BUTTON, u"ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 50, 50, 14},
                         {WC_BUTTON, u"cancel", IDCANCEL, BS_PUSHBUTTON, 70, 50, 50, 14},
                     }});

class CSkinnedDialog : public CDialog {
public:
    CSkinnedDialog() : CDialog(IddSkinned) {}
    std::vector<UINT> commands;
    CSkinButton plain;
    CSkinButton ok;
    CSkinButton hiddenCancel;
    CSkinButton check;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        // Binds the existing control to the member, so the template's button becomes the skin
        // button without being created anew.
        DDX_Control(dx, IdcPlain, plain);
        DDX_Control(dx, IDOK, ok);
        DDX_Control(dx, IdcCheck, check);
    }
    BOOL OnInitDialog() override {
        // Comes first, because it runs the data exchange that binds the members; the images and
        // the hiding below need the controls in place.
        CDialog::OnInitDialog();
        plain.SetButtonImage(GreenStrip, nullptr, false, false);
        ok.SetButtonImage(GreenStrip, nullptr, false, false);
        // Hidden before it is bound, so that a test can tell whether binding shows it again. That
        // is why this button is left out of the data exchange.
        GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        hiddenCancel.SubclassDlgItem(IDCANCEL, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // Notes the control's id and does not call the base, so a command from OK or Cancel would
        // not close the dialog.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class SkinButtonTemplate : public ::testing::Test {
protected:
    // The strip is added once, before a dialog is created, since OnInitDialog loads it. All five
    // cells are the same green, so it tells the skin's drawing from another one but not one cell
    // from the next.
    static void SetUpTestSuite() {
        // Five equal cells: normal, hover, pressed, disabled, focus.
        Add("BITMAP", std::to_string(GreenStrip), Filled(5 * CellWidth, CellHeight, qRgb(20, 200, 40)),
            "BMP");
    }
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        ASSERT_TRUE(dialog.Create(IddSkinned, nullptr));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // Delivers what the dialog left in the queue, so that the next test starts with none of
        // it.
        MessageQueue::DispatchAll();
        PlatformClock::UseRealTime();
    }
    // A corner pixel: the caption covers the middle.
    static QRgb Corner(CWnd& button) {
        button.UpdateWindow();
        // The mask drops the alpha byte, so that the colour compares as plain 0xRRGGBB.
        return button.BackingImage()->pixel(1, 1) & 0xFFFFFF;
    }

    CSkinnedDialog dialog;
};

} // namespace

TEST_F(SkinButtonTemplate, APlainAndADefaultPushButtonAreDrawnFromTheStripAndSizedToItsCell) {
    for (CSkinButton* button : {&dialog.plain, &dialog.ok}) {
        // The button type is a value within BS_TYPEMASK: binding has replaced BS_PUSHBUTTON and
        // BS_DEFPUSHBUTTON by BS_OWNERDRAW.
        EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, DWORD{BS_OWNERDRAW});
        // The dialog hands back the bound member itself, not another object for the same window.
        EXPECT_EQ(dialog.GetDlgItem(button->GetDlgCtrlID()), button);
        CRect client;
        button->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(CellWidth, CellHeight));
        // 20, 200, 40 is 0x14, 0xC8, 0x28.
        EXPECT_EQ(Corner(*button), 0x14C828U) << "the strip's normal cell";
        CString caption;
        button->GetWindowText(caption);
        EXPECT_FALSE(caption.IsEmpty()) << "the caption stays";
    }
}

TEST_F(SkinButtonTemplate, TheSkinnedButtonStillClicksAndKeepsItsPlaceAndVisibility) {
    CRect place;
    dialog.plain.GetWindowRect(&place);
    // GetWindowRect answers in screen coordinates, while the mapped template rectangle is relative
    // to the dialog.
    dialog.ScreenToClient(&place);
    // Left 10, top 10, right 10 + 50, bottom 10 + 14, as in the template. Only the corner is
    // compared, because the size now comes from the strip's cell.
    CRect units(10, 10, 60, 24);
    dialog.MapDialogRect(&units);
    EXPECT_EQ(place.TopLeft(), units.TopLeft());

    PlatformInput::Click(dialog.plain, CPoint(CellWidth / 2, CellHeight / 2));
    MessageQueue::DispatchAll();
    EXPECT_EQ(dialog.commands, std::vector<UINT>{IdcPlain});

    EXPECT_FALSE(dialog.hiddenCancel.IsWindowVisible()) << "a hidden button stays hidden";
    // This button was given no image, so the change to owner drawing comes from the binding and
    // not from SetButtonImage.
    EXPECT_EQ(dialog.hiddenCancel.GetStyle() & BS_TYPEMASK, DWORD{BS_OWNERDRAW});
    dialog.plain.EnableWindow(FALSE);
    EXPECT_FALSE(dialog.plain.IsWindowEnabled());
}

TEST_F(SkinButtonTemplate, ACheckBoxBoundToASkinButtonStaysACheckBox) {
    // BS_AUTOCHECKBOX and BS_OWNERDRAW share the same type field, so turning this control into an
    // owner-drawn one would wipe out its being a check box.
    EXPECT_EQ(dialog.check.GetStyle() & BS_TYPEMASK, DWORD{BS_AUTOCHECKBOX});
    dialog.check.SetCheck(BST_CHECKED);
    EXPECT_EQ(dialog.check.GetCheck(), BST_CHECKED);
}
