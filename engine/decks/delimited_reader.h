#pragma once
// Delimited text: spreadsheets saved as CSV or TSV, and the plain-text export of flash-card
// programs with its '#' header lines. One row is one entry.
#include "decks/direction.h"
#include "decks/entry_sink.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace marbelin::decks {

struct DelimitedOptions {
    // The separator, when the file's kind fixes it (tab for .tsv and .tab); otherwise it is
    // detected from comma, semicolon and tab (see separator_detection.h). A '#separator:'
    // header overrides either. A quote, CR or LF cannot separate fields and is not taken.
    std::optional<char> separator;
    // Whether the bytes are UTF-8 (entities decoded from HTML are written as UTF-8 only then).
    bool utf8 = true;
    // The 8-bit set of bytes that are not UTF-8 (an iconv name): a first row is converted from
    // it before it is compared with the names of columns.
    std::string charset = "WINDOWS-1252";
    // Whether every field's HTML is rendered as text, as a '#html:true' header asks.
    bool html = false;
};

// Reads bytes (a UTF-8 byte-order mark at the start is dropped) and hands every row that is
// not blank to sink: the text of the direction's asked field as the question (by default the
// first), its answered field's as the answer (the second), the other columns ignored. Returns
// the most card fields any row that is not blank has, so that a direction naming a column the
// file lacks can be told. Raises DeckFormatError for a quote that is never closed, with the
// line where it opened; the rows before it have been handed on by then.
//
// Rows follow RFC 4180: a field that starts with a quote runs to the next quote that is not
// doubled and may hold separators and line breaks (each CR LF, CR or LF in it is handed on as
// LF); text after its closing quote is kept ("a"b is ab). A quote inside a field that does not
// start with one is kept as it is, as spreadsheets do. Lines end at CR LF, CR or LF, and an
// entry's line is where its row starts, line breaks inside quotes counted. Blank rows (nothing
// but separators, blanks and tabs) give no entry; a row of one field gives an empty answer.
// A first row whose two fields name columns together (header_names.h: both languages' names, or
// both column words of one language, in any case, blanks trimmed) is handed to the sink's
// columnNames() instead of entry(). A row of one field that another of tab, semicolon and comma
// would have cut is marked otherSeparator.
//
// Flash-card exports: "#key:value" lines at the very start are headers. '#separator:' names
// the separator (tab, comma, semicolon, space, pipe, colon in any case, or one literal
// character); '#html:true' renders every field's HTML as text (see html_text.h); '#columns:'
// names the columns, so no row of names follows; '#guid column:N', '#notetype column:N',
// '#deck column:N' and '#tags column:N' (1-based) hold no field of the card, and the question
// and answer are the first two other columns. Other headers are passed over. In an export,
// "[sound:...]" is dropped from the fields, HTML or not. A row of an export whose first field
// holds cloze deletions ("{{c1::...}}", see cloze.h) gives one entry per cloze number instead:
// the field with that number's deletions hidden, answered by the hidden text.
//
// Bytes are otherwise handed on as they are: 8-bit text stays 8-bit, NUL bytes and invalid
// UTF-8 included. A field longer than kLongestField is collected up to there and marked too
// long. Speed: the text is cut with byte tables and memchr; a field that needs no unquoting is
// a view into bytes; the rest reuse two buffers for the whole file.
// direction: the card fields asked and answered (both ways is the caller's: one reading each
// way).
std::size_t readDelimited(std::string_view bytes, const DelimitedOptions& options, EntrySink& sink,
                          const Direction& direction = {});

} // namespace marbelin::decks
