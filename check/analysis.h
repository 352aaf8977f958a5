#pragma once
// What the checker makes of one quiz file: how the program will drill it (its questions, as the
// engine's own reading and question index give them) and what in it is likely a mistake. The
// questions are built on demand from the index, as views into the QuizText analysed, which must
// outlive them; the findings are handed to a sink one by one, in line order, as the checks make
// them, and never gathered. Reads and prints nothing.
#include "question_index.h"
#include "quiz_text.h"
#include "text_encoding.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

struct QuestionEntry {
    std::size_t number = 0; // question number, from 1
    std::size_t line = 0;   // line of the question line, from 1
    std::string_view answer;
    std::string_view text; // the first line of the question text
    std::size_t continuationLines = 0;
};

// The questions of a quiz in file order, each made from the program's question index when asked
// for: a quiz of millions of short questions costs the index and nothing more. Owns the index;
// the entries are views into the QuizText it was built from.
class QuestionList {
  public:
    QuestionList() = default;
    explicit QuestionList(const QuizText& text);

    std::size_t size() const { return index_.count(); }
    bool empty() const { return size() == 0; }
    QuestionEntry operator[](std::size_t i) const; // i counted from 0
    QuestionEntry front() const { return (*this)[0]; }
    QuestionEntry back() const { return (*this)[size() - 1]; }

  private:
    const QuizText* text_ = nullptr;
    QuestionIndex index_;
};

struct Analysis {
    std::string encoding = kUtf8; // the quiz's encoding as the program decides it (an iconv name)
    std::size_t lineCount = 0;
    std::size_t preambleLines = 0;
    QuestionList questions;
    // For a deck: each question's line in the deck, which the listing and warnings name
    // instead of the line of the quiz text it became; empty for a quiz file.
    std::vector<std::size_t> sourceLines;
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

// An answer of at least this many words looks like running text cut at a colon.
inline constexpr std::size_t kRunningTextWords = 7;

// The encoding, the line counts and the questions of text: what the listing and the summary
// show.
Analysis analyse(const QuizText& text);
// The same for text whose encoding was decided elsewhere (a deck's, by its reader).
Analysis analyse(const QuizText& text, const std::string& encoding);

// Runs every check on text, of which analysis is the analysis, and hands the findings to sink
// in line order (those of one line in a fixed order of checks), each as soon as its line is
// reached. Besides the text and the index, it keeps only the distinct questions seen so far,
// as question numbers, to find repeated ones.
void check(const QuizText& text, const Analysis& analysis, FindingSink& sink);

} // namespace marbelin::check
