// Ivrenna's table view: the seats with their avatars, names and scores, the hole cards, the backs of the
// other chairs' cards, the board, the chip stacks of the seats and of the pot, the dealer mark, and the
// two animations of the game: cards flying from the deck and chips flying between seats, table and pot.
// It owns the buttons, the add-score wheel, the result pop-up and the message dialog.
//
// The engine fills the controls by chair; the drawing puts each chair's controls at its view seat.
#pragma once

#include "CAddScoreControl.h"
#include "CCardControl.h"
#include "CDynamicArray.h"
#include "CGameScoreWindow.h"
#include "CJettonControl.h"
#include "CMessageDialog.h"
#include "CSmallCardControl.h"
#include "IvrennaProtocol.h"
#include "classlib/CFont.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Ivrenna {

// Buttons of the view.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_LEAVE = 101;
inline constexpr UINT IDC_ADD_SCORE = 102;
inline constexpr UINT IDC_GIVE_UP = 103;
inline constexpr UINT IDC_SHOW_HAND = 104;
inline constexpr UINT IDC_FOLLOW = 105;
inline constexpr UINT IDC_PASS = 106;
inline constexpr UINT IDC_AUTO_START = 107;
inline constexpr UINT IDC_SEAT_FIRST = 108; // one a view seat, to 115
inline constexpr UINT IDC_SHOW_CARDS = 117;

// Engine messages of the view.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_LEAVE = WM_USER + 101;
inline constexpr UINT IDM_GIVE_UP = WM_USER + 102;
inline constexpr UINT IDM_SHOW_ADD_SCORE = WM_USER + 103;
inline constexpr UINT IDM_PASS_SCORE = WM_USER + 104;
inline constexpr UINT IDM_FOLLOW = WM_USER + 105;
inline constexpr UINT IDM_SHOW_HAND = WM_USER + 106;
inline constexpr UINT IDM_AUTO_START = WM_USER + 108;
inline constexpr UINT IDM_SEAT_BUTTON = WM_USER + 109;
inline constexpr UINT IDM_GAME_END_DISPLAY = WM_USER + 111;
inline constexpr UINT IDM_SEND_CARD_FINISH = WM_USER + 112;
inline constexpr UINT IDM_SHOW_CARDS = WM_USER + 113;

// Bitmaps of the automatic-start button.
inline constexpr UINT IDB_AUTO_START_OFF = 185;
inline constexpr UINT IDB_AUTO_START_ON = 186;

// Window timers of the view.
inline constexpr UINT_PTR IDI_BLINK = 101;
inline constexpr UINT_PTR IDI_FLIGHT = 102;
inline constexpr UINT_PTR IDI_END_WAIT = 30;
inline constexpr UINT BLINK_INTERVAL = 400;
inline constexpr UINT FLIGHT_INTERVAL = 60;
inline constexpr UINT END_WAIT_INTERVAL = 50;

inline constexpr WORD SEAT_COUNT = GAME_PLAYER;

// Chip flight modes.
inline constexpr int CHIPS_SEAT_TO_TABLE = 0;
inline constexpr int CHIPS_TABLE_TO_POT = 1;
inline constexpr int CHIPS_POT_TO_SEAT = 2;
// Card flight modes.
inline constexpr int CARD_DEAL = 1;
inline constexpr int CARD_FOLD = 2;
inline constexpr int CARD_BOARD = 3;

struct ChipFlight {
    WORD steps;
    WORD stepIndex;
    int sourceX, sourceY;
    int targetX, targetY;
    int currentX, currentY;
    INT64 amount;
    int mode;
};

struct CardFlight {
    WORD steps;
    WORD stepIndex;
    int sourceX, sourceY;
    int targetX, targetY;
    int currentX, currentY;
    BYTE card;
    int mode;
};

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // --- setters of the engine; each repaints ---
    void SetViewSeat(WORD chair, WORD seat);
    void SetOwnChair(WORD chair);
    void SetTableKnown(bool known);
    void SetLookonSeat(WORD chair);
    void SetBankerChair(WORD chair);
    // Chair INVALID_CHAIR clears all eight.
    void SetStreetChips(WORD chair, INT64 amount);
    void SetHandTotal(WORD chair, INT64 amount);
    void SetKeptValues(INT64 first, INT64 second);
    void SetPotChips(INT64 amount);
    void MoveChips(WORD chair, int mode, INT64 amount);
    // Chair BOARD_CHAIR with mode CARD_BOARD for the board.
    void DispatchCard(WORD chair, int mode, BYTE card);
    void ClearDealtCounter() { m_boardDealt = 0; }
    void StartBlink();
    void StopBlink();
    void StartEndWait();
    void RefreshView() { InvalidGameView(0, 0, 0, 0); }
    // The engine's own hole cards and board, which the landing cards uncover.
    void SetDealSource(const BYTE* ownCards, const BYTE* boardCards);

    bool ChipsFlying() const { return m_chipsFlying != 0; }
    bool CardsFlying() const { return m_cardsFlying != 0; }
    bool BlinkOn() const { return m_blinkOn != 0; }
    bool TableKnown() const { return m_tableKnown != 0; }
    WORD ViewSeat(WORD chair) const { return chair < SEAT_COUNT ? m_viewSeat[chair] : WORD{0}; }
    WORD LookonSeat() const { return m_lookonSeat; }
    WORD BankerChair() const { return m_bankerChair; }
    INT64 StreetChips(WORD chair) const { return m_streetChips[chair]; }
    INT64 HandTotal(WORD chair) const { return m_handTotal[chair]; }
    INT64 PotChips() const { return m_potChips; }
    INT64 KeptFirst() const { return m_keptFirst; }
    INT64 KeptSecond() const { return m_keptSecond; }
    BYTE BoardDealt() const { return m_boardDealt; }
    int QueuedCards(WORD queue) const { return static_cast<int>(m_cardQueues[queue].GetCount()); }
    const ChipFlight& ChipSlot(WORD chair) const { return m_chipFlights[chair]; }

    // Points by view seat, and the shared points.
    CPoint CardAnchor(WORD seat) const { return m_ptCardAnchor[seat]; }
    CPoint TableChipPoint(WORD seat) const { return m_ptTableChips[seat]; }
    CPoint SmallCardAnchor(WORD seat) const { return m_ptSmallCards[seat]; }
    CPoint NamePlatePoint(WORD seat) const { return m_ptNamePlate[seat]; }
    CPoint PotPoint() const { return m_ptPot; }
    CPoint DeckPoint() const { return m_ptDeck; }
    CPoint BoardAnchor() const { return m_ptBoard; }

    // --- controls, by chair ---
    CCardControl m_cardControl[GAME_PLAYER];
    CSmallCardControl m_smallCardControl[GAME_PLAYER];
    CJettonControl m_seatChips[GAME_PLAYER];
    CJettonControl m_flyingChips[GAME_PLAYER];
    CJettonControl m_potChipControl;
    CCardControl m_boardControl;

    CSkinButton m_btStart;
    CSkinButton m_btLeave;
    CSkinButton m_btAddScore;
    CSkinButton m_btGiveUp;
    CSkinButton m_btShowHand;
    CSkinButton m_btFollow;
    CSkinButton m_btPass;
    CSkinButton m_btAutoStart;
    CSkinButton m_btShowCards;
    CSkinButton m_btSeat[SEAT_COUNT];

    CAddScoreControl m_addScoreControl;
    CGameScoreWindow m_gameScoreWindow;
    CMessageDialog m_messageDialog;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void LoadPictures();
    void LayoutSeats(int cx, int cy);
    void LayoutButtons(int width, int cx, int cy);

    void DrawSeat(CDC* dc, WORD chair, IClientUserItem* user);
    void DrawClockArrow(CDC* dc, WORD seat);
    void DrawFlights(CDC* dc);
    void DrawNamePlate(CDC* dc, WORD chair, IClientUserItem* user);
    void ShowSeatButtons();

    bool StepChips();
    bool StepCards();
    void LandChips(WORD chair, ChipFlight& flight);
    void LandCard(WORD queue, const CardFlight& flight);
    bool AnyCardQueued() const;
    void PostDealFinished();
    void PlaySendCard();

    WORD m_ownChair = INVALID_CHAIR;
    WORD m_bankerChair = INVALID_CHAIR;
    WORD m_lookonSeat = INVALID_CHAIR;
    WORD m_viewSeat[SEAT_COUNT]{};
    BYTE m_tableKnown = 0;
    INT64 m_streetChips[SEAT_COUNT]{};
    INT64 m_handTotal[SEAT_COUNT]{};
    INT64 m_potChips = 0;
    INT64 m_keptFirst = 0;
    INT64 m_keptSecond = 0;

    CBitImage m_background;
    CBitImage m_centre;
    CBitImage m_avatars;
    CBitImage m_namePlates;
    CBitImage m_unusedPicture;
    CPngImage m_dealerMark;
    CPngImage m_clockArrow;
    CPngImage m_cardSheet;

    ChipFlight m_chipFlights[SEAT_COUNT]{};
    CDynamicArray<CardFlight> m_cardQueues[SEAT_COUNT + 1];
    BYTE m_boardDealt = 0;
    const BYTE* m_ownCards = nullptr;
    const BYTE* m_boardCards = nullptr;
    // A deal is under way, and whether the own chair takes part in it.
    bool m_dealPending = false;
    bool m_ownInDeal = false;

    CPoint m_ptAvatarSet[2][SEAT_COUNT];
    CPoint m_ptNamePlate[SEAT_COUNT];
    CPoint m_ptCardAnchor[SEAT_COUNT];
    CPoint m_ptSmallCards[SEAT_COUNT];
    CPoint m_ptTableChips[SEAT_COUNT];
    CPoint m_ptDealer[SEAT_COUNT];
    CPoint m_ptSeatButton[SEAT_COUNT];
    CPoint m_ptPot;
    CPoint m_ptDeck;
    CPoint m_ptBoard;
    CPoint m_ptCentre;

    BYTE m_chipsFlying = 0;
    BYTE m_cardsFlying = 0;
    BYTE m_blinkOn = 0;

    CFont m_font;
    CDFontEx m_textFont;
};

} // namespace Ivrenna
