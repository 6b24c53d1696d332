// Buttons: push buttons, check boxes, radio buttons and group boxes (the platform's own widgets), and
// owner-drawn buttons (BS_OWNERDRAW), which the parent or the button's DrawItem draws. A click sends
// WM_COMMAND with BN_CLICKED to the parent. Check boxes and radio buttons of the AUTO styles change
// their own state; an auto radio button clears the others of its group (the siblings from a WS_GROUP
// control up to the next).
#pragma once

#include "CWnd.h"
#include "ControlTypes.h"

class CButton : public CWnd {
public:
    using CWnd::Create;
    virtual BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; push buttons are never checked.
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }

    // Owner-drawn buttons: draws the button as drawItem says (ODS_SELECTED while pressed). Called when
    // the parent does not draw it itself; the default draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    // A plain push button (a dialog template's) becomes owner-drawn in place: same place, visibility,
    // enabled state and id, now drawn by DrawItem. False for any other kind of button.
    bool BecomeOwnerDrawn();

private:
    bool IsOwnerDrawn() const;
    LRESULT OwnerDrawnInput(UINT message, WPARAM wParam, LPARAM lParam);
    void DrawOwnerDrawn();
};
