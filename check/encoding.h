#pragma once
// How the checker prints quiz text: as UTF-8, whatever the quiz's encoding, so that nothing in
// it is invisible. Reads the locale (LC_CTYPE) but never sets it; the program's main does that
// once.
#include "text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace marbelin::check {

// The name the C library gives the locale's encoding, such as "UTF-8".
std::string encodingName();

// How much of a field a warning or a listing row quotes: enough to recognise the line in an
// editor, while a hostile line of megabytes still gives a row of one terminal line or two.
inline constexpr std::size_t kQuoteWidth = 80;
inline constexpr std::size_t kWholeText = static_cast<std::size_t>(-1);

// The text, in the encoding of codec (UTF-8 when there is none), as UTF-8 that may be printed on
// a terminal: a tab becomes \t; control characters, invisible characters and bytes that are no
// character become \xNN, one per byte of the text. When quoted, the result
// is wrapped in double quotes, and a double quote or a backslash inside gets a backslash.
// At most width characters of the result (escapes counted by their length, quotes not counted)
// are kept; when the text goes on beyond them, an ellipsis follows (after the closing quote,
// so that it cannot be taken for part of the text).
std::string visible(std::string_view text, bool quoted, std::size_t width = kQuoteWidth,
                    const TextCodec* codec = nullptr);

} // namespace marbelin::check
