#pragma once
// Anki's packages: a shared deck (.apkg) or a whole collection (.colpkg), a ZIP archive holding
// the collection in whichever schema the writing Anki used. Every note of every deck becomes
// entries, in the collection's order; scheduling, tags and media are not read.
#include "decks/anki_collection.h"
#include "decks/entry_sink.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::decks {

// What a package says of its deck besides its entries.
struct AnkiDeckInfo {
    // The names of the question's and the answer's fields, of the first note's note type
    // when it is a standard one; empty otherwise.
    std::vector<std::string> columnNames;
};

// Reads the package in bytes, without writing anything anywhere. The collection read is the
// newest the package holds: collection.anki21b (compressed with zstd), else collection.anki21,
// else collection.anki2; an older one beside a newer holds only a note asking to update Anki
// and is never read. Raises DeckFormatError when the package holds no collection, or when it or
// its collection is damaged or larger than limit bytes (see AnkiCollection).
//
// Each note's fields are taken in its note type's order and rendered as text (htmlToText):
// - a standard note is one entry, its first field asked and its second answered; where the
//   note type has a card that asks the second field (a reverse card, which a conditional field
//   may switch on for some notes only), the entry is marked bothWays; the learner's choice of
//   direction decides whether it is asked the other way;
// - a cloze note gives one entry per cloze number of its cloze field (see ClozeText); a cloze
//   note without any deletion gives its text with an empty answer, and an image occlusion note
//   (its deletions are shapes on a picture) one entry with nothing in it. Cloze entries are
//   marked oneWay: the other way round means nothing for them.
// An entry's line is its note's number, from 1, in the collection's order.
AnkiDeckInfo readAnkiPackage(std::string_view bytes, EntrySink& sink,
                             std::size_t limit = kLargestAnkiCollection);

// Reads a collection's database itself, as readAnkiPackage does once it has it (its bytes may
// be changed in place: see AnkiCollection).
AnkiDeckInfo readAnkiCollection(std::string& database, EntrySink& sink);

} // namespace marbelin::decks
