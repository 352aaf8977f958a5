#pragma once
// Mnemosyne's .cards files, the cards it exports for sharing: a ZIP archive holding cards.xml
// (a log of the tags, facts and cards added) and METADATA.
#include "decks/entry_sink.h"

#include <string_view>

namespace marbelin::decks {

// The most bytes cards.xml may unpack to.
inline constexpr std::size_t kLargestCardLog = std::size_t{512} << 20;

// Hands on one entry per card of the file, in the file's order, its line the card's number
// (1-based). A card asks what its card type's view shows on the front and is answered by the
// back, as Mnemosyne shows it: front-to-back (1.1) the front, and its back; both ways (2.1,
// 2.2) each side once; vocabulary and sentences (3.1, 6.1) the word and its meaning, and
// vocabulary's production card (3.2) the meaning and the word; a cloze card (5.1) the text with
// its deletion shown as [...] (or its hint) and the others written out, answered by the
// deletion. The cards of both ways, of vocabulary and of cloze are marked oneWay: the first two
// are already a card for each direction, and a cloze card has no other way round. Each field's
// HTML is rendered as text. A card of another type (map, sentence
// production) or of a fact the file lacks is handed on empty, for the sink to leave out and
// count.
void readMnemosyneCards(std::string_view bytes, EntrySink& sink);

// The same over cards.xml alone.
void readMnemosyneCardLog(std::string_view xml, EntrySink& sink);

} // namespace marbelin::decks
