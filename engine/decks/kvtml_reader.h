#pragma once
// KVTML, the XML vocabulary files of KDE's education programs (2.0, and 1.x where found).
// One <entry> (1.x: <e>) is one entry.
#include "entry_sink.h"

#include <string_view>

namespace marbelin::decks {

// Reads bytes as XML in its declared encoding and hands every entry to sink, its texts as UTF-8:
// with two or more identifiers, the first identifier's text is the question and the second's the
// answer; with one, the entry's comment is the question and its text the answer. No external
// entity or DTD is ever read; entity declarations are refused. Raises DeckFormatError for XML
// that is broken or hostile, and for a file that is not KVTML.
void readKvtml(std::string_view bytes, EntrySink& sink);

} // namespace marbelin::decks
