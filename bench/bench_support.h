#pragma once
// Helpers every benchmark file shares: the generated files of this run, timing one call by hand,
// and the sizes measured. Owns nothing but the pointer to the run's files.
#include "quiz_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <utility>

namespace marbelin::bench {

inline constexpr std::size_t kSizes[] = {1000, 100000, 1000000};
inline constexpr std::size_t kLargest = 1000000;

// The files of this run; set by main before any benchmark is registered.
const QuizFiles& files();
void setFiles(const QuizFiles* files);

// Times one call of f alone and reports it as the iteration's time (for benchmarks registered
// with UseManualTime, whose iterations need untimed preparation). The two clock reads around
// the call are included; the "clock" case measures what they cost.
template <class F> void timeOne(benchmark::State& state, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    std::forward<F>(f)();
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
}

} // namespace marbelin::bench
