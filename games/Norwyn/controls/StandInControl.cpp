// A stand-in control module: a small tool window that shows the last tool record it got and, from its
// button, sends a 21-byte request and a notice line. It is built against the program's exported class
// library (tovrel/IClientControl.h), so it links none of the platform itself.
#include "classlib/CButton.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelEngine.h"
#include "tovrel/IClientControl.h"

#include <algorithm>

#ifndef CONTROL_TITLE
#error "CONTROL_TITLE names the module"
#endif

namespace {

constexpr UINT IDC_SEND_REQUEST = 1;
constexpr int SHOWN_BYTES = 8;
constexpr int NOTICE_LENGTH = 120;

class CStandInControlWnd : public CClientControlWnd {
public:
    bool CreateIn(CWnd* view) {
        if (!Create(nullptr, CONTROL_TITLE, WS_CHILD | WS_BORDER, CRect(20, 60, 300, 160), view, 0)) {
            return false;
        }
        m_btRequest.Create(u"发送请求", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 60, 130, 90), this,
                           IDC_SEND_REQUEST);
        return true;
    }

    // The window's text tells what came last: its size and its first bytes.
    void OnControlData(const void* data, WORD size) override {
        const auto* bytes = static_cast<const BYTE*>(data);
        CString text;
        text.Format(u"%s %d", CONTROL_TITLE, static_cast<int>(size));
        for (int i = 0; i < std::min<int>(size, SHOWN_BYTES); ++i) {
            text.AppendFormat(u" %02X", static_cast<unsigned>(bytes[i]));
        }
        std::copy_n(bytes, std::min<int>(size, SHOWN_BYTES), m_lastBytes);
        SetWindowText(text);
        Invalidate();
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) != IDC_SEND_REQUEST) {
            return CClientControlWnd::OnCommand(wParam, lParam);
        }
        SendRequest();
        return TRUE;
    }

    void OnPaint() override {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(32, 48, 64));
        CString text;
        GetWindowText(text);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, text);
    }

private:
    // The request carries its running number and the first bytes of the last record.
    void SendRequest() {
        CTovrelEngine* engine = CTovrelEngine::GetInstance();
        if (engine == nullptr) {
            return;
        }
        ++m_requests;
        BYTE request[CONTROL_REQUEST_BYTES]{};
        request[0] = static_cast<BYTE>(m_requests);
        std::copy_n(m_lastBytes, SHOWN_BYTES, request + 1);
        engine->SendMessage(IDM_CONTROL_REQUEST, reinterpret_cast<WPARAM>(request), 0);
        CString notice;
        notice.Format(u"%s: 已发送第%d次请求", CONTROL_TITLE, m_requests);
        if (notice.GetLength() > NOTICE_LENGTH) {
            notice = notice.Left(NOTICE_LENGTH);
        }
        engine->SendMessage(IDM_CONTROL_NOTICE, reinterpret_cast<WPARAM>(&notice), 0);
    }

    CButton m_btRequest;
    BYTE m_lastBytes[SHOWN_BYTES]{};
    int m_requests = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) CClientControlWnd* CreateClientControl(CWnd* view) {
    auto* window = new CStandInControlWnd();
    if (!window->CreateIn(view)) {
        delete window;
        return nullptr;
    }
    return window;
}
