// The delimited-text reader over a table of small files: separators, quotes, byte-order mark,
// blank and one-column rows, a row of column names, flash-card headers and HTML, line numbers.
#include "decks/delimited_reader.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace marbelin::decks;
using marbelin::decks::test::Recorded;
using marbelin::decks::test::RecordingSink;

namespace {

// One row of the table: the text given to the reader and the entries it must hand to the sink, in
// order. The last two members have defaults, so a case that only needs detection in UTF-8 text
// stops after expected, and one that changes utf8 must write out the separator before it, if only
// as std::nullopt.
struct Case {
    // Also becomes the test's name once caseName has replaced its punctuation, so two names must
    // not differ in punctuation alone: googletest refuses duplicates.
    const char* name;
    // A std::string, not a char pointer, so that a case can hold a NUL. Such a case must give the
    // length, as in std::string("a\0b,c\n", 6), because a bare literal would end at the NUL.
    std::string bytes;
    std::vector<Recorded> expected;
    // Empty lets the reader choose from the text. A value fixes the separator, so with a tab
    // "1,5;2\tx" is split at the tab alone. A #separator header still wins over it: with a tab
    // here and #separator:comma in the text, "a,b\tc" gives "a" and "b\tc".
    std::optional<char> separator = std::nullopt;
    // When false, a character reference beyond ASCII stays as written, since its UTF-8 bytes would
    // not fit the 8-bit text around it: "&#233;&#65;" becomes "&#233;A".
    bool utf8 = true;
};

// Gives each case a new sink, so no entries carry over from one to the next. A DeckFormatError is
// not caught here and fails the test that called.
std::vector<Recorded> read(const Case& c) {
    RecordingSink sink;
    readDelimited(c.bytes, DelimitedOptions{c.separator, c.utf8}, sink);
    return sink.entries;
}

// Where both separators could fit, the rows decide: "Pi;3,14" and "e;2,72" have one of each in
// every row and split at the semicolon, while "a;b,c", "d;e,f" and "g,h" split at the comma, which
// alone is in all three. A row of nothing but separators and blanks, such as ",,", counts as
// blank. Cloze cards come in the order of their numbers, not of their place in the text. Some
// literals are broken before a letter like b because a hex escape would otherwise take it in as
// another digit.
const Case kCases[] = {
    // Separators, detected and fixed.
    {"comma", "France,Paris\nItaly,Rome\n", {{"France", "Paris", 1}, {"Italy", "Rome", 2}}},
    {"semicolon", "France;Paris\nItaly;Rome", {{"France", "Paris", 1}, {"Italy", "Rome", 2}}},
    {"tab", "France\tParis\nItaly\tRome\n", {{"France", "Paris", 1}, {"Italy", "Rome", 2}}},
    {"semicolon with decimal commas",
     "France;Paris\nPi;3,14\ne;2,718\n",
     {{"France", "Paris", 1}, {"Pi", "3,14", 2}, {"e", "2,718", 3}}},
    {"decimal comma in every row", "Pi;3,14\ne;2,72\n", {{"Pi", "3,14", 1}, {"e", "2,72", 2}}},
    {"comma text with a semicolon in every row",
     "a;b,c\nd;e,f\ng,h\n",
     {{"a;b", "c", 1}, {"d;e", "f", 2}, {"g", "h", 3}}},
    {"comma, a one-column row among them",
     "a,b\nc\nd,e\n",
     {{"a", "b", 1}, {"c", "", 2}, {"d", "e", 3}}},
    {"separator inside quotes is not counted",
     "\"a;x\",b\n\"c;y;z\",d\n",
     {{"a;x", "b", 1}, {"c;y;z", "d", 2}}},
    {"tab fixed by the file kind", "a,b\tc\n", {{"a,b", "c", 1}}, '\t'},
    {"tab fixed keeps commas and semicolons", "1,5;2\tx\n", {{"1,5;2", "x", 1}}, '\t'},
    {"no separator at all", "alone\nagain\n", {{"alone", "", 1}, {"again", "", 2}}},
    {"further columns ignored", "a,b,c,d\n", {{"a", "b", 1}}},
    {"empty fields", ",b\na,\n", {{"", "b", 1}, {"a", "", 2}}},
    // Quotes.
    {"quoted fields", "\"a\",\"b\"\n", {{"a", "b", 1}}},
    {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\"", 1}}},
    {"separator in quotes", "\"Paris, France\",capital\n", {{"Paris, France", "capital", 1}}},
    {"line break in quotes", "\"two\nlines\",b\nc,d\n", {{"two\nlines", "b", 1}, {"c", "d", 3}}},
    {"CR LF in quotes becomes LF",
     "\"two\r\nlines\",b\r\nc,d\r\n",
     {{"two\nlines", "b", 1}, {"c", "d", 3}}},
    {"CR in quotes becomes LF", "\"two\rlines\",b\rc,d\r", {{"two\nlines", "b", 1}, {"c", "d", 3}}},
    {"CR, quote, LF are two line breaks",
     "\"x\r\"\"\ny\",b\nc,d\n",
     {{"x\n\"\ny", "b", 1}, {"c", "d", 4}}},
    {"quoted field closing at the end of the file", "a,\"b\"", {{"a", "b", 1}}},
    {"empty quoted field", "\"\",b\n", {{"", "b", 1}}},
    {"stray quote in an unquoted field kept", "it\"s,b\"\n", {{"it\"s", "b\"", 1}}},
    {"quote after blanks is text", "a, \"b\"\n", {{"a", " \"b\"", 1}}},
    {"text after a closing quote kept", "\"a\"b,c\n", {{"ab", "c", 1}}},
    // Byte-order mark, blank rows, line breaks.
    {"BOM dropped", "\xEF\xBB\xBFword,Wort\n", {{"word", "Wort", 1}}},
    {"BOM not at the start stays",
     "a,\xEF\xBB\xBF"
     "b\n",
     {{"a",
       "\xEF\xBB\xBF"
       "b",
       1}}},
    {"blank rows skipped, lines still counted",
     "\n\na,b\n\n  \n,,\n\t\nc,d\n",
     {{"a", "b", 3}, {"c", "d", 8}}},
    {"CR LF rows", "a,b\r\nc,d\r\n", {{"a", "b", 1}, {"c", "d", 2}}},
    {"CR rows", "a,b\rc,d\r", {{"a", "b", 1}, {"c", "d", 2}}},
    {"LF CR is two line breaks", "a,b\n\rc,d\n", {{"a", "b", 1}, {"c", "d", 3}}},
    {"empty file", "", {}},
    {"only a BOM", "\xEF\xBB\xBF", {}},
    // A first row of column names.
    {"column names skipped", "Question,Answer\nq,a\n", {{"q", "a", 2}}},
    {"column names in any case, blanks trimmed", " FRONT ; back \nq;a\n", {{"q", "a", 2}}},
    {"column names after blank rows", "\nterm\tdefinition\nq\ta\n", {{"q", "a", 3}}},
    {"column names mixed", "Word,Translation\nWord,Meaning\n", {{"Word", "Meaning", 2}}},
    {"column names quoted", "\"question\",\"answer\"\nq,a\n", {{"q", "a", 2}}},
    {"one name is not a row of names",
     "Question,Paris\nq,a\n",
     {{"Question", "Paris", 1}, {"q", "a", 2}}},
    {"one column of a name is not a row of names",
     "Answer\nq,a\n",
     {{"Answer", "", 1}, {"q", "a", 2}}},
    {"names only in the first row",
     "q,a\nquestion,answer\n",
     {{"q", "a", 1}, {"question", "answer", 2}}},
    // Flash-card exports.
    {"separator header by name", "#separator:tab\n#html:false\na\tb,c\n", {{"a", "b,c", 3}}},
    {"separator header in any case", "#separator:Semicolon\na;b,c\n", {{"a", "b,c", 2}}},
    {"separator header overrides the file kind",
     "#separator:comma\na,b\tc\n",
     {{"a", "b\tc", 2}},
     '\t'},
    {"separator header space", "#separator:space\na b\n", {{"a", "b", 2}}},
    {"separator header pipe", "#separator:pipe\na|b\n", {{"a", "b", 2}}},
    {"separator header colon", "#separator:colon\na:b\n", {{"a", "b", 2}}},
    {"separator header literal", "#separator:/\na/b\n", {{"a", "b", 2}}},
    {"separator header literal tab", "#separator:\t\na\tb\n", {{"a", "b", 2}}},
    {"unknown separator name: detected", "#separator:banana\na;b\n", {{"a", "b", 2}}},
    {"columns header is not a row",
     "#separator:tab\n#columns:Front\tBack\nq\ta\n",
     {{"q", "a", 3}}},
    {"no names row after a columns header",
     "#separator:tab\n#columns:Front\tBack\nFront\tBack\n",
     {{"Front", "Back", 3}}},
    {"unknown headers ignored", "#notetype:Basic\n#deck:Default\n#x y z:1\nq,a\n", {{"q", "a", 4}}},
    {"header CR LF lines", "#separator:tab\r\n#html:false\r\nq\ta\r\n", {{"q", "a", 3}}},
    {"a hash line that is no header is a row",
     "#1,one\n#separator:tab\n",
     {{"#1", "one", 1}, {"#separator:tab", "", 2}}},
    {"headers only at the start",
     "q,a\n#separator:semicolon\n",
     {{"q", "a", 1}, {"#separator:semicolon", "", 2}}},
    {"guid and notetype columns are not fields",
     "#separator:tab\n#guid column:1\n#notetype column:2\nGUID\tBasic\tq\ta\textra\n",
     {{"q", "a", 4}}},
    {"deck and tags columns are not fields",
     "#separator:tab\n#deck column:2\n#tags column:4\nq\tDeck\ta\ttag1 tag2\n",
     {{"q", "a", 4}}},
    {"tags column last", "#separator:tab\n#tags column:3\nq\ta\ttags\n", {{"q", "a", 3}}},
    {"column number zero or bad ignored",
     "#separator:tab\n#guid column:0\n#deck column:x\nq\ta\n",
     {{"q", "a", 4}}},
    {"sound dropped in an export",
     "#separator:tab\nq[sound:q.mp3]\t[sound:a.mp3]a\n",
     {{"q", "a", 2}}},
    {"sound kept in a spreadsheet", "q[sound:q.mp3],a\n", {{"q[sound:q.mp3]", "a", 1}}},
    {"html false keeps tags",
     "#separator:comma\n#html:false\n<b>q</b>,a&amp;b\n",
     {{"<b>q</b>", "a&amp;b", 3}}},
    // Without HTML, the semicolons of entities are separators like any other.
    {"entities without html", "q,a&amp;b\n", {{"q,a&amp", "b", 1}}},
    {"html true", "#separator:tab\n#html:true\n<b>q</b>&nbsp;1\ta<br>b\n", {{"q 1", "a\nb", 3}}},
    {"html true in any case", "#html:TRUE\n<i>q</i>,a\n", {{"q", "a", 2}}},
    // Cloze notes of an export: a card per number, the other fields not asked.
    {"export cloze, a card per number",
     "#separator:tab\n#html:true\n{{c1::Rom}} liegt am {{c2::Tiber}}\textra\n",
     {{"[...] liegt am Tiber", "Rom", 3}, {"Rom liegt am [...]", "Tiber", 3}}},
    {"export cloze with a hint and HTML inside",
     "#separator:tab\n#html:true\n{{c1::H<sub>2</sub>O::formula}} is <i>water</i>\t\n",
     {{"[formula] is water", "H2O", 3}}},
    {"export cloze without html, sound dropped",
     "#separator:comma\n{{c1::a[sound:a.mp3]}} b,x\n",
     {{"[...] b", "a", 2}}},
    {"export cloze beside a plain card",
     "#separator:tab\nq\ta\n{{c2::two}} {{c1::one}}\t\n",
     {{"q", "a", 2}, {"two [...]", "one", 3}, {"[...] one", "two", 3}}},
    {"export cloze markup in the answer field only: a plain card",
     "#separator:tab\nq\t{{c1::a}}\n",
     {{"q", "{{c1::a}}", 2}}},
    {"export with an unclosed cloze: a plain card",
     "#separator:tab\n{{c1::q\ta\n",
     {{"{{c1::q", "a", 2}}},
    {"cloze markup in a plain CSV stays text", "{{c1::q}},a\n", {{"{{c1::q}}", "a", 1}}},
    {"html applies before the names row test",
     "#html:true\n<b>Front</b>,Back\nq,a\n",
     {{"q", "a", 3}}},
    {"html entities beyond ASCII when UTF-8",
     "#html:true\nq&eacute;&hellip;,&#233;\n",
     {{"q&eacute;\xE2\x80\xA6", "\xC3\xA9", 2}}},
    {"html entities beyond ASCII left when 8-bit",
     "#html:true\nq&hellip;,&#233;&#65;\n",
     {{"q&hellip;", "&#233;A", 2}},
     std::nullopt,
     false},
    // Bytes pass through.
    {"8-bit bytes kept", "caf\xE9,\xE0 la\n", {{"caf\xE9", "\xE0 la", 1}}},
    {"invalid UTF-8 kept", "\xFF\xFE,\xC3(\n", {{"\xFF\xFE", "\xC3(", 1}}},
    {"NUL kept", std::string("a\0b,c\n", 6), {{std::string("a\0b", 3), "c", 1}}},
};

// Holds no state; it only ties the parameter type to the test below and to the table that is
// instantiated under the same name.
class DelimitedCases : public ::testing::TestWithParam<Case> {};

TEST_P(DelimitedCases, GivesTheEntries) {
    // Compares the whole list, so a missing, extra or misplaced entry fails as surely as a wrong
    // field or line number.
    EXPECT_EQ(read(GetParam()), GetParam().expected);
}

// Googletest accepts only letters, digits and underscores in the name of a parameter, so every
// other character becomes an underscore: "comma, a one-column row" gives
// "comma__a_one_column_row".
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    // The cast matters where char is signed: isalnum is undefined for a negative value other than
    // EOF.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, DelimitedCases, ::testing::ValuesIn(kCases), caseName);

// A text whose last quoted field never closes. It has no expected entries, because only the error
// is checked.
struct ErrorCase {
    const char* name;
    std::string bytes;
    std::size_t line;
};

// A doubled quote is a quote character inside the field and does not close it, so "\"a\"\"\n" is
// still open at its end. A third column gives no field to an entry, yet an open quote there is an
// error as well.
const ErrorCase kErrors[] = {
    {"quote at the end", "a,b\nc,\"", 2},
    {"quote never closed", "a,b\n\"c,d\ne,f\n", 2},
    {"quote opened after line breaks in quotes", "\"x\ny\",b\nc,\"d\n", 3},
    {"doubled quote then the end", "\"a\"\"\n", 1},
    {"after headers", "#separator:tab\n#html:true\n\"q\ta\n", 3},
    {"after a BOM", "\xEF\xBB\xBF\"q,a\n", 1},
    {"in an ignored column", "a,b,\"c\n", 1},
};

class DelimitedErrors : public ::testing::TestWithParam<ErrorCase> {};

// Entries handed over before the error are not looked at here.
TEST_P(DelimitedErrors, NameTheLineWhereTheQuoteOpened) {
    RecordingSink sink;
    try {
        readDelimited(GetParam().bytes, {}, sink);
        // Reached only when the reader returns normally; it records the failure and leaves the
        // test. An exception of another type passes the handler below and is reported by
        // googletest as a failure.
        FAIL() << "no error";
    } catch (const DeckFormatError& e) {
        EXPECT_EQ(e.line(), GetParam().line);
        // The message is the same for all cases, since the line travels separately in the
        // exception. STREQ compares the characters, where EXPECT_EQ would compare two pointers.
        EXPECT_STREQ(e.what(), "a quoted field is never closed");
    }
}

// The same replacement as caseName, but googletest passes the generator a TestParamInfo of the
// suite's own parameter type, here ErrorCase.
std::string errorName(const ::testing::TestParamInfo<ErrorCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, DelimitedErrors, ::testing::ValuesIn(kErrors), errorName);

// The separator is judged from the first rows only: a row far down cannot change it.
TEST(DelimitedDetection, JudgesTheFirstRows) {
    std::string bytes;
    // Each row has one semicolon and one comma, and is expected to split at the semicolon:
    // "q0;a,b" gives "q0" and "a,b", where a comma would give "q0;a" and "b".
    for (int i = 0; i < 30; ++i)
        bytes += "q" + std::to_string(i) + ";a,b\n";
    // The comma comes first here, so the choice shows in the result: a semicolon gives "x,y" and
    // "z", a comma would give "x" and "y;z".
    bytes += "x,y;z\n";
    RecordingSink sink;
    readDelimited(bytes, {}, sink);
    // An assertion that stops the test, because entries[30] below would be out of range with fewer
    // entries.
    ASSERT_EQ(sink.entries.size(), 31u);
    EXPECT_EQ(sink.entries[0], (Recorded{"q0", "a,b", 1}));
    EXPECT_EQ(sink.entries[30], (Recorded{"x,y", "z", 31}));
}

// An unquoted field ends at the separator, at each kind of line break and at the end of the
// text, whatever its length: across the sizes read sixteen bytes at a time and byte by byte, and
// with the end of the text at every distance from the field's start.
TEST(DelimitedFields, EndAtEveryLength) {
    // The empty ending stands for the end of the text, and the loop below tests for it to decide
    // whether a second row can follow.
    const struct {
        const char* name;
        std::string after; // what follows the field
    } ends[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}, {"end of text", ""}};
    // Zero covers the empty field, and 80 is five full steps of sixteen, so lengths just below, at
    // and just above a multiple of sixteen all occur.
    for (std::size_t length = 0; length <= 80; ++length) {
        std::string field;
        // The letters run through the alphabet and start again, so 28 bytes end in "yzab". A byte
        // lost, doubled or moved changes the field, which a run of one letter could hide in part.
        for (std::size_t i = 0; i < length; ++i)
            field += static_cast<char>('a' + i % 26);
        for (const auto& end : ends) {
            // Names the combination in the message of a failure, for example "17 bytes, then CR
            // LF"; without it the loops' rounds could not be told apart.
            SCOPED_TRACE(std::to_string(length) + " bytes, then " + end.name);
            // The field as the answer, ended by the line break (or the text's end).
            RecordingSink asAnswer;
            // A second row is added only after a line break, because at the end of the text "x,y"
            // would simply lengthen the field. It shows that reading resumes at the right byte.
            // The comma is fixed so that detection plays no part. The joined text is a temporary
            // that is gone after this statement, so the check below relies on the sink's own
            // copies.
            readDelimited("k," + field + end.after + (end.after.empty() ? "" : "x,y"),
                          DelimitedOptions{','}, asAnswer);
            std::vector<Recorded> expected = {{"k", field, 1}};
            if (!end.after.empty())
                expected.push_back({"x", "y", 2});
            EXPECT_EQ(asAnswer.entries, expected);
            // The field as the question, ended by the separator.
            RecordingSink asQuestion;
            // Here the field starts at the first byte of the text instead of after "k,". At length
            // zero the row is ",v", which is not blank and still gives an entry with an empty
            // question.
            readDelimited(field + ",v" + end.after, DelimitedOptions{','}, asQuestion);
            // Exactly one entry, so a line break at the end of the text must not start another
            // row.
            EXPECT_EQ(asQuestion.entries, (std::vector<Recorded>{{field, "v", 1}}));
        }
    }
}

} // namespace
