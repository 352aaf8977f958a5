#pragma once
// Reading a quiz file with nothing of the drill: what the floors measure, in the benchmark
// itself and in a fresh process (marbelin_bench_cold). Owns nothing.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace marbelin::bench {

// The file read whole into a fresh buffer: one open, one stat, reads until the end.
inline std::unique_ptr<char[]> readFile(const std::string& path, std::size_t& size) {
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

inline std::size_t countLineBreaks(const char* p, std::size_t size) {
    std::size_t count = 0;
    const char* end = p + size;
    while (const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++count;
        p = static_cast<const char*>(hit) + 1;
    }
    return count;
}

} // namespace marbelin::bench
