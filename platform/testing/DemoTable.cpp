/*
 * Turns a session into text and compares that with the committed file, which it can rewrite
 * beforehand.
 */
#include "DemoTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvanta::testing {

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

::testing::AssertionResult IsTheCommittedTable(frame::TableFile session, const std::string& client,
                                               const std::string& header,
                                               const std::filesystem::path& committed) {
    // The session was passed by value, so the caller's keeps its own client name.
    session.client = client;
    const std::string written = header + frame::WriteTableFile(session);
    if (std::getenv("ORVANTA_WRITE_DEMO_TABLE") != nullptr) {
        // The temporary stream closes at the end of this statement, so the comparison below reads
        // the finished file.
        std::ofstream(committed, std::ios::binary | std::ios::trunc) << written;
    }
    if (ReadTextFile(committed) == written) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << committed.string() << " is not what this game writes: run with ORVANTA_WRITE_DEMO_TABLE=1";
}

} // namespace orvanta::testing
