#pragma once
// Checks that look at the file as a whole: how it begins and ends, how it is encoded, whether it
// has anything to drill, and what its questions have in common. Those of the whole file give at
// most one finding each and append it to out; those of the questions add theirs to a sink,
// question by question. Text is quoted through codec, the quiz's encoding.
#include "check/findings.h"
#include "check/question_list.h"
#include "engine/quiz_text.h"
#include "engine/text_encoding.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace marbelin::check {

// A byte-order mark at the start of the bytes (UTF-8, or UTF-16 in either order).
void checkByteOrderMark(const QuizText& text, const QuestionList& questions, const TextCodec& codec,
                        std::vector<Finding>& out);

// UTF-16 without a byte-order mark: every other byte of the start of the file is zero.
void checkUtf16(const QuizText& text, std::vector<Finding>& out);

// A file of UTF-8 but for a few bytes (fewer than its UTF-8 characters), which is therefore
// read in an 8-bit encoding as a whole: where the first such byte is, and what follows from it.
void checkStrayBytes(const QuizText& text, const TextCodec& codec, std::vector<Finding>& out);

// A NUL byte, which ends the text: where it is, how much of the file it hides, and the UTF-8
// character it cuts short, if any.
void checkNulByte(const QuizText& text, std::vector<Finding>& out);

// Finds question texts (first line and continuation lines, trailing empty lines aside) that an
// earlier question has already had. Owns the set of distinct questions seen so far, kept as
// question numbers: their texts are compared where they stand in the quiz's bytes.
class RepeatedQuestions {
  public:
    // sourceLines, when given, are the lines a message names for each question (a deck's).
    RepeatedQuestions(const QuizText& text, const QuestionList& questions,
                      const std::vector<std::size_t>* sourceLines = nullptr);
    RepeatedQuestions(const RepeatedQuestions&) = delete; // the set's functions point here
    RepeatedQuestions& operator=(const RepeatedQuestions&) = delete;

    // Called for each question, in file order: reports entry if an earlier question had its text.
    void check(const QuestionEntry& entry, const TextCodec& codec, FindingSink& sink);

  private:
    // Both look at the question of a given index (from 0) in questions.
    struct Hash {
        const RepeatedQuestions* owner;
        std::size_t operator()(std::size_t question) const;
    };
    struct Same {
        const RepeatedQuestions* owner;
        bool operator()(std::size_t a, std::size_t b) const;
    };
    // Continuation lines of entry that count as its text: those before trailing empty ones.
    std::size_t textLines(const QuestionEntry& entry) const;

    const QuizText& text_;
    const QuestionList& questions_;
    const std::vector<std::size_t>* sourceLines_;
    std::unordered_set<std::size_t, Hash, Same> seen_;
};

// Question lines with a blank right after the colon in a file where most have none: the sign of
// a line such as "Hint: not Milan" meant to continue the question above.
class OddBlankAfterColon {
  public:
    // Counts such lines among all of questions.
    explicit OddBlankAfterColon(const QuestionList& questions);

    // Reports entry if it is such a line, unless it has already been found to be cut at a
    // colon (running text or a web address).
    void check(const QuestionEntry& entry, bool alreadyCut, const TextCodec& codec,
               FindingSink& sink) const;

  private:
    bool odd_ = false; // few question lines have a blank after the colon
};

} // namespace marbelin::check
