#include "decks/field_cleaning.h"

#include "decks/unicode_text.h"

#include <utf8proc.h>

#include <iconv.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marbelin::decks {

namespace {

bool isAsciiBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The Unicode blanks beyond ASCII, as UTF-8: what JavaScript's trim() and Python's strip()
// remove, the flash-card programs' own rule.
constexpr std::array<std::string_view, 17> kWideBlanks = {
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
};
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// How many bytes of a Unicode blank text starts with (atEnd: ends with), 0 when none.
std::size_t wideBlank(std::string_view text, bool atEnd) {
    auto matches = [&](std::string_view blank) {
        return atEnd ? text.ends_with(blank) : text.starts_with(blank);
    };
    for (std::string_view blank : kWideBlanks)
        if (matches(blank))
            return blank.size();
    if (matches(kIdeographicSpace))
        return kIdeographicSpace.size();
    if (matches(kUtf8ByteOrderMark))
        return kUtf8ByteOrderMark.size();
    return 0;
}

// Whether text holds nothing beyond U+02FF: no byte from 0xCC up, the lead bytes of U+0300 and
// above (continuation bytes stay below 0xC0). Such text is NFC already, since the first
// character that composes or decomposes is the combining grave accent U+0300; this spares
// utf8proc for ASCII and for the Latin alphabets' precomposed letters.
bool belowCombiningMarks(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time, the last few padded with ASCII: most fields are ASCII, which the
    // sign bits alone rule out.
    const __m128i highest = _mm_set1_epi8(static_cast<char>(0xCB));
    auto below = [&](const char* bytes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        // A byte above 0xCB is one that the unsigned maximum with 0xCB changes.
        return _mm_movemask_epi8(chunk) == 0 ||
               _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(chunk, highest), highest)) == 0xFFFF;
    };
    for (; end - p >= 16; p += 16)
        if (!below(p))
            return false;
    if (p == end)
        return true;
    char tail[16];
    std::memset(tail, 'a', sizeof tail);
    std::memcpy(tail, p, static_cast<std::size_t>(end - p));
    return below(tail);
#else
    for (; p != end; ++p)
        if (static_cast<unsigned char>(*p) >= 0xCC)
            return false;
    return true;
#endif
}

} // namespace

std::string_view trimBlanks(std::string_view text, bool utf8, int noBreakSpace) {
    // Plain byte checks first: most fields begin and end with a letter.
    for (;;) {
        if (text.empty())
            return text;
        const auto c = static_cast<unsigned char>(text.front());
        if (isAsciiBlank(c) || (!utf8 && c == noBreakSpace)) {
            text.remove_prefix(1);
        } else if (utf8 && c >= 0xC2) {
            const std::size_t n = wideBlank(text, false);
            if (n == 0)
                break;
            text.remove_prefix(n);
        } else {
            break;
        }
    }
    for (;;) {
        if (text.empty())
            return text;
        const auto c = static_cast<unsigned char>(text.back());
        if (isAsciiBlank(c) || (!utf8 && c == noBreakSpace)) {
            text.remove_suffix(1);
        } else if (utf8 && c >= 0x80) {
            const std::size_t n = wideBlank(text, true);
            if (n == 0)
                break;
            text.remove_suffix(n);
        } else {
            break;
        }
    }
    return text;
}

std::string_view toNfc(std::string_view text, std::string& buffer) {
    if (belowCombiningMarks(text))
        return text;
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc allocates with malloc; its result is freed here whatever happens.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(composed, &std::free);
    if (n < 0) {
        if (n == UTF8PROC_ERROR_NOMEM)
            throw std::bad_alloc();
        return text; // not valid UTF-8: the checker and the drill see its bytes as they are
    }
    const std::string_view result(reinterpret_cast<const char*>(composed),
                                  static_cast<std::size_t>(n));
    if (result == text)
        return text;
    buffer.assign(result);
    return buffer;
}

std::string_view answerOnOneLine(std::string_view text, std::string& buffer) {
    std::size_t lineBreak = text.find('\n');
    if (lineBreak == text.npos)
        return text;
    buffer.clear();
    std::size_t from = 0;
    while (lineBreak != text.npos) {
        std::size_t end = lineBreak;
        while (end > from && (text[end - 1] == ' ' || text[end - 1] == '\t'))
            --end;
        buffer.append(text.substr(from, end - from));
        from = lineBreak;
        while (from < text.size() &&
               (text[from] == ' ' || text[from] == '\t' || text[from] == '\n'))
            ++from;
        // A break at either end joins nothing to nothing.
        if (!buffer.empty() && from < text.size())
            buffer += ' ';
        lineBreak = text.find('\n', from);
    }
    buffer.append(text.substr(from));
    return buffer;
}

int noBreakSpaceByte(const std::string& encoding) {
    const iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    int found = -1;
    for (int byte = 0x80; byte <= 0xFF && found < 0; ++byte) {
        char in = static_cast<char>(byte);
        char out[8];
        char* inCursor = &in;
        char* outCursor = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inCursor, &inLeft, &outCursor, &outLeft) != static_cast<std::size_t>(-1) &&
            std::string_view(out, sizeof out - outLeft) == "\xC2\xA0")
            found = byte;
    }
    iconv_close(cd);
    return found;
}

FieldCleaner::FieldCleaner(const std::string& encoding)
    : utf8_(encoding.empty() || encoding == "UTF-8"),
      noBreakSpace_(utf8_ ? -1 : noBreakSpaceByte(encoding)) {}

std::string_view FieldCleaner::clean(std::string_view text, std::string& buffer) const {
    text = trimBlanks(text, utf8_, noBreakSpace_);
    return utf8_ ? toNfc(text, buffer) : text;
}

} // namespace marbelin::decks

namespace marbelin::decks {

DeckEntry FieldCleaner::clean(const DeckEntry& entry) {
    return composed(trimmed(entry));
}

DeckEntry FieldCleaner::trimmed(const DeckEntry& entry) const {
    DeckEntry cleaned = entry;
    cleaned.question = trimBlanks(entry.question, utf8_, noBreakSpace_);
    cleaned.answer = trimBlanks(entry.answer, utf8_, noBreakSpace_);
    return cleaned;
}

DeckEntry FieldCleaner::composed(const DeckEntry& entry) {
    if (!utf8_)
        return entry;
    DeckEntry cleaned = entry;
    cleaned.question = toNfc(entry.question, question_);
    cleaned.answer = toNfc(entry.answer, answer_);
    return cleaned;
}

} // namespace marbelin::decks
