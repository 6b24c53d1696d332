// The table view's drawing, back to front.
#include "CTableView.h"

#include "CTableViewPictures.h"
#include "Mahjong/CTileResource.h"
#include "classlib/CFont.h"
#include "classlib/CString.h"

namespace Mennick {

using namespace Mahjong;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr CPoint kCellScorePlate{5, 5};
constexpr CPoint kCellScoreText{61, 17};
constexpr BYTE kOutCardAlpha = 180;
constexpr CPoint kOutCardTile{15, 13};
constexpr CPoint kActionOffset{54, 42};
constexpr int kDiscardPromptDy = 215;
constexpr int kWaitingPromptFromBottom = 145;
constexpr int kClockLift = 24; // the clock stands lower while a seat's turn runs

// Picks the animation row for an action mask by testing bits from the highest rank down, so a mask
// holding both ACTION_WIN and ACTION_KONG gives row 4, not 2. A mask with none of the tested bits
// falls to row 0, and row 3 is never returned.
int ActionRow(BYTE action) {
    if ((action & 0x80) != 0) {
        return 5;
    }
    if ((action & ACTION_WIN) != 0) {
        return 4;
    }
    if ((action & ACTION_KONG) != 0) {
        return 2;
    }
    if ((action & ACTION_PUNG) != 0) {
        return 1;
    }
    return 0;
}

} // namespace

void CTableView::SelectFont(CDC* dc) {
    dc->SelectObject(&m_pictures->font);
}

// Paints the whole view in painter's order: whatever is drawn later covers what came before, so
// moving a call changes what hides what. The result cards cover the table, and the kong amounts go
// last so that they stay readable above the cards. A null context draws nothing.
void CTableView::DrawTableView(CDC* dc, int width, int height) {
    if (dc == nullptr) {
        return;
    }
    const int c = width / 2;
    const int d = height / 2;
    dc->SetBkMode(TRANSPARENT);
    // Must come before DrawCellScore, because DrawCentredText measures whichever font is selected
    // in the context.
    SelectFont(dc);
    DrawBackground(dc, width, height);
    DrawCellScore(dc);
    DrawSeatUsers(dc, c, d);
    DrawWinds(dc);
    DrawTileControls(dc);
    DrawPrompts(dc, c, d, height);
    DrawOutCards(dc);
    DrawDiscardArrow(dc);
    SelectFont(dc);
    for (CResultCard& card : m_resultCard) {
        card.DrawResultCard(dc);
    }
    SelectFont(dc);
    DrawKongScore(dc);
}

// Composes the two background pictures into the cache only when the size differs from the cached
// one; other paints are a single copy. Anything that changes with play must not be drawn here,
// since it would stay frozen until the next resize.
void CTableView::DrawBackground(CDC* dc, int width, int height) {
    CBackgroundCache& cache = m_pictures->background;
    if (!cache.Fits(width, height)) {
        CDC* back = cache.Prepare(dc, width, height);
        // Without a cache bitmap the pictures go straight to the target. The cache stays invalid,
        // so the next paint tries again.
        if (back == nullptr) {
            DrawViewImage(dc, m_pictures->viewBack, 0);
            DrawViewImage(dc, m_pictures->viewCentre, 1);
            return;
        }
        DrawViewImage(back, m_pictures->viewBack, 0);
        DrawViewImage(back, m_pictures->viewCentre, 1);
    }
    cache.Draw(dc);
}

void CTableView::DrawCellScore(CDC* dc) {
    m_pictures->cellScore.DrawImage(dc, kCellScorePlate.x, kCellScorePlate.y);
    CString score;
    score.Format(u"%I64d", m_cellScore);
    DrawCentredText(dc, m_pictures->cellScoreText, score, kWhite, kBlack, kCellScoreText.x, kCellScoreText.y);
}

void CTableView::DrawCentredText(CDC* dc, COutlinedLabel& label, LPCWSTR text, COLORREF textColour,
                                 COLORREF outlineColour, int x, int y) {
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    const int length = static_cast<int>(std::char_traits<char16_t>::length(text));
    label.Draw(dc, text, textColour, outlineColour, x - metrics.tmAveCharWidth * length / 2,
               y - metrics.tmHeight / 2);
}

// Draws what belongs to a seated player. A seat without a user is skipped whole, so its badge,
// clock and trustee mark do not show either, even when their values are set.
void CTableView::DrawSeatUsers(CDC* dc, int c, int d) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        IClientUserItem* user = GetClientUserItem(seat);
        if (user == nullptr) {
            continue;
        }
        m_pictures->names[seat].Draw(dc, user->GetNickName(), kWhite, kBlack, m_ptNickName[seat].x,
                                     m_ptNickName[seat].y, seat == 1);
        CBitImage& badge = m_pictures->winOrder;
        // Order 0 means no badge, and orders 1 to 4 use cells 0 to 3. With a strip 160 wide a cell
        // is 40, so order 3 reads from x = 80.
        if (m_winOrder[seat] != 0 && !badge.IsNull()) {
            const int cell = badge.GetWidth() / WIN_ORDER_CELLS;
            badge.TransDrawImage(dc, m_ptWinOrder[seat].x - cell / 2,
                                 m_ptWinOrder[seat].y - badge.GetHeight() / 2, cell, badge.GetHeight(),
                                 (m_winOrder[seat] - 1) * cell, 0, KEY_COLOUR);
        }
        if (const WORD seconds = GetUserClock(seat); seconds != 0) {
            DrawSeatClock(dc, seat, seconds, c, d);
        }
        if (user->GetUserStatus() == US_READY) {
            DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
        }
        DrawUserAvatar(dc, m_ptAvatar[seat].x, m_ptAvatar[seat].y, user);
        if (m_trustee[seat] != 0) {
            m_pictures->trustee.DrawImage(dc, m_ptTrustee[seat].x, m_ptTrustee[seat].y);
        }
    }
}

// The clock in the middle, and the arrow of the current seat (or of the clock's seat) beside it.
void CTableView::DrawSeatClock(CDC* dc, WORD seat, WORD seconds, int c, int d) {
    CPngImage& arrow = m_pictures->turnArrow;
    const int w = arrow.GetWidth() / ARROW_CELLS;
    const int h = arrow.GetHeight();
    const bool turn = m_currentSeat < SEAT_COUNT;
    // The current seat wins over the seat whose clock is running; the latter is pointed at only
    // while no valid current seat is set.
    const WORD pointed = turn ? m_currentSeat : seat;
    const int lift = turn ? kClockLift : 0;
    // The two values differ by 24, the same as kClockLift, so the side arrows drop together with
    // the clock. Change both together.
    const int side = turn ? 9 : -15;
    DrawUserClock(dc, c, d + lift, seconds);
    // Indexed by view seat: above, right, below, left. For c = 400, d = 300, w = 30, h = 40 during
    // a turn, seat 0 gets (385, 244) and seat 1 gets (430, 309).
    const CPoint at[SEAT_COUNT] = {
        {c - 15, d - 2 * h + lift}, {c + w, d + side}, {c - 15, d + h + lift}, {c - 2 * w, d + side}};
    if (!arrow.IsNull()) {
        arrow.DrawImage(dc, at[pointed].x, at[pointed].y, w, h, pointed * w, 0);
    }
}

void CTableView::DrawWinds(CDC* dc) {
    CBitImage& winds = m_pictures->userWind;
    if (m_bankerSeat >= SEAT_COUNT || winds.IsNull()) {
        return;
    }
    const int cell = winds.GetWidth() / WIND_CELLS;
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // Counts seats onward from the banker, who gets cell 0. Adding SEAT_COUNT keeps the
        // remainder from going negative: with banker 3, seat 0 gives (0 - 3 + 4) % 4 = 1.
        const int wind = (seat - m_bankerSeat + SEAT_COUNT) % SEAT_COUNT;
        winds.TransDrawImage(dc, m_ptWind[seat].x, m_ptWind[seat].y, cell, winds.GetHeight(), wind * cell, 0,
                             KEY_COLOUR);
    }
}

// The order decides how neighbouring tiles overlap, which is why the seats are not simply looped
// over. The own hand comes last and lies over everything else here.
void CTableView::DrawTileControls(CDC* dc) {
    m_userControl[0].DrawTileControl(dc);
    m_tableControl[0].DrawTileControl(dc);
    for (CWeaveTileControl& weave : m_weaveControl[0]) {
        weave.DrawTileControl(dc);
    }
    m_wallControl[0].DrawTileControl(dc);
    for (WORD seat : {1, 2, 3}) {
        m_tableControl[seat].DrawTileControl(dc);
    }
    m_userControl[1].DrawTileControl(dc);
    // Runs backwards so that a weave with a lower index covers the one after it; the other seats
    // draw theirs forwards.
    for (int i = MAX_WEAVE - 1; i >= 0; --i) {
        m_weaveControl[1][i].DrawTileControl(dc);
    }
    for (WORD seat : {2, 3}) {
        for (CWeaveTileControl& weave : m_weaveControl[seat]) {
            weave.DrawTileControl(dc);
        }
    }
    for (WORD seat : {0, 1, 3, 2}) {
        m_discardControl[seat].DrawTileControl(dc);
    }
    for (WORD seat : {3, 1, 2}) {
        m_wallControl[seat].DrawTileControl(dc);
    }
    // Index 2 is the left seat, view seat 3, as UserControlOf maps it.
    m_userControl[2].DrawTileControl(dc);
    m_handControl.DrawTileControl(dc);
}

void CTableView::DrawPrompts(CDC* dc, int c, int d, int h) {
    if (m_discardPrompt != 0) {
        CBitImage& prompt = m_pictures->outCardTip;
        prompt.TransDrawImage(dc, c - prompt.GetWidth() / 2, d + kDiscardPromptDy, KEY_COLOUR);
    }
    if (m_waitingPrompt != 0) {
        CBitImage& prompt = m_pictures->waitTip;
        prompt.TransDrawImage(dc, c - prompt.GetWidth() / 2, h - kWaitingPromptFromBottom, KEY_COLOUR);
    }
}

// Shows at most one thing per seat: an action hides the enlarged discard. A seat whose action is
// set while the animation is stopped shows neither. NO_SEAT matches no seat, so it shows no
// discard.
void CTableView::DrawOutCards(CDC* dc) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const BYTE action = m_userAction[seat];
        if (seat != m_outCardSeat && action == 0) {
            continue;
        }
        const CPoint at = OutCardPoint(seat);
        if (action == 0) {
            CBitImage& frame = m_pictures->outCardFrame;
            frame.BlendDrawImage(dc, at.x, at.y, frame.GetWidth(), frame.GetHeight(), 0, 0, KEY_COLOUR,
                                 kOutCardAlpha);
            g_TileResource.HandStrip().DrawTile(dc, m_outCardTile, at.x + kOutCardTile.x,
                                                at.y + kOutCardTile.y);
        } else if (m_actionRunning != 0) {
            CPngImage& animation = m_pictures->actionAnimation;
            const int w = animation.GetWidth() / ACTION_COLUMNS;
            const int h = animation.GetHeight() / ACTION_ROWS;
            // Columns are frames and rows are kinds of action. With a 1200 by 600 picture the
            // cells are 100 by 100, so frame 5 of a win reads from (500, 400).
            animation.DrawImage(dc, at.x - w / 2 + kActionOffset.x, at.y - h / 2 + kActionOffset.y, w, h,
                                (m_actionFrame % ACTION_COLUMNS) * w, ActionRow(action) * h);
        }
    }
}

void CTableView::DrawDiscardArrow(CDC* dc) {
    CPngImage& arrow = m_pictures->discardArrow;
    if (m_discardSeat >= SEAT_COUNT || arrow.IsNull()) {
        return;
    }
    const int cell = arrow.GetWidth() / DISC_FRAMES;
    const CPoint anchor = m_discardControl[m_discardSeat].GetLastDiscardPos();
    // Centres the arrow over the last discard's position with its lower edge on it. The frame must
    // stay below DISC_FRAMES, or the source lies outside the strip.
    arrow.DrawImage(dc, anchor.x - cell / 2, anchor.y - arrow.GetHeight(), cell, arrow.GetHeight(),
                    m_discardFrame * cell, 0);
}

void CTableView::DrawKongScore(CDC* dc) {
    if (m_kongSeat >= SEAT_COUNT) {
        return;
    }
    CPngImage& picture = m_kongConcealed != 0 ? m_pictures->concealedKong : m_pictures->exposedKong;
    const int cell = picture.GetWidth() / KONG_FRAMES;
    picture.DrawImage(dc, m_ptKong[m_kongSeat].x, m_ptKong[m_kongSeat].y, cell, picture.GetHeight(),
                      m_kongFrame * cell, 0);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // A zero amount takes the lost strip too, and DrawNumber prints it as "+0".
        CPngImage& digits = m_kongAmount[seat] > 0 ? m_pictures->numberWin : m_pictures->numberLost;
        // The amounts climb with the tick count while the kong picture stays put: at tick 10 they
        // stand 30 pixels higher.
        const int y = m_ptKong[seat].y - digits.GetHeight() / 2 - KONG_RISE * m_kongTicks;
        DrawNumber(dc, digits, m_kongAmount[seat], m_ptKong[seat].x, y, true);
    }
}

void CTableView::DrawNumber(CDC* dc, CPngImage& strip, INT64 value, int x, int y, bool centred) {
    if (strip.IsNull()) {
        return;
    }
    CString text;
    // The plus flag forces a sign for zero and positive values too, so index 0 is always the sign
    // and the digits start at 1.
    text.Format(u"%+I64d", value);
    const int cell = strip.GetWidth() / NUMBER_CELLS;
    const int height = strip.GetHeight();
    if (centred) {
        // The length includes the sign: "+123" in cells of 10 starts 20 pixels left of x.
        x -= cell * text.GetLength() / 2;
    }
    strip.DrawImage(dc, x, y, cell, height, (value < 0 ? 1 : 0) * cell, 0);
    // Digit n sits in cell n + 2, behind the two signs. For -50 the cells drawn are 1, 7 and 2.
    for (int i = 1; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        x += cell;
        strip.DrawImage(dc, x, y, cell, height, (text[i] - u'0' + 2) * cell, 0);
    }
}

} // namespace Mennick
