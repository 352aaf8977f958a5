/*
 * Prints the time of the first paint and the peak resident memory, then ends the event loop. The
 * event filter queues report() once, at the first paint event it sees.
 */
#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace marbelin::bench {
namespace {

// In kB as the kernel reports it, or -1 if the figure cannot be found.
long peakResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

} // namespace

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint) {
        seen_ = true;
        // Queued: it runs once the whole paint pass has returned to the event loop.
        QMetaObject::invokeMethod(
            this, [this] { report(); }, Qt::QueuedConnection);
    }
    // The event is passed on, so watching does not suppress the paint.
    return QObject::eventFilter(watched, event);
}

void FirstPaintProbe::report() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("painted %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stdout);
    // Runs before the memory is read, so the peak includes what this callback used.
    if (afterPaint_)
        afterPaint_();
    std::printf("rss %ld\n", peakResidentKb());
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace marbelin::bench
