// The question to every other playing seat (template 200): does the player accept the banker's cap?
// Its countdown's end refuses.
#pragma once

#include "CCountdownDialog.h"

namespace Kelsary {

inline constexpr UINT IDD_CAP_CONFIRM = 200;
inline constexpr UINT IDB_CAP_CONFIRM = 222;

class CCapConfirmDialog : public CCountdownDialog {
public:
    CCapConfirmDialog();
    ~CCapConfirmDialog() override;

    void SetCap(INT64 cap);
    INT64 GetCap() const { return m_cap; }
    // The question as it is drawn.
    CString Question() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCountdownOver() override { OnCancel(); }
    void DrawFace(CDC& dc) override;
    CRect CountdownArea() const override { return {45, 0, 80, 20}; }
    CPoint CountdownPoint() const override { return {55, 3}; }
    void SkinButtons() override;

private:
    void Reply(WPARAM answer);

    INT64 m_cap = 0;
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Kelsary
