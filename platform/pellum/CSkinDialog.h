// The base of the clients' skinned dialogs: a dialog without the system's frame, drawn with the skin's
// frame, a caption band that drags the dialog and a close box that cancels it. It paints through
// OnDrawClientArea, which an override calls first and then draws over; an OnInitDialog override likewise
// calls the base first. Timers the dialog does not handle go to the base's OnTimer.
#pragma once

#include "classlib/CDC.h"
#include "classlib/CDialog.h"

class CSkinDialog : public CDialog {
public:
    CSkinDialog(UINT templateId, CWnd* parent);
    ~CSkinDialog() override;

    // As the dialog's, from the template without its system caption and sizing frame.
    INT_PTR DoModal() override;
    using CDialog::Create;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    // The height of the caption band that drags the dialog.
    static constexpr int CaptionHeight = 28;

protected:
    // Paints the skin's frame, caption and title over the whole client area of width x height.
    virtual void OnDrawClientArea(CDC* dc, int width, int height);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;

    DECLARE_MESSAGE_MAP()

private:
    // The template of that id as the skin shows it; null when there is none.
    static const DialogTemplate* SkinnedTemplate(UINT templateId, DialogTemplate& storage);
    bool InCloseBox(CPoint point) const;
    void SetCloseHot(bool hot);

    bool m_closeHot = false;
    bool m_closePressed = false;
};
