#pragma once
// Whether a field of a deck's first row names a column: a language's name in any language
// Debian's iso-codes translates it into, or a column word ("question", "front", "Wort", ...) of
// any catalogue the program ships. The table is made at build time (make_column_names.py).
#include <span>
#include <string>
#include <string_view>

namespace marbelin::decks {

// Whether field, blanks at both ends trimmed, in NFC and case-folded, is in the table. utf8 says
// whether field is UTF-8; otherwise it is in the 8-bit set charset (an iconv name) and is
// converted first. A field iconv cannot convert, or longer than any name, names nothing.
bool isColumnName(std::string_view field, bool utf8, const std::string& charset);

// The table: every name folded as isColumnName folds a field, sorted bytewise (generated).
std::span<const std::string_view> foldedColumnNames();

} // namespace marbelin::decks
