#pragma once
// Checks of single lines: the answer of a question line on its own, and the bytes of a line
// against the locale's encoding. They know nothing of the lines around.
#include "analysis.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace marbelin::check {

// Findings about the answer of the question line numbered line (from 1), whose first colon
// divides it into answer and text: an empty answer, blanks at either end, a web address or
// running text cut at the colon, bytes no one can type.
void checkQuestionLine(std::string_view answer, std::string_view text, std::size_t line,
                       std::vector<Finding>& out);

// A finding when a continuation line holds bytes that are not characters.
void checkContinuationLine(std::string_view text, std::size_t line, std::vector<Finding>& out);

// Words of an answer: runs of bytes other than blanks and tabs.
std::size_t wordCount(std::string_view text);

} // namespace marbelin::check
