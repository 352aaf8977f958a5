// The ASCII blanks cut from the ends of a name or a field, over every byte: only the bytes
// named count (a CR, a vertical tab, a form feed or a no-break space is text), and what lies
// between blanks stays.
#include "decks/blank_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace marbelin::decks;

namespace {

TEST(BlankText, OnlyTheNamedBytesAreBlanks) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        const std::string one(1, static_cast<char>(byte));
        const bool spaceOrTab = byte == ' ' || byte == '\t';
        const bool orLineFeed = spaceOrTab || byte == '\n';
        EXPECT_EQ(onlyBlanks(one, kSpacesAndTabs), spaceOrTab);
        EXPECT_EQ(onlyBlanks(one, kSpacesTabsAndLineFeeds), orLineFeed);
        const std::string around = " \t" + one + "x" + one + "\t ";
        EXPECT_EQ(withoutBlanksAtEnds(around, kSpacesAndTabs),
                  spaceOrTab ? std::string("x") : one + "x" + one);
        EXPECT_EQ(withoutBlanksAtEnds("\n" + around + "\n", kSpacesTabsAndLineFeeds),
                  orLineFeed ? std::string("x") : one + "x" + one);
    }
}

TEST(BlankText, TheEndsAloneAreCut) {
    struct Case {
        std::string_view text, cut;
        bool blank;
    };
    static constexpr Case kCases[] = {
        {"", "", true},        {" ", "", true},           {" \t \t", "", true},
        {"a", "a", false},     {"  a b  ", "a b", false}, {"\ta\t\tb\t", "a\t\tb", false},
        {"a\n", "a\n", false}, // a line feed is no blank of a header's value
        {"\r", "\r", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(withoutBlanksAtEnds(c.text, kSpacesAndTabs), c.cut);
        EXPECT_EQ(onlyBlanks(c.text, kSpacesAndTabs), c.blank);
    }
}

} // namespace
