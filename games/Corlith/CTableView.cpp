#include "CTableView.h"

#include "classlib/CWinApp.h"

#include <algorithm>

namespace Corlith {

namespace {

constexpr LPCWSTR ANIMATION_PATHS[] = {
    u"Corlith\\Images\\ani\\deal_mid.png",       u"Corlith\\Images\\ani\\deal0.png",
    u"Corlith\\Images\\ani\\deal1.png",          u"Corlith\\Images\\ani\\deal2.png",
    u"Corlith\\Images\\ani\\airplane.png",       u"Corlith\\Images\\ani\\rocket1.png",
    u"Corlith\\Images\\ani\\rocket2.png",        u"Corlith\\Images\\ani\\bomb3.png",
    u"Corlith\\Images\\ani\\bomb2.png",          u"Corlith\\Images\\ani\\flash.png",
    u"Corlith\\Images\\ani\\landownerd_win.png", u"Corlith\\Images\\ani\\landownerd_lose.png",
    u"Corlith\\Images\\ani\\spring.png",         u"Corlith\\Images\\ani\\res_spring.png",
    u"Corlith\\Images\\ani\\cent.png",
};
constexpr int DEAL_PICTURES = 4;
constexpr int TASK_COMPLETED_PICTURE = 14;

void SetMarks(BYTE marks[SEAT_COUNT], WORD seat, BYTE value) {
    if (seat == INVALID_CHAIR) {
        std::fill_n(marks, SEAT_COUNT, value);
    } else if (seat < SEAT_COUNT) {
        marks[seat] = value;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTableView, CTovrelViewGDI)
ON_WM_CREATE()
END_MESSAGE_MAP()

CTableView::CTableView() {
    static_assert(std::size(ANIMATION_PATHS) == ANIMATION_PICTURES);
    ReloadAnimationPictures();
}

CTableView::~CTableView() = default;

int CTableView::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTovrelViewGDI::OnCreate(createStruct) == -1) {
        return -1;
    }
    m_cardCounter.Create(nullptr, nullptr, WS_POPUP, CRect(0, 0, 0, 0), this, 0);
    CreateCardControls();
    CreateButton(m_btStart, IDC_START);
    for (UINT i = 0; i < std::size(m_btQuickSelect); ++i) {
        CreateButton(m_btQuickSelect[i], IDC_PICK_PAIR + i);
    }
    CreateButton(m_btLastTurn, IDC_LAST_TURN);
    CreateButton(m_btCardCounter, IDC_CARD_COUNTER);
    CreateButton(m_btSort, IDC_SORT);
    for (UINT i = 0; i < std::size(m_btCallScore); ++i) {
        CreateButton(m_btCallScore[i], IDC_CALL_ONE + i);
    }
    CreateButton(m_btNoCall, IDC_NO_CALL);
    CreateButton(m_btOutCard, IDC_OUT_CARD);
    CreateButton(m_btPassCard, IDC_PASS_CARD);
    CreateButton(m_btHint, IDC_HINT);
    CreateButton(m_btNext, IDC_START);
    CreateButton(m_btQuit, IDC_QUIT);
    CreateButton(m_btOvertime, IDC_OVERTIME);
    CreateButton(m_btLeftArrow, IDC_LEFT_ARROW);
    CreateButton(m_btRightArrow, IDC_RIGHT_ARROW);
    m_playOrder = AfxGetApp()->GetProfileInt(u"GameOption", u"DeasilOrder", 0) != 0;
    return 0;
}

void CTableView::CreateButton(CGdipButton& button, UINT id) {
    button.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
    button.ShowWindow(SW_HIDE);
}

void CTableView::CreateCardControls() {
    for (UINT seat = 0; seat < SEAT_COUNT; ++seat) {
        m_faceUpCardControl[seat].Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                         IDC_FACE_UP_CARDS + seat);
    }
    m_handCardControl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                             IDC_HAND_CARDS);
    m_handCardControl.SetOwner(this);
}

void CTableView::ResetGameView() {
    CTovrelViewGDI::ResetGameView();
    m_multiple = 1;
    m_bankerSeat = INVALID_CHAIR;
    std::fill_n(m_passMark, SEAT_COUNT, 0);
    std::fill_n(m_callMark, SEAT_COUNT, 0);
    m_btStart.ShowWindow(SW_HIDE);
    for (CGdipButton* button : {&m_btOutCard, &m_btPassCard, &m_btHint}) {
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
    }
    m_handCardControl.SetCards(nullptr, 0);
    m_handCardControl.SetSelectable(false);
    m_handCardControl.SetFaceUp(false);
    m_dealing = m_arrowShown = m_resultShown = m_endAnimationShown = m_animationRunning = false;
    m_bottomBacksShown = m_bottomCardsShown = m_cannotBeat = m_hideButtonShown = false;
    m_taskPanelShown = m_taskPromptShown = m_taskPictureShown = false;
    std::fill_n(&m_playedRows[0][0], SEAT_COUNT * MAX_COUNT, 0);
    std::fill_n(m_playedCounts, SEAT_COUNT, 0);
    std::fill_n(m_asideCards, MAX_COUNT, 0);
    m_asideCount = 0;
    std::fill_n(m_bottomCards, BOTTOM_COUNT, 0);
    std::fill_n(m_leftCardsLeft, MAX_COUNT, 0);
    std::fill_n(m_rightCardsLeft, MAX_COUNT, 0);
    m_leftCardsLeftCount = m_rightCardsLeftCount = 0;
    std::fill_n(m_taskRecord, TASK_VALUES, 0);
    m_dragEnabled = m_dragging = m_dragMarked = false;
    m_dragDirection = 0;
    m_dragStart = CPoint();
    m_animationKind = NO_ANIMATION;
}

void CTableView::LayoutControls(int width, int /*height*/) {
    m_bottomOrigin = CPoint(397, 21);
    m_asideOrigin = CPoint(507, 606);
    m_anchor[1] = CPoint(507, 435);
    m_anchor[3] = CPoint(507, 606);
    if (m_playOrder) {
        m_anchor[0] = CPoint(width - 172, 341);
        m_anchor[2] = CPoint(202, 341);
    } else {
        m_anchor[0] = CPoint(287, 301);
        m_anchor[2] = CPoint(727, 301);
        m_rowOrigin[0] = m_anchor[0];
        m_rowOrigin[2] = m_anchor[2];
    }
    m_handCardControl.SetAnchor(507, 606, 1, 2);
}

void CTableView::DrawTableView(CDC* /*dc*/, int /*width*/, int /*height*/) {
    if (m_tableShown && m_resultShown) {
        ShowPendingEndButtons();
    }
    if (!m_btStart.IsWindowVisible() && m_startButtonPending[0] && m_startButtonPending[1]) {
        m_btStart.ShowWindow(SW_SHOW);
        m_startButtonPending[1] = false;
    }
}

void CTableView::ShowPendingEndButtons() {
    if (m_btNext.IsWindowVisible() || !m_endButtonsPending) {
        return;
    }
    for (CGdipButton* button : {&m_btNext, &m_btQuit, &m_btOvertime}) {
        button->EnableWindow(TRUE);
        button->ShowWindow(SW_SHOW);
    }
    m_endButtonsPending = false;
}

void CTableView::SetBankerSeat(WORD seat, BYTE score) {
    m_bankerSeat = seat;
    m_bankerScore = score;
}

void CTableView::SetPassMark(WORD seat, BYTE value) {
    SetMarks(m_passMark, seat, value);
}

void CTableView::SetCallMark(WORD seat, BYTE value) {
    SetMarks(m_callMark, seat, value);
}

void CTableView::SetPlayOrder(bool clockwise) {
    if (m_playOrder == clockwise) {
        return;
    }
    m_playOrder = clockwise;
    AfxGetApp()->WriteProfileInt(u"GameOption", u"DeasilOrder", clockwise ? 1 : 0);
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
}

void CTableView::LoadTaskPicture(LONG kind) {
    m_taskPicture.DestroyImage();
    CString path;
    path.Format(u"Corlith\\images\\task\\paixing%d.png", kind);
    m_taskPicture.LoadImageW(path);
}

void CTableView::ReloadTips() {}

void CTableView::UpdateRowOrigins() {
    m_rowOrigin[0] = CPoint(m_anchor[0].x, m_anchor[0].y - 105);
    m_rowOrigin[1] = CPoint(m_anchor[1].x - m_playedCounts[1] * 10 - 29, m_anchor[1].y - 105);
    m_rowOrigin[2] = CPoint(m_anchor[2].x - m_playedCounts[2] * 20 - 58, m_anchor[2].y - 105);
}

void CTableView::ReloadAnimationPictures() {
    for (int i = 0; i < ANIMATION_PICTURES; ++i) {
        m_animationPictures[i].DestroyImage();
        m_animationPictures[i].LoadImageW(ANIMATION_PATHS[i]);
    }
}

void CTableView::ReleaseDealPictures() {
    for (int i = 0; i < DEAL_PICTURES; ++i) {
        m_animationPictures[i].DestroyImage();
    }
}

void CTableView::ReloadTaskCompletedPicture() {
    ReleaseTaskCompletedPicture();
    m_animationPictures[TASK_COMPLETED_PICTURE].LoadImageW(ANIMATION_PATHS[TASK_COMPLETED_PICTURE]);
}

void CTableView::ReleaseTaskCompletedPicture() {
    m_animationPictures[TASK_COMPLETED_PICTURE].DestroyImage();
}

} // namespace Corlith
