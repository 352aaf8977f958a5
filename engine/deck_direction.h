#pragma once
// The learner's choice of what a deck asks and what it answers: the options that say it on the
// command line (the window, the scenario driver and the checker read them here, in one way),
// what they mean for a given file, and the choices the window offers once a deck is open.
#include "decks/direction.h"
#include "decks/kvtml_reader.h"
#include "engine/deck_import.h"
#include "engine/errors.h"

#include <cstddef>
#include <string>
#include <vector>

namespace marbelin::decks {

// A direction option that is malformed or does not fit the file; its message is in the
// user's language.
class EDirectionError : public Exception {
  public:
    using Exception::Exception;
};

// Parses the direction options out of args and returns the other arguments, in their order:
//   --reverse                 the second column asked, the first answered
//   --both-ways               each entry asked both ways (with --reverse or --ask/--answer:
//                             between those two columns, that way first)
//   --ask COLUMN --answer COLUMN   (or --ask=COLUMN, --answer=COLUMN) any two columns, each a
//                             number from 1 or, for KVTML, a language's name or locale
// After "--" nothing is an option; the "--" itself is kept for the caller. Raises
// EDirectionError for an option without its column, one given twice, --ask without --answer
// (or the other way), and --reverse with --ask.
std::vector<std::string> takeDirectionOptions(const std::vector<std::string>& args,
                                              DirectionRequest& request);

// The direction a request names in a KVTML file with these identifiers (none: a 1.x file, or
// one without identifiers, of two columns). Raises EDirectionError for a column the file lacks
// and for the same column asked and answered.
Direction resolveKvtmlDirection(const DirectionRequest& request,
                                const std::vector<KvtmlIdentifier>& identifiers);
// The direction a request names in delimited text, before its columns are counted: columns
// are numbers only. Raises EDirectionError for a name and for the same column asked and
// answered.
Direction resolveDelimitedDirection(const DirectionRequest& request);
// Raises EDirectionError when direction names a column beyond the widest row, which had
// `columns` card fields.
void checkDelimitedColumns(const Direction& direction, std::size_t columns);

// The request that names a direction already resolved, by column numbers.
DirectionRequest requestFor(const Direction& direction);

// One direction the window offers for an open deck, and its text (UTF-8).
struct DirectionChoice {
    Direction direction;
    std::string label;
};

// The directions that suit the deck: for each two of its columns (a KVTML file's languages, any
// two of them; a delimited file's first two), the one asked and the other answered, the other
// way, then both ways; the deck's own direction among them. Labels name the columns as the file
// does (a language's name, else its locale; a header row's fields), else by number. None for a
// deck whose every held entry is held one way only (ImportedDeck::oneWay).
std::vector<DirectionChoice> directionChoices(const ImportedDeck& deck);

} // namespace marbelin::decks
