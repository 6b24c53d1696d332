/*
 * Replays a table's records against the frame's clock. Begin marks the zero time and seats the
 * starting users but delivers no record, so even one at 0 ms waits for DeliverDue. DeliverDue
 * walks the list with m_next, hands what is due to the frame or to PlayInput, and returns the wait
 * until the next call. Begin has to run first, since times count from m_startedAt.
 */
#include "TablePlayer.h"

#include "CTovrelView.h"
#include "TableFrame.h"
#include "classlib/PlatformInput.h"

namespace orvanta::frame {

TablePlayer::TablePlayer(TableFrame& frame, TableFile table) : m_frame(frame), m_table(std::move(table)) {}

DWORD TablePlayer::Now() const {
    return m_frame.Elapsed() - m_startedAt;
}

void TablePlayer::Begin() {
    m_startedAt = m_frame.Elapsed();
    // A different chair count is only logged; the play goes on.
    if (m_table.chairs != m_frame.Chairs()) {
        m_frame.WriteLog("the table file has " + std::to_string(m_table.chairs) + " chairs, the game " +
                         std::to_string(m_frame.Chairs()));
    }
    m_frame.SetMe(m_table.meChair, m_table.lookon, m_table.allowLookon);
    for (const TableUser& user : m_table.users) {
        m_frame.SeatUser(user);
    }
}

void TablePlayer::PlayInput(const TableRecord& record) {
    using Action = TableInput::Action;
    const TableInput& input = record.input;
    // Keys and text are played before the view is looked up, so they need none.
    if (input.action == Action::Key) {
        PlatformInput::KeyDown(input.key);
        PlatformInput::KeyUp(input.key);
        return;
    }
    if (input.action == Action::Type) {
        PlatformInput::Type(record.text.c_str());
        return;
    }
    CTovrelView* view = m_frame.View();
    // The record already counts as played, so mouse input without a view is dropped, not tried
    // again.
    if (view == nullptr || view->GetSafeHwnd() == nullptr) {
        m_frame.WriteLog("input at " + std::to_string(record.at) + " ms: the client has no view");
        return;
    }
    const CPoint point(input.x, input.y);
    switch (input.action) {
    case Action::Move:
        PlatformInput::MouseMove(*view, point);
        break;
    case Action::Down:
        PlatformInput::MouseDown(*view, point);
        break;
    case Action::Up:
        PlatformInput::MouseUp(*view, point);
        break;
    case Action::Click:
        PlatformInput::Click(*view, point);
        break;
    case Action::RightClick:
        PlatformInput::Click(*view, point, PlatformInput::Button::Right);
        break;
    default:
        PlatformInput::DoubleClick(*view, point);
        break;
    }
}

std::optional<DWORD> TablePlayer::DeliverDue() {
    // The time is read anew each round: a record that falls due during an earlier delivery goes
    // out in the same call. With records at 0, 40 and 100 and the time at 50, two go out.
    while (m_next < m_table.records.size() && m_table.records[m_next].at <= Now()) {
        const TableRecord& record = m_table.records[m_next++];
        switch (record.kind) {
        case TableRecord::Kind::Status:
            m_frame.DeliverStatus(record.gameStatus, record.data);
            break;
        case TableRecord::Kind::Game:
            m_frame.DeliverGame(record.sub, record.data);
            break;
        case TableRecord::Kind::Enter:
            m_frame.SeatUser(record.user);
            break;
        case TableRecord::Kind::Leave:
            m_frame.RemoveUser(record.user.chair);
            break;
        case TableRecord::Kind::UserStatus:
            m_frame.SetUserStatus(record.user.chair, record.user.status);
            break;
        case TableRecord::Kind::UserScore:
            m_frame.SetUserScore(record.user.chair, record.user.score);
            break;
        case TableRecord::Kind::Chat:
            m_frame.DeliverChat(record.user.chair, record.text);
            break;
        case TableRecord::Kind::Input:
            PlayInput(record);
            break;
        case TableRecord::Kind::Sent:
        case TableRecord::Kind::Ready:
            break;
        }
        // A delivery can close the frame or end its engine. Moving m_next to the end then drops
        // the remaining records and makes Finished true.
        if (m_frame.IsClosed() || !m_frame.HasEngine()) {
            m_next = m_table.records.size();
        }
    }
    if (Finished()) {
        return std::nullopt;
    }
    return m_table.records[m_next].at - Now();
}

} // namespace orvanta::frame
