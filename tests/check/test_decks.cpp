// The checker on decks from other programs: the listing of the quiz a deck becomes, with the
// deck's lines; a warning for each entry left out and the usual ones at the entry's line; and
// --convert, whose quiz drills exactly as the deck.
#include "anki_package.h"
#include "checker_files.h"
#include "engine/text_encoding.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace marbelin::check {
namespace {

namespace fs = std::filesystem;

using Decks = CheckerFiles;

constexpr const char* kKvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kvtml version=\"2.0\">\n"
    " <identifiers><identifier id=\"0\"/></identifiers>\n"
    " <entries>\n"
    "  <entry id=\"0\">\n"
    "   <translation id=\"0\"><text>bear</text>\n"
    "    <comment>Large heavy animal with thick fur</comment></translation>\n"
    "  </entry>\n"
    "  <entry id=\"1\">\n"
    "   <translation id=\"0\"><text>owl</text></translation>\n"
    "  </entry>\n"
    "  <entry id=\"2\">\n"
    "   <translation id=\"0\"><text>bear </text>\n"
    "    <comment>Large heavy animal with thick fur</comment></translation>\n"
    "  </entry>\n"
    " </entries>\n"
    "</kvtml>\n";

TEST_F(Decks, ListingWarningsAndSummaryNameTheDecksLines) {
    const std::string csv = write("deck.csv", "France;Paris\n"
                                              "Spain; Madrid\n"
                                              "Time;12:30\n"
                                              "France;Lyon\n"
                                              ";Oslo\n"
                                              "\"Capital of\nItaly\";Rome\n");
    Result r = run({csv});
    EXPECT_EQ(r.status, 1);
    // The blank after the separator is no part of the answer.
    EXPECT_EQ(r.out, "  1  line 1  \"Paris\"  France\n"
                     "  2  line 2  \"Madrid\"  Spain\n"
                     "  3  line 4  \"Lyon\"  France\n"
                     "  4  line 6  \"Rome\"  Capital of  (+1 line)\n" +
                         csv + ": 6 entries, 4 questions, 2 left out, read as UTF-8, 3 warnings\n");
    EXPECT_EQ(r.err,
              csv + ":3: warning: entry left out: an answer holds a colon\n" + csv +
                  ":4: warning: question 3 repeats question 1 of line 1, with another answer: "
                  "\"Lyon\" here, \"Paris\" there\n" +
                  csv + ":5: warning: entry left out: a question is empty\n");

    const std::string kvtml = write("animals.kvtml", kKvtml);
    r = run({kvtml});
    EXPECT_EQ(r.status, 1);
    // "bear " is "bear" once its blank is removed: the same question with the same answer.
    EXPECT_EQ(r.out, "  1  line  5  \"bear\"  Large heavy animal with thick fur\n"
                     "  2  line 12  \"bear\"  Large heavy animal with thick fur\n" +
                         kvtml +
                         ": 3 entries, 2 questions, 1 left out, read as UTF-8, 2 warnings\n");
    EXPECT_EQ(r.err, kvtml + ":9: warning: entry left out: a question is empty\n" + kvtml +
                         ":12: warning: question 2 repeats question 1 of line 5\n");
}

// An Anki package has notes, not lines: the listing and the warnings name each entry's note,
// a cloze note once for each of its cards.
TEST_F(Decks, AnAnkiPackageNamesItsNotes) {
    using namespace decks::test;
    const std::vector<NoteType> types = {{1, false, {"Front", "Back"}, {"{{Front}}"}},
                                         {2, true, {"Text", "Extra"}, {"{{cloze:Text}}"}}};
    // A shared deck and a whole collection's backup read alike.
    for (const auto& [schema, ending] :
         {std::pair{"anki2", ".colpkg"}, std::pair{"anki21b", ".apkg"}}) {
        SCOPED_TRACE(schema);
        const std::string apkg =
            write(std::string(schema) + ending, package(schema, types,
                                                        {{1, {"Hund", "dog"}},
                                                         {1, {"Zeit", "12:30"}},
                                                         {2, {"{{c1::Rom}} am {{c2::Tiber}}", ""}},
                                                         {1, {"", "nothing asked"}}}));
        Result r = run({apkg});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "  1  note 1  \"dog\"  Hund\n"
                         "  2  note 3  \"Rom\"  [...] am Tiber\n"
                         "  3  note 3  \"Tiber\"  Rom am [...]\n" +
                             apkg +
                             ": 5 entries, 3 questions, 2 left out, read as UTF-8, 2 warnings\n");
        EXPECT_EQ(r.err, apkg + ":2: warning: entry left out: an answer holds a colon\n" + apkg +
                             ":4: warning: entry left out: a question is empty\n");
        r = run({"--convert", apkg});
        EXPECT_EQ(r.out, "dog:Hund\nRom:[...] am Tiber\nTiber:Rom am [...]\n");
    }
    // A package that is none shows what was found, and nothing is listed.
    const std::string broken = write("broken.apkg", "PK\x03\x04 not really");
    const Result r = run({broken});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("marbelin-check: Cannot read " + broken)) << r.err;
}

TEST_F(Decks, ADeckWithNothingToDrillSaysWhy) {
    const std::string csv = write("colons.csv", "a,1:2\nb,3:4\n");
    Result r = run({"-q", csv});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, csv + ":1: warning: entry left out: an answer holds a colon\n" + csv +
                         ":2: warning: entry left out: an answer holds a colon\n" + csv +
                         ":1: warning: no entry can be drilled: nothing to drill\n");
}

// A first row taken for the names of the columns is a note at line 1, quoting it: no warning.
TEST_F(Decks, AHeaderRowIsANoteAtLineOne) {
    const std::string csv = write("words.csv", "Deutsch;Franz\xC3\xB6sisch\nHund; le chien\n");
    const std::string note = csv + ":1: note: the first row, \"Deutsch;Franz\xC3\xB6sisch\", "
                                   "names the columns and is not drilled\n";
    Result r = run({csv});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "  1  line 2  \"le chien\"  Hund\n" + csv +
                         ": 1 entry, 1 question, 0 left out, read as UTF-8, no warnings\n");
    EXPECT_EQ(r.err, note);

    r = run({"--convert", csv});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "le chien:Hund\n");
    EXPECT_EQ(r.err,
              note + csv + ": 1 entry, 1 question, 0 left out, read as UTF-8, no warnings\n");
}

TEST_F(Decks, AReaderErrorIsAnUnreadableFile) {
    const std::string csv = write("open.csv", "a,b\n\"c,d\n");
    Result r = run({csv});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The message is compared only up to the line number, so the wording of the reason may change
    // without breaking the test.
    EXPECT_TRUE(r.err.starts_with("marbelin-check: Cannot read " + csv + ", line 2: ")) << r.err;
}

// With --convert the standard output holds the quiz alone, and the summary moves to the error
// output beside the warnings, so redirecting the output gives a usable file.
TEST_F(Decks, ConvertWritesTheQuizAndSummarises) {
    const std::string csv =
        write("deck.csv", "France;Paris\nTime;12:30\n\"Capital of\nItaly\";Rome\n");
    Result r = run({"--convert", csv});
    EXPECT_EQ(r.status, 1);
    // The order turns round, from question and answer to answer, colon, question. "Italy" has no
    // colon and so continues the question above it. An answer such as 12:30 cannot be written this
    // way, since a colon ends the answer.
    EXPECT_EQ(r.out, "Paris:France\nRome:Capital of\nItaly\n");
    EXPECT_EQ(r.err, csv + ":2: warning: entry left out: an answer holds a colon\n" + csv +
                         ": 3 entries, 2 questions, 1 left out, read as UTF-8, 1 warning\n");

    // An 8-bit CSV comes out in UTF-8.
    const std::string latin = write("latin.csv", "Espa\xF1"
                                                 "a,Madrid\nPa\xEDs,pa\xEDs\n");
    r = run({"--convert", latin});
    EXPECT_EQ(r.status, 0);
    // The literal is split after \xB1 because the letter a is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(r.out, "Madrid:Espa\xC3\xB1"
                     "a\npa\xC3\xADs:Pa\xC3\xADs\n");
    EXPECT_EQ(r.err, latin + ": 2 entries, 2 questions, 0 left out, read as Windows-1252, no "
                             "warnings\n");

    // The table writes quiz.txt while it is being built and reuses the two decks written above.
    // Only the mistake in the command line adds the hint about --help; the refused file does not.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } refused[] = {
        {{"--convert", write("quiz.txt", "Paris:France\n")},
         "marbelin-check: " + (dir_ / "quiz.txt").string() +
             " is no deck: a quiz file needs no converting\n"},
        {{"--convert", csv, latin},
         "marbelin-check: --convert takes one file\nTry 'marbelin-check --help'.\n"},
    };
    for (const auto& c : refused) {
        r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// Typed text as the window hands it to the drill: UTF-8 turned into the quiz's encoding.
std::string typedAs(const std::string& utf8, const std::string& encoding) {
    // The fallback matches no expected answer, so a text the encoding cannot hold counts as wrong
    // and shows up in the count of correct answers below.
    return TextCodec(encoding).fromUtf8(utf8).value_or("\x01no such text");
}

// Opening the converted quiz drills exactly as opening the deck: the same questions in the same
// order, the same texts as shown, and the same verdict for the same typed answer.
TEST_F(Decks, TheConvertedQuizDrillsAsTheDeck) {
    // The decks differ in format, separator, encoding and markup. capitals.csv also has two
    // entries that are left out, so the numbering must agree after gaps.
    const struct {
        const char* name;
        std::string bytes;
    } decks[] = {
        {"animals.kvtml", kKvtml},
        {"capitals.csv", "France;Paris\nTime;12:30\n\"Capital of\nItaly\";Rome\n;x\n"},
        {"latin.csv", "Espa\xF1"
                      "a,Madrid\nPa\xEDs,pa\xEDs\n"},
        {"export.txt", "#separator:tab\n#html:true\n#columns:Front\tBack\n"
                       "<b>dog</b>\tHund\nbig<br>cat\tgro&szlig;e Katze\n"},
        {"words.tsv", "dog\tHund\ncat\tKatze\n"},
    };
    for (const auto& d : decks) {
        SCOPED_TRACE(d.name);
        const std::string deck = write(d.name, d.bytes);
        const Result converted = run({"--convert", deck});
        // Status 1 is accepted, since some of these decks give warnings and still convert; with
        // status 2 there is no quiz to compare.
        ASSERT_NE(converted.status, 2) << converted.err;
        const std::string quiz = write(std::string(d.name) + ".converted.txt", converted.out);

        // New windows for each deck let the counts of correct answers start again at zero.
        test::FakeWindow fromDeck, fromQuiz;
        fromDeck.Open.name = deck;
        fromQuiz.Open.name = quiz;
        fromDeck.drill.openQuiz();
        fromQuiz.drill.openQuiz();
        const std::size_t count = fromDeck.drill.questionIndex().count();
        // An empty deck would let the loop below pass without checking anything, and the loop uses
        // one count for both windows.
        ASSERT_GT(count, 0u);
        ASSERT_EQ(fromQuiz.drill.questionIndex().count(), count);
        // The two quizzes may differ in encoding, as the 8-bit deck is converted to UTF-8, so
        // texts are compared in UTF-8 and never byte for byte as stored.
        const TextCodec deckCodec(fromDeck.drill.quizEncoding());
        const TextCodec quizCodec(fromQuiz.drill.quizEncoding());
        fromDeck.drill.start();
        fromQuiz.drill.start();
        for (std::size_t q = 1; q <= count; ++q) {
            // Skipping by number puts both windows on question q, wherever start() or the last
            // answer left them.
            for (auto* w : {&fromDeck, &fromQuiz}) {
                w->Skip.value = std::to_string(q);
                w->drill.skipTo();
            }
            // This must stop the test when it fails, because the loop below indexes both lists by
            // the size of the first.
            ASSERT_EQ(fromDeck.Question.lines.size(), fromQuiz.Question.lines.size());
            for (std::size_t i = 0; i < fromDeck.Question.lines.size(); ++i)
                EXPECT_EQ(deckCodec.toUtf8(fromDeck.Question.lines[i]),
                          quizCodec.toUtf8(fromQuiz.Question.lines[i]));
            const std::string answer = deckCodec.toUtf8(fromDeck.drill.expectedAnswer());
            EXPECT_EQ(answer, quizCodec.toUtf8(fromQuiz.drill.expectedAnswer()));
            // Right on odd questions, wrong (a letter more) on even ones.
            const std::string typed = q % 2 ? answer : answer + "x";
            fromDeck.answer(typedAs(typed, fromDeck.drill.quizEncoding()));
            fromQuiz.answer(typedAs(typed, fromQuiz.drill.quizEncoding()));
            EXPECT_EQ(fromDeck.state().correct, fromQuiz.state().correct);
            // The total is checked against a number as well, since two windows that both judge
            // wrongly would still agree. After questions 1, 2 and 3 it is 1, 1 and 2.
            EXPECT_EQ(fromDeck.state().correct, static_cast<std::int32_t>((q + 1) / 2));
        }
    }
}

} // namespace
} // namespace marbelin::check
