#include "display_check.h"

#include "messages.h"
#include "text_escape.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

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

// The context's own pointers may not outlive the call: its texts are kept.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

std::vector<HeldMessage>* held = nullptr;
QtMessageHandler previous = nullptr;

void printAndExit(const std::string& line) {
    const std::string shown = inLocaleCharset("marbelin: " + line) + "\n";
    if (::write(STDERR_FILENO, shown.data(), shown.size()) < 0) {
        // Nothing more can be said.
    }
    std::fflush(nullptr);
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
    auto copy = [](const char* text) { return std::string(text ? text : ""); };
    held->push_back({type, copy(context.file), copy(context.function), copy(context.category),
                     context.line, text});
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
    held = new std::vector<HeldMessage>;
    previous = qInstallMessageHandler(duringStart);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : *held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    delete held;
    held = nullptr;
}

} // namespace marbelin
