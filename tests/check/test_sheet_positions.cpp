// The checker on sheets and card files: the listing names rows and cards, not lines, and the
// warnings the row or card of the entry.
#include "checker_files.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

namespace marbelin::check {
namespace {

using SheetPositions = CheckerFiles;

// The text goes into the XML as it is, so it must hold no markup characters such as & or <.
std::string cell(const std::string& text) {
    return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
}

// Three entries are read from each file and the middle one is left out, which shows that later
// positions are not renumbered. In the sheet, France is row 1, the repeated empty row stands for
// rows 2 to 4, the answer 12:30 is refused in row 5 for its colon, and Italy is row 6. The empty
// rows move the numbers on but are not counted as entries.
TEST_F(SheetPositions, RowsAndCardsByTheirNumbers) {
    const std::string sheet =
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table><table:table-row>" +
        cell("France") + cell("Paris") +
        "</table:table-row><table:table-row table:number-rows-repeated=\"3\"/>"
        "<table:table-row>" +
        cell("Time") + cell("12:30") + "</table:table-row><table:table-row>" + cell("Italy") +
        cell("Rome") +
        "</table:table-row></table:table></office:spreadsheet></office:body>"
        "</office:document-content>";
    // The first log element holds the texts and is not numbered; the three of type 6 are the
    // cards. Card 1 asks dog, card 2 comes out with an empty question and is left out, and card 3
    // asks Hund, the other way round.
    const std::string cards =
        "<openSM2sync><log type=\"16\" o_id=\"a\"><f>dog</f><b>Hund</b></log>"
        "<log type=\"6\" card_t=\"2\" fact=\"a\" fact_v=\"2.1\"></log>"
        "<log type=\"6\" card_t=\"4\" fact=\"a\" fact_v=\"4.1\"></log>"
        "<log type=\"6\" card_t=\"2\" fact=\"a\" fact_v=\"2.2\"></log></openSM2sync>";
    // The flat sheet and the zipped one hold the same XML, so their expected texts are alike.
    const struct {
        const char* name;
        std::string bytes;
        std::string out, err; // with NAME for the file's path
    } cases[] = {
        {"sheet.fods", sheet,
         "  1  row 1  \"Paris\"  France\n  2  row 6  \"Rome\"  Italy\n"
         "NAME: 3 entries, 2 questions, 1 left out, read as UTF-8, 1 warning\n",
         "NAME:5: warning: entry left out: an answer holds a colon\n"},
        {"sheet.ods", decks::test::zipOf({{"content.xml", sheet}}),
         "  1  row 1  \"Paris\"  France\n  2  row 6  \"Rome\"  Italy\n"
         "NAME: 3 entries, 2 questions, 1 left out, read as UTF-8, 1 warning\n",
         "NAME:5: warning: entry left out: an answer holds a colon\n"},
        {"deck.cards", decks::test::zipOf({{"cards.xml", cards}}),
         "  1  card 1  \"Hund\"  dog\n  2  card 3  \"dog\"  Hund\n"
         "NAME: 3 entries, 2 questions, 1 left out, read as UTF-8, 1 warning\n",
         "NAME:2: warning: entry left out: a question is empty\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.bytes);
        // Takes its text by value, so the table's own strings stay as they are.
        const auto named = [&](std::string text) {
            // The search starts from the beginning after every replacement, so it ends only if the
            // path does not itself contain NAME.
            for (std::size_t at; (at = text.find("NAME")) != text.npos;)
                text.replace(at, 4, path);
            return text;
        };
        const Result r = run({path});
        // The entry left out is a warning, hence 1 for every case.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, named(c.out));
        EXPECT_EQ(r.err, named(c.err));
    }
}

} // namespace
} // namespace marbelin::check
