#include "FrameProgram.h"

#include "CTovrelApp.h"
#include "CTovrelFrameWnd.h"
#include "TableFrame.h"
#include "classlib/PlatformClock.h"
#include "classlib/Process.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include <charconv>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace orvanta::frame {

namespace {

constexpr const char* kUsage = "usage: CLIENT [--table FILE] [--offscreen] [--screenshot FILE --at MS]";

std::optional<DWORD> Milliseconds(const std::string& text) {
    DWORD value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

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

void Complain(const std::string& message, bool offscreen) {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!offscreen && QApplication::instance() != nullptr) {
        QMessageBox::warning(nullptr, QStringLiteral("Orvanta"), QString::fromStdString(message));
    }
}

bool SaveScreenshot(const TableFrame& frame, const std::string& path) {
    CWnd* window = frame.MainWindow();
    if (window == nullptr || window->Widget() == nullptr) {
        return false;
    }
    window->Widget()->show();
    return window->Widget()->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace

ProgramOptionsResult ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptionsResult result;
    ProgramOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--offscreen") {
            options.offscreen = true;
        } else if (argument == "--table" && hasValue) {
            options.tableFile = arguments[++i];
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = arguments[++i];
        } else if (argument == "--at" && hasValue) {
            const std::optional<DWORD> at = Milliseconds(arguments[++i]);
            if (!at) {
                result.error = "--at needs milliseconds, not \"" + arguments[i] + "\"";
                return result;
            }
            options.screenshotAt = *at;
        } else {
            result.error = "unknown or incomplete argument \"" + argument + "\"\n" + kUsage;
            return result;
        }
    }
    return result;
}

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
    if (options.screenshot) {
        PlatformClock::UseVirtualTime();
        frameOptions.endProgramOnClose = false;
    }
    CTovrelApp::SetFrameOptions(frameOptions);
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    if (!options.screenshot) {
        return app->Run();
    }
    PlatformClock::Advance(options.screenshotAt);
    const bool saved = SaveScreenshot(*app->Frame(), *options.screenshot);
    if (!saved) {
        std::fprintf(stderr, "the screenshot %s could not be saved\n", options.screenshot->c_str());
    }
    app->ExitInstance();
    return saved ? 0 : 1;
}

int RunFrameProgram(int argc, char** argv, DWORD frameVersion) {
    const ProgramOptionsResult parsed = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.offscreen || parsed.options.screenshot) {
        // Headless: no display, and no sound device to look for.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
            qputenv("SDL_AUDIODRIVER", "dummy");
        }
    }
    QApplication application(argc, argv);
    // The lobby starts a client in its own folder: the clients' relative paths start there.
    std::error_code error;
    std::filesystem::current_path(std::filesystem::path(GetProgramFolder().GetString()), error);
    return RunFrame(parsed.options, frameVersion);
}

} // namespace orvanta::frame
