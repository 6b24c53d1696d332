/*
 * Answers the frame's three global modules by passing each call on to the frame that currently
 * runs. Register hands the modules to the global units; a client then gets an interface through
 * QueryInterface and calls it. The channel and the table information keep no state and look the
 * frame up on each call, so they follow a change of frame. The panel alone owns something, a child
 * window that resizes the table view with itself.
 */
#include "FrameModules.h"

#include "CGlobalUnits.h"
#include "CTovrelFrameWnd.h"
#include "CTovrelView.h"
#include "IFrameSink.h"
#include "TableFrame.h"

namespace orvanta::frame {

namespace {

// Both the identifier and the version have to match, otherwise the answer is null. Callers name
// Interface explicitly so that the module is converted to that base before it becomes a void
// pointer, which may only be cast back to the same interface.
template <class Interface> void* Answer(Interface* module, REFGUID guid, const GUID& iid, DWORD version) {
    return guid == iid && IsFrameModuleVersion(version) ? module : nullptr;
}

// The panel keeps the table view filling it.
class CFramePanelWnd final : public CWnd {
protected:
    void OnSize(UINT type, int cx, int cy) override {
        CWnd::OnSize(type, cx, cy);
        CTovrelView* view = CTovrelView::GetInstance();
        // The view may exist without a window or sit in another parent; it is resized only as a
        // direct child of this panel.
        if (view != nullptr && view->GetSafeHwnd() != nullptr && view->GetParent() == this) {
            view->MoveWindow(0, 0, cx, cy);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFramePanelWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

// --- module 1 ---

void* FrameChannel::QueryInterface(REFGUID guid, DWORD version) {
    return Answer<IFrameChannel>(this, guid, IID_IFrameChannel, version);
}

bool FrameChannel::SendChannelData(WORD mainCommand, WORD subCommand, const void* data, WORD size) {
    TableFrame* frame = TableFrame::Current();
    // False means either that no frame runs or that the frame did not send; the caller can't tell
    // which.
    return frame != nullptr && frame->SendChannel(mainCommand, subCommand, data, size);
}

bool FrameChannel::SendChatPhrase(DWORD target, LPCWSTR text, DWORD colour) {
    TableFrame* frame = TableFrame::Current();
    return frame != nullptr && frame->SendChat(target, text, colour);
}

bool FrameChannel::SetFrameWndSink(void* sink) {
    TableFrame* frame = TableFrame::Current();
    if (frame == nullptr) {
        return false;
    }
    // A cast from void neither checks nor adjusts the pointer, so the client has to pass exactly
    // an IFrameWndSink pointer, not one to a class derived from it with other bases. The same
    // holds for the control sink below.
    frame->SetFrameWndSink(static_cast<IFrameWndSink*>(sink));
    return true;
}

bool FrameChannel::SetFrameControlSink(void* sink) {
    TableFrame* frame = TableFrame::Current();
    if (frame == nullptr) {
        return false;
    }
    frame->SetControlSink(static_cast<IFrameControlSink*>(sink));
    return true;
}

// --- module 11 ---

FramePanel::FramePanel() = default;

FramePanel::~FramePanel() = default;

void* FramePanel::QueryInterface(REFGUID guid, DWORD version) {
    return Answer<IFramePanel>(this, guid, IID_IFramePanel, version);
}

bool FramePanel::SetPanelPlacement(CWnd* parent, UINT id) {
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr) {
        return false;
    }
    RECT area;
    parent->GetClientRect(&area);
    // A second call with the same parent keeps the window and its first id, and just fits it to
    // the parent again. Another parent, or a panel whose window is gone, leads to a new window.
    if (m_window != nullptr && m_window->GetSafeHwnd() != nullptr && m_window->GetParent() == parent) {
        m_window->MoveWindow(&area);
        return true;
    }
    m_window = std::make_unique<CFramePanelWnd>();
    return m_window->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area,
                            parent, id) != FALSE;
}

HWND FramePanel::GetPanelWnd() {
    return m_window != nullptr ? m_window->GetSafeHwnd() : nullptr;
}

void FramePanel::DestroyPanel() {
    m_window.reset();
}

// --- module 13 ---

void* FrameTableInfo::QueryInterface(REFGUID guid, DWORD version) {
    return Answer<IFrameModule13>(this, guid, IID_IFrameModule13, version);
}

HWND FrameTableInfo::GetTableInfoWnd() {
    const TableFrame* frame = TableFrame::Current();
    if (frame == nullptr || !frame->HasClientWindow() || frame->MainWindow() == nullptr) {
        return nullptr;
    }
    return frame->MainWindow()->GetSafeHwnd();
}

bool FrameTableInfo::ShowTableInfo(bool show) {
    const HWND window = GetTableInfoWnd();
    if (window == nullptr) {
        return false;
    }
    // The handle is that of the frame's main window, so this shows or hides the whole window.
    CWnd::FromHandlePermanent(window)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    return true;
}

void FrameModules::Register(CGlobalUnits& units) {
    // The units receive the addresses of members, so this object has to stay in place while they
    // are registered. The empty Release methods fit that: the modules are never freed one by one.
    units.RegisterGlobalModule(FrameChannelModuleId, &channel);
    units.RegisterGlobalModule(FramePanelModuleId, &panel);
    units.RegisterGlobalModule(FrameModule13Id, &tableInfo);
}

} // namespace orvanta::frame
