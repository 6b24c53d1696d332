// Brisklan.rpl: the splash window a client shows while it loads. The client that started it closes it
// once its table view stands (a posted WM_CLOSE reaches this program as SIGTERM). It also closes itself
// after a generous while, so that a client that never closes it leaves nothing behind.
//
//   Brisklan.rpl [--close-after MS]
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kDefaultLifetimeMs = 60'000;

// The write end is used by the signal handler, the read end by the event loop.
int g_closeRequests[2] = {-1, -1};

void RequestClose(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_closeRequests[1], &byte, 1);
}

// SIGTERM closes the window from the event loop. Without the pipe, SIGTERM still ends the program.
void CloseOnTerminate(QWidget& window) {
    if (::pipe2(g_closeRequests, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_closeRequests[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, &QWidget::close);
    struct sigaction action {};
    action.sa_handler = RequestClose;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

int LifetimeMs(const QApplication& application) {
    QCommandLineParser parser;
    const QCommandLineOption closeAfter(u"close-after"_qs, u"Close after MS milliseconds."_qs, u"MS"_qs);
    parser.addOption(closeAfter);
    parser.process(application);
    bool valid = false;
    const int lifetime = parser.value(closeAfter).toInt(&valid);
    return valid && lifetime > 0 ? lifetime : kDefaultLifetimeMs;
}

void BuildSplash(QWidget& window) {
    const QString title = u"游戏加载中……"_qs;
    window.setWindowTitle(title);
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.setFixedSize(360, 120);

    auto* caption = new QLabel(title);
    QFont font = caption->font();
    font.setPixelSize(24);
    caption->setFont(font);
    caption->setAlignment(Qt::AlignCenter);

    auto* progress = new QProgressBar;
    progress->setRange(0, 0); // busy: no known end
    progress->setTextVisible(false);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(caption);
    layout->addWidget(progress);

    if (const QScreen* screen = window.screen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Brisklan"_qs);
    const int lifetime = LifetimeMs(application);

    QWidget window;
    BuildSplash(window);
    CloseOnTerminate(window);
    QTimer::singleShot(lifetime, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
