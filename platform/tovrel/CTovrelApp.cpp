/*
 * Starts the table frame for a client and ends it at exit. MakeFrame adopts a frame that already
 * runs or builds one from the launch options, and only a frame built here is owned and destroyed
 * by ExitInstance.
 */
#include "CTovrelApp.h"

#include "TableFrame.h"

namespace {

orvanta::frame::FrameOptions& LaunchOptions() {
    static orvanta::frame::FrameOptions options;
    return options;
}

} // namespace

CTovrelApp::CTovrelApp(LPCWSTR appName) : CWinApp(appName) {}

CTovrelApp::~CTovrelApp() = default;

BOOL CTovrelApp::InitInstance() {
    return MakeFrame().Start(*this) ? TRUE : FALSE;
}

orvanta::frame::TableFrame& CTovrelApp::MakeFrame() {
    if (orvanta::frame::TableFrame* running = orvanta::frame::TableFrame::Current()) {
        return *running;
    }
    m_frame = std::make_unique<orvanta::frame::TableFrame>(LaunchOptions());
    return *m_frame;
}

int CTovrelApp::ExitInstance() {
    m_frame.reset();
    return CWinApp::ExitInstance();
}

CWnd* CTovrelApp::GetTovrelWnd() {
    return m_frame != nullptr ? m_pMainWnd : nullptr;
}

CTovrelApp* CTovrelApp::GetInstance() {
    return dynamic_cast<CTovrelApp*>(AfxGetApp());
}

void CTovrelApp::SetFrameOptions(const orvanta::frame::FrameOptions& options) {
    // The options are read when MakeFrame builds a frame, so setting them later does not reach a
    // frame already built.
    LaunchOptions() = options;
}

orvanta::frame::TableFrame* CTovrelApp::Frame() const {
    return m_frame != nullptr ? m_frame.get() : orvanta::frame::TableFrame::Current();
}
