// The animated text box of the scene overlays: it opens in 16 steps of at least 10 ms, may time out,
// and draws a nine-part frame around its lines; CNumberTip holds a glyph-strip number instead.
#pragma once

#include "CDynamicArray.h"
#include "CGlFont.h"
#include "CGlTexture.h"
#include "CTickTimer.h"
#include "classlib/CString.h"
#include "classlib/Geometry.h"

namespace Dara {

// Anchor flags of the tip operations.
enum : int {
    TipCentreX = 1,
    TipRightAtX = 2,
    TipCentreY = 4,
    TipBottomAtY = 8,
};

class CPopupBox {
public:
    static constexpr unsigned OpenSteps = 16;
    static constexpr DWORD StepInterval = 10;

    CPopupBox();
    virtual ~CPopupBox();
    CPopupBox(const CPopupBox&) = delete;
    CPopupBox& operator=(const CPopupBox&) = delete;

    virtual void Draw(CGlDevice* device, int, int, DWORD now);
    virtual void Animate();
    virtual void OnClosed() {}

    bool IsShown() const { return m_active != 0 && m_opening != 0; }
    void Hide();
    void ShowTextTip(LPCWSTR text, int x, int y, DWORD argb, int flags);
    void ShowImageTip(LPCWSTR text, int x, int y, DWORD argb, int flags, CGlTexture* picture);

    // The frame picture; the store's "CLEW_BOX" when none is set.
    void SetFrameTexture(CGlTexture* frame) { m_frame = frame; }

    BYTE m_opening = 0;
    BYTE m_active = 0;
    unsigned m_step = 0;
    int m_seconds = -1;
    DWORD m_startTime = 0;
    BYTE m_countdown = 0;
    CString m_text;
    CDynamicArray<CString> m_lines;
    DWORD m_colour = 0;
    CTickTimer m_timer;
    CRect m_full;
    int m_width = 0;
    int m_height = 0;
    CRect m_current;
    CGlTexture* m_icon = nullptr;
    CGlTexture* m_sheet = nullptr;

protected:
    // The full rectangle of a content of m_width x m_height anchored at (x, y).
    void PlaceByAnchor(int x, int y, int flags);
    void SetClosing();
    // Steps 1 to 3 of drawing: false when nothing more is drawn.
    bool DrawFrame(CGlDevice* device, DWORD now);
    bool IsTimed() const { return m_seconds != -1 && m_startTime != 0; }
    CGlTexture* FrameTexture();

private:
    void DrawUntimedLines(CGlDevice* device);

    CGlTexture* m_frame = nullptr;
};

class CNumberTip : public CPopupBox {
public:
    void ShowGlyphTip(CGlTexture* strip, LPCWSTR charset, LPCWSTR text, int x, int y, int flags);
    void Draw(CGlDevice* device, int, int, DWORD now) override;

    CGlTexture* GetStrip() const { return m_strip; }
    const CString& GetCharset() const { return m_charset; }
    const CString& GetNumber() const { return m_number; }

private:
    CGlTexture* m_strip = nullptr;
    CString m_charset;
    CString m_number;
};

// Every box alive, in creation order.
CDynamicArray<CPopupBox*>& PopupBoxList();

// The shared fonts, "宋体": countdown 18 px semibold, notice 15 px, tip title 12 px semibold, tip 12 px.
CGlFont& CountdownFont();
CGlFont& NoticeFont();
CGlFont& TipTitleFont();
CGlFont& TipFont();
// Makes the four fonts and resets every box's tick timer.
void CreateGlobalFonts();

void AnimateAllPopups();
void DrawAllPopups(CGlDevice* device, int, int, DWORD now);

// The text in the outline colour at the eight 1-px offsets of its rectangle, then in its colour.
void DrawOutlinedString(CGlFont& font, CGlDevice* device, LPCWSTR text, const CRect& rect, UINT format,
                        DWORD argb, DWORD outline = 0xFF000000);

} // namespace Dara
