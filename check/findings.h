#pragma once
// What a check reports: the kinds of problem, one finding, and the sink that receives them.
// Owns no text: a finding's message is made only when the sink takes it.
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace marbelin::check {

enum class Problem {
    ByteOrderMark,     // the file begins with a byte-order mark
    NulByte,           // a NUL byte ends the text early
    UndefinedByte,     // a byte the quiz's encoding gives no character
    StrayBytes,        // a file of UTF-8 but for a few bytes, so read as an 8-bit encoding
    Utf16,             // a file in UTF-16, which the program does not read
    NoQuestionLine,    // nothing to drill
    BlankAtEnd,        // an answer begins or ends with blanks or tabs
    EmptyAnswer,       // an answer with nothing before the colon
    RunningText,       // a question line that looks like prose cut at a colon
    WebAddress,        // a question line cut at the colon of a web address
    DuplicateQuestion, // the same question text as an earlier question
    LeftOut,           // a deck's entry the drill cannot hold, left out
};

struct Finding {
    std::size_t line = 0; // counted from 1, as editors count
    Problem problem = Problem::NoQuestionLine;
    std::string message; // what follows "warning: "
};

// Where the checks put their findings. It counts every one, but only the first limit of them
// are made into messages and received: a file of a million faulty lines costs a count, not a
// million messages.
class FindingSink {
  public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    explicit FindingSink(std::size_t limit = kNoLimit) : limit_(limit) {}
    virtual ~FindingSink() = default;

    // message() gives the text of the finding; it is called only for a finding received.
    template <typename Message> void add(std::size_t line, Problem problem, Message&& message) {
        if (count_++ < limit_)
            receive(Finding{line, problem, std::forward<Message>(message)()});
    }
    std::size_t count() const { return count_; }
    std::size_t received() const { return count_ < limit_ ? count_ : limit_; }

  protected:
    virtual void receive(const Finding& finding) = 0;

  private:
    std::size_t limit_;
    std::size_t count_ = 0;
};

} // namespace marbelin::check
