#pragma once
// Checks that look at the file as a whole: how it begins and ends, whether it has anything to
// drill, and what its questions have in common. Each appends its findings to out.
#include "analysis.h"

#include <vector>

namespace marbelin::check {

// A byte-order mark at the start of the bytes (UTF-8, or UTF-16 in either order).
void checkByteOrderMark(const QuizText& text, const std::vector<QuestionEntry>& questions,
                        std::vector<Finding>& out);

// A NUL byte, which ends the text: where it is and how much of the file it hides.
void checkNulByte(const QuizText& text, std::vector<Finding>& out);

// Question texts (first line and continuation lines, trailing empty lines aside) that an earlier
// question has already had.
void checkDuplicates(const QuizText& text, const std::vector<QuestionEntry>& questions,
                     std::vector<Finding>& out);

// Question lines with a blank right after the colon in a file where most have none: the sign of
// a line such as "Hint: not Milan" meant to continue the question above. Lines already found
// to be running text (in out) are not reported again.
void checkBlankAfterColon(const std::vector<QuestionEntry>& questions, std::vector<Finding>& out);

} // namespace marbelin::check
