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
// Whether s is well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
inline bool isUtf8(std::string_view s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = b[i];
        std::size_t length = c < 0x80                 ? 1
                             : c >= 0xC2 && c <= 0xDF ? 2
                             : c >= 0xE0 && c <= 0xEF ? 3
                             : c >= 0xF0 && c <= 0xF4 ? 4
                                                      : 0;
        if (length == 0 || i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
        if ((c == 0xE0 && b[i + 1] < 0xA0) || (c == 0xED && b[i + 1] >= 0xA0) ||
            (c == 0xF0 && b[i + 1] < 0x90) || (c == 0xF4 && b[i + 1] >= 0x90))
            return false;
        i += length;
    }
    return true;
}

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
