#pragma once
// Checks of single lines: the answer of a question line on its own, and the bytes of a line
// against the quiz's encoding. They know nothing of the lines around. Each adds its findings to
// sink; text is quoted through codec, the quiz's encoding.
#include "check/findings.h"
#include "engine/text_encoding.h"

#include <cstddef>
#include <string_view>

namespace marbelin::check {

// An answer of at least this many words looks like running text cut at a colon.
inline constexpr std::size_t kRunningTextWords = 7;

// Findings about the answer of the question line numbered line (from 1), whose first colon
// divides it into answer and text: an empty answer, blanks at either end, a web address or
// running text cut at the colon, bytes the encoding does not define (never typed, never shown).
// Returns whether the line was found to be cut at a colon (running text or a web address).
bool checkQuestionLine(std::string_view answer, std::string_view text, std::size_t line,
                       const TextCodec& codec, FindingSink& sink);

// A finding when a continuation line holds a byte the encoding does not define.
void checkContinuationLine(std::string_view text, std::size_t line, const TextCodec& codec,
                           FindingSink& sink);

// Words of an answer: runs of bytes other than blanks and tabs.
std::size_t wordCount(std::string_view text);

} // namespace marbelin::check
