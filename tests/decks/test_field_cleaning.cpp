// The cleaning of a deck's fields alone: what counts as a blank at either end (and what does
// not), an answer's lines joined, NFC left to utf8proc only past U+02FF, and the table of names
// a header row is compared with.
#include "decks/column_words.h"
#include "decks/field_cleaning.h"
#include "decks/header_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace marbelin::decks;

namespace {

TEST(FieldCleaning, WhatIsTrimmedInUtf8) {
    const struct {
        const char* name;
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"nothing to trim", "le chat", "le chat"},
        {"inner blanks stay", " le \xC2\xA0 chat ", "le \xC2\xA0 chat"},
        {"every ASCII blank", " \t\n\r\v\fx \t\n\r\v\f", "x"},
        {"only blanks", " \xC2\xA0\xE3\x80\x80\t", ""},
        {"empty", "", ""},
        {"zero-width space is no blank", "\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},
        {"inverted exclamation mark, same lead byte as no-break space", "\xC2\xA1x\xC2\xA1",
         "\xC2\xA1x\xC2\xA1"},
        {"U+2010 hyphen, next to the spaces", "\xE2\x80\x90x\xE2\x80\x90",
         "\xE2\x80\x90x\xE2\x80\x90"},
        {"a no-break space cut short stays", "x\xC2", "x\xC2"},
        {"a continuation byte alone stays", "\xA0x\xA0", "\xA0x\xA0"},
        {"blank after a letter of three bytes", "\xE2\x82\xAC\xE2\x80\x83", "\xE2\x82\xAC"},
        {"byte-order mark inside stays",
         "a\xEF\xBB\xBF"
         "b",
         "a\xEF\xBB\xBF"
         "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimBlanks(c.text, true, -1), c.trimmed);
    }
}

// In an 8-bit set only the set's own no-break space byte is a blank beyond ASCII.
TEST(FieldCleaning, WhatIsTrimmedInAnEightBitSet) {
    for (int nbsp : {-1, 0xA0, 0x9A, 0xFF}) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            SCOPED_TRACE(std::to_string(nbsp) + " " + std::to_string(b));
            const std::string byte(1, static_cast<char>(b));
            const std::string text = byte + " x " + byte;
            EXPECT_EQ(trimBlanks(text, false, nbsp), b == nbsp ? "x" : text);
        }
    }
}

TEST(FieldCleaning, TheNoBreakSpaceOfEachSet) {
    const struct {
        const char* set;
        int byte;
    } cases[] = {
        {"WINDOWS-1252", 0xA0}, {"ISO-8859-1", 0xA0},   {"ISO-8859-2", 0xA0}, {"ISO-8859-5", 0xA0},
        {"ISO-8859-7", 0xA0},   {"WINDOWS-1251", 0xA0}, {"KOI8-R", 0x9A},     {"KOI8-U", 0x9A},
        {"CP866", 0xFF},        {"CP437", 0xFF},        {"MACINTOSH", 0xCA},  {"ISO-8859-11", 0xA0},
        {"UTF-8", -1},          {"NO-SUCH-SET", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(noBreakSpaceByte(c.set), c.byte);
    }
}

TEST(FieldCleaning, AnAnswerOnOneLine) {
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"bon", "bon"},
        {"bon\nbonne", "bon bonne"},
        {"bon \n bonne", "bon bonne"},
        {"bon\t\n\tbonne", "bon bonne"},
        {"bon\n\n\nbonne", "bon bonne"},
        {"a\nb\nc", "a b c"},
        {"\nbon", "bon"},
        {"bon\n", "bon"},
        {"\n", ""},
        {"bon \xC2\xA0\nbonne", "bon \xC2\xA0 bonne"}, // only blanks and tabs go with the break
    };
    std::string buffer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(answerOnOneLine(c.text, buffer), c.line);
    }
}

// NFC is utf8proc's; what is checked here is where it is skipped: below U+0300 nothing composes.
TEST(FieldCleaning, NfcIsSkippedOnlyBelowTheCombiningMarks) {
    const struct {
        const char* name;
        std::string text;
        std::string nfc;
        bool same; // the result is text itself, not the buffer
    } cases[] = {
        {"ASCII", "cafe", "cafe", true},
        {"Latin-1 letters", "caf\xC3\xA9", "caf\xC3\xA9", true},
        {"U+02FF", "\xCB\xBF", "\xCB\xBF", true},
        {"U+0300 after e", "e\xCC\x80", "\xC3\xA8", false},
        {"already NFC beyond U+0300", "\xD0\xB9", "\xD0\xB9", true},
        {"invalid UTF-8", "\xCC", "\xCC", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer;
        const std::string_view result = toNfc(c.text, buffer);
        EXPECT_EQ(result, c.nfc);
        EXPECT_EQ(result.data() == c.text.data(), c.same);
    }
}

// The skip looks at sixteen bytes at a time: a combining mark at every offset of a long field,
// the chunk's first byte to its last and the tail, is still composed.
TEST(FieldCleaning, NfcFindsACombiningMarkAtEveryOffset) {
    for (std::size_t at = 0; at <= 40; ++at) {
        SCOPED_TRACE(at);
        const std::string before(at, 'a'), after(40 - at, 'b');
        std::string buffer;
        EXPECT_EQ(toNfc(before + "e\xCC\x81" + after, buffer), before + "\xC3\xA9" + after);
        const std::string latin = before + "\xC3\xA9" + after;
        EXPECT_EQ(toNfc(latin, buffer).data(), latin.data());
    }
}

// The table holds every column word in English, is sorted and holds each name once, so that the
// binary search finds what is there.
TEST(ColumnNames, TheTableIsSortedAndHoldsTheEnglishWords) {
    const auto names = columnNameTable();
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end(), [](auto a, auto b) {
                    return !(a.folded < b.folded);
                }) == names.end());
    for (const char* word : kColumnWords) {
        const std::string_view english =
            std::string_view(word).substr(std::string_view(word).find('\004') + 1);
        SCOPED_TRACE(std::string(english));
        const ColumnName* found = findColumnName(english, true, "");
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->words & 1);
        std::string capitals(english);
        for (char& c : capitals)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_TRUE(isColumnName(" " + capitals + "\t", true, ""));
    }
}

TEST(ColumnNames, FieldsThatNameNoColumn) {
    const struct {
        const char* name;
        std::string field;
        bool utf8;
        const char* charset;
    } cases[] = {
        {"a word", "Hund", true, ""},
        {"blanks", "  ", true, ""},
        {"empty", "", true, ""},
        {"invalid UTF-8",
         "Fran\xE7"
         "ais",
         true, ""},
        {"a set iconv does not know", "Deutsch", false, "NO-SUCH-SET"},
        {"very long", std::string(300, 'a'), true, ""},
        {"a language with more after it", "English words", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(isColumnName(c.field, c.utf8, c.charset));
    }
    EXPECT_TRUE(isColumnName("Fran\xE7"
                             "ais",
                             false, "WINDOWS-1252"));
}

// Two fields head columns when both name languages, in any languages, or both are column words
// of one language.
TEST(ColumnNames, WhichPairsHeadColumns) {
    const struct {
        const char* first;
        const char* second;
        bool header;
    } cases[] = {
        {"English", "Deutsch", true},
        {"Deutsch", "Franz\xC3\xB6sisch", true},
        {"question", "answer", true},
        {"Wort",
         "\xC3\x9C"
         "bersetzung",
         true},
        {"Frage", "Antwort", true},
        {"word", "Wort", false},
        {"term", "Begriff", false},
        {"Deutsch", "Antwort", false},
        {"Hund", "Antwort", false},
        {"Frage", "Hund", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        EXPECT_EQ(namesColumns(c.first, c.second, true, ""), c.header);
    }
}

// Turkish writes the capital of i as İ and the small letter of I as ı, which Unicode's case
// folding does not undo: a Turkish row of column names, or of languages' names in Turkish,
// heads the columns in small letters, as written and in capitals, whatever the locale.
TEST(ColumnNames, TurkishNamesInEveryLetterCase) {
    if (!isColumnName("soru", true, ""))
        GTEST_SKIP() << "no Turkish catalogue";
    const struct {
        const char* first;
        const char* second;
        bool header;
    } cases[] = {
        {"soru", "yan\xC4\xB1t", true},
        {"Soru", "Yan\xC4\xB1t", true},
        {"SORU", "YANIT", true},
        {"\xC4\xB0"
         "fade",
         "Anlam", true},
        {"\xC4\xB0"
         "FADE",
         "ANLAM", true},
        {"TER\xC4\xB0M", "TANIM", true},
        {"Terim", "Tan\xC4\xB1m", true},
        {"\xC3\x96N Y\xC3\x9CZ", "ARKA Y\xC3\x9CZ", true},
        {"YABANCI D\xC4\xB0L", "ANA D\xC4\xB0L", true},
        {"\xC4\xB0ngilizce", "Almanca", true},
        {"\xC4\xB0NG\xC4\xB0L\xC4\xB0ZCE", "FRANSIZCA", true},
        {"SORU", "KED\xC4\xB0", false},
        {"SORU", "answer", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        EXPECT_EQ(namesColumns(c.first, c.second, true, ""), c.header);
    }
}

} // namespace
