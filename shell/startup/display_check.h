#pragma once
// Whether the window can be shown at all: without an X11 or Wayland display, or with one that
// does not answer, Qt aborts with a message about reinstalling the application. The program says
// in one line what is missing and how to run it instead, and exits with 1. Owns the message
// handler and the standard error output while QApplication starts.
#include <optional>
#include <string>

namespace marbelin {

// The line to print when no display can be meant: neither DISPLAY nor WAYLAND_DISPLAY set, and
// no platform chosen by QT_QPA_PLATFORM or -platform. Nothing when Qt may find one.
std::optional<std::string> missingDisplay(int argc, char** argv);

// Alive while QApplication starts: Qt's fatal message that no platform could start is replaced
// by the program's one line and exit status 1; what the platform libraries write to the standard
// error output on the way is held back in memory, and passed on as it came should the start
// succeed.
class PlatformStartGuard {
  public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

} // namespace marbelin
