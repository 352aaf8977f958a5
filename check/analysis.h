#pragma once
// What the checker makes of one quiz file: how the program will drill it (its questions, as the
// engine's own reading and question index give them) and what in it is likely a mistake. Owns
// the findings; the questions are views into the QuizText analysed, which must outlive them.
// Reads and prints nothing.
#include "quiz_text.h"
#include "text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>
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

struct Analysis {
    std::string encoding = kUtf8; // the quiz's encoding as the program decides it (an iconv name)
    std::size_t lineCount = 0;
    std::size_t preambleLines = 0;
    std::vector<QuestionEntry> questions;
    std::vector<Finding> findings; // ordered by line
};

// An answer of at least this many words looks like running text cut at a colon.
inline constexpr std::size_t kRunningTextWords = 7;

Analysis analyse(const QuizText& text);

} // namespace marbelin::check
