/*
 * Wraps event delivery in a catch-all that reports through the window or prints a fixed line.
 */
#include "startup/application.h"

#include "engine/messages.h"

#include "window/main_window.h"

#include <cstdio>
#include <exception>

namespace marbelin {

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // QPointer clears itself when the window is destroyed, so a later exception goes to
        // stderr.
        if (window_)
            window_->reportEscaped(std::current_exception());
        else
            std::fprintf(stderr, "marbelin: %s\n", messages::tr("an error reached the event loop"));
        return false;
    }
}

void Application::reportErrorsTo(MainWindow* window) {
    window_ = window;
}

} // namespace marbelin
