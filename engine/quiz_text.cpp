#include "engine/quiz_text.h"

#include "engine/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marbelin {

namespace {

// Where the quiz line at from ends: the offset of the next CR, LF or NUL, or the size of the
// text.
std::size_t quizLineEnd(std::string_view text, std::size_t from) {
    const char* p = text.data() + from;
    const char* end = text.data() + text.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time: a quiz of millions of lines is cut as fast as memory is read. A
    // byte loop (which GCC does not vectorise, for its early exit) makes a million-line open 1.5
    // times as long; memchr finds one byte only, and a search for LF alone would run to the end
    // of a file whose lines end in CR at every line.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
                         _mm_cmpeq_epi8(chunk, nul));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return static_cast<std::size_t>(p - text.data()) +
                   static_cast<unsigned>(__builtin_ctz(mask));
        p += 16;
    }
#endif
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

LineTable splitLines(std::string_view text) {
    LineTable lines;
    // Most quiz lines are short: a guess that saves most of the regrowth on large files.
    lines.reserve(std::min<std::size_t>(text.size() / 32 + 1, std::size_t{1} << 20));
    std::size_t pos = 0;
    if (text.empty() || text[0] == '\0')
        return lines;
    for (;;) {
        std::size_t end = quizLineEnd(text, pos);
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

QuizBytes readQuizBytes(const std::string& fileName) {
    // O_NONBLOCK so that opening a FIFO without a writer returns at once instead of hanging;
    // only regular files are read, so it never matters for the reads themselves.
    FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw EFOpenError::cannotOpen(fileName);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError::cannotOpen(fileName);

    // One read, retried when a signal interrupts it; 0 at the end of the file.
    auto readSome = [&](char* into, std::size_t size) {
        for (;;) {
            const ssize_t got = ::read(fd.get(), into, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            if (errno != EINTR)
                throw EFOpenError::cannotOpen(fileName);
        }
    };

    // The file is read as it was when opened: a writer appending to it while we read cannot
    // keep the open going, nor make it hold more than the file announced. A file that announces
    // no size (those of /proc) is read up to a bounded margin.
    const std::size_t limit =
        st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : kUnannouncedReadLimit;
    QuizBytes bytes;
    try {
        bytes.resize(st.st_size > 0 ? limit : std::size_t{65536});
        std::size_t have = 0;
        while (have < limit) {
            if (have == bytes.size())
                bytes.resize(std::min(limit, bytes.size() * 2));
            const std::size_t got = readSome(bytes.data() + have, bytes.size() - have);
            if (got == 0)
                break;
            have += got;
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

std::string readWholeFile(const std::string& fileName) {
    const QuizBytes bytes = readQuizBytes(fileName);
    return orOutOfMemory([&] { return std::string(bytes.begin(), bytes.end()); });
}

QuizText::QuizText(std::string_view bytes) {
    orOutOfMemory([&] { bytes_.assign(bytes.begin(), bytes.end()); });
    cutIntoLines();
}

QuizText::QuizText(QuizBytes bytes) : bytes_(std::move(bytes)) {
    cutIntoLines();
}

QuizText::QuizText(QuizBytes bytes, LineTable lines)
    : bytes_(std::move(bytes)), lines_(std::move(lines)), textEnd_(bytes_.size()) {
    if (lines_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EOutOfMemory();
}

void QuizText::cutIntoLines() {
    lines_ = orOutOfMemory([&] { return splitLines(this->bytes()); });
    // Line numbers are 32-bit throughout the drill state.
    if (lines_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EOutOfMemory();
    const std::string_view text = bytes();
    const void* nul = std::memchr(text.data(), '\0', text.size());
    textEnd_ =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
}

QuizText QuizText::load(const std::string& fileName) {
    return QuizText(readQuizBytes(fileName));
}

} // namespace marbelin
