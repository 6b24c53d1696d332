// The table-file reader fed any text: it reads a file or names its first bad line, and what it reads
// writes out and reads back the same.
#include "tovrel/TableFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta::frame;
    const TableFileResult result = ParseTableFile({reinterpret_cast<const char*>(data), size});
    if (!result.error.empty()) {
        return 0;
    }
    const TableFileResult again = ParseTableFile(WriteTableFile(result.table));
    if (!again.error.empty() || !(again.table == result.table)) {
        std::abort(); // a table the frame wrote must read back as it was
    }
    return 0;
}
