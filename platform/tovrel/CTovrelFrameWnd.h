// The frame's main window: the table view on the left; on the right the table's users (chair, name,
// score, status) above the message area. Platform layer.
#pragma once

#include "classlib/CWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace orvanta::frame {

class TableFrame;

struct UserRow {
    WORD chair = 0;
    std::u16string name;
    INT64 score = 0;
    BYTE status = 0;
    bool me = false;
};

// Where the frame window goes on a screen: its client area and the side panel's width.
struct FramePlacement {
    RECT area;
    int sidePanelWidth;
};

class CTovrelFrameWnd final : public CWnd {
public:
    static constexpr int SidePanelWidth = 260;
    static constexpr int LeastSidePanelWidth = 180;
    static constexpr int UserListHeight = 190;
    static constexpr UINT ViewId = 0x5001;
    static constexpr UINT EngineId = 0x5002;

    explicit CTovrelFrameWnd(TableFrame& frame);
    ~CTovrelFrameWnd() override;

    bool CreateFrame(LPCWSTR title, int viewWidth, int viewHeight);
    RECT ViewRect() const;
    void ShowUsers(const std::vector<UserRow>& rows);
    void AppendMessage(const std::u16string& text, COLORREF colour);

    // Centred in the screen's available area (a window frame's allowance around it), the side panel
    // narrowed when the whole window does not fit; an empty area (no screen) keeps the window at 60, 40.
    static FramePlacement Place(const RECT& available, int viewWidth, int viewHeight);

    // The names the status column shows.
    static std::u16string StatusName(BYTE status);

protected:
    void OnClose() override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Panels;
    void LayoutPanels(int width, int height);

    TableFrame& m_frame;
    std::unique_ptr<Panels> m_panels;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_sidePanelWidth = SidePanelWidth;
};

} // namespace orvanta::frame
