#pragma once
// Small quizzes the engine tests share.
#include <string>

namespace marbelin::test {

// Lines 0 to 5: a preamble line, question 1 with two continuation lines (one empty),
// question 2 with colons in its text, question 3 with an empty answer.
inline const std::string kSixLines = "European capitals\r\n"
                                     "Paris:Capital of France?\r\n"
                                     "Think of the river Seine.\r\n"
                                     "\r\n"
                                     "Rome:Capital of Italy? Hint: not Milan\r\n"
                                     ":Press Answer without typing anything\r\n";

// Question lines 0, 2 and 3; line 1 continues the first question.
inline const std::string kLines023 = "one:First question\n"
                                     "continued\n"
                                     "two:Second: with a colon\n"
                                     ":Third, empty answer\n";

// A preamble line, then n one-line questions: question i is "a<i>:question <i>" on line i.
inline std::string numberedQuestions(int n) {
    std::string bytes = "preamble\n";
    for (int i = 1; i <= n; ++i)
        bytes += "a" + std::to_string(i) + ":question " + std::to_string(i) + "\n";
    return bytes;
}

} // namespace marbelin::test
