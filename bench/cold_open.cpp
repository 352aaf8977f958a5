// One cold open, in a process of its own: "open FILE" opens the quiz through the drill's own
// open flow (the test fakes standing in for the window) and presses Start; "floor FILE" reads
// the file whole and counts its line breaks, as the scan floor does. Prints the time the
// operation took in this fresh process and the minor page faults it caused, which are the
// first touches of memory pages the process had never used:
//   seconds 0.0331
//   faults 1234
// For open it then closes that window and opens the file again in a new one, twice, in the
// same process, and prints the last open's figures as "again_seconds" and "again_faults": what
// a process that has held such a quiz before pays, as in the warm loop of the benchmarks.
#include "fake_window.h"
#include "read_file.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The scan floor: the file read whole and its line breaks counted; 0 when it cannot be read.
std::size_t scanFloor(const char* path) {
    try {
        std::size_t size = 0;
        const std::unique_ptr<char[]> buffer = marbelin::bench::readFile(path, size);
        return marbelin::bench::countLineBreaks(buffer.get(), size);
    } catch (const std::runtime_error&) {
        return 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    std::size_t check = 0;
    // The fake window is made before the clock starts: the window exists before a user opens.
    auto window = std::make_unique<marbelin::test::FakeWindow>();
    window->Open.name = argv[2];
    const long faultsBefore = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    if (mode == "open") {
        window->drill.openQuiz();
        window->drill.start();
        check = window->drill.questionIndex().count();
    } else if (mode == "floor") {
        check = scanFloor(argv[2]);
    } else {
        return 2;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const long faults = minorFaults() - faultsBefore;
    if (check == 0)
        return 1;
    std::printf("seconds %.9f\nfaults %ld\n", took.count(), faults);
    for (int round = 0; mode == "open" && round < 2; ++round) {
        window.reset();
        window = std::make_unique<marbelin::test::FakeWindow>();
        window->Open.name = argv[2];
        const long againBefore = minorFaults();
        const auto againStart = std::chrono::steady_clock::now();
        window->drill.openQuiz();
        window->drill.start();
        const std::chrono::duration<double> again = std::chrono::steady_clock::now() - againStart;
        if (round == 1)
            std::printf("again_seconds %.9f\nagain_faults %ld\n", again.count(),
                        minorFaults() - againBefore);
    }
    return 0;
}
