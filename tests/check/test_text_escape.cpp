#include "engine/text_escape.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace marbelin {
namespace {

TEST(Visible, ShowsWhatWouldOtherwiseBeInvisible) {
    struct Case {
        std::string text;
        bool quoted;
        std::string expected;
    };
    const Case cases[] = {
        {"Paris", true, "\"Paris\""},
        {" Paris ", true, "\" Paris \""},
        {"", true, "\"\""},
        {"a\tb", false, "a\\tb"},
        {"say \"hi\" \\o/", true, "\"say \\\"hi\\\" \\\\o/\""},
        {"say \"hi\" \\o/", false, "say \"hi\" \\o/"},
        {"bell\x07", false, "bell\\x07"},
        {"del\x7F", false, "del\\x7F"},
        {"caf\xC3\xA9", true, "\"caf\xC3\xA9\""},
        {"caf\xE9!", true, "\"caf\\xE9!\""},
        {"\xEF\xBB\xBFParis", true, "\"\\xEF\\xBB\\xBFParis\""}, // byte-order mark
        {"a\xE2\x80\x8B"
         "b",
         false, "a\\xE2\\x80\\x8Bb"},      // zero-width space
        {"\xC2\x85", false, "\\xC2\\x85"}, // a control character of Unicode
    };
    for (const Case& c : cases)
        EXPECT_EQ(visible(c.text, c.quoted), c.expected) << testing::PrintToString(c.text);
}

TEST(Visible, QuotesAtMostItsWidthThenAnEllipsis) {
    struct Case {
        std::string text;
        bool quoted;
        std::size_t width;
        std::string expected;
    };
    const std::string more = "\u2026"; // in every locale; written out as the locale can show it
    const Case cases[] = {
        {"abcde", true, 5, "\"abcde\""},
        {"abcdef", true, 5, "\"abcde\"" + more},
        {"abcdef", false, 5, "abcde" + more},
        {"abc\xE9z", true, 5, "\"abc\"" + more},  // an escape is never cut in two
        {"ab\tcd", true, 5, "\"ab\\tc\"" + more}, // \t counts two
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true, 5,
         "\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\""},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true, 5,
         "\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\"" + more}, // é counts one
        {"", true, 0, "\"\""},
        {"a", true, 0, "\"\"" + more},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visible(c.text, c.quoted, c.width), c.expected)
            << testing::PrintToString(c.text) << " width " << c.width;
    }
}

TEST(Visible, AHugeFieldGivesAShortQuoteAndTheWholeTextWhenAsked) {
    const std::string huge(1 << 20, '\xE9');
    const std::string shown = visible(huge, true);
    // 20 escapes of four characters fill the width of 80.
    std::string expected = "\"";
    for (int i = 0; i < 20; ++i)
        expected += "\\xE9";
    EXPECT_EQ(shown, expected + "\"\u2026");
    EXPECT_EQ(visible(huge, false, kWholeText).size(), 4 * huge.size());
}

// The text is made the same in every locale; it is written in the locale's set, where each
// character the set lacks, the ellipsis among them, is escaped. The C locale's set is ASCII.
TEST(InLocaleCharset, EscapesEveryCharacterTheLocalesSetLacks) {
    const std::string text = visible("abcdef", true, 3) + " caf\xC3\xA9 \xF0\x9F\x98\x80 \xE9";
    EXPECT_EQ(text, "\"abc\"\u2026 caf\xC3\xA9 \xF0\x9F\x98\x80 \xE9");
    EXPECT_EQ(inLocaleCharset(text), text) << "the locale is UTF-8";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const std::string written = inLocaleCharset(text);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(written, "\"abc\"\\u2026 caf\\u00E9 \\U0001F600 \\xE9");
}

// Where escapes stand for characters the locale's set lacks, a backslash of the text is
// escaped too, so that no two texts print alike; in a UTF-8 locale an unquoted one stays as it is.
TEST(InLocaleCharset, EscapesABackslashWhereEscapesAreInUse) {
    struct Case {
        const char* text;
        bool quoted;
        const char* utf8;  // written in C.UTF-8
        const char* ascii; // written in C
    };
    const Case cases[] = {
        {"caf\\u00E9", false, "caf\\u00E9", "caf\\\\u00E9"},
        {"caf\xC3\xA9", false, "caf\xC3\xA9", "caf\\u00E9"},
        {"a\\x41", false, "a\\x41", "a\\\\x41"},
        {"C:\\quiz", true, "\"C:\\\\quiz\"", "\"C:\\\\quiz\""},
        {"\xE9\\", false, "\\xE9\\", "\\xE9\\\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inLocaleCharset(visible(c.text, c.quoted)), c.utf8) << c.text;
        ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
        const std::string written = inLocaleCharset(visible(c.text, c.quoted));
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        EXPECT_EQ(written, c.ascii) << c.text;
    }
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const std::string escaped = inLocaleCharset(visible("caf\\u00E9", false));
    const std::string letter = inLocaleCharset(visible("caf\xC3\xA9", false));
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_NE(escaped, letter);
}

// Quiz text in an 8-bit encoding is printed as UTF-8; bytes it does not define, controls and
// invisible characters are escaped as they are in UTF-8 text.
TEST(Visible, PrintsEightBitTextAsUtf8) {
    struct Case {
        const char* encoding;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"WINDOWS-1252", "caf\xE9 \x80", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {"WINDOWS-1252", "caf\x81", "\"caf\\x81\""},               // undefined
        {"WINDOWS-1252", "soft\xADhyphen", "\"soft\\xADhyphen\""}, // invisible
        {"WINDOWS-1252", "\x93quoted\x94", "\"\xE2\x80\x9Cquoted\xE2\x80\x9D\""},
        {"ISO-8859-1", "\x85", "\"\\x85\""}, // a control character here
        {"ISO-8859-2",
         "\xA3\xF3"
         "d\xBC",
         "\"\xC5\x81\xC3\xB3"
         "d\xC5\xBA\""},
    };
    for (const Case& c : cases) {
        TextCodec codec(c.encoding);
        EXPECT_EQ(visible(c.text, true, kQuoteWidth, &codec), c.expected)
            << c.encoding << " " << testing::PrintToString(c.text);
    }
    // Each character counts one towards the width, each escape four.
    TextCodec windows("WINDOWS-1252");
    EXPECT_EQ(visible("\xE9\xE9\xE9\x81", true, 6, &windows), "\"\xC3\xA9\xC3\xA9\xC3\xA9\"\u2026");
}

TEST(LocaleCharset, NamesTheLocalesEncoding) {
    EXPECT_EQ(localeCharset(), "UTF-8");
}

} // namespace
} // namespace marbelin
