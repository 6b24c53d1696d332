/*
 * Converts a recorded table session between text, one JSON object a line, and the TableFile
 * structure. For reading, ParseTableFile cuts the text into lines and hands each object to one
 * Reader, which picks a method by the line's type and adds the result to the table. The table line
 * has to come first, because the chair count it sets bounds the chair numbers in later lines. An
 * empty string means a line was accepted; a problem text ends the parse and empties the table. For
 * writing, WriteTableFile builds the same lines back from the structure, leaving out optional user
 * values that are zero.
 */
#include "TableFile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cctype>
#include <iterator>
#include <limits>
#include <optional>

namespace orvanta::frame {

namespace {

// The limit is in decoded bytes: 65535 bytes are 131070 hexadecimal digits in the file.
constexpr std::size_t kMaxPayload = std::numeric_limits<WORD>::max();
// JSON numbers are doubles: whole numbers are exact up to 2^53.
constexpr qint64 kLargestExactNumber = (qint64{1} << 53) - 1;

// A whole number within [low, high]; nothing for anything else.
std::optional<qint64> Number(const QJsonObject& object, const char* key, qint64 low, qint64 high) {
    // A missing key gives an undefined value, so it fails the number test just like a string or
    // null. Callers that must tell absent from wrong ask contains() as well.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The range is tested before the cast, since converting a double that qint64 cannot hold is
    // undefined. The cast then drops any fraction: 3.5 becomes 3, differs from the original and is
    // refused, while 1e3 passes as 1000.
    if (number < static_cast<double>(low) || number > static_cast<double>(high) ||
        number != static_cast<double>(static_cast<qint64>(number))) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

// A line without "data" has an empty payload; no result at all means the data is there but
// malformed. Callers must keep the two apart.
std::optional<std::vector<BYTE>> Payload(const QJsonObject& object) {
    const QJsonValue value = object.value(QLatin1String("data"));
    if (value.isUndefined()) {
        return std::vector<BYTE>();
    }
    const QByteArray hex = value.toString().toLatin1();
    // toString() turns a value that is not a string into empty text, which would pass as an empty
    // payload, so the type is tested too. An odd digit count would leave half a byte.
    if (!value.isString() || hex.size() % 2 != 0 || static_cast<std::size_t>(hex.size() / 2) > kMaxPayload) {
        return std::nullopt;
    }
    // QByteArray::fromHex skips characters that are not hexadecimal, so "zz0a" would quietly
    // become the single byte 0a. Each digit is therefore checked first, as unsigned char because
    // isxdigit must not get a negative value.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    const QByteArray bytes = QByteArray::fromHex(hex);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// The order must match TableInput::Action, as the position is the enumerator's value: "click"
// stands at 3 and Click is 3. InputActionNamed uses it for reading and InputLine for writing, so a
// new action has to be added at the same place in both lists.
constexpr const char* kInputActions[] = {"move",        "down",         "up",  "click",
                                         "right_click", "double_click", "key", "type"};

// A line without an action arrives here as an empty name, matches no entry and is refused by
// ReadInput.
std::optional<TableInput::Action> InputActionNamed(const QString& name) {
    for (std::size_t i = 0; i < std::size(kInputActions); ++i) {
        if (name == QLatin1String(kInputActions[i])) {
            return static_cast<TableInput::Action>(i);
        }
    }
    return std::nullopt;
}

// Reads the lines of one file. Each reading method returns an empty string on success and the
// problem otherwise. A file needs its own Reader, because the time of the last record is carried
// from line to line.
class Reader {
public:
    std::string Read(const QJsonObject& line, TableFile& table, bool first) {
        const QString type = line.value(QLatin1String("type")).toString();
        // One comparison covers both faults: a first line of another type, and a table line
        // further down. With first true and type "user" it compares true with false and reports
        // the missing table line.
        if (first != (type == QLatin1String("table"))) {
            return first ? "the first line must be the table line" : "a second table line";
        }
        if (type == QLatin1String("table")) {
            return ReadTable(line, table);
        }
        if (type == QLatin1String("user")) {
            return ReadUser(line, table);
        }
        if (type == QLatin1String("me")) {
            return ReadMe(line, table);
        }
        if (type == QLatin1String("status") || type == QLatin1String("game") ||
            type == QLatin1String("sent") || type == QLatin1String("ready")) {
            return ReadRecord(line, type, table);
        }
        if (type == QLatin1String("enter") || type == QLatin1String("leave") ||
            type == QLatin1String("user_status") || type == QLatin1String("user_score")) {
            return ReadUserEvent(line, type, table);
        }
        if (type == QLatin1String("chat")) {
            return ReadChat(line, table);
        }
        if (type == QLatin1String("input")) {
            return ReadInput(line, table);
        }
        // A line whose "type" is missing or no string ends here too, reported with an empty name.
        return "unknown type \"" + type.toStdString() + "\"";
    }

private:
    static std::string ReadTable(const QJsonObject& line, TableFile& table) {
        // With the same number as lower and upper bound, Number accepts exactly that version and
        // nothing else.
        if (Number(line, "version", kTableFileVersion, kTableFileVersion) == std::nullopt) {
            return "unsupported version (this frame reads version " + std::to_string(kTableFileVersion) + ")";
        }
        // At least one chair is required, so the upper bound table.chairs - 1 in the methods below
        // is not negative: 3 chairs allow 0 to 2.
        const auto chairs = Number(line, "chairs", 1, 8);
        if (!chairs) {
            return "chairs must be 1 to 8";
        }
        table.chairs = static_cast<WORD>(*chairs);
        table.client = line.value(QLatin1String("client")).toString().toStdString();
        return {};
    }

    // Fills a local user and adds it to the table after the last check, so a refused line leaves
    // table.users as it was.
    static std::string ReadUser(const QJsonObject& line, TableFile& table) {
        TableUser user;
        if (std::string problem = UserOf(line, table, user); !problem.empty()) {
            return problem;
        }
        // Two opening users cannot share a chair. An "enter" line goes straight to UserOf and is
        // not compared with these users, as its chair may have become free during the session.
        for (const TableUser& seated : table.users) {
            if (seated.chair == user.chair) {
                return "chair " + std::to_string(user.chair) + " is taken";
            }
        }
        table.users.push_back(std::move(user));
        return {};
    }

    // Shared by the "user" and "enter" lines. The required fields are all checked before the first
    // one is written to the user.
    static std::string UserOf(const QJsonObject& line, const TableFile& table, TableUser& user) {
        const auto chair = Number(line, "chair", 0, table.chairs - 1);
        const auto score = Number(line, "score", -kLargestExactNumber, kLargestExactNumber);
        const auto status = Number(line, "status", 0, 255);
        if (!chair || !score || !status || !line.value(QLatin1String("name")).isString()) {
            return "a user needs a chair of the table, a name, a score and a status";
        }
        const auto valueA = Number(line, "value_a", 0, std::numeric_limits<DWORD>::max());
        const auto valueB = Number(line, "value_b", 0, std::numeric_limits<DWORD>::max());
        // Number gives nothing both for an absent key and for a bad value. Absent is allowed and
        // later becomes 0; a key that is present must hold a valid number.
        if ((line.contains(QLatin1String("value_a")) && !valueA) ||
            (line.contains(QLatin1String("value_b")) && !valueB)) {
            return "a user's values must be 0 to 4294967295";
        }
        user.chair = static_cast<WORD>(*chair);
        user.name = line.value(QLatin1String("name")).toString().toStdU16String();
        user.score = *score;
        user.status = static_cast<BYTE>(*status);
        // Gender and avatar are read leniently: a missing, fractional or out-of-range value
        // becomes 0 and does not refuse the line, unlike the values above.
        user.gender = static_cast<BYTE>(Number(line, "gender", 0, 255).value_or(0));
        user.avatar = static_cast<WORD>(Number(line, "avatar", 0, 65535).value_or(0));
        user.valueA = static_cast<DWORD>(valueA.value_or(0));
        user.valueB = static_cast<DWORD>(valueB.value_or(0));
        if (line.contains(QLatin1String("insure"))) {
            const auto insure = Number(line, "insure", -kLargestExactNumber, kLargestExactNumber);
            if (!insure) {
                return "a user's bank amount must be a whole number within 2^53";
            }
            user.insure = *insure;
        }
        return CountsOf(line, user);
    }

    // The optional game counts of a user line.
    static std::string CountsOf(const QJsonObject& line, TableUser& user) {
        struct Count {
            const char* key;
            DWORD* field;
        };
        // Pairs each key with the field it fills, so the three counts share one check. An absent
        // key leaves its field at the 0 of TableUser.
        for (const Count& count :
             {Count{"win", &user.winCount}, Count{"lost", &user.lostCount}, Count{"draw", &user.drawCount}}) {
            if (!line.contains(QLatin1String(count.key))) {
                continue;
            }
            const auto value = Number(line, count.key, 0, std::numeric_limits<DWORD>::max());
            if (!value) {
                return "a user's game counts must be 0 to 4294967295";
            }
            *count.field = static_cast<DWORD>(*value);
        }
        return {};
    }

    // An "enter" line carries the whole user; the other three carry the chair and at most one new
    // value, and the rest of record.user keeps its defaults.
    std::string ReadUserEvent(const QJsonObject& line, const QString& type, TableFile& table) {
        TableRecord record;
        if (std::string problem = TimeOf(line, record); !problem.empty()) {
            return problem;
        }
        if (type == QLatin1String("enter")) {
            record.kind = TableRecord::Kind::Enter;
            if (std::string problem = UserOf(line, table, record.user); !problem.empty()) {
                return problem;
            }
        } else {
            const auto chair = Number(line, "chair", 0, table.chairs - 1);
            if (!chair) {
                return "a user event needs a chair of the table";
            }
            record.user.chair = static_cast<WORD>(*chair);
            if (type == QLatin1String("leave")) {
                record.kind = TableRecord::Kind::Leave;
            } else if (type == QLatin1String("user_status")) {
                const auto status = Number(line, "status", 0, 255);
                if (!status) {
                    return "a status change needs a status 0 to 255";
                }
                record.kind = TableRecord::Kind::UserStatus;
                record.user.status = static_cast<BYTE>(*status);
            } else {
                // Read passes four type names to this method and three are handled above, so this
                // branch is "user_score". A fifth name added there would need its own branch here.
                const auto score = Number(line, "score", -kLargestExactNumber, kLargestExactNumber);
                if (!score) {
                    return "a score change needs a whole score within 2^53";
                }
                record.kind = TableRecord::Kind::UserScore;
                record.user.score = *score;
            }
        }
        // The time moves on once the whole line has been accepted; TimeOf compares with it but
        // does not change it. Each method that adds a record must do this itself.
        m_lastTime = record.at;
        table.records.push_back(std::move(record));
        return {};
    }

    std::string ReadChat(const QJsonObject& line, TableFile& table) {
        TableRecord record;
        if (std::string problem = TimeOf(line, record); !problem.empty()) {
            return problem;
        }
        const auto chair = Number(line, "chair", 0, table.chairs - 1);
        const QJsonValue text = line.value(QLatin1String("text"));
        // An empty text is accepted; a missing one, or one that is not a string, is refused.
        if (!chair || !text.isString()) {
            return "a chat line needs a chair of the table and a text";
        }
        record.kind = TableRecord::Kind::Chat;
        record.user.chair = static_cast<WORD>(*chair);
        record.text = text.toString().toStdU16String();
        m_lastTime = record.at;
        table.records.push_back(std::move(record));
        return {};
    }

    // The action decides which fields are needed: a key code for "key", a text for "type", and a
    // point for the six mouse actions. Fields that do not belong to the action are ignored.
    std::string ReadInput(const QJsonObject& line, TableFile& table) {
        TableRecord record;
        if (std::string problem = TimeOf(line, record); !problem.empty()) {
            return problem;
        }
        const std::optional<TableInput::Action> action =
            InputActionNamed(line.value(QLatin1String("action")).toString());
        if (!action) {
            return "an input needs an action: move, down, up, click, right_click, double_click, key or type";
        }
        record.kind = TableRecord::Kind::Input;
        record.input.action = *action;
        if (*action == TableInput::Action::Key) {
            // Code 0 is refused, and it is also the default of TableInput::key, so a key record
            // read from a file always has a code other than that default.
            const auto key = Number(line, "key", 1, 255);
            if (!key) {
                return "a key input needs its virtual key code 1 to 255";
            }
            record.input.key = static_cast<UINT>(*key);
        } else if (*action == TableInput::Action::Type) {
            const QJsonValue text = line.value(QLatin1String("text"));
            if (!text.isString()) {
                return "a typed input needs its text";
            }
            record.text = text.toString().toStdU16String();
        } else {
            // The bounds are those of a signed 16-bit number. Negative points are allowed, so a
            // position left of or above the view's origin can be recorded.
            const auto x = Number(line, "x", -32768, 32767);
            const auto y = Number(line, "y", -32768, 32767);
            if (!x || !y) {
                return "a mouse input needs its view point x and y, -32768 to 32767";
            }
            record.input.x = static_cast<int>(*x);
            record.input.y = static_cast<int>(*y);
        }
        m_lastTime = record.at;
        table.records.push_back(std::move(record));
        return {};
    }

    // Checks the time against the last accepted record and stores it in this one. Equal times are
    // allowed: after a record at 1500, another at 1500 passes and one at 1499 is refused.
    std::string TimeOf(const QJsonObject& line, TableRecord& record) const {
        const auto at = Number(line, "at", 0, std::numeric_limits<DWORD>::max());
        if (!at) {
            return "a record needs its time \"at\" in milliseconds";
        }
        if (*at < m_lastTime) {
            return "times must not go back";
        }
        record.at = static_cast<DWORD>(*at);
        return {};
    }

    // Nothing stops a second "me" line; it replaces the values of the first. Without any such line
    // the defaults of TableFile stand: chair 0, looking on, look-on allowed.
    static std::string ReadMe(const QJsonObject& line, TableFile& table) {
        const auto chair = Number(line, "chair", 0, table.chairs - 1);
        if (!chair) {
            return "the own chair must be a chair of the table";
        }
        table.meChair = static_cast<WORD>(*chair);
        // toBool(true) returns true for an absent key and also for a value that is no boolean,
        // such as 0 or "false". Only a real JSON false turns the flag off.
        table.lookon = line.value(QLatin1String("lookon")).toBool(true);
        table.allowLookon = line.value(QLatin1String("allow_lookon")).toBool(true);
        return {};
    }

    // Handles the four types that carry a payload. After the data, "status" needs its game status,
    // "game" and "sent" need a sub-command, and "ready" needs nothing more.
    std::string ReadRecord(const QJsonObject& line, const QString& type, TableFile& table) {
        TableRecord record;
        if (std::string problem = TimeOf(line, record); !problem.empty()) {
            return problem;
        }
        const auto data = Payload(line);
        if (!data) {
            return "data must be hexadecimal bytes, 65535 at most";
        }
        record.data = std::move(*data);
        if (type == QLatin1String("status")) {
            const auto status = Number(line, "status", 0, 255);
            if (!status) {
                return "a status record needs its game status 0 to 255";
            }
            record.kind = TableRecord::Kind::Status;
            record.gameStatus = static_cast<BYTE>(*status);
        } else if (type == QLatin1String("ready")) {
            record.kind = TableRecord::Kind::Ready;
        } else {
            const auto sub = Number(line, "sub", 0, 65535);
            if (!sub) {
                return "a record needs its sub-command 0 to 65535";
            }
            // Status and ready are handled above, so what is not "game" here is "sent".
            record.kind = type == QLatin1String("game") ? TableRecord::Kind::Game : TableRecord::Kind::Sent;
            record.sub = static_cast<WORD>(*sub);
        }
        m_lastTime = record.at;
        table.records.push_back(std::move(record));
        return {};
    }

    // The time of the last accepted record, whatever its type. Starting at 0 lets the first record
    // have any valid time.
    qint64 m_lastTime = 0;
};

// Builds the line for an opening user and, with another type name, for an entering one. UserOf
// reads both back, so a field added here needs its counterpart there.
QJsonObject UserLine(const char* type, const TableUser& user) {
    QJsonObject line{{"type", type},
                     {"chair", user.chair},
                     {"name", QString::fromStdU16String(user.name)},
                     {"score", static_cast<qint64>(user.score)},
                     {"status", user.status},
                     {"gender", user.gender},
                     {"avatar", user.avatar}};
    // Optional values are left out when 0, which reads back as 0. QJsonValue has no unsigned
    // constructor, so a DWORD is widened to qint64; that keeps 4294967295 from turning into -1.
    if (user.valueA != 0) {
        line[QLatin1String("value_a")] = static_cast<qint64>(user.valueA);
    }
    if (user.valueB != 0) {
        line[QLatin1String("value_b")] = static_cast<qint64>(user.valueB);
    }
    if (user.winCount != 0) {
        line[QLatin1String("win")] = static_cast<qint64>(user.winCount);
    }
    if (user.lostCount != 0) {
        line[QLatin1String("lost")] = static_cast<qint64>(user.lostCount);
    }
    if (user.drawCount != 0) {
        line[QLatin1String("draw")] = static_cast<qint64>(user.drawCount);
    }
    if (user.insure != 0) {
        line[QLatin1String("insure")] = static_cast<qint64>(user.insure);
    }
    return line;
}

QJsonObject UserEventLine(const TableRecord& record) {
    using Kind = TableRecord::Kind;
    QJsonObject line;
    switch (record.kind) {
    case Kind::Enter:
        line = UserLine("enter", record.user);
        break;
    case Kind::Leave:
        line = {{"type", "leave"}, {"chair", record.user.chair}};
        break;
    case Kind::UserStatus:
        line = {{"type", "user_status"}, {"chair", record.user.chair}, {"status", record.user.status}};
        break;
    // Stands for UserScore: RecordLine sends just the kinds IsUserEvent names, and the other three
    // have their own cases.
    default:
        line = {{"type", "user_score"},
                {"chair", record.user.chair},
                {"score", static_cast<qint64>(record.user.score)}};
        break;
    }
    // Added after the switch because each case replaces the whole object, and because UserLine
    // serves opening users, who have no time.
    line[QLatin1String("at")] = static_cast<qint64>(record.at);
    return line;
}

// Names the kinds that UserEventLine writes. A new user event missing here would run on in
// RecordLine to a list of four names, with an index beyond its end.
bool IsUserEvent(TableRecord::Kind kind) {
    return kind == TableRecord::Kind::Enter || kind == TableRecord::Kind::Leave ||
           kind == TableRecord::Kind::UserStatus || kind == TableRecord::Kind::UserScore;
}

// Writes the fields ReadInput asks for with the same action; for typed input the text comes from
// the record, not from its input member.
QJsonObject InputLine(const TableRecord& record) {
    const TableInput& input = record.input;
    QJsonObject line{{"type", "input"},
                     {"at", static_cast<qint64>(record.at)},
                     {"action", kInputActions[static_cast<int>(input.action)]}};
    if (input.action == TableInput::Action::Key) {
        line[QLatin1String("key")] = static_cast<qint64>(input.key);
    } else if (input.action == TableInput::Action::Type) {
        line[QLatin1String("text")] = QString::fromStdU16String(record.text);
    } else {
        line[QLatin1String("x")] = input.x;
        line[QLatin1String("y")] = input.y;
    }
    return line;
}

QJsonObject RecordLine(const TableRecord& record) {
    if (IsUserEvent(record.kind)) {
        return UserEventLine(record);
    }
    if (record.kind == TableRecord::Kind::Input) {
        return InputLine(record);
    }
    if (record.kind == TableRecord::Kind::Chat) {
        return {{"type", "chat"},
                {"at", static_cast<qint64>(record.at)},
                {"chair", record.user.chair},
                {"text", QString::fromStdU16String(record.text)}};
    }
    QJsonObject line;
    // Indexed by the first four values of TableRecord::Kind, so Sent, which is 2, gives "sent".
    // The later kinds have returned above; reordering the enumeration would change the types
    // written.
    const char* types[] = {"status", "game", "sent", "ready"};
    line[QLatin1String("type")] = QLatin1String(types[static_cast<int>(record.kind)]);
    line[QLatin1String("at")] = static_cast<qint64>(record.at);
    if (record.kind == TableRecord::Kind::Status) {
        line[QLatin1String("status")] = record.gameStatus;
    } else if (record.kind != TableRecord::Kind::Ready) {
        line[QLatin1String("sub")] = record.sub;
    }
    // An empty payload is written as "data":"", which Payload reads back as no bytes. Otherwise
    // each byte takes two digits: 10 becomes "0a".
    const QByteArray bytes(reinterpret_cast<const char*>(record.data.data()),
                           static_cast<qsizetype>(record.data.size()));
    line[QLatin1String("data")] = QString::fromLatin1(bytes.toHex());
    return line;
}

// Compact JSON has no line breaks of its own, and one inside a string is escaped as \n. So an
// object stays on one line, which ParseTableFile relies on when it splits the text.
std::string Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

} // namespace

// Stops at the first bad line. The caller has to look at the error, since an empty table is what
// it gets on failure.
TableFileResult ParseTableFile(std::string_view text) {
    TableFileResult result;
    Reader reader;
    bool first = true;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack its newline: find then returns npos, which is cut to the text's
        // length. Setting start to end + 1 goes past the end and finishes the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the number in an error is the
        // line's place in the whole text.
        ++number;
        // Trimming also removes the carriage return of Windows line ends, so such a blank line
        // counts as empty and an indented "#" still begins a comment.
        const QByteArray line = QByteArray(raw.data(), static_cast<qsizetype>(raw.size())).trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        std::string problem;
        if (!document.isObject()) {
            // An array is valid JSON without a parse error, so it gets a message of its own.
            problem = parseError.error != QJsonParseError::NoError ? parseError.errorString().toStdString()
                                                                   : "expected a JSON object";
        } else {
            problem = reader.Read(document.object(), result.table, first);
        }
        if (!problem.empty()) {
            result.error = "line " + std::to_string(number) + ": " + problem;
            // Drops the lines read so far, so that a caller never holds half a session.
            result.table = {};
            return result;
        }
        // Reached by accepted lines alone; comments and blank lines before the table line leave it
        // true.
        first = false;
    }
    // Catches a text that is empty or holds nothing but comments and blank lines, where the reader
    // was never called.
    if (first) {
        result.error = "line 1: the first line must be the table line";
    }
    return result;
}

// Writes the table line first, as the reader demands, then the opening users, the own chair and
// the records in their stored order. Nothing is sorted or checked here: records whose times go
// back give a text that ParseTableFile refuses.
std::string WriteTableFile(const TableFile& table) {
    std::string text = Compact({{"type", "table"},
                                {"version", kTableFileVersion},
                                {"client", QString::fromStdString(table.client)},
                                {"chairs", table.chairs}});
    for (const TableUser& user : table.users) {
        text += Compact(UserLine("user", user));
    }
    text += Compact({{"type", "me"},
                     {"chair", table.meChair},
                     {"lookon", table.lookon},
                     {"allow_lookon", table.allowLookon}});
    for (const TableRecord& record : table.records) {
        text += Compact(RecordLine(record));
    }
    return text;
}

} // namespace orvanta::frame
