// A push button in the skin's looks (an owner-drawn button). It draws itself from a bitmap strip of its
// states, cells of equal width left to right: normal, hover, pressed, disabled and focus, as many as the
// strip holds (five, four, three, two or one: the most whose cells divide the strip's width evenly). A
// state the strip lacks falls back to the normal cell, pressed shifted by a pixel and disabled greyed.
// Without a strip it draws the skin's own face. The caption is drawn over it. A click (press and release
// inside) sends WM_COMMAND with BN_CLICKED and the button's id to the parent.
//
// Pixels of the strip in magenta (0xFF00FF) or fully transparent show the parent's painting beneath.
#pragma once

#include "classlib/CButton.h"
#include "classlib/ControlTypes.h"

#include <memory>

class CSkinButton : public CButton {
public:
    CSkinButton();
    ~CSkinButton() override;

    using CButton::Create;
    // A child push button (WS_CHILD and BS_OWNERDRAW are added).
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    // The strip of BITMAP resource bitmapId (of the resource module when instance is one's handle,
    // Library.h). expandImage: the cells are stretched to the button's size, else the button takes the
    // size of a cell. transparent: the button's shape also leaves out the
    // normal cell's key-coloured and transparent pixels, so the parent takes the clicks there. False
    // (and the skin's own face) when the resource is missing or not a picture.
    bool SetButtonImage(UINT bitmapId, HINSTANCE instance, bool expandImage, bool transparent);
    // The caption's colour.
    void SetButtonColor(COLORREF textColour);

    // The number of cells of the strip; 0 without one.
    int GetStateCount() const;

    // Draws the button: the state's cell (or face) and the caption. ODS_SELECTED draws it pressed,
    // ODS_DISABLED disabled, ODS_FOCUS focused; the pointer over it draws it hovered.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // Runs before the window's WM_CREATE is handled, and when a dialog's button is bound to this object:
    // a template's plain push button becomes owner-drawn, so the skin draws it; fits it to its strip.
    void PreSubclassWindow() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Every handler keeps the button's own behaviour when a derived class calls it.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnSize(UINT type, int cx, int cy) override;

    // The pointer is over the button (the state that the hover cell shows).
    bool m_bHovering = false;
    // The left button went down on the enabled button and has not been released (nor the press lost).
    bool m_bTracking = false;

    DECLARE_MESSAGE_MAP()

private:
    struct Skin;

    void FitToStrip();
    void ApplyShape();
    void SetHovering(bool hovering);
    void DrawParentBeneath(CDC& dc, const CRect& rect);
    void DrawFace(CDC& dc, const CRect& rect, UINT state);
    void DrawCaption(CDC& dc, const CRect& rect, UINT state);

    std::unique_ptr<Skin> m_skin;
    COLORREF m_textColour;
};
