/*
 * Keeps the open notices in one shared list whose order is their order on screen, countdowns above
 * plain texts. ShowNotice places a new notice below the whole stack and then lists it; Animate
 * slides each notice towards the place its index gives it, so gaps close by themselves when one
 * leaves. Notices are made with new and owned by the list's users through their own deletion:
 * OnClosed and ClearNotices delete them, and the destructor unlists them.
 */
#include "CNoticeBox.h"

#include "CGlTextureStore.h"
#include "classlib/PlatformClock.h"

#include <cstdlib>

namespace Dara {
namespace {

int IndexOf(const CNoticeBox* notice) {
    CDynamicArray<CNoticeBox*>& notices = NoticeList();
    for (int i = 0; i < notices.GetCount(); ++i) {
        if (notices[i] == notice) {
            return i;
        }
    }
    return -1;
}

// The top of a notice standing at this index of the list.
int StackTop(int index) {
    CDynamicArray<CNoticeBox*>& notices = NoticeList();
    int top = CNoticeBox::FirstTop;
    for (int i = 0; i < index; ++i) {
        top += notices[i]->Pitch();
    }
    return top;
}

void InsertNotice(CNoticeBox* notice) {
    CDynamicArray<CNoticeBox*>& notices = NoticeList();
    int at = notices.GetCount();
    if (notice->m_countdown != 0) {
        for (int i = 0; i < notices.GetCount(); ++i) {
            if (notices[i]->m_countdown == 0) {
                at = i;
                break;
            }
        }
    }
    // Adding only makes room for one more; the loop then shifts the tail up from the end. With C,
    // P1, P2 listed, a new countdown has at = 1 and ends between C and P1.
    notices.Add(notice);
    for (int i = notices.GetCount() - 1; i > at; --i) {
        notices.SetAt(i, notices[i - 1]);
    }
    notices.SetAt(at, notice);
}

} // namespace

CDynamicArray<CNoticeBox*>& NoticeList() {
    static CDynamicArray<CNoticeBox*> list;
    return list;
}

CNoticeBox::~CNoticeBox() {
    const int index = IndexOf(this);
    if (index >= 0) {
        NoticeList().RemoveAt(index);
    }
}

void CNoticeBox::Animate() {
    const int index = IndexOf(this);
    if (index >= 0) {
        const int target = StackTop(index);
        const int height = m_full.Height();
        const int distance = target - m_full.top;
        // The last step is the remainder, so the notice stops exactly on its place: a distance of
        // 12 takes steps of 5, 5 and 2.
        const int move = std::abs(distance) <= SlideStep ? distance : (distance > 0 ? SlideStep : -SlideStep);
        m_full.top += move;
        m_full.bottom = m_full.top + height;
    }
    CPopupBox::Animate();
}

void CNoticeBox::OnClosed() {
    // Nothing may touch the notice after this call, and it must have come from new.
    delete this;
}

void ShowNotice(LPCWSTR text, int kind, DWORD argb, int seconds, bool countdown) {
    CDynamicArray<CNoticeBox*>& notices = NoticeList();
    if (!countdown) {
        for (int i = 0; i < notices.GetCount(); ++i) {
            if (notices[i]->m_text == text) {
                return;
            }
        }
    }
    auto* notice = new CNoticeBox();
    notice->m_seconds = seconds;
    notice->m_countdown = countdown ? 1 : 0;
    notice->m_startTime = timeGetTime();
    notice->m_opening = 1;
    notice->m_active = 1;
    notice->m_kind = kind;
    notice->m_colour = argb;
    notice->m_text = text;
    notice->m_lines.Add(CString(text));
    const SIZE textSize = NoticeFont().MeasureString(text);
    if (countdown) {
        const CGlTexture* watch = GetTextureStore()->GetTexture(u"WATCH_1");
        notice->m_width = textSize.cx + (watch != nullptr ? watch->GetWidth() : 0) + 30;
        notice->m_height = (watch != nullptr ? watch->GetHeight() : 0) + 10;
    } else {
        notice->m_width = textSize.cx + 50;
        notice->m_height = textSize.cy + 20;
    }
    // Taken before the insertion, so the notice does not count itself. A countdown listed ahead of
    // plain notices starts at the bottom and slides up.
    notice->m_full.top = StackTop(notices.GetCount());
    notice->m_full.left = 512 - notice->m_width / 2;
    notice->m_full.right = 512 + notice->m_width / 2;
    notice->m_full.bottom = notice->m_full.top + notice->m_height;
    InsertNotice(notice);
}

void CloseNotices(int kind) {
    CDynamicArray<CNoticeBox*>& notices = NoticeList();
    for (int i = 0; i < notices.GetCount(); ++i) {
        if (notices[i]->m_kind == kind) {
            notices[i]->Hide();
        }
    }
}

void ClearNotices() {
    CDynamicArray<CNoticeBox*>& notices = NoticeList();
    while (notices.GetCount() > 0) {
        delete notices[0]; // its destructor takes it off the list
    }
}

} // namespace Dara
