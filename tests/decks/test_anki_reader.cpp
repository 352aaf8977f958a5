// The Anki reader over packages written in the test: by the Python writer in Anki's published
// table layouts, for every schema (the oldest alone, and the two newer beside the stub that
// asks to update Anki), and by the npm writer anki-apkg-export; then hostile packages.
#include "decks/anki_collection.h"
#include "decks/anki_reader.h"
#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "engine/deck_texts.h"

#include "anki_package.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace marbelin::decks;
namespace fs = std::filesystem;
using namespace marbelin::decks::test;

namespace {

struct Entry {
    std::string question;
    std::string answer;
    std::size_t note = 0;
    bool bothWays = false;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{note " << e.note << ": \"" << e.question << "\" / \"" << e.answer << "\""
              << (e.bothWays ? ", both ways" : "") << "}";
}

class Recording : public EntrySink {
  public:
    void entry(const DeckEntry& e) override {
        entries.push_back({std::string(e.question), std::string(e.answer), e.line, e.bothWays});
        tooLong = tooLong || e.tooLong;
    }
    std::vector<Entry> entries;
    bool tooLong = false;
};

// Note types as Anki ships them, and some of its users' own.
const std::vector<NoteType> kTypes = {
    {1, false, {"Front", "Back"}, {"{{Front}}"}},
    {2, false, {"Front", "Back"}, {"{{Front}}", "{{Back}}"}},
    {3,
     false,
     {"Front", "Back", "Add Reverse"},
     {"{{Front}}", "{{#Add Reverse}}{{Back}}{{/Add Reverse}}"}},
    {4, false, {"Front", "Back"}, {"{{Front}}\n\n{{type:Back}}"}},
    {5, true, {"Text", "Back Extra"}, {"{{cloze:Text}}"}},
    {6, true, {"Extra", "Text"}, {"{{cloze:Text}}"}},
    {7,
     false,
     {"Word", "Meaning", "Example"},
     {"{{Word}}", "{{Example}}", "{{Meaning}}<br>{{hint:Example}}"}},
    {8, false, {"Only"}, {"{{Only}}"}},
    {9, true, {"Occlusion", "Image"}, {"{{#Image}}{{cloze:Occlusion}}{{/Image}}"}},
};

struct NoteCase {
    const char* name;
    Note note;
    std::vector<Entry> expected; // note numbers filled in by their place
};

const NoteCase kNotes[] = {
    {"basic", {1, {"Hund", "dog"}}, {{"Hund", "dog"}}},
    {"HTML, a sound and an image dropped",
     {1, {"<b>der</b> Hund<br>[sound:hund.mp3]", "<img src=\"dog.png\">the <i>dog</i>"}},
     {{"der Hund", "the dog"}}},
    {"entities", {1, {"Katze &amp; Maus", "caf&#233;"}}, {{"Katze & Maus", "caf\xC3\xA9"}}},
    {"lines from blocks", {1, {"<div>eins</div><div>zwei</div>", "one"}}, {{"eins\nzwei", "one"}}},
    {"UTF-8", {1, {"\xE6\x97\xA5\xE6\x9C\xAC", "Japan"}}, {{"\xE6\x97\xA5\xE6\x9C\xAC", "Japan"}}},
    {"reverse card", {2, {"Katze", "cat"}}, {{"Katze", "cat", 0, true}}},
    {"optional reverse switched on", {3, {"Maus", "mouse", "y"}}, {{"Maus", "mouse", 0, true}}},
    {"optional reverse switched off", {3, {"Pferd", "horse", ""}}, {{"Pferd", "horse"}}},
    {"type-in card: one way", {4, {"Vogel", "bird"}}, {{"Vogel", "bird"}}},
    {"a reverse card that also asks another field",
     {7, {"Baum", "tree", "Der Baum ist hoch."}},
     {{"Baum", "tree", 0, true}}},
    {"one field only: no answer", {8, {"alone"}}, {{"alone", ""}}},
    {"cloze, two numbers",
     {5, {"{{c1::Paris}} is the capital of {{c2::France}}", "extra"}},
     {{"[...] is the capital of France", "Paris"}, {"Paris is the capital of [...]", "France"}}},
    {"cloze with hints, one number twice",
     {5, {"{{c1::Berlin::city}} lies on the {{c1::Spree::river}}", ""}},
     {{"[city] lies on the [river]", "Berlin, Spree"}}},
    {"cloze nested",
     {5, {"{{c1::Ottawa is in {{c2::Canada}}}}", ""}},
     {{"[...]", "Ottawa is in Canada"}, {"Ottawa is in [...]", "Canada"}}},
    {"cloze with markup inside",
     {5, {"<b>{{c1::H<sub>2</sub>O}}</b> is water&nbsp;[sound:w.mp3]", ""}},
     {{"[...] is water ", "H2O"}}}, // blanks at the ends are the sink's to trim
    {"cloze in the field its template names",
     {6, {"{{c1::not asked}}", "{{c1::Rome}} is old"}},
     {{"[...] is old", "Rome"}}},
    {"cloze without a deletion", {5, {"nothing hidden", ""}}, {{"nothing hidden", ""}}},
    {"image occlusion: nothing to type",
     {9, {"{{c1::image-occlusion:rect:left=.1:top=.2:width=.3:height=.1}}", "<img src=\"a.png\">"}},
     {{"", ""}}},
    {"missing note type: read as a standard note", {99, {"q", "a"}}, {{"q", "a"}}},
};

class AnkiSchemas : public ::testing::TestWithParam<const char*> {};

// Every case's note in one package per schema: the entries in the notes' order, each with its
// note's number, and never the stub.
TEST_P(AnkiSchemas, EveryNoteTypeAndNote) {
    std::vector<Note> notes;
    std::vector<Entry> expected;
    for (const NoteCase& c : kNotes) {
        notes.push_back(c.note);
        for (Entry e : c.expected) {
            e.note = notes.size();
            expected.push_back(e);
        }
    }
    const std::string bytes = package(GetParam(), kTypes, notes);
    Recording sink;
    const AnkiDeckInfo info = readAnkiPackage(bytes, sink);
    ASSERT_EQ(sink.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sink.entries[i], expected[i]) << "entry " << i;
    EXPECT_EQ(info.columnNames, (std::vector<std::string>{"Front", "Back"}));
}

// The column names come from the first note's type, and a cloze type names none.
TEST_P(AnkiSchemas, ColumnNamesOfTheFirstNote) {
    struct Case {
        int type;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{7, {"Word", "Meaning"}}, Case{5, {}}, Case{8, {}}}) {
        Recording sink;
        const AnkiDeckInfo info = readAnkiPackage(
            package(GetParam(), kTypes, {{c.type, {"a", "b"}}, {1, {"c", "d"}}}), sink);
        EXPECT_EQ(info.columnNames, c.names) << "type " << c.type;
    }
}

// Through the import, as the drill opens it: quiz lines, and what may be drilled both ways.
TEST_P(AnkiSchemas, ImportedAsQuizLines) {
    const std::string bytes =
        package(GetParam(), kTypes,
                {{1, {"Hund", "dog"}}, {2, {"Katze", "cat"}}, {5, {"{{c1::a}} b", ""}}});
    const ImportedDeck deck = importDeck(DeckKind::Anki, bytes, "UTF-8");
    EXPECT_EQ(std::string(deck.bytes.data(), deck.bytes.size()),
              "dog:Hund\ncat:Katze\na:[...] b\n");
    EXPECT_EQ(deck.encoding, "UTF-8");
    EXPECT_EQ(deck.held, 3u);
    EXPECT_EQ(deck.bothWays, 1u);
    EXPECT_EQ(deck.columnNames, (std::vector<std::string>{"Front", "Back"}));
}

// Each direction through the import: a standard note is asked the way chosen, both ways twice;
// a cloze note only ever as the text with its deletion hidden, once, whatever is chosen. The
// notes with a reverse card are counted, the notice says the choice once, and only where both
// ways was not chosen.
TEST_P(AnkiSchemas, EachDirectionAndClozeNotesOneWay) {
    const std::string bytes =
        package(GetParam(), kTypes,
                {{1, {"Hund", "dog"}}, {5, {"{{c1::a}} {{c2::b}}", ""}}, {2, {"Katze", "cat"}}});
    const std::string cloze = "a:[...] b\nb:a [...]\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string lines;
        std::size_t entries, bothWays;
    } cases[] = {
        {"first asked", {}, "dog:Hund\n" + cloze + "cat:Katze\n", 4, 1},
        {"second asked", {"--reverse"}, "Hund:dog\n" + cloze + "Katze:cat\n", 4, 1},
        {"first asked by number",
         {"--ask", "1", "--answer", "2"},
         "dog:Hund\n" + cloze + "cat:Katze\n",
         4,
         1},
        {"both ways",
         {"--both-ways"},
         "dog:Hund\n" + cloze + "cat:Katze\nHund:dog\nKatze:cat\n",
         6,
         2},
        {"both ways, second first",
         {"--reverse", "--both-ways"},
         "Hund:dog\n" + cloze + "Katze:cat\ndog:Hund\ncat:Katze\n",
         6,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportOptions options;
        EXPECT_TRUE(takeDirectionOptions(c.args, options.direction).empty());
        const ImportedDeck deck = importDeck(DeckKind::Anki, bytes, "UTF-8", options);
        EXPECT_EQ(std::string(deck.bytes.data(), deck.bytes.size()), c.lines);
        EXPECT_EQ(deck.entries, c.entries);
        EXPECT_EQ(deck.held, c.entries);
        EXPECT_EQ(deck.bothWays, c.bothWays);
        const std::string notice = deckNotice(deck);
        const bool told = notice.find("1 note has a reverse card") != notice.npos;
        EXPECT_EQ(told, !options.direction.bothWays) << notice;
    }
}

// The direction choice names the columns by the first note type's fields, the other way round
// as well.
TEST_P(AnkiSchemas, ChoicesNameTheFields) {
    const std::string bytes = package(GetParam(), kTypes, {{7, {"perro", "dog"}}});
    std::vector<std::string> labels;
    for (const DirectionChoice& choice :
         directionChoices(importDeck(DeckKind::Anki, bytes, "UTF-8")))
        labels.push_back(choice.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Ask Word, answer Meaning", "Ask Meaning, answer Word",
                                        "Both ways: Word and Meaning"}));
    ImportOptions reversed;
    reversed.direction.reverse = true;
    const ImportedDeck deck = importDeck(DeckKind::Anki, bytes, "UTF-8", reversed);
    EXPECT_EQ(deck.columnNames, (std::vector<std::string>{"Word", "Meaning"}));
    EXPECT_EQ(std::string(deck.bytes.data(), deck.bytes.size()), "perro:dog\n");
}

// A package of cloze notes only reads the same in every direction: no choice is offered. One
// standard note among them is enough for a choice.
TEST_P(AnkiSchemas, NoChoiceForClozeNotesOnly) {
    const struct {
        const char* name;
        std::vector<Note> notes;
        bool offered;
    } cases[] = {
        {"cloze notes only", {{5, {"{{c1::a}} b", ""}}, {6, {"", "{{c1::c}} d"}}}, false},
        {"a standard note among them", {{5, {"{{c1::a}} b", ""}}, {1, {"Hund", "dog"}}}, true},
        {"standard notes only", {{1, {"Hund", "dog"}}}, true},
        {"nothing held", {{1, {"Hund", ""}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedDeck deck =
            importDeck(DeckKind::Anki, package(GetParam(), kTypes, c.notes), "UTF-8");
        EXPECT_EQ(!directionChoices(deck).empty(), c.offered);
    }
}

INSTANTIATE_TEST_SUITE_P(Schema, AnkiSchemas, ::testing::Values("anki2", "anki21", "anki21b"));

// A zstd frame that declares no size reads the same as one that does.
TEST(AnkiCurrentSchema, FrameWithoutItsSize) {
    Recording sink;
    readAnkiPackage(package("anki21b", kTypes, {{1, {"q", "a"}}}, ",\"stream\":true"), sink);
    EXPECT_EQ(sink.entries, (std::vector<Entry>{{"q", "a", 1}}));
}

// Stubs in both older collections beside the current one: only the current one is read.
TEST(AnkiCurrentSchema, StubsInBothOlderCollections) {
    Recording sink;
    readAnkiPackage(package("anki21b", kTypes, {{1, {"q", "a"}}}, ",\"stub_anki21\":true"), sink);
    EXPECT_EQ(sink.entries, (std::vector<Entry>{{"q", "a", 1}}));
}

// A field longer than the reader collects marks its entry.
TEST(AnkiFields, LongFieldMarked) {
    for (const char* schema : {"anki2", "anki21b"}) {
        Recording sink;
        readAnkiPackage(package(schema, kTypes, {{1, {std::string(kLongestField + 1, 'x'), "a"}}}),
                        sink);
        ASSERT_EQ(sink.entries.size(), 1u) << schema;
        EXPECT_TRUE(sink.tooLong) << schema;
        EXPECT_EQ(sink.entries[0].question.size(), kLongestField) << schema;
    }
}

struct Hostile {
    const char* name;
    const char* schema;
    std::string extra;   // the writer's options: the damage done
    const char* pattern; // the message raised
    std::size_t limit = kLargestAnkiCollection;
};

const Hostile kHostile[] = {
    {"no collection", "anki21", ",\"damage\":\"no_collection\"",
     "the Anki package holds no collection"},
    {"meta says compressed, no compressed collection", "anki21b",
     ",\"damage\":\"meta_without_collection\"", "the Anki package holds no collection"},
    {"wrong page size", "anki2", ",\"damage\":\"wrong_page_size\"",
     "the Anki collection cannot be read: %1"},
    {"wrong page size, current schema", "anki21b", ",\"damage\":\"wrong_page_size\"",
     "the Anki collection cannot be read: %1"},
    {"a loop in its pages", "anki2", ",\"damage\":\"page_loop\"",
     "the Anki collection cannot be read: %1"},
    {"a loop in its pages, current schema", "anki21b", ",\"damage\":\"page_loop\"",
     "the Anki collection cannot be read: %1"},
    {"notes a view", "anki21", ",\"damage\":\"notes_view\"", "the Anki collection has no table %1"},
    {"notes a view, current schema", "anki21b", ",\"damage\":\"notes_view\"",
     "the Anki collection has no table %1"},
    {"notes a trigger", "anki2", ",\"damage\":\"notes_trigger\"",
     "the Anki collection has no table %1"},
    {"notes a virtual table", "anki2", ",\"damage\":\"notes_virtual\"",
     "the Anki collection has no table %1"},
    {"a schema that calls a function", "anki21", ",\"damage\":\"function_in_schema\"",
     "the Anki collection cannot be read: %1"},
    {"a schema that calls a function, current schema", "anki21b",
     ",\"damage\":\"function_in_schema\"", "the Anki collection cannot be read: %1"},
    {"zstd bomb with its size declared", "anki21b", ",\"damage\":\"bomb\",\"bomb_mb\":64",
     "the compressed collection unpacks to more than %1 MB", std::size_t{4} << 20},
    {"zstd bomb declaring no size", "anki21b",
     ",\"damage\":\"bomb\",\"bomb_mb\":64,\"stream\":true",
     "the compressed collection unpacks to more than %1 MB", std::size_t{4} << 20},
    {"zstd cut short", "anki21b", ",\"damage\":\"zstd_cut\"",
     "the compressed collection is damaged"},
    {"not compressed", "anki21b", ",\"damage\":\"not_zstd\"",
     "the collection is not compressed as a package says"},
};

class AnkiHostile : public ::testing::TestWithParam<Hostile> {};

// Each ends in its own error; a damage found part way (a loop in the pages) may come after some
// notes were handed on, and the import then raises too, so that nothing is loaded.
TEST_P(AnkiHostile, RefusedWithItsMessage) {
    const Hostile& c = GetParam();
    const std::string bytes = package(c.schema, kTypes, {{1, {"q", "a"}}}, c.extra);
    Recording sink;
    try {
        readAnkiPackage(bytes, sink, c.limit);
        ADD_FAILURE() << "read without an error: " << sink.entries.size() << " entries";
    } catch (const DeckFormatError& e) {
        EXPECT_STREQ(e.pattern(), c.pattern) << e.what();
    }
    if (c.limit == kLargestAnkiCollection) {
        EXPECT_THROW(importDeck(DeckKind::Anki, bytes, "UTF-8"), DeckFormatError);
    }
}

std::string hostileName(const ::testing::TestParamInfo<Hostile>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, AnkiHostile, ::testing::ValuesIn(kHostile), hostileName);

// Bytes that are no package at all, and a member that is no database.
TEST(AnkiHostileBytes, NotAPackageOrNotADatabase) {
    Recording sink;
    EXPECT_THROW(readAnkiPackage("this is text, not a package", sink), DeckFormatError);
    std::string text = "SQLite format 3";
    EXPECT_THROW(readAnkiCollection(text, sink), DeckFormatError);
    std::string empty;
    EXPECT_THROW(readAnkiCollection(empty, sink), DeckFormatError);
    EXPECT_TRUE(sink.entries.empty());
}

// A package written by another program: anki-apkg-export from the npm registry.
TEST(AnkiNpmWriter, ItsPackageReads) {
    Scratch scratch;
    std::ofstream(scratch.dir() / "cards.json")
        << "[[\"<div>der Hund</div>\",\"the dog\"],[\"Katze &amp; Maus\",\"cat and mouse\"],"
           "[\"\xE6\x97\xA5\xE6\x9C\xAC\",\"Japan<br>[sound:jp.mp3]\"]]";
    const std::string command = std::string("bash ") + NPM_ANKI_WRITER + " " + NPM_SCRATCH + " " +
                                (scratch.dir() / "cards.json").string() + " " +
                                (scratch.dir() / "npm.apkg").string();
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "anki-apkg-export cannot be installed from the npm registry here";
    ASSERT_EQ(status, 0);
    Recording sink;
    readAnkiPackage(readFile(scratch.dir() / "npm.apkg"), sink);
    EXPECT_EQ(sink.entries, (std::vector<Entry>{{"der Hund", "the dog", 1},
                                                {"Katze & Maus", "cat and mouse", 2},
                                                {"\xE6\x97\xA5\xE6\x9C\xAC", "Japan", 3}}));
}

} // namespace
