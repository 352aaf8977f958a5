// The learner's choice of direction: the options as the command line gives them, the quiz
// lines a deck of each format becomes in each direction, the entries left out one way and held
// the other, the options that do not fit a file, and the choices the window offers.
#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "engine/errors.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace marbelin {
namespace {

using decks::DeckKind;
using decks::Direction;
using decks::DirectionRequest;
using Args = std::vector<std::string>;

std::string asString(const QuizBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

DirectionRequest requestOf(const Args& args) {
    DirectionRequest request;
    const Args rest = decks::takeDirectionOptions(args, request);
    EXPECT_TRUE(rest.empty());
    return request;
}

decks::ImportedDeck imported(DeckKind kind, const std::string& bytes, const Args& args) {
    decks::ImportOptions options;
    options.direction = requestOf(args);
    return decks::importDeck(kind, bytes, "UTF-8", options);
}

const std::string kCsv = "a1,b1,c1\na2,b2,c2\n";
const std::string kTsv = "a1\tb1\tc1\na2\tb2\tc2\n";
// A flash-card export whose first column is no field of the card.
const std::string kExport = "#separator:Semicolon\n#guid column:1\ng1;a1;b1;c1\ng2;a2;b2;c2\n";

const std::string kKvtmlTwo = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
<identifiers>
 <identifier id="0"><name>English</name><locale>en</locale></identifier>
 <identifier id="1"><name>Deutsch</name><locale>de</locale></identifier>
</identifiers>
<entries>
 <entry id="0"><translation id="0"><text>a1</text></translation><translation id="1"><text>b1</text></translation></entry>
 <entry id="1"><translation id="1"><text>b2</text></translation><translation id="0"><text>a2</text></translation></entry>
</entries>
</kvtml>
)";

const std::string kKvtmlThree = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
<identifiers>
 <identifier id="en"><name>English</name><locale>en</locale></identifier>
 <identifier id="de"><name>Deutsch</name><locale>de</locale></identifier>
 <identifier id="fr"><locale>fr</locale></identifier>
</identifiers>
<entries>
 <entry id="0"><translation id="en"><text>a1</text></translation><translation id="de"><text>b1</text></translation><translation id="fr"><text>c1</text></translation></entry>
 <entry id="1"><translation id="fr"><text>c2</text></translation><translation id="en"><text>a2</text></translation><translation id="de"><text>b2</text></translation></entry>
</entries>
</kvtml>
)";

const std::string kKvtmlOne = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
<identifiers><identifier id="0"><name>Deutsch</name><locale>de</locale></identifier></identifiers>
<entries>
 <entry id="0"><translation id="0"><text>b1</text><comment>a1</comment></translation></entry>
 <entry id="1"><translation id="0"><comment>a2</comment><text>b2</text></translation></entry>
</entries>
</kvtml>
)";

const std::string kKvtmlOld = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml><e><o>a1</o><t>b1</t></e><e><o>a2</o><t>b2</t></e></kvtml>
)";

// Every file holds the entries (a1, b1, c1) and (a2, b2, c2), or their first two columns, so
// that one table of expected lines serves every format.
TEST(Direction, EachOptionOnEachFormat) {
    const struct {
        const char* format;
        DeckKind kind;
        const std::string& bytes;
        bool third; // has the third column
    } formats[] = {
        {"csv", DeckKind::Csv, kCsv, true},
        {"tsv", DeckKind::Tsv, kTsv, true},
        {"export", DeckKind::FlashCard, kExport, true},
        {"kvtml 2", DeckKind::Kvtml, kKvtmlTwo, false},
        {"kvtml 3", DeckKind::Kvtml, kKvtmlThree, true},
        {"kvtml 1", DeckKind::Kvtml, kKvtmlOne, false},
        {"kvtml 1.x", DeckKind::Kvtml, kKvtmlOld, false},
    };
    const struct {
        Args args;
        bool third;
        const char* lines;
        Direction direction;
    } cases[] = {
        {{}, false, "b1:a1\nb2:a2\n", {0, 1, false}},
        {{"--reverse"}, false, "a1:b1\na2:b2\n", {1, 0, false}},
        {{"--both-ways"}, false, "b1:a1\nb2:a2\na1:b1\na2:b2\n", {0, 1, true}},
        {{"--reverse", "--both-ways"}, false, "a1:b1\na2:b2\nb1:a1\nb2:a2\n", {1, 0, true}},
        {{"--both-ways", "--reverse"}, false, "a1:b1\na2:b2\nb1:a1\nb2:a2\n", {1, 0, true}},
        {{"--ask", "2", "--answer", "1"}, false, "a1:b1\na2:b2\n", {1, 0, false}},
        {{"--answer=2", "--ask=1"}, false, "b1:a1\nb2:a2\n", {0, 1, false}},
        {{"--ask", "3", "--answer", "1"}, true, "a1:c1\na2:c2\n", {2, 0, false}},
        {{"--ask", "1", "--answer", "3"}, true, "c1:a1\nc2:a2\n", {0, 2, false}},
        {{"--ask", "2", "--answer", "3", "--both-ways"},
         true,
         "c1:b1\nc2:b2\nb1:c1\nb2:c2\n",
         {1, 2, true}},
    };
    for (const auto& f : formats)
        for (const auto& c : cases) {
            if (c.third && !f.third)
                continue;
            std::string trace = std::string(f.format) + ":";
            for (const auto& a : c.args)
                trace += " " + a;
            SCOPED_TRACE(trace);
            const decks::ImportedDeck deck = imported(f.kind, f.bytes, c.args);
            EXPECT_EQ(asString(deck.bytes), c.lines);
            EXPECT_EQ(deck.direction, c.direction);
            EXPECT_EQ(deck.held, c.direction.bothWays ? 4u : 2u);
            EXPECT_EQ(deck.leftOutCount(), 0u);
        }
}

// A cloze note of an export is asked as the text with its deletion hidden in every direction,
// and once with both ways; the other notes turn round as ever. A direction without the first
// field reads the note's other fields as any row's.
TEST(Direction, ClozeNotesOfAnExportOneWay) {
    const std::string bytes = "#separator:tab\n#html:true\n"
                              "{{c1::Paris}} is in {{c2::France}}\textra\tmore\nHund\tdog\tx\n";
    const std::string cloze = "Paris:[...] is in France\nFrance:Paris is in [...]\n";
    const struct {
        Args args;
        std::string lines;
        std::size_t held;
    } cases[] = {
        {{}, cloze + "dog:Hund\n", 3},
        {{"--reverse"}, cloze + "Hund:dog\n", 3},
        {{"--ask", "3", "--answer", "1"}, cloze + "Hund:x\n", 3},
        {{"--both-ways"}, cloze + "dog:Hund\nHund:dog\n", 4},
        {{"--reverse", "--both-ways"}, cloze + "Hund:dog\ndog:Hund\n", 4},
        {{"--ask", "2", "--answer", "3"}, "more:extra\nx:dog\n", 2},
        {{"--ask", "2", "--answer", "3", "--both-ways"},
         "more:extra\nx:dog\nextra:more\ndog:x\n",
         4},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& a : c.args)
            trace += " " + a;
        SCOPED_TRACE(trace);
        const decks::ImportedDeck deck = imported(DeckKind::FlashCard, bytes, c.args);
        EXPECT_EQ(asString(deck.bytes), c.lines);
        EXPECT_EQ(deck.held, c.held);
        EXPECT_EQ(deck.leftOutCount(), 0u);
    }
}

// A KVTML file's languages are named by their name or their locale (in any case), as well as by
// number; a one-language file's name and locale name its word.
TEST(Direction, KvtmlLanguagesByNameAndLocale) {
    const struct {
        const std::string& bytes;
        Args args;
        const char* lines;
    } cases[] = {
        {kKvtmlThree, {"--ask", "Deutsch", "--answer", "English"}, "a1:b1\na2:b2\n"},
        {kKvtmlThree, {"--ask", "fr", "--answer", "de"}, "b1:c1\nb2:c2\n"},
        {kKvtmlThree, {"--ask", "FR", "--answer", "EN"}, "a1:c1\na2:c2\n"},
        {kKvtmlThree, {"--ask", "en", "--answer", "3"}, "c1:a1\nc2:a2\n"},
        {kKvtmlTwo, {"--ask", "de", "--answer", "English"}, "a1:b1\na2:b2\n"},
        {kKvtmlOne, {"--ask", "Deutsch", "--answer", "1"}, "a1:b1\na2:b2\n"},
        {kKvtmlOne, {"--ask", "1", "--answer", "de"}, "b1:a1\nb2:a2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        EXPECT_EQ(asString(imported(DeckKind::Kvtml, c.bytes, c.args).bytes), c.lines);
    }
}

// Each way has its own left-out check: an answer with a colon is a fine question.
TEST(Direction, AnEntryHeldOneWayAndLeftOutTheOther) {
    const struct {
        DeckKind kind;
        std::string bytes;
    } files[] = {
        {DeckKind::Csv, "Paris,\"capital: France\"\nRome,\n"},
        {DeckKind::Kvtml,
         R"(<kvtml version="2.0"><identifiers><identifier id="0"/>)"
         R"(<identifier id="1"/></identifiers><entries>)"
         R"(<entry><translation id="0"><text>Paris</text></translation>)"
         R"(<translation id="1"><text>capital: France</text></translation></entry>)"
         R"(<entry><translation id="0"><text>Rome</text></translation></entry>)"
         R"(</entries></kvtml>)"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.bytes);
        decks::ImportOptions options(true);
        options.direction.bothWays = true;
        const decks::ImportedDeck deck = decks::importDeck(f.kind, f.bytes, "UTF-8", options);
        // One way: "capital: France" answers (left out), "" answers Rome (left out). The other:
        // Paris answers the question with a colon; Rome has no question.
        EXPECT_EQ(asString(deck.bytes), "Paris:capital: France\n");
        EXPECT_EQ(deck.entries, 4u);
        EXPECT_EQ(deck.held, 1u);
        using R = decks::LeftOutReason;
        ASSERT_EQ(deck.leftOut.size(), 3u);
        EXPECT_EQ(deck.leftOut[0].reason, R::ColonInAnswer);
        EXPECT_EQ(deck.leftOut[1].reason, R::EmptyAnswer);
        EXPECT_EQ(deck.leftOut[2].reason, R::EmptyQuestion);
        EXPECT_EQ(deck.leftOut[0].line, deck.sourceLines[0]);
    }
}

TEST(Direction, OptionsThatAreMalformed) {
    const struct {
        Args args;
        const char* message;
    } cases[] = {
        {{"--ask"}, "--ask needs a column: a number from 1, or a language of a KVTML file"},
        {{"--answer"}, "--answer needs a column: a number from 1, or a language of a KVTML file"},
        {{"--ask=", "--answer", "1"},
         "--ask needs a column: a number from 1, or a language of a KVTML file"},
        {{"--ask", "1"},
         "--ask and --answer go together: name the column asked and the column answered"},
        {{"--answer", "1"},
         "--ask and --answer go together: name the column asked and the column answered"},
        {{"--reverse", "--reverse"}, "--reverse is given twice"},
        {{"--both-ways", "--both-ways"}, "--both-ways is given twice"},
        {{"--ask", "1", "--ask", "2", "--answer", "1"}, "--ask is given twice"},
        {{"--reverse", "--ask", "1", "--answer", "2"}, "--reverse cannot be combined with --ask"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DirectionRequest request;
        try {
            decks::takeDirectionOptions(c.args, request);
            ADD_FAILURE() << "accepted";
        } catch (const decks::EDirectionError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

// What is not a direction option passes through in its order; after "--" nothing is one.
TEST(Direction, OtherArgumentsPassThrough) {
    DirectionRequest request;
    const Args rest = decks::takeDirectionOptions(
        {"-q", "--reverse", "deck.csv", "--askx", "--", "--both-ways"}, request);
    EXPECT_EQ(rest, (Args{"-q", "deck.csv", "--askx", "--", "--both-ways"}));
    EXPECT_TRUE(request.reverse);
    EXPECT_FALSE(request.bothWays);
}

// A direction that does not fit the file: nothing is opened, and the message names the file.
TEST(Direction, OptionsThatDoNotFitTheFile) {
    const struct {
        const char* suffix;
        std::string bytes;
        Args args;
        const char* problem;
    } cases[] = {
        {".csv", "a,b\n", {"--ask", "3", "--answer", "1"}, "the file has no column 3: it has 2"},
        {".csv", "a,b,c\n", {"--ask", "1", "--answer", "4"}, "the file has no column 4: it has 3"},
        {".tsv",
         "a\tb\n",
         {"--ask", "de", "--answer", "1"},
         "de is no column number: the columns of this file are numbered from 1"},
        {".csv",
         "a,b\n",
         {"--ask", "2", "--answer", "2"},
         "column 2 cannot be both asked and answered"},
        {".kvtml",
         kKvtmlThree,
         {"--ask", "it", "--answer", "1"},
         "the file has no language called it"},
        {".kvtml",
         kKvtmlThree,
         {"--ask", "4", "--answer", "1"},
         "the file has no column 4: it has 3"},
        {".kvtml",
         kKvtmlThree,
         {"--ask", "en", "--answer", "English"},
         "column en cannot be both asked and answered"},
        {".kvtml",
         kKvtmlOld,
         {"--ask", "1", "--answer", "3"},
         "the file has no column 3: it has 2"},
        {".kvtml",
         kKvtmlOne,
         {"--ask", "Deutsch", "--answer", "de"},
         "column Deutsch cannot be both asked and answered"},
        {".txt",
         "Paris:Capital of France?\n",
         {"--reverse"},
         "a quiz file asks its questions one way: the direction options are for decks"},
        {".txt",
         "Paris:Capital of France?\n",
         {"--both-ways"},
         "a quiz file asks its questions one way: the direction options are for decks"},
        {".txt",
         "Paris:Capital of France?\n",
         {"--ask", "1", "--answer", "2"},
         "a quiz file asks its questions one way: the direction options are for decks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const test::TempFile file(c.bytes, c.suffix);
        decks::ImportOptions options;
        options.direction = requestOf(c.args);
        try {
            decks::loadQuizOrDeck(file.path(), "UTF-8", options);
            ADD_FAILURE() << "opened";
        } catch (const EDeckError& e) {
            EXPECT_EQ(e.message(), "Cannot read " + file.path() + ": " + c.problem);
        }
    }
}

TEST(Direction, ChoicesNameTheColumnsAsTheFileDoes) {
    auto labels = [](const decks::ImportedDeck& deck) {
        std::vector<std::string> out;
        for (const auto& choice : decks::directionChoices(deck))
            out.push_back(choice.label);
        return out;
    };
    EXPECT_EQ(labels(imported(DeckKind::Csv, kCsv, {})),
              (Args{"Ask column 1, answer column 2", "Ask column 2, answer column 1",
                    "Both ways: column 1 and column 2"}));
    // The deck's own direction is offered even where the others are not.
    EXPECT_EQ(labels(imported(DeckKind::Csv, kCsv, {"--ask", "3", "--answer", "1"})),
              (Args{"Ask column 1, answer column 2", "Ask column 2, answer column 1",
                    "Both ways: column 1 and column 2", "Ask column 3, answer column 1"}));
    EXPECT_EQ(labels(imported(DeckKind::Kvtml, kKvtmlThree, {})),
              (Args{"Ask English, answer Deutsch", "Ask Deutsch, answer English",
                    "Both ways: English and Deutsch", "Ask English, answer fr",
                    "Ask fr, answer English", "Both ways: English and fr", "Ask Deutsch, answer fr",
                    "Ask fr, answer Deutsch", "Both ways: Deutsch and fr"}));
    EXPECT_EQ(labels(imported(DeckKind::Kvtml, kKvtmlOne, {})),
              (Args{"Ask the comment, answer Deutsch", "Ask Deutsch, answer the comment",
                    "Both ways: the comment and Deutsch"}));
    // Each choice reads the deck as its label says.
    const decks::ImportedDeck three = imported(DeckKind::Kvtml, kKvtmlThree, {});
    const auto choices = decks::directionChoices(three);
    decks::ImportOptions options;
    options.direction = decks::requestFor(choices[4].direction);
    EXPECT_EQ(asString(decks::importDeck(DeckKind::Kvtml, kKvtmlThree, "UTF-8", options).bytes),
              "a1:c1\na2:c2\n");
}

} // namespace
} // namespace marbelin

namespace marbelin {
namespace {

// The drill with the direction choice in its window: offered once a deck is open, read at
// Start, hidden then; never for a quiz file.
struct ChoosingWindow : test::FakeWindow {
    test::FakeChoice choice;
    Drill choosing;
    ChoosingWindow() : choosing(withChoice()) {}
    Controls withChoice() {
        Controls c = controls();
        c.direction = &choice;
        return c;
    }
    void open(const test::TempFile& file) {
        Open.name = file.path();
        choosing.openQuiz();
    }
    std::string lines() const { return std::string(choosing.quizLines().bytes()); }
};

const std::string kAnimals = "Hund,chien\nKatze,\"chat: le\"\n";
const std::string kLeftOutOne =
    "1 of 2 entries could not be drilled: an answer holds a colon. marbelin-check lists them.";

TEST(DirectionChoice, StartDrillsTheDirectionChosen) {
    const struct {
        std::size_t chosen;
        const char* lines;
        const char* firstQuestion;
        std::vector<std::string> noticesAtStart;
    } cases[] = {
        {0, "chien:Hund\n", "Hund", {}},
        // Nothing left out: nothing to tell.
        {1, "Hund:chien\nKatze:chat: le\n", "chien", {}},
        // Left out as at opening, for the same reason: told once is enough.
        {2, "chien:Hund\nHund:chien\nKatze:chat: le\n", "Hund", {}},
    };
    const test::TempFile file(kAnimals, ".csv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ChoosingWindow w;
        w.open(file);
        EXPECT_TRUE(w.choice.visible);
        EXPECT_EQ(w.choice.texts,
                  (Args{"Ask column 1, answer column 2", "Ask column 2, answer column 1",
                        "Both ways: column 1 and column 2"}));
        EXPECT_EQ(w.choice.chosenIndex, 0u);
        EXPECT_EQ(w.notice.shown, (Args{kLeftOutOne}));
        w.choice.chosenIndex = c.chosen;
        w.notice.shown.clear();
        w.choosing.start();
        EXPECT_FALSE(w.choice.visible);
        EXPECT_EQ(w.lines(), c.lines);
        EXPECT_EQ(w.Question.lines, (Args{c.firstQuestion}));
        EXPECT_EQ(w.notice.shown, c.noticesAtStart);
        const std::string lines = c.lines;
        EXPECT_EQ(w.choosing.questionIndex().count(),
                  static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')));
    }
}

// A direction that leaves out what the opened one did not is told at Start.
TEST(DirectionChoice, StartTellsWhatTheChosenDirectionLeavesOut) {
    const test::TempFile file("Hund,chien\n\"chat: le\",Katze\n", ".csv");
    ChoosingWindow w;
    w.open(file);
    EXPECT_TRUE(w.notice.shown.empty());
    w.choice.chosenIndex = 1;
    w.choosing.start();
    EXPECT_EQ(w.lines(), "Hund:chien\n");
    EXPECT_EQ(w.notice.shown, (Args{kLeftOutOne}));
    // The drill goes on in that direction: the answer is the first column.
    w.Ans.value = "Hund";
    w.choosing.answer();
    EXPECT_EQ(w.choosing.quizState().correct, 1);
}

// The command line's direction is the one offered as chosen; a quiz file offers none.
TEST(DirectionChoice, TheOpenedDirectionIsChosenAndAQuizFileHasNone) {
    const test::TempFile deck(kAnimals, ".csv");
    ChoosingWindow reversed;
    DirectionRequest request;
    request.reverse = true;
    reversed.choosing.setDirection(request);
    reversed.open(deck);
    EXPECT_EQ(reversed.choice.chosenIndex, 1u);
    EXPECT_EQ(reversed.lines(), "Hund:chien\nKatze:chat: le\n");

    const test::TempFile quiz("Paris:Capital of France?\n", ".txt");
    ChoosingWindow plain;
    plain.open(quiz);
    EXPECT_FALSE(plain.choice.visible);
    EXPECT_TRUE(plain.choice.texts.empty());
    plain.choosing.start();
    EXPECT_EQ(plain.Question.lines, (Args{"Capital of France?"}));
}

} // namespace
} // namespace marbelin
