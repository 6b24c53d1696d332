// The banker's cap dialog (template 198): the list of caps up to the limit the server allows, a
// 30-second countdown whose end sends the selected cap, and the "设置" button.
#pragma once

#include "CCountdownDialog.h"

namespace Kelsary {

inline constexpr UINT IDD_DOOR_CAP = 198;
inline constexpr UINT IDB_DOOR_CAP = 204;
inline constexpr UINT IDC_CAP_LIST = 1000;
inline constexpr UINT IDC_CAP_SET = 1001;
inline constexpr int CAP_VALUE_COUNT = 11;
inline constexpr INT64 CAP_VALUES[CAP_VALUE_COUNT] = {100,    500,    1000,    5000,    10000,   50000,
                                                      100000, 500000, 1000000, 5000000, 10000000};

class CDoorCapDialog : public CCountdownDialog {
public:
    CDoorCapDialog();
    ~CDoorCapDialog() override;

    // Refills the list with the caps up to the limit (all of them for 0) and selects the first.
    void SetCapLimit(INT64 limit);
    INT64 GetCapLimit() const { return m_capLimit; }
    // The cap the answer sends now: the selected entry's, or the limit itself while the list is empty.
    INT64 SelectedCap() const;
    // What the button, Enter, Escape and the countdown's end all do.
    void Answer();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCountdownOver() override { Answer(); }
    void DrawFace(CDC& dc) override;
    CRect CountdownArea() const override { return {45, 0, 70, 20}; }
    CPoint CountdownPoint() const override { return {55, 4}; }
    void SkinButtons() override;

private:
    void FillList();

    INT64 m_capLimit = 0;
    CSkinButton m_btSet;
};

} // namespace Kelsary
