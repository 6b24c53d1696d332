// The rule dialog: byo-yomi seconds and periods, main time, match or friendly game and coaching. The
// rule setter edits it, the confirmer only reads it; OK reports readiness through the engine
// (IDM_RULES_ACCEPTED), Cancel closes the client.
#pragma once

#include "OstrelProtocol.h"
#include "classlib/CDialog.h"
#include "classlib/CGdiObjects.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

namespace Ostrel {

inline constexpr UINT IDM_RULES_ACCEPTED = WM_USER + 300;
inline constexpr UINT IDD_RULES = 174;
inline constexpr UINT IDB_RULES_BACK = 156;
inline constexpr UINT IDB_RULES_OK = 176;
inline constexpr UINT IDB_RULES_CANCEL = 177;
inline constexpr UINT IDC_COACHING = 1002;
inline constexpr UINT IDC_MAIN_TIME_ON = 1003;
inline constexpr UINT IDC_BYO_YOMI_ON = 1004;
inline constexpr UINT IDC_MATCH = 1007;
inline constexpr UINT IDC_FRIENDLY = 1008;
inline constexpr UINT IDC_BYO_YOMI = 1010;
inline constexpr UINT IDC_PERIODS = 1011;
inline constexpr UINT IDC_MAIN_TIME = 1014;
inline constexpr COLORREF DIALOG_COLOUR = RGB(0xF5, 0xEE, 0xDD);

class CRuleDialog : public CDialog {
public:
    CRuleDialog() : CDialog(IDD_RULES) {}
    ~CRuleDialog() override = default;

    void SetRules(const GoRules& rules) { m_rules = rules; }
    const GoRules& Rules() const { return m_rules; }
    void SetEditable(bool editable);
    void FillFromRules();
    void SelectComboValue(UINT id, WORD value);
    bool ReadComboValue(UINT id, WORD* out) const;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override;

private:
    bool ReadField(UINT id, WORD* out, LPCWSTR error);
    void EnableTimeFields();

    GoRules m_rules = ZeroedRecord<GoRules>();
    CBrush m_brush;
    CBitImage m_background;
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Ostrel
