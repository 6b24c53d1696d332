// The program's command line belongs to the frame:
//
//   CLIENT [--table FILE] [--offscreen] [--screenshot FILE --at MS] [--help]
//
// --table plays a recorded table (TableFile.h) into the client in a real window. --offscreen runs without
// a display; --screenshot runs on virtual time, plays the table for MS milliseconds, saves the frame's
// main window as a PNG and ends, so the picture is the same on every machine (a view with frames of its
// own, an OpenGL view, finishes loading before the table plays). Headless runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM names another: an OpenGL client runs under xvfb-run with it set to xcb.
// A client that builds its own main window is saved from that window, with the scene and the windows
// over it. A table file that cannot
// be read is refused with a message naming its line; the program then ends with status 2. Relative paths
// are taken from the folder the command was started in, though the frame then works in the program's
// folder. --help prints the options and ends with 0; an unknown argument prints them and ends with 2.
// Platform layer.
#pragma once

#include "classlib/WinTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::frame {

struct ProgramOptions {
    std::optional<std::string> tableFile;
    bool offscreen = false;
    std::optional<std::string> screenshot;
    DWORD screenshotAt = 0;
    bool help = false;
};

struct ProgramOptionsResult {
    ProgramOptions options;
    std::string error; // empty when the command line is sound
};

ProgramOptionsResult ParseProgramOptions(const std::vector<std::string>& arguments);

// What --help prints: the usage line and every option.
std::string ProgramHelp(const std::string& programName);

// The options with relative file paths made absolute against the folder.
ProgramOptions ResolvedAgainst(ProgramOptions options, const std::filesystem::path& folder);

// The whole program: Qt's application, the client's application object, the frame. Returns the exit code.
int RunFrameProgram(int argc, char** argv, DWORD frameVersion);

// The frame with the Qt application in place: what RunFrameProgram does after making it.
int RunFrame(const ProgramOptions& options, DWORD frameVersion);

// The frame started in the current folder: the options' relative paths are resolved there, then the
// current folder becomes the program's (the clients' relative paths start there) and the frame runs.
int RunFrameInProgramFolder(const ProgramOptions& options, const std::filesystem::path& programFolder,
                            DWORD frameVersion);

} // namespace orvanta::frame
