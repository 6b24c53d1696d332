// The face shared by the two cap dialogs: a picture on white, a countdown in whole seconds run by timer
// 30 that gives the dialog's default answer when it reaches 0, skinned buttons, transparent statics,
// and a press on the face that drags the dialog.
#pragma once

#include "classlib/CDialog.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

namespace Kelsary {

inline constexpr UINT_PTR IDI_COUNTDOWN = 30;
inline constexpr UINT COUNTDOWN_PERIOD = 1000;
inline constexpr UINT IDB_DIALOG_BUTTON = 211;

class CCountdownDialog : public CDialog {
public:
    CCountdownDialog(UINT templateId, UINT pictureId);
    ~CCountdownDialog() override;

    // run: the countdown becomes milliseconds / 1000 whole seconds (at most 255) and timer 30 ticks
    // every second; otherwise it becomes 0 and the timer stops.
    void StartCountdown(bool run, UINT milliseconds);
    BYTE GetCountdown() const { return m_countdown; }
    CSize GetImageSize() const;
    // Centres the dialog on a point of its parent's client area.
    void CentreOn(CPoint centre);

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override;
    void OnPaint() override;

    // The default answer when the countdown runs out.
    virtual void OnCountdownOver() = 0;
    // The texts over the picture.
    virtual void DrawFace(CDC& dc) = 0;
    // The area the countdown is drawn in.
    virtual CRect CountdownArea() const = 0;
    virtual CPoint CountdownPoint() const = 0;
    // The buttons bound to the template's, skinned at initialisation.
    virtual void SkinButtons() = 0;
    void StopCountdown();
    void MakeFont(int height);

    CBitImage m_picture;
    CFont m_font;
    BYTE m_countdown = 0;
};

} // namespace Kelsary
