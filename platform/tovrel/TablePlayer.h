// Plays a recorded table into the frame: seats its users, sets the own chair and look-on flag, and
// delivers its status and game records, its user events and the person's input (through the view's input
// path) at their times (milliseconds from the start of the play). The client's sends are not compared with
// the recorded ones; both end up in the frame's session. Platform layer.
#pragma once

#include "TableFile.h"

#include <cstddef>
#include <optional>

namespace orvanta::frame {

class TableFrame;

class TablePlayer {
public:
    TablePlayer(TableFrame& frame, TableFile table);

    // Seats the users and delivers what falls due at the start.
    void Begin();
    // Delivers every record due by now; returns the milliseconds to the next one, none when done.
    std::optional<DWORD> DeliverDue();
    bool Finished() const { return m_next >= m_table.records.size(); }

private:
    DWORD Now() const;
    // The person's input, through the view's input path as real input takes it.
    void PlayInput(const TableRecord& record);

    TableFrame& m_frame;
    TableFile m_table;
    std::size_t m_next = 0;
    DWORD m_startedAt = 0;
};

} // namespace orvanta::frame
