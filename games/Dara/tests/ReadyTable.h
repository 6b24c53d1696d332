// A Dara table whose scene is ready: the engine table with the status record delivered, the
// loading-finished message handled and the seats laid out at 1024 x 768, every game window closed and
// the view holding the focus. I am chair 0 (view position 3, lower right; the table is turned by half a
// turn), the right player chair 1 (position 2), the far player chair 2 (position 1), chair 3 is empty
// (position 0).
#pragma once

#include "CDialogMessage.h"
#include "CNoticeBox.h"
#include "CTableView.h"
#include "DaraEngineTable.h"
#include "GlSceneState.h"
#include "classlib/PlatformInput.h"

#include <cstring>

namespace Dara::tabletests {

inline constexpr WORD MY_POSITION = 3;
inline constexpr WORD RIGHT_POSITION = 2;
inline constexpr WORD EMPTY_POSITION = 0;
// My cannon pivot on the screen and in table terms.
inline constexpr CPoint MY_PIVOT(787, 682);
inline constexpr CPoint MY_TABLE_PIVOT(237, 86);

class ReadyTable : public DaraEngineTable {
protected:
    // The texture store outlives a table that loaded its scene: the next test program part gets a new one.
    void TearDown() override {
        harness.reset();
        DeleteTextureStore();
        DaraEngineTable::TearDown();
    }

    void StartReady(StatusRecord status = Status()) {
        StartTable();
        ASSERT_TRUE(harness->DeliverStatus(GS_PLAYING, status));
        View().SendMessage(WM_TEXTURES_LOADED, 0, 0);
        View().LayoutControls(1024, 768);
        // Without OpenGL the device resources stop before the prop bar: made here as they would make it.
        View().m_propBar.CreatePropBar(&View().GetFont());
        CloseAllWindows();
        ClearNotices();
        View().SetFocus();
        harness->Advance(0);
    }

    // The next tip box's text goes to tips, its link to links; it ends with OK.
    void ExpectTipBox() {
        ModalScript::Queue([this](ModalLoop& loop) {
            if (loop.dialog != nullptr && loop.dialog->IsKindOf(RUNTIME_CLASS(CDialogMessage))) {
                const auto* box = static_cast<CDialogMessage*>(loop.dialog);
                tips.emplace_back(box->GetText());
                links.emplace_back(box->GetLink());
            }
            loop.End(IDOK);
        });
    }

    std::vector<SentRecord> Sent(WORD sub) const { return harness->SentWith(sub); }
    template <class Record> static Record RecordOf(const SentRecord& sent) {
        EXPECT_EQ(sent.data.size(), sizeof(Record));
        return TableHarness::RecordOf<Record>(sent);
    }
    template <class Record> static bool SameBytes(const SentRecord& sent, const Record& expected) {
        return sent.data.size() == sizeof expected &&
               std::memcmp(sent.data.data(), &expected, sizeof expected) == 0;
    }

    static bool NoticeShown(LPCWSTR text) {
        const auto& notices = NoticeList();
        for (INT_PTR i = 0; i < notices.GetCount(); ++i) {
            if (notices[i]->m_text == text) {
                return true;
            }
        }
        return false;
    }

    // A key held for one frame's key actions.
    void PressKey(UINT key) {
        PlatformInput::KeyDown(key);
        View().ProcessKeyActions();
        PlatformInput::KeyUp(key);
        harness->Advance(0);
    }
    // Selects a prop as the prop bar would.
    void SelectProp(int prop) { Send(WM_USE_PROP, static_cast<WPARAM>(prop)); }
    // The view point at a screen angle (0 right, pi/2 up) and a distance from my cannon pivot.
    static CPoint AtAngle(double angle, double distance) {
        return CPoint(MY_PIVOT.x + static_cast<int>(std::lround(distance * std::cos(angle))),
                      MY_PIVOT.y - static_cast<int>(std::lround(distance * std::sin(angle))));
    }
    std::vector<CString> tips;
    std::vector<CString> links;

    void Freeze(WORD position) {
        View().m_frozen[position] = 1;
        View().m_frozenSeconds[position] = 15;
    }
};

} // namespace Dara::tabletests
