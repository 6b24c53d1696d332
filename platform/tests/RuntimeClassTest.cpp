/*
 * Checks the run-time class records that the DECLARE_DYNAMIC and IMPLEMENT_DYNAMIC macros give to
 * window classes. Each record points to that of its base, so a walk along `m_pBaseClass` names the
 * ancestors, and IsKindOf answers from an object's own class even through a base reference.
 */
#include "QtTestEnvironment.h"
#include "classlib/CDialog.h"
#include "classlib/CWnd.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

class CConfirmDialog : public CDialog {
    DECLARE_DYNAMIC(CConfirmDialog)
};
// The second argument becomes `m_pBaseClass`; naming another class there would break the walk and
// IsKindOf.
IMPLEMENT_DYNAMIC(CConfirmDialog, CDialog)

class CTimedConfirmDialog : public CConfirmDialog {
    DECLARE_DYNAMIC(CTimedConfirmDialog)
};
IMPLEMENT_DYNAMIC(CTimedConfirmDialog, CConfirmDialog)

// Derives without declaring its own class: it answers as its nearest declared base.
class CPlainDialog : public CConfirmDialog {};

TEST(RuntimeClass, NamesTheClassAndItsBasesUpToTheRoot) {
    const CRuntimeClass* runtimeClass = RUNTIME_CLASS(CTimedConfirmDialog);
    const std::string_view names[] = {"CTimedConfirmDialog", "CConfirmDialog", "CDialog", "CWnd"};
    for (std::string_view name : names) {
        // Asserted before the pointer is read, as a chain that is too short would end in null
        // here.
        ASSERT_NE(runtimeClass, nullptr) << name;
        EXPECT_EQ(runtimeClass->m_lpszClassName, name);
        runtimeClass = runtimeClass->m_pBaseClass;
    }
    // CWnd is the root: its base pointer is null and ends the walk.
    EXPECT_EQ(runtimeClass, nullptr);
}

TEST(RuntimeClass, IsKindOfFollowsTheObjectsOwnClassThroughABasePointer) {
    CTimedConfirmDialog timed;
    const CWnd& window = timed;
    EXPECT_EQ(window.GetRuntimeClass(), RUNTIME_CLASS(CTimedConfirmDialog));
    EXPECT_TRUE(window.IsKindOf(RUNTIME_CLASS(CConfirmDialog)));
    EXPECT_TRUE(window.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_TRUE(window.IsKindOf(RUNTIME_CLASS(CWnd)));

    CConfirmDialog confirm;
    // The relation runs upwards only: a base object is not of the derived kind.
    EXPECT_FALSE(confirm.IsKindOf(RUNTIME_CLASS(CTimedConfirmDialog)));
    CWnd plainWindow;
    EXPECT_FALSE(plainWindow.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_TRUE(plainWindow.IsKindOf(RUNTIME_CLASS(CWnd)));

    CPlainDialog plain;
    EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CConfirmDialog));
}

} // namespace
