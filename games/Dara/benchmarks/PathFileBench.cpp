// Reading a path file of 500 paths of 5 segments (about 210 KB), reversed copies included.
#include "CDaraPath.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The numbers come from the path and segment indices alone, so each run parses the same bytes.
std::string PathFile() {
    std::string text;
    for (int path = 0; path < 500; ++path) {
        text += "B PathIndex:" + std::to_string(path) + " PathCount:500\r\n";
        for (int segment = 0; segment < 5; ++segment) {
            // For path 2, segment 3, base is 14 + 393 = 407, which gives BeginPoint 207,407,
            // EndPoint 817,361 and Time 12407.
            const int base = path * 7 + segment * 131;
            text += "S BeginPoint:" + std::to_string(-200 + base % 1400) + "," + std::to_string(base % 900) +
                    " EndPoint:" + std::to_string(1224 - base % 1400) + "," +
                    std::to_string(768 - base % 700) + " KeyOne:" + std::to_string(300 + base % 500) + "," +
                    std::to_string(-150 + base % 400) + " KeyTwo:" + std::to_string(700 - base % 300) + "," +
                    std::to_string(900 - base % 600) + " Time:" + std::to_string(12000 + base % 9000) +
                    "\r\n";
        }
        text += "End\r\n";
    }
    return text;
}

void ReadPathFile(benchmark::State& state) {
    // The text is built once, ahead of the loop, so that only parsing and reversing are timed.
    const std::string text = PathFile();
    for (auto _ : state) {
        std::vector<Dara::CDaraPath> forward;
        Dara::ParsePathFile(text, forward);
        auto reversed = Dara::ReversePaths(forward);
        // Keeps the optimiser from dropping the reversed copies as an unused result.
        benchmark::DoNotOptimize(reversed.data());
    }
    // Throughput counts the input text once per iteration, not the reversed copies.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadPathFile)->Unit(benchmark::kMillisecond);

} // namespace
