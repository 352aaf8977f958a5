#pragma once
// Whether a field of a deck's first row names a column: a language's name in any language
// Debian's iso-codes translates it into, or a column word ("question", "front", "Wort", ...) of
// any catalogue the program ships. The table is made at build time (make_column_names.py).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marbelin::decks {

// A name of the table: folded as findColumnName folds a field, and what it is.
struct ColumnName {
    std::string_view folded;
    bool language;       // a language's name, in some language
    std::uint32_t words; // the languages it is a column word of: bit 0 English, then po/*.po
};

// The table's entry for field, blanks at both ends trimmed, in NFC and case-folded; null when
// there is none. utf8 says whether field is UTF-8; otherwise it is in the 8-bit set charset (an
// iconv name) and is converted first. A field iconv cannot convert, or longer than any name,
// names nothing.
const ColumnName* findColumnName(std::string_view field, bool utf8, const std::string& charset);
inline bool isColumnName(std::string_view field, bool utf8, const std::string& charset) {
    return findColumnName(field, utf8, charset) != nullptr;
}

// Whether two fields head columns together: both are languages' names ("English;Deutsch"), or
// both column words of one language ("Wort;Übersetzung"). "word;Wort" is a card: a column word
// of English beside one of German.
bool namesColumns(std::string_view first, std::string_view second, bool utf8,
                  const std::string& charset);

// The table, sorted bytewise by the folded names (generated).
std::span<const ColumnName> columnNameTable();

} // namespace marbelin::decks
