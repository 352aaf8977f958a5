#include "startup/display_check.h"

#include "engine/messages.h"
#include "engine/text_escape.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace marbelin {

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string valueOf(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr ? std::string() : visible(value, true);
}

// Where the standard error output went before the start, while it goes to a buffer in memory:
// the platform libraries write their own complaints there (libwayland's, Qt's warnings) before
// Qt gives up.
int savedStderr = -1;
int heldStderr = -1;
QtMessageHandler previous = nullptr;

// Puts the standard error output back; with replay, writes what was held there first.
void restoreStderr(bool replay) {
    if (savedStderr < 0)
        return;
    std::fflush(stderr);
    if (replay && heldStderr >= 0 && ::lseek(heldStderr, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t got; (got = ::read(heldStderr, buffer, sizeof buffer)) > 0;)
            if (::write(savedStderr, buffer, static_cast<std::size_t>(got)) < 0)
                break;
    }
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    savedStderr = -1;
    if (heldStderr >= 0)
        ::close(heldStderr);
    heldStderr = -1;
}

void printAndExit(const std::string& line) {
    restoreStderr(false);
    const std::string shown = inLocaleCharset("marbelin: " + line) + "\n";
    if (::write(STDERR_FILENO, shown.data(), shown.size()) < 0) {
        // Nothing more can be said.
    }
    // Not exit(): this runs inside QApplication's constructor, half built.
    ::_exit(1);
}

void duringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        printAndExit(messages::format(
            messages::tr("cannot open a window: no display answers (DISPLAY=%1, "
                         "WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3); run it in a desktop "
                         "session, or without one under Xvfb: xvfb-run marbelin"),
            {valueOf("DISPLAY"), valueOf("WAYLAND_DISPLAY"), valueOf("QT_QPA_PLATFORM")}));
    previous(type, context, text);
}

} // namespace

std::optional<std::string> missingDisplay(int argc, char** argv) {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return std::nullopt;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return std::nullopt;
    }
    return "marbelin: " +
           std::string(messages::tr("cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY "
                                    "names a display; run it in a desktop session, or without "
                                    "one under Xvfb: xvfb-run marbelin"));
}

PlatformStartGuard::PlatformStartGuard() {
    // In memory, not in a file: the program writes none.
    heldStderr = ::memfd_create("marbelin-start", MFD_CLOEXEC);
    if (heldStderr >= 0) {
        std::fflush(stderr);
        savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (savedStderr < 0 || ::dup2(heldStderr, STDERR_FILENO) < 0) {
            if (savedStderr >= 0)
                ::close(savedStderr);
            savedStderr = -1;
            ::close(heldStderr);
            heldStderr = -1;
        }
    }
    previous = qInstallMessageHandler(duringStart);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previous);
    restoreStderr(true);
}

} // namespace marbelin
