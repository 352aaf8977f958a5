#pragma once
// Delimited text: spreadsheets saved as CSV or TSV, and the plain-text export of flash-card
// programs with its '#' header lines. One row is one entry.
#include "entry_sink.h"

#include <optional>
#include <string_view>

namespace marbelin::decks {

struct DelimitedOptions {
    // The separator, when the file's kind fixes it (tab for .tsv and .tab); otherwise it is
    // detected from comma, semicolon and tab. A '#separator:' header overrides either.
    std::optional<char> separator;
    // Whether the bytes are UTF-8 (entities decoded from HTML are written as UTF-8 only then).
    bool utf8 = true;
};

// Reads bytes (a UTF-8 byte-order mark at the start is dropped) and hands every row that is
// not blank to sink: the first field column's text as the question, the second's as the answer,
// further columns ignored. Raises DeckFormatError for a quote that is never closed.
void readDelimited(std::string_view bytes, const DelimitedOptions& options, EntrySink& sink);

} // namespace marbelin::decks
