#pragma once
// Every text about decks that the user reads, in one place, so that a translation reaches them
// all. Sentences are whole phrases with numbered places (%1, %2, ...) for what varies, never
// put together from fragments of words. The constants are the English source texts, marked for
// the catalogue; they are translated where they are used.
#include "engine/deck_import.h"
#include "engine/messages.h"

#include <string>

namespace marbelin::decks {

// Why an entry was left out, as a phrase that stands in a sentence after a colon.
// TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
inline constexpr const char* kReasonTooLong = N_("a field is too long");
inline constexpr const char* kReasonControlByte =
    // TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
    N_("a field holds a NUL byte or a carriage return");
inline constexpr const char* kReasonOtherSeparator =
    // TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence: a row
    // with a single field, which a comma, semicolon or tab would have cut in two.
    N_("a row is not cut by the file's separator, but another separator would cut it");
// TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
inline constexpr const char* kReasonEmptyQuestion = N_("a question is empty");
// TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
inline constexpr const char* kReasonEmptyAnswer = N_("an answer is empty");
// TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
inline constexpr const char* kReasonColonInAnswer = N_("an answer holds a colon");
// TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
inline constexpr const char* kReasonBreakInAnswer = N_("an answer holds a line break");
inline constexpr const char* kReasonColonInQuestionLine =
    // TRANSLATORS: why an entry of a deck cannot be drilled, after a colon in a sentence.
    N_("a further line of a question holds a colon");

// The notice once a deck with left-out entries is open (leftOutNotice) has its text where it
// is made, for the catalogue's plural forms: the reasons in it are joined by kReasonSeparator,
// which a language writes in its own way (French with a space before the semicolon).
inline constexpr const char* kReasonSeparator =
    // TRANSLATORS: what stands between two reasons in a list of them ("a question is empty; an
    // answer is empty"), spaces included.
    NC_("between reasons", "; ");

// The checker's warning for one left-out entry: %1 its reason.
// TRANSLATORS: a warning of marbelin-check at an entry of a deck; %1 why it is left out.
inline constexpr const char* kLeftOutWarning = N_("entry left out: %1");
// The checker's warning for a deck of which no entry can be drilled.
// TRANSLATORS: a warning of marbelin-check for a deck of which every entry is left out.
inline constexpr const char* kNoEntryWarning = N_("no entry can be drilled: nothing to drill");

// The checker's note at line 1 when the first row was taken for the names of the columns: %1 the
// row.
inline constexpr const char* kHeaderRowNote =
    // TRANSLATORS: a note of marbelin-check at line 1 of a deck; %1 the deck's first row, which
    // is taken for the names of its columns.
    N_("the first row, \"%1\", names the columns and is not drilled");

// The reason's phrase in the user's language.
const char* reasonText(LeftOutReason reason);

// The checker's warning for one left-out entry, in the user's language.
std::string leftOutWarning(LeftOutReason reason);

// The notice for a deck with left-out entries, in the user's language; empty when none was
// left out.
std::string leftOutNotice(const ImportedDeck& deck);

// The checker's note for a first row taken for the names of the columns, in the user's
// language; empty when no row was.
std::string headerRowNote(const ImportedDeck& deck);

// What the drill says once a deck is open, in the user's language: which row was taken for the
// names of the columns, that there is nothing to drill and why, and what was left out; empty
// when there is nothing to say.
std::string deckNotice(const ImportedDeck& deck);

} // namespace marbelin::decks
