/*
 * Creates the class library's controls as Qt widgets under a recording parent, works them with
 * simulated input, and judges them by what the parent was told and by the state they report. The
 * parent's message map turns a control id and a notification code into a log line or a scroll
 * entry. In the check box, list, combo and slider tests a person's input notifies the parent,
 * while a change made by the program does not. The fixture runs on virtual time, so the tooltip
 * delays pass without waiting.
 */
#include "QtTestEnvironment.h"

#include "classlib/CButton.h"
#include "classlib/CComboBox.h"
#include "classlib/CEdit.h"
#include "classlib/CListBox.h"
#include "classlib/CSliderCtrl.h"
#include "classlib/CStatic.h"
#include "classlib/CToolTipCtrl.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformInput.h"
#include "classlib/WindowDC.h"

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

namespace {

enum : UINT {
    IdButton = 101,
    IdCheck,
    IdRadioA,
    IdRadioB,
    IdRadioC,
    IdEdit,
    IdList,
    IdCombo,
    IdSlider,
    IdStatic
};

// A parent that records what its controls tell it.
class CControlParent : public CWnd {
public:
    std::vector<std::string> log;
    std::vector<UINT> scrollCodes;
    std::vector<int> scrollPositions;
    // A member because OnCtlColor returns its handle, and the brush must still exist when the
    // control is painted after that call.
    CBrush staticBrush{RGB(255, 0, 0)};
    bool colourStatics = false;

protected:
    void OnButton() { log.push_back("clicked"); }
    void OnCheck() { log.push_back("check"); }
    void OnEditChange() { log.push_back("edit change"); }
    void OnListChange() { log.push_back("list change"); }
    void OnComboChange() { log.push_back("combo change"); }
    void OnHScroll(UINT code, UINT position, CScrollBar* bar) override {
        scrollCodes.push_back(code);
        // Only while the thumb is tracked does the message carry the position; for other codes the
        // slider itself is asked. The pointer arrives typed as a scroll bar although the sender is
        // a slider, hence the cast.
        scrollPositions.push_back(code == TB_THUMBTRACK ? static_cast<int>(position)
                                                        : reinterpret_cast<CSliderCtrl*>(bar)->GetPos());
    }
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override {
        if (colourStatics && ctlColor == CTLCOLOR_STATIC) {
            // The text colour is set on the control's context, while the background goes back as
            // the return value.
            dc->SetTextColor(RGB(0, 0, 255));
            return staticBrush;
        }
        return CWnd::OnCtlColor(dc, window, ctlColor);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlParent, CWnd)
ON_BN_CLICKED(IdButton, OnButton)
ON_BN_CLICKED(IdCheck, OnCheck)
ON_EN_CHANGE(IdEdit, OnEditChange)
ON_LBN_SELCHANGE(IdList, OnListChange)
ON_CBN_SELCHANGE(IdCombo, OnComboChange)
ON_WM_HSCROLL()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// An owner-drawn button that paints red while pressed and records each state it was drawn in.
class COwnerButton : public CButton {
public:
    std::vector<UINT> states;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override {
        // Recorded on every draw, so the last entry tells how the button looks now.
        states.push_back(drawItem->itemState);
        CDC::FromHandle(drawItem->hDC)
            ->FillSolidRect(&drawItem->rcItem,
                            (drawItem->itemState & ODS_SELECTED) != 0 ? RGB(255, 0, 0) : RGB(0, 255, 0));
    }
};

// An edit that keeps the letter x out, as a client's character filter does.
class CFilteredEdit : public CEdit {
protected:
    void OnChar(UINT key, UINT repeat, UINT flags) override {
        // The base handler is what puts the character into the text; leaving it out drops the key
        // without further work.
        if (key != 'x') {
            CEdit::OnChar(key, repeat, flags);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilteredEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

CPoint CentreOf(const CWnd& window) {
    CRect client;
    window.GetClientRect(&client);
    return client.CenterPoint();
}

QRgb PixelOfGrab(const CWnd& window, int x, int y) {
    // Grabbing paints the widget anew, so the parent is asked for its colours at this moment. The
    // mask removes alpha, so that results compare with plain 0xRRGGBB values.
    return window.Widget()->grab().toImage().pixel(x, y) & 0xFFFFFF;
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        // Timers now move only through Advance; TearDown goes back to real time for the tests that
        // follow.
        PlatformClock::UseVirtualTime();
        ASSERT_TRUE(
            parent.Create(nullptr, u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override {
        ReleaseCapture();
        // The parent goes first and the queue is emptied after it, so that messages from its
        // destruction do not reach the next test.
        parent.DestroyWindow();
        MessageQueue::DispatchAll();
        PlatformClock::UseRealTime();
    }
    static constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

    CControlParent parent;
};

// --- buttons ---

TEST_F(Controls, AClickOnAPushButtonReachesTheParentsHandlerUnlessItIsDisabled) {
    CButton button;
    ASSERT_TRUE(button.Create(u"开始", Child | BS_PUSHBUTTON, CRect(10, 10, 90, 40), &parent, IdButton));
    PlatformInput::Click(button, CentreOf(button));
    EXPECT_EQ(parent.log, std::vector<std::string>{"clicked"});

    button.EnableWindow(FALSE);
    PlatformInput::Click(button, CentreOf(button));
    // Still the one entry from the first click.
    EXPECT_EQ(parent.log.size(), 1U);
}

TEST_F(Controls, ARunTimeCaptionAndFontShowOnTheButton) {
    CButton button;
    ASSERT_TRUE(button.Create(u"开始", Child, CRect(10, 10, 90, 40), &parent, IdButton));
    EXPECT_EQ(qobject_cast<QPushButton*>(button.Widget())->text(), QStringLiteral("开始"));
    button.SetWindowText(u"跟注 100");
    CString caption;
    button.GetWindowText(caption);
    EXPECT_EQ(caption, u"跟注 100");
    // Both the caption read back and the text Qt shows must follow, as they are reached by
    // different ways.
    EXPECT_EQ(qobject_cast<QPushButton*>(button.Widget())->text(), QStringLiteral("跟注 100"));

    CFont font;
    // A negative height asks for the character height in pixels, so -20 becomes a pixel size of
    // 20.
    font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, u"黑体");
    button.SetFont(&font);
    EXPECT_EQ(button.GetFont(), &font);
    EXPECT_EQ(button.Widget()->font().pixelSize(), 20);
}

TEST_F(Controls, CheckBoxesChangeOnClickOnlyInTheAutoStyles) {
    CButton automatic;
    CButton manual;
    ASSERT_TRUE(automatic.Create(u"自动", Child | BS_AUTOCHECKBOX, CRect(10, 10, 110, 30), &parent, IdCheck));
    // Shares its id with the automatic box, so both clicks write the same "check" line. A manual
    // box reports the click and leaves changing the mark to the program.
    ASSERT_TRUE(manual.Create(u"手动", Child | BS_CHECKBOX, CRect(10, 40, 110, 60), &parent, IdCheck));
    PlatformInput::Click(automatic, CPoint(8, 10));
    PlatformInput::Click(manual, CPoint(8, 10));
    EXPECT_EQ(automatic.GetCheck(), BST_CHECKED);
    EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"check", "check"}));

    manual.SetCheck(BST_CHECKED);
    EXPECT_EQ(manual.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.log.size(), 2U) << "SetCheck notifies nobody";
}

// WS_GROUP starts a new group at its button and the ones after it join: a and b form one group, c
// begins the next.
TEST_F(Controls, AnAutoRadioButtonClearsOnlyTheOthersOfItsGroup) {
    CButton a, b, c;
    ASSERT_TRUE(
        a.Create(u"A", Child | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 10, 110, 30), &parent, IdRadioA));
    ASSERT_TRUE(b.Create(u"B", Child | BS_AUTORADIOBUTTON, CRect(10, 40, 110, 60), &parent, IdRadioB));
    ASSERT_TRUE(
        c.Create(u"C", Child | WS_GROUP | BS_AUTORADIOBUTTON, CRect(10, 70, 110, 90), &parent, IdRadioC));
    // Both may be checked at once because they are in different groups.
    a.SetCheck(BST_CHECKED);
    c.SetCheck(BST_CHECKED);
    PlatformInput::Click(b, CPoint(8, 10));
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED) << "another group";
    PlatformInput::Click(b, CPoint(8, 10));
    EXPECT_EQ(b.GetCheck(), BST_CHECKED) << "a radio button stays checked when clicked again";
}

TEST_F(Controls, AnOwnerDrawnButtonIsDrawnSelectedWhilePressedAndClicksOnReleaseInside) {
    COwnerButton button;
    ASSERT_TRUE(button.Create(u"", Child | BS_OWNERDRAW, CRect(10, 10, 70, 40), &parent, IdButton));
    // Forces the first draw, so that the press below is a change from a drawn normal state.
    button.UpdateWindow();
    PlatformInput::MouseDown(button, CPoint(30, 15));
    ASSERT_FALSE(button.states.empty());
    EXPECT_NE(button.states.back() & ODS_SELECTED, 0U);
    // The red of the pressed state is already in the image while the button is held down.
    EXPECT_EQ(button.BackingImage()->pixel(5, 5) & 0xFFFFFF, 0xFF0000U);
    EXPECT_TRUE(parent.log.empty()) << "the click comes on release";
    PlatformInput::MouseUp(button, CPoint(30, 15));
    EXPECT_EQ(button.states.back() & ODS_SELECTED, 0U);
    EXPECT_EQ(parent.log, std::vector<std::string>{"clicked"});

    // The button is 60 wide, so the move to x = 200 takes the held pointer off it. It is drawn
    // unpressed at once, and the release out there adds no second click.
    PlatformInput::MouseDown(button, CPoint(30, 15));
    PlatformInput::MouseMove(button, CPoint(200, 15));
    EXPECT_EQ(button.states.back() & ODS_SELECTED, 0U) << "dragged off";
    PlatformInput::MouseUp(button, CPoint(200, 15));
    EXPECT_EQ(parent.log.size(), 1U) << "released outside: no click";
}

// --- statics and colours ---

TEST_F(Controls, AStaticIsDrawnWithTheBrushAndTextColourItsParentReturns) {
    CStatic label;
    ASSERT_TRUE(label.Create(u"", Child | SS_LEFT, CRect(10, 10, 110, 40), &parent, IdStatic));
    // Taken before the parent starts colouring, to show that the red below comes from its brush.
    const QRgb plain = PixelOfGrab(label, 50, 20);
    parent.colourStatics = true;
    EXPECT_EQ(PixelOfGrab(label, 50, 20), 0xFF0000U);
    EXPECT_NE(plain, 0xFF0000U);
    // The text colour set on the context in OnCtlColor ends up in the widget's palette.
    EXPECT_EQ(label.Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(Controls, AStaticWithoutNotifyLetsClicksThroughAndWithItSendsStnClicked) {
    CStatic silent;
    ASSERT_TRUE(silent.Create(u"文字", Child, CRect(10, 10, 110, 40), &parent, IdStatic));
    // With this attribute Qt passes mouse events to whatever lies beneath the label.
    EXPECT_TRUE(silent.Widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    CStatic notifying;
    // Uses IdButton because the parent's map has an entry for that id and none for IdStatic.
    ASSERT_TRUE(notifying.Create(u"文字", Child | SS_NOTIFY, CRect(10, 50, 110, 80), &parent, IdButton));
    PlatformInput::Click(notifying, CPoint(5, 5));
    EXPECT_EQ(parent.log, std::vector<std::string>{"clicked"}) << "STN_CLICKED is code 0, as BN_CLICKED";
}

// --- edit boxes ---

TEST_F(Controls, TypingIntoANumberBoxKeepsOnlyDigitsAndMarksItModified) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(Child | WS_BORDER | ES_NUMBER, CRect(10, 10, 110, 35), &parent, IdEdit));
    // Type names no window; the keys go to the one with the focus.
    edit.SetFocus();
    PlatformInput::Type(u"1a2b3");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"123");
    EXPECT_TRUE(edit.GetModify());
    // One notice for each digit kept; the two letters that were turned away cause none.
    EXPECT_EQ(std::count(parent.log.begin(), parent.log.end(), "edit change"), 3);

    edit.SetWindowText(u"abc");
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"abc") << "the program may set any text";
    // Setting the text from the program clears the mark that typing had set.
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(Controls, TheLimitSelectionAndStylesOfAnEditBoxHold) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(Child | ES_PASSWORD | ES_CENTER | ES_AUTOHSCROLL, CRect(10, 10, 110, 35), &parent,
                            IdEdit));
    auto* line = qobject_cast<QLineEdit*>(edit.Widget());
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(line->alignment().testFlag(Qt::AlignHCenter));
    edit.SetLimitText(4);
    edit.SetFocus();
    // The limit of 4 cuts the typing after "1234".
    PlatformInput::Type(u"123456");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"1234");

    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    // The selection from 1 to 3 covers "23", which the x replaces.
    edit.ReplaceSel(u"x");
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"1x4");
    edit.SetSel(0, 99);
    edit.GetSel(start, end);
    EXPECT_EQ(end, 3) << "positions are cut to the text";
    edit.SetMargins(5, 7);
    // Left margin in the low word, right margin in the high word: 7 * 65536 + 5.
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(5, 7)));
}

TEST_F(Controls, AnOnCharThatDoesNotCallTheBaseKeepsTheCharacterOut) {
    CFilteredEdit edit;
    ASSERT_TRUE(edit.Create(Child, CRect(10, 10, 110, 35), &parent, IdEdit));
    edit.SetFocus();
    PlatformInput::Type(u"axb");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"ab");
}

// --- list boxes and combo boxes ---

class ListControls : public Controls {
protected:
    void SetUp() override {
        // Must come first, since the controls below need the parent it creates.
        Controls::SetUp();
        ASSERT_TRUE(list.Create(Child | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, CRect(10, 10, 150, 150), &parent,
                                IdList));
        ASSERT_TRUE(
            combo.Create(Child | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(200, 10, 300, 200), &parent, IdCombo));
        for (LPCWSTR item : {u"张三", u"李四", u"王五"}) {
            list.AddString(item);
            combo.AddString(item);
        }
    }
    CListBox list;
    CComboBox combo;
};

TEST_F(ListControls, IndicesOutOfRangeGiveErrorsAndChangeNothing) {
    list.SetCurSel(1);
    combo.SetCurSel(1);
    CString text = u"unchanged";
    WCHAR buffer[8] = u"keep";
    // -2 lies below the range, 3 is one past the last item, and 1000 is far out. -1 is left out
    // because it has a meaning of its own: no selection for SetCurSel, the end of the list for
    // InsertString.
    for (const int bad : {-2, 3, 1000}) {
        EXPECT_EQ(list.SetCurSel(bad), LB_ERR) << bad;
        EXPECT_EQ(list.GetText(bad, text), LB_ERR) << bad;
        EXPECT_EQ(list.GetText(bad, buffer), LB_ERR) << bad;
        EXPECT_EQ(list.GetTextLen(bad), LB_ERR) << bad;
        EXPECT_EQ(list.SetItemData(bad, 7), LB_ERR) << bad;
        EXPECT_EQ(list.GetItemData(bad), static_cast<DWORD_PTR>(LB_ERR)) << bad;
        // The cast turns -2 into a huge positive index, which must be refused just the same.
        EXPECT_EQ(list.DeleteString(static_cast<UINT>(bad)), LB_ERR) << bad;
        EXPECT_EQ(combo.SetCurSel(bad), CB_ERR) << bad;
        EXPECT_EQ(combo.GetLBText(bad, text), CB_ERR) << bad;
        EXPECT_EQ(combo.SetItemData(bad, 7), CB_ERR) << bad;
        EXPECT_EQ(combo.DeleteString(static_cast<UINT>(bad)), CB_ERR) << bad;
    }
    // Index 4 would leave a gap behind the three items.
    EXPECT_EQ(list.InsertString(4, u"x"), LB_ERR);
    EXPECT_EQ(combo.InsertString(-2, u"x"), CB_ERR);
    // Failed reads must leave the caller's string and buffer as they were.
    EXPECT_EQ(text, u"unchanged");
    EXPECT_EQ(std::u16string(buffer), u"keep");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(ListControls, ItemsKeepTheirTextAndDataThroughInsertsAndDeletes) {
    list.SetItemData(1, 0xFEEDF00DULL);
    EXPECT_EQ(list.InsertString(0, u"赵六"), 0);
    EXPECT_EQ(list.InsertString(-1, u"钱七"), 4);
    // The item with the data stood at 1; the insert before it moved it to 2 together with its
    // data.
    EXPECT_EQ(list.GetItemData(2), 0xFEEDF00DULL);
    // Returns the number of items left, not the index: five less one.
    EXPECT_EQ(list.DeleteString(0), 4);
    CString text;
    // Success gives the length of the text, here two characters.
    EXPECT_EQ(list.GetText(1, text), 2);
    EXPECT_EQ(text, u"李四");
    EXPECT_EQ(list.FindStringExact(-1, u"王五"), 2);
    // Clearing the selection works although it returns LB_ERR, so this result cannot be read as a
    // failure.
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);

    CListBox sorted;
    ASSERT_TRUE(sorted.Create(Child | LBS_SORT, CRect(10, 160, 150, 250), &parent, IdList + 100));
    for (LPCWSTR item : {u"pear", u"Apple", u"fig"}) {
        sorted.AddString(item);
    }
    sorted.GetText(0, text);
    EXPECT_EQ(text, u"Apple");
    // The sorted list is Apple, fig, pear, so the new item goes between the first two.
    EXPECT_EQ(sorted.AddString(u"banana"), 1);
}

TEST_F(ListControls, APersonsChoiceInTheListNotifiesTheParentAndTheProgramsDoesNot) {
    list.SetCurSel(2);
    EXPECT_TRUE(parent.log.empty());
    list.SetFocus();
    // The key moves the selection from 2 to 1 as a person would, and this alone is reported.
    PlatformInput::KeyDown(VK_UP);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(parent.log, std::vector<std::string>{"list change"});
}

TEST_F(ListControls, ADropListStartsUnselectedKeepsItsNaturalHeightAndNotifiesAChoice) {
    EXPECT_EQ(combo.GetCurSel(), CB_ERR) << "adding items selects none";
    CRect rect;
    combo.GetClientRect(&rect);
    // The combo was created 190 high; that height includes the list when it is open.
    EXPECT_LT(rect.Height(), 100) << "the given height is the dropped list's";
    combo.SetCurSel(0);
    EXPECT_TRUE(parent.log.empty());
    combo.SetFocus();
    PlatformInput::KeyDown(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.log, std::vector<std::string>{"combo change"});
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, u"李四");
    // As with the list box, -1 clears the selection and still returns CB_ERR.
    EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ListControls, ADropDownComboKeepsTypedTextAndItemData) {
    CComboBox dropDown;
    ASSERT_TRUE(dropDown.Create(Child | CBS_DROPDOWN, CRect(200, 60, 300, 200), &parent, IdCombo + 1));
    for (int value = 10; value <= 12; ++value) {
        CString item;
        item.Format(u"%2ld", static_cast<long>(value));
        // AddString returns the index of the new item, which then receives its number as data.
        dropDown.SetItemData(dropDown.AddString(item), static_cast<DWORD_PTR>(value));
    }
    dropDown.SetWindowText(u"自定义");
    // Adding an item must not overwrite what stands in the edit part.
    dropDown.AddString(u"13");
    CString text;
    dropDown.GetWindowText(text);
    EXPECT_EQ(text, u"自定义");
    EXPECT_EQ(dropDown.GetItemData(2), 12U);
    EXPECT_EQ(dropDown.FindStringExact(-1, u"11"), 1);
    // SelectString accepts the start of an item, so "1" finds "10" first, while FindStringExact
    // needs the whole text.
    EXPECT_EQ(dropDown.SelectString(-1, u"1"), 0);
}

// --- sliders ---

TEST_F(Controls, ASlidersMovesReachTheParentAsHorizontalScrollsAndSetPosIsQuiet) {
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(Child | TBS_HORZ, CRect(10, 10, 210, 40), &parent, IdSlider));
    slider.SetRange(0, 10);
    slider.SetPos(99);
    EXPECT_EQ(slider.GetPos(), 10) << "kept inside the range";
    slider.SetPos(4);
    EXPECT_TRUE(parent.scrollCodes.empty());
    slider.SetFocus();
    PlatformInput::KeyDown(VK_RIGHT);
    // One key press gives the step and then the end of tracking, so a handler is called twice.
    EXPECT_EQ(parent.scrollCodes, (std::vector<UINT>{TB_LINEDOWN, TB_ENDTRACK}));
    // The slider moves before it notifies: the handler reads 5, not the old 4.
    EXPECT_EQ(parent.scrollPositions.front(), 5) << "the handler reads the new position";
    EXPECT_EQ(slider.GetPos(), 5);
}

// --- tooltips ---

TEST_F(Controls, ATipShowsAfterThePointerRestsOnItsToolAndGoesOnAPress) {
    CButton button;
    ASSERT_TRUE(button.Create(u"提示", Child, CRect(10, 10, 90, 40), &parent, IdButton));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent));
    tip.AddTool(&button, u"开始游戏");
    // Built by hand, since the tooltip learns of the mouse only through messages relayed to it.
    MSG move{button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
    tip.RelayEvent(&move);
    // Still hidden after 400 ms and shown at 500 ms, so the delay ends between the two.
    PlatformClock::Advance(400);
    EXPECT_FALSE(tip.IsWindowVisible());
    PlatformClock::Advance(100);
    EXPECT_TRUE(tip.IsWindowVisible());
    CString text;
    tip.GetWindowText(text);
    EXPECT_EQ(text, u"开始游戏");

    MSG press{button.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {}};
    tip.RelayEvent(&press);
    EXPECT_FALSE(tip.IsWindowVisible());
    // The pointer is still on the tool that was pressed, so resting there again does not bring the
    // tip back.
    tip.RelayEvent(&move);
    PlatformClock::Advance(1000);
    EXPECT_FALSE(tip.IsWindowVisible()) << "not again until the pointer has left the tool";

    tip.Activate(FALSE);
    // Leaving the tool lifts the block from the press, so that being inactive is the one reason
    // left for the tip to stay away.
    MSG away{parent.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 200), 0, {}};
    tip.RelayEvent(&away);
    tip.RelayEvent(&move);
    PlatformClock::Advance(1000);
    EXPECT_FALSE(tip.IsWindowVisible()) << "inactive";
}

} // namespace
