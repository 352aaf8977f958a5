#pragma once
// Byte-order marks, and text that spreadsheets save as "Unicode text": UTF-16 or UTF-32 behind
// a byte-order mark, made UTF-8 before a deck reader cuts it. Owns nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marbelin::decks {

// U+FEFF in UTF-8: a byte-order mark where a file begins, a zero-width no-break space inside a
// text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// bytes without the UTF-8 byte-order mark they may begin with.
constexpr std::string_view withoutUtf8ByteOrderMark(std::string_view bytes) {
    return bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
}

struct WideByteOrderMark {
    const char* encoding; // the iconv name of the text after the mark, such as "UTF-16LE"
    std::size_t size;     // the mark's bytes
};

// The UTF-16 or UTF-32 byte-order mark bytes begin with, in either byte order. FF FE 00 00 is
// UTF-32LE, although it also begins as UTF-16LE: a UTF-16 text does not begin with U+0000.
std::optional<WideByteOrderMark> wideByteOrderMark(std::string_view bytes);

// Appends the code point cp (below 0x110000, no surrogate) to out as UTF-8.
inline void appendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text after mark in UTF-8. Raises DeckFormatError, with the line it is on, at the first
// sequence that is not text of mark's encoding (a cut last unit included).
std::string wideToUtf8(std::string_view bytes, const WideByteOrderMark& mark);

} // namespace marbelin::decks
