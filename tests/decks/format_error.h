#pragma once
// What a reader's refusal says, for the tables of hostile files to compare with.
#include "decks/entry_sink.h"

#include <string>

namespace marbelin::decks::test {

// The pattern of the DeckFormatError an action raises, "" when it raises none.
template <typename F> std::string patternOf(F&& action) {
    try {
        action();
    } catch (const DeckFormatError& e) {
        return e.pattern();
    }
    return "";
}

} // namespace marbelin::decks::test
