// Reading delimited text: the '#' header lines of a flash-card export, the separator, then one
// row at a time. Rows are cut with memchr over the input; a field that needs no unquoting is a
// view into the input, and the two fields kept of each row reuse the same two buffers.
#include "decks/delimited_reader.h"

#include "decks/ascii_case.h"
#include "decks/blank_text.h"
#include "decks/cloze.h"
#include "decks/header_names.h"
#include "decks/html_text.h"
#include "decks/row_scanner.h"
#include "decks/separator_detection.h"
#include "decks/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace marbelin::decks {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// What the '#' header lines of a flash-card export ask for.
struct Headers {
    std::optional<char> separator;
    bool html = false;
    bool any = false;     // some header line was read: the file is a flash-card export
    bool columns = false; // '#columns:' named the columns, so no row of names follows
    // The 0-based columns that hold no field of the card: guid, notetype, deck, tags.
    std::array<std::size_t, 4> skipped = {kNone, kNone, kNone, kNone};
};

// The separator a '#separator:' header names: a name as exports write it, in any case, or one
// literal character. A quote or line break cannot separate fields; such a header is ignored.
std::optional<char> separatorNamed(std::string_view raw) {
    static constexpr std::array<std::pair<std::string_view, char>, 6> kNames = {{
        {"tab", '\t'},
        {"comma", ','},
        {"semicolon", ';'},
        {"space", ' '},
        {"pipe", '|'},
        {"colon", ':'},
    }};
    std::string_view value = raw.size() == 1 ? raw : withoutBlanksAtEnds(raw, kSpacesAndTabs);
    for (const auto& [name, c] : kNames)
        if (equalsIgnoringAsciiCase(value, name))
            return c;
    if (value.size() == 1 && value[0] != '"' && value[0] != '\r' && value[0] != '\n')
        return value[0];
    return std::nullopt;
}

// The column a "#... column:" header names, blanks around its number allowed.
std::size_t columnNumber(std::string_view value) {
    return columnOfNumber(withoutBlanksAtEnds(value, kSpacesAndTabs), 4).value_or(kNone);
}

// The offset of the next CR or LF at or after pos, or the size of the text.
std::size_t nextLineBreak(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    return end == text.npos ? text.size() : end;
}

// Reads the header lines at pos, "#key:value" each, up to the first line that is not one.
// The key is letters and blanks; keys this reader does not know are passed over.
Headers readHeaders(std::string_view text, std::size_t& pos, std::size_t& line) {
    Headers headers;
    while (pos < text.size() && text[pos] == '#') {
        const std::size_t end = nextLineBreak(text, pos);
        const std::string_view header = text.substr(pos + 1, end - pos - 1);
        const std::size_t colon = header.find(':');
        if (colon == header.npos || colon == 0)
            break;
        const std::string_view key = header.substr(0, colon);
        const std::string_view value = header.substr(colon + 1);
        bool isKey = isAsciiLetter(key[0]);
        for (char c : key)
            isKey = isKey && (isAsciiLetter(c) || c == ' ');
        if (!isKey)
            break;
        if (equalsIgnoringAsciiCase(key, "separator"))
            headers.separator = separatorNamed(value);
        else if (equalsIgnoringAsciiCase(key, "html"))
            headers.html =
                equalsIgnoringAsciiCase(withoutBlanksAtEnds(value, kSpacesAndTabs), "true");
        else if (equalsIgnoringAsciiCase(key, "columns"))
            headers.columns = true;
        else if (equalsIgnoringAsciiCase(key, "guid column"))
            headers.skipped[0] = columnNumber(value);
        else if (equalsIgnoringAsciiCase(key, "notetype column"))
            headers.skipped[1] = columnNumber(value);
        else if (equalsIgnoringAsciiCase(key, "deck column"))
            headers.skipped[2] = columnNumber(value);
        else if (equalsIgnoringAsciiCase(key, "tags column"))
            headers.skipped[3] = columnNumber(value);
        headers.any = true;
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
        ++line;
    }
    return headers;
}

// The column that holds the n-th field of the card (0-based), the skipped columns left out.
std::size_t fieldColumn(const Headers& headers, std::size_t n) {
    for (std::size_t column = 0;; ++column) {
        bool skipped = false;
        for (std::size_t s : headers.skipped)
            skipped = skipped || s == column;
        if (!skipped && n-- == 0)
            return column;
    }
}

// Whether a row of one field would have been cut by another of the separators people use.
bool cutByAnother(std::string_view row, char separator) {
    for (char other : {'\t', ';', ','})
        if (other != separator && row.find(other) != row.npos)
            return true;
    return false;
}

// How many card fields a row of this many columns holds: those that are not skipped.
std::size_t cardFields(const Headers& headers, std::size_t columns) {
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < headers.skipped.size(); ++i) {
        // Two headers may name the same column: it is skipped once.
        const std::size_t s = headers.skipped[i];
        bool again = false;
        for (std::size_t j = 0; j < i; ++j)
            again = again || headers.skipped[j] == s;
        skipped += s < columns && !again;
    }
    return columns - skipped;
}

} // namespace

std::size_t readDelimited(std::string_view bytes, const DelimitedOptions& options, EntrySink& sink,
                          const Direction& direction) {
    const std::string_view text = withoutUtf8ByteOrderMark(bytes);
    std::size_t pos = 0, line = 1;
    Headers headers = readHeaders(text, pos, line);
    headers.html = headers.html || options.html;
    char separator;
    if (headers.separator)
        separator = *headers.separator;
    else if (options.separator && *options.separator != '"' && *options.separator != '\r' &&
             *options.separator != '\n')
        separator = *options.separator;
    else
        separator = detectSeparator(text, pos, line, headers.html);

    const std::size_t questionColumn = fieldColumn(headers, direction.ask);
    const std::size_t answerColumn = fieldColumn(headers, direction.answer);
    RowScanner scanner(text, pos, line, separator, questionColumn, answerColumn);
    // Sound tags are a flash-card export's own; in a plain spreadsheet "[sound:" is text.
    const bool dropSound = headers.any;
    std::string questionHtml, answerHtml, clozeQuestion, clozeAnswer;
    bool firstRow = true;
    std::size_t widest = 0;
    Row row;
    while (scanner.next(row)) {
        if (row.isEmpty(separator))
            continue;
        widest = std::max(widest, row.fields);
        DeckEntry entry;
        entry.line = row.line;
        entry.question = row.question.text();
        entry.answer = row.answer.text();
        entry.tooLong = row.question.tooLong() || row.answer.tooLong();
        auto render = [&](DeckEntry& e) {
            if (headers.html) {
                e.question = htmlToText(e.question, options.utf8, questionHtml);
                e.answer = htmlToText(e.answer, options.utf8, answerHtml);
            } else if (dropSound) {
                e.question = dropSoundTags(e.question, questionHtml);
                e.answer = dropSoundTags(e.answer, answerHtml);
            }
        };
        // A cloze note of an export: its first field holds the deletions, and each number is
        // a card of its own; the other fields are the card's extras. Its cards are asked as
        // they are whichever way the columns are read, and only once (DeckEntry::oneWay).
        const std::string_view clozeField = direction.ask == 0      ? entry.question
                                            : direction.answer == 0 ? entry.answer
                                                                    : std::string_view();
        if (headers.any && mayHoldCloze(clozeField)) {
            const ClozeText cloze(clozeField);
            if (!cloze.numbers().empty()) {
                firstRow = false;
                for (unsigned n : cloze.numbers()) {
                    cloze.card(n, clozeQuestion, clozeAnswer);
                    DeckEntry card = entry;
                    card.question = clozeQuestion;
                    card.answer = clozeAnswer;
                    card.oneWay = true;
                    render(card);
                    sink.entry(card);
                }
                continue;
            }
        }
        render(entry);
        entry.otherSeparator = row.fields == 1 && cutByAnother(row.raw, separator);
        const bool names =
            firstRow && !headers.columns && !entry.tooLong &&
            namesColumns(entry.question, entry.answer, options.utf8, options.charset);
        firstRow = false;
        if (names)
            sink.columnNames(row.raw, entry.question, entry.answer);
        else
            sink.entry(entry);
    }
    return cardFields(headers, widest);
}

} // namespace marbelin::decks
