// Tooltips. Each tool is a window (or a rectangle of one) with its text. The owner relays the mouse
// messages of its tools (RelayEvent, from PreTranslateMessage); when the pointer rests on a tool for the
// initial delay (500 ms on the platform clock) the tip shows the tool's text beside the pointer, until
// the pointer leaves the tool, a button is pressed, or the tip has shown for the auto-pop time (5 s).
// The tip is a window of its own: IsWindowVisible and GetWindowText tell what shows.
#pragma once

#include "CString.h"
#include "CWnd.h"

#include <vector>

enum : DWORD {
    TTDT_AUTOMATIC = 0,
    TTDT_RESHOW = 1,
    TTDT_AUTOPOP = 2,
    TTDT_INITIAL = 3,
};

class CToolTipCtrl : public CWnd {
public:
    using CWnd::Create;
    virtual BOOL Create(CWnd* parent, DWORD style = 0);

    // An inactive tooltip shows nothing.
    void Activate(BOOL activate);
    // rect null: the whole window. A tool of the same window and id is replaced.
    BOOL AddTool(CWnd* window, LPCWSTR text, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* window, UINT_PTR toolId = 0);
    void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR toolId = 0);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void RelayEvent(LPMSG msg);
    void SetDelayTime(UINT delay) { m_initialDelay = delay; }
    void SetDelayTime(DWORD duration, int time);
    void SetMaxTipWidth(int width);
    // Hides the tip.
    void Pop();

protected:
    void OnTimer(UINT_PTR id) override;
    QWidget* MakeWidget(QWidget* parent) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Tool {
        HWND window;
        UINT_PTR id;
        bool wholeWindow;
        CRect rect;
        CString text;
    };
    const Tool* ToolAt(HWND window, CPoint point) const;
    void ShowTip();

    std::vector<Tool> m_tools;
    bool m_active = true;
    UINT m_initialDelay = 500;
    UINT m_autoPop = 5000;
    // The tool under the pointer; once a button was pressed on it, it shows no more until left.
    HWND m_hoverWindow = nullptr;
    UINT_PTR m_hoverId = 0;
    bool m_suppressed = false;
};
