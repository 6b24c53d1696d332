// The window in which the player picks among the offered actions: one row per chi or pung choice and
// per kong candidate, and the win, ready-hand and pass buttons. It stands with its bottom-right corner
// on the base point.
#pragma once

#include "Mahjong/TileDefinitions.h"
#include "classlib/CWnd.h"

#include <memory>

class CTovrelView;

namespace Mahjong {

inline constexpr UINT IDC_OPERATE_WIN = 100;
inline constexpr UINT IDC_OPERATE_LISTEN = 101;
inline constexpr UINT IDC_OPERATE_PASS = 102;
inline constexpr UINT IDM_OPERATE_LISTEN = WM_USER + 300;
inline constexpr UINT IDM_OPERATE_ACTION = WM_USER + 301;
inline constexpr BYTE NO_OPERATE_ROW = 255;

inline constexpr int OPERATE_WIDTH = 173;
inline constexpr int OPERATE_ROW_HEIGHT = 55;

class COperateWindow : public CWnd {
public:
    COperateWindow();
    ~COperateWindow() override;

    using CWnd::Create;
    // A hidden child of the view; the style of the loaded tile resource chooses the client's looks.
    BOOL Create(CWnd* parent, UINT id);
    // The view whose engine gets the choices; the program's view when none is set.
    void SetGameView(CTovrelView* view) { m_view = view; }

    void SetOperateInfo(BYTE tile, BYTE mask, const KongOptions& options);
    void SetBasePoint(int x, int y);
    // Galmire: out of the way and hidden.
    void HideOperate();

    BYTE GetRowCount() const { return m_rowCount; }
    BYTE GetHoverRow() const { return m_hoverRow; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Looks;
    bool IsGalmire() const;
    int WindowHeight() const;
    void Layout();
    void DrawBackground(CDC* dc, int height);
    void DrawRows(CDC* dc);
    void DrawRowTiles(CDC* dc, int row, const BYTE* tiles, int count, int labelCell);
    BYTE RowAt(CPoint point) const;
    void SendAction(UINT message, WPARAM wParam, LPARAM lParam);

    BYTE m_tile = 0;
    BYTE m_mask = 0;
    BYTE m_kongTiles[MAX_KONG_OPTIONS + 1] = {};
    BYTE m_rowCount = 0;
    BYTE m_hoverRow = NO_OPERATE_ROW;
    CPoint m_basePoint{0, 0};
    CTovrelView* m_view = nullptr;
    std::unique_ptr<Looks> m_looks;
};

} // namespace Mahjong
