// The readers that only ever hand on their first two columns in order (sheets, card files,
// Anki packages) read the other way round by swapping them: the quiz lines a flat sheet
// becomes in each direction, and the columns such a deck cannot give.
#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "engine/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbelin {
namespace {

using Args = std::vector<std::string>;

std::string cell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

// A flat OpenDocument sheet of two rows of two cells.
const std::string kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
    "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">"
    "<table:table-row>" +
    cell("a1") + cell("b1") + "</table:table-row><table:table-row>" + cell("a2") + cell("b2") +
    "</table:table-row></table:table></office:spreadsheet></office:body></office:document>\n";

decks::ImportedDeck imported(const Args& args) {
    decks::ImportOptions options;
    EXPECT_TRUE(decks::takeDirectionOptions(args, options.direction).empty());
    return decks::importDeck(decks::DeckKind::Fods, kSheet, "UTF-8", options);
}

TEST(SheetDirection, EachWayOfTheTwoColumns) {
    const struct {
        Args args;
        std::string quiz;
    } cases[] = {
        {{}, "b1:a1\nb2:a2\n"},
        {{"--reverse"}, "a1:b1\na2:b2\n"},
        {{"--ask", "2", "--answer", "1"}, "a1:b1\na2:b2\n"},
        {{"--ask", "1", "--answer", "2"}, "b1:a1\nb2:a2\n"},
        // Every entry one way, then every entry the other way.
        {{"--both-ways"}, "b1:a1\nb2:a2\na1:b1\na2:b2\n"},
        {{"--both-ways", "--reverse"}, "a1:b1\na2:b2\nb1:a1\nb2:a2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const decks::ImportedDeck deck = imported(c.args);
        EXPECT_EQ(std::string(deck.bytes.begin(), deck.bytes.end()), c.quiz);
    }
}

TEST(SheetDirection, AColumnBeyondTheSecondIsRefused) {
    for (const Args& args :
         {Args{"--ask", "3", "--answer", "1"}, Args{"--ask", "1", "--answer", "3"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_THROW(imported(args), Exception);
    }
}

} // namespace
} // namespace marbelin
