// Sheets and card files through the drill's own open: their kinds by name, a whole load, and
// the files that are not what their names say (or a ZIP archive under a quiz file's name),
// each refused with the reader's message and nothing loaded.
#include "anki_package.h"
#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "engine/deck_texts.h"
#include "engine/errors.h"
#include "engine/text_encoding.h"
#include "fake_window.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace marbelin {
namespace {

using decks::DeckKind;
using test::FakeWindow;
using test::TempFile;

// The last ending alone decides, whatever its case: "words.ods.bak" is a quiz because .bak ends
// it, and "/sheets.ods/quiz" is one because the folder's ending does not count. "cards" without a
// dot has no ending to match. Quiz is what a name gets when no deck format claims it, so .xlsm and
// .zip land there too.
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

// The middle row element is repeated twice, so it stands for rows 2 and 3 of the sheet: France is
// in row 1 and Italy in row 4, though the XML holds just three row elements. The tests below rely
// on that gap.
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

// The same XML is read zipped as content.xml and bare as a flat file, and both must give the same
// quiz.
TEST(DeckContainers, ASheetLoadsAsItsRows) {
    // OpenDocument packages begin with the mimetype entry, so it is listed before the content.
    const std::string ods =
        decks::test::zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                            {"content.xml", kSheet}});
    for (const auto& [bytes, suffix] : {std::pair{ods, ".ods"}, std::pair{kSheet, ".fods"}}) {
        SCOPED_TRACE(suffix);
        TempFile file(bytes, suffix);
        // The locale's set here is glibc's name for ASCII. The sheet must still come out as UTF-8,
        // which shows that the locale has no say in a sheet's encoding.
        const decks::LoadedQuiz loaded =
            decks::loadQuizOrDeck(file.path(), "ANSI_X3.4-1968", decks::ImportOptions{true});
        ASSERT_TRUE(loaded.deck);
        // A quiz line is the answer, a colon, then the question. The first column is asked by
        // default, so the second column's "Paris" stands before the colon.
        EXPECT_EQ(loaded.text.bytes(), "Paris:France\nRome:Italy\n");
        EXPECT_EQ(loaded.encoding, kUtf8);
        // Source lines are the sheet's own row numbers. The repeated empty row counts as two, so
        // Italy is at 4 and not at 3, the place of its element in the XML.
        EXPECT_EQ(loaded.deck->sourceLines, (std::vector<std::size_t>{1, 4}));
        EXPECT_TRUE(decks::isSheet(loaded.deck->kind));
    }
}

TEST(DeckContainers, WhatIsNotWhatItsNameSaysLoadsNothing) {
    // No mimetype entry here: content.xml is the sole name in the archive, and it is the one the
    // messages for a .txt quote in brackets.
    const std::string ods = decks::test::zipOf({{"content.xml", kSheet}});
    // The eight bytes that open an OLE compound file, the container of old .xls sheets, padded
    // with zeros to 512 bytes. There is no workbook behind them, so the refusal has to come from
    // the signature.
    const std::string ole =
        std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    // The damaged archive loses its last 30 bytes. A ZIP's end record takes 22 bytes when it has
    // no comment, so the cut goes past it into the directory. The start of the file still looks
    // like a ZIP, which is why the message calls it an archive and then says in brackets that it
    // could not be read as one. The OLE bytes give the same message under .xls and .xlsx, so there
    // the content outweighs the name.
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
        // A new window for each case, so the zero counts below speak of this open and not of an
        // earlier one.
        FakeWindow w;
        w.Open.name = file.path();
        // Reaching ADD_FAILURE means openQuiz returned normally. An exception of another type is
        // not caught here and fails the test as well.
        try {
            w.drill.openQuiz();
            ADD_FAILURE() << "opened";
        } catch (const EDeckError& e) {
            // The whole message is compared, path included, so a change of wording in a reader
            // shows up here.
            EXPECT_EQ(e.message(), "Cannot read " + file.path() + ": " + c.message);
        }
        // A refused file must leave no trace: no lines, no index of questions and no notice. A
        // reader that filled the quiz before it threw would fail here.
        EXPECT_EQ(w.drill.quizLines().count(), 0u);
        EXPECT_EQ(w.drill.questionIndex().count(), 0u);
        EXPECT_TRUE(w.notice.shown.empty());
    }
}

// A sheet of these rows, each its first two cells, in the format named: .ods and .fods as
// LibreOffice lays them out, .xlsx with inline strings.
std::string sheetOf(DeckKind kind, const std::vector<std::pair<std::string, std::string>>& rows) {
    // Cell text goes into the XML unescaped. That lets a caller pass "&#13;" as a character
    // reference, but it also means that a plain & or < must be escaped by the caller.
    std::string body;
    if (kind == DeckKind::Xlsx) {
        std::size_t r = 0;
        for (const auto& [a, b] : rows) {
            // Counted before the cells are looked at, so an empty pair still takes a number: {"",
            // ""} as the first pair gives an empty row 1, and the next pair gets cells A2 and B2.
            ++r;
            body += "<row r=\"" + std::to_string(r) + "\">";
            // An empty text writes no cell at all. The other one keeps its column because its
            // reference names it, as B2 does in a row without A2. The preserve attribute marks
            // blanks at the ends as part of the text, so that " Question " reaches the reader
            // whole.
            for (const auto& [text, column] : {std::pair{a, "A"}, std::pair{b, "B"}})
                if (!text.empty())
                    body += "<c r=\"" + std::string(column) + std::to_string(r) +
                            "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + text +
                            "</t></is></c>";
            body += "</row>";
        }
        const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        const std::string rels = "http://schemas.openxmlformats.org/package/2006/relationships";
        // Ends in a slash so that "officeDocument" and "worksheet" can be appended for the
        // relationship types. The namespace bound to r: in the workbook is the same text without
        // the slash, hence the substr below.
        const std::string type =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        // The parts form a chain that a reader can follow: _rels/.rels names xl/workbook.xml, the
        // workbook's sheet carries rId1, and the workbook's own .rels resolves rId1 to
        // worksheets/sheet1.xml, relative to xl/. Renaming a part or an id means changing both
        // ends of its link.
        return decks::test::zipOf(
            {{"[Content_Types].xml", "<Types/>"},
             {"_rels/.rels", "<Relationships xmlns=\"" + rels +
                                 "\"><Relationship Id=\"rId1\" Type=\"" + type +
                                 "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
             {"xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" +
                                     type.substr(0, type.size() - 1) +
                                     "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                                     "</sheets></workbook>"},
             {"xl/_rels/workbook.xml.rels",
              "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\"" + type +
                  "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
             {"xl/worksheets/sheet1.xml",
              "<worksheet xmlns=\"" + ns + "\"><sheetData>" + body + "</sheetData></worksheet>"}});
    }
    // OpenDocument cells carry no reference, so their place in the row is their column. An empty
    // text must therefore still write an empty cell, or the second text would move into the first
    // column.
    for (const auto& [a, b] : rows) {
        body += "<table:table-row>";
        for (const std::string& text : {a, b})
            body += text.empty() ? "<table:table-cell/>"
                                 : "<table:table-cell office:value-type=\"string\"><text:p>" +
                                       text + "</text:p></table:table-cell>";
        body += "</table:table-row>";
    }
    const std::string xml =
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table>" +
        body + "</table:table></office:spreadsheet></office:body></office:document-content>";
    // The flat format is the bare XML; the zipped one wraps the same XML as content.xml. A kind
    // other than Xlsx or Fods also ends up as the zipped form.
    if (kind == DeckKind::Fods)
        return xml;
    return decks::test::zipOf(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
         {"content.xml", xml}});
}

// A sheet's first row of languages' names or column words names the columns, as a CSV's does:
// not drilled, quoted in the notice, the names kept for the direction choice. Only the first
// row that is not empty is looked at; a row like it further down is an entry.
TEST(DeckContainers, ASheetsHeaderRow) {
    // Both cells have to pass as names: "Deutsch" beside "le chien" or beside an empty cell is an
    // entry. So is "word" beside "Wort", a pair that a vocabulary deck could well teach.
    const struct {
        std::string question, answer;
        bool header;
    } rows[] = {
        {"Deutsch", "Französisch", true}, {"Wort", "Übersetzung", true},
        {"Front", "Back", true},          {"Frage", "Antwort", true},
        {" Question ", "Answer ", true},  {"Français", "Anglais", true},
        {"Español", "Inglés", true},      {"Italiano", "Tedesco", true},
        {"Polski", "Angielski", true},    {"Čeština", "Němčina", true},
        {"Русский", "Английский", true},  {"слово", "переклад", true},
        {"日本語", "英語", true},         {"Deutsch", "Franzo\xCC\x88sisch", true}, // decomposed
        {"Hund", "le chien", false},      {"France", "Paris", false},
        {"word", "Wort", false},          {"Deutsch", "le chien", false},
        {"Deutsch", "", false},
    };
    // The header rule must not depend on the container, so the same rows run through the three
    // sheet formats and in both directions.
    const DeckKind kinds[] = {DeckKind::Ods, DeckKind::Fods, DeckKind::Xlsx};
    for (const DeckKind kind : kinds)
        for (const auto& r : rows)
            for (const bool reverse : {false, true}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + ": " + r.question + " | " +
                             r.answer + (reverse ? " reversed" : ""));
                // An empty row first: the header is the first row that holds something.
                const std::string bytes = sheetOf(kind, {{"", ""},
                                                         {r.question, r.answer},
                                                         {"Katze", "le chat"},
                                                         {"Englisch", "Französisch"}});
                // The sheet just built has an empty row 1, the row under test at 2, and entries at
                // 3 and 4. Row 4, "Englisch | Französisch", would pass for a header at the top,
                // but it comes after a row that holds something, so it must be drilled.
                decks::ImportOptions options(true);
                options.direction.reverse = reverse;
                const decks::ImportedDeck deck = decks::importDeck(kind, bytes, "UTF-8", options);
                const std::string lines(deck.bytes.data(), deck.bytes.size());
                // What rows 3 and 4 give, answer first. Asking the first column makes "le
                // chat:Katze"; reversed, the second column is asked and the line becomes "Katze:le
                // chat".
                const std::string rest = reverse ? "Katze:le chat\nEnglisch:Französisch\n"
                                                 : "le chat:Katze\nFranzösisch:Englisch\n";
                if (r.header) {
                    EXPECT_EQ(lines, rest);
                    EXPECT_EQ(deck.entries, 2u);
                    // Neither the empty row nor the header shifts the numbers: the entries keep
                    // sheet rows 3 and 4.
                    EXPECT_EQ(deck.sourceLines, (std::vector<std::size_t>{3, 4}));
                    // Quoted as two cells, as the sheet shows them.
                    const auto shown = [](std::string cell) {
                        // For a cell of spaces alone the search gives npos, which erases the whole
                        // text; the next line then adds 1 to npos, which wraps to 0, and erases
                        // nothing more. " Question " becomes "Question".
                        cell.erase(0, cell.find_first_not_of(' '));
                        cell.erase(cell.find_last_not_of(' ') + 1);
                        return cell;
                    };
                    // The quoted row is trimmed but not composed: the decomposed "Französisch" is
                    // expected here byte for byte as the sheet has it, while the column name
                    // checked below must have lost its combining mark.
                    EXPECT_EQ(deck.headerRow, shown(r.question) + " | " + shown(r.answer));
                    ASSERT_EQ(deck.columnNames.size(), 2u);
                    // Named by column, whichever is asked; trimmed and in NFC as every field.
                    EXPECT_EQ(deck.columnNames[0].find(' '), std::string::npos);
                    EXPECT_EQ(deck.columnNames[1].find(' '), std::string::npos);
                    EXPECT_EQ(deck.columnNames[1].find("\xCC\x88"), std::string::npos);
                    // The name is looked for inside the raw cell because the cell may have blanks
                    // around it. It is the first column's cell in both directions, so reversing
                    // must not swap the names.
                    EXPECT_NE(r.question.find(deck.columnNames[0]), std::string::npos);
                    const std::string notice = decks::deckNotice(deck);
                    EXPECT_NE(notice.find("The first row, \"" + deck.headerRow + "\""),
                              std::string::npos)
                        << notice;
                    const auto choices = decks::directionChoices(deck);
                    ASSERT_FALSE(choices.empty());
                    // The first choice offered asks the first column, even when the deck was
                    // imported reversed.
                    EXPECT_EQ(choices[0].label,
                              "Ask " + deck.columnNames[0] + ", answer " + deck.columnNames[1]);
                } else {
                    // The row under test counts as an entry here, even where its second cell is
                    // empty and there is nothing to answer.
                    EXPECT_EQ(deck.entries, 3u);
                    EXPECT_TRUE(deck.headerRow.empty());
                    EXPECT_TRUE(deck.columnNames.empty());
                    // Just the end is compared, since a line made from the row under test comes
                    // before these two.
                    EXPECT_TRUE(lines.ends_with(rest)) << lines;
                }
            }
}

// Mnemosyne's cards in each direction: a card type that already makes a card for each way (both
// ways, vocabulary) and a cloze card are asked as the file has them, once; front-to-back cards
// the way chosen, both ways twice.
TEST(DeckContainers, CardsAlreadyBothWaysAreNotDoubled) {
    // Type 16 logs hold the facts and type 6 logs the cards, tied by the fact's id. There are six
    // cards: one of dog/Hund front to back, two of cat/Katze, two of perro/dog and one cloze. The
    // last part of fact_v tells the two ways of a fact apart.
    const std::string log = "<openSM2sync>"
                            "<log type=\"16\" o_id=\"F1\"><f>dog</f><b>Hund</b></log>"
                            "<log type=\"16\" o_id=\"F2\"><f>cat</f><b>Katze</b></log>"
                            "<log type=\"16\" o_id=\"F3\"><f>perro</f><m_1>dog</m_1></log>"
                            "<log type=\"16\" o_id=\"F5\"><text>La [casa] es</text></log>"
                            "<log type=\"6\" card_t=\"1\" fact=\"F1\" fact_v=\"1.1\"></log>"
                            "<log type=\"6\" card_t=\"2\" fact=\"F2\" fact_v=\"2.1\"></log>"
                            "<log type=\"6\" card_t=\"2\" fact=\"F2\" fact_v=\"2.2\"></log>"
                            "<log type=\"6\" card_t=\"3\" fact=\"F3\" fact_v=\"3.1\"></log>"
                            "<log type=\"6\" card_t=\"3\" fact=\"F3\" fact_v=\"3.2\"></log>"
                            "<log type=\"6\" card_t=\"5\" fact=\"F5\" fact_v=\"5.1\">"
                            "<extra>{'cloze': 'casa', 'index': 0}</extra></log>"
                            "</openSM2sync>";
    const std::string cards = decks::test::zipOf({{"cards.xml", log}, {"METADATA", ""}});
    // The five lines that must come out the same in each direction. View 2.1 asks the front,
    // "Katze:cat", and 2.2 the back, "cat:Katze"; the cloze card hides the bracketed word and asks
    // for it.
    const std::string paired = "Katze:cat\ncat:Katze\ndog:perro\nperro:dog\ncasa:La [...] es\n";
    // The dog/Hund card alone reacts to the options. Reversing turns its line round in place; both
    // ways keeps the line and adds the other one after the rest, which makes seven lines from six
    // cards.
    const struct {
        const char* name;
        bool reverse, bothWays;
        std::string lines;
    } cases[] = {
        {"first asked", false, false, "Hund:dog\n" + paired},
        {"second asked", true, false, "dog:Hund\n" + paired},
        {"both ways", false, true, "Hund:dog\n" + paired + "dog:Hund\n"},
        {"both ways, second first", true, true, "dog:Hund\n" + paired + "Hund:dog\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        decks::ImportOptions options(true);
        options.direction.reverse = c.reverse;
        options.direction.bothWays = c.bothWays;
        const decks::ImportedDeck deck =
            decks::importDeck(DeckKind::Cards, cards, "UTF-8", options);
        EXPECT_EQ(std::string(deck.bytes.data(), deck.bytes.size()), c.lines);
        // Nothing may be left out, and each drilled line needs its own source number, the line
        // added by both ways included.
        EXPECT_EQ(deck.held, deck.entries);
        EXPECT_EQ(deck.sourceLines.size(), deck.held);
        EXPECT_EQ(deck.sourceLines.front(), 1u);
        // A card file names no columns: the choice names a card's two sides (and offers the
        // deck's own direction after them, where it is none of these).
        std::vector<std::string> labels;
        for (const auto& choice : decks::directionChoices(deck))
            labels.push_back(choice.label);
        // This has to stop the test before resize, which would otherwise pad a short list with
        // empty labels.
        ASSERT_GE(labels.size(), 3u);
        labels.resize(3);
        EXPECT_EQ(labels, (std::vector<std::string>{"Ask the front, answer the back",
                                                    "Ask the back, answer the front",
                                                    "Both ways: the front and the back"}));
    }
}

// A card file of both-ways, vocabulary and cloze cards only reads the same in every direction:
// the window offers no choice. One front-to-back card is enough for one.
TEST(DeckContainers, NoChoiceForCardsAlreadyBothWays) {
    // One set of facts serves all the cases, which differ in the cards that refer to it. Facts
    // without a card are present in each case and must not lead to a choice.
    const std::string facts = "<log type=\"16\" o_id=\"F1\"><f>dog</f><b>Hund</b></log>"
                              "<log type=\"16\" o_id=\"F3\"><f>perro</f><m_1>dog</m_1></log>"
                              "<log type=\"16\" o_id=\"F5\"><text>La [casa] es</text></log>";
    // The cloze data is written into each card to keep the helper simple; the type 5 card is the
    // one it is meant for.
    auto card = [](const char* type, const char* fact, const char* view) {
        return std::string("<log type=\"6\" card_t=\"") + type + "\" fact=\"" + fact +
               "\" fact_v=\"" + view + "\"><extra>{'cloze': 'casa', 'index': 0}</extra></log>";
    };
    // The sentence card, type 6, is not among the types that already go both ways, so it brings
    // the choice back even when it is alone.
    const struct {
        const char* name;
        std::string cards;
        bool offered;
    } cases[] = {
        {"both ways", card("2", "F1", "2.1") + card("2", "F1", "2.2"), false},
        {"vocabulary", card("3", "F3", "3.1") + card("3", "F3", "3.2"), false},
        {"cloze", card("5", "F5", "5.1"), false},
        {"front to back among them", card("2", "F1", "2.1") + card("1", "F1", "1.1"), true},
        {"sentence", card("6", "F3", "6.1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = decks::test::zipOf(
            {{"cards.xml", "<openSM2sync>" + facts + c.cards + "</openSM2sync>"}});
        const decks::ImportedDeck deck = decks::importDeck(DeckKind::Cards, bytes, "UTF-8");
        // Without this, a deck that came out empty could offer no choice for that reason and let
        // the false cases pass.
        ASSERT_GT(deck.held, 0u);
        EXPECT_EQ(!decks::directionChoices(deck).empty(), c.offered);
    }
}

// Which readers hand a carriage return on, the one byte besides NUL that would end a quiz line
// inside a field: the delimited and KVTML readers and the OpenDocument sheets make every CR a
// line break (or a blank), and the entry is drilled; Mnemosyne's cards and .xlsx sheets (a CR
// written &#13;) and Anki's fields keep it, and the entry is left out for it.
TEST(DeckContainers, ACarriageReturnInAFieldIsALineBreakOrLeavesTheEntryOut) {
    // sheetOf does not escape, so the reference reaches the XML as written. XML turns a literal CR
    // in a file into a line feed before the reader sees it, but "&#13;" comes through as a real
    // CR. That is why the cards file drills "c\rat" and leaves out "c&#13;at".
    const std::vector<std::pair<std::string, std::string>> kvtmlPair = {{"c&#13;at", "Katze"}};
    const std::string kvtmlHead = "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><entries>"
                                  "<entry id=\"0\"><translation id=\"0\"><text>";
    const std::string kvtmlTail =
        "</text></translation><translation id=\"1\"><text>Katze</text></translation></entry>"
        "</entries></kvtml>";
    auto cards = [](const std::string& front) {
        return decks::test::zipOf(
            {{"cards.xml", "<openSM2sync><log type=\"16\" o_id=\"F1\"><f>" + front +
                               "</f><b>Katze</b></log><log type=\"6\" card_t=\"1\" fact=\"F1\" "
                               "fact_v=\"1.1\"></log></openSM2sync>"},
             {"METADATA", ""}});
    };
    // The field is handed over as raw bytes with no XML in between, so a CR in it is still there
    // when the deck is read, alone or before a line feed.
    auto anki = [](const std::string& front) {
        return decks::test::package("anki2", {{1, false, {"Front", "Back"}, {"{{Front}}"}}},
                                    {{1, {front, "Katze"}}});
    };
    // "_x000D_" is how Office Open XML spells a CR within text. That case is drilled, whereas the
    // same .xlsx cell with "&#13;" is left out. The CSV whose rows end in a CR holds two entries,
    // the other cases one.
    const struct {
        const char* name;
        DeckKind kind;
        std::string bytes;
        bool leftOut; // the entry is left out for its CR; else drilled, the CR gone
    } cases[] = {
        {"CSV, a CR in quotes", DeckKind::Csv, "\"c\rat\",Katze\n", false},
        {"CSV, CR LF in quotes", DeckKind::Csv, "\"c\r\nat\",Katze\n", false},
        {"CSV, a CR ending the row", DeckKind::Csv, "cat,Katze\rdog,Hund\r", false},
        {"KVTML, &#13;", DeckKind::Kvtml, kvtmlHead + "c&#13;at" + kvtmlTail, false},
        {"KVTML, &#13; before LF", DeckKind::Kvtml, kvtmlHead + "c&#13;\nat" + kvtmlTail, false},
        {"KVTML, a CR of the file", DeckKind::Kvtml, kvtmlHead + "c\rat" + kvtmlTail, false},
        {".ods, &#13;", DeckKind::Ods, sheetOf(DeckKind::Ods, kvtmlPair), false},
        {".fods, &#13;", DeckKind::Fods, sheetOf(DeckKind::Fods, kvtmlPair), false},
        {".xlsx, &#13;", DeckKind::Xlsx, sheetOf(DeckKind::Xlsx, kvtmlPair), true},
        {".xlsx, _x000D_", DeckKind::Xlsx, sheetOf(DeckKind::Xlsx, {{"c_x000D_at", "Katze"}}),
         false},
        {"Mnemosyne's cards, &#13;", DeckKind::Cards, cards("c&#13;at"), true},
        {"Mnemosyne's cards, a CR of the file", DeckKind::Cards, cards("c\rat"), false},
        {"Anki, a CR in a field", DeckKind::Anki, anki("c\rat"), true},
        {"Anki, CR LF in a field", DeckKind::Anki, anki("c\r\nat"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const decks::ImportedDeck deck =
            decks::importDeck(c.kind, c.bytes, "UTF-8", decks::ImportOptions(true));
        const std::string lines(deck.bytes.data(), deck.bytes.size());
        // Holds in both outcomes: a CR in the quiz's bytes would cut a line in the middle of a
        // field.
        EXPECT_EQ(lines.find('\r'), lines.npos);
        // The counts are indexed by reason, so this also checks that the entry went for its
        // control byte and not for some other cause.
        EXPECT_EQ(deck.leftOutBy[static_cast<std::size_t>(decks::LeftOutReason::ControlByte)],
                  c.leftOut ? 1u : 0u);
        // For a case left out this means one entry and none held; for the others, as many held as
        // read.
        EXPECT_EQ(deck.held, deck.entries - (c.leftOut ? 1u : 0u));
        // Guards against a reader that found nothing: zero entries would satisfy the checks above
        // wherever no entry is to be left out.
        EXPECT_GE(deck.entries, 1u);
    }
}

} // namespace
} // namespace marbelin
