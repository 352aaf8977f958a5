#pragma once
// The character encoding of a quiz file: which one it is, decided once from the bytes the loader
// keeps, and conversions between it and UTF-8 through the C library's iconv. The drill itself
// never converts anything: its text stays the file's bytes; only what is shown to the user or
// typed by them crosses here.
#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace marbelin {

// iconv's names of the two encodings the decision can always fall back on.
inline constexpr const char* kUtf8 = "UTF-8";
inline constexpr const char* kWindows1252 = "WINDOWS-1252";

// The offset of the first byte that is not part of a well-formed UTF-8 character (an invalid
// byte, a sequence cut short, an overlong form, a surrogate, a code point above U+10FFFF), or
// npos when there is none. Runs of ASCII are passed many bytes at a time.
std::size_t firstInvalidUtf8(std::string_view text);
inline bool isValidUtf8(std::string_view text) {
    return firstInvalidUtf8(text) == std::string_view::npos;
}
// When text is well-formed UTF-8 but for its last character, which is cut short (a lead byte
// and fewer continuation bytes than it announces, all of them fitting it): how many bytes of it
// there are (1 to 3). Otherwise 0.
std::size_t unfinishedUtf8Tail(std::string_view text);
// For text a NUL byte ended: the bytes of the UTF-8 character the NUL cut short
// (unfinishedUtf8Tail), when what comes before them holds at least one whole character of
// several bytes, so that the file shows itself as UTF-8; otherwise 0. Without such a
// character, the cut bytes are as likely an 8-bit letter (Windows-1252's "é" is a UTF-8 lead
// byte) and the file is read as 8-bit text.
std::size_t utf8TailCutByNul(std::string_view text);

// Whether iconv knows charset as an 8-bit character set other than ASCII: each byte alone
// converts to characters or is refused, never waiting for more bytes; the bytes below 0x80 are
// ASCII, and some byte above 0x7F is a character. Whether text in it types back as shown is
// another question (roundTripsBytes).
// False for UTF-8, for multi-byte sets, for ASCII and for names iconv does not know.
bool isEightBitCharset(const std::string& charset);

// Whether any text of bytes that charset defines, converted to characters (as the window shows
// it) and those converted back (as they are typed), gives the same bytes: tried on each byte
// alone and on every two bytes side by side. False for ARMSCII-8 (bytes that show as ASCII
// punctuation), CP1258 (a letter and a following accent byte show as one character that the
// set also has as a byte of its own), TSCII (a vowel sign moves behind its consonant), and for
// names iconv does not know.
bool roundTripsBytes(const std::string& charset);

// The character set of the current locale (LC_CTYPE) as the C library names it, such as "UTF-8",
// "ISO-8859-2" or "ANSI_X3.4-1968". Meaningful once setlocale(LC_ALL, "") has run.
std::string localeCharset();

// The encoding of a quiz whose kept bytes (those before the first NUL) are text: UTF-8 when they
// all form valid UTF-8 (plain ASCII and an empty text included), or when cutByNul (a NUL byte
// ended the text) and the NUL cut the last character of a text of UTF-8 short
// (utf8TailCutByNul); otherwise localeCharset when that names an 8-bit character set other
// than ASCII whose text types back as it is shown (roundTripsBytes, decided once per set and
// kept); otherwise Windows-1252. Returns an iconv name.
std::string decideQuizEncoding(std::string_view text, const std::string& localeCharset,
                               bool cutByNul = false);

// The name to show people: "UTF-8", "Windows-1252", any other name as iconv takes it.
std::string encodingDisplayName(const std::string& encoding);

// What iconv_open returns when it has no converter: the value of a converter that is not open.
inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts between one encoding and UTF-8. UTF-8 itself passes unchanged and needs no converter.
// Holds its iconv descriptors; not to be shared between threads.
class TextCodec {
  public:
    // An encoding iconv does not know raises std::invalid_argument.
    explicit TextCodec(std::string encoding = kUtf8);
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;
    TextCodec(TextCodec&& other) noexcept;
    TextCodec& operator=(TextCodec&& other) noexcept;

    const std::string& encoding() const { return encoding_; }
    bool isUtf8() const { return decoder_ == kNoConverter; }

    // The text as UTF-8. A byte the encoding does not define (or, in UTF-8, a byte that is not
    // part of a valid character) becomes U+FFFD.
    std::string toUtf8(std::string_view bytes) const;
    // UTF-8 text in the encoding, converted strictly: nothing when some character has no place
    // in it (or the text is not valid UTF-8). No character is ever replaced or approximated.
    std::optional<std::string> fromUtf8(std::string_view utf8) const;
    // For an 8-bit encoding: whether it gives byte a character, and that character as UTF-8
    // (empty for a byte it does not define). Every byte is defined in UTF-8 as far as this asks
    // (validity there is a matter of sequences, see firstInvalidUtf8), and is its own text.
    bool definesByte(unsigned char byte) const { return isUtf8() || charLength_[byte] > 0; }
    std::string_view characterOf(unsigned char byte) const;

  private:
    void close();

    std::string encoding_;
    iconv_t decoder_ = kNoConverter; // encoding -> UTF-8
    iconv_t encoder_ = kNoConverter; // UTF-8 -> encoding
    // The character of each byte as UTF-8, as iconv converts the byte alone (8-bit encodings
    // only). A byte that converts to more than 8 bytes of UTF-8 (some of TSCII's, which
    // decideQuizEncoding never picks) is left empty, as if undefined.
    char chars_[256][8] = {};
    unsigned char charLength_[256] = {};
};

} // namespace marbelin
