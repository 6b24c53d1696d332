/*
 * Answers the frame's interface queries with this object and passes table chat on to the game
 * view.
 */
#include "CFrameSink.h"

#include "tovrel/CTovrelView.h"

namespace Dara {

// 0x06010100 splits into 6, 1, 1, 0 and is accepted; 0x06010200 fails on the revision. The lowest
// byte must be 0.
bool IsFrameSinkVersion(DWORD version) {
    const BYTE major = static_cast<BYTE>(version >> 24);
    const BYTE minor = static_cast<BYTE>(version >> 16);
    const BYTE revision = static_cast<BYTE>(version >> 8);
    const BYTE build = static_cast<BYTE>(version);
    return major == 6 && minor == 1 && revision <= 1 && build == 0;
}

void* CFrameSink::QueryInterface(REFGUID guid, DWORD version) {
    if ((guid == IID_FrameSinkBase || guid == IID_FrameSink) && IsFrameSinkVersion(version)) {
        return static_cast<IFrameControlSink*>(this);
    }
    return nullptr;
}

bool CFrameSink::OnChatMessage(LPCWSTR sender, LPCWSTR text, LPARAM) {
    if (CTovrelView* view = CTovrelView::GetInstance(); view != nullptr && view->GetSafeHwnd() != nullptr) {
        // SendMessage returns only after the view has handled the line, so the two pointers need
        // to live no longer than this call; a posted message would outlast them.
        view->SendMessage(WM_CHAT_LINE, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(text));
    }
    return true;
}

} // namespace Dara
