// The table as the engine sees it: registration of the game, the player's rights, the table's rules.
#pragma once

#include "classlib/WinTypes.h"

// Rights of the own user; the control-tool right is bit 29.
struct MeRightsRecord {
    DWORD dwUserRight;
};
inline constexpr DWORD USER_RIGHT_CONTROL_TOOL = 0x20000000;

// Rules of the table; bit 6: the ready clock runs without counting the ready players.
struct TableRuleRecord {
    DWORD dwTableRule;
};
inline constexpr DWORD TABLE_RULE_READY_CLOCK_ALONE = 0x00000040;

class ITableService {
public:
    virtual ~ITableService() = default;

    // Once in OnEngineInit; the player count is the table's number of chairs.
    virtual bool RegisterGameKind(WORD kind, WORD players, DWORD clientVersion, HICON icon,
                                  LPCWSTR title) = 0;
    virtual const MeRightsRecord* GetMeRightsRecord() = 0;
    virtual const TableRuleRecord* GetTableRuleRecord() = 0;
    // The ready message with a rule record (null, 0: none); nothing is sent while looking on.
    virtual bool SendReadyData(void* data, WORD size) = 0;
    // The running game clock's id, 0 when none runs.
    virtual WORD GetRunningClockID() = 0;
};
