// The KVTML reader over the shapes vocabulary files come in (one, two and three columns, the
// old 1.x form, left-out parts, encodings, line numbers, text as written) and over hostile XML:
// entity expansion, external entities and DTDs, deep nesting, huge texts, broken bytes.
#include "decks/kvtml_reader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace marbelin::decks {
namespace {

// One entry as the reader handed it on, in strings of its own, so that it can still be compared
// once readKvtml has returned. The defaulted comparison takes in all four members: an entry with
// the right texts but a wrong line or a wrong mark fails its case too.
struct Got {
    std::string question, answer;
    std::size_t line;
    // Set when a text had to be cut to kLongestField; what was kept is still in the strings above.
    bool tooLong;
    bool operator==(const Got&) const = default;
};

// gtest finds this operator by the argument's type and uses it when a comparison fails.
// PrintToString quotes and escapes the texts, so line breaks, tabs and broken bytes stay visible
// in the message.
std::ostream& operator<<(std::ostream& out, const Got& g) {
    return out << testing::PrintToString(g.question) << " -> " << testing::PrintToString(g.answer)
               << " @" << g.line << (g.tooLong ? " (too long)" : "");
}

// Keeps every entry, and checks what any reader promises: fields within kLongestField, lines
// that never go back.
class Collect : public EntrySink {
  public:
    // In the order of arrival, which the comparison with a case's expected vector relies on.
    std::vector<Got> entries;
    // The checks are EXPECTs: a broken promise is recorded as a failure and the reading goes on,
    // so the test still gets to compare the whole list.
    void entry(const DeckEntry& e) override {
        EXPECT_LE(e.question.size(), kLongestField);
        EXPECT_LE(e.answer.size(), kLongestField);
        EXPECT_GE(e.line, 1u);
        // back() needs a non-empty vector, and the first entry has no line before it to compare
        // with. Equal lines are allowed, as two entries may stand on the same line. The comparison
        // has to come before the push_back, while back() is still the previous entry.
        if (!entries.empty()) {
            EXPECT_GE(e.line, entries.back().line);
        }
        entries.push_back({std::string(e.question), std::string(e.answer), e.line, e.tooLong});
    }
};

// Lets a DeckFormatError out, so a case that should read but is refused fails by the exception
// instead of comparing a partial list.
std::vector<Got> read(std::string_view bytes) {
    Collect sink;
    readKvtml(bytes, sink);
    return sink.entries;
}

// The error a file gives, as "LINE: message"; "" when it reads.
std::string errorOf(std::string_view bytes) {
    // Entries that arrive before the error go through Collect's checks like any others and are
    // then dropped; the caller sees the error alone.
    Collect sink;
    try {
        readKvtml(bytes, sink);
    } catch (const DeckFormatError& e) {
        // what() carries the message without the line, so the line is put in front here. This is
        // the form the want strings of ErrorCase are written in.
        return std::to_string(e.line()) + ": " + e.what();
    }
    // An empty result stands for success, which lets a test ask for a refusal of whatever kind
    // with EXPECT_NE(errorOf(...), "").
    return "";
}

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string kTwoColumns = kHead + "<kvtml version=\"2.0\">\n"
                                        "<identifiers><identifier id=\"0\"/><identifier id=\"1\"/>"
                                        "</identifiers>\n"
                                        "<entries>\n";

// One document and the entries it must give. The bytes are a std::string and not a C string
// because the UTF-16 documents contain zero bytes. The name becomes part of the test's name, for
// which gtest wants letters, digits and underscores, each name once.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Got> want;
};

// gtest looks for this overload by type when it shows a parameter. Without it, a struct it cannot
// print comes out as a dump of the object's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// Empty, since a case needs no set-up: the class ties the parameter type to the suite's name.
class Reads : public testing::TestWithParam<ReadCase> {};

// Compares the whole vectors, so an entry too many, one missing or two in the wrong order fails as
// surely as a wrong text.
TEST_P(Reads, GivesTheEntries) {
    EXPECT_EQ(read(GetParam().bytes), GetParam().want);
}

// Puts the byte order mark in front and then each 16-bit unit with its low byte first: U+20AC
// becomes AC 20. A character beyond 16 bits is already two units in the literal, and each is
// written on its own: U+1F600 is D83D DE00 and gives 3D D8 00 DE.
std::string utf16le(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// The same with the high byte first, the mark included: U+00FC becomes 00 FC.
std::string utf16be(std::u16string_view text) {
    std::string out = "\xFE\xFF";
    for (char16_t c : text) {
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

std::string declaring(const std::string& encoding, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<kvtml version=\"2.0\">" +
           "<identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers><entries>" +
           body + "\n</entries></kvtml>\n";
}

// An entry on a single line, with no line break at its end; a caller that wants the next entry on
// a new line adds one. The texts go in unescaped, so references, markup and broken bytes in them
// reach the parser as they are.
std::string pair(const std::string& q, const std::string& a) {
    return "<entry id=\"0\"><translation id=\"0\"><text>" + q +
           "</text></translation><translation id=\"1\"><text>" + a +
           "</text></translation></entry>";
}

INSTANTIATE_TEST_SUITE_P(
    Kvtml, Reads,
    testing::Values(
        ReadCase{"TwoColumns",
                 kTwoColumns + "<entry id=\"0\">\n"
                               "  <inactive>false</inactive>\n"
                               "  <translation id=\"0\"><text>Hund</text><comment>c0</comment>"
                               "</translation>\n"
                               "  <translation id=\"1\"><text>dog</text></translation>\n"
                               "</entry>\n"
                               "<entry id=\"1\"><translation id=\"0\"><text>Katze</text>"
                               "</translation><translation id=\"1\"><text>cat</text>"
                               "</translation></entry>\n"
                               "</entries></kvtml>\n",
                 {{"Hund", "dog", 5, false}, {"Katze", "cat", 10, false}}},
        // The columns are the identifiers in the order they are written, found by id.
        ReadCase{"ColumnsByIdentifierOrderNotTranslationOrder",
                 kHead + "<kvtml version=\"2.0\"><identifiers><identifier id=\"7\"/>"
                         "<identifier id=\"3\"/></identifiers><entries>\n"
                         "<entry id=\"0\"><translation id=\"3\"><text>answer</text></translation>"
                         "<translation id=\"7\"><text>question</text></translation></entry>\n"
                         "</entries></kvtml>",
                 {{"question", "answer", 3, false}}},
        ReadCase{"ThreeColumnsDrillTheFirstTwo",
                 kHead + "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/>"
                         "<identifier id=\"1\"/><identifier id=\"2\"/></identifiers><entries>\n"
                         "<entry id=\"0\"><translation id=\"2\"><text>third</text></translation>"
                         "<translation id=\"0\"><text>first</text></translation>"
                         "<translation id=\"1\"><text>second</text></translation></entry>\n"
                         "</entries></kvtml>",
                 {{"first", "second", 3, false}}},
        ReadCase{"OneColumnAsksTheCommentAndAnswersTheText",
                 kHead + "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\">"
                         "<locale>en</locale></identifier></identifiers><entries>\n"
                         "<entry id=\"0\"><translation id=\"0\"><text>bear</text>"
                         "<comment>Large heavy animal with thick fur</comment></translation>"
                         "</entry>\n"
                         "<entry id=\"1\"><translation id=\"0\"><comment>hint first</comment>"
                         "<text>word</text></translation></entry>\n"
                         "</entries></kvtml>",
                 {{"Large heavy animal with thick fur", "bear", 3, false},
                  {"hint first", "word", 4, false}}},
        // Missing parts are handed on empty: the sink counts them.
        ReadCase{"LeftOutShapesComeEmpty",
                 kTwoColumns + "<entry id=\"0\"><translation id=\"0\"><text>only question</text>"
                               "</translation></entry>\n"
                               "<entry id=\"1\"><translation id=\"1\"><text>only answer</text>"
                               "</translation></entry>\n"
                               "<entry id=\"2\"><translation id=\"0\"><comment>c</comment>"
                               "</translation><translation id=\"1\"/></entry>\n"
                               "<entry id=\"3\"/>\n"
                               "<entry id=\"4\"><translation><text>no id</text></translation>"
                               "<translation id=\"9\"><text>no column</text></translation>"
                               "</entry>\n"
                               "</entries></kvtml>",
                 {{"only question", "", 5, false},
                  {"", "only answer", 6, false},
                  {"", "", 7, false},
                  {"", "", 8, false},
                  {"", "", 9, false}}},
        ReadCase{"OneColumnWithoutCommentOrText",
                 kHead + "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/>"
                         "</identifiers><entries>\n"
                         "<entry id=\"0\"><translation id=\"0\"><text>word</text></translation>"
                         "</entry>\n"
                         "<entry id=\"1\"><translation id=\"0\"><comment>hint</comment>"
                         "</translation></entry>\n"
                         "<entry id=\"2\"><translation id=\"1\"><comment>other</comment>"
                         "<text>column</text></translation></entry>\n"
                         "</entries></kvtml>",
                 {{"", "word", 3, false}, {"hint", "", 4, false}, {"", "", 5, false}}},
        // The first translation of a column, and its first text, count.
        ReadCase{"RepeatsAreIgnored",
                 kTwoColumns + "<entry id=\"0\"><translation id=\"0\"><text>a</text>"
                               "<text>b</text></translation><translation id=\"0\"><text>c</text>"
                               "</translation><translation id=\"1\"><text>d</text></translation>"
                               "</entry>\n</entries></kvtml>",
                 {{"a", "d", 5, false}}},
        // Written by hand without identifiers: translations 0 and 1 are the columns.
        ReadCase{"NoIdentifiers",
                 kHead + "<kvtml><entries><entry><translation id=\"1\"><text>b</text>"
                         "</translation><translation id=\"0\"><text>a</text></translation>"
                         "</entry></entries></kvtml>",
                 {{"a", "b", 2, false}}},
        // Only entries under <entries> are entries: a lesson's references, the document's
        // comment and texts deeper inside a translation are not.
        ReadCase{"OnlyTheEntriesAndTheirOwnTextsCount",
                 kTwoColumns +
                     "<entry id=\"0\"><translation id=\"0\"><text>walk</text>"
                     "<conjugation><tense>past</tense><singular><firstperson><text>walked</text>"
                     "</firstperson></singular></conjugation>"
                     "<comparison><comparative><text>x</text></comparative></comparison>"
                     "</translation><translation id=\"1\"><text>gehen</text></translation>"
                     "<lesson>3</lesson></entry>\n"
                     "</entries>\n"
                     "<information><comment>about the file</comment></information>\n"
                     "<lessons><container><name>one</name><entry id=\"0\"/></container></lessons>\n"
                     "<entry><translation id=\"0\"><text>stray</text></translation></entry>\n"
                     "</kvtml>",
                 {{"walk", "gehen", 5, false}}},
        // Text is taken as it stands, blanks and line breaks included; line ends become LF.
        ReadCase{"TextAsWritten",
                 kTwoColumns + "<entry id=\"0\"><translation id=\"0\"><text>  two\r\n"
                               "  lines </text></translation><translation id=\"1\"><text>\tb\rc"
                               "</text></translation></entry>\n"
                               "<entry id=\"1\"><translation id=\"0\"><text>a&#13;&#10;b&#13;c"
                               "&#10;d</text></translation><translation id=\"1\"><text>x"
                               "</text></translation></entry>\n"
                               "</entries></kvtml>",
                 {{"  two\n  lines ", "\tb\nc", 5, false}, {"a\nb\nc\nd", "x", 8, false}}},
        ReadCase{"CdataAndReferences",
                 kTwoColumns + "<entry id=\"0\"><translation id=\"0\"><text><![CDATA[a<b & "
                               "c]]> &amp; &lt;&gt;&quot;&apos;</text></translation>"
                               "<translation id=\"1\"><text>caf&#233; &#x20AC;&#x1F600;</text>"
                               "</translation></entry>\n</entries></kvtml>",
                 {{"a<b & c & <>\"'", "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80", 5, false}}},
        // Markup inside a text contributes its text, as KDE's programs read it.
        ReadCase{"MarkupInsideText",
                 kTwoColumns + "<entry id=\"0\"><translation id=\"0\"><text>a<b>x</b>c</text>"
                               "</translation><translation id=\"1\"><text>y<!-- no -->z<?pi?>"
                               "</text></translation></entry>\n</entries></kvtml>",
                 {{"axc", "yz", 5, false}}},
        ReadCase{"OldKvtmlOriginalAndTranslation",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
                 "<kvtml encoding=\"UTF-8\">\n"
                 "<e>\n\t<o>kattunge</o>\n\t<t>kitten</t>\n</e>\n"
                 "<e m=\"1\"><o l=\"en\">one</o><t>first</t><t>second</t></e>\n"
                 "<e><o r=\"Large animal\">bear</o></e>\n"
                 "<e><o r=\"hint\">word</o><t></t></e>\n"
                 "<e><o>alone</o><t></t></e>\n"
                 "<e><t>no original</t></e>\n"
                 "</kvtml>",
                 {{"kattunge", "kitten", 4, false},
                  {"one", "first", 8, false},
                  {"Large animal", "bear", 9, false},
                  {"hint", "word", 10, false},
                  {"alone", "", 11, false},
                  {"", "no original", 12, false}}},
        // Encodings: expat's own, and 8-bit sets through glibc. Output is UTF-8.
        ReadCase{"Utf8",
                 declaring("UTF-8", pair("caf\xC3\xA9", "\xD0\xB4\xD0\xB0")),
                 {{"caf\xC3\xA9", "\xD0\xB4\xD0\xB0", 2, false}}},
        ReadCase{"NoDeclarationIsUtf8",
                 "<kvtml><entries>" + pair("\xC3\xA9", "e") + "</entries></kvtml>",
                 {{"\xC3\xA9", "e", 1, false}}},
        ReadCase{"Utf8ByteOrderMark",
                 "\xEF\xBB\xBF" + declaring("UTF-8", pair("a", "b")),
                 {{"a", "b", 2, false}}},
        ReadCase{"Utf16LittleEndianWithBom",
                 utf16le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<kvtml><entries>\n"
                         u"<entry><translation id=\"0\"><text>caf\u00E9</text></translation>"
                         u"<translation id=\"1\"><text>\u20AC\U0001F600</text></translation>"
                         u"</entry></entries></kvtml>"),
                 {{"caf\xC3\xA9", "\xE2\x82\xAC\xF0\x9F\x98\x80", 3, false}}},
        ReadCase{"Utf16BigEndianWithBom",
                 utf16be(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<kvtml><entries>\n"
                         u"<entry><translation id=\"0\"><text>\u00FC</text></translation>"
                         u"<translation id=\"1\"><text>u</text></translation>"
                         u"</entry></entries></kvtml>"),
                 {{"\xC3\xBC", "u", 3, false}}},
        ReadCase{"Latin1",
                 declaring("ISO-8859-1", pair("caf\xE9", "\xFF")),
                 {{"caf\xC3\xA9", "\xC3\xBF", 2, false}}},
        ReadCase{"UsAscii",
                 declaring("US-ASCII", pair("plain", "&#233;")),
                 {{"plain", "\xC3\xA9", 2, false}}},
        ReadCase{"Windows1252",
                 declaring("windows-1252", pair("\x80 \x93q\x94", "caf\xE9")),
                 {{"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", "caf\xC3\xA9", 2, false}}},
        ReadCase{"Koi8R",
                 declaring("KOI8-R", pair("\xC4\xC1", "yes")),
                 {{"\xD0\xB4\xD0\xB0", "yes", 2, false}}},
        ReadCase{
            "Latin2", declaring("iso-8859-2", pair("\xB1", "a")), {{"\xC4\x85", "a", 2, false}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A document and the exact error it must give. Where the parser's own wording is passed on, as in
// "mismatched tag", that wording is part of the expectation, so a change in expat's messages would
// show up here.
struct ErrorCase {
    const char* name;
    std::string bytes;
    std::string want; // "LINE: message"
};

// An overload of its own, because gtest picks the printer by the parameter's type.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// Separate from Reads because a suite has one parameter type. Both can be instantiated under the
// prefix Kvtml, as the suite's name keeps their tests apart.
class Refuses : public testing::TestWithParam<ErrorCase> {};

// No expected text is empty, so a document that reads without an error fails here as well.
TEST_P(Refuses, WithTheReasonAndLine) {
    EXPECT_EQ(errorOf(GetParam().bytes), GetParam().want);
}

const std::string kLaughs =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE kvtml [\n"
    " <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
    " <!ENTITY lol9 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
    "]>\n"
    "<kvtml><entries><entry><translation id=\"0\"><text>&lol9;</text>"
    "</translation></entry></entries></kvtml>\n";

std::string nested(std::size_t depth) {
    std::string s = "<kvtml>\n";
    for (std::size_t i = 0; i < depth; ++i)
        s += "<a>";
    for (std::size_t i = 0; i < depth; ++i)
        s += "</a>";
    return s + "</kvtml>";
}

// The words after "invalid token" depend on what the file declares: "though the file says it is"
// with UTF-8 in the declaration, "names no other encoding" without one, and nothing at all where
// the bytes are valid UTF-8 but the character is forbidden, or where another set is named. A
// sequence cut off by the end of the file is "partial character" instead. Names taken from the
// file are quoted up to a limit, 40 characters for a root element and 80 for an encoding, with
// "..." only when something was cut: 80 stands whole, 81 does not.
INSTANTIATE_TEST_SUITE_P(
    Kvtml, Refuses,
    testing::Values(
        ErrorCase{"BillionLaughs", kLaughs,
                  "3: the file declares entities, which decks never need"},
        ErrorCase{"ParameterEntity",
                  "<!DOCTYPE kvtml [\n<!ENTITY % p \"<!ENTITY x 'y'>\"> %p;]><kvtml/>",
                  "2: the file declares entities, which decks never need"},
        ErrorCase{"UnparsedEntity",
                  "<!DOCTYPE kvtml [<!NOTATION n SYSTEM \"n\">\n"
                  "<!ENTITY u SYSTEM \"file:///etc/passwd\" NDATA n>]><kvtml/>",
                  "2: the file declares entities, which decks never need"},
        // A reference to an entity nobody declared: an error, with no external subset to
        // look in, and equally when the file names a DTD, which is never read.
        ErrorCase{"UndeclaredEntity",
                  "<kvtml><entries>\n<entry><translation id=\"0\"><text>&nope;</text>"
                  "</translation></entry></entries></kvtml>",
                  "2: undefined entity"},
        ErrorCase{"EntityFromAnUnreadDtd",
                  "<!DOCTYPE kvtml SYSTEM \"kvtml2.dtd\">\n<kvtml><entries>\n"
                  "<entry><translation id=\"0\"><text>&secret;</text>"
                  "</translation></entry></entries></kvtml>",
                  "3: the file uses the entity &secret;, which it does not declare"},
        ErrorCase{"DeepNesting", nested(100000), "2: elements nest more than 256 deep"},
        ErrorCase{"InvalidUtf8",
                  kTwoColumns + pair("ok", "ok") + "\n" + pair("caf\xE9", "x") +
                      "</entries></kvtml>",
                  "6: not well-formed (invalid token): the text is not UTF-8, though the file "
                  "says it is"},
        ErrorCase{"Latin1SavedWithoutSayingSo",
                  "<kvtml><entries>\n" + pair("bj\xF6rn", "x") + "</entries></kvtml>",
                  "2: not well-formed (invalid token): the text is not UTF-8, and the file "
                  "names no other encoding"},
        ErrorCase{"InvalidUtf8AtTheEnd", kTwoColumns + "<entry>\xE2\x82", "5: partial character"},
        ErrorCase{"OverlongUtf8", kTwoColumns + pair("\xC0\xAF", "x") + "</entries></kvtml>",
                  "5: not well-formed (invalid token): the text is not UTF-8, though the file "
                  "says it is"},
        ErrorCase{"Utf16Surrogate", kTwoColumns + pair("\xED\xA0\x80", "x") + "</entries></kvtml>",
                  "5: not well-formed (invalid token): the text is not UTF-8, though the file "
                  "says it is"},
        // A character XML does not allow, in valid UTF-8: expat's message alone.
        ErrorCase{"ForbiddenCharacter", kTwoColumns + pair("\x01", "x") + "</entries></kvtml>",
                  "5: not well-formed (invalid token)"},
        ErrorCase{"TruncatedInsideAnElement", kTwoColumns + "<entry id=\"0\"><translation",
                  "5: unclosed token"},
        ErrorCase{"TruncatedAfterAnElement", kTwoColumns + pair("a", "b") + "\n",
                  "6: no element found"},
        ErrorCase{"MismatchedTags", kTwoColumns + "<entry></entries>", "5: mismatched tag"},
        ErrorCase{"Empty", "", "1: no element found"},
        ErrorCase{"NotXml", "France,Paris\n", "1: syntax error"},
        ErrorCase{"NotKvtml", "<?xml version=\"1.0\"?>\n\n<html><body/></html>",
                  "3: not a KVTML file: its root element is <html>"},
        ErrorCase{"LongRootName", "<" + std::string(100000, 'k') + "/>",
                  "1: not a KVTML file: its root element is <" + std::string(40, 'k') + "...>"},
        ErrorCase{"NamespacedRoot", "<k:kvtml xmlns:k=\"x\"/>",
                  "1: not a KVTML file: its root element is <k:kvtml>"},
        ErrorCase{"ByteUndefinedInItsSet", declaring("windows-1252", pair("\x81", "x")),
                  "2: not well-formed (invalid token)"},
        ErrorCase{"MultiByteSet", declaring("Shift_JIS", pair("a", "b")),
                  "1: the encoding \"Shift_JIS\" is not supported: only UTF-8, UTF-16 and 8-bit "
                  "sets that extend ASCII"},
        ErrorCase{"UnknownSet", declaring("no-such-set", pair("a", "b")),
                  "1: the encoding \"no-such-set\" is not supported: only UTF-8, UTF-16 and 8-bit "
                  "sets that extend ASCII"},
        // Only a plain name reaches glibc: XML itself allows no more, and the reader checks.
        ErrorCase{"SetNameIsAPath", declaring("/tmp/x", pair("a", "b")),
                  "1: XML declaration not well-formed"},
        ErrorCase{"SetNameTooLong", declaring("ISO-8859-1" + std::string(40, '_'), pair("a", "b")),
                  "1: the encoding \"ISO-8859-1________________________________________\" is "
                  "not supported: only UTF-8, UTF-16 and 8-bit sets that extend ASCII"},
        // The name as the message quotes it: whole up to 80 characters, cut beyond.
        ErrorCase{"SetNameAtTheQuotedLength", declaring(std::string(80, 'E'), pair("a", "b")),
                  "1: the encoding \"" + std::string(80, 'E') +
                      "\" is not supported: only UTF-8, UTF-16 and 8-bit sets that extend ASCII"},
        ErrorCase{"SetNamePastTheQuotedLength", declaring(std::string(81, 'E'), pair("a", "b")),
                  "1: the encoding \"" + std::string(80, 'E') +
                      "...\" is not supported: only UTF-8, UTF-16 and 8-bit sets that extend "
                      "ASCII"},
        ErrorCase{"SetNameOfMegabytes", declaring(std::string(3u << 20, 'E'), pair("a", "b")),
                  "1: the encoding \"" + std::string(80, 'E') +
                      "...\" is not supported: only UTF-8, UTF-16 and 8-bit sets that extend "
                      "ASCII"},
        ErrorCase{"Ebcdic", declaring("IBM037", pair("a", "b")),
                  "1: the encoding \"IBM037\" is not supported: only UTF-8, UTF-16 and 8-bit "
                  "sets that extend ASCII"},
        // A set whose bytes do not keep ASCII's places cannot carry XML this way.
        ErrorCase{"NotAsciiCompatible", declaring("UTF-7", pair("a", "b")),
                  "1: the encoding \"UTF-7\" is not supported: only UTF-8, UTF-16 and 8-bit "
                  "sets that extend ASCII"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The table above already checks the message for this document; here only the time counts.
TEST(KvtmlHostile, DeepNestingEndsFast) {
    // Built before the clock starts, so that putting the string together is not measured.
    const std::string deep = nested(100000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(errorOf(deep), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// Nothing named by the file is ever read: a file that would give its text away, and a DTD that
// would declare it, stay unread whether named in the document type or in an entity.
TEST(KvtmlHostile, ExternalFilesAreNeverRead) {
    // The process id in the name keeps two test runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("marbelin-kvtml-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string secret = (folder / "secret").string();
    const std::string dtd = (folder / "decks.dtd").string();
    // The stream is a temporary, destroyed at the end of the statement, which flushes and closes
    // the file. It is complete on disk before the reader is given its name.
    std::ofstream(secret) << "SECRET";
    // Offers two ways for content to get in: an entity that pulls in the secret file, and a
    // default attribute on the root element that needs no reference at all.
    std::ofstream(dtd) << "<!ENTITY secret SYSTEM \"file://" << secret << "\">\n"
                       << "<!ATTLIST kvtml leaked CDATA \"SECRET\">\n";
    const std::string text = "<kvtml><entries>\n<entry><translation id=\"0\"><text>&secret;"
                             "</text></translation><translation id=\"1\"><text>x</text>"
                             "</translation></entry></entries></kvtml>";
    const std::vector<std::pair<std::string, std::string>> files{
        {"<!DOCTYPE kvtml SYSTEM \"file://" + dtd + "\">\n" + text,
         "3: the file uses the entity &secret;, which it does not declare"},
        {"<!DOCTYPE kvtml [\n<!ENTITY secret SYSTEM \"file://" + secret + "\">]>\n" + text,
         "2: the file declares entities, which decks never need"},
        {"<!DOCTYPE kvtml [\n<!ENTITY % d SYSTEM \"file://" + dtd + "\"> %d;]>\n" + text,
         "2: the file declares entities, which decks never need"},
        {"<!DOCTYPE kvtml SYSTEM \"/etc/passwd\">\n<kvtml><entries>\n"
         "<entry><translation id=\"0\"><text>&root;</text></translation></entry></entries>"
         "</kvtml>",
         "3: the file uses the entity &root;, which it does not declare"},
    };
    // The document is printed with a failure, as this loop gives its cases no names.
    for (const auto& [file, want] : files)
        EXPECT_EQ(errorOf(file), want) << file;
    // Without a reference the DTD's default attribute would be the only way in: still unread.
    EXPECT_EQ(read("<!DOCTYPE kvtml SYSTEM \"file://" + dtd + "\">\n<kvtml><entries>\n" +
                   pair("a", "b") + "</entries></kvtml>"),
              (std::vector<Got>{{"a", "b", 3, false}}));
    // The checks above are EXPECTs, which do not leave the function, so the folder is removed
    // after a failed comparison too.
    std::filesystem::remove_all(folder);
}

// A real listener on the loopback address stands in for a server, and the documents name its port.
// If the reader fetched anything, a connection would be waiting at the end.
TEST(KvtmlHostile, TheNetworkIsNeverAsked) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // These steps are ASSERTs because without a working listener the final check would pass
    // without having shown anything.
    ASSERT_GE(listener, 0);
    // Zeroed, so the port is 0 and the kernel chooses a free one at bind; a fixed port could
    // already be taken.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Has to come before the documents are read. From here on the kernel completes connections by
    // itself and queues them, so no accept and no second thread is needed.
    ASSERT_EQ(::listen(listener, 4), 0);
    // Both input and output: getsockname reads the buffer's size from it and writes back the size
    // of the address.
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The port is kept in network byte order, and ntohs turns it into the number a URL needs.
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    const std::string text = "<kvtml><entries>\n<entry><translation id=\"0\"><text>&x;"
                             "</text></translation></entry></entries></kvtml>";
    // Three ways to name the address: a system identifier, an external entity, and a system
    // identifier behind a public one. Any refusal will do, since the exact messages are checked in
    // the test on files.
    EXPECT_NE(errorOf("<!DOCTYPE kvtml SYSTEM \"" + url + "d.dtd\">\n" + text), "");
    EXPECT_NE(errorOf("<!DOCTYPE kvtml [<!ENTITY x SYSTEM \"" + url + "x\">]>\n" + text), "");
    EXPECT_NE(errorOf("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"" + url + "kvtml2.dtd\">\n" + text),
              "");
    // A queued connection makes a listening socket readable, which is what POLLIN asks for.
    pollfd waiting{listener, POLLIN, 0};
    // 0 means that the time ran out with nothing waiting. The 50 milliseconds leave room for a
    // connection that is still on its way.
    EXPECT_EQ(::poll(&waiting, 1, 50), 0) << "something connected to " << url;
    ::close(listener);
}

// The peak of resident memory while reading, above what the process held before.
class PeakMemory {
  public:
    // Construct it right before the work to be measured: what the process holds at that moment is
    // the base that growthKb subtracts.
    PeakMemory() : usable_(reset()), before_(field("VmRSS:")) {}
    // False when the write to clear_refs did not go through. The peak could then come from an
    // earlier test, so callers leave out their bound.
    bool usable() const { return usable_; }
    // Reads the peak at the moment of the call, in the kilobytes /proc counts in, so it has to be
    // asked before later work raises the peak further.
    long growthKb() const { return field("VmHWM:") - before_; }

  private:
    // Linux resets the peak to the current size on "5" (since 4.0).
    static bool reset() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }
    // Finds the line that starts with the name and reads the number after it. With "VmRSS:   1234
    // kB" stol gets what follows the colon, skips the blanks and stops at the unit, giving 1234.
    static long field(const std::string& name) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(name, 0) == 0)
                return std::stol(line.substr(name.size()));
        // Reached when there is no such line or the file did not open.
        return 0;
    }
    // Declared before before_ because members are initialized in this order: the peak is reset
    // first, and the starting size is read after it.
    bool usable_;
    long before_;
};

// A text of 100 MB is collected only up to kLongestField and marked; so is a hint. A comment or
// a tag of that size is refused once it passes a few megabytes. Memory stays bounded in both.
TEST(KvtmlHostile, HugeTextsAreBounded) {
    // 104857600 bytes, well past both the field limit and the 4 MB allowed to one tag or comment.
    const std::size_t huge = 100u << 20;
    std::string file = kTwoColumns + "<entry><translation id=\"0\"><text>";
    file.append(huge, 'x');
    // The short answer and the second entry show that the reader carries on normally after a text
    // it had to cut.
    file += "</text></translation><translation id=\"1\"><text>a</text></translation></entry>\n" +
            pair("next", "one") + "</entries></kvtml>";
    {
        Collect sink;
        // Made after the 100 MB document, whose memory is thus part of the starting size. The
        // growth is what the reading adds.
        PeakMemory peak;
        readKvtml(file, sink);
        // An ASSERT, because the lines below index both entries.
        ASSERT_EQ(sink.entries.size(), 2u);
        EXPECT_TRUE(sink.entries[0].tooLong);
        // Exactly the limit, as the text is all one-byte characters and no character has to be
        // dropped whole at the cut.
        EXPECT_EQ(sink.entries[0].question.size(), kLongestField);
        EXPECT_EQ(sink.entries[0].answer, "a");
        EXPECT_EQ(sink.entries[1], (Got{"next", "one", 6, false}));
        if (peak.usable()) {
            // 32 MB, less than a third of the text: a reader that gathered all of it before
            // cutting would go over.
            EXPECT_LT(peak.growthKb(), 32 * 1024);
        }
    }
    // A comment and an attribute value that are never closed. A parser has to keep such a piece
    // until its end comes, so without a limit of its own the reader would hold all 100 MB.
    for (const char* markup : {"<!--", "<entry id=\""}) {
        std::string hostile = kTwoColumns + markup;
        hostile.append(huge, 'x');
        PeakMemory peak;
        EXPECT_EQ(errorOf(hostile), "5: a tag or comment runs on for more than 4 MB") << markup;
        if (peak.usable()) {
            EXPECT_LT(peak.growthKb(), 32 * 1024) << markup;
        }
    }
}

// The limit counts a field's bytes as handed on: a cut falls at a character's start, and line
// breaks written as references count once each.
TEST(Kvtml, TheLimitOfAField) {
    // Reads one entry with this question. The count is checked with EXPECT because an ASSERT
    // returns without a value, which a function returning a Got does not allow; hence the empty
    // Got when nothing came.
    const auto one = [](const std::string& text) {
        const std::vector<Got> got = read(kTwoColumns + pair(text, "a") + "</entries></kvtml>");
        EXPECT_EQ(got.size(), 1u);
        return got.empty() ? Got{} : got[0];
    };
    // The limit itself still fits: the text comes back whole and unmarked.
    const std::string fits(kLongestField, 'x');
    EXPECT_EQ(one(fits), (Got{fits, "a", 5, false}));
    const std::string euro = "\xE2\x82\xAC";
    // One byte is left for a character of three. A cut by bytes alone would keep a lone E2, which
    // is not valid UTF-8, so the whole character goes and the field ends one byte short of the
    // limit.
    const Got cut = one(std::string(kLongestField - 1, 'x') + euro);
    EXPECT_TRUE(cut.tooLong);
    EXPECT_EQ(cut.question, std::string(kLongestField - 1, 'x'));
    // Ten bytes of source for each line break, which is handed on as a single LF. The source is
    // thus ten times the limit while the text is exactly at it. Counting the source, or CR and LF
    // separately, would cut it.
    std::string breaks;
    for (std::size_t i = 0; i < kLongestField; ++i)
        breaks += "&#13;&#10;";
    EXPECT_EQ(one(breaks), (Got{std::string(kLongestField, '\n'), "a", 5, false}));
    // One byte more than the text that just fitted.
    EXPECT_TRUE(one(breaks + "y").tooLong);
}

// An error of the sink reaches the caller as it was raised.
TEST(Kvtml, TheSinksOwnErrorPassesThrough) {
    // Throws from inside the callback, so in the middle of readKvtml's work. The reader must
    // neither swallow the exception nor turn it into a DeckFormatError.
    struct Refusing : EntrySink {
        void entry(const DeckEntry&) override { throw std::length_error("too many"); }
    } sink;
    EXPECT_THROW(readKvtml(kTwoColumns + pair("a", "b") + "</entries></kvtml>", sink),
                 std::length_error);
}

// Every file of Debian's kdeedu-kvtml-data: each gives an entry with both parts, or the reason
// it gives none.
TEST(KvtmlData, EveryFileOfTheDataPackage) {
    const std::filesystem::path root = "/usr/share/apps/kvtml";
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(root))
        for (const auto& language : std::filesystem::directory_iterator(root))
            if (language.is_directory())
                for (const auto& file : std::filesystem::directory_iterator(language))
                    if (file.path().extension() == ".kvtml")
                        files.push_back(file.path());
    // Without the package the list stays empty. GTEST_SKIP returns from the test, so the checks on
    // the animals file further down are not reached either.
    if (files.empty())
        GTEST_SKIP() << "kdeedu-kvtml-data is not installed (tools/setup.sh installs it)";

    // The counts overlap: an entry with neither part is also in noQuestion and in noAnswer. So
    // entries equals complete + noQuestion + noAnswer - neither. One whole entry, one without a
    // question and one without either give 1 + 2 + 1 - 1 = 3.
    std::size_t entries = 0, complete = 0, noQuestion = 0, noAnswer = 0, neither = 0;
    // How many files drill nothing for each reason; being a map, it prints them in a fixed order.
    std::map<std::string, std::size_t> reasons;
    for (const auto& path : files) {
        // Adds the path to every failure reported in this round of the loop, including those from
        // Collect's own checks.
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Collect sink;
        try {
            // str() makes a temporary that lives until the call is over. That is long enough, as
            // Collect copies the texts it is given.
            readKvtml(bytes.str(), sink);
        } catch (const DeckFormatError& e) {
            // Only a file's own fault is a reason: bytes that are not in the encoding it names.
            const std::string why = e.what();
            // Matches both endings of the message, with and without a declared encoding. Another
            // kind of format error in these files is a failure of the test.
            EXPECT_NE(why.find("the text is not UTF-8"), std::string::npos) << why;
            EXPECT_GT(e.line(), 0u);
            // The line is part of the key, so two files are counted together only if they break on
            // the same line with the same message.
            ++reasons["line " + std::to_string(e.line()) + ": " + why];
            // What was read before the error stays out of the totals.
            continue;
        }
        // Counted per file first, because the verdict below compares them with the number of
        // entries in this file alone.
        std::size_t whole = 0, questionless = 0, answerless = 0;
        for (const Got& g : sink.entries) {
            // A bool adds 0 or 1.
            questionless += g.question.empty();
            answerless += g.answer.empty();
            whole += !g.question.empty() && !g.answer.empty();
            neither += g.question.empty() && g.answer.empty();
        }
        entries += sink.entries.size();
        complete += whole;
        noQuestion += questionless;
        noAnswer += answerless;
        // Must come before the verdict: with no entries at all, questionless and the size would
        // both be 0, and the file would be booked as having no questions.
        ASSERT_FALSE(sink.entries.empty());
        // One whole entry is enough for a file to count as usable. With none, a single lack must
        // hold for all entries; a mixture, some without question and others without answer, is
        // reported as a failure. If every entry lacks both parts, the question is named, as it is
        // tested first.
        if (whole == 0) {
            // The reason it drills nothing is the same for every entry: a word list without
            // hints (a one-column file whose comments are empty), or words without translations.
            if (questionless == sink.entries.size())
                ++reasons["no entry has a question"];
            else if (answerless == sink.entries.size())
                ++reasons["no entry has an answer"];
            else
                ADD_FAILURE() << "no entry has both parts, for no single reason";
        }
    }
    // Printed for the person running the test; none of these totals is checked.
    std::printf("%zu files, %zu entries: %zu whole, %zu without question, %zu without answer, "
                "%zu without either\n",
                files.size(), entries, complete, noQuestion, noAnswer, neither);
    for (const auto& [reason, count] : reasons)
        std::printf("%zu files drill nothing: %s\n", count, reason.c_str());

    // One known file with fixed numbers, as the loop above would also accept a reader that lost
    // some entries or gave wrong lines.
    Collect animals;
    std::ifstream in(root / "en" / "animals.kvtml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    readKvtml(bytes.str(), animals);
    // An ASSERT, so that the next line does not index an empty list.
    ASSERT_EQ(animals.entries.size(), 44u);
    // A one-column file: the question is the word's comment and the answer its text.
    EXPECT_EQ(animals.entries[0], (Got{"Large heavy animal with thick fur", "bear", 15, false}));
}

} // namespace
} // namespace marbelin::decks
