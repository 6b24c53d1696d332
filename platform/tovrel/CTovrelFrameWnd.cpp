/*
 * Builds and runs the main window around a table view: it works out where the window goes, creates
 * two Qt panels beside the view, and fills them with users and messages. CreateFrame has to
 * succeed first, because until then the panel pointers are null and ShowUsers and AppendMessage do
 * nothing. Each size message runs the panel layout again. Closing and the two clock timers are
 * handed to the TableFrame, so the window itself keeps no game state.
 */
#include "CTovrelFrameWnd.h"

#include "IClientUserItem.h"
#include "TableFrame.h"
#include "classlib/CDC.h"
#include "classlib/QtText.h"

#include <QColor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace orvanta::frame {

namespace {

// Without WS_THICKFRAME and WS_MAXIMIZEBOX the user cannot drag the borders or maximize, so the
// client area keeps the size CreateFrame chose.
constexpr DWORD kMainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The window manager's frame around the client area: borders and the caption.
constexpr int kFrameSides = 8;
// The bottom border counts as kFrameSides, so the allowance is 16 pixels across and 40 pixels
// down.
constexpr int kFrameCaption = 32;

// A COLORREF keeps red in its low byte, so the channels are taken out one by one: 0x000000FF
// becomes pure red.
QColor QtColour(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The primary screen's area without panels and task bars; empty without a screen, and headless, where
// there is no screen to fit.
RECT AvailableScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        return RECT{0, 0, 0, 0};
    }
    const QRect area = screen->availableGeometry();
    // RECT's right and bottom lie just past the area, while QRect::right() is left + width - 1, so
    // the edges are computed from the width and height.
    return RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// A size larger than the length gives the start itself, never a position before it: start 100,
// length 1000 and size 600 give 300, while size 1200 gives 100.
int CentredStart(LONG start, LONG length, int size) {
    return static_cast<int>(start + std::max<LONG>((length - size) / 2, 0));
}

} // namespace

// The widgets belong to their Qt parent. QPointer turns null when the parent deletes them, so a
// late layout or message finds null and not a dangling pointer.
struct CTovrelFrameWnd::Panels {
    QPointer<QTreeWidget> users;
    QPointer<QTextEdit> messages;
};

BEGIN_MESSAGE_MAP(CTovrelFrameWnd, CWnd)
ON_WM_CLOSE()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTovrelFrameWnd::CTovrelFrameWnd(TableFrame& frame) : m_frame(frame), m_panels(std::make_unique<Panels>()) {}

// The window is destroyed here, while m_panels and m_frame still exist for any message that
// arrives during the destruction.
CTovrelFrameWnd::~CTovrelFrameWnd() {
    DestroyWindow();
}

FramePlacement CTovrelFrameWnd::Place(const RECT& available, int viewWidth, int viewHeight) {
    const LONG availableWidth = available.right - available.left;
    const LONG availableHeight = available.bottom - available.top;
    if (availableWidth <= 0 || availableHeight <= 0) {
        return {RECT{60, 40, 60 + viewWidth + SidePanelWidth, 40 + viewHeight}, SidePanelWidth};
    }
    // On a 1366 x 728 area with a 1100 x 600 view, room is 1366 - 16 - 1100 = 250, so the side
    // panel gets 250 instead of 260. The client area then starts at left 0 + 8 = 8 and top 44 + 32
    // = 76. With less than 180 of room the panel stays at 180 and the window runs past the right
    // edge.
    const LONG room = availableWidth - 2 * kFrameSides - viewWidth;
    const int side = static_cast<int>(std::clamp<LONG>(room, LeastSidePanelWidth, SidePanelWidth));
    const int width = viewWidth + side;
    // The caption stays on screen even where the window is taller than the screen.
    const int left = CentredStart(available.left, availableWidth, width + 2 * kFrameSides) + kFrameSides;
    const int top = CentredStart(available.top, availableHeight, viewHeight + kFrameCaption + kFrameSides) +
                    kFrameCaption;
    return {RECT{left, top, left + width, top + viewHeight}, side};
}

bool CTovrelFrameWnd::CreateFrame(LPCWSTR title, int viewWidth, int viewHeight) {
    m_viewWidth = std::max(viewWidth, 1);
    m_viewHeight = std::max(viewHeight, 1);
    const FramePlacement placement = Place(AvailableScreenArea(), m_viewWidth, m_viewHeight);
    // Stored before Create, since LayoutPanels reads it. A size message during creation finds both
    // panels null and places nothing.
    m_sidePanelWidth = placement.sidePanelWidth;
    if (!Create(nullptr, title, kMainWindowStyle, placement.area, nullptr, 0)) {
        return false;
    }
    auto* users = new QTreeWidget(Widget());
    users->setColumnCount(4);
    users->setHeaderLabels(
        {QStringLiteral("椅子"), QStringLiteral("昵称"), QStringLiteral("积分"), QStringLiteral("状态")});
    users->setRootIsDecorated(false);
    users->setSelectionMode(QAbstractItemView::NoSelection);
    // Neither panel takes the keyboard focus, so a click on one does not pull it away from the
    // view.
    users->setFocusPolicy(Qt::NoFocus);
    users->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    users->header()->setStretchLastSection(true);
    // The fixed columns take 192 pixels and the status column stretches over the rest, at most 68
    // in a panel of 260.
    users->setColumnWidth(0, 36);
    users->setColumnWidth(1, 92);
    users->setColumnWidth(2, 64);
    users->setStyleSheet(QStringLiteral("QTreeWidget { background: #FBF6E9; }"));
    auto* messages = new QTextEdit(Widget());
    messages->setReadOnly(true);
    messages->setFocusPolicy(Qt::NoFocus);
    messages->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFDF6; }"));
    m_panels->users = users;
    m_panels->messages = messages;
    LayoutPanels(m_viewWidth + m_sidePanelWidth, m_viewHeight);
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    users->show();
    messages->show();
    return true;
}

RECT CTovrelFrameWnd::ViewRect() const {
    return RECT{0, 0, m_viewWidth, m_viewHeight};
}

// Takes the size of the whole client area, not of the view, and pins the panels to its right edge:
// 1284 x 700 with a panel of 260 puts them at x = 1024, the user list 190 high and the messages
// 510.
void CTovrelFrameWnd::LayoutPanels(int width, int height) {
    const int left = std::max(width - m_sidePanelWidth, 0);
    if (m_panels->users) {
        m_panels->users->setGeometry(left, 0, m_sidePanelWidth, UserListHeight);
    }
    if (m_panels->messages) {
        m_panels->messages->setGeometry(left, UserListHeight, m_sidePanelWidth,
                                        std::max(height - UserListHeight, 0));
    }
}

std::u16string CTovrelFrameWnd::StatusName(BYTE status) {
    switch (status) {
    case US_FREE:
        return u"空闲";
    case US_SIT:
        return u"坐下";
    case US_READY:
        return u"准备";
    case US_LOOKON:
        return u"旁观";
    case US_PLAYING:
        return u"游戏中";
    case US_OFFLINE:
        return u"断线";
    default:
        return u"-";
    }
}

// Rebuilds the list from scratch, in the order of the rows given; clear() deletes the old items.
void CTovrelFrameWnd::ShowUsers(const std::vector<UserRow>& rows) {
    QTreeWidget* users = m_panels->users;
    if (users == nullptr) {
        return;
    }
    users->clear();
    for (const UserRow& row : rows) {
        auto* item = new QTreeWidgetItem(users);
        item->setText(0, QString::number(row.chair));
        item->setText(1, QString::fromStdU16String(row.name));
        item->setText(2, QString::number(row.score));
        item->setText(3, QString::fromStdU16String(StatusName(row.status)));
        if (row.me) {
            QFont bold = item->font(1);
            bold.setBold(true);
            for (int column = 0; column < 4; ++column) {
                item->setFont(column, bold);
            }
        }
    }
}

void CTovrelFrameWnd::AppendMessage(const std::u16string& text, COLORREF colour) {
    QTextEdit* messages = m_panels->messages;
    if (messages == nullptr) {
        return;
    }
    // The line is appended as HTML, so the text is escaped first; otherwise a "<" or "&" in a
    // message would be read as markup.
    const QString line = QString::fromStdU16String(text).toHtmlEscaped();
    // Both arguments go into one arg() call, so a "%1" or "%2" inside the message stays as it was
    // written.
    messages->append(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(QtColour(colour).name(), line));
    messages->verticalScrollBar()->setValue(messages->verticalScrollBar()->maximum());
}

// The base handler is not called, so what happens to the window is up to RequestClose.
void CTovrelFrameWnd::OnClose() {
    m_frame.RequestClose();
}

void CTovrelFrameWnd::OnTimer(UINT_PTR id) {
    if (id == TableFrame::ClockTimerId) {
        m_frame.OnClockTimer();
        return;
    }
    if (id == TableFrame::PlaybackTimerId) {
        m_frame.OnPlaybackTimer();
        return;
    }
    CWnd::OnTimer(id);
}

void CTovrelFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    LayoutPanels(cx, cy);
}

BOOL CTovrelFrameWnd::OnEraseBkgnd(CDC* dc) {
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(0x1E, 0x4D, 0x2B));
    // TRUE reports the background as done, so no default erasing follows.
    return TRUE;
}

} // namespace orvanta::frame
