// The desktop window: a parent that makes a window top-level without an owner.
#include "QtTestEnvironment.h"
#include "classlib/CDialog.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr UINT IDD_DESKTOP_CHILD = 4721;

// A namespace-scope object, so the template is registered before the tests ask for it by number.
// Its control list is empty.
const DialogTemplate::Registration desktopTemplate(IDD_DESKTOP_CHILD,
                                                   {100, 60, u"棋谱", WS_POPUP | WS_CAPTION, u"宋体", 9, {}});

// Both the class call and the global call lead to the same handle, but no Qt widget stands behind
// it, so callers must expect Widget() to be null here.
TEST(DesktopWindow, IsOneObjectWithAHandleAndNoWindowOfItsOwn) {
    CWnd* desktop = CWnd::GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop, CWnd::GetDesktopWindow());
    EXPECT_NE(::GetDesktopWindow(), nullptr);
    EXPECT_EQ(::GetDesktopWindow(), desktop->GetSafeHwnd());
    EXPECT_EQ(desktop->Widget(), nullptr);
}

// The same template is created twice, with an ordinary window and with the desktop as parent. Only
// the first gets a parent; the difference shows when the owner is destroyed and takes just that
// dialog along.
TEST(DesktopWindow, ADialogWithItAsParentIsTopLevelWithoutOwner) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CDialog owned(IDD_DESKTOP_CHILD);
    ASSERT_TRUE(owned.Create(IDD_DESKTOP_CHILD, &owner));
    EXPECT_EQ(owned.GetParent(), &owner) << "a window parent owns the dialog";

    CDialog free(IDD_DESKTOP_CHILD);
    ASSERT_TRUE(free.Create(IDD_DESKTOP_CHILD, CWnd::GetDesktopWindow()));
    EXPECT_EQ(free.GetParent(), nullptr);
    ASSERT_NE(free.Widget(), nullptr);
    EXPECT_TRUE(free.Widget()->isWindow());
    EXPECT_EQ(free.Widget()->parentWidget(), nullptr);

    owner.DestroyWindow();
    EXPECT_NE(free.GetSafeHwnd(), nullptr) << "it outlives the windows of the program";
    EXPECT_EQ(owned.GetSafeHwnd(), nullptr) << "an owned dialog goes with its owner";
    // Nothing else has closed this dialog, since it has no owner to go with.
    free.DestroyWindow();
}

} // namespace
