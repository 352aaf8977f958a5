#pragma once
// Which of comma, semicolon and tab separates the fields of a spreadsheet saved as text.
#include <cstddef>
#include <string_view>

namespace marbelin::decks {

// How many rows, blank ones not counted, the separator is judged from.
inline constexpr std::size_t kSampledRows = 20;
// And from how many bytes at most.
inline constexpr std::size_t kSampledBytes = 1024 * 1024;

// Looks at the first kSampledRows rows that are not blank from pos, within kSampledBytes (at the
// start of line `line`), cut as each candidate would cut them, quotes respected. A candidate that
// splits every sampled row into the same number of fields, more than one, is consistent. The first
// consistent one in the order tab, semicolon, comma wins: a semicolon or a tab is only ever
// chosen as a separator by someone whose text holds commas ("Pi;3,14" with decimal commas).
// With none consistent, the one that splits the most rows wins, in the same order on a tie;
// when none splits any row, comma. In HTML, where every entity ends in a semicolon, the order
// is tab, comma, semicolon.
char detectSeparator(std::string_view text, std::size_t pos, std::size_t line, bool html);

} // namespace marbelin::decks
