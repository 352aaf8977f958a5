#pragma once
// How quiz text and file names are printed on a terminal, by the checker and by the program's
// own notes on the command line: built as UTF-8, whatever the quiz's encoding, with nothing in
// it invisible, then written in the locale's character set. Reads the locale (LC_CTYPE) but
// never sets it; each program's main does that once.
#include "engine/text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace marbelin {

// How much of a field a warning or a listing row quotes: enough to recognise the line in an
// editor, while a hostile line of megabytes still gives a row of one terminal line or two.
inline constexpr std::size_t kQuoteWidth = 80;
inline constexpr std::size_t kWholeText = static_cast<std::size_t>(-1);

// The text, in the encoding of codec (UTF-8 when there is none), as UTF-8 that may be printed on
// a terminal: a tab becomes \t; control characters, invisible characters and bytes that are no
// character become \xNN, one per byte of the text. When quoted, the result
// is wrapped in double quotes, and a double quote or a backslash inside gets a backslash. A
// backslash gets one unquoted too when the locale's set is not UTF-8, where inLocaleCharset
// adds escapes of its own.
// At most width characters of the result (escapes counted by their length, quotes not counted)
// are kept; when the text goes on beyond them, an ellipsis (U+2026) follows (after the closing
// quote, so that it cannot be taken for part of the text).
std::string visible(std::string_view text, bool quoted, std::size_t width = kQuoteWidth,
                    const TextCodec* codec = nullptr);

// Text of the checker's own, UTF-8, in the locale's character set as it is to be written: the
// same bytes when that set is UTF-8; otherwise each character the set has as its bytes there,
// and each one it lacks escaped as \uXXXX (\UXXXXXXXX above U+FFFF), so that nothing is
// written that the terminal would show as something else. Bytes that are not UTF-8 (which
// visible() never leaves) become \xNN.
std::string inLocaleCharset(std::string_view utf8);

// A byte as the checker names it in a warning: "0x" and two capital hexadecimal digits
// ("0xC3").
std::string hexByte(unsigned char byte);

} // namespace marbelin
