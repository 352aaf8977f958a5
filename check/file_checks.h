#pragma once
// Checks that look at the file as a whole: how it begins and ends, how it is encoded, whether it
// has anything to drill, and what its questions have in common. Each appends its findings to
// out; text is quoted through codec, the quiz's encoding.
#include "analysis.h"

#include <vector>

namespace marbelin::check {

// A byte-order mark at the start of the bytes (UTF-8, or UTF-16 in either order).
void checkByteOrderMark(const QuizText& text, const std::vector<QuestionEntry>& questions,
                        const TextCodec& codec, std::vector<Finding>& out);

// UTF-16 without a byte-order mark: every other byte of the start of the file is zero.
void checkUtf16(const QuizText& text, std::vector<Finding>& out);

// A file of UTF-8 but for a few bytes (fewer than its UTF-8 characters), which is therefore
// read in an 8-bit encoding as a whole: where the first such byte is, and what follows from it.
void checkStrayBytes(const QuizText& text, const TextCodec& codec, std::vector<Finding>& out);

// A NUL byte, which ends the text: where it is and how much of the file it hides.
void checkNulByte(const QuizText& text, std::vector<Finding>& out);

// Question texts (first line and continuation lines, trailing empty lines aside) that an earlier
// question has already had.
void checkDuplicates(const QuizText& text, const std::vector<QuestionEntry>& questions,
                     const TextCodec& codec, std::vector<Finding>& out);

// Question lines with a blank right after the colon in a file where most have none: the sign of
// a line such as "Hint: not Milan" meant to continue the question above. Lines already found
// to be running text (in out) are not reported again.
void checkBlankAfterColon(const std::vector<QuestionEntry>& questions, const TextCodec& codec,
                          std::vector<Finding>& out);

} // namespace marbelin::check
