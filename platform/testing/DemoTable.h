// A client's demo table is the output of a scripted game in its tests, committed beside the client and
// copied beside its program. The test compares what its game writes with the committed file; with
// ORVANTA_WRITE_DEMO_TABLE set in the environment it writes the file anew first.
#pragma once

#include "tovrel/TableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvanta::testing {

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

// `session` written under `header` (comment lines) is the committed file `committed`, named as the
// program `client` (not the test program).
::testing::AssertionResult IsTheCommittedTable(frame::TableFile session, const std::string& client,
                                               const std::string& header,
                                               const std::filesystem::path& committed);

} // namespace orvanta::testing
