// A table view sees the input of its child windows and the mouse over itself in PreTranslateMessage
// before the input is dispatched, as the harness's person gives it; what the view takes goes no further.
#include "QtTestEnvironment.h"
#include "classlib/CEdit.h"
#include "testing/TableHarness.h"
#include "tovrel/CTovrelApp.h"
#include "tovrel/CTovrelEngine.h"
#include "tovrel/CTovrelViewGDI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using orvanta::testing::HarnessOptions;
using orvanta::testing::TableHarness;

namespace {

constexpr UINT IDC_BOX = 2021;
// In the view's client coordinates. The mouse test's points, such as (300, 200), lie well outside
// it.
constexpr CRect BoxPlace(20, 20, 140, 40);

// Records each message that PreTranslateMessage is shown, then either takes it or hands it to the
// base view. The edit box inside gives the tests a child window whose input must pass through the
// view first.
class CBoxView : public CTovrelViewGDI {
public:
    struct Seen {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
    // Keys the view takes before dispatch.
    UINT takeKey = 0;
    CEdit box;

    // The message is recorded before the decision, so seen also holds what the view takes.
    // Returning TRUE ends the message's way here; otherwise the base class decides.
    BOOL PreTranslateMessage(MSG* msg) override {
        seen.push_back({msg->hwnd, msg->message, msg->wParam, msg->lParam});
        // One value is compared with both the key code and the character. That works for digits,
        // whose virtual key code equals their character code ('7' is 0x37 in both); a lower-case
        // letter would match only its WM_CHAR.
        if (takeKey != 0 && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
            msg->wParam == takeKey) {
            return TRUE;
        }
        return CTovrelViewGDI::PreTranslateMessage(msg);
    }
    bool Saw(HWND hwnd, UINT message, WPARAM wParam) const {
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
            return s.hwnd == hwnd && s.message == message && s.wParam == wParam;
        });
    }
    // Searches from the newest backwards and gives null if there was none. The pointer leads into
    // seen, so it is good only until the next message is recorded, as the vector may move when it
    // grows.
    const Seen* Last(UINT message) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->message == message) {
                return &*it;
            }
        }
        return nullptr;
    }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override {
        // The base view is set up first, and its -1, which refuses the window, is passed on before
        // the box is made.
        if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
            return -1;
        }
        box.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, BoxPlace, this, IDC_BOX);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBoxView, CTovrelViewGDI)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CBoxEngine : public CTovrelEngine {
public:
    bool OnEngineInit() override {
        // The null check comes first, so without a table service this returns false and makes no
        // call through it.
        return m_pITableService != nullptr &&
               m_pITableService->RegisterGameKind(77, 2, 0x06060003, nullptr, u"输入");
    }
    CBoxView view;
};

class CBoxApp : public CTovrelApp {
public:
    CBoxApp() : CTovrelApp(u"BoxSample") {}
    CTovrelEngine* CreateClientEngine(DWORD) override { return new CBoxEngine(); }
};

class ViewPreTranslate : public ::testing::Test {
protected:
    // Focus goes to the box, so typed keys are addressed to the child and not to the view that
    // watches them.
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        view().box.SetFocus();
        harness.Advance(0);
    }
    CBoxView& view() { return harness.EngineAs<CBoxEngine>().view; }
    HWND Box() { return view().box.GetSafeHwnd(); }
    CString BoxText() {
        CString text;
        view().box.GetWindowText(text);
        return text;
    }

    // Declared before the harness, which is built from it and must be destroyed before it.
    CBoxApp app;
    TableHarness harness{app, HarnessOptions{}};
};

TEST_F(ViewPreTranslate, SeesTheChildBoxsCharactersAndEnter) {
    harness.Type(u"42");
    // The messages carry the box's handle: the view sees them although they are not addressed to
    // it.
    EXPECT_TRUE(view().Saw(Box(), WM_CHAR, '4'));
    EXPECT_TRUE(view().Saw(Box(), WM_CHAR, '2'));
    EXPECT_EQ(BoxText().Text(), u"42") << "what the view lets pass reaches the box";
    harness.Key(VK_RETURN);
    EXPECT_TRUE(view().Saw(Box(), WM_KEYDOWN, VK_RETURN));
}

TEST_F(ViewPreTranslate, WhatTheViewTakesNeverReachesTheBox) {
    view().takeKey = '7';
    harness.Type(u"171");
    // Both 1s pass and the 7 between them is taken, so the box holds "11" and typing goes on
    // normally after a taken key.
    EXPECT_EQ(BoxText().Text(), u"11");
}

TEST_F(ViewPreTranslate, SeesTheMouseOverTheViewInItsOwnCoordinates) {
    harness.MouseMove(300, 200);
    const CBoxView::Seen* move = view().Last(WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr);
    // No child lies under the point, so the message belongs to the view and its lParam holds the
    // view's own coordinates unchanged.
    EXPECT_EQ(move->hwnd, view().GetSafeHwnd());
    EXPECT_EQ(GET_X_LPARAM(move->lParam), 300);
    EXPECT_EQ(GET_Y_LPARAM(move->lParam), 200);
    harness.Click(310, 210);
    const CBoxView::Seen* down = view().Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->hwnd, view().GetSafeHwnd());
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 310);
    EXPECT_NE(view().Last(WM_LBUTTONUP), nullptr);
}

TEST_F(ViewPreTranslate, SeesAPressOnTheChildBox) {
    // Five pixels inside the box's corner, at (25, 25). The press is addressed to the box, yet the
    // view still sees it first.
    harness.Click(BoxPlace.left + 5, BoxPlace.top + 5);
    const CBoxView::Seen* down = view().Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->hwnd, Box());
}

} // namespace
