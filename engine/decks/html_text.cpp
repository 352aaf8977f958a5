#include "decks/html_text.h"

#include "decks/ascii_case.h"
#include "decks/unicode_text.h"

#include <array>
#include <cstdint>

namespace marbelin::decks {

namespace {

constexpr std::string_view kSound = "[sound:";

// Elements whose start and end break the line in a browser.
bool isBlock(std::string_view name) {
    static constexpr std::array<std::string_view, 24> kBlocks = {
        "address", "article", "aside", "blockquote", "dd",  "div",     "dl",    "dt",
        "footer",  "h1",      "h2",    "h3",         "h4",  "h5",      "h6",    "header",
        "hr",      "li",      "ol",    "p",          "pre", "section", "table", "tr"};
    for (std::string_view block : kBlocks)
        if (equalsIgnoringAsciiCase(name, block))
            return true;
    return equalsIgnoringAsciiCase(name, "ul");
}

struct NamedEntity {
    std::string_view name;
    std::uint32_t codePoint;
};

// The named entities that flash-card editors write; any other name stays as written.
constexpr std::array<NamedEntity, 28> kEntities = {{
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},      {"apos", '\''},
    {"nbsp", 0xA0},    {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026}, {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"laquo", 0xAB},    {"raquo", 0xBB},
    {"euro", 0x20AC},  {"pound", 0xA3},   {"cent", 0xA2},    {"yen", 0xA5},      {"copy", 0xA9},
    {"reg", 0xAE},     {"deg", 0xB0},     {"times", 0xD7},   {"divide", 0xF7},   {"middot", 0xB7},
    {"sect", 0xA7},    {"para", 0xB6},    {"bull", 0x2022},
}};

// The code point of the entity at the start of text ("&...;"), and its length; 0 when it is
// not one this reader decodes.
std::size_t readEntity(std::string_view text, std::uint32_t& cp) {
    const std::size_t semicolon = text.substr(0, 13).find(';', 1);
    if (semicolon == text.npos)
        return 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7)
            return 0;
        std::uint32_t value = 0;
        for (char c : digits) {
            std::uint32_t d;
            if (isAsciiDigit(c))
                d = static_cast<std::uint32_t>(c - '0');
            else if (hex && asciiLower(c) >= 'a' && asciiLower(c) <= 'f')
                d = static_cast<std::uint32_t>(asciiLower(c) - 'a' + 10);
            else
                return 0;
            value = value * (hex ? 16 : 10) + d;
        }
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        cp = value;
        return semicolon + 1;
    }
    for (const NamedEntity& e : kEntities)
        if (body == e.name) {
            cp = e.codePoint;
            return semicolon + 1;
        }
    return 0;
}

// The end of the tag that starts at text[0] == '<' (one past its '>'), or 0 when this '<' does
// not start a tag; closeAt is where the next '>' (or "-->" for a comment) is, text.npos when
// there is none. Attribute values holding '>' are not looked for: editors escape it.
std::size_t tagEnd(std::string_view text, std::size_t closeAt) {
    if (closeAt == text.npos || text.size() < 2)
        return 0;
    if (text.substr(0, 4) == "<!--")
        return closeAt + 3;
    std::size_t i = 1;
    if (text[i] == '/' || text[i] == '!' || text[i] == '?')
        ++i;
    if (i >= text.size() || !isAsciiLetter(text[i]))
        return 0;
    return closeAt + 1;
}

// The element name of a tag ("<br/>", "</div>", "<img src=...>").
std::string_view tagName(std::string_view tag) {
    std::size_t i = 1;
    if (i < tag.size() && tag[i] == '/')
        ++i;
    std::size_t end = i;
    while (end < tag.size() && (isAsciiLetter(tag[end]) || isAsciiDigit(tag[end])))
        ++end;
    return tag.substr(i, end - i);
}

} // namespace

std::string_view htmlToText(std::string_view html, bool utf8, std::string& out) {
    out.clear();
    // Most fields are plain words: nothing starts a tag, an entity or a sound, and no line
    // break is dropped at the ends. They are their own text, not copied.
    bool plain = html.empty() || (html.front() != '\n' && html.back() != '\n');
    for (std::size_t i = 0; plain && i < html.size(); ++i)
        plain = html[i] != '<' && html[i] != '&' && html[i] != '[';
    if (plain)
        return html;
    auto softBreak = [&out] {
        if (!out.empty() && out.back() != '\n')
            out += '\n';
    };
    // Where the next '>', "-->" and ']' are, found again only once passed: a field full of '<'
    // without '>' is read once, not once for every '<'.
    std::size_t nextGt = 0, nextCommentEnd = 0, nextBracket = 0;
    auto nextOf = [html](std::size_t& cached, std::size_t from, std::string_view what) {
        if (cached != html.npos && cached < from)
            cached = html.find(what, from);
        return cached;
    };
    nextGt = html.find('>');
    nextCommentEnd = html.find("-->");
    nextBracket = html.find(']');
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const bool comment = html.substr(i, 4) == "<!--";
            std::size_t close =
                comment ? nextOf(nextCommentEnd, i + 4, "-->") : nextOf(nextGt, i + 1, ">");
            if (close != html.npos)
                close -= i;
            const std::size_t end = tagEnd(html.substr(i), close);
            if (end == 0) {
                out += c;
                ++i;
                continue;
            }
            const std::string_view name = tagName(html.substr(i, end));
            if (equalsIgnoringAsciiCase(name, "br"))
                out += '\n';
            else if (isBlock(name))
                softBreak();
            // Every other tag (inline formatting, <img>, comments) leaves no text.
            i += end;
        } else if (c == '&') {
            std::uint32_t cp = 0;
            const std::size_t length = readEntity(html.substr(i), cp);
            if (cp == 0xA0)
                cp = ' ';
            const bool control = cp < 0x20 && cp != '\t' && cp != '\n';
            if (length == 0 || control || (cp >= 0x80 && !utf8)) {
                out += c;
                ++i;
                continue;
            }
            appendUtf8(cp, out);
            i += length;
        } else if (c == '[' && html.substr(i, kSound.size()) == kSound &&
                   nextOf(nextBracket, i, "]") != html.npos) {
            i = nextBracket + 1;
        } else {
            // A plain loop: find_first_of would search the three characters for every byte.
            std::size_t end = i + 1;
            while (end < html.size() && html[end] != '<' && html[end] != '&' && html[end] != '[')
                ++end;
            out.append(html.substr(i, end - i));
            i = end;
        }
    }
    const std::size_t first = out.find_first_not_of('\n');
    if (first == out.npos)
        out.clear();
    else
        out.erase(0, first), out.erase(out.find_last_not_of('\n') + 1);
    return out;
}

std::string_view dropSoundTags(std::string_view text, std::string& out) {
    std::size_t at = text.find(kSound);
    // out is left untouched here, and the result is the caller's own view.
    if (at == text.npos)
        return text;
    out.clear();
    std::size_t from = 0;
    while (at != text.npos) {
        const std::size_t close = text.find(']', at);
        // An unclosed tag stays: for "a[sound:x]b[sound:y" the loop has written "a", and the
        // append after it adds "b[sound:y".
        if (close == text.npos)
            break;
        out.append(text.substr(from, at - from));
        from = close + 1;
        at = text.find(kSound, from);
    }
    out.append(text.substr(from));
    return out;
}

} // namespace marbelin::decks
