#pragma once
// Collects what Google Benchmark measured, one figure per case, while passing every run on to
// the usual console report (written to a log). Owns the collected figures; prints nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace marbelin::bench {

struct Figure {
    // Seconds per iteration: the median over the repetitions.
    double seconds = 0;
    // The fastest and slowest repetition.
    double fastest = 0, slowest = 0;
    int repetitions = 0;
    // The counters of the median repetition.
    std::map<std::string, double> counters;
};

class ResultCollector : public benchmark::ConsoleReporter {
  public:
    // progress, when given, gets one line as each case is done.
    explicit ResultCollector(std::ostream* progress = nullptr)
        : benchmark::ConsoleReporter(OO_Tabular), progress_(progress) {}
    void ReportRuns(const std::vector<Run>& runs) override;

    // The figure of a case by the name it was registered under.
    std::optional<Figure> find(const std::string& name) const;
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    struct Repetition {
        double seconds;
        std::map<std::string, double> counters;
    };
    std::map<std::string, std::vector<Repetition>> runs_;
    std::vector<std::string> errors_;
    std::ostream* progress_;
};

} // namespace marbelin::bench
