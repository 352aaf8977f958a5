#include "encoding.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>

namespace marbelin::check {

namespace {

// Sizes mbrtowc returns for an invalid and for an unfinished sequence.
constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
constexpr std::size_t kUnfinished = static_cast<std::size_t>(-2);

// Characters the C library calls printable that show nothing, so that an answer holding one
// would look like an answer without it.
bool isInvisible(wchar_t wc) {
#ifdef __STDC_ISO_10646__
    return wc == 0xFEFF || (wc >= 0x200B && wc <= 0x200F) || wc == 0x2060 || wc == 0x00AD;
#else
    (void)wc;
    return false;
#endif
}

// Printable ASCII, which is a character of its own in every encoding a locale can have; most
// quiz text is nothing else, so it is spared a call into the C library.
bool isPlainAscii(char c) {
    return c >= 0x20 && c < 0x7F;
}

void appendHex(std::string& out, unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// What stands for the part of a text left out: the ellipsis character where the locale can show
// it, three dots elsewhere.
const char* ellipsis() {
    return encodingName() == "UTF-8" ? "\u2026" : "...";
}

} // namespace

std::size_t firstInvalidByte(std::string_view text) {
    std::mbstate_t state{};
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (isPlainAscii(text[pos])) {
            ++pos;
            continue;
        }
        wchar_t wc = 0;
        std::size_t used = std::mbrtowc(&wc, text.data() + pos, text.size() - pos, &state);
        if (used == kInvalid || used == kUnfinished)
            return pos;
        // A NUL byte converts with a size of 0; it still takes one byte.
        pos += used == 0 ? 1 : used;
    }
    return std::string_view::npos;
}

std::string encodingName() {
    return nl_langinfo(CODESET);
}

std::string visible(std::string_view text, bool quoted, std::size_t width) {
    std::string out;
    out.reserve(std::min(text.size(), width) + (quoted ? 2 : 0));
    if (quoted)
        out += '"';
    std::size_t shown = 0; // characters of the result so far, quotes aside
    std::mbstate_t state{};
    std::size_t pos = 0;
    // Appends one piece of the result of the given width, unless it would go beyond width.
    auto fits = [&](std::size_t pieceWidth) {
        if (shown + pieceWidth > width)
            return false;
        shown += pieceWidth;
        return true;
    };
    while (pos < text.size()) {
        char c = text[pos];
        if (isPlainAscii(c) && !(quoted && (c == '"' || c == '\\'))) {
            if (!fits(1))
                break;
            out += c;
            ++pos;
            continue;
        }
        wchar_t wc = 0;
        std::size_t used = std::mbrtowc(&wc, text.data() + pos, text.size() - pos, &state);
        if (used == kInvalid || used == kUnfinished) {
            // Show the one byte and start afresh after it.
            if (!fits(4))
                break;
            appendHex(out, static_cast<unsigned char>(text[pos]));
            state = std::mbstate_t{};
            ++pos;
            continue;
        }
        if (used == 0)
            used = 1;
        if (wc == L'\t') {
            if (!fits(2))
                break;
            out += "\\t";
        } else if (!std::iswprint(static_cast<wint_t>(wc)) || isInvisible(wc)) {
            if (!fits(4 * used))
                break;
            for (std::size_t i = 0; i < used; ++i)
                appendHex(out, static_cast<unsigned char>(text[pos + i]));
        } else if (quoted && (wc == L'"' || wc == L'\\')) {
            if (!fits(2))
                break;
            out += '\\';
            out += text[pos];
        } else {
            if (!fits(1))
                break;
            out.append(text.substr(pos, used));
        }
        pos += used;
    }
    if (quoted)
        out += '"';
    if (pos < text.size())
        out += ellipsis();
    return out;
}

} // namespace marbelin::check
