// The table view's input: the cursor rule, the mouse (aim, tooltips, tracking lock, shots, props, the
// cannon level) and the keys (PreTranslateMessage and the per-frame key actions).
#include "CFrameSink.h"
#include "CGlTextureStore.h"
#include "CNoticeBox.h"
#include "CTableView.h"
#include "EngineLink.h"
#include "FishHitBox.h"
#include "GlSceneState.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/MouseEvent.h"
#include "classlib/PlatformClock.h"

#include <cmath>

namespace Dara {

// Keyboard messages have no entry here: PreTranslateMessage picks them up before dispatch and
// hands them to PreTranslateKeys. Messages without an entry fall through to CGlView's map.
BEGIN_MESSAGE_MAP(CTableView, CGlView)
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_KILLFOCUS()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_MESSAGE(WM_TEXTURES_LOADED, OnLoadFinished)
ON_MESSAGE(WM_CHAT_LINE, OnChatLine)
ON_COMMAND_RANGE(ButtonHelp, ButtonChat, OnViewButton)
END_MESSAGE_MAP()

namespace {

// Angles are radians measured at the cannon's pivot, 0 to the right and a quarter turn straight up
// on screen. Clicks are accepted over the half turn from 0 to pi, but the shot itself is clamped
// to 18..162 degrees.
constexpr double MinShotAngle = 0.31415927;
constexpr double MaxShotAngle = 2.8274336;
constexpr double HalfTurn = 3.1415927;
constexpr double QuarterTurn = 1.5707964;
constexpr DWORD NoticeColour = 0xFFFFFF00;
constexpr int NoticeSeconds = 5;
constexpr int TrackingProp = 5;
constexpr int PiercingProp = 3;
constexpr int ReboundProp = 4;
constexpr int ReboundRange = 2000;
constexpr int KeyStep = 4;
constexpr WPARAM Deselect = static_cast<WPARAM>(-1);

// The latency colours of the seat tooltip.
DWORD LatencyColour(DWORD milliseconds) {
    // Each bound belongs to the lower band: 99 ms still gets the first colour, 100 and 499 the
    // second, 999 the third and 1000 the last.
    if (milliseconds <= 99) {
        return 0xFF6CFC00;
    }
    if (milliseconds <= 499) {
        return 0xFFFBDA00;
    }
    return milliseconds <= 999 ? 0xFFFF6000 : 0xFFFF1A00;
}

void ShowPlainNotice(LPCWSTR text) {
    ShowNotice(text, 0, NoticeColour, NoticeSeconds, false);
}

void ShowNoticeWithName(LPCWSTR format, IClientUserItem* user) {
    CString text;
    // The format arrives at run time and must hold exactly one %s, which takes the nickname. The
    // user must not be null; UseOnPlayer checks that before calling.
    text.Format(Formatting::RuntimeFormat(format), user->GetNickName());
    ShowPlainNotice(text);
}

void ShowUsedUpNotice(int prop) {
    CString text;
    text.Format(u"您购买的 %s 道具已用完。", PropName(prop));
    ShowPlainNotice(text);
}

// "THE_MOUSE" with its hot spot at its centre, or no custom cursor. A cursor message while the table
// goes finds no store and makes none.
void SetSeaCursor(bool shown) {
    CustomCursor& cursor = GetCustomCursor();
    CGlTextureStore* store = shown ? FindTextureStore() : nullptr;
    CGlTexture* texture = store != nullptr ? store->GetTexture(u"THE_MOUSE") : nullptr;
    cursor.texture = texture;
    // A 64 by 64 texture gives the hot spot (32, 32). When there is no texture the hot spot goes
    // back to (0, 0), so no old offset is left behind.
    cursor.hotSpot = texture != nullptr ? POINT{texture->GetWidth() / 2, texture->GetHeight() / 2} : POINT{};
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP;
}

// Mouse moves and key releases do not count as activity, so a player who merely moves the mouse
// still runs down the idle counter.
bool ResetsIdle(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

// The level keys A, S, D, F, G, H, J, K: levels 0..7; -1 for any other key.
int LevelOfKey(UINT key) {
    // The order is the rule: an entry's index is the cannon level, and SetKeyState and
    // ProcessKeyActions also use it as the offset from KeyLevelA.
    constexpr UINT Keys[CANNON_LEVEL_COUNT] = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K'};
    for (int level = 0; level < CANNON_LEVEL_COUNT; ++level) {
        if (Keys[level] == key) {
            return level;
        }
    }
    return -1;
}

} // namespace

// PtInRect leaves out the right and bottom edges, so a 1024 by 768 client gives x 0..1023 and y
// 25..677. SeaRect builds the same rectangle, and the two must change together.
bool CTableView::IsInSea(CPoint point) const {
    return CRect(0, 25, m_clientWidth, m_clientHeight - 90).PtInRect(point) != FALSE;
}

void CTableView::ResetIdleCounter() {
    m_idleCounter = IdleSeconds;
    CloseNotices(3);
}

// The position is in client coordinates, as PreTranslateKeys stores it on each WM_MOUSEMOVE it
// gets that far with. The key actions use it because key messages carry no point.
CPoint CTableView::ProgramCursor() const {
    const POINT at = GetCustomCursor().position;
    return CPoint(at.x, at.y);
}

// Screen y grows downward, so the y difference is taken as pivot minus point to make upward angles
// positive. With the pivot at (238, 682), a click at (338, 582) gives atan2(100, 100), about
// 0.785; a point below the pivot gives a negative angle. The player must have a position, since it
// indexes the pivot table.
double CTableView::AngleFromPivot(CPoint point) const {
    const CPoint pivot = m_cannonPivot[m_mePosition];
    return std::atan2(static_cast<double>(pivot.y - point.y), static_cast<double>(point.x - pivot.x));
}

// Turns a screen angle into one for the table's own coordinates, which depend on the player's
// chair. For 0.785, chairs 2 and 3 get -0.785 and the others pi - 0.785, about 2.356.
double CTableView::TableAngle(double angle) const {
    return m_meChair == 2 || m_meChair == 3 ? -angle : 2 * QuarterTurn - angle;
}

// --- cursor ---

bool CTableView::ApplyCursorRule(CPoint point) {
    // True means the cursor has been dealt with and OnSetCursor must not pass the message on;
    // false lets the base class choose the cursor.
    if (m_mePosition == NoPosition || !m_sceneReady || m_engineLink == nullptr) {
        return false;
    }
    // Widgets are tested before the areas below, so a button or window lying over the sea gets the
    // ordinary cursor.
    if (FindWidgetAt(point.x, point.y) != nullptr) {
        SetSeaCursor(false);
        return false;
    }
    if (point.y < 26) {
        return false;
    }
    const int useKind = m_propBar.GetSelectedPropKind();
    // With a prop of kind 1 or 2 selected, both the custom and the system cursor are off in the
    // middle columns and in the bottom strip.
    if ((useKind == 1 || useKind == 2) && ((point.x >= 381 && point.x <= 619) || point.y > 720)) {
        SetSeaCursor(false);
        ::SetCursor(nullptr);
        return true;
    }
    // The custom cursor stands in for the system one here, so the system cursor is cleared and
    // true returned; otherwise the default handling would bring the arrow back on top.
    if (IsInSea(point)) {
        SetSeaCursor(true);
        ::SetCursor(nullptr);
        return true;
    }
    SetSeaCursor(false);
    return false;
}

// WM_SETCURSOR carries no position, so the point is read from the system and converted to client
// coordinates.
BOOL CTableView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    POINT screen{};
    ::GetCursorPos(&screen);
    CPoint point = screen;
    ScreenToClient(&point);
    return ApplyCursorRule(point) ? TRUE : CGlView::OnSetCursor(window, hitTest, message);
}

// --- mouse ---

void CTableView::OnMouseMove(UINT, CPoint point) {
    if (!m_sceneReady) {
        return;
    }
    // A frozen cannon keeps its last aim, while m_lastMousePoint below goes on following the
    // mouse.
    if (m_mePosition != NoPosition && !IsFrozen(m_mePosition) &&
        CRect(0, 0, m_clientWidth, m_clientHeight - 90).PtInRect(point)) {
        m_aimPoint[m_mePosition] = point;
    }
    m_lastMousePoint = point;
    UpdateSeatTooltips(point);
    if (m_propBar.GetSelectedPropId() == TrackingProp) {
        TrackDaraAt(point);
    }
    // The highlight stays on the last shell touched once the mouse leaves it, and OnLButtonDown
    // sends that shell as the choice.
    if (m_choiceOpen != 0) {
        for (int shell = 0; shell < SHELL_COUNT; ++shell) {
            if (m_shells[shell] != nullptr && m_shells[shell]->clickRect.PtInRect(point)) {
                m_highlightedShell = static_cast<DWORD>(shell);
            }
        }
    }
}

// The text is built when the tooltip opens, so the latency shown stays as it was until the mouse
// leaves the rectangle and enters it again. Positions 0 and 1 are the upper seats and open
// downward; 2 and 3 open upward.
void CTableView::UpdateSeatTooltips(CPoint point) {
    for (WORD position = 0; position < SeatCount; ++position) {
        CPopupBox& tooltip = m_seatTooltip[position];
        const CRect& hover = m_hoverRect[position];
        if (!hover.PtInRect(point)) {
            if (tooltip.IsShown()) {
                tooltip.Hide();
            }
            continue;
        }
        if (tooltip.IsShown()) {
            continue;
        }
        CString text;
        text.Format(u"延迟: %d", static_cast<int>(m_latency[position]));
        const int x = (hover.left + hover.right) / 2;
        const bool upper = position < 2;
        tooltip.ShowTextTip(text, x, upper ? hover.bottom : hover.top, LatencyColour(m_latency[position]),
                            upper ? TipCentreX : TipCentreX | TipBottomAtY);
    }
}

// The point is mapped to table coordinates because the sprites' hit boxes are in them. The loop
// runs to the end, so where boxes overlap the last one in the array wins, and a point that hits
// nothing keeps the earlier lock.
void CTableView::TrackDaraAt(CPoint point) {
    const CPoint table = MapScreenToTable(point);
    for (INT_PTR i = 0; i < m_daraArray.GetCount(); ++i) {
        const CDaraSprite* dara = m_daraArray[i];
        FishHitBox box{};
        if (dara->visible != 0 && FishHitBox::OfDara(*dara, box) && box.Contains(table.x, table.y)) {
            m_trackedDara = dara->id;
        }
    }
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
    CWnd* main = AfxGetMainWnd();
    // The top strip works as a title bar: in a window that is neither maximised nor full screen,
    // the press is passed to the main window as a caption press, so Windows itself does the
    // dragging. Such a press never reaches the game.
    if (main != nullptr && !main->IsZoomed() && GetTextureStore()->m_fullScreen == 0 && point.y <= 25) {
        CPoint screen = point;
        ClientToScreen(&screen);
        main->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION,
                          MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return;
    }
    if (m_sceneReady && m_mePosition != NoPosition) {
        // An open shell choice takes the click first, then a selected prop, and the cannon only
        // when neither did.
        if (m_choiceOpen != 0 && m_highlightedShell < SHELL_COUNT) {
            SendEngineMessage(WM_TURTLE_CHOICE, m_highlightedShell, 0);
        } else if (!UsePropOnClick(point.x, point.y) && !ShootAt(point)) {
            return;
        }
    }
    CGlView::OnLButtonDown(flags, point);
}

// False is returned only when the gold does not cover the shot, and the caller then skips the base
// handler. A click that cannot fire, for example while frozen or outside the sea, still returns
// true.
bool CTableView::ShootAt(CPoint point) {
    const WORD me = m_mePosition;
    const double angle = AngleFromPivot(point);
    if (!IsFrozen(me) && !IsTurtleGameOn() && IsInSea(point) && angle >= 0 && angle <= HalfTurn) {
        // An armed gift shot goes before the cooldown and gold checks and is charged nothing here.
        // The two points are locals sent by address, so the receiver must read them before the
        // call returns.
        if (m_giftArmed[me] != 0) {
            m_aimPoint[me] = m_lastMousePoint;
            POINT pivot = PivotInTable(me);
            POINT aim = MapScreenToTable(m_aimPoint[me]);
            SendEngineMessage(WM_PIERCE_SHOT, reinterpret_cast<WPARAM>(&pivot),
                              reinterpret_cast<LPARAM>(&aim));
        } else if (m_fireCooldown == 0) {
            // Gold equal to the cost is enough. The mask keeps the table index no higher than
            // MAX_CANNON_LEVEL.
            if (m_myGold < static_cast<std::int64_t>(m_shotCost[m_cannonLevel[me] & MAX_CANNON_LEVEL])) {
                GetTextureStore()->ShowTipBoxWithLink(u"金币不足！请充值！",
                                                      GetTextureStore()->m_rechargeLink);
                return false;
            }
            FirePlainShot(point, angle);
        }
    }
    m_trackedDara = NO_TARGET_DARA;
    return true;
}

// Expects the caller to have checked cooldown, gold and sea. The cost is taken from the local gold
// at once, without waiting for an answer, and added to the spending totals.
void CTableView::FirePlainShot(CPoint point, double angle) {
    const WORD me = m_mePosition;
    const BYTE level = m_cannonLevel[me] & MAX_CANNON_LEVEL;
    const DWORD cost = m_shotCost[level];
    m_aimPoint[me] = point;
    angle = std::clamp(angle, MinShotAngle, MaxShotAngle);
    ResetIdleCounter();
    m_myGold -= cost;
    m_shotSpending += cost;
    const CPoint pivot = PivotInTable(me);
    // The end point starts m_shotRange to the right of the pivot and is turned by the table angle,
    // so the click sets the direction but not the distance. A click level with the pivot, angle 0,
    // leaves at 18 degrees.
    POINT end = RotatePoint(pivot.x, pivot.y, TableAngle(angle),
                            static_cast<double>(pivot.x) + m_shotRange[level], pivot.y);
    m_fireCooldown = m_levelCooldown[level];
    m_lastShotTime = timeGetTime();
    SendEngineMessage(WM_FIRE_SHOT, reinterpret_cast<WPARAM>(&end), 0);
    ++m_shots[level];
    m_levelSpending[level] += cost;
}

// --- props ---

bool CTableView::UsePropOnClick(int x, int y) {
    // True means the click is used up, even if the prop could not be applied; false lets the
    // caller fire the cannon. The range check also protects the price lookup in AfterPropUse.
    const int prop = m_propBar.GetSelectedPropId();
    if (prop < 0 || prop >= PROP_KIND_COUNT || m_propBar.GetPropCount(prop) == 0) {
        return false;
    }
    const int useKind = m_propBar.GetPropKind(prop);
    if (useKind == 1 || useKind == 2) {
        return UseOnPlayer(prop, useKind, CPoint(x, y));
    }
    if (useKind == 3) {
        return FirePropShot(prop, CPoint(x, y));
    }
    return false;
}

// Kind 1 is for other players and skips the own cannon; kind 2 works on a frozen seat, the own one
// included. Every path returns true, so a click that misses all targets does not turn into a shot
// while such a prop is selected.
bool CTableView::UseOnPlayer(int prop, int useKind, CPoint point) {
    for (WORD position = 0; position < SeatCount; ++position) {
        if (!m_targetRect[position].PtInRect(point) || (useKind == 1 && IsMyPosition(position))) {
            continue;
        }
        // The seat on screen is converted to a chair before the user is looked up. An empty chair,
        // or kind 2 on a seat that is not frozen, ends here with no prop spent.
        IClientUserItem* user = GetChairUser(GetViewPosition(position));
        if (user == nullptr || (useKind == 2 && !IsFrozen(position))) {
            return true;
        }
        if (useKind == 1) {
            ShowNoticeWithName(
                prop == 0 ? u"您对玩家[%s]已使用了道具冰网！" : u"您对玩家[%s]已使用了道具混浊剂！", user);
        } else if (IsMyPosition(position)) {
            ShowPlainNotice(u"您已使用了破冰器，破除冰网冻结！");
            PlayEffectSound(u"/Sound/PROP_BROKEN_ICE.wav");
            CloseNotices(1);
        } else {
            ShowNoticeWithName(u"您对玩家[%s]已使用了破冰器道具！", user);
        }
        ResetIdleCounter();
        SendEngineMessage(WM_USE_PROP_ON_USER, static_cast<WPARAM>(prop), position);
        AfterPropUse(prop);
        // Each use on a player drops the selection, even when more of the prop are left.
        SendEngineMessage(WM_USE_PROP, Deselect, 0);
        // The own freeze is lifted locally at once, so the next click can already shoot.
        if (useKind == 2 && IsMyPosition(position)) {
            m_frozen[position] = 0;
            m_frozenSeconds[position] = 0;
        }
        return true;
    }
    return true;
}

// The prop must be a valid index with at least one left, which UsePropOnClick has checked. The
// count is lowered first, so the used-up notice appears on the last one.
void CTableView::AfterPropUse(int prop) {
    m_propBar.AddPropCount(-1, prop);
    m_propSpending += m_propPrice[static_cast<std::size_t>(prop)];
    if (m_propBar.GetPropCount(prop) == 0) {
        ShowUsedUpNotice(prop);
    }
}

// Returns true on every path, so a refused prop shot never falls back to a plain one. The refusals
// come before AfterPropUse and cost nothing.
bool CTableView::FirePropShot(int prop, CPoint point) {
    const WORD me = m_mePosition;
    if (IsFrozen(me) || IsTurtleGameOn()) {
        return true;
    }
    if (prop == TrackingProp && m_trackedDara == NO_TARGET_DARA) {
        ShowPlainNotice(u"请锁定目标后发射追踪炮！");
        return true;
    }
    const double angle = AngleFromPivot(point);
    if (!IsInSea(point) || angle < 0 || angle > HalfTurn || m_fireCooldown != 0) {
        return true;
    }
    m_aimPoint[me] = point;
    ResetIdleCounter();
    const CPoint pivot = m_cannonPivot[me];
    double range = m_shotRange[PROP_SHOT_LEVEL];
    // A piercing shot reaches as far as the click: 300 across and 400 up give a range of 500. A
    // rebound shot has a fixed range, and the rest use the range of PROP_SHOT_LEVEL.
    if (prop == PiercingProp) {
        range = std::hypot(static_cast<double>(point.x - pivot.x), static_cast<double>(point.y - pivot.y));
    } else if (prop == ReboundProp) {
        range = ReboundRange;
    }
    const CPoint tablePivot = PivotInTable(me);
    POINT end =
        RotatePoint(tablePivot.x, tablePivot.y, TableAngle(std::clamp(angle, MinShotAngle, MaxShotAngle)),
                    tablePivot.x + range, tablePivot.y);
    // A tracking shot ends at the locked sprite's present position. If that sprite is no longer in
    // the array, the end point computed from the click stands.
    if (prop == TrackingProp) {
        for (INT_PTR i = 0; i < m_daraArray.GetCount(); ++i) {
            if (m_daraArray[i]->id == m_trackedDara) {
                end = POINT{static_cast<LONG>(m_daraArray[i]->x), static_cast<LONG>(m_daraArray[i]->y)};
                break;
            }
        }
    }
    AfterPropUse(prop);
    m_fireCooldown = m_levelCooldown[PROP_SHOT_LEVEL];
    m_lastShotTime = timeGetTime();
    SendEngineMessage(WM_FIRE_SHOT, reinterpret_cast<WPARAM>(&end), static_cast<LPARAM>(m_trackedDara));
    // The prop stays selected for further shots until the count, already lowered by AfterPropUse,
    // reaches 0.
    if (m_propBar.GetPropCount(prop) == 0) {
        SendEngineMessage(WM_USE_PROP, Deselect, 0);
    }
    m_trackedDara = NO_TARGET_DARA;
    return true;
}

void CTableView::OnRButtonDown(UINT flags, CPoint point) {
    if (m_sceneReady && m_mePosition != NoPosition && m_propBar.GetSelectedPropKind() != 3) {
        m_cannonFlash[m_mePosition] = 1;
        m_cannonFlashFrame[m_mePosition] = 0;
        // The mask wraps the level: 7 + 1 = 8 becomes 0. A selected prop of kind 3 blocks the
        // change, as it does in SelectLevelByKey.
        m_cannonLevel[m_mePosition] = static_cast<BYTE>((m_cannonLevel[m_mePosition] + 1) & 7);
        SendEngineMessage(WM_CHANGE_CANNON, m_cannonLevel[m_mePosition], 0);
    }
    CGlView::OnRButtonDown(flags, point);
}

void CTableView::OnKillFocus(CWnd* newWindow) {
    CGlView::OnKillFocus(newWindow);
    // Keys released after the focus has gone send their WM_KEYUP elsewhere. Without this a held
    // arrow key would keep moving the cursor.
    m_keyStates.fill(0);
}

BOOL CTableView::OnEraseBkgnd(CDC*) {
    // Reports the background as erased so that Windows does not paint over the GL picture and make
    // it flicker.
    return TRUE;
}

// --- keys ---

CGlWidget* CTableView::OpenGameWindowWidget() const {
    // Ids from 1000 up mark game windows; smaller ids, such as plain buttons, are passed over. The
    // first match in list order is returned.
    for (CGlWidget* widget : GetTopLevelWidgets()) {
        if ((widget->IsShown() || widget->IsVisible()) && widget->GetID() >= 1000) {
            return widget;
        }
    }
    return nullptr;
}

BOOL CTableView::PreTranslateMessage(MSG* msg) {
    if (m_sceneReady && PreTranslateKeys(msg)) {
        return TRUE;
    }
    return CGlView::PreTranslateMessage(msg);
}

// True swallows the message. The steps depend on their order: window keys first, then the chat
// edit's exemption, then idle, cursor, prop bar and key states.
bool CTableView::PreTranslateKeys(MSG* msg) {
    POINT screen{};
    ::GetCursorPos(&screen);
    CPoint point = screen;
    ScreenToClient(&point);
    if (msg->message == WM_LBUTTONDOWN && m_speechWindow.IsShown()) {
        CRect speech;
        m_speechWindow.GetWindowRect(&speech);
        if (!speech.PtInRect(point)) {
            m_speechWindow.Show(false);
        }
    }
    if (msg->message == WM_MOUSEMOVE) {
        ShowClippedTextTips(point);
    }
    // Looked up before OnWindowKey, which may close the window, so the key that closes it is not
    // also recorded as a table key below.
    CGlWidget* gameWindow = OpenGameWindowWidget();
    if (msg->message == WM_KEYDOWN) {
        OnWindowKey(static_cast<UINT>(msg->wParam), gameWindow);
    }
    const bool chatOpen = m_chatWindow.IsShown();
    const CWnd* focus = CWnd::GetFocus();
    // Typing in the chat edit stays out of the key states, or letters such as A and S would change
    // the cannon level. Enter has already been handled by OnWindowKey.
    if (chatOpen && focus == &m_chatWindow.Edit()) {
        return false;
    }
    if (ResetsIdle(msg->message)) {
        ResetIdleCounter();
        // A press with no window or chat open brings the focus back to the view.
        if (gameWindow == nullptr && !chatOpen && focus != this) {
            SetFocus();
        }
    }
    if (msg->message == WM_MOUSEMOVE) {
        GetCustomCursor().position = point;
        m_lastMousePoint = point;
    }
    if (m_propBar.OnPropBarMouse(*msg)) {
        return true;
    }
    if (gameWindow == nullptr && IsKeyMessage(msg->message)) {
        SetKeyState(static_cast<UINT>(msg->wParam), msg->message == WM_KEYDOWN);
    }
    return false;
}

// Runs on every mouse move but shows a tip only on entering its rectangle, since a tip already
// shown is left alone. Entries without a tip are skipped.
void CTableView::ShowClippedTextTips(CPoint point) {
    for (auto& [name, entry] : GetTextureStore()->GetTextTips()) {
        if (entry.tip == nullptr) {
            continue;
        }
        if (!entry.rect.PtInRect(point)) {
            entry.tip->Hide();
        } else if (!entry.tip->IsShown()) {
            entry.tip->ShowGlyphTip(entry.texture, entry.charset, entry.fullText,
                                    (entry.rect.left + entry.rect.right) / 2, entry.rect.top,
                                    TipCentreX | TipBottomAtY);
        }
    }
}

// An open game window takes Escape to hide and Enter to close, and nothing goes on to the chat.
// Otherwise Enter opens the chat, then sends its text, and hides it when SendChatText returns
// false.
void CTableView::OnWindowKey(UINT key, CGlWidget* gameWindow) {
    if (gameWindow != nullptr) {
        if (key == VK_ESCAPE) {
            gameWindow->Show(false);
        } else if (key == VK_RETURN) {
            gameWindow->Close();
        }
        return;
    }
    if (key != VK_RETURN) {
        return;
    }
    if (!m_chatWindow.IsShown()) {
        m_chatWindow.Enable(false);
        m_chatWindow.Show(true);
    } else if (!m_chatWindow.SendChatText()) {
        m_chatWindow.Show(false);
    }
}

// Maps a key to its slot in m_keyStates; other keys are ignored. The ranges rely on the slots
// having the same order as the key codes: VK_RIGHT is KeyLeft + 2, and '3' is KeyProp1 + 2.
void CTableView::SetKeyState(UINT key, bool down) {
    int state = -1;
    if (key == VK_TAB) {
        state = KeyTab;
    } else if (key == VK_SPACE) {
        state = KeySpace;
    } else if (key >= VK_LEFT && key <= VK_DOWN) {
        state = KeyLeft + static_cast<int>(key - VK_LEFT);
    } else if (key >= '1' && key <= '8') {
        state = KeyProp1 + static_cast<int>(key - '1');
    } else if (LevelOfKey(key) >= 0) {
        state = KeyLevelA + LevelOfKey(key);
    } else if (key == VK_F1 + 3) {
        state = KeyF4;
    }
    if (state < 0) {
        return;
    }
    const bool wasDown = m_keyStates[static_cast<std::size_t>(state)] != 0;
    m_keyStates[static_cast<std::size_t>(state)] = down ? 1 : 0;
    // Windows repeats WM_KEYDOWN while a key is held. The actions below run only on the change
    // from up to down.
    if (!down || wasDown) {
        return;
    }
    if (state == KeySpace) {
        const CPoint cursor = ProgramCursor();
        // Space presses the left button at the cursor through the system, so it takes the same
        // path as a real click. The bounds keep it within the sea of a 1024 by 768 client.
        if (cursor.x >= 1 && cursor.x <= 1023 && cursor.y >= 26 && cursor.y <= 677) {
            mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        }
    } else if (state >= KeyProp1 && state < KeyProp1 + PROP_KIND_COUNT) {
        SendEngineMessage(WM_USE_PROP, static_cast<WPARAM>(m_propBar.GetSlotPropId(state - KeyProp1)), 0);
    }
}

void CTableView::ProcessKeyActions() {
    if (!m_sceneReady || m_mePosition == NoPosition) {
        return;
    }
    // The states are 0 or 1, so opposite arrows cancel out and a single one moves 4 pixels per
    // call. If the step would leave the bounds on either axis, the whole move is dropped.
    const int dx = KeyStep * (m_keyStates[KeyRight] - m_keyStates[KeyLeft]);
    const int dy = KeyStep * (m_keyStates[KeyDown] - m_keyStates[KeyUp]);
    const CPoint cursor = ProgramCursor();
    if ((dx != 0 || dy != 0) && cursor.x + dx >= 2 && cursor.x + dx <= 1022 && cursor.y + dy >= 25 &&
        cursor.y + dy <= 766) {
        mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(dx), static_cast<DWORD>(dy), 0, 0);
    }
    const BYTE level = m_cannonLevel[m_mePosition];
    // Tab steps from the level read above, 7 going to 0. The letter keys come after it, so a
    // letter held together with Tab has the last word.
    if (m_keyStates[KeyTab] != 0) {
        SelectLevelByKey(KeyTab, static_cast<BYTE>((level + 1) & 7));
    }
    for (int key = 0; key < CANNON_LEVEL_COUNT; ++key) {
        if (m_keyStates[static_cast<std::size_t>(KeyLevelA + key)] != 0) {
            SelectLevelByKey(KeyLevelA + key, static_cast<BYTE>(key));
        }
    }
    if (m_keyStates[KeyF4] != 0) {
        // Cleared before the attempt, so a refused gift shot is not tried again on each frame.
        m_keyStates[KeyF4] = 0;
        FireGiftShotByKey();
    }
}

void CTableView::SelectLevelByKey(int state, BYTE level) {
    if (m_propBar.GetSelectedPropKind() == 3) {
        return;
    }
    // Clearing the state makes one key message give one change. A held key is set again by the
    // keyboard's repeat, so Tab steps on at that rate instead of once per frame. With a kind 3
    // prop selected the state is left alone until the key is released.
    m_keyStates[static_cast<std::size_t>(state)] = 0;
    m_cannonFlash[m_mePosition] = 1;
    m_cannonFlashFrame[m_mePosition] = 0;
    m_cannonLevel[m_mePosition] = level;
    SendEngineMessage(WM_CHANGE_CANNON, level, 0);
}

// The silent refusals come first, so a notice appears only when the selected prop or the turtle
// game is what stands in the way. Energy equal to the threshold is enough, and it drops to 0 as
// soon as the shot is sent.
void CTableView::FireGiftShotByKey() {
    const WORD me = m_mePosition;
    if (IsFrozen(me)) {
        return;
    }
    const CPoint cursor = ProgramCursor();
    const double angle = AngleFromPivot(cursor);
    if (m_energy[me] < m_energyThreshold || !IsInSea(cursor) || m_fireCooldown != 0 || angle < 0 ||
        angle > HalfTurn) {
        return;
    }
    if (m_propBar.GetSelectedPropId() >= 0) {
        ShowPlainNotice(u"道具使用中无法使用赠送炮弹！");
        return;
    }
    if (IsTurtleGameOn()) {
        ShowPlainNotice(u"金龟状态下无法使用赠送炮弹！");
        return;
    }
    ResetIdleCounter();
    m_aimPoint[me] = cursor;
    POINT aim = MapScreenToTable(cursor);
    SendEngineMessage(WM_GIFT_SHOT, reinterpret_cast<WPARAM>(&aim), 0);
    m_energy[me] = 0;
}

} // namespace Dara
