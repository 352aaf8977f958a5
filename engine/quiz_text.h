#pragma once
// A quiz file in memory: its bytes, read whole, and the lines they are cut into.
// Owns the bytes; lines are views into them. Knows nothing of questions or the drill.
#include "engine/bulk_allocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin {

// Where a line of the text starts and how long it is; kept small so that a quiz of millions of
// lines costs little more than its bytes.
struct LineSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The tables a load fills, in memory that is not cleared first (see bulk_allocator.h).
using QuizBytes = std::vector<char, BulkAllocator<char>>;
using LineTable = std::vector<LineSpan, BulkAllocator<LineSpan>>;

// Cuts text into lines: CR, LF and CR LF each end a line, a line break at the very end adds no
// empty line, and a NUL byte ends the text. Nothing is trimmed or decoded.
LineTable splitLines(std::string_view text);

// The most read from a file that announces no size (st_size 0, as those of /proc do).
inline constexpr std::size_t kUnannouncedReadLimit = std::size_t{16} << 20;

// Reads a whole regular file as bytes: as many as its size announced when it was opened, never
// more (bytes appended meanwhile are left out), or up to kUnannouncedReadLimit for a file that
// announces none. Anything else (missing, unreadable, a directory, a FIFO,
// a device) raises EFOpenError with fileName exactly as given; memory running out raises
// EOutOfMemory.
std::string readWholeFile(const std::string& fileName);
// The same, into the buffer a QuizText keeps.
QuizBytes readQuizBytes(const std::string& fileName);

class QuizText {
  public:
    QuizText() = default;
    explicit QuizText(std::string_view bytes);
    explicit QuizText(QuizBytes bytes);
    // Bytes already cut into lines by whoever wrote them, exactly as splitLines would cut them,
    // and holding no NUL byte: a deck's quiz lines, which need no second pass to be found.
    QuizText(QuizBytes bytes, LineTable lines);

    // Reads and splits fileName; errors as readWholeFile, and EOutOfMemory when there are more
    // lines than a line number can count.
    static QuizText load(const std::string& fileName);

    std::size_t count() const { return lines_.size(); }
    std::string_view line(std::size_t index) const {
        const LineSpan& span = lines_[index];
        return bytes().substr(span.offset, span.length);
    }
    // Never a null pointer, even when empty: callers may hand it to the C library.
    std::string_view bytes() const {
        return bytes_.empty() ? std::string_view("", 0)
                              : std::string_view(bytes_.data(), bytes_.size());
    }
    // Where the lines end: the offset of the NUL byte that stopped reading, or the size.
    std::size_t textEnd() const { return textEnd_; }

  private:
    void cutIntoLines();

    QuizBytes bytes_;
    LineTable lines_;
    std::size_t textEnd_ = 0;
};

// The question-line rule: the 0-based column of the first colon, or npos for a line without one.
inline std::size_t firstColon(std::string_view line) {
    return line.find(':');
}
inline bool isQuestionLine(std::string_view line) {
    return firstColon(line) != line.npos;
}

} // namespace marbelin
