// The table's drawing, in the order the layers lie on each other.
#include "CTableView.h"

namespace Ivrenna {

namespace {

// The colour TransDrawImage leaves out of the avatar and name plate pictures.
constexpr COLORREF KEY = RGB(255, 0, 255);
constexpr COLORREF CLOCK_TEXT = RGB(0, 250, 0);
constexpr COLORREF IDLE_TEXT = RGB(0, 220, 0);
constexpr COLORREF NAME_TEXT = RGB(255, 255, 255);
constexpr COLORREF SCORE_TEXT = RGB(255, 255, 4);
constexpr int ARROW_FRAMES = 8;

// Where the clock arrow sits around a seat's clock: the offset goes from the clock point to the
// middle of the arrow frame.
struct ArrowPlace {
    int frame; // -1: (seat + 2) mod 8
    int dx;
    int dy;
};
// Indexed by view seat. Seat 7 takes frame (7 + 2) mod 8 = 1 by the rule, while seat 3 is fixed at
// 6 where the rule would give 5.
constexpr ArrowPlace ARROW_PLACES[SEAT_COUNT] = {
    {-1, 0, 25},   {-1, 0, 25},  {-1, -40, 0}, {6, -10, -45},
    {6, -10, -45}, {-1, 0, -45}, {-1, 35, 5},  {-1, 10, 25},
};

} // namespace

void CTableView::DrawTableView(CDC* dc, int width, int height) {
    DrawViewImage(dc, m_background, 0);
    DrawViewImage(dc, m_centre, 1);
    (void)width;
    (void)height;
    if (m_tableKnown == 0) {
        return;
    }
    // A pass of its own, so that no avatar covers the cards or chips of a neighbouring seat. Both
    // the column of the sheet and the position follow the view seat, not the chair; gender 2 picks
    // the second row and the second set of points.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        IClientUserItem* user = GetClientUserItem(m_viewSeat[chair]);
        if (user != nullptr) {
            const WORD seat = m_viewSeat[chair];
            const int cellWidth = m_avatars.GetWidth() / SEAT_COUNT;
            const int cellHeight = m_avatars.GetHeight() / 2;
            const int row = user->GetUserGender() == 2 ? 1 : 0;
            const CPoint at = m_ptAvatarSet[row][seat];
            m_avatars.TransDrawImage(dc, at.x, at.y, cellWidth, cellHeight, seat * cellWidth,
                                     row * cellHeight, KEY);
        }
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (IClientUserItem* user = GetClientUserItem(m_viewSeat[chair])) {
            DrawSeat(dc, chair, user);
        }
    }
    // No user is looked up here, so whatever a chair's control holds is drawn even when the seat
    // is empty.
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_cardControl[chair].Draw(dc, m_blinkOn != 0);
    }
    m_boardControl.Draw(dc, m_blinkOn != 0);
    if (m_potChips > 0) {
        m_potChipControl.Draw(dc, m_ptPot.x, m_ptPot.y, true, true, m_bankerChair);
    }
    // Flights pass over the cards and the pot but under the name plates, which are drawn after
    // them.
    DrawFlights(dc);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (IClientUserItem* user = GetClientUserItem(m_viewSeat[chair])) {
            DrawNamePlate(dc, chair, user);
        }
    }
    if (m_lookonSeat != INVALID_CHAIR) {
        ShowSeatButtons();
    }
}

void CTableView::DrawSeat(CDC* dc, WORD chair, IClientUserItem* user) {
    const WORD seat = m_viewSeat[chair];
    const WORD seconds = GetUserClock(seat);
    dc->SetTextColor(seconds > 0 ? CLOCK_TEXT : IDLE_TEXT);
    const bool ready = user->GetUserStatus() == US_READY;
    if (ready) {
        DrawUserReady(dc, m_ptReady[seat].x, m_ptReady[seat].y);
    }
    if (seconds > 0) {
        DrawUserClock(dc, m_ptClock[seat].x, m_ptClock[seat].y, seconds);
        // Drawn on even seconds only, so the arrow blinks as the clock counts down: there at 10,
        // gone at 9.
        if (seconds % 2 == 0) {
            DrawClockArrow(dc, seat);
        }
    }
    if (chair == m_bankerChair) {
        m_dealerMark.DrawImage(dc, m_ptDealer[seat].x - m_dealerMark.GetWidth() / 2,
                               m_ptDealer[seat].y - m_dealerMark.GetHeight() / 2);
    }
    // A player who is ready for the next hand shows the ready mark instead of card backs.
    if (!ready) {
        m_smallCardControl[chair].Draw(dc);
    }
    // LandChips raises this total on arrival, so chips on their way here show only as a flight
    // until then.
    if (m_streetChips[chair] > 0) {
        m_seatChips[chair].Draw(dc, m_ptTableChips[seat].x, m_ptTableChips[seat].y, true, false, 0);
    }
}

void CTableView::DrawClockArrow(CDC* dc, WORD seat) {
    const ArrowPlace& place = ARROW_PLACES[seat];
    const int frame = place.frame >= 0 ? place.frame : (seat + 2) % ARROW_FRAMES;
    const int frameWidth = m_clockArrow.GetWidth() / ARROW_FRAMES;
    const int frameHeight = m_clockArrow.GetHeight();
    const int x = m_ptClock[seat].x + place.dx - frameWidth / 2;
    const int y = m_ptClock[seat].y + place.dy - frameHeight / 2;
    m_clockArrow.DrawImage(dc, x, y, frameWidth, frameHeight, frame * frameWidth, 0);
}

void CTableView::DrawFlights(CDC* dc) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const ChipFlight& flight = m_chipFlights[chair];
        if (flight.amount > 0) {
            m_flyingChips[chair].Draw(dc, flight.currentX, flight.currentY, true, false, 0);
        }
    }
    // Only the head of each queue is drawn; the cards behind it stay unseen until their turn.
    // DrawCardAt gets no card value, so a flying card does not give away its face.
    for (const CDynamicArray<CardFlight>& queue : m_cardQueues) {
        if (queue.GetCount() > 0 && queue[0].steps > 0) {
            CSmallCardControl::DrawCardAt(dc, queue[0].currentX, queue[0].currentY);
        }
    }
}

void CTableView::DrawNamePlate(CDC* dc, WORD chair, IClientUserItem* user) {
    const WORD seat = m_viewSeat[chair];
    const CPoint at = m_ptNamePlate[seat];
    const int plateWidth = m_namePlates.GetWidth() / SEAT_COUNT;
    m_namePlates.TransDrawImage(dc, at.x, at.y, plateWidth, m_namePlates.GetHeight(), seat * plateWidth, 0,
                                KEY);
    // The name and score boxes overlap by 10 pixels, but both texts are centred vertically, which
    // puts their middles at 15 and 35 below the plate's top.
    CRect nameRect(at.x, at.y, at.x + 103, at.y + 30);
    m_textFont.DrawTextW(dc, user->GetNickName(), &nameRect, NAME_TEXT,
                         DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

    const INT64 handTotal = m_handTotal[chair];
    INT64 score = user->GetUserScore();
    // While the start button is hidden, the chips bet in this hand are taken off the score: 1000
    // with 300 bet shows 700. If the bet exceeds the score, as with 200 and 300, the full 200 is
    // shown rather than a negative number.
    if (!m_btStart.IsWindowVisible() && handTotal > 0) {
        const INT64 left = SaturatingSub(score, handTotal);
        score = left < 0 ? score : left;
    }
    WCHAR text[SCORE_TEXT_LENGTH] = {};
    FormatScore(score, text);
    CRect scoreRect(at.x, at.y + 20, at.x + 108, at.y + 50);
    m_textFont.DrawTextW(dc, text, &scoreRect, SCORE_TEXT,
                         DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// Runs during painting, so a button is touched only when its visibility differs from what the seat
// needs; a table where nobody comes or goes causes no window changes.
void CTableView::ShowSeatButtons() {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const WORD seat = m_viewSeat[chair];
        const bool empty = GetClientUserItem(seat) == nullptr;
        // IsWindowVisible returns a BOOL, so it is reduced to a bool before the comparison with
        // empty.
        if ((m_btSeat[seat].IsWindowVisible() != FALSE) != empty) {
            m_btSeat[seat].ShowWindow(empty ? SW_SHOW : SW_HIDE);
        }
    }
}

} // namespace Ivrenna
