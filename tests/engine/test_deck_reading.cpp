// How decks are read, over every format: the blanks at both ends of a field, an answer's lines,
// NFC, header rows in any language, UTF-16 and UTF-32 text, tab-separated exports, a row that
// another separator would cut, and the notice when nothing can be drilled.
#include "charmaps.h"
#include "engine/deck_import.h"
#include "engine/deck_texts.h"
#include "engine/errors.h"
#include "engine/text_encoding.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace marbelin {
namespace {

using decks::DeckKind;
using decks::LeftOutReason;
using test::FakeWindow;
using test::TempFile;

// bytes in encoding (an iconv name), from UTF-8.
std::string encoded(const std::string& utf8, const char* encoding) {
    const TextCodec codec(encoding);
    const auto bytes = codec.fromUtf8(utf8);
    EXPECT_TRUE(bytes) << encoding;
    return bytes.value_or("");
}

decks::LoadedQuiz load(const std::string& bytes, const std::string& suffix,
                       const std::string& localeCharset = "ANSI_X3.4-1968") {
    TempFile file(bytes, suffix);
    return decks::loadQuizOrDeck(file.path(), localeCharset, decks::ImportOptions{true});
}

// One deck format: its file name's suffix and how it writes entries. Fields are given as the
// format holds them (a CSV field quoted where it needs it, KVTML's text escaped).
struct Format {
    const char* name;
    const char* suffix;
    std::function<std::string(const std::vector<std::pair<std::string, std::string>>&)> write;
    bool separatorIsTab = false; // a tab in a field would cut it
    bool html = false;           // the format's fields are HTML
    bool quotes = true;          // a field in quotes may hold line breaks
    bool colons = true;          // a field may hold a colon
};

std::string kvtml(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
                      "<identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers>\n"
                      "<entries>\n";
    int id = 0;
    for (const auto& [question, answer] : entries)
        out += "<entry id=\"" + std::to_string(id++) + "\"><translation id=\"0\"><text>" +
               question + "</text></translation><translation id=\"1\"><text>" + answer +
               "</text></translation></entry>\n";
    return out + "</entries>\n</kvtml>\n";
}

std::function<std::string(const std::vector<std::pair<std::string, std::string>>&)>
rows(const std::string& head, const std::string& separator, const char* encoding = nullptr,
     const std::string& bom = "") {
    return [=](const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string out = head;
        for (const auto& [question, answer] : entries)
            out += question + separator + answer + "\r\n";
        return encoding ? bom + encoded(out, encoding) : out;
    };
}

const std::vector<Format>& formats() {
    static const std::vector<Format> kFormats = {
        {"comma CSV", ".csv", rows("", ",")},
        {"semicolon CSV", ".csv", rows("", ";")},
        {"TSV", ".tsv", rows("", "\t"), true},
        {"TAB", ".tab", rows("", "\t"), true},
        {"flash-card export", ".txt", rows("#separator:tab\n#html:true\n", "\t"), true, true},
        {"flash-card export without HTML", ".txt", rows("#separator:Semicolon\n", ";")},
        // Told by its lines, none of which holds a colon.
        {"tab-separated .txt", ".txt", rows("", "\t"), true, true, false, false},
        {"UTF-16LE text", ".txt", rows("", "\t", "UTF-16LE", "\xFF\xFE"), true},
        {"UTF-16BE CSV", ".csv", rows("", ",", "UTF-16BE", "\xFE\xFF"), false},
        {"UTF-32LE TSV", ".tsv", rows("", "\t", "UTF-32LE", std::string("\xFF\xFE\0\0", 4)), true},
        {"KVTML", ".kvtml", kvtml, false, false, false},
    };
    return kFormats;
}

// Every kind of blank at each end of the question and of the answer, in every format: none of
// it is part of the field. The second entry, without blanks, shows that nothing else moved.
TEST(DeckReading, BlanksAtBothEndsAreRemovedInEveryFormat) {
    struct Blank {
        const char* name;
        std::string text;
        bool inTabFormat = true; // false: a tab, which separates those fields
        bool onlyHtml = false;   // HTML markup, which only an HTML format renders
        bool quoted = false;     // a line break, which a CSV or TSV field needs quotes for
    };
    const Blank blanks[] = {
        {"space", " "},
        {"spaces", "   "},
        {"tab", "\t", false},
        {"no-break space", "\xC2\xA0"},
        {"en quad", "\xE2\x80\x80"},
        {"em space", "\xE2\x80\x83"},
        {"thin space", "\xE2\x80\x89"},
        {"hair space", "\xE2\x80\x8A"},
        {"narrow no-break space", "\xE2\x80\xAF"},
        {"medium mathematical space", "\xE2\x81\x9F"},
        {"ideographic space", "\xE3\x80\x80"},
        {"ogham space mark", "\xE1\x9A\x80"},
        {"line separator", "\xE2\x80\xA8"},
        {"paragraph separator", "\xE2\x80\xA9"},
        {"zero-width no-break space", "\xEF\xBB\xBF"},
        {"a space and a no-break space", " \xC2\xA0 "},
        {"&nbsp;", "&nbsp;", true, true},
        {"&#160;", "&#160;", true, true},
        {"<br>", "<br>", true, true},
        {"a blank before a sound", " [sound:a.mp3]", true, true},
        {"line break", "\n", true, false, true},
        {"CR LF", "\r\n", true, false, true},
    };
    enum Where { QuestionStart, QuestionEnd, AnswerStart, AnswerEnd, Everywhere };
    for (const Format& format : formats()) {
        for (const Blank& blank : blanks) {
            if ((format.separatorIsTab && !blank.inTabFormat) || (blank.onlyHtml && !format.html) ||
                (!format.colons && blank.text.find(':') != std::string::npos))
                continue;
            for (int where = QuestionStart; where <= Everywhere; ++where) {
                SCOPED_TRACE(std::string(format.name) + ", " + blank.name + ", place " +
                             std::to_string(where));
                auto at = [&](int place) { return where == place || where == Everywhere; };
                std::string question = (at(QuestionStart) ? blank.text : "") + "France" +
                                       (at(QuestionEnd) ? blank.text : "");
                std::string answer = (at(AnswerStart) ? blank.text : "") + "Paris" +
                                     (at(AnswerEnd) ? blank.text : "");
                if (blank.quoted && format.quotes) {
                    question = "\"" + question + "\"";
                    answer = "\"" + answer + "\"";
                } else if (blank.quoted && std::string(format.suffix) != ".kvtml") {
                    continue;
                }
                const decks::LoadedQuiz loaded =
                    load(format.write({{question, answer}, {"Italy", "Rome"}}), format.suffix);
                ASSERT_TRUE(loaded.deck);
                EXPECT_EQ(loaded.text.bytes(), "Paris:France\nRome:Italy\n");
                EXPECT_EQ(loaded.deck->held, 2u);
            }
        }
    }
}

// The byte that is a no-break space in each 8-bit set the locale can name is a blank at both
// ends of a field, and only that byte: every other byte the set defines stays.
TEST(DeckReading, EachEightBitSetsNoBreakSpaceIsABlank) {
    const std::vector<std::string> sets = test::charmapSetNames();
    if (sets.empty())
        GTEST_SKIP() << test::kCharmapFolder << " is missing: tools/setup.sh installs locales";
    std::size_t tried = 0;
    for (const std::string& set : sets) {
        if (!isEightBitCharset(set) || !roundTripsBytes(set))
            continue;
        SCOPED_TRACE(set);
        const TextCodec codec(set);
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::string shown = codec.toUtf8(byte);
            if (shown.empty() || codec.fromUtf8(shown) != byte)
                continue; // a byte the set leaves undefined
            SCOPED_TRACE(b);
            // The byte at both ends of both fields; before "Fr" it is never UTF-8.
            const std::string csv = byte + "Fr" + byte + "," + byte + "Paris" + byte + "\n";
            const decks::ImportedDeck deck = decks::importDeck(DeckKind::Csv, csv, set);
            ASSERT_EQ(deck.encoding, set);
            const std::string bytes(deck.bytes.begin(), deck.bytes.end());
            if (shown == "\xC2\xA0")
                EXPECT_EQ(bytes, "Paris:Fr\n");
            else
                EXPECT_EQ(bytes, byte + "Paris" + byte + ":" + byte + "Fr" + byte + "\n");
            ++tried;
        }
    }
    EXPECT_GT(tried, 0u);
}

// Inside an answer a line break becomes one blank; inside a question it stays a question line.
TEST(DeckReading, AnAnswersLinesBecomeOneLine) {
    const struct {
        const char* name;
        std::string deck;
        const char* suffix;
        std::string quiz;
    } cases[] = {
        {"quoted CSV", "gut,\"bon\nbonne\"\n", ".csv", "bon bonne:gut\n"},
        {"CR LF in quotes", "gut,\"bon\r\nbonne\"\n", ".csv", "bon bonne:gut\n"},
        {"blanks around the break", "gut,\"bon \n\t bonne\"\n", ".csv", "bon bonne:gut\n"},
        {"empty lines between", "gut,\"bon\n\n\nbonne\"\n", ".csv", "bon bonne:gut\n"},
        {"three lines", "x,\"a\nb\nc\"\n", ".csv", "a b c:x\n"},
        {"HTML <br>", "#separator:tab\n#html:true\ngut\tbon<br>bonne\n", ".txt", "bon bonne:gut\n"},
        {"HTML blocks", "#separator:tab\n#html:true\ngut\t<div>bon</div><div>bonne</div>\n", ".txt",
         "bon bonne:gut\n"},
        {"tab-separated export", "gut\tbon<br>bonne\n", ".txt", "bon bonne:gut\n"},
        {"KVTML", kvtml({{"gut", "bon\nbonne"}}), ".kvtml", "bon bonne:gut\n"},
        {"a question keeps its lines", "\"Capital\nof France\",Paris\n", ".csv",
         "Paris:Capital\nof France\n"},
        {"both", "\"a\nb\",\"c\nd\"\n", ".csv", "c d:a\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const decks::LoadedQuiz loaded = load(c.deck, c.suffix);
        ASSERT_TRUE(loaded.deck);
        EXPECT_EQ(loaded.text.bytes(), c.quiz);
        EXPECT_EQ(loaded.deck->leftOutCount(), 0u);
    }
}

// Every field in NFC: decomposed accents are composed, composed text stays as it is.
TEST(DeckReading, FieldsAreComposed) {
    const struct {
        const char* name;
        std::string field;
        std::string composed;
    } cases[] = {
        {"e and a combining acute",
         "caf"
         "e\xCC\x81",
         "caf\xC3\xA9"},
        {"already composed", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"two marks in canonical order", "a\xCC\xA3\xCC\x82", "\xE1\xBA\xAD"},
        {"two marks out of order", "a\xCC\x82\xCC\xA3", "\xE1\xBA\xAD"},
        {"A and a combining ring", "A\xCC\x8A", "\xC3\x85"},
        {"the angstrom sign", "\xE2\x84\xAB", "\xC3\x85"},
        {"Hangul jamo", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", "\xED\x95\x9C"},
        {"Cyrillic short i decomposed", "\xD0\xB8\xCC\x86", "\xD0\xB9"},
        {"a mark with nothing to compose with", "x\xCC\x81", "x\xCC\x81"},
        {"the last letter below the combining marks", "\xCB\xBF", "\xCB\xBF"},
        {"ASCII", "cafe", "cafe"},
    };
    for (const Format& format : formats()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ", " + c.name);
            const decks::LoadedQuiz loaded =
                load(format.write({{c.field, c.field}}), format.suffix);
            ASSERT_TRUE(loaded.deck);
            EXPECT_EQ(loaded.text.bytes(), c.composed + ":" + c.composed + "\n");
        }
    }
}

// What a keyboard types is right against a deck written with decomposed accents.
TEST(DeckReading, AComposedAnswerIsRightAgainstADecomposedDeck) {
    FakeWindow w;
    w.start("coffee,cafe\xCC\x81\n", ".csv");
    w.answer("caf\xC3\xA9");
    EXPECT_EQ(w.state().correct, 1);
}

// A first row of languages' names or column words, in any language, names the columns.
TEST(DeckReading, HeaderRowsInAnyLanguage) {
    const struct {
        const char* row;
        bool header;
    } cases[] = {
        {"Deutsch;Franz\xC3\xB6sisch", true},
        {"English,French", true},
        {"Wort;\xC3\x9C"
         "bersetzung",
         true},
        {"Front\tBack", true},
        {"Frage;Antwort", true},
        {"FRAGE;ANTWORT", true},
        {"Question,Answer", true},
        {" term , definition ", true},
        {"Fran\xC3\xA7"
         "ais;Anglais",
         true},
        {"Espa\xC3\xB1ol;Ingl\xC3\xA9s", true},
        {"Italiano;Tedesco", true},
        {"Nederlands;Engels", true},
        {"Polski;Angielski", true},
        {"\xC4\x8C"
         "e\xC5\xA1tina;N\xC4\x9Bm\xC4\x8Dina",
         true},
        {"Portugu\xC3\xAAs;Ingl\xC3\xAAs", true},
        {"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9;"
         "\xD0\x90\xD0\xBD\xD0\xB3\xD0\xBB\xD0\xB8\xD0\xB9\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
         true},
        {"\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE;\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0"
         "\xBE\xD0\xB4",
         true},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E,\xE8\x8B\xB1\xE8\xAA\x9E", true},
        {"Deutsch;Franzo\xCC\x88sisch", true}, // decomposed, as NFC makes it
        {"Hund;le chien", false},
        {"France;Paris", false},
        {"Deutsch;le chien", false},
        {"dog;Deutsch", false},
        {"Frage;", false},
        {"question", false},
        {"Deutschland;Frankreich", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The second row is cut as the first, so that both agree on the separator.
        const std::string row = c.row;
        const char separator = row.find('\t') != row.npos  ? '\t'
                               : row.find(';') != row.npos ? ';'
                               : row.find(',') != row.npos ? ','
                                                           : ';';
        const std::string second = std::string("Katze") + separator + "le chat\n";
        const decks::LoadedQuiz loaded = load(std::string(c.row) + "\n" + second, ".csv");
        ASSERT_TRUE(loaded.deck);
        if (c.header) {
            EXPECT_EQ(loaded.text.bytes(), "le chat:Katze\n");
            EXPECT_EQ(loaded.deck->headerRow, c.row);
            ASSERT_EQ(loaded.deck->columnNames.size(), 2u);
            EXPECT_EQ(loaded.deck->entries, 1u);
        } else {
            EXPECT_TRUE(loaded.deck->headerRow.empty());
            EXPECT_TRUE(loaded.deck->columnNames.empty());
            EXPECT_EQ(loaded.deck->entries, 2u);
        }
    }
}

// In an 8-bit deck the header row is compared once made UTF-8, and quoted in UTF-8; the names
// stay in the deck's encoding.
TEST(DeckReading, HeaderRowsOfEightBitDecks) {
    const struct {
        const char* set;
        std::string row;
        std::string first, second;
    } cases[] = {
        {"WINDOWS-1252", "Deutsch;Franz\xC3\xB6sisch", "Deutsch", "Franz\xC3\xB6sisch"},
        {"ISO-8859-2",
         "\xC4\x8C"
         "e\xC5\xA1tina;N\xC4\x9Bm\xC4\x8Dina",
         "\xC4\x8C"
         "e\xC5\xA1tina",
         "N\xC4\x9Bm\xC4\x8Dina"},
        {"KOI8-R",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9;\xD0\x9D\xD0\xB5\xD0\xBC\xD0"
         "\xB5\xD1\x86\xD0\xBA\xD0\xB8\xD0\xB9",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
         "\xD0\x9D\xD0\xB5\xD0\xBC\xD0\xB5\xD1\x86\xD0\xBA\xD0\xB8\xD0\xB9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const std::string bytes = encoded(c.row + "\ndog;chien\n", c.set);
        const decks::ImportedDeck deck = decks::importDeck(DeckKind::Csv, bytes, c.set);
        ASSERT_EQ(deck.encoding, c.set);
        EXPECT_EQ(deck.entries, 1u);
        EXPECT_EQ(deck.headerRow, c.row);
        EXPECT_EQ(deck.columnNames,
                  (std::vector<std::string>{encoded(c.first, c.set), encoded(c.second, c.set)}));
    }
}

// Every byte-order mark of UTF-16 and UTF-32, in either byte order, on every delimited name:
// the text is read as the UTF-8 it stands for; a .txt with one is tab-separated.
TEST(DeckReading, UnicodeTextBehindEveryByteOrderMark) {
    const struct {
        const char* encoding;
        std::string mark;
    } marks[] = {
        {"UTF-16LE", "\xFF\xFE"},
        {"UTF-16BE", "\xFE\xFF"},
        {"UTF-32LE", std::string("\xFF\xFE\0\0", 4)},
        {"UTF-32BE", std::string("\0\0\xFE\xFF", 4)},
    };
    const std::string text = "Deutsch\tFranz\xC3\xB6sisch\r\nHund\tle chien \r\n"
                             "gr\xC3\xBC\xC3\x9F"
                             "en\tsaluer\r\n\xF0\x9F\x90\xB1\tchat\r\n";
    for (const auto& mark : marks) {
        for (const char* suffix : {".csv", ".tsv", ".tab", ".txt", ".TXT"}) {
            SCOPED_TRACE(std::string(mark.encoding) + " " + suffix);
            const std::string bytes = mark.mark + encoded(text, mark.encoding);
            EXPECT_EQ(decks::kindOfTxt(bytes), DeckKind::Tsv);
            const decks::LoadedQuiz loaded = load(bytes, suffix);
            ASSERT_TRUE(loaded.deck);
            EXPECT_EQ(loaded.encoding, kUtf8);
            EXPECT_EQ(loaded.text.bytes(), "le chien:Hund\nsaluer:gr\xC3\xBC\xC3\x9F"
                                           "en\nchat:\xF0\x9F\x90\xB1\n");
            EXPECT_EQ(loaded.deck->headerRow, "Deutsch\tFranz\xC3\xB6sisch");
            EXPECT_EQ(loaded.deck->sourceLines, (std::vector<std::size_t>{2, 3, 4}));
        }
    }
}

// Text that is not what its mark says is a reader error at the line where it goes wrong.
TEST(DeckReading, BrokenUnicodeTextIsAReaderError) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t line;
    } cases[] = {
        {"a unit cut short",
         std::string("\xFF\xFE"
                     "a\0\t\0b\0\n\0c",
                     11),
         2},
        {"a lone surrogate",
         std::string("\xFF\xFE"
                     "a\0\t\0b\0\n\0\x00\xD8x\0",
                     14),
         2},
        {"UTF-32 beyond U+10FFFF", std::string("\0\0\xFE\xFF\0\x11\0\0", 8), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.bytes, ".csv");
        try {
            decks::loadQuizOrDeck(file.path(), "UTF-8");
            ADD_FAILURE() << "no error";
        } catch (const EDeckError& e) {
            EXPECT_NE(e.message().find(", line " + std::to_string(c.line) +
                                       ": the text is not "
                                       "valid UTF-"),
                      std::string::npos)
                << e.message();
        }
    }
}

// Which .txt files are decks: an export's header in any case, Unicode text, tab-separated text
// without a colon. Every other .txt stays a quiz file.
TEST(DeckReading, WhichTxtFilesAreDecks) {
    using std::string_literals::operator""s;
    const struct {
        const char* name;
        std::string bytes;
        DeckKind kind;
    } cases[] = {
        {"export header", "#separator:tab\na\tb\n", DeckKind::FlashCard},
        {"export header in capitals", "#SEPARATOR:Tab\na\tb\n", DeckKind::FlashCard},
        {"UTF-16LE", "\xFF\xFEH\0\t\0"s, DeckKind::Tsv},
        {"UTF-16BE", "\xFE\xFF\0H\0\t"s, DeckKind::Tsv},
        {"UTF-32LE", "\xFF\xFE\0\0H\0\0\0"s, DeckKind::Tsv},
        {"UTF-32BE", "\0\0\xFE\xFF\0\0\0H"s, DeckKind::Tsv},
        {"a quiz that begins with FF FE and a colon", "\xFF\xFE:\xFF\n"s, DeckKind::Quiz},
        {"tab-separated lines", "der Hund\tle chien\ngut\tbon\n", DeckKind::TabExport},
        {"CR LF, blank lines among them", "a\tb\r\n\r\n  \nc\td\r\n", DeckKind::TabExport},
        {"no final line break", "a\tb", DeckKind::TabExport},
        {"a line without a tab", "a\tb\nc\n", DeckKind::Quiz},
        {"a colon in a later line", "a\tb\nc\td:e\n", DeckKind::Quiz},
        {"a quiz with tabs", "Paris:Capital\tof France\n", DeckKind::Quiz},
        {"no tab at all", "just text\n", DeckKind::Quiz},
        {"blank lines only", "\n\n \n", DeckKind::Quiz},
        {"empty", "", DeckKind::Quiz},
        {"a UTF-8 mark and tabs",
         "\xEF\xBB\xBF"
         "a\tb\n",
         DeckKind::TabExport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decks::kindOfTxt(c.bytes), c.kind);
    }
}

// A row of one field that another separator would have cut is left out for that reason.
TEST(DeckReading, ARowAnotherSeparatorWouldCutSaysSo) {
    const struct {
        const char* name;
        std::string deck;
        const char* suffix;
        std::vector<LeftOutReason> reasons;
    } cases[] = {
        {"semicolon row in a comma file",
         "a,b\nc,d\ne;f\n",
         ".csv",
         {LeftOutReason::OtherSeparator}},
        {"tab row in a comma file", "a,b\nc,d\ne\tf\n", ".csv", {LeftOutReason::OtherSeparator}},
        {"comma row in a TSV", "a\tb\nc,d\n", ".tsv", {LeftOutReason::OtherSeparator}},
        {"semicolon row in an export",
         "#separator:tab\na\tb\nc;d\n",
         ".txt",
         {LeftOutReason::OtherSeparator}},
        {"comma row in a semicolon file",
         "a;b\nc;d\ne,f\n",
         ".csv",
         {LeftOutReason::OtherSeparator}},
        {"a row of one field and no separator",
         "a,b\nc,d\ne\n",
         ".csv",
         {LeftOutReason::EmptyAnswer}},
        {"two fields, the other separator inside one", "a;x,b\nc,d\n", ".csv", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const decks::LoadedQuiz loaded = load(c.deck, c.suffix);
        ASSERT_TRUE(loaded.deck);
        std::vector<LeftOutReason> reasons;
        for (const decks::LeftOutEntry& entry : loaded.deck->leftOut)
            reasons.push_back(entry.reason);
        EXPECT_EQ(reasons, c.reasons);
    }
}

// The notice once a deck is open: the header row quoted, and a deck with nothing to drill says
// so and why.
TEST(DeckReading, TheNoticeSaysHowTheDeckWasRead) {
    const struct {
        const char* name;
        std::string deck;
        const char* suffix;
        std::vector<std::string> shown;
    } cases[] = {
        {"a header row and entries",
         "Front,Back\ndog,chien\n",
         ".csv",
         {"The first row, \"Front,Back\", was taken for the names of the columns."}},
        {"a header row alone",
         "Deutsch;Franz\xC3\xB6sisch\n",
         ".csv",
         {"The first row, \"Deutsch;Franz\xC3\xB6sisch\", was taken for the names of the "
          "columns. Nothing to drill: the deck holds only the row of column names."}},
        {"a tab in the header row",
         "Front\tBack\n",
         ".tsv",
         {"The first row, \"Front\\tBack\", was taken for the names of the columns. Nothing to "
          "drill: the deck holds only the row of column names."}},
        {"blank lines only", "\n  \n,\n", ".csv", {"Nothing to drill: the deck holds no entries."}},
        {"an empty file", "", ".tsv", {"Nothing to drill: the deck holds no entries."}},
        {"a KVTML file without entries",
         kvtml({}),
         ".kvtml",
         {"Nothing to drill: the deck holds no entries."}},
        {"a header row, every entry left out",
         "question,answer\nTime,12:30\n",
         ".csv",
         {"The first row, \"question,answer\", was taken for the names of the columns. 1 of 1 "
          "entries could not be drilled: an answer holds a colon. marbelin-check lists them."}},
        {"entries, no header", "dog,chien\n", ".csv", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow w;
        w.open(c.deck, c.suffix);
        EXPECT_EQ(w.notice.shown, c.shown);
    }
}

// Debian's vocabulary files, every one: no question line and no answer of what they drill begins
// or ends with a blank, and all of it is NFC.
TEST(DeckReading, DebiansVocabularyFilesDrillCleanFields) {
    namespace fs = std::filesystem;
    const fs::path folder = "/usr/share/apps/kvtml";
    if (!fs::is_directory(folder))
        GTEST_SKIP() << folder << " is missing: tools/setup.sh installs kdeedu-kvtml-data";
    std::size_t files = 0, lines = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".kvtml")
            continue;
        SCOPED_TRACE(entry.path().string());
        decks::LoadedQuiz loaded;
        try {
            loaded = decks::loadQuizOrDeck(entry.path().string(), "UTF-8");
        } catch (const EDeckError&) {
            continue; // the files that are not what their name says, as KvtmlData counts them
        }
        ++files;
        const std::string_view text = loaded.text.bytes();
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t end = std::min(text.find('\n', pos), text.size());
            const std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            const std::size_t colon = line.find(':');
            for (std::string_view part :
                 {line.substr(0, colon), colon == line.npos ? line : line.substr(colon + 1)}) {
                EXPECT_EQ(decks::trimBlanks(part, true, -1), part) << line;
                std::string buffer;
                EXPECT_EQ(decks::toNfc(part, buffer), part) << line;
            }
            ++lines;
        }
    }
    EXPECT_GT(files, 300u);
    EXPECT_GT(lines, files); // most files drill many lines, some none
}

} // namespace
} // namespace marbelin
