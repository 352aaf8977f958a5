#include "engine/text_escape.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <iconv.h>
#include <locale.h>

namespace marbelin {

namespace {

// Characters the C library calls printable that show nothing, so that an answer holding one
// would look like an answer without it.
bool isInvisible(char32_t c) {
    return c == 0xFEFF || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0x00AD;
}

// Printable as Unicode has it, whatever the locale: asked of the C library's C.UTF-8, which it
// has built in (of the locale itself should it lack it).
bool isPrintable(char32_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8)
        return iswprint_l(static_cast<wint_t>(c), utf8);
    return std::iswprint(static_cast<wint_t>(c));
}

// The length of the well-formed UTF-8 character at the start of text, or 0.
std::size_t utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > text.size() || !isValidUtf8(text.substr(0, length)))
        return 0;
    return length;
}

// The first code point of well-formed UTF-8.
char32_t firstCodePoint(std::string_view utf8) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return lead;
    if (lead < 0xE0)
        return (lead & 0x1F) << 6 | (byte(1) & 0x3F);
    if (lead < 0xF0)
        return (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    return (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
}

// Printable ASCII, which is a character of its own in every encoding a locale can have; most
// quiz text is nothing else, so it is spared a call into the C library.
bool isPlainAscii(char c) {
    return c >= 0x20 && c < 0x7F;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

// What stands for the part of a text left out; written out like every other character (see
// inLocaleCharset).
constexpr const char* kEllipsis = "\u2026";

void appendCodePoint(std::string& out, char32_t c) {
    const int places = c > 0xFFFF ? 8 : 4;
    out += c > 0xFFFF ? "\\U" : "\\u";
    for (int shift = 4 * (places - 1); shift >= 0; shift -= 4)
        out += kHexDigits[(c >> shift) & 0xF];
}

// A converter from UTF-8 to the locale's set, opened for the set the locale has when first asked
// and again whenever that changes. The checker is one thread.
class LocaleEncoder {
  public:
    ~LocaleEncoder() { close(); }
    // The converter for charset, or none when iconv does not know it.
    iconv_t forCharset(const std::string& charset) {
        if (charset != charset_) {
            close();
            charset_ = charset;
            cd_ = iconv_open(charset.c_str(), "UTF-8");
        }
        return cd_;
    }

  private:
    void close() {
        if (cd_ != kNoConverter)
            iconv_close(cd_);
        cd_ = kNoConverter;
        charset_.clear();
    }
    std::string charset_;
    iconv_t cd_ = kNoConverter;
};

} // namespace

std::string visible(std::string_view text, bool quoted, std::size_t width, const TextCodec* codec) {
    const bool utf8 = !codec || codec->isUtf8();
    // Where the locale's set is not UTF-8, inLocaleCharset escapes what it lacks as \uXXXX: a
    // backslash of the text must then be escaped too, or "caf\u00E9" would print as "café" does.
    const bool escapeBackslash = quoted || localeCharset() != kUtf8;
    std::string out;
    out.reserve(std::min(text.size(), width) + (quoted ? 2 : 0));
    if (quoted)
        out += '"';
    std::size_t shown = 0; // characters of the result so far, quotes aside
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
        if (isPlainAscii(c) && !(quoted && c == '"') && !(escapeBackslash && c == '\\')) {
            if (!fits(1))
                break;
            out += c;
            ++pos;
            continue;
        }
        // The character's bytes in the text (used of them) and the character as UTF-8.
        std::size_t used = 0;
        std::string_view character;
        if (utf8) {
            used = utf8Length(text.substr(pos));
            character = text.substr(pos, used);
        } else {
            character = codec->characterOf(static_cast<unsigned char>(c));
            used = character.empty() ? 0 : 1;
        }
        if (used == 0) {
            // No character: show the one byte and start afresh after it.
            if (!fits(4))
                break;
            appendHex(out, static_cast<unsigned char>(c));
            ++pos;
            continue;
        }
        const char32_t wc = firstCodePoint(character);
        if (wc == U'\t') {
            if (!fits(2))
                break;
            out += "\\t";
        } else if (!isPrintable(wc) || isInvisible(wc)) {
            if (!fits(4 * used))
                break;
            for (std::size_t i = 0; i < used; ++i)
                appendHex(out, static_cast<unsigned char>(text[pos + i]));
        } else if ((quoted && wc == U'"') || (escapeBackslash && wc == U'\\')) {
            if (!fits(2))
                break;
            out += '\\';
            out += text[pos];
        } else {
            if (!fits(1))
                break;
            out.append(character);
        }
        pos += used;
    }
    if (quoted)
        out += '"';
    if (pos < text.size())
        out += kEllipsis;
    return out;
}

std::string inLocaleCharset(std::string_view utf8) {
    const std::string charset = localeCharset();
    if (charset == "UTF-8")
        return std::string(utf8);
    static LocaleEncoder encoder;
    const iconv_t cd = encoder.forCharset(charset);
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char c = utf8[pos];
        // ASCII is ASCII in every set a locale can have.
        if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++pos;
            continue;
        }
        const std::size_t length = utf8Length(utf8.substr(pos));
        if (length == 0) {
            appendHex(out, static_cast<unsigned char>(c));
            ++pos;
            continue;
        }
        // One character at a time: the text is short (a row, a warning), and a character the
        // set lacks must be found exactly.
        char converted[16];
        bool done = false;
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* in = const_cast<char*>(utf8.data() + pos); // iconv never writes there
            std::size_t inLeft = length;
            char* to = converted;
            std::size_t toLeft = sizeof converted;
            // A count above 0 is a character iconv replaced with a stand-in: not written so.
            done = iconv(cd, &in, &inLeft, &to, &toLeft) == 0 &&
                   iconv(cd, nullptr, nullptr, &to, &toLeft) == 0;
            if (done)
                out.append(converted, static_cast<std::size_t>(to - converted));
        }
        if (!done)
            appendCodePoint(out, firstCodePoint(utf8.substr(pos, length)));
        pos += length;
    }
    return out;
}

std::string hexByte(unsigned char byte) {
    return {'0', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
}

} // namespace marbelin
