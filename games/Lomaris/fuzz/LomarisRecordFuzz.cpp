// The record file reader fed arbitrary files: it refuses them or loads a record whose length, count and
// red chair agree, and whose moves are then played (unplayable ones left out, as the record dialog does).
#include "CRecordHeader.h"
#include "CRuleLogic.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("lomaris-record-fuzz-" + std::to_string(::getpid()) + ".ZKH");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Lomaris::CRecordHeader header;
    CDynamicArray<Lomaris::ChessMove> moves;
    const std::u16string path = file.u16string();
    if (!header.LoadRecordFile(path.c_str(), moves)) {
        return 0;
    }
    if (size != sizeof(Lomaris::RecordFileHeader) + 4 * static_cast<std::size_t>(moves.GetCount()) ||
        header.RedChair() > 1) {
        std::abort();
    }
    Lomaris::CRuleLogic logic;
    logic.ResetPosition();
    for (int k = 0; k < moves.GetCount(); ++k) {
        const Lomaris::ChessMove& move = moves[k];
        bool givesCheck = false;
        std::u16string text;
        logic.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, &text);
    }
    return 0;
}
