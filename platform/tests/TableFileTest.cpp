#include "tovrel/TableFile.h"

#include <gtest/gtest.h>

using namespace orvanta::frame;

namespace {

// Three chairs make 0 to 2 the valid numbers, which the error cases using chair 3 depend on. The
// closing newline lets further lines be appended directly.
const char* const kHeader = "{\"type\":\"table\",\"version\":1,\"client\":\"Corlith\",\"chairs\":3}\n";

std::string WithHeader(const std::string& lines) {
    return kHeader + lines;
}

} // namespace

TEST(TableFile, ReadsASession) {
    // The comment line and the blank line must be skipped without an error. Two records share the
    // time 1500, since equal times are allowed and only going back is refused.
    const auto result =
        ParseTableFile(WithHeader("# users\n"
                                  "{\"type\":\"user\",\"chair\":0,\"name\":\"东家\",\"score\":-1200,"
                                  "\"status\":3,\"gender\":1,\"avatar\":4}\n"
                                  "{\"type\":\"me\",\"chair\":2,\"lookon\":false}\n"
                                  "\n"
                                  "{\"type\":\"status\",\"at\":0,\"status\":100,\"data\":\"0A00ff\"}\n"
                                  "{\"type\":\"game\",\"at\":1500,\"sub\":101,\"data\":\"01020304\"}\n"
                                  "{\"type\":\"sent\",\"at\":1500,\"sub\":3}\n"));
    // Stops the test on a parse error, so the indexing below does not run on empty lists.
    ASSERT_EQ(result.error, "");
    const TableFile& table = result.table;
    EXPECT_EQ(table.client, "Corlith");
    EXPECT_EQ(table.chairs, 3);
    ASSERT_EQ(table.users.size(), 1U);
    EXPECT_EQ(table.users[0].name, u"东家");
    EXPECT_EQ(table.users[0].score, -1200);
    EXPECT_EQ(table.meChair, 2);
    EXPECT_FALSE(table.lookon);
    ASSERT_EQ(table.records.size(), 3U);
    EXPECT_EQ(table.records[0].kind, TableRecord::Kind::Status);
    // The text "0A00ff" mixes upper and lower case digits and holds a zero byte, so neither may
    // disturb the decoding.
    EXPECT_EQ(table.records[0].data, (std::vector<BYTE>{0x0A, 0x00, 0xFF}));
    EXPECT_EQ(table.records[1].sub, 101);
    EXPECT_EQ(table.records[2].kind, TableRecord::Kind::Sent);
    // The line has no data field, which is read as an empty payload and not as an error.
    EXPECT_TRUE(table.records[2].data.empty());
}

TEST(TableFile, WritesWhatItReads) {
    TableFile table;
    table.client = "Vizu";
    table.chairs = 3;
    table.meChair = 1;
    table.lookon = true;
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so the round trip fails if the
    // value passes through a signed int on the way.
    table.users = {{0, u"甲", 100, 3, 1, 2, 0, 0}, {1, u"乙", -5, 5, 0, 0, 4000000000u, 7}};
    const TableUser entering{2, u"丙", 30, 2, 1, 9, 12, 0};
    // Times must not fall from one record to the next, or the reader would refuse the text. The
    // 300-byte payload becomes 600 hexadecimal digits, and the score of -(2^52) stays within the
    // 2^53 limit on whole scores.
    table.records = {
        {TableRecord::Kind::Status, 0, 0, 101, {1, 2}, {}},
        {TableRecord::Kind::Game, 250, 100, 0, std::vector<BYTE>(300, 0xAB), {}},
        {TableRecord::Kind::Sent, 900, 2, 0, {}, {}},
        {TableRecord::Kind::Enter, 900, 0, 0, {}, entering},
        {TableRecord::Kind::UserStatus, 950, 0, 0, {}, {2, u"", 0, 3, 0, 0, 0, 0}},
        {TableRecord::Kind::UserScore, 990, 0, 0, {}, {1, u"", -(INT64{1} << 52), 0, 0, 0, 0, 0}},
        {TableRecord::Kind::Leave, 1000, 0, 0, {}, {0, u"", 0, 0, 0, 0, 0, 0}}};
    const auto result = ParseTableFile(WriteTableFile(table));
    ASSERT_EQ(result.error, "");
    // Whole tables are compared, so a field that is written but not read, or the reverse, shows up
    // here if it holds something other than its default.
    EXPECT_EQ(result.table, table);
}

TEST(TableFile, NamesTheBadLineAndKeepsNothing) {
    // The text is a complete file and the error is the full message, compared exactly, so
    // rewording a message in the parser means changing it here too.
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "line 1: the first line must be the table line"},
        {"{\"type\":\"user\",\"chair\":0}\n", "line 1: the first line must be the table line"},
        {"{\"type\":\"table\",\"version\":2,\"chairs\":3}\n",
         "line 1: unsupported version (this frame reads version 1)"},
        {"{\"type\":\"table\",\"version\":1,\"chairs\":0}\n", "line 1: chairs must be 1 to 8"},
        {WithHeader("{\"type\":\"user\",\"chair\":3,\"name\":\"x\",\"score\":0,\"status\":0}\n"),
         "line 2: a user needs a chair of the table, a name, a score and a status"},
        {WithHeader("{\"type\":\"user\",\"chair\":1,\"name\":\"x\",\"score\":0,\"status\":0}\n"
                    "{\"type\":\"user\",\"chair\":1,\"name\":\"y\",\"score\":0,\"status\":0}\n"),
         "line 3: chair 1 is taken"},
        {WithHeader("{\"type\":\"me\",\"chair\":-1}\n"),
         "line 2: the own chair must be a chair of the table"},
        {WithHeader("{\"type\":\"game\",\"at\":5,\"sub\":1}\n{\"type\":\"game\",\"at\":4,\"sub\":1}\n"),
         "line 3: times must not go back"},
        {WithHeader("{\"type\":\"game\",\"at\":5,\"sub\":1,\"data\":\"abc\"}\n"),
         "line 2: data must be hexadecimal bytes, 65535 at most"},
        {WithHeader("{\"type\":\"game\",\"at\":5,\"sub\":1,\"data\":\"zz\"}\n"),
         "line 2: data must be hexadecimal bytes, 65535 at most"},
        {WithHeader("{\"type\":\"game\",\"at\":5,\"sub\":70000}\n"),
         "line 2: a record needs its sub-command 0 to 65535"},
        {WithHeader("{\"type\":\"game\",\"at\":1.5,\"sub\":1}\n"),
         "line 2: a record needs its time \"at\" in milliseconds"},
        {WithHeader("{\"type\":\"status\",\"at\":0}\n"),
         "line 2: a status record needs its game status 0 to 255"},
        {WithHeader(
             "{\"type\":\"user\",\"chair\":1,\"name\":\"x\",\"score\":0,\"status\":0,\"value_a\":-1}\n"),
         "line 2: a user's values must be 0 to 4294967295"},
        {WithHeader("{\"type\":\"leave\",\"at\":5,\"chair\":3}\n"),
         "line 2: a user event needs a chair of the table"},
        {WithHeader("{\"type\":\"user_status\",\"at\":5,\"chair\":0}\n"),
         "line 2: a status change needs a status 0 to 255"},
        {WithHeader("{\"type\":\"user_score\",\"at\":5,\"chair\":0,\"score\":1e300}\n"),
         "line 2: a score change needs a whole score within 2^53"},
        {WithHeader("{\"type\":\"game\",\"at\":5,\"sub\":1}\n{\"type\":\"enter\",\"at\":4,\"chair\":0}\n"),
         "line 3: times must not go back"},
        {WithHeader("{\"type\":\"whisper\"}\n"), "line 2: unknown type \"whisper\""},
        {WithHeader(kHeader), "line 2: a second table line"},
        {WithHeader("[1,2]\n"), "line 2: expected a JSON object"},
    };
    for (const Case& c : cases) {
        const auto result = ParseTableFile(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.table.records.empty());
    }
    // For JSON that breaks off, only the line number is checked and the rest of the message is
    // left open.
    EXPECT_NE(ParseTableFile(WithHeader("{\"type\":")).error.find("line 2: "), std::string::npos);
}

TEST(TableFile, RejectsAPayloadLongerThanARecord) {
    // Two digits make a byte, so this is 65536 bytes, one over the limit. The digits are valid and
    // even in number, which leaves the length as the only reason to refuse them.
    const std::string big(2 * 65536, 'a');
    const auto result =
        ParseTableFile(WithHeader("{\"type\":\"game\",\"at\":0,\"sub\":1,\"data\":\"" + big + "\"}\n"));
    EXPECT_EQ(result.error, "line 2: data must be hexadecimal bytes, 65535 at most");
}
