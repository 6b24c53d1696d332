/*
 * Builds the table's windows, buttons and pictures, arranges them around the centre of the client
 * area and holds the values shown for each chair. OnCreate makes the windows and loads the
 * pictures; LayoutControls depends on both, as it reads their sizes. Button clicks leave through
 * OnCommand as engine messages, and new values come back through the setters. ResetGameView
 * returns the view to an empty table.
 */
#include "CTableView.h"

#include "classlib/CWinApp.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>

namespace Ivrenna {

namespace {

constexpr UINT IDB_CENTRE = 147;
constexpr UINT IDB_AVATARS = 148;
constexpr UINT IDB_START = 152;
constexpr UINT IDB_LEAVE = 153;
constexpr UINT IDB_ADD_SCORE = 155;
constexpr UINT IDB_GIVE_UP = 156;
constexpr UINT IDB_SHOW_HAND = 157;
constexpr UINT IDB_FOLLOW = 159;
constexpr UINT IDB_PASS = 172;
constexpr UINT IDB_UNUSED = 174;
constexpr UINT IDB_NAME_PLATES = 187;
constexpr UINT IDB_SEAT = 189;
constexpr UINT IDB_SHOW_CARDS = 192;
constexpr UINT IDB_BACKGROUND = 197;

// A seat's points as offsets from the table's centre. Seats 0 to 3 lie on the right, clockwise from
// the top; seats 7 to 4 mirror them on the left. Boxes are given by their centres.
struct SeatOffsets {
    CPoint cardAnchor; // centre x, top y of the hole cards; also where its bets start
    CPoint namePlate;  // centre of the 110 x 50 plate
    CPoint avatar;     // centre of the avatar, its clock and its seat button
    CPoint smallCards; // centre of the card backs
    CPoint tableChips; // foot of the seat's chip stack
    CPoint dealer;     // centre of the dealer mark
};
constexpr SeatOffsets RIGHT_SEATS[4] = {
    {{90, -254}, {95, -325}, {200, -322}, {150, -230}, {60, -93}, {165, -178}},
    {{315, -245}, {440, -155}, {440, -210}, {383, -230}, {230, -100}, {370, -190}},
    {{315, 0}, {440, 85}, {440, 30}, {383, 15}, {230, 40}, {370, 45}},
    {{70, 116}, {131, 246}, {230, 250}, {150, 140}, {44, 94}, {150, 185}},
};
constexpr int NAME_PLATE_WIDTH = 110;
constexpr int NAME_PLATE_HEIGHT = 50;

// Only x changes sign, so a mirrored seat stays at the same height.
CSize Mirrored(CPoint offset) {
    return CSize(-offset.x, offset.y);
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView() = default;

CTableView::~CTableView() = default;

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    // The child windows below need this window as their parent, so a failed base creation ends the
    // work here with -1.
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    m_gameScoreWindow.Create(IDD_GAME_SCORE, this);
    m_messageDialog.Create(IDD_MESSAGE, this);
    // The control starts hidden and without size; LayoutControls later gives it a base point.
    m_addScoreControl.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                             IDC_ADD_SCORE_CONTROL);
    m_addScoreControl.ShowWindow(SW_HIDE);
    CreateButtons();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_cardControl[chair].SetFaceUp(true);
        m_smallCardControl[chair].SetSpacing(5, 0, 0);
    }
    m_boardControl.SetFaceUp(true);
    m_boardControl.SetSpacing(67, 0, 0);
    // The avatar picture has to be loaded before the first layout, because LayoutSeats takes the
    // avatar's size from it.
    LoadPictures();
    m_font.CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, u"Arial");
    m_textFont.CreateFontW(this, u"Arial", 15, FW_NORMAL);
    return 0;
}

void CTableView::CreateButtons() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    struct ButtonSpec {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    };
    // A new button needs a row here, a route in OnCommand and a place in LayoutButtons.
    const ButtonSpec buttons[] = {
        {&m_btStart, IDC_START, IDB_START},
        {&m_btLeave, IDC_LEAVE, IDB_LEAVE},
        {&m_btAddScore, IDC_ADD_SCORE, IDB_ADD_SCORE},
        {&m_btGiveUp, IDC_GIVE_UP, IDB_GIVE_UP},
        {&m_btShowHand, IDC_SHOW_HAND, IDB_SHOW_HAND},
        {&m_btFollow, IDC_FOLLOW, IDB_FOLLOW},
        {&m_btPass, IDC_PASS, IDB_PASS},
        {&m_btAutoStart, IDC_AUTO_START, IDB_AUTO_START_OFF},
        {&m_btShowCards, IDC_SHOW_CARDS, IDB_SHOW_CARDS},
    };
    const CRect empty(0, 0, 0, 0);
    for (const ButtonSpec& spec : buttons) {
        // Buttons are created empty and without WS_VISIBLE. LayoutButtons moves them but never
        // sizes them; it reads whatever size the window has by then.
        spec.button->Create(u"", WS_CHILD, empty, this, spec.id);
        spec.button->SetButtonImage(spec.bitmap, instance, false, false);
        spec.button->ShowWindow(SW_HIDE);
    }
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        // Seat buttons have consecutive ids, which OnCommand turns back into a seat by
        // subtraction: IDC_SEAT_FIRST + 3 is seat 3.
        m_btSeat[seat].Create(u"", WS_CHILD, empty, this, IDC_SEAT_FIRST + seat);
        m_btSeat[seat].SetButtonImage(IDB_SEAT, instance, false, false);
        m_btSeat[seat].ShowWindow(SW_HIDE);
    }
}

void CTableView::LoadPictures() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_background.LoadFromResource(instance, IDB_BACKGROUND);
    m_centre.LoadFromResource(instance, IDB_CENTRE);
    m_avatars.LoadFromResource(instance, IDB_AVATARS);
    m_namePlates.LoadFromResource(instance, IDB_NAME_PLATES);
    m_unusedPicture.LoadFromResource(instance, IDB_UNUSED);
    m_dealerMark.LoadImageW(instance, u"PNG_D");
    m_clockArrow.LoadImageW(instance, u"TIME_ARROWHEAD");
    m_cardSheet.LoadImageW(instance, u"PNG_CARD");
    // The small card picture is shared, so one call serves every chair.
    CSmallCardControl::LoadImages();
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_cardControl[chair].LoadImages(this);
        m_seatChips[chair].LoadImages(this);
        m_flyingChips[chair].LoadImages(this);
    }
    m_boardControl.LoadImages(this);
    m_potChipControl.LoadImages(this);
}

BOOL CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word holds the control's id; the high word carries the notification code and is
    // ignored here.
    const UINT id = LOWORD(wParam);
    struct Route {
        UINT id;
        UINT message;
    };
    static constexpr Route ROUTES[] = {
        {IDC_START, IDM_START},     {IDC_LEAVE, IDM_LEAVE},           {IDC_ADD_SCORE, IDM_SHOW_ADD_SCORE},
        {IDC_GIVE_UP, IDM_GIVE_UP}, {IDC_SHOW_HAND, IDM_SHOW_HAND},   {IDC_FOLLOW, IDM_FOLLOW},
        {IDC_PASS, IDM_PASS_SCORE}, {IDC_AUTO_START, IDM_AUTO_START}, {IDC_SHOW_CARDS, IDM_SHOW_CARDS},
    };
    // The view does not act on a click itself: it passes the matching message to the engine and
    // returns TRUE to end the handling.
    for (const Route& route : ROUTES) {
        if (route.id == id) {
            SendEngineMessage(route.message, 0, 0);
            return TRUE;
        }
    }
    // The seat number travels as the message's first parameter, so all seat buttons share one
    // message.
    if (id >= IDC_SEAT_FIRST && id < IDC_SEAT_FIRST + SEAT_COUNT) {
        SendEngineMessage(IDM_SEAT_BUTTON, id - IDC_SEAT_FIRST, 0);
        return TRUE;
    }
    return CTovrelViewGDI::OnCommand(wParam, lParam);
}

// --- layout ---

void CTableView::LayoutControls(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    m_ptCentre = CPoint(cx, cy);
    m_ptPot = CPoint(cx, cy + 35);
    m_ptDeck = CPoint(cx - 5, cy - 155);
    m_ptBoard = CPoint(cx - 165, cy - 18);
    // The seat points must be filled before the loop below, which copies them into the card
    // controls' anchors.
    LayoutSeats(cx, cy);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // Each chair is given the seat it already has; this moves its cards to the seat's new
        // position after a resize.
        SetViewSeat(chair, m_viewSeat[chair]);
    }
    m_boardControl.SetAnchor(m_ptBoard, ALIGN_LEFT, ALIGN_CENTRE);
    LayoutButtons(width, cx, cy);
    // The layout may run while the dialog has no window, so its size is read only when there is
    // one.
    if (m_messageDialog.GetSafeHwnd() != nullptr) {
        CRect dialog;
        m_messageDialog.GetWindowRect(&dialog);
        CPoint topLeft(cx - dialog.Width() / 2, cy - 30 - dialog.Height() / 2);
        // The dialog is a popup, placed in screen coordinates, while the centre was worked out in
        // client coordinates.
        ClientToScreen(&topLeft);
        m_messageDialog.SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    m_addScoreControl.SetBasePoint(cx + 100, cy + 100);
}

void CTableView::LayoutSeats(int cx, int cy) {
    const CPoint centre(cx, cy);
    // The avatar sheet is a grid with one column per seat and two rows; the division gives the
    // size of one cell.
    const int avatarWidth = m_avatars.GetWidth() / SEAT_COUNT;
    const int avatarHeight = m_avatars.GetHeight() / 2;
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const bool right = seat < 4;
        // Seats 4 to 7 reuse the right-hand entries in reverse: seat 7 takes entry 0 and seat 4
        // entry 3.
        const SeatOffsets& offsets = RIGHT_SEATS[right ? seat : 7 - seat];
        // Seat 1 has its card anchor at cx + 315, cy - 245; its mirror, seat 6, has it at cx -
        // 315, cy - 245.
        const auto at = [&](CPoint offset) {
            return centre + (right ? CSize(offset.x, offset.y) : Mirrored(offset));
        };
        m_ptCardAnchor[seat] = at(offsets.cardAnchor);
        const CPoint plate = at(offsets.namePlate);
        // Pictures are stored by their top left corner, so half the size comes off: the plate of
        // seat 0, centred at cx + 95, cy - 325, starts at cx + 40, cy - 350.
        m_ptNamePlate[seat] = CPoint(plate.x - NAME_PLATE_WIDTH / 2, plate.y - NAME_PLATE_HEIGHT / 2);
        const CPoint avatar = at(offsets.avatar);
        m_ptAvatarSet[0][seat] = CPoint(avatar.x - avatarWidth / 2, avatar.y - avatarHeight / 2);
        // Both avatar sets hold the same points, and m_ptAvatar starts out with them.
        m_ptAvatarSet[1][seat] = m_ptAvatarSet[0][seat];
        m_ptAvatar[seat] = m_ptAvatarSet[0][seat];
        // The clock and the seat button keep the avatar's centre, not its corner; LayoutButtons
        // takes off half the button's size itself.
        m_ptClock[seat] = avatar;
        m_ptSeatButton[seat] = avatar;
        m_ptReady[seat] = m_ptCardAnchor[seat] + CSize(0, 60);
        m_ptNickName[seat] = m_ptNamePlate[seat];
        m_ptSmallCards[seat] = at(offsets.smallCards);
        m_ptTableChips[seat] = at(offsets.tableChips);
        m_ptDealer[seat] = at(offsets.dealer);
    }
}

void CTableView::LayoutButtons(int width, int cx, int cy) {
    const auto sizeOf = [](CSkinButton& button) {
        CRect rect;
        button.GetWindowRect(&rect);
        return rect.Size();
    };
    const CSize start = sizeOf(m_btStart);
    const auto place = [](CSkinButton& button, int x, int y) {
        button.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(m_btStart, width - start.cx - 10, cy - start.cy / 2 + 240);
    // The start button's height is used here as well, so the two tops lie exactly 58 pixels apart
    // whatever the height of the leave button.
    place(m_btLeave, width - sizeOf(m_btLeave).cx - 10, cy - start.cy / 2 + 298);
    place(m_btAutoStart, 10, cy + 300);
    const int row = cy + 283;
    place(m_btGiveUp, cx + 88, row);
    place(m_btShowHand, cx + 4, row);
    place(m_btShowCards, cx - 35, row);
    place(m_btAddScore, cx - 79, row);
    place(m_btFollow, cx - 163, row);
    // Pass takes the same place as follow, so the two would cover each other if both were shown.
    place(m_btPass, cx - 163, row);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const CSize size = sizeOf(m_btSeat[seat]);
        place(m_btSeat[seat], m_ptSeatButton[seat].x - size.cx / 2, m_ptSeatButton[seat].y - size.cy / 2);
    }
}

// --- setters ---

void CTableView::SetViewSeat(WORD chair, WORD seat) {
    // A chair is a player's number in the game, a seat a place on the screen. Both index arrays
    // here, so a pair with either out of range is dropped whole.
    if (chair >= GAME_PLAYER || seat >= SEAT_COUNT) {
        return;
    }
    m_viewSeat[chair] = seat;
    // The card anchor is the top of the row, centred across, while the small cards are centred
    // both ways, as the seat offsets define them.
    m_cardControl[chair].SetAnchor(m_ptCardAnchor[seat], ALIGN_CENTRE, ALIGN_LEFT);
    m_smallCardControl[chair].SetAnchor(m_ptSmallCards[seat], ALIGN_CENTRE, ALIGN_CENTRE);
    RefreshView();
}

void CTableView::SetOwnChair(WORD chair) {
    m_ownChair = chair;
    RefreshView();
}

void CTableView::SetTableKnown(bool known) {
    m_tableKnown = known ? 1 : 0;
    RefreshView();
}

void CTableView::SetLookonSeat(WORD chair) {
    m_lookonSeat = chair;
    RefreshView();
}

void CTableView::SetBankerChair(WORD chair) {
    m_bankerChair = chair;
    RefreshView();
}

void CTableView::SetStreetChips(WORD chair, INT64 amount) {
    // INVALID_CHAIR stands for all chairs here, so one call can set or clear every stack on the
    // table.
    if (chair == INVALID_CHAIR) {
        for (WORD each = 0; each < GAME_PLAYER; ++each) {
            m_streetChips[each] = amount;
            m_seatChips[each].SetAmount(amount);
        }
    } else if (chair < GAME_PLAYER) {
        // The number and the chip control hold the same amount and have to change together, or the
        // drawn stack would no longer match the stored value.
        m_streetChips[chair] = amount;
        m_seatChips[chair].SetAmount(amount);
    }
    RefreshView();
}

void CTableView::SetHandTotal(WORD chair, INT64 amount) {
    // An unknown chair changes nothing, though the view is still repainted.
    if (chair < GAME_PLAYER) {
        m_handTotal[chair] = amount;
    }
    RefreshView();
}

void CTableView::SetKeptValues(INT64 first, INT64 second) {
    m_keptFirst = first;
    m_keptSecond = second;
    RefreshView();
}

void CTableView::SetPotChips(INT64 amount) {
    m_potChips = amount;
    m_potChipControl.SetAmount(amount);
    RefreshView();
}

void CTableView::SetDealSource(const BYTE* ownCards, const BYTE* boardCards) {
    // Only the pointers are kept: the caller's arrays must stay alive as long as the view may read
    // them, and later changes to them show through.
    m_ownCards = ownCards;
    m_boardCards = boardCards;
}

void CTableView::StartBlink() {
    // Setting a timer under an id already in use restarts it, so a repeated call does not start a
    // second one.
    SetTimer(IDI_BLINK, BLINK_INTERVAL);
}

void CTableView::StopBlink() {
    KillTimer(IDI_BLINK);
    // The flag is cleared after the timer stops, so the view does not stay in the blink's "on"
    // phase.
    m_blinkOn = 0;
    RefreshView();
}

void CTableView::StartEndWait() {
    SetTimer(IDI_END_WAIT, END_WAIT_INTERVAL);
}

// --- reset ---

void CTableView::ResetGameView() {
    CTovrelViewGDI::ResetGameView();
    m_bankerChair = INVALID_CHAIR;
    m_lookonSeat = INVALID_CHAIR;
    m_keptFirst = 0;
    m_keptSecond = 0;
    // A reset may come before the window exists; hiding windows and killing timers needs a handle,
    // while the plain values below are cleared either way.
    if (GetSafeHwnd() != nullptr) {
        for (CWnd* window :
             std::initializer_list<CWnd*>{&m_gameScoreWindow, &m_messageDialog, &m_addScoreControl,
                                          &m_btStart, &m_btLeave, &m_btGiveUp, &m_btShowHand, &m_btFollow}) {
            if (window->GetSafeHwnd() != nullptr) {
                window->ShowWindow(SW_HIDE);
            }
        }
        // The timers stop before the flights and the blink flag are cleared below.
        KillTimer(IDI_FLIGHT);
        KillTimer(IDI_BLINK);
    }
    // Every chair goes back to seat 0 until SetViewSeat assigns it again. The card anchors are not
    // moved here.
    std::fill(std::begin(m_viewSeat), std::end(m_viewSeat), WORD{0});
    for (CDynamicArray<CardFlight>& queue : m_cardQueues) {
        queue.RemoveAll();
    }
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_chipFlights[chair] = ChipFlight{};
        // An amount of 0 also clears the control's chip counts, so no chips are left to draw.
        m_flyingChips[chair].SetAmount(0);
        m_streetChips[chair] = 0;
        m_seatChips[chair].SetAmount(0);
        m_handTotal[chair] = 0;
        if (m_btSeat[chair].GetSafeHwnd() != nullptr) {
            m_btSeat[chair].ShowWindow(SW_HIDE);
        }
        m_cardControl[chair].SetFaceUp(true);
        m_cardControl[chair].SetCards(nullptr, 0);
        // A count of 0 empties the row of card backs but keeps its anchor and spacing.
        m_smallCardControl[chair].SetCardCount(0);
    }
    m_blinkOn = 0;
    m_chipsFlying = 0;
    m_cardsFlying = 0;
    m_boardDealt = 0;
    m_tableKnown = 0;
    m_ownChair = INVALID_CHAIR;
    m_potChips = 0;
    // The pot's number and its chips are cleared as a pair, as SetPotChips sets them.
    m_potChipControl.SetAmount(0);
    m_boardControl.SetFaceUp(true);
    m_boardControl.SetCards(nullptr, 0);
}

} // namespace Ivrenna
