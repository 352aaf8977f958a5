#pragma once
// Shared by the fuzz targets: a quiz held in a memory file so that the real open flow reads it
// by name, and a way to stop with a message when an invariant breaks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace marbelin::fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::marbelin::fuzz::fail(#cond);                                                         \
    } while (0)

// Whether bytes begin as a ZIP archive does: such a file is no quiz, and opening it is refused
// with the error box, whatever its name.
inline bool startsAsZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

// One memory-backed regular file, rewritten for every input.
class MemoryFile {
  public:
    MemoryFile() : fd_(::memfd_create("quiz", 0)) {
        if (fd_ < 0)
            fail("memfd_create");
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    void write(std::string_view bytes) {
        if (::ftruncate(fd_, 0) != 0 ||
            ::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            fail("writing the memory file");
    }
    const std::string& path() const { return path_; }

  private:
    int fd_;
    std::string path_;
};

} // namespace marbelin::fuzz
