/*
 * Runs dialogs, message boxes and file dialogs without a person at the screen. A test queues an
 * answer in ModalScript before calling DoModal; the answer runs inside the modal loop, where it
 * can send input, move the virtual clock or end the loop. A box with no queued answer ends by
 * itself and leaves a line in the log. The option dialog carries values between its members and
 * its controls, so tests compare the members after the loop. The fixture checks that queued
 * answers were used up.
 */
#include "Canvas.h"
#include "QtTestEnvironment.h"

#include "classlib/CButton.h"
#include "classlib/CDialog.h"
#include "classlib/CEdit.h"
#include "classlib/CFileDialog.h"
#include "classlib/MessageBox.h"
#include "classlib/MessageQueue.h"
#include "classlib/ModalScript.h"
#include "classlib/PlatformInput.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

// The controls count up from 1001, so IdcCustom is 1004.
enum : UINT { IddOption = 9001, IdcLookon = 1001, IdcCount, IdcName, IdcCustom };

// Registered during static initialisation, so the dialogs below find it by number. Positions and
// sizes are in dialog units, and the first control starts at (10, 10), which leaves the corner
// free for the colour checks.
const DialogTemplate::Registration
    optionTemplate(IddOption,
                   {160,
                    90,
                    u"游戏选项",
                    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    u"宋体",
                    9,
                    {
                        {WC_BUTTON, u"允许旁观", IdcLookon, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 80, 10},
                        {WC_EDIT, nullptr, IdcCount, ES_NUMBER | WS_BORDER | WS_TABSTOP, 10, 25, 60, 12},
                        {WC_EDIT, nullptr, IdcName, WS_BORDER | WS_TABSTOP, 10, 40, 60, 12},
                        {WC_BUTTON, u"自定义", IdcCustom, BS_PUSHBUTTON | WS_TABSTOP, 80, 40, 50, 14},
                        {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 65, 50, 14},
                        {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 90, 65, 50, 14},
                    }});

// The client's own button, taking over the template's through DDX_Control.
class CCountingButton : public CButton {
public:
    int presses = 0;

protected:
    // Passing the press on to the base is what lets the button still click; without it the
    // dialog's OnCustom would not be reached.
    void OnLButtonDown(UINT flags, CPoint point) override {
        ++presses;
        CButton::OnLButtonDown(flags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingButton, CButton)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class COptionDialog : public CDialog {
public:
    explicit COptionDialog(CWnd* parent = nullptr) : CDialog(IddOption, parent) {}
    int lookon = BST_CHECKED;
    int count = 12;
    CString name = u"张三";
    CCountingButton custom;
    int customClicks = 0;
    bool initialised = false;
    // A member, so that the brush returned by OnCtlColor lives as long as the dialog that paints
    // with it.
    CBrush background{RGB(210, 193, 158)};
    bool colourBackground = false;

protected:
    // Serves both directions: it fills the controls when the dialog starts and saves them on OK.
    // DDX_Control ties the member button to the template's control.
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IdcCustom, custom);
        DDX_Check(dx, IdcLookon, lookon);
        DDX_Text(dx, IdcCount, count);
        DDX_Text(dx, IdcName, name);
    }
    BOOL OnInitDialog() override {
        // The base call runs the data exchange that fills the controls.
        CDialog::OnInitDialog();
        initialised = true;
        return TRUE;
    }
    void OnCustom() { ++customClicks; }
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override {
        // Only the dialog's own face is recoloured; its controls keep the base class's brushes.
        if (colourBackground && ctlColor == CTLCOLOR_DLG) {
            return background;
        }
        return CDialog::OnCtlColor(dc, window, ctlColor);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COptionDialog, CDialog)
ON_BN_CLICKED(IdcCustom, OnCustom)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPoint CentreOf(const CWnd& window) {
    CRect client;
    window.GetClientRect(&client);
    return client.CenterPoint();
}

CString TextOf(const CWnd* window) {
    CString text;
    window->GetWindowText(text);
    return text;
}

// A timer-driven owner, as a table view with a running clock.
class CTickingOwner : public CWnd {
public:
    int ticks = 0;

protected:
    void OnTimer(UINT_PTR) override { ++ticks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTickingOwner, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Under virtual time timers fire when a test advances the clock, not when real time
        // passes.
        PlatformClock::UseVirtualTime();
        ModalScript::Clear();
        ModalScript::ClearLog();
        ASSERT_TRUE(
            owner.Create(nullptr, u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
    }
    void TearDown() override {
        // Checked before Clear, which would empty the queue and hide an unused answer.
        EXPECT_EQ(ModalScript::Pending(), 0U) << "every queued answer was used";
        ModalScript::Clear();
        owner.DestroyWindow();
        // Runs after the owner is destroyed, to use up what that left in the queue, and before
        // real time returns.
        MessageQueue::DispatchAll();
        PlatformClock::UseRealTime();
    }

    CTickingOwner owner;
};

TEST_F(Dialogs, AModalDialogAnsweredByAPersonsInputSavesItsValues) {
    COptionDialog dialog(&owner);
    // Queued before DoModal, because DoModal returns only once the loop has ended.
    ModalScript::Queue([](ModalLoop& loop) {
        CDialog& shown = *loop.dialog;
        EXPECT_TRUE(shown.IsWindowVisible());
        EXPECT_EQ(TextOf(shown.GetDlgItem(IdcCount)), u"12") << "OnInitDialog filled the controls";
        CWnd* lookon = shown.GetDlgItem(IdcLookon);
        // Clicks near the left end, where the check box has its square.
        PlatformInput::Click(*lookon, CPoint(6, CentreOf(*lookon).y));
        CWnd* countBox = shown.GetDlgItem(IdcCount);
        countBox->SetFocus();
        // Selects all the text, so typing replaces "12" and gives 25 instead of adding digits to
        // it.
        static_cast<CEdit*>(countBox)->SetSel(0, -1);
        PlatformInput::Type(u"25");
        CWnd* ok = shown.GetDlgItem(IDOK);
        PlatformInput::Click(*ok, CentreOf(*ok));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(dialog.lookon, BST_UNCHECKED);
    EXPECT_EQ(dialog.count, 25);
    EXPECT_EQ(dialog.name, u"张三");
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window goes with the loop";
    EXPECT_TRUE(ModalScript::Log().empty());
}

// Enter in the edit box picks OK, the default button. Enter on the focused custom button clicks
// that one instead and leaves the dialog open. Escape cancels.
TEST_F(Dialogs, EnterChoosesTheDefaultButtonOrTheFocusedOneAndEscapeCancels) {
    struct Case {
        UINT key;
        UINT focusId;
        INT_PTR result;
        int customClicks;
    };
    for (const Case c : {Case{VK_RETURN, IdcName, IDOK, 0}, Case{VK_RETURN, IdcCustom, -99, 1},
                         Case{VK_ESCAPE, IdcName, IDCANCEL, 0}}) {
        COptionDialog dialog(&owner);
        ModalScript::Queue([c](ModalLoop& loop) {
            loop.dialog->GetDlgItem(static_cast<int>(c.focusId))->SetFocus();
            PlatformInput::KeyDown(c.key);
            // -99 is a result no button gives: it closes a dialog the key left open and shows in
            // the table that the key did not end it.
            if (!loop.Ended()) {
                loop.End(-99);
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.key << " on " << c.focusId;
        EXPECT_EQ(dialog.customClicks, c.customClicks) << c.key << " on " << c.focusId;
    }
}

TEST_F(Dialogs, AnUnansweredModalDialogIsCancelledAndLoggedInsteadOfBlocking) {
    COptionDialog dialog(&owner);
    dialog.count = 3;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.count, 3) << "a cancel saves nothing";
    ASSERT_EQ(ModalScript::Log().size(), 1U);
    // The log line carries the dialog's caption, so an unexpected dialog can be told from the log.
    EXPECT_NE(ModalScript::Log().front().Find(u"游戏选项"), -1);
}

TEST_F(Dialogs, TimersAndPostedMessagesKeepRunningWhileAModalDialogIsUp) {
    owner.SetTimer(1, 1000);
    COptionDialog dialog(&owner);
    ModalScript::Queue([this](ModalLoop& loop) {
        // With a 1000 ms timer, 3000 ms give exactly three ticks, all delivered inside the
        // dialog's loop.
        PlatformClock::Advance(3000);
        EXPECT_EQ(owner.ticks, 3);
        loop.End(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// The single log line comes from the error box, which nobody answers; the dialog itself was
// answered and adds none. The failed parse leaves count at its initial 12.
TEST_F(Dialogs, AnIntegerThatDoesNotParseFailsTheExchangeWithABox) {
    COptionDialog dialog(&owner);
    ModalScript::Queue([](ModalLoop& loop) {
        loop.dialog->GetDlgItem(IdcCount)->SetWindowText(u"abc");
        loop.dialog->OnOK();
        EXPECT_FALSE(loop.Ended()) << "OnOK stops at the bad value";
        loop.End(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ModalScript::Log().size(), 1U);
    EXPECT_NE(ModalScript::Log().front().Find(u"整数"), -1);
    EXPECT_EQ(dialog.count, 12);
}

TEST_F(Dialogs, AModelessDialogIsHiddenUntilShownAndOkHidesIt) {
    COptionDialog dialog;
    // Create returns at once, with the controls filled but the window still hidden.
    ASSERT_TRUE(dialog.Create(IddOption, &owner));
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.initialised);
    dialog.ShowWindow(SW_SHOW);
    ASSERT_NE(dialog.GetDlgItem(IDOK), nullptr);
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDOK)), u"确定");

    EXPECT_EQ(dialog.GetDlgItem(IdcCustom), &dialog.custom) << "DDX_Control took the template's button over";
    PlatformInput::Click(dialog.custom, CentreOf(dialog.custom));
    EXPECT_EQ(dialog.custom.presses, 1);
    EXPECT_EQ(dialog.customClicks, 1) << "and it still clicks";

    PlatformInput::Click(*dialog.GetDlgItem(IDOK), CentreOf(*dialog.GetDlgItem(IDOK)));
    EXPECT_FALSE(dialog.IsWindowVisible());
    // OK on a modeless dialog only hides it, so the handle stays valid and the dialog could be
    // shown again.
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(Dialogs, TheDialogIsSizedInDialogUnitsAndPaintedWithItsCtlColorBrush) {
    COptionDialog dialog;
    ASSERT_TRUE(dialog.Create(IddOption, &owner));
    CRect units(0, 0, 160, 90);
    // Converts the template's 160 by 90 dialog units to pixels, which must match the client area
    // and not the outer window.
    dialog.MapDialogRect(&units);
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.Size(), units.Size());
    EXPECT_GT(client.Width(), 160);

    dialog.UpdateWindow();
    EXPECT_EQ(dialog.BackingImage()->pixel(1, 1) & 0xFFFFFF, 0xF0F0F0U) << "the dialog face";
    dialog.colourBackground = true;
    // Setting the flag repaints nothing; the window has to be invalidated before UpdateWindow has
    // work to do.
    dialog.Invalidate();
    dialog.UpdateWindow();
    // 210, 193 and 158 are 0xD2, 0xC1 and 0x9E.
    EXPECT_EQ(dialog.BackingImage()->pixel(1, 1) & 0xFFFFFF, 0xD2C19EU);
}

// --- message boxes ---

TEST_F(Dialogs, AMessageBoxReturnsTheScriptsAnswerOrUnattendedItsDefaultButton) {
    struct Case {
        UINT type;
        INT_PTR queued; // 0: nothing queued
        int expected;
    };
    // An unanswered box gives its default button, and a default past the last button, as with
    // MB_OK and MB_DEFBUTTON3, falls back to IDOK. The last row queues IDOK for a box that has
    // only Yes and No: the answer is used up, but the result is the default, No.
    const Case cases[] = {
        {MB_OK | MB_ICONWARNING, 0, IDOK},
        {MB_YESNO | MB_ICONQUESTION, 0, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 0, IDNO},
        {MB_OK | MB_DEFBUTTON3, 0, IDOK},
        {MB_YESNO | MB_ICONSTOP, IDNO, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, IDOK, IDNO},
    };
    for (const Case& c : cases) {
        if (c.queued != 0) {
            ModalScript::QueueResult(c.queued);
        }
        EXPECT_EQ(AfxMessageBox(u"确定要认输吗？", c.type), c.expected) << std::hex << c.type;
    }
    // Four rows queue nothing. The two queued answers add no line, not even the one the box has no
    // button for.
    EXPECT_EQ(ModalScript::Log().size(), 4U) << "one line for each unanswered box";
    EXPECT_NE(ModalScript::Log().front().Find(u"确定要认输吗？"), -1);
}

// --- file dialogs ---

TEST_F(Dialogs, AFileDialogGivesTheChosenPathWithTheDefaultExtension) {
    CFileDialog save(FALSE, u"chs", u"棋谱", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                     u"棋谱文件|*.chs||", &owner);
    ModalScript::Queue([](ModalLoop& loop) {
        EXPECT_EQ(loop.kind, ModalKind::FileDialog);
        EXPECT_FALSE(loop.openFile);
        EXPECT_EQ(loop.text, u"棋谱");
        // The name has no extension, so the default "chs" is appended and the path, name and title
        // all follow from "game1.chs".
        loop.Choose(u"/tmp/records/game1");
    });
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), u"/tmp/records/game1.chs");
    EXPECT_EQ(save.GetFileName(), u"game1.chs");
    EXPECT_EQ(save.GetFileExt(), u"chs");
    EXPECT_EQ(save.GetFileTitle(), u"game1");

    CFileDialog open(TRUE, u"chs", nullptr, OFN_HIDEREADONLY, u"棋谱文件|*.chs||", &owner);
    EXPECT_EQ(open.DoModal(), IDCANCEL) << "unattended";
    EXPECT_TRUE(open.GetPathName().IsEmpty());
    // Each pair of label and patterns becomes "label (patterns)", with the semicolons between
    // patterns turned into spaces and the pairs joined by two semicolons.
    EXPECT_EQ(CFileDialog::QtFilterOf(u"棋谱文件|*.chs|所有文件|*.txt;*.log||"),
              u"棋谱文件 (*.chs);;所有文件 (*.txt *.log)");
}

} // namespace

// The result of WM_ERASEBKGND tells whether the background was painted: not 0 with the class
// brush, 0 once that brush is removed.
TEST_F(Dialogs, ADialogWhoseClassBackgroundIsRemovedErasesNothing) {
    COptionDialog dialog;
    ASSERT_TRUE(dialog.Create(IddOption, &owner));
    Canvas canvas(8, 8, RGB(1, 2, 3));
    const auto hdc = reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc());
    EXPECT_NE(dialog.SendMessage(WM_ERASEBKGND, hdc), 0);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(0xF0, 0xF0, 0xF0)) << "the dialog face";

    SetClassLong(dialog.GetSafeHwnd(), GCL_HBRBACKGROUND, 0);
    // The first erase left the face colour here, so the canvas is refilled; otherwise a second
    // erase could not be told from none.
    canvas.dc.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 3));
    EXPECT_EQ(dialog.SendMessage(WM_ERASEBKGND, hdc), 0);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(1, 2, 3));
}
