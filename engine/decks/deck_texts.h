#pragma once
// Every text about decks that the user reads, in one place, so that a translation reaches them
// all. Sentences are whole phrases with numbered places for what varies, never put together
// from fragments of words.
#include "deck_import.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace marbelin::decks {

// Why an entry was left out, as a phrase that stands in a sentence after a colon.
inline constexpr const char* kReasonTooLong = "a field is too long";
inline constexpr const char* kReasonControlByte = "a field holds a NUL byte or a carriage return";
inline constexpr const char* kReasonEmptyQuestion = "a question is empty";
inline constexpr const char* kReasonEmptyAnswer = "an answer is empty";
inline constexpr const char* kReasonColonInAnswer = "an answer holds a colon";
inline constexpr const char* kReasonBreakInAnswer = "an answer holds a line break";
inline constexpr const char* kReasonColonInQuestionLine =
    "a further line of a question holds a colon";

// The notice once a deck with left-out entries is open: {1} left out of {2} entries, {3} the
// reasons, joined by kReasonSeparator.
inline constexpr const char* kLeftOutNotice =
    "{1} of {2} entries could not be drilled: {3}. marbelin-check lists them.";
inline constexpr const char* kReasonSeparator = "; ";

// The checker's warning for one left-out entry: {1} its reason.
inline constexpr const char* kLeftOutWarning = "entry left out: {1}";
// The checker's warning for a deck of which no entry can be drilled.
inline constexpr const char* kNoEntryWarning = "no entry can be drilled: nothing to drill";

const char* reasonText(LeftOutReason reason);

// text with each {N} replaced by the Nth of values (N from 1 to 9).
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);

// The notice for a deck with left-out entries; empty when none was left out.
std::string leftOutNotice(const ImportedDeck& deck);

} // namespace marbelin::decks
