/*
 * Keeps what a table view shows for each view chair (clock, user, mood) and draws it through the
 * frame's painters or plain device context text. The setters only store values, and a view chair
 * of MAX_CHAIR or more is ignored. Drawing reads the state later, so a caller has to invalidate
 * the view to make a change visible. Messages for the game go to the one current CTovrelEngine,
 * and table messages go to the current TableFrame; without them the calls do nothing.
 */
#include "CTovrelView.h"

#include "CTovrelEngine.h"
#include "FramePainter.h"
#include "TableFrame.h"
#include "classlib/PlatformClock.h"
#include "classlib/WideText.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct Level {
    INT64 minimumScore;
    LPCWSTR name;
};

// The scores must rise from row to row, because LevelIndex stops at the first one not reached. The
// lowest INT64 in the first row gives negative scores a level too.
constexpr std::array<Level, 10> kLevels = {{
    {std::numeric_limits<INT64>::min(), u"新手"},
    {100, u"入门"},
    {500, u"学徒"},
    {1500, u"熟手"},
    {4000, u"高手"},
    {10000, u"好手"},
    {25000, u"专家"},
    {60000, u"大师"},
    {150000, u"宗师"},
    {400000, u"至尊"},
}};

// A minimum counts as reached when the score equals it: 1500 passes 100, 500 and 1500, stops at
// 4000 and gives index 3, which GetLevelNum reports as 4. A null user counts as score 0, the first
// level.
std::size_t LevelIndex(IClientUserItem* user) {
    const INT64 score = user != nullptr ? user->GetUserScore() : 0;
    std::size_t index = 0;
    while (index + 1 < kLevels.size() && score >= kLevels[index + 1].minimumScore) {
        ++index;
    }
    return index;
}

// A mood shows for this long, then the figure is idle again.
constexpr ULONGLONG kMoodMilliseconds = 3000;

} // namespace

BEGIN_MESSAGE_MAP(CTovrelView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

CTovrelView* CTovrelView::m_pTovrelView = nullptr;

// The view constructed last becomes the one GetInstance returns.
CTovrelView::CTovrelView() {
    m_pTovrelView = this;
}

CTovrelView::~CTovrelView() {
    // Only the registered view clears the pointer, so destroying an older view leaves a newer one
    // in place.
    if (m_pTovrelView == this) {
        m_pTovrelView = nullptr;
    }
}

// Clears clocks and moods but keeps the users, and requests no repaint.
void CTovrelView::ResetGameView() {
    std::fill(std::begin(m_userClock), std::end(m_userClock), WORD{0});
    std::fill(std::begin(m_mood), std::end(m_mood), Mood::Idle);
}

void CTovrelView::LayoutControls(int, int) {}

void CTovrelView::InvalidGameView(int x, int y, int width, int height) {
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        Invalidate(FALSE);
        return;
    }
    // The right and bottom edges are exclusive: (10, 20, 30, 40) marks x from 10 to 39 and y from
    // 20 to 59. FALSE leaves the background unerased.
    const CRect area(x, y, x + width, y + height);
    InvalidateRect(&area, FALSE);
}

void CTovrelView::AddGameTableMessage(LPCWSTR message) {
    if (orvanta::frame::TableFrame* frame = orvanta::frame::TableFrame::Current()) {
        frame->AppendSystemText(message);
    }
}

bool CTovrelView::OnEventInsureMessage(WORD, void*, WORD) {
    return true;
}

bool CTovrelView::CreateGameViewWnd(CWnd* parent, UINT id) {
    // The window starts empty and gets its size later; OnSize skips LayoutControls as long as
    // either side is 0.
    const RECT empty{0, 0, 0, 0};
    return Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, empty, parent,
                  id) != FALSE;
}

// Unlike ResetGameView this leaves the moods running, and it repaints the whole view.
void CTovrelView::SwitchToReadyStatus() {
    std::fill(std::begin(m_userClock), std::end(m_userClock), WORD{0});
    InvalidGameView(0, 0, 0, 0);
}

WORD CTovrelView::GetUserClock(WORD viewChair) const {
    return IsViewChair(viewChair) ? m_userClock[viewChair] : 0;
}

void CTovrelView::SetUserClock(WORD viewChair, WORD seconds) {
    if (IsViewChair(viewChair)) {
        m_userClock[viewChair] = seconds;
    }
}

IClientUserItem* CTovrelView::GetClientUserItem(WORD viewChair) const {
    return IsViewChair(viewChair) ? m_users[viewChair] : nullptr;
}

// The pointer is kept as given and never deleted here, so it has to be replaced, or set to null,
// before the user item goes away.
void CTovrelView::SetClientUserItem(WORD viewChair, IClientUserItem* user) {
    if (IsViewChair(viewChair)) {
        m_users[viewChair] = user;
    }
}

// Waits until the engine has handled the message. The 0 returned without an engine looks the same
// as a handler's own 0.
LRESULT CTovrelView::SendEngineMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CTovrelEngine* engine = CTovrelEngine::GetInstance();
    return engine != nullptr ? engine->SendMessage(message, wParam, lParam) : 0;
}

// Returns before the message is handled, so anything lParam points to must outlive this call.
BOOL CTovrelView::PostEngineMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CTovrelEngine* engine = CTovrelEngine::GetInstance();
    return engine != nullptr ? engine->PostMessage(message, wParam, lParam) : FALSE;
}

LPCWSTR CTovrelView::GetLevelDescribe(IClientUserItem* user) const {
    return kLevels[LevelIndex(user)].name;
}

WORD CTovrelView::GetLevelNum(IClientUserItem* user) const {
    return static_cast<WORD>(LevelIndex(user) + 1);
}

void CTovrelView::DrawUserClock(CDC* dc, int x, int y, WORD seconds) {
    if (seconds == 0) {
        return;
    }
    orvanta::frame::PaintOnDC(
        dc, [&](QPainter& painter) { orvanta::frame::PaintClock(painter, QPointF(x, y), seconds); });
}

void CTovrelView::DrawUserReady(CDC* dc, int x, int y) {
    orvanta::frame::PaintOnDC(dc,
                              [&](QPainter& painter) { orvanta::frame::PaintReady(painter, QPointF(x, y)); });
}

void CTovrelView::DrawUserAvatar(CDC* dc, int x, int y, IClientUserItem* user) {
    if (user == nullptr) {
        return;
    }
    orvanta::frame::PaintOnDC(dc, [&](QPainter& painter) {
        const QRectF box(x, y, orvanta::frame::AvatarSide, orvanta::frame::AvatarSide);
        orvanta::frame::PaintAvatar(painter, box, user->GetUserGender(), user->GetUserAvatarID(),
                                    user->GetUserStatus() == US_OFFLINE);
    });
}

void CTovrelView::DrawTextW(CDC* dc, LPCWSTR text, int length, RECT* rect, UINT format, CFont* font) {
    if (dc == nullptr || text == nullptr || rect == nullptr) {
        return;
    }
    // The font is selected for this one call. Left selected, it would change later text and tie
    // the context to a font its owner may delete.
    CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
    dc->DrawText(text, length, rect, format);
    if (previous != nullptr) {
        dc->SelectObject(previous);
    }
}

void CTovrelView::TextOutW(CDC* dc, int x, int y, LPCWSTR text, int length, CFont* font) {
    if (dc == nullptr || text == nullptr) {
        return;
    }
    CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
    // TextOut needs a real count, so a negative length is replaced by the length up to the
    // terminator.
    dc->TextOut(x, y, text, length < 0 ? lstrlenW(text) : length);
    if (previous != nullptr) {
        dc->SelectObject(previous);
    }
}

namespace {

constexpr std::array<CPoint, 8> kOutlineOffsets = {CPoint(1, -1),  CPoint(1, 0),  CPoint(1, 1),
                                                   CPoint(0, 1),   CPoint(-1, 1), CPoint(-1, 0),
                                                   CPoint(-1, -1), CPoint(0, -1)};

// Calls drawAt nine times: eight shifted by one pixel in the outline colour, then once unshifted
// in the text colour. The text must come last or the outline would cover it. The context's colour
// and background mode are put back afterwards.
template <class DrawAt>
void DrawOutlined(CDC* dc, COLORREF textColour, COLORREF outlineColour, DrawAt drawAt) {
    const COLORREF previousColour = dc->SetTextColor(outlineColour);
    // With an opaque background each pass would paint its box over the passes before it.
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    for (const CPoint& offset : kOutlineOffsets) {
        drawAt(offset.x, offset.y);
    }
    dc->SetTextColor(textColour);
    drawAt(0, 0);
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

} // namespace

void CTovrelView::DrawTextString(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour, int x,
                                 int y) {
    if (dc == nullptr || text == nullptr) {
        return;
    }
    DrawOutlined(dc, textColour, outlineColour, [&](int dx, int dy) { dc->TextOut(x + dx, y + dy, text); });
}

void CTovrelView::DrawTextString(CDC* dc, LPCWSTR text, COLORREF textColour, COLORREF outlineColour,
                                 LPRECT rect, UINT format) {
    if (dc == nullptr || text == nullptr || rect == nullptr) {
        return;
    }
    DrawOutlined(dc, textColour, outlineColour, [&](int dx, int dy) {
        // Each pass moves a copy, so the caller's rectangle stays unchanged, even with DT_CALCRECT
        // in the format.
        CRect moved(*rect);
        moved.OffsetRect(dx, dy);
        dc->DrawText(text, -1, &moved, format);
    });
}

void CTovrelView::DrawCorner(CDC* dc, int width, int height) {
    orvanta::frame::PaintOnDC(
        dc, [&](QPainter& painter) { orvanta::frame::PaintCorners(painter, width, height); });
}

bool CTovrelView::InitDynamicAvatar(DWORD players, UINT frameInterval, LPCWSTR, WORD frameCount) {
    m_dynamicPlayers = std::min<DWORD>(players, MAX_CHAIR);
    // The interval and the frame count are divisors in DrawUserDynamicAvatar, so both are kept at
    // 1 or more.
    m_dynamicInterval = std::max<UINT>(frameInterval, 1);
    m_dynamicFrames = std::max<WORD>(frameCount, 1);
    std::fill(std::begin(m_mood), std::end(m_mood), Mood::Idle);
    return m_dynamicPlayers > 0;
}

void CTovrelView::DrawUserDynamicAvatar(CDC* dc, int x, int y, BYTE gender, WORD viewChair,
                                        enUserAvatorDirection direction) {
    if (!IsViewChair(viewChair)) {
        return;
    }
    const ULONGLONG now = PlatformClock::Now();
    Mood mood = m_mood[viewChair];
    // The mood runs out by comparison at drawing time, without a timer and without changing
    // m_mood: 2999 ms after SetMood it still shows, at 3000 ms the figure is idle.
    if (mood != Mood::Idle && now - m_moodSince[viewChair] >= kMoodMilliseconds) {
        mood = Mood::Idle;
    }
    // The frame comes from the clock alone, so the figures move in step: at 10500 ms with an
    // interval of 200 and 8 frames, 10500 / 200 = 52 and 52 % 8 = 4.
    const int frame = static_cast<int>((now / m_dynamicInterval) % m_dynamicFrames);
    orvanta::frame::PaintOnDC(dc, [&](QPainter& painter) {
        // The mood is cast by number, so reordering either enum alone would show the wrong figure.
        orvanta::frame::PaintFigure(painter, QPointF(x, y), gender,
                                    static_cast<orvanta::frame::FigureMood>(mood), direction, frame);
    });
}

// Setting the same mood again restarts its three seconds.
void CTovrelView::SetMood(WORD viewChair, Mood mood) {
    if (IsViewChair(viewChair)) {
        m_mood[viewChair] = mood;
        m_moodSince[viewChair] = PlatformClock::Now();
    }
}

void CTovrelView::SetUserDynamicAvatarBegin(WORD viewChair) {
    SetMood(viewChair, Mood::Begin);
}
void CTovrelView::SetUserDynamicAvatarWin(WORD viewChair) {
    SetMood(viewChair, Mood::Win);
}
void CTovrelView::SetUserDynamicAvatarLose(WORD viewChair) {
    SetMood(viewChair, Mood::Lose);
}
void CTovrelView::SetUserDynamicAvatarSurprise(WORD viewChair) {
    SetMood(viewChair, Mood::Surprise);
}

int CTovrelView::OnCreate(LPCREATESTRUCT createStruct) {
    // A result of -1 makes the window's creation fail; any other result becomes 0 and lets it go
    // on.
    return CWnd::OnCreate(createStruct) == -1 ? -1 : 0;
}

void CTovrelView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimized window reports a size of 0, which would spoil the positions. The layout runs
    // before the repaint is requested, so the new picture uses the new points.
    if (cx > 0 && cy > 0) {
        LayoutControls(cx, cy);
        InvalidGameView(0, 0, 0, 0);
    }
}

void CTovrelView::OnLButtonDown(UINT flags, CPoint point) {
    // A click gives the view the keyboard focus, which a child window does not get by itself.
    SetFocus();
    CWnd::OnLButtonDown(flags, point);
}

void CTovrelView::OnRButtonUp(UINT flags, CPoint point) {
    CWnd::OnRButtonUp(flags, point);
}

void CTovrelView::OnTimer(UINT_PTR id) {
    CWnd::OnTimer(id);
}

// Any mode other than 1 tiles from the top left corner and cuts the last column and row to fit. A
// 400 x 300 picture over a 1000 x 700 view gives nine tiles, with columns at 0, 400 and 800 (the
// last 200 wide) and rows at 0, 300 and 600 (the last 100 high).
void CTovrelView::ForEachViewTile(int pictureWidth, int pictureHeight, BYTE mode,
                                  const std::function<void(const ViewTile&)>& draw) const {
    // A step of 0 would keep the tiling loops from ever ending.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return;
    }
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (mode == 1) {
        // The centred picture is not cut: one 1200 wide in a view of 1000 starts at x = -100.
        draw({(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight});
        return;
    }
    for (int y = 0; y < height; y += pictureHeight) {
        for (int x = 0; x < width; x += pictureWidth) {
            draw({x, y, std::min(pictureWidth, width - x), std::min(pictureHeight, height - y)});
        }
    }
}

bool CTovrelView::RenderFrameNow(bool) {
    return false;
}

bool CTovrelView::FramesOnRequest() {
    const orvanta::frame::TableFrame* frame = orvanta::frame::TableFrame::Current();
    // Without a current frame the answer is false, so a view then runs its own frames.
    return frame != nullptr && frame->Options().manualFrames;
}
