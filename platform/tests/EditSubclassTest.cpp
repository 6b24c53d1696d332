// Edit boxes subclassed as the clients do: a character handler that checks the text the key left, right
// presses kept from the box, and the box's own answer to the colour question its parent leaves open.
#include "QtTestEnvironment.h"

#include "classlib/CDC.h"
#include "classlib/CEdit.h"
#include "classlib/CGdiObjects.h"
#include "classlib/MessageQueue.h"
#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes digits and backspace only; after the box took one, a text above 500 becomes "500", as a client's
// amount box does.
class CCappedEdit : public CEdit {
public:
    // The text after each key the base handled, in order and before the cap is applied: typing 521
    // leaves "5", "52" and "521" here.
    std::vector<std::u16string> seenAfter;
    CBrush brush{RGB(0xE3, 0xE3, 0xE3)};

protected:
    void OnChar(UINT key, UINT repeat, UINT flags) override {
        // Returning before the base call keeps the key from the box and leaves no entry in
        // seenAfter.
        if (key != VK_BACK && (key < '0' || key > '9')) {
            return;
        }
        // The base has to run first, since it puts the character into the text; read earlier, the
        // text would lack the current key and the cap would come one key late.
        CEdit::OnChar(key, repeat, flags);
        CString text;
        GetWindowText(text);
        seenAfter.emplace_back(text.GetString());
        int value = 0;
        for (int i = 0; i < text.GetLength(); ++i) {
            // Clamping at every step keeps the value from overflowing on a long text: at most
            // 100000 * 10 + 9 is computed before it is cut back. The subtraction relies on the
            // text holding digits only.
            value = std::min(value * 10 + (text[i] - u'0'), 100000);
        }
        if (value > 500) {
            SetWindowText(u"500");
        }
    }
    // Not calling the base is the point: the box never learns of the press, and the menu test
    // depends on that.
    void OnRButtonDown(UINT, CPoint) override {}
    // This is no virtual override; the reflect entry in the message map is what leads here. The
    // brush is a member because its handle is still used for painting after the return.
    HBRUSH CtlColor(CDC* dc, UINT) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0xC0));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCappedEdit, CEdit)
ON_WM_CHAR()
ON_WM_RBUTTONDOWN()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class EditSubclassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock mode is shared by the process, so it is set before any window exists and put
        // back as the last step of TearDown.
        PlatformClock::UseVirtualTime();
        ASSERT_TRUE(
            parent.Create(nullptr, u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
        ASSERT_TRUE(capped.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 30), &parent, 2022));
        ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 150, 70), &parent, 2023));
    }
    void TearDown() override {
        // A menu left open by a failed test would take the input meant for the next one.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        parent.DestroyWindow();
        // Messages still queued after the windows are destroyed are delivered while the window
        // objects exist.
        MessageQueue::DispatchAll();
        PlatformClock::UseRealTime();
    }
    static CString TextOf(const CWnd& edit) {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    // The context menu a mouse asks for after a right press on the box.
    static bool RightClickOpensAMenu(CEdit& edit) {
        // The menu request is sent even when the box swallowed the press, so the result shows
        // whether the box itself turns the request down.
        PlatformInput::MouseDown(edit, CPoint(5, 5), PlatformInput::Button::Right);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                               edit.Widget()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit.Widget(), &menu);
        PlatformInput::MouseUp(edit, CPoint(5, 5), PlatformInput::Button::Right);
        QWidget* popup = QApplication::activePopupWidget();
        if (popup != nullptr) {
            popup->close();
        }
        // A menu may delete itself when closed, so from here on the pointer is only compared with
        // null.
        return popup != nullptr;
    }

    // Declared before the boxes, so it is destroyed after its children.
    CWnd parent;
    CCappedEdit capped;
    CEdit plain;
};

TEST_F(EditSubclassTest, AHandlerThatCalledTheBaseReadsTheTextTheKeyLeft) {
    capped.SetFocus();
    // The handler sees three keys: 5 is taken, the letter is dropped before the base, and 2 makes
    // 52.
    PlatformInput::Type(u"5a2");
    EXPECT_EQ(capped.seenAfter, (std::vector<std::u16string>{u"5", u"52"})) << "the letter never reached it";
    EXPECT_EQ(TextOf(capped), CString(u"52"));
    // The box first holds 521, which is above 500, so the handler replaces it with 500.
    PlatformInput::Type(u"1");
    EXPECT_EQ(TextOf(capped), CString(u"500")) << "the handler's correction after the key stands";
    // Backspace turns 500 into 50, which also shows that replacing the text did not leave the
    // caret at the start.
    PlatformInput::KeyDown(VK_BACK, u'\b');
    PlatformInput::KeyUp(VK_BACK);
    EXPECT_EQ(capped.seenAfter.back(), u"50");
    EXPECT_EQ(TextOf(capped), CString(u"50")) << "backspace went through the handler once";
}

TEST_F(EditSubclassTest, APlainBoxTakesEachCharacterOnceAndKeepsItsLimitAndValidator) {
    plain.SetFocus();
    // Of the six characters typed, the last two exceed the limit and are dropped one by one.
    plain.SetLimitText(4);
    PlatformInput::Type(u"abcdef");
    EXPECT_EQ(TextOf(plain), CString(u"abcd"));
    PlatformInput::KeyDown(VK_BACK, u'\b');
    EXPECT_EQ(TextOf(plain), CString(u"abc"));
    EXPECT_TRUE(plain.GetModify());

    CEdit digits;
    ASSERT_TRUE(digits.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(160, 10, 290, 30), &parent, 2024));
    digits.SetFocus();
    // ES_NUMBER drops the letter inside the box, with no handler of the client's involved.
    PlatformInput::Type(u"1x2");
    EXPECT_EQ(TextOf(digits), CString(u"12"));
    CEdit readOnly;
    ASSERT_TRUE(readOnly.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(160, 50, 290, 70), &parent, 2025));
    readOnly.SetFocus();
    PlatformInput::Type(u"7");
    EXPECT_EQ(TextOf(readOnly), CString(u""));
}

TEST_F(EditSubclassTest, AnInputMethodsCommittedTextGoesThroughTheCharacterHandler) {
    // An input method delivers a whole string in one event without key presses, so the box has to
    // pass it to OnChar one character at a time.
    const auto commit = [](CEdit& edit, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit.Widget(), &event);
    };
    capped.SetFocus();
    commit(capped, u"字6字"_qs);
    EXPECT_EQ(TextOf(capped), CString(u"6")) << "the handler kept the characters out";
    // A single entry shows that the handler ran its accepting path once, for the digit, and that
    // the two rejected characters never reached the base.
    EXPECT_EQ(capped.seenAfter, (std::vector<std::u16string>{u"6"}));
    plain.SetFocus();
    commit(plain, u"你好"_qs);
    EXPECT_EQ(TextOf(plain), CString(u"你好"));
}

TEST_F(EditSubclassTest, ASwallowedRightPressOpensNoContextMenu) {
    EXPECT_FALSE(RightClickOpensAMenu(capped));
    EXPECT_TRUE(RightClickOpensAMenu(plain)) << "a box that takes its right press keeps its menu";
}

TEST_F(EditSubclassTest, TheBoxsOwnColourAnswerPaintsItsBrushBehindTheText) {
    const QImage picture = capped.Widget()->grab().toImage();
    // The point is 3 pixels from the right edge at mid-height, inside the border and clear of text
    // since the box is empty, so only the background brush shows. The mask drops the alpha byte.
    EXPECT_EQ(picture.pixel(picture.width() - 3, picture.height() / 2) & 0xFFFFFF, 0xE3E3E3U);
    const QImage other = plain.Widget()->grab().toImage();
    // The plain box is the control: the colour must come from the subclass and not from the
    // default background.
    EXPECT_NE(other.pixel(other.width() - 3, other.height() / 2) & 0xFFFFFF, 0xE3E3E3U);
}

} // namespace
