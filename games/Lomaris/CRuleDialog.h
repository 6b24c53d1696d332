// The rule dialog: the red player sets the time rules (fast, slow or custom times, coaching and take-back)
// and the black player reads them. OK reports IDM_RULES_ACCEPTED, Cancel and the end of its 30-second
// countdown IDM_RULES_CANCELLED, both to the engine.
#pragma once

#include "CShapedDialog.h"
#include "LomarisProtocol.h"
#include "classlib/CGdiObjects.h"
#include "pellum/CSkinButton.h"

#include <optional>

namespace Lomaris {

inline constexpr UINT IDD_RULES = 177;
inline constexpr INT64 RULE_SECONDS = 30;

// Controls of the rule dialog.
inline constexpr UINT IDC_MODE_FAST = 1001;
inline constexpr UINT IDC_ALLOW_COACH = 1002;
inline constexpr UINT IDC_FAST_TEXT = 1003;
inline constexpr UINT IDC_SLOW_TEXT = 1004;
inline constexpr UINT IDC_MODE_SLOW = 1006;
inline constexpr UINT IDC_GAME_LABEL = 1007;
inline constexpr UINT IDC_GAME_UNIT = 1008;
inline constexpr UINT IDC_MODE_CUSTOM = 1009;
inline constexpr UINT IDC_BYO_YOMI = 1010;
inline constexpr UINT IDC_STEP_LABEL = 1011;
inline constexpr UINT IDC_ALLOW_REGRET = 1012;
inline constexpr UINT IDC_STEP_UNIT = 1013;
inline constexpr UINT IDC_STEP_TIME = 1014;
inline constexpr UINT IDC_GAME_TIME = 1015;
inline constexpr UINT IDC_BYO_LABEL = 1016;
inline constexpr UINT IDC_BYO_UNIT = 1017;

// The mode's name; empty for a mode outside 1..3.
LPCWSTR ModeName(BYTE mode);

class CRuleDialog : public CShapedDialog {
public:
    CRuleDialog();
    ~CRuleDialog() override = default;

    // mayEdit: the own player sets the rules; editable: the time controls may be changed.
    void SetRules(const GameRules& rules, bool mayEdit, bool editable);
    const GameRules& GetRules() const { return m_rules; }
    bool MayEdit() const { return m_mayEdit; }
    // Creates the window with the parent if it has none, then shows it in front.
    void Open(CWnd* parent);

    void ShowRules();
    void SelectComboValue(UINT id, int value);
    // The selected item's value, else the typed digits; nothing when neither reads as a number that fits.
    std::optional<int> ReadComboValue(UINT id) const;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override;
    void OnDestroy() override;
    void DrawFace(CDC& dc, int width, int height) override;

private:
    void ShowItem(UINT id, bool show);
    void EnableItem(UINT id, bool enable);
    void SetModeTimes(int game, int step, int byoYomi, bool enable);
    WORD ReadSeconds(UINT id, int factor) const;

    BYTE m_mayEdit = 0;
    BYTE m_editable = 0;
    GameRules m_rules = ZeroedRecord<GameRules>();
    CBrush m_brush;
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Lomaris
