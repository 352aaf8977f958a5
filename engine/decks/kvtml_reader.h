#pragma once
// KVTML, the XML vocabulary files of KDE's education programs (2.0, and 1.x where found).
// One <entry> (1.x: <e>) is one entry.
#include "decks/direction.h"
#include "decks/entry_sink.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::decks {

// One language of a KVTML file, as its <identifier> names it (UTF-8, each cut at
// kLongestIdentifierText bytes): its <name> and its <locale>, either empty when not given.
struct KvtmlIdentifier {
    std::string name;
    std::string locale;
};
inline constexpr std::size_t kLongestIdentifierText = 256;
// The most identifiers kept: a file may declare more, but no deck has this many languages.
inline constexpr std::size_t kMostIdentifiers = 1024;

// Told the file's identifiers once they are all known (at the first entry, or at the end of a
// file with none), in file order; returns the direction to read the entries in. It may raise,
// which ends the reading with that error.
using ColumnChooser = std::function<Direction(const std::vector<KvtmlIdentifier>&)>;

// Reads bytes as XML in its declared encoding and hands every entry to sink, its texts as UTF-8.
// The columns are those the chooser returns (without one: the first two). With two or more
// identifiers, a column is an identifier and its translation's text the column's text; with
// one, column 0 is the entry's comment and column 1 its text (so the comment asks by default);
// a 1.x file's columns are its <o> and <t>, and with none of either the comment and the word.
// No external entity or DTD is ever read; entity declarations are refused. Raises
// DeckFormatError for XML that is broken or hostile, and for a file that is not KVTML.
void readKvtml(std::string_view bytes, EntrySink& sink, const ColumnChooser& choose = {});

} // namespace marbelin::decks
