#pragma once
// Start-up time and peak memory of whole processes: the real window against a bare Qt window,
// both launched by the bench's own small launchers. Owns nothing once measured.
#include <string>
#include <utility>
#include <vector>

namespace marbelin::bench {

struct StartupFigures {
    // Why nothing was measured; empty when the figures below hold.
    std::string unavailable;
    int runs = 0;
    // Median time from before the process is created to its first paint event.
    double windowSeconds = 0, bareSeconds = 0;
    // The same for the bare window showing one line of text.
    double bareTextSeconds = 0;
    // Peak resident memory (VmHWM): the real window with the largest quiz opened through its
    // own open flow, and the bare window after its first paint.
    double windowRssBytes = 0, bareRssBytes = 0;
    double fileBytes = 0;
};

// Open Quiz File and Start of a quiz in a fresh process (the first open a user makes), beside
// the scan floor taken in a fresh process too; medians, with the minor page faults each made.
struct ColdOpenFigures {
    std::string unavailable;
    int runs = 0;
    struct Size {
        std::size_t lines = 0;
        double openSeconds = 0, floorSeconds = 0;
        double openFaults = 0, floorFaults = 0;
    };
    std::vector<Size> sizes;
};

// Runs binDir's marbelin_bench_cold `runs` times for each quiz, open and floor interleaved.
ColdOpenFigures measureColdOpen(const std::string& binDir,
                                const std::vector<std::pair<std::size_t, std::string>>& quizzes,
                                int runs);

// Runs each launcher found in binDir `runs` times, alternating them, and once more each for
// memory with quizPath opened.
StartupFigures measureStartup(const std::string& binDir, const std::string& quizPath,
                              double fileBytes, int runs);

} // namespace marbelin::bench
