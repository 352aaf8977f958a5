// Decks from other programs opened as quizzes: which reader a name calls for, the quiz lines an
// entry becomes or why it is left out, the encoding, the drill's notice and its errors.
#include "engine/deck_import.h"
#include "engine/deck_texts.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/question_index.h"
#include "engine/quiz_text.h"
#include "engine/text_encoding.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbelin {
namespace {

using decks::DeckEntry;
using decks::DeckKind;
using decks::LeftOutReason;
using test::FakeWindow;
using test::TempFile;

// Copies the sink's output into a string so that it can be compared with a literal and printed
// readably when a check fails.
std::string asString(const QuizBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Decks, KindByName) {
    const struct {
        const char* name;
        DeckKind kind;
    } cases[] = {
        {"animals.kvtml", DeckKind::Kvtml},
        {"/x/ANIMALS.KVTML", DeckKind::Kvtml},
        {"a.Kvtml", DeckKind::Kvtml},
        {"capitals.csv", DeckKind::Csv},
        {"CAPITALS.CSV", DeckKind::Csv},
        {"words.tsv", DeckKind::Tsv},
        {"words.TSV", DeckKind::Tsv},
        {"words.tab", DeckKind::Tsv},
        {"words.Tab", DeckKind::Tsv},
        {"quiz.txt", DeckKind::Quiz},
        {"quiz.TXT", DeckKind::Quiz},
        {"quiz", DeckKind::Quiz},
        {"quiz.csv.bak", DeckKind::Quiz},
        {"/decks.csv/quiz", DeckKind::Quiz},
        {"kvtml", DeckKind::Quiz},
        {"x.xml", DeckKind::Quiz},
        {".csv", DeckKind::Csv},
        {"shared.apkg", DeckKind::Anki},
        {"/x/Shared.APKG", DeckKind::Anki},
        {"backup.colpkg", DeckKind::Anki},
        {"backup.ColPkg", DeckKind::Anki},
        {"apkg", DeckKind::Quiz},
        {"shared.apkg.txt", DeckKind::Quiz},
        {"/decks.apkg/quiz", DeckKind::Quiz},
        {"", DeckKind::Quiz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decks::kindOfName(c.name), c.kind);
    }
}

TEST(Decks, TxtIsAFlashCardExportOnlyWithItsHeaderFirst) {
    const struct {
        const char* bytes;
        DeckKind kind;
    } cases[] = {
        {"#separator:tab\nFront\tBack\n", DeckKind::FlashCard},
        {"\xEF\xBB\xBF#separator:Semicolon\n", DeckKind::FlashCard},
        {"#separator:", DeckKind::FlashCard},
        {"#html:true\n#separator:tab\n", DeckKind::Quiz}, // the first line decides
        {"#separator tab\n", DeckKind::Quiz},
        {"#Separator:tab\n", DeckKind::FlashCard}, // any letter case, as the headers are read
        {"\xEF\xBB\xBF#SEPARATOR:comma\n", DeckKind::FlashCard},
        {" #separator:tab\n", DeckKind::Quiz},
        {"Paris:Capital of France?\n", DeckKind::Quiz},
        {"\n#separator:tab\n", DeckKind::Quiz},
        {"", DeckKind::Quiz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decks::kindOfTxt(c.bytes), c.kind);
    }
}

// Every reason an entry is left out, the first that applies, and entries held as they stand.
TEST(Decks, WhatTheDrillCannotHoldIsLeftOut) {
    using std::string_view_literals::operator""sv;
    // An empty optional means that no reason applies, so the entry can be held.
    const std::optional<LeftOutReason> held;
    // Some rows fit several reasons and fix which one wins: an empty entry marked too long is
    // TooLong, and an empty question with an empty answer is EmptyQuestion. A colon is allowed in
    // the first question line because the answer's colon comes before it: "noon:Time: now?" still
    // splits at the first one. On a later line, "note: capital" would read as a new question with
    // the answer "note". The rows with a NUL need the sv suffix, since a plain literal would end
    // at that byte.
    const struct {
        std::string_view question, answer;
        bool tooLong;
        std::optional<LeftOutReason> reason;
    } cases[] = {
        {"France", "Paris", false, held},
        {"Time: now?", "noon", false, held}, // the first line may hold colons
        {"Line one: yes\nline two\n\nline four", "x", false, held},
        {" spaced ", " Paris ", false, held}, // blanks are kept: the checker warns of them
        {"France", "Paris", true, LeftOutReason::TooLong},
        {"", "", true, LeftOutReason::TooLong},
        {"Fran\0ce"sv, "Paris", false, LeftOutReason::ControlByte},
        {"France", "Par\0is"sv, false, LeftOutReason::ControlByte},
        {"France\r", "Paris", false, LeftOutReason::ControlByte},
        {"France", "Paris\r", false, LeftOutReason::ControlByte},
        {"", "Paris", false, LeftOutReason::EmptyQuestion},
        {" \t\n ", "Paris", false, LeftOutReason::EmptyQuestion},
        {"", "", false, LeftOutReason::EmptyQuestion},
        {"France", "", false, LeftOutReason::EmptyAnswer},
        {"France", "  \t", false, LeftOutReason::EmptyAnswer},
        {"What time?", "12:30", false, LeftOutReason::ColonInAnswer},
        {"Web", "http://x", false, LeftOutReason::ColonInAnswer},
        {"France", ":", false, LeftOutReason::ColonInAnswer},
        {"France", "Paris\nFrance", false, LeftOutReason::BreakInAnswer},
        {"France", "Paris\n", false, LeftOutReason::BreakInAnswer},
        {"France\nnote: capital", "Paris", false, LeftOutReason::ColonInQuestionLine},
        {"a\nb\nc:", "x", false, LeftOutReason::ColonInQuestionLine},
        {"a\n:", "x", false, LeftOutReason::ColonInQuestionLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " | " + std::string(c.answer));
        EXPECT_EQ(decks::leftOutReason(DeckEntry{c.question, c.answer, 1, c.tooLong}), c.reason);
    }
}

// Each byte that decides an entry's fate is found wherever it stands in a field of any length:
// across the sizes checked sixteen, eight, four and one byte at a time.
TEST(Decks, EveryByteThatMattersIsFoundAtEveryPlace) {
    const std::optional<LeftOutReason> held;
    const struct {
        char byte;
        std::optional<LeftOutReason> inQuestion, inAnswer;
        bool composes;
    } bytes[] = {
        {'\0', LeftOutReason::ControlByte, LeftOutReason::ControlByte, false},
        {'\r', LeftOutReason::ControlByte, LeftOutReason::ControlByte, false},
        {':', held, LeftOutReason::ColonInAnswer, false},
        {'\n', held, LeftOutReason::BreakInAnswer, false},
        {'\xCB', held, held, false}, // the lead byte just below the combining marks
        {'\xCC', held, held, true},
        {'\xFF', held, held, true},
        {'\x80', held, held, false},
    };
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& b : bytes) {
                std::string field(length, 'x');
                field[at] = b.byte;
                SCOPED_TRACE(std::to_string(length) + " bytes, byte " +
                             std::to_string(static_cast<unsigned char>(b.byte)) + " at " +
                             std::to_string(at));
                // A field of nothing but a line break is blank.
                const bool blank = length == 1 && b.byte == '\n';
                bool composes = !b.composes;
                EXPECT_EQ(decks::leftOutReason(DeckEntry{field, "a", 1}, &composes),
                          blank ? LeftOutReason::EmptyQuestion : b.inQuestion);
                if (!blank && !b.inQuestion) {
                    EXPECT_EQ(composes, b.composes);
                }
                composes = !b.composes;
                EXPECT_EQ(decks::leftOutReason(DeckEntry{"q", field, 1}, &composes),
                          blank ? LeftOutReason::EmptyAnswer : b.inAnswer);
                if (!blank && !b.inAnswer) {
                    EXPECT_EQ(composes, b.composes);
                }
            }
        }
    }
}

// The lines and question lines the sink notes as it writes are those that cutting its bytes
// afterwards finds, one way and both ways, with questions of several lines, blank lines inside
// them, composed characters and entries left out between.
TEST(Decks, TheLinesAsWrittenAreTheLinesAsCut) {
    const struct {
        const char* name;
        std::string csv;
    } cases[] = {
        {"one line each", "France,Paris\nItaly,Rome\n"},
        {"nothing held", "x,1:2\n"},
        {"questions of several lines",
         "\"Capital?\nOf France\",Paris\n\"a\n\nb\n\n\nc\",x\nItaly,Rome\n"},
        {"left out between", "a,b\n,empty\n\"q\nnote: no\",x\nc,12:30\nd,e"},
        {"decomposed accents", "Cafe\xCC\x81,e\xCC\x81te\xCC\x81\n\"Ve\xCC\x81lo\nbike\",x\n"},
        {"blanks around", "  a  ,\" b\n c \"\n\"\n q \n\",r\n"},
    };
    for (const auto& c : cases) {
        for (const bool bothWays : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bothWays ? ", both ways" : ""));
            decks::ImportOptions options;
            options.direction.bothWays = bothWays;
            decks::ImportedDeck deck = decks::importDeck(DeckKind::Csv, c.csv, "UTF-8", options);
            const std::string bytes = asString(deck.bytes);
            const LineTable cut = splitLines(bytes);
            ASSERT_EQ(deck.lines.size(), cut.size());
            for (std::size_t i = 0; i < cut.size(); ++i) {
                EXPECT_EQ(deck.lines[i].offset, cut[i].offset) << "line " << i;
                EXPECT_EQ(deck.lines[i].length, cut[i].length) << "line " << i;
            }
            QuestionIndex found;
            found.build(QuizText(std::string_view(bytes)));
            EXPECT_EQ(deck.questionLines, found.lines());
            EXPECT_EQ(deck.questionLines.size(), deck.held);
        }
    }
}

// Whatever byte begins and ends a field, in UTF-8 and in 8-bit sets with their no-break space
// at different bytes, the sink writes the field as trimBlanks trims it (or leaves the entry
// out for the byte that is left in).
TEST(Decks, EveryByteAtBothEndsOfAFieldIsTrimmedByTheOneRule) {
    for (const char* encoding : {"UTF-8", "ISO-8859-1", "KOI8-R", "CP1251"}) {
        const bool utf8 = std::string_view(encoding) == "UTF-8";
        const int noBreakSpace = utf8 ? -1 : decks::noBreakSpaceByte(encoding);
        for (int value = 0; value < 256; ++value) {
            const char b = static_cast<char>(value);
            SCOPED_TRACE(std::string(encoding) + ", byte " + std::to_string(value));
            const std::string question = std::string(1, b) + "Paris" + b;
            const std::string answer = std::string(1, b) + "France" + b;
            const std::string_view q = decks::trimBlanks(question, utf8, noBreakSpace);
            const std::string_view a = decks::trimBlanks(answer, utf8, noBreakSpace);
            decks::ImportedDeck deck;
            deck.encoding = encoding;
            decks::QuizLineSink sink(deck, false);
            sink.entry({question, answer, 1});
            const bool leftIn = q.find_first_of(std::string_view("\0\r", 2)) == q.npos &&
                                a.find_first_of(std::string_view("\0\r\n:", 4)) == a.npos;
            EXPECT_EQ(asString(deck.bytes),
                      leftIn ? std::string(a) + ":" + std::string(q) + "\n" : std::string())
                << "question [" << q << "], answer [" << a << "]";
        }
    }
}

TEST(Decks, TheSinkWritesQuizLinesAndCountsTheRest) {
    decks::ImportedDeck deck;
    decks::QuizLineSink sink(deck, true);
    sink.entry({"France", "Paris", 2});
    sink.entry({"What time?", "12:30", 3});
    sink.entry({"Capital of Italy?\nIts river: no", "Rome", 4});
    sink.entry({"Capital of Italy?\nOn the Tiber\n", "Rome", 6});
    sink.entry({"", "Oslo", 9});
    sink.entry({"x", "y", 10, true});
    sink.entry({"Germany", " Berlin", 12});
    // The blanks at both ends of a field are no part of it.
    EXPECT_EQ(asString(deck.bytes),
              "Paris:France\nRome:Capital of Italy?\nOn the Tiber\nBerlin:Germany\n");
    EXPECT_EQ(deck.entries, 7u);
    EXPECT_EQ(deck.held, 3u);
    EXPECT_EQ(deck.leftOutCount(), 4u);
    EXPECT_EQ(deck.sourceLines, (std::vector<std::size_t>{2, 6, 12}));
    ASSERT_EQ(deck.leftOut.size(), 4u);
    const std::pair<std::size_t, LeftOutReason> expected[] = {
        {3, LeftOutReason::ColonInAnswer},
        {4, LeftOutReason::ColonInQuestionLine},
        {9, LeftOutReason::EmptyQuestion},
        {10, LeftOutReason::TooLong},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(deck.leftOut[i].line, expected[i].first);
        EXPECT_EQ(deck.leftOut[i].reason, expected[i].second);
    }
    EXPECT_EQ(deck.leftOutBy[static_cast<std::size_t>(LeftOutReason::ColonInAnswer)], 1u);

    // The drill only counts: nothing per entry is kept.
    decks::ImportedDeck counted;
    decks::QuizLineSink counting(counted, false);
    counting.entry({"", "Oslo", 9});
    counting.entry({"France", "Paris", 2});
    EXPECT_TRUE(counted.leftOut.empty());
    EXPECT_TRUE(counted.sourceLines.empty());
    EXPECT_EQ(counted.leftOutCount(), 1u);
}

// CSV and TSV: UTF-8 when the whole file is (a byte-order mark aside), else the quiz files'
// 8-bit rule, which takes the locale's set when it types back and Windows-1252 otherwise.
TEST(Decks, EncodingOfDelimitedText) {
    // The literals are split after \xF1 because a hex escape takes in every hex digit that
    // follows, and the "a" would become part of it. The same byte leads to different sets: an
    // ASCII locale does not define 0xF1 and a UTF-8 locale names no 8-bit set, so both give
    // Windows-1252, while ISO-8859-2 is used as named. A byte-order mark does not settle the
    // matter: with 0xF1 after it, the file is still not UTF-8.
    const struct {
        const char* bytes;
        const char* locale;
        std::string expected;
    } cases[] = {
        {"France,Paris\n", "ANSI_X3.4-1968", kUtf8},
        {"", "ISO-8859-2", kUtf8},
        {"\xEF\xBB\xBF"
         "Espa\xC3\xB1"
         "a,Madrid\n",
         "ISO-8859-2", kUtf8},
        {"Espa\xF1"
         "a,Madrid\n",
         "ANSI_X3.4-1968", kWindows1252},
        {"Espa\xF1"
         "a,Madrid\n",
         "UTF-8", kWindows1252},
        {"Espa\xF1"
         "a,Madrid\n",
         "ISO-8859-2", "ISO-8859-2"},
        {"\xEF\xBB\xBF"
         "Espa\xF1"
         "a\n",
         "ISO-8859-2", "ISO-8859-2"},
        {"\xEF\xBB", "ANSI_X3.4-1968", kWindows1252}, // a mark cut short is no mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes) + " in " + c.locale);
        EXPECT_EQ(decks::delimitedEncoding(c.bytes, c.locale), c.expected);
    }
}

// A .txt that is not an export, and any name the decks do not claim, loads exactly as a quiz
// file always has: the same bytes, lines and encoding.
TEST(Decks, QuizFilesLoadAsEver) {
    const std::string quizzes[] = {
        "Capitals\nParis:Capital of France?\nRome:Capital of Italy?\n",
        "caf\xE9:coffee\r\nx:y",
        "a:b\nc\0d:e\n",
        "",
        "France,Paris\n", // a CSV's bytes in a .txt: no question, as ever
        "#html:true\n#separator:tab\nA\tB\n",
    };
    // Every text is tried under each suffix, since a .txt in either case also has its first line
    // examined for an export header, while the other names do not lead to a deck at all.
    for (const std::string& bytes : quizzes) {
        for (const char* suffix : {".txt", ".TXT", "", ".quiz"}) {
            SCOPED_TRACE(bytes + suffix);
            TempFile file(bytes, suffix);
            const decks::LoadedQuiz loaded = decks::loadQuizOrDeck(file.path(), "ISO-8859-2");
            // Loading the same file directly as quiz text gives the reference for the bytes, the
            // line count and the end of the text.
            const QuizText asEver = QuizText::load(file.path());
            EXPECT_FALSE(loaded.deck);
            EXPECT_EQ(loaded.text.bytes(), asEver.bytes());
            EXPECT_EQ(loaded.text.count(), asEver.count());
            EXPECT_EQ(loaded.text.textEnd(), asEver.textEnd());
            // The encoding is decided from the text up to textEnd only. The last argument tells
            // the rule whether the file has bytes beyond that point.
            EXPECT_EQ(loaded.encoding,
                      decideQuizEncoding(asEver.bytes().substr(0, asEver.textEnd()), "ISO-8859-2",
                                         asEver.textEnd() < asEver.bytes().size()));
        }
    }
}

// Each kind of deck, through the real readers, to the quiz lines and the encoding.
TEST(Decks, EachKindOpens) {
    const std::string kvtml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
        "<kvtml version=\"2.0\">\n"
        " <identifiers>\n"
        "  <identifier id=\"0\"><name>English</name></identifier>\n"
        "  <identifier id=\"1\"><name>French</name></identifier>\n"
        " </identifiers>\n"
        " <entries>\n"
        "  <entry id=\"0\">\n"
        "   <translation id=\"0\"><text>dog</text></translation>\n"
        "   <translation id=\"1\"><text>chien</text></translation>\n"
        "  </entry>\n"
        "  <entry id=\"1\">\n"
        "   <translation id=\"0\"><text>time</text></translation>\n"
        "   <translation id=\"1\"><text>l'heure: 12:00</text></translation>\n"
        "  </entry>\n"
        "  <entry id=\"2\">\n"
        "   <translation id=\"0\"><text>caf\xC3\xA9</text></translation>\n"
        "   <translation id=\"1\"><text>caf\xC3\xA9</text></translation>\n"
        "  </entry>\n"
        " </entries>\n"
        "</kvtml>\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* suffix;
        std::string quiz;
        std::string encoding;
        std::size_t entries;
        std::vector<std::size_t> lines;
    } cases[] = {
        {"KVTML", kvtml, ".kvtml", "chien:dog\ncaf\xC3\xA9:caf\xC3\xA9\n", kUtf8, 3, {9, 17}},
        {"comma CSV",
         "France,Paris\nItaly,Rome\n",
         ".csv",
         "Paris:France\nRome:Italy\n",
         kUtf8,
         2,
         {1, 2}},
        {"semicolon CSV, upper-case name",
         "France;Paris\nItaly;Rome\n",
         ".CSV",
         "Paris:France\nRome:Italy\n",
         kUtf8,
         2,
         {1, 2}},
        {"quoted CSV",
         "\"Capital of\nFrance\",\"Paris\"\n\"Say \"\"hi\"\"\",hello\n",
         ".csv",
         "Paris:Capital of\nFrance\nhello:Say \"hi\"\n",
         kUtf8,
         2,
         {1, 3}},
        {"8-bit CSV",
         "Espa\xF1"
         "a,Madrid\n",
         ".csv",
         "Madrid:Espa\xF1"
         "a\n",
         kWindows1252,
         1,
         {1}},
        {"TSV, commas kept",
         "France, the country\tParis\n",
         ".tsv",
         "Paris:France, the country\n",
         kUtf8,
         1,
         {1}},
        {"TAB", "France\tParis\n", ".tab", "Paris:France\n", kUtf8, 1, {1}},
        {"flash-card export",
         "#separator:tab\n#html:true\nFrance<br>Europe\tParis\n",
         ".txt",
         "Paris:France\nEurope\n",
         kUtf8,
         1,
         {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.bytes, c.suffix);
        // ANSI_X3.4-1968 is the C library's name for ASCII. With that locale, the 8-bit row has to
        // fall back to Windows-1252.
        decks::LoadedQuiz loaded =
            decks::loadQuizOrDeck(file.path(), "ANSI_X3.4-1968", decks::ImportOptions{true});
        // This must stop the test when it fails, because the lines below dereference loaded.deck.
        ASSERT_TRUE(loaded.deck);
        EXPECT_EQ(loaded.text.bytes(), c.quiz);
        EXPECT_EQ(loaded.encoding, c.encoding);
        EXPECT_EQ(loaded.deck->entries, c.entries);
        EXPECT_EQ(loaded.deck->sourceLines, c.lines);
    }
}

// A deck that is not what its name says: the reader's message and line, with the full name,
// and nothing loaded, as with any failed load.
TEST(Decks, AReaderErrorLoadsNothing) {
    const struct {
        const char* name;
        std::string bytes;
        const char* suffix;
        std::string message; // after "Cannot read NAME"
    } cases[] = {
        {"broken XML", "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n",
         ".kvtml", ", line 4: "},
        {"not KVTML", "Paris:Capital of France?\n", ".kvtml", ""},
        {"unbalanced quote", "France,Paris\n\"Italy,Rome\nSpain,Madrid\n", ".csv", ", line 2: "},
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
            // Only the start of the message is fixed; the size check below then makes sure that
            // the reader adds some explanation of its own after it.
            EXPECT_TRUE(e.message().starts_with("Cannot read " + file.path() + c.message))
                << e.message();
            EXPECT_GT(e.message().size(), ("Cannot read " + file.path() + c.message).size());
        }
        // After the failed load the drill is as empty as one that never opened a file: no lines,
        // no questions, no statuses, and UTF-8 as the encoding.
        EXPECT_EQ(w.drill.quizLines().count(), 0u);
        EXPECT_EQ(w.drill.questionIndex().count(), 0u);
        EXPECT_EQ(w.drill.lineStatusSize(), 0u);
        EXPECT_EQ(w.drill.quizEncoding(), kUtf8);
        EXPECT_TRUE(w.notice.shown.empty());
    }
}

TEST(Decks, TheErrorTextNamesTheLineWhenThereIsOne) {
    EXPECT_EQ(EDeckError::cannotRead("/d/a.csv", 7, "a quote is never closed").message(),
              "Cannot read /d/a.csv, line 7: a quote is never closed");
    EXPECT_EQ(EDeckError::cannotRead("/d/a.kvtml", 0, "no KVTML").message(),
              "Cannot read /d/a.kvtml: no KVTML");
}

// The notice: once the deck is open, once, and only when something was left out.
TEST(Decks, TheNoticeSaysWhatWasLeftOut) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> shown;
    } cases[] = {
        {"nothing left out", "France,Paris\nItaly,Rome\n", {}},
        {"one reason",
         "France,Paris\nTime,12:30\nItaly,Rome\nNoon,12:00\n",
         {"2 of 4 entries could not be drilled: an answer holds a colon. marbelin-check lists "
          "them."}},
        {"several reasons, in a fixed order",
         "Time,12:30\n,Oslo\nFrance,Paris\nx,\"a\nb\"\nOslo;Norway\n",
         {"3 of 5 entries could not be drilled: a row is not cut by the file's separator, but "
          "another separator would cut it; a question is empty; an answer holds a colon. "
          "marbelin-check lists them."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow w;
        w.open(c.bytes, ".csv");
        EXPECT_EQ(w.notice.shown, c.shown);
        // Shown before Start, and not again.
        w.drill.start();
        w.answer("Paris");
        EXPECT_EQ(w.notice.shown, c.shown);
    }
}

// The deck texts put their values in with messages::format: each in its place, as often as
// named, and a place with no value stays as it is.
TEST(Decks, FormatPutsEachValueInItsPlace) {
    EXPECT_EQ(messages::format("%2 then %1, %1", {"a", "b"}), "b then a, a");
    // With one value given, %3 has nothing to stand for, and "%x" and a lone "%" are not places,
    // so all of them are copied as they are.
    EXPECT_EQ(messages::format("%3 %x %", {"a"}), "%3 %x %");
}

// A deck drills as the quiz it became: first question, right and wrong answers.
TEST(Decks, ADeckDrills) {
    FakeWindow w;
    // The suffix sends the text through the CSV reader, which has to find out for itself that
    // semicolons separate the fields.
    w.start("France;Paris\nItaly;Rome\n", ".csv");
    EXPECT_EQ(w.drill.questionText(), "France");
    EXPECT_EQ(w.drill.expectedAnswer(), "Paris");
    w.answer("Paris");
    EXPECT_EQ(w.state().correct, 1);
    w.drill.next();
    EXPECT_EQ(w.drill.questionText(), "Italy");
    // A deck's answers are compared as strictly as a quiz's: "rome" is not "Rome", so the attempt
    // counts but the score stays at 1.
    w.answer("rome");
    EXPECT_EQ(w.state().attempted, 2);
    EXPECT_EQ(w.state().correct, 1);
}

} // namespace
} // namespace marbelin
