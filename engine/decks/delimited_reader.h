#pragma once
// Delimited text: spreadsheets saved as CSV or TSV, and the plain-text export of flash-card
// programs with its '#' header lines. One row is one entry.
#include "entry_sink.h"

#include <optional>
#include <string_view>

namespace marbelin::decks {

struct DelimitedOptions {
    // The separator, when the file's kind fixes it (tab for .tsv and .tab); otherwise it is
    // detected from comma, semicolon and tab (see separator_detection.h). A '#separator:'
    // header overrides either. A quote, CR or LF cannot separate fields and is not taken.
    std::optional<char> separator;
    // Whether the bytes are UTF-8 (entities decoded from HTML are written as UTF-8 only then).
    bool utf8 = true;
};

// Reads bytes (a UTF-8 byte-order mark at the start is dropped) and hands every row that is
// not blank to sink: the first field column's text as the question, the second's as the answer,
// further columns ignored. Raises DeckFormatError for a quote that is never closed, with the
// line where it opened; the rows before it have been handed on by then.
//
// Rows follow RFC 4180: a field that starts with a quote runs to the next quote that is not
// doubled and may hold separators and line breaks (each CR LF, CR or LF in it is handed on as
// LF); text after its closing quote is kept ("a"b is ab). A quote inside a field that does not
// start with one is kept as it is, as spreadsheets do. Lines end at CR LF, CR or LF, and an
// entry's line is where its row starts, line breaks inside quotes counted. Blank rows (nothing
// but separators, blanks and tabs) give no entry; a row of one field gives an empty answer.
// A first row whose first two fields are both column names (question, answer, front, back,
// term, definition, word, translation, meaning; in any case, blanks trimmed) is passed over.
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
void readDelimited(std::string_view bytes, const DelimitedOptions& options, EntrySink& sink);

} // namespace marbelin::decks
