#include "startup.h"

#include "child_process.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace marbelin::bench {
namespace {

double monotonicSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// What a child process wrote to its standard output, and how it ended.
struct Captured {
    bool started = false;
    double startSeconds = 0; // CLOCK_MONOTONIC just before the process was created
    std::string output;
    int status = 0;
};

// Starts program with args, its output on a pipe, and reads all of it. posix_spawn, not fork:
// copying the page tables of this large process would be timed too.
Captured runCapturing(const std::string& program, const std::vector<std::string>& args) {
    Captured result;
    result.startSeconds = monotonicSeconds();
    const test::Child child = test::spawnChild(program, args, test::kChildStdout);
    if (child.pid < 0)
        return result;
    const pid_t pid = child.pid;
    const int fds[] = {child.fromStdout};
    result.started = true;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

bool exitedCleanly(const Captured& run) {
    return run.started && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

struct Launch {
    std::string error;  // empty on success
    double seconds = 0; // from before the process was created to its first paint
    double rssBytes = 0;
};

// Runs a launcher and reads what it reports: "painted <seconds on CLOCK_MONOTONIC>" and
// "rss <kB>".
Launch launch(const std::string& program, const std::vector<std::string>& args) {
    const Captured run = runCapturing(program, args);
    if (!run.started)
        return {"cannot start " + program};
    Launch result;
    std::istringstream lines(run.output);
    std::string key;
    double value = 0;
    bool painted = false, rss = false;
    while (lines >> key >> value) {
        if (key == "painted") {
            result.seconds = value - run.startSeconds;
            painted = true;
        } else if (key == "rss") {
            result.rssBytes = value * 1024;
            rss = true;
        }
    }
    if (!exitedCleanly(run) || !painted || !rss)
        result.error = program + " did not report its first paint";
    return result;
}

// Runs the cold helper once and reads its "seconds" and "faults".
bool coldRun(const std::string& program, const char* mode, const std::string& quiz, double& seconds,
             double& faults) {
    const Captured run = runCapturing(program, {mode, quiz});
    std::istringstream lines(run.output);
    std::string key;
    double value = 0;
    int found = 0;
    while (lines >> key >> value) {
        if (key == "seconds")
            seconds = value, ++found;
        else if (key == "faults")
            faults = value, ++found;
    }
    return exitedCleanly(run) && found == 2;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

ColdOpenFigures measureColdOpen(const std::string& binDir,
                                const std::vector<std::pair<std::size_t, std::string>>& quizzes,
                                int runs) {
    ColdOpenFigures figures;
    figures.runs = runs;
    const std::string program = binDir + "/marbelin_bench_cold";
    if (!std::filesystem::exists(program)) {
        figures.unavailable = "not built";
        return figures;
    }
    for (const auto& [lines, path] : quizzes) {
        std::vector<double> open, floor, openFaults, floorFaults;
        for (int i = 0; i < runs; ++i) {
            double seconds = 0, faults = 0;
            // Interleaved, so that a burst of load elsewhere on the machine hits both alike.
            if (!coldRun(program, "open", path, seconds, faults)) {
                figures.unavailable = program + " failed";
                return figures;
            }
            open.push_back(seconds);
            openFaults.push_back(faults);
            if (!coldRun(program, "floor", path, seconds, faults)) {
                figures.unavailable = program + " failed";
                return figures;
            }
            floor.push_back(seconds);
            floorFaults.push_back(faults);
        }
        figures.sizes.push_back(
            {lines, median(open), median(floor), median(openFaults), median(floorFaults)});
    }
    return figures;
}

StartupFigures measureStartup(const std::string& binDir, const std::string& quizPath,
                              double fileBytes, int runs) {
    StartupFigures figures;
    const std::string window = binDir + "/marbelin_bench_window";
    const std::string bare = binDir + "/marbelin_bench_bare";
    if (!std::filesystem::exists(window) || !std::filesystem::exists(bare)) {
        figures.unavailable = "not built";
        return figures;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // One launch of each first, untimed: the first start of a program loads its libraries and
    // fonts from disk, which later starts (and a user's second start) find in memory.
    for (const std::string& program : {window, bare}) {
        Launch warm = launch(program, {});
        if (!warm.error.empty()) {
            figures.unavailable = warm.error;
            return figures;
        }
    }
    std::vector<double> windowTimes, bareTimes, bareTextTimes, bareRss;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so that a burst of load elsewhere on the machine hits all alike.
        Launch w = launch(window, {});
        Launch b = launch(bare, {});
        Launch t = launch(bare, {"--text"});
        for (const Launch* run : {&w, &b, &t}) {
            if (!run->error.empty()) {
                figures.unavailable = run->error;
                return figures;
            }
        }
        windowTimes.push_back(w.seconds);
        bareTimes.push_back(b.seconds);
        bareTextTimes.push_back(t.seconds);
        bareRss.push_back(b.rssBytes);
    }
    std::vector<double> loadedRss;
    for (int i = 0; i < 3; ++i) {
        Launch loaded = launch(window, {"--open", quizPath});
        if (!loaded.error.empty()) {
            figures.unavailable = loaded.error;
            return figures;
        }
        loadedRss.push_back(loaded.rssBytes);
    }
    figures.runs = runs;
    figures.windowSeconds = median(windowTimes);
    figures.bareSeconds = median(bareTimes);
    figures.bareTextSeconds = median(bareTextTimes);
    figures.bareRssBytes = median(bareRss);
    figures.windowRssBytes = median(loadedRss);
    figures.fileBytes = fileBytes;
    return figures;
}

} // namespace marbelin::bench
