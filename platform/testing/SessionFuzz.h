// A client's engine fuzzed as a session: the input is a list of steps, each played through the table
// harness headless as the server or the person would, and the view is drawn at the end.
//
// Each step is one byte of kind (its value modulo the number of kinds) and its own bytes:
//   status     status byte, count (2 bytes, little-endian, at most 4096), that many bytes of record
//   game       sub-command (2 bytes, little-endian), count (2 bytes, at most 4096), that many bytes
//   time       tenths of a second (1 byte)
//   click      x, y (2 bytes each, modulo the view's size), button (1 byte: left, right, double, move)
//   key        virtual key (1 byte)
//   user       chair (1 byte, modulo the table), what (1 byte: enter, leave, status, score), a value byte
//   look-on    chair (1 byte), look-on flag (1 byte)
// A step cut short by the end of the input is dropped. Every record reaches the client's handler whatever
// its size or contents: that is what the fuzzer is for.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

class CTovrelApp;

namespace orvanta::testing {

struct SessionFuzzTable {
    DWORD frameVersion;
    WORD chairs;
    int viewWidth = 1024;
    int viewHeight = 720;
};

// The headless, silent application a fuzz program draws in; made on first use.
void EnsureFuzzApplication();

// Plays one input at a new table; returns 0, as libFuzzer asks.
int FuzzSession(CTovrelApp& app, const SessionFuzzTable& table, std::span<const std::uint8_t> input);

} // namespace orvanta::testing

// A client's whole fuzz program: its application and table. Used once, in the client's fuzz source.
// The first table is played before fuzzing begins, so that what the libraries underneath keep for the
// program's life (fonts, picture caches) is not taken for a leak of the first input.
#define ORVANTA_SESSION_FUZZER(AppType, ...)                                                                 \
    namespace {                                                                                              \
    AppType& FuzzedApp() {                                                                                   \
        static AppType app;                                                                                  \
        return app;                                                                                          \
    }                                                                                                        \
    const ::orvanta::testing::SessionFuzzTable kFuzzedTable{__VA_ARGS__};                                    \
    }                                                                                                        \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                     \
        return ::orvanta::testing::FuzzSession(FuzzedApp(), kFuzzedTable, {});                               \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                      \
        return ::orvanta::testing::FuzzSession(FuzzedApp(), kFuzzedTable, {data, size});                     \
    }
