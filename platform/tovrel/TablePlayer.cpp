#include "TablePlayer.h"

#include "TableFrame.h"

namespace orvanta::frame {

TablePlayer::TablePlayer(TableFrame& frame, TableFile table) : m_frame(frame), m_table(std::move(table)) {}

DWORD TablePlayer::Now() const {
    return m_frame.Elapsed() - m_startedAt;
}

void TablePlayer::Begin() {
    m_startedAt = m_frame.Elapsed();
    if (m_table.chairs != m_frame.Chairs()) {
        m_frame.WriteLog("the table file has " + std::to_string(m_table.chairs) + " chairs, the game " +
                         std::to_string(m_frame.Chairs()));
    }
    m_frame.SetMe(m_table.meChair, m_table.lookon, m_table.allowLookon);
    for (const TableUser& user : m_table.users) {
        m_frame.SeatUser(user);
    }
}

std::optional<DWORD> TablePlayer::DeliverDue() {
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
        case TableRecord::Kind::Sent:
        case TableRecord::Kind::Ready:
            break;
        }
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
