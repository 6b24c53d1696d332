/*
 * Draws the card table and runs its animations: dealt cards, chips, the action marker and the
 * rolling scores. The setters store amounts per seat and ask for a repaint, timers move things on,
 * and DrawTableView paints whatever the state is at that moment. Chips pass through three lists,
 * on the way to a seat's stack, in the pot and on the way to the winner; StepChips advances them
 * all and turns arrivals into amounts. Button clicks leave as engine messages. LayoutControls sets
 * the points that drawing and chip flights start from, so it has to run before either.
 */
#include "CTableView.h"

#include "Amounts.h"
#include "GroupedNumber.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "tovrel/CGlobalUnits.h"

#include <algorithm>
#include <cstdlib>

namespace Jorvale {
namespace {

constexpr int GLYPH_ALIGN_LEFT = 0;
constexpr int GLYPH_ALIGN_CENTRE = 1;
// The column counts cut each picture into equal cells, so they must match the pictures: a wrong
// count shifts every cell after the first.
constexpr int JETTON_COLUMNS = 14;
constexpr int ACTION_COLUMNS = 5;
constexpr int CARD_TYPE_COLUMNS = 9;
constexpr int MAX_STACK_DRAWN = 6;
constexpr int MAX_FLYING_DRAWN = 5;
constexpr int CHIP_OFFSET_STEP = 5;
// Divided by the step this gives six places, 0 to 25, the same number as MAX_STACK_DRAWN, so a
// stack leaving for the winner shows as many chips as it did at rest.
constexpr int CHIP_OFFSET_LIMIT = 30;
constexpr int ANTE_STEPS = 10;
constexpr int BET_STEPS = 15;
constexpr int COLLECT_STEPS = 8;
constexpr int WINNER_STEPS = 10;
constexpr COLORREF OUTLINE = RGB(0, 0, 0);
// A COLORREF keeps red in its lowest byte and blue in its third, so SCORE_TEXT, 0x00FFFF, is
// yellow and not cyan.
constexpr COLORREF BET_TEXT = 0xF8F9C8;
constexpr COLORREF NAME_TEXT = 0xFFFFFF;
constexpr COLORREF LEVEL_TEXT = 0x00FF99;
constexpr COLORREF SCORE_TEXT = 0x00FFFF;
constexpr UINT LINE_FORMAT = DT_END_ELLIPSIS | DT_EDITCONTROL | DT_SINGLELINE | DT_WORDBREAK;
constexpr LPCWSTR DIGITS = u"0123456789";
// Room around a cached text for its outline and the font's overhang.
constexpr int LABEL_MARGIN = 3;

bool IsSeat(WORD chair) {
    return chair < VIEW_CHAIRS;
}

// These seats use the H pictures, with their own avatar inset and text lines; the other two use
// the V pictures. Layout and drawing both ask here, so they agree on the box.
bool IsHorizontalSeat(WORD chair) {
    return chair == 0 || chair == 2 || chair == 4;
}

CString NumberText(INT64 value) {
    CString text;
    text.Format(u"%I64d", value);
    return text;
}

// target * rolled / change without overflow; the result lies between 0 and target when rolled <= change.
__extension__ using WideAmount = __int128;

// The change must not be zero; ChipArrived returns before calling in that case. A target of -500
// with 200 of 1000 rolled gives -100.
INT64 ScaledEndScore(INT64 target, INT64 rolled, INT64 change) {
    const WideAmount scaled = static_cast<WideAmount>(target) * rolled / change;
    return scaled > AMOUNT_MAX ? AMOUNT_MAX : scaled < AMOUNT_MIN ? AMOUNT_MIN : static_cast<INT64>(scaled);
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CTableView::CTableView() {
    // The pictures come first, because the card cell below, and later the avatar points in
    // LayoutControls, are worked out from their sizes.
    LoadImages();
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        m_cardControl[chair].LoadCardImages(chair != OWN_VIEW_CHAIR);
    }
    // The sheet is a grid of 13 columns and 5 rows. A missing picture leaves the cell width at 0,
    // which DrawTableView checks before it draws the card in flight.
    m_cardCellWidth = m_gameCard.IsNull() ? 0 : m_gameCard.GetWidth() / 13;
    m_cardCellHeight = m_gameCard.IsNull() ? 0 : m_gameCard.GetHeight() / 5;
}

CTableView::~CTableView() = default;

void CTableView::LoadImages() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    struct Named {
        CPngImage& image;
        LPCWSTR name;
    };
    const Named images[] = {
        {m_ready, u"READY"},
        {m_gameCard, u"GAME_CARD"},
        {m_viewBack, u"VIEW_BACK"},
        {m_actionBack, u"ACTION_BACK"},
        {m_actionFont, u"ACTION_FONT"},
        {m_showHand, u"SHOW_HAND"},
        {m_userInfoH, u"USER_INFO_H"},
        {m_userInfoV, u"USER_INFO_V"},
        {m_playingInfoH, u"USERPLAYING_INFO_H"},
        {m_playingInfoV, u"USERPLAYING_INFO_V"},
        {m_jettonView, u"JETTON_VIEW"},
        {m_cellScoreBack, u"CELL_SCORE"},
        {m_scoreTotalBack, u"SCORE_TOTAL"},
        {m_cellNumber, u"CELL_NUMBER"},
        {m_scoreNumber, u"SCORE_NUMBER"},
        {m_gameScoreR, u"GAME_SCORE_R"},
        {m_gameScoreL, u"GAME_SCORE_L"},
        {m_gameScoreM, u"GAME_SCORE_M"},
        {m_sumImsum, u"SUM_IMSUM"},
        {m_winNumber, u"WIN_NUMBER"},
        {m_loseNumber, u"LOSE_NUMBER"},
        {m_timeNumber, u"TIME_NUMBER"},
        {m_cardType, u"CARD_TYPE"},
    };
    for (const Named& item : images) {
        item.image.LoadImageW(instance, item.name);
    }
    m_viewFill.LoadFromResource(instance, IDB_VIEW_FILL);
}

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    // The panel is created before the tooltips, which attach to its buttons, and before the start
    // button, whose handle ResetGameView takes as the sign that the panel's windows exist too.
    m_addScoreControl.CreateControl(this);
    m_btStart.Create(nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, IDC_START);
    m_btStart.SetButtonImage(IDB_START, AfxGetInstanceHandle(), false, false);
    m_btStart.ShowWindow(SW_HIDE);
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    m_toolTip.AddTool(&m_btStart, u"开始游戏");
    m_toolTip.AddTool(&m_addScoreControl.m_btFollow, u"跟注");
    m_toolTip.AddTool(&m_addScoreControl.m_btGiveUp, u"放弃");
    m_toolTip.AddTool(&m_addScoreControl.m_btAdd, u"加注");
    m_toolTip.AddTool(&m_addScoreControl.m_btShowHand, u"梭哈");
    m_font.CreateFontW(this, u"宋体", 12, 400);
    // This timer runs on through ResetGameView, which stops only the other three. With the chip
    // lists empty a tick changes nothing and causes no repaint.
    SetTimer(IDI_CHIPS, CHIP_INTERVAL);
    return 0;
}

// Only clicks are handled here; other notifications go to the base class. The repeats that a held
// plus or minus button sends arrive as ordinary clicks and take the same path.
BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return CTovrelViewGDI::OnCommand(wParam, lParam);
    }
    const UINT id = LOWORD(wParam);
    switch (id) {
    case IDC_START:
        SendEngineMessage(IDM_START, 0, 0);
        return TRUE;
    case IDC_ADD:
        SendEngineMessage(IDM_ADD_SCORE, static_cast<WPARAM>(m_addScoreControl.GetScore()), 0);
        return TRUE;
    case IDC_FOLLOW:
        // Following is sent as a raise of zero, so the receiver tells the two apart by the amount
        // alone.
        SendEngineMessage(IDM_ADD_SCORE, 0, 0);
        return TRUE;
    case IDC_GIVE_UP:
        SendEngineMessage(IDM_GIVE_UP, 0, 0);
        return TRUE;
    case IDC_SHOW_HAND:
        SendEngineMessage(IDM_SHOW_HAND, 0, 0);
        return TRUE;
    case IDC_PLUS:
        m_addScoreControl.IncreaseScore();
        RedrawPanel();
        return TRUE;
    case IDC_MINUS:
        m_addScoreControl.DecreaseScore();
        RedrawPanel();
        return TRUE;
    default:
        break;
    }
    if (id >= IDC_PRESET_FIRST && id < IDC_PRESET_FIRST + PRESET_COUNT) {
        // The presets are multiples of the cell score, counted from one: with a cell of 100 the
        // third button sends 300.
        const INT64 raise = static_cast<INT64>(id - IDC_PRESET_FIRST + 1) * m_cellScore;
        SendEngineMessage(IDM_ADD_SCORE, static_cast<WPARAM>(raise), 0);
        return TRUE;
    }
    return CTovrelViewGDI::OnCommand(wParam, lParam);
}

void CTableView::RedrawPanel() {
    const CRect rect = m_addScoreControl.GetControlRect();
    InvalidGameView(rect.left, rect.top, rect.Width(), rect.Height());
}

// --- layout ---

void CTableView::LayoutControls(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    const CPoint seat[VIEW_CHAIRS] = {
        {cx - 220, cy - 250}, {cx - 335, cy + 30}, {cx, cy + 258}, {cx + 335, cy + 30}, {cx + 220, cy - 250}};
    const CPoint clock[VIEW_CHAIRS] = {{cx - 325, cy - 252},
                                       {cx - 345, cy - 67},
                                       {cx - 105, cy + 253},
                                       {cx + 345, cy - 67},
                                       {cx + 325, cy - 252}};
    const CPoint ready[VIEW_CHAIRS] = {{cx - 220, cy - 140},
                                       {cx - 235, cy + 30},
                                       {cx - 1, cy + 208},
                                       {cx + 235, cy + 30},
                                       {cx + 220, cy - 140}};
    const CPoint marker[VIEW_CHAIRS] = {{cx - 90, cy - 245},
                                        {cx - 335, cy - 55},
                                        {cx - 130, cy + 208},
                                        {cx + 335, cy - 55},
                                        {cx + 90, cy - 245}};
    const CPoint cards[VIEW_CHAIRS] = {
        {cx - 220, cy - 200}, {cx - 293, cy + 30}, {cx, cy + 211}, {cx + 293, cy + 30}, {cx + 220, cy - 200}};
    const int cardAlign[VIEW_CHAIRS][2] = {{1, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 0}};
    const CPoint stack[VIEW_CHAIRS] = {
        {cx - 122, cy - 125}, {cx - 120, cy + 30}, {cx, cy + 63}, {cx + 120, cy + 30}, {cx + 122, cy - 125}};
    const CPoint endScore[VIEW_CHAIRS] = {
        {cx - 220, cy - 75}, {cx - 205, cy + 102}, {cx, cy + 308}, {cx + 205, cy + 102}, {cx + 220, cy - 75}};
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        m_seatCentre[chair] = seat[chair];
        m_ptClock[chair] = clock[chair];
        m_ptReady[chair] = ready[chair];
        m_markerPoint[chair] = marker[chair];
        m_cardControl[chair].SetCardPosition(cards[chair].x, cards[chair].y, cardAlign[chair][0],
                                             cardAlign[chair][1]);
        m_stackPoint[chair] = stack[chair];
        m_endScorePoint[chair] = endScore[chair];
        // Where the drawing puts the avatar: the chips fly from it before the first paint too.
        CPngImage& box = IsHorizontalSeat(chair) ? m_userInfoH : m_userInfoV;
        // The insets must equal those in DrawSeat, which sets the same point again at each paint;
        // otherwise chips would start from one place before the first paint and from another after
        // it.
        const CPoint inset = IsHorizontalSeat(chair) ? CPoint(9, 9) : CPoint(13, 8);
        m_ptAvatar[chair] = CPoint(seat[chair].x - box.GetWidth() / 2 + inset.x,
                                   seat[chair].y - box.GetHeight() / 2 + inset.y);
    }
    m_dealerPoint = CPoint(cx + 20, cy - 200);
    if (m_btStart.GetSafeHwnd() != nullptr) {
        m_btStart.SetWindowPos(nullptr, cx + 88, cy + 172, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_addScoreControl.SetControlPos(cx + 100, cy + 138, 0);
    m_potRect.SetRect(cx - 75, cy - 140, cx + 75, cy + 8);
    // Chips in the pot keep their place relative to the centre: growing from 1000 to 1200 wide
    // moves them 100 to the right. Start, end and current position all shift alike, so a chip
    // still in motion carries on along the same path.
    const double dx = cx - m_lastWidth / 2;
    const double dy = cy - m_lastHeight / 2;
    for (int i = 0; i < m_chipsInPot.GetCount(); ++i) {
        ChipMotion& chip = m_chipsInPot.At(i);
        chip.m_startX += dx;
        chip.m_startY += dy;
        chip.m_endX += dx;
        chip.m_endY += dy;
        chip.m_currentX += dx;
        chip.m_currentY += dy;
    }
    m_lastWidth = width;
    m_lastHeight = height;
}

// --- drawing ---

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    if (dc == nullptr) {
        return;
    }
    const int cx = width / 2;
    DrawBackground(dc, width, height);
    CFont* oldFont =
        m_font.GetFont().GetSafeHandle() != nullptr ? dc->SelectObject(&m_font.GetFont()) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    DrawTopPanel(dc, cx);
    for (CCardControl& cards : m_cardControl) {
        cards.Draw(dc);
    }
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        if (IClientUserItem* user = GetClientUserItem(chair)) {
            DrawSeat(dc, chair, user);
        }
    }
    // This must stay after the seats: a bet label first painted over a chip would keep that chip
    // in its stored picture.
    DrawChips(dc);
    DrawStacks(dc);
    // The card in flight is the first in the queue. It is drawn from the same cell, column 2 and
    // row 4 counted from zero, whatever its value, so the flight does not give the card away.
    if (!DealQueueEmpty() && m_cardCellWidth > 0) {
        m_gameCard.DrawImage(dc, m_flightX, m_flightY, m_cardCellWidth, m_cardCellHeight, 2 * m_cardCellWidth,
                             4 * m_cardCellHeight);
    }
    DrawMarker(dc, width, height);
    DrawEndScores(dc);
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        IClientUserItem* user = GetClientUserItem(chair);
        if (user != nullptr && user->GetUserStatus() == US_READY) {
            m_ready.DrawImage(dc, m_ptReady[chair].x - m_ready.GetWidth() / 2,
                              m_ptReady[chair].y - m_ready.GetHeight() / 2);
        }
    }
    m_addScoreControl.DrawControl(dc);
    // The old font goes back into the device context, which the caller goes on owning.
    if (oldFont != nullptr) {
        dc->SelectObject(oldFont);
    }
}

// The tiled bitmap, "VIEW_BACK" centred and the two panels at the top: kept once per size, since every
// paint starts with them.
void CTableView::DrawBackground(CDC* dc, int width, int height) {
    if (m_background.Ensure(width, height)) {
        CDC* back = m_background.DC();
        DrawViewImage(back, m_viewFill, 0);
        m_viewBack.DrawImage(back, (width - m_viewBack.GetWidth()) / 2,
                             (height - m_viewBack.GetHeight()) / 2);
        m_cellScoreBack.DrawImage(back, width / 2 - 360, 0);
        m_scoreTotalBack.DrawImage(back, width / 2 - 123, 0);
        for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
            // Seat boxes and bet labels contain pieces of the old background, so what they were
            // painted for is forgotten and both are painted again at the next draw.
            m_seatLook[chair] = SeatLook{};
            m_betLabel[chair].text.Empty();
        }
    }
    m_background.CopyTo(dc, 0, 0);
}

// The numbers over the cell-score and table-total panels of the background.
void CTableView::DrawTopPanel(CDC* dc, int cx) {
    if (m_cellScore != 0) {
        DrawNumber(dc, m_cellNumber, m_cellScore, cx - 292, 7, GLYPH_ALIGN_LEFT);
    }
    if (m_showHandTotal != 0) {
        DrawNumber(dc, m_cellNumber, m_showHandTotal, cx - 292, 37, GLYPH_ALIGN_LEFT);
    }
    // The total grows as chips land on the stacks, not when a bet is sent; until something has
    // landed or the pot holds an amount, no number is drawn.
    const INT64 total = TableTotal();
    if (total > 0) {
        DrawNumber(dc, m_scoreNumber, total, cx - 23, 32, GLYPH_ALIGN_LEFT);
    }
}

void CTableView::DrawSeat(CDC* dc, WORD chair, IClientUserItem* user) {
    const WORD seconds = GetUserClock(chair);
    // The clock has room for two digits: 7 is shown as 07, while 0 and anything above 99 show
    // nothing.
    if (seconds >= 1 && seconds <= 99) {
        CString text;
        if (seconds < 10) {
            text.Format(u"0%d", static_cast<int>(seconds));
        } else {
            text.Format(u"%d", static_cast<int>(seconds));
        }
        const int glyphHeight = m_timeNumber.GetHeight();
        DrawGlyphText(dc, m_timeNumber, DIGITS, text, m_ptClock[chair].x,
                      m_ptClock[chair].y - glyphHeight / 2, GLYPH_ALIGN_CENTRE);
    }
    const bool horizontal = IsHorizontalSeat(chair);
    CPngImage& box = horizontal ? m_userInfoH : m_userInfoV;
    const CPoint centre = m_seatCentre[chair];
    const int boxX = centre.x - box.GetWidth() / 2;
    const int boxY = centre.y - box.GetHeight() / 2;
    m_ptAvatar[chair] = horizontal ? CPoint(boxX + 9, boxY + 9) : CPoint(boxX + 13, boxY + 8);
    const bool playing = user->GetUserStatus() == US_PLAYING && seconds != 0;
    // The box with its avatar and three outlined lines is drawn again only when what it shows changed.
    const SeatLook look{user,
                        user->GetNickName(),
                        GetLevelDescribe(user),
                        m_shownScore[chair],
                        user->GetUserStatus(),
                        user->GetUserGender(),
                        user->GetUserAvatarID(),
                        playing};
    DrawSurface& surface = m_seatBox[chair];
    // Ensure stands on the left so that it runs at every paint; were the comparison first, a
    // changed look would skip it and the painting below could meet a surface that was not ready.
    if (surface.Ensure(box.GetWidth(), box.GetHeight()) || !(look == m_seatLook[chair])) {
        m_seatLook[chair] = look;
        m_betLabel[chair].text.Empty();
        CDC* seat = surface.DC();
        // The ground is taken from the stored background and not from dc, which already holds the
        // cards; they would otherwise be frozen into the box.
        seat->BitBlt(0, 0, box.GetWidth(), box.GetHeight(), m_background.DC(), boxX, boxY, SRCCOPY);
        // Moving the origin lets PaintSeatBox draw with table coordinates: the point (boxX, boxY)
        // falls on the surface's (0, 0). It is set back afterwards because the next BitBlt into
        // this surface counts from zero.
        seat->SetWindowOrg(boxX, boxY);
        PaintSeatBox(seat, chair, user, playing);
        seat->SetWindowOrg(0, 0);
    }
    surface.CopyTo(dc, boxX, boxY);
    DrawBetLine(dc, chair, box.GetHeight());
}

// The box, its avatar and the nickname, level and score lines, at the box's place on the table.
void CTableView::PaintSeatBox(CDC* dc, WORD chair, IClientUserItem* user, bool playing) {
    const bool horizontal = IsHorizontalSeat(chair);
    CPngImage& box = horizontal ? m_userInfoH : m_userInfoV;
    const int boxX = m_seatCentre[chair].x - box.GetWidth() / 2;
    const int boxY = m_seatCentre[chair].y - box.GetHeight() / 2;
    box.DrawImage(dc, boxX, boxY);
    if (playing) {
        (horizontal ? m_playingInfoH : m_playingInfoV).DrawImage(dc, boxX, boxY);
    }
    DrawUserAvatar(dc, m_ptAvatar[chair].x, m_ptAvatar[chair].y, user);
    CFont* oldFont =
        m_font.GetFont().GetSafeHandle() != nullptr ? dc->SelectObject(&m_font.GetFont()) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    // The three lines are 12 high and 16 apart, so they share one rectangle that moves down. The V
    // box leaves 59 pixels of width against 98 in the H box, and a longer nickname ends in an
    // ellipsis.
    CRect line = horizontal ? CRect(boxX + 64, boxY + 11, boxX + 162, boxY + 23)
                            : CRect(boxX + 8, boxY + 65, boxX + 67, boxY + 77);
    DrawOutlineStringInRect(dc, user->GetNickName(), NAME_TEXT, OUTLINE, line, LINE_FORMAT);
    line.OffsetRect(0, 16);
    DrawOutlineStringInRect(dc, GetLevelDescribe(user), LEVEL_TEXT, OUTLINE, line, LINE_FORMAT);
    line.OffsetRect(0, 16);
    DrawOutlineStringInRect(dc, FormatGroupedNumber(m_shownScore[chair]), SCORE_TEXT, OUTLINE, line,
                            LINE_FORMAT);
    if (oldFont != nullptr) {
        dc->SelectObject(oldFont);
    }
}

void CTableView::DrawBetLine(CDC* dc, WORD chair, int boxHeight) {
    if (m_tableScore[chair] <= 0) {
        return;
    }
    const CPoint centre = m_seatCentre[chair];
    CString bet;
    bet.Format(u"已下注：%s", static_cast<LPCWSTR>(FormatGroupedNumber(m_tableScore[chair])));
    const int half = boxHeight / 2;
    // The line goes below the box, except for the own seat, where it goes above. Chairs 1 and 3
    // start or end it 37 pixels from the box's centre, so a long amount grows towards the middle
    // of the table and not off its edge.
    UINT align = TA_CENTER | TA_TOP;
    CPoint at(centre.x, centre.y + half + 2);
    if (chair == OWN_VIEW_CHAIR) {
        at.y = centre.y - half - 12;
    } else if (chair == 1) {
        align = TA_LEFT | TA_TOP;
        at.x = centre.x - 37;
    } else if (chair == 3) {
        align = TA_RIGHT | TA_TOP;
        at.x = centre.x + 37;
    }
    // Drawn once over what lies beneath it (the table and the seat box: the chips come later) and copied
    // after; a new seat box draws it anew.
    const CSize size = dc->GetTextExtent(bet);
    // The left edge follows from the alignment: a text 100 wide at x 400 starts at 350 when
    // centred, at 300 when right-aligned and at 400 otherwise.
    const int left = align == (TA_CENTER | TA_TOP)  ? at.x - size.cx / 2
                     : align == (TA_RIGHT | TA_TOP) ? at.x - size.cx
                                                    : at.x;
    const CRect place(left - LABEL_MARGIN, at.y - LABEL_MARGIN, left + size.cx + LABEL_MARGIN,
                      at.y + size.cy + LABEL_MARGIN);
    BetLabel& label = m_betLabel[chair];
    // A changed amount, a moved label or a new surface each call for a repaint. DrawSeat and
    // DrawBackground force one by emptying the text, which can never equal a bet line.
    if (label.surface.Ensure(place.Width(), place.Height()) || label.text != bet || label.place != place) {
        label.text = bet;
        label.place = place;
        CDC* surface = label.surface.DC();
        surface->BitBlt(0, 0, place.Width(), place.Height(), dc, place.left, place.top, SRCCOPY);
        surface->SetWindowOrg(place.left, place.top);
        CFont* oldFont =
            m_font.GetFont().GetSafeHandle() != nullptr ? surface->SelectObject(&m_font.GetFont()) : nullptr;
        surface->SetBkMode(TRANSPARENT);
        surface->SetTextAlign(align);
        DrawOutlineString(surface, bet, BET_TEXT, OUTLINE, at.x, at.y);
        if (oldFont != nullptr) {
            surface->SelectObject(oldFont);
        }
        surface->SetWindowOrg(0, 0);
    }
    label.surface.CopyTo(dc, place.left, place.top);
}

// The chip's position is its centre, and its kind picks the column of the sheet.
void CTableView::DrawChip(CDC* dc, const ChipMotion& chip) {
    const int cellWidth = m_jettonView.GetWidth() / JETTON_COLUMNS;
    const int cellHeight = m_jettonView.GetHeight();
    m_jettonView.DrawImage(dc, static_cast<int>(chip.m_currentX) - cellWidth / 2,
                           static_cast<int>(chip.m_currentY) - cellHeight / 2, cellWidth, cellHeight,
                           chip.m_kind * cellWidth, 0);
}

void CTableView::DrawChips(CDC* dc) {
    for (int i = 0; i < m_chipsInPot.GetCount(); ++i) {
        DrawChip(dc, m_chipsInPot.At(i));
    }
    for (int i = 0; i < m_chipsToWinner.GetCount(); ++i) {
        if (m_chipsToWinner.At(i).m_visible != 0) {
            DrawChip(dc, m_chipsToWinner.At(i));
        }
    }
    int drawn[VIEW_CHAIRS]{};
    for (int i = 0; i < m_chipsToSeat.GetCount(); ++i) {
        const ChipMotion& chip = m_chipsToSeat.At(i);
        // At most five chips per seat are drawn in flight. The others still move and still count
        // when they land. The seat test comes first because it guards the index into the counter
        // array.
        if (IsSeat(chip.m_chair) && drawn[chip.m_chair]++ < MAX_FLYING_DRAWN) {
            DrawChip(dc, chip);
        }
    }
}

void CTableView::DrawStacks(CDC* dc) {
    const int cellWidth = m_jettonView.GetWidth() / JETTON_COLUMNS;
    const int cellHeight = m_jettonView.GetHeight();
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        if (GetClientUserItem(chair) == nullptr || m_stackAmount[chair] <= 0) {
            continue;
        }
        const CPoint at = m_stackPoint[chair];
        // A stack is stored only as an amount and split into chips anew at each paint. At most six
        // are drawn, each 5 pixels above the last, while the number beneath gives the full amount.
        const std::vector<ChipShare> chips = SplitAmount(m_stackAmount[chair]);
        const int count = std::min(static_cast<int>(chips.size()), MAX_STACK_DRAWN);
        for (int i = 0; i < count; ++i) {
            m_jettonView.DrawImage(dc, at.x - cellWidth / 2, at.y - cellHeight / 2 - 5 * i, cellWidth,
                                   cellHeight, chips[i].kind * cellWidth, 0);
        }
        const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
        DrawOutlineString(dc, FormatGroupedNumber(m_stackAmount[chair]), BET_TEXT, OUTLINE, at.x, at.y + 15);
        dc->SetTextAlign(oldAlign);
    }
}

void CTableView::DrawMarker(CDC* dc, int width, int height) {
    // The marker gives way as soon as its seat shows an end score. The seat test comes first,
    // since with no action the chair is NO_CHAIR and must not be used as an index.
    if (!IsSeat(m_actionChair) || m_endScoreShown[m_actionChair] != 0) {
        return;
    }
    if (m_action == AC_SHOW_HAND) {
        m_showHand.DrawImage(dc, (width - m_showHand.GetWidth()) / 2, (height - m_showHand.GetHeight()) / 2);
        return;
    }
    const int backWidth = m_actionBack.GetWidth() / ACTION_COLUMNS;
    const int backHeight = m_actionBack.GetHeight();
    const int x = m_markerPoint[m_actionChair].x - backWidth / 2;
    const int y = m_markerPoint[m_actionChair].y - backHeight / 2;
    // The two sheets are indexed differently: the background by seat and the lettering by action.
    m_actionBack.DrawImage(dc, x, y, backWidth, backHeight, m_actionChair * backWidth, 0);
    const int fontWidth = m_actionFont.GetWidth() / ACTION_COLUMNS;
    m_actionFont.DrawImage(dc, x + 12, y + 7, fontWidth, m_actionFont.GetHeight(), m_action * fontWidth, 0);
}

void CTableView::DrawEndScores(CDC* dc) {
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        DrawEndScore(dc, m_endScoreShown[chair], m_endScorePoint[chair].x, m_endScorePoint[chair].y);
        CCardControl& control = m_cardControl[chair];
        // The hand type is shown only with an end score, five cards on the table and an open hole
        // card. A player who is ready for the next game no longer gets one.
        if (m_endScoreShown[chair] == 0 || control.GetCardCount() != HAND_CARD_COUNT ||
            control.m_holeShown == 0) {
            continue;
        }
        IClientUserItem* user = GetClientUserItem(chair);
        if (user != nullptr && user->GetUserStatus() == US_READY) {
            continue;
        }
        // Sorting works on this copy, so the cards on the table keep the order in which they were
        // dealt.
        BYTE cards[HAND_CARD_COUNT]{};
        control.GetCards(cards, HAND_CARD_COUNT);
        m_ruleLogic.SortCardList(cards, HAND_CARD_COUNT);
        const BYTE type = m_ruleLogic.GetCardType(cards, HAND_CARD_COUNT);
        if (type < 1 || type > CARD_TYPE_COLUMNS) {
            continue;
        }
        const int cellWidth = m_cardType.GetWidth() / CARD_TYPE_COLUMNS;
        const CPoint centre = control.GetCenterPoint();
        // Types count from one and columns from zero, so type 9 is taken from column 8.
        m_cardType.DrawImage(dc, centre.x - cellWidth / 2, centre.y - m_cardType.GetHeight() / 2, cellWidth,
                             m_cardType.GetHeight(), (type - 1) * cellWidth, 0);
    }
}

void CTableView::DrawGlyphText(CDC* dc, CPngImage& image, LPCWSTR glyphs, LPCWSTR text, int x, int y,
                               int alignment) {
    const CString glyphText(glyphs);
    const CString shown(text);
    if (image.IsNull() || glyphText.IsEmpty()) {
        return;
    }
    const int cellWidth = image.GetWidth() / glyphText.GetLength();
    // This is half the width of the text: four characters of 20 pixels give 40, which centring
    // subtracts once and alignment 2 twice. Characters without a glyph are counted here too.
    const int textWidth = static_cast<int>(shown.GetLength() * 0.5 * cellWidth);
    if (alignment == GLYPH_ALIGN_CENTRE) {
        x -= textWidth;
    } else if (alignment == 2) {
        x -= 2 * textWidth;
    }
    for (int i = 0; i < shown.GetLength(); ++i) {
        const int index = glyphText.Find(shown[i]);
        // A character missing from the glyphs is passed over without taking up room. DrawEndScore
        // relies on this: the minus of a negative number vanishes and its sign picture stands in
        // for it.
        if (index < 0) {
            continue;
        }
        image.DrawImage(dc, x, y, cellWidth, image.GetHeight(), index * cellWidth, 0);
        x += cellWidth;
    }
}

void CTableView::DrawNumber(CDC* dc, CPngImage& image, INT64 value, int x, int y, int alignment) {
    DrawGlyphText(dc, image, DIGITS, NumberText(value), x, y, alignment);
}

void CTableView::DrawEndScore(CDC* dc, INT64 score, int x, int y) {
    if (score == 0) {
        return;
    }
    CPngImage& digits = score > 0 ? m_winNumber : m_loseNumber;
    if (digits.IsNull() || m_sumImsum.IsNull()) {
        return;
    }
    const int cellWidth = digits.GetWidth() / 10;
    const CString text = NumberText(score);
    const int n = text.GetLength();
    const int signWidth = m_sumImsum.GetWidth();
    const int x0 = x - signWidth / 4 - static_cast<int>(n * 0.5 * cellWidth);
    const int y0 = y - digits.GetHeight() / 2;
    const int frameY = y0 + digits.GetHeight() / 2 - m_gameScoreL.GetHeight() / 2 - 1;
    m_gameScoreL.DrawImage(dc, x0 - 15, frameY);
    // At least 1, or a middle piece without width would never fill the frame and the loop below
    // would not end.
    const int middleWidth = std::max(m_gameScoreM.GetWidth(), 1);
    // The minus takes no cell, so a loss counts one character less. With a sign picture 60 wide
    // and digits of 20, -250 needs 30 + 60 - 35 = 55; pieces of 10 cover 60, and the right end
    // follows there.
    const int cover = signWidth / 2 + (score < 0 ? n - 1 : n) * cellWidth - 35;
    int covered = 0;
    while (covered < cover) {
        m_gameScoreM.DrawImage(dc, x0 + 35 + covered, frameY);
        covered += middleWidth;
    }
    m_gameScoreR.DrawImage(dc, x0 + 35 + covered, frameY);
    const int half = signWidth / 2;
    // The sign picture holds two halves side by side, the left one for a win and the right one for
    // a loss.
    m_sumImsum.DrawImage(dc, x0, y0, half, m_sumImsum.GetHeight(), score > 0 ? 0 : half, 0);
    DrawGlyphText(dc, digits, DIGITS, text, x0 + half, y0, GLYPH_ALIGN_LEFT);
}

void CTableView::DrawOutlineString(CDC* dc, LPCWSTR text, COLORREF colour, COLORREF outline, int x, int y) {
    DrawTextString(dc, text, colour, outline, x, y);
}

void CTableView::DrawOutlineStringInRect(CDC* dc, LPCWSTR text, COLORREF colour, COLORREF outline, CRect rect,
                                         UINT format) {
    // DrawText places its text wrongly unless the alignment is left and top, so this is set for
    // the call and the caller's alignment is put back afterwards.
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    DrawTextString(dc, text, colour, outline, &rect, format | DT_LEFT);
    dc->SetTextAlign(oldAlign);
}

// --- setters ---

void CTableView::SetCellScore(int cell) {
    // The panel is told even when the view's own value is unchanged; only the repaint depends on a
    // difference.
    m_addScoreControl.SetCellScore(cell);
    if (cell != m_cellScore) {
        m_cellScore = cell;
        InvalidGameView(0, 0, 0, 0);
    }
}

void CTableView::SetShowHandTotal(INT64 total) {
    if (total != m_showHandTotal) {
        m_showHandTotal = total;
        InvalidGameView(0, 0, 0, 0);
    }
}

void CTableView::SetUserScore(WORD chair, INT64 score) {
    if (IsSeat(chair) && m_shownScore[chair] != score) {
        // Shown and current score are set together, so nothing is left to roll. UpdateUserScore is
        // the setter for a change that arriving chips count up.
        m_shownScore[chair] = m_currentScore[chair] = score;
        InvalidGameView(0, 0, 0, 0);
    }
}

void CTableView::UpdateUserScore(WORD chair, INT64 score) {
    if (IsSeat(chair) && m_currentScore[chair] != score) {
        m_rolledAmount[chair] = 0;
        // The roll is measured from what the seat shows now: at 1000 shown and 1500 reported, 500
        // is the amount against which arriving chips are scaled.
        m_scoreChange[chair] = SaturatingSub(score, m_shownScore[chair]);
        m_currentScore[chair] = score;
        // With no chips on the table nothing will roll the score up: it shows at once.
        if (m_chipsInPot.IsEmpty() && m_chipsToWinner.IsEmpty()) {
            m_shownScore[chair] = score;
        }
        InvalidGameView(0, 0, 0, 0);
    }
}

void CTableView::SetEndScore(WORD chair, INT64 score) {
    if (IsSeat(chair) && m_endScoreShown[chair] != score) {
        // The score is only stored as a target. It becomes visible in ChipArrived, in proportion
        // to the chips that have come in, or in full in FinishScoreRoll.
        m_endScoreShown[chair] = 0;
        m_endScoreTarget[chair] = score;
    }
}

void CTableView::SetTableScore(WORD chair, INT64 score) {
    // NO_CHAIR clears the bets of all seats at once; any other chair outside the table changes
    // nothing.
    if (chair == NO_CHAIR) {
        std::fill(std::begin(m_tableScore), std::end(m_tableScore), 0);
    } else if (IsSeat(chair)) {
        m_tableScore[chair] = score;
    }
    InvalidGameView(0, 0, 0, 0);
}

void CTableView::SetUserAction(WORD chair, BYTE action) {
    if (chair == m_actionChair && action == m_action) {
        return;
    }
    m_actionChair = chair;
    m_action = action;
    InvalidGameView(0, 0, 0, 0);
    if (chair != NO_CHAIR) {
        // Setting a timer that is already running starts its time afresh, so a new action is shown
        // for the full period even if it closely follows the last one.
        SetTimer(IDI_ACTION, ACTION_TIME);
    }
}

// --- the deal ---

void CTableView::DispatchCard(WORD chair, BYTE card) {
    if (!IsSeat(chair)) {
        return;
    }
    auto item = ZeroedRecord<DealItem>();
    item.chair = chair;
    item.card = card;
    m_dealQueue.Add(item);
    // Only the first card of an empty queue starts the timer and the flight. Later ones just wait,
    // and OnDealTimer launches each when the one before has landed.
    if (m_dealQueue.GetCount() == 1) {
        SetTimer(IDI_DEAL, DEAL_INTERVAL);
        StartFlight();
    }
}

void CTableView::StartFlight() {
    // The queue must not be empty. The target is asked for at the start of each flight, after the
    // previous card was added to its hand, so two cards in a row for one seat go to neighbouring
    // places.
    const CPoint target = m_cardControl[m_dealQueue[0].chair].GetNextCardPoint();
    m_flightX = m_dealerPoint.x;
    m_flightY = m_dealerPoint.y;
    m_flightSteps = DEAL_STEPS;
    m_flightStepX = (target.x - m_dealerPoint.x) / DEAL_STEPS;
    m_flightStepY = (target.y - m_dealerPoint.y) / DEAL_STEPS;
    InvalidGameView(0, 0, 0, 0);
    CGlobalUnits::GetInstance()->PlayGameSound(AfxGetInstanceHandle(), u"SEND_CARD");
}

void CTableView::LandFirstCard() {
    const DealItem item = m_dealQueue[0];
    CCardControl& control = m_cardControl[item.chair];
    BYTE cards[HAND_CARD_COUNT]{};
    const WORD count = control.GetCards(cards, HAND_CARD_COUNT);
    // A card for a full hand is dropped, which keeps the write inside the array. It leaves the
    // queue all the same, or FinishDispatchCard would never come to an end.
    if (count < HAND_CARD_COUNT) {
        cards[count] = item.card;
        control.SetCards(cards, static_cast<WORD>(count + 1));
    }
    m_dealQueue.RemoveAt(0);
}

void CTableView::OnDealTimer() {
    if (DealQueueEmpty()) {
        KillTimer(IDI_DEAL);
        return;
    }
    m_flightX += m_flightStepX;
    m_flightY += m_flightStepY;
    InvalidGameView(0, 0, 0, 0);
    if (--m_flightSteps > 0) {
        return;
    }
    LandFirstCard();
    if (!DealQueueEmpty()) {
        StartFlight();
        return;
    }
    // The timer stops before the message goes out: if the answer to it were a new deal, a later
    // KillTimer would stop that deal.
    KillTimer(IDI_DEAL);
    SendEngineMessage(IDM_SEND_CARD_FINISH, 0, 0);
}

// Lands all waiting cards at once, for when the flights are not to be waited for. Unlike the timer
// path it sends no IDM_SEND_CARD_FINISH, so the caller has to carry on by itself.
void CTableView::FinishDispatchCard() {
    while (!DealQueueEmpty()) {
        LandFirstCard();
    }
    KillTimer(IDI_DEAL);
    m_flightSteps = 0;
    InvalidGameView(0, 0, 0, 0);
}

// --- input ---

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CTovrelViewGDI::OnLButtonDown(flags, point);
    CCardControl& own = m_cardControl[OWN_VIEW_CHAIR];
    if (!own.OnPeekClick(point)) {
        return;
    }
    InvalidGameView(0, 0, 0, 0);
    // The click has already turned the hole card over or back. An opened card gets a time limit; a
    // closed one needs none, and a timer left running could cut the next look short.
    if (own.m_holeShown != 0) {
        SetTimer(IDI_PEEK, PEEK_TIME);
    } else {
        KillTimer(IDI_PEEK);
    }
}

void CTableView::OnPeekTimer() {
    KillTimer(IDI_PEEK);
    IClientUserItem* user = GetClientUserItem(OWN_VIEW_CHAIR);
    CCardControl& own = m_cardControl[OWN_VIEW_CHAIR];
    // The card is turned back only while the player is still in the hand. Once an end score is
    // shown or peeking is no longer allowed, it stays open.
    if (user != nullptr && user->GetUserStatus() == US_PLAYING && m_endScoreShown[OWN_VIEW_CHAIR] == 0 &&
        own.m_peekAllowed != 0 && own.m_holeShown != 0) {
        own.m_holeShown = 0;
        InvalidGameView(0, 0, 0, 0);
    }
}

BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    // The message carries no position, so the cursor is asked for its own and converted from
    // screen to client coordinates for the card test.
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_cardControl[OWN_VIEW_CHAIR].OnSetCursorAt(point)) {
        return TRUE;
    }
    return CTovrelViewGDI::OnSetCursor(window, hitTest, message);
}

BOOL CTableView::PreTranslateMessage(MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        m_toolTip.RelayEvent(msg);
    }
    // Enter acts as the raise button, but only while the panel is visible and raising is enabled.
    // It is caught here, before the focused child window receives the key.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_addScoreControl.IsVisible() &&
        m_addScoreControl.IsAddEnabled()) {
        SendEngineMessage(IDM_ADD_SCORE, static_cast<WPARAM>(m_addScoreControl.GetScore()), 0);
        return TRUE;
    }
    if (m_addScoreControl.OnSliderMouse(msg)) {
        RedrawPanel();
        return TRUE;
    }
    const BOOL taken = CTovrelViewGDI::PreTranslateMessage(msg);
    // The character may be meant for the amount box, so the panel is repainted whoever had the
    // focus.
    if (msg->message == WM_CHAR) {
        RedrawPanel();
    }
    return taken;
}

// --- timers ---

void CTableView::OnTimer(UINT_PTR id) {
    switch (id) {
    case IDI_PEEK:
        OnPeekTimer();
        return;
    case IDI_DEAL:
        OnDealTimer();
        return;
    case IDI_ACTION:
        m_actionChair = NO_CHAIR;
        m_action = 0;
        InvalidGameView(0, 0, 0, 0);
        return;
    case IDI_CHIPS:
        if (StepChips()) {
            InvalidGameView(0, 0, 0, 0);
        }
        return;
    default:
        CTovrelViewGDI::OnTimer(id);
    }
}

void CTableView::ResetGameView() {
    CTovrelViewGDI::ResetGameView();
    KillTimer(IDI_PEEK);
    KillTimer(IDI_DEAL);
    KillTimer(IDI_ACTION);
    m_cellScore = 0;
    m_showHandTotal = 0;
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        m_shownScore[chair] = m_rolledAmount[chair] = m_scoreChange[chair] = m_currentScore[chair] = 0;
        m_tableScore[chair] = m_endScoreShown[chair] = m_endScoreTarget[chair] = 0;
        m_stackAmount[chair] = 0;
        m_cardControl[chair].SetCards(nullptr, 0);
    }
    m_flightX = m_dealerPoint.x;
    m_flightY = m_dealerPoint.y;
    m_flightSteps = 0;
    m_dealQueue.RemoveAll();
    m_actionChair = NO_CHAIR;
    m_action = 0;
    // The view can be reset before its windows exist. The start button is created last, so its
    // handle vouches for the panel's buttons as well.
    if (m_btStart.GetSafeHwnd() != nullptr) {
        m_btStart.ShowWindow(SW_HIDE);
        m_addScoreControl.ShowControl(false);
        m_addScoreControl.m_btFollow.EnableWindow(FALSE);
        m_addScoreControl.m_btAdd.EnableWindow(FALSE);
        m_addScoreControl.m_btShowHand.EnableWindow(FALSE);
    }
    m_potAmount = 0;
    m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed = 0;
    m_cardControl[OWN_VIEW_CHAIR].m_holeShown = 0;
    FreeAllChips();
}

// --- chips ---

CPoint CTableView::SeatPoint(WORD chair) const {
    return CPoint(m_ptAvatar[chair].x + 25, m_ptAvatar[chair].y + 25);
}

INT64 CTableView::TableTotal() const {
    INT64 total = m_potAmount;
    for (const INT64 stack : m_stackAmount) {
        total = SaturatingAdd(total, stack);
    }
    return total;
}

CPoint CTableView::RandomPotPoint() const {
    // At least 1, because the remainder below would divide by zero while the pot rectangle is
    // still empty before the first layout.
    const int height = std::max(m_potRect.Height(), 1);
    const int width = std::max(m_potRect.Width(), 1);
    const int y = m_potRect.top + std::rand() % height;
    const int x = m_potRect.left + std::rand() % width;
    return CPoint(x, y);
}

void CTableView::AddChip(ChipList& list, const ChipShare& share, WORD chair, int steps, double startX,
                         double startY, double endX, double endY, bool decelerating) {
    ChipMotion& chip = list.Add();
    chip.SetMotion(share.kind, chair, steps, startX, startY, endX, endY, decelerating);
    chip.m_value = share.value;
}

void CTableView::FreeAllChips() {
    m_chipsToSeat.RemoveAll();
    m_chipsInPot.RemoveAll();
    m_chipsToWinner.RemoveAll();
}

// Sends chips from the seat straight into the pot, past the seat's stack. Only the moving pictures
// are added: neither the stack nor m_potAmount changes here.
void CTableView::AddSeatChips(INT64 amount, WORD chair) {
    if (!IsSeat(chair) || amount <= 0) {
        return;
    }
    const CPoint seat = SeatPoint(chair);
    for (const ChipShare& share : SplitAmount(amount)) {
        const CPoint pot = RandomPotPoint();
        AddChip(m_chipsInPot, share, chair, ANTE_STEPS, seat.x, seat.y, pot.x, pot.y, true);
    }
}

void CTableView::SetSeatChips(INT64 amount, WORD chair) {
    if (!IsSeat(chair)) {
        return;
    }
    if (amount == 0) {
        m_stackAmount[chair] = 0;
        return;
    }
    // What has landed and what is still on its way both count, so a second bet before the first one
    // landed sends only the increase.
    INT64 underway = m_stackAmount[chair];
    for (int i = 0; i < m_chipsToSeat.GetCount(); ++i) {
        if (m_chipsToSeat.At(i).m_chair == chair) {
            underway = SaturatingAdd(underway, m_chipsToSeat.At(i).m_value);
        }
    }
    // The amount is the seat's whole bet, not an addition. With 300 on the stack and 200 in
    // flight, a bet of 800 sends 300 more; one of 500 or less sends nothing. Only an amount of 0
    // takes the stack away.
    const INT64 increase = SaturatingSub(amount, underway);
    if (increase <= 0) {
        return;
    }
    const CPoint seat = SeatPoint(chair);
    const CPoint stack = m_stackPoint[chair];
    int offset = 0;
    for (const ChipShare& share : SplitAmount(increase)) {
        AddChip(m_chipsToSeat, share, chair, BET_STEPS, seat.x, seat.y - offset, stack.x, stack.y - offset,
                false);
        // Each chip flies 5 pixels above the one before, so they arrive as a pile; from 30 on the
        // remaining chips share one height.
        if (offset < CHIP_OFFSET_LIMIT) {
            offset += CHIP_OFFSET_STEP;
        }
    }
}

void CTableView::CollectChips(INT64 amount, WORD chair) {
    if (chair > POT_CHAIR) {
        return;
    }
    INT64 rest = amount;
    for (int i = 0; i < m_chipsToSeat.GetCount();) {
        ChipMotion& flying = m_chipsToSeat.At(i);
        if (flying.m_chair != chair) {
            ++i;
            continue;
        }
        const CPoint pot = RandomPotPoint();
        // A chip caught in flight turns towards the pot from where it is, and its value comes off
        // the rest. With 500 to collect and 200 in the air, the loop below starts 300 from the
        // stack.
        AddChip(m_chipsInPot, ChipShare{flying.m_kind, flying.m_value}, chair, COLLECT_STEPS,
                flying.m_currentX, flying.m_currentY, pot.x, pot.y, true);
        rest = SaturatingSub(rest, flying.m_value);
        // The next chip moves into this index, so the index does not advance.
        m_chipsToSeat.RemoveAt(i);
    }
    int offset = 0;
    for (const ChipShare& share : SplitAmount(rest)) {
        const CPoint pot = RandomPotPoint();
        if (chair == POT_CHAIR) {
            // Chips for the pot itself belong to no seat: start and end are the same point and
            // there are no steps, so they simply lie there.
            AddChip(m_chipsInPot, share, chair, 0, pot.x, pot.y, pot.x, pot.y, false);
            continue;
        }
        const CPoint stack = m_stackPoint[chair];
        AddChip(m_chipsInPot, share, chair, COLLECT_STEPS, stack.x, stack.y - offset, pot.x, pot.y, true);
        if (offset < CHIP_OFFSET_LIMIT) {
            offset += CHIP_OFFSET_STEP;
        }
    }
}

void CTableView::MovePotToWinner(WORD chair) {
    if (!IsSeat(chair) || m_chipsInPot.IsEmpty()) {
        return;
    }
    // One chip is enough: once the winner's list holds something, StepChips draws in the rest of
    // the pot, the chips still flying to seats and the stacks.
    TakeToWinner(m_chipsInPot, 1, chair);
}

// The first count chips of the list fly from where they are to the winner's seat.
void CTableView::TakeToWinner(ChipList& list, int count, WORD winner) {
    const CPoint seat = SeatPoint(winner);
    for (int i = 0; i < count && !list.IsEmpty(); ++i) {
        const ChipMotion& chip = list.At(0);
        // The chip's values are handed over before it is removed, because the reference points
        // into the list it is taken from. It starts where it is now, even in mid-flight.
        AddChip(m_chipsToWinner, ChipShare{chip.m_kind, chip.m_value}, winner, WINNER_STEPS, chip.m_currentX,
                chip.m_currentY, seat.x, seat.y, false);
        list.RemoveAt(0);
    }
}

void CTableView::SendStacksToWinner(WORD winner) {
    const CPoint seat = SeatPoint(winner);
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        if (m_stackAmount[chair] <= 0) {
            continue;
        }
        const CPoint stack = m_stackPoint[chair];
        int offset = 0;
        for (const ChipShare& share : SplitAmount(m_stackAmount[chair])) {
            AddChip(m_chipsToWinner, share, winner, WINNER_STEPS, stack.x, stack.y - offset, seat.x,
                    seat.y - offset, false);
            // The chip just added is the last in the list. Offsets 0 to 25 are visible, which
            // makes six chips; those beyond fly unseen but still carry their value to the winner's
            // score.
            m_chipsToWinner.At(m_chipsToWinner.GetCount() - 1).m_visible = offset < CHIP_OFFSET_LIMIT ? 1 : 0;
            offset += CHIP_OFFSET_STEP;
        }
        // Cleared at once, because StepChips calls this at every tick of the transfer and would
        // otherwise send the same stack again.
        m_stackAmount[chair] = 0;
    }
}

void CTableView::ChipArrived(const ChipMotion& chip) {
    const WORD winner = chip.m_chair;
    m_shownScore[winner] = SaturatingAdd(m_shownScore[winner], chip.m_value);
    const INT64 change = m_scoreChange[winner];
    if (change > 0) {
        // Capped at the change, so the fraction used for the end scores never exceeds one, even if
        // the chips are worth more than the winner gained.
        m_rolledAmount[winner] = std::min(SaturatingAdd(m_rolledAmount[winner], chip.m_value), change);
    }
    // Until the frame has reported the winner's new score there is nothing to scale by: the end scores
    // wait for the end of the transfer.
    if (change == 0) {
        return;
    }
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        // Each seat's end score follows the winner's progress: with 250 of 1000 rolled, a target
        // of -400 shows -100. Seats without a score change wait for FinishScoreRoll.
        if (m_scoreChange[chair] != 0 && m_endScoreTarget[chair] != 0) {
            m_endScoreShown[chair] = ScaledEndScore(m_endScoreTarget[chair], m_rolledAmount[winner], change);
        }
    }
}

// Puts the exact figures in place of the rolled ones, which may be off through integer division or
// because the chips' sum differs from the reported change.
void CTableView::FinishScoreRoll() {
    for (WORD chair = 0; chair < VIEW_CHAIRS; ++chair) {
        m_shownScore[chair] = m_currentScore[chair];
        m_endScoreShown[chair] = m_endScoreTarget[chair];
    }
}

bool CTableView::StepChips() {
    bool changed = false;
    for (int i = 0; i < m_chipsInPot.GetCount(); ++i) {
        // Step stands first so that every chip moves; with changed first, the chips after the
        // first moving one would be skipped.
        changed = m_chipsInPot.At(i).Step() || changed;
    }
    for (int i = 0; i < m_chipsToSeat.GetCount();) {
        ChipMotion& chip = m_chipsToSeat.At(i);
        if (chip.Step()) {
            changed = true;
            ++i;
            continue;
        }
        if (IsSeat(chip.m_chair)) {
            // A chip that has finished its flight becomes part of the seat's stack amount and
            // leaves the list, so from here on it exists only as a number.
            m_stackAmount[chip.m_chair] = SaturatingAdd(m_stackAmount[chip.m_chair], chip.m_value);
        }
        m_chipsToSeat.RemoveAt(i);
        changed = true;
    }
    // Everything below belongs to the transfer to the winner, which lasts as long as this list
    // holds a chip.
    if (m_chipsToWinner.IsEmpty()) {
        return changed;
    }
    const WORD winner = m_chipsToWinner.At(0).m_chair;
    if (!m_chipsInPot.IsEmpty()) {
        // A fifth of what is left goes per tick, and at least one chip, so the pot empties in a
        // stream and does come to an end: 12 chips leave as 2, 2 and then one at a time.
        TakeToWinner(m_chipsInPot, std::max(m_chipsInPot.GetCount() / 5, 1), winner);
    }
    if (!m_chipsToSeat.IsEmpty()) {
        TakeToWinner(m_chipsToSeat, std::max(m_chipsToSeat.GetCount() / 5, 1), winner);
    }
    SendStacksToWinner(winner);
    for (int i = 0; i < m_chipsToWinner.GetCount();) {
        ChipMotion& chip = m_chipsToWinner.At(i);
        if (chip.Step()) {
            ++i;
        } else {
            // The arrival is booked before the removal, since the chip is a reference into the
            // list.
            ChipArrived(chip);
            m_chipsToWinner.RemoveAt(i);
        }
        changed = true;
    }
    // The last chip has come in, so the exact scores replace the rolled ones.
    if (m_chipsToWinner.IsEmpty()) {
        FinishScoreRoll();
    }
    return changed;
}

} // namespace Jorvale
