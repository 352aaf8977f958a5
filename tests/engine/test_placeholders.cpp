// The placeholders of a message, filled in the one way for each of its two callers: a reader's
// English message (DeckFormatError::what()) and a translated text (messages::format). A
// translator's "%%" is one percent sign in both, never eaten whole and never left doubled.
#include "decks/entry_sink.h"
#include "engine/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using marbelin::decks::DeckFormatError;
namespace messages = marbelin::messages;

struct PlaceholderCase {
    const char* name;
    const char* pattern;
    std::vector<std::string> args;
    std::string filled;
};

const std::vector<PlaceholderCase> kCases = {
    {"each of one to nine in its place",
     "%1%2%3%4%5%6%7%8%9",
     {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
     "abcdefghi"},
    {"the ninth alone", "[%9]", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "[nine]"},
    {"in another order, and twice", "%2 then %1, %1", {"a", "b"}, "b then a, a"},
    {"ten is the first and a zero",
     "%10",
     {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
     "a0"},
    {"a percent sign", "100%% sure", {}, "100% sure"},
    {"a percent sign before a placeholder", "%%%1", {"x"}, "%x"},
    {"a percent sign then a digit", "%%1", {"x"}, "%1"},
    {"two percent signs", "%%%%", {}, "%%"},
    {"a percent sign at the end", "50%", {"x"}, "50%"},
    {"a percent sign alone", "%", {}, "%"},
    {"a percent sign before a blank", "50 % off", {"x"}, "50 % off"},
    {"a missing argument stays", "%1 and %3", {"a", "b"}, "a and %3"},
    {"no argument at all", "%1", {}, "%1"},
    {"zero is no placeholder", "%0", {"a"}, "%0"},
    {"a letter is no placeholder", "%s %x", {"a"}, "%s %x"},
    {"an argument's own placeholder stays", "%1%2", {"%2", "b"}, "%2b"},
    {"an argument's own percent signs stay", "(%1)", {"%%"}, "(%%)"},
    {"an empty argument", "<%1>", {""}, "<>"},
    {"no placeholder", "plain text", {"a"}, "plain text"},
    {"an empty pattern", "", {"a"}, ""},
};

TEST(Placeholders, FilledTheSameForAReadersMessageAndATranslatedText) {
    for (const PlaceholderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messages::format(c.pattern, c.args), c.filled);
        EXPECT_EQ(std::string(DeckFormatError(0, c.pattern, c.args).what()), c.filled);
    }
}

// The list of views the texts of the program pass, beside the strings a reader keeps.
TEST(Placeholders, ViewsAreFilledAsStrings) {
    EXPECT_EQ(messages::format("%2%%%1", {"a", "b"}), "b%a");
    EXPECT_EQ(messages::format("%3", {"a", "b"}), "%3");
}

} // namespace
