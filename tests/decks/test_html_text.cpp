// A flash-card field's HTML made into the text a person types: one table over every kind of
// tag, entity and sound tag, with UTF-8 on and off.
#include "decks/html_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace marbelin::decks;

namespace {

struct HtmlCase {
    const char* html;
    const char* utf8;  // the text with utf8 on
    const char* bytes; // with utf8 off (8-bit files)
};

const HtmlCase kCases[] = {
    // Inline tags leave their text.
    {"<b>bold</b> <i>it</i> <span style=\"color:red\">red</span>", "bold it red", "bold it red"},
    {"<FONT color=blue>x</FONT>", "x", "x"},
    // Line breaks.
    {"a<br>b", "a\nb", "a\nb"},
    {"a<br/>b<br />c<BR>d", "a\nb\nc\nd", "a\nb\nc\nd"},
    {"a<br><br>b", "a\n\nb", "a\n\nb"},
    {"a<div>b</div>", "a\nb", "a\nb"},
    {"<div>a</div><div>b</div>", "a\nb", "a\nb"},
    {"<div>a</div><div><br></div><div>b</div>", "a\n\nb", "a\n\nb"},
    {"<div>a<br></div><div>b</div>", "a\nb", "a\nb"},
    {"a<div><br></div>", "a", "a"},
    {"<p>a</p><p>b</p>", "a\nb", "a\nb"},
    {"<ul><li>a</li><li>b</li></ul>", "a\nb", "a\nb"},
    {"<table><tr><td>a</td></tr><tr><td>b</td></tr></table>", "a\nb", "a\nb"},
    {"<h1>t</h1>x", "t\nx", "t\nx"},
    {"a<hr>b", "a\nb", "a\nb"},
    {"<br>a<br>", "a", "a"},
    {"<div><br></div>", "", ""},
    // Removed altogether.
    {"a<img src=\"x.jpg\">b", "ab", "ab"},
    {"<img src=\"x.jpg\"/>", "", ""},
    {"a[sound:x.mp3]b[sound:y.ogg]", "ab", "ab"},
    {"a<!-- note -->b", "ab", "ab"},
    // Not tags: kept.
    {"a < b", "a < b", "a < b"},
    {"1<2 and 3>2", "1<2 and 3>2", "1<2 and 3>2"},
    {"a<b", "a<b", "a<b"},
    {"a<!-- open", "a<!-- open", "a<!-- open"},
    {"[sound:never closed", "[sound:never closed", "[sound:never closed"},
    {"[x]", "[x]", "[x]"},
    // Entities.
    {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'", "&<>\"'"},
    {"a&nbsp;b&#160;c&#xA0;d", "a b c d", "a b c d"},
    {"&#65;&#x42;&#X43;", "ABC", "ABC"},
    {"&#233;&#xE9;", "\xC3\xA9\xC3\xA9", "&#233;&#xE9;"},
    {"&#x20AC;&euro;", "\xE2\x82\xAC\xE2\x82\xAC", "&#x20AC;&euro;"},
    {"&#x1F600;", "\xF0\x9F\x98\x80", "&#x1F600;"},
    {"&mdash;&ndash;&hellip;", "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA6", "&mdash;&ndash;&hellip;"},
    {"a&#9;b&#10;c", "a\tb\nc", "a\tb\nc"},
    // Not decoded: unknown, control characters, surrogates, out of range, unterminated.
    {"&foo; &amp", "&foo; &amp", "&foo; &amp"},
    {"&#0;&#13;&#1;", "&#0;&#13;&#1;", "&#0;&#13;&#1;"},
    {"&#xD800;&#x110000;&#;&#x;", "&#xD800;&#x110000;&#;&#x;", "&#xD800;&#x110000;&#;&#x;"},
    {"&#12345678;", "&#12345678;", "&#12345678;"},
    {"&verylongentityname;", "&verylongentityname;", "&verylongentityname;"},
    {"AT&T", "AT&T", "AT&T"},
    // 8-bit bytes pass.
    {"caf\xE9<br>", "caf\xE9", "caf\xE9"},
};

class HtmlCases : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlCases, Renders) {
    std::string out;
    EXPECT_EQ(htmlToText(GetParam().html, true, out), GetParam().utf8);
    EXPECT_EQ(htmlToText(GetParam().html, false, out), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, HtmlCases, ::testing::ValuesIn(kCases));

// Plain text is its own text, uncopied, only while nothing in it would be rendered: each of
// the characters that start markup, at every place in a short field, and a line break at
// either end, sends it through the renderer.
TEST(HtmlPlain, ItsOwnTextOnlyWhenNothingRenders) {
    std::string out;
    const std::string_view plain = "plain words: a\tb\nc > d ] e";
    EXPECT_EQ(htmlToText(plain, true, out).data(), plain.data());
    EXPECT_EQ(htmlToText("", true, out), "");
    for (char c : {'<', '&', '['}) {
        for (std::size_t at = 0; at <= 4; ++at) {
            std::string field = "abcd";
            field.insert(at, 1, c);
            const std::string_view rendered = htmlToText(field, true, out);
            EXPECT_EQ(rendered.data(), out.data()) << field; // through the renderer
            EXPECT_EQ(rendered, field) << field;             // which keeps a lone one as text
        }
    }
    for (const char* field : {"\nab", "ab\n", "\n", "\nab\n"}) {
        const std::string_view rendered = htmlToText(field, true, out);
        EXPECT_EQ(rendered.data(), out.data()) << field;
        EXPECT_EQ(rendered.find('\n'), rendered.npos) << field;
    }
}

TEST(SoundTags, DroppedOrTextKept) {
    std::string out;
    const std::string_view plain = "no sound here";
    EXPECT_EQ(dropSoundTags(plain, out).data(), plain.data()); // no copy
    EXPECT_EQ(dropSoundTags("a[sound:1.mp3]b[sound:2.mp3]", out), "ab");
    EXPECT_EQ(dropSoundTags("a[sound:1.mp3]b[sound:open", out), "ab[sound:open");
}

// A field full of what looks like the start of a tag, a comment or an entity is read in one
// pass: it would take minutes if each '<' looked for its '>' to the end of the field.
TEST(HtmlHostile, ManyOpenTagsAreLinear) {
    for (const char* unit : {"<a", "<!--", "&#", "[sound:"}) {
        std::string html;
        while (html.size() < 4 * 1024 * 1024)
            html += unit;
        std::string out;
        EXPECT_EQ(htmlToText(html, true, out), html) << unit;
    }
}

} // namespace
