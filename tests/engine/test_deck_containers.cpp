// Sheets and card files through the drill's own open: their kinds by name, a whole load, and
// the files that are not what their names say (or a ZIP archive under a quiz file's name),
// each refused with the reader's message and nothing loaded.
#include "decks/deck_import.h"
#include "errors.h"
#include "fake_window.h"
#include "text_encoding.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace marbelin {
namespace {

using decks::DeckKind;
using test::FakeWindow;
using test::TempFile;

TEST(DeckContainers, KindByName) {
    const struct {
        const char* name;
        DeckKind kind;
    } cases[] = {
        {"words.ods", DeckKind::Ods},         {"WORDS.ODS", DeckKind::Ods},
        {"words.fods", DeckKind::Fods},       {"/x/words.Fods", DeckKind::Fods},
        {"words.xlsx", DeckKind::Xlsx},       {"words.XLSX", DeckKind::Xlsx},
        {"words.xls", DeckKind::Xls},         {"words.XLS", DeckKind::Xls},
        {"french.cards", DeckKind::Cards},    {"FRENCH.Cards", DeckKind::Cards},
        {"words.ods.bak", DeckKind::Quiz},    {"words.xlsm", DeckKind::Quiz},
        {"/sheets.ods/quiz", DeckKind::Quiz}, {"cards", DeckKind::Quiz},
        {"words.zip", DeckKind::Quiz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decks::kindOfName(c.name), c.kind);
    }
}

const std::string kSheet =
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
    "<office:spreadsheet><table:table><table:table-row><table:table-cell><text:p>France</text:p>"
    "</table:table-cell><table:table-cell><text:p>Paris</text:p></table:table-cell>"
    "</table:table-row><table:table-row table:number-rows-repeated=\"2\"><table:table-cell/>"
    "</table:table-row><table:table-row><table:table-cell><text:p>Italy</text:p>"
    "</table:table-cell><table:table-cell><text:p>Rome</text:p></table:table-cell>"
    "</table:table-row></table:table></office:spreadsheet></office:body>"
    "</office:document-content>";

TEST(DeckContainers, ASheetLoadsAsItsRows) {
    const std::string ods =
        decks::test::zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                            {"content.xml", kSheet}});
    for (const auto& [bytes, suffix] : {std::pair{ods, ".ods"}, std::pair{kSheet, ".fods"}}) {
        SCOPED_TRACE(suffix);
        TempFile file(bytes, suffix);
        const decks::LoadedQuiz loaded =
            decks::loadQuizOrDeck(file.path(), "ANSI_X3.4-1968", decks::ImportOptions{true});
        ASSERT_TRUE(loaded.deck);
        EXPECT_EQ(loaded.text.bytes(), "Paris:France\nRome:Italy\n");
        EXPECT_EQ(loaded.encoding, kUtf8);
        EXPECT_EQ(loaded.deck->sourceLines, (std::vector<std::size_t>{1, 4}));
        EXPECT_TRUE(decks::isSheet(loaded.deck->kind));
    }
}

TEST(DeckContainers, WhatIsNotWhatItsNameSaysLoadsNothing) {
    const std::string ods = decks::test::zipOf({{"content.xml", kSheet}});
    const std::string ole =
        std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    const struct {
        const char* name;
        std::string bytes;
        const char* suffix;
        std::string message; // after "Cannot read NAME: "
    } cases[] = {
        {"a ZIP archive named .txt", ods, ".txt",
         "a ZIP archive (content.xml), not a quiz or a deck Marbelin reads"},
        {"a ZIP archive without a name's ending", ods, "",
         "a ZIP archive (content.xml), not a quiz or a deck Marbelin reads"},
        {"an empty ZIP archive named .txt", decks::test::zipOf({}), ".txt",
         "a ZIP archive (...), not a quiz or a deck Marbelin reads"},
        {"a damaged ZIP archive named .txt", ods.substr(0, ods.size() - 30), ".txt",
         "a ZIP archive (not a ZIP archive), not a quiz or a deck Marbelin reads"},
        {"an .ods named .cards", ods, ".cards",
         "not a Mnemosyne cards file: the ZIP archive holds no cards.xml"},
        {"an .ods named .xlsx", ods, ".xlsx",
         "not an Excel workbook: the ZIP archive holds no xl/workbook.xml"},
        {"a CSV named .ods", "France,Paris\n", ".ods", "not a ZIP archive"},
        {"a CSV named .xlsx", "France,Paris\n", ".xlsx", "not a ZIP archive"},
        {"an .xls", ole, ".xls",
         "an Excel 97-2003 sheet (.xls), which is not read: open it in its program and save it "
         "as .ods, .xlsx or .csv"},
        {"an .xls named .xlsx", ole, ".xlsx",
         "an Excel 97-2003 sheet (.xls), which is not read: open it in its program and save it "
         "as .ods, .xlsx or .csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.bytes, c.suffix);
        FakeWindow w;
        w.Open.name = file.path();
        try {
            w.drill.openQuiz();
            ADD_FAILURE() << "opened";
        } catch (const EDeckError& e) {
            EXPECT_EQ(e.message(), "Cannot read " + file.path() + ": " + c.message);
        }
        EXPECT_EQ(w.drill.quizLines().count(), 0u);
        EXPECT_EQ(w.drill.questionIndex().count(), 0u);
        EXPECT_TRUE(w.notice.shown.empty());
    }
}

} // namespace
} // namespace marbelin
