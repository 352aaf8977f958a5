#include "quiz_text.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace marbelin {

namespace {

std::size_t lineEnd(std::string_view text, std::size_t from) {
    // memchr-friendly: look for the nearest of the three stop bytes.
    const char* p = text.data() + from;
    const char* end = text.data() + text.size();
    while (p != end && *p != '\n' && *p != '\r' && *p != '\0')
        ++p;
    return static_cast<std::size_t>(p - text.data());
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

std::vector<LineSpan> splitLines(std::string_view text) {
    std::vector<LineSpan> lines;
    std::size_t pos = 0;
    if (text.empty() || text[0] == '\0')
        return lines;
    for (;;) {
        std::size_t end = lineEnd(text, pos);
        lines.push_back({pos, end - pos});
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
        if (pos >= text.size() || text[pos] == '\0')
            break;
    }
    return lines;
}

std::string readWholeFile(const std::string& fileName) {
    // O_NONBLOCK so that opening a FIFO without a writer returns at once instead of hanging;
    // only regular files are read, so it never matters for the reads themselves.
    FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw EFOpenError::cannotOpen(fileName);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError::cannotOpen(fileName);

    std::string bytes;
    try {
        std::size_t size = static_cast<std::size_t>(st.st_size);
        bytes.resize(size);
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) {
                // The file grew while we read it: keep going until it ends.
                bytes.resize(bytes.size() + std::max<std::size_t>(bytes.size() / 2, 65536));
            }
            ssize_t got = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw EFOpenError::cannotOpen(fileName);
            }
            if (got == 0)
                break;
            have += static_cast<std::size_t>(got);
        }
        bytes.resize(have);
        bytes.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
    return bytes;
}

QuizText::QuizText(std::string bytes) : bytes_(std::move(bytes)) {
    try {
        lines_ = splitLines(bytes_);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
    // Line numbers are 32-bit throughout the drill state.
    if (lines_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EOutOfMemory();
    const void* nul = std::memchr(bytes_.data(), '\0', bytes_.size());
    textEnd_ = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes_.data())
                   : bytes_.size();
}

QuizText QuizText::load(const std::string& fileName) {
    return QuizText(readWholeFile(fileName));
}

} // namespace marbelin
