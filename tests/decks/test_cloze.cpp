// Cloze deletions over a table of fields: every card of each, hints, repeated and nested
// numbers, and markup that only looks like a deletion.
#include "decks/cloze.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace marbelin::decks;

namespace {

// The defaulted comparison covers all three members, so comparing two vectors checks the numbers
// and their order as well as the texts.
struct Card {
    unsigned number;
    std::string question;
    std::string answer;
    bool operator==(const Card&) const = default;
};

// GoogleTest finds this when a comparison fails and prints the cards readably instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Card& c) {
    return os << "{c" << c.number << ": \"" << c.question << "\" / \"" << c.answer << "\"}";
}

// An empty expected list says that the text holds no deletion. The name also becomes part of the
// test's name through caseName, so two cases must still differ once their punctuation is replaced.
struct Case {
    const char* name;
    std::string text;
    std::vector<Card> expected;
};

// The first "}}" closes the innermost open deletion. That is why {{c1::{a}}} answers "{a" and
// leaves one brace after the [...]. In the nested cases, a card for the inner number shows the
// outer text without its braces or hint, while a card for the outer number hides the inner text
// and gives it back in the answer.
const Case kCases[] = {
    {"none", "no deletion here", {}},
    {"empty", "", {}},
    {"one", "{{c1::Paris}} is in France", {{1, "[...] is in France", "Paris"}}},
    {"two numbers, the other shown whole",
     "{{c1::Paris}} is in {{c2::France}}",
     {{1, "[...] is in France", "Paris"}, {2, "Paris is in [...]", "France"}}},
    {"numbers ascending whatever the order",
     "{{c3::c}} {{c1::a}} {{c2::b}}",
     {{1, "c [...] b", "a"}, {2, "c a [...]", "b"}, {3, "[...] a b", "c"}}},
    {"a number used twice: both hidden, both answered",
     "{{c1::Berlin}} lies on the {{c1::Spree}}",
     {{1, "[...] lies on the [...]", "Berlin, Spree"}}},
    {"hint", "{{c1::Berlin::a city}} is big", {{1, "[a city] is big", "Berlin"}}},
    {"hint on one of two",
     "{{c1::Berlin::city}} on the {{c2::Spree}}",
     {{1, "[city] on the Spree", "Berlin"}, {2, "Berlin on the [...]", "Spree"}}},
    {"the first :: starts the hint", "{{c1::a::b::c}}", {{1, "[b::c]", "a"}}},
    {"an empty hint", "{{c1::a::}}", {{1, "[]", "a"}}},
    {"nested",
     "{{c1::Ottawa is in {{c2::Canada}}}}",
     {{1, "[...]", "Ottawa is in Canada"}, {2, "Ottawa is in [...]", "Canada"}}},
    {"nested, the inner hint its own",
     "{{c1::x {{c2::y::inner}} z::outer}}",
     {{1, "[outer]", "x y z"}, {2, "x [inner] z", "y"}}},
    {"nested in a hint-less outer with text after",
     "A {{c2::b {{c1::c}} d}} E",
     {{1, "A b [...] d E", "c"}, {2, "A [...] E", "b c d"}}},
    {"HTML kept as written for the renderer",
     "<b>{{c1::H<sub>2</sub>O}}</b>",
     {{1, "<b>[...]</b>", "H<sub>2</sub>O"}}},
    {"capital C", "{{C1::a}} b", {{1, "[...] b", "a"}}},
    {"several digits", "{{c12::a}}", {{12, "[...]", "a"}}},
    {"c0 is no deletion", "{{c0::a}}", {}},
    {"no number is no deletion", "{{c::a}}", {}},
    {"one colon is no deletion", "{{c1:a}}", {}},
    {"seven digits is no deletion", "{{c1234567::a}}", {}},
    {"unclosed is text", "{{c1::a and more", {}},
    {"unclosed outer, closed inner", "{{c1::a {{c2::b}} c", {{2, "{{c1::a [...] c", "b"}}},
    {"a stray closing is text", "a}} {{c1::b}} c}}", {{1, "a}} [...] c}}", "b"}}},
    {"an empty deletion", "x{{c1::}}y", {{1, "x[...]y", ""}}},
    {"braces inside", "{{c1::{a}}}", {{1, "[...]}", "{a"}}},
    {"UTF-8 around it",
     "\xE6\x97\xA5\xE6\x9C\xAC {{c1::\xE6\x9D\xB1\xE4\xBA\xAC}}",
     {{1, "\xE6\x97\xA5\xE6\x9C\xAC [...]", "\xE6\x9D\xB1\xE4\xBA\xAC"}}},
};

// Collects the cards in the order numbers() gives, which the table expects to be ascending and
// without repeats: {{c1::Berlin}} and {{c1::Spree}} in one text make a single card.
std::vector<Card> cards(std::string_view text) {
    const ClozeText cloze(text);
    std::vector<Card> out;
    for (unsigned n : cloze.numbers()) {
        // The question and answer start empty and are filled by card() through references.
        Card card{n, "", ""};
        cloze.card(n, card.question, card.answer);
        out.push_back(std::move(card));
    }
    return out;
}

class ClozeCases : public ::testing::TestWithParam<Case> {};

TEST_P(ClozeCases, GivesEachCard) {
    EXPECT_EQ(cards(GetParam().text), GetParam().expected) << GetParam().text;
    // The quick check is tested in one direction: it must not miss a text that has deletions. For
    // a text without any, such as {{c0::a}}, its answer is left open, so nothing is asserted.
    if (!GetParam().expected.empty()) {
        EXPECT_TRUE(mayHoldCloze(GetParam().text));
    }
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "c0 is no
// deletion" becomes c0_is_no_deletion.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    // The cast matters for bytes above 0x7F: where char is signed they would be negative, which
    // isalnum does not allow.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ClozeCases, ::testing::ValuesIn(kCases), caseName);

// Nesting at every depth up to past the deepest kept: the deletions within it are read, those
// past it are text, and the work stays bounded.
TEST(ClozeNesting, EveryDepthUpToPastTheDeepest) {
    // Runs three levels past the limit, so both sides of it are covered and the test follows if
    // kDeepestCloze changes.
    for (std::size_t depth = 1; depth <= kDeepestCloze + 3; ++depth) {
        std::string text;
        // Depth 2 builds "{{c1::1 {{c2::2 core}}}}". Each level has its own number, so the count
        // of numbers equals the count of deletions kept.
        for (std::size_t d = 1; d <= depth; ++d)
            text += "{{c" + std::to_string(d) + "::" + std::to_string(d) + " ";
        text += "core";
        for (std::size_t d = 0; d < depth; ++d)
            text += "}}";
        const ClozeText cloze(text);
        // Past the deepest, an opening is text and its "}}" closes an outer deletion early.
        const std::size_t kept = std::min(depth, kDeepestCloze);
        // Stops here on a wrong count, since the calls below ask for cards 1 and depth, which must
        // exist.
        ASSERT_EQ(cloze.numbers().size(), kept) << "depth " << depth;
        std::string question, answer;
        cloze.card(1, question, answer);
        // Only the start is compared. Past the limit there are more closings than kept openings,
        // so a leftover "}}" follows the [...] as text.
        EXPECT_TRUE(question.starts_with("[...]")) << "depth " << depth << ": " << question;
        if (depth <= kDeepestCloze) {
            // The innermost deletion holds its own number and the core, so depth 2 answers "2
            // core". Past the limit this number has no card, hence the condition.
            cloze.card(static_cast<unsigned>(depth), question, answer);
            EXPECT_EQ(answer, std::to_string(depth) + " core") << "depth " << depth;
        }
    }
}

// A field of nothing but openings: none is closed, so the field is text.
TEST(ClozeNesting, ManyOpeningsNeverClosed) {
    // The openings all carry a valid number, so if even one were taken for a deletion, numbers()
    // would hold 1.
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "{{c1::";
    EXPECT_TRUE(ClozeText(text).numbers().empty());
}

} // namespace
