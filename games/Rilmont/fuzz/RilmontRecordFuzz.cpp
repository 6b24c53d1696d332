// The Gomoku record reader fed arbitrary files: it refuses or loads them, and a loaded record replays.
#include "GomokuRecordFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps fuzzers running side by side from overwriting each other's input.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("rilmont-record-fuzz-" + std::to_string(::getpid()) + ".ZFV");
    {
        // The inner block closes the stream, so all bytes are written out before the load.
        // Truncation drops the tail of a longer earlier input.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CDynamicArray<Rilmont::GomokuMove> moves;
    const std::u16string path = file.u16string();
    // A refused file is a normal outcome; the abort is for a record that loads and then fails the
    // replay.
    if (Rilmont::LoadGomokuRecord(path.c_str(), moves) == BoardGame::RecordError::None &&
        !Rilmont::AreReplayable(moves.GetData(), static_cast<DWORD>(moves.GetCount()))) {
        std::abort();
    }
    return 0;
}
