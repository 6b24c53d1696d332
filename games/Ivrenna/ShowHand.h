// The all-in confirmation: a modal dialog on its own picture with a five-second countdown; left alone
// it ends as cancelled.
#pragma once

#include "classlib/CDialog.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

namespace Ivrenna {

inline constexpr UINT IDD_SHOW_HAND = 190;

class ShowHand : public CDialog {
    DECLARE_DYNAMIC(ShowHand)

    static constexpr int COUNTDOWN_SECONDS = 5;
    static constexpr UINT_PTR IDI_TIME_OUT = 200;
    static constexpr UINT_PTR IDI_COUNTDOWN = 201;

    explicit ShowHand(CWnd* parent = nullptr);
    ~ShowHand() override;

    int GetCountdown() const { return m_countdown; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    DECLARE_MESSAGE_MAP()

private:
    int m_countdown = 0;
    CBitImage m_picture;
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
    CFont m_countdownFont;
};

} // namespace Ivrenna
