// A picture button. Its picture is a strip of four states side by side (normal, hover, pressed,
// disabled), or a single picture (SetButtonType(GDIP_BUTTON_SINGLE)) that the button dims when disabled
// and shifts when pressed. A click sends WM_COMMAND with BN_CLICKED to the parent. A toggle button shows
// its alternate picture on every other click.
#pragma once

#include "classlib/CWnd.h"

#include <memory>

class CDC;

inline constexpr int GDIP_BUTTON_STRIP = 0;
inline constexpr int GDIP_BUTTON_SINGLE = 1;

class CGdipButton : public CWnd {
public:
    CGdipButton();
    ~CGdipButton() override;

    using CWnd::Create;
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // A PNG (or JPEG, BMP) file, relative to the program's folder; fitToPicture sizes the button to one
    // state of it. False when the file cannot be read (the button then draws nothing).
    bool LoadStdImage(LPCWSTR path, bool fitToPicture);
    bool LoadAltImage(LPCWSTR path, bool fitToPicture);
    void EnableButton(bool enable);
    void EnableToggle(bool toggle);
    bool IsToggled() const { return m_toggled; }
    // A toggle button shows its alternate picture (true) or its standard one, as a click would leave it.
    void SetToggled(bool toggled);
    // The pixels of that context under the button (in the parent's co-ordinates) become its background.
    void SetBkGnd(CDC* dc);
    void SetButtonType(int type);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnCaptureChanged(CWnd* window) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Pictures;
    bool LoadPicture(LPCWSTR path, bool fitToPicture, bool alternate);
    int StateIndex() const;

    std::unique_ptr<Pictures> m_pictures;
    int m_type = GDIP_BUTTON_STRIP;
    bool m_toggle = false;
    bool m_toggled = false;
    bool m_hover = false;
    bool m_pressed = false;
};
