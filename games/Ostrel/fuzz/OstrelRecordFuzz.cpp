// The Go record reader fed arbitrary files: it refuses or loads them, and a loaded record replays.
#include "GoRecordFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps parallel fuzzing processes from overwriting each other's file.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("ostrel-record-fuzz-" + std::to_string(::getpid()) + ".ZGR");
    {
        // The inner scope closes the stream, so all bytes are written before the reader opens the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CDynamicArray<Ostrel::GoMove> moves;
    const std::u16string path = file.u16string();
    // A refused file is a normal outcome; only moves that were accepted yet fail the replay check
    // abort.
    if (Ostrel::LoadGoRecord(path.c_str(), moves) == BoardGame::RecordError::None &&
        !Ostrel::AreReplayable(moves.GetData(), static_cast<DWORD>(moves.GetCount()))) {
        std::abort();
    }
    return 0;
}
