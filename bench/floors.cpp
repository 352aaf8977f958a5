// The floors every figure is set beside: what it costs just to read a quiz file into memory,
// and to read it and find its line breaks, with nothing of the drill.
#include "bench_support.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace marbelin::bench {
namespace {

// The file read whole into a fresh buffer: one open, one stat, reads until the end.
std::unique_ptr<char[]> readFile(const std::string& path, std::size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        throw std::runtime_error("cannot read " + path);
    size = static_cast<std::size_t>(st.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t have = 0;
    while (have < size) {
        const ssize_t got = ::read(fd, buffer.get() + have, size - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    size = have;
    return buffer;
}

std::size_t countLineBreaks(const char* p, std::size_t size) {
    std::size_t count = 0;
    const char* end = p + size;
    while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++count;
        p = static_cast<const char*>(hit) + 1;
    }
    return count;
}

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
