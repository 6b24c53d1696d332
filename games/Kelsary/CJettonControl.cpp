/*
 * Splits an amount into chips and draws them as piles with the amount written below. SetAmount
 * does the arithmetic: Split fills the chip counts and the column count, PlaceColumns turns the
 * column count into offsets, and the cached picture is marked stale. The next Draw renders that
 * picture through RenderChips, and later draws only copy it. The constructor raises a use count on
 * the shared image and font and the destructor lowers it, so both live as long as some stack does.
 */
#include "CJettonControl.h"

#include "classlib/CFont.h"
#include "classlib/CWinApp.h"
#include "vanthimage/CBitImage.h"

#include <algorithm>

namespace Kelsary {

namespace {

// Pixels of this colour are left out when the picture is copied, so it fills the space around the
// piles.
constexpr COLORREF KEY = RGB(255, 0, 255);

struct SharedChips {
    CBitImage image;
    CFont font;
    int users = 0;
};

// A function-local static is built at its first use, so a stack that is itself a global can be
// constructed whatever the order of static initialisation.
SharedChips& Chips() {
    static SharedChips shared;
    return shared;
}

} // namespace

CString GroupedDigits(INT64 amount) {
    const bool negative = amount < 0;
    // The magnitude as unsigned: the lowest amount has no positive counterpart.
    UINT64 magnitude = negative ? UINT64{0} - static_cast<UINT64>(amount) : static_cast<UINT64>(amount);
    std::u16string digits;
    int written = 0;
    do {
        // Digits come lowest first and go in front, so the comma is due before the fourth, seventh
        // and later ones: 1234567 grows from 567 to 4,567 and ends as 1,234,567. The loop body
        // runs once even for zero, which gives "0".
        if (written > 0 && written % 3 == 0) {
            digits.insert(digits.begin(), u',');
        }
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
        ++written;
    } while (magnitude != 0);
    if (negative) {
        digits.insert(digits.begin(), u'-');
    }
    return CString(digits.c_str());
}

CJettonControl::CJettonControl() {
    SharedChips& shared = Chips();
    if (shared.users++ == 0) {
        shared.image.LoadFromResource(AfxGetInstanceHandle(), IDB_CHIPS);
        shared.font.CreateFont(-12, 0, 0, 0, FW_EXTRABOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               u"Arial");
    }
    PlaceColumns();
}

CJettonControl::~CJettonControl() {
    // GDI does not delete a bitmap that is still selected, and m_chipsBitmap is destroyed before
    // m_chipsDC, so the DC gets its first bitmap back here.
    if (m_chipsOriginal != nullptr) {
        m_chipsDC.SelectObject(m_chipsOriginal);
    }
    SharedChips& shared = Chips();
    if (--shared.users == 0) {
        shared.image.DestroyImage();
        shared.font.DeleteObject();
    }
}

int CJettonControl::ChipWidth() {
    return Chips().image.GetWidth() / CHIP_KINDS;
}

int CJettonControl::ChipHeight() {
    return Chips().image.GetHeight();
}

void CJettonControl::SetAmount(INT64 amount) {
    if (amount == m_amount) {
        return;
    }
    m_amount = amount;
    Split();
    PlaceColumns();
    m_chipsValid = false;
}

// The columns count the chips drawn (at most 8 of a denomination), so they match the drawing.
void CJettonControl::Split() {
    std::fill(std::begin(m_chipCounts), std::end(m_chipCounts), 0);
    m_columns = 1;
    INT64 running = 0;
    INT64 remaining = m_amount;
    for (int kind = 0; kind < CHIP_KINDS; ++kind) {
        const INT64 value = CHIP_DENOMINATIONS[kind];
        if (remaining < value) {
            continue;
        }
        // 45,000,000 holds nine chips of 5,000,000: eight are counted, but the remainder drops by
        // all nine, so the excess does not spill into lower denominations.
        const INT64 count = remaining / value;
        remaining -= count * value;
        m_chipCounts[kind] = std::min<INT64>(count, CHIPS_PER_COLUMN);
        running += m_chipCounts[kind];
        // 1,234,500 gives 2, 4, 3, 4 and 1 chips. The running count goes 2, 6, 9, which opens a
        // second column and leaves 1, then 5 and 6.
        if (running > CHIPS_PER_COLUMN) {
            running -= CHIPS_PER_COLUMN;
            ++m_columns;
        }
    }
}

// Offsets run from the draw point to the top left of a column's lowest chip. With a chip 20 px
// wide, two columns start at -12 and 12, which leaves 4 px between them.
void CJettonControl::PlaceColumns() {
    const int w = ChipWidth();
    const int h = ChipHeight();
    std::fill(std::begin(m_columnOffsets), std::end(m_columnOffsets), CPoint(0, 0));
    switch (m_columns) {
    case 1:
        m_textOffset = CPoint(w / 2, h + 3);
        break;
    case 2:
        m_columnOffsets[0] = CPoint(-2 - w / 2, 0);
        m_columnOffsets[1] = CPoint(w / 2 + 2, 0);
        m_textOffset = CPoint(w / 2 + 2, h + 3);
        break;
    case 3:
        m_columnOffsets[0] = CPoint(-1 - w / 2, -(h / 2));
        m_columnOffsets[1] = CPoint(w / 2 + 1, -(h / 2));
        m_columnOffsets[2] = CPoint(0, h / 2 + 1);
        m_textOffset = CPoint(w / 2, h + 18);
        break;
    // Split can count more than four columns, but offsets exist for MAX_CHIP_COLUMNS only, and
    // RenderChips stops there too.
    default:
        m_columnOffsets[0] = CPoint(-1 - w / 2, -1 - h / 2);
        m_columnOffsets[1] = CPoint(w / 2 + 1, -1 - h / 2);
        m_columnOffsets[2] = CPoint(-1 - w / 2, h / 2 + 1);
        m_columnOffsets[3] = CPoint(w / 2 + 1, h / 2 + 1);
        m_textOffset = CPoint(w / 2 + 2, h + 18);
        break;
    }
}

// Where the chips lie around the draw point: every column's pile, 3 px a chip upwards.
CRect CJettonControl::ChipsBox() const {
    const int w = ChipWidth();
    const int h = ChipHeight();
    const int columns = std::min(m_columns, MAX_CHIP_COLUMNS);
    CRect box(m_columnOffsets[0], CSize(w, h));
    for (int column = 0; column < columns; ++column) {
        const CPoint offset = m_columnOffsets[column];
        box.left = std::min<LONG>(box.left, offset.x);
        box.right = std::max<LONG>(box.right, offset.x + w);
        // Room for a full pile, 21 px of rise, is kept even when the pile is short. The box then
        // depends on the column count and the chip size alone, so most changes of the amount can
        // reuse the bitmap.
        box.top = std::min<LONG>(box.top, offset.y - CHIP_RISE * (CHIPS_PER_COLUMN - 1));
        box.bottom = std::max<LONG>(box.bottom, offset.y + h);
    }
    return box;
}

void CJettonControl::RenderChips(CDC* like) const {
    SharedChips& shared = Chips();
    const CRect box = ChipsBox();
    if (m_chipsDC.GetSafeHdc() == nullptr) {
        m_chipsDC.CreateCompatibleDC(like);
    }
    // m_chipsSize starts at 0 by 0, so the first render makes the bitmap. An old one has to leave
    // the DC before it can be deleted.
    if (m_chipsSize != box.Size()) {
        if (m_chipsOriginal != nullptr) {
            m_chipsDC.SelectObject(m_chipsOriginal);
        }
        m_chipsBitmap.DeleteObject();
        m_chipsBitmap.CreateCompatibleBitmap(like, box.Width(), box.Height());
        m_chipsOriginal = m_chipsDC.SelectObject(&m_chipsBitmap);
        m_chipsSize = box.Size();
    }
    m_chipsDC.FillSolidRect(0, 0, box.Width(), box.Height(), KEY);
    const int w = ChipWidth();
    const int h = ChipHeight();
    int column = 0;
    int place = 0;
    for (int kind = 0; kind < CHIP_KINDS && column < MAX_CHIP_COLUMNS; ++kind) {
        // The image holds the lowest denomination first.
        const int imageColumn = CHIP_KINDS - 1 - kind;
        for (INT64 chip = 0; chip < m_chipCounts[kind] && column < MAX_CHIP_COLUMNS; ++chip) {
            const CPoint offset = m_columnOffsets[column];
            // Subtracting the box's corner moves offsets that may be negative into the bitmap,
            // whose origin is 0, 0. Draw adds the corner back when it copies.
            shared.image.TransDrawImage(&m_chipsDC, offset.x - box.left,
                                        offset.y - CHIP_RISE * place - box.top, w, h, imageColumn * w, 0,
                                        KEY);
            if (++place == CHIPS_PER_COLUMN) {
                place = 0;
                ++column;
            }
        }
    }
    m_chipsValid = true;
}

void CJettonControl::Draw(CDC* dc, int x, int y, bool showText) const {
    SharedChips& shared = Chips();
    // Zero draws nothing. An amount from 1 to 99 has no chip and shows its text only, and a
    // negative one shows neither.
    if (dc == nullptr || m_amount == 0) {
        return;
    }
    if (!shared.image.IsNull()) {
        if (!m_chipsValid) {
            RenderChips(dc);
        }
        const CRect box = ChipsBox();
        dc->TransparentBlt(x + box.left, y + box.top, box.Width(), box.Height(), &m_chipsDC, 0, 0,
                           box.Width(), box.Height(), KEY);
    }
    if (showText && m_amount > 0) {
        m_text.Draw(dc, shared.font, GroupedDigits(m_amount), RGB(255, 255, 255), RGB(0, 0, 0),
                    x + m_textOffset.x, y + m_textOffset.y, TA_CENTER);
    }
}

} // namespace Kelsary
