// The floors every figure is set beside: what it costs just to read a quiz file into memory,
// and to read it and find its line breaks, with nothing of the drill.
#include "bench_support.h"
#include "read_file.h"

#include <memory>
#include <string>

namespace marbelin::bench {
namespace {

void ioFloor(benchmark::State& state, std::size_t lines) {
    const std::string& path = files().path(lines);
    for (auto _ : state) {
        std::size_t size = 0;
        std::unique_ptr<char[]> buffer;
        timeOne(state, [&] { buffer = readFile(path, size); });
        benchmark::DoNotOptimize(buffer.get());
        if (size != files().bytes(lines))
            state.SkipWithError("short read");
    }
}

void scanFloor(benchmark::State& state, std::size_t lines) {
    const std::string& path = files().path(lines);
    for (auto _ : state) {
        std::size_t size = 0, breaks = 0;
        std::unique_ptr<char[]> buffer;
        timeOne(state, [&] {
            buffer = readFile(path, size);
            breaks = countLineBreaks(buffer.get(), size);
        });
        if (breaks != lines)
            state.SkipWithError("line count differs");
    }
}

// What the two clock reads of a call timed alone cost.
void clockCost(benchmark::State& state) {
    for (auto _ : state)
        timeOne(state, [] {});
}

} // namespace

void registerFloors() {
    for (std::size_t lines : kSizes) {
        benchmark::RegisterBenchmark(("floor.io/" + std::to_string(lines)).c_str(), ioFloor, lines)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("floor.scan/" + std::to_string(lines)).c_str(), scanFloor,
                                     lines)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark("clock", clockCost)->UseManualTime();
}

} // namespace marbelin::bench
