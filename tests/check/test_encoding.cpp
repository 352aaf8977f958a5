#include "encoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace marbelin::check {
namespace {

TEST(FirstInvalidByte, FindsTheFirstByteOutsideACharacter) {
    struct Case {
        std::string text;
        std::size_t expected;
    };
    const std::size_t none = std::string::npos;
    const Case cases[] = {
        {"", none},
        {"plain ASCII", none},
        {"caf\xC3\xA9", none},    // é
        {"\xE2\x82\xAC 5", none}, // the euro sign
        {"caf\xE9", 3},           // é in Latin-1
        {"ab\xC3", 2},            // a character cut short at the end
        {"\xC3(", 0},             // a lead byte followed by no continuation byte
        {"ok\x80", 2},            // a continuation byte on its own
        {"\xED\xA0\x80", 0},      // an encoded surrogate
        {"\xC0\xAF", 0},          // an overlong slash
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstInvalidByte(c.text), c.expected) << testing::PrintToString(c.text);
}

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
    const std::string more = "\u2026"; // the locale is UTF-8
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

TEST(Visible, ThreeDotsWhereTheLocaleHasNoEllipsis) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const std::string shown = visible("abcdef", true, 3);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(shown, "\"abc\"...");
}

TEST(EncodingName, NamesTheLocalesEncoding) {
    EXPECT_EQ(encodingName(), "UTF-8");
}

} // namespace
} // namespace marbelin::check
