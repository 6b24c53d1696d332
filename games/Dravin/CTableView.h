// Dravin's table view: the two seats (the other player at the top, view chair 0; the own seat at the
// bottom, view chair 1), the four card rows, the buttons, the score panel, the base stake and the bomb
// scores, the dealing and bomb animations and the result window. The engine feeds it through the
// setters and members below; the buttons and the own hand reach the engine as engine messages.
#pragma once

#include "CCardControl.h"
#include "CGameScoreWindow.h"
#include "DravinProtocol.h"
#include "pellum/CSkinButton.h"
#include "tovrel/CTovrelViewGDI.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CDFontEx.h"
#include "vanthimage/CPngImage.h"
#include "vanthimage/CPngImageEx.h"

namespace Dravin {

// The view's buttons.
inline constexpr UINT IDC_START = 100;
inline constexpr UINT IDC_OUT_CARD = 101;
inline constexpr UINT IDC_PASS_CARD = 102;
inline constexpr UINT IDC_HINT = 103;
inline constexpr UINT IDC_SORT = 104;
inline constexpr UINT IDC_TRUSTEE = 105;
inline constexpr UINT IDC_SCORE_PANEL = 106;
inline constexpr UINT IDC_PICK_SINGLES = 107;
inline constexpr UINT IDC_PICK_PAIRS = 108;
inline constexpr UINT IDC_PICK_THREES = 109;
inline constexpr UINT IDC_PICK_BOMBS = 110;
inline constexpr UINT IDC_LAST_ROUND = 111;

// Button pictures that change at run time.
inline constexpr UINT IDB_SORT_BY_COUNT = 199; // while the hand is sorted by value
inline constexpr UINT IDB_SORT_BY_VALUE = 200; // while it is sorted by group size
inline constexpr UINT IDB_TRUSTEE = 202;
inline constexpr UINT IDB_CANCEL_TRUSTEE = 203;
inline constexpr UINT IDB_SHOW_SCORE = 207;
inline constexpr UINT IDB_HIDE_SCORE = 208;

// Engine messages of the buttons.
inline constexpr UINT IDM_START = WM_USER + 100;
inline constexpr UINT IDM_OUT_CARD = WM_USER + 101;
inline constexpr UINT IDM_PASS_CARD = WM_USER + 102;
inline constexpr UINT IDM_HINT = WM_USER + 103;
inline constexpr UINT IDM_SORT_CARD = WM_USER + 104;
inline constexpr UINT IDM_TRUSTEE = WM_USER + 105;
inline constexpr UINT IDM_PICK_KIND = WM_USER + 106;
inline constexpr UINT IDM_LAST_ROUND = WM_USER + 107;
inline constexpr UINT IDM_OUT_CARD_AGAIN = WM_USER + 501;

// View timers.
inline constexpr UINT_PTR IDI_BOMB_ANIMATION = 101;
inline constexpr UINT_PTR IDI_DEAL_ANIMATION = 102;
inline constexpr BYTE BOMB_FRAMES = 6;
inline constexpr BYTE DEAL_FRAMES = 27;

// View chairs.
inline constexpr WORD OTHER_SEAT = 0;
inline constexpr WORD OWN_SEAT = 1;
inline constexpr WORD NO_RANK = 0xFFFF;

class CTableView : public CTovrelViewGDI {
public:
    CTableView();
    ~CTableView() override;

    void ResetGameView() override;
    void LayoutControls(int width, int height) override;
    void DrawTableView(CDC* dc, int width, int height) override;
    bool RealizeWIN7() override { return true; }

    // View chair 0xFFFF sets both.
    void SetCardCount(WORD viewChair, BYTE count);
    void SetFinishRank(WORD viewChair, WORD place);
    void SetTrusteeFlag(WORD viewChair, bool trustee);
    void SetBaseScore(INT64 score);
    void SetBombScores(INT64 ownContribution, INT64 otherMultiplier, INT64 ownMultiplier);
    void SetLastRoundFlag(bool shown);
    // Stored as the option "DeasilOrder" when it changes.
    void SetDeasilOrder(bool deasil);
    void SetBombAnimation(bool running);
    void SetDealAnimation(bool running);
    void RefreshView() { InvalidGameView(0, 0, 0, 0); }

    bool GetDeasilOrder() const { return m_deasilOrder; }
    bool GetLastRoundFlag() const { return m_lastRoundFlag; }
    BYTE GetCardCount(WORD viewChair) const { return m_cardCount[viewChair]; }
    WORD GetFinishRank(WORD viewChair) const { return m_finishRank[viewChair]; }
    bool GetTrusteeFlag(WORD viewChair) const { return m_trusteeFlag[viewChair]; }
    bool IsScorePanelShown() const { return m_showScorePanel; }
    INT64 GetBaseScore() const { return m_baseScore; }
    INT64 GetOwnContribution() const { return m_ownContribution; }
    INT64 GetOtherMultiplier() const { return m_otherMultiplier; }
    INT64 GetOwnMultiplier() const { return m_ownMultiplier; }
    bool IsBombAnimating() const { return m_bombAnimating; }
    BYTE GetBombFrame() const { return m_bombFrame; }
    bool IsDealAnimating() const { return m_dealAnimating; }
    BYTE GetDealFrame() const { return m_dealFrame; }
    bool DealPicturesLoaded() const { return !m_dealCenter.IsNull(); }
    // Where the layout put them.
    CPoint TrusteePosition(WORD viewChair) const { return m_ptTrustee[viewChair]; }
    CPoint FinishRankPosition(WORD viewChair) const { return m_ptFinishRank[viewChair]; }

    // --- written by the engine ---
    WORD m_wScoreKind = 0;
    INT64 m_lTotalScore[GAME_PLAYER]{};
    INT64 m_lLastScore[GAME_PLAYER]{};

    // --- controls ---
    CSkinButton m_btStart;
    CSkinButton m_btOutCard;
    CSkinButton m_btPassCard;
    CSkinButton m_btHint;
    CSkinButton m_btSortCard;
    CSkinButton m_btTrustee;
    CSkinButton m_btScorePanel;
    CSkinButton m_btSingles;
    CSkinButton m_btPairs;
    CSkinButton m_btThrees;
    CSkinButton m_btBombs;
    CSkinButton m_btLastRound;

    // Hands of view chairs 0 and 1, then the played sets of view chairs 0 and 1.
    CCardControl m_handCardControl[GAME_PLAYER];
    CCardControl m_outCardControl[GAME_PLAYER];
    CGameScoreWindow m_scoreWindow;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

    DECLARE_MESSAGE_MAP()

private:
    struct ButtonEntry {
        CSkinButton* button;
        UINT id;
        UINT picture;
        bool visible;
    };
    void CreateButtons();
    void LayoutButtons(int width, int height);
    void LayoutCardControls(int width, int height);
    void ToggleScorePanel();
    void LowerOwnCards();

    // --- the steps of a paint ---
    void DrawCardRows(CDC* dc);
    void DrawSeats(CDC* dc, int width, int height);
    void DrawOwnSeat(CDC* dc, IClientUserItem* user);
    void DrawOtherSeat(CDC* dc, IClientUserItem* user, int width, int height);
    void DrawCardCount(CDC* dc, CPngImage& digits, int width, int height);
    void DrawSeatMarks(CDC* dc, WORD viewChair, IClientUserItem* user);
    void DrawScorePanel(CDC* dc, int width);
    void DrawDealAnimation(CDC* dc, int width, int height);
    void DrawBombAnimation(CDC* dc, int width);
    void DrawFinishRanks(CDC* dc);
    void DrawBaseScore(CDC* dc);
    void DrawBombScores(CDC* dc, int width, int height);
    void DrawLastRound(CDC* dc, int width, int height);
    void DrawSeatText(CDC* dc, LPCWSTR text, COLORREF colour, int left, int top, int right, int bottom);
    void LoadSeatPictures();

    // --- pictures ---
    CBitImage m_background;
    CBitImage m_centre;
    CBitImage m_finishRankPicture;
    CBitImage m_scorePanel;
    CBitImage m_bombPicture;
    CBitImage m_lastRoundPicture;
    CPngImage m_trusteePicture;
    CPngImage m_baseMoney;
    CPngImage m_basePoint;
    CPngImage m_bombScoreLine;
    // Loaded on first use, through the window-bound picture when the hardware engine exists.
    bool m_seatPicturesLoaded = false;
    bool m_seatPicturesBound = false;
    CPngImage m_userFrame;
    CPngImage m_cardNumBack;
    CPngImage m_cardNum;
    CPngImageEx m_userFrameEx;
    CPngImageEx m_cardNumBackEx;
    CPngImageEx m_cardNumEx;
    // Loaded while dealing only.
    CPngImage m_dealCenter;
    CPngImage m_dealTop;
    CPngImage m_dealBelow;

    CDFontEx m_seatFont;
    CDFontEx m_stakeFont;
    CDFontEx m_bombFont;

    // --- state ---
    bool m_deasilOrder = false;
    bool m_lastRoundFlag = false;
    BYTE m_cardCount[GAME_PLAYER]{};
    WORD m_finishRank[GAME_PLAYER]{NO_RANK, NO_RANK};
    bool m_trusteeFlag[GAME_PLAYER]{};
    bool m_showScorePanel = false;
    INT64 m_baseScore = 0;
    INT64 m_ownContribution = 0;
    INT64 m_otherMultiplier = 0;
    INT64 m_ownMultiplier = 0;
    bool m_bombAnimating = false;
    BYTE m_bombFrame = 0;
    bool m_dealAnimating = false;
    BYTE m_dealFrame = 0;

    // --- layout, by view chair ---
    CPoint m_ptTrustee[GAME_PLAYER];
    CPoint m_ptFinishRank[GAME_PLAYER];
};

} // namespace Dravin
