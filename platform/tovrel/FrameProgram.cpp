/*
 * Turns the command line into one run of the client at a table. RunFrameProgram parses the
 * arguments, answers errors and help at once, prepares the environment and makes the Qt
 * application. RunFrameInProgramFolder then fixes the file paths and changes folder, and RunFrame
 * loads the table, starts the client and either enters its loop or takes a screenshot on virtual
 * time. The order matters: environment before the Qt application, paths before the folder change,
 * virtual clock before the frame.
 */
#include "FrameProgram.h"

#include "CTovrelApp.h"
#include "CTovrelFrameWnd.h"
#include "CTovrelView.h"
#include "TableFrame.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvanta::frame {

namespace {

constexpr const char* kUsage = "[--table FILE] [--offscreen] [--screenshot FILE --at MS] [--help]";
// Ends with a newline of its own, so the callers print the help text without adding one.
constexpr const char* kOptions =
    "  --table FILE       play a recorded table (a .table file) into the client\n"
    "  --offscreen        run without a display and without sound\n"
    "  --screenshot FILE  run on virtual time, save the window as a PNG and end\n"
    "  --at MS            the milliseconds of the table played before the screenshot (0 when not given)\n"
    "  --help             print these options and end\n"
    "Relative paths are taken from the folder the command is started in.\n";

// The whole text must be one unsigned decimal number: "1500" gives 1500, while "", "-5", "15s" and
// a number too large for a DWORD give nullopt. Comparing the end pointer is what refuses "15s",
// since from_chars alone would accept its leading digits.
std::optional<DWORD> Milliseconds(const std::string& text) {
    DWORD value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// On failure the table is empty and error holds the message to show, with the file's path already
// in it.
struct TableLoad {
    std::optional<TableFile> table;
    std::string error;
};

TableLoad LoadTable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {std::nullopt, "table file " + path + ": cannot be read"};
    }
    std::ostringstream text;
    text << file.rdbuf();
    TableFileResult result = ParseTableFile(text.str());
    if (!result.error.empty()) {
        return {std::nullopt, "table file " + path + ": " + result.error};
    }
    return {std::move(result.table), {}};
}

// The dialog needs a live QApplication and waits for someone to close it, so an --offscreen run
// gets the message on stderr alone.
void Complain(const std::string& message, bool offscreen) {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!offscreen && QApplication::instance() != nullptr) {
        QMessageBox::warning(nullptr, QStringLiteral("Orvanta"), QString::fromStdString(message));
    }
}

bool SaveScreenshot(const TableFrame& frame, const std::string& path) {
    // A client that builds its own main window shows the table there (none once it closed it).
    CWnd* window = frame.HasClientWindow() ? AfxGetMainWnd() : frame.MainWindow();
    if (window == nullptr || window->Widget() == nullptr) {
        return false;
    }
    // grab() renders the widget and its children into a pixmap instead of copying the screen, so
    // this also works where no display exists.
    window->Widget()->show();
    return window->Widget()->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace

// Reads left to right and stops at the first bad argument; a repeated option keeps its last value.
// An option that takes a value consumes the next argument through ++i. As the last argument it has
// none, so "--table" alone falls to the final branch and is reported as incomplete. --help does
// not end the parsing, so an error after it is still found.
ProgramOptionsResult ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptionsResult result;
    ProgramOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--offscreen") {
            options.offscreen = true;
        } else if (argument == "--table" && hasValue) {
            options.tableFile = arguments[++i];
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = arguments[++i];
        } else if (argument == "--at" && hasValue) {
            const std::optional<DWORD> at = Milliseconds(arguments[++i]);
            if (!at) {
                // The index already stands on the value here, so the message quotes what followed
                // --at.
                result.error = "--at needs milliseconds, not \"" + arguments[i] + "\"";
                return result;
            }
            options.screenshotAt = *at;
        } else {
            result.error = "unknown or incomplete argument \"" + argument + "\"";
            return result;
        }
    }
    return result;
}

std::string ProgramHelp(const std::string& programName) {
    return "usage: " + programName + " " + kUsage + "\n" + kOptions;
}

// Unset, empty and absolute paths stay as they are. With the folder /home/play, "../a.table"
// becomes /home/a.table. The normalising works on the text alone, so a screenshot file need not
// exist yet.
ProgramOptions ResolvedAgainst(ProgramOptions options, const std::filesystem::path& folder) {
    const auto resolve = [&](std::optional<std::string>& path) {
        if (path && !path->empty() && std::filesystem::path(*path).is_relative()) {
            path = (folder / *path).lexically_normal().string();
        }
    };
    resolve(options.tableFile);
    resolve(options.screenshot);
    return options;
}

// Returns 1 when there is no client, the client fails to start or the picture is not saved, 2 when
// the table cannot be loaded, and otherwise what the client's loop returns.
int RunFrame(const ProgramOptions& options, DWORD frameVersion) {
    CTovrelApp* app = CTovrelApp::GetInstance();
    if (app == nullptr) {
        Complain("this program has no game client", options.offscreen);
        return 1;
    }
    FrameOptions frameOptions;
    frameOptions.version = frameVersion;
    if (options.tableFile) {
        TableLoad load = LoadTable(*options.tableFile);
        if (!load.table) {
            Complain(load.error, options.offscreen);
            return 2;
        }
        frameOptions.table = std::move(load.table);
    }
    // Switched before the frame is made, so that nothing in its start-up runs on real time.
    if (options.screenshot) {
        PlatformClock::UseVirtualTime();
        frameOptions.endProgramOnClose = false;
    }
    // MakeFrame takes no arguments, so the options have to be in place before it is called.
    CTovrelApp::SetFrameOptions(frameOptions);
    app->MakeFrame();
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    if (!options.screenshot) {
        return app->Run();
    }
    TableFrame* frame = app->Frame();
    // A view with frames of its own (OpenGL) finishes loading its textures first, so the picture does
    // not depend on the machine's speed.
    if (frame != nullptr && frame->View() != nullptr) {
        frame->View()->RenderFrameNow(true);
    }
    // With --at 1500 the clock moves on by 1500 ms before the picture; without --at it moves by 0.
    PlatformClock::Advance(options.screenshotAt);
    const bool saved = frame != nullptr && SaveScreenshot(*frame, *options.screenshot);
    if (!saved) {
        std::fprintf(stderr, "the screenshot %s could not be saved\n", options.screenshot->c_str());
    }
    // Comes after the picture, while the frame and its window are still there to be drawn.
    app->ExitInstance();
    return saved ? 0 : 1;
}

int RunFrameInProgramFolder(const ProgramOptions& options, const std::filesystem::path& programFolder,
                            DWORD frameVersion) {
    std::error_code error;
    // The starting folder must be read before the next call replaces it, or the user's relative
    // paths would be looked up in the program's folder.
    const ProgramOptions resolved = ResolvedAgainst(options, std::filesystem::current_path(error));
    std::filesystem::current_path(programFolder, error);
    return RunFrame(resolved, frameVersion);
}

int RunFrameProgram(int argc, char** argv, DWORD frameVersion) {
    const ProgramOptionsResult parsed = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    const std::string programName = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "CLIENT";
    // Errors go before help, so "--help --bogus" ends with 2. Both are answered before Qt starts
    // and need no display.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), ProgramHelp(programName).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(ProgramHelp(programName).c_str(), stdout);
        return 0;
    }
    if (parsed.options.offscreen || parsed.options.screenshot) {
        // Headless: no display, and no sound device to look for. Qt's offscreen platform has no OpenGL:
        // an OpenGL client runs headless under xvfb-run with QT_QPA_PLATFORM=xcb, which is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
            qputenv("SDL_AUDIODRIVER", "dummy");
        }
    }
    // Qt chooses its platform while this object is built, so the variables above must be set by
    // now. It lives until the frame has returned, because widgets need an application object.
    QApplication application(argc, argv);
    // The lobby starts a client in its own folder: the clients' relative paths start there.
    return RunFrameInProgramFolder(parsed.options, std::filesystem::path(GetProgramFolder().GetString()),
                                   frameVersion);
}

} // namespace orvanta::frame
