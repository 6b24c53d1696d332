// A recorded table session that the frame plays into a client: the users and their chairs, the own
// chair and look-on flag, the status record, the game records with their times, and what the client
// sent. One JSON object a line, payloads in hexadecimal:
//
//   {"type":"table","version":1,"client":"Corlith","chairs":3}          first line
//   {"type":"user","chair":0,"name":"东家","score":1200,"status":3,"gender":1,"avatar":4}
//   {"type":"me","chair":1,"lookon":true,"allow_lookon":true}
//   {"type":"status","at":0,"status":100,"data":"0a00ff"}
//   {"type":"game","at":1500,"sub":101,"data":"01020304"}
//   {"type":"sent","at":2300,"sub":3,"data":""}
//   {"type":"ready","at":2400,"data":""}                                 the client's ready message
//   {"type":"enter","at":3000,"chair":2,"name":"西家","score":0,"status":2}  a user sits down (as "user")
//   {"type":"user_status","at":3100,"chair":2,"status":3}
//   {"type":"user_score","at":3200,"chair":2,"score":-60}
//   {"type":"leave","at":3300,"chair":2}
//   {"type":"chat","at":3400,"chair":1,"text":"你好"}                     a chat line of a chair's user
//   {"type":"input","at":3500,"action":"click","x":512,"y":400}          the person at the view
//
// Input is what the person did at the view, at view co-ordinates: "move", "down", "up" (left button),
// "click", "right_click", "double_click" at "x" and "y"; "key" with its virtual key code "key"; "type"
// with its "text". The frame plays it through the view's input path.
//
// The user lines are the table as the recording began; what changes later comes as the four user
// events. A user may carry "value_a" and "value_b" (IClientUserItem's GetUserValueA/B; 0 when absent)
// and "win", "lost" and "draw", the games won, lost and drawn (GetUserWinCount and the others; 0 when
// absent), and "insure", the amount in the user's bank (GetUserInsure; 0 when absent).
//
// "at" is milliseconds from the start and never goes back. Blank lines and lines starting with "#"
// are skipped.
#pragma once

#include "classlib/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::frame {

inline constexpr int kTableFileVersion = 1;

struct TableUser {
    WORD chair = 0;
    std::u16string name;
    INT64 score = 0;
    BYTE status = 0;
    BYTE gender = 0;
    WORD avatar = 0;
    DWORD valueA = 0;
    DWORD valueB = 0;
    DWORD winCount = 0;
    DWORD lostCount = 0;
    DWORD drawCount = 0;
    INT64 insure = 0;
    bool operator==(const TableUser&) const = default;
};

// The person's input at the view (a table file's "input" line).
struct TableInput {
    enum class Action { Move, Down, Up, Click, RightClick, DoubleClick, Key, Type };
    Action action = Action::Move;
    int x = 0;
    int y = 0;
    UINT key = 0; // Key: the virtual key code
    bool operator==(const TableInput&) const = default;
};

struct TableRecord {
    enum class Kind { Status, Game, Sent, Ready, Enter, Leave, UserStatus, UserScore, Chat, Input };
    Kind kind = Kind::Game;
    DWORD at = 0;
    WORD sub = 0;        // game and sent records
    BYTE gameStatus = 0; // status records
    std::vector<BYTE> data;
    // User events: the whole user when one enters; its chair, and the new status or score, otherwise.
    TableUser user;
    // Chat lines: the chair in user.chair, and the text; typed input: the text.
    std::u16string text{};
    // Input: what the person did.
    TableInput input{};
    bool operator==(const TableRecord&) const = default;
};

struct TableFile {
    std::string client;
    WORD chairs = 0;
    WORD meChair = 0;
    bool lookon = true;
    bool allowLookon = true;
    std::vector<TableUser> users;
    std::vector<TableRecord> records; // in time order
    bool operator==(const TableFile&) const = default;
};

struct TableFileResult {
    TableFile table;
    std::string error; // "line N: ..." for the first bad line; empty when the file is sound
};

TableFileResult ParseTableFile(std::string_view text);
std::string WriteTableFile(const TableFile& table);

} // namespace orvanta::frame
