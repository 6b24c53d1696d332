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
    m_frame = std::make_unique<orvanta::frame::TableFrame>(LaunchOptions());
    if (!m_frame->Start(*this)) {
        return FALSE;
    }
    if (LaunchOptions().table) {
        m_frame->Play(*LaunchOptions().table);
    }
    return TRUE;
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
    LaunchOptions() = options;
}

orvanta::frame::TableFrame* CTovrelApp::Frame() const {
    return m_frame.get();
}
