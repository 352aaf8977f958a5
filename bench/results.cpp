/*
 * Receives each batch of runs from Google Benchmark, keeps the time and counters of every valid
 * repetition under its case name, and works out the median when find() is asked. Failed runs go to
 * a separate list of messages.
 */
#include "results.h"

#include <algorithm>

namespace marbelin::bench {

void ResultCollector::ReportRuns(const std::vector<Run>& runs) {
    benchmark::ConsoleReporter::ReportRuns(runs);
    // Repeated cases come twice: the repetitions, then their aggregates.
    if (progress_ && !runs.empty() &&
        (runs.front().run_type == Run::RT_Aggregate || runs.front().repetitions <= 1))
        *progress_ << "  done: " << runs.front().run_name.function_name << std::endl;
    for (const Run& run : runs) {
        // function_name is the registered name without suffixes such as "/manual_time", which is
        // what find() is given.
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            errors_.push_back(name + ": " + run.error_message);
            continue;
        }
        // The aggregates are computed again below from the repetitions themselves.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0)
            continue;
        // The accumulated time covers all iterations: 0.5 s over 1,000 of them is stored as 0.0005
        // s.
        Repetition repetition{run.real_accumulated_time / static_cast<double>(run.iterations), {}};
        for (const auto& [key, counter] : run.counters)
            repetition.counters[key] = counter.value;
        runs_[name].push_back(std::move(repetition));
    }
}

std::optional<Figure> ResultCollector::find(const std::string& name) const {
    auto it = runs_.find(name);
    if (it == runs_.end() || it->second.empty())
        return std::nullopt;
    // Sorts a copy, since find() is const.
    std::vector<Repetition> sorted = it->second;
    std::sort(sorted.begin(), sorted.end(),
              [](const Repetition& a, const Repetition& b) { return a.seconds < b.seconds; });
    Figure figure;
    const std::size_t n = sorted.size();
    // Of 5 repetitions this is index 2; of 4 it is index 1, averaged with index 2 for the time,
    // while the counters come from index 1 alone.
    const Repetition& middle = sorted[(n - 1) / 2];
    figure.seconds = n % 2 ? middle.seconds : (middle.seconds + sorted[n / 2].seconds) / 2;
    figure.fastest = sorted.front().seconds;
    figure.slowest = sorted.back().seconds;
    figure.repetitions = static_cast<int>(n);
    figure.counters = middle.counters;
    return figure;
}

} // namespace marbelin::bench
