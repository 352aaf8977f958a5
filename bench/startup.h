#pragma once
// Start-up time and peak memory of whole processes: the real window against a bare Qt window,
// both launched by the bench's own small launchers. Owns nothing once measured.
#include <string>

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

// Runs each launcher found in binDir `runs` times, alternating them, and once more each for
// memory with quizPath opened.
StartupFigures measureStartup(const std::string& binDir, const std::string& quizPath,
                              double fileBytes, int runs);

} // namespace marbelin::bench
