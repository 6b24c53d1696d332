/*
 * Draws a seat's result card from a cached picture. SetResult and ClearResult replace the record
 * and mark the cache stale; the next DrawResultCard rebuilds it through BuildCache, which sizes
 * the bitmap with CacheSize and paints it with DrawCard, and then copies it with the key colour
 * left out. The card is painted from (0, 0) and placed only by the copy, so moving it needs no
 * rebuild. The sign of the score picks the picture and its layout, while the win order and the fan
 * lines depend on their own fields.
 */
#include "CResultCard.h"

#include "OutlinedText/DrawOutlinedText.h"
#include "classlib/CWinApp.h"

#include <algorithm>

namespace Mennick {

namespace {

constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr COLORREF kOutlineColour = RGB(0, 0, 0);
constexpr int kLineStep = 19;
constexpr int kShortNameLength = 9;
constexpr int kLongestFullName = 8;
constexpr int kOrderCells = 10;
constexpr int kCardFontHeight = 12;
// Pixels of this colour are skipped by the copy, so a text or outline drawn in it would leave
// holes.
constexpr COLORREF kCacheKey = RGB(255, 0, 255);

struct CardGeometry {
    CPoint text;
    CPoint order;
    CPoint score;
};
constexpr CardGeometry kWinCard{{84, 17}, {58, 30}, {151, 117}};
constexpr CardGeometry kLostCard{{46, 14}, {20, 27}, {115, 114}};

} // namespace

// FanLine adds the texts in the order of these rows, not of the mask bits, so moving a row changes
// the line shown.
const FanText FAN_TEXTS[15] = {
    {CHR_SU_FAN, u"素番 1番 "},
    {CHR_TIAN_HU, u"天胡 6番 "},
    {CHR_DI_HU, u"地胡 6番 "},
    {CHR_DA_DUI_ZI, u"大对子 2番 "},
    {CHR_QING_YI_SE, u"清一色 3番 "},
    {CHR_QI_XIAO_DUI, u"七小对 3番 "},
    {CHR_DAI_YAO, u"带幺 3番 "},
    {CHR_JIANG_DUI, u"将对 4番 "},
    {CHR_QING_DUI, u"清对 4番 "},
    {CHR_LONG_QI_DUI, u"龙七对 5番 "},
    {CHR_QING_QI_DUI, u"清七对 5番 "},
    {CHR_QING_YAO_JIU, u"清幺九 5番 "},
    {CHR_QING_LONG_QI_DUI, u"清龙七对 6番 "},
    {CHR_GANG_SHANG_PAO, u"杠上炮 1翻 "},
    {CHR_GANG_SHANG_HUA, u"杠上花 1翻 "},
};

CResultCard::CResultCard() : m_info(ZeroedRecord<ResultCardInfo>()) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_win.LoadImageW(instance, u"GAME_WIN");
    m_lost.LoadImageW(instance, u"GAME_LOST");
    m_order.LoadImageW(instance, u"NUM_ORDER");
    // Without smoothing, so that the texts keep clean edges on the cache's key colour.
    m_font.CreateFont(-kCardFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                      u"宋体");
}

CResultCard::~CResultCard() {
    // m_cache is destroyed before m_cacheDC and must not be selected at that moment.
    if (m_cacheBefore != nullptr) {
        m_cacheDC.SelectObject(m_cacheBefore);
    }
}

// m_rights repeats info.winRights in the form the emptiness tests use, so the two have to change
// together.
void CResultCard::SetResult(const ResultCardInfo& info) {
    m_info = info;
    m_rights.SetWords(&m_info.winRights, 1);
    m_shown = 1;
    m_cacheValid = false;
}

void CResultCard::ClearResult() {
    m_info = ZeroedRecord<ResultCardInfo>();
    m_rights.Clear();
    m_shown = 0;
    m_cacheValid = false;
}

// Eight characters stay as they are; a name of twelve becomes its first nine and the dots. The
// name must be null terminated and not null, since its length is counted first.
CString CResultCard::ShortName(LPCWSTR name) {
    const int length = static_cast<int>(std::char_traits<char16_t>::length(name));
    CString text(name, length < kShortNameLength ? length : kShortNameLength);
    if (length > kLongestFullName) {
        text += u"...";
    }
    return text;
}

CString CResultCard::WinLine(const ResultCardInfo& info) {
    if (info.providerSeat == info.viewSeat) {
        return u"自摸";
    }
    CString line = u"赢：";
    // A provider seat outside the table leaves the name out instead of reading past the names
    // array.
    if (info.providerSeat < GAME_PLAYER) {
        line += ShortName(info.names[info.providerSeat]);
    }
    line += u" 放炮";
    return line;
}

// A row counts when its mask shares a bit with winRights. With winRights 0x0044 and rootCount 2
// the line is "清一色 3番 杠上花 1翻 根 2番"; with no bits and no roots it is empty.
CString CResultCard::FanLine(const ResultCardInfo& info) {
    CWinRights rights;
    rights.SetWords(&info.winRights, 1);
    CString line;
    for (const FanText& fan : FAN_TEXTS) {
        if (!(rights & fan.mask).IsEmpty()) {
            line += fan.text;
        }
    }
    if (info.rootCount != 0) {
        line.AppendFormat(u"根 %d番", static_cast<int>(info.rootCount));
    }
    return line;
}

void CResultCard::DrawOrder(CDC* dc, int centreX, int centreY) {
    if (m_order.IsNull()) {
        return;
    }
    CString digits;
    digits.Format(u"%d", static_cast<int>(m_info.winOrder));
    // The picture is a strip of ten equal cells, 0 to 9 from the left. At 120 pixels wide a cell
    // is 12, so the digit 3 is copied from x 36 and, standing alone, starts 6 pixels left of
    // centreX.
    const int cellWidth = m_order.GetWidth() / kOrderCells;
    const int height = m_order.GetHeight();
    int x = centreX - cellWidth * digits.GetLength() / 2;
    for (int i = 0; i < digits.GetLength(); ++i, x += cellWidth) {
        m_order.DrawImage(dc, x, centreY - height / 2, cellWidth, height, (digits[i] - u'0') * cellWidth, 0);
    }
}

void CResultCard::DrawResultCard(CDC* dc) {
    if (m_shown == 0 || dc == nullptr) {
        return;
    }
    if (!m_cacheValid && !BuildCache(dc)) {
        return;
    }
    dc->TransparentBlt(m_point.x, m_point.y, m_cacheSize.cx, m_cacheSize.cy, &m_cacheDC, 0, 0, m_cacheSize.cx,
                       m_cacheSize.cy, kCacheKey);
}

bool CResultCard::BuildCache(CDC* dc) {
    if (m_cacheDC.GetSafeHdc() == nullptr && !m_cacheDC.CreateCompatibleDC(dc)) {
        return false;
    }
    // CacheSize measures text with m_cacheDC, so the context has to exist by now.
    const CSize size = CacheSize();
    // CacheSize gives at least 1 by 1, so the initial (0, 0), also restored after a failed
    // creation, never matches and leads to a new bitmap.
    if (size.cx != m_cacheSize.cx || size.cy != m_cacheSize.cy) {
        if (m_cacheBefore != nullptr) {
            m_cacheDC.SelectObject(m_cacheBefore);
        }
        m_cache.DeleteObject();
        if (!m_cache.CreateCompatibleBitmap(dc, size.cx, size.cy)) {
            m_cacheBefore = nullptr;
            m_cacheSize = CSize(0, 0);
            return false;
        }
        m_cacheBefore = m_cacheDC.SelectObject(&m_cache);
        m_cacheSize = size;
    }
    m_cacheDC.FillSolidRect(0, 0, size.cx, size.cy, kCacheKey);
    DrawCard(&m_cacheDC);
    m_cacheValid = true;
    return true;
}

// The picture, widened where a long fan line runs on to its right.
CSize CResultCard::CacheSize() {
    const CPngImage& picture = IsWin() ? m_win : m_lost;
    int width = std::max(picture.GetWidth(), 1);
    if (!m_rights.IsEmpty()) {
        CFont* oldFont = m_cacheDC.SelectObject(&m_font);
        const CString fans = FanLine(m_info);
        const int textX = (IsWin() ? kWinCard : kLostCard).text.x;
        // The fan line starts at textX, so its right end is textX plus its width; the 2 extra
        // pixels leave room for the outline.
        width = std::max<int>(width, textX + m_cacheDC.GetTextExtent(fans, fans.GetLength()).cx + 2);
        m_cacheDC.SelectObject(oldFont);
    }
    return CSize(width, std::max(picture.GetHeight(), 1));
}

// The card with its top left corner at (0, 0).
void CResultCard::DrawCard(CDC* dc) {
    const CardGeometry& geometry = IsWin() ? kWinCard : kLostCard;
    dc->SetBkMode(TRANSPARENT);
    (IsWin() ? m_win : m_lost).DrawImage(dc, 0, 0);
    if (m_info.winOrder != 0) {
        DrawOrder(dc, geometry.order.x, geometry.order.y);
    }
    CFont* oldFont = dc->SelectObject(&m_font);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int textX = geometry.text.x;
    int lineY = geometry.text.y;
    // Both lines come from the win, so a card without rights starts with its losses at the top. On
    // the win card the win line stands at y 17, the fans at 36 and the first loss at 55.
    if (!m_rights.IsEmpty()) {
        DrawOutlinedText(dc, WinLine(m_info), kTextColour, kOutlineColour, textX, lineY);
        DrawOutlinedText(dc, FanLine(m_info), kTextColour, kOutlineColour, textX, lineY + kLineStep);
        lineY += 2 * kLineStep;
    }
    // Only the first loss carries the "输给 " prefix. The later ones get five spaces, as wide as two
    // full-width characters and a space, so that the names line up.
    bool first = true;
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        if (seat == m_info.viewSeat || m_info.lostTo[seat] == 0) {
            continue;
        }
        CString line;
        line.Format(u"%s%s %d", first ? u"输给 " : u"     ",
                    static_cast<LPCWSTR>(ShortName(m_info.names[seat])),
                    static_cast<int>(m_info.lostTo[seat]));
        DrawOutlinedText(dc, line, kTextColour, kOutlineColour, textX, lineY);
        lineY += kLineStep;
        first = false;
    }
    if (m_info.kongMoney != 0) {
        CString kong;
        kong.Format(u"刮风下雨：%I64d", m_info.kongMoney);
        DrawOutlinedText(dc, kong, kTextColour, kOutlineColour, textX, lineY);
    }
    CString score;
    score.Format(u"%I64d", m_info.score);
    DrawOutlinedText(dc, score, kTextColour, kOutlineColour, geometry.score.x, geometry.score.y);
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(oldFont);
}

} // namespace Mennick
