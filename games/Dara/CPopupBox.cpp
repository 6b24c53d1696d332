/*
 * Keeps pop-up boxes in one shared list, which each box joins when built and leaves when
 * destroyed. A Show call only stores the content, works out the full rectangle and marks the box
 * as opening. AnimateAllPopups then moves active boxes step by step between 0 and 16, and
 * DrawAllPopups paints the frame at its current size, adding the content only at step 16. Closing
 * reverses the direction, so a box stays active until Animate has counted back to 0.
 */
#include "CPopupBox.h"

#include "CGlTextureStore.h"

#include <algorithm>
#include <vector>

namespace Dara {
namespace {

constexpr int LineHeight = 15;

// The size of one frame: a 145 px wide sheet of 5 columns gives 29. One column or none gives the
// whole width, so there is no division by zero.
int FrameWidthOf(const CGlTexture& texture) {
    return texture.GetColumns() > 1 ? texture.GetWidth() / static_cast<int>(texture.GetColumns())
                                    : texture.GetWidth();
}

int FrameHeightOf(const CGlTexture& texture) {
    return texture.GetRows() > 1 ? texture.GetHeight() / static_cast<int>(texture.GetRows())
                                 : texture.GetHeight();
}

} // namespace

CDynamicArray<CPopupBox*>& PopupBoxList() {
    static CDynamicArray<CPopupBox*> list;
    return list;
}

CGlFont& CountdownFont() {
    static CGlFont font;
    return font;
}

CGlFont& NoticeFont() {
    static CGlFont font;
    return font;
}

CGlFont& TipTitleFont() {
    static CGlFont font;
    return font;
}

CGlFont& TipFont() {
    static CGlFont font;
    return font;
}

void CreateGlobalFonts() {
    CountdownFont().OpenFont(18, 600, u"宋体");
    NoticeFont().OpenFont(15, 400, u"宋体");
    TipTitleFont().OpenFont(12, 600, u"宋体");
    TipFont().OpenFont(12, 400, u"宋体");
    CDynamicArray<CPopupBox*>& boxes = PopupBoxList();
    for (int i = 0; i < boxes.GetCount(); ++i) {
        boxes[i]->m_timer.ResetTimer();
    }
}

void AnimateAllPopups() {
    // A box may remove itself (and others) while it animates: walk a snapshot and skip any box that
    // is no longer alive.
    CDynamicArray<CPopupBox*>& boxes = PopupBoxList();
    std::vector<CPopupBox*> snapshot(boxes.GetData(), boxes.GetData() + boxes.GetCount());
    for (CPopupBox* box : snapshot) {
        // The live list is read again for each box, because an earlier Animate may have shortened
        // it or moved its storage.
        const CPopupBox* const* begin = boxes.GetData();
        const CPopupBox* const* end = begin + boxes.GetCount();
        if (std::find(begin, end, box) != end) {
            box->Animate();
        }
    }
}

void DrawAllPopups(CGlDevice* device, int a, int b, DWORD now) {
    CDynamicArray<CPopupBox*>& boxes = PopupBoxList();
    // Creation order is also paint order, so a newer box covers an older one where they overlap.
    for (int i = 0; i < boxes.GetCount(); ++i) {
        boxes[i]->Draw(device, a, b, now);
    }
}

void DrawOutlinedString(CGlFont& font, CGlDevice* device, LPCWSTR text, const CRect& rect, UINT format,
                        DWORD argb, DWORD outline) {
    static constexpr int Offsets[8][2] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                          {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    // The eight outline copies go first so that the text itself ends up on top.
    for (const auto& offset : Offsets) {
        font.DrawString(device, text, rect.left + offset[0], rect.top + offset[1], rect.right + offset[0],
                        rect.bottom + offset[1], format, outline);
    }
    font.DrawString(device, text, rect.left, rect.top, rect.right, rect.bottom, format, argb);
}

CPopupBox::CPopupBox() {
    PopupBoxList().Add(this);
}

CPopupBox::~CPopupBox() {
    CDynamicArray<CPopupBox*>& boxes = PopupBoxList();
    for (int i = 0; i < boxes.GetCount(); ++i) {
        if (boxes[i] == this) {
            boxes.RemoveAt(i);
            break;
        }
    }
}

void CPopupBox::Hide() {
    SetClosing();
}

// Only turns the direction round: m_active stays set, so Animate keeps stepping down and calls
// OnClosed at 0. Clearing the time fields makes IsTimed false, so the timeout does not fire again.
void CPopupBox::SetClosing() {
    m_opening = 0;
    m_seconds = -1;
    m_startTime = 0;
}

void CPopupBox::ShowTextTip(LPCWSTR text, int x, int y, DWORD argb, int flags) {
    ShowImageTip(text, x, y, argb, flags, nullptr);
}

// Leaves m_step alone, so a box shown again while closing grows from its present step. The picture
// is kept as a bare pointer and must outlive its use here.
void CPopupBox::ShowImageTip(LPCWSTR text, int x, int y, DWORD argb, int flags, CGlTexture* picture) {
    m_opening = 1;
    m_active = 1;
    m_lines.RemoveAll();
    m_full = CRect();
    m_width = m_height = 0;
    m_colour = argb;
    m_icon = m_sheet = nullptr;
    if (picture != nullptr) {
        const bool oneFrame =
            FrameWidthOf(*picture) == picture->GetWidth() && FrameHeightOf(*picture) == picture->GetHeight();
        (oneFrame ? m_icon : m_sheet) = picture;
    }
    m_text = text;
    int start = 0;
    for (;;) {
        const int feed = m_text.Find(u'\n', start);
        m_lines.Add(feed < 0 ? m_text.Mid(start) : m_text.Mid(start, feed - start));
        if (feed < 0) {
            break;
        }
        start = feed + 1;
    }
    for (int i = 0; i < m_lines.GetCount(); ++i) {
        m_width = std::max(m_width, static_cast<int>(TipFont().MeasureString(m_lines[i]).cx));
    }
    // Must agree with DrawUntimedLines. Four lines and a 29 px high picture give 60 + 19 + 5 = 84,
    // and the last line there ends at 29 + 45 - 5 + 15 = 84.
    m_height = LineHeight * m_lines.GetCount();
    if (m_icon != nullptr) {
        m_height += m_icon->GetHeight() - 10;
    } else if (m_sheet != nullptr) {
        m_height += FrameHeightOf(*m_sheet) - 10;
    }
    m_width += 20;
    m_height += 5;
    PlaceByAnchor(x, y, flags);
}

// TipCentreX wins over TipRightAtX, and TipBottomAtY over TipCentreY; without a flag the anchor is
// the left or top edge. Vertically everything is placed from y - 15: with TipBottomAtY, y = 730
// and a height of 84, the box spans 631 to 715.
void CPopupBox::PlaceByAnchor(int x, int y, int flags) {
    if ((flags & TipCentreX) != 0) {
        m_full.left = x - m_width / 2;
        m_full.right = x + m_width / 2;
    } else if ((flags & TipRightAtX) != 0) {
        m_full.right = x;
        m_full.left = x - m_width;
    } else {
        m_full.left = x;
        m_full.right = x + m_width;
    }
    const int line = y - 15;
    if ((flags & TipBottomAtY) != 0) {
        m_full.bottom = line;
        m_full.top = line - m_height;
    } else if ((flags & TipCentreY) != 0) {
        m_full.top = line - m_height / 2;
        m_full.bottom = line + m_height / 2;
    } else {
        m_full.top = line;
        m_full.bottom = line + m_height;
    }
}

void CPopupBox::Animate() {
    // At most one step is taken per call, however much time has passed.
    if (m_timer.CountIntervals(StepInterval) < 1 || m_active == 0) {
        return;
    }
    if (m_opening != 0) {
        m_step = std::min(m_step + 1, OpenSteps);
    } else {
        if (m_step > 0) {
            --m_step;
        }
        if (m_step == 0) {
            m_active = 0;
            // Nothing touches the box's members after OnClosed, so an override may destroy the box
            // here.
            OnClosed();
            return;
        }
    }
    const int width = m_full.Width();
    const int height = m_full.Height();
    const int cx = m_full.left + width / 2;
    const int cy = m_full.top + height / 2;
    // Steps 1 to 8 stretch a 16 px wide bar to full height: at height 84, step 4 gives 21 px each
    // way from the centre. Steps 9 to 15 keep top and bottom and widen it: at width 120, step 12
    // gives 30 px each way.
    if (m_step <= 8) {
        const int hh = static_cast<int>(height * 0.5 * m_step * 0.125);
        m_current = CRect(cx - 8, cy - hh, cx + 8, cy + hh);
    } else if (m_step < OpenSteps) {
        // The minimum of 8 keeps the box at least 16 px wide, so the middle part in DrawFrame,
        // width - 14, stays positive.
        const int hw = std::max(static_cast<int>(width * 0.5 * (m_step - 8) * 0.125), 8);
        m_current.left = cx - hw;
        m_current.right = cx + hw;
    } else {
        m_current = m_full;
    }
}

CGlTexture* CPopupBox::FrameTexture() {
    if (m_frame == nullptr) {
        m_frame = GetTextureStore()->GetTexture(u"CLEW_BOX");
    }
    return m_frame;
}

// The result tells Draw whether to go on to the content. A missing frame picture still gives true,
// so the text appears without a frame.
bool CPopupBox::DrawFrame(CGlDevice* device, DWORD now) {
    if (m_active == 0 || m_step == 0) {
        return false;
    }
    // Closing starts 300 ms early: with m_seconds at 10 it begins at 9700 ms. The unsigned
    // subtraction stays right when the tick count wraps, and 1000LL keeps the product from
    // overflowing an int.
    if (IsTimed() && static_cast<long long>(now - m_startTime) >= m_seconds * 1000LL - 300) {
        SetClosing();
    }
    CGlTexture* frame = FrameTexture();
    if (frame == nullptr) {
        return true;
    }
    const int x = m_current.left;
    const int y = m_current.top;
    const int right = m_current.right;
    const int bottom = m_current.bottom;
    const int width = m_current.Width();
    const int height = m_current.Height();
    // Corners keep their size while one-pixel middle strips are stretched. The top and bottom rows
    // lie outside m_current, so the frame is taller than the rectangle but no wider.
    frame->DrawImage(device, x, y - 6, 7, 6, 0, 0, 7, 6);
    frame->DrawImage(device, x + 7, y - 6, width - 14, 6, 7, 0, 1, 6);
    frame->DrawImage(device, right - 7, y - 6, 7, 6, 8, 0, 7, 6);
    frame->DrawImage(device, x, y, 7, height, 0, 6, 7, 1);
    frame->DrawImage(device, x + 7, y, width - 14, height, 7, 6, 1, 1);
    frame->DrawImage(device, right - 7, y, 7, height, 8, 6, 7, 1);
    frame->DrawImage(device, x, bottom, 7, 7, 0, 7, 7, 7);
    frame->DrawImage(device, x + 7, bottom, width - 14, 7, 7, 7, 1, 8);
    frame->DrawImage(device, right - 7, bottom, 7, 7, 8, 7, 7, 7);
    return true;
}

void CPopupBox::Draw(CGlDevice* device, int, int, DWORD now) {
    if (!DrawFrame(device, now) || m_step != OpenSteps) {
        return;
    }
    if (!IsTimed()) {
        DrawUntimedLines(device);
        return;
    }
    const CRect& r = m_current;
    if (m_countdown != 0) {
        CString watch;
        // Twenty-four pictures of 83 ms each make a turn of about two seconds: at 1000 ms, 1000 /
        // 83 is 12, so WATCH_13 is drawn.
        watch.Format(u"WATCH_%d", static_cast<int>((now - m_startTime) / 83 % 24 + 1));
        if (CGlTexture* texture = GetTextureStore()->GetTexture(watch)) {
            texture->DrawImageAt(device, r.left + 10, r.top + 5);
        }
        CString left;
        // Whole seconds rounded down: 15 seconds with 4200 ms gone leaves 10800 ms and shows 10.
        left.Format(u"%d秒", static_cast<int>((m_seconds * 1000LL + m_startTime - now) / 1000));
        DrawOutlinedString(CountdownFont(), device, left, CRect(r.left + 90, r.top + 20, r.right, r.top + 50),
                           DT_SINGLELINE, 0xFFF6781A);
        if (m_lines.GetCount() > 0) {
            DrawOutlinedString(NoticeFont(), device, m_lines[0],
                               CRect(r.left + 90, r.top + 50, r.right, r.top + 70), DT_SINGLELINE, m_colour);
        }
    } else if (m_lines.GetCount() > 0) {
        DrawOutlinedString(NoticeFont(), device, m_lines[0], r, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                           m_colour);
    }
}

void CPopupBox::DrawUntimedLines(CGlDevice* device) {
    const CRect& r = m_current;
    CGlTexture* picture = m_icon != nullptr ? m_icon : m_sheet;
    for (int i = 0; i < m_lines.GetCount(); ++i) {
        if (picture == nullptr) {
            DrawOutlinedString(
                TipFont(), device, m_lines[i],
                CRect(r.left + 10, r.top + 5 + LineHeight * i, r.right, r.top + 20 + LineHeight * i),
                DT_SINGLELINE, m_colour);
            continue;
        }
        const int pictureWidth = FrameWidthOf(*picture);
        const int pictureHeight = FrameHeightOf(*picture);
        if (i == 0) {
            if (picture == m_icon) {
                picture->DrawImageAt(device, r.left + 10, r.top + 5);
            } else {
                picture->DrawFrameAtUntinted(device, r.left + 10, r.top + 5, 0);
            }
            TipTitleFont().DrawString(device, m_lines[0], r.left + pictureWidth + 20, r.top, r.right,
                                      r.top + pictureHeight + 5, DT_SINGLELINE | DT_BOTTOM, m_colour);
            continue;
        }
        const int top = r.top + pictureHeight + LineHeight * i - 5;
        DrawOutlinedString(TipFont(), device, m_lines[i], CRect(r.left + 10, top, r.right, top + LineHeight),
                           DT_SINGLELINE, m_colour);
    }
}

// Treats the strip as equally wide glyphs: 110 px for 11 characters is 10 px each, so a
// three-character number needs 30 + 20 = 50 px. A null strip or empty charset counts as glyph
// width 0. The strip must outlive the tip.
void CNumberTip::ShowGlyphTip(CGlTexture* strip, LPCWSTR charset, LPCWSTR text, int x, int y, int flags) {
    m_opening = 1;
    m_active = 1;
    m_lines.RemoveAll();
    m_icon = m_sheet = nullptr;
    m_strip = strip;
    m_charset = charset;
    m_number = text;
    const int glyphWidth =
        strip != nullptr && m_charset.GetLength() > 0 ? strip->GetWidth() / m_charset.GetLength() : 0;
    m_width = glyphWidth * m_number.GetLength() + 20;
    m_height = (strip != nullptr ? strip->GetHeight() : 0) + 5;
    PlaceByAnchor(x, y, flags);
}

void CNumberTip::Draw(CGlDevice* device, int, int, DWORD now) {
    if (!DrawFrame(device, now) || m_step != OpenSteps) {
        return;
    }
    if (m_strip != nullptr && m_charset.GetLength() > 0 && m_number.GetLength() > 0) {
        CGlTextureStore::DrawGlyphString(device, m_strip, m_charset, m_number,
                                         m_current.left + m_current.Width() / 2, m_current.top + 3, 1, 255);
    }
}

} // namespace Dara
